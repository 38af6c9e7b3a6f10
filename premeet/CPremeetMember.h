#pragma once
// The member window: its two tabs (member data, member groups) and the member-data page.
#include <memory>

#include "app/CWinImpComm.h"

class CPreMtMemberPage1;

class CPremeetMember : public CWorkWindow {
  Q_OBJECT
 public:
  CPremeetMember();
  ~CPremeetMember() override;
  QString GetWindowClassName() const override { return QStringLiteral("TXPremeetMember"); }
  ZEL_DECLARE_NOTIFY_MAP()

  CPreMtMemberPage1* Page() const { return page_.get(); }
  void Notify(TNotifyUI& msg) override;

 private:
  std::unique_ptr<CPreMtMemberPage1> page_;
};
