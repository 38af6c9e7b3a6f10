/*
 * Shows the minutes of the selected meeting and exports them. A selector row leads through
 * serials_ to a serial, from which BuildDocument makes the minutes; Refresh lays them out as pages
 * for the preview, while an export builds them anew and writes a file. Init must run first, since
 * it finds the controls. While the page is hidden a change only sets stale_, and the rebuild waits
 * until the page is shown.
 */
#include "report/CMinutesPage.h"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

#include "app/CWinImpComm.h"
#include "app/ExportFileChoice.h"
#include "app/IMainFrame.h"
#include "app/ShowMessage.h"
#include "data/CMeetDatabase.h"
#include "meeting/WaitCursor.h"
#include "report/CMinutesPdf.h"
#include "report/CMinutesPreviewUI.h"
#include "report/CMinutesSource.h"
#include "report/ReportRows.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CToolkit.h"

namespace {

// Replaces characters that file systems reserve, and control characters, by underscores: "Board
// 3/2" becomes "Board 3_2". Only a title that is blank after trimming falls back to "minutes".
QString FileNameOf(const QString& title) {
  QString name;
  for (QChar c : title)
    name += QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 0x20 ? QChar(u'_') : c;
  name = name.trimmed();
  return name.isEmpty() ? QStringLiteral("minutes") : name;
}

}  // namespace

CMinutesPage::CMinutesPage(CWorkWindow& window, IMainFrame& frame, FileOpener opener)
    : window_(window), frame_(frame), opener_(std::move(opener)) {}

CMinutesPage::~CMinutesPage() = default;

void CMinutesPage::Init() {
  selector_ = window_.FindControl<CComboUI>(QStringLiteral("cob_minutes"));
  pagesLabel_ = window_.FindControl(QStringLiteral("lbl_minutes_pages"));
  if (auto* host = window_.FindControl<CContainerUI>(QStringLiteral("minutes_preview"))) {
    preview_ = new CMinutesPreviewUI;  // owned by the container
    preview_->SetName(QStringLiteral("minutes_preview_pages"));
    preview_->setAccessibleName(window_.GetText(QStringLiteral("rc_min_preview")));
    host->Add(preview_);
  }
  FillSelector();
}

QString CMinutesPage::Language() const { return CToolkit::Language(); }

void CMinutesPage::FillSelector() {
  // Read before serials_ is cleared, because the selected row is turned into a serial through that
  // list.
  const QString keep = SelectedSerial();
  serials_.clear();
  if (selector_ == nullptr) return;
  CMinutesSource source(frame_.Database().Meetings(), frame_.Database().Signs(),
                        frame_.Database().Votes(), frame_.Database().Speakers());
  filling_ = true;  // the selections made here are no choice of the operator's
  selector_->RemoveAll();
  for (const auto& [serial, name] : source.Meetings()) {
    // Both lists grow together, so a row's index in the selector is also its index in serials_.
    serials_ << serial;
    selector_->AddString(reportrows::SelectorText(serial, name));
  }
  // The kept meeting may now stand in another row. If it is gone the first row is selected, or
  // none (-1) when there are no meetings.
  const qsizetype index = serials_.indexOf(keep);
  selector_->SelectItem(index >= 0 ? int(index) : (serials_.isEmpty() ? -1 : 0));
  filling_ = false;
  stale_ = true;
  if (shown_) Refresh();
}

QString CMinutesPage::SelectedSerial() const {
  const int sel = selector_ ? selector_->GetCurSel() : -1;
  return sel >= 0 && sel < serials_.size() ? serials_[sel] : QString();
}

bool CMinutesPage::Select(const QString& serial) {
  const qsizetype index = serials_.indexOf(serial);
  if (selector_ == nullptr || index < 0) return false;
  if (selector_->GetCurSel() != index) selector_->SelectItem(int(index));
  stale_ = true;
  Refresh();
  return true;
}

void CMinutesPage::SetShown(bool shown) {
  const bool was = shown_;
  shown_ = shown;
  // The speaker log grows without a message: shown again, the minutes are made again.
  if (shown_ && (!was || stale_)) Refresh();
}

bool CMinutesPage::BuildDocument(MinutesDocument& out) const {
  const QString serial = SelectedSerial();
  if (serial.isEmpty()) return false;
  CMinutesSource source(frame_.Database().Meetings(), frame_.Database().Signs(),
                        frame_.Database().Votes(), frame_.Database().Speakers());
  return minutes::Build(source, serial, minutes::Texts(Language()), out);
}

void CMinutesPage::Refresh() {
  // Shown, the mark is cleared because the rebuild follows; hidden, it stays for SetShown.
  stale_ = !shown_;
  if (!shown_) return;
  WaitCursor wait;
  doc_ = MinutesDocument();
  // Stays null when the build fails, and the preview is then given no pages. The label shows the
  // page count, the text for an empty schedule, or nothing when there are meetings but the build
  // failed.
  std::shared_ptr<const CMinutesPdf> pages;
  if (BuildDocument(doc_))
    pages = std::make_shared<CMinutesPdf>(doc_, QGuiApplication::layoutDirection());
  if (preview_) preview_->SetPages(pages);
  if (pagesLabel_) {
    pagesLabel_->SetText(
        pages ? window_.GetText(QStringLiteral("rc_min_pages")).arg(pages->PageCount())
        : serials_.isEmpty() ? window_.GetText(QStringLiteral("rc_min_none"))
                             : QString());
  }
}

bool CMinutesPage::OnNotify(const QString& type, CControlUI* sender, const QString& senderName) {
  // The null test matters because selector_ may be null as well, and two nulls would compare
  // equal.
  if (type == QLatin1String("itemselect") && !filling_ && sender != nullptr &&
      sender == static_cast<CControlUI*>(selector_)) {
    stale_ = true;
    Refresh();
    return true;
  }
  if (type != QLatin1String("click")) return false;
  if (senderName == QLatin1String("btn_minutes_odt")) {
    Export(minutes::Format::Odt);
    return true;
  }
  if (senderName == QLatin1String("btn_minutes_pdf")) {
    Export(minutes::Format::Pdf);
    return true;
  }
  return false;
}

bool CMinutesPage::Export(minutes::Format format) {
  // Built here for the title and to fail before the dialog opens; WriteTo builds again, so the
  // file has the data as it is after the choice.
  MinutesDocument doc;
  if (!BuildDocument(doc)) {
    ShowExecResult(&window_, false);
    return false;
  }
  const QString suffix =
      format == minutes::Format::Odt ? QStringLiteral(".odt") : QStringLiteral(".pdf");
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  const QString proposed = QDir(folder).filePath(FileNameOf(doc.title) + suffix);
  const QString filter = QStringLiteral("%1 (*%2)").arg(suffix.mid(1).toUpper(), suffix);
  const QString path = ChooseExportFile(&window_, QString::fromLatin1(msgkey::kSave), filter,
                                        suffix.mid(1), proposed);
  if (path.isEmpty()) return false;  // cancelled
  return WriteTo(format, path);
}

bool CMinutesPage::WriteTo(minutes::Format format, const QString& path) {
  bool ok = false;
  {
    // The scope destroys the wait cursor before a message or the opener comes up.
    WaitCursor wait;
    MinutesDocument doc;
    ok =
        BuildDocument(doc) && minutes::Write(doc, format, QGuiApplication::layoutDirection(), path);
  }
  if (!ok) {
    ShowExecResult(&window_, false);
    return false;
  }
  // The opener may be empty, and its result is ignored: the export counts as done once the file is
  // written.
  if (opener_) opener_(path);
  return true;
}
