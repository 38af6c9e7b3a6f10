#pragma once
// The remote-control settings page (skin "ApiSettings.xml"): enabled, listen address and port,
// and the three tokens (control, hall view, chair). A token is made here, shown once in the page
// and kept only as a salted hash; the first enabling makes them all. "api_btn_save" checks the
// values, writes the settings file and ends with kSaved; closing or "api_btn_cancel" with kCancel,
// changing nothing.
#include "api/ApiSettings.h"
#include "api/CApiRefusalLog.h"
#include "app/CWinImpComm.h"

class CSettings;

class CApiSettingsDlg : public CWinImpComm {
  Q_OBJECT
 public:
  static constexpr int kSaved = 0;
  static constexpr int kCancel = 1;

  static constexpr int kRefusalsShown = 20;

  // file: where Save writes (null: nothing written, the result is only returned); refusals:
  // what the running server refused (null: none shown).
  CApiSettingsDlg(const ApiSettings& current, CSettings* file,
                  const CApiRefusalLog* refusals = nullptr);
  QString GetWindowClassName() const override { return QStringLiteral("TXApiSettingsDlg"); }
  ZEL_DECLARE_NOTIFY_MAP()

  const ApiSettings& Result() const { return result_; }
  // The tokens made while the page is open (shown in it); empty when none was made.
  const QString& NewToken() const { return newToken_; }
  const QString& NewReadOnlyToken() const { return newReadOnly_; }
  const QString& NewChairToken() const { return newChair_; }

  enum class TokenKind { Full, HallView, Chair };
  // The page's buttons, callable by tests.
  void MakeToken(TokenKind kind);
  void MakeToken(bool readOnly) { MakeToken(readOnly ? TokenKind::HallView : TokenKind::Full); }
  bool Save();

  void Notify(TNotifyUI& msg) override;
  void OnClick(TNotifyUI& msg) override;
  void OnSelectChanged(TNotifyUI& msg);

 private:
  void OnInit();
  void ShowTokens();
  void ShowRefusals();

  ApiSettings result_;
  CSettings* file_;
  const CApiRefusalLog* refusals_;
  QString newToken_, newReadOnly_, newChair_;
  bool inited_ = false;
};
