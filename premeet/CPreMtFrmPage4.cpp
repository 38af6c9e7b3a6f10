/*
 * Moves a vote item between its record and the controls of the page, in both directions. Tables
 * pair control names with record members; ShowRecord walks them to fill the controls and
 * CollectControls walks the same tables to read them back. The item cycle of selecting, adding,
 * editing and saving runs in the base class, which calls the overrides here at its steps. Notify
 * turns control notices into page switches, colour choices, previews or FieldChanged, and hands
 * the rest to the base. The members editing_, modified_ and quiet_ are shared with the base:
 * quiet_ is set while code fills controls, so that this does not count as an edit.
 */
#include "premeet/CPreMtFrmPage4.h"

#include <vector>

#include "app/controls/CListExUI.h"
#include "comm/WindowMessages.h"
#include "data/WorkMode.h"
#include "premeet/AgendaCounts.h"
#include "premeet/AgendaFields.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/CToolkit.h"
#include "toolkit/TNotifyUI.h"

using namespace agendafields;

namespace {
constexpr const char* kTypeResolution = "bill_opt_type_biaojue";
constexpr const char* kTypeElection = "bill_opt_type_xuanju";
constexpr const char* kTypeRating = "bill_opt_type_pingji";
constexpr const char* kTickKey = "bill_opt_tick_type_key";
constexpr const char* kTickSelf = "bill_opt_tick_type_selfdef";
constexpr const char* kVoterTotal = "bill_edt_tick_total";

// The text capacity N is part of the member pointer's type, so texts of different sizes need
// separate arrays. A text added to one of these arrays is both shown and collected without further
// code.
template <std::size_t N>
struct TextField {
  const char* control;
  UText<N> _tagVoteAgendar::*field;
};
constexpr TextField<64> kShortTexts[] = {
    {"bill_edt_name", &_tagVoteAgendar::name},
    {"billing_edt_yingan", &_tagVoteAgendar::expectedLabel},
    {"billing_edt_yian", &_tagVoteAgendar::votedLabel},
    {"billing_edt_weian", &_tagVoteAgendar::notVotedLabel},
    {"billing_edt_tip_text", &_tagVoteAgendar::votingTipText},
};
// Keep votingTitle ahead of resultTitle. A change of billing_redt_tile makes Notify copy its text
// into billed_redt_tile, even while quiet_ is set; in this order ShowRecord writes the stored
// result title last, so it is not replaced by the copy.
constexpr TextField<128> kTitles[] = {
    {"billing_redt_tile", &_tagVoteAgendar::votingTitle},
    {"billed_redt_tile", &_tagVoteAgendar::resultTitle},
    {"billpre_redt_theme", &_tagVoteAgendar::themeTitle},
};
constexpr const char* kThemeText = "billpre_redt_theme_char";

// The label control itself holds the colour being edited: PickColour changes the label, and the
// record member follows in CollectControls.
struct ColourField {
  const char* label;
  LeU32 _tagVoteAgendar::*field;
};
constexpr ColourField kColours[] = {
    {"billing_lba_bkcor", &_tagVoteAgendar::votingBackColour},
    {"billing_lba_tilecor", &_tagVoteAgendar::votingTitleColour},
    {"billing_lba_txtcor", &_tagVoteAgendar::votingTextColour},
    {"billing_lba_yingan_color", &_tagVoteAgendar::expectedColour},
    {"billing_lba_yian_color", &_tagVoteAgendar::votedColour},
    {"billing_lba_weian_color", &_tagVoteAgendar::notVotedColour},
    {"billed_lba_bkcor", &_tagVoteAgendar::resultBackColour},
    {"billed_lba_tilecor", &_tagVoteAgendar::resultTitleColour},
    {"billed_lba_txtcor", &_tagVoteAgendar::resultTextColour},
    {"billpre_lba_bkcor", &_tagVoteAgendar::themeBackColour},
    {"billpre_lba_tilecor", &_tagVoteAgendar::themeTitleColour},
    {"billpre_lba_txtcor", &_tagVoteAgendar::themeTextColour},
};

struct FontField {
  FontControls controls;
  _tagFontSet _tagVoteAgendar::*field;
};
const FontField kFonts[] = {
    {{"billing_cob_tile_font", "billing_edt_tile_size", "billing_chk_tile_bold"},
     &_tagVoteAgendar::votingTitleFont},
    {{"billing_cob_char_font", "billing_edt_char_size", "billing_chk_char_bold"},
     &_tagVoteAgendar::votingTextFont},
    {{"billing_cob_tips_font", "billing_edt_tip_font_size", "billing_chk_tip_font_isbold"},
     &_tagVoteAgendar::votingTipFont},
    {{"billed_tile_cob_font", "billed_tile_edt_font_size", "billed_tile_font_isbold"},
     &_tagVoteAgendar::resultTitleFont},
    {{"billed_char_cob_font", "billed_char_edt_font_size", "billed_char_chk_font_isbold"},
     &_tagVoteAgendar::resultTextFont},
    {{"billpre_cob_tile_font", "billpre_edt_tile_size", "billpre_chk_tile_bold"},
     &_tagVoteAgendar::themeTitleFont},
    {{"billpre_cob_char_font", "billpre_edt_char_size", "billpre_chk_char_bold"},
     &_tagVoteAgendar::themeTextFont},
};

// The flags are stored as 0 or 1; when shown, any value other than 0 counts as ticked.
struct FlagField {
  const char* control;
  uint8_t _tagVoteAgendar::*field;
};
constexpr FlagField kFlags[] = {
    {"billing_chk_type_show_other", &_tagVoteAgendar::showTipPage},
    {"bill_chk_type_vote_mark", &_tagVoteAgendar::namedVote},
    {"bill_chk_type_vote_sign", &_tagVoteAgendar::onlySigned},
    {"bill_chk_type_vote_realtimeshow", &_tagVoteAgendar::liveCounts},
};

// The position in each array is the stored show type, 0 to 2, so reordering the names would change
// the meaning of saved items.
constexpr const char* kVotingShow[] = {"billing_opt_type_show_char", "billing_opt_type_show_wafer",
                                       "billing_opt_type_show_pile"};
constexpr const char* kResultShow[] = {"billed_opt_show_type_char", "billed_opt_show_type_pie",
                                       "billed_opt_show_type_pile"};

// The result slots each vote type fills, by the suffix of their label and colour controls.
const std::vector<const char*>& SlotSuffixes(int type) {
  static const std::vector<const char*> resolution{"agree", "abstain", "oppose", "unpress"};
  static const std::vector<const char*> election{
      "candidate1", "candidate2",        "candidate3",       "candidate4",
      "candidate5", "candidate_abstain", "candidate_unpress"};
  static const std::vector<const char*> rating{"grade1", "grade2", "grade3",
                                               "grade4", "grade5", "grade_unpress"};
  if (type == kVoteElection) return election;
  if (type == kVoteResolution) return resolution;
  return rating;
}
QString SlotEdit(const char* suffix) {
  return QStringLiteral("billed_rut_edt_") + QLatin1String(suffix);
}
QString SlotLabel(const char* suffix) {
  return QStringLiteral("billed_rut_lba_%1_color").arg(QLatin1String(suffix));
}

// The not-pressed slot of a type, where a preview of the result page puts every voter.
int NotPressedSlot(int type) {
  switch (type) {
    case kVoteResolution:
      return 3;
    case kVoteRating:
      return 5;
    case kVoteElection:
      return 6;
    default:
      return 0;
  }
}

// "N--M": the digits at positions 0 and 3.
bool ParseElection(const QString& text, int& candidates, int& selections) {
  if (text.size() < 4 || !text[0].isDigit() || !text[3].isDigit()) return false;
  candidates = text[0].digitValue();
  selections = text[3].digitValue();
  return true;
}
}  // namespace

CPreMtFrmPage4::CPreMtFrmPage4(CSkinWindow& window)
    : CPreMtFrmTablePage(window, kVote, "bill_list_list", "bill_edt_sn") {}

uint32_t CPreMtFrmPage4::StateMessage() const { return UM_VOTE_ITEM_STATE; }
uint32_t CPreMtFrmPage4::ListChangedMessage() const { return UM_VOTE_ITEMS_CHANGED; }

// Column 1 is the item name; the base supplies the serial for column 0 and the state for column 2.
QString CPreMtFrmPage4::ColumnText(int column) const {
  return column == 1 ? MemberText(record_->name) : CPreMtFrmPageComm::ColumnText(column);
}

// Fills the choice lists, lets the base find the item list and serial field and load the rows,
// then shows the resolution page as the starting view.
void CPreMtFrmPage4::Initialize() {
  seatSource_ = window_.FindControl<CComboUI>(QStringLiteral("bill_cob_src_seat"));
  signSource_ = window_.FindControl<CComboUI>(QStringLiteral("bill_cob_key_sign"));
  election_ = window_.FindControl<CComboUI>(QStringLiteral("bill_cob_xuanju_totalsel"));
  if (Db()) {
    FillMeetingChoice(seatSource_, *Db(), {});
    FillSignInChoice(signSource_, *Db(), {});
  }
  if (signSource_ && signSource_->GetCount() > 0) {
    // The blocker keeps this preselection from being signalled as a choice of the operator.
    const QSignalBlocker block(signSource_);
    signSource_->setCurrentIndex(0);
  }
  CPreMtFrmPageComm::Initialize();
  quiet_ = true;
  ShowType(kVoteResolution);
  quiet_ = false;
}

// With no option checked the answer is resolution, the same type Initialize shows first.
int CPreMtFrmPage4::CheckedType() const {
  if (IsChecked(window_, kTypeResolution)) return kVoteResolution;
  if (IsChecked(window_, kTypeElection)) return kVoteElection;
  if (IsChecked(window_, kTypeRating)) return kVoteRating;
  return kVoteResolution;
}

// Switches only the view: the tab page, the election choice and the candidate rows. The record's
// voteType changes later, in CollectControls. Types other than election and resolution go to tab
// 2.
void CPreMtFrmPage4::ShowType(int type) {
  const int page = type == kVoteElection ? 1 : type == kVoteResolution ? 0 : 2;
  if (auto* tabs = window_.FindControl<CTabLayoutUI>(QStringLiteral("rut_switch")))
    tabs->SelectItem(page);
  Enable(window_, "bill_cob_xuanju_totalsel", editing_ && type == kVoteElection);
  if (type == kVoteElection) ApplyElectionChoice();
}

void CPreMtFrmPage4::ApplyElectionChoice() {
  int n = 0, m = 0;
  if (!election_ || !ParseElection(election_->GetText(), n, m)) return;
  // Candidates 1 and 2 have no switch here; only rows 3 to 5 follow the choice. With "4--1", rows
  // 3 and 4 are shown and row 5 is hidden. If the text does not parse, the rows stay as they were.
  for (int c = 3; c <= 5; ++c)
    if (CControlUI* row = window_.FindControl(QStringLiteral("agvote_rut_row_candidate%1").arg(c)))
      row->SetVisible(n >= c);
}

// The voters come either from a sign-in item or from a typed total, so just one of the two
// controls is open, and neither outside an edit. Call this after the tick options or editing_ have
// changed, as it reads both.
void CPreMtFrmPage4::ApplyTickType() {
  const bool key = !IsChecked(window_, kTickSelf);
  Enable(window_, "bill_cob_key_sign", editing_ && key);
  Enable(window_, kVoterTotal, editing_ && !key);
}

// Fills the controls of one type from the shared slots. After a switch of type the new controls
// therefore show the labels and colours stored for the old one, slot by slot.
void CPreMtFrmPage4::ShowResultSlots(int type) {
  const auto& suffixes = SlotSuffixes(type);
  for (std::size_t slot = 0; slot < suffixes.size(); ++slot) {
    if (CControlUI* edit = window_.FindControl(SlotEdit(suffixes[slot])))
      edit->SetText(MemberText(record_->resultLabels[slot]));
    const QByteArray label = SlotLabel(suffixes[slot]).toLatin1();
    SetLabelColour(window_, label.constData(), record_->resultColours[slot]);
  }
}

// Writes only the slots the type uses: a resolution fills 0 to 3 and leaves 4 to 6 as stored.
void CPreMtFrmPage4::CollectResultSlots(int type) {
  const auto& suffixes = SlotSuffixes(type);
  for (std::size_t slot = 0; slot < suffixes.size(); ++slot) {
    if (CControlUI* edit = window_.FindControl(SlotEdit(suffixes[slot])))
      SetMemberText(record_->resultLabels[slot], edit->GetText());
    const QByteArray label = SlotLabel(suffixes[slot]).toLatin1();
    // Without this test a missing label would still overwrite the stored colour with whatever
    // LabelColour returns for it.
    if (window_.FindControl(QString::fromLatin1(label)))
      record_->resultColours[slot] = LabelColour(window_, label.constData());
  }
}

// Does not set quiet_ itself; the base sets it around each of its calls, and a new caller must do
// the same or the filling would count as an edit.
void CPreMtFrmPage4::ShowRecord() {
  _tagVoteAgendar& r = *record_;
  if (serialEdit_) serialEdit_->SetText(MemberText(r.sn));
  for (const auto& t : kShortTexts) SetTextOf(window_, t.control, MemberText(r.*t.field));
  for (const auto& t : kTitles) SetTextOf(window_, t.control, MemberText(r.*t.field));
  SetTextOf(window_, kThemeText, MemberText(r.themeText));
  for (const auto& c : kColours) SetLabelColour(window_, c.label, r.*c.field);
  for (const auto& f : kFonts) ShowFont(window_, f.controls, r.*f.field);
  for (const auto& f : kFlags) SetChecked(window_, f.control, r.*f.field != 0);
  for (int i = 0; i < 3; ++i) {
    SetChecked(window_, kVotingShow[i], r.votingShowType == i);
    SetChecked(window_, kResultShow[i], r.resultShowType == i);
  }
  SelectSerial(seatSource_, MemberText(r.seatSource));
  SelectSerial(signSource_, MemberText(r.signSource));
  if (auto* pass = window_.FindControl<CComboUI>(QStringLiteral("billed_cob_pass_type"))) {
    const QSignalBlocker block(pass);
    // A stored rule beyond the list's entries clears the selection instead of picking a wrong one.
    // CollectControls then skips the rule, so the stored value survives a save.
    pass->setCurrentIndex(int(r.passRule) < pass->GetCount() ? int(r.passRule) : -1);
  }
  // The threshold is shown with two decimals, so 0.5 appears as "0.50".
  SetTextOf(window_, "billed_edt_pass_txt", QString::asprintf("%.2f", double(r.passThreshold)));
  SetTextOf(window_, kVoterTotal, QString::number(int(r.voterTotal)));
  SetTextOf(window_, "bill_edt_upspare", QString::number(int(r.topSpare)));
  SetTextOf(window_, "bill_edt_downspare", QString::number(int(r.bottomSpare)));
  // Maps an unknown stored type to rating, so that the options, the result slots and the tab page
  // agree on one type.
  const int type = r.voteType == kVoteElection     ? kVoteElection
                   : r.voteType == kVoteResolution ? kVoteResolution
                                                   : kVoteRating;
  SetChecked(window_, kTypeResolution, type == kVoteResolution);
  SetChecked(window_, kTypeElection, type == kVoteElection);
  SetChecked(window_, kTypeRating, type == kVoteRating);
  // The text has the form ParseElection reads, such as "5--2". It is set before ShowType, which
  // takes the number of visible candidate rows from this control.
  if (election_)
    SelectExact(election_, QStringLiteral("%1--%2").arg(int(r.candidates)).arg(int(r.selections)));
  ShowResultSlots(type);
  ShowType(type);
  // Only 0 means a typed total; any other stored value shows as the sign-in option and is
  // collected as 1. ApplyTickType comes last because it reads these options.
  SetChecked(window_, kTickKey, r.tickType != 0);
  SetChecked(window_, kTickSelf, r.tickType == 0);
  ApplyTickType();
}

// The counterpart of ShowRecord, writing into record_ without storing it. Where a choice has no
// valid selection, the member keeps its former value: this holds for the show types, the pass rule
// and the candidates and selections.
void CPreMtFrmPage4::CollectControls() {
  _tagVoteAgendar& r = *record_;
  if (serialEdit_) SetMemberText(r.sn, serialEdit_->GetText().trimmed());
  for (const auto& t : kShortTexts) SetMemberText(r.*t.field, TextOf(window_, t.control));
  for (const auto& t : kTitles) SetMemberText(r.*t.field, TextOf(window_, t.control));
  SetMemberText(r.themeText, TextOf(window_, kThemeText));
  for (const auto& c : kColours) r.*c.field = LabelColour(window_, c.label);
  for (const auto& f : kFonts) CollectFont(window_, f.controls, r.*f.field);
  for (const auto& f : kFlags) r.*f.field = IsChecked(window_, f.control) ? 1 : 0;
  for (int i = 0; i < 3; ++i) {
    if (IsChecked(window_, kVotingShow[i])) r.votingShowType = uint8_t(i);
    if (IsChecked(window_, kResultShow[i])) r.resultShowType = uint8_t(i);
  }
  SetMemberText(r.seatSource, ChosenSerial(seatSource_));
  SetMemberText(r.signSource, ChosenSerial(signSource_));
  if (auto* pass = window_.FindControl<CComboUI>(QStringLiteral("billed_cob_pass_type"));
      pass && pass->GetCurSel() >= 0)
    r.passRule = uint8_t(pass->GetCurSel());
  r.passThreshold = TextOf(window_, "billed_edt_pass_txt").trimmed().toDouble();
  r.voterTotal = uint16_t(NumberOf(window_, kVoterTotal));
  r.topSpare = uint16_t(NumberOf(window_, "bill_edt_upspare"));
  r.bottomSpare = uint16_t(NumberOf(window_, "bill_edt_downspare"));
  const int type = CheckedType();
  r.voteType = uint8_t(type);
  int n = 0, m = 0;
  if (election_ && ParseElection(election_->GetText(), n, m)) {
    r.candidates = uint8_t(n);
    r.selections = uint8_t(m);
  }
  // Uses the type just read from the options, so the labels come from the controls the operator
  // sees, not from those of the type stored before.
  CollectResultSlots(type);
  r.tickType = IsChecked(window_, kTickSelf) ? 0 : 1;
}

// Wipes the votes in the record only. The base calls it when a finished item is opened for editing
// and stores the record right afterwards; Add calls it for a new item.
void CPreMtFrmPage4::ClearResult() {
  record_->lastVoted = 0;
  for (auto& k : record_->liveKey) k = 0;
  for (auto& k : record_->finalKey) k = 0;
}

void CPreMtFrmPage4::Add() {
  // The base has the same test, but its early return would not stop the lines below, which would
  // then wipe the result and serial of the item being edited.
  if (editing_) return;
  // The item shown before is the template; its result is not.
  CPreMtFrmPageComm::Add();
  ClearResult();
  // ClearResult leaves the expected count and the mode alone, so a new item has to reset them
  // here. The serial is emptied because the operator must type one that is not in use.
  record_->lastExpected = 0;
  record_->lastMode = zelmode::kModeIdle;
  record_->sn.Clear();
  if (serialEdit_) serialEdit_->SetText({});
}

// Missing seats are named before the base's reason, that nothing has changed yet. The base shows
// this text only while the save button is disabled; the text itself does not disable the button.
QString CPreMtFrmPage4::SaveBlockedReason() const {
  if (IsEditing() && ChosenSerial(seatSource_).isEmpty()) return Text("ag_txt_save_needs_seats");
  return CPreMtFrmPageComm::SaveBlockedReason();
}

// A sign-in item is required only when the voters come from one; with a typed total the choice may
// stay empty.
bool CPreMtFrmPage4::BeforeSave() {
  if (!IsChecked(window_, kTickSelf) && ChosenSerial(signSource_).isEmpty()) {
    Error("strSelOneSignin");
    return false;
  }
  return true;
}

// Opens or closes the fields by name prefix, then corrects the controls that have rules of their
// own. The prefixes are listed singly because "billing_edt_yian", for one, does not begin with
// "bill_".
void CPreMtFrmPage4::EnableFields(bool on, bool serialToo) {
  const QList<QWidget*> all = window_.findChildren<QWidget*>();
  for (QWidget* widget : all) {
    auto* control = dynamic_cast<CControlUI*>(widget);
    if (!control) continue;
    const QString name = widget->objectName();
    // The item list stays out of this so that rows can be selected outside an edit, and the
    // projection buttons because they follow the selection below.
    const bool field =
        (name.startsWith(QLatin1String("bill_")) || name.startsWith(QLatin1String("billing_")) ||
         name.startsWith(QLatin1String("billed_")) || name.startsWith(QLatin1String("billpre_"))) &&
        name != QLatin1String("bill_list_list") && !name.startsWith(QLatin1String("bill_prj_out_"));
    if (field) control->SetEnabled(on);
  }
  // These corrections must follow the loop, which has just given every field the same state. The
  // serial opens only with serialToo, which the base's button handling passes for a new item, so a
  // stored item keeps its serial.
  if (serialEdit_) serialEdit_->SetEnabled(on && serialToo);
  Enable(window_, "bill_cob_xuanju_totalsel", on && CheckedType() == kVoteElection);
  ApplyTickType();
  // A preview needs an item, so the projection buttons work during an edit or with a row selected,
  // whatever the fields' state.
  const bool selected = editing_ || (list_ && list_->GetCurSel() >= 0);
  for (const char* name :
       {"bill_prj_out_proing", "bill_prj_out_end", "bill_prj_out_other", "bill_prj_out_theme"})
    Enable(window_, name, selected);
}

// The button's name leads to its label: "billing_btn_bkcor" becomes "billing_lba_bkcor". A
// cancelled dialog or a button without such a label changes nothing.
void CPreMtFrmPage4::PickColour(const QString& button) {
  QString label = button;
  label.replace(QLatin1String("_btn_"), QLatin1String("_lba_"));
  const QByteArray name = label.toLatin1();
  if (!window_.FindControl(label)) return;
  const auto chosen = CToolkit::Dialogs().GetColor(
      &window_, ToColor(LabelColour(window_, name.constData())), Text("ag_colour"));
  if (!chosen) return;
  SetLabelColour(window_, name.constData(), FromColor(*chosen));
  FieldChanged();
}

void CPreMtFrmPage4::Preview(VotePageKind kind) {
  IMainFrame* frame = Frame();
  IProjection* projection = frame ? frame->Projection() : nullptr;
  if (!projection) return;
  // Takes unsaved changes into the record so that the preview matches the controls; nothing is
  // stored here.
  if (modified_) CollectControls();
  VoteResultSlots data{};
  if (kind == VotePageKind::Voting) {
    if (!ChosenSerial(signSource_).isEmpty()) {
      const int expected = agendacounts::ExpectedVoters(*record_, *Db(), frame->Npar());
      // With 20 expected voters the slots are 20, 0, 20 and then zeros. Without a chosen sign-in
      // item they all stay 0.
      data = {expected, 0, expected, 0, 0, 0, 0};
    }
  } else if (kind == VotePageKind::Result) {
    // A resolution with a total of 30 puts 30 into slot 3 and leaves the others at 0. The tip and
    // theme pages are sent with zeros only.
    data[std::size_t(NotPressedSlot(record_->voteType))] = int(record_->voterTotal);
  }
  projection->ProjectVote(*record_, kind, data, true);
}

// The current choice is read before the refill starts and handed to it, as the list it comes from
// is being rebuilt. SignInsChanged works the same way.
void CPreMtFrmPage4::MeetingsChanged() {
  if (Db()) FillMeetingChoice(seatSource_, *Db(), ChosenSerial(seatSource_));
}

void CPreMtFrmPage4::SignInsChanged() {
  if (Db()) FillSignInChoice(signSource_, *Db(), ChosenSerial(signSource_));
}

// The order of the tests matters: controls with an effect of their own come before the general
// "bill" prefix tests, which would otherwise only report a changed field.
bool CPreMtFrmPage4::Notify(TNotifyUI& msg) {
  const QString& type = msg.sType;
  const QString& name = msg.sSenderName;
  if (type == QLatin1String("click")) {
    if (name.contains(QLatin1String("_btn_")) &&
        (name.startsWith(QLatin1String("billing_")) || name.startsWith(QLatin1String("billed_")) ||
         name.startsWith(QLatin1String("billpre_")))) {
      PickColour(name);
      return true;
    }
    const std::pair<const char*, VotePageKind> previews[] = {
        {"bill_prj_out_proing", VotePageKind::Voting},
        {"bill_prj_out_end", VotePageKind::Result},
        {"bill_prj_out_other", VotePageKind::Tip},
        {"bill_prj_out_theme", VotePageKind::Theme}};
    for (const auto& [button, kind] : previews)
      if (name == QLatin1String(button)) {
        Preview(kind);
        return true;
      }
    // Other clicks end here and do not reach the base, which handles no "click" either.
    return false;
  }
  if (type == QLatin1String("selectchanged")) {
    // While code fills the controls, option and check box notices of this page count as handled,
    // so they neither switch the page nor mark an edit.
    if (quiet_) return name.startsWith(QLatin1String("bill"));
    if (name == QLatin1String(kTypeResolution) || name == QLatin1String(kTypeElection) ||
        name == QLatin1String(kTypeRating)) {
      // Only an option that is now checked switches the page; a notice from one that lost its
      // check just counts as a change.
      if (IsChecked(window_, name.toLatin1().constData())) {
        const int t = CheckedType();
        ShowType(t);
        const bool was = quiet_;
        // Filling the slot controls must not count as further edits. The former value is put back
        // instead of false, so an outer quiet section stays quiet.
        quiet_ = true;
        ShowResultSlots(t);  // the stored slots until the item is saved with this type
        quiet_ = was;
      }
      FieldChanged();
      return true;
    }
    if (name == QLatin1String(kTickKey) || name == QLatin1String(kTickSelf)) {
      ApplyTickType();
      FieldChanged();
      return true;
    }
    // The item list shares the prefix but is left out, since its notices belong to the base, which
    // updates the record buttons from them.
    if (name.startsWith(QLatin1String("bill")) && name != QLatin1String("bill_list_list")) {
      FieldChanged();
      return true;
    }
  }
  // Caught by pointer before the general test below, because the visible candidate rows must
  // follow the new choice.
  if (type == QLatin1String("itemselect") && msg.pSender == static_cast<CControlUI*>(election_)) {
    ApplyElectionChoice();
    FieldChanged();
    return true;
  }
  if (type == QLatin1String("textchanged") && name == QLatin1String("billing_redt_tile")) {
    // The result page title follows the voting page title.
    SetTextOf(window_, "billed_redt_tile", TextOf(window_, "billing_redt_tile"));
    FieldChanged();
    return true;
  }
  if ((type == QLatin1String("textchanged") || type == QLatin1String("itemselect")) &&
      name.startsWith(QLatin1String("bill")) && name != QLatin1String("bill_list_list")) {
    FieldChanged();
    return true;
  }
  return CPreMtFrmPageComm::Notify(msg);
}
