#pragma once
// One entry of a skin menu (nested entries make a sub-menu).
#include "toolkit/CPopupMenuUI.h"

class CMenuElementUI : public CPopupMenuElementUI {
  Q_OBJECT
 public:
  explicit CMenuElementUI(QWidget* parent = nullptr) : CPopupMenuElementUI(parent) {}
  QString GetClass() const override { return QStringLiteral("MenuElementUI"); }
  void* GetInterface(const QString& name) override {
    if (name == QLatin1String("MenuElement")) return this;
    return CPopupMenuElementUI::GetInterface(name);
  }
};
