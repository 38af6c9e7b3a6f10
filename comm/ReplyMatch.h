#pragma once
// Whether a received frame can be the reply to a request, by what the reply itself carries: the
// command code (which also tells the table of a block read), a consistent length, and the shape
// of the command's reply where it is fixed (a block read's byte count, a unit list's addresses,
// whole entries of sign-in and vote lists). A bare refusal can answer any command.
#include <cstdint>

namespace zelmatch {

// request: the wire frame sent (marks included); reply: a decoded frame (LEN first).
bool ReplyFits(const uint8_t* request, int requestLen, const uint8_t* reply, int len);

}  // namespace zelmatch
