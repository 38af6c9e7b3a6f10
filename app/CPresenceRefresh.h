#pragma once
// Units that leave or join the hall during the meeting: while the link is idle, the presence
// entries of the live-state block are read again every 10 s, one 0x41 block per job on the
// link's worker (the window never waits for them). Only a complete read is taken; when presence
// changed, the control windows are told (UM_UNIT_LISTS) so the seat map and the present count
// follow.
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <vector>

class MainFrame;

class CPresenceRefresh : public QObject {
 public:
  static constexpr int kPeriodMs = 10000;
  static constexpr int kBlockPauseMs = 2;
  // The presence range: the 2-byte entries of addresses 1..528.
  static constexpr int kFirstByte = 254 + 2;
  static constexpr int kBytes = 2 * 528;

  explicit CPresenceRefresh(MainFrame& frame);
  void Start();
  void Stop();
  // One complete pass now (tests); true when it was read whole.
  bool RunOnce();

 private:
  void Begin();
  void Step();
  bool ReadBlock(int index);
  void Apply();

  MainFrame& frame_;
  QTimer period_;
  std::vector<uint8_t> scratch_;
  int next_ = -1;         // block being read, -1: none
  bool reading_ = false;  // a block's job is on the worker
};
