#pragma once
// Label (one line, optional ellipsis) and Text (word-wrapped lines).
#include "toolkit/CControlUI.h"

#include <QLabel>

class CLabelUI : public QLabel, public CControlUI {
  Q_OBJECT
 public:
  explicit CLabelUI(QWidget* parent = nullptr);
  QWidget* GetWidget() override { return this; }
  QString GetClass() const override { return QStringLiteral("LabelUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  QString GetText() const override { return text(); }
  // A changed text is a changed name, announced to screen readers.
  void SetText(const QString& t) override;

  int GetTextAlign() const { return int(alignment()); }
  void SetTextAlign(int align) { setAlignment(Qt::Alignment(align)); }
  QMargins GetTextPadding() const { return contentsMargins(); }
  void SetTextPadding(const QMargins& m) { setContentsMargins(m); }
  bool IsShowHtml() const { return textFormat() == Qt::RichText; }
  void SetShowHtml(bool on) { setTextFormat(on ? Qt::RichText : Qt::PlainText); }
  // A one-line text longer than the label is drawn elided and shown whole in the tooltip.
  bool IsTextElided() const;
  void SetEndEllipsis(bool on) {
    endEllipsis_ = on;
    update();
  }

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  QString ExtraStyle() const override;

 private:
  bool endEllipsis_ = false;
};

class CTextUI : public CLabelUI {
  Q_OBJECT
 public:
  explicit CTextUI(QWidget* parent = nullptr);
  QString GetClass() const override { return QStringLiteral("TextUI"); }
  void* GetInterface(const QString& name) override;
};
