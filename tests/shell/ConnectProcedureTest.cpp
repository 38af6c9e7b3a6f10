// The connection attempt of the "logo" thread against the emulator over real UDP.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "CentralUnitOnUdp.h"
#include "app/CConnectProcedure.h"
#include "comm/CCommCmdAll.h"
#include "data/MeetRecords.h"

namespace {

// Stands in for the progress window and keeps what the procedure reports. Values pile up over
// several runs on one instance, so the checks of the first value, the last value and the number of
// finishes hold only after a single run.
class RecordingLogo : public ILogoProgress {
 public:
  void SetProgress(int value) override {
    std::lock_guard<std::mutex> lock(mutex_);
    progress.push_back(value);
  }
  void Finish(int r) override {
    std::lock_guard<std::mutex> lock(mutex_);
    result = r;
    ++finishes;
  }
  std::vector<int> progress;
  // Starts away from 0, which a successful run reports, so a run that never calls Finish can't
  // pass for a success.
  int result = 99;
  int finishes = 0;

 private:
  std::mutex mutex_;
};

// Joins an emulated unit, the engine and the procedure with the records a run may fill. SetUp
// marks those records with known values, so that a test can tell a full handover from a failed run
// that must leave them alone.
class ConnectProcedureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    par = NewRecord<_tagPar>();
    npar = NewRecord<_tagNpar>();
    std::memset(par->center.bytes, 0x5C, sizeof par->center.bytes);  // what the program had
    std::memset(npar->bytes, 0x6D, sizeof npar->bytes);
    // A one-entry list with unit 77 lets a test see whether the lists were replaced, just as the
    // fill bytes do for the tables.
    par->unitListACount = 1;
    par->unitListA[0] = 77;
    procedure.SetFailurePauseMs(0);
    procedure.SetSimulationStepMs(0);
  }
  // The port is the one the system gave the unit's socket, so it differs from run to run. Despite
  // the name, that socket takes datagrams.
  ConnectRequest Tcp() {
    ConnectRequest r;
    r.interfaceIndex = kLoginTcp;
    r.port = unit.Port();
    return r;
  }
  int Run(const ConnectRequest& request) {
    return procedure.Run(request, &logo, {info, &par->center, npar.get(), par.get()});
  }
  // The values must match those set in SetUp. A single changed byte in either table, or a changed
  // A list, counts as touched; the B list and the info block are not looked at.
  bool ProgramBlocksUntouched() {
    for (uint8_t b : par->center.bytes)
      if (b != 0x5C) return false;
    for (uint8_t b : npar->bytes)
      if (b != 0x6D) return false;
    return par->unitListACount == 1 && par->unitListA[0] == 77;
  }

  CentralUnitOnUdp unit;
  // Must stay declared before the procedure, which is constructed from it, since members are
  // initialized in declaration order.
  CCommCmdAll engine;
  CConnectProcedure procedure{engine, nullptr};
  RecordingLogo logo;
  std::unique_ptr<_tagPar> par;
  std::unique_ptr<_tagNpar> npar;
  uint8_t info[28] = {};
};

TEST_F(ConnectProcedureTest, ReadsBothTablesAndTheListsThenHandsThemOver) {
  // Puts two units on the lists before the connection, so the handover has something to replace
  // the seeded entry 77 with.
  unit.Core().PressMicKey(3);
  unit.Core().Request(5);
  ASSERT_EQ(Run(Tcp()), CConnectProcedure::kConnected);

  const auto center = unit.Core().CenterCopy();
  const auto state = unit.Core().StateCopy();
  EXPECT_EQ(0, std::memcmp(par->center.bytes, center.data(), 5072));
  EXPECT_EQ(0, std::memcmp(npar->bytes, state.data(), 5072));
  const auto expectedInfo = unit.Core().Information();
  EXPECT_EQ(0, std::memcmp(info, expectedInfo.data(), 28));
  const auto a = unit.Core().ListA(), b = unit.Core().ListB();
  // Which of the two lists a unit lands on is left open here; only the sum is fixed. The counts
  // are asserted before the loops, which index the program's lists by the unit's sizes.
  ASSERT_EQ(par->unitListACount + par->unitListBCount, 2) << "both units are on the lists";
  ASSERT_EQ(par->unitListACount, int(a.size()));
  ASSERT_EQ(par->unitListBCount, int(b.size()));
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(par->unitListA[i], a[i]);
  for (size_t i = 0; i < b.size(); ++i) EXPECT_EQ(par->unitListB[i], b[i]);

  EXPECT_EQ(procedure.BlockRequests(), CConnectProcedure::kTotalBlocks);
  EXPECT_EQ(procedure.Reopens(), 0);
  EXPECT_EQ(unit.Received(0x3F), 127);
  EXPECT_EQ(unit.Received(0x41), 127);
  EXPECT_EQ(unit.Received(0x11), 1);
  ASSERT_FALSE(logo.progress.empty());
  EXPECT_EQ(logo.progress.front(), 1);
  EXPECT_EQ(logo.progress.back(), CConnectProcedure::kProgressLast);
  // Equal neighbours pass too: the progress may stand still but never go back.
  EXPECT_TRUE(std::is_sorted(logo.progress.begin(), logo.progress.end()));
  EXPECT_EQ(logo.result, 0);
  EXPECT_EQ(logo.finishes, 1);
  EXPECT_TRUE(engine.IsOpen());
}

TEST_F(ConnectProcedureTest, RefusesAnotherTableSize) {
  struct Case {
    const char* what;
    uint16_t used, total;
  };
  for (const Case& c :
       {Case{"total 5000", 5000, 5000}, Case{"used beyond the total", 5073, 5072}}) {
    SCOPED_TRACE(c.what);
    // The case is captured by value because the unit keeps this function after the loop's list of
    // cases is gone.
    unit.SetTamper([c](UnitFrame& f) {
      if (CommandOf(f) != 0x04 || f.size() < 3 + 28 + 2) return true;
      // Data starts at index 3, after E1, the length and the command, and both sizes are stored
      // low byte first: 5000 is 0x1388, so 0x88 goes in before 0x13.
      f[3 + 12] = uint8_t(c.used);
      f[3 + 13] = uint8_t(c.used >> 8);
      f[3 + 14] = uint8_t(c.total);
      f[3 + 15] = uint8_t(c.total >> 8);
      return true;
    });
    // The count of table reads below has to belong to this case alone.
    unit.ClearReceived();
    EXPECT_EQ(Run(Tcp()), CConnectProcedure::kOpenFailed);
    EXPECT_EQ(logo.result, CConnectProcedure::kOpenFailed);
    EXPECT_EQ(unit.Received(0x3F), 0) << "no table is read";
    EXPECT_FALSE(engine.IsOpen()) << "the link is closed again";
    EXPECT_TRUE(ProgramBlocksUntouched());
  }
}

TEST_F(ConnectProcedureTest, ABadBlockIsAskedForThreeTimesOverAReopenedLinkThenGivesUp) {
  // Block 60 of the live-state table comes back broken, whatever is tried.
  struct Case {
    const char* what;
    std::function<bool(UnitFrame&)> breakIt;
  };
  const Case cases[] = {
      {"short block",
       [](UnitFrame& f) {
         // WithData computes the length byte anew, so the frame stays well formed and only the
         // amount of data is wrong.
         auto d = DataOf(f);
         d.pop_back();
         f = WithData(f, d);
         return true;
       }},
      {"long block",
       [](UnitFrame& f) {
         auto d = DataOf(f);
         d.push_back(0xEE);
         f = WithData(f, d);
         return true;
       }},
      {"garbage instead of the block",
       [](UnitFrame& f) {
         f = WithData(f, {0xDE, 0xAD, 0xBE});
         return true;
       }},
      {"refused read",
       [](UnitFrame& f) {
         // The byte before the closing 1E is the status; the data itself arrives intact, so only
         // the status can make this reply fail.
         f[f.size() - 2] = 0x02;
         return true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Atomic because the unit answers on its own thread while the test's thread runs the
    // procedure.
    std::atomic<int> served{0};
    unit.SetTamper([&](UnitFrame& f) {
      // Replies to 0x41 are served in order; the 61st request of each connection is block 60.
      if (CommandOf(f) != 0x41) return true;
      // The counter is not reset by a reopen: replies 1 to 60 pass and every later one is broken,
      // so the repeated tries after a reopen fail as well.
      return ++served <= 60 ? true : c.breakIt(f);
    });
    EXPECT_EQ(Run(Tcp()), CConnectProcedure::kReadFailed);
    EXPECT_EQ(procedure.Reopens(), CConnectProcedure::kTriesPerBlock - 1);
    // 127 requests for the first table, 60 good ones of the second, then the tries for the bad
    // block: with three tries that is 190. A reopened link therefore goes on at the failed block
    // instead of starting over. Both counters must begin anew with each run, as the cases share
    // one procedure.
    EXPECT_EQ(procedure.BlockRequests(), 127 + 60 + CConnectProcedure::kTriesPerBlock);
    EXPECT_EQ(logo.result, CConnectProcedure::kReadFailed);
    EXPECT_TRUE(ProgramBlocksUntouched()) << "a half-read table replaces nothing";
    EXPECT_FALSE(engine.IsOpen());
  }
}

TEST_F(ConnectProcedureTest, AOnceBrokenBlockIsAskedForAgainByTheEngine) {
  // A block reply of the wrong length answers no request of this block: the engine's next
  // attempt reads it, without a reopen.
  std::atomic<int> served{0};
  unit.SetTamper([&](UnitFrame& f) {
    // Only replies to 0x3F are counted, since the command is compared first. The tenth shrinks to
    // one data byte; the eleventh, which answers the repeated request, passes unchanged.
    if (CommandOf(f) == 0x3F && ++served == 10) f = WithData(f, {0x01});
    return true;
  });
  ASSERT_EQ(Run(Tcp()), CConnectProcedure::kConnected);
  EXPECT_EQ(procedure.Reopens(), 0);
  // 127 blocks plus the one repeated request.
  EXPECT_EQ(unit.Received(0x3F), 128);
  const auto center = unit.Core().CenterCopy();
  EXPECT_EQ(0, std::memcmp(par->center.bytes, center.data(), 5072));
}

TEST_F(ConnectProcedureTest, SimulationAndAutomaticWithoutDeviceRunTheProgressAndSucceed) {
  ConnectRequest sim;
  sim.interfaceIndex = kLoginSim;
  EXPECT_EQ(Run(sim), CConnectProcedure::kConnected);
  // One report per step, from 0 to 399; the step time of 0 from SetUp keeps this from taking real
  // time.
  ASSERT_EQ(logo.progress.size(), 400u);
  EXPECT_EQ(logo.progress.front(), 0);
  EXPECT_EQ(logo.progress.back(), 399);
  EXPECT_TRUE(ProgramBlocksUntouched()) << "nothing is read in simulation";
  EXPECT_EQ(engine.Kind(), kLinkSim);
}

TEST_F(ConnectProcedureTest, AutomaticFallsBackToTheNetwork) {
  // Starts from the network request because the fallback needs the unit's port.
  ConnectRequest automatic = Tcp();
  automatic.interfaceIndex = kLoginAuto;  // no USB device on this machine
  ASSERT_EQ(Run(automatic), CConnectProcedure::kConnected);
  EXPECT_EQ(engine.Kind(), kLinkNet);
  EXPECT_EQ(unit.Received(0x41), 127);
}

TEST_F(ConnectProcedureTest, AnInterfaceThatDoesNotExistFailsToOpen) {
  ConnectRequest none = Tcp();
  none.interfaceIndex = 4;
  EXPECT_EQ(Run(none), CConnectProcedure::kOpenFailed);
  EXPECT_EQ(logo.result, CConnectProcedure::kOpenFailed);
  EXPECT_TRUE(ProgramBlocksUntouched());
}

TEST_F(ConnectProcedureTest, AClearedRunningFlagEndsTheAttempt) {
  std::atomic<bool> running{true};
  std::atomic<int> served{0};
  unit.SetTamper([&](UnitFrame& f) {
    // Cleared on the unit's thread while reply 20 is still sent, so the procedure may ask for a
    // few more blocks before it sees the flag. Hence the bound of 30 below instead of an exact
    // count, still far from the 127 of a full table.
    if (CommandOf(f) == 0x3F && ++served == 20) running = false;  // the login loop gave up
    return true;
  });
  EXPECT_EQ(procedure.Run(Tcp(), &logo, {info, &par->center, npar.get(), par.get()}, &running),
            CConnectProcedure::kReadFailed);
  EXPECT_LT(procedure.BlockRequests(), 30);
  EXPECT_TRUE(ProgramBlocksUntouched());
}

}  // namespace
