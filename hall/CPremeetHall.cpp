/*
 * Owns the two pages and routes everything that reaches the hall window. "windowinit" starts both
 * pages and the two switch options are handled here; other notifications go to the page that holds
 * the sender, and on to CWorkWindow when no page takes them. Posted messages keep the seating page
 * in step with the size and background set on the layout page and with changes of the meeting's
 * data.
 */
#include "hall/CPremeetHall.h"

#include "comm/WindowMessages.h"
#include "hall/CPremeetHallPage1.h"
#include "hall/CPremeetHallPage2.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CContainerUI.h"

namespace {
// The skin's two page roots: the toolkit's virtual windows "page1" and "page2".
const char* const kPageRoots[] = {"mthl_page1", "mthl_page2"};
}  // namespace

CPremeetHall::CPremeetHall()
    : CWorkWindow(QStringLiteral("MeetHall.xml")),
      page1_(std::make_unique<CPremeetHallPage1>(*this)),
      page2_(std::make_unique<CPremeetHallPage2>(*this)) {}

// Defined here because unique_ptr needs the complete page classes to delete them, and the header
// only declares their names.
CPremeetHall::~CPremeetHall() = default;

CPremeetHallPageBase* CPremeetHall::PageOf(const TNotifyUI& msg) const {
  if (msg.pSender == nullptr) return nullptr;
  const QWidget* sender = msg.pSender->GetWidget();
  CPremeetHallPageBase* pages[] = {page1_.get(), page2_.get()};
  for (int i = 0; i < 2; ++i) {
    const CControlUI* root = FindControl(QString::fromLatin1(kPageRoots[i]));
    // The sender may be the page root itself or lie at any depth below it.
    if (root && (root->GetWidget() == sender || root->GetWidget()->isAncestorOf(sender)))
      return pages[i];
  }
  if (msg.pSender->GetClass() == QLatin1String("UnitMeetLayoutCanDragUI")) return page1_.get();
  return nullptr;
}

void CPremeetHall::ShowPage(int index) {
  if (auto* tabs = FindControl<CTabLayoutUI>(QStringLiteral("mthl_pages"))) tabs->SelectItem(index);
}

void CPremeetHall::Notify(TNotifyUI& msg) {
  if (msg.sType == QLatin1String("windowinit")) {
    if (!inited_) {
      inited_ = true;
      page1_->OnInit();
      page2_->OnInit();
    }
  } else if (msg.sType == QLatin1String("selectchanged") &&
             (msg.sSenderName == QLatin1String("opt_meet_hall") ||
              msg.sSenderName == QLatin1String("opt_meet_seat"))) {
    // Both options of "hallswitch" report; the one now selected names the page.
    if (auto* option = dynamic_cast<COptionUI*>(msg.pSender); option && option->IsSelected())
      ShowPage(msg.sSenderName == QLatin1String("opt_meet_hall") ? 0 : 1);
    return;
  } else if (CPremeetHallPageBase* page = PageOf(msg)) {
    // A page answers false for what it does not handle, and the window's base class then gets it.
    if (page->Notify(msg)) return;
  }
  CWorkWindow::Notify(msg);
}

bool CPremeetHall::HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    // The height travels in wParam and the width in lParam, while OnHallSize takes the width
    // first: a hall of 1200 by 800 arrives as wParam 800 and lParam 1200.
    case UM_HALL_SIZE:
      // The layout page changed the size itself; the seating page follows.
      page2_->OnHallSize(int(lParam), int(wParam));
      return true;
    case UM_HALL_BACKGROUND:
      // lParam is the address of a QString that must still exist when the posted message is
      // handled; the layout page passes a member of its own for that.
      if (lParam != 0) page2_->OnHallBackground(*reinterpret_cast<const QString*>(lParam));
      return true;
    case UM_RELOAD_MEETING:
      page2_->Reload();
      return true;
    case UM_MEMBERS_CHANGED:
      page2_->FillMemberList();
      return true;
    case UM_MEETING_AGENDAS_CHANGED:
      page2_->FillAgendaList();
      return true;
    case UM_UNITS_CHANGED:
      return true;  // the seating page's own save coming back
    default:
      return CWorkWindow::HandleCustomMessage(message, wParam, lParam);
  }
}
