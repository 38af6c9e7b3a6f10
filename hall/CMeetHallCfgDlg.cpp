/*
 * Edits a private copy of the batch settings through the controls' notifications. OnInit writes
 * the copy into the controls once, at the first "windowinit"; after that each text or option
 * change writes back the one field its sender stands for. Closing the dialog leaves the copy
 * readable, so the caller decides by the result what to do with it.
 */
#include "hall/CMeetHallCfgDlg.h"

#include "app/IMainFrame.h"
#include "data/CentralModel.h"
#include "data/MeetRecords.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CEditUI.h"

namespace {
// The index is the unit kind: OnInit picks the option by settings_.kind and OnSelectChanged stores
// the index as the kind, so the order must follow the kind numbers 0 to 2.
const char* const kKindOptions[] = {"mthlcfg_opt_dele", "mthlcfg_opt_chair", "mthlcfg_opt_drago"};
}  // namespace

ZEL_BEGIN_NOTIFY_MAP(CMeetHallCfgDlg, CWinImpComm)
ZEL_NOTIFY_TYPE_HANDLER("click", OnClick)
ZEL_NOTIFY_TYPE_HANDLER("textchanged", OnTextChanged)
ZEL_NOTIFY_TYPE_HANDLER("selectchanged", OnSelectChanged)
ZEL_END_NOTIFY_MAP()

CMeetHallCfgDlg::CMeetHallCfgDlg(const HallBatchSettings* settings)
    : CWinImpComm(QStringLiteral("MeetHallConfig.xml")) {
  // A null pointer leaves the defaults of HallBatchSettings.
  if (settings) settings_ = *settings;
}

void CMeetHallCfgDlg::Notify(TNotifyUI& msg) {
  if (msg.sType == QLatin1String("windowinit") && !inited_) OnInit();
  CWinImpComm::Notify(msg);
}

void CMeetHallCfgDlg::OnInit() {
  inited_ = true;
  const struct {
    const char* name;
    int value;
  } edits[] = {{"mthlcfg_edt_mic_num", settings_.count},
               {"mthlcfg_edt_per_row_num", settings_.perRow},
               {"mthlcfg_edt_hor_spare", settings_.horizontalSpacing},
               {"mthlcfg_edt_ver_spare", settings_.verticalSpacing}};
  for (const auto& e : edits)
    if (auto* edit = FindControl<CEditUI>(QString::fromLatin1(e.name))) {
      edit->SetNumberOnly(true);
      edit->SetText(QString::number(e.value));
    }
  IMainFrame* frame = GetMainFrame();
  // Without a main frame the model is unknown, and the interpreter option is hidden.
  const bool interpreters = frame && zelmodel::AllowsInterpreters(zelmodel::ModelOf(frame->Npar()));
  if (CControlUI* drago = FindControl(QString::fromLatin1(kKindOptions[2])))
    drago->SetVisible(interpreters);
  // Must come before the kind is used as an index below. A kind 2 kept from an earlier opening
  // turns into delegate when the model has no interpreters, as does a kind outside 0 to 2.
  if ((settings_.kind == kUnitInterpreter && !interpreters) || settings_.kind < 0 ||
      settings_.kind > 2)
    settings_.kind = kUnitDelegate;
  if (auto* option = FindControl<COptionUI>(QString::fromLatin1(kKindOptions[settings_.kind])))
    option->Selected(true);
}

void CMeetHallCfgDlg::OnClick(TNotifyUI& msg) {
  if (msg.sSenderName == QLatin1String("mthlcfg_btn_add")) {
    Close(kAdd);
    return;
  }
  if (msg.sSenderName == QLatin1String("closebtn") ||
      msg.sSenderName == QLatin1String("btn_return") ||
      msg.sSenderName == QLatin1String("mthlcfg_btn_cancel")) {
    Close(kCancel);
    return;
  }
  CWinImpComm::OnClick(msg);
}

void CMeetHallCfgDlg::OnTextChanged(TNotifyUI& msg) {
  auto* edit = dynamic_cast<CEditUI*>(msg.pSender);
  if (edit == nullptr) return;
  const int value = edit->GetText().toInt();  // not a number: 0
  const QString& n = msg.sSenderName;
  if (n == QLatin1String("mthlcfg_edt_mic_num"))
    settings_.count = value;
  else if (n == QLatin1String("mthlcfg_edt_per_row_num"))
    settings_.perRow = value;
  else if (n == QLatin1String("mthlcfg_edt_hor_spare"))
    settings_.horizontalSpacing = value;
  else if (n == QLatin1String("mthlcfg_edt_ver_spare"))
    settings_.verticalSpacing = value;
}

void CMeetHallCfgDlg::OnSelectChanged(TNotifyUI& msg) {
  auto* option = dynamic_cast<COptionUI*>(msg.pSender);
  // An option that reports while it is not selected is ignored; otherwise the one being left could
  // overwrite the new kind.
  if (option == nullptr || !option->IsSelected()) return;
  for (int kind = 0; kind < 3; ++kind)
    if (msg.sSenderName == QLatin1String(kKindOptions[kind])) settings_.kind = kind;
}
