#pragma once
// The report window's "Minutes" page: a meeting of the schedule chosen in its selector, the
// minutes of it in the preview, and the two buttons that write them as an OpenDocument text or
// a PDF and open the file with the desktop's program. The window hands it its controls and the
// refresh messages; the page reads the database only.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "report/Minutes.h"
#include "report/MinutesDocument.h"

class CComboUI;
class CControlUI;
class CMinutesPdf;
class CMinutesPreviewUI;
class CWorkWindow;
class IMainFrame;

class CMinutesPage {
 public:
  using FileOpener = std::function<bool(const QString& path)>;
  CMinutesPage(CWorkWindow& window, IMainFrame& frame, FileOpener opener);
  ~CMinutesPage();

  // Finds the page's controls and puts the preview in its place.
  void Init();
  // The meetings of the schedule, the chosen one kept.
  void FillSelector();
  // Builds the chosen meeting's minutes again and shows them (only while shown: shown tells).
  void Refresh();
  void SetShown(bool shown);
  bool Shown() const { return shown_; }

  // "itemselect" of the selector and the buttons' clicks; true when handled.
  bool OnNotify(const QString& type, CControlUI* sender, const QString& senderName);

  bool Select(const QString& serial);
  QString SelectedSerial() const;
  const QStringList& Serials() const { return serials_; }
  // Asks for a file (proposing the minutes' title), writes it and opens it.
  bool Export(minutes::Format format);
  // Writes the chosen meeting's minutes to path and opens it (no dialog); a failure is shown.
  bool WriteTo(minutes::Format format, const QString& path);

  CComboUI* Selector() const { return selector_; }
  CMinutesPreviewUI* Preview() const { return preview_; }
  const MinutesDocument& Document() const { return doc_; }

 private:
  QString Language() const;
  bool BuildDocument(MinutesDocument& out) const;

  CWorkWindow& window_;
  IMainFrame& frame_;
  FileOpener opener_;
  CComboUI* selector_ = nullptr;
  CControlUI* pagesLabel_ = nullptr;
  CMinutesPreviewUI* preview_ = nullptr;
  QStringList serials_;
  MinutesDocument doc_;
  bool shown_ = false;
  bool filling_ = false;
  bool stale_ = true;  // the data changed since the preview was built
};
