/*
 * Edits three lists of choices as plain text, one list at a time. Each change of the text is
 * parsed straight into the caller's list, so switching lists needs no separate save. When parsing
 * had to cut something, the kept entries are written back to the edit. The buttons only set the
 * result code; cancelling does not restore the lists.
 */
#include "premeet/CMemListCustomDlg.h"

#include <QRegularExpression>
#include <QTextCursor>

#include "premeet/CPreMtMemberTable.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CListUI.h"

ZEL_BEGIN_NOTIFY_MAP(CMemListCustomDlg, CWinImpComm)
ZEL_END_NOTIFY_MAP()

CMemListCustomDlg::CMemListCustomDlg(MemberChoiceLists& lists)
    : CWinImpComm(QStringLiteral("MemListCustom.xml")), lists_(lists) {}

bool CMemListCustomDlg::ParseLines(const QString& text, _tagCustomList& list) {
  // The edit separates lines by "\n"; text pasted from elsewhere may bring "\r\n" or "\r".
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
  // Empty lines are kept as entries: "A\n" gives "A" and an empty one, so a line break just typed
  // is not lost.
  const QStringList parts = text.split(lineBreak);
  bool cut = parts.size() > kCustomListEntries;
  const int taken = std::min<int>(int(parts.size()), kCustomListEntries);
  // Cleared first, so that no entries of a longer earlier text remain behind the new ones.
  ClearRecord(list);
  for (int i = 0; i < taken; ++i) {
    QString entry = parts[i];
    if (entry.size() > kEntryChars) {
      // An entry of 70 characters keeps 63, or 62 when the 63rd is the first half of a pair.
      entry.truncate(kEntryChars);
      // Never half a surrogate pair.
      if (entry.back().isHighSurrogate()) entry.chop(1);
      cut = true;
    }
    SetMemberText(list.entries[i], entry);
  }
  list.count = taken;
  return cut;
}

QString CMemListCustomDlg::JoinLines(const _tagCustomList& list) {
  QStringList lines;
  for (int i = 0; i < CPreMtMemberTable::Count(list); ++i) lines << MemberText(list.entries[i]);
  return lines.join(QLatin1Char('\n'));
}

void CMemListCustomDlg::ShowList(int which) {
  if (which < 0 || which >= int(lists_.size())) return;
  // Set before the text, because SetText can raise a text change, and OnTextChanged stores into
  // the list current_ names. The other way round, the new text would overwrite the previous list.
  current_ = which;
  if (edit_) edit_->SetText(JoinLines(lists_[std::size_t(which)]));
}

void CMemListCustomDlg::OnTextChanged() {
  if (!edit_) return;
  _tagCustomList& list = lists_[std::size_t(current_)];
  // Text that fits is left alone, so normal typing does not reset the edit. This also ends the
  // round started by SetText below, as the joined entries fit.
  if (!ParseLines(edit_->GetText(), list)) return;
  // Show what is kept, with the cursor where the operator was typing (or at the end).
  const int position = edit_->textCursor().position();
  edit_->SetText(JoinLines(list));
  QTextCursor c = edit_->textCursor();
  // The shortened text may end before the old position.
  c.setPosition(std::min(position, int(edit_->toPlainText().size())));
  edit_->setTextCursor(c);
}

void CMemListCustomDlg::Notify(TNotifyUI& msg) {
  if (msg.sType == QLatin1String("windowinit")) {
    list_ = FindControl<CListUI>(QStringLiteral("mlcs_lst"));
    edit_ = FindControl<CRichEditUI>(QStringLiteral("mlcs_rich"));
    if (list_ && list_->GetCurSel() < 0) list_->SelectItem(0, false);
    ShowList(0);
  } else if (msg.sType == QLatin1String("itemselect") && msg.pSender == list_ && list_) {
    // A selection of -1 is ignored by ShowList, and the edit keeps its list.
    ShowList(list_->GetCurSel());
    return;
  } else if (msg.sType == QLatin1String("textchanged") && msg.pSender == edit_) {
    OnTextChanged();
    return;
  }
  CWinImpComm::Notify(msg);
}

void CMemListCustomDlg::OnClick(TNotifyUI& msg) {
  const QString name = msg.sSenderName.toLower();
  if (name == QLatin1String("mlcs_btn_ok"))
    Close(kConfirmed);
  else if (name == QLatin1String("mlcs_btn_cancel") || name == QLatin1String("closebtn"))
    Close(kCancelled);
  else
    CWinImpComm::OnClick(msg);
}
