/*
 * Joins a Qt widget and the toolkit's control interface in one object by double inheritance, so Qt
 * can lay it out and paint it while skin attributes configure it. Callers holding the control side
 * get the Qt side from GetWidget. The slider also has to tell the operator's changes from those
 * made by code; the progress bar only displays a value.
 */
#pragma once
// Slider ("valuechanged" when the operator moves it) and progress bar.
#include "toolkit/CControlUI.h"

#include <QProgressBar>
#include <QSlider>

class CSliderUI : public QSlider, public CControlUI {
  Q_OBJECT
 public:
  explicit CSliderUI(QWidget* parent = nullptr);
  QWidget* GetWidget() override { return this; }
  QString GetClass() const override { return QStringLiteral("SliderUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  int GetValue() const { return value(); }
  void SetValue(int v);  // sends nothing
  void SetMinValue(int v) { setMinimum(v); }
  void SetMaxValue(int v) { setMaximum(v); }

 private:
  // True while SetAttribute or SetValue runs; the valueChanged handler sends no notification then.
  bool programmatic_ = false;
};

class CProgressUI : public QProgressBar, public CControlUI {
  Q_OBJECT
 public:
  explicit CProgressUI(QWidget* parent = nullptr);
  QWidget* GetWidget() override { return this; }
  QString GetClass() const override { return QStringLiteral("ProgressUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  int GetValue() const { return value(); }
  void SetValue(int v) { setValue(v); }
  void SetMinValue(int v) { setMinimum(v); }
  void SetMaxValue(int v) { setMaximum(v); }
};
