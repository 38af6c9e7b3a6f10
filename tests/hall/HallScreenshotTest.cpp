// Renders the hall editor with 100 seats, its property panel and the batch dialog to PNG files
// in English and Chinese when ZEL_SHOT_DIR names a folder (skipped otherwise).
#include <QDir>
#include <QPixmap>

#include "HallFixture.h"
#include "QtTestEnv.h"
#include "comm/WindowMessages.h"
#include "hall/CMeetHallCfgDlg.h"
#include "hall/CPremeetHallPage2.h"
#include "meeting/CUnitAgendarBase.h"
#include "meeting/SeatText.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CListUI.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CToolkit.h"

// Each language gets a full pass with its own window and file names, so the pictures can be
// compared side by side. Apart from the dialog's creation nothing is asserted: the output is meant
// to be looked at.
TEST_F(HallTest, Screenshots) {
  const QString dir = ShotDir();
  if (dir.isEmpty()) GTEST_SKIP() << kNoShotDir;
  CToolkit::LoadTheme();
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
    CToolkit::SetLanguage(lang);
    // The old window goes after the language switch and before the hall size is set. The next
    // Page() call then builds a new one with the right texts and the 900 x 700 hall.
    Destroy();
    frame->Par().hallWidth = 900;
    frame->Par().hallHeight = 700;
    Page().SetGridSize(20);
    Page().SetSnapToGrid(true);
    Page().RunBatch({90, 10, 20, 8, kUnitDelegate});
    // Ten chairmen stay below the limit of twelve and bring the hall to 100 seats.
    Page().RunBatch({10, 10, 20, 16, kUnitChairman});
    auto seats = Container()->Seats();
    // One of the delegates is selected so that the property panel has a seat to show.
    seats[12]->SetSelected(true);
    Page().Save();              // its note shows beside Save
    Hall()->resize(1280, 720);  // the smallest screens the window is meant for
    Drain();
    Hall()->grab().save(QDir(dir).filePath(QStringLiteral("hall_editor_1280_%1.png").arg(lang)));
    Hall()->resize(1440, 860);
    Drain();
    Hall()->grab().save(QDir(dir).filePath(QStringLiteral("hall_editor_1440_%1.png").arg(lang)));
    Hall()->resize(1920, 1040);
    Drain();
    Hall()->grab().save(QDir(dir).filePath(QStringLiteral("hall_editor_%1.png").arg(lang)));
    if (CControlUI* panel = Hall()->FindControl(QStringLiteral("mthl_property_panel")))
      panel->GetWidget()->grab().save(
          QDir(dir).filePath(QStringLiteral("hall_panel_%1.png").arg(lang)));
    // Several seats selected by a marquee: the panel is cleared.
    Container()->SelectInside(QRect(QPoint(0, 0), QPoint(300, 160)));
    Drain();
    Hall()->grab().save(QDir(dir).filePath(QStringLiteral("hall_editor_marquee_%1.png").arg(lang)));
    // The seating page with the sample meeting: its hall, members on the seats, one seat left
    // empty by a swap, and the seats of one delegation filtered.
    if (auto* opt = Hall()->FindControl<COptionUI>(QStringLiteral("opt_meet_seat")))
      opt->Selected(true);
    CPremeetHallPage2& seating = Hall()->Page2();
    Hall()->SendMessage(UM_MEETING_AGENDAS_CHANGED);
    // The first meeting is selected only when the list has rows; without any the pictures are
    // still taken.
    if (auto* list = Hall()->FindControl<CListUI>(QStringLiteral("mthl_lst_agendar_meet"));
        list && list->GetCount() > 0)
      list->SelectItem(0);
    Drain();
    // Finds the outermost right and bottom edges, so that the hall can be cut to the seats with a
    // margin of 40. Without seats both stay 0 and the hall becomes 40 x 40.
    int right = 0, bottom = 0;
    for (CUnitAgendarBase* seat : seating.Seats()) {
      right = std::max<int>(right, seat->Seat().rect[2]);
      bottom = std::max<int>(bottom, seat->Seat().rect[3]);
    }
    Page().SetHallSize(right + 40, bottom + 40);
    Drain();
    if (CUnitAgendarBase* seat = seating.SeatOf(3)) seating.PlaceMember(seat, 1);
    if (auto* members = Hall()->FindControl<CListUI>(QStringLiteral("mthl_lst_member")))
      members->SelectItem(2);
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1040)}) {
      Hall()->resize(size);
      Drain();
      Hall()->grab().save(
          QDir(dir).filePath(QStringLiteral("hall_seating_%1_%2.png").arg(size.width()).arg(lang)));
    }
    if (auto* field = Hall()->FindControl<CComboUI>(QStringLiteral("mthl_cob_filter")))
      field->SelectItem(1);
    if (auto* text = Hall()->FindControl<CEditUI>(QStringLiteral("mthl_edt_filter"))) {
      const auto shown = seating.Seats();
      // Filtering by the delegation of the first seat's member ensures a match whatever the sample
      // data holds. With no seats the text stays empty, since front() needs an element.
      text->SetText(shown.empty() ? QString() : RecordQString(shown.front()->Member().delegation));
    }
    // The field and the text are set first, because the click is what starts the filter.
    Hall()->SendNotify(Hall()->FindControl(QStringLiteral("mthl_btn_start_filter")),
                       QStringLiteral("click"));
    Drain();
    Hall()->grab().save(
        QDir(dir).filePath(QStringLiteral("hall_seating_filtered_%1.png").arg(lang)));
    Hall()->resize(1440, 860);

    // Works on the run settings shared with the editor, not on a set of its own. The resource is
    // handed over before Create().
    CMeetHallCfgDlg dlg(&HallBatchSettings::RunSettings());
    dlg.SetParentResource(CWinImpComm::MainResource());
    ASSERT_TRUE(dlg.Create(nullptr, QString(), WindowKind::Dialog));
    dlg.show();
    Drain();
    dlg.grab().save(QDir(dir).filePath(QStringLiteral("hall_batch_%1.png").arg(lang)));
    // Closed within the pass, so that the next language starts with a new dialog.
    dlg.Destroy();
  }
  // The language outlives this test, and others compare English texts such as the note shown after
  // saving.
  CToolkit::SetLanguage(QStringLiteral("en"));
}
