/*
 * Fills a database with one finished meeting whose content follows from the Meeting options and
 * fixed tables. Write saves the agenda record first, then the roll call, the two votes and the
 * speeches, all tied to the meeting by its serial. Names, resolution keys and election masks are
 * pure functions of the seat address, so a test can work out any expected count by calling the
 * same functions. Write returns false at the first record that fails, and the records saved before
 * it stay.
 */
#include "MinutesFixture.h"

#include <QDateTime>
#include <algorithm>

#include "data/CMeetDatabase.h"
#include "data/RecordDefaults.h"

namespace minutesfixture {

namespace {

// MemberName takes an address modulo 12 into this table or the Chinese one, so both must keep
// twelve entries.
const char* const kEnglish[] = {"Anna Berg",      "Li Wei",          "Sofia Griffin",
                                "Tom Hale",       "Steffi Kauffman", "Omar Haddad",
                                "Marta Ruiz",     "Jonas Lindqvist", "Priya Nair",
                                "Pierre Lefevre", "Kenji Sato",      "Grace Okafor"};
const char* const kChinese[] = {"张伟", "王芳", "李娜", "刘洋", "陈静", "杨帆",
                                "赵磊", "黄敏", "周杰", "吴霞", "徐强", "孙丽"};

void SetText(auto& field, const QString& s) { field.Set(s.toStdU16String()); }

bool IsAbsent(const Meeting& m, int address) {
  return std::find(m.absent.begin(), m.absent.end(), address) != m.absent.end();
}

}  // namespace

// Built in local time, so the start reads 10:00 in whatever zone the test runs, while the returned
// number differs between zones.
int64_t StartMs() { return QDateTime(QDate(2026, 3, 16), QTime(10, 0)).toMSecsSinceEpoch(); }

QString MemberName(const Meeting& m, int address) {
  const int i = (address - 1) % 12;
  const QString base = QString::fromUtf8(m.chinese ? kChinese[i] : kEnglish[i]);
  // From address 13 the names repeat, and the address is added to keep them distinct: 13 gives
  // index 0 and "Anna Berg 13". Addresses start at 1.
  return address <= 12 ? base : QStringLiteral("%1 %2").arg(base).arg(address);
}

QString ChairmanName(const Meeting& m) {
  return m.chinese ? QStringLiteral("高明") : QStringLiteral("Helena Fischer");
}

// Addresses 1 to 12 give six for, three against, two abstentions and one without a key (address
// 5). The chairman at 501 has 501 % 8 = 5, so he does not vote either.
int ResolutionKey(int address) {
  const int keys[] = {1, 1, 2, 3, 1, 0, 1, 2};
  return keys[address % 8];
}

// Bit c marks candidate c, and no mask has more than the two bits that the election's selections
// allow. Address 5 gives 0b101, the first and third candidates.
int ElectionMask(int address) {
  const int masks[] = {0b001, 0b011, 0b010, 0b100, 0b000, 0b101};
  return masks[address % 6];
}

// The order is that of the result slots, not of the keys: against is key 2 but label 2 counted
// from zero, and abstain is key 3 but label 1.
QStringList ResolutionLabels(const Meeting& m) {
  if (m.chinese) return {"赞成", "弃权", "反对", "未按键"};
  return {"For", "Abstain", "Against", "Not voted"};
}

QStringList CandidateNames(const Meeting& m) {
  if (m.chinese) return {"候选人甲", "候选人乙", "候选人丙"};
  return {"Ruth Affleck", "Ben Moffat", "Clara Schiff"};
}

bool Write(CMeetDatabase& db, const Meeting& m) {
  auto agenda = NewRecord<_tagMeetAgendar>();
  SetText(agenda->sn, m.serial);
  SetText(agenda->name, m.name);
  SetText(agenda->info.title, m.chinese ? QStringLiteral("年度代表大会") : m.title);
  SetText(agenda->info.place, m.chinese ? QStringLiteral("第一会议厅") : m.place);
  agenda->info.start.year = 2026;
  agenda->info.start.month = 3;
  agenda->info.start.day = 16;
  agenda->info.start.hour = 9;
  agenda->info.end = agenda->info.start;
  agenda->info.end.hour = 17;
  agenda->state = kAgendaFinished;
  // The agenda, the roll call and both votes walk this one list, so their expected totals agree:
  // 13 with the defaults, twelve delegates and the chairman.
  std::vector<int> units;
  for (int a = 1; a <= m.members; ++a) units.push_back(a);
  if (m.chairman) units.push_back(kFirstChairmanAddress);
  for (int a : units) {
    _tagUnitSlot& slot = agenda->slots[a];
    slot.seat.address = uint16_t(a);
    SetText(slot.seat.label, QString::number(a == kFirstChairmanAddress ? 100 : a));
    slot.seat.kind = a == kFirstChairmanAddress ? kUnitChairman : kUnitDelegate;
    SetText(slot.member.name, a == kFirstChairmanAddress ? ChairmanName(m) : MemberName(m, a));
    SetText(slot.member.number, QString::number(a == kFirstChairmanAddress ? 900 : 100 + a));
    SetText(slot.member.delegation,
            m.chinese ? QStringLiteral("北方代表团") : QStringLiteral("North"));
  }
  if (!db.Meetings().Save(*agenda)) return false;

  if (m.signIn) {
    auto sign = std::make_unique<_tagSignAgendar>();
    SetText(sign->sn, QStringLiteral("S1"));
    SetText(sign->seatSource, m.serial);
    SetText(sign->description,
            m.chinese ? QStringLiteral("会前签到") : QStringLiteral("Roll call"));
    int expected = 0, signedIn = 0;
    for (int a : units) {
      sign->expected[a] = 1;
      ++expected;
      // The chairman follows his own flag and is not looked up in the absent list. By default
      // addresses 3 and 4 stay away, which leaves 11 of 13 signed in.
      const bool in = a == kFirstChairmanAddress ? m.chairmanSignsIn : !IsAbsent(m, a);
      sign->finalSigned[a] = in ? 1 : 0;
      signedIn += in;
    }
    sign->lastExpected = expected;
    sign->lastSigned = signedIn;
    sign->expectedTotal = uint16_t(expected);
    sign->lastMode = 2;
    sign->state = kAgendaFinished;
    if (!db.Signs().Save(*sign)) return false;
  }

  if (m.votes) {
    auto vote = NewRecord<_tagVoteAgendar>();
    SetText(vote->sn, QStringLiteral("V1"));
    SetText(vote->seatSource, m.serial);
    SetText(vote->name, m.chinese ? QStringLiteral("年度预算") : QStringLiteral("Budget 2027"));
    SetText(vote->themeText, m.chinese ? QStringLiteral("是否批准年度预算？")
                                       : QStringLiteral("Shall the budget be approved?"));
    vote->voteType = kVoteResolution;
    vote->namedVote = 1;
    vote->passThreshold = 50.0;
    vote->passRule = 1;
    const QStringList labels = ResolutionLabels(m);
    for (int i = 0; i < 4; ++i) SetText(vote->resultLabels[i], labels[i]);
    int voted = 0;
    for (int a : units) {
      // Keys do not depend on the roll call, so units absent there get one too.
      vote->finalKey[a] = ResolutionKey(a);
      voted += ResolutionKey(a) != 0;
    }
    vote->lastExpected = uint16_t(units.size());
    vote->lastVoted = uint16_t(voted);
    vote->state = kAgendaFinished;
    if (!db.Votes().Save(*vote)) return false;

    auto election = NewRecord<_tagVoteAgendar>();
    SetText(election->sn, QStringLiteral("V2"));
    SetText(election->seatSource, m.serial);
    SetText(election->name,
            m.chinese ? QStringLiteral("理事会选举") : QStringLiteral("Board election"));
    election->voteType = kVoteElection;
    election->candidates = 3;
    election->selections = 2;
    const QStringList names = CandidateNames(m);
    for (int i = 0; i < 3; ++i) SetText(election->resultLabels[i], names[i]);
    int marked = 0;
    for (int a : units) {
      election->finalKey[a] = ElectionMask(a);
      // Counts ballots with a mark, not marks: 0b011 adds one.
      marked += ElectionMask(a) != 0;
    }
    election->lastExpected = uint16_t(units.size());
    election->lastVoted = uint16_t(marked);
    election->state = kAgendaFinished;
    if (!db.Votes().Save(*election)) return false;
  }

  CSpeakerLog& log = db.Speakers();
  for (int i = 0; i < m.speeches; ++i) {
    SpeechEntry e;
    e.meeting = m.serial.toStdString();
    // Steps of five through twelve members give addresses 1, 6, 11, 4 and so on, reaching all
    // twelve before one repeats. The member count is the divisor, so it must not be zero when
    // speeches are asked for.
    const int a = 1 + (i * 5) % m.members;
    e.address = a;
    e.seat = std::to_string(a);
    e.member = 100 + a;
    e.name = MemberName(m, a).toStdString();
    e.startMs = StartMs() + i * 240'000LL;
    const int64_t id = log.Open(e);
    if (id <= 0) return false;
    // Lengths run 60, 105, 150 and 195 seconds and then repeat. The longest is under the 240
    // seconds between starts, so speeches do not overlap.
    const int64_t length = 60'000 + (i % 4) * 45'000;
    const SpeechCloser by = i % 3 == 1 ? SpeechCloser::Limit : SpeechCloser::Unit;
    if (!log.Close(id, e.startMs + length, length, by)) return false;
  }
  log.Flush();
  return true;
}

}  // namespace minutesfixture
