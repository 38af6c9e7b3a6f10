#pragma once
// What the control API needs of the program: the main frame and the operator's windows, made
// (hidden) on first use exactly as the navigation would make them. The program's host is
// CMainFrameApiHost; tests provide one over their own frame.
#include <QString>

class IMainFrame;
class CMeetControl;
class CSigninControl;
class CVoteControl;
class CAgendarUnitCont;

class IApiHost {
 public:
  virtual ~IApiHost() = default;
  virtual IMainFrame* Frame() = 0;
  // Null when the window cannot be made.
  virtual CMeetControl* MeetWindow() = 0;
  virtual CSigninControl* SignInWindow(bool create) = 0;
  virtual CVoteControl* VoteWindow(bool create) = 0;
  // The unit popup (made with the first control window).
  virtual CAgendarUnitCont* UnitPopupWindow() = 0;
  // The link's kind (kLinkUsb, kLinkNet, kLinkSerial, kLinkSim, else none) and its interface text.
  virtual int LinkKind() = 0;
  virtual QString InterfaceText() = 0;
};
