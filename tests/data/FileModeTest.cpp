// The database holds members, photos and passwords: the files are the owner's only. An existing
// database and its logs that others could read are tightened when opened (and said to have
// been, once); zel-samplehall writes its database that way from the start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "data/CMeetDatabase.h"

namespace {
mode_t ModeOf(const QString& file) {
  struct stat st {};
  return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}
}  // namespace

TEST(FileModeTest, AnOpenedDatabaseAndItsLogsBecomeTheOwnersOnly) {
  QTemporaryDir dir;
  const QString db = QDir(dir.path()).filePath(QStringLiteral("Zel.acs"));
  {
    CMeetDatabase fresh;
    fresh.Open(QFile::encodeName(db).toStdString());
    ASSERT_TRUE(fresh.IsOpen());
    EXPECT_EQ(ModeOf(db), mode_t(0600)) << "made so at once";
    EXPECT_EQ(ModeOf(db + QStringLiteral("-wal")), mode_t(0600));
  }
  // Another tool left them readable by all.
  ASSERT_EQ(::chmod(QFile::encodeName(db).constData(), 0644), 0);
  QFile wal(db + QStringLiteral("-wal"));
  ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
  wal.close();
  ASSERT_EQ(::chmod(QFile::encodeName(wal.fileName()).constData(), 0664), 0);
  CMeetDatabase again;
  again.Open(QFile::encodeName(db).toStdString());
  ASSERT_TRUE(again.IsOpen());
  EXPECT_TRUE(again.PermissionsTightened());
  for (const QString& f : {db, db + QStringLiteral("-wal"), db + QStringLiteral("-shm")}) {
    if (!QFile::exists(f)) continue;
    EXPECT_EQ(ModeOf(f), mode_t(0600)) << f.toStdString();
  }
  again.Close();
  again.Open(QFile::encodeName(db).toStdString());
  EXPECT_FALSE(again.PermissionsTightened()) << "said once: nothing to do the next time";
}

TEST(FileModeTest, TheSampleHallIsWrittenForItsOwnerOnly) {
  QTemporaryDir dir;
  const QString db = QDir(dir.path()).filePath(QStringLiteral("Zel.acs"));
  QProcess tool;
  tool.start(QStringLiteral(ZEL_SAMPLEHALL_PATH), {QStringLiteral("--db"), db});
  ASSERT_TRUE(tool.waitForFinished(120000));
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  EXPECT_EQ(ModeOf(db), mode_t(0600));
}
