// The minutes of a 512-member meeting (500 speeches, 40 votes: 25 of them named, each with its
// table of 512 choices) from the database to a PDF, against writing the same lines of text with
// QPdfWriter and QPainter directly (one drawText a line, a new page when one is full, nothing
// measured or wrapped). Goal: at most 1.5 times the direct writing.
//
//   bench_minutes [rounds]    (default 5; the median is printed)
#include <QBuffer>
#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "data/CMeetDatabase.h"
#include "report/CMinutesPdf.h"
#include "report/CMinutesSource.h"
#include "report/Minutes.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMembers = 512, kSpeeches = 500, kVotes = 40;
// Ties the records together: the agenda is saved under it, the roll call, votes and speeches refer
// to it, and minutes::Build is asked for it.
const char kSerial[] = "M1";

// Milliseconds one run of f took, or -1 when f reports failure, so a failed run can't pass for a
// fast one. main looks for negative values before it takes a median.
double Ms(const std::function<bool()>& f) {
  const auto start = Clock::now();
  if (!f()) return -1;
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sorts its own copy, so the caller's runs keep their order. An even count gives the upper of the
// two middle values: of 4 runs, index 2, the third smallest. The list must not be empty; main
// makes sure of that with at least one round.
double Median(std::vector<double> t) {
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

void Text(auto& field, const std::string& s) { field.SetUtf8(s); }

// Writes the whole meeting from fixed formulas, so every start of the benchmark measures the same
// content. Stops with false at the first record that can't be saved.
bool Fill(CMeetDatabase& db) {
  auto agenda = NewRecord<_tagMeetAgendar>();
  Text(agenda->sn, kSerial);
  Text(agenda->name, "Plenary");
  Text(agenda->info.title, "Annual assembly 2026");
  for (int a = 1; a <= kMembers; ++a) {
    _tagUnitSlot& slot = agenda->slots[a];
    slot.seat.address = uint16_t(a);
    Text(slot.seat.label, std::to_string(a));
    slot.seat.kind = a > kMaxDelegateAddress ? kUnitChairman : kUnitDelegate;
    // Numbers run from 1001 to 1512; the speeches below use the same 1000 + address, so both name
    // the same member.
    Text(slot.member.number, std::to_string(1000 + a));
    // Every third name and every second delegation is Chinese, so the text mixes two scripts and
    // the font fallback is part of the work.
    Text(slot.member.name, (a % 3 ? "Delegate " : "代表 ") + std::to_string(a));
    Text(slot.member.delegation, a % 2 ? "North Region" : "南方代表团");
  }
  if (!db.Meetings().Save(*agenda)) return false;
  auto sign = std::make_unique<_tagSignAgendar>();
  Text(sign->sn, "S1");
  Text(sign->seatSource, kSerial);
  Text(sign->description, "Roll call");
  for (int a = 1; a <= kMembers; ++a) {
    sign->expected[a] = 1;
    // Every 17th member is absent: 512 / 17 gives 30, so 482 signed in, the same figure lastSigned
    // is given below.
    sign->finalSigned[a] = a % 17 ? 1 : 0;
  }
  sign->lastExpected = kMembers;
  sign->lastSigned = kMembers - kMembers / 17;
  sign->state = kAgendaFinished;
  if (!db.Signs().Save(*sign)) return false;
  for (int v = 0; v < kVotes; ++v) {
    auto vote = NewRecord<_tagVoteAgendar>();
    Text(vote->sn, "V" + std::to_string(v + 1));
    Text(vote->seatSource, kSerial);
    Text(vote->name, "Motion " + std::to_string(v + 1));
    Text(vote->themeText, "Shall the assembly adopt motion " + std::to_string(v + 1) + "?");
    // Votes 3, 7, 11 and so on are elections: 10 of the 40.
    const bool election = v % 4 == 3;
    vote->voteType = election ? kVoteElection : kVoteResolution;
    // Five of every eight votes are named, 5 * 5 = 25 in all. In each eight, number 3 is a named
    // election and number 7 an unnamed one, so both types occur with and without a table of
    // choices.
    vote->namedVote = v % 8 < 5 ? 1 : 0;
    vote->candidates = 3;
    vote->passThreshold = 50;
    const char* labels[] = {"For", "Abstain", "Against", "Not voted"};
    const char* names[] = {"Ruth Affleck", "Ben Moffat", "Clara Schiff"};
    for (int i = 0; i < (election ? 3 : 4); ++i)
      Text(vote->resultLabels[i], election ? names[i] : labels[i]);
    int voted = 0;
    for (int a = 1; a <= kMembers; ++a) {
      // Key 0 counts as not voted. A resolution cycles through 0 to 3, which leaves 128 of 512
      // without a vote and 384 voted; an election cycles through 0 to 7, which leaves 64 and 448.
      vote->finalKey[a] = election ? (a + v) % 8 : (a + v) % 4;
      voted += vote->finalKey[a] != 0;
    }
    vote->lastExpected = kMembers;
    vote->lastVoted = uint16_t(voted);
    vote->state = kAgendaFinished;
    if (!db.Votes().Save(*vote)) return false;
  }
  const int64_t t0 = 1'773'655'200'000;
  for (int i = 0; i < kSpeeches; ++i) {
    SpeechEntry e;
    e.meeting = kSerial;
    // 37 and 512 share no factor, so the 500 speeches come from 500 different seats, scattered
    // over the hall: 1, 38, 75 and so on.
    e.address = 1 + (i * 37) % kMembers;
    e.seat = std::to_string(e.address);
    e.member = 1000 + e.address;
    e.name = "Delegate " + std::to_string(e.address);
    // A speech starts every 90 seconds and lasts 80, so no two overlap.
    e.startMs = t0 + i * 90'000LL;
    const int64_t id = db.Speakers().Open(e);
    // Each speech is closed before the next is opened. Every fifth one, 100 in all, ends by the
    // limit and the others by the unit.
    if (id <= 0 || !db.Speakers().Close(id, e.startMs + 80'000, 80'000,
                                        i % 5 ? SpeechCloser::Unit : SpeechCloser::Limit))
      return false;
  }
  db.Speakers().Flush();
  return true;
}

// The floor: the document's lines drawn one under another, page after page.
bool Direct(const QStringList& lines, QByteArray& out) {
  // main passes the same array every round; without this, a shorter PDF would keep the tail of the
  // one before.
  out.clear();
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  // At 72 dots per inch one painter unit is one point, so the offsets below are points on the
  // page.
  pdf.setResolution(72);
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                QMarginsF(0, 0, 0, 0), QPageLayout::Point));
  QPainter p;
  if (!p.begin(&pdf)) return false;
  QFont font;
  font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("WenQuanYi Micro Hei"),
                    QStringLiteral("Noto Sans CJK SC")});
  font.setPointSizeF(9);
  font.setStyleStrategy(QFont::PreferNoShaping);
  p.setFont(font);
  // Measured against the PDF device, not the screen, so the height fits the resolution set above.
  const double step = QFontMetricsF(font, &pdf).height() * 1.12;
  const double top = 50, bottom = CMinutesPdf::PageSize().height() - 58;
  double y = top;
  for (const QString& line : lines) {
    // y + step is the baseline of the coming line; it is tested before drawing, so no line lands
    // below the bottom edge.
    if (y + step > bottom) {
      pdf.newPage();
      y = top;
    }
    p.drawText(QPointF(50, y + step), line);
    y += step;
  }
  // Ending the painter completes the PDF in the buffer, so this belongs to the timed work.
  return p.end();
}

}  // namespace

// Exit code 0 means the goal was met, 2 that it was missed, 1 that the meeting or a PDF could not
// be written.
int main(int argc, char** argv) {
  // Must come before the application object, which picks its platform while it is constructed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  // Declared before the database, so it is destroyed after it and the folder outlives the open
  // file.
  QTemporaryDir temp;
  CMeetDatabase db;
  db.SetSettingsPath(QDir(temp.path()).filePath(QStringLiteral("Zel.ini")).toStdString());
  db.Open(QDir(temp.path()).filePath(QStringLiteral("Zel.acs")).toStdString());
  if (!db.IsOpen() || !Fill(db)) {
    std::fprintf(stderr, "the meeting could not be written\n");
    return 1;
  }
  const CMinutesBuilder::TextFn texts = minutes::Texts(QStringLiteral("en"));
  int pages = 0;
  qsizetype bytes = 0;
  std::vector<double> built, laidOut, written;  // the parts of each run
  // One full run with a new source, document and buffer, so nothing gathered is carried over. The
  // parts are recorded only after a successful write, which keeps the three lists equally long.
  auto ours = [&] {
    const auto t0 = Clock::now();
    CMinutesSource source(db.Meetings(), db.Signs(), db.Votes(), db.Speakers());
    MinutesDocument doc;
    if (!minutes::Build(source, QString::fromLatin1(kSerial), texts, doc)) return false;
    const auto t1 = Clock::now();
    const CMinutesPdf laid(doc);
    const auto t2 = Clock::now();
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    if (!laid.Write(buffer)) return false;
    const auto t3 = Clock::now();
    built.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    laidOut.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    written.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
    pages = laid.PageCount();
    bytes = out.size();
    return true;
  };
  // The same text, gathered once outside the timing.
  QStringList lines;
  {
    CMinutesSource source(db.Meetings(), db.Signs(), db.Votes(), db.Speakers());
    MinutesDocument doc;
    minutes::Build(source, QString::fromLatin1(kSerial), texts, doc);
    lines = doc.Lines();
  }
  QByteArray direct;
  // One of each first: fonts, the font cache and the database's pages warm for both.
  ours();
  Direct(lines, direct);
  std::vector<double> oursRuns, directRuns;
  for (int i = 0; i < rounds; ++i) {
    // The two take turns, so a slow spell of the machine touches both.
    oursRuns.push_back(Ms(ours));
    directRuns.push_back(Ms([&] { return Direct(lines, direct); }));
  }
  // Comes before the medians: a -1 would sort to the front and pull the median down unnoticed.
  if (*std::min_element(oursRuns.begin(), oursRuns.end()) < 0 ||
      *std::min_element(directRuns.begin(), directRuns.end()) < 0) {
    std::fprintf(stderr, "a PDF could not be written\n");
    return 1;
  }
  const double oursMs = Median(oursRuns), directMs = Median(directRuns);
  const double ratio = oursMs / directMs;
  std::printf(
      "minutes of %d members, %d speeches, %d votes: %d pages, %lld KiB, %lld lines "
      "(median of %d)\n",
      kMembers, kSpeeches, kVotes, pages, static_cast<long long>(bytes / 1024),
      static_cast<long long>(lines.size()), rounds);
  std::printf("  database to PDF (gathered, worded, laid out, written) %8.1f ms\n", oursMs);
  // Each part has its own median, so the three need not add up to the total above.
  std::printf("    of which gathered and worded %.1f ms, laid out %.1f ms, painted %.1f ms\n",
              Median(built), Median(laidOut), Median(written));
  std::printf("  floor: the same lines drawn with QPdfWriter           %8.1f ms\n", directMs);
  std::printf("  ratio %.2f (goal <= 1.50: %s)\n", ratio, ratio <= 1.5 ? "met" : "missed");
  return ratio <= 1.5 ? 0 : 2;
}
