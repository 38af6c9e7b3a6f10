#pragma once
// The control API over the sign-in and vote windows' test frame: a real engine on the emulator,
// the real windows, the real server on a free loopback port, and a QWebSocket client.
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QWebSocket>
#include <deque>
#include <functional>
#include <memory>

#include "../signvote/SignVoteFixture.h"
#include "api/CApiBackend.h"
#include "api/CApiServer.h"
#include "api/IApiHost.h"

class ApiFrame : public SignVoteFrame, public IApiHost {
 public:
  void PostToMain(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void post(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

  IMainFrame* Frame() override { return this; }
  CMeetControl* MeetWindow() override { return Meet(); }
  CSigninControl* SignInWindow(bool create) override;
  CVoteControl* VoteWindow(bool create) override;
  CAgendarUnitCont* UnitPopupWindow() override { return Popup(); }
  int LinkKind() override { return Engine() ? Engine()->Kind() : -1; }
  QString InterfaceText() override { return QStringLiteral("TCP/IP"); }

  // Told of every message a window posts and of every event pump (the main window's routing).
  std::function<void()> onChange;
};

// A client of the API: every text message it received, replies looked up by id.
class ApiClient {
 public:
  explicit ApiClient(quint16 port);
  ~ApiClient();
  bool Connected() const { return socket_->state() == QAbstractSocket::ConnectedState; }
  bool WaitClosed(int timeoutMs = 5000);
  // Sends a request and waits for its reply (an empty object after the bound).
  QJsonObject Call(const QString& method, const QJsonObject& params = {});
  QJsonObject SendRaw(const QByteArray& text, const QJsonValue& id = QJsonValue());
  bool Authenticate(const QString& token);
  // Waits for an event of the kind whose data satisfies pred; its data (empty after the bound).
  QJsonObject WaitEvent(const QString& kind,
                        const std::function<bool(const QJsonObject&)>& pred = {},
                        int timeoutMs = 5000);
  int EventCount(const QString& kind) const;
  QWebSocket& Socket() { return *socket_; }

 private:
  std::unique_ptr<QWebSocket> socket_;
  std::vector<QJsonObject> received_;
  int nextId_ = 1;
};

class ApiTest : public ::testing::Test {
 protected:
  static const QString kFullToken;
  static const QString kReadToken;
  static const QString kChairToken;
  void SetUp() override;
  void TearDown() override;
  // Emulator, windows, server; false when something did not start.
  bool Start(bool withEmulator = true);
  std::unique_ptr<ApiClient> Client(const QString& token);
  void OneMicrophoneOpen(ApiClient& client, int address);

  std::unique_ptr<ApiFrame> frame;
  std::unique_ptr<CApiBackend> backend;
  std::unique_ptr<CApiServer> server;
};

// A unit's entry in a units event or state.
QJsonObject UnitOf(const QJsonObject& units, int address);
