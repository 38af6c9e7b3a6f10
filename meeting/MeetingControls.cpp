/*
 * Ties each seat tag to a function that makes a new control, so a seat can be created from its tag
 * name alone. The overload without arguments fills the shared factory, the other one whichever
 * factory it is given.
 */
#include "meeting/MeetingControls.h"

#include "app/CControlFactory.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/CUnitDragAdd.h"
#include "meeting/CUnitMeetLayoutCanDrag.h"

void RegisterMeetingControls(CControlFactory& factory) {
  factory.Register(QStringLiteral("UnitMeetLayoutNoDrag"),
                   [] { return new CUnitMeetLayoutNoDrag; });
  factory.Register(QStringLiteral("UnitMeetLayoutCanDrag"),
                   [] { return new CUnitMeetLayoutCanDrag; });
  factory.Register(QStringLiteral("UnitAgendarBase"), [] { return new CUnitAgendarBase; });
  factory.Register(QStringLiteral("UnitAgendarMem"), [] { return new CUnitAgendarMem; });
  factory.Register(QStringLiteral("UnitDragAdd"), [] { return new CUnitDragAdd; });
}

void RegisterMeetingControls() { RegisterMeetingControls(CControlFactory::Instance()); }
