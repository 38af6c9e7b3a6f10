/*
 * Runs the form for one member: moves data between the field controls and record_, keeps a live
 * card preview, and imports, exports and edits the lists behind the form. ShowRecord writes
 * record_ into the controls and CollectControls reads it back, while photo, sex and delegation
 * changes also go into record_ as they happen. The card background and the choice lists live in
 * the frame's Par instead and change there at once, outside the record's save and discard. Code
 * that fills controls itself raises quiet_ first, so that Notify does not take the resulting combo
 * selections for operator input.
 */
#include "premeet/CPreMtMemberPage1.h"

#include <QFileInfo>
#include <QImage>

#include "app/ExportFileChoice.h"
#include "app/CWaitDlg.h"
#include "app/IMainFrame.h"
#include "app/ShowMessage.h"
#include "app/controls/CListExUI.h"
#include "app/controls/CListTextElementExUI.h"
#include "data/CMeetDatabase.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/MemberExport.h"
#include "premeet/MemberImportDlg.h"
#include "premeet/MemberImportPlan.h"
#include "premeet/MemberImportReader.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/CToolkit.h"
#include "toolkit/TNotifyUI.h"

namespace {
// The order matters: position l here is also the index into lists_ and Par().customLists, and is
// cast to MemberChoiceList to pick the record field. Reordering one without the others would put
// texts into the wrong field.
constexpr const char* kListCombos[3] = {"mtmbrdat_cob_unit_delegation", "mtmbrdat_cob_unit_nation",
                                        "mtmbrdat_cob_unit_lang"};
// The photo field holds the chosen file's path until the save stores it.
constexpr int kPhotoPathLimit = LimitOf<decltype(_tagUnitMemberProp::photo)>;

// A null control is skipped here, and EditText below reads it as an empty string, so callers need
// no checks of their own for edits the window lacks.
void SetEditText(CEditUI* edit, const QString& text) {
  if (edit) edit->SetText(text);
}
QString EditText(const CEditUI* edit) { return edit ? edit->GetText() : QString(); }
}  // namespace

CPreMtMemberPage1::CPreMtMemberPage1(CSkinWindow& window) : CPreMtMemberComm(window) {}

// Pointers found here are tested before each use, so a control that is not found just drops out of
// the form.
void CPreMtMemberPage1::FindControls() {
  auto edit = [this](const char* n) {
    return window_.FindControl<CEditUI>(QString::fromLatin1(n));
  };
  name_ = edit("mtmbrdat_unit_name");
  sex_ = window_.FindControl<CComboUI>(QStringLiteral("mtmbrdat_cob_unit_sex"));
  seat_ = edit("mtmbrdat_edt_seat");
  for (int i = 0; i < 3; ++i)
    lists_[std::size_t(i)] = window_.FindControl<CComboUI>(QString::fromLatin1(kListCombos[i]));
  workPlace_ = edit("mtmbrdat_edt_unit_wherework");
  address_ = edit("mtmbrdat_edt_unit_addr");
  post_ = edit("mtmbrdat_edt_unit_post");
  telephone_ = edit("mtmbrdat_edt_unit_tele");
  email_ = edit("mtmbrdat_edt_unit_email");
  postCode_ = edit("mtmbrdat_edt_unit_postmem");
  cardPhoto_ = window_.FindControl(QStringLiteral("mtmbrdat_mem_image"));
  formPhoto_ = window_.FindControl(QStringLiteral("mtmbrdat_lab_unit_phone"));
  cardBack_ = window_.FindControl(QStringLiteral("mtmbrdat_ver_unit_backimg"));
  cardName_ = window_.FindControl<CLabelUI>(QStringLiteral("mtmbrdat_lab_unit_name"));
  cardDelegation_ = window_.FindControl<CLabelUI>(QStringLiteral("mtmbrdat_lab_unit_delegation"));
  cardPost_ = window_.FindControl<CLabelUI>(QStringLiteral("mtmbrdat_lab_unit_post"));
}

// The control pointers and list_ must be set before the base Initialize runs, because that call
// fills the list. Until a record is shown, the card carries the placeholder texts and each choice
// combo stands on its first entry.
void CPreMtMemberPage1::Initialize() {
  FindControls();
  list_ = window_.FindControl<CListExUI>(QStringLiteral("mtmbrdat_lst"));
  ShowCardBackground();
  if (cardName_) cardName_->SetText(Text("strUnitName"));
  if (cardDelegation_) cardDelegation_->SetText(Text("strDelgation"));
  if (cardPost_) cardPost_->SetText(Text("strPost"));
  quiet_ = true;
  FillCombos();
  for (CComboUI* combo : lists_)
    if (combo && combo->GetCount() > 0) combo->SelectItem(0);
  quiet_ = false;
  ShowPhoto();
  CPreMtMemberComm::Initialize();
}

// Rebuilds the three choice combos from Par and leaves them with no selection. A caller that wants
// a value shown must select it afterwards, as ShowRecord and ApplyChoiceLists do.
void CPreMtMemberPage1::FillCombos() {
  IMainFrame* frame = Frame();
  if (!frame) return;
  // The former value is put back at the end rather than false, because ShowRecord and
  // ApplyChoiceLists call this while they are still quiet themselves.
  const bool was = quiet_;
  quiet_ = true;
  for (int l = 0; l < 3; ++l) {
    CComboUI* combo = lists_[std::size_t(l)];
    if (!combo) continue;
    combo->RemoveAll();
    const _tagCustomList& list = frame->Par().customLists[l];
    for (int i = 0; i < CPreMtMemberTable::Count(list); ++i)
      combo->AddString(CPreMtMemberTable::Entry(list, i));
    combo->SelectItem(-1);
  }
  quiet_ = was;
}

// Reads record_, not the table entry or the controls, so the text is only as fresh as the last
// load or CollectControls. A column outside 0 to 4 gives an empty string.
QString CPreMtMemberPage1::ColumnText(int column) const {
  const _tagUnitMemberProp& m = *record_;
  switch (column) {
    case 0:
      return QString::number(CPreMtMemberTable::NumberOf(m));
    case 1:
      return MemberText(m.name);
    case 2:
      return MemberText(m.delegation);
    case 3:
      return MemberText(m.workPlace);
    case 4:
      return MemberText(m.post);
    default:
      return {};
  }
}

// Uses the texts in record_; an empty one is replaced by its placeholder, so a card label does not
// go blank. Typing does not pass through here but through OnNameOrPostChanged.
void CPreMtMemberPage1::ShowCardTexts() {
  const QString name = MemberText(record_->name);
  const QString delegation = MemberText(record_->delegation);
  const QString post = MemberText(record_->post);
  if (cardName_) cardName_->SetText(name.isEmpty() ? Text("strUnitName") : name);
  if (cardDelegation_)
    cardDelegation_->SetText(delegation.isEmpty() ? Text("strDelgation") : delegation);
  if (cardPost_) cardPost_->SetText(post.isEmpty() ? Text("strPost") : post);
}

void CPreMtMemberPage1::ShowPhoto() {
  const QString own = MemberText(record_->photo);
  // A photo that cannot be drawn (its stored copy is gone) shows the built-in picture instead.
  const bool usable = !own.isEmpty() && !CPictureCache::Instance().Get(own).isNull();
  photoIsDefault_ = !usable;
  // The built-in picture depends on the record's sex, so record_->sex must be up to date before
  // this runs. OnComboSelect relies on this to switch the picture along with the sex.
  shownPhoto_ = usable ? own : CPreMtMemberTable::DefaultPhoto(record_->sex);
  // Kept in proportion; a path with a quote cannot sit in a description and is stretched.
  const QString desc = shownPhoto_.contains(QLatin1Char('\''))
                           ? shownPhoto_
                           : QStringLiteral("file='%1' fit='contain'").arg(shownPhoto_);
  if (cardPhoto_) cardPhoto_->SetBkImage(desc);
  if (formPhoto_) formPhoto_->SetBkImage(desc);
}

// An empty setting means the default background. shownBack_ keeps the name really shown, which
// SetCardBackgroundFile and ClearCardBackground compare against to skip needless work.
void CPreMtMemberPage1::ShowCardBackground() {
  IMainFrame* frame = Frame();
  if (!frame) return;
  const QString stored = MemberText(frame->Par().memberCardBackground);
  shownBack_ = stored.isEmpty() ? CPreMtMemberTable::DefaultCardBackground() : stored;
  if (cardBack_) cardBack_->SetBkImage(shownBack_);
}

// Fills the form from record_ without marking it as changed. The combos are refilled before
// anything is selected in them, since FillCombos drops the selection. A choice text that is not in
// its list leaves that combo unselected, and CollectControls then keeps the record's text instead
// of erasing it.
void CPreMtMemberPage1::ShowRecord() {
  IMainFrame* frame = Frame();
  if (!frame) return;
  const bool was = quiet_;
  quiet_ = true;
  FillCombos();
  const _tagUnitMemberProp& m = *record_;
  SetEditText(name_, MemberText(m.name));
  // Any nonzero sex selects entry 1, but only if the combo has at least two entries; otherwise
  // entry 0 is taken.
  if (sex_) sex_->SelectItem(m.sex != 0 && sex_->GetCount() > 1 ? 1 : 0);
  SetEditText(seat_, QString::number(int(m.seatNumber)));
  if (numberEdit_) numberEdit_->SetText(MemberText(m.number));
  for (int l = 0; l < 3; ++l)
    if (CComboUI* combo = lists_[std::size_t(l)])
      combo->SelectItem(CPreMtMemberTable::IndexOf(
          frame->Par().customLists[l], CPreMtMemberTable::Field(m, MemberChoiceList(l))));
  SetEditText(workPlace_, MemberText(m.workPlace));
  SetEditText(post_, MemberText(m.post));
  SetEditText(address_, MemberText(m.address));
  SetEditText(telephone_, MemberText(m.telephone));
  SetEditText(email_, MemberText(m.email));
  SetEditText(postCode_, MemberText(m.postCode));
  ShowCardTexts();
  ShowPhoto();
  quiet_ = was;
}

// Overwrites record_ with what the controls hold. The photo is not read here because it has no
// field to read from: SetPhotoFile and ClearPhoto have already put it into the record.
void CPreMtMemberPage1::CollectControls() {
  _tagUnitMemberProp& m = *record_;
  SetMemberText(m.name, EditText(name_));
  // No selection is -1, which would become 255 in a uint8_t; the lower bound turns it into 0.
  if (sex_) m.sex = uint8_t(std::max(0, sex_->GetCurSel()));
  bool ok = false;
  // The seat is limited to what 16 bits hold: "12" gives 12, "70000" gives 65535, and an empty or
  // non-numeric text gives 0. Without the limit 70000 would wrap to 4464.
  const uint seat = EditText(seat_).trimmed().toUInt(&ok, 10);
  m.seatNumber = uint16_t(ok ? std::min<uint>(seat, 0xFFFF) : 0);
  SetMemberText(m.number, TypedNumber());
  for (int l = 0; l < 3; ++l) {
    const CComboUI* combo = lists_[std::size_t(l)];
    // A combo without a selection leaves the field as it is.
    if (combo && combo->GetCurSel() >= 0)
      CPreMtMemberTable::SetField(m, MemberChoiceList(l), combo->GetText());
  }
  SetMemberText(m.workPlace, EditText(workPlace_));
  SetMemberText(m.address, EditText(address_));
  SetMemberText(m.post, EditText(post_));
  SetMemberText(m.telephone, EditText(telephone_));
  SetMemberText(m.email, EditText(email_));
  SetMemberText(m.postCode, EditText(postCode_));
}

// Covers the fields of the record and the two photo buttons. The background buttons are left out,
// as the background belongs to Par and may be changed without an open edit.
void CPreMtMemberPage1::EnableFields(bool on) {
  for (CControlUI* c :
       std::initializer_list<CControlUI*>{name_, sex_, seat_, numberEdit_, workPlace_, address_,
                                          post_, telephone_, email_, postCode_})
    if (c) c->SetEnabled(on);
  for (CComboUI* combo : lists_)
    if (combo) combo->SetEnabled(on);
  for (const char* n : {"mtmbrdat_btn_unit_phone_set", "mtmbrdat_btn_unit_phone_clr"})
    if (CControlUI* c = window_.FindControl(QString::fromLatin1(n))) c->SetEnabled(on);
}

// Starts a new member and does nothing while an edit is open. The first free number is proposed as
// both member number and seat; if there is none, both fields are left empty.
void CPreMtMemberPage1::Add() {
  if (editing_) return;
  editing_ = new_ = true;
  modified_ = false;
  editedNumber_ = 0;
  editedRow_ = -1;
  SelectRowQuietly(-1);
  const int number = FirstFreeNumber();
  const QString text = number > 0 ? QString::number(number) : QString();
  // The member shown before stays in the other fields, as a template.
  quiet_ = true;
  if (numberEdit_) numberEdit_->SetText(text);
  SetMemberText(record_->number, text);
  SetEditText(seat_, text);
  // The photo is the exception to the template: it is cleared so that the new member does not take
  // over the previous one's picture.
  record_->photo.Clear();
  // The sex is taken from the combo so that ShowPhoto, called next, picks the built-in picture
  // that matches what the form shows.
  if (sex_) record_->sex = uint8_t(std::max(0, sex_->GetCurSel()));
  ShowPhoto();
  quiet_ = false;
  SetButtons(kAfterAdd);
}

// Updates the card straight from the edit while the operator types. record_ is not touched; it
// receives the text in CollectControls.
void CPreMtMemberPage1::OnNameOrPostChanged(const QString& name) {
  if (name == QLatin1String("mtmbrdat_unit_name") && cardName_) {
    const QString t = EditText(name_);
    cardName_->SetText(t.isEmpty() ? Text("strUnitName") : t);
  } else if (cardPost_) {
    const QString t = EditText(post_);
    cardPost_->SetText(t.isEmpty() ? Text("strPost") : t);
  }
}

// Delegation and sex go into record_ at once because the card and the built-in photo depend on
// them. Nation and language have nothing to preview, so for them this only reports the change, and
// CollectControls fetches the text later.
void CPreMtMemberPage1::OnComboSelect(CControlUI* sender, int index) {
  if (sender == static_cast<CControlUI*>(lists_[kListDelegation]) && lists_[kListDelegation]) {
    const QString text = index >= 0 ? lists_[kListDelegation]->GetItemText(index) : QString();
    SetMemberText(record_->delegation, text);
    if (cardDelegation_) cardDelegation_->SetText(text.isEmpty() ? Text("strDelgation") : text);
  } else if (sender == static_cast<CControlUI*>(sex_) && sex_) {
    record_->sex = uint8_t(std::max(0, index));
    // Only a built-in picture follows the sex; a member's own photo stays as it is.
    if (photoIsDefault_) ShowPhoto();
  }
  FieldChanged();
}

// Selections in the four combos end here and count as handled even when they are ignored, so the
// base does not see them. An "itemselect" from another sender, such as the member list, goes on to
// the base.
bool CPreMtMemberPage1::Notify(TNotifyUI& msg) {
  if (msg.sType == QLatin1String("itemselect") && msg.pSender &&
      (msg.pSender == static_cast<CControlUI*>(sex_) ||
       msg.pSender == static_cast<CControlUI*>(lists_[0]) ||
       msg.pSender == static_cast<CControlUI*>(lists_[1]) ||
       msg.pSender == static_cast<CControlUI*>(lists_[2]))) {
    if (!quiet_ && editing_) OnComboSelect(msg.pSender, int(msg.wParam));
    return true;
  }
  return CPreMtMemberComm::Notify(msg);
}

QString CPreMtMemberPage1::PictureFilter() const {
  // "%s(bmp,jpg,png,gif,pic,psd)" in Qt's filter form; Qt has no reader for .pic and .psd, so
  // such files are refused by the load check below.
  return QStringLiteral("%1(bmp,jpg,png,gif,pic,psd) (*.jpg *.png *.gif *.bmp *.pic *.psd)")
      .arg(Text(msgkey::kAllPictures));
}

// Checks the path and the picture before touching the record, so a refused file leaves the old
// photo in place. Returns true when the record holds the path afterwards, including when it held
// it already; in that case the form is not marked as changed.
bool CPreMtMemberPage1::SetPhotoFile(const QString& path) {
  if (path.isEmpty()) return false;
  if (path.size() > kPhotoPathLimit) {
    ShowMessage(&window_, QStringLiteral("strPhotoPathLong"), QString::fromLatin1(msgkey::kTips));
    return false;
  }
  if (QImage(path).isNull()) {
    ShowMessage(&window_, QString::fromLatin1(msgkey::kExecFail),
                QString::fromLatin1(msgkey::kTips));
    return false;
  }
  if (MemberText(record_->photo) == path) return true;
  CPictureCache::Instance().Invalidate(path);  // the file may have changed since it was shown
  SetMemberText(record_->photo, path);
  ShowPhoto();
  FieldChanged();
  return true;
}

void CPreMtMemberPage1::ClearPhoto() {
  if (photoIsDefault_) return;
  record_->photo.Clear();
  ShowPhoto();
  FieldChanged();
}

// Takes effect at once, without an open edit. The picture is copied into the photo store under one
// fixed name, and Par keeps that name rather than the chosen path.
bool CPreMtMemberPage1::SetCardBackgroundFile(const QString& path) {
  IMainFrame* frame = Frame();
  if (!frame || path.isEmpty()) return false;
  if (QImage(path).isNull()) {
    ShowMessage(&window_, QString::fromLatin1(msgkey::kExecFail),
                QString::fromLatin1(msgkey::kTips));
    return false;
  }
  const QString name = CPreMtMemberTable::CardBackgroundName();
  if (path == backSource_ && shownBack_ == name) return true;
  // The copy comes before the change to Par, so when it fails the setting and the card still refer
  // to the former background.
  if (!frame->Database().Photos().StoreFile(path.toStdString(), name.toStdString())) {
    ShowMessage(&window_, QString::fromLatin1(msgkey::kExecFail),
                QString::fromLatin1(msgkey::kTips));
    return false;
  }
  backSource_ = path;
  SetMemberText(frame->Par().memberCardBackground, name);
  // Each new background is stored under the same name, so without this the cache could go on
  // serving the previous picture.
  CPictureCache::Instance().Invalidate(name);
  ShowCardBackground();
  return true;
}

// Points Par to the default first and removes the stored file after that, so the setting does not
// name a deleted file. Returns early when the default is already shown.
void CPreMtMemberPage1::ClearCardBackground() {
  IMainFrame* frame = Frame();
  if (!frame || shownBack_ == CPreMtMemberTable::DefaultCardBackground()) return;
  SetMemberText(frame->Par().memberCardBackground, CPreMtMemberTable::DefaultCardBackground());
  const std::string name = CPreMtMemberTable::CardBackgroundName().toStdString();
  if (frame->Database().Photos().Exists(name)) frame->Database().Photos().Remove(name);
  CPictureCache::Instance().Invalidate(CPreMtMemberTable::CardBackgroundName());
  backSource_.clear();
  ShowCardBackground();
}

// Puts the new lists into Par, then brings the stored members, the combos, the loaded record, the
// card and the visible rows into line with them. The record needs its own pass because record_ is
// a separate copy that the work on Par does not reach.
void CPreMtMemberPage1::ApplyChoiceLists(const MemberChoiceLists& lists) {
  IMainFrame* frame = Frame();
  if (!frame) return;
  _tagPar& par = frame->Par();
  for (int l = 0; l < 3; ++l) par.customLists[l] = lists[std::size_t(l)];
  CPreMtMemberTable::ClearFieldsNotInLists(par);
  quiet_ = true;
  FillCombos();
  for (int l = 0; l < 3; ++l) {
    CComboUI* combo = lists_[std::size_t(l)];
    const auto which = MemberChoiceList(l);
    const QString text = CPreMtMemberTable::Field(*record_, which);
    // Example: the record says "North" and the new list is "East", "West". A member being added
    // gets "East" at index 0; otherwise the field is emptied and the combo is left without a
    // selection. A text still in the list keeps its value, though its index may have moved.
    int index = CPreMtMemberTable::IndexOf(par.customLists[l], text);
    if (index < 0 && !text.isEmpty()) {
      if (editing_ && new_ && combo && combo->GetCount() > 0) {
        // A new member takes the first entry instead of a text that left its list.
        index = 0;
        CPreMtMemberTable::SetField(*record_, which,
                                    CPreMtMemberTable::Entry(par.customLists[l], 0));
        modified_ = true;
      } else {
        CPreMtMemberTable::SetField(*record_, which, QString());
      }
    }
    if (combo) combo->SelectItem(index);
  }
  ShowCardTexts();
  quiet_ = false;
  if (list_)
    for (int i = 0; i < list_->GetCount(); ++i)
      if (CListTextElementExUI* row = Row(i); row && InUse(RowNumber(i)))
        row->SetText(2, MemberText(par.members[RowNumber(i)].delegation));
  // modified_ was set directly above, with the page quiet and without FieldChanged, so the buttons
  // have to be brought up to date here.
  if (editing_ && modified_) SetButtons(kFieldChanged);
  PostMembersChanged();
}

// The dialog works on a copy of the three lists, so closing it without confirming leaves Par
// untouched. The copy outlives the dialog and is applied only after the dialog is gone.
void CPreMtMemberPage1::EditChoiceLists() {
  IMainFrame* frame = Frame();
  if (!frame) return;
  auto copy = std::make_unique<MemberChoiceLists>();
  for (int l = 0; l < 3; ++l) (*copy)[std::size_t(l)] = frame->Par().customLists[l];
  auto dlg = std::make_unique<CMemListCustomDlg>(*copy);
  dlg->SetParentResource(window_.GetResource());
  if (!dlg->Create(&window_, QString(), WindowKind::Popup)) return;
  dlg->CenterWindow();
  const int result = dlg->ShowModal();
  dlg.reset();
  if (result == CMemListCustomDlg::kConfirmed) ApplyChoiceLists(*copy);
}

// Takes finished text, unlike the ShowMessage calls here that pass message keys; the import and
// export results need this because an error or a count is inserted into them.
void CPreMtMemberPage1::ShowTextBox(const QString& text, MsgIcon icon) const {
  CToolkit::Dialogs().MessageBox(&window_, text,
                                 LookupText(&window_, QString::fromLatin1(msgkey::kTips)),
                                 MsgButtons::Ok, icon);
}

// Works in stages: read and plan, preview, apply. Par is only read until the operator has
// confirmed, so a failure or a cancel before that point leaves the members as they were. Refused
// while an edit is open.
int CPreMtMemberPage1::ImportFile(const QString& path) {
  IMainFrame* frame = Frame();
  if (!frame || editing_ || path.isEmpty()) return -1;
  QString error;
  MemberImportPlan plan;
  // The sheet is read and checked on a worker behind the wait window (a large workbook, the
  // photos it names); the window stays modal meanwhile, so the blocks do not change under it.
  const _tagPar& par = frame->Par();
  bool read = false;
  CWaitDlg::Run(&window_, [&](CWaitDlg& wait) {
    SheetRows rows;
    // The plan is built only if the sheet could be read, and both steps report into the same error
    // text, so the box below shows the reason from the step that failed.
    read = MemberImportReader::Read(path, rows, &error) &&
           plan.Build(rows, QFileInfo(path).absolutePath(), par, &error,
                      [&wait](int percent) { wait.SetProgress(percent); });
    wait.SetProgress(100);
    return 0;
  });
  if (!read) {
    ShowTextBox(Text("mb_import_fail").arg(error), MsgIcon::Error);
    return -1;
  }
  auto dlg = std::make_unique<CMemberImportDlg>(plan);
  dlg->SetParentResource(window_.GetResource());
  if (!dlg->Create(&window_, QString(), WindowKind::Dialog)) return -1;
  dlg->CenterWindow();
  const int result = dlg->ShowModal();
  dlg.reset();
  // Confirming a plan without an accepted row is treated like a cancel: nothing is applied and no
  // message appears.
  if (result != CMemberImportDlg::kConfirmed || plan.AcceptedCount() == 0) return -1;
  QStringList pictures;
  const int written = plan.Apply(frame->Database(), frame->Par(), &pictures, &error);
  if (written < 0) {
    ShowTextBox(Text("mb_import_fail").arg(error), MsgIcon::Error);
    return -1;
  }
  // These pictures are dropped from the cache before the page is refreshed, so that an image
  // loaded earlier under the same name is not shown again.
  for (const QString& picture : pictures) CPictureCache::Instance().Invalidate(picture);
  // The rows and combos are rebuilt from the changed Par. No row stays selected, since positions
  // from before the import may now stand for other members.
  FillList();
  FillCombos();
  SelectRowQuietly(-1);
  SetButtons(kAfterFill);
  PostMembersChanged();
  ShowTextBox(Text("mb_import_done").arg(written), MsgIcon::Information);
  return written;
}

bool CPreMtMemberPage1::ExportFile(const QString& path) {
  IMainFrame* frame = Frame();
  if (!frame || path.isEmpty()) return false;
  QString error;
  if (!MemberExport::Write(path, frame->Par(), frame->Database().Photos(), CToolkit::Language(),
                           &error)) {
    ShowTextBox(Text("mb_export_fail").arg(error), MsgIcon::Error);
    return false;
  }
  // The count shown is the number of rows in the page's list, not a figure returned by the writer.
  ShowTextBox(Text("mb_export_done").arg(list_ ? list_->GetCount() : 0), MsgIcon::Information);
  return true;
}

// Returns true for each button known here, even if its action is refused in the current state, so
// false means only that the name is not one of this page's. The photo buttons need an open edit;
// the lists, import, export and row stepping need it closed; the background buttons work in both
// states.
bool CPreMtMemberPage1::OnButton(const QString& name) {
  if (name == QLatin1String("mtmbrdat_btn_unit_phone_set")) {
    if (editing_)
      SetPhotoFile(
          ShowOpenFileDialog(&window_, QString::fromLatin1(msgkey::kOpen), PictureFilter()));
  } else if (name == QLatin1String("mtmbrdat_btn_unit_phone_clr")) {
    if (editing_) ClearPhoto();
  } else if (name == QLatin1String("mtmbrdat_btn_unit_backimg_set")) {
    SetCardBackgroundFile(
        ShowOpenFileDialog(&window_, QString::fromLatin1(msgkey::kOpen), PictureFilter()));
  } else if (name == QLatin1String("mtmbrdat_btn_unit_backimg_clr")) {
    ClearCardBackground();
  } else if (name == QLatin1String("mtmbrdat_btn_custom_list")) {
    if (!editing_) EditChoiceLists();
  } else if (name == QLatin1String("mtmbrdat_btn_unit_importdat")) {
    const QString filter = QStringLiteral("%1 (*.csv *.xlsx);;CSV (*.csv);;Excel (*.xlsx)")
                               .arg(Text("mb_sheet_filter"));
    if (!editing_)
      ImportFile(ShowOpenFileDialog(&window_, QString::fromLatin1(msgkey::kOpen), filter));
  } else if (name == QLatin1String("mtmbrdat_btn_unit_saving_dat")) {
    if (!editing_)
      ExportFile(ChooseExportFile(&window_, QString::fromLatin1(msgkey::kSave),
                                  QStringLiteral("CSV (*.csv);;Excel (*.xlsx)"),
                                  QStringLiteral("csv")));
  } else if (name == QLatin1String("mtmbrdat_btn_unit_last") ||
             name == QLatin1String("mtmbrdat_btn_unit_next")) {
    if (!list_ || editing_ || list_->GetCount() == 0) return true;
    const int step = name.endsWith(QLatin1String("next")) ? 1 : -1;
    const int sel = list_->GetCurSel();
    // With five rows, "next" on row 4 gives 5, is held at 4, and selects nothing because the
    // target equals the selection. With no row selected, both buttons go to row 0. The empty list
    // is turned away above, as clamp needs an upper bound that is not below 0.
    const int target = sel < 0 ? 0 : std::clamp(sel + step, 0, list_->GetCount() - 1);
    if (target != sel) list_->SelectItem(target);  // as a click on the row would
  } else {
    return false;
  }
  return true;
}
