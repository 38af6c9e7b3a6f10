// Renders the meeting window with speakers and requests, and the unit popup, to PNG files in
// English and Chinese when ZEL_SHOT_DIR names a folder (skipped otherwise).
#include <QDir>
#include <QPixmap>
#include <QTest>

#include "MeetingFixture.h"
#include "QtTestEnv.h"
#include "meeting/CAgendarUnitCont.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CListUI.h"
#include "toolkit/CToolkit.h"

using ScreenshotTest = MeetingTest;

TEST_F(ScreenshotTest, MeetingWindowAndPopup) {
  const QString dir = ShotDir();
  if (dir.isEmpty()) GTEST_SKIP() << kNoShotDir;
  CToolkit::LoadTheme();
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
    CToolkit::SetLanguage(lang);
    frame.reset();  // one main frame at a time
    frame = std::make_unique<TestMainFrame>();
    frame->Npar().bytes[NparOffsets::kWorkMode] = 5;
    frame->Npar().bytes[NparOffsets::kModel] = 3;
    frame->SetPresent({22, 40}, false);
    frame->SetLists({3, 12, 27, 501}, {8, 33, 18});
    frame->SetFlag(15, 1);
    frame->Par().center.bytes[CenterParOffsets::kMaxOpenMics] = 4;
    CMeetControl* w = frame->Meet();
    // The small laptop screen first, then full HD (the rest is taken at full HD).
    w->resize(1366, 728);
    auto* list = w->FindControl<CListUI>(QStringLiteral("MtLstMeetList"));
    list->SelectItem(0);
    w->show();
    Drain();
    w->grab().save(QDir(dir).filePath(QStringLiteral("meeting_1366_%1.png").arg(lang)));
    w->resize(1920, 1040);
    Drain();
    w->grab().save(QDir(dir).filePath(QStringLiteral("meeting_%1.png").arg(lang)));
    w->SeatMap()->grab().save(QDir(dir).filePath(QStringLiteral("hall_%1.png").arg(lang)));
    // The keyboard focus as an operator sees it: on a seat (walked to with the arrows), on a
    // button and on a combo.
    w->activateWindow();
    if (QTest::qWaitForWindowActive(w)) {
      w->SeatOf(1)->setFocus(Qt::TabFocusReason);
      QTest::keyClick(w->SeatOf(1), Qt::Key_Right);
      Drain();
      w->grab().save(QDir(dir).filePath(QStringLiteral("meeting_focus_seat_%1.png").arg(lang)));
      w->FindControl(QStringLiteral("MtBtnStartMeet"))->SetFocus();
      Drain();
      w->grab().save(QDir(dir).filePath(QStringLiteral("meeting_focus_button_%1.png").arg(lang)));
      w->FindControl(QStringLiteral("MtCobMeetMode"))->SetFocus();
      Drain();
      w->grab().save(QDir(dir).filePath(QStringLiteral("meeting_focus_combo_%1.png").arg(lang)));
      w->FindControl(QStringLiteral("MtLstSpeaking"))->SetFocus();
      Drain();
      w->grab().save(QDir(dir).filePath(QStringLiteral("meeting_focus_list_%1.png").arg(lang)));
      w->setFocus();
    }

    CAgendarUnitCont* popup = frame->Popup();
    CUnitAgendarMem* seat = w->SeatOf(12);
    seat->ShowPopupAt(QPoint(60, 50));
    Drain();
    w->grab().save(QDir(dir).filePath(QStringLiteral("meeting_popup_%1.png").arg(lang)));
    popup->grab().save(QDir(dir).filePath(QStringLiteral("popup_%1.png").arg(lang)));
    popup->hide();
    if (auto* tabs = w->FindControl<CTabLayoutUI>(QStringLiteral("meetcontswitch"))) {
      tabs->SelectItem(1);
      Drain();
      w->grab().save(QDir(dir).filePath(QStringLiteral("cameras_%1.png").arg(lang)));
      tabs->SelectItem(0);
    }
    frame.reset();
  }
  CToolkit::SetLanguage(QStringLiteral("en"));
}
