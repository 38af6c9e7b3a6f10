#pragma once
// The hall editor's skin tags ("PremeetHallContainer"), registered with the control factory once
// at program start.
class CControlFactory;

void RegisterHallControls(CControlFactory& factory);
void RegisterHallControls();  // into CControlFactory::Instance()
