#pragma once
// A main frame without a window for the pump and router tests: the real engine (connected to
// the emulator over UDP) and a real, unopened or opened database; work windows are recorders.
// The main window's texts are empty and nothing it is posted is routed.
#include <QString>
#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

#include "app/IWorkWindows.h"
#include "comm/INotifyTarget.h"
#include "tests/support/CFakeMainFrame.h"

struct Posted {
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
};

// Messages may arrive from another thread, so post and Count share the mutex. Reading posted
// directly bypasses it, so do that only once nothing can post any more.
class RecordingWindow : public INotifyTarget {
 public:
  void post(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
    std::lock_guard<std::mutex> lock(mutex_);
    posted.push_back({message, wParam, lParam});
  }
  int Count(uint32_t message) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(std::count_if(posted.begin(), posted.end(),
                             [&](const Posted& p) { return p.message == message; }));
  }
  std::vector<Posted> posted;

 private:
  mutable std::mutex mutex_;
};

class SignList : public ISignInEntries {
 public:
  int SignEntryCount() const override { return int(entries.size()); }
  void SignEntriesRead(int) override {}  // the count is the list's: the pump applies at once
  int AppendSignEntries(const uint16_t* a, int n) override {
    entries.insert(entries.end(), a, a + n);
    return n;
  }
  std::vector<uint16_t> entries;
};

class VoteList : public IVoteEntries {
 public:
  int VoteEntryCount() const override { return int(entries.size()); }
  void VoteEntriesRead(int) override {}
  int AppendVoteEntries(const zelcmd::VoteEntry* e, int n) override {
    entries.insert(entries.end(), e, e + n);
    return n;
  }
  std::vector<zelcmd::VoteEntry> entries;
};

class FakeShell : public CFakeMainFrame {
 public:
  // Commands always go to the engine, opened or not.
  FakeShell() { linked = true; }

  // --- IWorkWindows
  INotifyTarget* Window(WorkSlot slot) override {
    return exists[size_t(slot)] ? &windows[size_t(slot)] : nullptr;
  }
  bool IsSender(WorkSlot slot, uintptr_t sender) override {
    // A sender is its recorder's address as an integer, the value Id gives. A closed slot matches
    // nothing, even with the right address.
    return exists[size_t(slot)] && sender == reinterpret_cast<uintptr_t>(&windows[size_t(slot)]);
  }
  INotifyTarget* UnitPopupTarget() override { return popupExists ? &popup : nullptr; }
  bool MainHidden() override { return mainHidden; }
  ISignInEntries* SignInEntries() override {
    return exists[size_t(WorkSlot::SignIn)] ? &signList : nullptr;
  }
  IVoteEntries* VoteEntries() override {
    return exists[size_t(WorkSlot::Vote)] ? &voteList : nullptr;
  }

  void OpenAll() {
    exists.fill(true);
    popupExists = true;
  }
  // Ignores exists, so a test can also check that a closed slot's recorder received nothing.
  RecordingWindow& W(WorkSlot slot) { return windows[size_t(slot)]; }
  uintptr_t Id(WorkSlot slot) { return reinterpret_cast<uintptr_t>(&windows[size_t(slot)]); }

  std::array<RecordingWindow, kWorkSlotCount> windows;
  std::array<bool, kWorkSlotCount> exists{};
  RecordingWindow popup;
  bool popupExists = false;
  bool mainHidden = false;
  SignList signList;
  VoteList voteList;
};
