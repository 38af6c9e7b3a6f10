/*
 * Turns the stored records of one meeting into the plain data the minutes are made from. Gather
 * loads the meeting agenda, takes the heading from it, then walks the sign-in and vote tables for
 * items whose seat source is this meeting, and ends with the speaker log. The heading has to come
 * first, because the sign-in pass marks absent chairmen by their index in its list. The speeches
 * come last, because actual speaking times replace the scheduled ones.
 */
#include "report/CMinutesSource.h"

#include <QDateTime>
#include <algorithm>
#include <memory>

#include "data/CDataCommProcess.h"
#include "data/CSpeakerLog.h"
#include "data/SpeakerReport.h"
#include "meeting/SeatText.h"
#include "report/ReportRows.h"

namespace {

// Slots are indexed directly by unit address, from 1. An address out of range gives a member with
// the address alone and no texts, instead of reading past the slots.
MinutesMember MemberAt(const _tagMeetAgendar& agenda, int address) {
  MinutesMember m;
  m.address = address;
  if (address < 1 || address > kMaxUnitAddress) return m;
  const _tagUnitSlot& slot = agenda.slots[address];
  m.seat = RecordQString(slot.seat.label);
  m.number = RecordQString(slot.member.number);
  m.name = RecordQString(slot.member.name);
  m.delegation = RecordQString(slot.member.delegation);
  return m;
}

// The meeting information's times are local wall-clock times; 0 when not set.
int64_t LocalMs(const SystemTime& t) {
  const QDate date(int(t.year), int(t.month), int(t.day));
  if (!date.isValid() || t.year == 0) return 0;
  // The remainders keep QTime valid for odd field values: hour 24 becomes 0 and second 60 becomes
  // 0, on the same date.
  const QTime time(int(t.hour) % 24, int(t.minute) % 60, int(t.second) % 60);
  return QDateTime(date, time).toMSecsSinceEpoch();
}

QString Str(const std::u16string& s) { return QString::fromStdU16String(s); }

}  // namespace

void CMinutesSource::AddHeading(const _tagMeetAgendar& agenda, MinutesData& out) {
  out.serial = RecordQString(agenda.sn);
  out.name = RecordQString(agenda.name);
  out.title = RecordQString(agenda.info.title);
  out.place = RecordQString(agenda.info.place);
  out.participants = RecordQString(agenda.info.participants);
  out.chairmen.clear();
  // The members at chairman seats, lowest address first.
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    const _tagUnitSlot& slot = agenda.slots[a];
    // An empty seat or a nameless member is left out, even at a chairman's address. Either the
    // seat's kind or an address from kFirstChairmanAddress up makes a chairman.
    if (!slot.IsPlaced() || slot.member.name.Empty()) continue;
    if (slot.seat.kind == kUnitChairman || a >= kFirstChairmanAddress)
      out.chairmen.push_back(MemberAt(agenda, a));
  }
  // Runs parallel to chairmen, one flag for each, so both must be rebuilt together.
  out.chairmanAbsent.assign(out.chairmen.size(), false);
  out.startMs = LocalMs(agenda.info.start);
  out.endMs = LocalMs(agenda.info.end);
  out.scheduledTimes = true;
}

// The numbers come from the item's last counts and the names from its detail rows, so the two are
// worked out separately. Absent is held at zero: 40 expected and 42 signed in give 0, not -2. With
// a fixed total the absentee list stays empty.
MinutesSignIn CMinutesSource::SignIn(const _tagSignAgendar& item, const _tagMeetAgendar& agenda) {
  MinutesSignIn s;
  s.serial = RecordQString(item.sn);
  s.description = RecordQString(item.description);
  s.expected = std::max(0, int(item.lastExpected));
  s.signedIn = std::max(0, int(item.lastSigned));
  s.absent = std::max(0, s.expected - s.signedIn);
  s.fixedTotal = item.fixedExpected != 0;
  s.requiredTotal = int(item.expectedTotal);
  if (s.fixedTotal) return s;  // no seats were chosen: nobody to name
  for (const reportrows::DetailRow& row :
       reportrows::SignDetailRows(item, &agenda, true, reportrows::TextFn()))
    s.absentees.push_back(MemberAt(agenda, row.tag));
  return s;
}

MinutesVote CMinutesSource::Vote(const _tagVoteAgendar& item, const _tagMeetAgendar& agenda) {
  MinutesVote v;
  v.serial = RecordQString(item.sn);
  v.name = RecordQString(item.name);
  v.title = RecordQString(item.resultTitle.Empty() ? item.votingTitle : item.resultTitle);
  // The theme page is the text the hall saw before the vote: the question put.
  v.question =
      item.themeText.Empty() ? RecordQString(item.themeTitle) : RecordQString(item.themeText);
  v.type = item.voteType;
  v.named = item.namedVote != 0;
  v.candidates = item.candidates;
  v.expected = item.lastExpected;
  v.voted = item.lastVoted;
  const voteresult::Slots counts = voteresult::FinalCount(item);
  // The report's result cells: label and count cells in pairs, "---" where the type has none.
  const voteresult::ReportTexts none;
  // Cells 3 and 4 belong to slot 0, 5 and 6 to slot 1, and so on to 15 and 16 for slot 6. A
  // skipped pair leaves a gap in the slot numbers, so use slot, not the position in results, to
  // find a choice.
  for (int cell = 3; cell + 1 <= 16; cell += 2) {
    const QString label = Str(voteresult::ReportCell(item, cell, none));
    const QString share = Str(voteresult::ReportCell(item, cell + 1, none));
    if (share == QLatin1String("---")) continue;
    MinutesResult r;
    r.slot = (cell - 3) / 2;
    r.label = reportrows::TrimLabel(label);
    r.count = counts[std::size_t(r.slot)];
    r.share = share;
    v.results.push_back(r);
  }
  if (item.voteType == kVoteResolution) {
    v.hasVerdict = true;
    // The expected number is held at zero before the cast, since a negative one would turn into a
    // huge unsigned value.
    v.verdict =
        voteresult::ResolutionVerdict(item, counts, uint64_t(std::max<int>(0, item.lastExpected)));
  }
  for (const reportrows::DetailRow& row : reportrows::VoteDetailRows(item, agenda))
    v.choices.push_back({MemberAt(agenda, row.tag), row.cells.value(4)});
  return v;
}

void CMinutesSource::AddSpeeches(const std::vector<SpeechEntry>& log, MinutesData& out) {
  out.speeches.clear();
  for (const SpeechEntry& e : log) {
    MinutesSpeech s;
    s.startMs = e.startMs;
    s.endMs = e.endMs;
    s.durationMs = e.durationMs;
    s.address = e.address;
    s.seat = QString::fromStdString(e.seat);
    s.number = e.member > 0 ? QString::number(e.member) : QString();
    s.name = QString::fromStdString(e.name);
    s.closedBy = e.closedBy;
    s.sinceConnect = e.sinceConnect;
    out.speeches.push_back(s);
  }
  // Speeches with the same start keep the order they have in the log.
  std::stable_sort(
      out.speeches.begin(), out.speeches.end(),
      [](const MinutesSpeech& a, const MinutesSpeech& b) { return a.startMs < b.startMs; });
  out.totals.clear();
  out.totalSpeakingMs = 0;
  for (const SpeakerSummaryRow& row : SpeakerSummary(log)) {
    out.totals.push_back({row.member > 0 ? QString::number(row.member) : QString(),
                          QString::fromStdString(row.name), QString::fromStdString(row.seat),
                          row.speeches, row.totalMs});
    out.totalSpeakingMs += row.totalMs;
  }
  // Without speeches the times set by AddHeading stay, and scheduledTimes stays as it was.
  if (out.speeches.empty()) return;
  int64_t first = out.speeches.front().startMs, last = first;
  // Starts count as well as ends, so a speech whose end is below its start cannot hide it:
  // speeches 100 to 200 and 300 to 0 give a meeting from 100 to 300.
  for (const MinutesSpeech& s : out.speeches) last = std::max({last, s.startMs, s.endMs});
  out.startMs = first;
  out.endMs = last;
  out.scheduledTimes = false;
}

bool CMinutesSource::Gather(const QString& serial, MinutesData& out, QString* error) {
  // Cleared before anything can fail, so a false return leaves no data of an earlier meeting
  // behind.
  out = MinutesData();
  auto agenda = NewRecord<_tagMeetAgendar>();
  if (serial.isEmpty() || !meetings_.Load(serial.toStdU16String(), *agenda)) {
    if (error) *error = QStringLiteral("no meeting with the number \"%1\"").arg(serial);
    return false;
  }
  AddHeading(*agenda, out);

  auto sign = std::make_unique<_tagSignAgendar>();
  CDataSignProcess signs(signs_, *sign);
  // Each ReadCurrent refills the same record, so whatever is kept must be copied out before the
  // next step. A failed move or read ends the walk.
  for (bool more = signs.MoveFirst(); more && signs.ReadCurrent(); more = signs.MoveNext()) {
    if (RecordQString(sign->seatSource) != serial) continue;
    if (sign->state != kAgendaFinished) {
      out.signInsNotHeld << (sign->description.Empty() ? RecordQString(sign->sn)
                                                       : RecordQString(sign->description));
      continue;
    }
    out.signIns.push_back(SignIn(*sign, *agenda));
    // A chairman expected at this sign-in who did not sign in.
    for (std::size_t c = 0; c < out.chairmen.size(); ++c) {
      const int a = out.chairmen[c].address;
      // One missed sign-in is enough: the flag is set here and not taken back by a later sign-in
      // the chairman attended. Sign-ins with a fixed total have no say. The address is a valid
      // index because AddHeading collected it from the slots.
      if (sign->fixedExpected == 0 && sign->expected[a] != 0 && sign->finalSigned[a] == 0)
        out.chairmanAbsent[c] = true;
    }
  }

  auto vote = NewRecord<_tagVoteAgendar>();
  CDataVoteProcess votes(votes_, *vote);
  for (bool more = votes.MoveFirst(); more && votes.ReadCurrent(); more = votes.MoveNext()) {
    if (RecordQString(vote->seatSource) != serial) continue;
    if (vote->state != kAgendaFinished) {
      out.votesNotHeld << (vote->name.Empty() ? RecordQString(vote->sn)
                                              : RecordQString(vote->name));
      continue;
    }
    out.votes.push_back(Vote(*vote, *agenda));
  }

  const std::string meeting = serial.toStdString();
  AddSpeeches(speakers_.List(&meeting), out);
  return true;
}

// The walk reuses one record for the whole table, so serial and name are converted to strings of
// their own at each step.
std::vector<std::pair<QString, QString>> CMinutesSource::Meetings() {
  std::vector<std::pair<QString, QString>> out;
  auto agenda = NewRecord<_tagMeetAgendar>();
  CDataMeetProcess process(meetings_, *agenda);
  for (bool more = process.MoveFirst(); more && process.ReadCurrent(); more = process.MoveNext())
    out.emplace_back(RecordQString(agenda->sn), RecordQString(agenda->name));
  return out;
}
