#pragma once
// Shows what the database layer reports (a file that does not open, a failed write) in a
// message box, as the operator must see it.
#include "Ado/IDbErrorReporter.h"

class QWidget;

class CDbMessageReporter : public IDbErrorReporter {
 public:
  void SetOwner(QWidget* owner) { owner_ = owner; }
  void Report(const std::string& text, const std::string& caption, DbMessageIcon icon) override;

 private:
  QWidget* owner_ = nullptr;
};
