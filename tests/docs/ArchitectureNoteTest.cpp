// The architecture note lists every top folder of the tree once, and no folder that is gone: a
// new layer is described where readers look for it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {
QString SourceDir() {
  const QString env = qEnvironmentVariable("ZEL_SOURCE_DIR");
  return env.isEmpty() ? QStringLiteral(ZEL_TEST_SOURCE_DIR) : env;
}

// Folders of the checkout, without build trees and hidden ones.
QSet<QString> TopFolders() {
  QSet<QString> folders;
  for (const QString& name : QDir(SourceDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (name.startsWith(QLatin1String("build")) || name == QLatin1String("out")) continue;
    folders.insert(name);
  }
  return folders;
}
}  // namespace

TEST(ArchitectureNote, ListsEveryTopFolderOnce) {
  QFile note(QDir(SourceDir()).filePath(QStringLiteral("docs/ARCHITECTURE.md")));
  ASSERT_TRUE(note.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(note.readAll());
  // A folder's row starts with its name in backquotes: "| `comm/` | ...".
  static const QRegularExpression row(QStringLiteral("^\\| `([^`/]+)/` \\|"),
                                      QRegularExpression::MultilineOption);
  QStringList listed;
  for (auto it = row.globalMatch(text); it.hasNext();) listed << it.next().captured(1);
  const QSet<QString> folders = TopFolders();
  ASSERT_FALSE(folders.isEmpty());
  for (const QString& folder : folders)
    EXPECT_EQ(listed.count(folder), 1)
        << folder.toStdString() << " is listed " << listed.count(folder) << " times";
  for (const QString& name : listed)
    EXPECT_TRUE(folders.contains(name)) << name.toStdString() << " is listed but not in the tree";
}
