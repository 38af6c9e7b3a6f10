// The configuration dialog and the batch placement.
#include "HallFixture.h"
#include "QtTestEnv.h"
#include "comm/WindowMessages.h"
#include "hall/CMeetHallCfgDlg.h"
#include "meeting/SeatText.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CEditUI.h"

// A seat is 60 by 60, so a column or row takes 60 plus the spacing. At spacing 2 the eighth seat
// of a row starts at 2 + 7 * 62 and the second row at 2 + 62 = 64. Twenty chairmen are cut to 12,
// which leaves four in the second row. Ten seats at spacing 10 need 10 + 10 * 70 = 710, more than
// the 600 given, so the hall widens and the new size is posted.
TEST_F(HallTest, BatchPlacement) {
  const struct {
    const char* what;
    HallBatchSettings s;
    int hallWidth;
    int placed;
    QSize hall;
    QPoint first, last;
    bool sizePosted;
  } cases[] = {
      {"defaults", {}, 800, 16, {800, 600}, {2, 2}, {2 + 7 * 62, 64}, false},
      {"20 chairmen",
       {20, 8, 2, 2, kUnitChairman},
       800,
       12,
       {800, 600},
       {2, 2},
       {2 + 3 * 62, 64},
       false},
      {"10 per row, spacing 10",
       {10, 10, 10, 10, 0},
       600,
       10,
       {710, 600},
       {10, 10},
       {10 + 9 * 70, 10},
       true},
      {"nothing per row", {10, 0, 2, 2, 0}, 800, 0, {800, 600}, {}, {}, false},
  };
  for (const auto& c : cases) {
    Destroy();
    frame->posted.clear();
    frame->Par().hallWidth = uint16_t(c.hallWidth);
    frame->Par().hallHeight = 600;
    EXPECT_EQ(Page().RunBatch(c.s), c.placed) << c.what;
    EXPECT_EQ(QSize(frame->Par().hallWidth, frame->Par().hallHeight), c.hall) << c.what;
    bool posted = false;
    for (const auto& p : frame->posted) posted |= p.message == UM_HALL_SIZE;
    EXPECT_EQ(posted, c.sizePosted) << c.what;
    const auto seats = Container()->Seats();
    ASSERT_EQ(int(seats.size()), c.placed) << c.what;
    // front() and back() need at least one seat, and the case with nothing per row has none.
    if (seats.empty()) continue;
    EXPECT_EQ(seats.front()->SeatRect(), QRect(c.first, QSize(60, 60))) << c.what;
    EXPECT_EQ(seats.back()->SeatRect().topLeft(), c.last) << c.what;
  }
  // A second batch goes below the first; the hall grows to hold it.
  Destroy();
  Page().RunBatch({16, 8, 2, 2, 0});
  HallBatchSettings more{100, 10, 2, 2, 0};
  EXPECT_EQ(Page().RunBatch(more), 100);
  // Index 16 is the first seat of the second batch. The first batch ends at 64 + 60 = 124, and
  // this one starts one spacing lower.
  EXPECT_EQ(Container()->Seats()[16]->SeatRect().topLeft(), QPoint(2, 124 + 2));
  EXPECT_EQ(frame->Par().hallHeight, 2 + 10 * 62 + 124);
  EXPECT_EQ(RecordQString(Container()->Seats()[16]->Seat().label), QStringLiteral("17"));
  EXPECT_EQ(Container()->Seats()[16]->GetAddress(), 17);
}

TEST_F(HallTest, PlanCutsTheBatchToTheFreeAddresses) {
  // Chairmen have 12 addresses and delegates 500. The second argument is the number already used,
  // so 600 delegates with 100 used are cut to 400.
  EXPECT_EQ(PlanBatch({20, 8, 2, 2, kUnitChairman}, 0, 0).seats, 12);
  // The height follows the cut: 12 seats at eight per row take two rows, where 20 would take
  // three.
  EXPECT_EQ(PlanBatch({20, 8, 2, 2, kUnitChairman}, 0, 0).neededHeight, 2 + 2 * 62);
  EXPECT_EQ(PlanBatch({20, 8, 2, 2, kUnitChairman}, 12, 0).seats, 0);
  EXPECT_EQ(PlanBatch({600, 8, 2, 2, kUnitDelegate}, 100, 0).seats, 400);
  EXPECT_EQ(PlanBatch({5, 8, 2, 2, 3}, 0, 0).seats, 0);
}

// run carries the settings from one dialog to the next. The first pass types 24 and cancels; the
// second must open showing 24, then types abc and adds.
TEST_F(HallTest, DialogKeepsTypedValuesWhenCancelled) {
  HallBatchSettings run;
  for (bool cancel : {true, false}) {
    CMeetHallCfgDlg dlg(&run);
    dlg.SetParentResource(CWinImpComm::MainResource());
    ASSERT_TRUE(dlg.Create(nullptr, QString(), WindowKind::Dialog));
    Drain();
    auto* count = dlg.FindControl<CEditUI>(QStringLiteral("mthlcfg_edt_mic_num"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetText(), QString::number(run.count));
    count->SetText(cancel ? QStringLiteral("24") : QStringLiteral("abc"));
    dlg.SendNotify(count, QStringLiteral("textchanged"));
    auto* chair = dlg.FindControl<COptionUI>(QStringLiteral("mthlcfg_opt_chair"));
    chair->Selected(true);
    Drain();
    // The interpreter option needs a central unit of model 2.
    EXPECT_FALSE(dlg.FindControl(QStringLiteral("mthlcfg_opt_drago"))->IsVisible());
    dlg.SendNotify(dlg.FindControl(cancel ? QStringLiteral("mthlcfg_btn_cancel")
                                          : QStringLiteral("mthlcfg_btn_add")),
                   QStringLiteral("click"));
    EXPECT_EQ(dlg.GetCloseCode(), cancel ? CMeetHallCfgDlg::kCancel : CMeetHallCfgDlg::kAdd);
    run = dlg.Settings();
    EXPECT_EQ(run.kind, kUnitChairman);
    EXPECT_EQ(run.count, cancel ? 24 : 0);  // not a number: 0
    dlg.Destroy();
  }
  // An interpreter kind without interpreter units falls back to delegates.
  HallBatchSettings interp{4, 4, 2, 2, kUnitInterpreter};
  CMeetHallCfgDlg dlg(&interp);
  dlg.SetParentResource(CWinImpComm::MainResource());
  ASSERT_TRUE(dlg.Create(nullptr, QString(), WindowKind::Dialog));
  Drain();
  // No button has been pressed: the kind is already corrected once the dialog is open.
  EXPECT_EQ(dlg.Settings().kind, kUnitDelegate);
  EXPECT_TRUE(dlg.FindControl<COptionUI>(QStringLiteral("mthlcfg_opt_dele"))->IsSelected());
  dlg.Destroy();
}
