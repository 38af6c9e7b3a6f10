// The engine's receive and reply-matching path fed raw chunks: each write of a request is
// answered by the next chunks of the input, as whole datagrams (network, USB reports) or as a
// byte stream cut anywhere (serial line). Every reply handed to a caller must answer its request.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "comm/CCommCmdBase.h"
#include "comm/CmdBuilder.h"

namespace {

class ScriptedLink : public CCommCmdBase {
 public:
  ScriptedLink() {
    SetDefaultTimeout(4);
    for (int c = 0; c < 256; ++c) SetCommandTimeout(uint8_t(c), 4);
    SetPauses(1, 2);
    InitQueues(1024, 1028);
    StartWorkers("FUZZ", nullptr);
    SetKind(kLinkSerial);
  }
  ~ScriptedLink() override { Close(); }
  void Script(const uint8_t* data, size_t size, bool whole) {
    std::lock_guard<std::mutex> lock(mutex_);
    data_.assign(data, data + size);
    at_ = 0;
    whole_ = whole;
    ResetLinkState();  // each input starts on a healthy link (a lost one fails at once)
  }
  int Write(const uint8_t*, int len, int) override {
    // The answer to this write: one or two chunks, each a length byte and its bytes.
    std::lock_guard<std::mutex> lock(mutex_);
    for (int chunk = 0; chunk < 2 && at_ < data_.size(); ++chunk) {
      size_t n = std::min<size_t>(data_[at_++], data_.size() - at_);
      if (n > 0) RawQueue().Push(data_.data() + at_, int(n));
      at_ += n;
      if (at_ < data_.size() && (data_[at_] & 1)) break;  // one chunk only
    }
    return len;
  }

 protected:
  bool ChunksAreWholeFrames() const override { return whole_; }

 private:
  std::mutex mutex_;
  std::vector<uint8_t> data_;
  size_t at_ = 0;
  bool whole_ = true;
};

ScriptedLink& Link() {
  static ScriptedLink* link = new ScriptedLink;  // kept for the whole run: threads start once
  return *link;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  ScriptedLink& link = Link();
  link.Script(data + 1, size - 1, (data[0] & 1) != 0);
  uint8_t frame[zelproto::kMaxFrameBytes];
  const uint8_t count = uint8_t(1 + data[0] % 40);
  for (int round = 0; round < 3; ++round) {
    uint8_t reply[zelproto::kParseBufferBytes] = {};
    int replyLen = 0;
    const int len = round == 0   ? zelcmd::BuildReadCenterBlock(frame, 0, count)
                    : round == 1 ? zelcmd::BuildReadOpenMics(frame)
                                 : zelcmd::BuildStatusPoll(frame);
    const uint8_t command = frame[2];
    const int got = link.SendCmd(frame, len, reply, &replyLen, 50, true);
    if (got < 0 || got > zelproto::kParseBufferBytes) std::abort();
    if (got == 0) continue;
    // What a caller is handed is a whole frame of its own command, a block of its own length.
    if (reply[1] != command || got != reply[0] + 1 || replyLen != got) std::abort();
    const bool refusal = got == 3 && (reply[2] & zelproto::kStatusErrorMask) != 0;
    if (command == zelproto::kCmdReadCenterBlock && got != count + 3 && !refusal) std::abort();
  }
  return 0;
}
