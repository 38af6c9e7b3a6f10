/*
 * Runs CMeetDatabase against real files in a temporary folder and checks what a second
 * CMeetDatabase, or a bare CAdoBase connection, later finds in them. The parameter and state
 * blocks live in memory while the database is open and reach the file through SaveBlocks or Close;
 * agendas, projection items and photos are written by their own Save and StoreFile calls. Damage
 * and older layouts are made by SQL or by writing bytes, past CMeetDatabase, before it opens the
 * file again. The password comes from a settings file beside the database, so it has to be stored
 * before Open. The backup and restore tests also compare the live file byte for byte to show that
 * a refused file changed nothing.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "Ado/CSettings.h"
#include "Ado/SqlCipher.h"
#include "data/CDataCommProcess.h"
#include "data/CMeetDatabase.h"
#include "data/CParPages.h"
#include "data/SchemaSteps.h"
#include "data/HallSnapshot.h"
#include "data/PictureCallbacks.h"
#include "data/RecordDefaults.h"
#include "text/Utf.h"
#include <algorithm>
#include <filesystem>
#include <map>

#include "tests/Ado/TestSupport.h"

namespace {

// Members are destroyed in reverse order, so db goes before path and dir: the database is gone
// before the folder holding its files is. Keep dir declared first.
class MeetDatabaseTest : public ::testing::Test {
 protected:
  // Plain files by default, so the suite stays fast; the tests about keys set one.
  void SetUp() override {
    // The settings file is found from path, so path has to be set before setPassword runs.
    path = dir.file("Zel.acs");
    setPassword("");
  }

  // Loads the settings first so that other values already in the file survive the Save. It changes
  // only the file; a test that needs another key calls it before the Open that should use it.
  void setPassword(const std::string& pw) {
    CSettings s(CSettings::FileBeside(path));
    s.Load();
    s.SetValue(kSettingDatabasePassword, pw);
    ASSERT_TRUE(s.Save());
  }

  template <class R>
  static std::unique_ptr<R> item(const std::u16string& sn) {
    auto r = NewRecord<R>();
    r->sn.Set(sn);
    return r;
  }

  // Gives -1 when there is no recordset or the query fails, so a missing table is told apart from
  // an empty one, which gives 0. The table name is pasted into the SQL, so pass fixed names only.
  int rows(const char* table) {
    CAdoRecordSet* rs = db.Base().Recordset();
    return rs != nullptr && rs->Open(std::string("SELECT * FROM ") + table) ? int(rs->RecordCount())
                                                                            : -1;
  }

  TempDir dir;
  std::string path;
  CMeetDatabase db;
};

TEST_F(MeetDatabaseTest, NewDatabaseHasSevenTablesAndItsTwoRows) {
  ASSERT_TRUE(db.Open(path));
  ASSERT_TRUE(db.IsOpen());
  for (const auto& t : CMeetDatabase::kCreateTable)
    EXPECT_TRUE(db.Base().TableExists(t[0])) << t[0];
  EXPECT_EQ(rows("ZelPar"), 1);
  EXPECT_EQ(rows("ZelNpar"), 1);
  // The expected block is made by the same steps a new database should go through, then compared
  // as raw bytes. A default that Open sets outside InitNewPar and CheckPar therefore fails here,
  // even in a field no other test reads.
  auto expected = NewRecord<_tagPar>();
  InitNewPar(*expected);
  CheckPar(*expected);
  EXPECT_EQ(std::memcmp(&db.Par(), expected.get(), sizeof(_tagPar)), 0);
  const _tagNpar zero{};
  EXPECT_EQ(std::memcmp(&db.Npar(), &zero, sizeof zero), 0);
  // The parameter block in its pages, the state block exactly its record size; the file is up
  // to date.
  CAdoRecordSet* rs = db.Base().Recordset();
  // The stored page lengths have to add up to the size of the block exactly: a last page padded to
  // the full page size, or a page left out, changes the sum.
  ASSERT_TRUE(rs->Open("SELECT sum(length(Bytes)) AS n FROM ZelParPage") && rs->MoveFirst());
  std::string n;
  ASSERT_TRUE(rs->GetText("n", n));
  EXPECT_EQ(n, std::to_string(sizeof(_tagPar)));
  EXPECT_EQ(rows("ZelParPage"), int(CParPages::kPageCount));
  ASSERT_TRUE(rs->Open("SELECT * FROM ZelNpar") && rs->MoveFirst());
  // The state block has a fixed stored size; the restore test further down uses a blob of 5071
  // bytes, one short of it, as a block that must be refused.
  EXPECT_EQ(rs->BlobSize("Npar"), 5072);
  EXPECT_EQ(SchemaStepOf(db.Base()), LatestSchemaStep());
}

// A save writes the pages that changed, and only once they are in the file does it count them
// as saved: a page of a save that was rolled back is written again by the next one.
TEST_F(MeetDatabaseTest, SaveWritesTheChangedPagesAndForgetsNoneOfAFailedSave) {
  ASSERT_TRUE(db.Open(path));
  // After this save the pages in the file match the block in memory, so what the later saves write
  // comes from the changes made below.
  ASSERT_TRUE(db.SaveBlocks());
  // Another writer marks a page the program has not changed: a save that rewrote every page
  // would put the block's bytes back there.
  const std::size_t other = CParPages::kPageCount / 2;
  // The middle page is neither page 0 nor the last one, the two that this test changes.
  // zeroblob(length(Bytes)) keeps the page's length, as a page of another size would be taken for
  // damage at the next open.
  ASSERT_TRUE(
      db.Base().Execute("UPDATE ZelParPage SET Bytes = zeroblob(length(Bytes)) WHERE Page = ?",
                        {AdoParam(int64_t(other))}));
  // A save that fails at the last page, after the first was written (whether the page is
  // updated or added).
  for (const char* kind : {"INSERT", "UPDATE"})
    ASSERT_TRUE(db.Base().Execute(
        std::string("CREATE TRIGGER NoLastPage") + kind + " BEFORE " + kind +
        " ON ZelParPage WHEN NEW.Page = " + std::to_string(CParPages::kPageCount - 1) +
        " BEGIN SELECT RAISE(ABORT, 'full'); END"));
  db.Par().port = 7100;                              // page 0
  db.Par().spare[sizeof db.Par().spare - 1] = 0x5A;  // the last page
  db.Npar().SetU8(NparOffsets::kModel, 2);
  // Page 0 goes through and the last page hits the trigger, so the transaction takes page 0 back
  // as well. If the save had already noted page 0 as stored, the new port would be lost without a
  // sign.
  EXPECT_FALSE(db.SaveBlocks());
  ASSERT_TRUE(db.Base().Execute("DROP TRIGGER NoLastPageINSERT"));
  ASSERT_TRUE(db.Base().Execute("DROP TRIGGER NoLastPageUPDATE"));
  // Nothing in memory has changed since the failed save, so this one succeeds in full only if the
  // pages of that save still count as unsaved.
  EXPECT_TRUE(db.SaveBlocks());
  db.Close();

  CMeetDatabase again;
  ASSERT_TRUE(again.Open(path));
  EXPECT_EQ(again.Par().port, 7100);
  EXPECT_EQ(again.Par().spare[sizeof again.Par().spare - 1], 0x5A);
  EXPECT_EQ(again.Npar().U8(NparOffsets::kModel), 2);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&again.Par());
  // Pages are consecutive slices of kPageBytes from the start of the block, so page `other` begins
  // at this offset. It is not the last page, hence a full kPageBytes long.
  const std::size_t at = other * CParPages::kPageBytes;
  EXPECT_TRUE(std::all_of(bytes + at, bytes + at + CParPages::kPageBytes, [](unsigned char b) {
    return b == 0;
  })) << "an unchanged page is not written";
}

// There is no SaveBlocks call here: Close is what carries the changed blocks into the file, and
// the second object reads them from there.
TEST_F(MeetDatabaseTest, BlocksPersistAcrossRuns) {
  ASSERT_TRUE(db.Open(path));
  db.Par().port = 7001;
  db.Par().members[9].name.Set(u"张三");
  db.Npar().SetU8(NparOffsets::kModel, 3);
  db.Close();
  CMeetDatabase again;
  ASSERT_TRUE(again.Open(path));
  EXPECT_EQ(again.Par().port, 7001);
  EXPECT_EQ(again.Par().members[9].name.Str(), u"张三");
  EXPECT_EQ(again.Npar().U8(NparOffsets::kModel), 3);
}

TEST_F(MeetDatabaseTest, MissingTableIsAddedAndDataKept) {
  ASSERT_TRUE(db.Open(path));
  auto vote = item<_tagVoteAgendar>(u"v1");
  // 66.5 has an exact binary form, so the loaded value can be compared with == and needs no
  // tolerance.
  vote->passThreshold = 66.5;
  ASSERT_TRUE(db.Votes().Save(*vote));
  db.Par().hallBackground.Set(u"hall.png");
  // Dropped while the database is open; the table is only expected back at the next Open, which
  // has to add it without disturbing the vote and the parameter block stored beside it.
  ASSERT_TRUE(db.Base().Execute("DROP TABLE ZelProjection"));
  db.Close();
  CMeetDatabase again;
  ASSERT_TRUE(again.Open(path));
  EXPECT_TRUE(again.Base().TableExists("ZelProjection"));
  auto back = NewRecord<_tagVoteAgendar>();
  ASSERT_TRUE(again.Votes().Load(u"v1", *back));
  EXPECT_EQ(back->passThreshold, 66.5);
  EXPECT_EQ(again.Par().hallBackground.Str(), u"hall.png");
}

TEST_F(MeetDatabaseTest, BlockTableWithoutItsRowGetsOne) {
  ASSERT_TRUE(db.Open(path));
  db.Close();
  // Both passes work on the same file: the first removes the row of ZelPar, the second that of
  // ZelNpar. The objects of one pass are destroyed at its end, before the next pass connects to
  // the file.
  for (const char* table : {"ZelPar", "ZelNpar"}) {
    SCOPED_TRACE(table);
    {
      // A bare connection, because CMeetDatabase would deal with the missing row itself. The
      // braces close it before the database is opened again.
      CAdoBase raw;
      raw.SetPassword("");
      ASSERT_TRUE(raw.Connect(path));
      ASSERT_TRUE(raw.Execute(std::string("DELETE FROM ") + table));
    }
    CMeetDatabase again;
    again.Open(path);
    ASSERT_TRUE(again.IsOpen());
    again.Par().port = 5151;
    again.Npar().SetU8(NparOffsets::kModel, 2);
    EXPECT_TRUE(again.SaveBlocks());
    again.Close();
    // A third object is needed to prove that the values reached the file; `again` would only show
    // its own copy in memory.
    CMeetDatabase third;
    EXPECT_TRUE(third.Open(path));
    EXPECT_EQ(third.Par().port, 5151);
    EXPECT_EQ(third.Npar().U8(NparOffsets::kModel), 2);
  }
}

TEST_F(MeetDatabaseTest, AgendaSaveAddsOnceThenUpdates) {
  ASSERT_TRUE(db.Open(path));
  auto vote = item<_tagVoteAgendar>(u"12");
  vote->voteType = kVoteResolution;
  ASSERT_TRUE(db.Votes().Save(*vote));
  EXPECT_EQ(db.Votes().Count(), 1);
  vote->voteType = kVoteRating;
  ASSERT_TRUE(db.Votes().Save(*vote));
  EXPECT_EQ(db.Votes().Count(), 1);
  auto back = NewRecord<_tagVoteAgendar>();
  // The serial is given here as a plain char string and elsewhere as UTF-16; both forms have to
  // find the same row.
  ASSERT_TRUE(db.Votes().Load("12", *back));
  EXPECT_EQ(back->voteType, kVoteRating);
  EXPECT_FALSE(db.Votes().Save(*item<_tagVoteAgendar>(u"")));  // no serial, no row
  EXPECT_EQ(db.Votes().Count(), 1);
  EXPECT_TRUE(db.Votes().Remove(u"12"));
  // The row went with the call above, so Remove reports false when nothing matched instead of
  // counting that as success.
  EXPECT_FALSE(db.Votes().Remove(u"12"));
  EXPECT_EQ(db.Votes().Count(), 0);
}

TEST_F(MeetDatabaseTest, LoadInsistsOnTheExactSerial) {
  ASSERT_TRUE(db.Open(path));
  auto sign = item<_tagSignAgendar>(u"Morning");
  sign->expectedTotal = 42;
  ASSERT_TRUE(db.Signs().Save(*sign));
  EXPECT_TRUE(db.Signs().Exists(u"MORNING"));  // the keyed query ignores letter case
  auto back = NewRecord<_tagSignAgendar>();
  // A marker value: if the refused Load below had filled the record before comparing serials, 42
  // would stand here instead of 7.
  back->expectedTotal = 7;
  EXPECT_FALSE(db.Signs().Load(u"MORNING", *back));
  EXPECT_EQ(back->expectedTotal, 7);  // and the caller's copy is untouched
  EXPECT_TRUE(db.Signs().Load(u"Morning", *back));
  EXPECT_EQ(back->expectedTotal, 42);
  EXPECT_FALSE(db.Signs().Load(u"Evening", *back));

  // Projection items: among rows that differ only in letter case the exact one is loaded.
  _tagProjAgendar lower{};
  lower.sn.Set(u"a");
  lower.isPhoto = 1;
  lower.title.Set(u"lower");
  ASSERT_TRUE(db.Projections().Save(lower));
  // Added by SQL and not through Save, so that the second row exists whatever Save makes of a
  // serial that differs from a stored one in letter case only.
  ASSERT_TRUE(db.Base().Execute(
      "INSERT INTO ZelProjection(sSn, sTitle, bIsPhoto) VALUES ('A', 'upper', 1)"));
  // The row 'a' was stored first and 'A' second. Taking the first row that a query blind to letter
  // case returns would give the wrong title for one of the two serials, so both are loaded.
  for (const auto& [serial, title] : {std::pair{u"A", u"upper"}, std::pair{u"a", u"lower"}}) {
    _tagProjAgendar p{};
    ASSERT_TRUE(db.Projections().Load(serial, p)) << Utf16ToUtf8(serial);
    EXPECT_EQ(p.title.Str(), title);
  }
}

TEST_F(MeetDatabaseTest, AnySerialIsAPlainKey) {
  ASSERT_TRUE(db.Open(path));
  // Text that would break or alter a statement if it were pasted into the SQL: single and double
  // quotes, a second statement behind a quote, the wildcards of LIKE, and characters outside
  // ASCII.
  const std::u16string serials[] = {u"O'Brien", u"a'; DROP TABLE ZelAgendarMeet; --", u"会议 1",
                                    u"%_*", u"\"quoted\""};
  for (const auto& s : serials) ASSERT_TRUE(db.Meetings().Save(*item<_tagMeetAgendar>(s)));
  EXPECT_EQ(db.Meetings().Count(), int(std::size(serials)));
  auto back = NewRecord<_tagMeetAgendar>();
  for (const auto& s : serials) {
    EXPECT_TRUE(db.Meetings().Exists(s));
    ASSERT_TRUE(db.Meetings().Load(s, *back));
    EXPECT_EQ(back->sn.Str(), s);
  }
  // With a LIKE comparison this serial would match all five rows.
  EXPECT_FALSE(db.Meetings().Exists(u"%"));  // no pattern matching either
  EXPECT_TRUE(db.Meetings().Remove(u"O'Brien"));
  EXPECT_EQ(db.Meetings().Count(), int(std::size(serials)) - 1);
}

TEST_F(MeetDatabaseTest, ShortBlobFillsThePrefixLongOneIsCut) {
  ASSERT_TRUE(db.Open(path));
  ASSERT_TRUE(db.Votes().Save(*item<_tagVoteAgendar>(u"s")));
  // Store a blob of 200 bytes (the serial and a little more), then one longer than the record.
  auto stored = item<_tagVoteAgendar>(u"s");
  // The first 128 bytes keep the serial, which Load compares, and the rest becomes 0x42. A blob
  // cut to 200 bytes therefore carries 0x42 in bytes 128 to 199.
  std::memset(reinterpret_cast<char*>(stored.get()) + 128, 0x42, sizeof(_tagVoteAgendar) - 128);
  CAdoRecordSet* rs = db.Base().Recordset();
  ASSERT_TRUE(rs->Open("SELECT * FROM ZelAgendarVote") && rs->MoveFirst());
  ASSERT_TRUE(rs->WriteBlob("Vote", stored.get(), 200) && rs->Update());
  auto back = NewRecord<_tagVoteAgendar>();
  // Filling the target with 0x77 shows where Load stops. Byte 199 is the last one taken from the
  // blob and reads 0x42; byte 200 and the end of the record were not stored and keep 0x77.
  std::memset(back.get(), 0x77, sizeof(_tagVoteAgendar));
  ASSERT_TRUE(db.Votes().Load(u"s", *back));
  const auto* b = reinterpret_cast<const unsigned char*>(back.get());
  EXPECT_EQ(b[199], 0x42);
  EXPECT_EQ(b[200], 0x77);
  EXPECT_EQ(b[sizeof(_tagVoteAgendar) - 1], 0x77);

  // The record followed by 100 bytes of 0x55. Load has to copy sizeof(_tagVoteAgendar) bytes and
  // no more, since copying the whole blob would write past the end of the record.
  std::string longer(sizeof(_tagVoteAgendar) + 100, '\x55');
  std::memcpy(longer.data(), stored.get(), sizeof(_tagVoteAgendar));
  ASSERT_TRUE(rs->Open("SELECT * FROM ZelAgendarVote") && rs->MoveFirst());
  ASSERT_TRUE(rs->WriteBlob("Vote", longer.data(), longer.size()) && rs->Update());
  ASSERT_TRUE(db.Votes().Load(u"s", *back));
  EXPECT_EQ(std::memcmp(back.get(), stored.get(), sizeof(_tagVoteAgendar)), 0);
}

TEST_F(MeetDatabaseTest, ProjectionItemsRenumberAfterADelete) {
  ASSERT_TRUE(db.Open(path));
  for (int i = 1; i <= 3; ++i) {
    _tagProjAgendar p{};
    // Makes a serial of one digit: i = 2 gives '2'. This works up to 9 only.
    p.sn.Set(std::u16string(1, char16_t(u'0' + i)));
    p.title.Set(u"Item " + std::u16string(1, char16_t(u'0' + i)));
    const std::string rtf = "{\\rtf1 item " + std::to_string(i) + "}";
    // The top bit is set, so the value is above the largest signed 32-bit number. Reading it back
    // unchanged shows that the column keeps colours whole.
    p.richBackColour = 0xFF102030u;
    p.playAtStart = i == 3;
    ASSERT_TRUE(db.Projections().Save(p, &rtf));
  }
  // Leaves serials 1 and 3; Renumber closes the gap, so the item titled "Item 3" must then be
  // found under serial 2 with its other fields unchanged.
  ASSERT_TRUE(db.Projections().Remove(u"2"));
  ASSERT_TRUE(db.Projections().Renumber());
  ASSERT_TRUE(db.Projections().MoveFirst());
  std::vector<std::pair<std::u16string, std::u16string>> seen;
  std::string rtf;
  for (; !db.Projections().IsEnd(); db.Projections().MoveNext()) {
    _tagProjAgendar p{};
    ASSERT_TRUE(db.Projections().ReadCurrent(p, &rtf));
    seen.emplace_back(p.sn.Str(), p.title.Str());
    EXPECT_EQ(p.richBackColour, 0xFF102030u);
  }
  const std::vector<std::pair<std::u16string, std::u16string>> expected = {{u"1", u"Item 1"},
                                                                           {u"2", u"Item 3"}};
  EXPECT_EQ(seen, expected);
  _tagProjAgendar start{};
  // Found by its flag and not by its serial, so renumbering must not disturb it. The flag was set
  // for i == 3 only.
  ASSERT_TRUE(db.Projections().LoadPlayAtStart(start, &rtf));
  EXPECT_EQ(start.title.Str(), u"Item 3");
  EXPECT_EQ(rtf, "{\\rtf1 item 3}");
}

TEST_F(MeetDatabaseTest, PictureItemsAndRichTextFromFiles) {
  ASSERT_TRUE(db.Open(path));
  _tagProjAgendar pic{};
  pic.sn.Set(u"1");
  // A picture item stores the path itself. The named file is never created by this test, and Save
  // still succeeds, unlike the rich text item below, whose file is read.
  pic.isPhoto = 1;
  pic.path.SetUtf8("/pictures/a.png");
  ASSERT_TRUE(db.Projections().Save(pic));
  EXPECT_EQ(db.Projections().IsPicture(u"1"), 1);
  // An unknown serial answers 0 and not an error value, so 0 alone does not prove that the item
  // exists.
  EXPECT_EQ(db.Projections().IsPicture(u"9"), 0);
  std::u16string p;
  ASSERT_TRUE(db.Projections().PathOf(u"1", p));
  EXPECT_EQ(p, u"/pictures/a.png");

  const std::string rtfFile = dir.file("in.rtf");
  WriteFileBytes(rtfFile, "{\\rtf1 from a file}");
  _tagProjAgendar rich{};
  rich.sn.Set(u"2");
  // With isPhoto left at 0 and no text passed to Save, the rich text is read from the file this
  // path names.
  rich.path.SetUtf8(rtfFile);
  ASSERT_TRUE(db.Projections().Save(rich));
  _tagProjAgendar back{};
  const std::string outFile = dir.file("out.rtf");
  // Here path is an input to Load: it names the file that the stored rich text is written to, so
  // it must be set before the call.
  back.path.SetUtf8(outFile);
  ASSERT_TRUE(db.Projections().Load(u"2", back));
  EXPECT_EQ(ReadFileBytes(outFile), "{\\rtf1 from a file}");
  rich.path.SetUtf8(dir.file("gone.rtf"));
  EXPECT_FALSE(db.Projections().Save(rich));  // a rich text that cannot be read is not saved
}

TEST_F(MeetDatabaseTest, PhotosAndThePictureCallbacks) {
  ASSERT_TRUE(db.Open(path));
  const std::string file = dir.file("m1.png");
  // 6 + 5000 = 5006 bytes, the size expected below. The length 6 is passed explicitly because the
  // prefix is meant as bytes and not as text.
  WriteFileBytes(file, std::string("\x89PNG\r\n", 6) + std::string(5000, 'p'));
  ASSERT_TRUE(db.Photos().StoreFile(file, "MemberImage1"));
  PictureCallbacks cb = MakePictureCallbacks(db);
  EXPECT_EQ(cb.size("MemberImage1"), 5006);
  EXPECT_EQ(cb.size("memberimage1"), -1);  // names are exact
  EXPECT_EQ(cb.size("MemberImage2"), -1);
  // The caller provides the buffer, so it is made as large as cb.size reported before cb.read
  // fills it.
  std::string buf(5006, '\0');
  ASSERT_TRUE(cb.read("MemberImage1", buf.data(), buf.size()));
  EXPECT_EQ(buf, ReadFileBytes(file));
  const std::string out = dir.file("extract.png");
  // The target file starts out longer than the picture, 9000 bytes against 5006. An Extract that
  // wrote over it without cutting it would leave old bytes at the end and fail the comparison.
  WriteFileBytes(out, std::string(9000, 'x'));
  ASSERT_TRUE(db.Photos().Extract(out, "MemberImage1"));
  EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(file));

  // Storing again replaces; storing a file that is gone removes the stored picture.
  WriteFileBytes(file, "second");
  ASSERT_TRUE(db.Photos().StoreFile(file, "MemberImage1"));
  EXPECT_EQ(db.Photos().Size("MemberImage1"), 6);
  ::unlink(file.c_str());
  // False here still has an effect: the picture stored earlier under this name is deleted. A
  // caller must not read the result as "nothing changed".
  EXPECT_FALSE(db.Photos().StoreFile(file, "MemberImage1"));
  EXPECT_FALSE(db.Photos().Exists("MemberImage1"));
  EXPECT_EQ(rows("ZelPhoto"), 0);
}

TEST_F(MeetDatabaseTest, DataProcessesWalkInInsertionOrder) {
  ASSERT_TRUE(db.Open(path));
  for (const char16_t* s : {u"b", u"a", u"c"})
    ASSERT_TRUE(db.Votes().Save(*item<_tagVoteAgendar>(s)));
  auto buffer = NewRecord<_tagVoteAgendar>();
  CDataVoteProcess process(db.Votes(), *buffer);
  // Walks through the base class, as code that does not know the agenda type would; ReadCurrent is
  // handed only a pointer, so the record behind it must be of the type the process serves.
  CDataCommProcess& walk = process;
  EXPECT_EQ(walk.Count(), 3);
  std::u16string order;
  _tagVoteAgendar out{};
  for (bool more = walk.MoveFirst(); more && walk.ReadCurrent(&out); more = walk.MoveNext())
    order += out.sn.Str();
  // The serials were saved as b, a, c. A walk sorted by serial would give "abc".
  EXPECT_EQ(order, u"bac");
}

TEST_F(MeetDatabaseTest, SnapshotsOfStoredAgendasFollowHallAndMembers) {
  ASSERT_TRUE(db.Open(path));
  _tagPar& par = db.Par();
  InitNewSeat(par.seats[1], kUnitDelegate);
  par.seats[1].address = 1;
  par.seats[1].label.Set(u"1");
  par.members[5].number.Set(u"5");
  par.members[5].name.Set(u"Before");
  for (const char16_t* s : {u"m1", u"m2", u"m3"}) {
    auto a = item<_tagMeetAgendar>(s);
    // The hall is copied into the agenda first and the member put in afterwards. m1 and m2 show
    // member 5 and m3 shows nobody, which is where the counts below come from.
    SnapshotHall(par, *a);
    if (std::u16string(s) != u"m3") a->slots[1].member = par.members[5];
    ASSERT_TRUE(db.Meetings().Save(*a));
  }
  par.defaultAgenda.slots[1].member = par.members[5];
  // The rename comes after the agendas are saved, so their copies still say "Before" until a
  // refresh rewrites them.
  par.members[5].name.Set(u"After");
  // Counts the stored agendas that were rewritten: m1 and m2. The default agenda in the parameter
  // block is updated too but is not part of the number.
  EXPECT_EQ(RefreshMemberSnapshots(db), 2);
  EXPECT_EQ(par.defaultAgenda.slots[1].member.name.Str(), u"After")
      << "the live map's default agenda keeps its member, renamed";
  auto back = NewRecord<_tagMeetAgendar>();
  ASSERT_TRUE(db.Meetings().Load(u"m2", *back));
  EXPECT_EQ(back->slots[1].member.name.Str(), u"After");
  // The copies now match the members, so a second refresh rewrites nothing.
  EXPECT_EQ(RefreshMemberSnapshots(db), 0);

  // A change to the seat and not to a member. It has to reach m3 as well, which the member refresh
  // had no reason to touch.
  par.seats[1].states[0].textColour = 0x00FF0000;
  ASSERT_TRUE(RefreshHallSnapshots(db));
  ASSERT_TRUE(db.Meetings().Load(u"m3", *back));
  EXPECT_EQ(back->slots[1].seat.states[0].textColour, 0x00FF0000u);
  EXPECT_EQ(par.defaultAgenda.slots[1].seat.states[0].textColour, 0x00FF0000u);
}

// The member slot table follows every agenda save and delete, and a refresh by member number
// reads only the agendas it names; a file without the table gets it built at open.
TEST_F(MeetDatabaseTest, MemberSlotTableFollowsSavesAndNarrowsTheRefresh) {
  ASSERT_TRUE(db.Open(path));
  _tagPar& par = db.Par();
  for (int m : {5, 6}) {
    par.members[m].number.Set(std::u16string(1, char16_t(u'0' + m)));
    par.members[m].name.Set(u"Before");
  }
  // m1 shows member 5 in slots 1 and 3, m2 member 6 in slot 2, m3 nobody.
  const auto agenda = [&](const char16_t* sn,
                          std::initializer_list<std::pair<int, int>> slotMember) {
    auto a = item<_tagMeetAgendar>(sn);
    // A slot takes a copy of the member as it is at this moment, so later renames leave it stale
    // until a refresh.
    for (auto [slot, member] : slotMember) a->slots[slot].member = par.members[member];
    return a;
  };
  ASSERT_TRUE(db.Meetings().Save(*agenda(u"m1", {{1, 5}, {3, 5}})));
  ASSERT_TRUE(db.Meetings().Save(*agenda(u"m2", {{2, 6}})));
  ASSERT_TRUE(db.Meetings().Save(*agenda(u"m3", {})));
  // Collects the slots from all agendas found and sorts them, because the map groups them by
  // agenda row. An empty member list asks Find for every member, as the call with {} shows.
  const auto shown = [&](std::vector<int> members) {
    std::map<int64_t, std::vector<int>> found;
    EXPECT_TRUE(db.MemberSlots().Find(members, found));
    std::vector<int> slots;
    for (const auto& [row, s] : found) slots.insert(slots.end(), s.begin(), s.end());
    std::sort(slots.begin(), slots.end());
    return slots;
  };
  EXPECT_EQ(shown({5}), (std::vector<int>{1, 3}));
  EXPECT_EQ(shown({6}), (std::vector<int>{2}));
  EXPECT_EQ(shown({}), (std::vector<int>{1, 2, 3}));

  par.members[5].name.Set(u"After");
  par.members[6].name.Set(u"After");
  EXPECT_EQ(RefreshMemberSnapshots(db, std::vector<int>{5}), 1);
  auto back = NewRecord<_tagMeetAgendar>();
  ASSERT_TRUE(db.Meetings().Load(u"m1", *back));
  EXPECT_EQ(back->slots[3].member.name.Str(), u"After");
  ASSERT_TRUE(db.Meetings().Load(u"m2", *back));
  EXPECT_EQ(back->slots[2].member.name.Str(), u"Before") << "m2 shows no changed member: not read";
  // An empty list means "no member" here, the reverse of Find above. To refresh all members, leave
  // the argument out, as the next line does.
  EXPECT_EQ(RefreshMemberSnapshots(db, std::vector<int>{}), 0);
  EXPECT_EQ(RefreshMemberSnapshots(db), 1);  // all members: m2 now
  ASSERT_TRUE(db.Meetings().Load(u"m2", *back));
  EXPECT_EQ(back->slots[2].member.name.Str(), u"After");

  // A save that moves member 5 to another slot, and a delete.
  auto moved = agenda(u"m1", {{4, 5}});
  // The new m1 shows member 5 in slot 4 alone. Saving it under the same serial must drop the
  // entries for slots 1 and 3; merely adding would give {1, 3, 4}.
  ASSERT_TRUE(db.Meetings().Save(*moved));
  EXPECT_EQ(shown({5}), (std::vector<int>{4}));
  ASSERT_TRUE(db.Meetings().Remove(std::u16string_view(u"m2")));
  EXPECT_TRUE(shown({6}).empty());

  // An older file without the table: built from the stored agendas at the next open.
  ASSERT_TRUE(db.Base().Execute("DROP TABLE ZelMemberSlot"));
  db.Close();
  ASSERT_TRUE(db.Open(path));
  EXPECT_TRUE(db.Base().TableExists("ZelMemberSlot"));
  EXPECT_EQ(shown({5}), (std::vector<int>{4}));
  // m1 shows one member in one slot, m2 is deleted and m3 shows nobody, so the rebuilt table holds
  // a single row.
  EXPECT_EQ(rows("ZelMemberSlot"), 1);

  // A member whose entry now names no number leaves the slot table with the refresh.
  par.members[5].number.Clear();
  par.members[5].name.Set(u"Gone");
  // The refresh still finds m1 through the slot table, where member 5 is listed. The agenda's copy
  // is rewritten first of all on the strength of that entry, and the entry then disappears because
  // the copy has no number left.
  EXPECT_EQ(RefreshMemberSnapshots(db, std::vector<int>{5}), 1);
  ASSERT_TRUE(db.Meetings().Load(u"m1", *back));
  EXPECT_EQ(back->slots[4].member.name.Str(), u"Gone");
  EXPECT_TRUE(shown({5}).empty());
}

TEST_F(MeetDatabaseTest, BadFilesFailToConnectAndAreNeverWritten) {
  // `make` is a plain function pointer, so the lambdas below can capture nothing and get the path
  // as an argument. `password` is what the settings say when the bad file is opened, not
  // necessarily the key it was made with.
  const struct {
    const char* what;
    void (*make)(const std::string& path);
    const char* password;
  } cases[] = {
      {"garbage", [](const std::string& p) { WriteFileBytes(p, std::string(8192, '\x13')); },
       "rbtpW3$!%"},
      {"keyed differently",
       [](const std::string& p) {
         CAdoBase other;
         other.SetPassword("other key");
         other.Connect(p);
         other.Execute("CREATE TABLE ZelPar(SN INTEGER PRIMARY KEY, Par BLOB)");
       },
       "rbtpW3$!%"},
      {"a plain database that is not ours",
       [](const std::string& p) {
         CAdoBase other;
         other.SetPassword("");
         other.Connect(p);
         other.Execute("CREATE TABLE Accounts(id INTEGER PRIMARY KEY, owner TEXT)");
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink(path.c_str());
    c.make(path);
    setPassword(c.password);
    // Taken after the file is made and before it is opened, so the comparison at the end of the
    // loop covers Open, the refused saves and Close together.
    const std::string before = ReadFileBytes(path);
    RecordingReporter reporter;
    CMeetDatabase bad;
    EXPECT_FALSE(bad.Open(path));
    EXPECT_FALSE(bad.IsOpen());
    EXPECT_FALSE(reporter.boxes.empty());
    EXPECT_EQ(reporter.boxes.back().text, "access data error");
    EXPECT_EQ(bad.Par().port, 0);  // the program goes on with all-zero blocks
    // Gives the block a value worth saving, so that a save that wrongly went through would show in
    // the file.
    bad.Par().port = 6000;
    EXPECT_FALSE(bad.SaveBlocks());
    EXPECT_FALSE(bad.Votes().Save(*item<_tagVoteAgendar>(u"x")));
    bad.Close();
    EXPECT_EQ(ReadFileBytes(path), before);
  }
}

TEST_F(MeetDatabaseTest, PasswordComesFromTheSettingsFile) {
  setPassword("");
  ASSERT_TRUE(db.Open(path));
  db.Close();
  // An unencrypted SQLite file begins with this readable text; an encrypted one does not. The same
  // test on the first 15 bytes tells the two kinds apart below.
  EXPECT_EQ(ReadFileBytes(path).compare(0, 15, "SQLite format 3"), 0);
  setPassword("s3cret");
  // Another database in the same folder uses the same settings file: setPassword wrote it beside
  // `path`, and the new key applies to this file too.
  const std::string other = dir.file("Other.acs");
  CMeetDatabase keyed;
  ASSERT_TRUE(keyed.Open(other));
  keyed.Close();
  EXPECT_NE(ReadFileBytes(other).compare(0, 15, "SQLite format 3"), 0);
  CAdoConnection probe;
  EXPECT_TRUE(probe.ConnectAccess(other, "s3cret"));
}

TEST_F(MeetDatabaseTest, ChangingThePasswordReencryptsTheFile) {
  ASSERT_TRUE(db.Open(path));
  ASSERT_TRUE(db.Votes().Save(*item<_tagVoteAgendar>(u"v")));
  db.Par().port = 4321;
  // plain -> keyed -> keyed differently -> plain
  for (const std::string pw : {"new key", "other key", ""}) {
    SCOPED_TRACE(pw);
    ASSERT_TRUE(db.ChangePassword(pw));
    EXPECT_TRUE(db.IsOpen());
    // The readable header has to be there exactly when the new password is empty, so one
    // comparison covers both directions.
    EXPECT_EQ(ReadFileBytes(path).compare(0, 15, "SQLite format 3") == 0, pw.empty());
    // The fallback "?" differs from the three passwords used, so a setting that is missing cannot
    // pass for the empty one.
    EXPECT_EQ(db.Settings().Value(kSettingDatabasePassword, "?"), pw);
    EXPECT_TRUE(db.Votes().Exists(u"v"));  // reopened with the new key
    EXPECT_EQ(db.Par().port, 4321);
  }
  db.Close();
  CMeetDatabase again;  // reads the new setting from the settings file
  ASSERT_TRUE(again.Open(path));
  EXPECT_TRUE(again.Votes().Exists(u"v"));
}

TEST_F(MeetDatabaseTest, BackupAndValidatedRestore) {
  setPassword("restore-key");
  ASSERT_TRUE(db.Open(path));
  db.Par().port = 1111;
  ASSERT_TRUE(db.Votes().Save(*item<_tagVoteAgendar>(u"kept")));
  // The extension is added when it is missing and not doubled when it is there.
  EXPECT_EQ(CMeetDatabase::BackupFileName(dir.file("b")), dir.file("b.acsbak"));
  EXPECT_EQ(CMeetDatabase::BackupFileName(dir.file("b.acsbak")), dir.file("b.acsbak"));
  const std::string backup = CMeetDatabase::BackupFileName(dir.file("b"));
  ASSERT_TRUE(db.Backup(backup));

  db.Par().port = 2222;
  ASSERT_TRUE(db.Votes().Save(*item<_tagVoteAgendar>(u"later")));
  ASSERT_TRUE(db.SaveBlocks());

  // Files that are not our database with our key are refused, and nothing changes.
  const std::string garbage = dir.file("garbage.acsbak");
  WriteFileBytes(garbage, std::string(4096, 'g'));
  const std::string foreign = dir.file("foreign.acsbak");
  {
    CAdoBase other;
    // Keyed with our own password, so the file decrypts properly and can only be refused for the
    // tables it lacks.
    other.SetPassword(db.Base().Password());
    ASSERT_TRUE(other.Connect(foreign));
    ASSERT_TRUE(other.Execute("CREATE TABLE Something(a)"));
  }
  const std::string live = ReadFileBytes(path);
  RecordingReporter reporter;
  // The last entry is the live database itself, which must not be replaced by itself.
  for (const std::string& bad : {garbage, foreign, dir.file("missing.acsbak"), path}) {
    EXPECT_FALSE(db.Restore(bad)) << bad;
    EXPECT_TRUE(db.IsOpen());
  }
  EXPECT_TRUE(reporter.boxes.empty());
  EXPECT_EQ(db.Par().port, 2222);
  EXPECT_FALSE(FileExists(path + ".bak"));
  EXPECT_EQ(ReadFileBytes(path), live);
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
    EXPECT_EQ(entry.path().filename().string().find(".restore-"), std::string::npos)
        << "no copy is left beside the database";

  // The restore swaps files: the database open until now stays as path + ".bak", which is why the
  // vote "later" is gone from db and still found in that file.
  ASSERT_TRUE(db.Restore(backup));
  EXPECT_TRUE(db.IsOpen());
  EXPECT_EQ(db.Par().port, 1111);
  EXPECT_TRUE(db.Votes().Exists(u"kept"));
  EXPECT_FALSE(db.Votes().Exists(u"later"));
  ASSERT_TRUE(FileExists(path + ".bak"));
  CMeetDatabase old;
  ASSERT_TRUE(old.Open(path + ".bak"));
  EXPECT_TRUE(old.Votes().Exists(u"later"));
}

// The live database keeps a write-ahead log beside it; a backup is one file, and a restore
// leaves the kept file complete by itself and replays no log that is not the restored file's.
TEST_F(MeetDatabaseTest, BackupAndRestoreLeaveNoLogBehind) {
  setPassword("restore-key");
  ASSERT_TRUE(db.Open(path));
  db.Par().port = 1111;
  const std::string backup = dir.file("b.acsbak");
  ASSERT_TRUE(db.Backup(backup));
  EXPECT_TRUE(FileExists(path + "-wal"));
  {
    // In its own block, so the connection is closed again before the check that no log stands
    // beside the backup.
    CAdoBase copy;
    copy.SetPassword("restore-key");
    ASSERT_TRUE(copy.Connect(backup));
    std::string mode;
    // sqlite3_exec calls the lambda once per result row; a value may be null, and returning
    // anything but 0 would stop the query with an error.
    ASSERT_EQ(sqlite3_exec(
                  copy.Connection()->Handle(), "PRAGMA journal_mode",
                  [](void* out, int, char** values, char**) {
                    *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
                    return 0;
                  },
                  &mode, nullptr),
              SQLITE_OK);
    EXPECT_EQ(mode, "delete");
  }
  EXPECT_FALSE(FileExists(backup + "-wal"));

  // Saved into the log only, not yet into the file.
  db.Par().port = 2222;
  ASSERT_TRUE(db.Votes().Save(*item<_tagVoteAgendar>(u"later")));
  ASSERT_TRUE(db.SaveBlocks());
  // A log of another database under the kept file's name, as a crash beside it would leave.
  CMeetDatabase other;
  ASSERT_TRUE(other.Open(dir.file("Other.acs")));
  other.Par().port = 9999;
  ASSERT_TRUE(other.SaveBlocks());
  // Copied while `other` is still open, since SQLite removes the log when the last connection
  // closes in order. After the Close below there might be nothing left to copy.
  WriteFileBytes(path + ".bak-wal", ReadFileBytes(dir.file("Other.acs-wal")));
  other.Close();

  ASSERT_TRUE(db.Restore(backup));
  EXPECT_EQ(db.Par().port, 1111);
  // The foreign log has to go, because SQLite looks for a log by the database's file name and
  // would find this one beside the kept file.
  EXPECT_FALSE(FileExists(path + ".bak-wal"));
  db.Close();
  EXPECT_FALSE(FileExists(path + "-wal"));
  CMeetDatabase kept;
  ASSERT_TRUE(kept.Open(path + ".bak"));
  // 2222 had been saved into the log only. Finding it here shows that the log was brought into the
  // file before the file was set aside.
  EXPECT_EQ(kept.Par().port, 2222);
  EXPECT_TRUE(kept.Votes().Exists(u"later"));
  kept.Close();
  // Nothing of the working copy stays in the folder.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".restore-"), std::string::npos)
        << entry.path();
}

// Twenty malformed files: each is refused with its reason, the live database untouched.
TEST_F(MeetDatabaseTest, RestoreRefusesMalformedFilesWithTheirReason) {
  setPassword("restore-key");
  ASSERT_TRUE(db.Open(path));
  db.Par().port = 2222;
  ASSERT_TRUE(db.SaveBlocks());
  const std::string backup = dir.file("good.acsbak");
  ASSERT_TRUE(db.Backup(backup));
  const std::string good = ReadFileBytes(backup);

  // A database with our key built by SQL.
  auto built = [&](const std::string& name, const std::vector<std::string>& sql,
                   const std::string& key) {
    // An empty key makes a plain file. The connection ends with the function, so the file is
    // complete when its name is returned.
    const std::string f = dir.file(name);
    CAdoBase other;
    other.SetPassword(key);
    EXPECT_TRUE(other.Connect(f));
    for (const std::string& q : sql) EXPECT_TRUE(other.Execute(q)) << q;
    return f;
  };
  const std::string par = "CREATE TABLE ZelPar(SN INTEGER PRIMARY KEY AUTOINCREMENT, Par BLOB)";
  const std::string npar = "CREATE TABLE ZelNpar(SN INTEGER PRIMARY KEY AUTOINCREMENT, Npar BLOB)";
  const std::string parRow =
      "INSERT INTO ZelPar(Par) VALUES(zeroblob(" + std::to_string(sizeof(_tagPar)) + "))";
  const std::string key = "restore-key";
  // A newer file whose pages stop at `pages`, the last one `lastBytes` long.
  const auto paged = [&](std::size_t pages, std::size_t lastBytes) {
    // The text in ZelPar and the schema steps mark the file as one that keeps its block in pages.
    // The recursive query numbers the pages from 0: paged(3, 10) stores pages 0 and 1 at full size
    // and page 2 with 10 bytes; paged(1, 0) stores a single empty page.
    return std::vector<std::string>{
        par,
        "INSERT INTO ZelPar(Par) VALUES(CAST('ZelParPage' AS BLOB))",
        "CREATE TABLE ZelSchema(Step INTEGER PRIMARY KEY, Applied TEXT)",
        "INSERT INTO ZelSchema(Step) VALUES(1), (2), (3)",
        CParPages::kCreate,
        "WITH RECURSIVE p(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM p WHERE n + 1 < " +
            std::to_string(pages) + ") INSERT INTO ZelParPage SELECT n, zeroblob(CASE WHEN n = " +
            std::to_string(pages - 1) + " THEN " + std::to_string(lastBytes) + " ELSE " +
            std::to_string(CParPages::kPageBytes) + " END) FROM p"};
  };
  const std::size_t lastPage = CParPages::kPageCount - 1;
  // The true size of the last page. One byte more gives a file with the right number of pages
  // whose block is still refused; leaving out the last page altogether is the other case.
  const std::size_t lastBytes = CParPages::PageSize(lastPage);
  auto bytes = [&](const std::string& name, const std::string& content) {
    WriteFileBytes(dir.file(name), content);
    return dir.file(name);
  };
  // A large file that takes no disk: a hole of size bytes, with a first byte when asked.
  auto sparse = [&](const std::string& name, long long size, bool marked) {
    const std::string f = dir.file(name);
    const int fd = ::open(f.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    // One byte that is not zero decides which refusal is expected: a huge file of zeros alone is
    // no database, while the same size with this byte is refused as too large.
    if (marked) {
      EXPECT_EQ(::write(fd, "x", 1), 1);
    }
    // Extends the file without writing data. The size is given as 3LL << 30, that is 3221225472
    // bytes, which would overflow a 32-bit int.
    EXPECT_EQ(::ftruncate(fd, off_t(size)), 0);
    ::close(fd);
    return f;
  };
  const std::string fifo = dir.file("pipe.acsbak");
  // Opening a pipe for reading normally waits for a writer, and there is none here. Restore must
  // find out the kind of file without getting stuck on it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = dir.file("folder.acsbak");
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  const std::string link = dir.file("link.acsbak");
  // Leads to the live database under another name, so comparing path strings would not be enough
  // to detect the same file.
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  const std::string linkToPipe = dir.file("pipelink.acsbak");
  ASSERT_EQ(::symlink(fifo.c_str(), linkToPipe.c_str()), 0);

  using R = RestoreRefusal;
  // The reason depends on how far a file gets. 3000 bytes of noise are no database, but 4096 could
  // be an encrypted page and give WrongPassword. An empty file counts as an empty database for
  // SQLite, hence MissingTable. The variants cut from `good` differ from a valid backup in one
  // respect each.
  const struct {
    std::string file;
    R reason;
  } cases[] = {
      {fifo, R::NotRegularFile},
      {linkToPipe, R::NotRegularFile},
      {folder, R::NotRegularFile},
      {"/dev/zero", R::NotRegularFile},
      {dir.file("missing.acsbak"), R::NotRegularFile},
      {path, R::SameFile},
      {path + "-wal", R::SameFile},
      {path + "-shm", R::SameFile},
      {link, R::SameFile},
      {bytes("ten.acsbak", "0123456789"), R::NotDatabase},
      {bytes("odd.acsbak", std::string(3000, 'x')), R::NotDatabase},
      {bytes("half.acsbak", good.substr(0, good.size() / 2 + 7)), R::Damaged},
      {bytes("cut.acsbak", good.substr(0, good.size() - 4096)), R::Damaged},
      {bytes("zeroed.acsbak", std::string(100, '\0') + good.substr(100)), R::Damaged},
      {bytes("junk.acsbak", good + std::string(5000, 'j')), R::TrailingData},
      {bytes("page.acsbak", good + std::string(4096, '\0')), R::TrailingData},
      {bytes("zeros.acsbak", std::string(200000, '\0')), R::NotDatabase},
      {sparse("huge-zeros.acsbak", 3LL << 30, false), R::NotDatabase},
      {sparse("huge.acsbak", 3LL << 30, true), R::TooLarge},
      {bytes("noise.acsbak", std::string(4096, 'g')), R::WrongPassword},
      {built("plain.acsbak", {par, parRow}, ""), R::Unencrypted},
      {built("otherkey.acsbak", {par, parRow}, "other-key"), R::WrongPassword},
      {bytes("empty.acsbak", ""), R::MissingTable},
      {built("foreign.acsbak", {"CREATE TABLE Something(a)"}, key), R::MissingTable},
      {built("norow.acsbak", {par}, key), R::MissingTable},
      {built("short.acsbak", {par, "INSERT INTO ZelPar(Par) VALUES(zeroblob(10))"}, key),
       R::BadBlock},
      {built("text.acsbak", {par, "INSERT INTO ZelPar(Par) VALUES('not a block')"}, key),
       R::BadBlock},
      {built("long.acsbak",
             {par, "INSERT INTO ZelPar(Par) VALUES(zeroblob(" +
                       std::to_string(sizeof(_tagPar) + 1) + "))"},
             key),
       R::BadBlock},
      {built("npar.acsbak", {par, parRow, npar, "INSERT INTO ZelNpar(Npar) VALUES(zeroblob(5071))"},
             key),
       R::BadBlock},
      {built("pages-short.acsbak", paged(lastPage, CParPages::kPageBytes), key), R::BadBlock},
      {built("page-size.acsbak", paged(lastPage + 1, lastBytes + 1), key), R::BadBlock},
      {built("no-pages.acsbak", paged(1, 0), key), R::BadBlock},
  };
  // Read after the table above is built and just before the loop, so a difference at the end can
  // only come from the refused restores.
  const std::string live = ReadFileBytes(path);
  for (const auto& c : cases) {
    // Reset for each file, so a reason left from the previous one cannot pass for this one's.
    R why = R::None;
    EXPECT_FALSE(db.Restore(c.file, &why)) << c.file;
    EXPECT_EQ(int(why), int(c.reason)) << c.file;
    // A refusal must have a message of its own and not the general failure text.
    EXPECT_STRNE(RestoreRefusalTextKey(why), "main_txt_exec_fail") << c.file;
    EXPECT_TRUE(db.IsOpen());
  }
  EXPECT_EQ(db.Par().port, 2222);
  EXPECT_FALSE(FileExists(path + ".bak"));
  EXPECT_EQ(ReadFileBytes(path), live);

  // A backup that happens to carry the name of the working copy is read, not truncated.
  const std::string sameName = path + ".restore";
  WriteFileBytes(sameName, good);
  db.Par().port = 3333;
  // Starts with a reason that does not apply, so R::None afterwards proves that Restore sets it on
  // success too.
  R why = R::NotOpen;
  ASSERT_TRUE(db.Restore(sameName, &why));
  EXPECT_EQ(int(why), int(R::None));
  // The backup was taken with port 2222; 3333 was set only after that and must be gone.
  EXPECT_EQ(db.Par().port, 2222);
  EXPECT_EQ(ReadFileBytes(sameName), good);
}

// A block that does not fit is reported once and never written back: an older file's ZelPar
// blob of the wrong size (which stays where it is), and a damaged page of a newer one.
TEST_F(MeetDatabaseTest, StoredBlockOfTheWrongSizeIsReportedAndNeverWrittenBack) {
  const struct {
    const char* what;
    std::vector<std::string> damage;
    std::string check, kept;
  } cases[] = {
      {"older file",
       {"DROP TABLE ZelSchema", "DROP TABLE ZelParPage", "UPDATE ZelPar SET Par = zeroblob(10)"},
       "SELECT length(Par) AS n FROM ZelPar",
       "10"},
      {"damaged page",
       {"UPDATE ZelParPage SET Bytes = zeroblob(10) WHERE Page = 3"},
       "SELECT length(Bytes) AS n FROM ZelParPage WHERE Page = 3",
       "10"},
      // The port of the first page is still the default 6000, not the 4444 set after the open.
      {"missing page",
       {"DELETE FROM ZelParPage WHERE Page = 3"},
       "SELECT hex(substr(Bytes, 145, 2)) AS n FROM ZelParPage WHERE Page = 0",
       "7017"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder for each case, so the damage done in one does not carry over to the next.
    TempDir own;
    const std::string file = own.file("Zel.acs");
    {
      CSettings s(CSettings::FileBeside(file));
      s.SetValue(kSettingDatabasePassword, "");
      ASSERT_TRUE(s.Save());
    }
    CMeetDatabase first;
    ASSERT_TRUE(first.Open(file));
    first.Close();
    {
      CAdoBase raw;
      ASSERT_TRUE(raw.Connect(file));
      for (const std::string& q : c.damage) ASSERT_TRUE(raw.Execute(q)) << q;
    }
    RecordingReporter reporter;
    CMeetDatabase again;
    // The result of Open is left aside: a file with a damaged block still opens, and BlocksDamaged
    // is what tells it from a sound one.
    again.Open(file);
    ASSERT_TRUE(again.IsOpen());
    EXPECT_TRUE(again.BlocksDamaged());
    EXPECT_EQ(reporter.boxes.size(), 1u);
    again.Par().port = 4444;
    // Close saves the blocks of a sound database. Here it must leave them alone, or the
    // zero-filled or partly read block would replace what is still in the file.
    again.Close();
    CAdoBase raw;
    ASSERT_TRUE(raw.Connect(file));
    // SQL's substr counts from 1, so position 145 is byte offset 144. The default port 6000 is
    // 0x1770, stored low byte first as 70 17; a write of 4444, which is 0x115C, would read 5C11.
    ASSERT_TRUE(raw.Open(c.check) && raw.MoveFirst());
    std::string n;
    ASSERT_TRUE(raw.Recordset()->GetText("n", n));
    EXPECT_EQ(n, c.kept);
  }
}

}  // namespace

// Interpreter seats live in their own table beside the parameter block and come back at the
// next open; a row that names another unit is not taken.
TEST_F(MeetDatabaseTest, InterpreterSeatsAreKeptBesideTheParameterBlock) {
  ASSERT_TRUE(db.Open(path));
  // Seat gives a reference into the table, so the lines below edit the stored seat in place. The
  // address is 515, as the first interpreter address is 513.
  _tagSeatProp& booth = db.InterpreterSeats().Seat(kFirstInterpreterAddress + 2);
  InitNewSeat(booth, kUnitInterpreter);
  booth.address = kFirstInterpreterAddress + 2;
  booth.label.Set(u"515");
  // Asking for an address outside the interpreter range gives a seat with address 0, which stands
  // for no seat.
  EXPECT_EQ(int(db.InterpreterSeats().Seat(12).address), 0) << "no delegate seat in this table";
  // Interpreter seats have no save call of their own here; SaveBlocks stores them along with the
  // blocks.
  ASSERT_TRUE(db.SaveBlocks());
  db.Close();
  ASSERT_TRUE(db.Open(path));
  EXPECT_EQ(int(db.InterpreterSeats().Seat(515).address), 515);
  EXPECT_EQ(db.InterpreterSeats().Seat(515).label.Str(), u"515");
  // 513 is in the range but was never filled in, so it must come back empty and not as a copy of
  // its neighbour.
  EXPECT_EQ(int(db.InterpreterSeats().Seat(513).address), 0);
}
