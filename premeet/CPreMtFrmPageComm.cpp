/*
 * Runs the life of an agenda item for the pages: fill the list, select, add, edit, save, discard,
 * delete and restore. Derived pages supply the record, its storage and the controls through
 * virtual methods. One record buffer serves all of this, so loading, filling the list and
 * restoring overwrite what it held. The flags editing_, new_ and modified_ steer the steps, and
 * each step ends in SetButtons, which sets the buttons, the fields and the reason text. While
 * quiet_ is set, notices caused by the code itself are not taken for the operator's.
 */
#include "premeet/CPreMtFrmPageComm.h"
#include "premeet/TickedRows.h"

#include <QByteArray>
#include <cstring>
#include <vector>

#include "app/IMainFrame.h"
#include "app/ShowMessage.h"
#include "app/controls/CListExUI.h"
#include "app/controls/CListTextElementExUI.h"
#include "comm/WindowMessages.h"
#include "data/AgendaText.h"
#include "report/CListSearch.h"
#include "report/CStatusNote.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/TNotifyUI.h"

namespace {
constexpr const char* kBtnNew = "agendar_btn_rcd_new";
constexpr const char* kBtnEdit = "agendar_btn_rcd_edit";
constexpr const char* kBtnDel = "agendar_btn_rcd_del";
constexpr const char* kBtnSave = "agendar_btn_rcd_saving";
constexpr const char* kBtnDiscard = "agendar_btn_rcd_discard";
// The position of a name is its index in buttons_, which RememberButtons and RestoreButtons share.
constexpr const char* kRecordButtonNames[CPreMtFrmPageComm::kRecordButtons] = {
    kBtnNew, kBtnEdit, kBtnDel, kBtnSave, kBtnDiscard};

// The search field above each page's item list (named apart from the page's field prefixes,
// so that typing in it is no edit of the item).
const char* SearchFieldName(int kind) {
  switch (kind) {
    case CPreMtFrmPageComm::kSchedule:
      return "agsearch_schedule";
    case CPreMtFrmPageComm::kProjection:
      return "agsearch_projection";
    case CPreMtFrmPageComm::kVote:
      return "agsearch_vote";
    case CPreMtFrmPageComm::kSignIn:
      return "agsearch_signin";
    // Other kinds, such as kMeetInfo, get no search field, and Initialize then creates no search.
    default:
      return nullptr;
  }
}
}  // namespace

CPreMtFrmPageComm::CPreMtFrmPageComm(CSkinWindow& window, int kind, const char* listName,
                                     const char* serialName)
    : window_(window), kind_(kind), listName_(listName), serialName_(serialName) {}

CPreMtFrmPageComm::~CPreMtFrmPageComm() = default;

IMainFrame* CPreMtFrmPageComm::Frame() const { return GetMainFrame(); }

QString CPreMtFrmPageComm::Text(const char* key) const {
  return window_.GetText(QString::fromLatin1(key));
}

QString CPreMtFrmPageComm::StateText(int state) const {
  const std::string_view key = ::StateText(state);
  // The length is passed along because a string_view need not end in a zero byte.
  return window_.GetText(QString::fromLatin1(key.data(), qsizetype(key.size())));
}

// The buttons decide which answer means consent: callers compare with IDOK when okCancel is set
// and with IDYES otherwise.
int CPreMtFrmPageComm::Ask(const char* key, bool okCancel) const {
  return ShowMessage(&window_, QString::fromLatin1(key), QString::fromLatin1(msgkey::kTips),
                     okCancel ? MsgButtons::OkCancel : MsgButtons::YesNo, MsgIcon::Question);
}

void CPreMtFrmPageComm::Error(const char* key) const {
  ShowMessage(&window_, QString::fromLatin1(key), QString::fromLatin1(msgkey::kError),
              MsgButtons::Ok, MsgIcon::Error);
}

void CPreMtFrmPageComm::Tip(const char* key) const {
  ShowMessage(&window_, QString::fromLatin1(key), QString::fromLatin1(msgkey::kTips),
              MsgButtons::Ok, MsgIcon::Information);
}

void CPreMtFrmPageComm::Initialize() {
  if (listName_) list_ = window_.FindControl<CListExUI>(QString::fromLatin1(listName_));
  if (serialName_) serialEdit_ = window_.FindControl<CEditUI>(QString::fromLatin1(serialName_));
  // The test of search_ keeps a second Initialize from attaching another search to the same field.
  if (search_ == nullptr && list_)
    if (const char* name = SearchFieldName(kind_))
      if (auto* edit = window_.FindControl<CEditUI>(QString::fromLatin1(name)))
        search_ = new CListSearch(edit, list_);  // owned by the field
  if (list_) {
    FillList();
    SetButtons(kAfterFill);
  }
  // Closes the fields for pages without a list too, which skip the SetButtons call above.
  EnableFields(false, true);
}

// Pairs with RestoreButtons, which puts back exactly these states; call this first. Buttons the
// window does not have are skipped in both.
void CPreMtFrmPageComm::RememberButtons() {
  for (int i = 0; i < kRecordButtons; ++i)
    if (CControlUI* c = window_.FindControl(QString::fromLatin1(kRecordButtonNames[i])))
      buttons_[i] = c->IsEnabled();
}

void CPreMtFrmPageComm::RestoreButtons() {
  for (int i = 0; i < kRecordButtons; ++i)
    if (CControlUI* c = window_.FindControl(QString::fromLatin1(kRecordButtonNames[i])))
      c->SetEnabled(buttons_[i]);
}

// Reads the stored items one by one into the record buffer and makes a row from each. Do not call
// it while the record holds unsaved work. It sets quiet_ to false at the end instead of putting
// back the former value, so a caller that needs quiet must set it again.
void CPreMtFrmPageComm::FillList() {
  if (!list_ || !Frame()) return;
  quiet_ = true;
  list_->RemoveAll();
  const int n = Count();
  if (n > 0 && MoveFirst()) {
    for (int i = 0; i < n; ++i) {
      if (!ReadCurrent()) break;
      AppendRow();
      // No step is made past the last item: with 3 items MoveNext runs twice. A failed step ends
      // the list early with the rows read so far.
      if (i + 1 < n && !MoveNext()) break;
    }
  }
  // The buffer still holds the last item read; clearing it keeps that item from passing for a
  // selected one. The controls are not refreshed here.
  std::memset(RecordBytes(false), 0, std::size_t(RecordSize()));
  quiet_ = false;
}

CListTextElementExUI* CPreMtFrmPageComm::Row(int index) const {
  return list_ ? dynamic_cast<CListTextElementExUI*>(list_->GetItemAt(index)) : nullptr;
}

// Compares column 0, the serial, exactly. The answer is -1 when no row has it or there is no list.
int CPreMtFrmPageComm::RowOfSerial(const QString& serial) const {
  if (!list_) return -1;
  for (int i = 0; i < list_->GetCount(); ++i)
    if (const CListTextElementExUI* row = Row(i); row && row->GetText(0) == serial) return i;
  return -1;
}

// A ticked row that is hidden does not count, so the delete button is not enabled for hidden rows
// alone.
bool CPreMtFrmPageComm::AnyTicked() const {
  if (!list_) return false;
  for (int i = 0; i < list_->GetCount(); ++i)
    if (const CListTextElementExUI* row = Row(i); row && row->IsChecked(0) && !row->isHidden())
      return true;
  return false;
}

QString CPreMtFrmPageComm::ColumnText(int column) const {
  switch (column) {
    case 0:
      return Serial();
    case 2:
      return StateText(StateByte());
    // Column 1 is empty here; a page that wants text in it overrides this method.
    default:
      return {};
  }
}

// The texts come from the record buffer, not from the row, so the buffer must hold this row's item
// before the call. A null row is ignored.
void CPreMtFrmPageComm::WriteRow(CListTextElementExUI* row) {
  if (!row) return;
  for (int c = 0; c < kColumns; ++c) row->SetText(c, ColumnText(c));
}

void CPreMtFrmPageComm::AppendRow() {
  if (!list_) return;
  auto* row = CListTextElementExUI::Create(&window_);
  list_->Add(row);
  WriteRow(row);
}

// Selects without running ListSelectionChanged's work. An index of -1 clears the selection and
// skips the scrolling. The former quiet_ is put back so that calls can be nested.
void CPreMtFrmPageComm::SelectRowQuietly(int index) {
  if (!list_) return;
  const bool was = quiet_;
  quiet_ = true;
  list_->SelectItem(index, false);
  if (index >= 0) list_->EnsureVisible(index);
  quiet_ = was;
}

// Uses the serial in the row only as a key and reads the item from storage. On failure the
// controls keep what they showed.
bool CPreMtFrmPageComm::LoadRow(int index) {
  const CListTextElementExUI* row = Row(index);
  if (!row || !Load(row->GetText(0))) {
    Error("strGetDataFail");
    return false;
  }
  const bool was = quiet_;
  quiet_ = true;
  ShowRecord();
  quiet_ = was;
  return true;
}

void CPreMtFrmPageComm::SetRecord(const void* bytes, int size) {
  // A block of another size is ignored whole, as a partial copy would mix two items.
  if (bytes == nullptr || size != RecordSize()) return;
  std::memcpy(RecordBytes(false), bytes, std::size_t(size));
  const bool was = quiet_;
  quiet_ = true;
  ShowRecord();
  quiet_ = was;
}

// This base version has no record and returns null. A page with a list must override it, because
// FillList, SetRecord and the undo write through the pointer.
void* CPreMtFrmPageComm::RecordBytes(bool collect) {
  if (collect) CollectControls();
  return nullptr;
}

// Message 0 means the page announces no states. The last argument points into the page's own
// record buffer, which a later load or FillList overwrites.
void CPreMtFrmPageComm::PostState() {
  const uint32_t message = StateMessage();
  if (message == 0 || !Frame()) return;
  Frame()->PostToMain(message, reinterpret_cast<uintptr_t>(&window_),
                      reinterpret_cast<intptr_t>(RecordBytes(false)));
}

// Only the schedule page tells its cases apart: 2 after a delete, 1 with the record after saving a
// new item, 0 otherwise. The other kinds send 0 each time.
void CPreMtFrmPageComm::PostListChanged(bool afterDelete) {
  if (!Frame()) return;
  if (afterDelete) {
    Frame()->PostToMain(ListChangedMessage(), kind_ == kSchedule ? 2 : 0, 0);
  } else if (kind_ == kSchedule && lastSaveWasNew_) {
    Frame()->PostToMain(ListChangedMessage(), 1, reinterpret_cast<intptr_t>(RecordBytes(false)));
  } else {
    Frame()->PostToMain(ListChangedMessage(), 0, 0);
  }
}

// Changes only the text in the list; the record buffer may hold another item and is left alone.
void CPreMtFrmPageComm::OtherItemState(const QString& serial, int state) {
  if (CListTextElementExUI* row = Row(RowOfSerial(serial))) row->SetText(2, StateText(state));
}

QString CPreMtFrmPageComm::TypedSerial() const {
  return serialEdit_ ? serialEdit_->GetText().trimmed() : QString();
}

void CPreMtFrmPageComm::FocusSerial(bool selectAll) {
  if (!serialEdit_) return;
  serialEdit_->setFocus();
  if (selectAll) serialEdit_->selectAll();
}

// Prepares a new item in memory; nothing is stored until Save. Apart from its state the record
// keeps its contents. The flags are set before SetButtons, because enabling the fields can depend
// on editing_.
void CPreMtFrmPageComm::Add() {
  if (editing_) return;
  modified_ = false;
  editing_ = true;
  SetStateByte(kAgendaNotStarted);
  oldState_ = kAgendaNotStarted;
  SelectRowQuietly(-1);
  // With no edited row, a click into the list during the add is answered by clearing the selection
  // again.
  editedRow_ = -1;
  new_ = true;
  SetButtons(kAfterAdd);
}

void CPreMtFrmPageComm::OpenEdit() {
  modified_ = false;
  editing_ = true;
  new_ = false;
  SetButtons(kAfterEdit);
}

bool CPreMtFrmPageComm::Reload(const QString& serial) {
  // Other windows change items meanwhile (a seating, a finished vote, a start): every state
  // check and every write works on the stored item, never on the copy shown at selection.
  if (serial.isEmpty() || !Load(serial)) {
    Error("strGetDataFail");
    return false;
  }
  const bool was = quiet_;
  quiet_ = true;
  ShowRecord();
  quiet_ = was;
  return true;
}

void CPreMtFrmPageComm::Edit() {
  if (editing_) return;
  // The meeting information page opens directly, without looking up a row or marking a stored
  // state.
  if (kind_ == kMeetInfo) {
    OpenEdit();
    return;
  }
  if (!list_) return;
  const int sel = list_->GetCurSel();
  const CListTextElementExUI* row = Row(sel);
  if (row == nullptr || !Reload(row->GetText(0))) return;
  editedRow_ = sel;
  if (HasState()) {
    const int state = StateByte();
    WriteRow(Row(sel));  // the row shows the state the checks below see
    // A running item is refused before anything is changed, so its stored state stays as it is.
    if (state == kAgendaRunning) {
      Tip("strNotEditInRun");
      return;
    }
    if (HasStateRules() && state == kAgendaFinished &&
        Ask("strFinishedEditCanClearResult", true) != IDOK)
      return;
    // Kept before the state is overwritten, since Discard needs it to put the item back.
    oldState_ = state;
    // The cleared result is stored together with the editing mark, so a later Discard does not
    // bring the result back.
    if (HasStateRules() && state == kAgendaFinished) ClearResult();
    SetStateByte(kAgendaEditing);
    if (!StoreRecord()) {
      Error("strSaveFail");
      return;
    }
    WriteRow(Row(sel));
    PostState();
  }
  OpenEdit();
}

// Checks first, then stores, then updates the list and flags. Each failure returns with the edit
// still open, so the operator can correct the input and save again.
bool CPreMtFrmPageComm::Save() {
  if (!editing_ || !Frame()) return false;
  if (!BeforeSave()) return false;
  const QString typed = TypedSerial();
  if (typed.isEmpty()) {
    Error("strSnIsNull");
    FocusSerial(false);
    return false;
  }
  // Only a new item is checked for a serial in use; an edited one would find itself.
  if (new_ && Exists(typed)) {
    Error("strSnEqu");
    FocusSerial(true);
    return false;
  }
  SetStateByte(kAgendaNotStarted);
  // An untouched stored item is written as it was loaded, without reading the controls. A new one
  // is collected even when no field was changed.
  if (modified_ || new_) CollectControls();
  SetSerial(typed);
  // Set again because CollectControls writes into the same record. The typed serial likewise goes
  // in after the collecting.
  SetStateByte(kAgendaNotStarted);
  if (!StoreRecord()) {
    Error("strSaveFail");
    return false;
  }
  PostState();
  quiet_ = true;
  if (new_) {
    AppendRow();
    SelectRowQuietly(list_ ? list_->GetCount() - 1 : -1);
  } else if (list_) {
    // The selection is still on the edited row, as ListSelectionChanged moves it back there during
    // an edit.
    WriteRow(Row(list_->GetCurSel()));
  }
  quiet_ = false;
  // Taken before the flags are reset; PostListChanged uses it to announce a new schedule item.
  lastSaveWasNew_ = new_;
  ClearFlags();
  editedRow_ = -1;
  SetButtons(kAfterSave);
  AfterSave();
  Note()->Show(Text("ag_txt_saved").arg(typed));
  return true;
}

void CPreMtFrmPageComm::Discard() {
  if (!editing_) return;
  // An add has nothing stored yet: there is nothing to put back. Otherwise the stored item is
  // read again, so what other windows wrote during the edit stays; a result cleared at the
  // start of the edit stays cleared.
  if (!new_) {
    // If the stored item cannot be read, the edit stays open and nothing is written.
    if (!Reload(Serial())) return;
    // Only an item still marked as being edited here gets its state back: one that another
    // window has taken on since is left as that window stored it.
    if (HasState() && StateByte() == kAgendaEditing) {
      // Only finished and not started are put back. An item that was already marked as being
      // edited when it was opened returns as not started, so the mark does not stick.
      SetStateByte(oldState_ == kAgendaFinished || oldState_ == kAgendaNotStarted
                       ? oldState_
                       : kAgendaNotStarted);
      if (!StoreRecord()) {
        Error("strSaveFail");
        return;
      }
      PostState();
    }
    if (list_) WriteRow(Row(list_->GetCurSel()));
  }
  quiet_ = true;
  ShowRecord();
  quiet_ = false;
  SelectRowQuietly(-1);
  ClearFlags();
  editedRow_ = -1;
  SetButtons(kAfterDiscard);
}

// Works through the ticked rows with two callbacks, one that deletes an item and one that reports
// a failure. It is refused during an edit, because the loads below would overwrite the edited
// record. True means at least one row was deleted.
bool CPreMtFrmPageComm::DeleteTicked() {
  if (!list_ || editing_ || !AnyTicked()) return false;
  if (Ask(msgkey::kDelete) != IDYES) return false;
  quiet_ = true;
  bool running = false;
  std::vector<QByteArray> deleted;  // the stored bytes of each deleted item, for the undo
  const int firstDeleted = tickedrows::DeleteTicked(
      *list_,
      [this, &running, &deleted](int i) {
        const QString serial = Row(i)->GetText(0);
        // The stored state decides: a run started since the list was filled is not deleted.
        if (HasState() && Load(serial) && StateByte() == kAgendaRunning) {
          WriteRow(Row(i));
          running = true;
          return false;
        }
        // The bytes must be copied before the delete, while the item can still be loaded. They are
        // kept for the undo only once the delete has succeeded.
        QByteArray stored;
        if (CanUndoDelete() && Load(serial))
          stored = QByteArray(static_cast<const char*>(RecordBytes(false)), RecordSize());
        if (!DeleteItem(serial)) return false;
        if (!stored.isEmpty()) deleted.push_back(stored);
        return true;
      },
      [this, &running] {
        // Notices are let through while the message box is open and held back again for the rest
        // of the run.
        quiet_ = false;
        if (running)
          Tip("strNotDelInRun");
        else
          Error("strDelFail");
        quiet_ = true;
      });
  quiet_ = false;
  if (firstDeleted >= 0 && list_->GetCount() > 0) {
    // Selects the row before the first deleted one: row 2 if row 3 went first. If row 0 was
    // deleted, the last remaining row is chosen, row 4 of 5.
    const int target = firstDeleted > 0 ? firstDeleted - 1 : list_->GetCount() - 1;
    SelectRowQuietly(target);
    LoadRow(target);
  } else {
    SelectRowQuietly(-1);
  }
  ClearFlags();
  SetButtons(kAfterDelete);
  if (!deleted.empty()) {
    CStatusNote* note = Note();
    note->ShowWithUndo(Text("ag_txt_deleted").arg(deleted.size()),
                       [this, deleted] { return RestoreDeleted(deleted); });
  }
  return firstDeleted >= 0;
}

CStatusNote* CPreMtFrmPageComm::Note() const {
  return CStatusNote::Of(window_, "note_text", "note_undo");
}

// Uses the record buffer to write each item back, which is why it is refused during an edit. A
// store that fails ends the loop, but items restored before it remain.
bool CPreMtFrmPageComm::RestoreDeleted(const std::vector<QByteArray>& items) {
  if (editing_) {
    Tip("strSaveOrDiscardFirst");
    return false;
  }
  int restored = 0;
  QString last;
  for (const QByteArray& bytes : items) {
    if (bytes.size() != RecordSize()) continue;
    std::memcpy(RecordBytes(false), bytes.constData(), std::size_t(bytes.size()));
    // A serial taken again meanwhile keeps its new item.
    if (Exists(Serial())) continue;
    if (!StoreRecord()) {
      Error("strSaveFail");
      break;
    }
    last = Serial();
    ++restored;
  }
  // Filling the list clears the record, so the last restored item is loaded again below.
  FillList();
  SetButtons(kAfterFill);
  if (restored > 0) {
    const int row = RowOfSerial(last);
    SelectRowQuietly(row);
    LoadRow(row);
    SetButtons(kAfterSelect);
    // Without this, the flag left by an earlier save could make the schedule page announce one new
    // item instead of a general change.
    lastSaveWasNew_ = false;
    PostListChanged(false);
  }
  Note()->Show(Text("ag_txt_restored").arg(restored));
  return true;
}

void CPreMtFrmPageComm::FieldChanged() {
  // Changes made by code or outside an edit do not count, so showing a record does not enable the
  // save button.
  if (quiet_ || !editing_) return;
  modified_ = true;
  SetButtons(kFieldChanged);
}

void CPreMtFrmPageComm::ListSelectionChanged(int row) {
  if (quiet_ || !list_) return;
  if (editing_) {
    Tip("strSaveOrDiscardFirst");
    SelectRowQuietly(editedRow_);  // back on the row being edited (none while adding)
    return;
  }
  // A cleared selection loads nothing; the controls keep the last item while the buttons are
  // updated.
  if (row >= 0) LoadRow(row);
  modified_ = editing_ = false;
  SetButtons(kAfterSelect);
}

void CPreMtFrmPageComm::RowClicked() { SetButtons(kRowClicked); }

// The order matters: the reason text depends on whether the save button has just been enabled or
// disabled.
void CPreMtFrmPageComm::SetButtons(int state) {
  ApplyButtons(state);
  ShowSaveReason();
}

QString CPreMtFrmPageComm::SaveBlockedReason() const {
  return editing_ && !modified_ ? Text("ag_txt_save_needs_change") : QString();
}

void CPreMtFrmPageComm::ShowSaveReason() {
  CControlUI* label = window_.FindControl(QStringLiteral("agendar_lbl_save_reason"));
  CControlUI* save = window_.FindControl(QString::fromLatin1(kBtnSave));
  if (label == nullptr || save == nullptr || kind_ == kMeetInfo) return;
  // An enabled save button needs no reason, so the text is emptied.
  label->SetText(save->IsEnabled() ? QString() : SaveBlockedReason());
}

// Sets the buttons for one step of the item cycle, then opens or closes the fields. Where a case
// does not name the delete button, it keeps its former state.
void CPreMtFrmPageComm::ApplyButtons(int state) {
  auto enable = [this](const char* name, bool on) {
    if (CControlUI* c = window_.FindControl(QString::fromLatin1(name))) c->SetEnabled(on);
  };
  const bool ticked = AnyTicked();
  const int sel = list_ ? list_->GetCurSel() : -1;
  const CListTextElementExUI* selected = Row(sel);
  // Editing takes a row that is both selected and ticked; selection alone leaves the edit button
  // disabled.
  const bool selectedTicked = selected && selected->IsChecked(0);
  bool fields = false;
  switch (state) {
    case kAfterSelect:
      if (editing_) {
        enable(kBtnNew, false);
        enable(kBtnEdit, false);
        enable(kBtnDiscard, true);
        enable(kBtnSave, modified_);
        enable(kBtnDel, ticked);
        fields = true;
        break;
      }
      // Outside an edit, a selection gives the same buttons as a finished save.
      [[fallthrough]];
    case kAfterSave:
      enable(kBtnNew, true);
      enable(kBtnEdit, selectedTicked);
      enable(kBtnSave, false);
      enable(kBtnDiscard, false);
      break;
    case kAfterDiscard:
      enable(kBtnNew, true);
      enable(kBtnEdit, false);
      enable(kBtnSave, false);
      enable(kBtnDiscard, false);
      break;
    case kAfterAdd:
    case kAfterEdit:
      enable(kBtnNew, false);
      enable(kBtnEdit, false);
      enable(kBtnSave, false);
      enable(kBtnDiscard, true);
      fields = true;
      break;
    case kAfterDelete:
      enable(kBtnNew, true);
      enable(kBtnEdit, false);
      enable(kBtnSave, false);
      enable(kBtnDiscard, false);
      enable(kBtnDel, ticked);
      break;
    case kAfterFill:
      enable(kBtnNew, true);
      enable(kBtnEdit, false);
      enable(kBtnSave, false);
      enable(kBtnDiscard, false);
      enable(kBtnDel, false);
      break;
    case kFieldChanged:
      enable(kBtnSave, true);
      // Returns before EnableFields: a changed field only opens saving, and the field states stay
      // untouched while the operator types.
      return;
    case kRowClicked:
      if (!editing_) enable(kBtnEdit, selectedTicked);
      enable(kBtnDel, ticked && !editing_);
      return;
    default:
      return;
  }
  const bool was = quiet_;
  quiet_ = true;
  // The serial field opens only for a new item. quiet_ is set so that notices from enabling
  // controls are not taken for edits.
  EnableFields(fields, state == kAfterAdd);
  quiet_ = was;
}

bool CPreMtFrmPageComm::Notify(TNotifyUI& msg) {
  const QString& type = msg.sType;
  if (list_ && msg.pSender == static_cast<CControlUI*>(list_)) {
    if (type == QLatin1String("itemselect")) {
      ListSelectionChanged(int(msg.wParam));
      return true;
    }
    if (type == QLatin1String("selectchanged")) {  // a row's check box
      RowClicked();
      return true;
    }
  }
  // This notice comes from the row, not the list, so the sender is looked up among the list's
  // items. False at the end means nobody here handled the notice.
  if (type == QLatin1String("itemclick") && list_ && msg.pSender &&
      list_->GetItemIndex(msg.pSender) >= 0) {
    RowClicked();
    return true;
  }
  return false;
}
