// The port under attack, over loopback against the real server: oversized and slow requests,
// crowds of unauthenticated connections, token guessing from one address over many
// connections, and WebSocket upgrades from other origins. Each time a legitimate client is still
// served. (What the attacks cost in memory is measured by bench/api's api_memory_bench.)
#include <QJsonDocument>
#include <QTcpSocket>
#include <QtEndian>

#include "ApiFixture.h"
#include "QtTestEnv.h"
#include "api/ApiHttp.h"

namespace http = api::http;

namespace {

// A client that writes bytes as given: a browser, a room-control system or an attacker.
class RawClient {
 public:
  explicit RawClient(quint16 port, const QString& from = QStringLiteral("127.0.0.1"))
      : port_(port) {
    QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { got_ += socket_.readAll(); });
    socket_.bind(QHostAddress(from));
    socket_.connectToHost(QHostAddress::LocalHost, port);
  }
  bool WaitConnected() {
    return WaitFor([this] { return socket_.state() == QAbstractSocket::ConnectedState; });
  }
  bool Closed() const { return socket_.state() == QAbstractSocket::UnconnectedState; }
  bool WaitClosed() {
    return WaitFor([this] { return Closed(); });
  }
  void Send(const QByteArray& bytes) { socket_.write(bytes); }
  // The status of the server's answer, once the server closed (0 without one).
  int Status() {
    WaitClosed();
    return got_.startsWith("HTTP/1.1 ") ? got_.mid(9, 3).toInt() : 0;
  }

  // A WebSocket handshake at /api; the status of the answer (101: upgraded).
  int Upgrade(const QByteArray& origin = {}) {
    Send("GET /api HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port_) +
         "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
         "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n" +
         (origin.isEmpty() ? QByteArray() : "Origin: " + origin + "\r\n") + "\r\n");
    WaitFor([this] { return got_.contains("\r\n\r\n") || Closed(); });
    const int status = got_.startsWith("HTTP/1.1 ") ? got_.mid(9, 3).toInt() : 0;
    got_.remove(0, got_.indexOf("\r\n\r\n") + 4);
    return status;
  }
  // One masked text frame (payloads under 64 KiB), then the next text frame's JSON.
  QJsonObject Call(const QJsonObject& request) {
    const QByteArray payload = QJsonDocument(request).toJson(QJsonDocument::Compact);
    QByteArray frame("\x81", 1);
    if (payload.size() < 126) {
      frame += char(0x80 | payload.size());
    } else {
      frame += char(0x80 | 126);
      frame += char(payload.size() >> 8);
      frame += char(payload.size() & 0xff);
    }
    const char mask[4] = {0x12, 0x34, 0x56, 0x78};
    frame.append(mask, 4);
    for (qsizetype i = 0; i < payload.size(); ++i) frame += char(payload[i] ^ mask[i % 4]);
    Send(frame);
    QJsonObject reply;
    WaitFor([&] {
      if (got_.size() < 2) return false;
      qsizetype len = quint8(got_[1]) & 0x7f, at = 2;
      if (len == 126) {
        if (got_.size() < 4) return false;
        len = qFromBigEndian<quint16>(got_.constData() + 2);
        at = 4;
      }
      if (got_.size() < at + len) return false;
      reply = QJsonDocument::fromJson(got_.mid(at, len)).object();
      got_.remove(0, at + len);
      return true;
    });
    return reply;
  }

 private:
  quint16 port_;
  QTcpSocket socket_;
  QByteArray got_;
};

QJsonObject Authenticate(const QString& token) {
  return {{QStringLiteral("id"), 1},
          {QStringLiteral("method"), QStringLiteral("authenticate")},
          {QStringLiteral("params"), QJsonObject{{QStringLiteral("token"), token}}}};
}

QString ErrorCode(const QJsonObject& reply) {
  return reply.value(QStringLiteral("error")).toObject().value(QStringLiteral("code")).toString();
}

bool Served(const QString& token, CApiServer& server) {
  ApiClient c(server.Port());
  return c.Authenticate(token) &&
         c.Call(QStringLiteral("state")).contains(QStringLiteral("result"));
}

int Count(const CApiRefusalLog& log, const QString& address, CApiRefusalLog::Reason reason) {
  int n = 0;
  for (const CApiRefusalLog::Entry& e : log.Entries())
    if (e.address == address && e.reason == reason) n += e.count;
  return n;
}

}  // namespace

TEST_F(ApiTest, OversizedAndMalformedRequestsAreRefusedWithTheirStatus) {
  ASSERT_TRUE(Start(false));
  const QByteArray get = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  const QByteArray pad = "X-Pad: ";
  struct Case {
    const char* name;
    QByteArray bytes;
    int status;
  };
  const Case cases[] = {
      {"a header line without end", get + pad + QByteArray(4 << 20, 'a'), http::kHeadersTooLarge},
      {"a head just within the cap",
       get + pad + QByteArray(api::http::kMaxHeadBytes - get.size() - pad.size() - 4, 'a') +
           "\r\n\r\n",
       http::kOk},
      {"a body declared too large",
       "POST / HTTP/1.1\r\nContent-Length: 65537\r\n\r\n" + QByteArray(4 << 20, 'b'),
       http::kPayloadTooLarge},
      {"a body at the limit, larger than the read buffer",
       "POST / HTTP/1.1\r\nContent-Length: 65536\r\n\r\n" + QByteArray(65536, 'b'), http::kOk},
      {"a body of unknown length",
       "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
       http::kLengthRequired},
      {"not HTTP", "HELLO\r\n\r\n", http::kBadRequest},
      {"an upgrade elsewhere", "GET /x HTTP/1.1\r\nUpgrade: websocket\r\n\r\n", http::kNotFound},
  };
  for (const Case& c : cases) {
    RawClient raw(server->Port());
    ASSERT_TRUE(raw.WaitConnected()) << c.name;
    raw.Send(c.bytes);
    EXPECT_EQ(raw.Status(), c.status) << c.name;
  }
  EXPECT_EQ(
      Count(server->Refusals(), QStringLiteral("127.0.0.1"), CApiRefusalLog::Reason::TooLarge), 2);
  EXPECT_TRUE(WaitFor([this] { return server->UnauthenticatedCount() == 0; }));
  EXPECT_TRUE(Served(kFullToken, *server));
}

TEST_F(ApiTest, SlowRequestsAndConnectionsThatNeverAuthenticateAreClosed) {
  ASSERT_TRUE(Start(false));
  server->SetLimits({300, 300, 300});  // the behaviour is the time-out: short ones
  RawClient silent(server->Port());
  RawClient halfHead(server->Port());
  ASSERT_TRUE(halfHead.WaitConnected());
  halfHead.Send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  auto idle = std::make_unique<ApiClient>(server->Port());
  ASSERT_TRUE(idle->Connected());
  EXPECT_EQ(silent.Status(), http::kRequestTimeout);
  EXPECT_EQ(halfHead.Status(), http::kRequestTimeout);
  EXPECT_TRUE(idle->WaitClosed());
  EXPECT_EQ(idle->Socket().closeReason(), QStringLiteral("not authenticated in time"));
  EXPECT_EQ(
      Count(server->Refusals(), QStringLiteral("127.0.0.1"), CApiRefusalLog::Reason::TimedOut), 3);
}

TEST_F(ApiTest, UnauthenticatedConnectionsTakeOnlyTheirOwnSlots) {
  ASSERT_TRUE(Start(false));
  auto legit = Client(kFullToken);
  // 200 connections at once that send nothing.
  std::vector<std::unique_ptr<RawClient>> crowd;
  for (int i = 0; i < 200; ++i) crowd.push_back(std::make_unique<RawClient>(server->Port()));
  ASSERT_TRUE(WaitFor([&] {
    return std::count_if(crowd.begin(), crowd.end(), [](const auto& r) { return r->Closed(); }) ==
           200 - CApiServer::kMaxUnauthenticated;
  })) << std::count_if(crowd.begin(), crowd.end(), [](const auto& r) { return r->Closed(); })
      << " closed, " << server->UnauthenticatedCount();
  EXPECT_EQ(server->UnauthenticatedCount(), CApiServer::kMaxUnauthenticated);
  EXPECT_TRUE(legit->Connected());
  EXPECT_TRUE(legit->Call(QStringLiteral("state")).contains(QStringLiteral("result")));

  // A newcomer gets in while they hold every slot: the oldest of them makes room.
  const RawClient& oldest = *crowd[200 - CApiServer::kMaxUnauthenticated];
  EXPECT_FALSE(oldest.Closed());
  EXPECT_TRUE(Served(kReadToken, *server));
  EXPECT_TRUE(oldest.Closed());
  EXPECT_FALSE(crowd.back()->Closed());
  EXPECT_GT(Count(server->Refusals(), QStringLiteral("127.0.0.1"), CApiRefusalLog::Reason::Crowded),
            0);

  // Authenticated clients have 64 slots; the 65th to authenticate is refused.
  std::vector<std::unique_ptr<ApiClient>> more;
  while (server->AuthenticatedCount() < CApiServer::kMaxClients) more.push_back(Client(kReadToken));
  ApiClient late(server->Port());
  const QJsonObject r =
      late.Call(QStringLiteral("authenticate"), {{QStringLiteral("token"), kFullToken}});
  EXPECT_EQ(ErrorCode(r), QStringLiteral("refused"));
  EXPECT_TRUE(late.WaitClosed());
  EXPECT_TRUE(legit->Call(QStringLiteral("state")).contains(QStringLiteral("result")));
}

TEST_F(ApiTest, WrongTokensCountPerAddressAcrossConnectionsAndAreLoggedWithoutTheToken) {
  ASSERT_TRUE(Start(false));
  static QStringList logged;
  logged.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; });
  int guesses = 0;
  QJsonObject last;
  // Reconnecting after every three: the count goes on from one connection to the next.
  while (guesses < CApiLockout::kMaxWrong) {
    ApiClient guesser(server->Port());
    while (guesses < CApiLockout::kMaxWrong && guesser.Connected() &&
           guesser.Socket().state() == QAbstractSocket::ConnectedState) {
      last = guesser.Call(QStringLiteral("authenticate"),
                          {{QStringLiteral("token"), QStringLiteral("guess-%1").arg(guesses)}});
      ASSERT_EQ(ErrorCode(last), QStringLiteral("authentication_failed"));
      if (++guesses % CApiServer::kMaxWrongTokens == 0) break;
    }
    EXPECT_TRUE(guesser.WaitClosed() || guesses % CApiServer::kMaxWrongTokens != 0);
  }
  qInstallMessageHandler(previous);
  EXPECT_TRUE(last.value(QStringLiteral("error"))
                  .toObject()
                  .value(QStringLiteral("message"))
                  .toString()
                  .contains(QStringLiteral("try again in 60 s")));

  // Locked out: even the right token from that address is refused, unchecked.
  RawClient locked(server->Port());
  ASSERT_EQ(locked.Upgrade(), 101);
  EXPECT_EQ(ErrorCode(locked.Call(Authenticate(kFullToken))),
            QStringLiteral("authentication_failed"));
  EXPECT_TRUE(locked.WaitClosed());
  // Another address is served.
  RawClient other(server->Port(), QStringLiteral("127.0.0.2"));
  ASSERT_EQ(other.Upgrade(), 101);
  EXPECT_EQ(other.Call(Authenticate(kFullToken))
                .value(QStringLiteral("result"))
                .toObject()
                .value(QStringLiteral("access"))
                .toString(),
            QStringLiteral("full"));

  const CApiRefusalLog& log = server->Refusals();
  EXPECT_EQ(Count(log, QStringLiteral("127.0.0.1"), CApiRefusalLog::Reason::WrongToken),
            CApiLockout::kMaxWrong);
  EXPECT_EQ(Count(log, QStringLiteral("127.0.0.1"), CApiRefusalLog::Reason::LockedOut), 1);
  ASSERT_FALSE(logged.isEmpty());
  for (const QString& line : logged) {
    EXPECT_TRUE(line.contains(QStringLiteral("127.0.0.1"))) << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("guess-"))) << line.toStdString();
  }
}

TEST_F(ApiTest, WebSocketUpgradesFromOtherOriginsAreRefused) {
  ASSERT_TRUE(Start(false));
  server->SetAllowedOrigins({QStringLiteral("HTTPS://Hall.Example:8443/"), QStringLiteral("junk")});
  const QByteArray port = QByteArray::number(server->Port());
  struct Case {
    QByteArray origin;
    int status;
  };
  const Case cases[] = {
      {{}, 101},  // not a browser: a room-control system sends none
      {"http://127.0.0.1:" + port, 101},
      {"http://localhost:" + port, 101},
      {"https://hall.example:8443", 101},
      {"http://hall.example:8443", 403},
      {"http://evil.example", 403},
      {"http://127.0.0.1:" + QByteArray::number(server->Port() + 1), 403},
      {"null", 403},
  };
  for (const Case& c : cases) {
    RawClient raw(server->Port());
    EXPECT_EQ(raw.Upgrade(c.origin), c.status) << c.origin.constData();
    if (c.status == 101) {
      EXPECT_TRUE(raw.Call(Authenticate(kReadToken)).contains(QStringLiteral("result")));
    }
  }
  EXPECT_EQ(Count(server->Refusals(), QStringLiteral("127.0.0.1"), CApiRefusalLog::Reason::Origin),
            4);
}
