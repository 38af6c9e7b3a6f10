/*
 * Carries out the control API's method calls on the live session and describes the hall, the runs
 * and the discussion as JSON. Call picks the method by name. Queries and settings that take effect
 * at once reply before it returns; commands for the central unit pass a callback to the discussion
 * or to a run, which replies when the job is done. Those command methods return true once a job is
 * handed on, and false after replying with a refusal themselves. State and EventData share the
 * same builders, so a view gets the same shapes from a query and from an event.
 */
#include "api/CApiBackend.h"

#include <QJsonArray>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>

#include "api/IApiHost.h"
#include "app/IMainFrame.h"
#include "app/ShowMessage.h"
#include "comm/CCommCmdBase.h"
#include "comm/CLinkHealth.h"
#include "data/CentralModel.h"
#include "data/MeetRecords.h"
#include "data/WorkMode.h"
#include "meeting/CAgendarUnitCont.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/SeatText.h"
#include "data/CMeetDatabase.h"
#include "session/CDiscussion.h"
#include "session/CLiveSession.h"
#include "report/Minutes.h"
#include "session/CSpeakingClock.h"
#include "session/UnitState.h"
#include "signvote/VoteResults.h"
#include "toolkit/CToolkit.h"

namespace {

using Outcome = CApiBackend::Outcome;

constexpr int kMaxAddress = 528;  // delegates, chairmen and interpreters

Outcome Ok(QJsonObject result = {{QStringLiteral("done"), true}}) {
  return {true, std::move(result), {}};
}
Outcome Fail(const char* code, const QString& message) {
  return {false, {}, {QString::fromLatin1(code), message}};
}
Outcome Fail(const api::Error& e) { return {false, {}, e}; }

// "confirm" is optional: the callers start from false and count on that standing when it is
// absent. A value of the wrong type is still an error.
bool ReadConfirm(const QJsonObject& p, bool& confirm, api::Error& e) {
  return api::ReadBool(p, "confirm", confirm, e, false);
}

QString KindName(int kind) {
  switch (kind) {
    case kUnitChairman:
      return QStringLiteral("chairman");
    case kUnitInterpreter:
      return QStringLiteral("interpreter");
    default:
      return QStringLiteral("delegate");
  }
}

QString SeatStateName(int state) {
  switch (state) {
    case kSeatDisabled:
      return QStringLiteral("absent");
    case kSeatRequest:
      return QStringLiteral("requesting");
    case kSeatSpeak:
      return QStringLiteral("speaking");
    default:
      return QStringLiteral("normal");
  }
}

QString WorkModeName(int mode) {
  switch (mode) {
    case zelmode::kModeIdle:
      return QStringLiteral("idle");
    case zelmode::kModeSignCard:
      return QStringLiteral("signInCard");
    case zelmode::kModeSignKey:
      return QStringLiteral("signInKey");
    case zelmode::kModeVoteCard:
      return QStringLiteral("voteCard");
    case zelmode::kModeVoteKey:
      return QStringLiteral("voteKey");
    // The three meeting modes share one name, so a client does not have to tell them apart; the
    // number in "mode" still does.
    case zelmode::kModeMeeting:
    case zelmode::kModeMeetingTracking:
    case zelmode::kModeMeetingReported:
      return QStringLiteral("meeting");
    case zelmode::kModeAddressing:
      return QStringLiteral("addressConfiguration");
    default:
      return QStringLiteral("other");
  }
}

QJsonArray ListOf(const _tagPar& par, bool listA) {
  uint16_t units[kUnitListCapacity];
  const int n = listA ? unitstate::ListA(par, units) : unitstate::ListB(par, units);
  QJsonArray out;
  for (int i = 0; i < n; ++i) out.append(int(units[i]));
  return out;
}

QString VoteTypeName(int type) {
  switch (type) {
    case kVoteElection:
      return QStringLiteral("election");
    case kVoteResolution:
      return QStringLiteral("resolution");
    case kVoteScoring:
      return QStringLiteral("scoring");
    case kVoteRating:
      return QStringLiteral("rating");
    default:
      return QStringLiteral("other");
  }
}

}  // namespace

CApiBackend::CApiBackend(IApiHost& host) : host_(host) {}

// A kind without a case gives a null name here and an empty object in EventData. A new kind needs
// a case in both.
QString CApiBackend::EventName(EventKind kind) {
  switch (kind) {
    case EventKind::Units:
      return QStringLiteral("units");
    case EventKind::SignIn:
      return QStringLiteral("signIn");
    case EventKind::Vote:
      return QStringLiteral("vote");
    case EventKind::WorkMode:
      return QStringLiteral("workMode");
    case EventKind::Link:
      return QStringLiteral("link");
    case EventKind::Speaking:
      return QStringLiteral("speaking");
    default:
      return {};
  }
}

// The frame is tested once here for all methods. The command methods below use host_.Frame()
// without a test of their own, so they count on being reached through this call.
void CApiBackend::Call(const QString& method, const QJsonObject& params, Reply reply) {
  if (host_.Frame() == nullptr)
    return reply(Fail(api::kErrUnavailable, QStringLiteral("the program is not ready")));
  if (method == QLatin1String("state")) return reply(Ok(State()));
  if (method == QLatin1String("ping")) return reply(Ok({{QStringLiteral("clock"), ClockMs()}}));
  if (method == QLatin1String("agenda")) return reply(Ok(Agenda()));
  // The bool of a command method is dropped: the caller learns the outcome from the reply, which
  // the method or its job sends.
  if (method == QLatin1String("microphone")) return void(Microphone(params, reply));
  if (method == QLatin1String("floor.next")) return void(FloorNext(reply));
  if (method == QLatin1String("speakingLimit.set")) return reply(SpeakingLimitSet(params));
  if (method == QLatin1String("speaking")) return void(Speaking(params, reply));
  if (method == QLatin1String("closeAll")) return void(CloseAll(params, reply));
  // Start and stop share one method, as with votes below; the flag picks the branch and decides
  // whether "item" is required.
  if (method == QLatin1String("signIn.start")) return void(SignInStart(params, true, reply));
  if (method == QLatin1String("signIn.stop")) return void(SignInStart(params, false, reply));
  if (method == QLatin1String("vote.start")) return void(VoteStart(params, true, reply));
  if (method == QLatin1String("vote.stop")) return void(VoteStart(params, false, reply));
  if (method == QLatin1String("projection.show")) return reply(ProjectionShow(params));
  if (method == QLatin1String("minutes")) return reply(Minutes(params));
  if (method == QLatin1String("discussion.set")) return void(DiscussionSet(params, reply));
  reply(Fail(api::kErrUnknownMethod, QStringLiteral("unknown method \"%1\"").arg(method)));
}

// --- State ----------------------------------------------------------------------------------

QJsonObject CApiBackend::State() {
  // The fields of Units ("hall", "units", "listA", "listB", "maxOpen") lie at the top level of the
  // state, while the other parts are nested under their own names.
  QJsonObject s = Units();
  s.insert(QStringLiteral("link"), Link());
  s.insert(QStringLiteral("workMode"), WorkMode());
  s.insert(QStringLiteral("signIn"), SignIn());
  s.insert(QStringLiteral("vote"), Vote());
  s.insert(QStringLiteral("speaking"), SpeakingData());
  // The speaking clock now: a view counts elapsed times on from the starts it is given.
  s.insert(QStringLiteral("clock"), ClockMs());
  return s;
}

QJsonObject CApiBackend::EventData(EventKind kind) {
  switch (kind) {
    case EventKind::Units:
      return Units();
    case EventKind::SignIn:
      return SignIn();
    case EventKind::Vote:
      return Vote();
    case EventKind::WorkMode:
      return WorkMode();
    case EventKind::Link:
      return Link();
    case EventKind::Speaking:
      return SpeakingData();
    default:
      return {};
  }
}

QJsonObject CApiBackend::Units() {
  IMainFrame* frame = host_.Frame();
  QJsonObject out;
  if (frame == nullptr) return out;
  const _tagPar& par = frame->Par();
  const _tagNpar& npar = frame->Npar();
  QJsonArray units;
  // Indexed by the address itself, so slot 0 stays unused. It marks the units listed from the map,
  // which keeps the second loop from listing them twice.
  std::array<bool, kMaxAddress + 1> onMap{};
  // The seats of the meeting window's map: the hall the operator sees.
  if (CMeetControl* meet = host_.MeetWindow()) {
    for (CUnitAgendarMem* seat : meet->Seats()) {
      const _tagSeatProp& s = seat->Seat();
      const int a = s.address;
      QJsonObject u{{QStringLiteral("address"), a},
                    {QStringLiteral("label"), RecordQString(s.label)},
                    {QStringLiteral("member"), RecordQString(seat->Member().name)},
                    {QStringLiteral("kind"), KindName(s.kind)},
                    {QStringLiteral("present"), unitstate::IsPresent(npar, a)},
                    {QStringLiteral("speakingAllowed"), unitstate::AllowsSpeaking(par, npar, a)},
                    {QStringLiteral("state"), SeatStateName(unitstate::LiveState(par, npar, a))},
                    {QStringLiteral("rect"),
                     QJsonArray{int(s.rect[0]), int(s.rect[1]), int(s.rect[2]), int(s.rect[3])}}};
      units.append(u);
      onMap[std::size_t(a)] = true;
    }
  }
  // Present units without a seat on the map still count (a hall not laid out yet).
  for (int a = 1; a <= kMaxAddress; ++a) {
    if (onMap[std::size_t(a)] || !unitstate::IsPresent(npar, a)) continue;
    // Without a seat record the kind follows from the address: 1 to 500 are delegates, 501 to 512
    // chairmen and 513 to 528 interpreters, so unit 505 is reported as a chairman.
    const int kind = a <= 500 ? kUnitDelegate : (a <= 512 ? kUnitChairman : kUnitInterpreter);
    // The keys are the same as for a seated unit; the null "rect" tells a view that there is no
    // place to draw it.
    units.append(
        QJsonObject{{QStringLiteral("address"), a},
                    {QStringLiteral("label"), QString()},
                    {QStringLiteral("member"), QString()},
                    {QStringLiteral("kind"), KindName(kind)},
                    {QStringLiteral("present"), true},
                    {QStringLiteral("speakingAllowed"), unitstate::AllowsSpeaking(par, npar, a)},
                    {QStringLiteral("state"), SeatStateName(unitstate::LiveState(par, npar, a))},
                    {QStringLiteral("rect"), QJsonValue()}});
  }
  out.insert(QStringLiteral("hall"), QJsonObject{{QStringLiteral("width"), int(par.hallWidth)},
                                                 {QStringLiteral("height"), int(par.hallHeight)}});
  out.insert(QStringLiteral("units"), units);
  out.insert(QStringLiteral("listA"), ListOf(par, true));
  out.insert(QStringLiteral("listB"), ListOf(par, false));
  out.insert(QStringLiteral("maxOpen"), int(par.center.U8(CenterParOffsets::kMaxOpenMics)));
  return out;
}

QJsonObject CApiBackend::SignIn() {
  // Without a session or a chosen item this single field is the whole answer, so a reader must not
  // expect "item" or the counts beside it.
  QJsonObject out{{QStringLiteral("running"), false}};
  // The state is asked for before the program is ready too (a frame not made yet).
  IMainFrame* frame = host_.Frame();
  CLiveSession* session = frame ? frame->Session() : nullptr;
  if (session == nullptr || !session->SignIn().HasItem()) return out;
  const CSignInRun& run = session->SignIn();
  const _tagSignAgendar& item = run.Item();
  const bool running = run.ItemRuns();
  // While the item runs, the counts come live from the run; otherwise they are the last ones kept
  // in the item's record, so a finished sign-in still shows its result.
  const int expected = running ? run.Expected() : int(item.lastExpected);
  const int signedIn = running ? run.SignedCount() : int(item.lastSigned);
  out.insert(QStringLiteral("running"), running);
  out.insert(QStringLiteral("item"), RecordQString(item.sn));
  out.insert(QStringLiteral("name"), RecordQString(item.description));
  out.insert(QStringLiteral("expected"), expected);
  out.insert(QStringLiteral("signed"), signedIn);
  // Held at zero in case more have signed than were expected: 10 expected and 12 signed give 0,
  // not -2.
  out.insert(QStringLiteral("notSigned"), std::max(0, expected - signedIn));
  if (running) out.insert(QStringLiteral("remainingSeconds"), run.RemainingSeconds());
  return out;
}

QJsonObject CApiBackend::Vote() {
  QJsonObject out{{QStringLiteral("running"), false}};
  // The state is asked for before the program is ready too (a frame not made yet).
  IMainFrame* frame = host_.Frame();
  CLiveSession* session = frame ? frame->Session() : nullptr;
  if (session == nullptr || !session->Vote().HasItem()) return out;
  const CVoteRun& run = session->Vote();
  const _tagVoteAgendar& item = run.Item();
  // As with a sign-in, this one flag picks between the run's live counts and those kept in the
  // record, so both numbers come from the same source.
  const bool running = run.ItemRuns();
  const int expected = running ? run.Expected() : int(item.lastExpected);
  const int voted = running ? run.Received() : int(item.lastVoted);
  out.insert(QStringLiteral("running"), running);
  out.insert(QStringLiteral("item"), RecordQString(item.sn));
  out.insert(QStringLiteral("name"), RecordQString(item.name));
  out.insert(QStringLiteral("expected"), expected);
  out.insert(QStringLiteral("voted"), voted);
  out.insert(QStringLiteral("notVoted"), std::max(0, expected - voted));
  // Read once and used for the result list, the shares and the verdict below, so that the three
  // agree within one reply.
  const voteresult::Slots slots = run.CurrentSlots();
  QJsonArray results;
  for (int i = 0; i < kVoteResultSlots; ++i)
    results.append(QJsonObject{{QStringLiteral("label"), RecordQString(item.resultLabels[i])},
                               {QStringLiteral("count"), qint64(slots[std::size_t(i)])}});
  out.insert(QStringLiteral("results"), results);
  if (running) out.insert(QStringLiteral("remainingSeconds"), run.RemainingSeconds());
  // What the vote window's result list shows: the type's slots with their shares, the counts
  // hidden while a vote runs that does not show them, and a finished resolution's verdict.
  out.insert(QStringLiteral("type"), VoteTypeName(item.voteType));
  out.insert(QStringLiteral("finished"), item.state == kAgendaFinished);
  out.insert(QStringLiteral("countsHidden"), item.state == kAgendaRunning && item.liveCounts == 0);
  // The first total is the base of the shares and of the verdict. It is fetched from the run
  // separately from the "expected" sent above.
  int e = 0, v = 0;
  run.Totals(e, v);
  const std::vector<int> shown = voteresult::ShownSlots(item.voteType, item.candidates);
  const std::vector<percent::Hundredths> shares =
      voteresult::SlotShares(item, slots, voteresult::ShareBase(item, slots, e));
  QJsonArray shownSlots;
  // Slots and shares are matched by position, and a slot without a share gets 0. Shares are
  // counted in hundredths of a percent, so 6667 is sent as 66.67.
  for (std::size_t i = 0; i < shown.size(); ++i)
    shownSlots.append(QJsonObject{
        {QStringLiteral("slot"), shown[i]},
        {QStringLiteral("share"), i < shares.size() ? double(shares[i]) / 100.0 : 0.0}});
  out.insert(QStringLiteral("shown"), shownSlots);
  if (item.voteType == kVoteResolution) {
    // The total is held at zero before the cast, because a negative one would wrap to a huge
    // unsigned number of voters.
    const voteresult::Verdict verdict =
        voteresult::ResolutionVerdict(item, slots, uint64_t(std::max(0, e)));
    // The threshold is in hundredths as well: 5000 is sent as 50.0.
    QJsonObject rule{{QStringLiteral("rule"),
                      verdict.rule == 1 ? QStringLiteral("atLeast") : QStringLiteral("moreThan")},
                     {QStringLiteral("threshold"), double(verdict.threshold) / 100.0}};
    // A verdict only for a result: before and during the vote, the rule alone.
    if (item.state == kAgendaFinished) {
      rule.insert(QStringLiteral("passed"), verdict.passed);
      rule.insert(QStringLiteral("agree"), double(verdict.agree) / 100.0);
    }
    out.insert(QStringLiteral("verdict"), rule);
  }
  return out;
}

// The same clock that the "startMs" values of SpeakingData are read from, so a view can subtract
// them: a clock of 65000 and a start of 60000 mean five seconds of speech. It is 0 without a
// session.
qint64 CApiBackend::ClockMs() {
  IMainFrame* frame = host_.Frame();
  CLiveSession* session = frame ? frame->Session() : nullptr;
  return session ? qint64(session->Discussion().Clock().Now()) : 0;
}

QJsonObject CApiBackend::SpeakingData() {
  IMainFrame* frame = host_.Frame();
  CLiveSession* session = frame ? frame->Session() : nullptr;
  if (session == nullptr) return {};
  const CDiscussion& discussion = session->Discussion();
  const CSpeakingClock& clock = discussion.Clock();
  const SpeakRule& rule = discussion.Rule();
  QJsonObject out{{QStringLiteral("limit"),
                   QJsonObject{{QStringLiteral("minutes"), int(rule.limitMinutes)},
                               {QStringLiteral("autoClose"), rule.autoClose},
                               {QStringLiteral("warningMs"), qint64(CSpeakingClock::kWarningMs)}}},
                  {QStringLiteral("maxMinutes"), int(SpeakRule::kMaxMinutes)}};
  // Starts on the speaking clock rather than elapsed times: the value changes only when a
  // speech or a request does, so it is pushed only then.
  QJsonArray speakers, requests;
  // With the link lost both lists go out empty and "linkLost" tells a view why, so it does not go
  // on counting times for microphones whose state is no longer known.
  if (!discussion.IsLinkLost()) {
    const _tagPar& par = frame->Par();
    uint16_t a[kUnitListCapacity], b[kUnitListCapacity];
    const int na = unitstate::ListA(par, a), nb = unitstate::ListB(par, b);
    for (int i = 0; i < na; ++i) {
      // A unit in both lists is reported once, as a request: with 3 and 7 in list A and 7 in list
      // B, the speakers are 3 and the requests 7.
      if (unitstate::InListB(par, a[i])) continue;  // requesting, as on its seat
      speakers.append(QJsonObject{{QStringLiteral("unit"), int(a[i])},
                                  {QStringLiteral("startMs"), qint64(clock.SpeechStartMs(a[i]))},
                                  {QStringLiteral("limitMs"), qint64(clock.LimitMs(a[i]))},
                                  {QStringLiteral("sinceConnect"), clock.SinceConnect(a[i])}});
    }
    for (int i = 0; i < nb; ++i)
      requests.append(QJsonObject{{QStringLiteral("unit"), int(b[i])},
                                  {QStringLiteral("startMs"), qint64(clock.WaitStartMs(b[i]))}});
  }
  out.insert(QStringLiteral("speakers"), speakers);
  out.insert(QStringLiteral("requests"), requests);
  // 0 when nobody waits, the value FloorNext tests for as well.
  out.insert(QStringLiteral("next"), discussion.NextRequest());
  out.insert(QStringLiteral("linkLost"), discussion.IsLinkLost());
  return out;
}

namespace {

// The state is tested bit by bit, and the order decides when several bits are set: running
// together with finished reads "running". A state with none of the bits counts as not started.
QString ItemStateName(int state) {
  if (state & kAgendaRunning) return QStringLiteral("running");
  if (state & kAgendaEditing) return QStringLiteral("editing");
  if (state & kAgendaNotStarted) return QStringLiteral("notStarted");
  if (state & kAgendaFinished) return QStringLiteral("finished");
  return QStringLiteral("notStarted");
}

// The items of a table that belong to the meeting (its seats; none named: every item).
template <class Record, class Fill>
QJsonArray ItemsOf(CAgendaTable<Record>& table, const QString& meeting, Fill fill) {
  QJsonArray out;
  // One record serves the whole walk and is overwritten by each read, so the fill function must
  // copy what it wants to keep.
  auto record = NewRecord<Record>();
  if (!table.MoveFirst()) return out;
  while (!table.IsEnd()) {
    // A row that cannot be read is left out, and the walk goes on with the next one.
    if (table.ReadCurrent(*record)) {
      const QString source = RecordQString(record->seatSource);
      // For a meeting "M1", items with the source "M1" or with none are listed and those of "M2"
      // are not. An item without a source thus appears under every meeting.
      if (meeting.isEmpty() || source.isEmpty() || source == meeting) {
        QJsonObject o{{QStringLiteral("item"), RecordQString(record->sn)},
                      {QStringLiteral("state"), ItemStateName(record->state)}};
        // The caller adds the fields that differ between the record types, such as a vote's
        // "type".
        fill(*record, o);
        out.append(o);
      }
    }
    // A failed step ends the walk even if IsEnd does not report the end; otherwise the loop could
    // read the same row again and again.
    if (!table.MoveNext()) break;
  }
  return out;
}

}  // namespace

QJsonObject CApiBackend::Agenda() {
  IMainFrame* frame = host_.Frame();
  CLiveSession* session = frame ? frame->Session() : nullptr;
  // An empty object means that the database is not open. A missing session is no obstacle: the
  // meeting is then empty and every readable item is listed.
  if (frame == nullptr || !frame->Database().IsOpen()) return {};
  const QString meeting =
      session ? QString::fromStdString(session->Discussion().Meeting()) : QString();
  QJsonObject out;
  QJsonValue current;  // null: the default hall, no meeting chosen
  if (!meeting.isEmpty()) {
    auto record = NewRecord<_tagMeetAgendar>();
    const std::u16string sn = meeting.toStdU16String();
    // When the record cannot be loaded, "meeting" stays null, but the lists below are still
    // narrowed to that meeting.
    if (frame->Database().Meetings().Load(std::u16string_view(sn), *record))
      current = QJsonObject{{QStringLiteral("item"), meeting},
                            {QStringLiteral("name"), RecordQString(record->name)}};
  }
  out.insert(QStringLiteral("meeting"), current);
  out.insert(
      QStringLiteral("signIn"),
      ItemsOf(frame->Database().Signs(), meeting, [](const _tagSignAgendar& r, QJsonObject& o) {
        o.insert(QStringLiteral("name"), RecordQString(r.description));
      }));
  out.insert(
      QStringLiteral("vote"),
      ItemsOf(frame->Database().Votes(), meeting, [](const _tagVoteAgendar& r, QJsonObject& o) {
        o.insert(QStringLiteral("name"), RecordQString(r.name));
        o.insert(QStringLiteral("type"), VoteTypeName(r.voteType));
      }));
  return out;
}

QJsonObject CApiBackend::WorkMode() {
  IMainFrame* frame = host_.Frame();
  // Without a frame the mode is sent as 0, so the reply keeps its two fields in any case.
  const int mode = frame ? frame->Npar().U8(NparOffsets::kWorkMode) : 0;
  return {{QStringLiteral("mode"), mode}, {QStringLiteral("name"), WorkModeName(mode)}};
}

QJsonObject CApiBackend::Link() {
  const int kind = host_.LinkKind();
  QString state;
  // The health of the link comes before its kind: while it is lost or reconnecting, that is what
  // is reported, even though the host still names a USB, network or serial link. The kind decides
  // in the other cases.
  switch (linkHealth_) {
    case int(LinkState::Lost):
      state = QStringLiteral("lost");
      break;
    case int(LinkState::Reconnecting):
      state = QStringLiteral("reconnecting");
      break;
    default:
      if (kind == kLinkSim)
        state = QStringLiteral("simulation");
      else if (kind == kLinkUsb || kind == kLinkNet || kind == kLinkSerial)
        state = QStringLiteral("connected");
      else
        state = QStringLiteral("notConnected");
  }
  return {{QStringLiteral("state"), state}, {QStringLiteral("interface"), host_.InterfaceText()}};
}

// --- Methods --------------------------------------------------------------------------------

namespace {

// The reply of a job of the discussion.
CJobQueue::Done ReplyOfJob(const CApiBackend::Reply& reply, const QString& what,
                           QJsonObject result = {{QStringLiteral("done"), true}}) {
  // Everything is captured by value, because the job may end long after the method has returned
  // and its parameters are gone.
  return [reply, what, result](bool ok) {
    reply(
        ok ? Ok(result)
           : Fail(
                 api::kErrFailed,
                 QStringLiteral("%1 was not done (the central unit did not accept it)").arg(what)));
  };
}

}  // namespace

bool CApiBackend::Microphone(const QJsonObject& p, const Reply& reply) {
  api::Error e;
  int unit = 0;
  bool open = false;
  // Addresses run from 1 to 528, so 0 and 529 are refused here, before the session is asked.
  // "open" has no default: a call without it is an error rather than a guess.
  if (!api::ReadInt(p, "unit", 1, kMaxAddress, unit, e) || !api::ReadBool(p, "open", open, e))
    return reply(Fail(e)), false;
  CLiveSession* session = host_.Frame()->Session();
  if (session == nullptr)
    return reply(Fail(api::kErrUnavailable, QStringLiteral("there is no live session"))), false;
  // A second command for a unit is refused, not queued, while the first is still under way. The
  // caller may try again once that one has been answered.
  if (session->UnitPending(unit))
    return reply(Fail(api::kErrRefused,
                      QStringLiteral("a command for unit %1 is on its way").arg(unit))),
           false;
  session->Discussion().Microphone(
      unit, open, ReplyOfJob(reply, QStringLiteral("microphone of unit %1").arg(unit)));
  return true;
}

bool CApiBackend::Speaking(const QJsonObject& p, const Reply& reply) {
  api::Error e;
  bool all = false, allow = false;
  int unit = 0;
  // "allow" is required in both forms of the call, while "unit" is read further down, since the
  // form with "all" must not carry one.
  if (!api::ReadBool(p, "all", all, e, false) || !api::ReadBool(p, "allow", allow, e))
    return reply(Fail(e)), false;
  CLiveSession* session = host_.Frame()->Session();
  if (all) {
    // There is no counterpart that takes the right from every unit at once, so "all" with "allow":
    // false is refused and not treated as a list of single commands.
    if (!allow)
      return reply(Fail(api::kErrBadArgument,
                        QStringLiteral("\"all\" only allows speaking (\"allow\": true)"))),
             false;
    if (p.contains(QStringLiteral("unit")))
      return reply(Fail(api::kErrBadArgument, QStringLiteral("give either \"unit\" or \"all\""))),
             false;
    CMeetControl* meet = host_.MeetWindow();
    if (meet == nullptr || session == nullptr)
      return reply(
                 Fail(api::kErrUnavailable, QStringLiteral("the meeting window cannot be opened"))),
             false;
    // The seats of the operator's map, as its "allow all" button.
    std::vector<int> seats;
    for (CUnitAgendarMem* seat : meet->Seats()) seats.push_back(seat->GetAddress());
    // Counted before the job is handed on, because the reply is built when it ends and the units
    // may be allowed by then. With five seats of which two are allowed already, "units" is 3.
    const int count = int(session->Discussion().NotYetAllowed(seats).size());
    session->Discussion().AllowAll(seats, [reply, count](bool ok) {
      reply(ok ? Ok({{QStringLiteral("done"), true}, {QStringLiteral("units"), count}})
               : Fail(api::kErrFailed,
                      QStringLiteral("allowing every unit was not done (the central unit did not "
                                     "accept it)")));
    });
    return true;
  }
  if (!api::ReadInt(p, "unit", 1, kMaxAddress, unit, e)) return reply(Fail(e)), false;
  if (session == nullptr)
    return reply(Fail(api::kErrUnavailable, QStringLiteral("there is no live session"))), false;
  // The right is given to a unit that is there; an absent one is refused at once instead of
  // waiting for a job to fail.
  if (!unitstate::IsPresent(host_.Frame()->Npar(), unit))
    return reply(Fail(api::kErrRefused, QStringLiteral("unit %1 is not present").arg(unit))), false;
  session->Discussion().SpeakingAllowed(
      unit, allow, ReplyOfJob(reply, QStringLiteral("speaking of unit %1").arg(unit)));
  return true;
}

bool CApiBackend::CloseAll(const QJsonObject& p, const Reply& reply) {
  api::Error e;
  bool confirm = false;
  if (!ReadConfirm(p, confirm, e)) return reply(Fail(e)), false;
  CLiveSession* session = host_.Frame()->Session();
  if (session == nullptr)
    return reply(Fail(api::kErrUnavailable, QStringLiteral("there is no live session"))), false;
  // The operator is asked before every microphone closes; the caller says so itself.
  if (!confirm) {
    // Nothing is sent without the confirmation. List A is read for the number in the message, so
    // the caller can show what the question is about before sending the call again.
    uint16_t open[kUnitListCapacity] = {};
    const int count = unitstate::ListA(host_.Frame()->Par(), open);
    return reply(Fail(api::kErrConfirm,
                      QStringLiteral("closing every microphone (%1 open microphone(s) now) needs "
                                     "confirmation: send \"confirm\": true")
                          .arg(count))),
           false;
  }
  session->Discussion().CloseAll(ReplyOfJob(reply, QStringLiteral("closing every microphone")));
  return true;
}

bool CApiBackend::HasSignInAndVoting() {
  const uint8_t model = host_.Frame()->Npar().U8(NparOffsets::kModel);
  return zelmodel::HasSignInAndVoting(
      model);  // as the navigation: other models have no sign-in or vote
}

namespace {

// Whether a run may start for a caller: not while another activity runs on the central unit,
// and only with the caller's confirmation (the operator is asked from idle and before a
// meeting mode is interrupted). A stale reset mode is cleared.
bool MayInterrupt(IMainFrame& frame, bool confirm, const QString& what, Outcome& refusal,
                  bool modeOnly = false) {
  // The mode is read afresh on each call, so the second pass of a start also notices an activity
  // that the first did not see.
  const uint8_t mode = frame.Npar().U8(NparOffsets::kWorkMode);
  // The tip the operator's window shows says why.
  const char* tip = zelmode::IsSignMode(mode)          ? "strEndSignTips"
                    : zelmode::IsVoteMode(mode)        ? "strEndVoteTips"
                    : mode == zelmode::kModeAddressing ? "strEndCfgadrTips"
                                                       : nullptr;
  // A running sign-in, vote or address configuration refuses the start whatever "confirm" says;
  // the caller has to end it first.
  if (tip != nullptr) {
    refusal = Fail(api::kErrRefused,
                   QStringLiteral("%1: %2").arg(what, frame.GetText(QString::fromLatin1(tip))));
    return false;
  }
  // The first pass of a start ends here. It asks for no confirmation and leaves the mode byte as
  // it is, since the item has not been checked yet.
  if (modeOnly) return true;
  if (mode == zelmode::kModeReset) frame.Npar().bytes[NparOffsets::kWorkMode] = zelmode::kModeIdle;
  if (!confirm) {
    refusal = Fail(api::kErrConfirm,
                   QStringLiteral("%1 needs confirmation: send \"confirm\": true").arg(what));
    return false;
  }
  return true;
}

// The reply of a run's job.
CRunBase::Done ReplyWhenDone(const CApiBackend::Reply& reply, const QString& what) {
  // Does for the runs what ReplyOfJob does for the discussion, with the plain "done" result; reply
  // and text are copied because the run answers later.
  return [reply, what](bool ok) {
    reply(
        ok ? Ok()
           : Fail(
                 api::kErrFailed,
                 QStringLiteral("%1 was not done (the central unit did not accept it)").arg(what)));
  };
}

}  // namespace

bool CApiBackend::SignInStart(const QJsonObject& p, bool start, const Reply& reply) {
  api::Error e;
  bool confirm = false, resume = false;
  QString item;
  // "item" is required for a start and optional for an end, where it serves as a check of what is
  // being ended.
  if (!ReadConfirm(p, confirm, e) || !api::ReadString(p, "item", item, e, start) ||
      !api::ReadBool(p, "resume", resume, e, false))
    return reply(Fail(e)), false;
  if (!HasSignInAndVoting())
    return reply(Fail(api::kErrUnavailable, QStringLiteral("this central unit has no sign-in"))),
           false;
  IMainFrame& frame = *host_.Frame();
  CLiveSession* session = frame.Session();
  if (session == nullptr)
    return reply(Fail(api::kErrUnavailable, QStringLiteral("there is no live session"))), false;
  CSignInRun& run = session->SignIn();
  // Tested for both directions, so that a start cannot overtake an end that the central unit has
  // not answered yet, nor the other way round.
  if (run.Pending())
    return reply(Fail(api::kErrRefused, QStringLiteral("a sign-in start or end is on its way"))),
           false;
  if (start) {
    const QString what = QStringLiteral("starting sign-in \"%1\"").arg(item);
    // Checked in the order of the window's: the item, its own state, what runs now, the question.
    Outcome refused;
    // The first pass comes before Select, which changes the run's current item: while a sign-in or
    // vote is running, the call must be refused with that item untouched.
    if (!MayInterrupt(frame, confirm, what, refused, true)) return reply(refused), false;
    if (!run.Select(item.toStdU16String()))
      return reply(Fail(api::kErrBadArgument, QStringLiteral("no sign-in item \"%1\"").arg(item))),
             false;
    // An empty text means that the item may start. Otherwise it is the key of a message, which
    // GetText turns into the words the caller sees.
    const QString refusal = run.StartRefusal(resume);
    if (!refusal.isEmpty())
      return reply(Fail(api::kErrRefused,
                        QStringLiteral("%1: %2").arg(what, frame.GetText(refusal)))),
             false;
    // The second pass adds the confirmation. It comes last so that a caller is not asked to
    // confirm a start that the item's own state would refuse anyway.
    if (!MayInterrupt(frame, confirm, what, refused)) return reply(refused), false;
    run.Start(resume, ReplyWhenDone(reply, what));
    return true;
  }
  // Naming the item guards against ending another one: a caller that sends "S1" while "S2" is
  // current is refused. Without a name the current item is meant.
  if (!item.isEmpty() && RecordQString(run.Item().sn) != item)
    return reply(Fail(api::kErrRefused,
                      QStringLiteral("sign-in \"%1\" is not the current item").arg(item))),
           false;
  if (!run.HasItem() || !run.Running())
    return reply(Fail(api::kErrRefused, QStringLiteral("no sign-in is running"))), false;
  // Asked after the checks above, so "confirmation_required" means that a sign-in is running and
  // that the same call with "confirm" can end it.
  if (!confirm)
    return reply(Fail(api::kErrConfirm,
                      QStringLiteral("ending the sign-in needs confirmation: send \"confirm\": "
                                     "true"))),
           false;
  run.End(CRunBase::EndCause::ByHand, ReplyWhenDone(reply, QStringLiteral("ending the sign-in")));
  return true;
}

// Follows the same order of checks as SignInStart; a change to one usually belongs in the other. A
// vote has no "resume", but its start also needs a voter.
bool CApiBackend::VoteStart(const QJsonObject& p, bool start, const Reply& reply) {
  api::Error e;
  bool confirm = false;
  QString item;
  if (!ReadConfirm(p, confirm, e) || !api::ReadString(p, "item", item, e, start))
    return reply(Fail(e)), false;
  if (!HasSignInAndVoting())
    return reply(Fail(api::kErrUnavailable, QStringLiteral("this central unit has no voting"))),
           false;
  IMainFrame& frame = *host_.Frame();
  CLiveSession* session = frame.Session();
  if (session == nullptr)
    return reply(Fail(api::kErrUnavailable, QStringLiteral("there is no live session"))), false;
  CVoteRun& run = session->Vote();
  if (run.Pending())
    return reply(Fail(api::kErrRefused, QStringLiteral("a vote start or end is on its way"))),
           false;
  if (start) {
    const QString what = QStringLiteral("starting vote \"%1\"").arg(item);
    // Checked in the order of the window's: the item, its own state, what runs now, the question.
    Outcome refused;
    // As for a sign-in, the activity is checked before Select replaces the current vote item, and
    // the confirmation follows once the item has passed.
    if (!MayInterrupt(frame, confirm, what, refused, true)) return reply(refused), false;
    if (!run.Select(item.toStdU16String()))
      return reply(Fail(api::kErrBadArgument, QStringLiteral("no vote item \"%1\"").arg(item))),
             false;
    const QString refusal = run.StartRefusal();
    if (!refusal.isEmpty())
      return reply(Fail(api::kErrRefused,
                        QStringLiteral("%1: %2").arg(what, frame.GetText(refusal)))),
             false;
    if (!MayInterrupt(frame, confirm, what, refused)) return reply(refused), false;
    // Tested after Select, because the number of voters depends on the chosen item, and before
    // Start, so that no vote is opened that nobody present could answer.
    if (run.ExpectedVoters() <= 0)
      return reply(Fail(api::kErrFailed,
                        QStringLiteral("%1: no expected voter is present").arg(what))),
             false;
    run.Start(ReplyWhenDone(reply, what));
    return true;
  }
  // The name is compared before the running state, so a wrong item gets its own message even when
  // no vote is running.
  if (!item.isEmpty() && RecordQString(run.Item().sn) != item)
    return reply(Fail(api::kErrRefused,
                      QStringLiteral("vote \"%1\" is not the current item").arg(item))),
           false;
  if (!run.HasItem() || !run.Running())
    return reply(Fail(api::kErrRefused, QStringLiteral("no vote is running"))), false;
  if (!confirm)
    return reply(Fail(api::kErrConfirm,
                      QStringLiteral("ending the vote needs confirmation: send \"confirm\": "
                                     "true"))),
           false;
  run.End(CRunBase::EndCause::ByHand, ReplyWhenDone(reply, QStringLiteral("ending the vote")));
  return true;
}

Outcome CApiBackend::Minutes(const QJsonObject& p) {
  api::Error e;
  QString meeting, language;
  if (!api::ReadString(p, "meeting", meeting, e) ||
      !api::ReadString(p, "language", language, e, false))
    return Fail(e);
  // An absent or empty "language" means the program's own language.
  if (language.isEmpty()) language = CToolkit::Language();
  QString why;
  const QByteArray pdf = minutes::MinutesPdf(host_.Frame()->Database(), meeting, language, &why);
  // An empty document is the sign of failure, and the reason is then in the text that MinutesPdf
  // filled in; it goes to the caller as it is.
  if (pdf.isEmpty()) return Fail(api::kErrRefused, why);
  // "bytes" is the size of the document itself. The base64 text is a third longer, so 30000 bytes
  // travel as 40000 characters; a client can compare the size after decoding.
  return Ok({{QStringLiteral("meeting"), meeting},
             {QStringLiteral("contentType"), QStringLiteral("application/pdf")},
             {QStringLiteral("bytes"), int(pdf.size())},
             {QStringLiteral("pdf"), QString::fromLatin1(pdf.toBase64())}});
}

Outcome CApiBackend::ProjectionShow(const QJsonObject& p) {
  api::Error e;
  QString kind, item;
  if (!api::ReadString(p, "kind", kind, e) || !api::ReadString(p, "item", item, e, false))
    return Fail(e);
  // The wire names of the vote pages. "signIn" is not among them because it belongs to the other
  // run; a new vote page needs an entry here and a place in the error text below.
  static const std::map<QString, CVoteRun::Page> kVotePages = {
      {QStringLiteral("voting"), CVoteRun::Page::Voting},
      {QStringLiteral("result"), CVoteRun::Page::Voted},
      {QStringLiteral("tip"), CVoteRun::Page::Other},
      {QStringLiteral("theme"), CVoteRun::Page::Theme}};
  const bool sign = kind == QLatin1String("signIn");
  const auto page = kVotePages.find(kind);
  if (!sign && page == kVotePages.end())
    return Fail(api::kErrBadArgument,
                QStringLiteral("\"kind\" must be one of signIn, voting, result, tip, theme"));
  if (!HasSignInAndVoting())
    return Fail(api::kErrUnavailable, QStringLiteral("this central unit has no sign-in or voting"));
  if (host_.Frame()->Projection() == nullptr)
    return Fail(api::kErrUnavailable, QStringLiteral("there is no projection window"));
  CLiveSession* session = host_.Frame()->Session();
  if (session == nullptr)
    return Fail(api::kErrUnavailable, QStringLiteral("there is no live session"));
  if (sign) {
    CSignInRun& run = session->SignIn();
    // Select is called when another item is named; the one already current is projected without
    // choosing it again. The order of the conditions matters, as Select must not run for an empty
    // name.
    if (!item.isEmpty() && RecordQString(run.Item().sn) != item &&
        !run.Select(item.toStdU16String()))
      return Fail(api::kErrBadArgument, QStringLiteral("no sign-in item \"%1\"").arg(item));
    // Reached without an item when the call named none and none had been chosen before.
    if (!run.HasItem()) return Fail(api::kErrRefused, QStringLiteral("no sign-in item is chosen"));
    // Projecting concerns the program's own window, not the central unit, so the reply does not
    // wait for a job.
    run.Project();
    return Ok();
  }
  CVoteRun& run = session->Vote();
  if (!item.isEmpty() && RecordQString(run.Item().sn) != item && !run.Select(item.toStdU16String()))
    return Fail(api::kErrBadArgument, QStringLiteral("no vote item \"%1\"").arg(item));
  if (!run.HasItem()) return Fail(api::kErrRefused, QStringLiteral("no vote item is chosen"));
  // The iterator is valid here: a kind outside the map was refused above unless it was "signIn",
  // and that branch has returned.
  run.Project(page->second);
  return Ok();
}

bool CApiBackend::DiscussionSet(const QJsonObject& p, const Reply& reply) {
  api::Error e;
  // -1 stands for a setting that was not given. The accepted ranges start at 0 or 1, so no given
  // value can be mistaken for it.
  int mode = -1, maxOpen = -1, queueType = -1;
  if (!api::ReadInt(p, "mode", 0, 255, mode, e, false) ||
      !api::ReadInt(p, "maxOpen", 1, 255, maxOpen, e, false) ||
      !api::ReadInt(p, "queueType", 0, 255, queueType, e, false))
    return reply(Fail(e)), false;
  if (mode < 0 && maxOpen < 0 && queueType < 0)
    return reply(Fail(api::kErrBadArgument,
                      QStringLiteral("give at least one of \"mode\", \"maxOpen\", \"queueType\""))),
           false;
  CLiveSession* session = host_.Frame()->Session();
  if (session == nullptr)
    return reply(Fail(api::kErrUnavailable, QStringLiteral("there is no live session"))), false;
  CDiscussion& discussion = session->Discussion();
  // Every value is checked before anything is sent: a call changes all it names or nothing.
  const std::vector<int> modes = discussion.OfferedModes();
  // The range 0 to 255 above just keeps the number within a byte; which modes exist depends on the
  // central unit. An absent mode skips the test.
  if (mode >= 0 && std::find(modes.begin(), modes.end(), mode) == modes.end())
    return reply(Fail(
               api::kErrBadArgument,
               QStringLiteral("discussion mode %1 is not offered by this central unit").arg(mode))),
           false;
  // An absent value is -1 and passes this test and the next one, so neither has to ask whether the
  // setting was given.
  if (maxOpen > CDiscussion::kMaxOpenChoices)
    return reply(Fail(api::kErrBadArgument, QStringLiteral("\"maxOpen\" must be from 1 to %1")
                                                .arg(CDiscussion::kMaxOpenChoices))),
           false;
  if (queueType >= CDiscussion::kQueueTypes)
    return reply(Fail(api::kErrBadArgument, QStringLiteral("\"queueType\" must be from 0 to %1")
                                                .arg(CDiscussion::kQueueTypes - 1))),
           false;
  // One reply once every setting's job is done.
  auto left = std::make_shared<int>(int(mode >= 0) + int(maxOpen >= 0) + int(queueType >= 0));
  auto allOk = std::make_shared<bool>(true);
  // The callback is shared by the settings. Its counter already holds their full number, 2 for
  // "mode" with "maxOpen", before the first job is handed on; counting up along the way could
  // reach zero early if a job ended at once. The shared pointers keep counter and flag alive after
  // the method has returned.
  const CDiscussion::Done each = [reply, left, allOk](bool ok) {
    *allOk = *allOk && ok;
    // The last job to end sends the reply, whichever it is. One failure makes the whole reply an
    // error, even if the other settings were accepted.
    if (--*left == 0)
      reply(*allOk
                ? Ok()
                : Fail(api::kErrFailed, QStringLiteral("the discussion settings were not done "
                                                       "(the central unit did not accept them)")));
  };
  if (mode >= 0) discussion.SetMode(mode, each);
  if (maxOpen >= 0) discussion.SetMaxOpen(maxOpen, each);
  if (queueType >= 0) discussion.SetQueueType(queueType, each);
  return true;
}

bool CApiBackend::FloorNext(const Reply& reply) {
  CLiveSession* session = host_.Frame()->Session();
  if (session == nullptr)
    return reply(Fail(api::kErrUnavailable, QStringLiteral("there is no live session"))), false;
  CDiscussion& discussion = session->Discussion();
  const int next = discussion.NextRequest();
  // NextRequest gives 0 for an empty queue, which cannot be a unit because addresses start at 1.
  if (next == 0)
    return reply(Fail(api::kErrRefused, QStringLiteral("no request to speak is waiting"))), false;
  if (session->UnitPending(next))
    return reply(Fail(api::kErrRefused,
                      QStringLiteral("a command for unit %1 is on its way").arg(next))),
           false;
  // The result names the unit, since the caller did not choose it and could not tell otherwise who
  // was given the floor.
  discussion.GrantNext(
      ReplyOfJob(reply, QStringLiteral("microphone of unit %1").arg(next),
                 {{QStringLiteral("done"), true}, {QStringLiteral("unit"), next}}));
  return true;
}

Outcome CApiBackend::SpeakingLimitSet(const QJsonObject& p) {
  api::Error e;
  int minutes = -1;
  bool autoClose = false;
  CLiveSession* session = host_.Frame()->Session();
  if (session == nullptr)
    return Fail(api::kErrUnavailable, QStringLiteral("there is no live session"));
  CDiscussion& discussion = session->Discussion();
  // Filled from the present rule before the arguments are read, so a call that sends "minutes"
  // alone leaves the automatic closing as it is.
  autoClose = discussion.Rule().autoClose;
  // "minutes" is required and may be 0; its upper limit is the one SpeakingData sends as
  // "maxMinutes", so a client can check the value beforehand.
  if (!api::ReadInt(p, "minutes", 0, SpeakRule::kMaxMinutes, minutes, e) ||
      !api::ReadBool(p, "autoClose", autoClose, e, false))
    return Fail(e);
  // The meeting window's own rule: stored with the live meeting, its combo follows.
  if (!discussion.SetRule(SpeakRule{minutes, autoClose}))
    return Fail(api::kErrRefused, QStringLiteral("the speaking limit was not taken"));
  // The values now in force are sent back, including an "autoClose" that the call left out.
  return Ok({{QStringLiteral("done"), true},
             {QStringLiteral("minutes"), minutes},
             {QStringLiteral("autoClose"), autoClose}});
}
