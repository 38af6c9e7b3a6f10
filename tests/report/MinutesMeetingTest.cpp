// The minutes of the sample meeting run against the emulator (the roll call, speeches from the
// live hall with a speaking limit, a named resolution, a secret election), written from the
// report window's Minutes page and read back as the secretary would: the PDF with pdftotext,
// the OpenDocument text with LibreOffice. Every name, count and verdict is checked against the
// database.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <set>

#include "OfficeTools.h"
#include "QtTestEnv.h"
#include "ReportFixture.h"
#include "data/CMeetDatabase.h"
#include "data/SpeakerReport.h"
#include "emulator/EmuLiveHall.h"
#include "meeting/CMeetControl.h"
#include "meeting/SeatText.h"
#include "report/CMinutesPage.h"
#include "report/CMinutesPdf.h"
#include "report/CMinutesPreviewUI.h"
#include "report/CMinutesSource.h"
#include "report/Minutes.h"
#include "toolkit/CToolkit.h"
#include "report/CReportCount.h"
#include "report/ReportRows.h"
#include "session/CSpeakingClock.h"
#include "signvote/Percent.h"
#include "signvote/VoteResults.h"
#include "toolkit/CListUI.h"

namespace {

// Has to equal the serial that RunSampleMeeting gives its meeting: the row in the meeting list,
// the minutes page and the database record are all found by it.
const QString kMeeting = QStringLiteral("M2026-01");

// Speeches from the live hall under a one-minute limit that closes the microphone, on a clock
// of the test's own so that their lengths are whole steps.
void RunDiscussion(ReportFrame& frame, int steps) {
  CMeetControl* w = frame.Meet();
  struct Clock {
    // The two values need no relation to each other, but they must advance by the same amount, or
    // a speech's length and its start time would drift apart.
    int64_t mono = 5'000'000, wall = 1'773'655'200'000;  // 2026-03-16 10:00 UTC
  };
  // The window keeps the speaking clock after this function returns, so both callbacks hold a
  // share of the struct instead of a reference to a local.
  auto clock = std::make_shared<Clock>();
  w->SetSpeakingClock(std::make_unique<CSpeakingClock>([clock] { return clock->mono; },
                                                       [clock] { return clock->wall; }));
  auto* meetings = w->FindControl<CListUI>(QStringLiteral("MtLstMeetList"));
  ASSERT_NE(meetings, nullptr);
  for (int i = 0; i < meetings->GetCount(); ++i)
    if (auto* row = dynamic_cast<CListTextElementUI*>(meetings->GetItemAt(i));
        row && row->GetText(0) == kMeeting)
      meetings->SelectItem(i);
  w->ReloadMeeting(0);
  // Neither the loop nor SelectItem reports a missing row, so this is where a meeting that was not
  // found stops the run.
  ASSERT_EQ(RecordQString(w->CurrentMeeting().sn), kMeeting);
  // With 20 seconds a step, a microphone left open reaches the one-minute limit on its third tick.
  w->SetSpeakRule(1, true);
  EmuLiveHall live(*frame.Emulator(), 39);
  // True when the emulator and the program list the same units as speaking. Both copies are sorted
  // first, so a difference in order alone does not count.
  auto settled = [&] {
    std::vector<int> emu, ours;
    for (uint16_t a : frame.Emulator()->ListA()) emu.push_back(a);
    for (int i = 0; i < frame.Par().unitListACount; ++i) ours.push_back(frame.Par().unitListA[i]);
    std::sort(emu.begin(), emu.end());
    std::sort(ours.begin(), ours.end());
    return emu == ours;
  };
  // Each step waits for both sides to agree before the clock moves. Otherwise time could pass
  // before the program had heard of an opened or closed microphone, and lengths would stop being
  // multiples of 20 seconds. The tick may close a microphone at its limit, hence the second wait
  // before the next step. Thirty steps cover ten minutes of clock time.
  for (int i = 0; i < steps; ++i) {
    live.Step();
    ASSERT_TRUE(WaitFor(settled, 10000)) << "step " << i;
    clock->mono += 20'000;
    clock->wall += 20'000;
    w->TickSpeaking();
    ASSERT_TRUE(WaitFor(settled, 10000)) << "step " << i;
  }
}

QString OdtText(const QString& odt, const QString& outDir) {
  // A profile of its own keeps this soffice run apart from a LibreOffice already open under the
  // user's profile, which could otherwise take over the call. The folder is deleted when the
  // function returns.
  QTemporaryDir profile(QDir::temp().filePath(QStringLiteral("zel-lo-XXXXXX")));
  office::Run(
      QStringLiteral("soffice"),
      {QStringLiteral("-env:UserInstallation=%1")
           .arg(QUrl::fromLocalFile(profile.path()).toString()),
       QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
       QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"), outDir, odt});
  // The converter keeps the base name, so minutes.odt becomes minutes.txt in outDir. A failed
  // conversion shows up as an empty string, which the caller has to check.
  QFile f(QDir(outDir).filePath(QFileInfo(odt).completeBaseName() + QStringLiteral(".txt")));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The PDF's lines with their blanks squeezed: a table row is one line.
QStringList PdfLines(const QString& pdf) {
  QStringList out;
  // The layout option keeps the cells of a table row side by side on one line, and the final dash
  // sends the text to standard output instead of a file.
  const QString text = QString::fromUtf8(office::Run(
      QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
  for (const QString& line : text.split(QLatin1Char('\n'))) out << line.simplified();
  return out;
}

// The pattern may match anywhere in a line; callers add ^ and $ where the whole line has to agree.
bool HasLine(const QStringList& lines, const QString& pattern) {
  const QRegularExpression re(pattern);
  for (const QString& l : lines)
    if (re.match(l).hasMatch()) return true;
  return false;
}

// Needed for text taken from records: in a cell such as "12 (40%)" the brackets would otherwise
// form a group and the pattern would not match the printed line.
QString Esc(const QString& s) { return QRegularExpression::escape(s); }

}  // namespace

// Expected values are worked out from the database records after the run and then looked for in
// the two files, so most checks follow the sample meeting if it changes. The PDF is checked line
// by line, which ties the values of one table row together; the document text is searched as a
// whole.
TEST_F(ReportTest, TheMinutesOfTheSampleMeetingTellEveryNameCountAndVerdict) {
  ASSERT_TRUE(RunSampleMeeting(*frame));
  // An ASSERT inside the helper only leaves the helper. The wrapper turns its failure into an end
  // of the test.
  ASSERT_NO_FATAL_FAILURE(RunDiscussion(*frame, 30));
  CMeetDatabase& db = frame->Database();
  const std::string meeting = kMeeting.toStdString();
  const std::vector<SpeechEntry> log = db.Speakers().List(&meeting);
  ASSERT_GE(log.size(), 5u);
  bool limitClosed = false;
  for (const SpeechEntry& e : log) limitClosed |= e.closedBy == SpeechCloser::Limit;
  // Without a speech closed by the limit, the closer text for that case would go unchecked further
  // down.
  EXPECT_TRUE(limitClosed);

  // The report window's page: the meeting chosen, its pages in the preview, both files written
  // and handed to the desktop.
  CReportCount* w = frame->Report();
  w->ShowPage(CReportCount::kPageMinutes);
  CMinutesPage* page = w->Minutes();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->Select(kMeeting));
  ASSERT_NE(page->Preview(), nullptr);
  ASSERT_NE(page->Preview()->Pages(), nullptr);
  EXPECT_GE(page->Preview()->Pages()->PageCount(), 2);
  QTemporaryDir out;
  const QString pdf = QDir(out.path()).filePath(QStringLiteral("minutes.pdf"));
  const QString odt = QDir(out.path()).filePath(QStringLiteral("minutes.odt"));
  ASSERT_TRUE(page->WriteTo(minutes::Format::Pdf, pdf));
  ASSERT_TRUE(page->WriteTo(minutes::Format::Odt, odt));
  // Only the last two entries are compared, so files opened earlier do not matter, but the order
  // of the two writes does.
  EXPECT_EQ(frame->opened.mid(frame->opened.size() - 2), (QStringList{pdf, odt}));
  const QStringList lines = PdfLines(pdf);
  const QString text = OdtText(odt, out.path());
  ASSERT_FALSE(text.isEmpty());
  // The text must fit on one PDF line to be found there. Both checks are EXPECTs, so one call can
  // report both files.
  auto inBoth = [&](const QString& s) {
    EXPECT_TRUE(text.contains(s)) << "document: " << s.toStdString();
    EXPECT_TRUE(HasLine(lines, Esc(s))) << "PDF: " << s.toStdString();
  };
  auto agenda = NewRecord<_tagMeetAgendar>();
  ASSERT_TRUE(db.Meetings().Load(kMeeting.toStdU16String(), *agenda));
  auto name = [&](int a) { return RecordQString(agenda->slots[a].member.name); };

  // Heading: title, number, place, the chairmen.
  inBoth(RecordQString(agenda->info.title));
  inBoth(RecordQString(agenda->info.place));
  EXPECT_TRUE(HasLine(lines, QStringLiteral("^Number %1$").arg(Esc(kMeeting))));
  EXPECT_TRUE(HasLine(lines, QStringLiteral("^Chairman .*%1").arg(Esc(name(501)))));
  // The start is the first speech.
  int64_t first = log.front().startMs;
  // The smallest start is searched for, so the check does not lean on the order in which the log
  // is listed.
  for (const SpeechEntry& e : log) first = std::min(first, e.startMs);
  EXPECT_TRUE(HasLine(lines, QStringLiteral("^Start %1$")
                                 .arg(QDateTime::fromMSecsSinceEpoch(first).toLocalTime().toString(
                                     QStringLiteral("HH:mm:ss")))));

  // Attendance: the roll call's counts and every absent member.
  auto sign = std::make_unique<_tagSignAgendar>();
  ASSERT_TRUE(db.Signs().Load(std::u16string(u"S01"), *sign));
  EXPECT_TRUE(HasLine(lines, QStringLiteral("^Expected %1$").arg(int(sign->lastExpected))));
  EXPECT_TRUE(HasLine(lines, QStringLiteral("^Signed in %1$").arg(int(sign->lastSigned))));
  EXPECT_TRUE(HasLine(
      lines, QStringLiteral("^Absent %1$").arg(int(sign->lastExpected) - int(sign->lastSigned))));
  int absent = 0;
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    // Absent means expected at the roll call and not signed in at its end; units that were never
    // expected are left out.
    if (sign->expected[a] == 0 || sign->finalSigned[a] != 0) continue;
    ++absent;
    // The three texts go into one arg call, which fills its places in a single pass, so a percent
    // sign in a name cannot be taken for a place marker.
    EXPECT_TRUE(
        HasLine(lines, QStringLiteral("^%1 %2 %3 %4")
                           .arg(a)
                           .arg(Esc(RecordQString(agenda->slots[a].seat.label)),
                                Esc(RecordQString(agenda->slots[a].member.number)), Esc(name(a)))))
        << a;
    EXPECT_TRUE(text.contains(name(a))) << a;
  }
  // Keeps the loop above from passing with nothing to check.
  EXPECT_GT(absent, 0);

  // Every speech in order: number, time, seat, member, name, length, and who closed it.
  int n = 0;
  for (const SpeechRow& row : SpeechRows(log)) {
    ++n;
    const QString start = QDateTime::fromMSecsSinceEpoch(row.startMs)
                              .toLocalTime()
                              .toString(QStringLiteral("HH:mm:ss"));
    const QString closer =
        row.closedBy == SpeechCloser::Limit  ? frame->GetText(QStringLiteral("spk_closed_limit"))
        : row.closedBy == SpeechCloser::Open ? frame->GetText(QStringLiteral("spk_closed_open"))
                                             : frame->GetText(QStringLiteral("spk_closed_unit"));
    // A speech still open has no length. The blank after the length belongs to this string, so it
    // disappears together with the length and the closer follows the name directly.
    const QString length =
        row.closedBy == SpeechCloser::Open
            ? QString()
            : QString::fromStdString(FormatSpeechDuration(row.durationMs)) + QLatin1Char(' ');
    // A speaker without a member number leaves an empty fourth field. The blank after it is
    // optional, so seat 5 then matches "5 Name", and with number 105 it matches "5 105 Name".
    const QString pattern =
        QStringLiteral("^%1 %2 %3 %4 ?%5 %6%7")
            .arg(n)
            .arg(start, Esc(QString::fromStdString(row.seat)),
                 row.member ? QString::number(row.member) : QString(),
                 Esc(QString::fromStdString(row.name)), Esc(length), Esc(closer));
    EXPECT_TRUE(HasLine(lines, pattern)) << pattern.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(row.name)));
  }

  // The named resolution: counts and shares as the report gives them, the verdict by its rule,
  // and every member's choice.
  auto v01 = NewRecord<_tagVoteAgendar>();
  ASSERT_TRUE(db.Votes().Load(std::u16string(u"V01"), *v01));
  int agree = 0, oppose = 0, abstain = 0;
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    agree += v01->finalKey[a] == voteresult::kKeyAgree;
    oppose += v01->finalKey[a] == voteresult::kKeyOppose;
    abstain += v01->finalKey[a] == voteresult::kKeyAbstain;
  }
  // These three totals are fixed by the keys the sample meeting presses; a change there has to be
  // carried over here.
  EXPECT_EQ(agree, 12);
  EXPECT_EQ(oppose, 8);
  EXPECT_EQ(abstain, 5);
  const int expected = v01->lastExpected;
  auto label = [&](const _tagVoteAgendar& v, int slot) {
    return reportrows::TrimLabel(RecordQString(v.resultLabels[slot]));
  };
  // The slot order is for, abstain, against, not voted, the same as in counts and in the stored
  // labels, and it differs from the order of the keys. Shares are taken of the units expected, so
  // those that did not vote form a share of their own.
  const std::vector<percent::Hundredths> shares = percent::Shares(
      {uint64_t(agree), uint64_t(abstain), uint64_t(oppose), uint64_t(expected - v01->lastVoted)},
      uint64_t(expected));
  const int counts[] = {agree, abstain, oppose, expected - v01->lastVoted};
  for (int slot = 0; slot < 4; ++slot) {
    const QString cell = QStringLiteral("%1 (%2%)")
                             .arg(counts[slot])
                             .arg(QString::fromStdString(percent::Text(shares[std::size_t(slot)])));
    EXPECT_TRUE(HasLine(lines, QStringLiteral("^%1 %2$").arg(Esc(label(*v01, slot)), Esc(cell))))
        << cell.toStdString();
    inBoth(cell);
  }
  // The rule is applied to the votes for against all units expected, not only those that voted.
  const bool passed =
      percent::Passed(v01->passRule, uint64_t(agree), uint64_t(expected), v01->passThreshold);
  const QString verdict =
      frame->GetText(passed ? QStringLiteral("strPassed") : QStringLiteral("strNotpass"));
  // The pattern ends at the opening bracket; what the minutes print inside it is not compared.
  EXPECT_TRUE(HasLine(lines, QStringLiteral("^Verdict: %1 \\(").arg(Esc(verdict))));
  EXPECT_TRUE(text.contains(QStringLiteral("Verdict: %1 (").arg(verdict)));
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    const _tagUnitSlot& slot = agenda->slots[a];
    // Slots without a placed member or a seat address are skipped, as they have no line to look
    // for.
    if (!slot.IsPlaced() || slot.seat.address == 0) continue;
    const QString choice = reportrows::ChoiceText(*v01, v01->finalKey[a]);
    EXPECT_TRUE(
        HasLine(lines, QStringLiteral("^%1 .*%2 .*%3$").arg(a).arg(Esc(name(a)), Esc(choice))))
        << a << " " << choice.toStdString();
  }

  // The secret election: each candidate's votes, and no member named with a choice.
  auto v02 = NewRecord<_tagVoteAgendar>();
  ASSERT_TRUE(db.Votes().Load(std::u16string(u"V02"), *v02));
  ASSERT_EQ(v02->namedVote, 0);
  const voteresult::Slots slots = voteresult::FinalCount(*v02);
  for (int c = 0; c < v02->candidates; ++c) {
    // Candidate c has its cell in report column 4 + 2c, so three candidates use columns 4, 6 and
    // 8. The next check compares the cell with the separate count in slots, so a wrong column
    // would show before the PDF is searched.
    const QString cell = QString::fromStdU16String(voteresult::ReportCell(*v02, 4 + 2 * c, {}));
    EXPECT_TRUE(cell.startsWith(QString::number(slots[std::size_t(c)]) + QStringLiteral(" (")));
    EXPECT_TRUE(HasLine(lines, QStringLiteral("^%1 %2$").arg(Esc(label(*v02, c)), Esc(cell))))
        << cell.toStdString();
    inBoth(label(*v02, c));
  }
  inBoth(frame->Report()->GetText(QStringLiteral("min_secret_note")));
  // The rating was taken too; speaking totals close the document with the signature block.
  inBoth(RecordQString(v02->name));
  inBoth(frame->Report()->GetText(QStringLiteral("min_secretary")));
  // Totals come from the same log as the speech rows. The gap in the pattern leaves room for
  // columns between the name and the last two, the number of speeches and their total time.
  const std::vector<SpeakerSummaryRow> totals = SpeakerSummary(log);
  for (const SpeakerSummaryRow& t : totals)
    EXPECT_TRUE(
        HasLine(lines, QStringLiteral("^%1 %2 .*%3 %4$")
                           .arg(t.member)
                           .arg(Esc(QString::fromStdString(t.name)))
                           .arg(t.speeches)
                           .arg(Esc(QString::fromStdString(FormatSpeechDuration(t.totalMs))))))
        << t.name;
}

// The pages of the sample meeting's minutes in English and Chinese as PNG files, the PDF's and
// the OpenDocument text's as LibreOffice prints it, when ZEL_SHOT_DIR names a folder.
TEST_F(ReportTest, MinutesPagesAsPictures) {
  const QString dir = qEnvironmentVariable("ZEL_SHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "set ZEL_SHOT_DIR to render the pages";
  QDir().mkpath(dir);
  ASSERT_TRUE(RunSampleMeeting(*frame));
  ASSERT_NO_FATAL_FAILURE(RunDiscussion(*frame, 30));
  CMeetDatabase& db = frame->Database();
  // The documents are built straight from the database without a window, so one run of the meeting
  // serves both languages; only the fixed texts change with lang.
  CMinutesSource source(db.Meetings(), db.Signs(), db.Votes(), db.Speakers());
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
    MinutesDocument doc;
    ASSERT_TRUE(minutes::Build(source, kMeeting, minutes::Texts(lang), doc));
    for (const auto& [format, suffix] :
         {std::pair{minutes::Format::Pdf, "pdf"}, std::pair{minutes::Format::Odt, "odt"}}) {
      const QString file =
          QDir(dir).filePath(QStringLiteral("minutes_%1.%2").arg(lang, QLatin1String(suffix)));
      ASSERT_TRUE(minutes::Write(doc, format, Qt::LeftToRight, file));
    }
    const QString odt = QDir(dir).filePath(QStringLiteral("minutes_%1.odt").arg(lang));
    QTemporaryDir profile(QDir::temp().filePath(QStringLiteral("zel-lo-XXXXXX")));
    // Lives until the end of the pass because pdftoppm still reads the PDF printed into it. A
    // separate folder is needed: soffice names its output minutes_en.pdf, the same name as the PDF
    // already written to dir.
    QTemporaryDir printed;
    office::Run(QStringLiteral("soffice"),
                {QStringLiteral("-env:UserInstallation=%1")
                     .arg(QUrl::fromLocalFile(profile.path()).toString()),
                 QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                 QStringLiteral("pdf"), QStringLiteral("--outdir"), printed.path(), odt});
    const QString odtPdf =
        QDir(printed.path()).filePath(QStringLiteral("minutes_%1.pdf").arg(lang));
    // The second part of each pair is a name prefix, to which pdftoppm adds the page number and
    // .png. The different prefixes keep the two sets of pages apart.
    for (const auto& [pdf, name] :
         {std::pair{QDir(dir).filePath(QStringLiteral("minutes_%1.pdf").arg(lang)),
                    QStringLiteral("minutes_pdf_%1").arg(lang)},
          std::pair{odtPdf, QStringLiteral("minutes_odt_%1").arg(lang)}})
      office::Run(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pdf,
                   QDir(dir).filePath(name)});
  }
  // The report window's page with its preview, in both languages.
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
    CToolkit::SetLanguage(lang);
    // The references db and source belong to the frame released here, so nothing from this point
    // on may use them. The new frame has to find the meeting again, which the check on Select
    // confirms.
    frame.reset();
    frame = std::make_unique<ReportFrame>();
    CReportCount* w = frame->Report();
    w->resize(1440, 860);
    w->show();
    w->ShowPage(CReportCount::kPageMinutes);
    ASSERT_TRUE(w->Minutes()->Select(kMeeting));
    Drain();
    w->grab().save(QDir(dir).filePath(QStringLiteral("minutes_window_%1.png").arg(lang)));
  }
  // Puts the language back for later tests, since it is not part of the frame.
  CToolkit::SetLanguage(QStringLiteral("en"));
}
