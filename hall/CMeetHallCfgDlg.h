#pragma once
// The hall configuration dialog: how many units to add, how many per row, the spacing and the
// kind. It edits a copy of the settings; "mthlcfg_btn_add" ends it with kAdd, the close, return
// and cancel buttons with kCancel.
#include "app/CWinImpComm.h"
#include "hall/HallBatchSettings.h"

class CMeetHallCfgDlg : public CWinImpComm {
  Q_OBJECT
 public:
  static constexpr int kAdd = 0;
  static constexpr int kCancel = 1;

  explicit CMeetHallCfgDlg(const HallBatchSettings* settings = nullptr);
  QString GetWindowClassName() const override { return QStringLiteral("TXMeetHallCfgDlg"); }
  ZEL_DECLARE_NOTIFY_MAP()

  const HallBatchSettings& Settings() const { return settings_; }

  void Notify(TNotifyUI& msg) override;
  void OnClick(TNotifyUI& msg) override;
  void OnTextChanged(TNotifyUI& msg);
  void OnSelectChanged(TNotifyUI& msg);

 private:
  void OnInit();
  HallBatchSettings settings_;
  bool inited_ = false;
};
