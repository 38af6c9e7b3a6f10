/*
 * Holds the fixed tables that tie shortcuts to roles, roles to button names and rail buttons to
 * work slots, and carries a role out on a window. ClickRole walks the names that Buttons gives for
 * the role and presses the first usable one. The tables are function statics, built on first use,
 * so the references handed out stay valid while the program runs.
 */
#include "app/WorkKeys.h"

#include <QAbstractButton>

#include "toolkit/CControlUI.h"
#include "toolkit/CSkinWindow.h"

namespace workkeys {

const std::vector<RoleKey>& RoleKeys() {
  static const std::vector<RoleKey> keys = {
      {Role::Save, QKeySequence(Qt::CTRL | Qt::Key_S)},
      {Role::Add, QKeySequence(Qt::CTRL | Qt::Key_N)},
      {Role::Delete, QKeySequence(Qt::Key_Delete)},
      {Role::Start, QKeySequence(Qt::Key_F5)},
      {Role::End, QKeySequence(Qt::SHIFT | Qt::Key_F5)},
  };
  return keys;
}

const std::vector<const char*>& Buttons(Role role) {
  // A window shows one button of a role at a time (the others sit on hidden pages); the record
  // buttons come before the page-wide ones.
  static const std::vector<const char*> save = {
      "agendar_btn_rcd_saving", "opt_meet_btn_saving",  "mtmbrdat_btn_unit_saving_change",
      "mthl_btn_saving_data",   "mthl_btn_seat_saving",
  };
  static const std::vector<const char*> add = {"agendar_btn_rcd_new", "mtmbrdat_btn_unit_add"};
  // Members and agenda items ask before they go; deleted seats come back with Undo.
  static const std::vector<const char*> del = {"agendar_btn_rcd_del", "mtmbrdat_btn_unit_del",
                                               "mthl_btn_delsels"};
  static const std::vector<const char*> start = {"SignBtnStartSign", "VoteBtnStartVote"};
  static const std::vector<const char*> end = {"SignBtnEndSign", "VoteBtnEndVote"};
  switch (role) {
    case Role::Save:
      return save;
    case Role::Add:
      return add;
    case Role::Delete:
      return del;
    case Role::Start:
      return start;
    case Role::End:
      // End leaves the switch for the return below it, which gives the function a result on every
      // path.
      break;
  }
  return end;
}

bool ClickRole(CSkinWindow& window, Role role) {
  for (const char* name : Buttons(role)) {
    CControlUI* control = window.FindControl(QString::fromLatin1(name));
    // A name the window lacks and a control that is no button both end as null here, so one list
    // can serve windows with different buttons.
    auto* button = dynamic_cast<QAbstractButton*>(control ? control->GetWidget() : nullptr);
    // isVisible is also false when a parent is hidden, which rules out buttons on pages not
    // showing.
    if (button == nullptr || !button->isVisible() || !button->isEnabled()) continue;
    // True reports that a button was clicked, not that its action went through: the button's
    // handlers may still refuse or ask.
    button->click();
    return true;
  }
  return false;
}

// The position in this list decides the digit of the shortcut, so moving an entry changes its key.
const std::vector<RailEntry>& Rail() {
  static const std::vector<RailEntry> rail = {
      {"btn_member_manage", WorkSlot::Member},
      {"btn_agenda_manage", WorkSlot::Premeet},
      {"btn_hall_manage", WorkSlot::Hall},
      {"btn_signin_cont", WorkSlot::SignIn},
      {"btn_meet_cont", WorkSlot::Meet},
      {"btn_agenda_cont", WorkSlot::Vote},
      {"btn_report", WorkSlot::Report},
      {"btn_unit_check_edit", WorkSlot::ConfigAddr},
      {"btn_syssetting", WorkSlot::SystemSetting},
  };
  return rail;
}

// The digit keys have consecutive codes: index 0 gives Ctrl+1 and index 8, the last rail entry,
// Ctrl+9. A tenth entry would run past the digits.
QKeySequence RailKeys(int index) { return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + index)); }

QString GuideSection(WorkSlot slot) {
  switch (slot) {
    case WorkSlot::Premeet:
      return QStringLiteral("agendas");
    case WorkSlot::Hall:
      return QStringLiteral("hall");
    case WorkSlot::Member:
      return QStringLiteral("members");
    case WorkSlot::Report:
      return QStringLiteral("reports");
    case WorkSlot::SignIn:
      return QStringLiteral("signin");
    case WorkSlot::Vote:
      return QStringLiteral("voting");
    case WorkSlot::Meet:
      return QStringLiteral("meeting");
    case WorkSlot::SystemSetting:
      return QStringLiteral("settings");
    case WorkSlot::ConfigAddr:
      return QStringLiteral("addresses");
    default:
      return QString::fromLatin1(kGuideMain);
  }
}

}  // namespace workkeys
