#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "Ado/CSettings.h"
#include "Ado/SqlCipher.h"
#include "data/CDataCommProcess.h"
#include "data/CMeetDatabase.h"
#include "data/HallSnapshot.h"
#include "data/PictureCallbacks.h"
#include "data/RecordDefaults.h"
#include "data/Utf.h"
#include <algorithm>
#include <filesystem>
#include <map>

#include "tests/Ado/TestSupport.h"

namespace {

class MeetDatabaseTest : public ::testing::Test {
 protected:
  // Plain files by default, so the suite stays fast; the tests about keys set one.
  void SetUp() override {
    path = dir.file("Zel.acs");
    setPassword("");
  }

  void setPassword(const std::string& pw) {
    CSettings s(CSettings::FileBeside(path));
    s.load();
    s.setValue(kSettingDatabasePassword, pw);
    ASSERT_TRUE(s.save());
  }

  template <class R>
  static std::unique_ptr<R> item(const std::u16string& sn) {
    auto r = NewRecord<R>();
    r->sn.set(sn);
    return r;
  }

  int rows(const char* table) {
    CAdoRecordSet* rs = db.base().recordset();
    return rs != nullptr && rs->open(std::string("SELECT * FROM ") + table) ? int(rs->recordCount())
                                                                            : -1;
  }

  TempDir dir;
  std::string path;
  CMeetDatabase db;
};

TEST_F(MeetDatabaseTest, NewDatabaseHasSevenTablesAndItsTwoRows) {
  ASSERT_TRUE(db.open(path));
  ASSERT_TRUE(db.isOpen());
  for (const auto& t : CMeetDatabase::kCreateTable)
    EXPECT_TRUE(db.base().tableExists(t[0])) << t[0];
  EXPECT_EQ(rows("ZelPar"), 1);
  EXPECT_EQ(rows("ZelNpar"), 1);
  auto expected = NewRecord<_tagPar>();
  InitNewPar(*expected);
  CheckPar(*expected);
  EXPECT_EQ(std::memcmp(&db.par(), expected.get(), sizeof(_tagPar)), 0);
  const _tagNpar zero{};
  EXPECT_EQ(std::memcmp(&db.npar(), &zero, sizeof zero), 0);
  // The stored blocks are exactly the record sizes.
  CAdoRecordSet* rs = db.base().recordset();
  ASSERT_TRUE(rs->open("SELECT * FROM ZelPar") && rs->moveFirst());
  EXPECT_EQ(rs->blobSize("Par"), int64_t(sizeof(_tagPar)));
  ASSERT_TRUE(rs->open("SELECT * FROM ZelNpar") && rs->moveFirst());
  EXPECT_EQ(rs->blobSize("Npar"), 5072);
}

TEST_F(MeetDatabaseTest, BlocksPersistAcrossRuns) {
  ASSERT_TRUE(db.open(path));
  db.par().port = 7001;
  db.par().members[9].name.set(u"张三");
  db.npar().setU8(NparOffsets::kModel, 3);
  db.close();
  CMeetDatabase again;
  ASSERT_TRUE(again.open(path));
  EXPECT_EQ(again.par().port, 7001);
  EXPECT_EQ(again.par().members[9].name.str(), u"张三");
  EXPECT_EQ(again.npar().u8(NparOffsets::kModel), 3);
}

TEST_F(MeetDatabaseTest, MissingTableIsAddedAndDataKept) {
  ASSERT_TRUE(db.open(path));
  auto vote = item<_tagVoteAgendar>(u"v1");
  vote->passThreshold = 66.5;
  ASSERT_TRUE(db.votes().save(*vote));
  db.par().hallBackground.set(u"hall.png");
  ASSERT_TRUE(db.base().execute("DROP TABLE ZelProjection"));
  db.close();
  CMeetDatabase again;
  ASSERT_TRUE(again.open(path));
  EXPECT_TRUE(again.base().tableExists("ZelProjection"));
  auto back = NewRecord<_tagVoteAgendar>();
  ASSERT_TRUE(again.votes().load(u"v1", *back));
  EXPECT_EQ(back->passThreshold, 66.5);
  EXPECT_EQ(again.par().hallBackground.str(), u"hall.png");
}

TEST_F(MeetDatabaseTest, BlockTableWithoutItsRowGetsOne) {
  ASSERT_TRUE(db.open(path));
  db.close();
  for (const char* table : {"ZelPar", "ZelNpar"}) {
    SCOPED_TRACE(table);
    {
      CAdoBase raw;
      raw.setPassword("");
      ASSERT_TRUE(raw.connect(path));
      ASSERT_TRUE(raw.execute(std::string("DELETE FROM ") + table));
    }
    CMeetDatabase again;
    again.open(path);
    ASSERT_TRUE(again.isOpen());
    again.par().port = 5151;
    again.npar().setU8(NparOffsets::kModel, 2);
    EXPECT_TRUE(again.saveBlocks());
    again.close();
    CMeetDatabase third;
    EXPECT_TRUE(third.open(path));
    EXPECT_EQ(third.par().port, 5151);
    EXPECT_EQ(third.npar().u8(NparOffsets::kModel), 2);
  }
}

TEST_F(MeetDatabaseTest, AgendaSaveAddsOnceThenUpdates) {
  ASSERT_TRUE(db.open(path));
  auto vote = item<_tagVoteAgendar>(u"12");
  vote->voteType = kVoteResolution;
  ASSERT_TRUE(db.votes().save(*vote));
  EXPECT_EQ(db.votes().count(), 1);
  vote->voteType = kVoteRating;
  ASSERT_TRUE(db.votes().save(*vote));
  EXPECT_EQ(db.votes().count(), 1);
  auto back = NewRecord<_tagVoteAgendar>();
  ASSERT_TRUE(db.votes().load("12", *back));
  EXPECT_EQ(back->voteType, kVoteRating);
  EXPECT_FALSE(db.votes().save(*item<_tagVoteAgendar>(u"")));  // no serial, no row
  EXPECT_EQ(db.votes().count(), 1);
  EXPECT_TRUE(db.votes().remove(u"12"));
  EXPECT_FALSE(db.votes().remove(u"12"));
  EXPECT_EQ(db.votes().count(), 0);
}

TEST_F(MeetDatabaseTest, LoadInsistsOnTheExactSerial) {
  ASSERT_TRUE(db.open(path));
  auto sign = item<_tagSignAgendar>(u"Morning");
  sign->expectedTotal = 42;
  ASSERT_TRUE(db.signs().save(*sign));
  EXPECT_TRUE(db.signs().exists(u"MORNING"));  // the keyed query ignores letter case
  auto back = NewRecord<_tagSignAgendar>();
  back->expectedTotal = 7;
  EXPECT_FALSE(db.signs().load(u"MORNING", *back));
  EXPECT_EQ(back->expectedTotal, 7);  // and the caller's copy is untouched
  EXPECT_TRUE(db.signs().load(u"Morning", *back));
  EXPECT_EQ(back->expectedTotal, 42);
  EXPECT_FALSE(db.signs().load(u"Evening", *back));

  // Projection items: among rows that differ only in letter case the exact one is loaded.
  _tagProjAgendar lower{};
  lower.sn.set(u"a");
  lower.isPhoto = 1;
  lower.title.set(u"lower");
  ASSERT_TRUE(db.projections().save(lower));
  ASSERT_TRUE(db.base().execute(
      "INSERT INTO ZelProjection(sSn, sTitle, bIsPhoto) VALUES ('A', 'upper', 1)"));
  for (const auto& [serial, title] : {std::pair{u"A", u"upper"}, std::pair{u"a", u"lower"}}) {
    _tagProjAgendar p{};
    ASSERT_TRUE(db.projections().load(serial, p)) << Utf16ToUtf8(serial);
    EXPECT_EQ(p.title.str(), title);
  }
}

TEST_F(MeetDatabaseTest, AnySerialIsAPlainKey) {
  ASSERT_TRUE(db.open(path));
  const std::u16string serials[] = {u"O'Brien", u"a'; DROP TABLE ZelAgendarMeet; --", u"会议 1",
                                    u"%_*", u"\"quoted\""};
  for (const auto& s : serials) ASSERT_TRUE(db.meetings().save(*item<_tagMeetAgendar>(s)));
  EXPECT_EQ(db.meetings().count(), int(std::size(serials)));
  auto back = NewRecord<_tagMeetAgendar>();
  for (const auto& s : serials) {
    EXPECT_TRUE(db.meetings().exists(s));
    ASSERT_TRUE(db.meetings().load(s, *back));
    EXPECT_EQ(back->sn.str(), s);
  }
  EXPECT_FALSE(db.meetings().exists(u"%"));  // no pattern matching either
  EXPECT_TRUE(db.meetings().remove(u"O'Brien"));
  EXPECT_EQ(db.meetings().count(), int(std::size(serials)) - 1);
}

TEST_F(MeetDatabaseTest, ShortBlobFillsThePrefixLongOneIsCut) {
  ASSERT_TRUE(db.open(path));
  ASSERT_TRUE(db.votes().save(*item<_tagVoteAgendar>(u"s")));
  // Store a blob of 200 bytes (the serial and a little more), then one longer than the record.
  auto stored = item<_tagVoteAgendar>(u"s");
  std::memset(reinterpret_cast<char*>(stored.get()) + 128, 0x42, sizeof(_tagVoteAgendar) - 128);
  CAdoRecordSet* rs = db.base().recordset();
  ASSERT_TRUE(rs->open("SELECT * FROM ZelAgendarVote") && rs->moveFirst());
  ASSERT_TRUE(rs->writeBlob("Vote", stored.get(), 200) && rs->update());
  auto back = NewRecord<_tagVoteAgendar>();
  std::memset(back.get(), 0x77, sizeof(_tagVoteAgendar));
  ASSERT_TRUE(db.votes().load(u"s", *back));
  const auto* b = reinterpret_cast<const unsigned char*>(back.get());
  EXPECT_EQ(b[199], 0x42);
  EXPECT_EQ(b[200], 0x77);
  EXPECT_EQ(b[sizeof(_tagVoteAgendar) - 1], 0x77);

  std::string longer(sizeof(_tagVoteAgendar) + 100, '\x55');
  std::memcpy(longer.data(), stored.get(), sizeof(_tagVoteAgendar));
  ASSERT_TRUE(rs->open("SELECT * FROM ZelAgendarVote") && rs->moveFirst());
  ASSERT_TRUE(rs->writeBlob("Vote", longer.data(), longer.size()) && rs->update());
  ASSERT_TRUE(db.votes().load(u"s", *back));
  EXPECT_EQ(std::memcmp(back.get(), stored.get(), sizeof(_tagVoteAgendar)), 0);
}

TEST_F(MeetDatabaseTest, ProjectionItemsRenumberAfterADelete) {
  ASSERT_TRUE(db.open(path));
  for (int i = 1; i <= 3; ++i) {
    _tagProjAgendar p{};
    p.sn.set(std::u16string(1, char16_t(u'0' + i)));
    p.title.set(u"Item " + std::u16string(1, char16_t(u'0' + i)));
    const std::string rtf = "{\\rtf1 item " + std::to_string(i) + "}";
    p.richBackColour = 0xFF102030u;
    p.playAtStart = i == 3;
    ASSERT_TRUE(db.projections().save(p, &rtf));
  }
  ASSERT_TRUE(db.projections().remove(u"2"));
  ASSERT_TRUE(db.projections().renumber());
  ASSERT_TRUE(db.projections().moveFirst());
  std::vector<std::pair<std::u16string, std::u16string>> seen;
  std::string rtf;
  for (; !db.projections().isEnd(); db.projections().moveNext()) {
    _tagProjAgendar p{};
    ASSERT_TRUE(db.projections().readCurrent(p, &rtf));
    seen.emplace_back(p.sn.str(), p.title.str());
    EXPECT_EQ(p.richBackColour, 0xFF102030u);
  }
  const std::vector<std::pair<std::u16string, std::u16string>> expected = {{u"1", u"Item 1"},
                                                                           {u"2", u"Item 3"}};
  EXPECT_EQ(seen, expected);
  _tagProjAgendar start{};
  ASSERT_TRUE(db.projections().loadPlayAtStart(start, &rtf));
  EXPECT_EQ(start.title.str(), u"Item 3");
  EXPECT_EQ(rtf, "{\\rtf1 item 3}");
}

TEST_F(MeetDatabaseTest, PictureItemsAndRichTextFromFiles) {
  ASSERT_TRUE(db.open(path));
  _tagProjAgendar pic{};
  pic.sn.set(u"1");
  pic.isPhoto = 1;
  pic.path.setUtf8("/pictures/a.png");
  ASSERT_TRUE(db.projections().save(pic));
  EXPECT_EQ(db.projections().isPicture(u"1"), 1);
  EXPECT_EQ(db.projections().isPicture(u"9"), 0);
  std::u16string p;
  ASSERT_TRUE(db.projections().pathOf(u"1", p));
  EXPECT_EQ(p, u"/pictures/a.png");

  const std::string rtfFile = dir.file("in.rtf");
  WriteFileBytes(rtfFile, "{\\rtf1 from a file}");
  _tagProjAgendar rich{};
  rich.sn.set(u"2");
  rich.path.setUtf8(rtfFile);
  ASSERT_TRUE(db.projections().save(rich));
  _tagProjAgendar back{};
  const std::string outFile = dir.file("out.rtf");
  back.path.setUtf8(outFile);
  ASSERT_TRUE(db.projections().load(u"2", back));
  EXPECT_EQ(ReadFileBytes(outFile), "{\\rtf1 from a file}");
  rich.path.setUtf8(dir.file("gone.rtf"));
  EXPECT_FALSE(db.projections().save(rich));  // a rich text that cannot be read is not saved
}

TEST_F(MeetDatabaseTest, PhotosAndThePictureCallbacks) {
  ASSERT_TRUE(db.open(path));
  const std::string file = dir.file("m1.png");
  WriteFileBytes(file, std::string("\x89PNG\r\n", 6) + std::string(5000, 'p'));
  ASSERT_TRUE(db.photos().storeFile(file, "MemberImage1"));
  PictureCallbacks cb = MakePictureCallbacks(db);
  EXPECT_EQ(cb.size("MemberImage1"), 5006);
  EXPECT_EQ(cb.size("memberimage1"), -1);  // names are exact
  EXPECT_EQ(cb.size("MemberImage2"), -1);
  std::string buf(5006, '\0');
  ASSERT_TRUE(cb.read("MemberImage1", buf.data(), buf.size()));
  EXPECT_EQ(buf, ReadFileBytes(file));
  const std::string out = dir.file("extract.png");
  WriteFileBytes(out, std::string(9000, 'x'));
  ASSERT_TRUE(db.photos().extract(out, "MemberImage1"));
  EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(file));

  // Storing again replaces; storing a file that is gone removes the stored picture.
  WriteFileBytes(file, "second");
  ASSERT_TRUE(db.photos().storeFile(file, "MemberImage1"));
  EXPECT_EQ(db.photos().size("MemberImage1"), 6);
  ::unlink(file.c_str());
  EXPECT_FALSE(db.photos().storeFile(file, "MemberImage1"));
  EXPECT_FALSE(db.photos().exists("MemberImage1"));
  EXPECT_EQ(rows("ZelPhoto"), 0);
}

TEST_F(MeetDatabaseTest, DataProcessesWalkInInsertionOrder) {
  ASSERT_TRUE(db.open(path));
  for (const char16_t* s : {u"b", u"a", u"c"})
    ASSERT_TRUE(db.votes().save(*item<_tagVoteAgendar>(s)));
  auto buffer = NewRecord<_tagVoteAgendar>();
  CDataVoteProcess process(db.votes(), *buffer);
  CDataCommProcess& walk = process;
  EXPECT_EQ(walk.count(), 3);
  std::u16string order;
  _tagVoteAgendar out{};
  for (bool more = walk.moveFirst(); more && walk.readCurrent(&out); more = walk.moveNext())
    order += out.sn.str();
  EXPECT_EQ(order, u"bac");
}

TEST_F(MeetDatabaseTest, SnapshotsOfStoredAgendasFollowHallAndMembers) {
  ASSERT_TRUE(db.open(path));
  _tagPar& par = db.par();
  InitNewSeat(par.seats[1], kUnitDelegate);
  par.seats[1].address = 1;
  par.seats[1].label.set(u"1");
  par.members[5].number.set(u"5");
  par.members[5].name.set(u"Before");
  for (const char16_t* s : {u"m1", u"m2", u"m3"}) {
    auto a = item<_tagMeetAgendar>(s);
    SnapshotHall(par, *a);
    if (std::u16string(s) != u"m3") a->slots[1].member = par.members[5];
    ASSERT_TRUE(db.meetings().save(*a));
  }
  par.members[5].name.set(u"After");
  par.defaultAgenda.slots[1].member = par.members[5];
  EXPECT_EQ(RefreshMemberSnapshots(db), 2);
  EXPECT_TRUE(par.defaultAgenda.slots[1].member.isFree());
  auto back = NewRecord<_tagMeetAgendar>();
  ASSERT_TRUE(db.meetings().load(u"m2", *back));
  EXPECT_EQ(back->slots[1].member.name.str(), u"After");
  EXPECT_EQ(RefreshMemberSnapshots(db), 0);

  par.seats[1].states[0].textColour = 0x00FF0000;
  ASSERT_TRUE(RefreshHallSnapshots(db));
  ASSERT_TRUE(db.meetings().load(u"m3", *back));
  EXPECT_EQ(back->slots[1].seat.states[0].textColour, 0x00FF0000u);
  EXPECT_EQ(par.defaultAgenda.slots[1].seat.states[0].textColour, 0x00FF0000u);
}

// The member slot table follows every agenda save and delete, and a refresh by member number
// reads only the agendas it names; a file without the table gets it built at open.
TEST_F(MeetDatabaseTest, MemberSlotTableFollowsSavesAndNarrowsTheRefresh) {
  ASSERT_TRUE(db.open(path));
  _tagPar& par = db.par();
  for (int m : {5, 6}) {
    par.members[m].number.set(std::u16string(1, char16_t(u'0' + m)));
    par.members[m].name.set(u"Before");
  }
  // m1 shows member 5 in slots 1 and 3, m2 member 6 in slot 2, m3 nobody.
  const auto agenda = [&](const char16_t* sn,
                          std::initializer_list<std::pair<int, int>> slotMember) {
    auto a = item<_tagMeetAgendar>(sn);
    for (auto [slot, member] : slotMember) a->slots[slot].member = par.members[member];
    return a;
  };
  ASSERT_TRUE(db.meetings().save(*agenda(u"m1", {{1, 5}, {3, 5}})));
  ASSERT_TRUE(db.meetings().save(*agenda(u"m2", {{2, 6}})));
  ASSERT_TRUE(db.meetings().save(*agenda(u"m3", {})));
  const auto shown = [&](std::vector<int> members) {
    std::map<int64_t, std::vector<int>> found;
    EXPECT_TRUE(db.memberSlots().find(members, found));
    std::vector<int> slots;
    for (const auto& [row, s] : found) slots.insert(slots.end(), s.begin(), s.end());
    std::sort(slots.begin(), slots.end());
    return slots;
  };
  EXPECT_EQ(shown({5}), (std::vector<int>{1, 3}));
  EXPECT_EQ(shown({6}), (std::vector<int>{2}));
  EXPECT_EQ(shown({}), (std::vector<int>{1, 2, 3}));

  par.members[5].name.set(u"After");
  par.members[6].name.set(u"After");
  EXPECT_EQ(RefreshMemberSnapshots(db, std::vector<int>{5}), 1);
  auto back = NewRecord<_tagMeetAgendar>();
  ASSERT_TRUE(db.meetings().load(u"m1", *back));
  EXPECT_EQ(back->slots[3].member.name.str(), u"After");
  ASSERT_TRUE(db.meetings().load(u"m2", *back));
  EXPECT_EQ(back->slots[2].member.name.str(), u"Before") << "m2 shows no changed member: not read";
  EXPECT_EQ(RefreshMemberSnapshots(db, std::vector<int>{}), 0);
  EXPECT_EQ(RefreshMemberSnapshots(db), 1);  // all members: m2 now
  ASSERT_TRUE(db.meetings().load(u"m2", *back));
  EXPECT_EQ(back->slots[2].member.name.str(), u"After");

  // A save that moves member 5 to another slot, and a delete.
  auto moved = agenda(u"m1", {{4, 5}});
  ASSERT_TRUE(db.meetings().save(*moved));
  EXPECT_EQ(shown({5}), (std::vector<int>{4}));
  ASSERT_TRUE(db.meetings().remove(std::u16string_view(u"m2")));
  EXPECT_TRUE(shown({6}).empty());

  // An older file without the table: built from the stored agendas at the next open.
  ASSERT_TRUE(db.base().execute("DROP TABLE ZelMemberSlot"));
  db.close();
  ASSERT_TRUE(db.open(path));
  EXPECT_TRUE(db.base().tableExists("ZelMemberSlot"));
  EXPECT_EQ(shown({5}), (std::vector<int>{4}));
  EXPECT_EQ(rows("ZelMemberSlot"), 1);

  // A member whose entry now names no number leaves the slot table with the refresh.
  par.members[5].number.clear();
  par.members[5].name.set(u"Gone");
  EXPECT_EQ(RefreshMemberSnapshots(db, std::vector<int>{5}), 1);
  ASSERT_TRUE(db.meetings().load(u"m1", *back));
  EXPECT_EQ(back->slots[4].member.name.str(), u"Gone");
  EXPECT_TRUE(shown({5}).empty());
}

TEST_F(MeetDatabaseTest, BadFilesFailToConnectAndAreNeverWritten) {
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
         other.setPassword("other key");
         other.connect(p);
         other.execute("CREATE TABLE ZelPar(SN INTEGER PRIMARY KEY, Par BLOB)");
       },
       "rbtpW3$!%"},
      {"a plain database that is not ours",
       [](const std::string& p) {
         CAdoBase other;
         other.setPassword("");
         other.connect(p);
         other.execute("CREATE TABLE Accounts(id INTEGER PRIMARY KEY, owner TEXT)");
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink(path.c_str());
    c.make(path);
    setPassword(c.password);
    const std::string before = ReadFileBytes(path);
    RecordingReporter reporter;
    CMeetDatabase bad;
    EXPECT_FALSE(bad.open(path));
    EXPECT_FALSE(bad.isOpen());
    EXPECT_FALSE(reporter.boxes.empty());
    EXPECT_EQ(reporter.boxes.back().text, "access data error");
    EXPECT_EQ(bad.par().port, 0);  // the program goes on with all-zero blocks
    bad.par().port = 6000;
    EXPECT_FALSE(bad.saveBlocks());
    EXPECT_FALSE(bad.votes().save(*item<_tagVoteAgendar>(u"x")));
    bad.close();
    EXPECT_EQ(ReadFileBytes(path), before);
  }
}

TEST_F(MeetDatabaseTest, PasswordComesFromTheSettingsFile) {
  setPassword("");
  ASSERT_TRUE(db.open(path));
  db.close();
  EXPECT_EQ(ReadFileBytes(path).compare(0, 15, "SQLite format 3"), 0);
  setPassword("s3cret");
  const std::string other = dir.file("Other.acs");
  CMeetDatabase keyed;
  ASSERT_TRUE(keyed.open(other));
  keyed.close();
  EXPECT_NE(ReadFileBytes(other).compare(0, 15, "SQLite format 3"), 0);
  CAdoConnection probe;
  EXPECT_TRUE(probe.connectAccess(other, "s3cret"));
}

TEST_F(MeetDatabaseTest, ChangingThePasswordReencryptsTheFile) {
  ASSERT_TRUE(db.open(path));
  ASSERT_TRUE(db.votes().save(*item<_tagVoteAgendar>(u"v")));
  db.par().port = 4321;
  // plain -> keyed -> keyed differently -> plain
  for (const std::string pw : {"new key", "other key", ""}) {
    SCOPED_TRACE(pw);
    ASSERT_TRUE(db.changePassword(pw));
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(ReadFileBytes(path).compare(0, 15, "SQLite format 3") == 0, pw.empty());
    EXPECT_EQ(db.settings().value(kSettingDatabasePassword, "?"), pw);
    EXPECT_TRUE(db.votes().exists(u"v"));  // reopened with the new key
    EXPECT_EQ(db.par().port, 4321);
  }
  db.close();
  CMeetDatabase again;  // reads the new setting from the settings file
  ASSERT_TRUE(again.open(path));
  EXPECT_TRUE(again.votes().exists(u"v"));
}

TEST_F(MeetDatabaseTest, BackupAndValidatedRestore) {
  setPassword("restore-key");
  ASSERT_TRUE(db.open(path));
  db.par().port = 1111;
  ASSERT_TRUE(db.votes().save(*item<_tagVoteAgendar>(u"kept")));
  EXPECT_EQ(CMeetDatabase::BackupFileName(dir.file("b")), dir.file("b.acsbak"));
  EXPECT_EQ(CMeetDatabase::BackupFileName(dir.file("b.acsbak")), dir.file("b.acsbak"));
  const std::string backup = CMeetDatabase::BackupFileName(dir.file("b"));
  ASSERT_TRUE(db.backup(backup));

  db.par().port = 2222;
  ASSERT_TRUE(db.votes().save(*item<_tagVoteAgendar>(u"later")));
  ASSERT_TRUE(db.saveBlocks());

  // Files that are not our database with our key are refused, and nothing changes.
  const std::string garbage = dir.file("garbage.acsbak");
  WriteFileBytes(garbage, std::string(4096, 'g'));
  const std::string foreign = dir.file("foreign.acsbak");
  {
    CAdoBase other;
    other.setPassword(db.base().password());
    ASSERT_TRUE(other.connect(foreign));
    ASSERT_TRUE(other.execute("CREATE TABLE Something(a)"));
  }
  const std::string live = ReadFileBytes(path);
  RecordingReporter reporter;
  for (const std::string& bad : {garbage, foreign, dir.file("missing.acsbak"), path}) {
    EXPECT_FALSE(db.restore(bad)) << bad;
    EXPECT_TRUE(db.isOpen());
  }
  EXPECT_TRUE(reporter.boxes.empty());
  EXPECT_EQ(db.par().port, 2222);
  EXPECT_FALSE(FileExists(path + ".bak"));
  EXPECT_EQ(ReadFileBytes(path), live);

  ASSERT_TRUE(db.restore(backup));
  EXPECT_TRUE(db.isOpen());
  EXPECT_EQ(db.par().port, 1111);
  EXPECT_TRUE(db.votes().exists(u"kept"));
  EXPECT_FALSE(db.votes().exists(u"later"));
  ASSERT_TRUE(FileExists(path + ".bak"));
  CMeetDatabase old;
  ASSERT_TRUE(old.open(path + ".bak"));
  EXPECT_TRUE(old.votes().exists(u"later"));
}

// The live database keeps a write-ahead log beside it; a backup is one file, and a restore
// leaves the kept file complete by itself and replays no log that is not the restored file's.
TEST_F(MeetDatabaseTest, BackupAndRestoreLeaveNoLogBehind) {
  setPassword("restore-key");
  ASSERT_TRUE(db.open(path));
  db.par().port = 1111;
  const std::string backup = dir.file("b.acsbak");
  ASSERT_TRUE(db.backup(backup));
  EXPECT_TRUE(FileExists(path + "-wal"));
  {
    CAdoBase copy;
    copy.setPassword("restore-key");
    ASSERT_TRUE(copy.connect(backup));
    std::string mode;
    ASSERT_EQ(sqlite3_exec(
                  copy.connection()->handle(), "PRAGMA journal_mode",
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
  db.par().port = 2222;
  ASSERT_TRUE(db.votes().save(*item<_tagVoteAgendar>(u"later")));
  ASSERT_TRUE(db.saveBlocks());
  // A log of another database under the kept file's name, as a crash beside it would leave.
  CMeetDatabase other;
  ASSERT_TRUE(other.open(dir.file("Other.acs")));
  other.par().port = 9999;
  ASSERT_TRUE(other.saveBlocks());
  WriteFileBytes(path + ".bak-wal", ReadFileBytes(dir.file("Other.acs-wal")));
  other.close();

  ASSERT_TRUE(db.restore(backup));
  EXPECT_EQ(db.par().port, 1111);
  EXPECT_FALSE(FileExists(path + ".bak-wal"));
  db.close();
  EXPECT_FALSE(FileExists(path + "-wal"));
  CMeetDatabase kept;
  ASSERT_TRUE(kept.open(path + ".bak"));
  EXPECT_EQ(kept.par().port, 2222);
  EXPECT_TRUE(kept.votes().exists(u"later"));
  kept.close();
  // Nothing of the working copy stays in the folder.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".restore-"), std::string::npos)
        << entry.path();
}

// Twenty malformed files: each is refused with its reason, the live database untouched.
TEST_F(MeetDatabaseTest, RestoreRefusesMalformedFilesWithTheirReason) {
  setPassword("restore-key");
  ASSERT_TRUE(db.open(path));
  db.par().port = 2222;
  ASSERT_TRUE(db.saveBlocks());
  const std::string backup = dir.file("good.acsbak");
  ASSERT_TRUE(db.backup(backup));
  const std::string good = ReadFileBytes(backup);

  // A database with our key built by SQL.
  auto built = [&](const std::string& name, const std::vector<std::string>& sql,
                   const std::string& key) {
    const std::string f = dir.file(name);
    CAdoBase other;
    other.setPassword(key);
    EXPECT_TRUE(other.connect(f));
    for (const std::string& q : sql) EXPECT_TRUE(other.execute(q)) << q;
    return f;
  };
  const std::string par = "CREATE TABLE ZelPar(SN INTEGER PRIMARY KEY AUTOINCREMENT, Par BLOB)";
  const std::string npar = "CREATE TABLE ZelNpar(SN INTEGER PRIMARY KEY AUTOINCREMENT, Npar BLOB)";
  const std::string parRow =
      "INSERT INTO ZelPar(Par) VALUES(zeroblob(" + std::to_string(sizeof(_tagPar)) + "))";
  const std::string key = "restore-key";
  auto bytes = [&](const std::string& name, const std::string& content) {
    WriteFileBytes(dir.file(name), content);
    return dir.file(name);
  };
  const std::string fifo = dir.file("pipe.acsbak");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = dir.file("folder.acsbak");
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  const std::string link = dir.file("link.acsbak");
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  const std::string linkToPipe = dir.file("pipelink.acsbak");
  ASSERT_EQ(::symlink(fifo.c_str(), linkToPipe.c_str()), 0);

  using R = RestoreRefusal;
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
      {bytes("half.acsbak", good.substr(0, good.size() / 2 + 7)), R::NotDatabase},
      {bytes("noise.acsbak", std::string(4096, 'g')), R::WrongPassword},
      {built("plain.acsbak", {par, parRow}, ""), R::WrongPassword},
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
  };
  const std::string live = ReadFileBytes(path);
  for (const auto& c : cases) {
    R why = R::None;
    EXPECT_FALSE(db.restore(c.file, &why)) << c.file;
    EXPECT_EQ(int(why), int(c.reason)) << c.file;
    EXPECT_STRNE(RestoreRefusalTextKey(why), "main_txt_exec_fail") << c.file;
    EXPECT_TRUE(db.isOpen());
  }
  EXPECT_EQ(db.par().port, 2222);
  EXPECT_FALSE(FileExists(path + ".bak"));
  EXPECT_EQ(ReadFileBytes(path), live);

  // A backup that happens to carry the name of the working copy is read, not truncated.
  const std::string sameName = path + ".restore";
  WriteFileBytes(sameName, good);
  db.par().port = 3333;
  R why = R::NotOpen;
  ASSERT_TRUE(db.restore(sameName, &why));
  EXPECT_EQ(int(why), int(R::None));
  EXPECT_EQ(db.par().port, 2222);
  EXPECT_EQ(ReadFileBytes(sameName), good);
}

TEST_F(MeetDatabaseTest, StoredBlockOfTheWrongSizeIsReportedAndNeverWrittenBack) {
  ASSERT_TRUE(db.open(path));
  db.close();
  {
    CAdoBase raw;
    ASSERT_TRUE(raw.connect(path));
    ASSERT_TRUE(raw.execute("UPDATE ZelPar SET Par = zeroblob(10)"));
  }
  RecordingReporter reporter;
  CMeetDatabase again;
  again.open(path);
  ASSERT_TRUE(again.isOpen());
  EXPECT_TRUE(again.blocksDamaged());
  EXPECT_EQ(reporter.boxes.size(), 1u);
  again.par().port = 4444;
  again.close();
  CAdoBase raw;
  ASSERT_TRUE(raw.connect(path));
  ASSERT_TRUE(raw.open("SELECT length(Par) AS n FROM ZelPar") && raw.moveFirst());
  std::string n;
  ASSERT_TRUE(raw.recordset()->getText("n", n));
  EXPECT_EQ(n, "10");
}

}  // namespace
