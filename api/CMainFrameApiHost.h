#pragma once
// The control API's host in the program: the main window's own work windows, made hidden on
// first use through the same slots the navigation opens.
#include "api/IApiHost.h"

class MainFrame;
class CWinImpComm;
enum class WorkSlot : int;

class CMainFrameApiHost : public IApiHost {
 public:
  explicit CMainFrameApiHost(MainFrame& frame) : frame_(frame) {}
  IMainFrame* Frame() override;
  CMeetControl* MeetWindow() override;
  CSigninControl* SignInWindow(bool create) override;
  CVoteControl* VoteWindow(bool create) override;
  CAgendarUnitCont* UnitPopupWindow() override;
  int LinkKind() override;
  QString InterfaceText() override;

  // The window of a slot; made hidden when asked and missing, its skin initialised before it
  // is handed out.
  static CWinImpComm* Window(MainFrame& frame, WorkSlot slot, bool create);

 private:
  MainFrame& frame_;
};
