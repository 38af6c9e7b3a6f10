#include "premeet/CPreMtMemberComm.h"

#include <cstring>

#include "app/IMainFrame.h"
#include "app/ShowMessage.h"
#include "app/controls/CListExUI.h"
#include "app/controls/CListTextElementExUI.h"
#include "comm/WindowMessages.h"
#include "data/CMeetDatabase.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/TickedRows.h"
#include "toolkit/CButtonUI.h"
#include "report/CListSearch.h"
#include "report/CStatusNote.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/TNotifyUI.h"

namespace {
constexpr const char* kBtnAdd = "mtmbrdat_btn_unit_add";
constexpr const char* kBtnEdit = "mtmbrdat_btn_unit_edit";
constexpr const char* kBtnDel = "mtmbrdat_btn_unit_del";
constexpr const char* kBtnSave = "mtmbrdat_btn_unit_saving_change";
constexpr const char* kBtnDiscard = "mtmbrdat_btn_unit_discard_change";
// Buttons that only make sense while no edit is open: they follow "add".
constexpr const char* kIdleButtons[] = {"mtmbrdat_btn_unit_last", "mtmbrdat_btn_unit_next",
                                        "mtmbrdat_btn_unit_importdat",
                                        "mtmbrdat_btn_unit_saving_dat", "mtmbrdat_btn_custom_list"};
}  // namespace

CPreMtMemberComm::CPreMtMemberComm(CSkinWindow& window)
    : window_(window), record_(std::make_unique<_tagUnitMemberProp>()) {
  ClearRecord(*record_);
}

CPreMtMemberComm::~CPreMtMemberComm() = default;

IMainFrame* CPreMtMemberComm::Frame() const { return GetMainFrame(); }

QString CPreMtMemberComm::Text(const char* key) const {
  return window_.GetText(QString::fromLatin1(key));
}

int CPreMtMemberComm::Ask(const char* key) const {
  return ShowMessage(&window_, QString::fromLatin1(key), QString::fromLatin1(msgkey::kTips),
                     MsgButtons::YesNo, MsgIcon::Question);
}

void CPreMtMemberComm::Error(const char* key) const {
  ShowMessage(&window_, QString::fromLatin1(key), QString::fromLatin1(msgkey::kError),
              MsgButtons::Ok, MsgIcon::Error);
}

void CPreMtMemberComm::Initialize() {
  list_ = window_.FindControl<CListExUI>(QStringLiteral("mtmbrdat_lst"));
  numberEdit_ = window_.FindControl<CEditUI>(QStringLiteral("mtmbrdat_edt_unit_sn"));
  if (search_ == nullptr && list_)
    if (auto* edit = window_.FindControl<CEditUI>(QStringLiteral("mbsearch_member")))
      search_ = new CListSearch(edit, list_);  // owned by the field
  FillList();
  SetButtons(kAfterFill);
}

void CPreMtMemberComm::FillList() {
  if (!list_ || !Frame()) return;
  quiet_ = true;
  list_->RemoveAll();
  // Counting upwards gives the number order that Save restores by sorting.
  for (int n = CPreMtMemberTable::kFirstNumber; n <= CPreMtMemberTable::kLastNumber; ++n)
    if (InUse(n)) AppendRow(n);
  quiet_ = false;
}

CListTextElementExUI* CPreMtMemberComm::Row(int index) const {
  return list_ ? dynamic_cast<CListTextElementExUI*>(list_->GetItemAt(index)) : nullptr;
}

// Takes the number from the text of the first column. A missing row or a text that is no number
// gives 0, the value editedNumber_ also uses for "none".
int CPreMtMemberComm::RowNumber(int index) const {
  const CListTextElementExUI* row = Row(index);
  if (!row) return 0;
  bool ok = false;
  const int n = row->GetText(0).toInt(&ok, 10);
  return ok ? n : 0;
}

// Gives -1 when no row has the number; rows shift when the list is sorted, so an index found
// earlier must be looked up again.
int CPreMtMemberComm::RowOf(int number) const {
  if (!list_) return -1;
  for (int i = 0; i < list_->GetCount(); ++i)
    if (RowNumber(i) == number) return i;
  return -1;
}

bool CPreMtMemberComm::AnyTicked() const {
  if (!list_) return false;
  for (int i = 0; i < list_->GetCount(); ++i)
    if (const CListTextElementExUI* row = Row(i); row && row->IsChecked(0) && !row->isHidden())
      return true;
  return false;
}

void CPreMtMemberComm::WriteRow(CListTextElementExUI* row, int number) {
  if (!row) return;
  // The tag carries the number for the sorting in Save, so it has to follow a changed number
  // before the sort.
  row->SetTag(uintptr_t(number));
  // ColumnText takes only a column, so the entry is read into the working record for the moment.
  // The copy is put back afterwards, otherwise writing a row would replace the record the caller
  // is working on.
  const _tagUnitMemberProp saved = *record_;
  ReadEntry(number);
  for (int c = 0; c < kColumns; ++c) row->SetText(c, ColumnText(c));
  *record_ = saved;
}

void CPreMtMemberComm::AppendRow(int number) {
  if (!list_) return;
  auto* row = CListTextElementExUI::Create(&window_);
  list_->Add(row);
  WriteRow(row, number);
}

void CPreMtMemberComm::SelectRowQuietly(int index) {
  if (!list_) return;
  // The earlier value is put back instead of false, so a call from inside Save's quiet stretch
  // does not end that stretch early.
  const bool was = quiet_;
  quiet_ = true;
  list_->SelectItem(index, false);
  if (index >= 0) list_->EnsureVisible(index);
  quiet_ = was;
}

// Answers false for a kind_ other than kMembers and when there is no main frame.
bool CPreMtMemberComm::InUse(int number) const {
  IMainFrame* frame = Frame();
  return frame && kind_ == kMembers && CPreMtMemberTable::InUse(frame->Par(), number);
}

int CPreMtMemberComm::FirstFreeNumber() const {
  IMainFrame* frame = Frame();
  return frame ? CPreMtMemberTable::FirstFree(frame->Par()) : 0;
}

bool CPreMtMemberComm::ReadEntry(int number) {
  // InUse has already ruled out a missing frame, so the next line can use Frame() directly. On
  // false the working record is unchanged.
  if (!InUse(number)) return false;
  *record_ = Frame()->Par().members[number];
  return true;
}

void CPreMtMemberComm::SetRecord(const void* bytes, int size) {
  // The copy overwrites the whole record, so a block of any other size is ignored and the fields
  // stay as they are.
  if (bytes == nullptr || size != RecordSize()) return;
  std::memcpy(static_cast<void*>(record_.get()), bytes, std::size_t(size));
  ShowRecord();
}

bool CPreMtMemberComm::DeleteNumber(int number) {
  IMainFrame* frame = Frame();
  if (!frame) return false;
  const bool ok = CPreMtMemberTable::Remove(frame->Par(), frame->Database().Photos(), number);
  // The cache is keyed by picture name, and the name is derived from the number. Without this a
  // later member with the same number could show the deleted one's picture.
  if (ok) CPictureCache::Instance().Invalidate(CPreMtMemberTable::PictureName(number));
  return ok;
}

// The photo field decides what happens to the picture: empty removes the stored one, the number's
// own picture name keeps it, the edited number's picture name copies it, and anything else is
// taken as a file to import. Moving member 5 to 9 finds PictureName(5) in the field and stores
// those bytes under PictureName(9).
bool CPreMtMemberComm::StoreRecord(int number) {
  IMainFrame* frame = Frame();
  if (!frame || number < CPreMtMemberTable::kFirstNumber || number > CPreMtMemberTable::kLastNumber)
    return false;
  CPhotoTable& photos = frame->Database().Photos();
  const QString picture = CPreMtMemberTable::PictureName(number);
  const std::string name = picture.toStdString();
  const QString photo = MemberText(record_->photo);
  // The photo first: when it cannot be stored the table entry stays as it was.
  if (photo.isEmpty()) {
    // Having no stored photo is not a failure; only a removal that was needed and did not work
    // stops the save.
    if (photos.Exists(name) && !photos.Remove(name)) return false;
  } else if (photo != picture) {
    const bool renumbered =
        editedNumber_ != 0 && photo == CPreMtMemberTable::PictureName(editedNumber_);
    if (renumbered) {
      // A member moved to another number takes its stored photo along.
      const int64_t size = photos.Size(photo.toStdString());
      // A missing or empty picture stops the save here, before the entry is written under the new
      // number.
      if (size <= 0) return false;
      std::string bytes(std::size_t(size), '\0');
      // The bytes are copied, not moved: the old picture stays until Save deletes the old number,
      // so a failure here leaves the old member complete.
      if (!photos.Read(photo.toStdString(), bytes.data(), bytes.size()) ||
          !photos.StoreBytes(name, bytes.data(), bytes.size()))
        return false;
    } else if (!photos.StoreFile(photo.toStdString(), name)) {
      return false;  // the file went away since it was chosen
    }
    // From here the field holds the name in the photo table, so the next save of this member takes
    // the "keep" case instead of looking for a file.
    SetMemberText(record_->photo, picture);
  }
  // The name stays the same when a photo is replaced, so the cache could not notice the new
  // contents by itself.
  CPictureCache::Instance().Invalidate(picture);
  // Writes the number in plain decimal form: a typed "007" is stored as "7".
  SetMemberText(record_->number, QString::number(number));
  frame->Par().members[number] = *record_;
  return true;
}

QString CPreMtMemberComm::TypedNumber() const {
  return numberEdit_ ? numberEdit_->GetText().trimmed() : QString();
}

void CPreMtMemberComm::FocusNumber(bool selectAll) {
  if (!numberEdit_) return;
  numberEdit_->setFocus();
  if (selectAll) numberEdit_->selectAll();
}

bool CPreMtMemberComm::LoadRow(int index) {
  const int number = RowNumber(index);
  if (!ReadEntry(number)) {
    Error("strGetDataFail");
    return false;
  }
  // Filling the controls can raise change messages; quiet_ keeps FieldChanged from taking them for
  // the operator's input.
  quiet_ = true;
  ShowRecord();
  quiet_ = false;
  return true;
}

void CPreMtMemberComm::Edit() {
  if (!list_ || editing_) return;
  const int sel = list_->GetCurSel();
  // Loading comes before the flags are set, so a failed read leaves no edit open.
  if (sel < 0 || !LoadRow(sel)) return;
  editing_ = true;
  new_ = modified_ = false;
  // The row is where a refused selection change returns to; the number lets Save tell a renumbered
  // member from one that kept its number.
  editedRow_ = sel;
  editedNumber_ = RowNumber(sel);
  if (numberEdit_) numberEdit_->SetText(MemberText(record_->number));
  SetButtons(kAfterEdit);
}

bool CPreMtMemberComm::Save() {
  if (!editing_ || !Frame()) return false;
  const QString typed = TypedNumber();
  if (typed.isEmpty()) {
    Error("strSnIsNull");
    FocusNumber(false);
    return false;
  }
  bool ok = false;
  const int number = typed.toInt(&ok, 10);
  if (!ok || number < CPreMtMemberTable::kFirstNumber || number > CPreMtMemberTable::kLastNumber) {
    Error("strSnRange");
    FocusNumber(true);
    return false;
  }
  // A number in use is refused when adding, and also when an edit moves a member onto another
  // one's number (that member would be overwritten).
  if ((new_ || number != editedNumber_) && InUse(number)) {
    Error("strSnEqu");
    FocusNumber(true);
    return false;
  }
  CollectControls();
  if (!StoreRecord(number)) {
    Error("strSaveFail");
    return false;
  }
  const int oldNumber = new_ ? 0 : editedNumber_;
  if (oldNumber != 0 && oldNumber != number) DeleteNumber(oldNumber);

  quiet_ = true;
  if (new_) {
    AppendRow(number);
    // Rows stay in number order, as the list was filled.
    list_->SortItems([this](CControlUI* a, CControlUI* b) { return a->GetTag() < b->GetTag(); });
    SelectRowQuietly(RowOf(number));
  } else if (CListTextElementExUI* row = Row(editedRow_)) {
    WriteRow(row, number);
    if (oldNumber != number)
      list_->SortItems([](CControlUI* a, CControlUI* b) { return a->GetTag() < b->GetTag(); });
    SelectRowQuietly(RowOf(number));
  }
  quiet_ = false;
  ClearFlags();
  editedNumber_ = 0;
  editedRow_ = -1;
  SetButtons(kAfterSave);
  PostMembersChanged();
  Note()->Show(Text("mb_txt_saved").arg(number).arg(MemberText(record_->name)));
  return true;
}

CStatusNote* CPreMtMemberComm::Note() const {
  return CStatusNote::Of(window_, "note_text", "note_undo");
}

std::optional<CPreMtMemberComm::DeletedMember> CPreMtMemberComm::Snapshot(int number) const {
  IMainFrame* frame = Frame();
  if (!frame || !InUse(number)) return std::nullopt;
  DeletedMember d;
  d.number = number;
  const _tagUnitMemberProp& m = frame->Par().members[number];
  d.bytes = QByteArray(reinterpret_cast<const char*>(&m), int(sizeof m));
  CPhotoTable& photos = frame->Database().Photos();
  const std::string name = CPreMtMemberTable::PictureName(number).toStdString();
  if (photos.Exists(name)) {
    const int64_t size = photos.Size(name);
    if (size < 0) return std::nullopt;
    d.photo.resize(qsizetype(size));
    if (size > 0 && !photos.Read(name, d.photo.data(), std::size_t(size))) return std::nullopt;
    d.hadPhoto = true;
  }
  return d;
}

bool CPreMtMemberComm::RestoreDeleted(const std::vector<DeletedMember>& members) {
  IMainFrame* frame = Frame();
  if (!frame) return false;
  if (editing_) {
    Error("strSaveOrDiscardFirst");
    return false;
  }
  int restored = 0, last = 0;
  for (const DeletedMember& d : members) {
    // A number taken again meanwhile keeps its new member.
    if (InUse(d.number) || d.bytes.size() != int(sizeof(_tagUnitMemberProp))) continue;
    const std::string name = CPreMtMemberTable::PictureName(d.number).toStdString();
    if (d.hadPhoto && !frame->Database().Photos().StoreBytes(name, d.photo.constData(),
                                                             std::size_t(d.photo.size()))) {
      Error("strSaveFail");
      break;
    }
    std::memcpy(&frame->Par().members[d.number], d.bytes.constData(), sizeof(_tagUnitMemberProp));
    CPictureCache::Instance().Invalidate(CPreMtMemberTable::PictureName(d.number));
    last = d.number;
    ++restored;
  }
  FillList();
  if (restored > 0) {
    const int row = RowOf(last);
    SelectRowQuietly(row);
    LoadRow(row);
    if (numberEdit_) numberEdit_->SetText(MemberText(record_->number));
    SetButtons(kAfterSelect);
    PostMembersChanged();
  } else {
    SetButtons(kAfterFill);
  }
  Note()->Show(Text("mb_txt_restored").arg(restored));
  return true;
}

void CPreMtMemberComm::DeleteTicked() {
  if (!list_ || !AnyTicked()) return;
  if (Ask(msgkey::kDelete) != IDYES) return;
  quiet_ = true;
  std::vector<DeletedMember> deleted;  // what the undo puts back
  const int firstDeleted = tickedrows::DeleteTicked(
      *list_,
      [this, &deleted](int i) {
        const int number = RowNumber(i);
        std::optional<DeletedMember> kept = Snapshot(number);
        if (!DeleteNumber(number)) return false;
        if (kept) deleted.push_back(std::move(*kept));
        return true;
      },
      [this] {
        quiet_ = false;
        Error("strDelFail");
        quiet_ = true;
      });
  quiet_ = false;
  if (firstDeleted >= 0 && list_->GetCount() > 0) {
    const int target = firstDeleted > 0 ? firstDeleted - 1 : list_->GetCount() - 1;
    SelectRowQuietly(target);
    LoadRow(target);
    if (numberEdit_) numberEdit_->SetText(MemberText(record_->number));
  } else if (list_->GetCount() == 0) {
    SelectRowQuietly(-1);
  }
  ClearFlags();
  editedNumber_ = 0;
  editedRow_ = -1;
  SetButtons(kAfterDelete);
  if (firstDeleted >= 0) PostMembersChanged();
  if (!deleted.empty())
    Note()->ShowWithUndo(Text("mb_txt_deleted").arg(deleted.size()),
                         [this, deleted] { return RestoreDeleted(deleted); });
}

// Nothing needs to be copied back, because Edit reads the entry from the table again. With the
// selection dropped, a row must be selected before the next edit.
void CPreMtMemberComm::Discard() {
  SelectRowQuietly(-1);
  ClearFlags();
  editedNumber_ = 0;
  editedRow_ = -1;
  SetButtons(kAfterDiscard);
}

void CPreMtMemberComm::FieldChanged() {
  if (quiet_ || !editing_) return;
  modified_ = true;
  SetButtons(kFieldChanged);
}

void CPreMtMemberComm::ListSelectionChanged(int row, int) {
  if (quiet_ || !list_) return;
  // Asks whenever an edit is open, even if no field has been changed yet.
  if (editing_ && Ask("strDiscardChange") != IDYES) {
    SelectRowQuietly(editedRow_);  // back on the row being edited (none while adding)
    return;
  }
  ClearFlags();
  editedNumber_ = 0;
  editedRow_ = -1;
  if (row >= 0) LoadRow(row);
  // With no row selected the number box is emptied, though the working record is not.
  if (numberEdit_) numberEdit_->SetText(row >= 0 ? MemberText(record_->number) : QString());
  SetButtons(kAfterSelect);
}

void CPreMtMemberComm::RowClicked(int row) {
  SetButtons(kRowClicked);
  // Clicking the row that is already selected need not raise a selection message, so the edit
  // button is refreshed here.
  if (list_ && row >= 0 && row == list_->GetCurSel()) SetButtons(kAfterSelect);
}

// Cases that do not mention the delete button leave it as it was. kFieldChanged and kRowClicked
// return early, so typing or ticking does not touch the idle buttons or switch the fields off.
void CPreMtMemberComm::SetButtons(int state) {
  auto enable = [this](const char* name, bool on) {
    if (CControlUI* c = window_.FindControl(QString::fromLatin1(name))) c->SetEnabled(on);
  };
  const bool ticked = AnyTicked();
  const bool selected = list_ && list_->GetCurSel() >= 0;
  bool idle = !editing_;
  switch (state) {
    case kAfterSelect:
      // During an edit the selection must not reopen add or edit; save follows modified_. Without
      // an edit the case continues as after a save.
      if (editing_) {
        enable(kBtnAdd, false);
        enable(kBtnEdit, false);
        enable(kBtnDiscard, true);
        enable(kBtnSave, modified_);
        enable(kBtnDel, ticked);
        break;
      }
      [[fallthrough]];
    case kAfterSave:
      enable(kBtnAdd, true);
      enable(kBtnEdit, selected);
      enable(kBtnSave, false);
      enable(kBtnDiscard, false);
      break;
    case kAfterDiscard:
      enable(kBtnAdd, true);
      enable(kBtnEdit, false);
      enable(kBtnSave, false);
      enable(kBtnDiscard, false);
      break;
    case kAfterAdd:
    case kAfterEdit:
      enable(kBtnAdd, false);
      enable(kBtnEdit, false);
      enable(kBtnSave, false);
      enable(kBtnDiscard, true);
      break;
    case kAfterDelete:
      enable(kBtnAdd, true);
      enable(kBtnEdit, selected);
      enable(kBtnSave, false);
      enable(kBtnDiscard, false);
      // Counted afresh at the top of this call, so a tick still set after the deletion keeps the
      // button enabled.
      enable(kBtnDel, ticked);
      break;
    case kAfterFill:
      enable(kBtnAdd, true);
      enable(kBtnEdit, false);
      enable(kBtnSave, false);
      enable(kBtnDiscard, false);
      enable(kBtnDel, false);
      break;
    case kFieldChanged:
      enable(kBtnSave, true);
      return;
    case kRowClicked:
      enable(kBtnDel, ticked);
      return;
    default:
      return;
  }
  idle = !editing_;
  for (const char* name : kIdleButtons) enable(name, idle);
  // Fields accept input only when an edit has just begun or a selection refresh happens during
  // one; the other states that reach this line lock them.
  EnableFields(state == kAfterAdd || state == kAfterEdit || (state == kAfterSelect && editing_));
}

void CPreMtMemberComm::PostMembersChanged() {
  if (IMainFrame* frame = Frame()) frame->PostToMain(UM_MEMBERS_CHANGED, 0, 0);
}

bool CPreMtMemberComm::Notify(TNotifyUI& msg) {
  const QString& type = msg.sType;
  if (type == QLatin1String("click")) {
    // Lower-casing makes the match independent of the case used in the sender's name. Buttons not
    // known here go to OnButton, whose answer tells whether the click was handled.
    const QString name = msg.sSenderName.toLower();
    if (name == QLatin1String(kBtnAdd))
      Add();
    else if (name == QLatin1String(kBtnEdit))
      Edit();
    else if (name == QLatin1String(kBtnDel))
      DeleteTicked();
    else if (name == QLatin1String(kBtnSave))
      Save();
    else if (name == QLatin1String(kBtnDiscard))
      Discard();
    else
      return OnButton(name);
    return true;
  }
  if (list_ && msg.pSender == static_cast<CControlUI*>(list_)) {
    if (type == QLatin1String("itemselect")) {
      ListSelectionChanged(int(msg.wParam), int(msg.lParam));
      return true;
    }
    if (type == QLatin1String("selectchanged")) {  // a row's check box
      SetButtons(kRowClicked);
      return true;
    }
  }
  if (type == QLatin1String("itemclick") && list_ && msg.pSender) {
    // The sender is the row itself; a negative index means it is not a row of this list, and the
    // message passes on.
    const int index = list_->GetItemIndex(msg.pSender);
    if (index >= 0) {
      RowClicked(index);
      return true;
    }
  }
  if (type == QLatin1String("textchanged") && msg.pSender) {
    const QString name = msg.sSenderName;
    // Text changes of controls without this prefix are reported as not handled.
    if (!name.startsWith(QLatin1String("mtmbrdat_"))) return false;
    if (name == QLatin1String("mtmbrdat_unit_name") ||
        name == QLatin1String("mtmbrdat_edt_unit_post"))
      OnNameOrPostChanged(name);
    // Called for all prefixed fields; FieldChanged itself drops the message while quiet_ is set or
    // no edit is open.
    FieldChanged();
    return true;
  }
  return false;
}
