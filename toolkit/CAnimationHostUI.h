#pragma once
// Host of the login/logo animation: a Qt animation of its own (pulsing sound waves around a
// microphone), running while visible.
#include "toolkit/CControlUI.h"

#include <QWidget>

class QTimer;

class CAnimationHostUI : public QWidget, public CControlUI {
  Q_OBJECT
 public:
  explicit CAnimationHostUI(QWidget* parent = nullptr);
  QWidget* GetWidget() override { return this; }
  QString GetClass() const override { return QStringLiteral("AnimationHostUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  void SetRunning(bool on);
  bool IsRunning() const { return running_; }
  void SetPhase(double phase) {
    phase_ = phase;
    update();
  }  // 0..1, for still pictures

 protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  QTimer* timer_;
  bool running_ = true;
  bool announced_ = false;
  double phase_ = 0.35;
  QColor accent_{0x2F, 0x6F, 0xED};
};
