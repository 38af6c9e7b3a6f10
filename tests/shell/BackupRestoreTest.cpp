// Backing the database up and restoring it from the main window.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ShellHarness.h"

namespace {

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The main window as the operator has it: logged in, its skin's texts at hand.
void StartLoggedIn(ShellHarness& h) {
  h.script = {ShellHarness::Confirm};
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.MainShown());
  h.dialogs.calls.clear();
}

// What the operator reads for a language key of the main window's skin.
QString Text(ShellHarness& h, const char* key) {
  const QString t = h.frame->GetText(QString::fromLatin1(key));
  EXPECT_FALSE(t.isEmpty()) << key;
  return t;
}

TEST(Backup, TheEndingAcsbakIsAddedWhenMissing) {
  ShellHarness h;
  StartLoggedIn(h);
  struct Case {
    QString chosen, written;
  };
  const QString d = h.dir.path();
  for (const Case& c : {Case{d + "/monday", d + "/monday.acsbak"},
                        Case{d + "/tuesday.acsbak", d + "/tuesday.acsbak"},
                        Case{d + "/wed.bak", d + "/wed.bak.acsbak"}}) {
    SCOPED_TRACE(c.chosen.toStdString());
    h.dialogs.fileAnswers = {c.chosen};
    EXPECT_TRUE(h.frame->BackupDatabase());
    EXPECT_TRUE(QFileInfo::exists(c.written));
    EXPECT_FALSE(QFileInfo::exists(c.written + ".acsbak"));
    EXPECT_EQ(h.dialogs.Last("message")->text, Text(h, "main_txt_exec_ok"));
  }
  EXPECT_EQ(h.dialogs.Last("save")->file.title, Text(h, "main_txt_save"));
  // The dialog itself adds the ending, so its overwrite question names the file written.
  EXPECT_EQ(h.dialogs.Last("save")->file.defaultSuffix, QStringLiteral("acsbak"));
  EXPECT_TRUE(h.dialogs.Last("save")->file.promptOverwrite);
}

TEST(Restore, AFileThatIsNoDatabaseLeavesZelAcsUntouched) {
  ShellHarness h;
  StartLoggedIn(h);
  h.frame->Par().port = 4242;
  h.frame->Database().SaveBlocks();
  const QString junk = h.dir.path() + "/junk.acsbak";
  {
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, 'x'));
  }
  const QByteArray before = Bytes(h.DbPath());
  h.dialogs.fileAnswers = {junk};
  h.dialogs.messageAnswers = {IDOK};  // "strExecResetAck"
  EXPECT_FALSE(h.frame->RestoreDatabase());
  EXPECT_EQ(Bytes(h.DbPath()), before);
  EXPECT_EQ(h.frame->Par().port, 4242);
  ASSERT_GE(h.dialogs.CountOf("message"), 2);
  EXPECT_EQ(h.dialogs.calls[1].text, Text(h, "strExecResetAck"));  // after the open dialog
  EXPECT_EQ(h.dialogs.Last("message")->text, Text(h, "strRestoreWrongPassword"))
      << "the reason, not a bare failure";
  ASSERT_TRUE(WaitFor([&] { return h.restarts == 1; })) << "the program restarts in any case";
}

TEST(Restore, ABackupReplacesTheDatabaseAfterTheQuestion) {
  ShellHarness h;
  StartLoggedIn(h);
  h.frame->Par().port = 1111;
  const QString backup = h.dir.path() + "/good.acsbak";
  h.dialogs.fileAnswers = {backup};
  ASSERT_TRUE(h.frame->BackupDatabase());
  h.frame->Par().port = 2222;

  h.dialogs.fileAnswers = {backup};
  h.dialogs.messageAnswers = {IDCANCEL};
  EXPECT_FALSE(h.frame->RestoreDatabase()) << "cancelled at the question";
  EXPECT_EQ(h.frame->Par().port, 2222);
  EXPECT_EQ(h.restarts, 0);

  h.dialogs.fileAnswers = {backup};
  h.dialogs.messageAnswers = {IDOK, IDOK};
  EXPECT_TRUE(h.frame->RestoreDatabase());
  EXPECT_EQ(h.frame->Par().port, 1111);
  ASSERT_TRUE(WaitFor([&] { return h.restarts == 1; }));
  // The backup and the replaced file are files by themselves: only the live database may have
  // a log and its index beside it, and no working copy is left.
  QStringList files = QDir(h.dir.path()).entryList(QDir::Files, QDir::Name);
  files.removeAll(QStringLiteral("Zel.acs-wal"));
  files.removeAll(QStringLiteral("Zel.acs-shm"));
  // The result seals' key pair and the chain head seen last live in the settings folder,
  // which is this one.
  for (const char* seal : {"zel-seal.key", "zel-seal.pub", "zel-seal.head"})
    files.removeAll(QString::fromLatin1(seal));
  EXPECT_EQ(files.join(' ').toStdString(), "Zel.acs Zel.acs.bak good.acsbak");
}

}  // namespace

namespace {

TEST(Database, AFileThatDoesNotOpenIsReportedAndLeftAlone) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/Zel.acs";
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'z'));
  }
  CScriptedDialogs dialogs;
  CToolkit::SetDialogs(&dialogs);
  {
    MainFrame frame(path);
    // Its shutdown asks to quit: without a handler that would end every later modal run at once.
    frame.SetQuitHandler([](int) {});
    EXPECT_FALSE(frame.Database().IsOpen());
    EXPECT_GE(dialogs.CountOf("message"), 1) << "the operator is told";
    frame.Shutdown();
  }
  CToolkit::SetDialogs(nullptr);
  EXPECT_EQ(Bytes(path), QByteArray(4096, 'z'));
}

// What a first run writes is for the operator's account alone, the log beside it included.
TEST(Database, ANewDatabaseAndItsLogAreTheOwnersOnly) {
  ShellHarness h;
  ASSERT_TRUE(h.frame->Database().IsOpen());
  for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    const QString file = h.DbPath() + suffix;
    SCOPED_TRACE(file.toStdString());
    ASSERT_TRUE(QFileInfo::exists(file));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
}

}  // namespace
