#pragma once
// The editing base of the agenda pages: the working record, the item list with its check boxes,
// the four values of an edit (editing, new, modified, the state from before the edit), add,
// edit, save, discard and delete under the item state rules (each reads the stored item first), the
// button states and the state messages. Each page supplies its record, its table and its field
// controls.
#include <QString>
#include <cstdint>
#include <vector>

#include "data/MeetRecords.h"

class CSkinWindow;
class CControlUI;
class CEditUI;
class CListExUI;
class CListSearch;
class CStatusNote;
class QByteArray;
class CListTextElementExUI;
class IMainFrame;
struct TNotifyUI;

class CPreMtFrmPageComm {
 public:
  enum Kind : int { kMeetInfo = 1, kSchedule = 2, kProjection = 3, kVote = 4, kSignIn = 5 };
  // Button states, named after what led to them.
  enum ButtonState : int {
    kAfterSave = 0,
    kAfterDiscard = 1,
    kAfterAdd = 2,
    kAfterEdit = 3,
    kAfterDelete = 4,
    kAfterSelect = 5,
    kAfterFill = 6,
    kFieldChanged = 7,
    kRowClicked = 8,
  };
  static constexpr int kColumns = 3;  // serial, name, state (or play type)
  static constexpr int kRecordButtons = 5;

  CPreMtFrmPageComm(CSkinWindow& window, int kind, const char* listName, const char* serialName);
  virtual ~CPreMtFrmPageComm();
  CPreMtFrmPageComm(const CPreMtFrmPageComm&) = delete;
  CPreMtFrmPageComm& operator=(const CPreMtFrmPageComm&) = delete;

  // A notification of the window; true when the page handled it.
  virtual bool Notify(TNotifyUI& msg);
  // Finds the controls and fills the list.
  virtual void Initialize();
  // The enabled state of the record buttons, kept while another page is shown.
  void RememberButtons();
  void RestoreButtons();

  virtual void Add();
  virtual void Edit();
  // Deletes the ticked items after the operator's yes; true when something was deleted.
  virtual bool DeleteTicked();
  // True when the record was stored.
  virtual bool Save();
  virtual void Discard();

  // The working record (collected from the controls first when asked).
  virtual void* RecordBytes(bool collect);
  virtual int RecordSize() const = 0;
  // Copies a record and shows it.
  void SetRecord(const void* bytes, int size);
  // A field control changed.
  void FieldChanged();
  void ListSelectionChanged(int row);
  void RowClicked();
  virtual void EnableFields(bool on, bool serialToo) = 0;
  void SetButtons(int state);
  // Why Save is disabled, shown beside it (empty: nothing to say).
  virtual QString SaveBlockedReason() const;

  // Table operations; the meeting information has none and fails.
  virtual bool Exists(const QString&) { return false; }
  virtual bool DeleteItem(const QString&) { return false; }
  virtual bool StoreRecord() { return false; }
  virtual bool ReadCurrent() { return false; }
  virtual bool Load(const QString&) { return false; }
  virtual bool MoveFirst() { return false; }
  virtual bool MoveNext() { return false; }
  virtual int Count() { return 0; }
  virtual QString ColumnText(int column) const;

  // Fills the list from the table (state 6).
  void FillList();
  CListExUI* List() const { return list_; }
  // The search field's filter of the list (null without the field).
  CListSearch* Search() const { return search_; }
  CListTextElementExUI* Row(int index) const;
  int RowOfSerial(const QString& serial) const;
  bool AnyTicked() const;
  bool IsEditing() const { return editing_; }
  bool IsNew() const { return new_; }
  bool IsModified() const { return modified_; }
  int OldState() const { return oldState_; }
  int Kind() const { return kind_; }
  // The list-changed message after a save (wParam 1 and the record for a new meeting agenda)
  // or a delete (wParam 2 for meeting agendas).
  void PostListChanged(bool afterDelete);
  // Another window changed an item's state: its row's state column follows.
  void OtherItemState(const QString& serial, int state);

  // The window's note after a save or a delete (with the delete's undo).
  CStatusNote* Note() const;
  // Stores deleted items again from their bytes (a serial taken meanwhile is left alone),
  // refills the list and selects the last one; false while an edit is open.
  bool RestoreDeleted(const std::vector<QByteArray>& items);

  // The page's texts and boxes.
  QString Text(const char* key) const;
  QString StateText(int state) const;

 protected:
  IMainFrame* Frame() const;
  int Ask(const char* key, bool okCancel = false) const;
  void Error(const char* key) const;
  void Tip(const char* key) const;

  // The serial and the state byte of the working record.
  virtual QString Serial() const = 0;
  virtual void SetSerial(const QString&) {}
  virtual int StateByte() const { return 0; }
  virtual void SetStateByte(int) {}
  // Clears the result of the last run (vote keys, signed flags) before a finished item is edited.
  virtual void ClearResult() {}
  // Collects the field controls into the record; shows the record in them.
  virtual void CollectControls() = 0;
  virtual void ShowRecord() = 0;
  // Steps before the common save (checks, snapshots); false stops the save.
  virtual bool BeforeSave() { return true; }
  virtual void AfterSave() {}
  // The message posted when a state changes (0: none) and when the list changed.
  virtual uint32_t StateMessage() const { return 0; }
  virtual uint32_t ListChangedMessage() const = 0;
  // Items whose delete can be undone from their stored bytes alone.
  virtual bool CanUndoDelete() const { return HasState(); }
  // Whether edit has its state rules (running refused, finished cleared).
  bool HasStateRules() const { return kind_ == kVote || kind_ == kSignIn; }
  bool HasState() const { return kind_ == kSchedule || kind_ == kVote || kind_ == kSignIn; }

  void ApplyButtons(int state);
  void ShowSaveReason();
  void WriteRow(CListTextElementExUI* row);
  void AppendRow();
  void SelectRowQuietly(int index);
  bool LoadRow(int index);
  // The stored item of that serial into the record and the controls; a failure is reported.
  bool Reload(const QString& serial);
  void PostState();
  void OpenEdit();
  void ClearFlags() { editing_ = new_ = modified_ = false; }
  QString TypedSerial() const;
  void FocusSerial(bool selectAll);
  bool Quiet() const { return quiet_; }

  CSkinWindow& window_;
  int kind_;
  const char* listName_;
  const char* serialName_;
  CListExUI* list_ = nullptr;
  CListSearch* search_ = nullptr;
  CEditUI* serialEdit_ = nullptr;
  bool editing_ = false;
  bool new_ = false;
  bool modified_ = false;
  int oldState_ = kAgendaNotStarted;
  int editedRow_ = -1;
  bool quiet_ = false;  // selection and field changes made by the page itself
  bool lastSaveWasNew_ = false;
  bool buttons_[kRecordButtons] = {true, false, false, false, false};
};
