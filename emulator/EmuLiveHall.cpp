/*
 * Drives the emulated hall with random actions in rounds, made by a background thread or by a
 * direct call of Step. A round runs inside a callback passed to the core's Act, where the work
 * mode picks signing, voting or addressing before the microphone discussion. The mutex guards the
 * running flag and the timed wait, and the thread gives it up while a round runs. Units are drawn
 * through one helper that returns 0 when nobody suitable is present.
 */
#include "emulator/EmuLiveHall.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "emulator/EmuCore.h"

EmuLiveHall::EmuLiveHall(EmuCore& core, uint32_t seed) : core_(core), rng_(seed) {}

EmuLiveHall::~EmuLiveHall() { Stop(); }

void EmuLiveHall::Start() {
  std::lock_guard lock(mutex_);
  if (running_) return;
  running_ = true;
  thread_ = std::thread([this] { Loop(); });
}

void EmuLiveHall::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (!running_) return;
    running_ = false;
  }
  // Cuts the current pause short. The mutex is already free here because Loop must take it again
  // before it can see the flag and return.
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool EmuLiveHall::Running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

void EmuLiveHall::Loop() {
  std::uniform_int_distribution<int> pause(1000, 2000);
  std::unique_lock lock(mutex_);
  while (running_) {
    int ms = pause(rng_);
    // True means a stop was requested; a plain timeout yields false and lets the round run.
    if (wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !running_; })) break;
    // Start, Stop and Running can then take the mutex while a round is busy in the core.
    lock.unlock();
    Step();
    lock.lock();
  }
}

void EmuLiveHall::Step() {
  core_.Act([this](EmuHall& h) {
    switch (h.WorkMode()) {
      case 1:
      case 2:
      case 10:
        SignSome(h);
        break;
      case 3:
      case 4:
      case 11:
        VoteSome(h);
        break;
      case 8:
        AddressSome(h);
        return;  // no discussion while units are numbered
      default:
        break;
    }
    Discuss(h);
  });
}

int EmuLiveHall::RandomPresent(EmuHall& h, bool chairman) {
  std::vector<int> units;
  for (int a : h.Units()) {
    if (EmuHall::IsChairman(a) == chairman && h.IsPresent(a)) units.push_back(a);
  }
  if (units.empty()) return 0;
  return units[std::uniform_int_distribution<size_t>(0, units.size() - 1)(rng_)];
}

void EmuLiveHall::Discuss(EmuHall& h) {
  std::uniform_int_distribution<int> percent(0, 99);
  // Speakers finish after four to ten rounds.
  for (uint16_t a : std::vector<uint16_t>(h.ListA())) {
    // A new speaker starts at zero, and the limit is redrawn each round: a count of 5 ends the
    // speech only if the remainder is 0, a count of 11 always does. The loop walks a copy because
    // a key press may change the list.
    int& rounds = speakingRounds_[a];
    if (++rounds > 4 + percent(rng_) % 7) h.PressMicKey(a);
  }
  for (auto it = speakingRounds_.begin(); it != speakingRounds_.end();) {
    // Drops units that no longer speak, so that a later speech counts from zero again.
    const auto& a = h.ListA();
    if (std::find(a.begin(), a.end(), it->first) == a.end())
      it = speakingRounds_.erase(it);
    else
      ++it;
  }
  // Up to two delegates ask to speak per round, fewer the longer the queue already is.
  int quiet = 35 + 12 * static_cast<int>(h.ListB().size());
  // With an empty queue 35 percent of rounds stay quiet, with three waiting 71, and from six on
  // the value passes 99 and nobody asks.
  int askers = percent(rng_) < quiet ? 0 : percent(rng_) < 60 ? 1 : 2;
  for (int i = 0; i < askers; ++i) {
    int a = RandomPresent(h, false);
    const auto& listA = h.ListA();
    const auto& listB = h.ListB();
    // Skips units already speaking or waiting; a speaker's key press is what ends a speech above.
    if (!a || std::find(listA.begin(), listA.end(), a) != listA.end() ||
        std::find(listB.begin(), listB.end(), a) != listB.end())
      continue;
    if (percent(rng_) < 60)
      h.Request(a);
    else
      h.PressMicKey(a);
  }
  if (percent(rng_) < 8) {
    int c = RandomPresent(h, true);
    if (c) h.PressMicKey(c);
  }
  if (percent(rng_) < 10 && !h.ListB().empty()) h.CancelRequest(h.ListB().back());
}

void EmuLiveHall::SignSome(EmuHall& h) {
  std::uniform_int_distribution<int> count(1, 4);
  // With 20 units, signing stops at 18 entries, since 18 * 10 reaches 20 * 9.
  int units = static_cast<int>(h.Units().size());
  // About nine in ten sign in; the rest stay away.
  if (static_cast<int>(h.SignEntries().size()) * 10 >= units * 9) return;
  for (int i = count(rng_); i > 0; --i) {
    int a = RandomPresent(h, std::uniform_int_distribution<int>(0, 9)(rng_) == 0);
    if (a) h.SignIn(a);
  }
}

void EmuLiveHall::VoteSome(EmuHall& h) {
  std::uniform_int_distribution<int> count(1, 4), percent(0, 99);
  // About nine in ten vote; the rest never press a key.
  int units = static_cast<int>(h.Units().size());
  if (static_cast<int>(h.VoteEntries().size()) * 10 >= units * 9) return;
  for (int i = count(rng_); i > 0; --i) {
    int a = RandomPresent(h, false);
    if (!a || h.HasVoted(a)) continue;
    int v;
    switch (h.VoteType()) {
      case kEmuVoteResolution: {
        int p = percent(rng_);
        v = p < 70 ? kEmuAgree : p < 88 ? kEmuOppose : kEmuAbstain;
        break;
      }
      case kEmuVoteElection: {
        int candidates = h.Candidates() ? h.Candidates() : 5;
        int picks = std::max(1, h.Selections());
        v = 0;
        // Picks may coincide, so fewer bits than picks can be set. Candidates 0 and 3 give 1 | 8 =
        // 9.
        for (int k = 0; k < picks; ++k)
          v |= 1 << std::uniform_int_distribution<int>(0, candidates - 1)(rng_);
        break;
      }
      default:
        v = std::uniform_int_distribution<int>(1, 5)(rng_);
        break;
    }
    h.Vote(a, v);
  }
}

void EmuLiveHall::AddressSome(EmuHall& h) {
  // One unit per round, as an operator walking from seat to seat would press them.
  const EmuConfig& c = core_.Config();
  // Chairmen follow only once the delegates are complete; when both counts are reached the round
  // does nothing.
  if (h.ConfigDelegates() < c.delegates)
    h.AddressPress(false);
  else if (h.ConfigChairmen() < c.chairmen)
    h.AddressPress(true);
}
