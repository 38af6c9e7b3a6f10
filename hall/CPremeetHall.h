#pragma once
// The hall window: the layout page (seats drawn by hand, from the palette and in batches) and
// the seating page, switched by the options of "hallswitch". Notifications go to the page whose
// part of the skin sent them.
#include <memory>

#include "app/CWinImpComm.h"

class CPremeetHallPage1;
class CPremeetHallPage2;
class CPremeetHallPageBase;

class CPremeetHall : public CWorkWindow {
  Q_OBJECT
 public:
  CPremeetHall();
  ~CPremeetHall() override;
  QString GetWindowClassName() const override { return QStringLiteral("PREMEETHALL"); }

  CPremeetHallPage1& Page1() { return *page1_; }
  CPremeetHallPage2& Page2() { return *page2_; }
  void Notify(TNotifyUI& msg) override;

 protected:
  bool HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

 private:
  // The page whose skin part holds the sender (seats removed from the hall still belong to
  // the layout page); null for the window's own controls.
  CPremeetHallPageBase* PageOf(const TNotifyUI& msg) const;
  void ShowPage(int index);

  std::unique_ptr<CPremeetHallPage1> page1_;
  std::unique_ptr<CPremeetHallPage2> page2_;
  bool inited_ = false;
};
