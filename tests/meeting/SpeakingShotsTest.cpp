// Renders the meeting window with speaking times (plain, amber, red, since connect), waiting
// times and the popup's "+1 min" to PNG files in English and Chinese when ZEL_SHOT_DIR names a
// folder (skipped otherwise).
#include <QDir>

#include "MeetingFixture.h"
#include "QtTestEnv.h"
#include "meeting/CAgendarUnitCont.h"
#include "meeting/CMeetControl.h"
#include "session/CSpeakingClock.h"
#include "meeting/CUnitAgendarMem.h"
#include "toolkit/CToolkit.h"

using SpeakingShotsTest = MeetingTest;

TEST_F(SpeakingShotsTest, TimesWarningsAndPlusOneMinute) {
  const QString dir = ShotDir();
  if (dir.isEmpty()) GTEST_SKIP() << kNoShotDir;
  CToolkit::LoadTheme();
  int64_t now = 1'000'000;
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
    CToolkit::SetLanguage(lang);
    frame.reset();
    frame = std::make_unique<TestMainFrame>();
    frame->Database().Base().Execute("DELETE FROM ZelSpeakLimit");
    frame->Npar().bytes[NparOffsets::kWorkMode] = 5;
    frame->Npar().bytes[NparOffsets::kModel] = 3;
    frame->Par().center.bytes[CenterParOffsets::kMaxOpenMics] = 4;
    CMeetControl* w = frame->Meet();
    w->resize(1920, 1040);
    w->FillSeatMap(std::nullopt, nullptr, false);
    frame->SetLists({3}, {});
    w->SetSpeakingClock(
        std::make_unique<CSpeakingClock>([&now] { return now; }));  // 3: since connect
    w->SetSpeakRule(2, false);
    now += 5'000;
    frame->SetLists({3, 12}, {});
    w->RefreshUnitStates();
    now += 28'000;
    frame->SetLists({3, 12, 27}, {8});
    w->RefreshUnitStates();
    now += 36'000;
    frame->SetLists({3, 12, 27, 501}, {8, 33});
    w->RefreshUnitStates();
    now += 61'000;  // 3 and 12 past the limit and near it, 27 in the warning
    w->TickSpeaking();
    w->show();
    Drain();
    w->grab().save(QDir(dir).filePath(QStringLiteral("speaking_%1.png").arg(lang)));
    if (QWidget* side = w->FindControl(QStringLiteral("MtLstSpeaking"))
                            ->GetWidget()
                            ->parentWidget()
                            ->parentWidget())
      side->grab().save(QDir(dir).filePath(QStringLiteral("speaking_lists_%1.png").arg(lang)));
    frame->Popup();
    w->SeatOf(27)->ShowPopupAt(QPoint(60, 50));
    Drain();
    frame->Popup()->grab().save(
        QDir(dir).filePath(QStringLiteral("speaking_popup_%1.png").arg(lang)));
    frame->Popup()->hide();
    frame.reset();
  }
  CToolkit::SetLanguage(QStringLiteral("en"));
}
