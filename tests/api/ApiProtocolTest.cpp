// The message decoder, the tokens and the settings: no server, no window.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Ado/CSettings.h"
#include "api/ApiProtocol.h"
#include "api/ApiSettings.h"
#include "api/ApiToken.h"

// Feeds hand-written messages to the decoder and compares the error code it names, then calls the
// argument readers, the token functions and the settings object directly. The tests share no
// state: each builds its own input. The last two are linked by the token hash, which is first
// checked in memory and then after a round trip through a settings file. A failed decode must also
// carry a readable message, not just a code.
TEST(ApiDecoder, NamesTheProblemOfEveryBadMessage) {
  struct Case {
    QByteArray message;
    const char* code;  // nullptr: decoded
  };
  // The first entry is one byte over the limit and all blanks, so it is not JSON either; expecting
  // kErrTooLarge shows that size is judged before syntax. A bare string counts as invalid JSON
  // while an array counts as not an object. An absent id and null params are both accepted.
  const Case cases[] = {
      {QByteArray(api::kMaxMessageBytes + 1, ' '), api::kErrTooLarge},
      {"", api::kErrInvalidJson},
      {"{\"method\": \"state\"", api::kErrInvalidJson},
      {"\xff\xfe{}", api::kErrInvalidJson},
      {"[1, 2]", api::kErrNotObject},
      {"\"state\"", api::kErrInvalidJson},
      {"{\"id\": {}, \"method\": \"state\"}", api::kErrBadId},
      {"{\"id\": 1}", api::kErrMissingMethod},
      {"{\"id\": 1, \"method\": 7}", api::kErrMissingMethod},
      {"{\"id\": 1, \"method\": \"\"}", api::kErrMissingMethod},
      {"{\"id\": 1, \"method\": \"state\", \"params\": [1]}", api::kErrBadArgument},
      {"{\"id\": 1, \"method\": \"state\"}", nullptr},
      {"{\"id\": \"a\", \"method\": \"state\", \"params\": null}", nullptr},
      {"{\"method\": \"microphone\", \"params\": {\"unit\": 12}}", nullptr},
  };
  for (const Case& c : cases) {
    const api::Decoded d = api::DecodeRequest(c.message);
    if (c.code == nullptr) {
      EXPECT_TRUE(d.ok) << c.message.left(60).constData() << ": " << d.error.message.toStdString();
    } else {
      EXPECT_FALSE(d.ok) << c.message.left(60).constData();
      EXPECT_EQ(d.error.code.toStdString(), c.code) << c.message.left(60).constData();
      EXPECT_FALSE(d.error.message.isEmpty());
    }
  }
  // The id survives an error after it was read, so the caller can match the reply.
  EXPECT_EQ(api::DecodeRequest("{\"id\": 5, \"method\": 1}").request.id.toInt(), 5);
  // A message just at the limit is decoded.
  QByteArray atLimit = "{\"method\": \"state\", \"pad\": \"";
  // The filler takes what is left after the 28 bytes of opening text and the two closing bytes, so
  // its length is the limit minus 30 and the whole message lands on the limit exactly.
  atLimit += QByteArray(api::kMaxMessageBytes - atLimit.size() - 2, 'x') + "\"}";
  ASSERT_EQ(atLimit.size(), api::kMaxMessageBytes);
  EXPECT_TRUE(api::DecodeRequest(atLimit).ok);
}

TEST(ApiDecoder, ArgumentReadersCheckTypeAndRange) {
  // Apart from 12, the number entries and the text and flag fail ReadInt for different reasons:
  // 1.5 is not whole, "12" is text and is not converted, true is no number, and 1e12 is far above
  // 528.
  const QJsonObject p{{QStringLiteral("unit"), 12},
                      {QStringLiteral("half"), 1.5},
                      {QStringLiteral("text"), QStringLiteral("12")},
                      {QStringLiteral("flag"), true},
                      {QStringLiteral("big"), 1e12}};
  api::Error e;
  int v = 0;
  EXPECT_TRUE(api::ReadInt(p, "unit", 1, 528, v, e));
  EXPECT_EQ(v, 12);
  for (const char* bad : {"half", "text", "flag", "big", "missing"}) {
    // Cleared each round, so a code or message left by the previous key cannot satisfy the checks.
    e = {};
    EXPECT_FALSE(api::ReadInt(p, bad, 1, 528, v, e)) << bad;
    EXPECT_EQ(e.code.toStdString(), api::kErrBadArgument);
    EXPECT_TRUE(e.message.contains(QString::fromLatin1(bad))) << e.message.toStdString();
  }
  // The final false makes the argument optional: its absence then counts as success.
  EXPECT_TRUE(api::ReadInt(p, "missing", 1, 2, v, e, false));
  bool b = false;
  EXPECT_TRUE(api::ReadBool(p, "flag", b, e));
  // The number 12 is not taken for true.
  EXPECT_FALSE(api::ReadBool(p, "unit", b, e));
}

TEST(ApiToken, OnlyTheSaltedHashIsKeptAndOnlyTheTokenMatchesIt) {
  const QString token = api::NewToken();
  EXPECT_EQ(token.size(), 43);
  EXPECT_NE(token, api::NewToken());
  const QString stored = api::HashToken(token);
  EXPECT_FALSE(stored.contains(token));
  EXPECT_NE(stored, api::HashToken(token));  // a new salt every time
  EXPECT_TRUE(api::VerifyToken(token, stored));
  EXPECT_FALSE(api::VerifyToken(token + QLatin1Char('x'), stored));
  EXPECT_FALSE(api::VerifyToken(QString(), stored));
  // mid(7) drops as many characters as "sha256$" has, so the third entry keeps the rest of a good
  // hash under another scheme name. The last entry is the plain token, which must not pass as its
  // own hash.
  for (const QString& broken :
       {QString(), QStringLiteral("sha256$00$00"), QStringLiteral("md5$") + stored.mid(7), token})
    EXPECT_FALSE(api::VerifyToken(token, broken)) << broken.toStdString();
  EXPECT_TRUE(api::ConstantTimeEquals("abc", "abc"));
  EXPECT_FALSE(api::ConstantTimeEquals("abc", "abd"));
  EXPECT_FALSE(api::ConstantTimeEquals("abc", "ab"));
}

TEST(ApiSettingsFile, DefaultsOffOnLoopbackAndKeepsOnlyHashes) {
  QTemporaryDir dir;
  CSettings file(QDir(dir.path()).filePath(QStringLiteral("Zel.ini")).toStdString());
  ApiSettings s = ApiSettings::Load(file);
  EXPECT_FALSE(s.enabled);
  EXPECT_EQ(s.address, QStringLiteral("127.0.0.1"));
  EXPECT_EQ(s.port, 6080);
  s.enabled = true;
  s.port = 7001;
  s.tokenHash = api::HashToken(QStringLiteral("secret-token"));
  ASSERT_TRUE(s.Save(file));
  // A second object reads the file, so the values compared come from disk and not from the first
  // object's memory.
  CSettings reread(file.Path());
  ASSERT_TRUE(reread.Load());
  const ApiSettings back = ApiSettings::Load(reread);
  EXPECT_TRUE(back.enabled);
  EXPECT_EQ(back.port, 7001);
  EXPECT_TRUE(api::VerifyToken(QStringLiteral("secret-token"), back.tokenHash));
  QFile raw(QString::fromStdString(file.Path()));
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  EXPECT_FALSE(raw.readAll().contains("secret-token"));
  // Values that do not parse keep their defaults.
  reread.SetValue(kSettingApiPort, "99999");
  reread.SetValue(kSettingApiAddress, "not an address");
  // 99999 is above 65535, the highest port. The result is the built-in 6080 and not the 7001 saved
  // earlier.
  const ApiSettings bad = ApiSettings::Load(reread);
  EXPECT_EQ(bad.port, 6080);
  EXPECT_EQ(bad.address, QStringLiteral("127.0.0.1"));
}
