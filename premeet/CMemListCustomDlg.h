#pragma once
// The member choice lists dialog: the delegation, nation and language lists of the member
// editor, edited one entry per line. It works on the caller's copy; the caller takes the copy
// over only when the dialog ends with kConfirmed.
#include <array>

#include "app/CWinImpComm.h"
#include "data/MeetRecords.h"

class CListUI;
class CRichEditUI;

using MemberChoiceLists = std::array<_tagCustomList, 3>;

class CMemListCustomDlg : public CWinImpComm {
  Q_OBJECT
 public:
  static constexpr int kConfirmed = 0;
  static constexpr int kCancelled = 1;
  static constexpr int kEntryChars = 63;  // an entry keeps 63 characters and its terminator

  explicit CMemListCustomDlg(MemberChoiceLists& lists);
  QString GetWindowClassName() const override { return QStringLiteral("UIMemListCustom"); }
  ZEL_DECLARE_NOTIFY_MAP()

  // The edit's text taken into a list: one entry per line, each cut to 63 characters, at most
  // 128 entries. True when something was cut or dropped.
  static bool ParseLines(const QString& text, _tagCustomList& list);
  // The entries one per line, no line break after the last.
  static QString JoinLines(const _tagCustomList& list);

  // The list shown in the edit (0 delegation, 1 nation, 2 language).
  int CurrentList() const { return current_; }
  void ShowList(int which);

  void Notify(TNotifyUI& msg) override;
  void OnClick(TNotifyUI& msg) override;

 private:
  void OnTextChanged();

  MemberChoiceLists& lists_;
  CListUI* list_ = nullptr;
  CRichEditUI* edit_ = nullptr;
  int current_ = 0;
};
