#pragma once
// Registers the generic skin controls with the control factory under their skin tags:
// "ListEx", "ListHeaderItemEx", "ListImageCheckElement", "StackWin", "StackWinItem",
// "StackWinHeader", "StackWinBody", "VerHorLayout", "MyLabel", "MyCheckBox", "Menu",
// "MenuElement". Safe to call more than once.
class CControlFactory;

void RegisterGenericControls(CControlFactory& factory);
