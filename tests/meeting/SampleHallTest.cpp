// The sample hall generator: what it puts in a new database, and that it never writes over one.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "MeetingFixture.h"
#include "QtTestEnv.h"
#include "data/CMeetDatabase.h"
#include "meeting/SeatText.h"
#include "tools/zel-samplehall/SampleHall.h"

TEST(SampleHallTest, BuildsTheHallMembersAndMeeting) {
  CMeetDatabase db;
  // Opens the fixture's copy through a second database object. Asking for the path is enough to
  // have the hall made, even though this test uses no main frame.
  db.Open(SampleDatabasePath().toStdString());
  ASSERT_TRUE(db.IsOpen());
  const _tagPar& par = db.Par();
  int seats = 0;
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    const _tagSeatProp& s = par.seats[a];
    if (!s.IsPlaced()) continue;
    ++seats;
    EXPECT_EQ(s.address, a);
    EXPECT_EQ(s.kind, a > 500 ? kUnitChairman : kUnitDelegate);
    // rect holds left, top, right and bottom, so elements 2 and 3 are edges and compare directly
    // with the hall's size.
    EXPECT_LE(s.rect[2], par.hallWidth);
    EXPECT_LE(s.rect[3], par.hallHeight);
    const _tagUnitSlot& slot = par.defaultAgenda.slots[a];
    EXPECT_FALSE(slot.member.name.Empty()) << a;
    EXPECT_TRUE(db.Photos().Exists(slot.member.photo.Utf8())) << a;
  }
  // Delegates 1 to 40 and the two chairmen 501 and 502 make 42.
  EXPECT_EQ(seats, 42);
  // Chairmen sit in front of (above) every delegate row.
  EXPECT_LT(par.seats[501].rect[3], par.seats[1].rect[1]);
  EXPECT_TRUE(db.Photos().Exists(RecordQString(par.hallBackground).toStdString()));
  EXPECT_EQ(par.ip[0], 127);
  EXPECT_EQ(par.ip[3], 1);
  EXPECT_EQ(par.interfaceIndex, 1);
  EXPECT_EQ(RecordQString(par.interfaceText), QStringLiteral("TCP/IP"));

  auto meeting = NewRecord<_tagMeetAgendar>();
  // The assert stops the test before an unloaded record is read. Seat 12 then stands for the rest:
  // the stored meeting must name the same member there as the default agenda.
  ASSERT_TRUE(db.Meetings().Load(std::string_view(samplehall::kMeetingSerial), *meeting));
  EXPECT_TRUE(meeting->slots[12].member.name.Equals(par.defaultAgenda.slots[12].member.name.Str()));
  db.Close();
}

TEST(SampleHallTest, NeverWritesOverAnExistingFile) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("Zel.acs"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a database");
  // Closing flushes the text to disk, so the generator meets a file with real content.
  f.close();
  std::string message;
  EXPECT_EQ(CreateSampleHallDatabase(path.toStdString(), SampleHallOptions{}, &message), 0);
  EXPECT_NE(message.find("exists"), std::string::npos);
  QFile again(path);
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  // The whole content is compared, so a file that was emptied or partly overwritten would fail
  // here too.
  EXPECT_EQ(again.readAll(), QByteArray("not a database"));
}
