#pragma once
// A random but plausible hall for demonstrations: delegates ask to speak and finish, chairmen
// step in, units sign in and vote while the program runs sign-in or a vote, and units report
// during address configuration. One change every one to two seconds on a thread of its own.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <thread>

class EmuCore;
class EmuHall;

class EmuLiveHall {
 public:
  explicit EmuLiveHall(EmuCore& core, uint32_t seed = std::random_device{}());
  ~EmuLiveHall();
  EmuLiveHall(const EmuLiveHall&) = delete;
  EmuLiveHall& operator=(const EmuLiveHall&) = delete;

  void Start();
  void Stop();  // returns within one step
  bool Running() const;
  void Step();  // one round of changes, also usable without the thread

 private:
  void Loop();
  void Discuss(EmuHall& h);
  void SignSome(EmuHall& h);
  void VoteSome(EmuHall& h);
  void AddressSome(EmuHall& h);
  int RandomPresent(EmuHall& h, bool chairman);

  EmuCore& core_;
  std::mt19937 rng_;
  std::map<int, int> speakingRounds_;  // rounds each open microphone has been open
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool running_ = false;
};
