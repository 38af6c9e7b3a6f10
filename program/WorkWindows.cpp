#include "program/WorkWindows.h"

#include "app/MainFrame.h"
#include "hall/CPremeetHall.h"
#include "hall/HallControls.h"
#include "meeting/CAgendarUnitCont.h"
#include "meeting/CMeetControl.h"
#include "meeting/MeetingControls.h"

void RegisterWorkWindows() {
  // Meeting control: the seat tags serve every skin that places seats.
  RegisterMeetingControls();
  MainFrame::SetWindowFactory(WorkSlot::Meet, [] { return new CMeetControl; });
  MainFrame::SetUnitPopupFactory([] { return new CAgendarUnitCont; });
  // Hall layout: the hall container tag of its skin.
  RegisterHallControls();
  MainFrame::SetWindowFactory(WorkSlot::Hall, [] { return new CPremeetHall; });
}
