#include "ApiFixture.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include "QtTestEnv.h"
#include "api/ApiToken.h"
#include "comm/WindowMessages.h"
#include "session/CLiveSession.h"
#include "signvote/CSigninControl.h"
#include "signvote/CVoteControl.h"

const QString ApiTest::kFullToken = QStringLiteral("full-access-token-for-tests");
const QString ApiTest::kReadToken = QStringLiteral("read-only-token-for-tests");
const QString ApiTest::kChairToken = QStringLiteral("chair-token-for-tests");

// The base class handles the message first, so the callback sees its effects.
void ApiFrame::PostToMain(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  SignVoteFrame::PostToMain(message, wParam, lParam);
  if (onChange) onChange();
}

void ApiFrame::post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  SignVoteFrame::post(message, wParam, lParam);  // queues the pump
  // The callback is queued behind the pump that the base class has just queued, so it runs once
  // the events are handled. It reads onChange when it runs, not now, which lets TearDown disarm
  // it.
  if (message == UM_EVENTS_PENDING)
    QMetaObject::invokeMethod(
        qApp,
        [this] {
          if (onChange) onChange();
        },
        Qt::QueuedConnection);
}

CSigninControl* ApiFrame::SignInWindow(bool create) {
  if (create) return Sign();
  // Without create this only looks into the slot; an empty slot or a window of another type gives
  // null.
  return dynamic_cast<CSigninControl*>(Window(WorkSlot::SignIn));
}

CVoteControl* ApiFrame::VoteWindow(bool create) {
  if (create) return Vote();
  return dynamic_cast<CVoteControl*>(Window(WorkSlot::Vote));
}

// --- Client ---------------------------------------------------------------------------------

ApiClient::ApiClient(quint16 port) : socket_(std::make_unique<QWebSocket>()) {
  // Replies and events share this list in order of arrival, and nothing is removed from it.
  QObject::connect(socket_.get(), &QWebSocket::textMessageReceived, [this](const QString& text) {
    received_.push_back(QJsonDocument::fromJson(text.toUtf8()).object());
  });
  QObject::connect(socket_.get(), qOverload<QAbstractSocket::SocketError>(&QWebSocket::error),
                   [this](QAbstractSocket::SocketError) {
                     ADD_FAILURE() << "client: " << socket_->errorString().toStdString();
                   });
  socket_->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api").arg(port)));
  // Opening is asynchronous. The constructor returns even if the wait runs out, so callers check
  // Connected().
  WaitFor([this] { return Connected(); });
}

ApiClient::~ApiClient() {
  socket_->abort();
  Drain();
}

bool ApiClient::WaitClosed(int timeoutMs) {
  return WaitFor([this] { return socket_->state() == QAbstractSocket::UnconnectedState; },
                 timeoutMs);
}

QJsonObject ApiClient::SendRaw(const QByteArray& text, const QJsonValue& id) {
  // Only messages after this point are searched, so an older reply with the same id cannot match.
  const std::size_t before = received_.size();
  socket_->sendTextMessage(QString::fromUtf8(text));
  QJsonObject reply;
  WaitFor([&] {
    for (std::size_t i = before; i < received_.size(); ++i)
      if (!received_[i].contains(QStringLiteral("event")) &&
          received_[i].value(QStringLiteral("id")) == id) {
        reply = received_[i];
        return true;
      }
    return false;
  });
  return reply;
}

QJsonObject ApiClient::Call(const QString& method, const QJsonObject& params) {
  const int id = nextId_++;
  const QJsonObject request{{QStringLiteral("id"), id},
                            {QStringLiteral("method"), method},
                            {QStringLiteral("params"), params}};
  return SendRaw(QJsonDocument(request).toJson(QJsonDocument::Compact), id);
}

bool ApiClient::Authenticate(const QString& token) {
  const QJsonObject reply =
      Call(QStringLiteral("authenticate"), {{QStringLiteral("token"), token}});
  return reply.contains(QStringLiteral("result"));
}

// The search starts at the first message ever received, so an event that came before the call also
// counts, and two equal calls return the same event. Use pred to tell a later one apart.
QJsonObject ApiClient::WaitEvent(const QString& kind,
                                 const std::function<bool(const QJsonObject&)>& pred,
                                 int timeoutMs) {
  QJsonObject found;
  // Kept between polls, so pred sees each message at most once per call.
  std::size_t seen = 0;
  WaitFor(
      [&] {
        for (; seen < received_.size(); ++seen) {
          const QJsonObject& m = received_[seen];
          if (m.value(QStringLiteral("event")).toString() != kind) continue;
          const QJsonObject data = m.value(QStringLiteral("data")).toObject();
          if (!pred || pred(data)) {
            found = data;
            return true;
          }
        }
        return false;
      },
      timeoutMs);
  return found;
}

int ApiClient::EventCount(const QString& kind) const {
  int n = 0;
  for (const QJsonObject& m : received_) n += m.value(QStringLiteral("event")).toString() == kind;
  return n;
}

// --- Fixture --------------------------------------------------------------------------------

void ApiTest::SetUp() { frame = std::make_unique<ApiFrame>(); }

// The order matters. Clearing onChange first stops new checks, then the server goes before the
// backend it uses. Drain runs while the frame still exists, because callbacks queued by post hold
// a pointer to it.
void ApiTest::TearDown() {
  if (frame) frame->onChange = nullptr;
  server.reset();
  backend.reset();
  Drain();
  frame.reset();
}

bool ApiTest::Start(bool withEmulator) {
  if (withEmulator && !frame->ConnectEmulator()) return false;
  frame->Meet();
  frame->Popup();
  backend = std::make_unique<CApiBackend>(*frame);
  server = std::make_unique<CApiServer>(*backend, api::HashToken(kFullToken),
                                        api::HashToken(kReadToken));
  server->SetChairTokenHash(api::HashToken(kChairToken));
  frame->onChange = [this] {
    if (server) server->ScheduleCheck();
  };
  // As the program's service: the session's own changes are pushed as they happen.
  if (CLiveSession* session = frame->Session()) {
    const auto check = [this] {
      if (server) server->ScheduleCheck();
    };
    QObject::connect(&session->Discussion(), &CDiscussion::Changed, server.get(), check);
    QObject::connect(&session->SignIn(), &CRunBase::Changed, server.get(), check);
    QObject::connect(&session->Vote(), &CRunBase::Changed, server.get(), check);
  }
  return server->Listen(QHostAddress::LocalHost, 0) != 0;
}

std::unique_ptr<ApiClient> ApiTest::Client(const QString& token) {
  auto c = std::make_unique<ApiClient>(server->Port());
  // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value. An
  // empty token leaves the client unauthenticated.
  EXPECT_TRUE(c->Connected());
  if (!token.isEmpty()) {
    EXPECT_TRUE(c->Authenticate(token));
  }
  return c;
}

// Returns an empty object when no unit matches. A missing address reads as 0, so looking for
// address 0 would also match an entry without one.
QJsonObject UnitOf(const QJsonObject& units, int address) {
  for (const QJsonValue& v : units.value(QStringLiteral("units")).toArray())
    if (v.toObject().value(QStringLiteral("address")).toInt() == address) return v.toObject();
  return {};
}
