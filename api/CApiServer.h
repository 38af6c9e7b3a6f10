#pragma once
// The control API's server on the user-interface thread: WebSocket connections and the hall
// view page share one port. Every connection authenticates first; three wrong tokens close it,
// and ten from one address within a minute lock that address out for a minute. Unauthenticated
// connections (HTTP requests being read included) have slots of their own, so that a crowd of
// them never takes an authenticated client's. Events go to authenticated clients, at most one
// message per kind per 100 ms, each with the full current value.
//
// Why a QTcpServer of our own in front rather than Qt HttpServer: Qt HttpServer 6.4 reads a
// whole request into memory with no limit on its head, body or time, and keeps reading further
// requests on a kept-alive connection; a guard in front of it would cover the first request
// only. The port answers three static files and one upgrade, so each connection is read here
// with hard limits (api/CApiHttpConnection.h) and an upgrade goes to QWebSocketServer's
// handleConnection.
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QWebSocketProtocol>
#include <array>
#include <memory>
#include <vector>

#include "api/ApiRoles.h"
#include "api/CApiBackend.h"
#include "api/CApiHttpConnection.h"
#include "api/CApiLockout.h"
#include "api/CApiRefusalLog.h"

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

class CApiServer : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxWrongTokens = 3;
  static constexpr int kEventIntervalMs = 100;
  static constexpr int kMaxClients = 64;          // authenticated
  static constexpr int kMaxUnauthenticated = 16;  // the oldest goes first when a new one comes
  static constexpr int kListenBacklog = 512;
  static constexpr int kSafetyPollMs = 1000;  // catches a change no message announced
  // Frames beyond this are dropped by the socket itself; up to it, a too large message gets
  // an error reply and the connection stays.
  static constexpr qint64 kSocketMessageCap = 1024 * 1024;

  // Frames of a connection that has not authenticated yet (an authenticate message is small).
  static constexpr qint64 kUnauthenticatedMessageCap = 64 * 1024 + 1024;

  struct Limits {
    int requestTimeoutMs = 10000;  // an HTTP request's head and body
    int authTimeoutMs = 10000;     // an open WebSocket until it authenticated
    int lingerMs = 2000;           // an answered or closed connection that does not go
  };

  using Access = api::Role;
  // Where clients open the WebSocket (the pages are at "/" and "/chair").
  static constexpr char kWebSocketPath[] = "/api";

  // Token hashes as stored (api/ApiToken.h); an empty hash admits nobody with that kind.
  CApiServer(CApiBackend& backend, QString tokenHash, QString readOnlyTokenHash,
             QObject* parent = nullptr);
  ~CApiServer() override;

  // The chairman's console token (api::Role::Chair); empty: nobody has that role.
  void SetChairTokenHash(QString hash) { chairTokenHash_ = std::move(hash); }
  // Before Listen. Origins whose pages may open the WebSocket besides the page's own (the
  // address the connection came in on): "http://host:port", as a browser sends it.
  void SetAllowedOrigins(const QStringList& origins);
  // Where refusals are recorded (the service keeps one across restarts); null: the server's own.
  void SetRefusalLog(CApiRefusalLog* log) { log_ = log ? log : &ownLog_; }
  void SetLimits(const Limits& limits) { limits_ = limits; }
  const CApiRefusalLog& Refusals() const { return *log_; }

  // Listens on address:port (port 0: any free port); the port taken, 0 on failure.
  quint16 Listen(const QHostAddress& address, quint16 port);
  quint16 Port() const { return port_; }
  int ClientCount() const { return int(clients_.size()); }
  int AuthenticatedCount() const;
  // Unauthenticated connections: HTTP requests being read or answered, WebSockets not yet
  // authenticated (those being closed not counted).
  int UnauthenticatedCount() const;

  // Something may have changed: the events due are sent (after the current message finished).
  void ScheduleCheck();
  // Each kind's current value is taken as sent (no event for what a client reads with "state").
  void Prime();

 private:
  struct Client {
    QWebSocket* socket = nullptr;
    Access access = Access::None;
    int wrongTokens = 0;
    quint64 serial = 0;  // arrival order
    QString address;
    bool closing = false;
  };

  void OnTcpConnection();
  void OnUpgraded();
  bool OriginAllowed(const QByteArray& origin, const QTcpSocket& socket) const;
  void MakeRoomForUnauthenticated();
  void Close(Client& client, QWebSocketProtocol::CloseCode code, const QString& reason);
  void Refused(const QString& address, CApiRefusalLog::Reason reason);
  void OnText(QWebSocket* socket, const QString& text);
  void OnBinary(QWebSocket* socket);
  void OnGone(QWebSocket* socket);
  Client* Find(QWebSocket* socket);
  void Authenticate(Client& client, const api::Request& request);
  void CheckEvents();

  CApiBackend& backend_;
  QString tokenHash_;
  QString readOnlyTokenHash_;
  QString chairTokenHash_;
  std::unique_ptr<QTcpServer> tcp_;
  std::unique_ptr<QWebSocketServer> ws_;
  std::vector<CApiHttpConnection*> requests_;  // owned
  std::vector<Client> clients_;
  quint64 nextSerial_ = 0;
  Limits limits_;
  QStringList allowedOrigins_;
  CApiRefusalLog ownLog_;
  CApiRefusalLog* log_ = &ownLog_;
  CApiLockout lockout_;
  quint16 port_ = 0;
  QElapsedTimer clock_;
  std::array<qint64, CApiBackend::kEventKinds> lastSentMs_{};
  std::array<QJsonObject, CApiBackend::kEventKinds> lastData_{};
  bool checkQueued_ = false;
  QTimer limitTimer_;  // the next moment a held-back kind may go
  QTimer safetyPoll_;
};
