/*
 * Adapts Qt's slider and progress bar to the skin toolkit: attribute text from a skin becomes Qt
 * property calls, and names neither class knows go on to CControlUI. The slider reports a change
 * of value as a notification, but a flag raised around changes made through SetAttribute and
 * SetValue keeps those silent.
 */
#include "toolkit/CSliderUI.h"

CSliderUI::CSliderUI(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Qt emits valueChanged for code and operator alike and runs this lambda inside setValue, so the
  // flag is still raised when it is tested.
  connect(this, &QSlider::valueChanged, this, [this](int v) {
    if (!programmatic_) SendNotify(QStringLiteral("valuechanged"), uintptr_t(v), 0);
  });
}

void* CSliderUI::GetInterface(const QString& name) {
  if (name == QLatin1String("Slider") || name == QLatin1String("Progress")) return this;
  return CControlUI::GetInterface(name);
}

bool CSliderUI::SetAttribute(const QString& name, const QString& value) {
  const QString n = name.toLower();
  // Raised for every attribute, since a new limit can move the value too: with the value at 50,
  // max=20 clamps it to 20 and Qt emits valueChanged.
  programmatic_ = true;
  bool handled = true;
  if (n == QLatin1String("min"))
    setMinimum(skinattr::ToInt(value));
  else if (n == QLatin1String("max"))
    setMaximum(skinattr::ToInt(value));
  else if (n == QLatin1String("value"))
    setValue(skinattr::ToInt(value));
  else if (n == QLatin1String("hor"))
    setOrientation(skinattr::ToBool(value) ? Qt::Horizontal : Qt::Vertical);
  else if (n == QLatin1String("step"))
    setSingleStep(skinattr::ToInt(value, 1));
  else
    handled = CControlUI::SetAttribute(name, value);
  programmatic_ = false;
  return handled;
}

void CSliderUI::SetValue(int v) {
  programmatic_ = true;
  setValue(v);
  programmatic_ = false;
}

CProgressUI::CProgressUI(QWidget* parent) : QProgressBar(parent) {
  setTextVisible(false);
  setRange(0, 100);
  // A new QProgressBar starts below its minimum, which Qt treats as no progress set yet.
  setValue(0);
}

void* CProgressUI::GetInterface(const QString& name) {
  if (name == QLatin1String("Progress")) return this;
  return CControlUI::GetInterface(name);
}

bool CProgressUI::SetAttribute(const QString& name, const QString& value) {
  const QString n = name.toLower();
  if (n == QLatin1String("min"))
    setMinimum(skinattr::ToInt(value));
  else if (n == QLatin1String("max"))
    setMaximum(skinattr::ToInt(value));
  else if (n == QLatin1String("value"))
    setValue(skinattr::ToInt(value));
  else if (n == QLatin1String("hor"))
    setOrientation(skinattr::ToBool(value) ? Qt::Horizontal : Qt::Vertical);
  else if (n == QLatin1String("showtext"))
    setTextVisible(skinattr::ToBool(value));
  else
    return CControlUI::SetAttribute(name, value);
  return true;
}
