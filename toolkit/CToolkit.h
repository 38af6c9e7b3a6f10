#pragma once
// Process-wide settings of the window toolkit: where the skins are, the interface language, the
// stylesheet, the dialogs in use and what a fatal skin failure does.
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

class IDialogs;
class CThemePalette;
class CLanguageCatalog;

class CToolkit {
 public:
  // Once after the QApplication exists: language default, fonts, theme.qss. Safe to call again.
  static void Init();

  // The skin folder: $ZEL_SKIN_DIR, else "Skin" beside the executable; SetSkinFolder overrides.
  static QString SkinFolder();
  static void SetSkinFolder(const QString& folder);  // empty: back to the default

  // --- Interface languages: "en" and "zh" come from the skins' own texts, the others from
  // <skin folder>/lang/zel_<language>.ts over the skins' English (a key it lacks shows English).
  static QStringList Languages();  // en, zh, de, fr, es, ar
  // The language's name in itself ("Deutsch", "العربية"): the same in every interface language.
  static QString LanguageName(const QString& language);
  // One of Languages() for a language or locale name ("de_AT", "ar-EG", "zh_CN"); empty when
  // none matches.
  static QString MatchLanguage(const QString& name);
  // The first of the desktop's languages ZEL speaks ("de-DE", then "en-US", ...), else "en".
  static QString LanguageOfLocales(const QStringList& locales);
  // The current language. Default: $ZEL_LANG, else the desktop's languages, else "en".
  static QString Language();
  // Unknown names give "en". The application's layout direction follows (right to left for
  // Arabic); open windows show their skin texts in the new language at once and the language
  // listeners are called. Texts a window wrote from code stay until it writes them again.
  static void SetLanguage(const QString& language);
  static bool IsRightToLeft(const QString& language = QString());
  // The translations of a language read from its .ts file (read once per skin folder); null
  // for the skins' own languages and when the file is missing or broken.
  static const CLanguageCatalog* Catalog(const QString& language);
  static int AddLanguageListener(std::function<void()> listener);
  static void RemoveLanguageListener(int id);

  // Loads <skin folder>/theme.qss, the stylesheet template, expanded with the current theme's
  // palette, as the application's stylesheet (relative url() paths made absolute, pictures the
  // theme draws itself taken from images/<theme>/); false when either file is missing.
  static bool LoadTheme();

  // --- Themes: "light" (the default), "dark" (dim rooms), "contrast" (high contrast). Each has
  // its palette in <skin folder>/themes/<theme>.palette.
  static QStringList Themes();
  // The current theme; at start $ZEL_THEME when it names one, else "light".
  static QString Theme();
  // Switches every open window at once: the stylesheet, the skin colours that name a palette
  // colour ("@accent"), the pictures drawn for the theme, a repaint. False, and nothing changed,
  // for an unknown theme or a palette that cannot be read.
  static bool SetTheme(const QString& theme);
  // A colour of the current palette by name; the fallback when the palette lacks it.
  static QColor ThemeColor(const QString& name, const QColor& fallback = QColor());
  static const CThemePalette& Palette();
  // The expanded stylesheet of any theme; names its palette lacks are listed in *unknown.
  static QString ThemeStyleSheet(const QString& theme, QStringList* unknown = nullptr);
  // A picture under the skin folder ("images/x.png"): the theme's own drawing
  // ("images/<theme>/x.png") when there is one, else the path as given. Absolute paths.
  static QString ThemedPicture(const QString& relative, const QString& theme = QString());
  // Called after every theme switch (code that keeps colours of its own refreshes them).
  static int AddThemeListener(std::function<void()> listener);
  static void RemoveThemeListener(int id);

  // The dialogs in use (Qt's unless a test installed others; null restores Qt's).
  static IDialogs& Dialogs();
  static void SetDialogs(IDialogs* dialogs);

  // A skin that is missing or broken: a message box naming the file, then the exit handler with
  // code 1 (std::exit unless replaced). Returns the exit code.
  static int FailOnSkin(const QString& file, const QString& reason);
  static void SetExitHandler(std::function<void(int)> handler);  // null: std::exit
};

// The wording of skin-type checks elsewhere: case-insensitive tag comparison.
bool SkinTagEquals(const QString& a, const QString& b);
