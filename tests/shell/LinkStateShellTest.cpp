// The main window and the link's health: merged event notices, a pump that waits for the link,
// the exit that no silent unit holds up.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "ShellHarness.h"
#include "comm/CmdBuilder.h"
#include "comm/WindowMessages.h"
#include "toolkit/CEditUI.h"

namespace {

// Lets the window run for a while, to see that something does not happen.
void RunFor(int ms) {
  WaitFor([] { return false; }, ms);
}

void StartLoggedIn(ShellHarness& h) {
  h.script = {ShellHarness::Confirm};
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.MainShown());
  h.dialogs.calls.clear();
}

TEST(LinkStateShell, EventNoticesAreMergedAndAFailedPumpWaitsForTheLink) {
  ShellHarness h;
  StartLoggedIn(h);
  h.unit.ClearReceived();
  // A burst of notices from the engine's threads: one pump (maybe a second one for notices
  // that came while it ran), never one per notice.
  std::thread burst([&] {
    for (int i = 0; i < 50; ++i) h.frame->post(UM_EVENTS_PENDING, 0x17, 0);
  });
  burst.join();
  ASSERT_TRUE(WaitFor([&] { return h.unit.Received(0x07) >= 1; }, 5000));
  RunFor(300);
  EXPECT_LE(h.unit.Received(0x07), 2);

  // The unit goes silent during a fetch: later notices fetch nothing until the link answers
  // again, and then the missed events are fetched once.
  h.unit.Core().Faults().silent = true;
  h.unit.ClearReceived();
  h.frame->post(UM_EVENTS_PENDING, 0x17, 0);
  ASSERT_TRUE(WaitFor([&] { return h.frame->Engine().GetLinkState() == LinkState::Lost; }, 10000));
  RunFor(100);
  const int fetches = h.unit.Received(0x07);
  EXPECT_GE(fetches, 2);
  for (int i = 0; i < 5; ++i) {
    h.frame->post(UM_EVENTS_PENDING, 0x17, 0);
    RunFor(20);
  }
  EXPECT_EQ(h.unit.Received(0x07), fetches);
  h.unit.Core().Faults().silent = false;
  EXPECT_TRUE(WaitFor([&] { return h.unit.Received(0x07) == fetches + 1; }, 8000));
}

TEST(LinkStateShell, AnExitRequestEndsAWaitOnASilentUnitAtOnce) {
  ShellHarness h;
  StartLoggedIn(h);
  h.unit.Core().Faults().silent = true;
  // The window waits on a command without limit; the termination signal's watcher cancels it.
  const auto start = std::chrono::steady_clock::now();
  h.unit.ClearReceived();
  std::thread watcher([&] {
    // Once the command is on its way, as a signal would come while the window waits.
    for (int i = 0; i < 500 && h.unit.Received(0x12) == 0; ++i) std::this_thread::yield();
    h.frame->CancelLinkWaits();
  });
  uint8_t frame[8] = {0xE1, 0x01, 0x12, 0x1E};
  EXPECT_EQ(h.frame->SendChecked(frame, 4), 0);
  watcher.join();
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_LT(waited, std::chrono::milliseconds(1500));
  // Later waits fail at once and the shutdown does not wait for the notice's reply.
  EXPECT_EQ(h.frame->SendChecked(frame, 4), 0);
  h.frame->RequestExit();
  const auto closing = std::chrono::steady_clock::now();
  h.frame->Shutdown();
  EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::milliseconds(1500));
}

void ConfirmWithKey(CLoginDlg& d, const char* key) {
  if (auto* e = d.FindControl<CEditUI>(QStringLiteral("LoginNetPass")))
    e->SetText(QString::fromLatin1(key));
  d.Confirm();
}

LinkState StateOf(ShellHarness& h) { return h.frame->Engine().GetLinkState(); }

// A unit that goes silent is seen, windows are refused at once, and when it answers again after
// forgetting the login (a restart), the program logs in again and reads the hall anew.
TEST(LinkStateShell, ASilentUnitIsLostAndTheSessionComesBackByItself) {
  EmuConfig config;
  config.netPassword = "key1";
  ShellHarness h(config);
  h.script = {[](CLoginDlg& d) { ConfirmWithKey(d, "key1"); }};
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.MainShown());
  ASSERT_EQ(int(StateOf(h)), int(LinkState::Connected));

  const auto silentAt = std::chrono::steady_clock::now();
  h.unit.Core().Faults().silent = true;
  ASSERT_TRUE(WaitFor([&] { return StateOf(h) == LinkState::Lost; }, 8000));
  const auto lostAfter = std::chrono::steady_clock::now() - silentAt;
  EXPECT_LT(lostAfter, std::chrono::milliseconds(5000));
  RecordProperty("lost_after_ms",
                 int(std::chrono::duration_cast<std::chrono::milliseconds>(lostAfter).count()));
  RunFor(50);  // the notice reaches the window
  EXPECT_EQ(h.frame->FindControl(QStringLiteral("main_link_state"))->GetText().left(15),
            h.frame->GetText(QStringLiteral("main_txt_link_lost")).left(15));

  // A window's command while lost: refused at once, nothing sent, the reason shown.
  h.unit.ClearReceived();
  uint8_t frame[zelproto::kMaxFrameBytes];
  const int len = zelcmd::BuildOpenMic(frame, true, 3);
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_EQ(h.frame->SendChecked(frame, len), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(100));
  EXPECT_EQ(h.frame->FindControl(QStringLiteral("main_status"))->GetText(),
            h.frame->GetText(QStringLiteral("main_txt_link_no_answer")));

  // The unit restarts: it forgot the login and its hall changed meanwhile.
  h.unit.Core().ResetSession();
  h.unit.Core().PressMicKey(7);
  h.unit.Core().Faults().silent = false;
  const auto backAt = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitFor([&] { return StateOf(h) == LinkState::Connected; }, 8000));
  const auto backAfter = std::chrono::steady_clock::now() - backAt;
  EXPECT_LT(backAfter, std::chrono::milliseconds(4000));
  RecordProperty("connected_after_ms",
                 int(std::chrono::duration_cast<std::chrono::milliseconds>(backAfter).count()));
  EXPECT_EQ(h.unit.Received(0x45), 0) << "nothing was queued while lost";
  EXPECT_GE(h.unit.Received(0x3C), 1);
  EXPECT_EQ(h.unit.Received(0x3F), 127);
  EXPECT_EQ(h.unit.Received(0x41), 127);
  EXPECT_TRUE(h.unit.Core().LoggedIn());
  const auto state = h.unit.Core().StateCopy();
  EXPECT_EQ(0, std::memcmp(h.frame->Npar().bytes, state.data(), state.size()));
  ASSERT_EQ(h.frame->Par().unitListACount, 1);
  EXPECT_EQ(h.frame->Par().unitListA[0], 7);
  EXPECT_EQ(h.frame->FindControl(QStringLiteral("main_link_state"))->GetText(),
            h.frame->GetText(QStringLiteral("main_txt_connected")));
}

TEST(LinkStateShell, AKeyChangedDuringTheOutageLeadsToTheLoginWindow) {
  EmuConfig config;
  config.netPassword = "key1";
  ShellHarness h(config);
  h.script = {[](CLoginDlg& d) { ConfirmWithKey(d, "key1"); }, ShellHarness::Cancel};
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.MainShown());
  // The unit's network password is changed (as its front panel would), then it goes away and
  // comes back restarted: the session's key is refused.
  uint8_t change[zelproto::kMaxFrameBytes];
  const uint8_t oldKey[6] = {'k', 'e', 'y', '1', 0, 0}, newKey[6] = {'k', 'e', 'y', '2', 0, 0};
  const int n = zelcmd::BuildChangePassword(change, 2, oldKey, newKey);
  h.unit.Core().Input(change, size_t(n));
  h.unit.Core().Faults().silent = true;
  ASSERT_TRUE(WaitFor([&] { return StateOf(h) == LinkState::Lost; }, 8000));
  h.unit.Core().ResetSession();
  h.unit.Core().Faults().silent = false;
  EXPECT_TRUE(WaitFor([&] { return h.logins == 2; }, 10000));
  EXPECT_GE(h.Messages(h.frame->GetText(QStringLiteral("strLoginPassError"))), 1);
}

TEST(LinkStateShell, PresenceIsReadAgainAndAFailedReadChangesNothing) {
  ShellHarness h;
  StartLoggedIn(h);
  const auto entry = [&](int a) {
    return h.frame->Npar().bytes + CPresenceRefresh::kFirstByte + 2 * (a - 1);
  };
  ASSERT_NE(entry(5)[0], 0);
  h.unit.Core().SetPresent(5, false);  // unplugged during the meeting
  h.unit.ClearReceived();
  ASSERT_TRUE(h.frame->Presence().RunOnce());
  EXPECT_EQ(entry(5)[0] && entry(5)[1], false);
  EXPECT_EQ(h.unit.Received(0x41), 27);  // the range only

  h.unit.Core().SetPresent(5, true);
  std::atomic<int> served{0};
  h.unit.SetTamper(
      [&](UnitFrame& f) { return CommandOf(f) != 0x41 || ++served < 10; });  // lost half-way
  EXPECT_FALSE(h.frame->Presence().RunOnce());
  EXPECT_EQ(entry(5)[0] && entry(5)[1], false) << "nothing taken from a broken read";
}
}  // namespace
