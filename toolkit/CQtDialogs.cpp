/*
 * Runs Qt's modal dialogs for the program and hands back plain results once the user has closed
 * them. The message box translates the program's button and icon choices into Qt's, relabels the
 * buttons from the owner's skin, and turns the pressed button into an ID constant. A cancelled
 * file dialog gives an empty string, a cancelled colour or font dialog gives no value. Nothing is
 * kept between calls.
 */
#include "toolkit/CQtDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QAbstractButton>
#include <QMessageBox>
#include <utility>

#include "toolkit/CSkinWindow.h"

// The empty label leaves the OK button with its skin or Qt text.
int CQtDialogs::MessageBox(QWidget* owner, const QString& text, const QString& caption,
                           MsgButtons buttons, MsgIcon icon) {
  return MessageBoxNamed(owner, text, caption, buttons, icon, QString());
}

// The order matters: the standard buttons must be set before the relabelling, since box.button()
// finds only buttons already in the box.
int CQtDialogs::MessageBoxNamed(QWidget* owner, const QString& text, const QString& caption,
                                MsgButtons buttons, MsgIcon icon, const QString& okLabel) {
  QMessageBox box(owner);
  box.setWindowTitle(caption);
  box.setText(text);
  switch (icon) {
    case MsgIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MsgIcon::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case MsgIcon::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MsgIcon::None:
      break;
  }
  switch (buttons) {
    case MsgButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MsgButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    // Enter and Escape both lead to Cancel here, so OK has to be chosen deliberately.
    case MsgButtons::OkCancelSafe:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Cancel);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
    case MsgButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  // The buttons in the program's language, when the owner's skins name them.
  if (const auto* skin = dynamic_cast<const CSkinWindow*>(owner)) {
    const std::pair<QMessageBox::StandardButton, const char*> keys[] = {
        {QMessageBox::Ok, "main_btn_ok"},
        {QMessageBox::Cancel, "main_btn_cancel"},
        {QMessageBox::Yes, "main_btn_yes"},
        {QMessageBox::No, "main_btn_no"}};
    for (const auto& [button, key] : keys) {
      const QString label = skin->GetText(QString::fromLatin1(key));
      // Buttons not in this box come back null and are skipped: a YesNo box relabels just Yes and
      // No. An empty skin text keeps Qt's own label.
      if (QAbstractButton* b = box.button(button); b && !label.isEmpty()) b->setText(label);
    }
  }
  // Applied after the skin's labels so that the caller's wording wins. In a YesNo box there is no
  // Ok, so the label goes on Yes.
  if (!okLabel.isEmpty()) {
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    if (ok == nullptr) ok = box.button(QMessageBox::Yes);
    if (ok) ok->setText(okLabel);
  }
  switch (box.exec()) {
    case QMessageBox::Ok:
      return IDOK;
    case QMessageBox::Yes:
      return IDYES;
    case QMessageBox::No:
      return IDNO;
    // Cancel and every result not listed above end here.
    default:
      return IDCANCEL;
  }
}

QString CQtDialogs::GetOpenFileName(QWidget* owner, const FileDialogOptions& o) {
  QFileDialog dlg(owner, o.title, o.initialPath, o.filter);
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  // With mustExist off, the user may also type the name of a file that does not exist yet.
  dlg.setFileMode(o.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // Callers tell a cancelled dialog by the empty string.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().front();
}

QString CQtDialogs::GetSaveFileName(QWidget* owner, const FileDialogOptions& o) {
  QFileDialog dlg(owner, o.title, o.initialPath, o.filter);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  // Qt appends this suffix when the typed name has none.
  if (!o.defaultSuffix.isEmpty()) dlg.setDefaultSuffix(o.defaultSuffix);
  // Qt's option is the negative one, hence the inversion: promptOverwrite true turns
  // DontConfirmOverwrite off, and Qt asks.
  dlg.setOption(QFileDialog::DontConfirmOverwrite, !o.promptOverwrite);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().front();
}

std::optional<QColor> CQtDialogs::GetColor(QWidget* owner, const QColor& initial,
                                           const QString& title) {
  const QColor c = QColorDialog::getColor(initial, owner, title);
  // Qt reports a cancelled colour dialog as an invalid colour.
  if (!c.isValid()) return std::nullopt;
  return c;
}

std::optional<QFont> CQtDialogs::GetFont(QWidget* owner, const QFont& initial,
                                         const QString& title) {
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, initial, owner, title);
  // On cancel Qt returns the initial font, so only the flag tells a cancel from choosing the same
  // font again.
  if (!ok) return std::nullopt;
  return f;
}
