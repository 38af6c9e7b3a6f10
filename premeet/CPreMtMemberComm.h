#pragma once
// The editing base of a member-data page: the record being edited, the member list with its
// check boxes, the three flags (editing, new, modified), add, edit, save, delete of the ticked
// rows, discard, selection changes while editing, and the button states. The page of the member
// window (CPreMtMemberPage1) supplies the field controls.
#include <QString>
#include <QByteArray>
#include <memory>
#include <optional>
#include <vector>

#include "data/MeetRecords.h"

class CSkinWindow;
class CControlUI;
class CEditUI;
class CListExUI;
class CListSearch;
class CStatusNote;
class CListTextElementExUI;
class IMainFrame;
struct TNotifyUI;

class CPreMtMemberComm {
 public:
  // Table kinds: members (the one used) and groups.
  enum TableKind : int { kMembers = 1, kGroups = 2 };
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
  static constexpr int kColumns = 5;  // number, name, delegation, work place, post

  explicit CPreMtMemberComm(CSkinWindow& window);
  virtual ~CPreMtMemberComm();
  CPreMtMemberComm(const CPreMtMemberComm&) = delete;
  CPreMtMemberComm& operator=(const CPreMtMemberComm&) = delete;

  // A notification of the window; true when the page handled it.
  virtual bool Notify(TNotifyUI& msg);

  // Finds the controls and fills the list (state 6).
  virtual void Initialize();
  virtual void Add() = 0;
  void Edit();
  // Frees every ticked member (after the operator's yes) with its photo.
  void DeleteTicked();
  // True when the record was stored.
  bool Save();
  void Discard();
  // The page's record from its controls.
  virtual void CollectControls() = 0;
  virtual int RecordSize() const = 0;
  // Copies a record and shows it.
  void SetRecord(const void* bytes, int size);
  // A field control changed.
  void FieldChanged();
  // The list's selection moved (from the list's "itemselect").
  void ListSelectionChanged(int row, int previous);
  // A list row was clicked (or its check box toggled).
  void RowClicked(int row);
  virtual void EnableFields(bool on) = 0;
  void SetButtons(int state);
  bool InUse(int number) const;
  // Frees a table entry and its photo; false when the photo could not be deleted.
  bool DeleteNumber(int number);
  // Stores the record into its table entry (with its photo); false on failure.
  virtual bool StoreRecord(int number);
  // Copies a table entry into the record; false when the entry is not in use.
  bool ReadEntry(int number);
  virtual QString ColumnText(int column) const = 0;
  // Shows the record in the page's controls.
  virtual void ShowRecord() = 0;
  int FirstFreeNumber() const;
  virtual bool OnButton(const QString& name) = 0;
  virtual void OnNameOrPostChanged(const QString& name) = 0;

  // A deleted member as it was: its entry's bytes and its photo's.
  struct DeletedMember {
    int number = 0;
    QByteArray bytes;
    bool hadPhoto = false;
    QByteArray photo;
  };
  // The entry and photo of a number in use (none when it cannot be read whole).
  std::optional<DeletedMember> Snapshot(int number) const;
  // Puts deleted members back (a number taken meanwhile is left alone), refills the list and
  // selects the last one; false while an edit is open.
  bool RestoreDeleted(const std::vector<DeletedMember>& members);
  // The window's note after a save or a delete (with the delete's undo).
  CStatusNote* Note() const;

  // Fills the list from the table (every number in use, in order).
  void FillList();
  CListExUI* List() const { return list_; }
  // The search field's filter of the list (null without the field).
  CListSearch* Search() const { return search_; }
  CListTextElementExUI* Row(int index) const;
  // The member number a row stands for (its tag), 0 for none.
  int RowNumber(int index) const;
  int RowOf(int number) const;
  bool AnyTicked() const;
  bool IsEditing() const { return editing_; }
  bool IsNew() const { return new_; }
  bool IsModified() const { return modified_; }
  const _tagUnitMemberProp& Record() const { return *record_; }
  _tagUnitMemberProp& Record() { return *record_; }
  // The number the record was loaded from (0 while adding).
  int EditedNumber() const { return editedNumber_; }
  int Kind() const { return kind_; }

 protected:
  IMainFrame* Frame() const;
  QString Text(const char* key) const;
  int Ask(const char* key) const;     // Yes/No box with caption "main_txt_msg_tips"
  void Error(const char* key) const;  // box with caption "main_txt_msg_err"
  void SelectRowQuietly(int index);
  void WriteRow(CListTextElementExUI* row, int number);
  void AppendRow(int number);
  // Loads the selected row into the controls; false when it could not be read.
  bool LoadRow(int index);
  void ClearFlags() { editing_ = new_ = modified_ = false; }
  virtual void PostMembersChanged();
  // The number typed in the member number edit ("" when empty).
  QString TypedNumber() const;
  void FocusNumber(bool selectAll);

  CSkinWindow& window_;
  std::unique_ptr<_tagUnitMemberProp> record_;
  int kind_ = kMembers;
  CListExUI* list_ = nullptr;
  CListSearch* search_ = nullptr;
  CEditUI* numberEdit_ = nullptr;
  bool editing_ = false;
  bool new_ = false;
  bool modified_ = false;
  int editedNumber_ = 0;
  int editedRow_ = -1;
  bool quiet_ = false;  // selection and field changes made by the page itself
};
