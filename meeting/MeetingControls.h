#pragma once
// The seat tags of the skins ("UnitAgendarMem", "UnitMeetLayoutCanDrag", ...), registered with
// the control factory once at program start.
class CControlFactory;

void RegisterMeetingControls(CControlFactory& factory);
void RegisterMeetingControls();  // into CControlFactory::Instance()
