#pragma once
// The login window: the interface to the central unit, the network settings for TCP/IP, the
// operator's name and password, "remember passwords" and "log in automatically". Every setting is
// a field of _tagPar and is written as the operator edits it; address bytes and the port are
// checked as they are typed (app/RangeInput.h) and a refused value is never stored. Result of
// the modal run: 0 confirmed, 1 cancelled.
#include <functional>

#include "app/CWinImpComm.h"

struct _tagPar;
class CMeetDatabase;
class CComboUI;
class CEditUI;
class CCheckBoxUI;

class CLoginDlg : public CWinImpComm {
  Q_OBJECT
 public:
  static constexpr int kHeightWithNetwork = 280;
  static constexpr int kHeightWithoutNetwork = 220;
  static constexpr int kConfirmed = 0;
  static constexpr int kCancelled = 1;

  // db (optional) receives the parameter block at once when the operator password changes.
  explicit CLoginDlg(_tagPar& par, CMeetDatabase* db = nullptr);
  QString GetWindowClassName() const override { return QStringLiteral("TXLogin"); }
  ZEL_DECLARE_NOTIFY_MAP()

  // Who applies a language chosen in login_lang (the main window remembers it); without one
  // the toolkit switches for this run only.
  void SetLanguageHandler(std::function<void(const QString&)> handler) {
    languageHandler_ = std::move(handler);
  }

  // The network password the window was confirmed with (LoginNetPass at that moment).
  QString NetPassword() const { return netPassword_; }
  // Whether the network fields are shown for the current interface entry.
  bool NetworkFieldsShown() const { return networkShown_; }

  // Where "is the Control key held?" comes from (the keyboard by default; tests replace it).
  static void SetControlKeyProbe(std::function<bool()> probe);
  // Logs in automatically for this run whatever the stored flag says (ZEL_LOGIN_AUTO=1, for
  // unattended demonstrations); the operator password is checked all the same.
  static void SetAutoLoginForRun(bool on);
  // Whether this window may log in by itself (the login loop stops that after an automatic
  // attempt failed, so a wrong setting is shown instead of failing over and over).
  void SetAutoLoginAllowed(bool allowed) { autoLoginAllowed_ = allowed; }
  // The window closed itself by logging in automatically.
  bool LoggedInAutomatically() const { return loggedInAutomatically_; }

  // The actions behind the buttons, for the buttons and for tests.
  void Confirm();
  void Cancel() { Close(kCancelled); }
  // The change-password page: old password, new one twice. True when the new one was stored.
  bool ChangePassword(const QString& oldPassword, const QString& newPassword,
                      const QString& repeated);

  void Notify(TNotifyUI& msg) override;
  void OnClick(TNotifyUI& msg) override;
  void OnSelectChanged(TNotifyUI& msg);
  void OnItemSelect(TNotifyUI& msg);
  void OnTextChanged(TNotifyUI& msg);

 protected:
  void OnSysCommand(SysCommand cmd) override;
  bool ResponseDefaultKeyEvent(int key) override;
  void OnLanguageChanged() override;

 private:
  void OnInit();
  void ApplyInterface(int index);
  void ShowPage(int page);
  void FillLanguages();
  QString EditText(const QString& name) const;
  // The port field lost the focus or got Return: a value below the range is refused now.
  void PortFinished(CEditUI* edit);

  _tagPar& par_;
  CMeetDatabase* db_;
  std::function<void(const QString&)> languageHandler_;
  QString netPassword_;
  bool autoLoginAllowed_ = true;
  bool loggedInAutomatically_ = false;
  bool networkShown_ = false;
  bool initializing_ = false;
};
