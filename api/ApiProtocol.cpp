/*
 * Turns message bytes into a checked Request and builds the JSON text of replies, errors and
 * events. DecodeRequest tests size, syntax, id, method and params in that order and stops at the
 * first failure. The readers then pull typed arguments out of the params of a decoded request.
 * Nothing here keeps state, so each call stands alone.
 */
#include "api/ApiProtocol.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <cmath>

namespace api {

namespace {
constexpr int kMaxMethodChars = 64;
constexpr int kMaxIdChars = 128;

// Failures found before the id has been read leave it null; later ones pass it on, so the error
// can be matched to its request.
Decoded Fail(const char* code, const QString& message, const QJsonValue& id = QJsonValue()) {
  Decoded d;
  d.error = {QString::fromLatin1(code), message};
  d.request.id = id;
  return d;
}
}  // namespace

Decoded DecodeRequest(const QByteArray& message) {
  // Tested before parsing, so an oversized message costs no JSON work.
  if (message.size() > kMaxMessageBytes)
    return Fail(kErrTooLarge,
                QStringLiteral("message of %1 bytes is larger than the limit of %2 bytes")
                    .arg(message.size())
                    .arg(kMaxMessageBytes));
  QJsonParseError parse{};
  const QJsonDocument doc = QJsonDocument::fromJson(message, &parse);
  if (parse.error != QJsonParseError::NoError)
    return Fail(
        kErrInvalidJson,
        QStringLiteral("invalid JSON at offset %1: %2").arg(parse.offset).arg(parse.errorString()));
  if (!doc.isObject())
    return Fail(kErrNotObject, QStringLiteral("the message must be a JSON object"));
  const QJsonObject o = doc.object();

  QJsonValue id = o.value(QStringLiteral("id"));
  // An undefined value put into a QJsonObject removes its key, so a missing id becomes null here
  // and replies still carry an "id" member.
  if (id.isUndefined()) id = QJsonValue();
  const bool idOk = id.isNull() || (id.isDouble() && std::isfinite(id.toDouble())) ||
                    (id.isString() && id.toString().size() <= kMaxIdChars);
  if (!idOk)
    return Fail(kErrBadId,
                QStringLiteral("\"id\" must be a number or a string of at most %1 characters")
                    .arg(kMaxIdChars));

  const QJsonValue method = o.value(QStringLiteral("method"));
  if (method.isUndefined())
    return Fail(kErrMissingMethod, QStringLiteral("\"method\" is missing"), id);
  if (!method.isString() || method.toString().isEmpty() ||
      method.toString().size() > kMaxMethodChars)
    return Fail(kErrMissingMethod, QStringLiteral("\"method\" must be a non-empty string"), id);

  const QJsonValue params = o.value(QStringLiteral("params"));
  if (!params.isUndefined() && !params.isNull() && !params.isObject())
    return Fail(kErrBadArgument, QStringLiteral("\"params\" must be an object"), id);

  Decoded d;
  d.ok = true;
  d.request.id = id;
  d.request.method = method.toString();
  // For absent or null params toObject gives an empty object, so methods can look up arguments
  // without testing for it.
  d.request.params = params.toObject();
  return d;
}

QByteArray EncodeReply(const QJsonValue& id, const QJsonObject& result) {
  QJsonObject o{{QStringLiteral("id"), id}, {QStringLiteral("result"), result}};
  return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray EncodeError(const QJsonValue& id, const QString& code, const QString& message) {
  QJsonObject e{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}};
  QJsonObject o{{QStringLiteral("id"), id}, {QStringLiteral("error"), e}};
  return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray EncodeEvent(const QString& kind, const QJsonObject& data) {
  QJsonObject o{{QStringLiteral("event"), kind}, {QStringLiteral("data"), data}};
  return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// When an optional argument is absent the result is true and out is left alone. Callers must
// therefore set out to their default before the call.
bool ReadInt(const QJsonObject& params, const char* name, int min, int max, int& out, Error& error,
             bool required) {
  const QString key = QString::fromLatin1(name);
  const QJsonValue v = params.value(key);
  if (v.isUndefined()) {
    if (!required) return true;
    error = {QString::fromLatin1(kErrBadArgument), QStringLiteral("\"%1\" is missing").arg(key)};
    return false;
  }
  const double d = v.toDouble(std::nan(""));
  // JSON has only doubles, so whole numbers are recognised by value: 3.0 passes and 3.5 does not.
  // The range test comes before the cast because converting a double that does not fit an int is
  // undefined behaviour.
  if (!v.isDouble() || !std::isfinite(d) || d != std::floor(d) || d < min || d > max) {
    error = {QString::fromLatin1(kErrBadArgument),
             QStringLiteral("\"%1\" must be an integer from %2 to %3").arg(key).arg(min).arg(max)};
    return false;
  }
  out = int(d);
  return true;
}

bool ReadBool(const QJsonObject& params, const char* name, bool& out, Error& error, bool required) {
  const QString key = QString::fromLatin1(name);
  const QJsonValue v = params.value(key);
  if (v.isUndefined() && !required) return true;
  // A required but missing argument is undefined, hence not a bool, and gets this same error.
  // ReadString works the same way; only ReadInt has a separate text for a missing argument.
  if (!v.isBool()) {
    error = {QString::fromLatin1(kErrBadArgument),
             QStringLiteral("\"%1\" must be true or false").arg(key)};
    return false;
  }
  out = v.toBool();
  return true;
}

bool ReadString(const QJsonObject& params, const char* name, QString& out, Error& error,
                bool required) {
  const QString key = QString::fromLatin1(name);
  const QJsonValue v = params.value(key);
  if (v.isUndefined() && !required) return true;
  if (!v.isString()) {
    error = {QString::fromLatin1(kErrBadArgument),
             QStringLiteral("\"%1\" must be a string").arg(key)};
    return false;
  }
  out = v.toString();
  return true;
}

}  // namespace api
