#pragma once
// The few HTTP/1.1 requests the control API's port answers (the hall view page, the WebSocket
// upgrade at /api), read from untrusted bytes with hard limits: a head larger than kMaxHeadBytes
// or a body larger than kMaxBodyBytes is refused before it is read, so a client cannot make the
// program buffer more than that.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace api::http {

constexpr qsizetype kMaxHeadBytes = 16 * 1024;  // request line and headers, with the blank line
constexpr qint64 kMaxBodyBytes = 64 * 1024;

// Status codes the port answers with.
constexpr int kOk = 200;
constexpr int kBadRequest = 400;
constexpr int kForbidden = 403;
constexpr int kNotFound = 404;
constexpr int kRequestTimeout = 408;
constexpr int kLengthRequired = 411;
constexpr int kPayloadTooLarge = 413;
constexpr int kUpgradeRequired = 426;
constexpr int kHeadersTooLarge = 431;
constexpr int kServiceUnavailable = 503;

struct Head {
  QByteArray method;
  QByteArray path;                               // the target without its query
  QList<QPair<QByteArray, QByteArray>> headers;  // names in lower case, values trimmed
  qint64 contentLength = 0;
  bool chunked = false;  // a Transfer-Encoding was given (its length is unknown up front)

  // The first value of a header (name in lower case); empty when absent.
  QByteArray Value(const QByteArray& name) const;
  bool Has(const QByteArray& name) const;
  bool IsWebSocketUpgrade() const;
};

enum class ScanStatus { Incomplete, Complete, TooLarge, Bad };

struct Scan {
  ScanStatus status = ScanStatus::Incomplete;
  qsizetype headBytes = 0;  // with the blank line, when complete
  Head head;
};

// Looks for a complete head at the start of the bytes received so far.
Scan ScanHead(const QByteArray& received);

// The language of a page: the first of the browser's languages (Accept-Language, by weight)
// that the pages speak, "zh" or "en"; else the program's own ("zh*" → "zh", else "en").
QByteArray PageLanguage(const QByteArray& acceptLanguage, const QString& programLanguage);

// A complete response that closes the connection; the body is left out for HEAD requests.
QByteArray Response(int status, const QList<QPair<QByteArray, QByteArray>>& headers = {},
                    const QByteArray& body = {}, bool withBody = true);

}  // namespace api::http
