/*
 * Picks the sign-in counts to project according to the item's state, and builds the export text
 * from the item's final marks and the seats of the meeting.
 */
#include "signvote/SignResults.h"

#include "signvote/WideFormat.h"

using widefmt::Int;
using widefmt::Pad;
using widefmt::U;

namespace signresult {

Counts ProjectedCounts(const _tagSignAgendar& item, int expected, int signedCount) {
  Counts c;
  if (item.state == kAgendaFinished) {
    c.expected = item.lastExpected;
    c.signedIn = item.lastSigned;
  } else if (item.state == kAgendaRunning) {
    c.expected = expected;
    c.signedIn = signedCount;
  } else {
    c.expected = item.expectedTotal;
    c.signedIn = 0;
  }
  // More signed than expected gives 0, not a negative number: 40 expected and 42 signed leave 0.
  c.notSigned = c.expected > c.signedIn ? c.expected - c.signedIn : 0;
  return c;
}

std::u16string ExportText(const _tagSignAgendar& item, const _tagMeetAgendar* agenda) {
  std::u16string out = widefmt::FileStart();
  out += widefmt::IndentBreaks(item.description.Str());
  out += u"\r\n";
  out += U("\r\nID\t  编号      姓名        代表团          签到\r\n");
  // Without an agenda the text ends after the description and the column headings.
  if (agenda == nullptr) return out;
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    const _tagUnitSlot& slot = agenda->slots[a];
    // Slots without a seat label or address get no row.
    if (slot.seat.label.Empty() || slot.seat.address == 0) continue;
    out += u"\r\n" + Int(slot.seat.address, 5) + Pad(slot.member.number.Str(), 10) +
           Pad(slot.member.name.Str(), 12) + Pad(slot.member.delegation.Str(), 14) +
           U(item.finalSigned[a] != 0 ? "是" : "否") + u"\r\n";
  }
  return out;
}

}  // namespace signresult
