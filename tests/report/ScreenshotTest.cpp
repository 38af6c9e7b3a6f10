// Renders every report page after the sample meeting ran against the emulator, in English and
// Chinese, and the first page of three PDF exports, to PNG files when ZEL_SHOT_DIR names a folder
// (skipped otherwise).
#include <QDir>
#include <QPixmap>

#include "report/CListSearch.h"
#include "toolkit/CEditUI.h"
#include "OfficeTools.h"
#include "QtTestEnv.h"
#include "ReportFixture.h"
#include "report/CReportCount.h"
#include "toolkit/CToolkit.h"

using ReportScreenshot = ReportTest;

// The sample meeting runs once, ahead of the language loop, and each pass opens a new window over
// the stored results. Both languages therefore show the same votes and sign-ins, and two images of
// one page differ in language alone.
TEST_F(ReportScreenshot, EveryPageAfterTheSampleMeeting) {
  const QString dir = ShotDir();
  if (dir.isEmpty()) GTEST_SKIP() << kNoShotDir;
  CToolkit::LoadTheme();
  ASSERT_TRUE(RunSampleMeeting(*frame));
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
    // The language is chosen before the frame is built, so the new window is created with it
    // already in force.
    CToolkit::SetLanguage(lang);
    // An explicit reset destroys the old frame first. Assigning the new one directly would
    // construct it while the old one was still alive.
    frame.reset();
    frame = std::make_unique<ReportFrame>();      // the database keeps the run
    frame->Npar().SetU8(NparOffsets::kModel, 3);  // as the emulator reported it
    CReportCount* w = frame->Report();
    w->resize(1440, 860);
    w->show();
    for (int page = 0; page < CReportCount::kPageCount; ++page) {
      w->ShowPage(page);
      Drain();
      w->grab().save(
          QDir(dir).filePath(QStringLiteral("report_page%1_%2.png").arg(page).arg(lang)));
    }
    // The members page searched, at 1280 x 720 and 1920 x 1080.
    w->ShowPage(CReportCount::kPageMember);
    w->Search()->Edit()->setText(QStringLiteral("1"));
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
      w->resize(size);
      Drain();
      w->grab().save(QDir(dir).filePath(
          QStringLiteral("report_search_%1_%2.png").arg(size.width()).arg(lang)));
    }
    // The members page is exported below, so the search text goes first and the export starts from
    // an unfiltered list.
    w->Search()->Edit()->clear();
    w->resize(1440, 860);
    for (int page : {int(CReportCount::kPageVoteResult), int(CReportCount::kPageSignDetail),
                     int(CReportCount::kPageMember)}) {
      w->ShowPage(page);
      const QString pdf =
          QDir(dir).filePath(QStringLiteral("report_page%1_%2.pdf").arg(page).arg(lang));
      ASSERT_TRUE(w->ExportTo(ExportFormat::Pdf, pdf));
      // The PDF stays in the folder even without pdftoppm. chopped(4) drops ".pdf", and
      // -singlefile keeps pdftoppm from adding a page number, so the image name ends in
      // "_pdf.png".
      if (office::Has(QStringLiteral("pdftoppm")))
        office::Run(
            QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
             QStringLiteral("-singlefile"), pdf, pdf.chopped(4) + QStringLiteral("_pdf")});
    }
    // The vote results workbook as LibreOffice lays it out.
    w->ShowPage(CReportCount::kPageVoteResult);
    const QString xlsx = QDir(dir).filePath(QStringLiteral("report_votes_%1.xlsx").arg(lang));
    ASSERT_TRUE(w->ExportTo(ExportFormat::Xlsx, xlsx));
    // Both tools are needed: soffice turns report_votes_en.xlsx into report_votes_en.pdf beside
    // it, and pdftoppm draws that as report_votes_en_calc.png.
    if (office::Has(QStringLiteral("soffice")) && office::Has(QStringLiteral("pdftoppm"))) {
      // A profile of its own keeps the conversion apart from a LibreOffice the user has open.
      office::Run(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=file://%1/lo-profile").arg(dir),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                   QStringLiteral("pdf"), QStringLiteral("--outdir"), dir, xlsx});
      office::Run(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                   QStringLiteral("1"), QStringLiteral("-singlefile"), xlsx.chopped(5) + ".pdf",
                   xlsx.chopped(5) + QStringLiteral("_calc")});
    }
  }
  // The language is set through a static call and outlives this frame, so English is put back for
  // the tests that follow.
  CToolkit::SetLanguage(QStringLiteral("en"));
}
