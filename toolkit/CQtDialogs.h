/*
 * Implements the dialog interface on top of Qt and holds no state, so one object can serve several
 * owner windows.
 */
#pragma once
// The program's dialogs: Qt's message box and common dialogs.
#include "toolkit/IDialogs.h"

class CQtDialogs : public IDialogs {
 public:
  int MessageBox(QWidget* owner, const QString& text, const QString& caption, MsgButtons buttons,
                 MsgIcon icon) override;
  // A non-empty okLabel replaces the text of Ok, or of Yes when the box has no Ok.
  int MessageBoxNamed(QWidget* owner, const QString& text, const QString& caption,
                      MsgButtons buttons, MsgIcon icon, const QString& okLabel) override;
  QString GetOpenFileName(QWidget* owner, const FileDialogOptions& options) override;
  QString GetSaveFileName(QWidget* owner, const FileDialogOptions& options) override;
  // No value means the user cancelled.
  std::optional<QColor> GetColor(QWidget* owner, const QColor& initial,
                                 const QString& title) override;
  std::optional<QFont> GetFont(QWidget* owner, const QFont& initial, const QString& title) override;
};
