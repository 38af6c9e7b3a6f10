#pragma once
// Page 1 of agenda management: the meeting information kept in _tagPar (title, place,
// participants, notes, start and end), saved with its own button; the notice is printed from it.
#include <QDateTime>

#include "premeet/CPreMtFrmPageComm.h"

// The controls of one meeting information form (page 1 and the schedule page each have one).
struct MeetInfoControls {
  const char* title;
  const char* place;
  const char* participants;
  const char* notes;
  const char* start;
  const char* end;
};

void ShowMeetInfo(CSkinWindow& window, const MeetInfoControls& names, const _tagMeetInfo& info);
void CollectMeetInfo(CSkinWindow& window, const MeetInfoControls& names, _tagMeetInfo& info);
QDateTime FromSystemTime(const SystemTime& t);
SystemTime ToSystemTime(const QDateTime& t);

class CPreMtFrmPage1 : public CPreMtFrmPageComm {
 public:
  explicit CPreMtFrmPage1(CSkinWindow& window);

  void Initialize() override;
  bool Notify(TNotifyUI& msg) override;
  int RecordSize() const override { return int(sizeof(_tagMeetInfo)); }
  void* RecordBytes(bool collect) override;
  void EnableFields(bool, bool) override {}
  // Collects the form into _tagPar and tells the other windows; false without a main frame.
  bool SaveInfo();
  const _tagMeetInfo& Info() const { return info_; }
  // Lays the meeting information of _tagPar out as a notice (.odt and .pdf in folder) and opens
  // the document; false when it could not be written or opened (the operator was told).
  bool PrintNotice(const QString& folder = {});
  QString LastNotice() const { return lastNotice_; }

 protected:
  QString Serial() const override { return {}; }
  void CollectControls() override;
  void ShowRecord() override;
  uint32_t ListChangedMessage() const override;

 private:
  _tagMeetInfo info_{};
  QString lastNotice_;
};
