/*
 * Turns a success flag into one of two message boxes, both with a single OK button, so callers get
 * no answer back.
 */
#include "devcfg/ResultBox.h"

#include "app/ShowMessage.h"

namespace devcfg {

void ShowResult(CSkinWindow* owner, bool ok) {
  if (ok)
    ShowMessage(owner, QString::fromLatin1(msgkey::kExecOk), QString::fromLatin1(msgkey::kTips),
                MsgButtons::Ok, MsgIcon::Information);
  else
    ShowMessage(owner, QString::fromLatin1(msgkey::kExecFail), QString::fromLatin1(msgkey::kError),
                MsgButtons::Ok, MsgIcon::Error);
}

}  // namespace devcfg
