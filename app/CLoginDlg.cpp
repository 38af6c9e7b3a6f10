/*
 * Fills the login controls from the parameter block and writes accepted edits straight back to it,
 * so cancelling does not undo them. Loading happens on "windowinit" with initializing_ set, which
 * keeps the edit handlers from writing, and may end in an automatic login that closes the window
 * at once. Automatic and confirmed logins both pass operatorpass::Check and copy the network
 * password before closing. A second page changes the operator password and saves it through the
 * database when one is open.
 */
#include "app/CLoginDlg.h"

#include <QGuiApplication>

#include "app/OperatorPassword.h"
#include "app/RangeInput.h"
#include "app/ShowMessage.h"
#include "data/CMeetDatabase.h"
#include "data/MeetRecords.h"
#include "data/PasswordScramble.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CToolkit.h"

namespace {
// The probe is a function-local static, built on first use and shared by all login windows;
// SetControlKeyProbe replaces it through the returned reference.
std::function<bool()>& ControlKeyProbe() {
  static std::function<bool()> probe = [] {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
  };
  return probe;
}

// Read once per window, while it loads, so it has to be set before "windowinit" arrives.
bool g_autoLoginForRun = false;

QString OctetName(int i) { return QStringLiteral("login_net_ip%1").arg(i); }

// Positions of the pages inside the skin's login_pages tab; the order there must match these
// numbers.
constexpr int kLoginPage = 0;
constexpr int kPasswordPage = 1;
constexpr int kTcpEntry = 1;  // where a stored index beyond the list falls back to
}  // namespace

ZEL_BEGIN_NOTIFY_MAP(CLoginDlg, CWinImpComm)
ZEL_NOTIFY_TYPE_HANDLER("click", OnClick)
ZEL_NOTIFY_TYPE_HANDLER("selectchanged", OnSelectChanged)
ZEL_NOTIFY_TYPE_HANDLER("itemselect", OnItemSelect)
ZEL_NOTIFY_TYPE_HANDLER("textchanged", OnTextChanged)
ZEL_END_NOTIFY_MAP()

CLoginDlg::CLoginDlg(_tagPar& par, CMeetDatabase* db)
    : CWinImpComm(QStringLiteral("login.xml")), par_(par), db_(db) {}

void CLoginDlg::SetControlKeyProbe(std::function<bool()> probe) {
  // An empty probe restores the keyboard query. Storing it as it is would make the call in OnInit
  // throw.
  ControlKeyProbe() = probe ? std::move(probe) : [] {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
  };
}

void CLoginDlg::SetAutoLoginForRun(bool on) { g_autoLoginForRun = on; }

void CLoginDlg::Notify(TNotifyUI& msg) {
  if (msg.sType == QLatin1String("windowinit")) {
    OnInit();
    return;
  }
  CWinImpComm::Notify(msg);
}

// A control that the skin does not have reads as empty text, so callers need no check of their
// own.
QString CLoginDlg::EditText(const QString& name) const {
  auto* edit = FindControl<CEditUI>(name);
  return edit ? edit->GetText() : QString();
}

void CLoginDlg::OnInit() {
  // Filling the controls sends their notifications; they must not write back what is loaded.
  initializing_ = true;
  for (int i = 0; i < 4; ++i) {
    if (auto* edit = FindControl<CEditUI>(OctetName(i))) {
      edit->SetNumberOnly(true);
      edit->SetMaxChar(3);
      edit->SetText(QString::number(par_.ip[i]));
    }
  }
  if (auto* c = FindControl<CCheckBoxUI>(QStringLiteral("LoginAutoLogin")))
    c->SetCheck(par_.autoLogin != 0);
  if (auto* c = FindControl<CCheckBoxUI>(QStringLiteral("LoginRememberPass")))
    c->SetCheck(par_.rememberPassword != 0);
  if (auto* e = FindControl<CEditUI>(QStringLiteral("LoginNetPort"))) {
    e->SetNumberOnly(true);
    e->SetMaxChar(5);
    e->SetText(QString::number(par_.port));
    // A port below the range can only be told when the operator is done with the field.
    connect(e, &QLineEdit::editingFinished, this, [this, e] { PortFinished(e); });
  }
  // Without "remember passwords" the stored copies are not read and both fields keep what the skin
  // gave them.
  if (par_.rememberPassword) {
    if (auto* e = FindControl<CEditUI>(QStringLiteral("LoginNetPass")))
      e->SetText(QString::fromStdU16String(ReadScrambled(par_.netPassword)));
    if (auto* e = FindControl<CEditUI>(QStringLiteral("LoginPassword")))
      e->SetText(QString::fromStdU16String(ReadScrambled(par_.rememberedLoginPassword)));
  }
  if (auto* combo = FindControl<CComboUI>(QStringLiteral("LoginComInterface"))) {
    par_.interfaceCount = uint8_t(combo->GetCount());
    // With three entries a stored index of 2 is kept, while 7 selects entry 1.
    const int index = par_.interfaceIndex < combo->GetCount() ? par_.interfaceIndex : kTcpEntry;
    combo->blockSignals(true);
    combo->SelectItem(index);
    combo->blockSignals(false);
    // Called directly because OnItemSelect ignores selections while the window is loading.
    ApplyInterface(index);
  }
  FillLanguages();
  ShowPage(kLoginPage);
  SetTopmost(true);
  initializing_ = false;

  // Log in automatically, unless the operator holds Control to edit the settings. The remembered
  // password must still be the operator password, so an automatic login checks what a typed one
  // would.
  if ((par_.autoLogin || g_autoLoginForRun) && autoLoginAllowed_ && !ControlKeyProbe()()) {
    // This reads the password field, so it must come after the fields are filled. A failed check
    // shows no message here; the window stays open for the operator to type.
    if (operatorpass::Check(par_, EditText(QStringLiteral("LoginPassword")))) {
      netPassword_ = EditText(QStringLiteral("LoginNetPass"));
      loggedInAutomatically_ = true;
      Close(kConfirmed);
    }
  }
}

// Stores the entry's index and text, then fits the window to it: 280 high with the network fields,
// 220 without. An index outside the list changes nothing.
void CLoginDlg::ApplyInterface(int index) {
  auto* combo = FindControl<CComboUI>(QStringLiteral("LoginComInterface"));
  if (!combo || index < 0 || index >= combo->GetCount()) return;
  const QString text = combo->GetItemText(index);
  par_.interfaceIndex = uint8_t(index);
  par_.interfaceText.Set(text.toStdU16String());
  // The last entry shows the network fields whatever its text says, so the order of the list
  // matters here.
  networkShown_ = text == QLatin1String("TCP/IP") || index == combo->GetCount() - 1;
  if (auto* group = FindControl(QStringLiteral("LoginNetHor"))) group->SetVisible(networkShown_);
  const int h = networkShown_ ? kHeightWithNetwork : kHeightWithoutNetwork;
  setFixedHeight(h);
  resize(width(), h);
  if (auto* ver = FindControl(QStringLiteral("Ver"))) ver->SetFixedHeight(h);
  if (auto* flash = FindControl(QStringLiteral("flash"))) flash->SetFixedHeight(h);
}

void CLoginDlg::OnLanguageChanged() {
  // The chosen entry's text is kept with the settings: in the new language too.
  if (auto* combo = FindControl<CComboUI>(QStringLiteral("LoginComInterface")))
    if (combo->GetCurSel() >= 0)
      par_.interfaceText.Set(combo->GetItemText(combo->GetCurSel()).toStdU16String());
}

void CLoginDlg::FillLanguages() {
  auto* combo = FindControl<CComboUI>(QStringLiteral("login_lang"));
  if (!combo) return;
  // Emptying and refilling the list must not pass for the operator choosing a language.
  combo->blockSignals(true);
  combo->RemoveAll();
  for (const QString& l : CToolkit::Languages()) {
    // The language code travels as the item's user data. OnItemSelect reads it back from there,
    // since the visible name is only for display.
    const int i = combo->AddString(CToolkit::LanguageName(l), l);
    if (l == CToolkit::Language()) combo->SelectItem(i);
  }
  combo->blockSignals(false);
}

void CLoginDlg::ShowPage(int page) {
  if (auto* pages = FindControl<CTabLayoutUI>(QStringLiteral("login_pages")))
    pages->SelectItem(page);
}

void CLoginDlg::OnItemSelect(TNotifyUI& msg) {
  if (initializing_) return;
  if (msg.sSenderName == QLatin1String("LoginComInterface")) ApplyInterface(int(msg.wParam));
  if (msg.sSenderName == QLatin1String("login_lang")) {
    auto* combo = FindControl<CComboUI>(QStringLiteral("login_lang"));
    const QString l = combo ? combo->GetItemUserData(int(msg.wParam)) : QString();
    if (languageHandler_)
      languageHandler_(l);
    else
      CToolkit::SetLanguage(l);
  }
}

// Writes each edit to the parameters as it is typed. Numbers are stored only when valid; a refused
// one is handed to Refuse together with the last accepted value.
void CLoginDlg::OnTextChanged(TNotifyUI& msg) {
  if (initializing_) return;
  const QString& name = msg.sSenderName;
  const QString text = msg.pSender ? msg.pSender->GetText() : QString();
  if (name == QLatin1String("LoginPassword")) {
    // Kept only when the operator asked for it: a password is never stored unasked.
    if (par_.rememberPassword) StoreScrambled(par_.rememberedLoginPassword, text.toStdU16String());
  } else if (name == QLatin1String("LoginNetPass")) {
    // The same for the network key, so the next start offers the key this login used.
    if (par_.rememberPassword) StoreScrambled(par_.netPassword, text.toStdU16String());
  } else if (name == QLatin1String("LoginNetPort")) {
    int v = 0;
    // An incomplete entry matches neither branch: nothing is stored or refused, so typing can go
    // on, and PortFinished settles it later.
    const auto verdict = rangeinput::WhileTyping(text, rangeinput::kPeerPort, &v);
    if (verdict == rangeinput::Verdict::Valid)
      par_.port = uint16_t(v);
    else if (verdict == rangeinput::Verdict::Refused)
      rangeinput::Refuse(this, dynamic_cast<CEditUI*>(msg.pSender), rangeinput::kPeerPort,
                         par_.port);
  } else if (name.startsWith(QLatin1String("login_net_ip")) && name.size() == 13) {
    // The last character of the name is the octet's index: "login_net_ip2" has 13 characters and
    // gives 2. A character that is no digit gives -1, which the next check drops along with 4 to
    // 9.
    const int i = name.back().digitValue();
    if (i < 0 || i >= 4) return;
    int v = 0;
    const auto verdict = rangeinput::WhileTyping(text, rangeinput::kOctet, &v);
    if (verdict == rangeinput::Verdict::Valid)
      par_.ip[i] = uint8_t(v);
    else if (verdict == rangeinput::Verdict::Refused)
      rangeinput::Refuse(this, dynamic_cast<CEditUI*>(msg.pSender), rangeinput::kOctet, par_.ip[i]);
  }
}

// Settles what typing had to leave open. While digits are still being added a short number may yet
// become valid; once editing is finished it is stored, refused or replaced.
void CLoginDlg::PortFinished(CEditUI* edit) {
  if (initializing_ || !edit) return;
  int v = 0;
  switch (rangeinput::WhenFinished(edit->GetText(), rangeinput::kPeerPort, &v)) {
    case rangeinput::Verdict::Valid:
      par_.port = uint16_t(v);
      break;
    case rangeinput::Verdict::Refused:
      rangeinput::Refuse(this, edit, rangeinput::kPeerPort, par_.port);
      break;
    case rangeinput::Verdict::Incomplete:
      // The entry was left unfinished, so the field goes back to the stored port and shows the
      // value that is really in force.
      edit->SetText(QString::number(par_.port));
      break;
  }
}

void CLoginDlg::OnSelectChanged(TNotifyUI& msg) {
  if (initializing_) return;
  auto* box = dynamic_cast<CCheckBoxUI*>(msg.pSender);
  if (!box) return;
  const bool on = box->GetCheck();
  if (msg.sSenderName == QLatin1String("LoginAutoLogin")) {
    par_.autoLogin = on ? 1 : 0;
  } else if (msg.sSenderName == QLatin1String("LoginRememberPass")) {
    par_.rememberPassword = on ? 1 : 0;
    // OnTextChanged stored nothing while the box was off, so whatever is already in the two fields
    // has to be captured now.
    if (on) {
      StoreScrambled(par_.netPassword, EditText(QStringLiteral("LoginNetPass")).toStdU16String());
      StoreScrambled(par_.rememberedLoginPassword,
                     EditText(QStringLiteral("LoginPassword")).toStdU16String());
    } else {
      // Only the stored copies are wiped. The fields keep their text, so the current login can
      // still be confirmed with them.
      par_.netPassword.Clear();
      par_.rememberedLoginPassword.Clear();
    }
  }
}

// Only the password is checked here, because the other settings were written to the parameters as
// they were edited. A wrong password leaves the window open.
void CLoginDlg::Confirm() {
  if (!operatorpass::Check(par_, EditText(QStringLiteral("LoginPassword")))) {
    ShowMessage(this, QStringLiteral("strLoginPassError"), QString::fromLatin1(msgkey::kError),
                MsgButtons::Ok, MsgIcon::Error);
    return;
  }
  netPassword_ = EditText(QStringLiteral("LoginNetPass"));
  Close(kConfirmed);
}

// The old password is checked before the two new ones are compared, so a wrong old one is reported
// first. Nothing is changed until both checks have passed.
bool CLoginDlg::ChangePassword(const QString& oldPassword, const QString& newPassword,
                               const QString& repeated) {
  if (!operatorpass::Check(par_, oldPassword)) {
    ShowMessage(this, QStringLiteral("strLoginPassError"), QString::fromLatin1(msgkey::kError),
                MsgButtons::Ok, MsgIcon::Error);
    return false;
  }
  if (newPassword != repeated) {
    ShowMessage(this, QStringLiteral("strLoginPassMismatch"), QString::fromLatin1(msgkey::kError),
                MsgButtons::Ok, MsgIcon::Error);
    return false;
  }
  operatorpass::Store(par_, newPassword);
  // A remembered password stays in step with the one it stands for.
  if (par_.rememberPassword)
    StoreScrambled(par_.rememberedLoginPassword, newPassword.toStdU16String());
  // The login page now holds the new password, so Confirm passes without typing it again.
  if (auto* e = FindControl<CEditUI>(QStringLiteral("LoginPassword"))) e->SetText(newPassword);
  // Without an open database the change lives in the parameters alone and is reported as done. A
  // failed save alters the message but not the result, because the parameters already hold the new
  // password.
  const bool saved = !db_ || !db_->IsOpen() || db_->SaveBlocks();
  ShowMessage(this, QString::fromLatin1(saved ? msgkey::kExecOk : msgkey::kExecFail),
              QString::fromLatin1(msgkey::kTips), MsgButtons::Ok,
              saved ? MsgIcon::Information : MsgIcon::Error);
  return true;
}

void CLoginDlg::OnClick(TNotifyUI& msg) {
  const QString& n = msg.sSenderName;
  if (n == QLatin1String("LoginEnter")) {
    Confirm();
  } else if (n == QLatin1String("closebtn") || n == QLatin1String("btn_return")) {
    Cancel();
  } else if (n == QLatin1String("login_chg_open")) {
    // Emptied on each opening, so passwords typed on an earlier visit do not show up again.
    for (const char* e : {"login_chg_old", "login_chg_new", "login_chg_repeat"})
      if (auto* edit = FindControl<CEditUI>(QString::fromLatin1(e))) edit->SetText({});
    ShowPage(kPasswordPage);
  } else if (n == QLatin1String("login_chg_back")) {
    ShowPage(kLoginPage);
  } else if (n == QLatin1String("login_chg_ok")) {
    // The page changes only on success; after a refusal the operator stays here with the three
    // fields as typed.
    if (ChangePassword(EditText(QStringLiteral("login_chg_old")),
                       EditText(QStringLiteral("login_chg_new")),
                       EditText(QStringLiteral("login_chg_repeat"))))
      ShowPage(kLoginPage);
  } else {
    CWinImpComm::OnClick(msg);
  }
}

void CLoginDlg::OnSysCommand(SysCommand cmd) {
  // Routed through Cancel so that the modal run ends with kCancelled, as with the close button.
  if (cmd == SysCommand::Close) {
    Cancel();
    return;
  }
  CWinImpComm::OnSysCommand(cmd);
}

bool CLoginDlg::ResponseDefaultKeyEvent(int key) {
  if (key == Qt::Key_Escape) {
    Cancel();
    return true;
  }
  return key == Qt::Key_Return || key == Qt::Key_Enter;  // Enter does nothing by itself
}
