/*
 * Chooses the default places for the database and the settings. A Skin folder beside the
 * executable counts only if the executable's folder is also writable; otherwise UserFolder builds
 * a private folder from an environment variable or the home directory.
 */
#include "app/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// $<variable>/zel, or ~/<fallback>/zel; created with owner-only permissions.
QString UserFolder(const char* variable, const char* fallback) {
  QString base = qEnvironmentVariable(variable);
  // A relative path is treated like an unset variable, so the result never depends on the working
  // directory.
  if (base.isEmpty() || !QDir::isAbsolutePath(base))
    base = QDir::home().filePath(QLatin1String(fallback));
  const QString dir = QDir(base).filePath(QStringLiteral("zel"));
  // Permissions are set only on a folder created here; one that already exists keeps its own.
  if (!QFileInfo::exists(dir) && QDir().mkpath(dir)) {
    QFile::setPermissions(dir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  return dir;
}
}  // namespace

namespace ProgramPaths {

bool RunsFromBuildTree() {
  const QString exeDir = QCoreApplication::applicationDirPath();
  return !exeDir.isEmpty() && QFileInfo(QDir(exeDir).filePath(QStringLiteral("Skin"))).isDir();
}

namespace {
bool KeepsFilesBesideExecutable() {
  return RunsFromBuildTree() && QFileInfo(QCoreApplication::applicationDirPath()).isWritable();
}
}  // namespace

QString DefaultDatabase() {
  if (KeepsFilesBesideExecutable()) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Zel.acs"));
  }
  return QDir(UserFolder("XDG_DATA_HOME", ".local/share")).filePath(QStringLiteral("Zel.acs"));
}

QString DefaultSettings() {
  if (KeepsFilesBesideExecutable()) return {};
  return QDir(UserFolder("XDG_CONFIG_HOME", ".config")).filePath(QStringLiteral("Zel.ini"));
}

void MakePrivate(const QString& file) {
  // A file that does not exist is skipped, so this takes effect only once the file has been
  // created.
  if (QFileInfo::exists(file))
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace ProgramPaths
