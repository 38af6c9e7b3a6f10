#pragma once
// The import preview: every row of the sheet with what importing would do. It only shows; the
// caller writes the accepted rows when the dialog ends with kConfirmed.
#include "app/CWinImpComm.h"
#include "premeet/MemberImportPlan.h"

class CMemberImportDlg : public CWinImpComm {
  Q_OBJECT
 public:
  static constexpr int kConfirmed = 0;
  static constexpr int kCancelled = 1;

  explicit CMemberImportDlg(const MemberImportPlan& plan);
  QString GetWindowClassName() const override { return QStringLiteral("UIMemberImport"); }
  ZEL_DECLARE_NOTIFY_MAP()

  // The outcome of a row in the window's language ("Replaces member 12", "Rejected: ...").
  QString OutcomeText(const MemberImportRow& row) const;
  QString IssueText(const MemberImportIssue& issue) const;

  void Notify(TNotifyUI& msg) override;
  void OnClick(TNotifyUI& msg) override;

 private:
  void Fill();
  QString ColumnName(MemberColumn column) const;

  const MemberImportPlan& plan_;
};
