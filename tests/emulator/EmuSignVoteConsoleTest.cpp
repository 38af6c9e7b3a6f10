// Signing in by card or key from the emulator's console, and a sign-in by a fixed count.
#include <gtest/gtest.h>

#include "emulator/EmuConsole.h"
#include "emulator/EmuCore.h"

TEST(EmuConsoleSignIn, CardAndKeyFollowTheRunningMode) {
  EmuCore core;
  EmuConsole console(core);
  const uint8_t params[8] = {};
  core.Act([&](EmuHall& h) { h.SetWorkMode(1, params); });  // by card
  EXPECT_FALSE(console.Execute("sign key 1-3").ok);
  EXPECT_EQ(console.Execute("sign card 1-3").text, "signed in: 3 of 3 units");
  core.Act([&](EmuHall& h) { h.SetWorkMode(2, params); });  // by key
  EXPECT_FALSE(console.Execute("sign card 4").ok);
  EXPECT_TRUE(console.Execute("sign key 4").ok);
  EXPECT_TRUE(console.Execute("sign 5").ok);  // either way
}

TEST(EmuConsoleSignIn, AnEmptyExpectedListLetsEveryUnitSign) {
  EmuCore core;
  const uint8_t none[64] = {};
  const uint8_t params[8] = {};
  core.Act([&](EmuHall& h) {
    h.ExpectedBits(0, 248, none);
    h.ExpectedBits(248, 248, none);
    h.ExpectedBits(496, 16, none);
    h.SetWorkMode(2, params);
  });
  EXPECT_EQ(core.SignIn(1, 10), 10);
}
