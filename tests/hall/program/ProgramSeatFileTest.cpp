// The whole program, twice: a hall with its pictures drawn on one installation and exported as
// a seat layout file; the picture files deleted; the file imported on a fresh installation,
// where the editor and the meeting window show the same hall, members are seated on the
// seating page by dragging and by number, and the live seat map shows them.
#include <gtest/gtest.h>

#include <QDir>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <cstring>

#include "ShellHarness.h"
#include "app/controls/CListTextElementDragUI.h"
#include "comm/WindowMessages.h"
#include "data/HallSnapshot.h"
#include "hall/CPremeetHall.h"
#include "hall/CPremeetHallContainerUI.h"
#include "hall/CPremeetHallPage1.h"
#include "hall/CPremeetHallPage2.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarBase.h"
#include "meeting/CUnitAgendarMem.h"
#include "hall/SeatLayoutFile.h"
#include "meeting/SeatText.h"
#include "program/WorkWindows.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CListUI.h"
#include "toolkit/CPictureCache.h"

namespace {

// Delivers one left-button event to w at once through sendEvent, so its handlers have run when the
// call returns. pos is in w's own coordinates and the screen position is derived from it. buttons
// is what is held after the event: LeftButton for press and move, NoButton for release.
void SendMouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::LeftButton, buttons,
                Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

// Writes a picture of one solid colour and returns its path. PNG is lossless, so any single pixel
// read back later must match the colour exactly.
QString Picture(const QString& path, QColor colour) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(colour);
  EXPECT_TRUE(image.save(path, "PNG"));
  return path;
}

// Borrowed pointers to windows of one harness; they must not be used after that harness is gone.
struct Windows {
  CPremeetHall* hall = nullptr;
  CMeetControl* meet = nullptr;
};

// Opens the meeting window directly and the hall window by its rail button, then waits until each
// has built its seat area. Because it returns a value it can only use EXPECT, so after a failure
// the caller goes on; the && keeps a null window from being dereferenced in the waits.
Windows OpenWindows(ShellHarness& h) {
  Windows w;
  EXPECT_TRUE(h.frame->OpenWorkWindow(WorkSlot::Meet, true));
  w.meet = dynamic_cast<CMeetControl*>(h.frame->WorkWindow(WorkSlot::Meet));
  EXPECT_TRUE(w.meet && WaitFor([&] { return w.meet->SeatMap() != nullptr; }));
  h.frame->SendNotify(h.frame->FindControl(QStringLiteral("btn_hall_manage")),
                      QStringLiteral("click"));
  w.hall = dynamic_cast<CPremeetHall*>(h.frame->WorkWindow(WorkSlot::Hall));
  EXPECT_TRUE(w.hall && WaitFor([&] { return w.hall->Page1().Container() != nullptr; }));
  return w;
}

void Click(CPremeetHall* hall, const char* name) {
  hall->SendNotify(hall->FindControl(QString::fromLatin1(name)), QStringLiteral("click"));
}

}  // namespace

TEST(ProgramHall, SeatFileCarriesTheHallToAFreshInstallation) {
  RegisterWorkWindows();
  // Declared outside the block below so that the exported file outlives the first installation.
  QTemporaryDir files;
  const QString seatFile = QDir(files.path()).filePath(QStringLiteral("plenary.mtseat"));
  QString background, seatPicture;
  std::vector<_tagSeatProp> exported;
  std::vector<QRect> editorRects;
  {
    // Declared before the harness, so it is destroyed after it: the picture files exist while the
    // first installation runs and vanish at the closing brace.
    QTemporaryDir pictures;
    background =
        Picture(QDir(pictures.path()).filePath(QStringLiteral("stage.png")), QColor(30, 60, 90));
    seatPicture =
        Picture(QDir(pictures.path()).filePath(QStringLiteral("gold.png")), QColor(200, 160, 20));
    ShellHarness a;
    a.script = {ShellHarness::Confirm};
    ASSERT_TRUE(a.Start());
    Windows w = OpenWindows(a);
    CPremeetHallPage1& page = w.hall->Page1();
    // The starting hall is emptied first, so the two batches below make exactly 24 + 2 = 26 seats,
    // the number checked after the import.
    page.SelectAll();
    page.DeleteSelected();
    ASSERT_EQ(page.RunBatch({24, 12, 6, 6, kUnitDelegate}), 24);
    ASSERT_EQ(page.RunBatch({2, 12, 6, 6, kUnitChairman}), 2);
    ASSERT_TRUE(page.SetBackground(background));
    page.Seats()[0]->SetStatePicture(kSeatNormal, seatPicture);
    Click(w.hall, "mthl_btn_saving_data");
    // The answer has no suffix, yet plenary.mtseat is expected on disk: the export has to add it.
    a.dialogs.fileAnswers = {QDir(files.path()).filePath(QStringLiteral("plenary"))};
    Click(w.hall, "mthl_btn_seat_export");
    ASSERT_TRUE(QFileInfo::exists(seatFile));
    // Seats are kept from index 1, the copy from index 0, so address a is at exported[a - 1].
    // Records and rectangles are copied here because the first harness ends with this block.
    exported.assign(a.frame->Par().seats + 1, a.frame->Par().seats + 1 + kMaxUnitAddress);
    for (CUnitMeetLayoutCanDrag* s : page.Seats()) editorRects.push_back(s->geometry());
  }
  // On the other installation none of the picture files exist.
  ASSERT_FALSE(QFileInfo::exists(background));
  // The cache is shared by the whole process, so pictures loaded by the first installation could
  // still be served from it and hide a failed import.
  CPictureCache::Instance().Invalidate(background);
  CPictureCache::Instance().Invalidate(seatPicture);

  ShellHarness b;
  b.script = {ShellHarness::Confirm};
  ASSERT_TRUE(b.Start());
  Windows w = OpenWindows(b);
  b.dialogs.fileAnswers = {seatFile};
  Click(w.hall, "mthl_btn_seat_import");
  ASSERT_TRUE(WaitFor([&] { return w.meet->Seats().size() == 26u; }, 10000));

  // The pictures came under the layout's own name space, and the seats name them so.
  const QString storedBackground = SeatFilePictureName(background);
  const QString storedSeatPicture = SeatFilePictureName(seatPicture);
  // The expected records get the new name wherever a state used gold.png. Without this the byte
  // comparison below would fail on seat 0, whose normal state still names the old path.
  for (_tagSeatProp& s : exported)
    for (_tagSeatStateEntry& st : s.states)
      if (RecordQString(st.picture) == seatPicture) SetRecordText(st.picture, storedSeatPicture);

  // The editor: the same records and places, the background and the seat picture by name.
  CPremeetHallPage1& page = w.hall->Page1();
  ASSERT_EQ(page.Seats().size(), 26u);
  // Runs over every address, not just the 26 drawn, so a stray or missing record at an unused
  // address fails too.
  for (int a = 1; a <= kMaxUnitAddress; ++a)
    ASSERT_EQ(
        std::memcmp(&exported[std::size_t(a - 1)], &b.frame->Par().seats[a], sizeof(_tagSeatProp)),
        0)
        << a;
  for (std::size_t i = 0; i < page.Seats().size(); ++i)
    EXPECT_EQ(page.Seats()[i]->geometry(), editorRects[i]) << i;
  EXPECT_EQ(page.Container()->GetBkImage(), storedBackground);
  EXPECT_EQ(page.Seats()[0]->CurrentPicture(), storedSeatPicture);
  // The meeting window: the same seats, storedBackground and pictures.
  ASSERT_TRUE(WaitFor([&] { return w.meet->SeatMap()->GetBkImage() == storedBackground; }));
  // Seats are paired by address, and the stored rectangles are compared rather than the widgets'
  // geometry, since the two windows may draw at different sizes.
  for (CUnitMeetLayoutCanDrag* s : page.Seats()) {
    CUnitAgendarMem* live = w.meet->SeatOf(s->GetAddress());
    ASSERT_NE(live, nullptr) << s->GetAddress();
    EXPECT_EQ(std::memcmp(live->Seat().rect, s->Seat().rect, sizeof s->Seat().rect), 0);
  }
  EXPECT_EQ(w.meet->SeatOf(page.Seats()[0]->GetAddress())->CurrentPicture(), storedSeatPicture);
  // The source files are gone, so the right colours under the stored names can only have come with
  // the layout file.
  EXPECT_EQ(CPictureCache::Instance().Get(storedSeatPicture).toImage().pixelColor(3, 3),
            QColor(200, 160, 20));
  EXPECT_EQ(CPictureCache::Instance().Get(storedBackground).toImage().pixelColor(3, 3),
            QColor(30, 60, 90));

  // Members and an agenda on the new installation, announced as their windows announce them.
  _tagPar& par = b.frame->Par();
  const char* const names[] = {"Ana Lopes",  "Ben Okafor", "Chen Yu",
                               "Dara Quinn", "Eli Novak",  "Fay Tran"};
  // Member records start at 1 and names at 0: member 4 takes names[3], Dara Quinn.
  for (int n = 1; n <= 6; ++n) {
    SetRecordText(par.members[n].number, QString::number(n));
    SetRecordText(par.members[n].name, QString::fromLatin1(names[n - 1]));
  }
  auto agenda = NewRecord<_tagMeetAgendar>();
  agenda->sn.SetUtf8("P-1");
  agenda->name.SetUtf8("Plenary");
  agenda->state = kAgendaNotStarted;
  // The snapshot has to precede Save, which stores the agenda as it stands at that moment.
  SnapshotHall(par, *agenda);
  ASSERT_TRUE(b.frame->Database().Meetings().Save(*agenda));
  // The records were written behind the windows' backs, so the lists fill only once these posted
  // messages are handled; hence the wait for 6 members and 1 agenda.
  b.frame->PostToMain(UM_MEMBERS_CHANGED, 0, 0);
  b.frame->PostToMain(UM_MEETING_AGENDAS_CHANGED, 0, 0);
  CPremeetHallPage2& seating = w.hall->Page2();
  auto* memberList = w.hall->FindControl<CListUI>(QStringLiteral("mthl_lst_member"));
  auto* agendaList = w.hall->FindControl<CListUI>(QStringLiteral("mthl_lst_agendar_meet"));
  ASSERT_TRUE(WaitFor([&] { return memberList->GetCount() == 6 && agendaList->GetCount() == 1; }));

  w.hall->raise();
  w.hall->FindControl<COptionUI>(QStringLiteral("opt_meet_seat"))->Selected(true);
  agendaList->SelectItem(0);
  Drain();
  ASSERT_EQ(seating.ChosenAgenda(), "P-1");
  // One to one first (labels 1..6 get members 1..6), then member 6 dragged onto seat 2.
  Click(w.hall, "mthl_btn_seat_onetoone");
  EXPECT_EQ(RecordQString(seating.SeatOf(4)->Member().name), "Dara Quinn");
  // Item 5 is the sixth row, member 6, Fay Tran.
  auto* row = dynamic_cast<CListTextElementDragUI*>(memberList->GetItemAt(5));
  CUnitAgendarBase* seat2 = seating.SeatOf(2);
  ASSERT_TRUE(row && seat2);
  // After a press Qt keeps sending the moves and the release to the pressed widget, so the row
  // gets all three events and the seat's centre is translated through the screen into the row's
  // coordinates.
  const QPoint over = row->mapFromGlobal(seat2->mapToGlobal(seat2->rect().center()));
  SendMouse(row, QEvent::MouseButtonPress, row->rect().center(), Qt::LeftButton);
  SendMouse(row, QEvent::MouseMove, over, Qt::LeftButton);
  SendMouse(row, QEvent::MouseButtonRelease, over, Qt::NoButton);
  // Dropping on a taken seat swaps the two: one to one had put Ben Okafor on 2 and Fay Tran on 6,
  // and afterwards they have changed places.
  EXPECT_EQ(RecordQString(seat2->Member().name), "Fay Tran");
  EXPECT_EQ(RecordQString(seating.SeatOf(6)->Member().name), "Ben Okafor");
  Click(w.hall, "mthl_btn_seat_saving");

  // The meeting window lists the agenda again (UM_UNITS_CHANGED); the operator opens it there.
  auto* meetings = w.meet->FindControl<CListUI>(QStringLiteral("MtLstMeetList"));
  ASSERT_TRUE(WaitFor([&] { return meetings->GetCount() == 1; }));
  meetings->SelectItem(0);
  // The null test lets the wait go on polling while seat 2 is not there yet.
  ASSERT_TRUE(WaitFor([&] {
    CUnitAgendarMem* s = w.meet->SeatOf(2);
    return s && RecordQString(s->Member().name) == QLatin1String("Fay Tran");
  }));
  EXPECT_EQ(RecordQString(w.meet->SeatOf(6)->Member().name), "Ben Okafor");
  EXPECT_EQ(w.meet->SeatOf(2)->Line1Text(), "Fay Tran");
  ASSERT_TRUE(b.unit.Core().PressMicKey(2));
  EXPECT_TRUE(WaitFor(
      [&] { return w.meet->SeatOf(2) && w.meet->SeatOf(2)->GetState() == kSeatSpeak; }, 10000));

  // The seating page is taken first, while its option is still selected; the layout page needs the
  // switch and a Drain before its picture.
  if (const QString dir = ShotDir(); !dir.isEmpty()) {
    w.hall->grab().save(QDir(dir).filePath(QStringLiteral("program_seating_imported.png")));
    w.hall->FindControl<COptionUI>(QStringLiteral("opt_meet_hall"))->Selected(true);
    Drain();
    w.hall->grab().save(QDir(dir).filePath(QStringLiteral("program_layout_imported.png")));
    w.meet->raise();
    Drain();
    w.meet->grab().save(QDir(dir).filePath(QStringLiteral("program_meeting_imported.png")));
    QFile::copy(seatFile, QDir(dir).filePath(QStringLiteral("plenary.mtseat")));
  }
}
