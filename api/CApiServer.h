#pragma once
// The control API's server on the user-interface thread: WebSocket connections and the hall
// view page share one port (Qt HttpServer hands upgraded connections over). Every connection
// authenticates first; three wrong tokens close it. Events go to authenticated clients, at most
// one message per kind per 100 ms, each with the full current value.
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonObject>
#include <QObject>
#include <QTimer>
#include <array>
#include <memory>
#include <vector>

#include "api/CApiBackend.h"

class QHttpServer;
class QWebSocket;

class CApiServer : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxWrongTokens = 3;
  static constexpr int kEventIntervalMs = 100;
  static constexpr int kAuthTimeoutMs = 30000;  // a connection that never authenticates goes
  static constexpr int kMaxClients = 64;
  static constexpr int kSafetyPollMs = 1000;  // catches a change no message announced
  // Frames beyond this are dropped by the socket itself; up to it, a too large message gets
  // an error reply and the connection stays.
  static constexpr qint64 kSocketMessageCap = 1024 * 1024;

  enum class Access { None, ReadOnly, Full };
  // Where clients open the WebSocket (the page is at "/").
  static constexpr char kWebSocketPath[] = "/api";

  // Token hashes as stored (api/ApiToken.h); an empty hash admits nobody with that kind.
  CApiServer(CApiBackend& backend, QString tokenHash, QString readOnlyTokenHash,
             QObject* parent = nullptr);
  ~CApiServer() override;

  // Listens on address:port (port 0: any free port); the port taken, 0 on failure.
  quint16 Listen(const QHostAddress& address, quint16 port);
  quint16 Port() const { return port_; }
  int ClientCount() const { return int(clients_.size()); }
  int AuthenticatedCount() const;

  // Something may have changed: the events due are sent (after the current message finished).
  void ScheduleCheck();
  // Each kind's current value is taken as sent (no event for what a client reads with "state").
  void Prime();

 private:
  struct Client {
    QWebSocket* socket = nullptr;
    Access access = Access::None;
    int wrongTokens = 0;
  };

  void OnNewConnection();
  void OnText(QWebSocket* socket, const QString& text);
  void OnBinary(QWebSocket* socket);
  void OnGone(QWebSocket* socket);
  Client* Find(QWebSocket* socket);
  void Authenticate(Client& client, const api::Request& request);
  void CheckEvents();

  CApiBackend& backend_;
  QString tokenHash_;
  QString readOnlyTokenHash_;
  std::unique_ptr<QHttpServer> http_;
  std::vector<Client> clients_;
  quint16 port_ = 0;
  QElapsedTimer clock_;
  std::array<qint64, CApiBackend::kEventKinds> lastSentMs_{};
  std::array<QJsonObject, CApiBackend::kEventKinds> lastData_{};
  bool checkQueued_ = false;
  QTimer limitTimer_;  // the next moment a held-back kind may go
  QTimer safetyPoll_;
};
