#pragma once
// The chart tags of the skins ("CountPie", "CountPile", "LabelColor", "ButtionOption"),
// registered with the control factory once at program start.
class CControlFactory;

void RegisterDisplayControls(CControlFactory& factory);
void RegisterDisplayControls();  // into CControlFactory::Instance()
