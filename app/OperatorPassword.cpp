/*
 * Turns a password into a salted digest string and checks later entries against that string.
 * Encode draws a salt, derives a key and joins both as text; Matches cuts the text at fixed
 * positions and derives again with the stored salt. Store and Check apply the two to the parameter
 * block's field. The layout Encode writes and the offsets Matches reads must change together.
 */
#include "app/OperatorPassword.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include "data/MeetRecords.h"

namespace operatorpass {
namespace {
// Both sizes are multiples of 3, so base64 needs no padding: 9 bytes give 12 characters, 12 give
// 16, and 2 + 12 + 16 = 30, the length IsDigest tests.
constexpr int kSaltBytes = 9;
constexpr int kKeyBytes = 12;
const QLatin1String kPrefix("p1");
constexpr auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray Derive(const QString& password, const QByteArray& salt) {
  const QByteArray utf8 = password.left(kSignificantChars).toUtf8();
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, utf8, salt, kIterations,
                                            kKeyBytes);
}

// Comparison that takes the same time whatever the first differing byte is.
bool SameBytes(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= uchar(a[i]) ^ uchar(b[i]);
  return diff == 0;
}
}  // namespace

bool IsDigest(const QString& stored) { return stored.size() == 30 && stored.startsWith(kPrefix); }

QString Encode(const QString& password) {
  if (password.left(kSignificantChars).isEmpty()) return {};
  QByteArray salt(kSaltBytes, '\0');
  for (char& c : salt) c = char(QRandomGenerator::system()->bounded(256));
  const QByteArray key = Derive(password, salt);
  return kPrefix + QString::fromLatin1(salt.toBase64(kBase64)) +
         QString::fromLatin1(key.toBase64(kBase64));
}

bool Matches(const QString& stored, const QString& typed) {
  const QString significant = typed.left(kSignificantChars);
  if (stored.isEmpty()) return significant.isEmpty();
  // Stored plain text is cut to 16 characters like the entry, so a longer one still matches on its
  // beginning.
  if (!IsDigest(stored)) return stored.left(kSignificantChars) == significant;
  const QByteArray salt = QByteArray::fromBase64(stored.mid(2, 12).toLatin1(), kBase64);
  const QByteArray key = QByteArray::fromBase64(stored.mid(14).toLatin1(), kBase64);
  // Base64 decoding skips characters outside its alphabet, so a damaged digest comes out short and
  // is refused here.
  if (salt.size() != kSaltBytes || key.size() != kKeyBytes) return false;
  return SameBytes(Derive(significant, salt), key);
}

bool Check(const _tagPar& par, const QString& typed) {
  return Matches(QString::fromStdU16String(par.loginPassword.Str()), typed);
}

void Store(_tagPar& par, const QString& password) {
  par.loginPassword.Set(Encode(password).toStdU16String());
}

}  // namespace operatorpass
