// The control API end to end: a QWebSocket client, the real server, the operator's windows, the
// engine and the emulator over UDP on loopback.
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "ApiFixture.h"
#include "QtTestEnv.h"
#include "meeting/CMeetControl.h"
#include "toolkit/CToolkit.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/SeatText.h"
#include "session/UnitState.h"
#include "signvote/CSigninControl.h"
#include "signvote/CVoteControl.h"
#include "tools/zel-samplehall/SampleHall.h"

namespace {

// The tests start the server through the fixture and, but for the HTTP one, open clients and send
// calls whose JSON replies these helpers reduce to an error code, an error text or a done flag. A
// reply is seldom the whole check: many tests go on to the emulator's lists, the messages sent,
// the central unit's parameters or the operator's windows, reached through the fixture's frame.
// Effects that arrive later are awaited with a predicate on the pushed event. An open microphone
// or a running sign-in carries over to the next step, so the order of calls within a test matters.
QString ErrorCode(const QJsonObject& reply) {
  return reply.value(QStringLiteral("error")).toObject().value(QStringLiteral("code")).toString();
}
// Qt's JSON classes answer a missing key with an empty value, so a reply without an error gives an
// empty text here.
QString ErrorText(const QJsonObject& reply) {
  return reply.value(QStringLiteral("error"))
      .toObject()
      .value(QStringLiteral("message"))
      .toString();
}
// An error reply has no "result", and the chain then ends in false; a test that expects success
// therefore prints the whole reply to show the reason.
bool Done(const QJsonObject& reply) {
  return reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("done")).toBool();
}

// The address is compared as a JSON number. A list that is absent reads as an empty array, so the
// answer is then false.
bool InList(const QJsonObject& units, const char* list, int address) {
  return units.value(QString::fromLatin1(list)).toArray().contains(address);
}

}  // namespace

// One microphone at a time, held by `address`: a further key press queues as a request.
void ApiTest::OneMicrophoneOpen(ApiClient& c, int address) {
  // The caller's client needs the full token, since discussion.set is refused to the other roles.
  // An ASSERT that fails in here leaves only this helper; the calling test runs on.
  const QJsonObject r = c.Call(QStringLiteral("discussion.set"), {{QStringLiteral("maxOpen"), 1}});
  ASSERT_TRUE(Done(r)) << QJsonDocument(r).toJson().constData();
  ASSERT_TRUE(frame->Emulator()->PressMicKey(address));
  // Waiting for the client's own event, and not just for the emulator, means that the change has
  // gone all the way round before the test takes its next step.
  ASSERT_FALSE(c.WaitEvent(QStringLiteral("units"), [address](const QJsonObject& d) {
                  return InList(d, "listA", address);
                }).isEmpty());
}

// The connection's failures are counted: two wrong tokens leave it open, the third closes it. The
// call without a token must not count, or the second pass of the loop would already be the third
// failure and Connected() would be false there.
TEST_F(ApiTest, EveryConnectionAuthenticatesFirstAndThreeWrongTokensCloseIt) {
  ASSERT_TRUE(Start(false));
  auto c = Client({});
  QJsonObject r = c->Call(QStringLiteral("state"));
  EXPECT_EQ(ErrorCode(r), QStringLiteral("not_authenticated"));
  r = c->Call(QStringLiteral("authenticate"), {});
  EXPECT_EQ(ErrorCode(r), QStringLiteral("bad_argument"));  // no token: not a guess
  for (int attempt = 1; attempt <= 2; ++attempt) {
    r = c->Call(QStringLiteral("authenticate"),
                {{QStringLiteral("token"), QStringLiteral("wrong")}});
    EXPECT_EQ(ErrorCode(r), QStringLiteral("authentication_failed"));
    EXPECT_TRUE(c->Connected());
  }
  // The third failure is the beginning of the right token, so this also shows that a matching
  // prefix is not enough.
  r = c->Call(QStringLiteral("authenticate"), {{QStringLiteral("token"), kFullToken.left(10)}});
  EXPECT_EQ(ErrorCode(r), QStringLiteral("authentication_failed"));
  EXPECT_TRUE(c->WaitClosed());
  // The server lets go of its side through the event loop, hence a wait and not a direct
  // comparison.
  EXPECT_TRUE(WaitFor([this] { return server->ClientCount() == 0; }));

  // A right token after wrong ones resets the count; the full token may call anything.
  auto ok = Client({});
  EXPECT_FALSE(ok->Authenticate(QStringLiteral("nope")));
  EXPECT_TRUE(ok->Authenticate(kFullToken));
  r = ok->Call(QStringLiteral("state"));
  EXPECT_TRUE(r.value(QStringLiteral("result")).toObject().contains(QStringLiteral("units")));
}

TEST_F(ApiTest, TheReadOnlyTokenReadsTheStateAndNothingElse) {
  ASSERT_TRUE(Start());
  auto c = Client({});
  const QJsonObject auth =
      c->Call(QStringLiteral("authenticate"), {{QStringLiteral("token"), kReadToken}});
  EXPECT_EQ(
      auth.value(QStringLiteral("result")).toObject().value(QStringLiteral("access")).toString(),
      QStringLiteral("readOnly"));
  const QJsonObject state =
      c->Call(QStringLiteral("state")).value(QStringLiteral("result")).toObject();
  EXPECT_EQ(
      state.value(QStringLiteral("link")).toObject().value(QStringLiteral("state")).toString(),
      QStringLiteral("connected"));
  // The state lists as many units as the operator's seat map has seats, whether or not anything is
  // going on at them.
  EXPECT_EQ(state.value(QStringLiteral("units")).toArray().size(),
            int(frame->Meet()->Seats().size()));
  // Taken after authentication and the state call, so that the comparison below covers the four
  // refused calls alone.
  const int sentBefore = int(frame->sent.size());
  // All four get the same two arguments, which suit only "microphone". The answer must still be
  // "forbidden" for the others, so the role is judged before the arguments; otherwise
  // discussion.set, for one, would complain of a bad argument.
  for (const char* method : {"microphone", "closeAll", "vote.start", "discussion.set"}) {
    const QJsonObject r = c->Call(QString::fromLatin1(method),
                                  {{QStringLiteral("unit"), 12}, {QStringLiteral("open"), true}});
    EXPECT_EQ(ErrorCode(r), QStringLiteral("forbidden")) << method;
  }
  EXPECT_EQ(int(frame->sent.size()), sentBefore);  // nothing reached the central unit
}

TEST_F(ApiTest, BadMessagesGetErrorsAndTheConnectionStaysUsable) {
  ASSERT_TRUE(Start(false));
  auto c = Client(kFullToken);
  // The id is the one the error reply must carry. It is null where the server cannot read one from
  // the message: broken JSON, an array, or a text that is too long.
  struct Case {
    QByteArray message;
    QJsonValue id;
    const char* code;
  };
  // The argument cases are strict about type as well as range: "12" is not a unit number, 1 is not
  // a boolean, unit 0 does not exist, and a settings call that sets nothing is an error. The last
  // case is 71,680 blanks, which would be invalid JSON too; the size has to be judged first for
  // its code to come back.
  const Case cases[] = {
      {"{not json", QJsonValue(), "invalid_json"},
      {"[]", QJsonValue(), "not_an_object"},
      {"{\"id\": 3, \"method\": \"teleport\"}", 3, "unknown_method"},
      {"{\"id\": 4, \"method\": \"microphone\", \"params\": {\"unit\": \"12\", \"open\": true}}", 4,
       "bad_argument"},
      {"{\"id\": 5, \"method\": \"microphone\", \"params\": {\"unit\": 12, \"open\": 1}}", 5,
       "bad_argument"},
      {"{\"id\": 6, \"method\": \"microphone\", \"params\": {\"unit\": 0, \"open\": true}}", 6,
       "bad_argument"},
      {"{\"id\": 7, \"method\": \"discussion.set\", \"params\": {}}", 7, "bad_argument"},
      {"{\"id\": 8, \"method\": \"projection.show\", \"params\": {\"kind\": \"movie\"}}", 8,
       "bad_argument"},
      {QByteArray(70 * 1024, ' '), QJsonValue(), "message_too_large"},
  };
  for (const Case& k : cases) {
    const QJsonObject r = c->SendRaw(k.message, k.id);
    EXPECT_EQ(ErrorCode(r).toStdString(), k.code) << k.message.left(80).constData();
    // The code is for programs and the text for people, so neither may be missing.
    EXPECT_FALSE(ErrorText(r).isEmpty());
  }
  // This goes out on the socket itself because the client's helpers send text. A binary frame has
  // no id to return, so its error is looked for under a null id.
  c->Socket().sendBinaryMessage("\x01\x02");
  EXPECT_EQ(ErrorCode(c->SendRaw({}, QJsonValue())), QStringLiteral("binary_not_supported"));
  EXPECT_TRUE(c->Connected());
  // One connection has taken all the errors above, and a normal call on it must still be answered.
  EXPECT_TRUE(c->Call(QStringLiteral("state")).contains(QStringLiteral("result")));
}

TEST_F(ApiTest, MicrophoneOpensUnit12TheEventArrivesAndTheSeatShowsIt) {
  ASSERT_TRUE(Start());
  auto c = Client(kFullToken);
  // The call is followed through four places in turn: its reply, the pushed event, the emulator's
  // own list and the operator's seat. Each could be right while the next is wrong.
  const QJsonObject r = c->Call(QStringLiteral("microphone"),
                                {{QStringLiteral("unit"), 12}, {QStringLiteral("open"), true}});
  EXPECT_TRUE(Done(r)) << QJsonDocument(r).toJson().constData();
  const QJsonObject units = c->WaitEvent(
      QStringLiteral("units"), [](const QJsonObject& d) { return InList(d, "listA", 12); });
  ASSERT_FALSE(units.isEmpty());
  EXPECT_EQ(UnitOf(units, 12).value(QStringLiteral("state")).toString(),
            QStringLiteral("speaking"));
  // The emulator stands for the central unit, so its list shows that the command arrived and was
  // not merely noted by the program.
  const std::vector<uint16_t> emuA = frame->Emulator()->ListA();
  EXPECT_NE(std::find(emuA.begin(), emuA.end(), 12), emuA.end());
  // The operator's seat map shows the same.
  EXPECT_TRUE(WaitFor([this] { return frame->Meet()->SeatOf(12)->GetState() == 4; }));

  // Closing it goes the same way back.
  EXPECT_TRUE(Done(c->Call(QStringLiteral("microphone"),
                           {{QStringLiteral("unit"), 12}, {QStringLiteral("open"), false}})));
  EXPECT_FALSE(c->WaitEvent(QStringLiteral("units"), [](const QJsonObject& d) {
                  return !InList(d, "listA", 12);
                }).isEmpty());
}

TEST_F(ApiTest, AKeyPressOnTheEmulatorIsPushedToEveryClient) {
  ASSERT_TRUE(Start());
  auto a = Client(kFullToken);
  auto b = Client(kReadToken);
  auto unauthenticated = Client({});
  // Unit 12 takes the only place there is, so the request of unit 7 below has to wait and appears
  // in listB instead of opening.
  OneMicrophoneOpen(*a, 12);
  ASSERT_TRUE(frame->Emulator()->Request(7));
  // Both roles must see the same event: the read-only token limits what a client may call, not
  // what it is told.
  for (ApiClient* c : {a.get(), b.get()})
    EXPECT_EQ(UnitOf(c->WaitEvent(QStringLiteral("units"),
                                  [](const QJsonObject& d) { return InList(d, "listB", 7); }),
                     7)
                  .value(QStringLiteral("state"))
                  .toString(),
              QStringLiteral("requesting"));
  // The count comes last, after both other clients have had their event, so that a zero means "not
  // sent" and not "not yet arrived".
  Drain();
  EXPECT_EQ(unauthenticated->EventCount(QStringLiteral("units")), 0);
}

TEST_F(ApiTest, CloseAllAsksForTheCallersConfirmation) {
  ASSERT_TRUE(Start());
  auto c = Client(kFullToken);
  // The question is about open microphones, so one has to be open, and known to be open, before
  // the first call.
  ASSERT_TRUE(frame->Emulator()->PressMicKey(3));
  ASSERT_FALSE(c->WaitEvent(QStringLiteral("units"), [](const QJsonObject& d) {
                  return InList(d, "listA", 3);
                }).isEmpty());
  // The baseline is taken before either call: the unconfirmed one must leave it as it is and the
  // confirmed one must add exactly one, so a command sent twice would fail as well.
  const int before = frame->CountSent(0x45);
  QJsonObject r = c->Call(QStringLiteral("closeAll"));
  EXPECT_EQ(ErrorCode(r), QStringLiteral("confirmation_required"));
  // The window's own question, which names the open microphones.
  EXPECT_TRUE(ErrorText(r).contains(QStringLiteral("open microphone")))
      << ErrorText(r).toStdString();
  EXPECT_EQ(frame->CountSent(0x45), before);
  r = c->Call(QStringLiteral("closeAll"), {{QStringLiteral("confirm"), true}});
  EXPECT_TRUE(Done(r));
  EXPECT_EQ(frame->CountSent(0x45), before + 1);
  EXPECT_FALSE(c->WaitEvent(QStringLiteral("units"), [](const QJsonObject& d) {
                  return d.value(QStringLiteral("listA")).toArray().isEmpty();
                }).isEmpty());
  // The operator's own boxes are back in place after the call.
  EXPECT_EQ(&CToolkit::Dialogs(), static_cast<IDialogs*>(&frame->dialogs));
}

TEST_F(ApiTest, SpeakingIsAllowedAndForbiddenThroughThePopupsPath) {
  ASSERT_TRUE(Start());
  auto c = Client(kFullToken);
  QJsonObject r = c->Call(QStringLiteral("speaking"),
                          {{QStringLiteral("unit"), 5}, {QStringLiteral("allow"), false}});
  EXPECT_TRUE(Done(r)) << QJsonDocument(r).toJson().constData();
  // Read from the program's parameters and not from the reply, so the call has to have changed
  // what the rest of the program goes by.
  EXPECT_FALSE(unitstate::AllowsSpeaking(frame->Par(), frame->Npar(), 5));
  r = c->Call(QStringLiteral("speaking"),
              {{QStringLiteral("all"), true}, {QStringLiteral("allow"), true}});
  EXPECT_TRUE(Done(r));
  // Unit 5 was forbidden just before, so at least one unit has something to change.
  EXPECT_GE(r.value(QStringLiteral("result")).toObject().value(QStringLiteral("units")).toInt(), 1);
  // "all" works in one direction only: everybody can be allowed at once, but forbidding everybody
  // is turned down as an argument.
  EXPECT_EQ(ErrorCode(c->Call(QStringLiteral("speaking"),
                              {{QStringLiteral("all"), true}, {QStringLiteral("allow"), false}})),
            QStringLiteral("bad_argument"));
  // Unit 9 is a proper argument, but it is absent now. The code is therefore "refused", which
  // speaks of the state, and not "bad_argument".
  frame->SetPresent({9}, false);
  EXPECT_EQ(ErrorCode(c->Call(QStringLiteral("speaking"),
                              {{QStringLiteral("unit"), 9}, {QStringLiteral("allow"), true}})),
            QStringLiteral("refused"));
}

TEST_F(ApiTest, DiscussionSettingsFollowTheCombosChecks) {
  ASSERT_TRUE(Start());
  auto c = Client(kFullToken);
  QJsonObject r = c->Call(QStringLiteral("discussion.set"),
                          {{QStringLiteral("maxOpen"), 3}, {QStringLiteral("queueType"), 1}});
  EXPECT_TRUE(Done(r)) << QJsonDocument(r).toJson().constData();
  // Both values came in one call and both must be in the central unit's parameters afterwards.
  EXPECT_EQ(frame->Par().center.U8(CenterParOffsets::kMaxOpenMics), 3);
  EXPECT_EQ(frame->Par().center.U8(CenterParOffsets::kQueueType), 1);
  const int sent = int(frame->sent.size());
  // The good value stands beside a bad one. Were each applied as it is read, maxOpen would be 2 by
  // the time queueType 9 is refused; both have to be checked before anything is sent.
  r = c->Call(QStringLiteral("discussion.set"),
              {{QStringLiteral("maxOpen"), 2}, {QStringLiteral("queueType"), 9}});
  EXPECT_EQ(ErrorCode(r), QStringLiteral("bad_argument"));
  EXPECT_EQ(int(frame->sent.size()), sent);  // all or nothing
  EXPECT_EQ(frame->Par().center.U8(CenterParOffsets::kMaxOpenMics), 3);
}

TEST_F(ApiTest, SignInAndVoteRunByItemWithLiveCounts) {
  ASSERT_TRUE(Start());
  // Five expected units. The item is saved first and the window's list filled after it, so that
  // the list can include it.
  auto item = MakeSignItem("S-API", {1, 2, 3, 4, 5});
  ASSERT_TRUE(frame->Database().Signs().Save(*item));
  frame->Sign()->FillList();
  auto c = Client(kFullToken);
  // No confirmation is given here either, yet the answer names the unknown item: the item is
  // looked up before the question is asked.
  QJsonObject r = c->Call(QStringLiteral("signIn.start"),
                          {{QStringLiteral("item"), QStringLiteral("NO-SUCH")}});
  EXPECT_EQ(ErrorCode(r), QStringLiteral("bad_argument"));
  EXPECT_TRUE(ErrorText(r).contains(QStringLiteral("NO-SUCH")));
  r = c->Call(QStringLiteral("signIn.start"), {{QStringLiteral("item"), QStringLiteral("S-API")}});
  EXPECT_EQ(ErrorCode(r), QStringLiteral("confirmation_required"));
  r = c->Call(QStringLiteral("signIn.start"), {{QStringLiteral("item"), QStringLiteral("S-API")},
                                               {QStringLiteral("confirm"), true}});
  ASSERT_TRUE(Done(r)) << QJsonDocument(r).toJson().constData();
  EXPECT_EQ(c->WaitEvent(QStringLiteral("workMode")).value(QStringLiteral("name")).toString(),
            QStringLiteral("signInKey"));
  // Two of five sign in, which leaves expected 5, signed 2 and notSigned 3 in the event.
  ASSERT_TRUE(frame->Emulator()->SignIn(2));
  ASSERT_TRUE(frame->Emulator()->SignIn(4));
  QJsonObject counts = c->WaitEvent(QStringLiteral("signIn"), [](const QJsonObject& d) {
    return d.value(QStringLiteral("signed")).toInt() == 2;
  });
  EXPECT_EQ(counts.value(QStringLiteral("expected")).toInt(), 5);
  EXPECT_EQ(counts.value(QStringLiteral("notSigned")).toInt(), 3);
  // Another activity cannot start over a running sign-in: the window's own tip says why.
  auto vote = NewRecord<_tagVoteAgendar>();
  vote->sn.SetUtf8("V-API");
  vote->name.SetUtf8("Budget");
  vote->seatSource.SetUtf8(samplehall::kMeetingSerial);
  vote->voterTotal = 4;
  vote->state = kAgendaNotStarted;
  ASSERT_TRUE(frame->Database().Votes().Save(*vote));
  frame->Vote()->FillList();
  // The confirmation is given in advance, so the refusal can come only from the running sign-in.
  r = c->Call(QStringLiteral("vote.start"), {{QStringLiteral("item"), QStringLiteral("V-API")},
                                             {QStringLiteral("confirm"), true}});
  EXPECT_EQ(ErrorCode(r), QStringLiteral("refused"));
  EXPECT_TRUE(ErrorText(r).contains(frame->GetText(QStringLiteral("strEndSignTips"))))
      << ErrorText(r).toStdString();
  // The same vote.start that was refused above has to succeed once this stop has gone through.
  r = c->Call(QStringLiteral("signIn.stop"), {{QStringLiteral("confirm"), true}});
  ASSERT_TRUE(Done(r)) << QJsonDocument(r).toJson().constData();
  EXPECT_FALSE(c->WaitEvent(QStringLiteral("signIn"), [](const QJsonObject& d) {
                  return !d.value(QStringLiteral("running")).toBool();
                }).isEmpty());

  r = c->Call(QStringLiteral("vote.start"), {{QStringLiteral("item"), QStringLiteral("V-API")},
                                             {QStringLiteral("confirm"), true}});
  ASSERT_TRUE(Done(r)) << QJsonDocument(r).toJson().constData();
  // One vote for and one against: both count as voted, which leaves 4 - 2 = 2 of the four voters.
  ASSERT_TRUE(frame->Emulator()->Vote(1, kEmuAgree));
  ASSERT_TRUE(frame->Emulator()->Vote(3, kEmuOppose));
  counts = c->WaitEvent(QStringLiteral("vote"), [](const QJsonObject& d) {
    return d.value(QStringLiteral("voted")).toInt() == 2;
  });
  EXPECT_EQ(counts.value(QStringLiteral("expected")).toInt(), 4);
  EXPECT_EQ(counts.value(QStringLiteral("notVoted")).toInt(), 2);
  r = c->Call(QStringLiteral("projection.show"),
              {{QStringLiteral("kind"), QStringLiteral("result")}});
  EXPECT_TRUE(Done(r));
  // back() on an empty vector is undefined, so an empty list has to end the test here.
  ASSERT_FALSE(frame->projection.votePages.empty());
  EXPECT_EQ(frame->projection.votePages.back().kind, VotePageKind::Result);
  r = c->Call(QStringLiteral("vote.stop"), {{QStringLiteral("confirm"), true}});
  EXPECT_TRUE(Done(r));
  EXPECT_EQ(frame->Vote()->Current().state, kAgendaFinished);
  EXPECT_EQ(frame->Emulator()->WorkMode(), 0);
  // A second stop finds nothing running and is refused, even with the confirmation.
  EXPECT_EQ(ErrorCode(c->Call(QStringLiteral("vote.stop"), {{QStringLiteral("confirm"), true}})),
            QStringLiteral("refused"));
}

TEST_F(ApiTest, EventsOfOneKindComeAtMostEvery100Milliseconds) {
  ASSERT_TRUE(Start());
  auto c = Client(kFullToken);
  // With the only place taken, each request and each withdrawal below changes listB without
  // opening a microphone.
  OneMicrophoneOpen(*c, 1);
  // Taken after the helper has run, so its own events stay out of the count.
  const int before = c->EventCount(QStringLiteral("units"));
  QElapsedTimer clock;
  clock.start();
  // Twenty changes of the unit lists as fast as the emulator takes them.
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(frame->Emulator()->Request(10 + i));
    Drain();
    ASSERT_TRUE(frame->Emulator()->CancelRequest(10 + i));
    Drain();
  }
  ASSERT_TRUE(frame->Emulator()->Request(30));
  // The last value always arrives, in full.
  const QJsonObject last = c->WaitEvent(QStringLiteral("units"), [](const QJsonObject& d) {
    // The size is checked too: a leftover from units 10 to 19 would mean that an older list had
    // arrived last.
    const QJsonArray b = d.value(QStringLiteral("listB")).toArray();
    return b.size() == 1 && b.contains(30);
  });
  ASSERT_FALSE(last.isEmpty());
  EXPECT_EQ(last.value(QStringLiteral("units")).toArray().size(),
            int(frame->Meet()->Seats().size()));
  // Read after the last event has come, so the time covers every event counted.
  const qint64 elapsed = clock.elapsed();
  // The extra one is the event that may go out at once, before any interval has passed. With an
  // interval of 100 ms and 450 ms elapsed the division gives 4, so up to 5 events are allowed.
  EXPECT_LE(c->EventCount(QStringLiteral("units")) - before,
            elapsed / CApiServer::kEventIntervalMs + 1)
      << elapsed << " ms";
}

TEST_F(ApiTest, TheHttpSideServesThePageAndNothingElse) {
  ASSERT_TRUE(Start(false));
  QNetworkAccessManager net;
  struct Case {
    const char* path;
    int status;
  };
  // 426 is HTTP's "Upgrade Required": /api exists, but not for a plain GET. The two program files
  // must look as if they were not there, also when asked for through a parent directory.
  for (const Case& c : {Case{"/", 200}, Case{"/hall.js", 200}, Case{"/api", 426},
                        Case{"/Zel.ini", 404}, Case{"/../Zel.acs", 404}}) {
    QNetworkReply* reply = net.get(QNetworkRequest(QUrl(
        QStringLiteral("http://127.0.0.1:%1%2").arg(server->Port()).arg(QLatin1String(c.path)))));
    ASSERT_TRUE(WaitFor([reply] { return reply->isFinished(); }));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), c.status)
        << c.path;
    if (c.status == 200) {
      EXPECT_FALSE(reply->readAll().isEmpty()) << c.path;
      // Both pages that are served must carry this policy, which forbids whatever it does not
      // list.
      EXPECT_TRUE(reply->rawHeader("Content-Security-Policy").contains("default-src 'none'"));
    }
    // The reply belongs to the caller, and deleteLater leaves the deletion to the event loop.
    reply->deleteLater();
  }
}
