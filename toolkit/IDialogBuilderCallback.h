#pragma once
// The builder callback: the program supplies its own controls for its own skin tags.
#include <QString>

class CControlUI;

class IDialogBuilderCallback {
 public:
  virtual ~IDialogBuilderCallback() = default;
  // A new control for the tag, or null so that the toolkit builds its own.
  virtual CControlUI* CreateControl(const QString& tag) = 0;
};
