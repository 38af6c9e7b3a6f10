#pragma once
// The seating page (members on seats). Until it is built it shows its placeholder and keeps its
// hall container the hall's size and background, so the page can be filled in without touching
// the window.
#include "hall/CPremeetHallPageBase.h"

class CPremeetHallContainerUI;

class CPremeetHallPage2 : public CPremeetHallPageBase {
  Q_OBJECT
public:
  explicit CPremeetHallPage2(CPremeetHall& hall) : CPremeetHallPageBase(hall, QStringLiteral("page2")) {}
  void OnInit() override;
  bool Notify(TNotifyUI& msg) override { (void)msg; return false; }
  void OnHallSize(int width, int height) override;
  void OnHallBackground(const QString& picture) override;
  CPremeetHallContainerUI* Container() const { return container_; }

private:
  CPremeetHallContainerUI* container_ = nullptr;
};
