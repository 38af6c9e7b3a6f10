#pragma once
// The control API's wire format: one JSON object per WebSocket text message.
//   request  {"id": <any>, "method": "<name>", "params": {...}}
//   reply    {"id": <same>, "result": {...}}  or  {"id": <same>, "error": {"code": "...",
//   "message": "..."}} event    {"event": "<kind>", "data": {...}}
// The decoder takes untrusted bytes and never throws: whatever it is given, it returns either a
// request or an error that names the problem.
#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace api {

// A larger message is refused with kErrTooLarge (the connection stays usable).
constexpr qsizetype kMaxMessageBytes = 64 * 1024;

// Error codes of replies.
inline constexpr char kErrTooLarge[] = "message_too_large";
inline constexpr char kErrInvalidJson[] = "invalid_json";
inline constexpr char kErrNotObject[] = "not_an_object";
inline constexpr char kErrBadId[] = "bad_id";
inline constexpr char kErrMissingMethod[] = "missing_method";
inline constexpr char kErrUnknownMethod[] = "unknown_method";
inline constexpr char kErrBadArgument[] = "bad_argument";
inline constexpr char kErrNotAuthenticated[] = "not_authenticated";
inline constexpr char kErrAuthFailed[] = "authentication_failed";
inline constexpr char kErrForbidden[] = "forbidden";
inline constexpr char kErrRefused[] = "refused";
inline constexpr char kErrConfirm[] = "confirmation_required";
inline constexpr char kErrFailed[] = "failed";
inline constexpr char kErrUnavailable[] = "unavailable";
inline constexpr char kErrBinary[] = "binary_not_supported";

struct Request {
  QJsonValue id;  // null when the message carried none
  QString method;
  QJsonObject params;
};

struct Error {
  QString code;
  QString message;
};

struct Decoded {
  bool ok = false;
  Request request;  // when ok; else request.id holds the id if one could be read
  Error error;      // when !ok
};

// Decodes one text message. Ids may be numbers or strings (or absent); params must be an object
// when present.
Decoded DecodeRequest(const QByteArray& message);

QByteArray EncodeReply(const QJsonValue& id, const QJsonObject& result);
QByteArray EncodeError(const QJsonValue& id, const QString& code, const QString& message);
QByteArray EncodeEvent(const QString& kind, const QJsonObject& data);

// Argument readers for the methods: each returns false and fills `error` when the argument is
// missing (and required) or of the wrong type or range.
bool ReadInt(const QJsonObject& params, const char* name, int min, int max, int& out, Error& error,
             bool required = true);
bool ReadBool(const QJsonObject& params, const char* name, bool& out, Error& error,
              bool required = true);
bool ReadString(const QJsonObject& params, const char* name, QString& out, Error& error,
                bool required = true);

}  // namespace api
