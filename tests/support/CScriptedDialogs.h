#pragma once
// Dialogs for tests and tools: every call is recorded, answers come from queues (or defaults).
// Install with CToolkit::SetDialogs(&dialogs) and restore with SetDialogs(nullptr).
#include "toolkit/IDialogs.h"

#include <QStringList>
#include <deque>
#include <vector>

class CScriptedDialogs : public IDialogs {
 public:
  struct Call {
    QString kind;  // "message", "open", "save", "color", "font"
    QString text, caption;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    FileDialogOptions file;
    QString okLabel;  // the OK button's own text; empty: the usual one
  };

  std::vector<Call> calls;
  std::deque<int> messageAnswers;  // empty: defaultAnswer
  int defaultAnswer = IDOK;
  std::deque<QString> fileAnswers;  // empty: cancelled
  std::deque<std::optional<QColor>> colorAnswers;
  std::deque<std::optional<QFont>> fontAnswers;

  int MessageBox(QWidget* owner, const QString& text, const QString& caption, MsgButtons buttons,
                 MsgIcon icon) override;
  int MessageBoxNamed(QWidget* owner, const QString& text, const QString& caption,
                      MsgButtons buttons, MsgIcon icon, const QString& okLabel) override;
  QString GetOpenFileName(QWidget* owner, const FileDialogOptions& options) override;
  QString GetSaveFileName(QWidget* owner, const FileDialogOptions& options) override;
  std::optional<QColor> GetColor(QWidget* owner, const QColor& initial,
                                 const QString& title) override;
  std::optional<QFont> GetFont(QWidget* owner, const QFont& initial, const QString& title) override;

  int CountOf(const QString& kind) const;
  const Call* Last(const QString& kind) const;
  // Texts of the message boxes shown, in order.
  QStringList MessageTexts() const;
};
