// The report's speaker pages over a small speaker log: the speeches and the totals per member
// of the meeting chosen, the empty log, the refresh when a page is shown, and the CSV export.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include "OfficeTools.h"
#include "QtTestEnv.h"
#include "ReportFixture.h"
#include "data/CMeetDatabase.h"
#include "report/CReportCount.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CListUI.h"
#include "toolkit/CToolkit.h"

using Page = CReportCount::Page;

namespace {

const std::string kMeeting = "M2026-01";  // the sample hall's one meeting
// 16 March 2026, 10:00 local time.
const int64_t kT0 = QDateTime(QDate(2026, 3, 16), QTime(10, 0)).toMSecsSinceEpoch();

QStringList RowTexts(CListUI* list, int row) {
  QStringList out;
  auto* r = dynamic_cast<CListTextElementUI*>(list->GetItemAt(row));
  if (r == nullptr) return out;
  for (int c = 0; c < list->GetColumnCount(); ++c) out << r->GetText(c);
  return out;
}

// A closed speech of lengthS seconds starting offsetS after kT0.
void Speech(CSpeakerLog& log, const std::string& meeting, const std::string& seat, int member,
            const std::string& name, int offsetS, int lengthS, SpeechCloser by) {
  SpeechEntry e;
  e.meeting = meeting;
  e.seat = seat;
  e.member = member;
  e.name = name;
  e.startMs = kT0 + offsetS * 1000LL;
  const int64_t id = log.Open(e);
  ASSERT_GT(id, 0);
  if (by != SpeechCloser::Open) {
    ASSERT_TRUE(log.Close(id, e.startMs + lengthS * 1000LL, lengthS * 1000LL, by));
  }
}

void SeedLog(CSpeakerLog& log) {
  Speech(log, kMeeting, "12", 7, "Li Wei", 0, 65, SpeechCloser::Operator);
  Speech(log, kMeeting, "3", 2, "Anna Berg", 90, 120, SpeechCloser::Limit);
  Speech(log, kMeeting, "12", 7, "Li Wei", 300, 4000, SpeechCloser::Unit);
  Speech(log, "OTHER", "5", 9, "Tom Hale", 20, 30, SpeechCloser::Unit);
  Speech(log, kMeeting, "3", 2, "Anna Berg", 9000, 0, SpeechCloser::Open);
}

}  // namespace

TEST_F(ReportTest, SpeakerPagesListTheChosenMeetingsSpeechesAndTotals) {
  CReportCount* w = frame->Report();
  // An empty log: the header only, and the selector offers every meeting and the sample one.
  for (int page : {int(Page::kPageSpeakers), int(Page::kPageSpeakerTotals)}) {
    EXPECT_EQ(w->PageList(page)->GetCount(), 0) << page;
    ASSERT_EQ(w->PageSelector(page)->GetCount(), 2) << page;
    EXPECT_EQ(w->PageSelector(page)->GetItemText(0), w->GetText("rc_spk_all_meetings"));
    EXPECT_EQ(w->PageSelector(page)->GetItemText(1), "M2026-01 -- Spring plenary session");
    w->ShowPage(page);
    const ExportTable empty = w->CurrentTable();
    EXPECT_TRUE(empty.rows.empty()) << page;
    EXPECT_EQ(empty.header.size(), page == Page::kPageSpeakers ? 7 : 5) << page;
    EXPECT_EQ(empty.meeting, w->GetText("rc_spk_all_meetings")) << "the whole log";
  }

  // Speeches written while the window is open show when the page is shown.
  SeedLog(frame->Database().Speakers());
  w->ShowPage(Page::kPageSpeakers);
  CListUI* speeches = w->PageList(Page::kPageSpeakers);
  ASSERT_EQ(speeches->GetCount(), 5) << "every meeting";
  ASSERT_TRUE(w->SelectItem(Page::kPageSpeakers, QString::fromStdString(kMeeting)));
  ASSERT_EQ(speeches->GetCount(), 4);
  const QString date = QStringLiteral("16 / 3 / 2026  ");
  EXPECT_EQ(RowTexts(speeches, 0), (QStringList{"12", "7", "Li Wei", date + "10:00:00", "10:01:05",
                                                "1:05", w->GetText("spk_closed_operator")}));
  EXPECT_EQ(RowTexts(speeches, 1)[6], w->GetText("spk_closed_limit"));
  EXPECT_EQ(RowTexts(speeches, 2)[5], "1:06:40") << "from an hour on";
  // Still speaking: no end and no length yet.
  EXPECT_EQ(RowTexts(speeches, 3), (QStringList{"3", "2", "Anna Berg", date + "12:30:00", "", "",
                                                w->GetText("spk_closed_open")}));

  w->ShowPage(Page::kPageSpeakerTotals);
  CListUI* totals = w->PageList(Page::kPageSpeakerTotals);
  ASSERT_EQ(totals->GetCount(), 3) << "three members over every meeting";
  ASSERT_TRUE(w->SelectItem(Page::kPageSpeakerTotals, QString::fromStdString(kMeeting)));
  ASSERT_EQ(totals->GetCount(), 2);
  EXPECT_EQ(RowTexts(totals, 0), (QStringList{"7", "Li Wei", "12", "2", "1:07:45"}));
  EXPECT_EQ(RowTexts(totals, 1), (QStringList{"2", "Anna Berg", "3", "2", "2:00"}))
      << "the open speech counts, without a length";

  // The CSV of the speeches page holds the list's rows under its header, and its caption and
  // meeting name the page.
  w->ShowPage(Page::kPageSpeakers);
  const ExportTable table = w->CurrentTable();
  EXPECT_EQ(table.caption, w->FindControl(QStringLiteral("opt_reportcount_speakers"))->GetText());
  EXPECT_EQ(table.meeting, "Spring plenary session");
  QTemporaryDir dir;
  const QString csv = QDir(dir.path()).filePath(QStringLiteral("speakers.csv"));
  ASSERT_TRUE(w->ExportTo(ExportFormat::Csv, csv));
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const auto rows = office::ParseCsv(QString::fromUtf8(f.readAll().mid(3)));
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], (QStringList{w->GetText("spk_col_seat"), w->GetText("spk_col_member"),
                                  w->GetText("spk_col_name"), w->GetText("spk_col_start"),
                                  w->GetText("spk_col_end"), w->GetText("spk_col_length"),
                                  w->GetText("spk_col_closed_by")}));
  for (int r = 0; r < 4; ++r) EXPECT_EQ(rows[size_t(r) + 1], RowTexts(speeches, r)) << r;
}

// Both speaker pages with a few speeches, in English and Chinese, when ZEL_SHOT_DIR names a
// folder.
TEST_F(ReportTest, SpeakerPagesScreenshot) {
  const QString dir = ShotDir();
  if (dir.isEmpty()) GTEST_SKIP() << kNoShotDir;
  CToolkit::LoadTheme();
  SeedLog(frame->Database().Speakers());
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
    CToolkit::SetLanguage(lang);
    frame.reset();
    frame = std::make_unique<ReportFrame>();  // the database keeps the log
    frame->Npar().SetU8(NparOffsets::kModel, 3);
    CReportCount* w = frame->Report();
    w->resize(1440, 860);
    w->show();
    for (int page : {int(Page::kPageSpeakers), int(Page::kPageSpeakerTotals)}) {
      w->ShowPage(page);
      Drain();
      w->grab().save(
          QDir(dir).filePath(QStringLiteral("report_speakers%1_%2.png").arg(page).arg(lang)));
    }
    // The speeches as the printed PDF.
    w->ShowPage(Page::kPageSpeakers);
    const QString pdf = QDir(dir).filePath(QStringLiteral("report_speakers_%1.pdf").arg(lang));
    ASSERT_TRUE(w->ExportTo(ExportFormat::Pdf, pdf));
    if (office::Has(QStringLiteral("pdftoppm"))) {
      office::Run(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                   QStringLiteral("-singlefile"), pdf, pdf.chopped(4) + QStringLiteral("_pdf")});
    }
  }
  CToolkit::SetLanguage(QStringLiteral("en"));
}
