#include "api/CApiServer.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>

#include "api/ApiProtocol.h"
#include "api/ApiToken.h"

// The page's files live in the library's resources; a static library registers them itself.
static void InitApiResources() { Q_INIT_RESOURCE(api); }

namespace {

// "http://Host:Port" as a browser sends it: scheme and host in lower case, no default port, no
// trailing slash.
QString NormalOrigin(const QString& origin) {
  const QUrl url(origin.trimmed());
  if (!url.isValid() || url.host().isEmpty()) return {};
  QString out = url.scheme().toLower() + QStringLiteral("://");
  const QString host = url.host().toLower();
  out += host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
  const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
  if (url.port() > 0 && url.port() != defaultPort)
    out += QLatin1Char(':') + QString::number(url.port());
  return out;
}

// Runs `what` once after `ms` unless the socket went first. A timer of the socket's own rather
// than QTimer::singleShot(ms, socket, ...): that one lives on until its time even when the
// socket is gone, so a client reconnecting thousands of times a second would pile them up.
template <typename F>
void After(QObject* socket, int ms, F what) {
  auto* timer = new QTimer(socket);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, socket, what);
  timer->start(ms);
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
  // Starting one interval in the past lets the first change go at once: at 0 ms the wait is -100 +
  // 100 - 0 = 0, which does not hold it back.
  lastSentMs_.fill(-kEventIntervalMs);
  limitTimer_.setSingleShot(true);
  connect(&limitTimer_, &QTimer::timeout, this, &CApiServer::CheckEvents);
  safetyPoll_.setInterval(kSafetyPollMs);
  connect(&safetyPoll_, &QTimer::timeout, this, &CApiServer::ScheduleCheck);
}

CApiServer::~CApiServer() {
  for (CApiHttpConnection* r : requests_) {
    r->disconnect(this);
    delete r;
  }
  requests_.clear();
  for (Client& c : clients_) {
    c.socket->disconnect(this);
    c.socket->abort();
    delete c.socket;
  }
  clients_.clear();
}

void CApiServer::SetAllowedOrigins(const QStringList& origins) {
  allowedOrigins_.clear();
  for (const QString& o : origins)
    if (const QString n = NormalOrigin(o); !n.isEmpty()) allowedOrigins_ << n;
}

quint16 CApiServer::Listen(const QHostAddress& address, quint16 port) {
  tcp_ = std::make_unique<QTcpServer>();
  ws_ = std::make_unique<QWebSocketServer>(QStringLiteral("zel"), QWebSocketServer::NonSecureMode);
  // The head is complete when the socket comes: the handshake is a matter of one turn.
  ws_->setHandshakeTimeout(limits_.requestTimeoutMs);
  connect(ws_.get(), &QWebSocketServer::newConnection, this, &CApiServer::OnUpgraded);
  connect(tcp_.get(), &QTcpServer::newConnection, this, &CApiServer::OnTcpConnection);
  // A burst of connections waits in the kernel's queue rather than having its attempts dropped
  // (and retried a second or more later), a newcomer among them included.
  tcp_->setListenBacklogSize(kListenBacklog);
  if (!tcp_->listen(address, port)) {
    tcp_.reset();
    ws_.reset();
    return 0;
  }
  port_ = tcp_->serverPort();
  Prime();
  safetyPoll_.start();
  return port_;
}

int CApiServer::AuthenticatedCount() const {
  return int(std::count_if(clients_.begin(), clients_.end(),
                           [](const Client& c) { return c.access != Access::None; }));
}

int CApiServer::UnauthenticatedCount() const {
  return int(requests_.size()) +
         int(std::count_if(clients_.begin(), clients_.end(),
                           [](const Client& c) { return c.access == Access::None && !c.closing; }));
}

// Compares pointers without touching the socket. The result points into clients_ and holds only
// until an entry is added or removed there.
CApiServer::Client* CApiServer::Find(QWebSocket* socket) {
  for (Client& c : clients_)
    if (c.socket == socket) return &c;
  return nullptr;
}

void CApiServer::Refused(const QString& address, CApiRefusalLog::Reason reason) {
  log_->Add(address, reason);
}

// The page's own origin is the address the browser reached this port at, which is the
// connection's local address (a name rather than an address is added to the allowed list). A
// page elsewhere, or one reached through a name that was made to point here, has another.
bool CApiServer::OriginAllowed(const QByteArray& origin, const QTcpSocket& socket) const {
  const QString o = NormalOrigin(QString::fromLatin1(origin));
  if (o.isEmpty()) return false;  // "null" (a file, a sandboxed frame) or garbage
  if (allowedOrigins_.contains(o)) return true;
  const QString local = CApiHttpConnection::AddressText(socket.localAddress());
  const QString port = QString::number(socket.localPort());
  QStringList own{NormalOrigin(QStringLiteral("http://%1:%2")
                                   .arg(local.contains(QLatin1Char(':'))
                                            ? QLatin1Char('[') + local + QLatin1Char(']')
                                            : local,
                                        port))};
  if (socket.localAddress().isLoopback())
    own << NormalOrigin(QStringLiteral("http://localhost:%1").arg(port));
  return own.contains(o);
}

void CApiServer::MakeRoomForUnauthenticated() {
  while (UnauthenticatedCount() >= kMaxUnauthenticated) {
    // The oldest of the HTTP requests and the unauthenticated WebSockets.
    CApiHttpConnection* oldestRequest = nullptr;
    for (CApiHttpConnection* r : requests_)
      if (!oldestRequest || r->Serial() < oldestRequest->Serial()) oldestRequest = r;
    Client* oldestClient = nullptr;
    for (Client& c : clients_)
      if (c.access == Access::None && !c.closing &&
          (!oldestClient || c.serial < oldestClient->serial))
        oldestClient = &c;
    if (oldestClient && (!oldestRequest || oldestClient->serial < oldestRequest->Serial())) {
      Refused(oldestClient->address, CApiRefusalLog::Reason::Crowded);
      Close(*oldestClient, QWebSocketProtocol::CloseCodePolicyViolated,
            QStringLiteral("too many unauthenticated connections"));
    } else if (oldestRequest) {
      Refused(oldestRequest->PeerAddress(), CApiRefusalLog::Reason::Crowded);
      oldestRequest->Abort();  // Finished removes it
    } else {
      return;
    }
  }
}

void CApiServer::OnTcpConnection() {
  while (tcp_ && tcp_->hasPendingConnections()) {
    QTcpSocket* socket = tcp_->nextPendingConnection();
    if (socket == nullptr) continue;
    MakeRoomForUnauthenticated();
    auto* request = new CApiHttpConnection(
        socket, nextSerial_++,
        CApiHttpConnection::Limits{limits_.requestTimeoutMs, limits_.lingerMs},
        [this](const QByteArray& origin, const QTcpSocket& s) { return OriginAllowed(origin, s); });
    requests_.push_back(request);
    connect(request, &CApiHttpConnection::Refused, this, &CApiServer::Refused);
    connect(request, &CApiHttpConnection::Upgrade, this,
            [this](QTcpSocket* s) { ws_->handleConnection(s); });
    connect(request, &CApiHttpConnection::Finished, this, [this, request] {
      requests_.erase(std::remove(requests_.begin(), requests_.end(), request), requests_.end());
      request->deleteLater();
    });
  }
}

void CApiServer::Close(Client& client, QWebSocketProtocol::CloseCode code, const QString& reason) {
  client.closing = true;
  QWebSocket* socket = client.socket;
  socket->close(code, reason);
  // A peer that never answers the close goes all the same.
  After(socket, limits_.lingerMs, [socket] { socket->abort(); });
}

void CApiServer::OnUpgraded() {
  while (ws_ && ws_->hasPendingConnections()) {
    QWebSocket* socket = ws_->nextPendingConnection();
    if (socket == nullptr) continue;
    socket->setParent(nullptr);
    socket->setMaxAllowedIncomingMessageSize(quint64(kUnauthenticatedMessageCap));
    socket->setMaxAllowedIncomingFrameSize(quint64(kUnauthenticatedMessageCap));
    // Its HTTP request counted until now; the WebSocket takes that slot.
    clients_.push_back({socket, Access::None, 0, nextSerial_++,
                        CApiHttpConnection::AddressText(socket->peerAddress()), false});
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString& text) { OnText(socket, text); });
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, socket](const QByteArray&) { OnBinary(socket); });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { OnGone(socket); });
    After(socket, limits_.authTimeoutMs, [this, socket] {
      Client* c = Find(socket);
      if (c && c->access == Access::None && !c->closing) {
        Refused(c->address, CApiRefusalLog::Reason::TimedOut);
        Close(*c, QWebSocketProtocol::CloseCodePolicyViolated,
              QStringLiteral("not authenticated in time"));
      }
    });
  }
}

// Runs inside the socket's own disconnected signal, which is why the socket is deleted later and
// not here. A socket no longer listed is ignored, so a second call does nothing.
void CApiServer::OnGone(QWebSocket* socket) {
  const auto it = std::find_if(clients_.begin(), clients_.end(),
                               [socket](const Client& c) { return c.socket == socket; });
  if (it == clients_.end()) return;
  clients_.erase(it);
  socket->disconnect(this);
  socket->deleteLater();
}

// Nothing is decoded, so the error carries a null id. The connection stays open and its
// wrong-token count does not change.
void CApiServer::OnBinary(QWebSocket* socket) {
  socket->sendTextMessage(
      QString::fromUtf8(api::EncodeError(QJsonValue(), QString::fromLatin1(api::kErrBinary),
                                         QStringLiteral("send JSON as text messages"))));
}

void CApiServer::Authenticate(Client& client, const api::Request& request) {
  QWebSocket* socket = client.socket;
  const auto fail = [&](const QString& message) {
    socket->sendTextMessage(QString::fromUtf8(
        api::EncodeError(request.id, QString::fromLatin1(api::kErrAuthFailed), message)));
  };
  const QJsonValue token = request.params.value(QStringLiteral("token"));
  if (!token.isString()) {
    socket->sendTextMessage(
        QString::fromUtf8(api::EncodeError(request.id, QString::fromLatin1(api::kErrBadArgument),
                                           QStringLiteral("\"token\" must be a string"))));
    return;
  }
  // A locked-out address is not even checked: its guesses tell it nothing.
  if (const qint64 wait = lockout_.WaitMs(client.address, clock_.elapsed()); wait > 0) {
    Refused(client.address, CApiRefusalLog::Reason::LockedOut);
    fail(QStringLiteral("too many wrong tokens from this address: try again in %1 s")
             .arg((wait + 999) / 1000));
    client.wrongTokens = kMaxWrongTokens;
    Close(client, QWebSocketProtocol::CloseCodePolicyViolated,
          QStringLiteral("too many wrong tokens from this address"));
    return;
  }
  // Every kind is always checked, so the time taken does not tell which one nearly matched.
  const bool full = api::VerifyToken(token.toString(), tokenHash_);
  const bool readOnly = api::VerifyToken(token.toString(), readOnlyTokenHash_);
  const bool chair = api::VerifyToken(token.toString(), chairTokenHash_);
  if (full || readOnly || chair) {
    if (client.access == Access::None && AuthenticatedCount() >= kMaxClients) {
      Refused(client.address, CApiRefusalLog::Reason::TooManyClients);
      socket->sendTextMessage(QString::fromUtf8(api::EncodeError(
          request.id, QString::fromLatin1(api::kErrRefused),
          QStringLiteral("too many connections (%1 clients are connected)").arg(kMaxClients))));
      Close(client, QWebSocketProtocol::CloseCodeAbnormalDisconnection,
            QStringLiteral("too many connections"));
      return;
    }
    client.access = full ? Access::Full : chair ? Access::Chair : Access::HallView;
    client.wrongTokens = 0;
    socket->setMaxAllowedIncomingMessageSize(quint64(kSocketMessageCap));
    socket->setMaxAllowedIncomingFrameSize(quint64(kSocketMessageCap));
    socket->sendTextMessage(QString::fromUtf8(
        api::EncodeReply(request.id, {{QStringLiteral("access"), api::RoleName(client.access)}})));
    return;
  }
  Refused(client.address, CApiRefusalLog::Reason::WrongToken);
  ++client.wrongTokens;
  if (lockout_.Wrong(client.address, clock_.elapsed())) {
    fail(QStringLiteral("wrong token; too many from this address: try again in %1 s")
             .arg(CApiLockout::kLockMs / 1000));
    client.access = Access::None;
    client.wrongTokens = kMaxWrongTokens;
    Close(client, QWebSocketProtocol::CloseCodePolicyViolated,
          QStringLiteral("too many wrong tokens from this address"));
    return;
  }
  const int left = kMaxWrongTokens - client.wrongTokens;
  fail(left > 0 ? QStringLiteral("wrong token (%1 attempt(s) left)").arg(left)
                : QStringLiteral("wrong token; the connection is closed"));
  if (left <= 0) {
    client.access = Access::None;
    Close(client, QWebSocketProtocol::CloseCodePolicyViolated,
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
  if (client->closing || client->wrongTokens >= kMaxWrongTokens) return;  // closing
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
  if (!api::IsKnownMethod(r.method)) {
    send(api::EncodeError(r.id, QString::fromLatin1(api::kErrUnknownMethod),
                          QStringLiteral("unknown method \"%1\"").arg(r.method)));
    return;
  }
  if (!api::MayCall(client->access, r.method)) {
    send(api::EncodeError(
        r.id, QString::fromLatin1(api::kErrForbidden),
        client->access == Access::HallView
            ? QStringLiteral("the read-only token may not call \"%1\"").arg(r.method)
            : QStringLiteral("the chair token may not call \"%1\"").arg(r.method)));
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

// Requests made before the queued check runs collapse into that one check. CheckEvents clears the
// flag as it starts, so a change noticed during the check can queue another.
void CApiServer::ScheduleCheck() {
  if (checkQueued_) return;
  checkQueued_ = true;
  // After the message being handled: the windows it was routed to have taken it by then.
  QTimer::singleShot(0, this, &CApiServer::CheckEvents);
}

void CApiServer::CheckEvents() {
  checkQueued_ = false;
  // With nobody to tell, lastData_ keeps its old values, so what changed meanwhile goes out at the
  // first check after a client authenticates.
  if (AuthenticatedCount() == 0) return;
  const qint64 now = clock_.elapsed();
  qint64 nextDue = -1;
  for (int k = 0; k < CApiBackend::kEventKinds; ++k) {
    const auto kind = CApiBackend::EventKind(k);
    QJsonObject data = backend_.EventData(kind);
    // A value that changed and changed back between two checks causes no event.
    if (data == lastData_[std::size_t(k)]) continue;
    // Example: a kind sent at 5000 ms and found changed at 5030 has 5000 + 100 - 5030 = 70 ms to
    // wait. Its lastData_ is left alone, so the later check still sees a difference and sends the
    // value current by then, skipping those in between.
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
  // A running timer is only ever brought forward. With 70 ms left, a kind due in 40 restarts it at
  // 40; one due in 90 leaves it, and the check at 70 works out the remaining 20.
  if (nextDue >= 0 && (!limitTimer_.isActive() || limitTimer_.remainingTime() > nextDue))
    limitTimer_.start(int(nextDue));
}
