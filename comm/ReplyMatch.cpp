/*
 * Tells whether a decoded reply can belong to a request. The command code is matched first, then a
 * refusal is let through, and only then is the data checked against what that command's reply must
 * look like.
 */
#include "comm/ReplyMatch.h"

#include "comm/CmdDecoder.h"
#include "comm/Protocol.h"

namespace zelmatch {

bool ReplyFits(const uint8_t* request, int requestLen, const uint8_t* reply, int len) {
  if (!request || requestLen < 4 || !reply) return false;
  const uint8_t command = request[2];
  if (!zelcmd::IsReplyOf(reply, len, command)) return false;
  if (zelcmd::IsRefusalOf(reply, len, command)) return true;
  // For example, len 43 less the LEN, command and status bytes leaves 40, which fits a block read
  // whose request[5] is 40.
  const int data = len - 3;  // between the command byte and the status byte
  switch (command) {
    case zelproto::kCmdReadCenterBlock:
    case zelproto::kCmdReadStateBlock:
      // Offset (2 bytes) and count follow the command: exactly count bytes come back.
      return requestLen < 7 || data == request[5];
    case zelproto::kCmdReadOpenMics:
    case zelproto::kCmdReadSpeakRequests:
      return zelcmd::DecodeUnitList(reply, len, command, nullptr);
    case zelproto::kCmdReadBothLists:
      return zelcmd::DecodeBothLists(reply, len, nullptr, nullptr);
    case zelproto::kCmdLinkCheck:
      return zelcmd::IsLinkCheckReply(reply, len);
    case zelproto::kCmdReadUnitCounts:
      return zelcmd::DecodeUnitCounts(reply, len, nullptr);
    // An empty list (data 0) fits here and in the next case.
    case zelproto::kCmdReadSignEntries:
      return data >= 0 && data % 2 == 0;
    case zelproto::kCmdReadVoteEntries:
      return data >= 0 && data % 3 == 0;
    default:
      return true;
  }
}

}  // namespace zelmatch
