#pragma once
// The texts of every report row: pure functions of the stored records and the language texts,
// so the window only walks the tables and the rules can be checked without one.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "data/MeetRecords.h"
#include "data/SpeakerReport.h"
#include "signvote/VoteResults.h"

namespace reportrows {

// Language text of a key (the window's skins).
using TextFn = std::function<QString(const char* key)>;

// A row of a detail list: its cells and the tag the list row carries (the unit address).
struct DetailRow {
  int tag = 0;
  QStringList cells;
};

// A selector entry: "%s -- %s".
QString SelectorText(const QString& serial, const QString& text);

QStringList MeetRow(const _tagMeetAgendar& agenda);
QStringList MemberRow(const _tagUnitMemberProp& member, const TextFn& text);
QStringList SignResultRow(const _tagSignAgendar& item);
QStringList VoteInfoRow(const _tagVoteAgendar& item, const TextFn& text);
// The result cells of the vote results (shared with the vote window's counting).
QStringList VoteResultRow(const _tagVoteAgendar& item, const voteresult::ReportTexts& texts);
voteresult::ReportTexts ResultTexts(const TextFn& text);

// Every expected unit of a sign-in item (absentOnly: those whose final signed flag is 0), with
// the member of its slot in the item's meeting agenda; agenda null leaves the member cells empty.
std::vector<DetailRow> SignDetailRows(const _tagSignAgendar& item, const _tagMeetAgendar* agenda,
                                      bool absentOnly, const TextFn& text);
// Each placed seat of a named vote's meeting agenda with its member and choice; no rows for an
// anonymous vote or a type that records no choices.
std::vector<DetailRow> VoteDetailRows(const _tagVoteAgendar& item, const _tagMeetAgendar& agenda);
// The choice text of a final key under the item's type.
QString ChoiceText(const _tagVoteAgendar& item, int key);
// A result label without its trailing blanks and one trailing ":" or "：".
QString TrimLabel(const QString& label);

// A speech: seat, member number (empty without one), name, start (date and time), end (the time
// alone on the start's day), length, and who closed it ("open at connect" added when the
// speech was already open at the login). Times in local time.
QStringList SpeechCells(const SpeechRow& row, const TextFn& text);
// A member's totals: member number, name, seat, number of speeches, total time.
QStringList SpeakerTotalCells(const SpeakerSummaryRow& row);

}  // namespace reportrows
