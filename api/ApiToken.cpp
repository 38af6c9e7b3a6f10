/*
 * Creates random tokens, hashes them with a random salt, and checks a presented token against the
 * stored text. HashToken and VerifyToken share Digest and the three-part format, so a change to
 * either must be made in both or stored hashes stop matching.
 */
#include "api/ApiToken.h"

#include <QCryptographicHash>
#include <QList>
#include <QRandomGenerator>

namespace api {

namespace {
constexpr int kTokenBytes = 32;
constexpr int kSaltBytes = 16;
const QByteArray kScheme = QByteArrayLiteral("sha256");

QByteArray RandomBytes(int n) {
  QByteArray bytes(n, '\0');
  QRandomGenerator* gen = QRandomGenerator::system();
  for (int i = 0; i < n; ++i) bytes[i] = char(gen->bounded(256));
  return bytes;
}

QByteArray Digest(const QByteArray& salt, const QString& token) {
  QCryptographicHash h(QCryptographicHash::Sha256);
  // Salt first, then the token as UTF-8; another order or encoding would invalidate every stored
  // hash.
  h.addData(salt);
  h.addData(token.toUtf8());
  return h.result();
}
}  // namespace

QString NewToken() {
  return QString::fromLatin1(
      RandomBytes(kTokenBytes)
          .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString HashToken(const QString& token) {
  const QByteArray salt = RandomBytes(kSaltBytes);
  return QString::fromLatin1(kScheme + '$' + salt.toHex() + '$' + Digest(salt, token).toHex());
}

bool ConstantTimeEquals(const QByteArray& a, const QByteArray& b) {
  // The length is not secret (a digest is always 32 bytes); the contents are compared whole.
  unsigned diff = unsigned(a.size() ^ b.size());
  const qsizetype n = std::min(a.size(), b.size());
  // Differences are gathered with OR and judged once at the end, so the running time does not show
  // where the first mismatch lies.
  for (qsizetype i = 0; i < n; ++i) diff |= unsigned(uint8_t(a[i]) ^ uint8_t(b[i]));
  return diff == 0;
}

bool VerifyToken(const QString& token, const QString& stored) {
  const QList<QByteArray> parts = stored.toLatin1().split('$');
  if (parts.size() != 3 || parts[0] != kScheme) return false;
  const QByteArray salt = QByteArray::fromHex(parts[1]);
  const QByteArray expected = QByteArray::fromHex(parts[2]);
  // fromHex skips characters that are not hex digits, so the sizes are checked after decoding.
  if (salt.size() != kSaltBytes || expected.size() != 32 || token.isEmpty()) return false;
  return ConstantTimeEquals(Digest(salt, token), expected);
}

}  // namespace api
