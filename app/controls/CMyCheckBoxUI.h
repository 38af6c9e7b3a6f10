#pragma once
// A check box that behaves exactly like the toolkit's; windows recognise the check boxes that
// belong to the record being edited by its interface "MyCheckBox".
#include "toolkit/CCheckBoxUI.h"

class CMyCheckBoxUI : public CCheckBoxUI {
  Q_OBJECT
 public:
  explicit CMyCheckBoxUI(QWidget* parent = nullptr) : CCheckBoxUI(parent) {}
  QString GetClass() const override { return QStringLiteral("MyCheckBoxUI"); }
  void* GetInterface(const QString& name) override {
    if (name == QLatin1String("MyCheckBox")) return this;
    return CCheckBoxUI::GetInterface(name);
  }
};
