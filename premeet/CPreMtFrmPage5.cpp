/*
 * Edits one sign-in item: record_ is put into the controls, and ticks, texts, colours and fonts
 * are collected back into it, while CPreMtFrmPageComm handles storing, the item list and the
 * buttons and calls the overrides here. Seat rows combine the chosen meeting agenda with
 * record_->expected, and CollectControls writes the ticks back by unit address. Input arrives in
 * Notify, passes through TicksChanged or TotalTyped where it affects the counts, and ends in
 * FieldChanged. quiet_ is raised while rows or a record are put on screen, so that this is not
 * taken for the operator's input.
 */
#include "premeet/CPreMtFrmPage5.h"

#include "app/IProjection.h"
#include "app/ShowMessage.h"
#include "app/controls/CListExUI.h"
#include "app/controls/CListTextElementExUI.h"
#include "comm/WindowMessages.h"
#include "premeet/AgendaCounts.h"
#include "premeet/AgendaFields.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/CToolkit.h"
#include "toolkit/TNotifyUI.h"

using namespace agendafields;

namespace {
constexpr const char* kTotal = "signin_edt_total_yingdao";
constexpr const char* kFixed = "signin_chk_mode_isnoseat";
// The position is the value of showType: with showType 1, ShowRecord checks
// signin_opt_show_type_pie, and CollectControls stores the index of the checked option. Reordering
// the names would change how stored items look.
constexpr const char* kShowTypes[] = {"signin_opt_show_type_char", "signin_opt_show_type_pie",
                                      "signin_opt_show_type_pile"};
constexpr FontControls kTitleFont{"signin_tile_cob_font", "signin_tile_edt_font_size",
                                  "signin_tile_chk_isbold"};
constexpr FontControls kTextFont{"signin_char_cob_font", "signin_char_edt_font_size",
                                 "signin_char_chk_isbold"};
// Field controls enabled while editing (the serial edit and the expected total have rules).
constexpr const char* kFields[] = {"signin_edt_meet_name",      "signin_cob_src_seat",
                                   "signin_seats_setting",      kFixed,
                                   "signin_redt_tile",          "signin_opt_show_type_char",
                                   "signin_opt_show_type_pie",  "signin_opt_show_type_pile",
                                   "signin_edt_yingdao",        "signin_edt_yidao",
                                   "signin_edt_weidao",         "signin_tile_cob_font",
                                   "signin_tile_edt_font_size", "signin_tile_chk_isbold",
                                   "signin_char_cob_font",      "signin_char_edt_font_size",
                                   "signin_char_chk_isbold",    "signin_edt_upspare",
                                   "signin_edt_downspare",      "signin_btn_bkcolor",
                                   "signin_btn_tilecolor",      "signin_btn_charcolor",
                                   "signin_bta_yingdao_color",  "signin_btn_yidao_color",
                                   "signin_btn_weidao_color"};
// Ties a colour button and the label showing its colour to a record field. Notify, ShowRecord and
// CollectControls walk kColours, so a further colour needs a row there, and its button in kFields
// to follow the edit state.
struct ColourPair {
  const char* button;
  const char* label;
  LeU32 _tagSignAgendar::*field;
};
constexpr ColourPair kColours[] = {
    {"signin_btn_bkcolor", "signin_lba_bkcolor", &_tagSignAgendar::backColour},
    {"signin_btn_tilecolor", "signin_lba_tilecolor", &_tagSignAgendar::titleColour},
    {"signin_btn_charcolor", "signin_lba_charcolor", &_tagSignAgendar::textColour},
    {"signin_bta_yingdao_color", "signin_lba_yingdao_color", &_tagSignAgendar::expectedColour},
    {"signin_btn_yidao_color", "signin_lba_yidao_color", &_tagSignAgendar::signedColour},
    {"signin_btn_weidao_color", "signin_lba_weidao_color", &_tagSignAgendar::absentColour},
};
}  // namespace

CPreMtFrmPage5::CPreMtFrmPage5(CSkinWindow& window)
    : CPreMtFrmTablePage(window, kSignIn, "signin_list_schedule", "signin_edt_sn") {}

uint32_t CPreMtFrmPage5::StateMessage() const { return UM_SIGN_ITEM_STATE; }
uint32_t CPreMtFrmPage5::ListChangedMessage() const { return UM_SIGN_ITEMS_CHANGED; }

QString CPreMtFrmPage5::ColumnText(int column) const {
  return column == 1 ? MemberText(record_->description) : CPreMtFrmPageComm::ColumnText(column);
}

// The page's own controls are filled first. The base Initialize then fills the item list and locks
// the fields until an add or edit opens them.
void CPreMtFrmPage5::Initialize() {
  seats_ = window_.FindControl<CListExUI>(QStringLiteral("signin_seats_setting"));
  source_ = window_.FindControl<CComboUI>(QStringLiteral("signin_cob_src_seat"));
  if (Db()) FillMeetingChoice(source_, *Db(), {});
  if (source_ && source_->GetCount() > 0) {
    // Keeps the preselection from coming back as a change; the FillSeats call below builds the
    // rows for it.
    const QSignalBlocker block(source_);
    source_->setCurrentIndex(0);
  }
  FillSeats();
  CPreMtFrmPageComm::Initialize();
}

CListTextElementExUI* CPreMtFrmPage5::SeatRow(int index) const {
  return seats_ ? dynamic_cast<CListTextElementExUI*>(seats_->GetItemAt(index)) : nullptr;
}

int CPreMtFrmPage5::TickedSeats() const {
  int n = 0;
  for (int i = 0; seats_ && i < seats_->GetCount(); ++i)
    if (const CListTextElementExUI* row = SeatRow(i); row && row->IsChecked(0)) ++n;
  return n;
}

// Takes the seats from the chosen agenda, or from the frame's default agenda when nothing is
// chosen or the load fails. Ticks come from record_->expected and not from the rows being removed,
// so CollectControls has to run first where uncollected ticks must survive, as in SeatsChanged.
void CPreMtFrmPage5::FillSeats() {
  IMainFrame* frame = Frame();
  if (!seats_ || !frame) return;
  // Add calls this with quiet_ already raised and relies on it still being raised afterwards.
  const bool was = quiet_;
  quiet_ = true;
  seats_->RemoveAll();
  // chosen owns the loaded agenda and has to live as long as agenda points to it, through the loop
  // below.
  auto chosen = NewRecord<_tagMeetAgendar>();
  const QString serial = ChosenSerial(source_);
  const _tagMeetAgendar* agenda = &frame->Par().defaultAgenda;
  if (!serial.isEmpty() && Db()->Meetings().Load(U16(serial), *chosen)) agenda = chosen.get();
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    const _tagUnitSlot& slot = agenda->slots[a];
    // Skipped slots make a row's index differ from its unit address: with slots 1, 2 and 4 in use,
    // rows 0, 1 and 2 stand for 1, 2 and 4. The address is therefore kept in the tag, read by
    // TicksChanged, and in column 1, read by CollectControls.
    if (slot.seat.label.Empty() || slot.seat.address == 0) continue;
    auto* row = CListTextElementExUI::Create(&window_);
    seats_->Add(row);
    row->SetTag(uintptr_t(a));
    row->SetText(0, MemberText(slot.seat.label));
    row->SetText(1, QString::number(a));
    row->SetText(2, MemberText(slot.member.name));
    const bool available = agendacounts::IsAvailable(frame->Par(), frame->Npar(), a);
    // An unavailable unit is shown unticked even if the record expects it, and the next
    // CollectControls stores 0 for it.
    row->SetCheck(0, available && record_->expected[a] != 0);
    row->SetEnabled(available);
  }
  quiet_ = was;
}

// Without a fixed total the edit takes the number of ticks. A fixed total is merely capped by
// them: with 8 ticks, 10 becomes 8 while 5 stays 5.
void CPreMtFrmPage5::UpdateTotal() {
  const int n = TickedSeats();
  if (!IsChecked(window_, kFixed)) {
    SetTextOf(window_, kTotal, QString::number(n));
  } else if (NumberOf(window_, kTotal) > n) {
    SetTextOf(window_, kTotal, QString::number(n));
  }
}

void CPreMtFrmPage5::TicksChanged() {
  IMainFrame* frame = Frame();
  for (int i = 0; frame && seats_ && i < seats_->GetCount(); ++i) {
    CListTextElementExUI* row = SeatRow(i);
    if (row && row->IsChecked(0) &&
        !agendacounts::IsAvailable(frame->Par(), frame->Npar(), int(row->GetTag())))
      row->SetCheck(0, false);
  }
  // Counted after the loop, so that ticks taken back there no longer add to the total.
  UpdateTotal();
  FieldChanged();
}

// A fixed total may not exceed the ticked seats. With 12 ticks, a typed 15 brings the error,
// UpdateTotal puts 12 back, and the text is selected so that the next digit replaces it.
void CPreMtFrmPage5::TotalTyped() {
  if (quiet_) return;
  if (IsChecked(window_, kFixed) && NumberOf(window_, kTotal) > TickedSeats()) {
    ShowMessage(&window_, QStringLiteral("strBigRightTotalNum"),
                QString::fromLatin1(msgkey::kError), MsgButtons::Ok, MsgIcon::Error);
    UpdateTotal();
    if (auto* edit = window_.FindControl<CEditUI>(QString::fromLatin1(kTotal))) {
      edit->setFocus();
      edit->selectAll();
    }
  }
  FieldChanged();
}

// The record is not blanked: title, labels, colours and fonts carry over from the item last shown,
// while serial, results, ticks and the fixed choice start afresh.
void CPreMtFrmPage5::Add() {
  // Tested here too, because the base Add just returns during an edit and the lines after it would
  // then wipe the record being edited.
  if (editing_) return;
  CPreMtFrmPageComm::Add();
  ClearResult();
  record_->sn.Clear();
  // FillSeats tests for non-zero, so this ticks the available seats; CollectControls later
  // replaces the value with 1 or 0.
  for (auto& e : record_->expected) e = 0xFFFF;
  quiet_ = true;
  if (serialEdit_) serialEdit_->SetText({});
  // Every seat that can sign in; a unit that is not available is never ticked.
  FillSeats();
  SetChecked(window_, kFixed, false);
  UpdateTotal();
  quiet_ = false;
}

void CPreMtFrmPage5::ClearResult() {
  record_->lastSigned = 0;
  for (auto& v : record_->liveSigned) v = 0;
  for (auto& v : record_->finalSigned) v = 0;
}

// Save calls this before anything is collected, so the edit is read and not record_. Refusing 0
// covers an unfixed total without ticks as well as a typed 0.
bool CPreMtFrmPage5::BeforeSave() {
  if (NumberOf(window_, kTotal) == 0) {
    Error("strSignNumIsZero");
    return false;
  }
  return true;
}

// The base raises quiet_ around this call, so filling the controls does not mark the item as
// modified.
void CPreMtFrmPage5::ShowRecord() {
  _tagSignAgendar& r = *record_;
  if (serialEdit_) serialEdit_->SetText(MemberText(r.sn));
  SetTextOf(window_, "signin_edt_meet_name", MemberText(r.description));
  // Must precede FillSeats, which reads the choice. An item without a seat source leaves the
  // choice as it is.
  if (source_ && !r.seatSource.Empty()) SelectSerial(source_, MemberText(r.seatSource));
  FillSeats();
  for (int i = 0; i < 3; ++i) SetChecked(window_, kShowTypes[i], r.showType == i);
  for (const ColourPair& c : kColours) SetLabelColour(window_, c.label, r.*c.field);
  SetTextOf(window_, "signin_redt_tile", MemberText(r.title));
  SetTextOf(window_, "signin_edt_yingdao", MemberText(r.expectedLabel));
  SetTextOf(window_, "signin_edt_yidao", MemberText(r.signedLabel));
  SetTextOf(window_, "signin_edt_weidao", MemberText(r.absentLabel));
  ShowFont(window_, kTitleFont, r.titleFont);
  ShowFont(window_, kTextFont, r.textFont);
  SetChecked(window_, kFixed, r.fixedExpected != 0);
  SetTextOf(window_, kTotal, QString::number(int(r.expectedTotal)));
  SetTextOf(window_, "signin_edt_upspare", QString::number(int(r.topSpare)));
  SetTextOf(window_, "signin_edt_downspare", QString::number(int(r.bottomSpare)));
  Enable(window_, kTotal, editing_ && r.fixedExpected != 0);
}

void CPreMtFrmPage5::CollectControls() {
  _tagSignAgendar& r = *record_;
  if (serialEdit_) SetMemberText(r.sn, serialEdit_->GetText().trimmed());
  SetMemberText(r.description, TextOf(window_, "signin_edt_meet_name"));
  SetMemberText(r.seatSource, ChosenSerial(source_));
  // Addresses without a row must end up as 0; otherwise ticks from a previously chosen agenda
  // would remain.
  for (auto& e : r.expected) e = 0;
  for (int i = 0; seats_ && i < seats_->GetCount(); ++i)
    if (const CListTextElementExUI* row = SeatRow(i)) {
      const int a = row->GetText(1).toInt();
      if (a >= 1 && a <= kMaxUnitAddress) r.expected[a] = row->IsChecked(0) ? 1 : 0;
    }
  for (int i = 0; i < 3; ++i)
    if (IsChecked(window_, kShowTypes[i])) r.showType = uint8_t(i);
  // Colours are read back from the labels, which is why PickColour updates the label along with
  // the field.
  for (const ColourPair& c : kColours) r.*c.field = LabelColour(window_, c.label);
  SetMemberText(r.title, TextOf(window_, "signin_redt_tile"));
  SetMemberText(r.expectedLabel, TextOf(window_, "signin_edt_yingdao"));
  SetMemberText(r.signedLabel, TextOf(window_, "signin_edt_yidao"));
  SetMemberText(r.absentLabel, TextOf(window_, "signin_edt_weidao"));
  CollectFont(window_, kTitleFont, r.titleFont);
  CollectFont(window_, kTextFont, r.textFont);
  r.fixedExpected = IsChecked(window_, kFixed) ? 1 : 0;
  r.expectedTotal = uint16_t(NumberOf(window_, kTotal));
  r.topSpare = uint16_t(NumberOf(window_, "signin_edt_upspare"));
  r.bottomSpare = uint16_t(NumberOf(window_, "signin_edt_downspare"));
}

void CPreMtFrmPage5::EnableFields(bool on, bool serialToo) {
  for (const char* name : kFields) Enable(window_, name, on);
  if (serialEdit_) serialEdit_->SetEnabled(on && serialToo);
  Enable(window_, kTotal, on && IsChecked(window_, kFixed));
}

// field refers into record_, so a chosen colour is in the record at once, before any collecting. A
// cancelled dialog changes nothing.
void CPreMtFrmPage5::PickColour(const char* label, LeU32& field) {
  const auto chosen = CToolkit::Dialogs().GetColor(&window_, ToColor(field), Text("ag_colour"));
  if (!chosen) return;
  field = FromColor(*chosen);
  SetLabelColour(window_, label, field);
  FieldChanged();
}

// Unsaved changes are collected so that the projection shows them, but nothing is stored. With 40
// expected sign-ins the counts passed are 40, 0 and 40.
void CPreMtFrmPage5::Preview() {
  IMainFrame* frame = Frame();
  if (!frame) return;
  if (modified_) CollectControls();
  const int expected = agendacounts::ExpectedSignIns(*record_, frame->Par(), frame->Npar());
  if (IProjection* projection = frame->Projection())
    projection->ProjectSignIn(*record_, expected, 0, expected, true);
}

void CPreMtFrmPage5::SeatsChanged() {
  if (!editing_)
    FillSeats();
  else {
    // Keep the operator's ticks across the refill.
    CollectControls();
    FillSeats();
  }
}

void CPreMtFrmPage5::MeetingsChanged() {
  if (!Db()) return;
  const QString keep = ChosenSerial(source_);
  FillMeetingChoice(source_, *Db(), keep);
}

// The order of the tests matters: the seat list, the fixed box and the total edit also have names
// starting with signin_, and the general test near the end would treat them as plain fields and
// bypass the count rules.
bool CPreMtFrmPage5::Notify(TNotifyUI& msg) {
  const QString& type = msg.sType;
  const QString& name = msg.sSenderName;
  if (seats_ && (msg.pSender == static_cast<CControlUI*>(seats_) ||
                 (type == QLatin1String("itemclick") && msg.pSender &&
                  seats_->GetItemIndex(msg.pSender) >= 0))) {
    if (type == QLatin1String("selectchanged") || type == QLatin1String("itemclick")) {
      if (!quiet_ && editing_) TicksChanged();
      return true;
    }
    // Selecting a seat row changes no data; it is consumed here so that the general signin_ test
    // does not count it as a change.
    return type == QLatin1String("itemselect");
  }
  if (type == QLatin1String("click")) {
    for (const ColourPair& c : kColours)
      if (name == QLatin1String(c.button)) {
        PickColour(c.label, record_.get()->*c.field);
        return true;
      }
    if (name == QLatin1String("signin_bta_projection_out")) {
      Preview();
      return true;
    }
  }
  if (type == QLatin1String("itemselect") && msg.pSender == static_cast<CControlUI*>(source_)) {
    if (!quiet_) {
      FillSeats();
      if (editing_) TicksChanged();
    }
    return true;
  }
  if (type == QLatin1String("selectchanged") && name == QLatin1String(kFixed)) {
    if (!quiet_ && editing_) {
      Enable(window_, kTotal, IsChecked(window_, kFixed));
      UpdateTotal();
      FieldChanged();
    }
    return true;
  }
  if (type == QLatin1String("textchanged") && name == QLatin1String(kTotal)) {
    TotalTyped();
    return true;
  }
  // The item list is excepted so that its messages reach the base Notify, which loads the selected
  // item.
  if ((type == QLatin1String("textchanged") || type == QLatin1String("selectchanged") ||
       type == QLatin1String("itemselect")) &&
      name.startsWith(QLatin1String("signin_")) && name != QLatin1String("signin_list_schedule")) {
    FieldChanged();
    return true;
  }
  return CPreMtFrmPageComm::Notify(msg);
}
