/*
 * Tests CAdoBase against real database files in a temporary folder: encryption by password, failed
 * connects, backups, the private temporary folder and the default password. Many checks compare
 * the raw bytes of a file before and after an action, which shows changes that a query would miss.
 * RecordingReporter collects the message boxes, so a test can check their number, order and text.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Ado/CAdoBase.h"
#include "tests/Ado/TestSupport.h"

namespace {

// The array is 16 bytes long with its closing zero, which belongs to the header of a plain SQLite
// file. That is why the comparison uses sizeof and the string constructor with a length.
constexpr char kPlainHeader[] = "SQLite format 3";

bool HasPlainHeader(const std::string& path) {
  return ReadFileBytes(path).compare(0, sizeof kPlainHeader,
                                     std::string(kPlainHeader, sizeof kPlainHeader)) == 0;
}

// Besides giving the tests a known text to search for, this makes sure that something is written;
// a new SQLite file stays empty until then.
bool MakeTable(CAdoBase& base) {
  return base.Execute("CREATE TABLE T(SN INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)") &&
         base.Execute("INSERT INTO T(v) VALUES (?)", {AdoParam(std::string("secret value"))});
}

TEST(AdoBase, NewFileIsEncryptedWithThePassword) {
  TempDir dir;
  const std::string path = dir.file("Zel.acs");
  {
    // The block destroys the connection before the raw bytes are read.
    CAdoBase base;
    base.SetPassword("rbtpW3$!%");
    ASSERT_TRUE(base.Connect(path));
    ASSERT_TRUE(MakeTable(base));
  }
  const std::string bytes = ReadFileBytes(path);
  // Guards the next two checks, which an empty file would pass as well.
  ASSERT_GT(bytes.size(), 1024u);
  EXPECT_FALSE(HasPlainHeader(path));
  EXPECT_EQ(bytes.find("secret value"), std::string::npos);

  // Without the key (or with another) the file is not a database; with it, it opens.
  RecordingReporter reporter;
  // One try without a password and one with the right password less its last character. The quiet
  // flag should leave the error in ErrorList only, so no box is expected further down.
  for (const char* wrong : {"", "rbtpW3$!"}) {
    CAdoConnection c;
    EXPECT_FALSE(c.ConnectAccess(path, wrong, kAdoQuiet));
    EXPECT_NE(c.ErrorList().find("is not a database"), std::string::npos) << c.ErrorList();
  }
  CAdoConnection good;
  EXPECT_TRUE(good.ConnectAccess(path, "rbtpW3$!%"));
  EXPECT_TRUE(reporter.boxes.empty());

  // The command-line shells agree.
  if (FileExists("/usr/bin/sqlcipher")) {
    // The shells are optional: where one isn't installed, its checks are skipped.
    EXPECT_NE(RunCommand("/usr/bin/sqlcipher '" + path + "' 'SELECT count(*) FROM T;'")
                  .find("is not a database"),
              std::string::npos);
    EXPECT_EQ(RunCommand("printf \"PRAGMA key='rbtpW3\\$!%%';\\nPRAGMA "
                         "cipher_page_size=4096;\\nSELECT v FROM T;\\n\" | /usr/bin/sqlcipher '" +
                         path + "'"),
              "secret value\n");
  }
  if (FileExists("/usr/bin/sqlite3")) {
    EXPECT_NE(RunCommand("/usr/bin/sqlite3 '" + path + "' 'SELECT count(*) FROM T;'")
                  .find("file is not a database"),
              std::string::npos);
  }
  // Neither the refused attempts nor the successful reads may have changed a byte.
  EXPECT_EQ(ReadFileBytes(path), bytes);
}

TEST(AdoBase, EmptyPasswordGivesAPlainFile) {
  TempDir dir;
  const std::string path = dir.file("plain.acs");
  CAdoBase base;
  base.SetPassword("");
  ASSERT_TRUE(base.Connect(path));
  ASSERT_TRUE(MakeTable(base));
  EXPECT_TRUE(HasPlainHeader(path));
}

TEST(AdoBase, WrongPasswordFailsToConnectWithTheMessagesAndTouchesNothing) {
  TempDir dir;
  const std::string path = dir.file("Zel.acs");
  {
    CAdoBase base;
    base.SetPassword("one");
    ASSERT_TRUE(base.Connect(path));
    ASSERT_TRUE(MakeTable(base));
  }
  const std::string before = ReadFileBytes(path);
  // Created after the setup, so the boxes counted below come from the second connection alone.
  RecordingReporter reporter;
  CAdoBase base;
  base.SetPassword("two");
  EXPECT_FALSE(base.Connect(path));
  EXPECT_FALSE(base.IsConnected());
  EXPECT_EQ(base.Recordset(), nullptr);
  EXPECT_FALSE(base.Execute("DROP TABLE T"));
  EXPECT_FALSE(base.Open("SELECT * FROM T"));
  // Counted after Connect, Execute and Open, so four is the total for all three calls. ASSERT ends
  // the test here if the number differs, before the boxes are indexed.
  ASSERT_EQ(reporter.boxes.size(), 4u);
  // rfind with position 0 returns 0 only when the text starts with the given words; the rest of
  // the message is left open.
  EXPECT_EQ(reporter.boxes[0].text.rfind("Warning: 连接数据库发生异常. 错误信息: ", 0), 0u);
  EXPECT_NE(reporter.boxes[0].text.find("; 文件: .\\Ado\\Ado; 行: 397\n"), std::string::npos);
  EXPECT_EQ(reporter.boxes[0].caption, "Error:");
  EXPECT_EQ(reporter.boxes[1].text.rfind(
                "Description: file is encrypted or is not a database\r\nState: ", 0),
            0u);
  EXPECT_EQ(reporter.boxes[2].text, "ConnectAccess error");
  EXPECT_EQ(reporter.boxes[2].caption, "Error:");
  EXPECT_EQ(reporter.boxes[3].text, "access data error");
  EXPECT_EQ(reporter.boxes[3].caption, "error:");
  // Covers the refused DROP TABLE as well as the failed connect.
  EXPECT_EQ(ReadFileBytes(path), before);
}

TEST(AdoBase, BackupIsAConsistentCopyWithTheSameKey) {
  TempDir dir;
  CAdoBase base;
  base.SetPassword("k1");
  ASSERT_TRUE(base.Connect(dir.file("Zel.acs")));
  ASSERT_TRUE(MakeTable(base));
  const std::string copy = dir.file("copy.acsbak");
  // The target already exists with other content, so the backup has to replace it.
  WriteFileBytes(copy, "old backup");
  ASSERT_TRUE(base.BackupTo(copy));
  // The copy is made under a temporary name, which must be gone after success.
  EXPECT_FALSE(FileExists(copy + ".part"));
  EXPECT_FALSE(HasPlainHeader(copy));
  CAdoBase check;
  check.SetPassword("k1");
  ASSERT_TRUE(check.Connect(copy));
  std::string v;
  EXPECT_TRUE(check.FindText("T", "v", "secret value", &v));
  // A target that cannot be written leaves nothing behind.
  EXPECT_FALSE(base.BackupTo(dir.file("no/such/folder/x.acsbak")));
}

TEST(AdoBase, BackupNeverReplacesTheOpenFile) {
  TempDir dir;
  // The name is chosen for the third target below: "Zel" with ".part" added is this very file.
  const std::string live = dir.file("Zel.part");
  CAdoBase base;
  base.SetPassword("k1");
  ASSERT_TRUE(base.Connect(live));
  ASSERT_TRUE(MakeTable(base));
  const std::string link = dir.file("link.acsbak");
  ASSERT_EQ(::symlink(live.c_str(), link.c_str()), 0);
  // The last one's temporary copy ("<target>.part") would be the open file.
  for (const std::string& target : {live, link, dir.file("Zel")}) {
    SCOPED_TRACE(target);
    // Read anew for each target, so a failure is tied to the target named by SCOPED_TRACE.
    const std::string before = ReadFileBytes(live);
    EXPECT_FALSE(base.BackupTo(target));
    EXPECT_EQ(ReadFileBytes(live), before);
  }
  // The connection still writes to the file that a new connection reads.
  ASSERT_TRUE(base.Execute("INSERT INTO T(v) VALUES ('after')"));
  CAdoBase check;
  check.SetPassword("k1");
  ASSERT_TRUE(check.Connect(live));
  EXPECT_TRUE(check.FindText("T", "v", "after"));
}

TEST(AdoBase, TemporaryFolderIsPrivate) {
  const std::string folder = CAdoBase::TempFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_NE(folder.find("/Zel123"), std::string::npos);
  struct stat st {};
  // The trailing slash is removed because with it lstat would follow a symbolic link; without it a
  // link fails the directory check.
  ASSERT_EQ(::lstat(folder.substr(0, folder.size() - 1).c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_uid, ::geteuid());
  // Only the owner may read, write or enter the folder.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(AdoBase, DefaultPasswordIsTheSetting) {
  EXPECT_EQ(std::string(kDefaultDatabasePassword), "rbtpW3$!%");
  CAdoBase::SetDefaultPassword("changed");
  CAdoBase base;
  EXPECT_EQ(base.Password(), "changed");
  // The default is shared by the whole process, so it is put back for later tests. The check above
  // is an EXPECT, so this line runs even when that check fails.
  CAdoBase::SetDefaultPassword(kDefaultDatabasePassword);
}

}  // namespace
