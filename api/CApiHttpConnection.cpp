/*
 * Serves one accepted TCP connection: it reads a single HTTP request, answers it with a page built
 * into the program or an error status, and closes. state_ leads from Head through Body to Answered
 * and Done, driven by the socket's signals and one timer. A WebSocket upgrade leaves this path at
 * the head, and the socket passes with its bytes unread to the receiver of Upgrade. However the
 * connection ends, Finished is emitted once.
 */
#include "api/CApiHttpConnection.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <sys/socket.h>

#include "api/CApiServer.h"
#include "toolkit/CToolkit.h"

namespace http = api::http;

namespace {

QByteArray Resource(const char* name) {
  QFile f(QStringLiteral(":/zel-api/%1").arg(QLatin1String(name)));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// path is compared whole with the request's, so no file name from the client reaches Resource.
struct StaticFile {
  const char* path;
  const char* resource;
  const char* mime;
};
constexpr StaticFile kFiles[] = {
    {"/", "hall.html", "text/html; charset=utf-8"},
    {"/hall.js", "hall.js", "text/javascript; charset=utf-8"},
    {"/hall.css", "hall.css", "text/css; charset=utf-8"},
    {"/chair", "chair.html", "text/html; charset=utf-8"},
    {"/chair.js", "chair.js", "text/javascript; charset=utf-8"},
    {"/chair.css", "chair.css", "text/css; charset=utf-8"},
};

// The chairman's console speaks the tablet's language when it is one of the page's, else the
// program's; the page reads it from its root element.
QByteArray WithLanguage(QByteArray page, const QByteArray& language) {
  return page.replace("<html lang=\"en\">", "<html lang=\"" + language + "\">");
}

QList<QPair<QByteArray, QByteArray>> PageHeaders(const char* mime) {
  // The page is read-only and self-contained: nothing from elsewhere runs in it.
  return {{"Content-Type", mime},
          {"Content-Security-Policy",
           "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
           "connect-src 'self' ws: wss:; base-uri 'none'; frame-ancestors 'none'"},
          {"X-Content-Type-Options", "nosniff"},
          {"Cache-Control", "no-store"}};
}

}  // namespace

// An IPv4 peer on a dual-stack socket appears as a mapped IPv6 address; both forms give the same
// dotted text here.
QString CApiHttpConnection::AddressText(const QHostAddress& address) {
  bool mapped = false;
  const quint32 v4 = address.toIPv4Address(&mapped);
  return mapped ? QHostAddress(v4).toString() : address.toString();
}

CApiHttpConnection::CApiHttpConnection(QTcpSocket* socket, quint64 serial, const Limits& limits,
                                       OriginCheck originAllowed)
    : socket_(socket),
      serial_(serial),
      limits_(limits),
      originAllowed_(std::move(originAllowed)),
      peer_(AddressText(socket->peerAddress())) {
  socket_->setParent(this);
  // Qt stops reading from the network once this much waits unread: the head's cap is all a
  // client can make the program hold.
  socket_->setReadBufferSize(http::kMaxHeadBytes);
  connect(socket_, &QTcpSocket::readyRead, this, &CApiHttpConnection::OnReadyRead);
  connect(socket_, &QTcpSocket::bytesWritten, this, &CApiHttpConnection::OnBytesWritten);
  connect(socket_, &QTcpSocket::disconnected, this, &CApiHttpConnection::Finish);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &CApiHttpConnection::OnTimeout);
  timer_.start(limits_.requestTimeoutMs);
  if (socket_->bytesAvailable() > 0) QMetaObject::invokeMethod(this, [this] { OnReadyRead(); });
}

CApiHttpConnection::~CApiHttpConnection() {
  // The socket is a child and dies after this part of the object, so its last signals must not
  // arrive here. It is null once handed over.
  if (socket_) socket_->disconnect(this);
}

void CApiHttpConnection::Abort() {
  if (state_ == State::Done) return;
  socket_->abort();
  Finish();
}

void CApiHttpConnection::Finish() {
  if (state_ == State::Done) return;
  state_ = State::Done;
  timer_.stop();
  Q_EMIT Finished();
}

// One timer serves two limits: the whole request must arrive within requestTimeoutMs, as new bytes
// don't restart it, and after that the answer has lingerMs.
void CApiHttpConnection::OnTimeout() {
  if (state_ == State::Head || state_ == State::Body)
    Refuse(http::kRequestTimeout, CApiRefusalLog::Reason::TimedOut);
  else
    Abort();  // lingered long enough
}

void CApiHttpConnection::OnReadyRead() {
  if (state_ == State::Head) {
    // Only peeked: a partial head is scanned again from its start at the next readyRead, and an
    // upgrade's head is still there to hand on.
    const http::Scan scan = http::ScanHead(socket_->peek(http::kMaxHeadBytes));
    switch (scan.status) {
      case http::ScanStatus::Incomplete:
        return;
      case http::ScanStatus::TooLarge:
        return Refuse(http::kHeadersTooLarge, CApiRefusalLog::Reason::TooLarge);
      case http::ScanStatus::Bad:
        return Answer(http::kBadRequest);
      case http::ScanStatus::Complete:
        break;
    }
    const http::Head& head = scan.head;
    if (head.contentLength > http::kMaxBodyBytes)
      return Refuse(http::kPayloadTooLarge, CApiRefusalLog::Reason::TooLarge);
    if (head.chunked) return Answer(http::kLengthRequired);
    if (head.IsWebSocketUpgrade()) {
      if (head.path != CApiServer::kWebSocketPath) return Answer(http::kNotFound);
      const QByteArray origin = head.Value("origin");
      // A client that sends no Origin passes; one that does is refused when no check was set.
      if (head.Has("origin") && !(originAllowed_ && originAllowed_(origin, *socket_)))
        return Refuse(http::kForbidden, CApiRefusalLog::Reason::Origin);
      // The head stays in the socket for QWebSocketServer; from here on the WebSocket's own
      // frame limits apply.
      state_ = State::Done;
      // Everything that ties the socket to this object goes before Upgrade: the signals, the
      // parent that would delete it, the pointer. Finished is emitted by hand because Finish
      // returns once state_ is Done.
      timer_.stop();
      socket_->disconnect(this);
      socket_->setReadBufferSize(0);
      socket_->setParent(nullptr);
      QTcpSocket* socket = socket_;
      socket_ = nullptr;
      Q_EMIT Upgrade(socket);
      Q_EMIT Finished();
      return;
    }
    socket_->skip(scan.headBytes);
    pending_ = head;
    bodyLeft_ = head.contentLength;
    state_ = State::Body;
  }
  if (state_ == State::Body) {
    // With a length of 10 and 4 bytes here, 6 stay due and the next readyRead goes on; a length of
    // 0 falls straight through to OnRequest.
    bodyLeft_ -= socket_->skip(std::min(bodyLeft_, socket_->bytesAvailable()));
    if (bodyLeft_ > 0) return;
    return OnRequest(pending_);
  }
  if (state_ == State::Answered) socket_->skip(socket_->bytesAvailable());  // drained unread
}

void CApiHttpConnection::OnRequest(const http::Head& head) {
  const bool withBody = head.method != "HEAD";
  for (const StaticFile& f : kFiles)
    if (head.path == f.path) {
      QByteArray body = Resource(f.resource);
      if (head.path == "/chair")
        body = WithLanguage(std::move(body), http::PageLanguage(head.Value("accept-language"),
                                                                CToolkit::Language()));
      return Answer(http::kOk, PageHeaders(f.mime), body, withBody);
    }
  if (head.path == CApiServer::kWebSocketPath)
    return Answer(http::kUpgradeRequired, {{"Upgrade", "websocket"}}, {}, withBody);
  Answer(http::kNotFound, {}, {}, withBody);
}

// Reported before answering; plain errors such as a bad request or an unknown path call Answer
// directly and raise no Refused.
void CApiHttpConnection::Refuse(int status, CApiRefusalLog::Reason reason) {
  Q_EMIT Refused(peer_, reason);
  Answer(status);
}

void CApiHttpConnection::Answer(int status, const QList<QPair<QByteArray, QByteArray>>& headers,
                                const QByteArray& body, bool withBody) {
  state_ = State::Answered;
  socket_->write(http::Response(status, headers, body, withBody));
  timer_.start(limits_.lingerMs);
  // What the client sent beyond the request is read and dropped from now on.
  socket_->setReadBufferSize(http::kMaxHeadBytes);
  // Closing with unread bytes would make TCP send a reset, which can cost the client the answer.
  socket_->skip(socket_->bytesAvailable());
}

// Can fire several times for one answer; shutting down while bytes still wait would cut it short.
// A client that never closes is dropped by the linger timer.
void CApiHttpConnection::OnBytesWritten() {
  if (state_ != State::Answered || socket_->bytesToWrite() > 0) return;
  // Only our side closes: the client still reads the answer, and its own close ends this.
  ::shutdown(int(socket_->socketDescriptor()), SHUT_WR);
}
