#include "api/CApiServer.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QPointer>
#include <QWebSocket>
#include <algorithm>

#include "api/ApiProtocol.h"
#include "api/ApiToken.h"

// The page's files live in the library's resources; a static library registers them itself.
static void InitApiResources() { Q_INIT_RESOURCE(api); }

namespace {

QByteArray Resource(const char* name) {
  QFile f(QStringLiteral(":/zel-api/%1").arg(QLatin1String(name)));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QHttpServerResponse StaticFile(const char* name, const char* mime) {
  QHttpServerResponse response(QByteArray(mime), Resource(name));
  // The page is read-only and self-contained: nothing from elsewhere runs in it.
  response.setHeader(
      "Content-Security-Policy",
      "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
      "connect-src 'self' ws: wss:; base-uri 'none'; frame-ancestors 'none'");
  response.setHeader("X-Content-Type-Options", "nosniff");
  response.setHeader("Cache-Control", "no-store");
  return response;
}

}  // namespace

CApiServer::CApiServer(CApiBackend& backend, QString tokenHash, QString readOnlyTokenHash,
                       QObject* parent)
    : QObject(parent),
      backend_(backend),
      tokenHash_(std::move(tokenHash)),
      readOnlyTokenHash_(std::move(readOnlyTokenHash)) {
  InitApiResources();
  clock_.start();
  lastSentMs_.fill(-kEventIntervalMs);
  limitTimer_.setSingleShot(true);
  connect(&limitTimer_, &QTimer::timeout, this, &CApiServer::CheckEvents);
  safetyPoll_.setInterval(kSafetyPollMs);
  connect(&safetyPoll_, &QTimer::timeout, this, &CApiServer::ScheduleCheck);
}

CApiServer::~CApiServer() {
  for (Client& c : clients_) {
    c.socket->disconnect(this);
    c.socket->abort();
    delete c.socket;
  }
  clients_.clear();
}

quint16 CApiServer::Listen(const QHostAddress& address, quint16 port) {
  http_ = std::make_unique<QHttpServer>();
  http_->route(QStringLiteral("/"),
               [] { return StaticFile("hall.html", "text/html; charset=utf-8"); });
  http_->route(QStringLiteral("/hall.js"),
               [] { return StaticFile("hall.js", "text/javascript; charset=utf-8"); });
  http_->route(QStringLiteral("/hall.css"),
               [] { return StaticFile("hall.css", "text/css; charset=utf-8"); });
  // The WebSocket path: a route that answers nothing lets Qt HttpServer hand the upgraded
  // connection over (newWebSocketConnection); a plain request there gets no page.
  http_->route(QString::fromLatin1(kWebSocketPath),
               [](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
                 if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) != 0)
                   responder.write(QHttpServerResponder::StatusCode::UpgradeRequired);
               });
  connect(http_.get(), &QAbstractHttpServer::newWebSocketConnection, this,
          &CApiServer::OnNewConnection);
  port_ = http_->listen(address, port);
  if (port_ == 0) {
    http_.reset();
    return 0;
  }
  Prime();
  safetyPoll_.start();
  return port_;
}

int CApiServer::AuthenticatedCount() const {
  return int(std::count_if(clients_.begin(), clients_.end(),
                           [](const Client& c) { return c.access != Access::None; }));
}

CApiServer::Client* CApiServer::Find(QWebSocket* socket) {
  for (Client& c : clients_)
    if (c.socket == socket) return &c;
  return nullptr;
}

void CApiServer::OnNewConnection() {
  while (http_ && http_->hasPendingWebSocketConnections()) {
    QWebSocket* socket = http_->nextPendingWebSocketConnection().release();
    if (socket == nullptr) continue;
    if (int(clients_.size()) >= kMaxClients) {
      socket->close(QWebSocketProtocol::CloseCodeAbnormalDisconnection,
                    QStringLiteral("too many connections"));
      socket->deleteLater();
      continue;
    }
    socket->setParent(nullptr);
    socket->setMaxAllowedIncomingMessageSize(quint64(kSocketMessageCap));
    socket->setMaxAllowedIncomingFrameSize(quint64(kSocketMessageCap));
    clients_.push_back({socket, Access::None, 0});
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString& text) { OnText(socket, text); });
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, socket](const QByteArray&) { OnBinary(socket); });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { OnGone(socket); });
    QTimer::singleShot(kAuthTimeoutMs, socket, [this, socket] {
      Client* c = Find(socket);
      if (c && c->access == Access::None)
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated,
                      QStringLiteral("not authenticated in time"));
    });
  }
}

void CApiServer::OnGone(QWebSocket* socket) {
  const auto it = std::find_if(clients_.begin(), clients_.end(),
                               [socket](const Client& c) { return c.socket == socket; });
  if (it == clients_.end()) return;
  clients_.erase(it);
  socket->disconnect(this);
  socket->deleteLater();
}

void CApiServer::OnBinary(QWebSocket* socket) {
  socket->sendTextMessage(
      QString::fromUtf8(api::EncodeError(QJsonValue(), QString::fromLatin1(api::kErrBinary),
                                         QStringLiteral("send JSON as text messages"))));
}

void CApiServer::Authenticate(Client& client, const api::Request& request) {
  QWebSocket* socket = client.socket;
  const QJsonValue token = request.params.value(QStringLiteral("token"));
  if (!token.isString()) {
    socket->sendTextMessage(
        QString::fromUtf8(api::EncodeError(request.id, QString::fromLatin1(api::kErrBadArgument),
                                           QStringLiteral("\"token\" must be a string"))));
    return;
  }
  // Both kinds are always checked, so the time taken does not tell which one nearly matched.
  const bool full = api::VerifyToken(token.toString(), tokenHash_);
  const bool readOnly = api::VerifyToken(token.toString(), readOnlyTokenHash_);
  if (full || readOnly) {
    client.access = full ? Access::Full : Access::ReadOnly;
    client.wrongTokens = 0;
    socket->sendTextMessage(QString::fromUtf8(api::EncodeReply(
        request.id,
        {{QStringLiteral("access"), full ? QStringLiteral("full") : QStringLiteral("readOnly")}})));
    return;
  }
  ++client.wrongTokens;
  const int left = kMaxWrongTokens - client.wrongTokens;
  socket->sendTextMessage(QString::fromUtf8(
      api::EncodeError(request.id, QString::fromLatin1(api::kErrAuthFailed),
                       left > 0 ? QStringLiteral("wrong token (%1 attempt(s) left)").arg(left)
                                : QStringLiteral("wrong token; the connection is closed"))));
  if (left <= 0) {
    client.access = Access::None;
    socket->close(QWebSocketProtocol::CloseCodePolicyViolated,
                  QStringLiteral("three wrong tokens"));
  }
}

void CApiServer::OnText(QWebSocket* socket, const QString& text) {
  Client* client = Find(socket);
  if (client == nullptr) return;
  const api::Decoded d = api::DecodeRequest(text.toUtf8());
  auto send = [socket](const QByteArray& bytes) {
    socket->sendTextMessage(QString::fromUtf8(bytes));
  };
  if (!d.ok) {
    send(api::EncodeError(d.request.id, d.error.code, d.error.message));
    return;
  }
  const api::Request& r = d.request;
  if (client->wrongTokens >= kMaxWrongTokens) return;  // closing
  if (r.method == QLatin1String("authenticate")) {
    Authenticate(*client, r);
    return;
  }
  if (client->access == Access::None) {
    send(api::EncodeError(r.id, QString::fromLatin1(api::kErrNotAuthenticated),
                          QStringLiteral("authenticate first: {\"method\": \"authenticate\", "
                                         "\"params\": {\"token\": \"...\"}}")));
    return;
  }
  if (!CApiBackend::IsKnownMethod(r.method)) {
    send(api::EncodeError(r.id, QString::fromLatin1(api::kErrUnknownMethod),
                          QStringLiteral("unknown method \"%1\"").arg(r.method)));
    return;
  }
  if (client->access == Access::ReadOnly && !CApiBackend::IsReadOnlyMethod(r.method)) {
    send(api::EncodeError(
        r.id, QString::fromLatin1(api::kErrForbidden),
        QStringLiteral("the read-only token may call \"state\" only, not \"%1\"").arg(r.method)));
    return;
  }
  // A call that goes to the central unit answers once its job is done; meanwhile the server
  // goes on with other requests.
  QPointer<CApiServer> self(this);
  QPointer<QWebSocket> peer(socket);
  const QJsonValue id = r.id;
  const QString method = r.method;
  backend_.Call(r.method, r.params, [self, peer, id, method](const CApiBackend::Outcome& out) {
    // The action may have ended this connection or its server (a restart): both are looked up
    // again before the reply goes.
    if (!self || !peer || self->Find(peer) == nullptr) return;
    peer->sendTextMessage(
        QString::fromUtf8(out.ok ? api::EncodeReply(id, out.result)
                                 : api::EncodeError(id, out.error.code, out.error.message)));
    if (method != QLatin1String("state")) self->ScheduleCheck();
  });
}

// --- Events ---------------------------------------------------------------------------------

void CApiServer::Prime() {
  for (int k = 0; k < CApiBackend::kEventKinds; ++k)
    lastData_[std::size_t(k)] = backend_.EventData(CApiBackend::EventKind(k));
}

void CApiServer::ScheduleCheck() {
  if (checkQueued_) return;
  checkQueued_ = true;
  // After the message being handled: the windows it was routed to have taken it by then.
  QTimer::singleShot(0, this, &CApiServer::CheckEvents);
}

void CApiServer::CheckEvents() {
  checkQueued_ = false;
  if (AuthenticatedCount() == 0) return;
  const qint64 now = clock_.elapsed();
  qint64 nextDue = -1;
  for (int k = 0; k < CApiBackend::kEventKinds; ++k) {
    const auto kind = CApiBackend::EventKind(k);
    QJsonObject data = backend_.EventData(kind);
    if (data == lastData_[std::size_t(k)]) continue;
    const qint64 wait = lastSentMs_[std::size_t(k)] + kEventIntervalMs - now;
    if (wait > 0) {
      nextDue = nextDue < 0 ? wait : std::min(nextDue, wait);
      continue;
    }
    const QString message = QString::fromUtf8(api::EncodeEvent(CApiBackend::EventName(kind), data));
    for (const Client& c : clients_)
      if (c.access != Access::None) c.socket->sendTextMessage(message);
    lastData_[std::size_t(k)] = std::move(data);
    lastSentMs_[std::size_t(k)] = now;
  }
  if (nextDue >= 0 && (!limitTimer_.isActive() || limitTimer_.remainingTime() > nextDue))
    limitTimer_.start(int(nextDue));
}
