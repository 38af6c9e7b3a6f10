/*
 * Holds the toolkit's process-wide state in the globals below and switches skin folder, interface
 * language and theme while the program runs. Language, theme and palette are worked out on first
 * use and then kept, so a getter may fill a global. A language or theme switch stores the new
 * value first, then refreshes the open widgets, calls a copy of the listener list and repaints.
 * None of the globals is locked, so the calls belong on the GUI thread.
 */
#include "toolkit/CToolkit.h"

#include "toolkit/CControlUI.h"
#include "toolkit/CLanguageCatalog.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/CQtDialogs.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/CThemePalette.h"
#include "toolkit/IDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QRegularExpression>
#include <QWidget>
#include <cstdlib>
#include <map>
#include <memory>

namespace {
QString g_skinFolder;
QString g_language;
IDialogs* g_dialogs = nullptr;
std::function<void(int)> g_exit;
QString g_theme;
CThemePalette g_palette;
bool g_paletteLoaded = false;
std::map<int, std::function<void()>> g_themeListeners;
std::map<int, std::function<void()>> g_languageListeners;
// One counter serves both listener maps, so an id handed to the wrong Remove call matches nothing
// there. Ids start at 1, so 0 can stand for no listener.
int g_nextListener = 1;
// Catalogues by language, read from the current skin folder (forgotten when it changes).
std::map<QString, std::unique_ptr<CLanguageCatalog>> g_catalogs;

const QString kLightTheme = QStringLiteral("light");

QString PaletteFile(const QString& theme) {
  return QDir(CToolkit::SkinFolder()).filePath(QStringLiteral("themes/%1.palette").arg(theme));
}

// Sets the flag before loading, so a missing file is not tried again at every colour lookup. When
// the current theme's palette cannot be read the light one is used; if that fails too, ThemeColor
// returns its fallbacks.
void EnsurePalette() {
  if (g_paletteLoaded) return;
  g_paletteLoaded = true;
  if (!g_palette.Load(PaletteFile(CToolkit::Theme()))) g_palette.Load(PaletteFile(kLightTheme));
}

struct KnownLanguage {
  const char* code;
  const char* name;  // in itself
  bool rightToLeft;
};
constexpr KnownLanguage kLanguages[] = {
    {"en", "English", false},      {"zh", "\u4E2D\u6587", false},
    {"de", "Deutsch", false},      {"fr", "Fran\u00E7ais", false},
    {"es", "Espa\u00F1ol", false}, {"ar", "\u0627\u0644\u0639\u0631\u0628\u064A\u0629", true},
};

// Compares the whole code and its case: "de" is found, "de_AT" and "DE" are not. Pass locale names
// through MatchLanguage first.
const KnownLanguage* Known(const QString& code) {
  for (const KnownLanguage& l : kLanguages)
    if (code == QLatin1String(l.code)) return &l;
  return nullptr;
}

// ZEL_LANG wins if it names a listed language; an unset or unknown value falls through to the
// desktop's. The system locale's name is added last, so it counts only when no UI language
// matches.
QString DefaultLanguage() {
  const QString env = CToolkit::MatchLanguage(qEnvironmentVariable("ZEL_LANG"));
  if (!env.isEmpty()) return env;
  return CToolkit::LanguageOfLocales(QLocale::system().uiLanguages() << QLocale::system().name());
}

void ApplyLayoutDirection() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QGuiApplication::setLayoutDirection(CToolkit::IsRightToLeft() ? Qt::RightToLeft
                                                                  : Qt::LeftToRight);
}
}  // namespace

void CToolkit::Init() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  QFont f = QApplication::font();
  f.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans Arabic"),
                 QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
                 QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")});
  f.setPixelSize(13);
  QApplication::setFont(f);
  ApplyLayoutDirection();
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
  if (!QFileInfo(beside).isDir() && QFileInfo(installed).isDir())
    return QDir(installed).absolutePath();
  return beside;
}

// Stored absolute, so a later change of working directory does not move it. Clearing the
// catalogues destroys them: a pointer got from Catalog must not be kept across this call.
void CToolkit::SetSkinFolder(const QString& folder) {
  g_skinFolder = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
  g_paletteLoaded = false;  // the palette files of the new folder
  g_catalogs.clear();       // and its translations
}

QStringList CToolkit::Languages() {
  QStringList all;
  for (const KnownLanguage& l : kLanguages) all << QLatin1String(l.code);
  return all;
}

QString CToolkit::LanguageName(const QString& language) {
  const KnownLanguage* l = Known(language);
  return l ? QString::fromUtf8(l->name) : QString();
}

// Takes the code alone or followed by "_", "-" or ".": "de_AT" becomes "de_at", has "_" at index 2
// and gives "de", while "den" gives an empty string. The fixed index needs every code in
// kLanguages to have two letters.
QString CToolkit::MatchLanguage(const QString& name) {
  const QString n = name.trimmed().toLower();
  for (const KnownLanguage& l : kLanguages) {
    const QLatin1String code(l.code);
    if (n == code || (n.startsWith(code) &&
                      (n.mid(2, 1) == QLatin1String("_") || n.mid(2, 1) == QLatin1String("-") ||
                       n.mid(2, 1) == QLatin1String("."))))
      return code;
  }
  return {};
}

QString CToolkit::LanguageOfLocales(const QStringList& locales) {
  for (const QString& name : locales) {
    const QString l = MatchLanguage(name);
    if (!l.isEmpty()) return l;
  }
  return QStringLiteral("en");
}

QString CToolkit::Language() {
  if (g_language.isEmpty()) g_language = DefaultLanguage();
  return g_language;
}

bool CToolkit::IsRightToLeft(const QString& language) {
  const KnownLanguage* l = Known(language.isEmpty() ? Language() : language);
  return l && l->rightToLeft;
}

void CToolkit::SetLanguage(const QString& language) {
  const QString matched = MatchLanguage(language);
  const QString l = matched.isEmpty() ? QStringLiteral("en") : matched;
  // Compared with the stored value, not with Language(): before the first lookup g_language is
  // empty, so any choice counts as a change.
  const bool changed = l != g_language;
  g_language = l;
  ApplyLayoutDirection();
  // Without a QApplication the choice is still kept; only the refresh of widgets and the listeners
  // are skipped.
  if (!changed || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* window = qobject_cast<CSkinWindow*>(w)) window->ReapplyTexts();
  const auto listeners = g_languageListeners;  // a listener may remove itself
  for (const auto& [id, fn] : listeners)
    if (fn) fn();
  for (QWidget* w : QApplication::allWidgets()) w->update();  // drawn texts and charts too
}

const CLanguageCatalog* CToolkit::Catalog(const QString& language) {
  if (language == QLatin1String("en") || language == QLatin1String("zh") || !Known(language))
    return nullptr;
  auto it = g_catalogs.find(language);
  if (it == g_catalogs.end()) {
    auto catalog = std::make_unique<CLanguageCatalog>();
    const QString path =
        QDir(SkinFolder()).filePath(QStringLiteral("lang/zel_%1.ts").arg(language));
    QString error;
    // A failed load is stored as null, so the warning appears once and the file is not tried again
    // until SetSkinFolder empties the map.
    if (!catalog->Load(path, &error)) {
      qWarning("Language: %s", qPrintable(error));
      catalog.reset();
    }
    it = g_catalogs.emplace(language, std::move(catalog)).first;
  }
  return it->second.get();
}

int CToolkit::AddLanguageListener(std::function<void()> listener) {
  const int id = g_nextListener++;
  g_languageListeners[id] = std::move(listener);
  return id;
}

void CToolkit::RemoveLanguageListener(int id) { g_languageListeners.erase(id); }

QString CToolkit::ThemedPicture(const QString& relative, const QString& theme) {
  const QDir skin(SkinFolder());
  const QString t = theme.isEmpty() ? Theme() : theme;
  if (t != kLightTheme && relative.startsWith(QLatin1String("images/"))) {
    // mid(7) drops "images/": with "dark", "images/x.png" is looked for as images/dark/x.png. The
    // light theme skips this lookup and uses the plain path.
    const QString own = skin.filePath(QStringLiteral("images/%1/%2").arg(t, relative.mid(7)));
    if (QFileInfo(own).isFile()) return own;
  }
  return skin.filePath(relative);
}

// Loads a palette of its own instead of using g_palette, so a theme can be expanded without
// switching to it. An empty result is how LoadTheme learns that a file could not be read.
QString CToolkit::ThemeStyleSheet(const QString& theme, QStringList* unknown) {
  QFile f(QDir(SkinFolder()).filePath(QStringLiteral("theme.qss")));
  CThemePalette palette;
  if (!f.open(QIODevice::ReadOnly) || !palette.Load(PaletteFile(theme))) return {};
  const QString qss = palette.Expand(QString::fromUtf8(f.readAll()), unknown);
  // Pictures named relative to the skin folder, wherever the program runs from.
  static const QRegularExpression url(
      QStringLiteral(R"(url\(\s*(['"]?)(?![a-zA-Z]+:|/)([^'")]+)\1\s*\))"));
  QString out;
  qsizetype last = 0;
  // Copies the text between matches unchanged and rewrites each match: with the skin folder /skin,
  // url(images/x.png) becomes url("/skin/images/x.png"), or the theme's own drawing. A path with a
  // scheme such as http: or a slash right after the bracket or quote is not matched.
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
  // Must follow the calls above: they write QPalette::All, which includes the Disabled group and
  // would overwrite these colours.
  const QColor disabled = CToolkit::ThemeColor(QStringLiteral("textDisabled"));
  if (disabled.isValid())
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      pal.setColor(QPalette::Disabled, role, disabled);
  return pal;
}
}  // namespace

bool CToolkit::LoadTheme() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return false;
  const QString qss = ThemeStyleSheet(Theme());
  // Nothing is applied until the stylesheet is ready, so after a failed read the application keeps
  // its old palette and stylesheet together.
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
    g_theme = Themes().contains(env) ? env : kLightTheme;
  }
  return g_theme;
}

bool CToolkit::SetTheme(const QString& theme) {
  const QString t = theme.trimmed().toLower();
  CThemePalette palette;
  // The palette is loaded into a local first, so an unknown theme or an unreadable file leaves the
  // current one as it was.
  if (!Themes().contains(t) || !palette.Load(PaletteFile(t))) return false;
  g_theme = t;
  // LoadTheme builds the application palette through ThemeColor, so g_palette must already hold
  // the new colours by then.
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
  // A listener removed by another during this round is still called once, because the copy holds
  // it.
  const auto listeners = g_themeListeners;  // a listener may remove itself
  for (const auto& [id, fn] : listeners)
    if (fn) fn();
  for (QWidget* w : QApplication::allWidgets()) w->update();
  return true;
}

QColor CToolkit::ThemeColor(const QString& name, const QColor& fallback) {
  EnsurePalette();
  const QColor c = g_palette.Color(name);
  return c.isValid() ? c : fallback;
}

// The reference stays valid, but its colours change with SetTheme or a reload after SetSkinFolder;
// copy the palette to keep one theme's colours.
const CThemePalette& CToolkit::Palette() {
  EnsurePalette();
  return g_palette;
}

int CToolkit::AddThemeListener(std::function<void()> listener) {
  const int id = g_nextListener++;
  g_themeListeners[id] = std::move(listener);
  return id;
}

void CToolkit::RemoveThemeListener(int id) { g_themeListeners.erase(id); }

// An installed replacement is not owned: whoever installs it must keep it alive until SetDialogs
// is called with null or another.
IDialogs& CToolkit::Dialogs() {
  static CQtDialogs qt;
  return g_dialogs ? *g_dialogs : qt;
}

void CToolkit::SetDialogs(IDialogs* dialogs) { g_dialogs = dialogs; }

int CToolkit::FailOnSkin(const QString& file, const QString& reason) {
  // Both values go in with one arg call, so a "%2" inside the file name is not taken for the
  // reason's place.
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
