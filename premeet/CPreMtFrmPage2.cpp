/*
 * Ties the schedule form to one _tagMeetAgendar in record_: CollectControls copies the controls
 * into it and ShowRecord copies it back, both handing the meeting information part to the helpers
 * declared with page 1. A text or date change in a schedule_ control ends in FieldChanged, and
 * other notifications go on to the common page. A new agenda starts from a cleared record, and
 * BeforeSave adds the hall snapshot to it.
 */
#include "premeet/CPreMtFrmPage2.h"

#include "comm/WindowMessages.h"
#include "data/HallSnapshot.h"
#include "premeet/CPreMtFrmPage1.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/TNotifyUI.h"

namespace {
constexpr MeetInfoControls kControls{"schedule_meet_tile",       "schedule_meet_adr",
                                     "schedule_meet_member",     "schedule_meet_note",
                                     "schedule_date_time_start", "schedule_date_time_end"};
// The serial edit is missing here because EnableFields switches it by a second condition.
constexpr const char* kFieldNames[] = {"schedule_edt_meet_name", "schedule_meet_tile",
                                       "schedule_meet_adr",      "schedule_meet_member",
                                       "schedule_meet_note",     "schedule_date_time_start",
                                       "schedule_date_time_end"};
}  // namespace

CPreMtFrmPage2::CPreMtFrmPage2(CSkinWindow& window)
    : CPreMtFrmTablePage(window, kSchedule, "schedule_list_list", "schedule_edt_meet_sn") {}

uint32_t CPreMtFrmPage2::StateMessage() const { return UM_MEETING_AGENDA_STATE; }
uint32_t CPreMtFrmPage2::ListChangedMessage() const { return UM_MEETING_AGENDAS_CHANGED; }

QString CPreMtFrmPage2::ColumnText(int column) const {
  return column == 1 ? MemberText(record_->name) : CPreMtFrmPageComm::ColumnText(column);
}

void CPreMtFrmPage2::Add() {
  if (editing_) return;
  // Cleared before ShowRecord runs, otherwise the new agenda would open with the fields of the one
  // shown before.
  ClearRecord(*record_);
  CPreMtFrmPageComm::Add();
  quiet_ = true;
  ShowRecord();
  quiet_ = false;
}

void CPreMtFrmPage2::CollectControls() {
  if (auto* name = window_.FindControl<CEditUI>(QStringLiteral("schedule_edt_meet_name")))
    SetMemberText(record_->name, name->GetText());
  if (serialEdit_) SetMemberText(record_->sn, serialEdit_->GetText().trimmed());
  CollectMeetInfo(window_, kControls, record_->info);
}

void CPreMtFrmPage2::ShowRecord() {
  if (serialEdit_) serialEdit_->SetText(MemberText(record_->sn));
  if (auto* name = window_.FindControl<CEditUI>(QStringLiteral("schedule_edt_meet_name")))
    name->SetText(MemberText(record_->name));
  ShowMeetInfo(window_, kControls, record_->info);
}

bool CPreMtFrmPage2::BeforeSave() {
  // An agenda that is not new is saved without a fresh snapshot; without a main frame a new one is
  // saved with none taken here.
  if (new_ && Frame()) SnapshotHall(Frame()->Par(), *record_);
  return true;
}

void CPreMtFrmPage2::EnableFields(bool on, bool serialToo) {
  for (const char* name : kFieldNames)
    if (CControlUI* c = window_.FindControl(QString::fromLatin1(name))) c->SetEnabled(on);
  if (serialEdit_) serialEdit_->SetEnabled(on && serialToo);
}

bool CPreMtFrmPage2::Notify(TNotifyUI& msg) {
  if ((msg.sType == QLatin1String("textchanged") ||
       msg.sType == QLatin1String("datetimechanged")) &&
      msg.sSenderName.startsWith(QLatin1String("schedule_"))) {
    FieldChanged();
    return true;
  }
  return CPreMtFrmPageComm::Notify(msg);
}
