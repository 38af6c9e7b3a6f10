#pragma once
// The hall window over the meeting suite's main frame, on an empty 800 x 600 hall.
#include <QPointer>

#include "MeetingFixture.h"
#include "hall/CPremeetHall.h"
#include "hall/CPremeetHallContainerUI.h"
#include "hall/CPremeetHallPage1.h"

class HallTest : public MeetingTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The window, created on first use with the blocks as they are then.
  CPremeetHall* Hall();
  CPremeetHallPage1& Page() { return Hall()->Page1(); }
  CPremeetHallContainerUI* Container() { return Page().Container(); }
  // A delegate (or other kind) seat at a rectangle with the next label and address.
  CUnitMeetLayoutCanDrag* Add(const QRect& r, int kind = 0);
  // Puts a seat record into the parameter block, as a stored layout has it.
  void Store(int address, const QRect& r, const QString& label);
  void Destroy();

  QPointer<CPremeetHall> hall_;
};
