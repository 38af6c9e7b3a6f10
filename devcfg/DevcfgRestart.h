#pragma once
// The program restarts after the central unit got new parameters (a loaded group, an import),
// so the next login reads them. The main window's restart by default; tests count it instead.
#include <functional>

namespace devcfg {

void SetRestartHandler(std::function<void()> handler);  // empty: the main window's restart
void RestartProgram();

}  // namespace devcfg
