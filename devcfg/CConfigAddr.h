#pragma once
// The unit address configuration window: the central unit numbers the units in work mode 8 as
// their keys are pressed (all anew, or further ones), a monitor thread asks for the counts every
// 500 ms and the new units appear as rows; ending stores the counts, waits for the central unit
// to finish and reads its live-state table again.
#include <array>
#include <atomic>
#include <cstdint>

#include "app/CWinImpComm.h"
#include "comm/CThread.h"
#include "toolkit/CListUI.h"

class CListUI;
class CProgressUI;

class CConfigAddr : public CWorkWindow, public IListCallbackUI {
  Q_OBJECT
 public:
  // The window's own messages.
  static constexpr uint32_t kMsgAddRow = 0x7E9;  // wParam = unit address
  static constexpr uint32_t kMsgFailed = 0x7EA;  // shows "main_txt_exec_fail"
  static constexpr int kColumns = 8;
  static constexpr int kEndWaits = 50;          // 100 ms each, 0x44 on every fifth
  static constexpr int kStateBytesRead = 3919;  // the part of the live-state table that changes

  CConfigAddr();
  ~CConfigAddr() override;
  QString GetWindowClassName() const override { return QStringLiteral("TXConfigAddr"); }
  ZEL_DECLARE_NOTIFY_MAP()

  // Tests shorten the pacing of the monitor (500 ms) and of the end wait (100 ms).
  static void SetPacing(int monitorMs, int endWaitMs);

  // The actions behind the buttons (after their question), for the buttons and for tests.
  bool Start(bool renew);
  // 0 ended, 1 the central unit did not report the end, 2 the table could not be read,
  // -1 a command was refused before the wait.
  int End();
  bool IsRunning() const { return running_.load(); }

  // Rows, for tests.
  CListUI* UnitList() const { return list_; }
  int RowAddress(int row) const;
  QString GetItemText(CControlUI* row, int rowIndex, int column) override;

  void Notify(TNotifyUI& msg) override;
  void OnClick(TNotifyUI& msg) override;

 protected:
  bool HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

 private:
  void FillRows();
  void AddRow(int address);
  void UpdateButtons();
  void Monitor();
  void StopMonitor();
  bool SendWorkMode(uint8_t mode, const uint8_t params[8]);
  void SetMode(uint8_t mode);
  int EndWorker(class CWaitDlg& wait, uint8_t* state);

  CListUI* list_ = nullptr;
  CThread monitor_{"cfgadr monitor"};
  std::atomic<bool> running_{false};
  std::atomic<bool> inMode8_{false};
  // What this run of the mode has seen so far (the monitor thread's, read after it stopped).
  std::atomic<int> delegates_{0}, chairmen_{0}, third_{0};
  std::array<uint8_t, 8> params_{};
};
