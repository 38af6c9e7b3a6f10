// One program per database, with real processes: a second ZEL on the same database says who
// holds it and exits without opening it; a lock left by a killed program blocks nobody; another
// database is not blocked. The lock itself is also checked between two processes of this test.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "data/CDatabaseLock.h"

namespace {
QProcess* StartZel(const QString& database, QObject* parent = nullptr) {
  auto* p = new QProcess(parent);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ZEL_DATABASE"), database);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.remove(QStringLiteral("ZEL_LOGIN_AUTO"));  // the first one waits in its login window
  p->setProcessEnvironment(env);
  p->start(QStringLiteral(ZEL_PROGRAM_PATH), {});
  p->waitForStarted(30000);
  return p;
}

QString LockHolder(const QString& database) {
  QFile f(database + QStringLiteral(".lock"));
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
}

// The program has taken its lock once the lock file names it (or it ended).
bool WaitForHolder(const QString& database, QProcess& p) {
  QElapsedTimer t;
  t.start();
  const QString pid = QString::number(p.processId());
  while (t.elapsed() < 60000) {
    if (LockHolder(database) == pid) return true;
    if (p.waitForFinished(20) || p.state() == QProcess::NotRunning) return false;
  }
  return false;
}

void Stop(QProcess& p) {
  p.kill();
  p.waitForFinished(30000);
}
}  // namespace

TEST(InstanceLockTest, ASecondProgramOnTheSameDatabaseIsRefusedUntilTheFirstIsGone) {
  QTemporaryDir dir;
  const QString db = QDir(dir.path()).filePath(QStringLiteral("Zel.acs"));
  std::unique_ptr<QProcess> first(StartZel(db));
  ASSERT_TRUE(WaitForHolder(db, *first)) << first->readAllStandardError().toStdString();

  std::unique_ptr<QProcess> second(StartZel(db));
  ASSERT_TRUE(second->waitForFinished(60000));
  EXPECT_EQ(second->exitCode(), 3);
  EXPECT_TRUE(QString::fromLocal8Bit(second->readAllStandardError())
                  .contains(QStringLiteral("ZEL is already running with this database (process %1)")
                                .arg(first->processId())));
  EXPECT_FALSE(first->waitForFinished(0)) << "the first one goes on";

  // Another database is another program's business.
  const QString other = QDir(dir.path()).filePath(QStringLiteral("Other.acs"));
  std::unique_ptr<QProcess> elsewhere(StartZel(other));
  EXPECT_TRUE(WaitForHolder(other, *elsewhere));
  Stop(*elsewhere);

  // Killed: its lock file stays behind, naming it, and blocks nobody.
  Stop(*first);
  ASSERT_TRUE(QFileInfo::exists(db + QStringLiteral(".lock")));
  std::unique_ptr<QProcess> third(StartZel(db));
  EXPECT_TRUE(WaitForHolder(db, *third)) << third->readAllStandardError().toStdString();
  Stop(*third);
}

TEST(InstanceLockTest, TheLockIsHeldAcrossProcessesAndNotThroughALink) {
  QTemporaryDir dir;
  const std::string db = QDir(dir.path()).filePath(QStringLiteral("Zel.acs")).toStdString();
  CDatabaseLock mine;
  ASSERT_EQ(mine.Acquire(db), CDatabaseLock::Result::Locked);
  EXPECT_EQ(QFileInfo(QString::fromStdString(CDatabaseLock::LockFileName(db))).permissions() &
                (QFileDevice::ReadOther | QFileDevice::ReadGroup),
            0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CDatabaseLock theirs;
    long holder = 0;
    const bool refused = theirs.Acquire(db, &holder) == CDatabaseLock::Result::HeldByOther &&
                         holder == long(::getppid());
    ::_exit(refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child was not refused";
  mine.Release();

  // A lock file that is a link is not followed (and not taken).
  const std::string linked = QDir(dir.path()).filePath(QStringLiteral("Linked.acs")).toStdString();
  ASSERT_EQ(::symlink("/dev/null", CDatabaseLock::LockFileName(linked).c_str()), 0);
  EXPECT_EQ(mine.Acquire(linked), CDatabaseLock::Result::Unavailable);
}
