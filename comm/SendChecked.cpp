/*
 * Sends a frame through the engine and passes on only an accepted reply; otherwise replyCopy stays
 * untouched.
 */
#include "comm/SendChecked.h"

#include <cstring>

#include "comm/CCommCmdBase.h"

bool ReplyAccepted(const uint8_t* reply, int len) {
  // The mask ignores the flag bit: status 0x80 is accepted, 0x81 is not.
  return reply && len >= 3 && (reply[len - 1] & zelproto::kStatusErrorMask) == 0;
}

int SendChecked(CCommCmdBase* engine, const uint8_t* frame, int len, int timeoutMs, bool wait,
                bool check, uint8_t* replyCopy) {
  if (!engine) return 0;
  uint8_t reply[128] = {};
  int replyLen = 0;
  int got = engine->SendCmd(frame, len, reply, &replyLen, timeoutMs, wait);
  if (!wait || !check || got <= 0) return 0;
  if (!ReplyAccepted(reply, got)) return 0;
  if (replyCopy) std::memcpy(replyCopy, reply, size_t(got));
  return got;
}
