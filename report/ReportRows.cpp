/*
 * Turns stored meeting, member, sign-in, vote and speech records into the cell texts of report
 * rows. The summary functions give one string list per record, while the two detail functions walk
 * the unit addresses and give a row for each one that passes their tests. Language texts are
 * looked up through a TextFn that the caller passes in. The result labels of a vote item are
 * shortened in two ways: to the part before a colon for the item list, and by TrimLabel for the
 * choices in the vote details. No state is kept between calls.
 */
#include "report/ReportRows.h"

#include <QDateTime>
#include <string>

#include "data/AgendaText.h"
#include "meeting/SeatText.h"

namespace reportrows {

namespace {

const QChar kWideColon(0xFF1A);  // "："

// An empty TextFn gives an empty text here instead of throwing. The key is copied into a
// std::string because a string_view need not end in a null, which a const char* key needs.
QString Text(const TextFn& text, std::string_view key) {
  return text ? text(std::string(key).c_str()) : QString();
}

QString Date(const SystemTime& time) { return QString::fromStdString(FormatDate(time)); }

QString Str(const std::u16string& s) { return QString::fromStdU16String(s); }

// The result slots a vote type offers in the vote item list.
bool UsesSlot(const _tagVoteAgendar& item, int slot) {
  // With three candidates an election uses slots 0, 1 and 2 plus the fixed slots
  // kElectionNoCandidate and kNotVoted. The other two types use an unbroken range from slot 0. An
  // unknown type uses none, so VoteInfoRow fills each of its slot cells with "---".
  switch (item.voteType) {
    case kVoteElection:
      return slot < item.candidates || slot == voteresult::kElectionNoCandidate ||
             slot == voteresult::kNotVoted;
    case kVoteResolution:
      return slot <= voteresult::kResolutionNotVoted;
    case kVoteRating:
      return slot <= voteresult::kElectionNoCandidate;
    default:
      return false;
  }
}

// The label up to its first ":", or when it has none up to its first "：".
QString LabelHead(const QString& label) {
  qsizetype cut = label.indexOf(QLatin1Char(':'));
  if (cut < 0) cut = label.indexOf(kWideColon);
  return cut < 0 ? label : label.left(cut);
}

QString SlotLabel(const _tagVoteAgendar& item, int slot) {
  return TrimLabel(RecordQString(item.resultLabels[slot]));
}

}  // namespace

QString SelectorText(const QString& serial, const QString& text) {
  // The two-argument arg() replaces both places in one pass, so a "%1" or "%2" inside the serial
  // stays as it is. Two chained arg() calls would replace it.
  return QStringLiteral("%1 -- %2").arg(serial, text);
}

QStringList MeetRow(const _tagMeetAgendar& agenda) {
  const _tagMeetInfo& info = agenda.info;
  return {RecordQString(agenda.sn),         RecordQString(agenda.name), RecordQString(info.place),
          RecordQString(info.participants), Date(info.start),           Date(info.end),
          RecordQString(info.notes)};
}

QStringList MemberRow(const _tagUnitMemberProp& m, const TextFn& text) {
  return {RecordQString(m.number),
          RecordQString(m.name),
          Text(text, m.sex ? "strSexWoman" : "strSexMan"),
          RecordQString(m.delegation),
          RecordQString(m.nation),
          RecordQString(m.language),
          QString::number(int(m.seatNumber)),
          RecordQString(m.workPlace),
          RecordQString(m.post),
          RecordQString(m.address),
          RecordQString(m.postCode),
          RecordQString(m.telephone),
          RecordQString(m.email)};
}

QStringList SignResultRow(const _tagSignAgendar& item) {
  // With 40 expected and 37 signed in, the last cell reads 3.
  const int expected = item.lastExpected, signedIn = item.lastSigned;
  return {RecordQString(item.sn),    RecordQString(item.description),
          RecordQString(item.title), QString::number(expected),
          QString::number(signedIn), QString::number(expected - signedIn)};
}

QStringList VoteInfoRow(const _tagVoteAgendar& item, const TextFn& text) {
  // For an election with five candidates and two choices, the type text "Election" becomes
  // "Election:5-2".
  QString type = Text(text, VoteTypeText(item.voteType));
  // An election reads "N candidates - M to choose".
  if (item.voteType == kVoteElection)
    type = QStringLiteral("%1:%2-%3").arg(type).arg(int(item.candidates)).arg(int(item.selections));
  // Tick type 1 also replaces the voter total with "---" further down; for other tick types the
  // stored total is shown.
  const bool bySign = item.tickType == 1;
  // The last of these cells joins rule and threshold: pass rule 1 with 66.67 gives ">=66.67%", any
  // other rule with 50 gives ">50.00%". The closing "%" of the pattern has no digit after it, so
  // arg() leaves it alone.
  QStringList row{RecordQString(item.sn),
                  RecordQString(item.name),
                  RecordQString(item.resultTitle),
                  type,
                  Text(text, item.namedVote ? "strTickMark" : "strTickMarkNo"),
                  Text(text, bySign ? "strVoteTickBySign" : "strVoteTickTypeCustom"),
                  Text(text, ShowTypeText(item.resultShowType)),
                  bySign ? QStringLiteral("---") : QString::number(int(item.voterTotal)),
                  QStringLiteral("%1%2%")
                      .arg(item.passRule == 1 ? QStringLiteral(">=") : QStringLiteral(">"))
                      .arg(double(item.passThreshold), 0, 'f', 2)};
  // A cell is added for unused slots too, so each row has the same number of cells whatever the
  // vote type.
  for (int slot = 0; slot < kVoteResultSlots; ++slot)
    row << (UsesSlot(item, slot) ? LabelHead(RecordQString(item.resultLabels[slot]))
                                 : QStringLiteral("---"));
  return row;
}

voteresult::ReportTexts ResultTexts(const TextFn& text) {
  auto u = [&](const char* key) { return Text(text, key).toStdU16String(); };
  // The texts are given by position, so their order must follow the fields of ReportTexts.
  return {u("strAgreePer"), u("strPassPer"), u("strPassed"), u("strNotpass")};
}

QStringList VoteResultRow(const _tagVoteAgendar& item, const voteresult::ReportTexts& texts) {
  QStringList row;
  for (int cell = 0; cell < voteresult::kReportCells; ++cell)
    row << Str(voteresult::ReportCell(item, cell, texts));
  return row;
}

std::vector<DetailRow> SignDetailRows(const _tagSignAgendar& item, const _tagMeetAgendar* agenda,
                                      bool absentOnly, const TextFn& text) {
  std::vector<DetailRow> rows;
  const QString yes = Text(text, "strYes"), no = Text(text, "strNo");
  // Addresses run from 1 to kMaxUnitAddress inclusive and index the arrays directly, so entry 0 is
  // not read.
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    if (item.expected[a] == 0) continue;
    const bool signedIn = item.finalSigned[a] != 0;
    if (absentOnly && signedIn) continue;
    // The address serves as both the row's tag and its first cell. The three member cells are
    // created empty, so the row has five cells even without an agenda.
    DetailRow row{a, {QString::number(a), {}, {}, {}, signedIn ? yes : no}};
    if (agenda != nullptr) {
      const _tagUnitMemberProp& m = agenda->slots[a].member;
      row.cells[1] = RecordQString(m.number);
      row.cells[2] = RecordQString(m.name);
      row.cells[3] = RecordQString(m.delegation);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

QString TrimLabel(const QString& label) {
  // "Agree : " loses its last blank, then the colon, then the blank before it, and ends as
  // "Agree". Only one colon goes: "A::" becomes "A:".
  QString s = label;
  while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
  if (!s.isEmpty() && (s.back() == QLatin1Char(':') || s.back() == kWideColon)) s.chop(1);
  // "Agree :" leaves no blank behind either.
  while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
  return s;
}

QString ChoiceText(const _tagVoteAgendar& item, int key) {
  if (item.voteType == kVoteResolution) {
    // The slot starts as not voted, so a key that matches none of the three choices below gets
    // that label.
    int slot = voteresult::kResolutionNotVoted;
    if (key == voteresult::kKeyAgree)
      slot = voteresult::kResolutionAgree;
    else if (key == voteresult::kKeyAbstain)
      slot = voteresult::kResolutionAbstain;
    else if (key == voteresult::kKeyOppose)
      slot = voteresult::kResolutionOppose;
    return SlotLabel(item, slot);
  }
  if (item.voteType == kVoteElection) {
    QStringList chosen;
    // For an election the key is a bit mask in which bit b stands for result slot b. Key 5 has
    // bits 0 and 2 set, so the labels of slots 0 and 2 are joined with a comma. Bits above
    // kElectionNoCandidate are ignored, and a key with no usable bit reads as not voted.
    for (int b = 0; b <= voteresult::kElectionNoCandidate; ++b)
      if (uint32_t(key) & (1u << b)) chosen << SlotLabel(item, b);
    return chosen.isEmpty() ? SlotLabel(item, voteresult::kNotVoted)
                            : chosen.join(QLatin1Char(','));
  }
  return {};
}

std::vector<DetailRow> VoteDetailRows(const _tagVoteAgendar& item, const _tagMeetAgendar& agenda) {
  std::vector<DetailRow> rows;
  if (item.namedVote == 0 || (item.voteType != kVoteResolution && item.voteType != kVoteElection))
    return rows;
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    const _tagUnitSlot& slot = agenda.slots[a];
    // Slots without a placed seat, or whose seat has address 0, give no row.
    if (!slot.seat.IsPlaced() || slot.seat.address == 0) continue;
    const _tagUnitMemberProp& m = slot.member;
    rows.push_back(
        {int(slot.seat.address),
         {QString::number(int(slot.seat.address)), RecordQString(m.number), RecordQString(m.name),
          RecordQString(m.delegation), ChoiceText(item, item.finalKey[a])}});
  }
  return rows;
}

namespace {

QString SpeechTime(int64_t ms, bool withDate) {
  const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
  const QString time = at.time().toString(QStringLiteral("HH:mm:ss"));
  if (!withDate) return time;
  // Only the day fields are filled, so that the date goes through the same FormatDate as the other
  // reports; the time of day is appended separately.
  SystemTime date{};
  date.year = uint16_t(at.date().year());
  date.month = uint16_t(at.date().month());
  date.day = uint16_t(at.date().day());
  return QString::fromStdString(FormatDate(date)) + QStringLiteral("  ") + time;
}

QString MemberNumber(int32_t member) { return member > 0 ? QString::number(member) : QString(); }

}  // namespace

QStringList SpeechCells(const SpeechRow& row, const TextFn& text) {
  // An end time of 0 counts as open as well. Without this test it would be shown as a moment in
  // 1970.
  const bool open = row.closedBy == SpeechCloser::Open || row.endMs == 0;
  // A speech from 23:50 to 00:10 crosses midnight in local time, so its end cell carries the date
  // too.
  const bool sameDay = !open && QDateTime::fromMSecsSinceEpoch(row.startMs).toLocalTime().date() ==
                                    QDateTime::fromMSecsSinceEpoch(row.endMs).toLocalTime().date();
  QString closer = text(SpeechCloserKey(row.closedBy));
  if (row.sinceConnect) closer += QStringLiteral(" (%1)").arg(text("spk_since_connect"));
  return {QString::fromStdString(row.seat),
          MemberNumber(row.member),
          QString::fromStdString(row.name),
          SpeechTime(row.startMs, true),
          open ? QString() : SpeechTime(row.endMs, !sameDay),
          open ? QString() : QString::fromStdString(FormatSpeechDuration(row.durationMs)),
          closer};
}

QStringList SpeakerTotalCells(const SpeakerSummaryRow& row) {
  return {MemberNumber(row.member), QString::fromStdString(row.name),
          QString::fromStdString(row.seat), QString::number(row.speeches),
          QString::fromStdString(FormatSpeechDuration(row.totalMs))};
}

}  // namespace reportrows
