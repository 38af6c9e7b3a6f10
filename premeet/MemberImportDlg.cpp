/*
 * Shows a finished import plan as a list of rows with their outcomes and lets the user confirm or
 * cancel it. The windowinit notification triggers Fill, which writes the summary and one list line
 * per plan row; OutcomeText builds the verdict of each line from the texts IssueText gives for the
 * row's issues. The plan is only read here, and the answer is the result code passed to Close. The
 * plan is held by reference, so it must outlive the dialog.
 */
#include "premeet/MemberImportDlg.h"

#include "toolkit/CButtonUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CListUI.h"
#include "toolkit/CToolkit.h"

ZEL_BEGIN_NOTIFY_MAP(CMemberImportDlg, CWinImpComm)
ZEL_END_NOTIFY_MAP()

CMemberImportDlg::CMemberImportDlg(const MemberImportPlan& plan)
    : CWinImpComm(QStringLiteral("MemberImport.xml")), plan_(plan) {}

// Lower case because IssueText places the name inside longer texts.
QString CMemberImportDlg::ColumnName(MemberColumn column) const {
  return MemberImportColumns::Header(column, CToolkit::Language()).toLower();
}

QString CMemberImportDlg::IssueText(const MemberImportIssue& i) const {
  auto t = [this](const char* key) { return GetText(QString::fromLatin1(key)); };
  switch (i.kind) {
    case MemberImportIssue::NoNumber:
      return t("mbi_no_number");
    case MemberImportIssue::BadNumber:
      return t("mbi_bad_number").arg(i.text);
    case MemberImportIssue::OutOfRange:
      return t("mbi_out_of_range").arg(i.text);
    case MemberImportIssue::Duplicate: {
      QStringList lines;
      for (int l : i.lines) lines << QString::number(l);
      return t("mbi_duplicate").arg(lines.join(QStringLiteral(", ")));
    }
    case MemberImportIssue::TooLong:
      // Fills the column name, then the length found, then the limit, so the markers in the text
      // must be numbered in that order.
      return t("mbi_too_long").arg(ColumnName(i.column)).arg(i.length).arg(i.limit);
    case MemberImportIssue::BadSex:
      return t("mbi_bad_sex").arg(i.text);
    case MemberImportIssue::PhotoMissing:
      return t("mbi_photo_missing").arg(i.text);
    case MemberImportIssue::PhotoNotPicture:
      return t("mbi_photo_bad").arg(i.text);
    case MemberImportIssue::ListFull:
      // The two-argument arg fills both markers in one pass, so a cell text that itself contains
      // %1 or %2 is not filled in again.
      return t("mbi_list_full").arg(ColumnName(i.column), i.text);
    case MemberImportIssue::AddsToList:
      return t("mbi_adds").arg(ColumnName(i.column), i.text);
  }
  return {};
}

QString CMemberImportDlg::OutcomeText(const MemberImportRow& row) const {
  QStringList issues;
  for (const MemberImportIssue& i : row.issues) issues << IssueText(i);
  const QString details = issues.join(QStringLiteral("; "));
  switch (row.outcome) {
    case MemberImportRow::New:
      // Issues on an accepted row are notes, such as an entry joining a choice list, so they
      // follow the verdict.
      return details.isEmpty()
                 ? GetText(QStringLiteral("mbi_new"))
                 : GetText(QStringLiteral("mbi_new")) + QStringLiteral("; ") + details;
    case MemberImportRow::Replaces: {
      const QString head = GetText(QStringLiteral("mbi_replaces")).arg(row.number);
      return details.isEmpty() ? head : head + QStringLiteral("; ") + details;
    }
    case MemberImportRow::Rejected:
      return GetText(QStringLiteral("mbi_rejected")).arg(details);
  }
  return {};
}

void CMemberImportDlg::Fill() {
  auto* list = FindControl<CListUI>(QStringLiteral("mbi_lst"));
  int added = 0, replaced = 0;
  for (const MemberImportRow& row : plan_.Rows()) {
    // Each comparison adds 0 or 1. With 10 rows, 6 new and 3 replacing, the summary gets 10, 6, 3
    // and 1 rejected.
    added += row.outcome == MemberImportRow::New;
    replaced += row.outcome == MemberImportRow::Replaces;
  }
  if (auto* summary = FindControl<CLabelUI>(QStringLiteral("mbi_lab_summary")))
    summary->SetText(GetText(QStringLiteral("mbi_summary"))
                         .arg(plan_.Rows().size())
                         .arg(added)
                         .arg(replaced)
                         .arg(plan_.RejectedCount()));
  if (auto* ignored = FindControl<CLabelUI>(QStringLiteral("mbi_lab_ignored"))) {
    ignored->SetText(plan_.IgnoredHeaders().isEmpty()
                         ? QString()
                         : GetText(QStringLiteral("mbi_ignored"))
                               .arg(plan_.IgnoredHeaders().join(QStringLiteral(", "))));
    ignored->SetToolTip(ignored->GetText());
  }
  if (auto* ok = FindControl<CButtonUI>(QStringLiteral("mbi_btn_ok")))
    ok->SetEnabled(plan_.AcceptedCount() > 0);
  // Tested only here, so the summary, the ignored headers and the OK button are set even when the
  // layout has no list.
  if (!list) return;
  for (const MemberImportRow& row : plan_.Rows()) {
    auto* item = new CListTextElementUI;
    ApplyStyle(item, QStringLiteral("ListTextElement"));
    list->Add(item);
    item->SetText(0, QString::number(row.line));
    // An unusable number leaves row.number at 0; the cell's own text is then shown, for example
    // 600 or abc, so the user sees what was read.
    item->SetText(1, row.number > 0 ? QString::number(row.number)
                                    : row.cells[std::size_t(MemberColumn::Number)]);
    item->SetText(2, row.name());
    const QString outcome = OutcomeText(row);
    item->SetText(3, outcome);
    item->SetToolTip(outcome);
    // Rejected rows in the error colour, so they are found without reading every line.
    if (!row.accepted())
      item->SetTextColor(
          CToolkit::ThemeColor(QStringLiteral("dangerText"), QColor(0xD6, 0x45, 0x45)));
  }
}

void CMemberImportDlg::Notify(TNotifyUI& msg) {
  if (msg.sType == QLatin1String("windowinit")) Fill();
  CWinImpComm::Notify(msg);
}

void CMemberImportDlg::OnClick(TNotifyUI& msg) {
  // Compared in lower case, so the layout may spell the names in any case. Other senders go on to
  // the base class.
  const QString name = msg.sSenderName.toLower();
  if (name == QLatin1String("mbi_btn_ok"))
    Close(kConfirmed);
  else if (name == QLatin1String("mbi_btn_cancel") || name == QLatin1String("closebtn"))
    Close(kCancelled);
  else
    CWinImpComm::OnClick(msg);
}
