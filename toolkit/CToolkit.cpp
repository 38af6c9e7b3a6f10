/*
 * Holds the toolkit's process-wide state and applies a theme to the running application. The skin
 * folder decides where palettes, pictures and the stylesheet template are read from; the theme
 * name picks the palette, which is loaded on first use and kept until the theme or folder changes.
 * A theme switch replaces the palette first, then the stylesheet, then refreshes the controls, and
 * calls the listeners last, so each step already sees the new colours. The state is plain globals
 * without locking.
 */
#include "toolkit/CToolkit.h"

#include "toolkit/CControlUI.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/CQtDialogs.h"
#include "toolkit/CThemePalette.h"
#include "toolkit/IDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFont>
#include <QLocale>
#include <QPalette>
#include <QRegularExpression>
#include <QWidget>
#include <cstdlib>
#include <map>

namespace {
QString g_skinFolder;
QString g_language;
IDialogs* g_dialogs = nullptr;
std::function<void(int)> g_exit;
QString g_theme;
CThemePalette g_palette;
// Says that a load was tried, not that it succeeded; clearing it makes the next colour lookup read
// the files again.
bool g_paletteLoaded = false;
// Ordered by id, so listeners run in the order they were added.
std::map<int, std::function<void()>> g_themeListeners;
int g_nextListener = 1;

const QString kLightTheme = QStringLiteral("light");

QString PaletteFile(const QString& theme) {
  return QDir(CToolkit::SkinFolder()).filePath(QStringLiteral("themes/%1.palette").arg(theme));
}

void EnsurePalette() {
  if (g_paletteLoaded) return;
  // Set before loading so that a missing palette is not searched for on every lookup. If the light
  // palette fails as well, the map stays empty and ThemeColor returns its fallbacks.
  g_paletteLoaded = true;
  if (!g_palette.Load(PaletteFile(CToolkit::Theme()))) g_palette.Load(PaletteFile(kLightTheme));
}

// Only the start of the variable counts, so zh_CN gives "zh"; any other language, such as fr,
// falls through to the system locale.
QString DefaultLanguage() {
  const QString env = qEnvironmentVariable("ZEL_LANG").trimmed().toLower();
  if (env.startsWith(QLatin1String("zh"))) return QStringLiteral("zh");
  if (env.startsWith(QLatin1String("en"))) return QStringLiteral("en");
  return QLocale::system().name().startsWith(QLatin1String("zh")) ? QStringLiteral("zh")
                                                                  : QStringLiteral("en");
}
}  // namespace

void CToolkit::Init() {
  // Fonts and stylesheets need a QApplication; under a plain QCoreApplication, as in a console
  // tool, nothing is done.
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
  // The installed folder is taken only when it exists and the one beside the executable does not.
  // With neither present the path beside the executable is returned, and opening files in it fails
  // later.
  if (!QFileInfo(beside).isDir() && QFileInfo(installed).isDir())
    return QDir(installed).absolutePath();
  return beside;
}

void CToolkit::SetSkinFolder(const QString& folder) {
  // Made absolute now, so a later change of working directory does not move the skin folder.
  g_skinFolder = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
  g_paletteLoaded = false;  // the palette files of the new folder
}

QString CToolkit::Language() {
  if (g_language.isEmpty()) g_language = DefaultLanguage();
  return g_language;
}

void CToolkit::SetLanguage(const QString& language) {
  // Unlike the start-up default, an unknown language here becomes "en" without asking the system
  // locale.
  const QString l = language.trimmed().toLower();
  g_language = l.startsWith(QLatin1String("zh")) ? QStringLiteral("zh") : QStringLiteral("en");
}

QString CToolkit::ThemedPicture(const QString& relative, const QString& theme) {
  const QDir skin(SkinFolder());
  const QString t = theme.isEmpty() ? Theme() : theme;
  if (t != kLightTheme && relative.startsWith(QLatin1String("images/"))) {
    // mid(7) drops the leading "images/", so images/x.png in the dark theme is looked for as
    // images/dark/x.png.
    const QString own = skin.filePath(QStringLiteral("images/%1/%2").arg(t, relative.mid(7)));
    if (QFileInfo(own).isFile()) return own;
  }
  return skin.filePath(relative);
}

QString CToolkit::ThemeStyleSheet(const QString& theme, QStringList* unknown) {
  QFile f(QDir(SkinFolder()).filePath(QStringLiteral("theme.qss")));
  CThemePalette palette;
  // Uses a palette of its own, so expanding another theme leaves the current one alone. The empty
  // result is what LoadTheme takes as failure.
  if (!f.open(QIODevice::ReadOnly) || !palette.Load(PaletteFile(theme))) return {};
  const QString qss = palette.Expand(QString::fromUtf8(f.readAll()), unknown);
  // Pictures named relative to the skin folder, wherever the program runs from.
  static const QRegularExpression url(
      QStringLiteral(R"(url\(\s*(['"]?)(?![a-zA-Z]+:|/)([^'")]+)\1\s*\))"));
  QString out;
  qsizetype last = 0;
  // The lookahead in the pattern passes over targets that begin with a slash or a scheme, and the
  // back-reference requires the same quote at both ends. The text between matches is copied
  // unchanged.
  for (auto it = url.globalMatch(qss); it.hasNext();) {
    const auto m = it.next();
    out += qss.mid(last, m.capturedStart() - last);
    out += QStringLiteral("url(\"%1\")").arg(ThemedPicture(m.captured(2).trimmed(), theme));
    last = m.capturedEnd();
  }
  out += qss.mid(last);
  return out;
}

namespace {
// The application palette from the theme's: what the stylesheet leaves to Qt (a label's text, a
// check box's, the placeholder of an edit) follows the theme too.
QPalette ThemePalette() {
  // Starts from the palette in use, so a role whose colour the theme lacks keeps its present
  // value.
  QPalette pal = QApplication::palette();
  const auto set = [&pal](QPalette::ColorRole role, const char* name) {
    const QColor c = CToolkit::ThemeColor(QString::fromLatin1(name));
    if (c.isValid()) pal.setColor(QPalette::All, role, c);
  };
  set(QPalette::Window, "window");
  set(QPalette::WindowText, "text");
  set(QPalette::Base, "surface");
  set(QPalette::AlternateBase, "surfaceAlt");
  set(QPalette::Text, "text");
  set(QPalette::Button, "surface");
  set(QPalette::ButtonText, "text");
  set(QPalette::BrightText, "textOnAccent");
  set(QPalette::Highlight, "accent");
  set(QPalette::HighlightedText, "textOnAccent");
  set(QPalette::ToolTipBase, "rail");
  set(QPalette::ToolTipText, "railTextStrong");
  set(QPalette::PlaceholderText, "textMuted");
  set(QPalette::Link, "accentText");
  // Must follow the calls above: QPalette::All also writes the Disabled group and would overwrite
  // these colours.
  const QColor disabled = CToolkit::ThemeColor(QStringLiteral("textDisabled"));
  if (disabled.isValid())
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      pal.setColor(QPalette::Disabled, role, disabled);
  return pal;
}
}  // namespace

// The stylesheet is built before anything is applied, so a failure leaves both the application
// palette and the stylesheet as they were.
bool CToolkit::LoadTheme() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return false;
  const QString qss = ThemeStyleSheet(Theme());
  if (qss.isEmpty()) return false;
  QApplication::setPalette(ThemePalette());
  app->setStyleSheet(qss);
  return true;
}

QStringList CToolkit::Themes() {
  return {kLightTheme, QStringLiteral("dark"), QStringLiteral("contrast")};
}

QString CToolkit::Theme() {
  if (g_theme.isEmpty()) {
    // The start-up default: $ZEL_THEME when it names a theme (tools, screenshots), else light.
    const QString env = qEnvironmentVariable("ZEL_THEME").trimmed().toLower();
    // Themes() holds lower-case names, hence the lowering above. The choice is kept, so a later
    // change of the variable has no effect.
    g_theme = Themes().contains(env) ? env : kLightTheme;
  }
  return g_theme;
}

bool CToolkit::SetTheme(const QString& theme) {
  const QString t = theme.trimmed().toLower();
  CThemePalette palette;
  // Both checks come before the first assignment; the palette is read into a local so that a
  // failed load cannot empty the current one.
  if (!Themes().contains(t) || !palette.Load(PaletteFile(t))) return false;
  g_theme = t;
  // Has to be in place before LoadTheme and the reapplying below, which take their colours from
  // it. The flag stops EnsurePalette from reading the file again.
  g_palette = palette;
  g_paletteLoaded = true;
  // Pictures read from files are read again: the theme may draw its own.
  CPictureCache::Instance().ForgetFiles();
  LoadTheme();
  const QList<QWidget*> widgets = QApplication::allWidgets();
  CControlUI::BeginStyleBatch();
  for (QWidget* w : widgets)
    if (CControlUI* c = CControlUI::FromWidget(w)) c->ReapplyThemedAttributes();
  CControlUI::EndStyleBatch();
  // Because the loop walks a copy, a listener added during the round is first called at the next
  // switch, and one removed during it may still be called.
  const auto listeners = g_themeListeners;  // a listener may remove itself
  for (const auto& [id, fn] : listeners)
    if (fn) fn();
  // The widget list is fetched anew, since listeners may have created or destroyed widgets.
  for (QWidget* w : QApplication::allWidgets()) w->update();
  return true;
}

// With the default fallback an unknown name gives an invalid colour, which callers can test with
// isValid().
QColor CToolkit::ThemeColor(const QString& name, const QColor& fallback) {
  EnsurePalette();
  const QColor c = g_palette.Color(name);
  return c.isValid() ? c : fallback;
}

// The reference stays valid, but its contents change with the theme; copy it to keep one theme's
// colours.
const CThemePalette& CToolkit::Palette() {
  EnsurePalette();
  return g_palette;
}

int CToolkit::AddThemeListener(std::function<void()> listener) {
  // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer
  // listener.
  const int id = g_nextListener++;
  g_themeListeners[id] = std::move(listener);
  return id;
}

void CToolkit::RemoveThemeListener(int id) { g_themeListeners.erase(id); }

IDialogs& CToolkit::Dialogs() {
  static CQtDialogs qt;
  return g_dialogs ? *g_dialogs : qt;
}

// Only the pointer is kept: the caller owns the object and must restore null or install another
// before destroying it.
void CToolkit::SetDialogs(IDialogs* dialogs) { g_dialogs = dialogs; }

int CToolkit::FailOnSkin(const QString& file, const QString& reason) {
  const QString text =
      QStringLiteral("The skin file \"%1\" is missing or cannot be read.\n%2").arg(file, reason);
  // Shown before the exit step because std::exit does not return. The final return is reached only
  // when an installed handler comes back, as one in a test may.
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
