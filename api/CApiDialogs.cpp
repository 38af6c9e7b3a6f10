/*
 * Stands in as the toolkit's dialog provider for its own lifetime and turns each message box into
 * a stored text and an immediate button code.
 */
#include "api/CApiDialogs.h"

#include "toolkit/CToolkit.h"

// previous_ is read before SetDialogs replaces it, so nested instances must go in reverse order.
CApiDialogs::CApiDialogs(bool confirm) : previous_(&CToolkit::Dialogs()), confirm_(confirm) {
  CToolkit::SetDialogs(this);
}

CApiDialogs::~CApiDialogs() { CToolkit::SetDialogs(previous_); }

int CApiDialogs::MessageBox(QWidget*, const QString& text, const QString&, MsgButtons buttons,
                            MsgIcon icon) {
  switch (buttons) {
    case MsgButtons::Ok:
      noticeText_ = text;
      noticeError_ = icon == MsgIcon::Error || icon == MsgIcon::Warning;
      return IDOK;
    case MsgButtons::OkCancel:
    case MsgButtons::OkCancelSafe:
      if (!confirm_) declined_ = true, declinedText_ = text;
      return confirm_ ? IDOK : IDCANCEL;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
      if (!confirm_) declined_ = true, declinedText_ = text;
      return confirm_ ? IDYES : IDNO;
  }
  return IDCANCEL;
}
