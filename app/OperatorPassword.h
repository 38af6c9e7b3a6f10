#pragma once
// The operator password of the login window. It is kept in the login-password field of _tagPar
// (31 characters) as a salted PBKDF2-HMAC-SHA256 digest, never as the password itself:
//
//   "p1" + base64url(9-byte random salt) + base64url(first 12 bytes of the derived key)
//
// 30 characters. Only the first 16 characters of what the operator types count. An empty field
// (a new parameter block) admits only an empty entry. A field in any other form (a block written
// by an older program that kept the text itself) is compared as text.
#include <QString>

struct _tagPar;

namespace operatorpass {

constexpr int kSignificantChars = 16;
constexpr int kIterations = 20000;

// The stored form of a password (a fresh salt every call); empty for an empty password.
QString Encode(const QString& password);
// Whether typed matches the stored form.
bool Matches(const QString& stored, const QString& typed);
// Whether stored is a digest of ours.
bool IsDigest(const QString& stored);

// The same on the parameter block's field.
bool Check(const _tagPar& par, const QString& typed);
void Store(_tagPar& par, const QString& password);

}  // namespace operatorpass
