// The command language of stdin and scripts, and the random live hall.
#include <gtest/gtest.h>

#include <sstream>

#include "emulator/EmuConsole.h"
#include "emulator/EmuLiveHall.h"
#include "tests/emulator/EmuTestHarness.h"

// Chairmen have addresses from 501 on, so c2 means 502. A number is checked against the valid
// range and not against the hall: 12 is accepted although this hall has only 10 delegates.
TEST(EmuConsole, UnitSets) {
  EmuCore core(HallOf(10, 2));
  EmuConsole console(core);
  struct Case {
    const char* text;
    bool ok;
    std::vector<int> units;
  };
  const Case cases[] = {
      {"12", true, {12}},
      {"1-3", true, {1, 2, 3}},
      {"3,5,7-8", true, {3, 5, 7, 8}},
      {"c2", true, {502}},
      {"chairmen", true, {501, 502}},
      {"0", false, {}},
      {"513", false, {}},
      {"5-3", false, {}},
      {"c13", false, {}},
      {"x", false, {}},
      {"1-", false, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> units;
    EXPECT_EQ(console.ParseUnits(c.text, units), c.ok) << c.text;
    // The list is compared only after success; what a failed parse leaves in it is not fixed by
    // this test.
    if (c.ok) {
      EXPECT_EQ(units, c.units) << c.text;
    }
  }
  std::vector<int> all;
  ASSERT_TRUE(console.ParseUnits("all", all));
  // "all" depends on the hall: 10 delegates and 2 chairmen.
  EXPECT_EQ(all.size(), 12u);
}

// The third number of HallOf limits the open microphones to 2, so of units 1 to 3 the first two
// speak in list A and the third waits in list B.
TEST(EmuConsole, CommandsDriveTheHall) {
  EmuHarness h(HallOf(10, 2, 2));
  EmuConsole console(h.core);
  EXPECT_TRUE(console.Execute("mic 1-3").ok);
  EXPECT_EQ(h.core.ListA(), (std::vector<uint16_t>{1, 2}));
  EXPECT_EQ(h.core.ListB(), (std::vector<uint16_t>{3}));
  EXPECT_TRUE(console.Execute("cancel 3").ok);
  EXPECT_TRUE(console.Execute("close all").ok);
  EXPECT_TRUE(h.core.ListA().empty());
  // Signing in and voting depend on the work mode, so each is tried only after SetMode has
  // selected it.
  EXPECT_FALSE(console.Execute("sign 1-5").ok);  // not in sign-in
  ASSERT_TRUE(h.SetMode(2));
  EXPECT_EQ(console.Execute("sign 1-5").text, "signed in: 5 of 5 units");
  ASSERT_TRUE(h.SetMode(4, {0, 0, 0, 1, 5 << 5 | 2 << 2, 0, 0, 0}));
  EXPECT_TRUE(console.Execute("vote mask 0x05 3").ok);
  // The stored key is the mask shifted up by one bit: 0x05 becomes 0x0A.
  EXPECT_EQ(h.core.VoteEntries()[0].key, 0x0A);
  // Mask 0x07 marks three choices where 0x05 marked two, and this vote refuses it.
  EXPECT_FALSE(console.Execute("vote mask 0x07 4").ok);
  EXPECT_TRUE(console.Execute("faults drop 100").ok);
  EXPECT_EQ(h.core.Faults().dropPercent, 100);
  EXPECT_FALSE(console.Execute("faults drop 101").ok);
  EXPECT_TRUE(console.Execute("faults off").ok);
  // Turning the faults off must also undo the percentage set above, not only stop its effect.
  EXPECT_EQ(h.core.Faults().dropPercent, 0);
  EXPECT_FALSE(console.Execute("flag 3 300").ok);
  EXPECT_FALSE(console.Execute("frobnicate").ok);
  EXPECT_FALSE(console.Execute("live on").ok);  // no live hall given
  EXPECT_TRUE(console.Execute("# a comment").ok);
  // Execute only reports the wish to quit and leaves stopping to its caller, so the next command
  // still works.
  EXPECT_TRUE(console.Execute("quit").quit);
  EXPECT_NE(console.Execute("help").text.find("vote mask"), std::string::npos);
}

TEST(EmuConsole, ScriptsRunInOrderAndReportBadLines) {
  EmuHarness h(HallOf(10));
  EmuConsole console(h.core);
  std::istringstream script("mic 4\nwait 10\nbogus line\npresent 4 off\nquit\nmic 5\n");
  std::ostringstream out;
  EXPECT_FALSE(console.RunScript(script, out, nullptr));
  EXPECT_NE(out.str().find("script line 3"), std::string::npos);
  EXPECT_TRUE(h.core.ListA().empty());  // 4 left the hall, and "mic 5" came after quit
  EXPECT_FALSE(h.core.Hall().IsPresent(4));
}

// Step is called directly, without the thread, and the generator has a fixed seed, so the course
// of the hall does not depend on timing.
TEST(EmuLiveHall, RandomHallStaysWithinTheRules) {
  EmuHarness h(HallOf(30, 2, 3));
  EmuLiveHall live(h.core, 7);
  size_t changes = 0;
  for (int i = 0; i < 60; ++i) {
    live.Step();
    EXPECT_LE(h.core.ListA().size(), 3u);
    EXPECT_LE(h.core.ListB().size(), 10u);
    // Take empties the output in each round, so no frame is counted twice.
    changes += h.Take().size();
  }
  EXPECT_GT(changes, 0u);
  EXPECT_FALSE(h.Events().empty());
  ASSERT_TRUE(h.SetMode(2));
  for (int i = 0; i < 40; ++i) live.Step();
  // Random steps give no exact number, so the test asks only for clearly more than a few entries.
  EXPECT_GT(h.core.SignEntries().size(), 10u);
  ASSERT_TRUE(h.SetMode(4, {0, 0, 0, 1, 1, 0, 0, 0}));
  for (int i = 0; i < 40; ++i) live.Step();
  for (const EmuVoteEntry& e : h.core.VoteEntries())
    EXPECT_TRUE(e.key == 2 || e.key == 4 || e.key == 6);
  EXPECT_GT(h.core.VoteEntries().size(), 10u);
  ASSERT_TRUE(h.SetMode(8));
  for (int i = 0; i < 40; ++i) live.Step();
  // Whatever the steps do in this mode, the configured numbers of units must stay as HallOf set
  // them.
  EXPECT_EQ(h.core.Hall().ConfigDelegates(), 30);
  EXPECT_EQ(h.core.Hall().ConfigChairmen(), 2);
  // The thread starts and stops promptly.
  live.Start();
  EXPECT_TRUE(live.Running());
  live.Stop();
  EXPECT_FALSE(live.Running());
}
