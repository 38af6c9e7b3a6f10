#pragma once
// One TCP connection to the control API's port until it is either answered (the hall view
// page's files, a refusal) or handed over as a WebSocket upgrade. The head is read with a cap
// (api/ApiHttp.h) and the whole request within a time-out; the socket's own read buffer is
// capped too, so a client sending without end costs at most kMaxHeadBytes of memory. An
// upgrade's head stays unread in the socket (only peeked at), for QWebSocketServer to read.
// Every answer closes the connection; after it the connection drains what the client still
// sends for a moment (so that it reads the answer rather than a reset), then goes.
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

#include "api/ApiHttp.h"
#include "api/CApiRefusalLog.h"

class QHostAddress;
class QTcpSocket;

class CApiHttpConnection : public QObject {
  Q_OBJECT
 public:
  struct Limits {
    int requestTimeoutMs = 10000;  // head and body in full
    int lingerMs = 2000;           // draining after an answer
  };
  // Whether an upgrade with this Origin header (non-empty) may go on, on this connection.
  using OriginCheck = std::function<bool(const QByteArray& origin, const QTcpSocket& socket)>;

  // Takes the socket (its parent becomes this).
  CApiHttpConnection(QTcpSocket* socket, quint64 serial, const Limits& limits,
                     OriginCheck originAllowed);
  ~CApiHttpConnection() override;

  quint64 Serial() const { return serial_; }
  QString PeerAddress() const { return peer_; }
  // Ends the connection now, without an answer.
  void Abort();

  // A client address as logged and counted: an IPv4 address mapped into IPv6 as plain IPv4.
  static QString AddressText(const QHostAddress& address);

 Q_SIGNALS:
  // A WebSocket upgrade to the API path with its head unread: the socket is the receiver's now.
  void Upgrade(QTcpSocket* socket);
  void Refused(const QString& address, CApiRefusalLog::Reason reason);
  // Nothing more to do: the receiver deletes this (later).
  void Finished();

 private:
  enum class State { Head, Body, Answered, Done };
  void OnReadyRead();
  void OnTimeout();
  void OnRequest(const api::http::Head& head);
  void Answer(int status, const QList<QPair<QByteArray, QByteArray>>& headers = {},
              const QByteArray& body = {}, bool withBody = true);
  void Refuse(int status, CApiRefusalLog::Reason reason);
  void OnBytesWritten();
  void Finish();

  QTcpSocket* socket_;
  quint64 serial_;
  Limits limits_;
  OriginCheck originAllowed_;
  QString peer_;
  State state_ = State::Head;
  api::http::Head pending_;  // the request whose body is being skipped
  qint64 bodyLeft_ = 0;
  QTimer timer_;
};
