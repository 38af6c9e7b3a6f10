// Private window messages: posted from any thread, handled in order on the UI thread.
#include "QtTestEnv.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <thread>

TEST(WindowMessages, PostedFromOtherThreadsArriveInOrderOnTheUiThread) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(R"(<Window><Control/></Window>)"));
  constexpr int kPerThread = 500;
  INotifyTarget* target = &w;  // the engine's view of a window
  std::thread a([&] {
    for (int i = 0; i < kPerThread; ++i) CSkinWindow::PostMessage(&w, 0x468, uintptr_t(i), 1);
  });
  std::thread b([&] {
    for (int i = 0; i < kPerThread; ++i) target->post(0x534, uintptr_t(i), 2);
  });
  a.join();
  b.join();
  ASSERT_TRUE(WaitFor([&] { return w.messages.size() == 2 * kPerThread; }));
  uintptr_t next[2] = {0, 0};
  for (const auto& m : w.messages) {
    EXPECT_EQ(m.thread, std::this_thread::get_id());
    const int source = m.lParam == 1 ? 0 : 1;
    EXPECT_EQ(m.message, source == 0 ? 0x468u : 0x534u);
    EXPECT_EQ(m.wParam, next[source]++);  // each sender's messages in the order posted
  }
  CSkinWindow::PostMessage(nullptr, 0x468, 0, 0);  // a missing target is ignored
}
