#pragma once
// Gathers the minutes of one meeting agenda from the tables: the agenda itself (information,
// seats and members), the sign-in and vote items whose seats it gives, and its speeches in the
// speaker log. It only reads, so the command-line tool can use it on a database the program
// has open.
#include <QString>
#include <utility>
#include <vector>

#include "data/CAgendaTable.h"
#include "report/MinutesData.h"

class CSpeakerLog;

class CMinutesSource {
 public:
  CMinutesSource(CMeetTable& meetings, CSignTable& signs, CVoteTable& votes, CSpeakerLog& speakers)
      : meetings_(meetings), signs_(signs), votes_(votes), speakers_(speakers) {}

  // False with a short English reason when the meeting agenda cannot be read.
  bool Gather(const QString& serial, MinutesData& out, QString* error = nullptr);
  // Serial and name of every meeting agenda, in table order.
  std::vector<std::pair<QString, QString>> Meetings();

  // The parts, for tests: each a pure function of the records.
  static void AddHeading(const _tagMeetAgendar& agenda, MinutesData& out);
  static MinutesSignIn SignIn(const _tagSignAgendar& item, const _tagMeetAgendar& agenda);
  static MinutesVote Vote(const _tagVoteAgendar& item, const _tagMeetAgendar& agenda);
  // Speeches by start, the totals per member, and the first and last event.
  static void AddSpeeches(const std::vector<SpeechEntry>& log, MinutesData& out);

 private:
  CMeetTable& meetings_;
  CSignTable& signs_;
  CVoteTable& votes_;
  CSpeakerLog& speakers_;
};
