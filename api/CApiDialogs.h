#pragma once
// While a remote call runs, the windows' message boxes are answered for the caller: a question
// takes the caller's explicit "confirm" flag (no flag: no), a notice is acknowledged, file and
// colour dialogs are cancelled. What was shown becomes the reply's error text. Installed for the
// length of one call and put back after it.
#include <QString>

#include "toolkit/IDialogs.h"

class CApiDialogs : public IDialogs {
 public:
  explicit CApiDialogs(bool confirm);
  ~CApiDialogs() override;
  CApiDialogs(const CApiDialogs&) = delete;
  CApiDialogs& operator=(const CApiDialogs&) = delete;

  int MessageBox(QWidget* owner, const QString& text, const QString& caption, MsgButtons buttons,
                 MsgIcon icon) override;
  QString GetOpenFileName(QWidget*, const FileDialogOptions&) override { return {}; }
  QString GetSaveFileName(QWidget*, const FileDialogOptions&) override { return {}; }
  std::optional<QColor> GetColor(QWidget*, const QColor&, const QString&) override {
    return std::nullopt;
  }
  std::optional<QFont> GetFont(QWidget*, const QFont&, const QString&) override {
    return std::nullopt;
  }

  // A question was answered "no" because the caller did not confirm.
  bool Declined() const { return declined_; }
  const QString& DeclinedText() const { return declinedText_; }
  // The last notice shown (a tip or an error) and whether it was an error.
  const QString& NoticeText() const { return noticeText_; }
  bool NoticeWasError() const { return noticeError_; }

 private:
  IDialogs* previous_;
  bool confirm_;
  bool declined_ = false;
  bool noticeError_ = false;
  QString declinedText_;
  QString noticeText_;
};
