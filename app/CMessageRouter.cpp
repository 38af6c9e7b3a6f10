#include "app/CMessageRouter.h"

#include <QFileInfo>
#include <QString>

#include "app/IMainFrame.h"
#include "comm/INotifyTarget.h"
#include "comm/WindowMessages.h"
#include "data/CMeetDatabase.h"
#include "data/HallSnapshot.h"
#include "toolkit/CPictureCache.h"

CMessageRouter::CMessageRouter(IMainFrame& frame, IWorkWindows& windows)
    : frame_(frame), windows_(windows) {}

void CMessageRouter::Forward(std::initializer_list<WorkSlot> slots, uint32_t message,
                             uintptr_t wParam, intptr_t lParam, bool exceptSender) {
  for (WorkSlot slot : slots) {
    INotifyTarget* target = windows_.Window(slot);
    if (!target) continue;
    if (exceptSender && windows_.IsSender(slot, wParam)) continue;
    target->post(message, wParam, lParam);
  }
}

void CMessageRouter::HallSaved() {
  RefreshHallSnapshots(frame_.Database());  // the stored agendas and the default one
  // The new layout is kept at once, not only when the program ends.
  if (frame_.Database().IsOpen()) frame_.Database().SaveBlocks();
  Forward({WorkSlot::Hall, WorkSlot::SignIn, WorkSlot::Meet, WorkSlot::Vote, WorkSlot::Premeet,
           WorkSlot::Report},
          UM_RELOAD_MEETING, 0, 0, false);
}

void CMessageRouter::HallBackground(uintptr_t wParam, intptr_t lParam) {
  const auto* name = reinterpret_cast<const QString*>(lParam);
  if (name && !name->isEmpty()) {
    const std::string path = name->toStdString();
    CMeetDatabase& db = frame_.Database();
    // A background imported with a seat layout file has no file here: its stored copy stays.
    if (db.IsOpen() && QFileInfo(*name).isFile()) db.Photos().StoreFile(path, path);
    CPictureCache::Instance().Invalidate(*name);
    CPictureCache::Instance().Register(*name);
  }
  // An empty name is the hall window's "no background": the field is cleared with it.
  if (name) frame_.Par().hallBackground.Set(name->toStdU16String());
  Forward({WorkSlot::SignIn, WorkSlot::Meet, WorkSlot::Vote}, UM_HALL_BACKGROUND, wParam, lParam,
          false);
}

void CMessageRouter::MembersChanged() {
  RefreshMemberSnapshots(frame_.Database());  // the default agenda too
  Forward({WorkSlot::Hall}, UM_MEMBERS_CHANGED, 0, 0, false);
  Forward({WorkSlot::Hall, WorkSlot::Premeet, WorkSlot::SignIn, WorkSlot::Meet, WorkSlot::Vote,
           WorkSlot::Report},
          UM_RELOAD_MEETING, 0, 0, false);
  // Last, so the control windows have reloaded their seats when the popup's card follows.
  if (INotifyTarget* popup = windows_.UnitPopupTarget()) popup->post(UM_MEMBERS_CHANGED, 0, 0);
}

bool CMessageRouter::Route(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case UM_CMD_NO_REPLY:
      return true;  // the engine's notice; nothing to do here
    case UM_HALL_SAVED:
      HallSaved();
      return true;
    case UM_HALL_SIZE:
      Forward({WorkSlot::SignIn, WorkSlot::Meet, WorkSlot::Vote}, message, wParam, lParam, false);
      return true;
    case UM_HALL_BACKGROUND:
      HallBackground(wParam, lParam);
      return true;
    case UM_MEMBERS_CHANGED:
      MembersChanged();
      return true;
    case UM_MEETING_AGENDAS_CHANGED:
    case UM_UNITS_CHANGED:
      Forward({WorkSlot::Hall, WorkSlot::Premeet, WorkSlot::SignIn, WorkSlot::Meet, WorkSlot::Vote,
               WorkSlot::Report},
              message, wParam, lParam, false);
      return true;
    case UM_SIGN_ITEMS_CHANGED:
    case UM_VOTE_ITEMS_CHANGED:
      Forward(
          {WorkSlot::SignIn, WorkSlot::Meet, WorkSlot::Vote, WorkSlot::Premeet, WorkSlot::Report},
          message, wParam, lParam, false);
      return true;
    case UM_SIGN_ITEM_STATE:
    case UM_VOTE_ITEM_STATE:
    case UM_MEETING_AGENDA_STATE:
      Forward(
          {WorkSlot::Premeet, WorkSlot::SignIn, WorkSlot::Meet, WorkSlot::Vote, WorkSlot::Report},
          message, wParam, lParam, true);
      return true;
    case UM_WORK_MODE:
      Forward({WorkSlot::ConfigAddr, WorkSlot::SignIn, WorkSlot::Vote, WorkSlot::Meet,
               WorkSlot::Report},
              message, wParam, lParam, true);
      return true;
    case UM_MEETING_INFO_CHANGED:
    case UM_PROJECTION_ITEMS_CHANGED:
      return true;  // not routed
    default:
      return false;
  }
}
