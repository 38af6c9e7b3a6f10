#pragma once
// Process-wide settings of the window toolkit: where the skins are, the interface language, the
// stylesheet, the dialogs in use and what a fatal skin failure does.
#include <QString>
#include <functional>

class IDialogs;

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

  // Loads <skin folder>/theme.qss as the application's stylesheet (relative url() paths made
  // absolute); false when there is none.
  static bool LoadTheme();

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
