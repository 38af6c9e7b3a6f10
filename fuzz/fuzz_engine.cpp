// The engine's receive and reply-matching path fed whole sequences of received chunks: the
// input is a run of commands, each followed by what the link delivers for it (datagrams, USB
// reports, or a serial byte stream cut anywhere). Every reply handed to a caller must answer
// its own request. The seed corpus holds the datagrams of a recorded login and meeting.
//
// Input: byte 0 bit 0 = whole chunks (datagrams) or a stream; then records of
//   [command selector] [chunk count n] n x ([length] [bytes])
// The command of each record is sent and its chunks answer it; the run ends with the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "comm/CCommCmdBase.h"
#include "comm/CmdBuilder.h"
#include "emulator/EmuCore.h"
#include "fuzz/FuzzSeeds.h"

namespace {

class ScriptedLink : public CCommCmdBase {
 public:
  ScriptedLink() {
    SetDefaultTimeout(2);
    for (int c = 0; c < 256; ++c) SetCommandTimeout(uint8_t(c), 2);
    SetPauses(1, 1);
    InitQueues(1024, 1028);
    StartWorkers("FUZZ", nullptr);
    SetKind(kLinkSerial);
  }
  ~ScriptedLink() override { Close(); }
  void Begin(bool whole) {
    whole_ = whole;
    ResetLinkState();  // each input starts on a healthy link (a lost one fails at once)
  }
  // What the next write is answered with.
  void Answer(std::vector<std::vector<uint8_t>> chunks) {
    std::lock_guard<std::mutex> lock(mutex_);
    chunks_ = std::move(chunks);
  }
  int Write(const uint8_t*, int len, int) override {
    std::vector<std::vector<uint8_t>> chunks;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      chunks.swap(chunks_);  // the first attempt gets them; a retry is answered by silence
    }
    for (const auto& c : chunks) {
      if (!c.empty()) RawQueue().Push(c.data(), int(c.size()));
    }
    return len;
  }

 protected:
  bool ChunksAreWholeFrames() const override { return whole_; }

 private:
  std::mutex mutex_;
  std::vector<std::vector<uint8_t>> chunks_;
  bool whole_ = true;
};

ScriptedLink& Link() {
  static ScriptedLink* link = new ScriptedLink;  // kept for the whole run: threads start once
  return *link;
}

// The commands a session sends most, by selector.
int Build(uint8_t selector, uint8_t* frame, uint8_t* count) {
  *count = uint8_t(1 + (selector >> 3) % 40);
  const uint16_t offset = uint16_t((selector >> 3) * zelproto::kBlockReadBytes);
  switch (selector & 7) {
    case 0:
      return zelcmd::BuildReadCenterBlock(frame, offset, *count);
    case 1:
      return zelcmd::BuildReadStateBlock(frame, offset, *count);
    case 2:
      return zelcmd::BuildReadOpenMics(frame);
    case 3:
      return zelcmd::BuildReadBothLists(frame);
    case 4:
      return zelcmd::BuildFetchEvents(frame);
    case 5:
      return zelcmd::BuildLinkCheck(frame);
    default:
      return zelcmd::BuildStatusPoll(frame);
  }
}

// A recorded session: every command of a login and a meeting sent to the emulator, with the
// datagrams it answered (events included), in this target's input format.
std::vector<uint8_t> Record(const std::vector<uint8_t>& selectors, bool whole,
                            const std::vector<int>& pressBefore) {
  EmuCore core;
  std::vector<std::vector<uint8_t>> out;
  core.SetOutput([&](const uint8_t* d, size_t n) { out.emplace_back(d, d + n); });
  std::vector<uint8_t> input{uint8_t(whole ? 1 : 0)};
  for (size_t i = 0; i < selectors.size(); ++i) {
    out.clear();
    for (int address : pressBefore) {
      if (size_t(address >> 8) == i) core.PressMicKey(address & 0xFF);
    }
    uint8_t frame[zelproto::kMaxFrameBytes];
    uint8_t count = 0;
    const int len = Build(selectors[i], frame, &count);
    core.Input(frame, size_t(len));
    input.push_back(selectors[i]);
    input.push_back(uint8_t(std::min<size_t>(out.size(), 7)));
    for (size_t c = 0; c < out.size() && c < 7; ++c) {
      input.push_back(uint8_t(std::min<size_t>(out[c].size(), 255)));
      input.insert(input.end(), out[c].begin(),
                   out[c].begin() + std::min<size_t>(out[c].size(), 255));
    }
  }
  return input;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!fuzzseeds::Folder()) return 0;
  // Login: link check, the first blocks of both tables, the lists; then a meeting: keys
  // pressed, events fetched, lists read, status polls.
  std::vector<uint8_t> login{5, 6};
  for (uint8_t b = 0; b < 12; ++b) login.push_back(uint8_t((b << 3) | 0));
  for (uint8_t b = 0; b < 12; ++b) login.push_back(uint8_t((b << 3) | 1));
  login.insert(login.end(), {2, 3, 6});
  const std::vector<uint8_t> meeting{6, 4, 2, 3, 6, 4, 2, 6, 4, 3, 2, 6};
  const std::vector<int> presses{(1 << 8) | 1, (5 << 8) | 2, (8 << 8) | 1};
  for (bool whole : {true, false}) {
    const char* kind = whole ? "datagrams" : "stream";
    fuzzseeds::Write(std::string("login-") + kind, Record(login, whole, {}));
    fuzzseeds::Write(std::string("meeting-") + kind, Record(meeting, whole, presses));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  ScriptedLink& link = Link();
  link.Begin((data[0] & 1) != 0);
  size_t at = 1;
  for (int round = 0; round < 64 && at + 2 <= size; ++round) {
    const uint8_t selector = data[at++];
    int chunkCount = data[at++] % 8;
    std::vector<std::vector<uint8_t>> chunks;
    while (chunkCount-- > 0 && at < size) {
      const size_t n = std::min<size_t>(data[at++], size - at);
      chunks.emplace_back(data + at, data + at + n);
      at += n;
    }
    uint8_t frame[zelproto::kMaxFrameBytes];
    uint8_t count = 0;
    const int len = Build(selector, frame, &count);
    const uint8_t command = frame[2];
    link.Answer(std::move(chunks));
    uint8_t reply[zelproto::kParseBufferBytes] = {};
    int replyLen = 0;
    const int got = link.SendCmd(frame, len, reply, &replyLen, 20, true);
    if (got < 0 || got > zelproto::kParseBufferBytes) std::abort();
    if (got == 0) continue;
    // What a caller is handed is a whole frame of its own command, a block of its own length.
    if (reply[1] != command || got != reply[0] + 1 || replyLen != got) std::abort();
    const bool refusal = got == 3 && (reply[2] & zelproto::kStatusErrorMask) != 0;
    const bool block =
        command == zelproto::kCmdReadCenterBlock || command == zelproto::kCmdReadStateBlock;
    if (block && got != count + 3 && !refusal) std::abort();
  }
  return 0;
}
