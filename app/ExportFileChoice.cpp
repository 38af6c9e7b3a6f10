/*
 * Settles the path an export will write by chaining the save dialog, an optional renaming step and
 * the replace question; it writes nothing itself.
 */
#include "app/ExportFileChoice.h"

#include <QDir>
#include <QFileInfo>

#include "app/ShowMessage.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/CToolkit.h"

bool ConfirmReplaceFile(CSkinWindow* owner, const QString& path) {
  // A link is asked about as well: what it names would be replaced.
  const QFileInfo file(path);
  // exists() follows links and is false for one whose target is gone, so isSymLink() is needed to
  // ask there too.
  if (!file.exists() && !file.isSymLink()) return true;
  const QString text =
      LookupText(owner, QStringLiteral("strReplaceFileAsk")).arg(QDir::toNativeSeparators(path));
  return CToolkit::Dialogs().MessageBox(owner, text,
                                        LookupText(owner, QString::fromLatin1(msgkey::kWarn)),
                                        MsgButtons::OkCancel, MsgIcon::Question) == IDOK;
}

QString ChooseExportFile(CSkinWindow* owner, const QString& titleKey, const QString& filter,
                         const QString& defaultSuffix, const QString& initialPath,
                         const std::function<QString(const QString&)>& finalName) {
  FileDialogOptions o;
  o.title = LookupText(owner, titleKey);
  o.filter = filter;
  o.defaultSuffix = defaultSuffix;
  o.initialPath = initialPath;
  o.promptOverwrite = false;  // asked below, about the name really written
  const QString chosen = CToolkit::Dialogs().GetSaveFileName(owner, o);
  if (chosen.isEmpty()) return {};
  // If finalName appends ".csv", a chosen "list" is checked and returned as "list.csv".
  const QString path = finalName ? finalName(chosen) : chosen;
  // Declining gives the same empty result as cancelling the dialog, which is not opened again.
  return ConfirmReplaceFile(owner, path) ? path : QString();
}
