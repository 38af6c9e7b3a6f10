/*
 * Turns language keys into texts and hands them to the toolkit's dialogs. The message box and both
 * file dialogs go through LookupText, so they share one fallback: the owner window first, then the
 * main window's texts.
 */
#include "app/ShowMessage.h"

#include "app/CWinImpComm.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/CToolkit.h"

QString LookupText(CSkinWindow* owner, const QString& key) {
  if (owner) {
    const QString t = owner->GetText(key);
    // Null means not found. A text that is present but empty is returned as it is and does not
    // fall back to the main window.
    if (!t.isNull()) return t;
  }
  return CWinImpComm::MainText(key);
}

int ShowMessage(CSkinWindow* owner, const QString& textKey, const QString& captionKey,
                MsgButtons buttons, MsgIcon icon) {
  const QString text = LookupText(owner, textKey);
  const QString caption = LookupText(owner, captionKey);
  return CToolkit::Dialogs().MessageBox(owner, text.isNull() ? QString() : text, caption, buttons,
                                        icon);
}

void ShowExecResult(CSkinWindow* owner, bool ok) {
  // The result selects the text and the icon; the caption is the same for both.
  ShowMessage(owner, QString::fromLatin1(ok ? msgkey::kExecOk : msgkey::kExecFail),
              QString::fromLatin1(msgkey::kTips), MsgButtons::Ok,
              ok ? MsgIcon::Information : MsgIcon::Error);
}

QString ShowSaveFileDialog(CSkinWindow* owner, const QString& titleKey, const QString& filter,
                           const QString& defaultSuffix, const QString& initialPath) {
  FileDialogOptions o;
  o.title = LookupText(owner, titleKey);
  o.filter = filter;
  o.defaultSuffix = defaultSuffix;
  o.initialPath = initialPath;
  o.promptOverwrite = true;
  return CToolkit::Dialogs().GetSaveFileName(owner, o);
}

QString ShowOpenFileDialog(CSkinWindow* owner, const QString& titleKey, const QString& filter,
                           const QString& initialPath) {
  FileDialogOptions o;
  o.title = LookupText(owner, titleKey);
  o.filter = filter;
  o.initialPath = initialPath;
  o.mustExist = true;
  return CToolkit::Dialogs().GetOpenFileName(owner, o);
}

QString FileFilter(CSkinWindow* owner, const QString& kind, const QString& pattern) {
  // "BMP file (*.bmp)": the kind, the language's word for "file", the pattern.
  const QString word = LookupText(owner, QString::fromLatin1(msgkey::kFile));
  // The fallback word brings its own leading space because the template has none between %1 and
  // %2. With "BMP", no word and "*.bmp" the result is "BMP file (*.bmp)". Passing all three to one
  // arg call keeps a percent sign in one value from being taken as a placeholder.
  return QStringLiteral("%1%2 (%3)")
      .arg(kind, word.isNull() ? QStringLiteral(" file") : word, pattern);
}
