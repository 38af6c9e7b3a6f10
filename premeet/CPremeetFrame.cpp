/*
 * Runs a window of five pages behind one set of tabs and one row of record buttons. The
 * "windowinit" notification builds the pages, and until then notifications and window messages go
 * to the base class alone. After that Notify handles the tabs and the record buttons itself and
 * offers everything else to the pages in order, while HandleCustomMessage passes changes made
 * elsewhere to the pages they concern. The current index decides which page the record buttons act
 * on, so it has to move together with the visible tab.
 */
#include "premeet/CPremeetFrame.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QUrl>

#include "app/IMainFrame.h"
#include "comm/WindowMessages.h"
#include "data/CentralModel.h"
#include "data/MeetRecords.h"
#include "premeet/CPreMtFrmPage1.h"
#include "premeet/CPreMtFrmPage2.h"
#include "premeet/CPreMtFrmPage3.h"
#include "premeet/CPreMtFrmPage4.h"
#include "premeet/CPreMtFrmPage5.h"
#include "premeet/CPreMtMemberTable.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/FontList.h"
#include "toolkit/TNotifyUI.h"

namespace {
// Tab options in page order; the index is the page of the tab layout "switch".
constexpr const char* kTabs[CPremeetFrame::kPages] = {
    "opt_meet_par", "opt_agenda_day", "opt_scr_dat", "opt_agenda_edit", "opt_signin_edit"};
constexpr const char* kFontCombos[] = {
    "signin_tile_cob_font",  "signin_char_cob_font",  "billing_cob_tile_font",
    "billing_cob_char_font", "billing_cob_tips_font", "billed_tile_cob_font",
    "billed_char_cob_font",  "billpre_cob_tile_font", "billpre_cob_char_font"};
// Central-unit models with sign-in and voting.
}  // namespace

ZEL_BEGIN_NOTIFY_MAP(CPremeetFrame, CWorkWindow)
ZEL_END_NOTIFY_MAP()

CPremeetFrame::CPremeetFrame() : CWorkWindow(QStringLiteral("AgendaManage1.xml")) {}

// Defined here because the unique_ptr members need the complete page types, which the header only
// declares.
CPremeetFrame::~CPremeetFrame() = default;

// The function-local static is built on the first call and returned by reference, so SetOpener
// replaces it for the whole process.
CPremeetFrame::Opener& CPremeetFrame::CurrentOpener() {
  static Opener opener = [](const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  };
  return opener;
}

void CPremeetFrame::SetOpener(Opener opener) { CurrentOpener() = std::move(opener); }

// Kinds count from 1 and slots from 0: kind 3 is pages_[2]. Kinds outside 1..5 give null, as does
// any kind before Initialize has filled the slots.
CPreMtFrmPageComm* CPremeetFrame::Page(int kind) const {
  return kind >= 1 && kind <= kPages ? pages_[std::size_t(kind - 1)].get() : nullptr;
}

// The unchecked casts here and below hold only while Initialize puts each page class into its
// fixed slot; a null page stays null.
CPreMtFrmPage3* CPremeetFrame::ProjectionPage() const {
  return static_cast<CPreMtFrmPage3*>(Page(3));
}
CPreMtFrmPage4* CPremeetFrame::VotePage() const { return static_cast<CPreMtFrmPage4*>(Page(4)); }
CPreMtFrmPage5* CPremeetFrame::SignInPage() const { return static_cast<CPreMtFrmPage5*>(Page(5)); }
CPreMtFrmPage1* CPremeetFrame::InfoPage() const { return static_cast<CPreMtFrmPage1*>(Page(1)); }
CPreMtFrmPage2* CPremeetFrame::SchedulePage() const {
  return static_cast<CPreMtFrmPage2*>(Page(2));
}

void CPremeetFrame::Initialize() {
  for (const char* name : kFontCombos)
    if (auto* combo = FindControl<CComboUI>(QString::fromLatin1(name))) FillFontCombo(*combo);
  pages_[0] = std::make_unique<CPreMtFrmPage1>(*this);
  pages_[1] = std::make_unique<CPreMtFrmPage2>(*this);
  pages_[2] = std::make_unique<CPreMtFrmPage3>(*this);
  pages_[3] = std::make_unique<CPreMtFrmPage4>(*this);
  pages_[4] = std::make_unique<CPreMtFrmPage5>(*this);
  // Runs after all five pages exist, so a page may already reach its siblings through the frame
  // here.
  for (auto& page : pages_)
    if (page) page->Initialize();
  if (IMainFrame* frame = GetMainFrame()) {
    const uint8_t model = frame->Npar().U8(NparOffsets::kModel);
    // Only the two tab options are hidden. Their pages are still created and keep receiving
    // messages, so code that uses them needs no check of the model.
    if (!zelmodel::HasSignInAndVoting(model)) {
      for (const char* tab : {"opt_signin_edit", "opt_agenda_edit"})
        if (CControlUI* c = FindControl(QString::fromLatin1(tab))) c->SetVisible(false);
    }
  }
  // Item 1 belongs to page 0, the page shown at the start; SwitchPage selects item 0 for the other
  // pages.
  if (auto* par = FindControl<CTabLayoutUI>(QStringLiteral("swh_agendar_par"))) par->SelectItem(1);
  // Set last, so that notifications raised while the pages are being set up do not reach the
  // handlers in Notify.
  initialized_ = true;
}

// The old page remembers the buttons before anything changes, and the new one restores its own
// once it is current. An index out of range or equal to the current one does nothing.
void CPremeetFrame::SwitchPage(int index) {
  if (index < 0 || index >= kPages || index == current_) return;
  if (CPreMtFrmPageComm* page = pages_[std::size_t(current_)].get()) page->RememberButtons();
  if (auto* tabs = FindControl<CTabLayoutUI>(QStringLiteral("switch"))) tabs->SelectItem(index);
  if (auto* par = FindControl<CTabLayoutUI>(QStringLiteral("swh_agendar_par")))
    par->SelectItem(index == 0 ? 1 : 0);
  current_ = index;
  if (CPreMtFrmPageComm* page = pages_[std::size_t(index)].get()) page->RestoreButtons();
  // Keeps the tab option in step when the switch came from code. A selectchanged raised by this
  // finds current_ already updated, so the nested SwitchPage returns at once.
  if (auto* option = FindControl<COptionUI>(QString::fromLatin1(kTabs[index]));
      option && !option->IsSelected())
    option->Selected(true);
}

void CPremeetFrame::OnRecordButton(const QString& name) {
  CPreMtFrmPageComm* page = pages_[std::size_t(current_)].get();
  if (!page) return;
  if (name == QLatin1String("agendar_btn_rcd_new")) {
    page->Add();
  } else if (name == QLatin1String("agendar_btn_rcd_edit")) {
    page->Edit();
  } else if (name == QLatin1String("agendar_btn_rcd_del")) {
    // The list change is posted only when the page reports success; true goes with a deletion,
    // false with a save.
    if (page->DeleteTicked()) page->PostListChanged(true);
  } else if (name == QLatin1String("agendar_btn_rcd_saving")) {
    if (page->Save()) page->PostListChanged(false);
  } else if (name == QLatin1String("agendar_btn_rcd_discard")) {
    page->Discard();
  }
  // agendar_btn_rcd_up / _down: no action.
}

void CPremeetFrame::Notify(TNotifyUI& msg) {
  if (msg.sType == QLatin1String("windowinit")) {
    Initialize();
  } else if (initialized_) {
    if (msg.sType == QLatin1String("selectchanged")) {
      for (int i = 0; i < kPages; ++i) {
        if (msg.sSenderName != QLatin1String(kTabs[i])) continue;
        auto* option =
            dynamic_cast<QAbstractButton*>(msg.pSender ? msg.pSender->GetWidget() : nullptr);
        // An option that loses its selection can report selectchanged too; only the checked one
        // switches the page.
        if (option && option->isChecked()) SwitchPage(i);
        return;
      }
    }
    if (msg.sType == QLatin1String("selectchanged") &&
        msg.sSenderName.startsWith(QLatin1String("agvote_tab_"))) {
      auto* option =
          dynamic_cast<QAbstractButton*>(msg.pSender ? msg.pSender->GetWidget() : nullptr);
      auto* tabs = FindControl<CTabLayoutUI>(QStringLiteral("agvote_switch"));
      // The last character of the name is the item index: "agvote_tab_2" selects item 2. A name
      // that ends in no digit gives 0.
      const int index = msg.sSenderName.right(1).toInt();
      if (option && option->isChecked() && tabs) tabs->SelectItem(index);
      return;
    }
    if (msg.sType == QLatin1String("click") &&
        msg.sSenderName.startsWith(QLatin1String("agendar_btn_rcd_"))) {
      OnRecordButton(msg.sSenderName);
      return;
    }
    // The first page that returns true ends the search, and the base class then does not see the
    // notification.
    for (auto& page : pages_)
      if (page && page->Notify(msg)) return;
  }
  CWorkWindow::Notify(msg);
}

bool CPremeetFrame::HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (!initialized_) return CWorkWindow::HandleCustomMessage(message, wParam, lParam);
  // May be null, so each case tests its page; the message counts as handled either way.
  auto* signIn = static_cast<CPreMtFrmPage5*>(Page(CPreMtFrmPageComm::kSignIn));
  switch (message) {
    case UM_RELOAD_MEETING:
    case UM_UNITS_CHANGED:
      if (signIn) signIn->SeatsChanged();
      return true;
    case UM_MEETING_AGENDAS_CHANGED:
      if (signIn) signIn->MeetingsChanged();
      if (VotePage()) VotePage()->MeetingsChanged();
      return true;
    case UM_SIGN_ITEMS_CHANGED:
      if (VotePage()) VotePage()->SignInsChanged();
      return true;
    case UM_MEETING_AGENDA_STATE:
      // For the three state messages lParam carries the address of a record, which has to stay
      // valid during this call. A null address is ignored. The page gets the record's sn text and
      // its state.
      if (const auto* r = reinterpret_cast<const _tagMeetAgendar*>(lParam); r && Page(2))
        Page(2)->OtherItemState(MemberText(r->sn), int(r->state));
      return true;
    case UM_VOTE_ITEM_STATE:
      if (const auto* r = reinterpret_cast<const _tagVoteAgendar*>(lParam); r && Page(4))
        Page(4)->OtherItemState(MemberText(r->sn), int(r->state));
      return true;
    case UM_SIGN_ITEM_STATE:
      if (const auto* r = reinterpret_cast<const _tagSignAgendar*>(lParam); r && Page(5))
        Page(5)->OtherItemState(MemberText(r->sn), int(r->state));
      return true;
    default:
      return CWorkWindow::HandleCustomMessage(message, wParam, lParam);
  }
}
