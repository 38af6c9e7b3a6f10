/*
 * Edits a private copy of the meeting information kept in _tagPar. Initialize copies the record
 * into info_ and fills the form, an edit enables the save button, and SaveInfo reads the form,
 * writes the copy back and posts the change message. The show and collect functions take the
 * control names as a parameter, so one pair can serve more than one form. PrintNotice reads the
 * record of the main frame and not the form, so edits that are not saved yet do not reach the
 * printed notice.
 */
#include "premeet/CPreMtFrmPage1.h"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTextDocument>

#include "app/IMainFrame.h"
#include "app/ShowMessage.h"
#include "premeet/CPremeetFrame.h"
#include "premeet/MeetingNotice.h"
#include "comm/WindowMessages.h"
#include "premeet/CPreMtMemberTable.h"
#include "report/CStatusNote.h"
#include "toolkit/CDateTimeUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/TNotifyUI.h"

namespace {
// The names are matched by position, so their order must stay that of the fields of
// MeetInfoControls.
constexpr MeetInfoControls kControls{"opt_meet_tile", "opt_meet_adr",   "opt_meet_member",
                                     "opt_meet_note", "opt_time_start", "opt_time_end"};
constexpr const char* kBtnSaveInfo = "opt_meet_btn_saving";

// A missing control reads as empty text, so CollectMeetInfo then empties that field, while a
// missing date control leaves its time as it was.
QString TextOf(CSkinWindow& window, const char* name) {
  CControlUI* c = window.FindControl(QString::fromLatin1(name));
  return c ? c->GetText() : QString();
}

void SetTextOf(CSkinWindow& window, const char* name, const QString& text) {
  if (CControlUI* c = window.FindControl(QString::fromLatin1(name))) c->SetText(text);
}
}  // namespace

QDateTime FromSystemTime(const SystemTime& t) {
  const QDate date(int(t.year), int(t.month), int(t.day));
  // A date that does not exist, such as the zeros of an unfilled record, gives today at 9:00.
  if (!date.isValid()) return QDateTime(QDate::currentDate(), QTime(9, 0));
  // The remainders keep the time valid whatever the record holds: hour 24 becomes 0 and second 75
  // becomes 15.
  return QDateTime(date, QTime(int(t.hour) % 24, int(t.minute) % 60, int(t.second) % 60));
}

SystemTime ToSystemTime(const QDateTime& dt) {
  SystemTime t{};
  const QDate d = dt.date();
  const QTime tm = dt.time();
  t.year = uint16_t(d.year());
  t.month = uint16_t(d.month());
  // Qt counts Monday as 1 up to Sunday as 7, so only Sunday is changed by the remainder.
  t.dayOfWeek = uint16_t(d.dayOfWeek() % 7);  // Sunday is 0
  t.day = uint16_t(d.day());
  t.hour = uint16_t(tm.hour());
  t.minute = uint16_t(tm.minute());
  t.second = uint16_t(tm.second());
  t.milliseconds = 0;
  return t;
}

void ShowMeetInfo(CSkinWindow& window, const MeetInfoControls& names, const _tagMeetInfo& info) {
  SetTextOf(window, names.title, MemberText(info.title));
  SetTextOf(window, names.place, MemberText(info.place));
  SetTextOf(window, names.participants, MemberText(info.participants));
  SetTextOf(window, names.notes, MemberText(info.notes));
  if (auto* start = window.FindControl<CDateTimeUI>(QString::fromLatin1(names.start)))
    start->SetTime(FromSystemTime(info.start));
  if (auto* end = window.FindControl<CDateTimeUI>(QString::fromLatin1(names.end)))
    end->SetTime(FromSystemTime(info.end));
}

void CollectMeetInfo(CSkinWindow& window, const MeetInfoControls& names, _tagMeetInfo& info) {
  SetMemberText(info.title, TextOf(window, names.title));
  SetMemberText(info.place, TextOf(window, names.place));
  SetMemberText(info.participants, TextOf(window, names.participants));
  SetMemberText(info.notes, TextOf(window, names.notes));
  if (auto* start = window.FindControl<CDateTimeUI>(QString::fromLatin1(names.start)))
    info.start = ToSystemTime(start->GetTime());
  if (auto* end = window.FindControl<CDateTimeUI>(QString::fromLatin1(names.end)))
    info.end = ToSystemTime(end->GetTime());
}

CPreMtFrmPage1::CPreMtFrmPage1(CSkinWindow& window)
    : CPreMtFrmPageComm(window, kMeetInfo, nullptr, nullptr) {}

void CPreMtFrmPage1::Initialize() {
  if (IMainFrame* frame = Frame()) info_ = frame->Par().meetInfo;
  quiet_ = true;
  ShowRecord();
  quiet_ = false;
  // Cleared after ShowRecord, because Notify takes change notices raised by filling the form for
  // edits; the save button is disabled below for the same reason.
  modified_ = false;
  editing_ = true;  // the form is always open
  if (CControlUI* save = window_.FindControl(QString::fromLatin1(kBtnSaveInfo)))
    save->SetEnabled(false);
}

void* CPreMtFrmPage1::RecordBytes(bool collect) {
  if (collect) CollectControls();
  return &info_;
}

void CPreMtFrmPage1::CollectControls() { CollectMeetInfo(window_, kControls, info_); }

void CPreMtFrmPage1::ShowRecord() { ShowMeetInfo(window_, kControls, info_); }

uint32_t CPreMtFrmPage1::ListChangedMessage() const { return UM_MEETING_INFO_CHANGED; }

bool CPreMtFrmPage1::SaveInfo() {
  IMainFrame* frame = Frame();
  if (!frame) return false;
  CollectControls();
  // The record is replaced before the message is posted, so a window that reads it on arrival
  // finds the new values.
  frame->Par().meetInfo = info_;
  modified_ = false;
  if (CControlUI* save = window_.FindControl(QString::fromLatin1(kBtnSaveInfo)))
    save->SetEnabled(false);
  frame->PostToMain(UM_MEETING_INFO_CHANGED, 0, 0);
  CStatusNote::Of(window_, "agendar_note_info")->Show(Text("ag_txt_info_saved"));
  return true;
}

bool CPreMtFrmPage1::PrintNotice(const QString& folder) {
  IMainFrame* frame = Frame();
  if (!frame) return false;
  // The wait cursor goes away on every path out.
  struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  } wait;
  const QString dir =
      folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::TempLocation) : folder;
  QDir().mkpath(dir);
  // The name carries the time to the second, so two notices printed into one folder within the
  // same second get the same name.
  const QString base = QDir(dir).filePath(
      QStringLiteral("MeetingNotice-%1")
          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
  const QString odt = base + QStringLiteral(".odt");
  if (!notice::WriteBoth(frame->Par().meetInfo, notice::LoadTexts([this](const QString& key) {
                           return window_.GetText(key);
                         }),
                         QDateTime::currentDateTime(), base)) {
    Error("ag_notice_fail");
    return false;
  }
  // Kept before the document is opened, so LastNotice names it even when no program takes it and
  // the result is false.
  lastNotice_ = odt;
  if (!CPremeetFrame::CurrentOpener()(odt)) {
    ShowMessage(&window_, QStringLiteral("ag_notice_no_program"),
                QString::fromLatin1(msgkey::kWarn), MsgButtons::Ok, MsgIcon::Warning);
    return false;
  }
  return true;
}

bool CPreMtFrmPage1::Notify(TNotifyUI& msg) {
  // The save and print buttons share the opt_meet_ prefix, but they send clicks, so the type test
  // leaves them to the branches below.
  if ((msg.sType == QLatin1String("textchanged") ||
       msg.sType == QLatin1String("datetimechanged")) &&
      (msg.sSenderName.startsWith(QLatin1String("opt_meet_")) ||
       msg.sSenderName.startsWith(QLatin1String("opt_time_")))) {
    modified_ = true;
    if (CControlUI* save = window_.FindControl(QString::fromLatin1(kBtnSaveInfo)))
      save->SetEnabled(true);
    return true;
  }
  if (msg.sType == QLatin1String("click") && msg.sSenderName == QLatin1String(kBtnSaveInfo)) {
    SaveInfo();
    return true;
  }
  if (msg.sType == QLatin1String("click") &&
      msg.sSenderName == QLatin1String("opt_meet_btn_print_note")) {
    PrintNotice();
    return true;
  }
  return false;
}
