#pragma once
// An option button that only names itself differently; the skins and the windows ask for the
// names as they were always written ("ButtionOptionUI", "ButtionOption").
#include "toolkit/CButtonUI.h"

class CButtonOptionUI : public COptionUI {
  Q_OBJECT
 public:
  explicit CButtonOptionUI(QWidget* parent = nullptr) : COptionUI(parent) {}
  QString GetClass() const override { return QStringLiteral("ButtionOptionUI"); }
  void* GetInterface(const QString& name) override {
    if (name == QLatin1String("ButtionOption")) return this;
    return COptionUI::GetInterface(name);
  }
};
