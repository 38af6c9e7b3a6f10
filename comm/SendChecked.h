#pragma once
// The checking send used by every window: waits for the reply and accepts it only when it is
// at least 3 bytes long and its status byte's bits 0-6 are clear.
#include <cstdint>

class CCommCmdBase;

// Returns the decoded reply length, or 0 (null engine, wait or check off, no reply, refused).
// replyCopy, when given, receives the reply and must hold 44 bytes.
int SendChecked(CCommCmdBase* engine, const uint8_t* frame, int len, int timeoutMs, bool wait,
                bool check, uint8_t* replyCopy);

// Whether a decoded reply is accepted (length >= 3, status bits 0-6 clear).
bool ReplyAccepted(const uint8_t* reply, int len);
