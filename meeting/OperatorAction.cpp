/*
 * Sends one command frame through the live session if there is one, else directly through the main
 * frame, where done runs before the return.
 */
#include "meeting/OperatorAction.h"

#include "app/IMainFrame.h"
#include "session/CLiveSession.h"

bool SendOperatorAction(const QString& action, const uint8_t* cmd, int len,
                        std::function<void(bool)> done) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || len <= 0) {
    if (done) done(false);
    return false;
  }
  if (CLiveSession* session = frame->Session())
    return session->Send(action, cmd, len, std::move(done));
  const bool ok = frame->SendChecked(cmd, len) > 0;
  if (done) done(ok);
  return ok;
}
