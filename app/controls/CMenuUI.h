#pragma once
// The menu a window writes in its skin ("Menu" with "MenuElement" children). The window opens it
// at a screen point; a chosen entry without sub-entries closes the open menus and reaches the
// window as "itemclick" with the entry as sender.
#include "toolkit/CPopupMenuUI.h"

class CMenuUI : public CPopupMenuUI {
  Q_OBJECT
 public:
  explicit CMenuUI(QWidget* parent = nullptr) : CPopupMenuUI(parent) {}
  QString GetClass() const override { return QStringLiteral("MenuUI"); }
  void* GetInterface(const QString& name) override {
    if (name == QLatin1String("Menu")) return this;
    return CPopupMenuUI::GetInterface(name);
  }
};
