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
  db.open(SampleDatabasePath().toStdString());
  ASSERT_TRUE(db.isOpen());
  const _tagPar& par = db.par();
  int seats = 0;
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    const _tagSeatProp& s = par.seats[a];
    if (!s.isPlaced()) continue;
    ++seats;
    EXPECT_EQ(s.address, a);
    EXPECT_EQ(s.kind, a > 500 ? kUnitChairman : kUnitDelegate);
    EXPECT_LE(s.rect[2], par.hallWidth);
    EXPECT_LE(s.rect[3], par.hallHeight);
    const _tagUnitSlot& slot = par.defaultAgenda.slots[a];
    EXPECT_FALSE(slot.member.name.empty()) << a;
    EXPECT_TRUE(db.photos().exists(slot.member.photo.utf8())) << a;
  }
  EXPECT_EQ(seats, 42);
  // Chairmen sit in front of (above) every delegate row.
  EXPECT_LT(par.seats[501].rect[3], par.seats[1].rect[1]);
  EXPECT_TRUE(db.photos().exists(RecordQString(par.hallBackground).toStdString()));
  EXPECT_EQ(par.ip[0], 127);
  EXPECT_EQ(par.ip[3], 1);
  EXPECT_EQ(par.interfaceIndex, 1);
  EXPECT_EQ(RecordQString(par.interfaceText), QStringLiteral("TCP/IP"));

  auto meeting = NewRecord<_tagMeetAgendar>();
  ASSERT_TRUE(db.meetings().load(std::string_view(samplehall::kMeetingSerial), *meeting));
  EXPECT_TRUE(meeting->slots[12].member.name.equals(par.defaultAgenda.slots[12].member.name.str()));
  db.close();
}

TEST(SampleHallTest, NeverWritesOverAnExistingFile) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("Zel.acs"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a database");
  f.close();
  std::string message;
  EXPECT_EQ(CreateSampleHallDatabase(path.toStdString(), SampleHallOptions{}, &message), 0);
  EXPECT_NE(message.find("exists"), std::string::npos);
  QFile again(path);
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_EQ(again.readAll(), QByteArray("not a database"));
}
