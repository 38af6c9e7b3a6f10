#include "program/WorkWindows.h"

#include "app/MainFrame.h"
#include "meeting/CAgendarUnitCont.h"
#include "meeting/CMeetControl.h"
#include "meeting/MeetingControls.h"
#include "premeet/CPremeetMember.h"

void RegisterWorkWindows() {
  // Meeting control: the seat tags serve every skin that places seats.
  RegisterMeetingControls();
  MainFrame::SetWindowFactory(WorkSlot::Meet, [] { return new CMeetControl; });
  MainFrame::SetUnitPopupFactory([] { return new CAgendarUnitCont; });
  MainFrame::SetWindowFactory(WorkSlot::Member, [] { return new CPremeetMember; });
}
