#pragma once
// Access tokens of the control API. A token is shown to the operator once; only a salted
// SHA-256 of it is kept ("sha256$<salt hex>$<hash hex>"), and a presented token is checked
// against that in constant time.
#include <QByteArray>
#include <QString>

namespace api {

// 32 random bytes from the system's generator, base64url without padding (43 characters).
QString NewToken();
// A fresh random salt each call.
QString HashToken(const QString& token);
// False for an empty or malformed stored value.
bool VerifyToken(const QString& token, const QString& stored);
// Byte strings of any length compared without an early exit.
bool ConstantTimeEquals(const QByteArray& a, const QByteArray& b);

}  // namespace api
