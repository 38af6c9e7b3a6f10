/*
 * Carries out API methods by driving the program's own windows, and builds the JSON that describes
 * the current state. Call picks a handler by name; the handler reads its arguments, asks the host
 * for the window it needs, runs the window's action, and lets Explain turn the result into an
 * Outcome. The state builders serve both the "state" method and the events, so both have the same
 * layout. A CApiDialogs object lives on the stack around each action, and what it recorded
 * supplies the reason when the action fails.
 */
#include "api/CApiBackend.h"

#include <QJsonArray>
#include <array>
#include <functional>
#include <map>

#include "api/CApiDialogs.h"
#include "api/IApiHost.h"
#include "app/IMainFrame.h"
#include "comm/CCommCmdBase.h"
#include "comm/CLinkHealth.h"
#include "data/CentralModel.h"
#include "data/MeetRecords.h"
#include "data/WorkMode.h"
#include "meeting/CAgendarUnitCont.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/SeatText.h"
#include "meeting/UnitState.h"
#include "signvote/CSigninControl.h"
#include "signvote/CVoteControl.h"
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
  // The order of these tests decides the error. Success ignores any notice that was shown; a
  // declined question comes next, because the caller can repeat the call with "confirm"; then the
  // notice text; and last a general failure for an action that returned false without showing
  // anything.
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

// The argument is optional and ReadBool leaves the variable alone when it is absent, so callers
// start with confirm set to false.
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

// Three meeting modes share one name, so a client that must tell them apart has to use the number
// that WorkMode sends along with it.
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
  // The fixed buffer must hold the longest list, and only the first n entries are filled and
  // copied.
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
// This list and the chain of comparisons in Call have to be kept in step by hand. The one
// difference is "authenticate": it is known here but has no branch in Call, so it has to be
// answered before a request gets there.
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

// The frame is checked once here, before any handler runs. HasSignInAndVoting, Speaking and
// ProjectionShow use host_.Frame() without a test of their own and rely on this.
Outcome CApiBackend::Call(const QString& method, const QJsonObject& params) {
  if (host_.Frame() == nullptr)
    return Fail(api::kErrUnavailable, QStringLiteral("the program is not ready"));
  if (method == QLatin1String("state")) return Ok(State());
  if (method == QLatin1String("microphone")) return Microphone(params);
  if (method == QLatin1String("speaking")) return Speaking(params);
  if (method == QLatin1String("closeAll")) return CloseAll(params);
  // Start and stop share one handler because they read the same arguments and need the same
  // window; the flag picks the action.
  if (method == QLatin1String("signIn.start")) return SignInStart(params, true);
  if (method == QLatin1String("signIn.stop")) return SignInStart(params, false);
  if (method == QLatin1String("vote.start")) return VoteStart(params, true);
  if (method == QLatin1String("vote.stop")) return VoteStart(params, false);
  if (method == QLatin1String("projection.show")) return ProjectionShow(params);
  if (method == QLatin1String("discussion.set")) return DiscussionSet(params);
  return Fail(api::kErrUnknownMethod, QStringLiteral("unknown method \"%1\"").arg(method));
}

// --- State ----------------------------------------------------------------------------------

QJsonObject CApiBackend::State() {
  // The members of Units go to the top level of the reply, while the other four parts are nested
  // under their own keys.
  QJsonObject s = Units();
  s.insert(QStringLiteral("link"), Link());
  s.insert(QStringLiteral("workMode"), WorkMode());
  s.insert(QStringLiteral("signIn"), SignIn());
  s.insert(QStringLiteral("vote"), Vote());
  return s;
}

// Uses the same builders as State, but the Units members here are the whole data object. An
// unlisted kind gives an empty object, just as EventName gives an empty name.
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

// Lists units in two passes: first the seats on the map with their label, member and rectangle,
// then present units that the first pass did not cover. Without a frame the result is an empty
// object, not one with empty lists.
QJsonObject CApiBackend::Units() {
  IMainFrame* frame = host_.Frame();
  QJsonObject out;
  if (frame == nullptr) return out;
  const _tagPar& par = frame->Par();
  const _tagNpar& npar = frame->Npar();
  QJsonArray units;
  // Indexed directly by address, so it has one entry more than the highest address and entry 0 is
  // not used by the second pass. It keeps a seated unit from being listed twice.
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
    // Absent units appear only if they have a seat; without one they are left out altogether.
    if (onMap[std::size_t(a)] || !unitstate::IsPresent(npar, a)) continue;
    // With no seat record to name the kind, the address range decides: 1 to 500 are delegates, 501
    // to 512 chairmen, and 513 to 528 interpreters. Address 505, for example, is reported as a
    // chairman.
    const int kind = a <= 500 ? kUnitDelegate : (a <= 512 ? kUnitChairman : kUnitInterpreter);
    // Has the same keys as a seated unit so that clients can read both alike. The empty label and
    // member and the null rectangle show that the unit has no place on the map.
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
  // This object alone is the answer when there is no window or no item, so clients must expect the
  // other keys to be absent.
  QJsonObject out{{QStringLiteral("running"), false}};
  CSigninControl* w = host_.SignInWindow(false);
  if (w == nullptr || !w->HasItem()) return out;
  const _tagSignAgendar& item = w->Current();
  // Both the stored item and the window must say that it is running. If either does not, the
  // figures below come from the item's last run.
  const bool running = item.state == kAgendaRunning && w->Running();
  const int expected = running ? w->Expected() : int(item.lastExpected);
  const int signedIn = running ? w->SignEntryCount() : int(item.lastSigned);
  out.insert(QStringLiteral("running"), running);
  out.insert(QStringLiteral("item"), RecordQString(item.sn));
  out.insert(QStringLiteral("name"), RecordQString(item.description));
  out.insert(QStringLiteral("expected"), expected);
  out.insert(QStringLiteral("signed"), signedIn);
  // Never goes below zero: with 40 expected and 42 signed the answer is 0, not -2.
  out.insert(QStringLiteral("notSigned"), std::max(0, expected - signedIn));
  // Sent only during a run, so a missing key means that no countdown applies.
  if (running) out.insert(QStringLiteral("remainingSeconds"), w->RemainingSeconds());
  return out;
}

// Built like SignIn: live counts while the item runs, otherwise those saved from its last run,
// with "running" alone when there is no window or item.
QJsonObject CApiBackend::Vote() {
  QJsonObject out{{QStringLiteral("running"), false}};
  CVoteControl* w = host_.VoteWindow(false);
  if (w == nullptr || !w->HasItem()) return out;
  const _tagVoteAgendar& item = w->Current();
  const bool running = item.state == kAgendaRunning && w->Running();
  const int expected = running ? w->Expected() : int(item.lastExpected);
  const int voted = running ? w->VoteEntryCount() : int(item.lastVoted);
  out.insert(QStringLiteral("running"), running);
  out.insert(QStringLiteral("item"), RecordQString(item.sn));
  out.insert(QStringLiteral("name"), RecordQString(item.name));
  out.insert(QStringLiteral("expected"), expected);
  out.insert(QStringLiteral("voted"), voted);
  out.insert(QStringLiteral("notVoted"), std::max(0, expected - voted));
  // Read in either case, so the results remain available after the vote has ended. The slots run
  // parallel to the item's result labels, and the shared index joins each count to its label.
  const voteresult::Slots slots = w->CurrentSlots();
  QJsonArray results;
  for (int i = 0; i < kVoteResultSlots; ++i)
    results.append(QJsonObject{{QStringLiteral("label"), RecordQString(item.resultLabels[i])},
                               {QStringLiteral("count"), qint64(slots[std::size_t(i)])}});
  out.insert(QStringLiteral("results"), results);
  if (running) out.insert(QStringLiteral("remainingSeconds"), w->RemainingSeconds());
  return out;
}

QJsonObject CApiBackend::WorkMode() {
  IMainFrame* frame = host_.Frame();
  // Mode 0 stands in when there is no frame, so the reply keeps both keys.
  const int mode = frame ? frame->Npar().U8(NparOffsets::kWorkMode) : 0;
  return {{QStringLiteral("mode"), mode}, {QStringLiteral("name"), WorkModeName(mode)}};
}

QJsonObject CApiBackend::Link() {
  const int kind = host_.LinkKind();
  QString state;
  // The recorded link health outranks the interface kind: while it says lost or reconnecting, a
  // USB link is not reported as connected. Only for other values does the kind decide.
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

Outcome CApiBackend::Microphone(const QJsonObject& p) {
  api::Error e;
  int unit = 0;
  bool open = false;
  // Evaluation stops at the first reader that fails, so the error names that argument. Both are
  // read before the window is asked for, so a bad call does not touch the host's windows.
  if (!api::ReadInt(p, "unit", 1, kMaxAddress, unit, e) || !api::ReadBool(p, "open", open, e))
    return Fail(e);
  CAgendarUnitCont* popup = host_.UnitPopupWindow();
  if (popup == nullptr)
    return Fail(api::kErrUnavailable, QStringLiteral("the meeting window cannot be opened"));
  // Must exist before the action runs, because it collects what the action shows. Explain takes it
  // by reference and looks at it only after SetMicrophone has returned. This method reads no
  // "confirm" argument and so passes false.
  CApiDialogs answers(false);
  return Explain(popup->SetMicrophone(unit, open), answers,
                 QStringLiteral("microphone of unit %1").arg(unit));
}

Outcome CApiBackend::Speaking(const QJsonObject& p) {
  api::Error e;
  bool all = false, allow = false;
  int unit = 0;
  if (!api::ReadBool(p, "all", all, e, false) || !api::ReadBool(p, "allow", allow, e))
    return Fail(e);
  if (all) {
    // Refusing speech to everyone at once is not offered, so "all" with "allow": false is an error
    // and does not fall through to the single-unit path.
    if (!allow)
      return Fail(api::kErrBadArgument,
                  QStringLiteral("\"all\" only allows speaking (\"allow\": true)"));
    // Naming both is ambiguous, so it is refused and neither one silently wins.
    if (p.contains(QStringLiteral("unit")))
      return Fail(api::kErrBadArgument, QStringLiteral("give either \"unit\" or \"all\""));
    CMeetControl* meet = host_.MeetWindow();
    if (meet == nullptr)
      return Fail(api::kErrUnavailable, QStringLiteral("the meeting window cannot be opened"));
    CApiDialogs answers(false);
    const int sent = meet->AllowAllMicrophones();
    // Reports the count that AllowAllMicrophones returned and does not go through Explain, so a
    // count of 0 is still a success.
    return Ok({{QStringLiteral("done"), true}, {QStringLiteral("units"), sent}});
  }
  // Read only now because "unit" is required on this path and forbidden with "all".
  if (!api::ReadInt(p, "unit", 1, kMaxAddress, unit, e)) return Fail(e);
  CAgendarUnitCont* popup = host_.UnitPopupWindow();
  if (popup == nullptr)
    return Fail(api::kErrUnavailable, QStringLiteral("the meeting window cannot be opened"));
  // An absent unit gets its own clear refusal here, before the window's action is tried.
  if (!unitstate::IsPresent(host_.Frame()->Npar(), unit))
    return Fail(api::kErrRefused, QStringLiteral("unit %1 is not present").arg(unit));
  CApiDialogs answers(false);
  return Explain(popup->SetSpeakingAllowed(unit, allow), answers,
                 QStringLiteral("speaking of unit %1").arg(unit));
}

Outcome CApiBackend::CloseAll(const QJsonObject& p) {
  api::Error e;
  bool confirm = false;
  if (!ReadConfirm(p, confirm, e)) return Fail(e);
  CMeetControl* meet = host_.MeetWindow();
  if (meet == nullptr)
    return Fail(api::kErrUnavailable, QStringLiteral("the meeting window cannot be opened"));
  // The caller's "confirm" is passed on as the answer to a question from the window. When such a
  // question is declined, Explain returns its text with the confirmation error.
  CApiDialogs answers(confirm);
  return Explain(meet->CloseAllMicrophones(), answers, QStringLiteral("closing every microphone"));
}

bool CApiBackend::HasSignInAndVoting() {
  // Needs a frame; Call has made sure of one before any handler gets here.
  const uint8_t model = host_.Frame()->Npar().U8(NparOffsets::kModel);
  return zelmodel::HasSignInAndVoting(
      model);  // as the navigation: other models have no sign-in or vote
}

Outcome CApiBackend::SignInStart(const QJsonObject& p, bool start) {
  api::Error e;
  bool confirm = false, resume = false;
  QString item;
  // Passing start as the last argument makes "item" required for starting and optional for
  // stopping. "resume" is read in both cases but used only when starting.
  if (!ReadConfirm(p, confirm, e) || !api::ReadString(p, "item", item, e, start) ||
      !api::ReadBool(p, "resume", resume, e, false))
    return Fail(e);
  // The model is checked before the window is requested, so a central unit without sign-in does
  // not get one opened.
  if (!HasSignInAndVoting())
    return Fail(api::kErrUnavailable, QStringLiteral("this central unit has no sign-in"));
  CSigninControl* w = host_.SignInWindow(true);
  if (w == nullptr)
    return Fail(api::kErrUnavailable, QStringLiteral("the sign-in window cannot be opened"));
  CApiDialogs answers(confirm);
  if (start) {
    // StartSignIn takes no item and acts on the current one, so the selection has to succeed
    // first.
    if (!w->SelectItem(item))
      return Fail(api::kErrBadArgument, QStringLiteral("no sign-in item \"%1\"").arg(item));
    return Explain(w->StartSignIn(resume), answers,
                   QStringLiteral("starting sign-in \"%1\"").arg(item));
  }
  // When stopping, a given item acts as a guard: if the client names one sign-in while another is
  // current, nothing is ended. Without an item the current one is meant.
  if (!item.isEmpty() && RecordQString(w->Current().sn) != item)
    return Fail(api::kErrRefused,
                QStringLiteral("sign-in \"%1\" is not the current item").arg(item));
  // Catches a stop with nothing to end, so EndSignIn is called only during a run.
  if (!w->Running()) return Fail(api::kErrRefused, QStringLiteral("no sign-in is running"));
  return Explain(w->EndSignIn(true), answers, QStringLiteral("ending the sign-in"));
}

// Follows the same steps as SignInStart, without "resume". The item is required to start a vote
// and serves as a guard against ending the wrong one on a stop.
Outcome CApiBackend::VoteStart(const QJsonObject& p, bool start) {
  api::Error e;
  bool confirm = false;
  QString item;
  if (!ReadConfirm(p, confirm, e) || !api::ReadString(p, "item", item, e, start)) return Fail(e);
  if (!HasSignInAndVoting())
    return Fail(api::kErrUnavailable, QStringLiteral("this central unit has no voting"));
  CVoteControl* w = host_.VoteWindow(true);
  if (w == nullptr)
    return Fail(api::kErrUnavailable, QStringLiteral("the vote window cannot be opened"));
  CApiDialogs answers(confirm);
  if (start) {
    // As with sign-in, StartVote works on the selected item, so an unknown name must end the call
    // here and not start whichever vote was current.
    if (!w->SelectItem(item))
      return Fail(api::kErrBadArgument, QStringLiteral("no vote item \"%1\"").arg(item));
    return Explain(w->StartVote(), answers, QStringLiteral("starting vote \"%1\"").arg(item));
  }
  if (!item.isEmpty() && RecordQString(w->Current().sn) != item)
    return Fail(api::kErrRefused, QStringLiteral("vote \"%1\" is not the current item").arg(item));
  if (!w->Running()) return Fail(api::kErrRefused, QStringLiteral("no vote is running"));
  return Explain(w->EndVote(true), answers, QStringLiteral("ending the vote"));
}

Outcome CApiBackend::ProjectionShow(const QJsonObject& p) {
  api::Error e;
  QString kind, item;
  if (!api::ReadString(p, "kind", kind, e) || !api::ReadString(p, "item", item, e, false))
    return Fail(e);
  // Built once and shared by later calls. "signIn" is left out because it belongs to another
  // window, whose Project takes no page.
  static const std::map<QString, CVoteControl::ProjectionButton> kVotePages = {
      {QStringLiteral("voting"), CVoteControl::ProjectionButton::Voting},
      {QStringLiteral("result"), CVoteControl::ProjectionButton::Voted},
      {QStringLiteral("tip"), CVoteControl::ProjectionButton::Other},
      {QStringLiteral("theme"), CVoteControl::ProjectionButton::Theme}};
  const bool sign = kind == QLatin1String("signIn");
  const auto page = kVotePages.find(kind);
  // For "signIn" the iterator is at the end of the map. That does no harm, since the sign branch
  // below returns before page is dereferenced.
  if (!sign && page == kVotePages.end())
    return Fail(api::kErrBadArgument,
                QStringLiteral("\"kind\" must be one of signIn, voting, result, tip, theme"));
  if (!HasSignInAndVoting())
    return Fail(api::kErrUnavailable, QStringLiteral("this central unit has no sign-in or voting"));
  // Checked before either window is requested, so a call that has nowhere to project changes no
  // selection.
  if (host_.Frame()->Projection() == nullptr)
    return Fail(api::kErrUnavailable, QStringLiteral("there is no projection window"));
  CApiDialogs answers(false);
  if (sign) {
    CSigninControl* w = host_.SignInWindow(true);
    if (w == nullptr)
      return Fail(api::kErrUnavailable, QStringLiteral("the sign-in window cannot be opened"));
    // An empty or missing item keeps the current selection. The HasItem test that follows covers
    // the case where nothing has been selected yet.
    if (!item.isEmpty() && !w->SelectItem(item))
      return Fail(api::kErrBadArgument, QStringLiteral("no sign-in item \"%1\"").arg(item));
    if (!w->HasItem()) return Fail(api::kErrRefused, QStringLiteral("no sign-in item is chosen"));
    w->Project();
    // Project gives no result to pass on, so success means only that the request was made.
    return Ok();
  }
  CVoteControl* w = host_.VoteWindow(true);
  if (w == nullptr)
    return Fail(api::kErrUnavailable, QStringLiteral("the vote window cannot be opened"));
  if (!item.isEmpty() && !w->SelectItem(item))
    return Fail(api::kErrBadArgument, QStringLiteral("no vote item \"%1\"").arg(item));
  if (!w->HasItem()) return Fail(api::kErrRefused, QStringLiteral("no vote item is chosen"));
  // Only the four vote kinds get this far, so page points at a real entry.
  w->Project(page->second);
  return Ok();
}

Outcome CApiBackend::DiscussionSet(const QJsonObject& p) {
  api::Error e;
  // -1 lies below every range accepted here, so it marks an argument that was not given; the
  // optional reads leave it in place.
  int mode = -1, maxOpen = -1, queueType = -1;
  // These are only the outer limits. The narrower ones depend on the central unit and need the
  // meeting window, so they are checked further down.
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
  // An argument left at -1 passes this test, and likewise the one for queueType, without a special
  // case.
  if (maxOpen > meet->MaxOpenChoices())
    return Fail(api::kErrBadArgument,
                QStringLiteral("\"maxOpen\" must be from 1 to %1").arg(meet->MaxOpenChoices()));
  // Queue types count from 0, so the number of choices is itself out of range: with 3 choices 0, 1
  // and 2 pass and 3 is refused.
  if (queueType >= meet->QueueTypeChoices())
    return Fail(
        api::kErrBadArgument,
        QStringLiteral("\"queueType\" must be from 0 to %1").arg(meet->QueueTypeChoices() - 1));
  CApiDialogs answers(false);
  bool done = true;
  // The setter stands to the left of && so that it runs even if an earlier one failed. With the
  // operands swapped, a failed mode change would skip maxOpen and queueType. One failure is enough
  // to make the whole call report an error.
  if (mode >= 0) done = meet->SetDiscussionMode(mode) && done;
  if (maxOpen >= 0) done = meet->SetMaxOpenMicrophones(maxOpen) && done;
  if (queueType >= 0) done = meet->SetQueueType(queueType) && done;
  return Explain(done, answers, QStringLiteral("the discussion settings"));
}
