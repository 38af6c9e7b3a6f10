#pragma once
// The member-data page of the member window: the field controls and what they edit, the photo,
// the live member card with its background, the three choice lists, and whole lists in and out
// of CSV and XLSX sheets.
#include <array>

#include "premeet/CMemListCustomDlg.h"
#include "premeet/CPreMtMemberComm.h"
#include "toolkit/IDialogs.h"

class CComboUI;
class CEditUI;
class CLabelUI;
class CControlUI;

class CPreMtMemberPage1 : public CPreMtMemberComm {
 public:
  explicit CPreMtMemberPage1(CSkinWindow& window);

  bool Notify(TNotifyUI& msg) override;
  void Initialize() override;
  void Add() override;
  void CollectControls() override;
  int RecordSize() const override { return int(sizeof(_tagUnitMemberProp)); }
  void EnableFields(bool on) override;
  QString ColumnText(int column) const override;
  void ShowRecord() override;
  bool OnButton(const QString& name) override;
  void OnNameOrPostChanged(const QString& name) override;

  // Photo and card background from a chosen file (what the choosers do after the dialog).
  bool SetPhotoFile(const QString& path);
  void ClearPhoto();
  bool SetCardBackgroundFile(const QString& path);
  void ClearCardBackground();
  // The picture shown as the member's photo, and whether it is a built-in one.
  QString ShownPhoto() const { return shownPhoto_; }
  bool ShowsDefaultPhoto() const { return photoIsDefault_; }
  QString ShownCardBackground() const { return shownBack_; }

  // Takes over edited choice lists (the dialog's confirmed copy).
  void ApplyChoiceLists(const MemberChoiceLists& lists);
  // Import: reads the sheet, shows the preview, and writes the accepted rows when the operator
  // confirms. Returns the members written, -1 when nothing was.
  int ImportFile(const QString& path);
  bool ExportFile(const QString& path);

 private:
  void FindControls();
  void FillCombos();
  void ShowPhoto();
  void ShowCardTexts();
  void ShowCardBackground();
  QString PictureFilter() const;
  void OnComboSelect(CControlUI* sender, int index);
  void EditChoiceLists();
  void ShowTextBox(const QString& text, MsgIcon icon) const;

  CEditUI* name_ = nullptr;
  CComboUI* sex_ = nullptr;
  CEditUI* seat_ = nullptr;
  std::array<CComboUI*, 3> lists_{};  // delegation, nation, language
  CEditUI* workPlace_ = nullptr;
  CEditUI* address_ = nullptr;
  CEditUI* post_ = nullptr;
  CEditUI* telephone_ = nullptr;
  CEditUI* email_ = nullptr;
  CEditUI* postCode_ = nullptr;
  CControlUI* cardPhoto_ = nullptr;
  CControlUI* formPhoto_ = nullptr;
  CControlUI* cardBack_ = nullptr;
  CLabelUI* cardName_ = nullptr;
  CLabelUI* cardDelegation_ = nullptr;
  CLabelUI* cardPost_ = nullptr;
  QString shownPhoto_;
  bool photoIsDefault_ = true;
  QString shownBack_;
  QString backSource_;  // the file the stored card background came from
};
