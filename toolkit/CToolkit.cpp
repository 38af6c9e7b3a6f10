#include "toolkit/CToolkit.h"

#include "toolkit/CQtDialogs.h"
#include "toolkit/IDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFont>
#include <QLocale>
#include <QRegularExpression>
#include <cstdlib>

namespace {
QString g_skinFolder;
QString g_language;
IDialogs* g_dialogs = nullptr;
std::function<void(int)> g_exit;

QString DefaultLanguage() {
  const QString env = qEnvironmentVariable("ZEL_LANG").trimmed().toLower();
  if (env.startsWith(QLatin1String("zh"))) return QStringLiteral("zh");
  if (env.startsWith(QLatin1String("en"))) return QStringLiteral("en");
  return QLocale::system().name().startsWith(QLatin1String("zh")) ? QStringLiteral("zh")
                                                                  : QStringLiteral("en");
}
}  // namespace

void CToolkit::Init() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  QFont f = QApplication::font();
  f.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans CJK SC"),
                 QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("sans-serif")});
  f.setPixelSize(13);
  QApplication::setFont(f);
  LoadTheme();
}

QString CToolkit::SkinFolder() {
  if (!g_skinFolder.isEmpty()) return g_skinFolder;
  const QString env = qEnvironmentVariable("ZEL_SKIN_DIR");
  if (!env.isEmpty()) return QDir(env).absolutePath();
  // A build tree has "Skin" beside the executable; an installed copy has it under
  // <prefix>/share/zel.
  const QDir exeDir(QCoreApplication::applicationDirPath());
  const QString beside = exeDir.filePath(QStringLiteral("Skin"));
  const QString installed = exeDir.filePath(QStringLiteral("../share/zel/Skin"));
  if (!QFileInfo(beside).isDir() && QFileInfo(installed).isDir()) return QDir(installed).absolutePath();
  return beside;
}

void CToolkit::SetSkinFolder(const QString& folder) {
  g_skinFolder = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

QString CToolkit::Language() {
  if (g_language.isEmpty()) g_language = DefaultLanguage();
  return g_language;
}

void CToolkit::SetLanguage(const QString& language) {
  const QString l = language.trimmed().toLower();
  g_language = l.startsWith(QLatin1String("zh")) ? QStringLiteral("zh") : QStringLiteral("en");
}

bool CToolkit::LoadTheme() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return false;
  QFile f(QDir(SkinFolder()).filePath(QStringLiteral("theme.qss")));
  if (!f.open(QIODevice::ReadOnly)) return false;
  QString qss = QString::fromUtf8(f.readAll());
  // Pictures named relative to the skin folder, wherever the program runs from.
  static const QRegularExpression url(
      QStringLiteral(R"(url\(\s*(['"]?)(?![a-zA-Z]+:|/)([^'")]+)\1\s*\))"));
  const QString skin = SkinFolder();
  QString out;
  qsizetype last = 0;
  for (auto it = url.globalMatch(qss); it.hasNext();) {
    const auto m = it.next();
    out += qss.mid(last, m.capturedStart() - last);
    out += QStringLiteral("url(\"%1\")").arg(QDir(skin).filePath(m.captured(2).trimmed()));
    last = m.capturedEnd();
  }
  out += qss.mid(last);
  app->setStyleSheet(out);
  return true;
}

IDialogs& CToolkit::Dialogs() {
  static CQtDialogs qt;
  return g_dialogs ? *g_dialogs : qt;
}

void CToolkit::SetDialogs(IDialogs* dialogs) { g_dialogs = dialogs; }

int CToolkit::FailOnSkin(const QString& file, const QString& reason) {
  const QString text =
      QStringLiteral("The skin file \"%1\" is missing or cannot be read.\n%2").arg(file, reason);
  Dialogs().MessageBox(nullptr, text, QStringLiteral("ZEL"), MsgButtons::Ok, MsgIcon::Error);
  if (g_exit)
    g_exit(1);
  else
    std::exit(1);
  return 1;
}

void CToolkit::SetExitHandler(std::function<void(int)> handler) { g_exit = std::move(handler); }

bool SkinTagEquals(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}
