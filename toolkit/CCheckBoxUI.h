#pragma once
// Check box: "selectchanged" when its state changes.
#include "toolkit/CControlUI.h"

#include <QCheckBox>

class CCheckBoxUI : public QCheckBox, public CControlUI {
  Q_OBJECT
 public:
  explicit CCheckBoxUI(QWidget* parent = nullptr);
  QWidget* GetWidget() override { return this; }
  QString GetClass() const override { return QStringLiteral("CheckBoxUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  QString GetText() const override { return text(); }
  void SetText(const QString& t) override {
    setText(t);
    RefreshAccessibleName();
    FitWidthToText();
  }

  bool IsSelected() const { return isChecked(); }
  void Selected(bool selected) { setChecked(selected); }
  bool GetCheck() const { return isChecked(); }
  void SetCheck(bool on) { setChecked(on); }
  // A text longer than the box's room is drawn elided and shown whole in the tooltip.
  bool IsTextElided() const;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  QString ExtraStyleRules() const override;
  QString normalImage_, selectedImage_;

 private:
  int TextRoom() const;
};
