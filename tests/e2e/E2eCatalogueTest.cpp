// Every command the program can build is understood by the emulator: the builders' layouts and
// the emulator's agree, through the real engine and the checking send.
#include <functional>

#include "comm/CmdBuilder.h"
#include "comm/CmdDecoder.h"
#include "emulator/EmuLayout.h"
#include "tests/e2e/E2eFixture.h"

using namespace zelcmd;

// Runs the command builders against the emulator over a real session, then follows two longer
// exchanges: collecting sign-in and vote entries, and configuring unit addresses. Each test starts
// its own emulator and must open the engine before sending. Commands go through Checked, whose
// empty result stands for a refused or unanswered command, and replies are then taken apart by the
// matching decoder. Calls made directly on core play the part of people at the units, and its
// getters give the state that the decoded replies are compared with.
TEST_F(E2eTest, EveryBuilderIsAcceptedByTheEmulator) {
  StartEmulator();
  ASSERT_EQ(Open(), kOpenOk);
  const uint8_t zeros6[6] = {}, ip[4] = {10, 0, 0, 9},
                mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
  const uint8_t params[8] = {}, slice[40] = {}, bitmap[31] = {0xFF};
  const uint16_t signedUnits[2] = {4, 5};
  const uint8_t v = 20;  // the emulator's version byte
  using B = std::function<int(uint8_t*)>;
  // The rows share one core and one session, so each runs on whatever the earlier ones left
  // behind. The checks after the loop rely on this: a new row that changes the open microphone
  // limit, input volume 7, the IP address or the work mode would upset them. The std::function
  // type lets lambdas with and without captures sit in the same array.
  const std::pair<const char*, B> cases[] = {
      {"0x05 shutdown", [](uint8_t* f) { return BuildShutdownNotice(f); }},
      {"0x07 events", [](uint8_t* f) { return BuildFetchEvents(f); }},
      {"0x08 camera move", [](uint8_t* f) { return BuildCameraMove(f, "PELD", 1, 1, 0x01); }},
      {"0x0A password", [&](uint8_t* f) { return BuildChangePassword(f, 0, zeros6, zeros6); }},
      {"0x0D attribute", [](uint8_t* f) { return BuildUnitAttribute(f, 3, kAttrVipOn); }},
      {"0x0E store preset", [&](uint8_t* f) { return BuildStorePreset(f, "PELD", 2, 7, 1, v); }},
      {"0x11 lists", [](uint8_t* f) { return BuildReadBothLists(f); }},
      {"0x12 list A", [](uint8_t* f) { return BuildReadOpenMics(f); }},
      {"0x13 list B", [](uint8_t* f) { return BuildReadSpeakRequests(f); }},
      {"0x1D clock", [](uint8_t* f) { return BuildSetClock(f, 2026, 12, 18, 10, 30, 0); }},
      {"0x1E display", [](uint8_t* f) { return BuildDisplaySetting(f, 2, 3); }},
      {"0x1F language", [](uint8_t* f) { return BuildLanguage(f, 1); }},
      {"0x21 volume", [](uint8_t* f) { return BuildVolume(f, 7, 31); }},
      {"0x27 switch-off", [](uint8_t* f) { return BuildUnitParam(f, 0, kParamAutoOffTime, 300); }},
      {"0x27 max mics", [](uint8_t* f) { return BuildUnitParam(f, 0, kParamMaxOpenMics, 5); }},
      {"0x2D IP", [&](uint8_t* f) { return BuildNetIdentity(f, kNetIp, ip, 4); }},
      {"0x2D MAC", [&](uint8_t* f) { return BuildNetIdentity(f, kNetMac, mac, 6); }},
      {"0x2D port", [](uint8_t* f) { return BuildNetIdentityPort(f, 6000); }},
      {"0x2D DHCP", [](uint8_t* f) { return BuildNetIdentitySwitch(f, kNetDhcp, true); }},
      {"0x32 unit setting", [](uint8_t* f) { return BuildUnitSetting(f, 0, 0, 17); }},
      {"0x37 camera comm", [](uint8_t* f) { return BuildCameraComm(f, "PELD", 1); }},
      {"0x39 camera baud", [](uint8_t* f) { return BuildCameraBaud(f, "PELD", 2); }},
      {"0x3B poll", [](uint8_t* f) { return BuildStatusPoll(f); }},
      {"0x3C login", [&](uint8_t* f) { return BuildNetLogin(f, zeros6); }},
      {"0x3F read", [](uint8_t* f) { return BuildReadCenterBlock(f, 5040, 32); }},
      {"0x40 write", [&](uint8_t* f) { return BuildWriteCenterBlock(f, 4000, slice, 40); }},
      {"0x41 read", [](uint8_t* f) { return BuildReadStateBlock(f, 0, 40); }},
      {"0x44 end poll", [](uint8_t* f) { return BuildAddressEndPoll(f); }},
      {"0x45 microphone", [](uint8_t* f) { return BuildOpenMic(f, true, 3); }},
      {"0x46 time format", [](uint8_t* f) { return BuildTimeFormat(f, 1); }},
      {"0x47 date format", [](uint8_t* f) { return BuildDateFormat(f, 2); }},
      {"0x4C time server", [&](uint8_t* f) { return BuildTimeServer(f, ip); }},
      {"0x4E queue notice", [](uint8_t* f) { return BuildQueueNotice(f, true); }},
      {"0x50 notice channel", [](uint8_t* f) { return BuildNoticeChannel(f, 2); }},
      {"0x53 store group", [](uint8_t* f) { return BuildStoreGroup(f, 1); }},
      {"0x52 load group", [](uint8_t* f) { return BuildLoadGroup(f, 1); }},
      {"0x55 auto time", [](uint8_t* f) { return BuildAutoTimeUpdate(f, true); }},
      {"0x58 go to preset", [](uint8_t* f) { return BuildGotoPreset(f, 7); }},
      {"0x59 clear preset", [](uint8_t* f) { return BuildClearPreset(f, 7); }},
      {"0x5A work mode", [&](uint8_t* f) { return BuildWorkMode(f, 5, params); }},
      {"0x5C select camera", [&](uint8_t* f) { return BuildSelectCamera(f, 1, 0, v); }},
      {"0x5D priority", [](uint8_t* f) { return BuildChairmanPriority(f, true); }},
      {"0x5F camera max address", [](uint8_t* f) { return BuildCameraMaxAddress(f, "PELD", 32); }},
      {"0x61 camera max preset", [](uint8_t* f) { return BuildCameraMaxPreset(f, "PELD", 100); }},
      {"0x63 store counts", [](uint8_t* f) { return BuildStoreUnitCounts(f, 40, 2, 0); }},
      {"0x64 read counts", [](uint8_t* f) { return BuildReadUnitCounts(f); }},
      {"0x66 activate", [](uint8_t* f) { return BuildActivateUnit(f, 3, true); }},
      {"0x68 sign entries", [](uint8_t* f) { return BuildReadSignEntries(f, 0); }},
      {"0x69 signed units", [&](uint8_t* f) { return BuildSendSignedUnits(f, 0, signedUnits, 2); }},
      {"0x6A vote entries", [](uint8_t* f) { return BuildReadVoteEntries(f, 0); }},
      {"0x6E expected units", [&](uint8_t* f) { return BuildExpectedUnits(f, 0, 248, 0, bitmap); }},
      {"0x6F baud", [](uint8_t* f) { return BuildSerialBaud(f, 3); }},
  };
  for (const auto& [what, build] : cases) {
    uint8_t frame[zelproto::kMaxFrameBytes];
    int len = build(frame);
    // A frame without a positive length cannot be sent, so this ends the test; a refused command
    // below is only recorded, and the remaining rows still run.
    ASSERT_GT(len, 0) << what;
    EXPECT_FALSE(Checked(frame, len).empty()) << what;
  }
  // A few values landed where the program will read them back.
  const uint8_t* c = core->CenterBlock();
  // The expected values come from the rows above: 5 from max mics, 31 from the volume of input 7,
  // 9 as the last byte of ip, and mode 5 from the work mode row.
  EXPECT_EQ(c[emulayout::kMaxOpenMics], 5);
  EXPECT_EQ(c[emulayout::kInputVolume + 7], 31);
  EXPECT_EQ(c[emulayout::kIpAddress + 3], 9);
  EXPECT_EQ(core->WorkMode(), 5);
}

TEST_F(E2eTest, SignInAndVoteEntriesReachTheProgram) {
  StartEmulator();
  ASSERT_EQ(Open(), kOpenOk);
  uint8_t frame[zelproto::kMaxFrameBytes];
  // Byte 2 carries 25, the same number as the units signed in below.
  const uint8_t signParams[8] = {0, 0, 25, 0, 0, 0, 0, 0};
  ASSERT_FALSE(Checked(frame, BuildWorkMode(frame, 2, signParams)).empty());
  ASSERT_EQ(core->SignIn(1, 25), 25);
  // The program reads from its own count until nothing new comes.
  std::vector<uint16_t> got;
  // The number of entries already held is the index to read from next, so the first request asks
  // from 0 and, once all 25 are in, the next asks from 25 and gets none. The limit of five rounds
  // keeps a core that never reports an empty list from hanging the test.
  for (int round = 0; round < 5; ++round) {
    auto r = Checked(frame, BuildReadSignEntries(frame, uint16_t(got.size())));
    uint16_t a[32];
    int n = DecodeSignEntries(r.data(), static_cast<int>(r.size()), a, 32);
    if (n == 0) break;
    got.insert(got.end(), a, a + n);
  }
  // Comparing whole vectors checks the order as well, and would show an entry that was skipped or
  // delivered twice between rounds.
  EXPECT_EQ(got, core->SignEntries());

  // A resolution vote by key: byte 4 holds the type (1).
  const uint8_t voteParams[8] = {0, 0, 0, 1, 1, 0, 0, 0};
  ASSERT_FALSE(Checked(frame, BuildWorkMode(frame, 4, voteParams)).empty());
  core->Vote(7, kEmuAbstain);
  auto r = Checked(frame, BuildReadVoteEntries(frame, 0));
  VoteEntry e[16];
  ASSERT_EQ(DecodeVoteEntries(r.data(), static_cast<int>(r.size()), e, 16), 1);
  EXPECT_EQ(e[0].address, 7);
  // The pressed key sits one bit up in the entry, so the shift drops the lowest bit before the
  // comparison.
  EXPECT_EQ(e[0].key >> 1, kEmuAbstain);
}

// Walks the modes in sequence: 8 while units press to take an address, 0 to leave that mode and
// store the counts, then 9, which is polled until it reports its end.
TEST_F(E2eTest, AddressConfigurationRunsToItsEnd) {
  StartEmulator();
  ASSERT_EQ(Open(), kOpenOk);
  uint8_t frame[zelproto::kMaxFrameBytes];
  ASSERT_FALSE(Checked(frame, BuildWorkMode(frame, 8, nullptr)).empty());
  // The flag tells a chairman unit from a delegate: two presses with false and one with true must
  // be read back as 2 delegates and 1 chairman.
  core->AddressPress(false);
  core->AddressPress(false);
  core->AddressPress(true);
  auto r = Checked(frame, BuildReadUnitCounts(frame));
  UnitCounts counts;
  ASSERT_TRUE(DecodeUnitCounts(r.data(), static_cast<int>(r.size()), &counts));
  EXPECT_EQ(counts.delegates, 2);
  EXPECT_EQ(counts.chairmen, 1);
  ASSERT_FALSE(Checked(frame, BuildWorkMode(frame, 0, nullptr)).empty());
  // Stores the same 2 and 1 that were just read back, after mode 0 has been accepted and before
  // mode 9 begins.
  ASSERT_FALSE(Checked(frame, BuildStoreUnitCounts(frame, 2, 1, 0)).empty());
  ASSERT_FALSE(Checked(frame, BuildWorkMode(frame, 9, nullptr)).empty());
  bool finished = false;
  // Stops at the first poll that reports the end. Ten polls are the most it waits, so a run that
  // never finishes fails at the last check and does not loop forever.
  for (int poll = 0; poll < 10 && !finished; ++poll) {
    r = Checked(frame, BuildAddressEndPoll(frame));
    ASSERT_TRUE(DecodeEndPoll(r.data(), static_cast<int>(r.size()), &finished));
  }
  EXPECT_TRUE(finished);
}
