/*
 * Reads an HTTP request head out of a byte buffer and builds the response text; it holds no socket
 * and no state between calls. ScanHead reports Incomplete until the blank line has arrived, then
 * either fills a Head or ends as Bad or TooLarge. It stores header names in lower case, and Value,
 * Has and IsWebSocketUpgrade depend on that because they compare names exactly. PageLanguage and
 * Response stand apart from the scan.
 */
#include "api/ApiHttp.h"

namespace api::http {

namespace {

// Bytes above 127 are refused whether char is signed (they are negative, so below the space) or
// unsigned (they are at least 127).
bool IsToken(const QByteArray& s) {
  if (s.isEmpty()) return false;
  for (const char c : s)
    if (c <= ' ' || c >= 127 || c == ':' || c == '"' || c == '(' || c == ')' || c == ',')
      return false;
  return true;
}

const char* Reason(int status) {
  switch (status) {
    case kOk:
      return "OK";
    case kBadRequest:
      return "Bad Request";
    case kForbidden:
      return "Forbidden";
    case kNotFound:
      return "Not Found";
    case kRequestTimeout:
      return "Request Timeout";
    case kLengthRequired:
      return "Length Required";
    case kPayloadTooLarge:
      return "Payload Too Large";
    case kUpgradeRequired:
      return "Upgrade Required";
    case kHeadersTooLarge:
      return "Request Header Fields Too Large";
    case kServiceUnavailable:
      return "Service Unavailable";
    default:
      return "Error";
  }
}

}  // namespace

QByteArray Head::Value(const QByteArray& name) const {
  for (const auto& h : headers)
    if (h.first == name) return h.second;
  return {};
}

bool Head::Has(const QByteArray& name) const {
  for (const auto& h : headers)
    if (h.first == name) return true;
  return false;
}

bool Head::IsWebSocketUpgrade() const {
  // Upgrade may list several protocols, so "h2c, WebSocket" matches through its second part.
  for (const QByteArray& part : Value("upgrade").split(','))
    if (part.trimmed().compare("websocket", Qt::CaseInsensitive) == 0) return true;
  return false;
}

Scan ScanHead(const QByteArray& received) {
  Scan scan;
  const qsizetype end = received.indexOf("\r\n\r\n");
  // The limit counts the blank line too: a head of exactly 16384 bytes passes. A longer one is
  // TooLarge even when its end has arrived, since the buffer then holds at least the limit.
  if (end < 0 || end + 4 > kMaxHeadBytes) {
    scan.status = received.size() >= kMaxHeadBytes ? ScanStatus::TooLarge : ScanStatus::Incomplete;
    return scan;
  }
  scan.headBytes = end + 4;
  // Set ahead of the checks, so that every early return below reports Bad; scan.head may then be
  // partly filled and must not be used.
  scan.status = ScanStatus::Bad;
  // Every line with its CRLF; the split leaves an empty last piece after the final LF.
  QList<QByteArray> lines = received.left(end + 2).split('\n');
  lines.removeLast();
  // Request line: METHOD SP target SP HTTP/1.x
  if (!lines.front().endsWith('\r')) return scan;
  const QByteArray first = lines.front().chopped(1);
  const QList<QByteArray> parts = first.split(' ');
  // Exactly two spaces and a leading slash are required, so "GET  / HTTP/1.1" (four parts) and a
  // target given as a full URL are Bad.
  if (parts.size() != 3 || !IsToken(parts[0]) || !parts[1].startsWith('/') ||
      !parts[2].startsWith("HTTP/1."))
    return scan;
  Head& h = scan.head;
  h.method = parts[0];
  const qsizetype query = parts[1].indexOf('?');
  h.path = query < 0 ? parts[1] : parts[1].left(query);
  bool lengthSeen = false;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    QByteArray line = lines[i];
    if (!line.endsWith('\r')) return scan;  // bare LF: not HTTP/1.1
    line.chop(1);
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) return scan;
    const QByteArray name = line.left(colon).toLower();
    if (!IsToken(name)) return scan;  // also refuses a space before the colon
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (name == "content-length") {
      bool ok = false;
      // Eighteen characters stay below the 19 digits of the largest qint64. A repeated equal
      // length passes.
      const qint64 n = value.toLongLong(&ok);
      // Digits only; two different lengths make the body's end ambiguous.
      if (!ok || n < 0 || value.size() > 18 || value.startsWith('+') ||
          (lengthSeen && n != h.contentLength))
        return scan;
      h.contentLength = n;
      lengthSeen = true;
    } else if (name == "transfer-encoding") {
      h.chunked = true;
    }
    h.headers.append({name, value});
  }
  scan.status = ScanStatus::Complete;
  return scan;
}

QByteArray PageLanguage(const QByteArray& acceptLanguage, const QString& programLanguage) {
  // "zh-CN,zh;q=0.9,en;q=0.8": ranges with optional weights; the first of the highest wins.
  QByteArray best;
  double bestWeight = 0;
  for (const QByteArray& part : acceptLanguage.split(',')) {
    const QList<QByteArray> fields = part.split(';');
    const QByteArray tag = fields.front().trimmed().toLower();
    double weight = 1;
    for (qsizetype i = 1; i < fields.size(); ++i) {
      const QByteArray f = fields[i].trimmed();
      if (f.startsWith("q=")) {
        bool ok = false;
        weight = f.mid(2).toDouble(&ok);
        if (!ok || weight < 0 || weight > 1) weight = 0;
      }
    }
    const QByteArray primary = tag.split('-').front();
    // The test for "not greater" keeps the earlier of equal weights and, as bestWeight starts at
    // 0, drops q=0 and unreadable weights. "en;q=0.8,zh-CN" takes en at 0.8, then zh at 1.
    if ((primary != "zh" && primary != "en") || weight <= bestWeight) continue;
    best = primary;
    bestWeight = weight;
  }
  if (!best.isEmpty()) return best;
  return programLanguage.startsWith(QLatin1String("zh"), Qt::CaseInsensitive) ? "zh" : "en";
}

// Content-Length states the body's size even when the body is left out, as a reply to HEAD should.
// Given headers are written as they stand.
QByteArray Response(int status, const QList<QPair<QByteArray, QByteArray>>& headers,
                    const QByteArray& body, bool withBody) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + Reason(status) + "\r\n";
  for (const auto& h : headers) out += h.first + ": " + h.second + "\r\n";
  out += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
  if (withBody) out += body;
  return out;
}

}  // namespace api::http
