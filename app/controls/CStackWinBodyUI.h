#pragma once
// The body of an accordion item: a horizontal layout shown while the item is expanded.
#include "toolkit/CContainerUI.h"

class CStackWinBodyUI : public CHorizontalLayoutUI {
  Q_OBJECT
 public:
  explicit CStackWinBodyUI(QWidget* parent = nullptr) : CHorizontalLayoutUI(parent) {}
  QString GetClass() const override { return QStringLiteral("StackWinBodyUI"); }
  void* GetInterface(const QString& name) override {
    if (name.compare(QLatin1String("StackWinBody"), Qt::CaseInsensitive) == 0) return this;
    return CHorizontalLayoutUI::GetInterface(name);
  }
};
