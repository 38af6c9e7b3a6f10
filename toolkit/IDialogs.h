#pragma once
// Message boxes and the common file, colour and font dialogs, behind one interface so that tests
// answer them without a person (CScriptedDialogs) while the program uses Qt's (CQtDialogs).
#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QWidget;

enum class MsgIcon { None, Information, Warning, Error, Question };
// OkCancelSafe: OK and Cancel with Cancel the default (a question whose OK replaces something).
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, OkCancelSafe };
// Results keep the customary numbers, so code compares them as before.
enum MsgResult : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

struct FileDialogOptions {
  QString title;
  QString filter;               // Qt form: "Backup (*.acsbak);;All files (*)"
  QString initialPath;          // folder or file name proposed
  QString defaultSuffix;        // appended by the dialog when the name has none ("" = none)
  bool promptOverwrite = true;  // save dialogs
  bool mustExist = true;        // open dialogs
};

class IDialogs {
 public:
  virtual ~IDialogs() = default;
  virtual int MessageBox(QWidget* owner, const QString& text, const QString& caption,
                         MsgButtons buttons, MsgIcon icon) = 0;
  // The same box with its OK (or Yes) button saying the action ("Close all"); a dialog set
  // that cannot name buttons shows its usual one.
  virtual int MessageBoxNamed(QWidget* owner, const QString& text, const QString& caption,
                              MsgButtons buttons, MsgIcon icon, const QString& okLabel) {
    (void)okLabel;
    return MessageBox(owner, text, caption, buttons, icon);
  }
  // Empty when cancelled.
  virtual QString GetOpenFileName(QWidget* owner, const FileDialogOptions& options) = 0;
  virtual QString GetSaveFileName(QWidget* owner, const FileDialogOptions& options) = 0;
  virtual std::optional<QColor> GetColor(QWidget* owner, const QColor& initial,
                                         const QString& title) = 0;
  virtual std::optional<QFont> GetFont(QWidget* owner, const QFont& initial,
                                       const QString& title) = 0;
};
