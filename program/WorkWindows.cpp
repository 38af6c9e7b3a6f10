#include "program/WorkWindows.h"

#include "app/MainFrame.h"
#include "devcfg/CConfigAddr.h"
#include "devcfg/CSystemSetting.h"
#include "meeting/CAgendarUnitCont.h"
#include "meeting/CMeetControl.h"
#include "meeting/MeetingControls.h"

void RegisterWorkWindows() {
  // Meeting control: the seat tags serve every skin that places seats.
  RegisterMeetingControls();
  MainFrame::SetWindowFactory(WorkSlot::Meet, [] { return new CMeetControl; });
  MainFrame::SetUnitPopupFactory([] { return new CAgendarUnitCont; });
  MainFrame::SetWindowFactory(WorkSlot::SystemSetting, [] { return new CSystemSetting; });
  MainFrame::SetWindowFactory(WorkSlot::ConfigAddr, [] { return new CConfigAddr; });
}
