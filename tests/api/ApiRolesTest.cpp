// Who may call what, against the real server: every method with each token. A call that is
// allowed reaches the method (its own check answers: a missing argument, a confirmation, a
// state); one that is not gets "forbidden" and nothing goes to the central unit.
#include <QJsonDocument>

#include "ApiFixture.h"
#include "QtTestEnv.h"
#include "api/ApiRoles.h"
#include "meeting/CMeetControl.h"
#include "session/CLiveSession.h"
#include "toolkit/CComboUI.h"

namespace {

struct Row {
  const char* method;
  bool hallView, chair, full;
};

// The rule as the documentation states it; the server's table must say the same.
const Row kExpected[] = {
    {"authenticate", true, true, true},
    {"state", true, true, true},
    {"ping", true, true, true},
    {"agenda", false, true, true},
    {"microphone", false, true, true},
    {"floor.next", false, true, true},
    {"closeAll", false, true, true},
    {"speakingLimit.set", false, true, true},
    {"signIn.start", false, true, true},
    {"signIn.stop", false, true, true},
    {"vote.start", false, true, true},
    {"vote.stop", false, true, true},
    {"speaking", false, false, true},
    {"discussion.set", false, false, true},
    {"projection.show", false, false, true},
    {"minutes", false, false, true},
};

QString Code(const QJsonObject& reply) {
  return reply.value(QStringLiteral("error")).toObject().value(QStringLiteral("code")).toString();
}

}  // namespace

TEST_F(ApiTest, EachTokensRoleCallsExactlyItsMethods) {
  ASSERT_TRUE(Start());
  // Every method the server knows is in the table above (a new one needs its row).
  QStringList listed;
  for (const Row& r : kExpected) listed << QString::fromLatin1(r.method);
  for (const QString& m : api::Methods()) EXPECT_TRUE(listed.contains(m)) << m.toStdString();
  EXPECT_EQ(listed.size(), api::Methods().size());

  struct Token {
    const QString& token;
    const char* access;
    bool Row::*may;
  };
  const Token tokens[] = {{kReadToken, "readOnly", &Row::hallView},
                          {kChairToken, "chair", &Row::chair},
                          {kFullToken, "full", &Row::full}};
  for (const Token& t : tokens) {
    auto c = Client({});
    const QJsonObject auth =
        c->Call(QStringLiteral("authenticate"), {{QStringLiteral("token"), t.token}});
    ASSERT_EQ(auth.value(QStringLiteral("result"))
                  .toObject()
                  .value(QStringLiteral("access"))
                  .toString()
                  .toStdString(),
              t.access);
    for (const Row& row : kExpected) {
      if (QLatin1String(row.method) == QLatin1String("authenticate")) continue;
      const int sentBefore = int(frame->sent.size());
      // No arguments: an allowed method refuses for want of them or of a confirmation, so
      // nothing is sent either way.
      const QJsonObject r = c->Call(QString::fromLatin1(row.method));
      ASSERT_FALSE(r.isEmpty()) << t.access << " " << row.method;
      EXPECT_EQ(Code(r) == QLatin1String("forbidden"), !(row.*t.may))
          << t.access << " " << row.method << ": " << QJsonDocument(r).toJson().constData();
      EXPECT_EQ(int(frame->sent.size()), sentBefore) << t.access << " " << row.method;
    }
    EXPECT_EQ(Code(c->Call(QStringLiteral("teleport"))), QStringLiteral("unknown_method"));
    EXPECT_TRUE(c->Connected());
  }
}

TEST_F(ApiTest, TheChairTokenRunsTheFloorAndTheLimitButNotTheOperatorsSettings) {
  ASSERT_TRUE(Start());
  auto op = Client(kFullToken);
  auto chair = Client(kChairToken);
  // Requests wait for the operator (queue type 1): two of them.
  ASSERT_TRUE(op->Call(QStringLiteral("discussion.set"), {{QStringLiteral("queueType"), 1}})
                  .contains(QStringLiteral("result")));
  EXPECT_EQ(Code(chair->Call(QStringLiteral("floor.next"))), QStringLiteral("refused"));
  ASSERT_TRUE(frame->Emulator()->Request(7));
  ASSERT_TRUE(frame->Emulator()->Request(9));
  ASSERT_FALSE(chair
                   ->WaitEvent(QStringLiteral("speaking"),
                               [](const QJsonObject& d) {
                                 return d.value(QStringLiteral("requests")).toArray().size() == 2 &&
                                        d.value(QStringLiteral("next")).toInt() == 7;
                               })
                   .isEmpty());
  // The floor goes to the first request; the next one is then the second.
  QJsonObject r = chair->Call(QStringLiteral("floor.next"));
  EXPECT_EQ(r.value(QStringLiteral("result")).toObject().value(QStringLiteral("unit")).toInt(), 7)
      << QJsonDocument(r).toJson().constData();
  const QJsonObject after = chair->WaitEvent(QStringLiteral("speaking"), [](const QJsonObject& d) {
    return d.value(QStringLiteral("next")).toInt() == 9;
  });
  ASSERT_FALSE(after.isEmpty());
  const QJsonArray speakers = after.value(QStringLiteral("speakers")).toArray();
  ASSERT_EQ(speakers.size(), 1);
  EXPECT_EQ(speakers[0].toObject().value(QStringLiteral("unit")).toInt(), 7);
  EXPECT_GT(speakers[0].toObject().value(QStringLiteral("startMs")).toDouble(), 0);
  const std::vector<uint16_t> a = frame->Emulator()->ListA();
  EXPECT_NE(std::find(a.begin(), a.end(), 7), a.end());

  // The limit is the meeting window's: its combo follows, and the speakers' limits with it.
  r = chair->Call(QStringLiteral("speakingLimit.set"),
                  {{QStringLiteral("minutes"), 3}, {QStringLiteral("autoClose"), true}});
  ASSERT_TRUE(r.contains(QStringLiteral("result"))) << QJsonDocument(r).toJson().constData();
  EXPECT_EQ(frame->Session()->Discussion().Rule().limitMinutes, 3);
  EXPECT_TRUE(frame->Session()->Discussion().Rule().autoClose);
  auto* combo = frame->Meet()->FindControl<CComboUI>(QStringLiteral("MtCobSpeakLimit"));
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(WaitFor([combo] { return combo->GetCurSel() == 3; }));
  EXPECT_FALSE(chair
                   ->WaitEvent(QStringLiteral("speaking"),
                               [](const QJsonObject& d) {
                                 const QJsonArray s = d.value(QStringLiteral("speakers")).toArray();
                                 return !s.isEmpty() &&
                                        s[0].toObject().value(QStringLiteral("limitMs")).toInt() ==
                                            180000;
                               })
                   .isEmpty());
  EXPECT_EQ(
      Code(chair->Call(QStringLiteral("speakingLimit.set"), {{QStringLiteral("minutes"), 31}})),
      QStringLiteral("bad_argument"));
  EXPECT_EQ(frame->Session()->Discussion().Rule().limitMinutes, 3);  // unchanged
  EXPECT_EQ(Code(chair->Call(QStringLiteral("discussion.set"), {{QStringLiteral("maxOpen"), 2}})),
            QStringLiteral("forbidden"));
}

// The minutes of a stored meeting come back as a PDF the caller can file; a meeting that is not
// stored is refused with the reason.
TEST_F(ApiTest, TheMinutesOfAStoredMeetingComeBackAsAPdf) {
  ASSERT_TRUE(Start());
  auto op = Client(kFullToken);
  const QJsonObject r =
      op->Call(QStringLiteral("minutes"), {{QStringLiteral("meeting"), QStringLiteral("M2026-01")},
                                           {QStringLiteral("language"), QStringLiteral("en")}});
  const QJsonObject result = r.value(QStringLiteral("result")).toObject();
  ASSERT_FALSE(result.isEmpty()) << QJsonDocument(r).toJson().constData();
  const QByteArray pdf =
      QByteArray::fromBase64(result.value(QStringLiteral("pdf")).toString().toLatin1());
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_EQ(result.value(QStringLiteral("bytes")).toInt(), pdf.size());
  EXPECT_EQ(result.value(QStringLiteral("contentType")).toString(),
            QStringLiteral("application/pdf"));
  const QJsonObject missing =
      op->Call(QStringLiteral("minutes"), {{QStringLiteral("meeting"), QStringLiteral("NO-SUCH")}});
  EXPECT_EQ(Code(missing), QStringLiteral("refused"));
  EXPECT_FALSE(missing.value(QStringLiteral("error"))
                   .toObject()
                   .value(QStringLiteral("message"))
                   .toString()
                   .isEmpty());
}
