#include "devcfg/CSystemSetting.h"

#include <QDateTime>
#include <QPointer>
#include <atomic>
#include <cstring>
#include <memory>

#include "app/IMainFrame.h"
#include "app/ShowMessage.h"
#include "comm/CmdBuilder.h"
#include "data/MeetRecords.h"
#include "data/PasswordScramble.h"
#include "devcfg/CenterInfoText.h"
#include "devcfg/DevcfgRestart.h"
#include "devcfg/ParameterFiles.h"
#include "devcfg/ResultBox.h"
#include "devcfg/SettingsLayout.h"
#include "session/CLiveSession.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CSliderUI.h"
#include "toolkit/CToolkit.h"

using namespace devcfg;

namespace {

// Both switch-off times take 0 to 999, which agrees with the three-character limit FillEdits puts
// on their fields.
constexpr rangeinput::Range kSwitchOffRange{0, 999};

// One row ties a slider and its number label to a byte of the parameter block. FillSliders and
// OnValueChanged both walk this table, so a new slider needs a row here and no further code, as
// long as its command is one of the two kinds OnValueChanged sends.
struct SliderSetting {
  const char* slider;
  const char* label;
  std::size_t offset;
  // Upper end of the slider and also the clamp on what is stored and sent; the lower end is always
  // 0.
  int max;
  int item;       // 0x32 item, or -1 for the central unit's brightness (0x1E)
  int audioByte;  // byte of the per-unit volume table, -1 for none
};
const SliderSetting kSliders[] = {
    {"syt_sld_vol_mic", "syt_lab_vol_mic", CenterParOffsets::kMicVolume, kMaxVolume, kItemMicVolume,
     0},
    {"syt_sld_vol_phone", "syt_lab_vol_phone", CenterParOffsets::kHeadphoneVolume, kMaxVolume,
     kItemPhoneVolume, 1},
    {"syt_sld_vol_deli", "syt_lab_vol_deli", CenterParOffsets::kThirdVolume, kMaxVolume,
     kItemThirdVolume, 2},
    {"syt_sld_vol_unit_lcd_lum", "syt_lab_vol_unit_lcd_lum", CenterParOffsets::kUnitBrightness,
     kMaxUnitBrightness, kItemBrightness, -1},
    {"syt_sld_vol_main_lcd_lum", "syt_lab_vol_main_lcd_lum", CenterParOffsets::kCenterBrightness,
     kMaxCenterBrightness, -1, -1},
};

// Picks the command builder in OnItemSelect. Unit settings share one builder and differ by their
// item number; the other combos each have a builder of their own.
enum ComboCommand {
  kComboUnitItem,
  kComboCenterBacklight,
  kComboTimeFormat,
  kComboDateFormat,
  kComboLanguage,
  kComboBaud
};
// The entry index of a combo is itself the stored and sent value, so the order of entries in the
// skin must follow the central unit's numbering.
struct ComboSetting {
  const char* name;
  std::size_t offset;
  ComboCommand command;
  uint8_t item;  // 0x32 item for unit settings
};
const ComboSetting kCombos[] = {
    {"syt_cob_unit_lcd_backtm", CenterParOffsets::kUnitBacklight, kComboUnitItem, kItemBacklight},
    {"syt_cob_unit_lang", CenterParOffsets::kUnitLanguage, kComboUnitItem, kItemLanguage},
    {"syt_cob_vol_main_lcd_backtm", CenterParOffsets::kCenterBacklight, kComboCenterBacklight, 0},
    {"syt_cob_main_time_format", CenterParOffsets::kTimeFormat, kComboTimeFormat, 0},
    {"syt_cob_main_date_format", CenterParOffsets::kDateFormat, kComboDateFormat, 0},
    {"syt_cob_main_lang", CenterParOffsets::kCenterLanguage, kComboLanguage, 0},
    {"syt_cob_contcen_baud", CenterParOffsets::kBaudRate, kComboBaud, 0},
};

// On/off settings that take a whole byte each, 0 or 1. The two lock boxes are not here because
// they share one byte and are handled by bit.
struct SwitchSetting {
  const char* name;
  std::size_t offset;
};
// OnSelectChanged tells the rows apart by offset and treats whatever is neither DHCP nor automatic
// DNS as the automatic time update. A further row therefore needs its own branch there.
const SwitchSetting kSwitches[] = {
    {"syt_chk_dhcp", CenterParOffsets::kDhcp},
    {"syt_chk_auto_dns", CenterParOffsets::kAutoDns},
    {"syt_chk_time_auto_update", kAutoTimeUpdate},
};

// The row is the password kind that ChangePassword puts into the command, so the rows must not be
// reordered. Column 0 is the old password, column 1 the new one.
const char* const kPasswordEdits[3][2] = {{"syt_edt_sys_pass0", "syt_edt_sys_pass1"},
                                          {"syt_edt_use_pass0", "syt_edt_use_pass1"},
                                          {"syt_edt_net_pass0", "syt_edt_net_pass1"}};

QString Name(const char* n) { return QString::fromLatin1(n); }

// The longest start of the text whose UTF-8 fits a password field.
QString FitPassword(const QString& text) {
  // Each UTF-16 unit takes at least one byte in UTF-8, so this first cut drops nothing that could
  // have fitted and keeps the loop below short. The loop then handles text with wider characters:
  // an accented letter of two bytes uses up two places of the field.
  QString t = text.left(kPasswordBytes);
  while (t.toUtf8().size() > kPasswordBytes) t.chop(1);
  return t;
}

// Fills a fixed-size field, zero-padded after the text. FitPassword bounds the copy, and a
// password that takes all kPasswordBytes leaves no closing zero, so the field must not be read as
// a C string.
void PasswordField(const QString& text, uint8_t field[kPasswordBytes]) {
  std::memset(field, 0, kPasswordBytes);
  const QByteArray utf8 = FitPassword(text).toUtf8();
  std::memcpy(field, utf8.constData(), size_t(utf8.size()));
}

}  // namespace

// The end of editing does not come through this map: ConnectEdits hooks the Qt signal for it,
// while "textchanged" serves the checks made during typing.
ZEL_BEGIN_NOTIFY_MAP(CSystemSetting, CWorkWindow)
ZEL_NOTIFY_TYPE_HANDLER("click", OnClick)
ZEL_NOTIFY_TYPE_HANDLER("valuechanged", OnValueChanged)
ZEL_NOTIFY_TYPE_HANDLER("itemselect", OnItemSelect)
ZEL_NOTIFY_TYPE_HANDLER("selectchanged", OnSelectChanged)
ZEL_NOTIFY_TYPE_HANDLER("textchanged", OnTextChanged)
ZEL_END_NOTIFY_MAP()

CSystemSetting::CSystemSetting() : CWorkWindow(QStringLiteral("SystemSetting.xml")) {}

CSystemSetting::~CSystemSetting() = default;

// --- Edit groups ------------------------------------------------------------------------------

const CSystemSetting::EditGroup* CSystemSetting::GroupOf(const QString& name, int* index) {
  static const EditGroup kGroups[] = {
      {"syt_edt_net_ip", 4, kIpAddress, rangeinput::kOctet},
      {"syt_edt_net_gateway", 4, kGateway, rangeinput::kOctet},
      {"syt_edt_net_mask", 4, kSubnetMask, rangeinput::kOctet},
      {"syt_edt_net_dns", 4, kDnsServer, rangeinput::kOctet},
      {"syt_edt_mac_addr", 6, CenterParOffsets::kMac, rangeinput::kHexOctet},
      {"syt_edt_time_ip", 4, kTimeServer, rangeinput::kOctet},
      {"syt_edt_upd_port", 1, CenterParOffsets::kUdpPort, rangeinput::kUnitPort},
      {"sytEdtAutoOffTime", 1, CenterParOffsets::kAutoOffTime, kSwitchOffRange},
      {"sytEdtTimeOffTime", 1, CenterParOffsets::kTimedOffTime, kSwitchOffRange},
  };
  for (const EditGroup& g : kGroups) {
    const QLatin1String prefix(g.prefix);
    if (g.count == 1) {
      if (name == prefix) {
        if (index) *index = 0;
        return &g;
      }
      continue;
    }
    if (name.size() == prefix.size() + 1 && name.startsWith(prefix)) {
      const int i = name.back().digitValue();
      if (i >= 0 && i < g.count) {
        if (index) *index = i;
        return &g;
      }
    }
  }
  return nullptr;
}

int CSystemSetting::StoredValue(const EditGroup& group, int index) {
  const _tagCenterPar& c = GetMainFrame()->Par().center;
  return group.count == 1 ? c.U16(group.offset) : c.U8(group.offset + std::size_t(index));
}

void CSystemSetting::Store(const EditGroup& group, int index, int value) {
  _tagCenterPar& c = GetMainFrame()->Par().center;
  if (group.count == 1)
    c.SetU16(group.offset, uint16_t(value));
  else
    c.SetU8(group.offset + std::size_t(index), uint8_t(value));
}

// Runs once, on "windowinit". Calling it again would connect each field twice and run EditFinished
// twice for one entry. Fields the skin lacks are passed over.
void CSystemSetting::ConnectEdits() {
  const char* const singles[] = {"syt_edt_upd_port", "sytEdtAutoOffTime", "sytEdtTimeOffTime"};
  auto hook = [this](CEditUI* edit) {
    if (edit)
      connect(edit, &QLineEdit::editingFinished, this, [this, edit] { EditFinished(edit); });
  };
  const char* const prefixes[] = {"syt_edt_net_ip", "syt_edt_net_gateway", "syt_edt_net_mask",
                                  "syt_edt_net_dns", "syt_edt_time_ip"};
  for (const char* p : prefixes)
    for (int i = 0; i < 4; ++i)
      hook(FindControl<CEditUI>(QStringLiteral("%1%2").arg(QLatin1String(p)).arg(i)));
  for (int i = 0; i < 6; ++i)
    hook(FindControl<CEditUI>(QStringLiteral("syt_edt_mac_addr%1").arg(i)));
  for (const char* s : singles) hook(FindControl<CEditUI>(Name(s)));
}

void CSystemSetting::EditFinished(CEditUI* edit) {
  if (filling_ || !edit || !GetMainFrame()) return;
  int index = 0;
  const EditGroup* group = GroupOf(edit->GetName(), &index);
  if (!group) return;
  int v = 0;
  switch (rangeinput::WhenFinished(edit->GetText(), group->range, &v)) {
    case rangeinput::Verdict::Incomplete:
      edit->SetText(rangeinput::Format(group->range, StoredValue(*group, index)));
      return;
    case rangeinput::Verdict::Refused:
      rangeinput::Refuse(this, edit, group->range, StoredValue(*group, index));
      return;
    case rangeinput::Verdict::Valid:
      break;
  }
  // "a" typed into a MAC byte reads "0A" as it is shown everywhere.
  if (group->range.base == 16) edit->SetText(rangeinput::Format(group->range, v));
  const int old = StoredValue(*group, index);
  if (v == old) return;  // nothing changed, nothing to send
  Store(*group, index, v);
  QPointer<CSystemSetting> self(this);
  QPointer<CEditUI> field(edit);
  CommitGroup(*group, [self, field, group, index, v, old](bool ok) {
    // Refused or unanswered: the field and the copy keep what the central unit has, unless a
    // later change of the field is on its way.
    if (ok || StoredValue(*group, index) != v) return;
    Store(*group, index, old);
    if (field) field->SetText(rangeinput::Format(group->range, old));
    if (self) ShowResult(self, false);
  });
}

bool CSystemSetting::CommitGroup(const EditGroup& group, std::function<void(bool)> done) {
  IMainFrame* frame = GetMainFrame();
  const _tagCenterPar& c = frame->Par().center;
  const uint8_t* bytes = c.bytes + group.offset;
  uint8_t cmd[zelproto::kMaxFrameBytes];
  int len = 0;
  const std::size_t o = group.offset;
  if (o == kIpAddress)
    len = zelcmd::BuildNetIdentity(cmd, zelcmd::kNetIp, bytes, 4);
  else if (o == kGateway)
    len = zelcmd::BuildNetIdentity(cmd, zelcmd::kNetGateway, bytes, 4);
  else if (o == kSubnetMask)
    len = zelcmd::BuildNetIdentity(cmd, zelcmd::kNetMask, bytes, 4);
  else if (o == kDnsServer)
    len = zelcmd::BuildNetIdentity(cmd, zelcmd::kNetDns, bytes, 4);
  else if (o == CenterParOffsets::kMac)
    len = zelcmd::BuildNetIdentity(cmd, zelcmd::kNetMac, bytes, 6);
  else if (o == kTimeServer)
    len = zelcmd::BuildTimeServer(cmd, bytes);
  else if (o == CenterParOffsets::kUdpPort)
    len = zelcmd::BuildNetIdentityPort(cmd, c.U16(o));
  else if (o == CenterParOffsets::kAutoOffTime)
    len =
        zelcmd::BuildUnitParam(cmd, uint16_t(SelectedUnit()), zelcmd::kParamAutoOffTime, c.U16(o));
  else if (o == CenterParOffsets::kTimedOffTime)
    len =
        zelcmd::BuildUnitParam(cmd, uint16_t(SelectedUnit()), zelcmd::kParamTimedOffTime, c.U16(o));
  return Send(cmd, len, std::move(done));
}

// --- Filling ----------------------------------------------------------------------------------

void CSystemSetting::Notify(TNotifyUI& msg) {
  if (msg.sType == QLatin1String("windowinit")) {
    // The fields are connected before the first fill; later fills come from showEvent or a failed
    // import and reuse these connections.
    ConnectEdits();
    Fill();
  }
  CWorkWindow::Notify(msg);
}

void CSystemSetting::showEvent(QShowEvent* e) {
  CWorkWindow::showEvent(e);
  // The blocks may have changed while the window was hidden (a new login reads them again).
  if (IsCreated()) Fill();
}

// 0 stands for all units and is also the answer without a main frame.
int CSystemSetting::SelectedUnit() const {
  IMainFrame* frame = GetMainFrame();
  return frame ? int(frame->Par().settingsUnit) : 0;
}

// Rewrites every control from the stored blocks, so text typed but not yet committed is lost. The
// Fill... helpers use the main frame without checking it and rely on the test made here.
void CSystemSetting::Fill() {
  IMainFrame* frame = GetMainFrame();
  if (!frame || !IsCreated()) return;
  // Stays set until the last control is written; otherwise the values shown would be taken for
  // changes and sent back to the central unit.
  filling_ = true;
  const uint8_t* info = frame->CenterInfo();
  if (auto* l = FindControl<CLabelUI>(QStringLiteral("syt_lab_ver_info")))
    l->SetText(VersionText(info));
  if (auto* l = FindControl<CLabelUI>(QStringLiteral("syt_lab_build_datettime")))
    l->SetText(BuildDateText(info));
  if (auto* l = FindControl<CLabelUI>(QStringLiteral("syt_lab_buildtimes")))
    l->SetText(BuildCountText(info));
  FillSliders();
  FillUnitList();
  FillCombos();
  FillEdits();
  // Which controls this item holds is the skin's; it is not offered.
  if (CControlUI* item = FindControl(QStringLiteral("syt_stwinitem_contcen")))
    item->SetVisible(false);
  filling_ = false;
}

void CSystemSetting::FillSliders() {
  const _tagCenterPar& c = GetMainFrame()->Par().center;
  for (const SliderSetting& s : kSliders) {
    if (auto* slider = FindControl<CSliderUI>(Name(s.slider))) {
      slider->SetMinValue(0);
      slider->SetMaxValue(s.max);
      slider->SetValue(c.U8(s.offset));
    }
    if (auto* label = FindControl<CLabelUI>(Name(s.label)))
      label->SetText(QString::number(c.U8(s.offset)));
  }
}

// Rebuilds the list from the unit counts in the parameter block. Each entry carries its unit
// address as user data, so the selection can be found again even when the counts, and with them
// the positions, have changed.
void CSystemSetting::FillUnitList() {
  IMainFrame* frame = GetMainFrame();
  auto* list = FindControl<CComboUI>(QStringLiteral("syt_cob_unit_sel"));
  if (!list) return;
  const _tagCenterPar& c = frame->Par().center;
  // The counts come from the central unit, so they are capped to keep the addresses of both kinds
  // inside their ranges.
  const int delegates = std::min<int>(c.U16(CenterParOffsets::kDelegateCount), kMaxDelegates);
  const int chairmen = std::min<int>(c.U8(CenterParOffsets::kChairmanCount), kMaxChairmen);
  list->blockSignals(true);
  list->RemoveAll();
  list->SetDropHeight(500);
  list->AddString(GetText(QStringLiteral("syt_str_all_unit")), QStringLiteral("0"));
  for (int d = 1; d <= delegates; ++d)
    list->AddString(QString::asprintf("(D%03d)", d), QString::number(d));
  // Chairmen are numbered from 1 on screen but addressed from kFirstChairman: m = 1 gives
  // kFirstChairman itself, m = 2 the address after it.
  for (int m = 1; m <= chairmen; ++m)
    list->AddString(QString::asprintf("(C%03d)", m), QString::number(kFirstChairman - 1 + m));
  // Entry 0 is "all units" and stays chosen when no address matches.
  int entry = 0;
  for (int i = 0; i < list->GetCount(); ++i)
    if (list->GetItemUserData(i).toInt() == SelectedUnit()) entry = i;
  // A unit that is no longer there: all units, which is what the list then shows.
  if (entry == 0) frame->Par().settingsUnit = 0;
  list->SelectItem(entry);
  list->blockSignals(false);
  UpdateMicButtons();
}

void CSystemSetting::FillCombos() {
  const _tagCenterPar& c = GetMainFrame()->Par().center;
  for (const ComboSetting& s : kCombos) {
    auto* combo = FindControl<CComboUI>(Name(s.name));
    if (!combo) continue;
    const int stored = c.U8(s.offset);
    // A stored value without an entry selects nothing rather than pretending the first.
    combo->SelectItem(stored < combo->GetCount() ? stored : -1);
  }
  // The first entry is the skin's own and must survive, so entries are removed from the end down
  // to one. Group g then sits at index g, which LoadGroup relies on. An existing selection is kept
  // where the list still has one.
  if (auto* load = FindControl<CComboUI>(QStringLiteral("syt_cob_load_group"))) {
    while (load->GetCount() > 1) load->RemoveAt(load->GetCount() - 1);
    for (int g = 1; g <= kParameterGroups; ++g) load->AddString(QString::number(g));
    if (load->GetCurSel() < 0) load->SelectItem(0);
  }
  // This list has no extra first entry, so group g sits at index g - 1 and SaveGroup adds the 1
  // back.
  if (auto* save = FindControl<CComboUI>(QStringLiteral("syt_cob_save_group"))) {
    save->RemoveAll();
    for (int g = 1; g <= kParameterGroups; ++g) save->AddString(QString::number(g));
    save->SelectItem(0);
  }
  if (auto* b = FindControl<CCheckBoxUI>(QStringLiteral("syt_chk_mic_lock")))
    b->SetCheck(c.U8(kUnitLocks) & kMicLockBit);
  if (auto* b = FindControl<CCheckBoxUI>(QStringLiteral("syt_chk_phone_lock")))
    b->SetCheck(c.U8(kUnitLocks) & kPhoneLockBit);
  for (const SwitchSetting& s : kSwitches)
    if (auto* b = FindControl<CCheckBoxUI>(Name(s.name))) b->SetCheck(c.U8(s.offset) != 0);
}

void CSystemSetting::FillEdits() {
  const char* const prefixes[] = {"syt_edt_net_ip",  "syt_edt_net_gateway", "syt_edt_net_mask",
                                  "syt_edt_net_dns", "syt_edt_time_ip",     "syt_edt_mac_addr"};
  for (const char* p : prefixes) {
    for (int i = 0; i < 6; ++i) {
      const QString name = QStringLiteral("%1%2").arg(QLatin1String(p)).arg(i);
      int index = 0;
      const EditGroup* group = GroupOf(name, &index);
      auto* edit = FindControl<CEditUI>(name);
      if (!group || !edit) continue;
      const bool hex = group->range.base == 16;  // the MAC address: hexadecimal pairs
      edit->SetNumberOnly(!hex);
      edit->SetMaxChar(hex ? 2 : 3);
      edit->SetText(rangeinput::Format(group->range, StoredValue(*group, index)));
      // The bytes of one address share a tooltip: each is told apart for screen readers.
      edit->setAccessibleName(QStringLiteral("%1 %2").arg(edit->toolTip()).arg(index + 1));
    }
  }
  const struct {
    const char* name;
    int maxChar;
  } singles[] = {{"syt_edt_upd_port", 5}, {"sytEdtAutoOffTime", 3}, {"sytEdtTimeOffTime", 3}};
  for (const auto& s : singles) {
    const EditGroup* group = GroupOf(Name(s.name), nullptr);
    auto* edit = FindControl<CEditUI>(Name(s.name));
    if (!group || !edit) continue;
    edit->SetNumberOnly(true);
    edit->SetMaxChar(s.maxChar);
    edit->SetText(rangeinput::Format(group->range, StoredValue(*group, 0)));
  }
  for (const auto& pair : kPasswordEdits)
    for (const char* name : pair)
      if (auto* edit = FindControl<CEditUI>(Name(name))) {
        edit->SetPasswordMode(true);
        edit->SetText({});
      }
}

// The microphone commands need one unit, so both buttons are off while "all units" is selected. It
// must run after each change of settingsUnit.
void CSystemSetting::UpdateMicButtons() {
  const bool single = SelectedUnit() != 0;
  for (const char* name : {"syt_btn_open_mic", "syt_btn_close_mic"})
    if (CControlUI* b = FindControl(Name(name))) b->SetEnabled(single);
}

// --- Sending ----------------------------------------------------------------------------------

void CSystemSetting::Refill(const std::function<void()>& change) {
  // The former state is put back rather than false, so a call made inside Fill would not switch
  // the handlers on too early.
  const bool was = filling_;
  filling_ = true;  // putting a control back is not the operator's change
  change();
  filling_ = was;
}

bool CSystemSetting::Send(const uint8_t* frame, int len, std::function<void(bool)> done,
                          const char* textKey) {
  IMainFrame* main = GetMainFrame();
  if (main == nullptr || len <= 0) {
    if (done) done(false);
    return false;
  }
  if (CLiveSession* session = main->Session())
    return session->Send(GetText(QString::fromLatin1(textKey)), frame, len, std::move(done));
  const bool ok = main->SendChecked(frame, len, nullptr, -1) > 0;
  if (done) done(ok);
  return ok;
}

bool CSystemSetting::SendUnitSetting(uint8_t item, uint8_t value, std::function<void(bool)> done) {
  uint8_t cmd[zelproto::kMaxFrameBytes];
  return Send(cmd, zelcmd::BuildUnitSetting(cmd, uint16_t(SelectedUnit()), item, value),
              std::move(done));
}

// --- Notifications ----------------------------------------------------------------------------

void CSystemSetting::OnValueChanged(TNotifyUI& msg) {
  if (filling_ || !GetMainFrame()) return;
  auto* slider = dynamic_cast<CSliderUI*>(msg.pSender);
  if (!slider) return;
  for (const SliderSetting& s : kSliders) {
    if (msg.sSenderName != QLatin1String(s.slider)) continue;
    // The clamp keeps the value within the slider's range and makes the narrowing to one byte
    // lossless as long as max is at most 255.
    const uint8_t v = uint8_t(std::clamp(slider->GetValue(), 0, s.max));
    _tagPar& par = GetMainFrame()->Par();
    par.center.SetU8(s.offset, v);
    if (auto* label = FindControl<CLabelUI>(Name(s.label))) label->SetText(QString::number(v));
    // The three volumes are also kept per unit. With "all units" every entry of the table takes
    // the value; with a single unit only its own entry does, and an address beyond the table is
    // left out.
    if (s.audioByte >= 0) {
      const int unit = SelectedUnit();
      if (unit == 0) {
        for (auto& entry : par.audio) entry[s.audioByte] = v;
      } else if (unit < kUnitTableEntries) {
        par.audio[unit][s.audioByte] = v;
      }
    }
    // Rows with an item number are unit settings; the row with -1 is the central unit's own
    // display and uses a different command.
    if (s.item >= 0) {
      SendUnitSetting(uint8_t(s.item), v);
    } else {
      uint8_t cmd[zelproto::kMaxFrameBytes];
      Send(cmd, zelcmd::BuildDisplaySetting(cmd, kDisplayBrightness, v));
    }
    return;
  }
}

void CSystemSetting::OnItemSelect(TNotifyUI& msg) {
  if (filling_ || !GetMainFrame()) return;
  auto* combo = dynamic_cast<CComboUI*>(msg.pSender);
  if (!combo) return;
  const int index = combo->GetCurSel();
  if (index < 0) return;
  if (msg.sSenderName == QLatin1String("syt_cob_unit_sel")) {
    GetMainFrame()->Par().settingsUnit = uint16_t(combo->GetItemUserData(index).toInt());
    UpdateMicButtons();
    return;
  }
  for (const ComboSetting& s : kCombos) {
    if (msg.sSenderName != QLatin1String(s.name)) continue;
    IMainFrame* frame = GetMainFrame();
    _tagCenterPar& c = frame->Par().center;
    const uint8_t old = c.U8(s.offset);
    const uint8_t v = uint8_t(index);
    c.SetU8(s.offset, v);
    QPointer<CSystemSetting> self(this);
    QPointer<CComboUI> list(combo);
    const std::size_t offset = s.offset;
    auto done = [self, list, frame, offset, old, v](bool ok) {
      // Unless a later choice in the list is on its way, it goes back to what the unit has.
      _tagCenterPar& copy = frame->Par().center;
      if (ok || copy.U8(offset) != v) return;
      copy.SetU8(offset, old);
      if (self == nullptr) return;
      if (list) self->Refill([&] { list->SelectItem(old < list->GetCount() ? old : -1); });
      ShowResult(self, false);
    };
    uint8_t cmd[zelproto::kMaxFrameBytes];
    switch (s.command) {
      case kComboUnitItem:
        SendUnitSetting(s.item, v, done);
        break;
      case kComboCenterBacklight:
        Send(cmd, zelcmd::BuildDisplaySetting(cmd, kDisplayBacklight, v), done);
        break;
      case kComboTimeFormat:
        Send(cmd, zelcmd::BuildTimeFormat(cmd, v), done);
        break;
      case kComboDateFormat:
        Send(cmd, zelcmd::BuildDateFormat(cmd, v), done);
        break;
      case kComboLanguage:
        Send(cmd, zelcmd::BuildLanguage(cmd, v), done);
        break;
      case kComboBaud:
        Send(cmd, zelcmd::BuildSerialBaud(cmd, v), done);
        break;
    }
    return;
  }
}

void CSystemSetting::OnSelectChanged(TNotifyUI& msg) {
  if (filling_ || !GetMainFrame()) return;
  auto* box = dynamic_cast<CCheckBoxUI*>(msg.pSender);
  if (!box) return;
  IMainFrame* frame = GetMainFrame();
  _tagCenterPar& c = frame->Par().center;
  const bool on = box->GetCheck();
  const QString& n = msg.sSenderName;
  QPointer<CSystemSetting> self(this);
  QPointer<CCheckBoxUI> check(box);
  if (n == QLatin1String("syt_chk_mic_lock") || n == QLatin1String("syt_chk_phone_lock")) {
    const bool mic = n == QLatin1String("syt_chk_mic_lock");
    const uint8_t bit = mic ? kMicLockBit : kPhoneLockBit;
    if (((c.U8(kUnitLocks) & bit) != 0) == on) return;  // only a real change is sent
    const auto setBit = [frame, bit](bool value) {
      _tagCenterPar& copy = frame->Par().center;
      const uint8_t locks = copy.U8(kUnitLocks);
      copy.SetU8(kUnitLocks, uint8_t(value ? (locks | bit) : (locks & ~bit)));
    };
    setBit(on);
    SendUnitSetting(mic ? kItemMicLock : kItemPhoneLock, on ? 1 : 0,
                    [self, check, frame, bit, on, setBit](bool ok) {
                      // Only this lock's bit goes back, unless a later click is on its way.
                      if (ok || ((frame->Par().center.U8(kUnitLocks) & bit) != 0) != on) return;
                      setBit(!on);
                      if (self == nullptr) return;
                      if (check) self->Refill([&] { check->SetCheck(!on); });
                      ShowResult(self, false);
                    });
    return;
  }
  uint8_t cmd[zelproto::kMaxFrameBytes];
  for (const SwitchSetting& s : kSwitches) {
    if (n != QLatin1String(s.name)) continue;
    const uint8_t old = c.U8(s.offset);
    const uint8_t now = on ? 1 : 0;
    c.SetU8(s.offset, now);
    const std::size_t offset = s.offset;
    auto done = [self, check, frame, offset, old, now](bool ok) {
      _tagCenterPar& copy = frame->Par().center;
      if (ok || copy.U8(offset) != now) return;  // taken, or a later click is on its way
      copy.SetU8(offset, old);
      if (self == nullptr) return;
      if (check) self->Refill([&] { check->SetCheck(old != 0); });
      ShowResult(self, false);
    };
    int len;
    if (s.offset == CenterParOffsets::kDhcp)
      len = zelcmd::BuildNetIdentitySwitch(cmd, zelcmd::kNetDhcp, on);
    else if (s.offset == CenterParOffsets::kAutoDns)
      len = zelcmd::BuildNetIdentitySwitch(cmd, zelcmd::kNetAutoDns, on);
    else
      len = zelcmd::BuildAutoTimeUpdate(cmd, on);
    Send(cmd, len, done);
    return;
  }
}

void CSystemSetting::OnTextChanged(TNotifyUI& msg) {
  if (filling_ || !GetMainFrame()) return;
  auto* edit = dynamic_cast<CEditUI*>(msg.pSender);
  if (!edit) return;
  // Password fields belong to no edit group and have a length limit instead of a number range, so
  // they are tested first.
  for (const auto& pair : kPasswordEdits)
    for (const char* name : pair)
      if (msg.sSenderName == QLatin1String(name)) return PasswordTyped(edit);
  int index = 0;
  const EditGroup* group = GroupOf(msg.sSenderName, &index);
  if (!group) return;
  // Stored and sent when editing ends; what can no longer become valid is refused now.
  if (rangeinput::WhileTyping(edit->GetText(), group->range) == rangeinput::Verdict::Refused)
    rangeinput::Refuse(this, edit, group->range, StoredValue(*group, index));
}

void CSystemSetting::PasswordTyped(CEditUI* edit) {
  const QString text = edit->GetText();
  const QString fitted = FitPassword(text);
  // Also ends the nested call if writing the shortened text raises "textchanged" again: shortened
  // text already fits, so the message appears once.
  if (fitted == text) return;
  edit->SetText(fitted);
  CToolkit::Dialogs().MessageBox(
      this, GetText(QStringLiteral("strPassLenTips")) + QStringLiteral(" %1").arg(kPasswordBytes),
      GetText(QString::fromLatin1(msgkey::kTips)), MsgButtons::Ok, MsgIcon::Information);
}

void CSystemSetting::OnClick(TNotifyUI& msg) {
  const QString& n = msg.sSenderName;
  if (n == QLatin1String("syt_btn_sys_change"))
    ChangePassword(0);
  else if (n == QLatin1String("syt_btn_use_change"))
    ChangePassword(1);
  else if (n == QLatin1String("syt_btn_net_change"))
    ChangePassword(2);
  else if (n == QLatin1String("syt_btn_syctm"))
    SyncClock();
  else if (n == QLatin1String("syt_btn_open_mic"))
    SwitchMicrophone(true);
  else if (n == QLatin1String("syt_btn_close_mic"))
    SwitchMicrophone(false);
  else if (n == QLatin1String("syt_btn_savepar"))
    SaveGroup();
  else if (n == QLatin1String("syt_btn_loadpar"))
    LoadGroup();
  else if (n == QLatin1String("syt_btn_savepar1"))
    ExportParameters();
  else if (n == QLatin1String("syt_btn_loadpar1"))
    ImportParameters();
  else
    CWorkWindow::OnClick(msg);
}

// --- Buttons ----------------------------------------------------------------------------------

bool CSystemSetting::ChangePassword(int kind) {
  if (kind < 0 || kind > 2 || !GetMainFrame()) return false;
  auto* oldEdit = FindControl<CEditUI>(Name(kPasswordEdits[kind][0]));
  auto* newEdit = FindControl<CEditUI>(Name(kPasswordEdits[kind][1]));
  const QString newPassword = newEdit ? FitPassword(newEdit->GetText()) : QString();
  uint8_t oldField[kPasswordBytes], newField[kPasswordBytes];
  PasswordField(oldEdit ? oldEdit->GetText() : QString(), oldField);
  PasswordField(newPassword, newField);
  uint8_t cmd[zelproto::kMaxFrameBytes];
  IMainFrame* frame = GetMainFrame();
  QPointer<CSystemSetting> self(this);
  QPointer<CEditUI> oldBox(oldEdit), newBox(newEdit);
  return Send(cmd, zelcmd::BuildChangePassword(cmd, uint8_t(kind), oldField, newField),
              [self, frame, kind, newPassword, oldBox, newBox](bool ok) {
                if (ok) {
                  // The network key the next login offers follows the central unit's, when it
                  // is remembered.
                  _tagPar& par = frame->Par();
                  if (kind == 2 && par.rememberPassword)
                    StoreScrambled(par.netPassword, newPassword.toStdU16String());
                  if (oldBox) oldBox->SetText({});
                  if (newBox) newBox->SetText({});
                }
                if (self) ShowResult(self, ok);
              });
}

bool CSystemSetting::SyncClock() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  uint8_t cmd[zelproto::kMaxFrameBytes];
  QPointer<CSystemSetting> self(this);
  return Send(cmd,
              zelcmd::BuildSetClock(cmd, uint16_t(d.year()), uint8_t(d.month()), uint8_t(d.day()),
                                    uint8_t(t.hour()), uint8_t(t.minute()), uint8_t(t.second())),
              [self](bool ok) {
                if (self) ShowResult(self, ok);
              });
}

bool CSystemSetting::SwitchMicrophone(bool open) {
  const int unit = SelectedUnit();
  if (unit == 0) return false;  // one unit only: "all" has its own button in the meeting window
  uint8_t cmd[zelproto::kMaxFrameBytes];
  QPointer<CSystemSetting> self(this);
  return Send(cmd, zelcmd::BuildOpenMic(cmd, open, uint16_t(unit)), [self](bool ok) {
    if (!ok && self) ShowResult(self, false);
  });
}

bool CSystemSetting::SaveGroup() {
  auto* save = FindControl<CComboUI>(QStringLiteral("syt_cob_save_group"));
  const int entry = save ? save->GetCurSel() : -1;
  if (entry < 0) return false;
  uint8_t cmd[zelproto::kMaxFrameBytes];
  QPointer<CSystemSetting> self(this);
  return Send(
      cmd, zelcmd::BuildStoreGroup(cmd, uint8_t(entry + 1)),
      [self](bool ok) {
        if (self) ShowResult(self, ok);
      },
      "session_txt_param_group");
}

bool CSystemSetting::LoadGroup() {
  // The load list: the skin's first entry (the factory settings), then the groups 1..5.
  auto* load = FindControl<CComboUI>(QStringLiteral("syt_cob_load_group"));
  const int entry = load ? load->GetCurSel() : -1;
  if (entry < 0) return false;
  if (ShowMessage(this, QStringLiteral("strExecResetAck"), QString::fromLatin1(msgkey::kWarn),
                  MsgButtons::OkCancel, MsgIcon::Question) != IDOK)
    return false;
  const uint8_t group = entry == 0 ? kFactoryGroup : uint8_t(entry);
  uint8_t cmd[zelproto::kMaxFrameBytes];
  QPointer<CSystemSetting> self(this);
  return Send(
      cmd, zelcmd::BuildLoadGroup(cmd, group),
      [self](bool ok) {
        if (self) ShowResult(self, ok);
        // The central unit holds other parameters now: the next login reads them.
        if (ok) RestartProgram();
      },
      "session_txt_param_group");
}

bool CSystemSetting::ExportParameters() { return ExportCenterParameters(this); }

int CSystemSetting::ImportParameters() {
  const int result = ImportCenterParameters(this);
  if (result == kImportFailed) Fill();  // the copy now holds what the central unit holds
  return result;
}
