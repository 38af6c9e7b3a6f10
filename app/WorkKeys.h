#pragma once
// The operator's keyboard shortcuts. A key that acts in a work window clicks that window's own
// visible, enabled button of the role, so the button's checks and questions run as for a click.
#include <QKeySequence>
#include <QString>
#include <vector>

#include "app/IWorkWindows.h"

class CSkinWindow;

namespace workkeys {

enum class Role { Save, Add, Delete, Start, End };

struct RoleKey {
  Role role;
  QKeySequence keys;
};
// Ctrl+S, Ctrl+N, Delete, F5, Shift+F5.
const std::vector<RoleKey>& RoleKeys();

// The buttons of a role in any work window, in the order they are tried.
const std::vector<const char*>& Buttons(Role role);
// Clicks the window's first button of the role that shows and is enabled; false when none does.
bool ClickRole(CSkinWindow& window, Role role);

// The rail's windows in the rail's order: Ctrl+1 opens the first.
struct RailEntry {
  const char* button;
  WorkSlot slot;
};
const std::vector<RailEntry>& Rail();
QKeySequence RailKeys(int index);  // Ctrl+1 ... Ctrl+9

// The operator's guide section of a window ("members", ...); "main" for the main window.
QString GuideSection(WorkSlot slot);
inline constexpr char kGuideMain[] = "main";
inline constexpr char kGuideKeys[] = "keys";

}  // namespace workkeys
