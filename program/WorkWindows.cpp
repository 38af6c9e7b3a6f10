#include "program/WorkWindows.h"

#include "api/CApiService.h"
#include "app/MainFrame.h"
#include "devcfg/CConfigAddr.h"
#include "devcfg/CSystemSetting.h"
#include "display/CSubScreenDlg.h"
#include "display/DisplayControls.h"
#include "hall/CPremeetHall.h"
#include "hall/HallControls.h"
#include "meeting/CAgendarUnitCont.h"
#include "meeting/CMeetControl.h"
#include "meeting/MeetingControls.h"
#include "premeet/CPremeetFrame.h"
#include "premeet/CPremeetMember.h"
#include "report/CReportCount.h"
#include "signvote/CSigninControl.h"
#include "signvote/CVoteControl.h"

void RegisterWorkWindows() {
  // Meeting control: the seat tags serve every skin that places seats.
  RegisterMeetingControls();
  MainFrame::SetWindowFactory(WorkSlot::Meet, [] { return new CMeetControl; });
  MainFrame::SetUnitPopupFactory([] { return new CAgendarUnitCont; });
  // Projection: the chart tags, then the window on the second monitor.
  RegisterDisplayControls();
  MainFrame::SetWindowFactory(WorkSlot::SubScreen, [] { return new CSubScreenDlg; });
  // Sign-in and voting.
  MainFrame::SetWindowFactory(WorkSlot::SignIn, [] { return new CSigninControl; });
  MainFrame::SetWindowFactory(WorkSlot::Vote, [] { return new CVoteControl; });
  // Members.
  MainFrame::SetWindowFactory(WorkSlot::Member, [] { return new CPremeetMember; });
  // Agendas.
  MainFrame::SetWindowFactory(WorkSlot::Premeet, [] { return new CPremeetFrame; });
  // Hall layout: the hall container tag of its skin.
  RegisterHallControls();
  MainFrame::SetWindowFactory(WorkSlot::Hall, [] { return new CPremeetHall; });
  // Device configuration.
  MainFrame::SetWindowFactory(WorkSlot::SystemSetting, [] { return new CSystemSetting; });
  MainFrame::SetWindowFactory(WorkSlot::ConfigAddr, [] { return new CConfigAddr; });
  // Reports.
  MainFrame::SetWindowFactory(WorkSlot::Report, [] { return new CReportCount; });
  // Remote control: the API and hall view page, a service of the main window (off by default).
  MainFrame::SetServiceFactory(
      [](MainFrame& frame) { return std::make_unique<CApiService>(frame); });
}
