// The main window while one of its commands waits for the central unit: the event loop keeps
// turning, the unit's notices wait for the command to end, a command sent from inside the wait
// fails at once, the wait cursor shows only for a long wait.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "ShellHarness.h"
#include "comm/CmdBuilder.h"
#include "comm/WindowMessages.h"
#include "toolkit/CControlUI.h"

namespace {

void StartLoggedIn(ShellHarness& h) {
  h.script = {ShellHarness::Confirm};
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.MainShown());
}

// A 10 ms timer that notes the longest time between two of its turns while it runs.
class TurnMeter {
 public:
  TurnMeter() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      longest_ = std::max(longest_, since_.restart());
      ++turns_;
    });
    since_.start();
    timer_.start(10);
  }
  qint64 LongestMs() const { return longest_; }
  int Turns() const { return turns_; }

 private:
  QTimer timer_;
  QElapsedTimer since_;
  qint64 longest_ = 0;
  int turns_ = 0;
};

bool CursorIsWait() {
  const QCursor* c = QGuiApplication::overrideCursor();
  return c && c->shape() == Qt::WaitCursor;
}

int OpenMic(ShellHarness& h, uint16_t unit) {
  uint8_t frame[zelproto::kMaxFrameBytes];
  return h.frame->SendChecked(frame, zelcmd::BuildOpenMic(frame, true, unit));
}

}  // namespace

TEST(CallerWaitShell, ASlowReplyReachesTheWindowWhileItsLoopTurns) {
  ShellHarness h;
  StartLoggedIn(h);
  ASSERT_GT(OpenMic(h, 1), 0);
  EXPECT_FALSE(CursorIsWait()) << "a quick command shows no wait cursor";

  h.unit.Core().Faults().onlyCommand = zelproto::kCmdOpenMic;
  h.unit.Core().Faults().delayMs = 700;
  h.unit.ClearReceived();
  bool cursorEarly = true, cursorLate = false;
  int nested = -1;
  qint64 nestedMs = -1;
  QTimer::singleShot(100, [&] {
    cursorEarly = CursorIsWait();
    // A notice of the unit that comes meanwhile: its fetch waits for the command to end.
    h.frame->post(UM_EVENTS_PENDING, zelproto::kCmdEventsWaiting, 0);
    // A command from a handler run inside the wait fails at once.
    QElapsedTimer t;
    t.start();
    nested = OpenMic(h, 3);
    nestedMs = t.elapsed();
  });
  int fetchesDuringWait = -1;
  QTimer::singleShot(500, [&] {
    cursorLate = CursorIsWait();
    fetchesDuringWait = h.unit.Received(zelproto::kCmdFetchEvents);
  });
  TurnMeter meter;
  EXPECT_GT(OpenMic(h, 2), 0) << "the reply still reaches the caller";
  EXPECT_GE(meter.Turns(), 20);
  EXPECT_LT(meter.LongestMs(), 300);
  EXPECT_FALSE(cursorEarly);
  EXPECT_TRUE(cursorLate);
  EXPECT_FALSE(CursorIsWait()) << "restored once the reply came";
  EXPECT_EQ(nested, 0);
  EXPECT_LT(nestedMs, 100);
  EXPECT_EQ(fetchesDuringWait, 0);
  EXPECT_TRUE(WaitFor([&] { return h.unit.Received(zelproto::kCmdFetchEvents) >= 1; }, 5000));
  EXPECT_EQ(h.unit.Received(zelproto::kCmdOpenMic), 1) << "the nested command was never sent";
  h.unit.Core().Faults().Clear();
}

TEST(CallerWaitShell, AClickOnASilentUnitKeepsTheLoopTurningUntilLost) {
  ShellHarness h;
  StartLoggedIn(h);
  const auto silentAt = std::chrono::steady_clock::now();
  h.unit.Core().Faults().silent = true;
  TurnMeter meter;
  // Clicks every 200 ms from a timer, as the operator's would come; those inside the first
  // click's wait fail at once.
  int clicks = 0, answered = 0;
  std::chrono::steady_clock::duration lostAfter{};
  bool lostShownDuringWait = false;
  const QString lostText = h.frame->GetText(QStringLiteral("main_txt_link_lost")).left(15);
  QTimer clicker;
  QObject::connect(&clicker, &QTimer::timeout, [&] {
    ++clicks;
    answered += OpenMic(h, uint16_t(1 + clicks % 40)) > 0;
    if (lostAfter.count() == 0 && h.frame->Engine().GetLinkState() == LinkState::Lost)
      lostAfter = std::chrono::steady_clock::now() - silentAt;
    // The title tells of the loss while the first click still waits out its attempts.
    if (h.frame->WaitPump().Active() &&
        h.frame->FindControl(QStringLiteral("main_link_state"))->GetText().left(15) == lostText)
      lostShownDuringWait = true;
  });
  clicker.start(200);
  EXPECT_EQ(OpenMic(h, 1), 0);
  EXPECT_GE(meter.Turns(), 100);  // three attempts of 2 s each
  EXPECT_LT(meter.LongestMs(), 500);
  ASSERT_TRUE(WaitFor([&] { return lostAfter.count() != 0; }, 8000));
  EXPECT_LT(lostAfter, std::chrono::milliseconds(5000));
  EXPECT_TRUE(lostShownDuringWait);
  EXPECT_GE(clicks, 20);
  EXPECT_EQ(answered, 0);
  clicker.stop();
  h.unit.Core().Faults().silent = false;
}
