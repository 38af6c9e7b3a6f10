#pragma once
// The sample hall of the demonstration and of the end-to-end tests: a hall of the emulator's
// size with seat labels, addresses and a background, a member list with drawn photos bound to
// the seats through the default meeting agenda, one scheduled meeting, and login settings for
// the emulator on loopback.
#include <cstdint>
#include <string>

class CMeetDatabase;
struct _tagPar;

struct SampleHallOptions {
  int delegates = 40;      // addresses 1..delegates
  int chairmen = 2;        // addresses 501..500+chairmen
  uint16_t port = 6000;    // the emulator's UDP port
  bool autoLogin = false;  // log in without showing the login window (unattended demonstrations)
};

// Seat geometry of the sample hall.
namespace samplehall {
constexpr int kSeatWidth = 96;
constexpr int kSeatHeight = 80;
constexpr int kGap = 10;
constexpr int kPerRow = 10;
constexpr char kMeetingSerial[] = "M2026-01";
constexpr char kBackgroundName[] = "SampleHallBackground.png";
}  // namespace samplehall

// Fills the parameter block and the tables of an open database; false with a reason when a
// table write fails. Needs a QGuiApplication (the photos and the background are drawn).
bool BuildSampleHall(CMeetDatabase& db, const SampleHallOptions& options, std::string* error);

// The whole tool: refuses to touch an existing file (returns 0 with a message), else creates
// the database at path and fills it. Returns the process exit code.
int CreateSampleHallDatabase(const std::string& path, const SampleHallOptions& options,
                             std::string* message);
