#pragma once
// Button ("buttondown" on press, "click" on release) and Option (a checkable button with an
// exclusive group, "selectchanged").
#include "toolkit/CControlUI.h"

#include <QPushButton>

class CButtonUI : public QPushButton, public CControlUI {
  Q_OBJECT
 public:
  explicit CButtonUI(QWidget* parent = nullptr);
  QWidget* GetWidget() override { return this; }
  QString GetClass() const override { return QStringLiteral("ButtonUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  QString GetText() const override { return text(); }
  void SetText(const QString& t) override {
    setText(t);
    RefreshAccessibleName();
    FitWidthToText();
  }

  void SetNormalImage(const QString& d) {
    normalImage_ = d;
    update();
  }
  void SetHotImage(const QString& d) {
    hotImage_ = d;
    update();
  }
  void SetPushedImage(const QString& d) {
    pushedImage_ = d;
    update();
  }
  void SetDisabledImage(const QString& d) {
    disabledImage_ = d;
    update();
  }
  void SetFocusedImage(const QString& d) {
    focusedImage_ = d;
    update();
  }
  QString GetNormalImage() const { return normalImage_; }
  // A text longer than the button (a long word of another language) is drawn elided and shown
  // whole in the tooltip; screen readers hear it whole.
  bool IsTextElided() const;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  QString ExtraStyleRules() const override;
  // The picture for the current state, or empty when the button has no state pictures.
  virtual QString StateImage() const;
  bool IsHot() const { return hot_; }

  QString normalImage_, hotImage_, pushedImage_, disabledImage_, focusedImage_;
  // Qt alignment flags, passed to drawText() when the button paints its own text.
  int textAlign_ = Qt::AlignCenter;

 private:
  int TextRoom() const;
  bool hot_ = false;
};

class COptionUI : public CButtonUI {
  Q_OBJECT
 public:
  explicit COptionUI(QWidget* parent = nullptr);
  QString GetClass() const override { return QStringLiteral("OptionUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  void DoInit() override;

  // The checked state of QPushButton is the only record of the selection, so the two cannot
  // disagree.
  bool IsSelected() const { return isChecked(); }
  // Changes the state; a change sends "selectchanged" (once the window is built).
  void Selected(bool selected);
  QString GetGroup() const { return group_; }
  void SetGroup(const QString& group);
  void SetSelectedImage(const QString& d) {
    selectedImage_ = d;
    update();
  }

 protected:
  QString StateImage() const override;
  QString selectedImage_, selectedHotImage_;

 private:
  void JoinGroup();
  QString group_;
  // True once the button has been added to the window's group for group_; SetGroup() resets it.
  bool joined_ = false;
};
