// Interpreter seats (units 513..528) drawn in the hall editor are kept beside the parameter
// block: they come back in the editor and at the next start, show on the live map and travel
// in seat layout files.
#include <QDir>
#include <QTemporaryDir>

#include "HallFixture.h"
#include "QtTestEnv.h"
#include "data/CMeetDatabase.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/SeatText.h"

class InterpreterSeatTest : public HallTest {
 protected:
  void SetUp() override {
    HallTest::SetUp();
    frame->Database().InterpreterSeats().Clear();  // the shared database of this process
  }
  void TearDown() override {
    frame->Database().InterpreterSeats().Clear();
    HallTest::TearDown();
  }
  bool EditorHas(int address) {
    for (CUnitMeetLayoutCanDrag* s : Container()->Seats())
      if (s->GetAddress() == address) return true;
    return false;
  }
};

TEST_F(InterpreterSeatTest, AreKeptShownAndCarriedInSeatFiles) {
  Add(QRect(10, 10, 60, 60));
  CUnitMeetLayoutCanDrag* booth = Add(QRect(200, 10, 60, 60), kUnitInterpreter);
  const int address = booth->GetAddress();
  ASSERT_GE(address, kFirstInterpreterAddress);
  ASSERT_LE(address, kLastInterpreterAddress);
  const QString label = RecordQString(booth->Seat().label);
  frame->dialogs.calls.clear();
  Page().Save();
  EXPECT_EQ(frame->dialogs.Last("message"), nullptr) << "nothing was left unsaved";

  // The editor made again from what was saved, and the live map.
  Destroy();
  EXPECT_TRUE(EditorHas(address));
  CMeetControl* meet = frame->Meet();
  meet->show();
  Drain();
  ASSERT_NE(meet->SeatOf(address), nullptr) << "the live map shows the booth";

  // The next start reads the file as a backup of it has it.
  QTemporaryDir dir;
  const std::string copy = QDir(dir.path()).filePath(QStringLiteral("copy.acs")).toStdString();
  ASSERT_TRUE(frame->Database().Backup(copy));
  {
    CMeetDatabase again;
    again.SetSettingsPath(QDir(dir.path()).filePath(QStringLiteral("none.ini")).toStdString());
    again.Open(copy);
    ASSERT_TRUE(again.IsOpen());
    EXPECT_EQ(int(again.InterpreterSeats().Seat(address).address), address);
    EXPECT_EQ(RecordQString(again.InterpreterSeats().Seat(address).label), label);
    again.Close();
  }

  // Out in a seat layout file and back into a hall without it.
  const QString file = QDir(dir.path()).filePath(QStringLiteral("booths.mtseat"));
  ASSERT_TRUE(Page().ExportSeatFile(file));
  Page().SelectAll();
  Page().DeleteSelected();
  Page().Save();
  EXPECT_FALSE(EditorHas(address));
  EXPECT_EQ(int(frame->Database().InterpreterSeats().Seat(address).address), 0);
  ASSERT_TRUE(Page().ImportSeatFile(file));
  EXPECT_TRUE(EditorHas(address));
  EXPECT_EQ(RecordQString(frame->Database().InterpreterSeats().Seat(address).label), label);
}
