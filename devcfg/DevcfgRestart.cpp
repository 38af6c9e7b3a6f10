/*
 * Passes a restart request to one replaceable handler, or to the main window while that handler is
 * empty.
 */
#include "devcfg/DevcfgRestart.h"

#include "app/MainFrame.h"

namespace devcfg {
namespace {
std::function<void()>& Handler() {
  static std::function<void()> handler;
  return handler;
}
}  // namespace

void SetRestartHandler(std::function<void()> handler) { Handler() = std::move(handler); }

void RestartProgram() {
  if (Handler()) {
    Handler()();
    return;
  }
  // Does nothing when the main frame is null or of another type.
  if (auto* main = dynamic_cast<MainFrame*>(GetMainFrame())) main->Restart();
}

}  // namespace devcfg
