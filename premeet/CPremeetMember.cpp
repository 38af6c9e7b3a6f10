/*
 * Runs a window with two tabs around one page object, which exists from construction but is set up
 * only at "windowinit". Tab changes are handled here; other events go to the page first and to
 * CWorkWindow if the page declines them.
 */
#include "premeet/CPremeetMember.h"

#include "premeet/CPreMtMemberPage1.h"
#include <QAbstractButton>

#include "toolkit/CContainerUI.h"
#include "toolkit/TNotifyUI.h"

ZEL_BEGIN_NOTIFY_MAP(CPremeetMember, CWorkWindow)
ZEL_END_NOTIFY_MAP()

CPremeetMember::CPremeetMember()
    : CWorkWindow(QStringLiteral("MeetMember.xml")),
      page_(std::make_unique<CPreMtMemberPage1>(*this)) {}

CPremeetMember::~CPremeetMember() = default;

void CPremeetMember::Notify(TNotifyUI& msg) {
  if (msg.sType == QLatin1String("windowinit")) {
    page_->Initialize();
  } else if (msg.sType == QLatin1String("selectchanged") &&
             (msg.sSenderName == QLatin1String("opt_meet_member_info") ||
              msg.sSenderName == QLatin1String("opt_meet_memeber_group"))) {
    auto* option = dynamic_cast<QAbstractButton*>(msg.pSender ? msg.pSender->GetWidget() : nullptr);
    auto* tabs = FindControl<CTabLayoutUI>(QStringLiteral("hallswitch"));
    // Only the option that became checked moves the layout; the event is consumed either way.
    if (option && option->isChecked() && tabs)
      tabs->SelectItem(msg.sSenderName == QLatin1String("opt_meet_member_info") ? 0 : 1);
    return;
  } else if (page_->Notify(msg)) {
    return;
  }
  CWorkWindow::Notify(msg);
}
