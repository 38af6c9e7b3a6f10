/*
 * Gives the control API the main window's own work windows, so a remote call acts on the same
 * windows as the operator. The typed getters go through Window, which returns an existing window
 * or opens one when asked, and narrow the result with dynamic_cast, so a missing window and one of
 * another class both come back as null.
 */
#include "api/CMainFrameApiHost.h"

#include <QCoreApplication>
#include <QEvent>

#include "app/MainFrame.h"
#include "meeting/CAgendarUnitCont.h"
#include "meeting/CMeetControl.h"
#include "meeting/SeatText.h"
#include "signvote/CSigninControl.h"
#include "signvote/CVoteControl.h"

CWinImpComm* CMainFrameApiHost::Window(MainFrame& frame, WorkSlot slot, bool create) {
  if (CWinImpComm* w = frame.WorkWindow(slot)) return w;
  // Nothing is opened while a login runs; the caller gets null, as for a refused open.
  if (!create || frame.IsLoginRunning() || !frame.OpenWorkWindow(slot, false)) return nullptr;
  CWinImpComm* w = frame.WorkWindow(slot);
  // A new window initialises its skin on a queued "windowinit": delivered now, so the call that
  // made it finds its controls.
  if (w) QCoreApplication::sendPostedEvents(w, QEvent::MetaCall);
  return w;
}

IMainFrame* CMainFrameApiHost::Frame() { return frame_.Database().IsOpen() ? &frame_ : nullptr; }

CMeetControl* CMainFrameApiHost::MeetWindow() {
  return dynamic_cast<CMeetControl*>(Window(frame_, WorkSlot::Meet, true));
}

CSigninControl* CMainFrameApiHost::SignInWindow(bool create) {
  return dynamic_cast<CSigninControl*>(Window(frame_, WorkSlot::SignIn, create));
}

CVoteControl* CMainFrameApiHost::VoteWindow(bool create) {
  return dynamic_cast<CVoteControl*>(Window(frame_, WorkSlot::Vote, create));
}

CAgendarUnitCont* CMainFrameApiHost::UnitPopupWindow() {
  if (MeetWindow() == nullptr) return nullptr;  // the popup comes with the first control window
  return dynamic_cast<CAgendarUnitCont*>(frame_.UnitPopup());
}

// -1 stands for a closed link, whatever kind the engine would still report.
int CMainFrameApiHost::LinkKind() { return frame_.Engine().IsOpen() ? frame_.Engine().Kind() : -1; }

QString CMainFrameApiHost::InterfaceText() { return RecordQString(frame_.Par().interfaceText); }
