#pragma once
// Edit (one line: digits only, max length, password; "textchanged", "return") and RichEdit
// (several lines, optionally formatted text; "textchanged").
#include "toolkit/CControlUI.h"

#include <QLineEdit>
#include <QTextEdit>

class CEditUI : public QLineEdit, public CControlUI {
  Q_OBJECT
 public:
  explicit CEditUI(QWidget* parent = nullptr);
  QWidget* GetWidget() override { return this; }
  QString GetClass() const override { return QStringLiteral("EditUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  QString GetText() const override { return text(); }
  // Programmatic changes send no "textchanged" (only the operator's edits do, typed or set
  // through the accessibility interface).
  void SetText(const QString& t) override;

  void SetNumberOnly(bool on);
  bool IsNumberOnly() const { return numberOnly_; }
  // Zero or a negative number goes back to 32767, Qt's default maximum length; 10 limits the text
  // to 10 characters.
  void SetMaxChar(int n) { setMaxLength(n > 0 ? n : 32767); }
  int GetMaxChar() const { return maxLength(); }
  void SetPasswordMode(bool on) { setEchoMode(on ? Password : Normal); }
  void SetReadOnly(bool on) { setReadOnly(on); }

 private:
  bool numberOnly_ = false;
  bool programmatic_ = false;
  bool typed_ = false;
};

class CRichEditUI : public QTextEdit, public CControlUI {
  Q_OBJECT
 public:
  explicit CRichEditUI(QWidget* parent = nullptr);
  QWidget* GetWidget() override { return this; }
  QString GetClass() const override { return QStringLiteral("RichEditUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  QString GetText() const override { return toPlainText(); }
  void SetText(const QString& t) override;
  void SetRich(bool on) { setAcceptRichText(on); }
  void SetMaxChar(int n) { maxChar_ = n; }

 private:
  // Set while the control changes its own text: in SetText and when the textChanged handler trims
  // a character.
  bool programmatic_ = false;
  // Zero or less means no limit.
  int maxChar_ = 0;
};
