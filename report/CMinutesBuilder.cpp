/*
 * Turns the data of one meeting into its minutes, a flat sequence of blocks: titles, headings,
 * field lists, tables, notes and a signature part. Build runs four Add functions in the order the
 * reader sees the sections, and each appends to the same document. Fixed wording is looked up by
 * key through Words, so the caller's text function decides the language. Nothing is read from
 * storage or laid out here, and no state outlives a call. Gaps in the data mostly become a dash or
 * a note, so that the reader sees something is absent.
 */
#include "report/CMinutesBuilder.h"

#include <QDateTime>

#include "data/SpeakerReport.h"
#include "signvote/Percent.h"

namespace {

using Kind = MinutesBlock::Kind;

// Keeps only a reference to the caller's function, so it must not outlive it; Build creates one on
// its stack for a single run.
class Words {
 public:
  explicit Words(const CMinutesBuilder::TextFn& text) : text_(text) {}
  // A missing key shows itself rather than leaving a hole in the document.
  QString operator()(const char* key) const {
    const QString t = text_ ? text_(key) : QString();
    return t.isEmpty() ? QString::fromLatin1(key) : t;
  }

 private:
  const CMinutesBuilder::TextFn& text_;
};

// Text of blanks alone counts as empty; other text is returned as it is, untrimmed.
QString OrDash(const QString& s) { return s.trimmed().isEmpty() ? QStringLiteral("—") : s; }

QString Duration(int64_t ms) { return QString::fromStdString(FormatSpeechDuration(ms)); }

MinutesBlock Block(Kind kind, const QString& text = {}) {
  MinutesBlock b;
  b.kind = kind;
  b.text = text;
  return b;
}

// Header, weights and the rows added later go by position: a new column needs an entry in all
// three, at the same place.
MinutesBlock Table(QStringList header, std::vector<double> weights) {
  MinutesBlock b = Block(Kind::Table);
  b.header = std::move(header);
  b.weights = std::move(weights);
  return b;
}

QString MemberName(const MinutesMember& m) { return m.name.isEmpty() ? m.number : m.name; }

// A result's label: the item's own, else a plain one for the slot.
QString ResultLabel(const MinutesVote& v, const MinutesResult& r, const Words& w) {
  if (!r.label.isEmpty()) return r.label;
  if (v.type == kVoteResolution) {
    switch (r.slot) {
      case voteresult::kResolutionAgree:
        return w("min_label_for");
      case voteresult::kResolutionAbstain:
        return w("min_label_abstain");
      case voteresult::kResolutionOppose:
        return w("min_label_against");
      // Catches the not-voted slot and also a slot number a resolution does not know.
      default:
        return w("min_label_not_voted");
    }
  }
  // Has to come before the numbering below, which would otherwise present the members who did not
  // vote as a candidate.
  if (r.slot == voteresult::kNotVoted) return w("min_label_not_voted");
  if (v.type == kVoteElection && r.slot == voteresult::kElectionNoCandidate)
    return w("min_label_blank");
  // Slots count from 0 and the reader from 1: slot 2 is shown as number 3.
  return w("min_candidate").arg(r.slot + 1);
}

// The last key serves every type other than the three tested.
QString TypeText(const MinutesVote& v, const Words& w) {
  const char* key = v.type == kVoteElection     ? "strVoteTypeXj"
                    : v.type == kVoteResolution ? "strVoteTypeBj"
                    : v.type == kVoteScoring    ? "strVoteTypePf"
                                                : "strVoteTypePj";
  return QStringLiteral("%1, %2").arg(w(key), w(v.named ? "strTickMark" : "strTickMarkNo"));
}

// The sign follows the stored verdict and is not worked out again from the figures. Rule 1 lets a
// vote pass on reaching the threshold, other rules only above it. With 50 against a threshold of
// 50, a pass under rule 1 reads " >= ", a failure under another rule " <= ".
QString VerdictText(const voteresult::Verdict& v, const Words& w) {
  const char* op = v.rule == 1 ? (v.passed ? " >= " : " < ") : (v.passed ? " > " : " <= ");
  // A % that starts no place marker stays as it is, so "%3%%4" yields the number, a percent sign
  // and then the comparison. All values go into one arg call, so a % inside a text is not taken
  // for a marker.
  return QStringLiteral("%1 (%2: %3%%4%5: %6%)")
      .arg(w(v.passed ? "strPassed" : "strNotpass"), w("strAgreePer"),
           QString::fromStdString(percent::Text(v.agree)), QString::fromLatin1(op), w("strPassPer"),
           QString::fromStdString(percent::Text(v.threshold)));
}

void AddHeading(const MinutesData& d, const Words& w, MinutesDocument& doc) {
  const QString title = d.title.isEmpty() ? d.name : d.title;
  doc.blocks.push_back(Block(Kind::Title, w("min_title")));
  doc.blocks.push_back(Block(Kind::Heading, OrDash(title)));
  MinutesBlock f = Block(Kind::Fields);
  f.fields.emplace_back(w("min_number"), OrDash(d.serial));
  // The name gets its own line only when the heading above shows a different title; without a
  // title the name is already the heading.
  if (!d.name.isEmpty() && d.name != title) f.fields.emplace_back(w("min_meeting"), d.name);
  // A time of 0 means not recorded. Planned times are wrapped in the "scheduled" wording, so they
  // cannot be mistaken for the real ones.
  auto when = [&](int64_t ms, bool withDate) {
    if (ms == 0) return w("min_not_recorded");
    const QString t = withDate ? CMinutesBuilder::DateTime(ms) : CMinutesBuilder::Time(ms);
    return d.scheduledTimes ? w("min_scheduled").arg(t) : t;
  };
  f.fields.emplace_back(w("min_date"),
                        d.startMs ? CMinutesBuilder::Date(d.startMs) : w("min_not_recorded"));
  f.fields.emplace_back(w("min_place"), OrDash(d.place));
  if (!d.participants.isEmpty()) f.fields.emplace_back(w("min_participants"), d.participants);
  f.fields.emplace_back(w("min_start"), when(d.startMs, false));
  // The end carries its date unless both times are known and fall on the same local day: a meeting
  // from 22:00 to 00:30 shows the next day's date at its end.
  const bool sameDay =
      d.startMs && d.endMs && CMinutesBuilder::Date(d.startMs) == CMinutesBuilder::Date(d.endMs);
  f.fields.emplace_back(w("min_end"), when(d.endMs, !sameDay));
  QStringList chairmen;
  for (std::size_t i = 0; i < d.chairmen.size(); ++i) {
    const QString name = MemberName(d.chairmen[i]);
    // chairmanAbsent is read at the same index as chairmen, so it needs at least as many entries.
    chairmen << (d.chairmanAbsent[i] ? w("min_chairman_absent").arg(name) : name);
  }
  f.fields.emplace_back(w("min_chairman"), chairmen.isEmpty()
                                               ? w("min_not_recorded")
                                               : chairmen.join(QStringLiteral(", ")));
  doc.blocks.push_back(std::move(f));
}

void AddAttendance(const MinutesData& d, const Words& w, MinutesDocument& doc) {
  doc.blocks.push_back(Block(Kind::Heading, w("min_attendance")));
  if (d.signIns.empty()) doc.blocks.push_back(Block(Kind::Note, w("min_no_signin")));
  for (const MinutesSignIn& s : d.signIns) {
    doc.blocks.push_back(
        Block(Kind::Subheading, s.description.isEmpty()
                                    ? s.serial
                                    : QStringLiteral("%1  %2").arg(s.serial, s.description)));
    MinutesBlock f = Block(Kind::Fields);
    f.fields = {{w("min_expected"), QString::number(s.expected)},
                {w("min_signed"), QString::number(s.signedIn)},
                {w("min_absent"), QString::number(s.absent)}};
    // The check for more than 0 keeps the share from being taken of nothing. With 30 signed in and
    // 40 required, the line receives both numbers and the share of 30 in 40.
    if (s.fixedTotal && s.requiredTotal > 0) {
      f.fields.emplace_back(
          w("min_quorum"), w("min_quorum_line")
                               .arg(s.signedIn)
                               .arg(s.requiredTotal)
                               .arg(QString::fromStdString(percent::Text(
                                   percent::Of(uint64_t(s.signedIn), uint64_t(s.requiredTotal))))));
    }
    doc.blocks.push_back(std::move(f));
    // Tested first: a sign-in against a fixed total gets the note about unnamed absentees even if
    // the list holds some. Only without a fixed total does an empty list mean that nobody was
    // absent.
    if (s.fixedTotal) {
      doc.blocks.push_back(Block(Kind::Note, w("min_absent_unnamed")));
    } else if (s.absentees.empty()) {
      doc.blocks.push_back(Block(Kind::Note, w("min_absent_none")));
    } else {
      doc.blocks.push_back(Block(Kind::Minor, w("min_absent_list")));
      MinutesBlock t = Table({w("rc_col_unit"), w("spk_col_seat"), w("rc_col_member_no"),
                              w("rc_col_name"), w("rc_col_delegation")},
                             {0.7, 0.7, 1.0, 2.0, 2.0});
      for (const MinutesMember& m : s.absentees)
        t.rows.push_back({QString::number(m.address), m.seat, m.number, m.name, m.delegation});
      doc.blocks.push_back(std::move(t));
    }
  }
  // Stands outside the loop, so it appears even when no sign-in was held at all.
  if (!d.signInsNotHeld.isEmpty())
    doc.blocks.push_back(Block(
        Kind::Note, w("min_signin_not_held").arg(d.signInsNotHeld.join(QStringLiteral(", ")))));
}

void AddVote(const MinutesVote& v, const Words& w, MinutesDocument& doc) {
  doc.blocks.push_back(Block(Kind::Minor, w("min_vote").arg(OrDash(v.name))));
  MinutesBlock f = Block(Kind::Fields);
  if (!v.title.isEmpty()) f.fields.emplace_back(w("min_vote_title"), v.title);
  if (!v.question.isEmpty()) f.fields.emplace_back(w("min_question"), v.question);
  f.fields.emplace_back(w("min_type"), TypeText(v, w));
  f.fields.emplace_back(w("min_voters"), w("min_voters_line").arg(v.expected).arg(v.voted));
  doc.blocks.push_back(std::move(f));
  MinutesBlock t = Table(
      {w(v.type == kVoteElection ? "min_col_candidate" : "min_col_choice"), w("min_col_votes")},
      {3.0, 1.4});
  // The share arrives as finished text and is not calculated here.
  for (const MinutesResult& r : v.results) t.rows.push_back({ResultLabel(v, r, w), r.share});
  doc.blocks.push_back(std::move(t));
  if (v.hasVerdict) {
    MinutesBlock verdict = Block(
        Kind::Text, QStringLiteral("%1: %2").arg(w("min_verdict"), VerdictText(v.verdict, w)));
    verdict.emphasis = true;
    doc.blocks.push_back(std::move(verdict));
  }
  // Leaves before the table of members and their choices, so a secret vote never shows who chose
  // what, even if choices were filled in. Anything that names voters belongs below this point.
  if (!v.named) {
    doc.blocks.push_back(Block(Kind::Note, w("min_secret_note")));
    return;
  }
  if (v.choices.empty()) return;
  MinutesBlock c = Table({w("rc_col_unit"), w("spk_col_seat"), w("rc_col_member_no"),
                          w("rc_col_name"), w("rc_col_delegation"), w("rc_col_choice")},
                         {0.7, 0.7, 1.0, 1.8, 1.8, 1.6});
  // A member without a choice stays in the table, with a dash in the last column.
  for (const MinutesChoice& m : v.choices)
    c.rows.push_back({QString::number(m.member.address), m.member.seat, m.member.number,
                      m.member.name, m.member.delegation, OrDash(m.choice)});
  doc.blocks.push_back(std::move(c));
}

void AddProceedings(const MinutesData& d, const Words& w, MinutesDocument& doc) {
  doc.blocks.push_back(Block(Kind::Heading, w("min_proceedings")));
  // The meeting agenda is the agenda item whose speeches the log keeps.
  doc.blocks.push_back(
      Block(Kind::Subheading,
            d.name.isEmpty() ? OrDash(d.serial) : QStringLiteral("%1  %2").arg(d.serial, d.name)));
  doc.blocks.push_back(Block(Kind::Minor, w("min_speeches")));
  if (d.speeches.empty()) {
    doc.blocks.push_back(Block(Kind::Note, w("min_no_speeches")));
  } else {
    MinutesBlock t =
        Table({w("min_col_no"), w("min_col_time"), w("spk_col_seat"), w("spk_col_member"),
               w("spk_col_name"), w("spk_col_length"), w("spk_col_closed_by")},
              {0.45, 1.55, 0.6, 0.9, 2.0, 0.8, 1.6});
    // Empty when the start is unknown; no speech's date equals it then, so each speech is shown
    // with its date.
    const QString day = d.startMs ? CMinutesBuilder::Date(d.startMs) : QString();
    int n = 0;
    for (const MinutesSpeech& s : d.speeches) {
      // Either sign is enough to count the speech as unfinished, and its length then stays blank
      // rather than showing a figure that is not final.
      const bool open = s.closedBy == SpeechCloser::Open || s.endMs == 0;
      // A speech on another day than the meeting's first says its date.
      const QString at = CMinutesBuilder::Date(s.startMs) == day
                             ? CMinutesBuilder::Time(s.startMs)
                             : CMinutesBuilder::DateTime(s.startMs);
      QString closer = w(SpeechCloserKey(s.closedBy));
      if (s.sinceConnect) closer += QStringLiteral(" (%1)").arg(w("spk_since_connect"));
      t.rows.push_back({QString::number(++n), at, s.seat, s.number, s.name,
                        open ? QString() : Duration(s.durationMs), closer});
    }
    doc.blocks.push_back(std::move(t));
  }
  doc.blocks.push_back(Block(Kind::Minor, w("min_votes")));
  if (d.votes.empty()) doc.blocks.push_back(Block(Kind::Note, w("min_no_votes")));
  for (const MinutesVote& v : d.votes) AddVote(v, w, doc);
  if (!d.votesNotHeld.isEmpty())
    doc.blocks.push_back(
        Block(Kind::Note, w("min_votes_not_held").arg(d.votesNotHeld.join(QStringLiteral(", ")))));
}

void AddTotals(const MinutesData& d, const Words& w, MinutesDocument& doc) {
  doc.blocks.push_back(Block(Kind::Heading, w("min_totals")));
  if (d.totals.empty()) {
    doc.blocks.push_back(Block(Kind::Note, w("min_no_speeches")));
  } else {
    MinutesBlock t = Table({w("spk_col_member"), w("spk_col_name"), w("spk_col_seat"),
                            w("spk_col_speeches"), w("spk_col_total")},
                           {1.0, 2.2, 0.8, 1.0, 1.2});
    for (const MinutesTotal& m : d.totals)
      t.rows.push_back(
          {m.number, m.name, m.seat, QString::number(m.speeches), Duration(m.totalMs)});
    doc.blocks.push_back(std::move(t));
    // The count comes from the speeches and the time from the meeting's own total, not from adding
    // up the rows above.
    doc.blocks.push_back(
        Block(Kind::Text,
              w("min_totals_line").arg(int(d.speeches.size())).arg(Duration(d.totalSpeakingMs))));
  }
  // Added in both cases, so minutes without speeches can be signed too.
  MinutesBlock s = Block(Kind::Signatures);
  QStringList chairmen;
  // Chairmen marked absent in the heading are listed here as well, by plain name.
  for (const MinutesMember& m : d.chairmen) chairmen << MemberName(m);
  s.fields = {{w("min_chairman"), chairmen.join(QStringLiteral(", "))},
              {w("min_secretary"), QString()}};
  s.text = w("min_sign_line");
  doc.blocks.push_back(std::move(s));
}

}  // namespace

// Local time of the computer, in the form 2024-03-09. The text doubles as the key for "same day"
// comparisons, so it must keep the full date. 0 would come out as a day around the start of 1970,
// which is why the heading tests for it first.
QString CMinutesBuilder::Date(int64_t ms) {
  return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().date().toString(Qt::ISODate);
}

// A fixed 24-hour form that does not change with the system's locale.
QString CMinutesBuilder::Time(int64_t ms) {
  return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().time().toString(
      QStringLiteral("HH:mm:ss"));
}

QString CMinutesBuilder::DateTime(int64_t ms) { return Date(ms) + QLatin1Char(' ') + Time(ms); }

MinutesDocument CMinutesBuilder::Build(const MinutesData& data, const TextFn& text) {
  const Words w(text);
  MinutesDocument doc;
  // The same fallback as in AddHeading; keep the two alike, or the document's title and its first
  // heading will differ.
  const QString title = data.title.isEmpty() ? data.name : data.title;
  doc.title = QStringLiteral("%1 %2").arg(w("min_title"), title).trimmed();
  // Trimming removes the separating blanks when one part is empty: serial "12" without a title
  // gives "12".
  doc.running = QStringLiteral("%1  %2").arg(data.serial, title).trimmed();
  AddHeading(data, w, doc);
  AddAttendance(data, w, doc);
  AddProceedings(data, w, doc);
  AddTotals(data, w, doc);
  return doc;
}
