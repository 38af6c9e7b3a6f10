#pragma once
// Process-wide settings of the window toolkit: where the skins are, the interface language, the
// stylesheet, the dialogs in use and what a fatal skin failure does.
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

class IDialogs;
class CThemePalette;

class CToolkit {
 public:
  // Once after the QApplication exists: language default, fonts, theme.qss. Safe to call again.
  static void Init();

  // The skin folder: $ZEL_SKIN_DIR, else "Skin" beside the executable; SetSkinFolder overrides.
  static QString SkinFolder();
  static void SetSkinFolder(const QString& folder);  // empty: back to the default

  // "en" or "zh". Default: $ZEL_LANG, else the system locale (zh* → "zh"), else "en".
  static QString Language();
  static void SetLanguage(const QString& language);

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
