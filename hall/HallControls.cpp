/*
 * Ties the skin tag PremeetHallContainer to a maker of CPremeetHallContainerUI; the overload
 * without a parameter uses the shared factory.
 */
#include "hall/HallControls.h"

#include "app/CControlFactory.h"
#include "hall/CPremeetHallContainerUI.h"

void RegisterHallControls(CControlFactory& factory) {
  factory.Register(QStringLiteral("PremeetHallContainer"),
                   [] { return new CPremeetHallContainerUI; });
}

void RegisterHallControls() { RegisterHallControls(CControlFactory::Instance()); }
