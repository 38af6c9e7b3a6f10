/*
 * Fills the page from result_, a working copy of the caller's settings, and carries the accepted
 * values back through it. OnInit copies result_ into the controls once. After that, MakeToken
 * changes the hashes in result_ at once, while the check box, address and port live in their
 * controls until Save reads them. Save works on a second copy and replaces result_ only after the
 * checks and the write succeeded, and OnClick then ends the page with kSaved. Plain tokens exist
 * only in the three new-token members, from which ShowTokens rebuilds its text.
 */
#include "api/CApiSettingsDlg.h"

#include "Ado/CSettings.h"
#include "api/ApiToken.h"
#include "app/ShowMessage.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CLabelUI.h"

ZEL_BEGIN_NOTIFY_MAP(CApiSettingsDlg, CWinImpComm)
ZEL_NOTIFY_TYPE_HANDLER("click", OnClick)
ZEL_NOTIFY_TYPE_HANDLER("selectchanged", OnSelectChanged)
ZEL_END_NOTIFY_MAP()

CApiSettingsDlg::CApiSettingsDlg(const ApiSettings& current, CSettings* file,
                                 const CApiRefusalLog* refusals)
    : CWinImpComm(QStringLiteral("ApiSettings.xml")),
      result_(current),
      file_(file),
      refusals_(refusals) {}

void CApiSettingsDlg::Notify(TNotifyUI& msg) {
  // inited_ keeps a repeated windowinit from running OnInit again, which would overwrite what the
  // operator has typed with the values of result_.
  if (msg.sType == QLatin1String("windowinit") && !inited_) OnInit();
  CWinImpComm::Notify(msg);
}

void CApiSettingsDlg::OnInit() {
  inited_ = true;
  if (auto* box = FindControl<CCheckBoxUI>(QStringLiteral("api_chk_enabled")))
    box->SetCheck(result_.enabled);
  if (auto* edit = FindControl<CEditUI>(QStringLiteral("api_edt_address")))
    edit->SetText(result_.address);
  if (auto* edit = FindControl<CEditUI>(QStringLiteral("api_edt_port"))) {
    edit->SetNumberOnly(true);
    edit->SetText(QString::number(result_.port));
  }
  ShowTokens();
  ShowRefusals();
}

// Writes one line per log entry, in the order Entries() gives them, and stops at kRefusalsShown
// lines.
void CApiSettingsDlg::ShowRefusals() {
  QStringList lines;
  if (refusals_)
    for (const CApiRefusalLog::Entry& e : refusals_->Entries()) {
      if (lines.size() == kRefusalsShown) break;
      QString line = e.last.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral("  ") +
                     e.address + QStringLiteral("  ") +
                     GetText(QString::fromLatin1(CApiRefusalLog::TextKey(e.reason)));
      // An entry seen once gets no suffix; one with a count of 3 ends in "(×3)".
      if (e.count > 1) line += QStringLiteral(" (×%1)").arg(e.count);
      lines << line;
    }
  // A null log and an empty one both end here, so the box shows a text rather than staying blank.
  if (lines.isEmpty()) lines << GetText(QStringLiteral("api_refused_none"));
  if (CControlUI* box = FindControl(QStringLiteral("api_edt_refusals")))
    box->SetText(lines.join(QLatin1Char('\n')));
}

void CApiSettingsDlg::ShowTokens() {
  // Tells from the hash alone whether a token exists. The token itself cannot be shown again,
  // because a hash does not lead back to it.
  const auto mark = [this](const char* label, const QString& hash) {
    if (auto* l = FindControl<CLabelUI>(QString::fromLatin1(label)))
      l->SetText(GetText(hash.isEmpty() ? QStringLiteral("api_token_none")
                                        : QStringLiteral("api_token_set")));
  };
  mark("api_lbl_full", result_.tokenHash);
  mark("api_lbl_read", result_.readOnlyTokenHash);
  mark("api_lbl_chair", result_.chairTokenHash);
  QStringList lines;
  // Rebuilt in full on each call, so making a chair token leaves a full token made earlier on this
  // page visible. A token from an earlier session has only its hash and adds no line.
  if (!newToken_.isEmpty())
    lines << GetText(QStringLiteral("api_token_full")) + QStringLiteral(": ") + newToken_;
  if (!newReadOnly_.isEmpty()) {
    lines << GetText(QStringLiteral("api_token_read")) + QStringLiteral(": ") + newReadOnly_;
    // The page reads its token from the part after '#', which never leaves the browser.
    lines << QStringLiteral("http://%1:%2/#token=%3")
                 .arg(result_.address)
                 .arg(result_.port)
                 .arg(newReadOnly_);
  }
  if (!newChair_.isEmpty()) {
    lines << GetText(QStringLiteral("api_token_chair")) + QStringLiteral(": ") + newChair_;
    lines << QStringLiteral("http://%1:%2/chair#token=%3")
                 .arg(result_.address)
                 .arg(result_.port)
                 .arg(newChair_);
  }
  if (CControlUI* box = FindControl(QStringLiteral("api_edt_tokens")))
    box->SetText(lines.join(QLatin1Char('\n')));
}

// Replaces the token of one kind in memory; the settings file keeps the old hash until Save.
// Pressing the same button twice leaves only the second token valid for saving, as both members
// are overwritten.
void CApiSettingsDlg::MakeToken(TokenKind kind) {
  const QString token = api::NewToken();
  switch (kind) {
    case TokenKind::Full:
      newToken_ = token;
      result_.tokenHash = api::HashToken(token);
      break;
    case TokenKind::HallView:
      newReadOnly_ = token;
      result_.readOnlyTokenHash = api::HashToken(token);
      break;
    case TokenKind::Chair:
      newChair_ = token;
      result_.chairTokenHash = api::HashToken(token);
      break;
  }
  ShowTokens();
}

bool CApiSettingsDlg::Save() {
  // The copy already holds the hashes made on this page. A failed check or write returns with
  // result_ unchanged, so the operator can correct the fields and save again.
  ApiSettings s = result_;
  if (auto* box = FindControl<CCheckBoxUI>(QStringLiteral("api_chk_enabled")))
    s.enabled = box->GetCheck();
  if (auto* edit = FindControl<CEditUI>(QStringLiteral("api_edt_address")))
    s.address = edit->GetText().trimmed();
  // Stays true when the skin has no port field, and the port in s is then kept.
  bool portOk = true;
  if (auto* edit = FindControl<CEditUI>(QStringLiteral("api_edt_port"))) {
    // Empty or non-numeric text makes toInt clear portOk. 0 and 70000 do convert but fail the
    // range check, which has to come before the cast: quint16 would turn 70000 into 4464.
    const int port = edit->GetText().toInt(&portOk);
    portOk = portOk && port >= 1 && port <= 65535;
    if (portOk) s.port = quint16(port);
  }
  // The address is reported first, so with both fields wrong the operator sees one message per
  // attempt.
  if (!s.AddressValid()) {
    ShowMessage(this, QStringLiteral("api_bad_address"), QString::fromLatin1(msgkey::kError),
                MsgButtons::Ok, MsgIcon::Error);
    return false;
  }
  if (!portOk) {
    ShowMessage(this, QStringLiteral("api_bad_port"), QString::fromLatin1(msgkey::kError),
                MsgButtons::Ok, MsgIcon::Error);
    return false;
  }
  // With a null file_ the write is skipped and the save still counts as successful.
  if (file_ && !s.Save(*file_)) {
    ShowExecResult(this, false);
    return false;
  }
  result_ = s;
  return true;
}

void CApiSettingsDlg::OnClick(TNotifyUI& msg) {
  const QString& n = msg.sSenderName;
  if (n == QLatin1String("api_btn_new_full")) return MakeToken(TokenKind::Full);
  if (n == QLatin1String("api_btn_new_read")) return MakeToken(TokenKind::HallView);
  if (n == QLatin1String("api_btn_new_chair")) return MakeToken(TokenKind::Chair);
  if (n == QLatin1String("api_btn_save")) {
    // When Save fails the page stays open, with the typed values and the new tokens still in it.
    if (Save()) Close(kSaved);
    return;
  }
  if (n == QLatin1String("closebtn") || n == QLatin1String("api_btn_cancel")) {
    // Hashes made on the page remain in result_ after a cancel, so a caller may use Result() only
    // after kSaved, as CApiService::OnOperatorMenu does.
    Close(kCancel);
    return;
  }
  CWinImpComm::OnClick(msg);
}

void CApiSettingsDlg::OnSelectChanged(TNotifyUI& msg) {
  auto* box = dynamic_cast<CCheckBoxUI*>(msg.pSender);
  if (box == nullptr || msg.sSenderName != QLatin1String("api_chk_enabled") || !box->GetCheck())
    return;
  // The first enabling makes both tokens, shown once.
  if (result_.tokenHash.isEmpty()) MakeToken(false);
  // Each hash is tested on its own, so a token that exists is kept and switching the box off and
  // on again replaces nothing.
  if (result_.readOnlyTokenHash.isEmpty()) MakeToken(TokenKind::HallView);
  if (result_.chairTokenHash.isEmpty()) MakeToken(TokenKind::Chair);
}
