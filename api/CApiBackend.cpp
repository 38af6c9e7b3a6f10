#include "api/CApiBackend.h"

#include <QJsonArray>
#include <array>
#include <functional>
#include <map>
#include <memory>

#include "api/CApiDialogs.h"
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
#include "session/CLiveSession.h"
#include "session/UnitState.h"
#include "signvote/VoteResults.h"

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

// A window's action that returned false: what it showed says why.
Outcome Explain(bool done, const CApiDialogs& answers, const QString& what) {
  if (done) return Ok();
  if (answers.Declined())
    return Fail(api::kErrConfirm,
                QStringLiteral("%1 needs confirmation (\"%2\"): send \"confirm\": true")
                    .arg(what, answers.DeclinedText()));
  if (!answers.NoticeText().isEmpty())
    return Fail(answers.NoticeWasError() ? api::kErrFailed : api::kErrRefused,
                QStringLiteral("%1: %2").arg(what, answers.NoticeText()));
  return Fail(api::kErrFailed,
              QStringLiteral("%1 was not done (the central unit did not accept it)").arg(what));
}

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

using Method = Outcome (CApiBackend::*)(const QJsonObject&);

}  // namespace

CApiBackend::CApiBackend(IApiHost& host) : host_(host) {}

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
    default:
      return {};
  }
}

namespace {
const QStringList& KnownMethods() {
  static const QStringList methods = {
      QStringLiteral("authenticate"),  QStringLiteral("state"),
      QStringLiteral("microphone"),    QStringLiteral("speaking"),
      QStringLiteral("closeAll"),      QStringLiteral("signIn.start"),
      QStringLiteral("signIn.stop"),   QStringLiteral("vote.start"),
      QStringLiteral("vote.stop"),     QStringLiteral("projection.show"),
      QStringLiteral("discussion.set")};
  return methods;
}
}  // namespace

bool CApiBackend::IsKnownMethod(const QString& method) { return KnownMethods().contains(method); }

bool CApiBackend::IsReadOnlyMethod(const QString& method) {
  return method == QLatin1String("state") || method == QLatin1String("authenticate");
}

void CApiBackend::Call(const QString& method, const QJsonObject& params, Reply reply) {
  if (host_.Frame() == nullptr)
    return reply(Fail(api::kErrUnavailable, QStringLiteral("the program is not ready")));
  if (method == QLatin1String("state")) return reply(Ok(State()));
  if (method == QLatin1String("microphone")) return void(Microphone(params, reply));
  if (method == QLatin1String("speaking")) return void(Speaking(params, reply));
  if (method == QLatin1String("closeAll")) return void(CloseAll(params, reply));
  if (method == QLatin1String("signIn.start")) return void(SignInStart(params, true, reply));
  if (method == QLatin1String("signIn.stop")) return void(SignInStart(params, false, reply));
  if (method == QLatin1String("vote.start")) return void(VoteStart(params, true, reply));
  if (method == QLatin1String("vote.stop")) return void(VoteStart(params, false, reply));
  if (method == QLatin1String("projection.show")) return reply(ProjectionShow(params));
  if (method == QLatin1String("discussion.set")) return reply(DiscussionSet(params));
  reply(Fail(api::kErrUnknownMethod, QStringLiteral("unknown method \"%1\"").arg(method)));
}

// --- State ----------------------------------------------------------------------------------

QJsonObject CApiBackend::State() {
  QJsonObject s = Units();
  s.insert(QStringLiteral("link"), Link());
  s.insert(QStringLiteral("workMode"), WorkMode());
  s.insert(QStringLiteral("signIn"), SignIn());
  s.insert(QStringLiteral("vote"), Vote());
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
    const int kind = a <= 500 ? kUnitDelegate : (a <= 512 ? kUnitChairman : kUnitInterpreter);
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
  QJsonObject out{{QStringLiteral("running"), false}};
  // The state is asked for before the program is ready too (a frame not made yet).
  IMainFrame* frame = host_.Frame();
  CLiveSession* session = frame ? frame->Session() : nullptr;
  if (session == nullptr || !session->SignIn().HasItem()) return out;
  const CSignInRun& run = session->SignIn();
  const _tagSignAgendar& item = run.Item();
  const bool running = run.ItemRuns();
  const int expected = running ? run.Expected() : int(item.lastExpected);
  const int signedIn = running ? run.SignedCount() : int(item.lastSigned);
  out.insert(QStringLiteral("running"), running);
  out.insert(QStringLiteral("item"), RecordQString(item.sn));
  out.insert(QStringLiteral("name"), RecordQString(item.description));
  out.insert(QStringLiteral("expected"), expected);
  out.insert(QStringLiteral("signed"), signedIn);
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
  const bool running = run.ItemRuns();
  const int expected = running ? run.Expected() : int(item.lastExpected);
  const int voted = running ? run.Received() : int(item.lastVoted);
  out.insert(QStringLiteral("running"), running);
  out.insert(QStringLiteral("item"), RecordQString(item.sn));
  out.insert(QStringLiteral("name"), RecordQString(item.name));
  out.insert(QStringLiteral("expected"), expected);
  out.insert(QStringLiteral("voted"), voted);
  out.insert(QStringLiteral("notVoted"), std::max(0, expected - voted));
  const voteresult::Slots slots = run.CurrentSlots();
  QJsonArray results;
  for (int i = 0; i < kVoteResultSlots; ++i)
    results.append(QJsonObject{{QStringLiteral("label"), RecordQString(item.resultLabels[i])},
                               {QStringLiteral("count"), qint64(slots[std::size_t(i)])}});
  out.insert(QStringLiteral("results"), results);
  if (running) out.insert(QStringLiteral("remainingSeconds"), run.RemainingSeconds());
  return out;
}

QJsonObject CApiBackend::WorkMode() {
  IMainFrame* frame = host_.Frame();
  const int mode = frame ? frame->Npar().U8(NparOffsets::kWorkMode) : 0;
  return {{QStringLiteral("mode"), mode}, {QStringLiteral("name"), WorkModeName(mode)}};
}

QJsonObject CApiBackend::Link() {
  const int kind = host_.LinkKind();
  QString state;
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
  if (!api::ReadInt(p, "unit", 1, kMaxAddress, unit, e) || !api::ReadBool(p, "open", open, e))
    return reply(Fail(e)), false;
  CLiveSession* session = host_.Frame()->Session();
  if (session == nullptr)
    return reply(Fail(api::kErrUnavailable, QStringLiteral("there is no live session"))), false;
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
  if (!api::ReadBool(p, "all", all, e, false) || !api::ReadBool(p, "allow", allow, e))
    return reply(Fail(e)), false;
  CLiveSession* session = host_.Frame()->Session();
  if (all) {
    if (!allow)
      return reply(Fail(api::kErrBadArgument,
                        QStringLiteral("\"all\" only allows speaking (\"allow\": true)"))),
             false;
    if (p.contains(QStringLiteral("unit")))
      return reply(Fail(api::kErrBadArgument, QStringLiteral("give either \"unit\" or \"all\""))),
             false;
    CMeetControl* meet = host_.MeetWindow();
    if (meet == nullptr)
      return reply(
                 Fail(api::kErrUnavailable, QStringLiteral("the meeting window cannot be opened"))),
             false;
    const int sent = meet->AllowAllMicrophones();
    return reply(Ok({{QStringLiteral("done"), true}, {QStringLiteral("units"), sent}})), false;
  }
  if (!api::ReadInt(p, "unit", 1, kMaxAddress, unit, e)) return reply(Fail(e)), false;
  if (session == nullptr)
    return reply(Fail(api::kErrUnavailable, QStringLiteral("there is no live session"))), false;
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
  const uint8_t mode = frame.Npar().U8(NparOffsets::kWorkMode);
  // The tip the operator's window shows says why.
  const char* tip = zelmode::IsSignMode(mode)          ? "strEndSignTips"
                    : zelmode::IsVoteMode(mode)        ? "strEndVoteTips"
                    : mode == zelmode::kModeAddressing ? "strEndCfgadrTips"
                                                       : nullptr;
  if (tip != nullptr) {
    refusal = Fail(api::kErrRefused,
                   QStringLiteral("%1: %2").arg(what, frame.GetText(QString::fromLatin1(tip))));
    return false;
  }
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
  if (run.Pending())
    return reply(Fail(api::kErrRefused, QStringLiteral("a sign-in start or end is on its way"))),
           false;
  if (start) {
    const QString what = QStringLiteral("starting sign-in \"%1\"").arg(item);
    // Checked in the order of the window's: the item, its own state, what runs now, the question.
    Outcome refused;
    if (!MayInterrupt(frame, confirm, what, refused, true)) return reply(refused), false;
    if (!run.Select(item.toStdU16String()))
      return reply(Fail(api::kErrBadArgument, QStringLiteral("no sign-in item \"%1\"").arg(item))),
             false;
    const QString refusal = run.StartRefusal(resume);
    if (!refusal.isEmpty())
      return reply(Fail(api::kErrRefused,
                        QStringLiteral("%1: %2").arg(what, frame.GetText(refusal)))),
             false;
    if (!MayInterrupt(frame, confirm, what, refused)) return reply(refused), false;
    run.Start(resume, ReplyWhenDone(reply, what));
    return true;
  }
  if (!item.isEmpty() && RecordQString(run.Item().sn) != item)
    return reply(Fail(api::kErrRefused,
                      QStringLiteral("sign-in \"%1\" is not the current item").arg(item))),
           false;
  if (!run.HasItem() || !run.Running())
    return reply(Fail(api::kErrRefused, QStringLiteral("no sign-in is running"))), false;
  if (!confirm)
    return reply(Fail(api::kErrConfirm,
                      QStringLiteral("ending the sign-in needs confirmation: send \"confirm\": "
                                     "true"))),
           false;
  run.End(CRunBase::EndCause::ByHand, ReplyWhenDone(reply, QStringLiteral("ending the sign-in")));
  return true;
}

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
    if (run.ExpectedVoters() <= 0)
      return reply(Fail(api::kErrFailed,
                        QStringLiteral("%1: no expected voter is present").arg(what))),
             false;
    run.Start(ReplyWhenDone(reply, what));
    return true;
  }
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

Outcome CApiBackend::ProjectionShow(const QJsonObject& p) {
  api::Error e;
  QString kind, item;
  if (!api::ReadString(p, "kind", kind, e) || !api::ReadString(p, "item", item, e, false))
    return Fail(e);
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
    if (!item.isEmpty() && RecordQString(run.Item().sn) != item &&
        !run.Select(item.toStdU16String()))
      return Fail(api::kErrBadArgument, QStringLiteral("no sign-in item \"%1\"").arg(item));
    if (!run.HasItem()) return Fail(api::kErrRefused, QStringLiteral("no sign-in item is chosen"));
    run.Project();
    return Ok();
  }
  CVoteRun& run = session->Vote();
  if (!item.isEmpty() && RecordQString(run.Item().sn) != item && !run.Select(item.toStdU16String()))
    return Fail(api::kErrBadArgument, QStringLiteral("no vote item \"%1\"").arg(item));
  if (!run.HasItem()) return Fail(api::kErrRefused, QStringLiteral("no vote item is chosen"));
  run.Project(page->second);
  return Ok();
}

Outcome CApiBackend::DiscussionSet(const QJsonObject& p) {
  api::Error e;
  int mode = -1, maxOpen = -1, queueType = -1;
  if (!api::ReadInt(p, "mode", 0, 255, mode, e, false) ||
      !api::ReadInt(p, "maxOpen", 1, 255, maxOpen, e, false) ||
      !api::ReadInt(p, "queueType", 0, 255, queueType, e, false))
    return Fail(e);
  if (mode < 0 && maxOpen < 0 && queueType < 0)
    return Fail(api::kErrBadArgument,
                QStringLiteral("give at least one of \"mode\", \"maxOpen\", \"queueType\""));
  CMeetControl* meet = host_.MeetWindow();
  if (meet == nullptr)
    return Fail(api::kErrUnavailable, QStringLiteral("the meeting window cannot be opened"));
  // Every value is checked before anything is sent: a call changes all it names or nothing.
  const std::vector<int>& modes = meet->OfferedModes();
  if (mode >= 0 && std::find(modes.begin(), modes.end(), mode) == modes.end())
    return Fail(api::kErrBadArgument,
                QStringLiteral("discussion mode %1 is not offered by this central unit").arg(mode));
  if (maxOpen > meet->MaxOpenChoices())
    return Fail(api::kErrBadArgument,
                QStringLiteral("\"maxOpen\" must be from 1 to %1").arg(meet->MaxOpenChoices()));
  if (queueType >= meet->QueueTypeChoices())
    return Fail(
        api::kErrBadArgument,
        QStringLiteral("\"queueType\" must be from 0 to %1").arg(meet->QueueTypeChoices() - 1));
  CApiDialogs answers(false);
  bool done = true;
  if (mode >= 0) done = meet->SetDiscussionMode(mode) && done;
  if (maxOpen >= 0) done = meet->SetMaxOpenMicrophones(maxOpen) && done;
  if (queueType >= 0) done = meet->SetQueueType(queueType) && done;
  return Explain(done, answers, QStringLiteral("the discussion settings"));
}
