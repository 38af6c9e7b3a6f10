/*
 * Ties four skin tags to functions that create a new control on each call; the overload without a
 * parameter does so for the shared factory.
 */
#include "display/DisplayControls.h"

#include "app/CControlFactory.h"
#include "display/CButtonOptionUI.h"
#include "display/CCountPieUI.h"
#include "display/CCountPileUI.h"
#include "display/CLabelColorUI.h"

void RegisterDisplayControls(CControlFactory& factory) {
  factory.Register(QStringLiteral("CountPie"), [] { return new CCountPieUI; });
  factory.Register(QStringLiteral("CountPile"), [] { return new CCountPileUI; });
  factory.Register(QStringLiteral("LabelColor"), [] { return new CLabelColorUI; });
  // The tag must match the skins' spelling exactly.
  factory.Register(QStringLiteral("ButtionOption"), [] { return new CButtonOptionUI; });
}

void RegisterDisplayControls() { RegisterDisplayControls(CControlFactory::Instance()); }
