/*
 * Turns a database report into a message box with just an OK button over the owner window, reading
 * both texts as UTF-8; an icon that is neither Error nor Warning shows as Information.
 */
#include "app/CDbMessageReporter.h"

#include <QString>

#include "toolkit/CToolkit.h"
#include "toolkit/IDialogs.h"

void CDbMessageReporter::Report(const std::string& text, const std::string& caption,
                                DbMessageIcon icon) {
  const MsgIcon shown = icon == DbMessageIcon::Error     ? MsgIcon::Error
                        : icon == DbMessageIcon::Warning ? MsgIcon::Warning
                                                         : MsgIcon::Information;
  CToolkit::Dialogs().MessageBox(owner_, QString::fromStdString(text),
                                 QString::fromStdString(caption), MsgButtons::Ok, shown);
}
