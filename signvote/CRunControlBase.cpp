/*
 * Gives a run window its shared behaviour: it mirrors a run of the live session in the list, the
 * countdown and the buttons, and writes operator changes back to the settings. BindRun must come
 * first, because the list and countdown methods work on the pointers it looks up and do nothing
 * while those are null. After that the run's notices drive the redraws, except while initializing_
 * is set, when notices and settings edits are ignored. Derived classes supply the settings fields,
 * the seal kind and the reaction to a changed item. Exports go through one file chooser, and a
 * text export gets a seal written after it.
 */
#include "signvote/CRunControlBase.h"

#include <QFile>
#include <QWidget>
#include <algorithm>

#include "app/ExportFileChoice.h"
#include "app/IMainFrame.h"
#include "app/IProjection.h"
#include "app/ShowMessage.h"
#include "data/AgendaText.h"
#include "data/CExportSeal.h"
#include "data/CMeetDatabase.h"
#include "session/CLiveSession.h"
#include "session/CRunBase.h"
#include "session/SignVoteLink.h"
#include "signvote/WideFormat.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CListUI.h"
#include "toolkit/CToolkit.h"

namespace {
// Exclusive limit on the whole path, folder included, in UTF-16 units: 259 pass, while 260 make
// ChooseResultFile return an empty path, which its callers treat like a cancel.
constexpr int kFileNameChars = 260;
}  // namespace

CRunControlBase::CRunControlBase(const QString& skinFile, const Names& names)
    : CAganderControlComm(skinFile), names_(names) {}

CLiveSession* CRunControlBase::LiveSession() {
  IMainFrame* frame = GetMainFrame();
  return frame ? frame->Session() : nullptr;
}

// Keeps a plain pointer to the run without owning it. With this window as the connection's
// context, Qt drops both connections when the window is destroyed, so a later notice cannot reach
// it.
void CRunControlBase::BindRun(CRunBase& run) {
  run_ = &run;
  list_ = FindControl<CListUI>(QString::fromLatin1(names_.list));
  countdown_ = FindControl<CLabelUI>(QString::fromLatin1(names_.countdownLabel));
  countdownPanel_ = FindControl(QString::fromLatin1(names_.countdownPanel));
  // A view only: the run goes on whether this window exists or not.
  connect(&run, &CRunBase::Changed, this, [this] {
    if (!initializing_) RunChanged();
  });
  connect(&run, &CRunBase::ItemChanged, this, [this] {
    if (!initializing_) RunItemChanged();
  });
}

void CRunControlBase::HideToMain() {
  // Read before the base class acts, since afterwards the window may already be hidden. A window
  // that was not showing leaves the projection as it is.
  const bool wasVisible = isVisible();
  CAganderControlComm::HideToMain();
  if (IProjection* p = GetMainFrame() ? GetMainFrame()->Projection() : nullptr; p && wasVisible)
    p->ProjectStartItem();
}

void CRunControlBase::LoadSettings() {
  // Writes the clamped value back, so a stored 150 becomes 99 in the settings as well as in the
  // edit.
  SetLimitMinutes(std::clamp(LimitMinutes(), 0, kMaxLimitMinutes));
  auto check = [this](const char* name, uint8_t value) {
    if (auto* box = FindControl<CCheckBoxUI>(QString::fromLatin1(name))) box->SetCheck(value != 0);
  };
  check(names_.cardBox, CardSetting());
  check(names_.autoEndBox, AutoEndSetting());
  check(names_.limitBox, LimitSetting());
  if (auto* edit = FindControl<CEditUI>(QString::fromLatin1(names_.minutesEdit))) {
    edit->SetNumberOnly(true);
    edit->SetText(QString::number(LimitMinutes()));
  }
}

bool CRunControlBase::SelectItem(const QString& serial) {
  if (list_ == nullptr) return false;
  for (int i = 0; i < list_->GetCount(); ++i) {
    auto* row = dynamic_cast<CListTextElementUI*>(list_->GetItemAt(i));
    // A row that is already current counts as success even when SelectItem reports false for it.
    if (row && row->GetText(0) == serial)
      return list_->SelectItem(i, true) || list_->GetCurSel() == i;
  }
  return false;
}

void CRunControlBase::SetRowState(const QString& serial, int state) {
  if (list_ == nullptr) return;
  for (int i = 0; i < list_->GetCount(); ++i) {
    auto* row = dynamic_cast<CListTextElementUI*>(list_->GetItemAt(i));
    if (row && row->GetText(0) == serial) MarkRow(*row, StateTextOf(state));
  }
  // The changed row may be the selected one, whose full mark stands beside the list and has to
  // follow.
  ShowSealMark();
}

QString CRunControlBase::SealMarkOf(const QString& serial) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || !frame->Database().IsOpen() || serial.isEmpty()) return {};
  const SealFinding* f = frame->Database().Seals().Current().Of(SealKind(), serial.toStdString());
  // No finding, a matching seal and a result that is not final yet all count as nothing to report,
  // so only the remaining statuses produce a mark.
  if (f == nullptr || f->status == SealStatus::Ok || f->status == SealStatus::NotFinal) return {};
  const SealMark mark = MarkOf(*f);
  return GetText(QString::fromLatin1(mark.key)).arg(QString::fromStdString(mark.arg));
}

void CRunControlBase::MarkRow(CListTextElementUI& row, const QString& stateText) {
  // The row says that something is wrong; the selected item's label and the tooltip say what.
  const QString mark = SealMarkOf(row.GetText(0));
  // The mark is appended to the text passed in, so callers hand over the plain state text. An
  // empty mark also clears the tooltip left by an earlier one.
  row.SetText(2, mark.isEmpty() ? stateText : stateText + QStringLiteral(" ⚠"));
  row.SetToolTip(mark);
}

// Meant for freshly filled rows: it takes column 2 as the plain state text, and MarkRow would
// append a second sign to a text that already carries one.
void CRunControlBase::MarkRows() {
  if (list_ == nullptr) return;
  for (int i = 0; i < list_->GetCount(); ++i)
    if (auto* row = dynamic_cast<CListTextElementUI*>(list_->GetItemAt(i)))
      MarkRow(*row, row->GetText(2));
  ShowSealMark();
}

void CRunControlBase::ShowSealMark() {
  CControlUI* label =
      FindControl(QString::fromLatin1(SealKind() == 1 ? "SignLblSeal" : "VoteLblSeal"));
  if (label == nullptr || list_ == nullptr) return;
  const QString mark = SealMarkOf(itemlist::SelectedSerial(*list_));
  const QString shown = mark.isEmpty() ? QString() : QStringLiteral("⚠ ") + mark;
  // Run notices lead here often through UpdateControls, so a label that already has the right text
  // and visibility is left untouched.
  if (label->GetText() == shown && label->IsVisible() == !shown.isEmpty()) return;
  label->SetText(shown);
  label->SetVisible(!shown.isEmpty());
}

QString CRunControlBase::StateTextOf(int state) const {
  return GetText(QString::fromLatin1(std::string(::StateText(state)).c_str()));
}

void CRunControlBase::Enable(const char* name, bool on) {
  if (CControlUI* c = FindControl(QString::fromLatin1(name))) c->SetEnabled(on);
}

void CRunControlBase::ShowBusy(const char* button, bool busy) {
  CControlUI* c = FindControl(QString::fromLatin1(button));
  QWidget* w = c ? c->GetWidget() : nullptr;
  // A widget that never had the property reads as not busy, so the first call with false changes
  // nothing. Only a real change touches the description and the cursor.
  if (w == nullptr || w->property("busy").toBool() == busy) return;
  // The button says that its action is on its way; screen readers hear it as its description.
  w->setProperty("busy", busy);
  w->setAccessibleDescription(busy ? GetText(QStringLiteral("session_txt_busy")) : QString());
  if (busy)
    w->setCursor(Qt::BusyCursor);
  else
    w->unsetCursor();
}

void CRunControlBase::ShowCountdown(bool selected) {
  if (countdown_ == nullptr || run_ == nullptr) return;
  // A failed end takes precedence over a running countdown. Without a selected item both are
  // false, and label and panel are hidden whatever the run is doing.
  const bool failed = selected && run_->EndFailed();
  const bool counting = selected && run_->CountdownActive();
  const bool show = failed || counting;
  if (failed) {
    countdown_->SetText(GetText(QStringLiteral("session_txt_end_failed")));
    countdown_->SetRole(QStringLiteral("error"));
  } else if (counting) {
    countdown_->SetText(signvote::CountdownText(run_->RemainingSeconds()));
    // Clears the error role that an earlier failed end may have left on the same label.
    countdown_->SetRole(QString());
  }
  countdown_->SetVisible(show);
  if (countdownPanel_) countdownPanel_->SetVisible(show);
}

bool CRunControlBase::HandleSettingsBox(TNotifyUI& msg) {
  auto* box = dynamic_cast<CCheckBoxUI*>(msg.pSender);
  // The settings accessors of a derived window may use the main window unchecked, so it is tested
  // here. During initialization a box is only being filled from the settings and must not write
  // back.
  if (GetMainFrame() == nullptr || box == nullptr || initializing_) return false;
  const uint8_t on = box->GetCheck() ? 1 : 0;
  const QString& n = msg.sSenderName;
  if (n == QLatin1String(names_.cardBox)) {
    CardSetting() = on;
  } else if (n == QLatin1String(names_.autoEndBox)) {
    AutoEndSetting() = on;
  } else if (n == QLatin1String(names_.limitBox)) {
    LimitSetting() = on;
    // The limit box decides whether the minutes edit can be used, so the controls are refreshed at
    // once.
    UpdateControls();
  } else if (n == QLatin1String(names_.fitHallBox)) {
    SetFitHall(box->GetCheck());
  } else {
    // False tells the derived handler that the box is not a shared one and is still its to handle.
    return false;
  }
  return true;
}

bool CRunControlBase::HandleMinutesEdit(TNotifyUI& msg) {
  if (GetMainFrame() == nullptr || initializing_ ||
      msg.sSenderName != QLatin1String(names_.minutesEdit))
    return false;
  auto* edit = dynamic_cast<CEditUI*>(msg.pSender);
  if (edit == nullptr) return false;
  bool ok = false;
  const int minutes = edit->GetText().toInt(&ok, 10);
  // Out-of-range input is clamped and unreadable input counts as 0: "120" stores 99, "-5" stores
  // 0, and an empty edit stores 0. The edit's own text is not rewritten.
  SetLimitMinutes(ok ? std::clamp(minutes, 0, kMaxLimitMinutes) : 0);
  UpdateControls();
  return true;
}

bool CRunControlBase::ConfirmRestart(const QString& itemName) {
  const QString text = LookupText(this, QStringLiteral("strRestartFinished")).arg(itemName);
  return CToolkit::Dialogs().MessageBox(this, text,
                                        LookupText(this, QString::fromLatin1(msgkey::kWarn)),
                                        MsgButtons::OkCancelSafe, MsgIcon::Warning) == IDOK;
}

QString CRunControlBase::ChooseResultFile(const QString& kind, const QString& pattern,
                                          std::u16string (*withSuffix)(std::u16string_view)) {
  // The dialog does not ask about replacing: the question comes once, about the name really
  // written (with its ending).
  const QString path =
      ChooseExportFile(this, QString::fromLatin1(msgkey::kSave), FileFilter(this, kind, pattern),
                       QString(), QString(), [withSuffix](const QString& chosen) {
                         return QString::fromStdU16String(withSuffix(chosen.toStdU16String()));
                       });
  // A name longer than the record layouts' file names would not be the one chosen.
  return path.size() < kFileNameChars ? path : QString();
}

// The result points either into the main window's settings or into the record held by loaded, so
// the caller must keep loaded alive as long as it uses the pointer.
const _tagMeetAgendar* CRunControlBase::SeatSourceAgenda(const std::u16string& serial,
                                                         std::unique_ptr<_tagMeetAgendar>& loaded) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  if (serial.empty()) return &frame->Par().defaultAgenda;
  loaded = NewRecord<_tagMeetAgendar>();
  return frame->Database().Meetings().Load(std::u16string_view(serial), *loaded) ? loaded.get()
                                                                                 : nullptr;
}

bool CRunControlBase::WriteExport(const std::function<std::string(bool& ok)>& bytesOf, int sealKind,
                                  const std::string& serial) {
  const QString path =
      ChooseResultFile(QStringLiteral("TXT"), QStringLiteral("*.TXT"), &widefmt::WithTxtSuffix);
  // Cancelling is not a failure: it returns false without a message and before the record is read.
  if (path.isEmpty()) return false;
  bool recordOk = true;
  const std::string bytes = bytesOf(recordOk);
  QFile file(path);
  // A short write counts as failure just like a file that cannot be opened.
  const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                       file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
  file.close();
  if (!written || !recordOk) {
    ShowExecResult(this, false);
    return false;
  }
  // The text file is complete by now, so a seal that cannot be written is only logged and the
  // export still reports success.
  std::string why;
  if (IMainFrame* frame = GetMainFrame();
      frame != nullptr &&
      !CExportSeal::WriteFor(frame->Database(), QFile::encodeName(path).toStdString(), "txt",
                             {{sealKind, serial, 0}}, &why))
    std::fprintf(stderr, "Export: %s has no seal: %s\n", qPrintable(path), why.c_str());
  return true;
}

bool CRunControlBase::SaveProjectionPicture() {
  IProjection* p = GetMainFrame() ? GetMainFrame()->Projection() : nullptr;
  if (p == nullptr) return false;
  const QString path =
      ChooseResultFile(QStringLiteral("BMP"), QStringLiteral("*.bmp"), &widefmt::WithBmpSuffix);
  if (path.isEmpty()) return false;
  const bool ok = p->SaveSnapshot(path.toStdString());
  // Only a failed save shows a message; a missing projection or a cancelled dialog just returns
  // false.
  if (!ok) ShowExecResult(this, false);
  return ok;
}
