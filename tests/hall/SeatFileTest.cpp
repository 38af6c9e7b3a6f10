// Seat layout files: what an export writes (read back with the plain database layer and the
// sqlite3 shell), a round trip with pictures whose files are gone on the importing side, and
// the files an import refuses without touching the hall.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <sys/stat.h>

#include "Ado/CAdoBase.h"
#include "HallFixture.h"
#include "QtTestEnv.h"
#include "comm/WindowMessages.h"
#include "data/RecordDefaults.h"
#include "hall/CPremeetHallPage2.h"
#include "hall/SeatLayoutFile.h"
#include "meeting/SeatText.h"
#include "toolkit/CPictureCache.h"

namespace {

int CountPosted(const TestMainFrame& f, uint32_t message) { return f.CountPosted(message); }

// The file opened as anyone would: a plain SQLite database, no key.
struct PlainFile {
  // The constructor cannot report a failure itself; it keeps the result of Connect() in ok, which
  // a test checks before it relies on the contents.
  explicit PlainFile(const QString& path) {
    db.SetPassword(std::string());
    ok = db.Connect(path.toStdString(), kAdoQuiet);
  }
  // Returns -1 when the query fails, so that a missing table is told apart from an empty one,
  // which gives 0.
  long Rows(const char* table) {
    return db.Open(std::string("SELECT * FROM ") + table) ? db.RecordCount() : -1;
  }
  CAdoBase db;
  bool ok = false;
};

// Returns the path so that a call can stand in an initializer. The check is an EXPECT because a
// gtest ASSERT can only be used in a function that returns void.
QString MakePicture(const QString& path, QColor colour) {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(colour);
  EXPECT_TRUE(image.save(path, "PNG"));
  return path;
}

}  // namespace

// Each test gets its own temporary folder, removed together with the fixture, so the files of one
// test cannot be found by another.
class SeatFileTest : public HallTest {
 protected:
  QString PathOf(const QString& name) const { return QDir(dir.path()).filePath(name); }
  // A small hall: three delegates and a chairman.
  void DrawHall() {
    // The tests below count on the addresses that result: 1, 2 and 3 for the delegates and 501 for
    // the chairman. Save() then brings the seats into the parameter block, which is what the tests
    // compare the files with.
    Add(QRect(10, 10, 60, 60));
    Add(QRect(80, 10, 60, 60));
    Add(QRect(150, 10, 60, 60));
    Add(QRect(300, 200, 70, 70), kUnitChairman);
    Page().Save();
  }
  QTemporaryDir dir;
};

TEST_F(SeatFileTest, ExportWithoutPicturesHas512SeatRowsAndNoPictures) {
  DrawHall();
  // Over a file that is not a seat file at all: it is replaced whole. The name gets the suffix.
  QFile old(PathOf("hall.mtseat"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write(QByteArray(9000, 'x'));
  old.close();
  // The answer is queued before the click because the click itself runs the file dialog and takes
  // the answer from this list.
  frame->dialogs.fileAnswers = {PathOf("hall")};
  Hall()->SendNotify(Hall()->FindControl(QStringLiteral("mthl_btn_seat_export")),
                     QStringLiteral("click"));
  ASSERT_EQ(frame->dialogs.Last("save")->file.title,
            Hall()->GetText(QStringLiteral("main_txt_save")));
  EXPECT_EQ(frame->dialogs.Last("message")->text,
            Hall()->GetText(QStringLiteral("main_txt_exec_ok")));

  QFile written(PathOf("hall.mtseat"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // A plain SQLite file begins with a 16 byte header, the text compared here and a closing zero
  // byte. The comparison covers the 15 characters before that zero.
  EXPECT_TRUE(written.read(16).startsWith("SQLite format 3")) << "not encrypted";
  written.close();
  PlainFile file(PathOf("hall.mtseat"));
  ASSERT_TRUE(file.ok);
  // Four seats are drawn, yet there is a row for each address from 1 to 512, used or not.
  EXPECT_EQ(file.Rows("UnitProp"), 512);
  EXPECT_EQ(file.Rows("Back"), 1);
  EXPECT_EQ(file.Rows("Bmp"), 0);
  ASSERT_TRUE(file.db.Open("SELECT * FROM Back"));
  int32_t w = 0, h = 0;
  file.db.MoveFirst();
  file.db.Recordset()->GetInt("nWidth", w);
  file.db.Recordset()->GetInt("nHeight", h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  // Row of address 501 holds the chairman's record, byte for byte; an empty address zeros.
  for (const int address : {2, 501, 7}) {
    // nInx is the seat's address, and the same number indexes the seats in the parameter block.
    // The comparison covers the whole record and not just the fields a seat shows, so a byte lost
    // or changed anywhere in it fails the test.
    ASSERT_TRUE(
        file.db.Open("SELECT * FROM UnitProp WHERE nInx = ?", {AdoParam(int64_t(address))}));
    file.db.MoveFirst();
    _tagSeatProp stored{};
    ASSERT_TRUE(file.db.Recordset()->ReadBlob("Ut", &stored, sizeof stored));
    EXPECT_EQ(std::memcmp(&stored, &frame->Par().seats[address], sizeof stored), 0) << address;
  }
  // The connection is closed first so that the shell reads a file this process no longer holds
  // open.
  file.db.Close();

  // The sqlite3 shell, as someone on another machine would look at it.
  QProcess shell;
  shell.start(
      QStringLiteral("sqlite3"),
      {PathOf("hall.mtseat"),
       QStringLiteral("SELECT count(*), min(nInx), max(nInx), min(length(Ut)) FROM UnitProp;")});
  // The shell is optional: where it is not installed, waitForFinished() returns false and the
  // check is skipped. The expected line reads as 512 rows, lowest index 1, highest index 512, and
  // a shortest record of 3314 bytes.
  if (shell.waitForFinished(10000) && shell.exitCode() == 0) {
    EXPECT_EQ(shell.readAllStandardOutput().trimmed(), QByteArray("512|1|512|3314"));
  }
  EXPECT_FALSE(SeatFileTempLeftBehind());
}

TEST_F(SeatFileTest, PicturesTravelUnderTheirNamesAndTheHallComesBackTheSame) {
  QTemporaryDir pictures;
  const QString back = MakePicture(QDir(pictures.path()).filePath(QStringLiteral("stage.png")),
                                   QColor(10, 120, 200));
  const QString seatPic =
      MakePicture(QDir(pictures.path()).filePath(QStringLiteral("red.png")), QColor(220, 20, 20));
  DrawHall();
  ASSERT_TRUE(Page().SetBackground(back));
  auto seats = Container()->Seats();
  seats[0]->SetStatePicture(kSeatNormal, seatPic);
  seats[1]->SetStatePicture(kSeatSpeak, seatPic);
  Page().Save();
  ASSERT_TRUE(Page().ExportSeatFile(PathOf("pictures.mtseat")));
  std::vector<_tagSeatProp> before(frame->Par().seats + 1,
                                   frame->Par().seats + 1 + kMaxUnitAddress);
  {
    PlainFile file(PathOf("pictures.mtseat"));
    EXPECT_EQ(file.Rows("Bmp"), 2) << "the background and one row for the picture two seats use";
  }

  // The other installation: the picture files do not exist there, the hall is another one.
  pictures.remove();
  CPictureCache::Instance().Invalidate(back);
  CPictureCache::Instance().Invalidate(seatPic);
  Page().ClearBackground();
  Page().SelectAll();
  Page().DeleteSelected();
  Add(QRect(500, 500, 60, 60));
  Page().SetHallSize(640, 480);
  Page().Save();
  frame->posted.clear();

  frame->dialogs.fileAnswers = {PathOf("pictures.mtseat")};
  Hall()->SendNotify(Hall()->FindControl(QStringLiteral("mthl_btn_seat_import")),
                     QStringLiteral("click"));
  EXPECT_EQ(frame->dialogs.Last("open")->file.title,
            Hall()->GetText(QStringLiteral("main_txt_open")));
  ASSERT_EQ(Container()->Seats().size(), 4u);
  // The layout's pictures come under a name space of their own; the seats name them so.
  const QString storedBack = SeatFilePictureName(back),
                storedSeatPic = SeatFilePictureName(seatPic);
  for (_tagSeatProp& s : before)
    for (_tagSeatStateEntry& st : s.states)
      if (RecordQString(st.picture) == seatPic) SetRecordText(st.picture, storedSeatPic);
  for (int a = 1; a <= kMaxUnitAddress; ++a)
    ASSERT_EQ(
        std::memcmp(&before[std::size_t(a - 1)], &frame->Par().seats[a], sizeof(_tagSeatProp)), 0)
        << a;
  EXPECT_EQ(frame->Par().hallWidth, 800);
  EXPECT_EQ(Container()->GetFixedWidth(), 800);
  EXPECT_EQ(RecordQString(frame->Par().hallBackground), storedBack);
  EXPECT_EQ(Container()->GetBkImage(), storedBack);
  Drain();  // the seating page follows through the hall window's own message
  EXPECT_EQ(Hall()->Page2().Container()->GetFixedHeight(), 600);
  EXPECT_EQ(CountPosted(*frame, UM_HALL_SAVED), 1);
  EXPECT_GE(CountPosted(*frame, UM_HALL_BACKGROUND), 1);
  EXPECT_EQ(frame->Par().defaultAgenda.slots[501].seat.address, 501);

  // The seats find the pictures under the exporting machine's names in the layout's space, now
  // and after a restart.
  EXPECT_EQ(CPictureCache::Instance().Get(storedSeatPic).toImage().pixelColor(5, 5),
            QColor(220, 20, 20));
  EXPECT_EQ(CPictureCache::Instance().Get(storedBack).toImage().pixelColor(5, 5),
            QColor(10, 120, 200));
  EXPECT_GT(frame->Database().Photos().Size(storedSeatPic.toStdString()), 0);
  EXPECT_GT(frame->Database().Photos().Size(storedBack.toStdString()), 0);
  CPictureCache::Instance().Invalidate(storedSeatPic);
  EXPECT_FALSE(CPictureCache::Instance().Get(storedSeatPic).isNull()) << "read from the database";
  EXPECT_EQ(Container()->Seats()[0]->CurrentPicture(), storedSeatPic);
  // The operator was asked, and told what was done.
  const QStringList boxes = frame->dialogs.MessageTexts();
  ASSERT_GE(boxes.size(), 2);
  EXPECT_EQ(boxes[boxes.size() - 2], Hall()
                                         ->GetText(QStringLiteral("mthl_txt_seat_replace_ask"))
                                         .arg(QStringLiteral("pictures.mtseat"))
                                         .arg(4)
                                         .arg(2));
  EXPECT_EQ(boxes.back(), Hall()
                              ->GetText(QStringLiteral("mthl_txt_seat_imported"))
                              .arg(QStringLiteral("pictures.mtseat"))
                              .arg(4)
                              .arg(2));
  EXPECT_FALSE(SeatFileTempLeftBehind());
}

TEST_F(SeatFileTest, AddressWithoutKindIsReadButNotShown) {
  DrawHall();
  ASSERT_TRUE(Page().ExportSeatFile(PathOf("odd.mtseat")));
  {
    PlainFile file(PathOf("odd.mtseat"));
    // The row keeps its index 3 while the record inside it claims address 600, above the highest
    // address of 512. The file still has its 512 complete records, so the import accepts it and
    // three of the four seats appear.
    ASSERT_TRUE(file.db.Open("SELECT * FROM UnitProp WHERE nInx = 3"));
    file.db.MoveFirst();
    _tagSeatProp s{};
    ASSERT_TRUE(file.db.Recordset()->ReadBlob("Ut", &s, sizeof s));
    s.address = 600;
    ASSERT_TRUE(file.db.Recordset()->WriteBlob("Ut", &s, sizeof s));
    ASSERT_TRUE(file.db.Recordset()->Update());
  }
  ASSERT_TRUE(Page().ImportSeatFile(PathOf("odd.mtseat")));
  ASSERT_EQ(Container()->Seats().size(), 3u);
  for (CUnitMeetLayoutCanDrag* s : Container()->Seats()) EXPECT_NE(s->GetAddress(), 600);
  EXPECT_EQ(frame->Par().seats[501].address, 501);
}

TEST_F(SeatFileTest, MalformedFilesAreRefusedAndTheHallStaysAsItWas) {
  DrawHall();
  ASSERT_TRUE(Page().ExportSeatFile(PathOf("good.mtseat")));
  // A case with sql changes a copy of the good file, one with bytes writes the whole file, and one
  // with neither leaves the path without a file. The seat table is broken in three ways that share
  // one message: 511 rows, 513 rows, and a record of 100 bytes in place of 3314. A missing table
  // and a table that does not belong there share another.
  const struct {
    const char* name;
    const char* sql;    // run on a copy of the good file
    const char* bytes;  // or the whole file
    const char* message;
  } cases[] = {
      {"text.mtseat", nullptr, "just some text, not a database at all",
       "mthl_txt_seat_not_database"},
      {"missing.mtseat", nullptr, nullptr, "mthl_txt_seat_not_database"},
      {"noback.mtseat", "DELETE FROM Back", nullptr, "mthl_txt_seat_no_size"},
      {"zerosize.mtseat", "UPDATE Back SET nWidth = 0", nullptr, "mthl_txt_seat_no_size"},
      {"short.mtseat", "DELETE FROM UnitProp WHERE nInx = 512", nullptr,
       "mthl_txt_seat_missing_seats"},
      {"long.mtseat", "INSERT INTO UnitProp(nInx, Ut) SELECT nInx, Ut FROM UnitProp WHERE nInx = 1",
       nullptr, "mthl_txt_seat_missing_seats"},
      {"cut.mtseat", "UPDATE UnitProp SET Ut = zeroblob(100) WHERE nInx = 4", nullptr,
       "mthl_txt_seat_missing_seats"},
      {"foreign.mtseat", "CREATE TABLE ZelPar(SN INTEGER PRIMARY KEY, Par BLOB)", nullptr,
       "mthl_txt_seat_not_seat_file"},
      {"nobmp.mtseat", "DROP TABLE Bmp", nullptr, "mthl_txt_seat_not_seat_file"},
      {"badpic.mtseat",
       "INSERT INTO Bmp(bIsBack, Name, Photo) VALUES (1, '/elsewhere/stage.png', CAST('not a "
       "picture' AS BLOB))",
       nullptr, "mthl_txt_seat_bad_picture"},
  };
  Page().SetHallSize(700, 500);
  Add(QRect(400, 300, 60, 60));  // not saved: the editor's own state must survive too
  // Taken after the unsaved changes and from index 0 on, so the comparison in the loop covers the
  // whole seat table as it stood just before the first import.
  const std::vector<_tagSeatProp> par(frame->Par().seats, frame->Par().seats + kUnitTableEntries);
  // Cleared once, before the loop, so the check after it proves that none of the refused imports
  // posted a message.
  frame->posted.clear();
  for (const auto& c : cases) {
    const QString path = PathOf(QString::fromLatin1(c.name));
    if (c.sql) {
      ASSERT_TRUE(QFile::copy(PathOf("good.mtseat"), path));
      // The object lives in this branch alone, so it is gone before the file's bytes are read for
      // the later comparison.
      PlainFile file(path);
      ASSERT_TRUE(file.ok && file.db.Execute(c.sql)) << c.name;
    } else if (c.bytes) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.bytes);
    }
    const QByteArray original = [&] {
      QFile f(path);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Without this, a message left from the case before could pass for the answer to this one.
    frame->dialogs.calls.clear();
    EXPECT_FALSE(Page().ImportSeatFile(path)) << c.name;
    ASSERT_NE(frame->dialogs.Last("message"), nullptr) << c.name;
    EXPECT_EQ(frame->dialogs.Last("message")->text, Hall()->GetText(QString::fromLatin1(c.message)))
        << c.name;
    // Five seats and a width of 700 are the editor's unsaved state: the four saved seats and the
    // one added above.
    EXPECT_EQ(Container()->Seats().size(), 5u) << c.name;
    EXPECT_EQ(Container()->GetFixedWidth(), 700) << c.name;
    EXPECT_EQ(std::memcmp(par.data(), frame->Par().seats, sizeof(_tagSeatProp) * par.size()), 0)
        << c.name;
    // The chosen file is only read (a missing one is not created).
    QFile after(path);
    EXPECT_EQ(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), original) << c.name;
  }
  EXPECT_TRUE(frame->posted.empty());
  // The program's own encrypted database is no seat file either.
  SeatLayoutData data;
  EXPECT_EQ(ReadSeatLayoutFile(SampleDatabasePath(), data), SeatFileResult::NotDatabase);
}

// A pipe, a device or a folder chosen as a seat layout file is refused at once with its reason.
TEST_F(SeatFileTest, SpecialFilesAreRefusedWithoutReadingThem) {
  DrawHall();
  ASSERT_EQ(::mkfifo(QFile::encodeName(PathOf("fifo.mtseat")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), PathOf("zero.mtseat")));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.mtseat")));
  for (const char* name : {"fifo.mtseat", "zero.mtseat", "folder.mtseat"}) {
    frame->dialogs.calls.clear();
    EXPECT_FALSE(Page().ImportSeatFile(PathOf(name))) << name;
    ASSERT_NE(frame->dialogs.Last("message"), nullptr) << name;
    EXPECT_EQ(frame->dialogs.Last("message")->text,
              Hall()->GetText(QStringLiteral("mthl_txt_seat_not_regular")))
        << name;
    EXPECT_EQ(Container()->Seats().size(), 4u);
  }
}

TEST_F(SeatFileTest, PicturesKeptInTheDatabaseTravelAndSkinPicturesStayBehind) {
  // The sample hall's background lives in the database under a bare name; the seats use the
  // skin's own pictures, which every installation has.
  const std::string name = "SampleHallBackground.png";
  const int64_t size = frame->Database().Photos().Size(name);
  ASSERT_GT(size, 0);
  DrawHall();
  SetRecordText(frame->Par().hallBackground, QString::fromStdString(name));
  ASSERT_TRUE(Page().ExportSeatFile(PathOf("sample.mtseat")));
  {
    PlainFile file(PathOf("sample.mtseat"));
    ASSERT_TRUE(file.db.Open("SELECT * FROM Bmp"));
    EXPECT_EQ(file.db.RecordCount(), 1);
    file.db.MoveFirst();
    std::string stored;
    int32_t back = 0;
    file.db.Recordset()->GetText("Name", stored);
    file.db.Recordset()->GetInt("bIsBack", back);
    EXPECT_EQ(stored, name);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(file.db.Recordset()->BlobSize("Photo"), size);
  }
  ASSERT_TRUE(frame->Database().Photos().Remove(name));
  CPictureCache::Instance().Invalidate(QString::fromStdString(name));
  Page().ClearBackground();
  ASSERT_TRUE(Page().ImportSeatFile(PathOf("sample.mtseat")));
  const QString stored = SeatFilePictureName(QString::fromStdString(name));
  EXPECT_EQ(frame->Database().Photos().Size(stored.toStdString()), size);
  EXPECT_EQ(RecordQString(frame->Par().hallBackground), stored);
  EXPECT_FALSE(CPictureCache::Instance().Get(stored).isNull());
}

// A layout whose pictures carry the program's own names (a member's photo, a projection
// picture, the card background) replaces none of them; a "no" to the question changes nothing.
TEST_F(SeatFileTest, ALayoutNeverReplacesTheProgramsOwnPictures) {
  DrawHall();
  ASSERT_TRUE(Page().ExportSeatFile(PathOf("own.mtseat")));
  {
    PlainFile file(PathOf("own.mtseat"));
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    const std::string hex = png.toHex().toStdString();
    for (const char* name : {"MemberImage1", "ProjectionImage1", "MemberBackImage"})
      ASSERT_TRUE(file.db.Execute("INSERT INTO Bmp(bIsBack, Name, Photo) VALUES (" +
                                  std::string(std::string(name) == "MemberImage1" ? "1" : "0") +
                                  ", '" + name + "', X'" + hex + "')"));
    // Seat 1 shows "ProjectionImage1" when normal.
    ASSERT_TRUE(file.db.Open("SELECT * FROM UnitProp WHERE nInx = 1"));
    file.db.MoveFirst();
    _tagSeatProp seat{};
    ASSERT_TRUE(file.db.Recordset()->ReadBlob("Ut", &seat, sizeof seat));
    seat.states[kSeatNormal].picture.Set(u"ProjectionImage1");
    ASSERT_TRUE(file.db.Recordset()->WriteBlob("Ut", &seat, sizeof seat));
    ASSERT_TRUE(file.db.Recordset()->Update());
  }
  const std::string own = "own photo bytes";
  for (const char* name : {"MemberImage1", "ProjectionImage1", "MemberBackImage"})
    ASSERT_TRUE(frame->Database().Photos().StoreBytes(name, own.data(), own.size()));
  frame->dialogs.messageAnswers = {IDCANCEL};
  EXPECT_FALSE(Page().ImportSeatFile(PathOf("own.mtseat"))) << "the operator said no";
  EXPECT_FALSE(
      frame->Database().Photos().Exists(SeatFilePictureName("MemberImage1").toStdString()));
  ASSERT_TRUE(Page().ImportSeatFile(PathOf("own.mtseat")));
  for (const char* name : {"MemberImage1", "ProjectionImage1", "MemberBackImage"}) {
    std::string back(own.size(), '\0');
    ASSERT_TRUE(frame->Database().Photos().Read(name, back.data(), back.size())) << name;
    EXPECT_EQ(back, own) << name;
  }
  EXPECT_EQ(RecordQString(frame->Par().hallBackground), SeatFilePictureName("MemberImage1"));
  EXPECT_EQ(RecordQString(frame->Par().seats[1].states[kSeatNormal].picture),
            SeatFilePictureName("ProjectionImage1"));
  EXPECT_GT(frame->Database().Photos().Size(SeatFilePictureName("MemberImage1").toStdString()), 0);
}

// Export asks before it replaces a file, about the name it writes (".mtseat" appended to the
// chosen one): Cancel leaves the file, OK replaces it.
TEST_F(SeatFileTest, ExportAsksBeforeReplacingTheFileItWrites) {
  DrawHall();
  const QString written = PathOf("hall.mtseat");
  QFile old(written);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("the operator's other file");
  old.close();
  const QString ask = Hall()->GetText(QStringLiteral("strReplaceFileAsk")).arg(written);
  for (int answer : {IDCANCEL, IDOK}) {
    frame->dialogs.calls.clear();
    frame->dialogs.fileAnswers = {PathOf("hall")};
    frame->dialogs.messageAnswers = {answer};
    Hall()->SendNotify(Hall()->FindControl(QStringLiteral("mthl_btn_seat_export")),
                       QStringLiteral("click"));
    ASSERT_NE(frame->dialogs.Last("message"), nullptr);
    EXPECT_EQ(frame->dialogs.MessageTexts().front(), ask);
    QFile f(written);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll() == "the operator's other file", answer == IDCANCEL) << answer;
  }
}
