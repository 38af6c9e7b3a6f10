// zel-client: logs in to the central unit over UDP, prints its information block and the live
// unit lists, and with --follow keeps printing what changes, as the program's event pump does.
#include <arpa/inet.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "comm/CCommCmdAll.h"
#include "comm/CmdBuilder.h"
#include "comm/CmdDecoder.h"
#include "comm/SendChecked.h"
#include "comm/WindowMessages.h"
#include "data/MeetRecords.h"
#include "tools/zel-client/ClientPrinter.h"

using namespace zelcmd;

namespace {

// Set by the signal handler and polled by the follow loop, which then leaves normally and closes
// the engine.
std::atomic<bool> stopRequested{false};
void OnSignal(int) { stopRequested = true; }

// Hands the engine's notifications to the main thread, in order.
class Mailbox : public INotifyTarget {
 public:
  // The lock lets the engine post while the main thread waits. The third parameter is dropped, as
  // the queue keeps just the message and wParam.
  void post(uint32_t message, uintptr_t wParam, intptr_t) override {
    std::lock_guard lock(mutex_);
    queue_.push_back({message, wParam});
    ready_.notify_one();
  }
  // Takes the oldest message, waiting up to ms milliseconds. The predicate covers both a message
  // queued before the call and a spurious wake-up; on a timeout the result is false and out is
  // left as it was.
  bool Wait(std::pair<uint32_t, uintptr_t>& out, int ms) {
    std::unique_lock lock(mutex_);
    if (!ready_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return !queue_.empty(); }))
      return false;
    out = queue_.front();
    queue_.pop_front();
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::pair<uint32_t, uintptr_t>> queue_;
};

struct Options {
  uint8_t ip[4] = {127, 0, 0, 1};
  uint16_t port = 6000;
  std::string password;
  bool follow = false;
  bool tables = false;
};

void Usage() {
  std::printf(
      "usage: zel-client [--address 127.0.0.1] [--port 6000] [--password X] [--tables] [--follow]\n"
      "Logs in to the central unit over UDP, prints its information block and unit lists.\n"
      "  --tables  also reads both 5072-byte tables and prints a summary\n"
      "  --follow  keeps printing list changes, sign-in and vote entries until Ctrl-C\n");
}

// Returns 0 to go on, 1 after printing the help and 2 for bad input; main turns the 1 into exit
// status 0.
int Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Null for the last argument, so an option that needs a value but ends the line, such as a
    // final "--port", falls through to the unknown-option message.
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (a == "--help" || a == "-h") {
      Usage();
      return 1;
    } else if (a == "--follow") {
      o.follow = true;
    } else if (a == "--tables") {
      o.tables = true;
    } else if (a == "--address" && v) {
      in_addr addr{};
      if (inet_pton(AF_INET, v, &addr) != 1) {
        std::fprintf(stderr, "zel-client: not an IPv4 address: %s\n", v);
        return 2;
      }
      std::memcpy(o.ip, &addr, 4);
      ++i;
    } else if (a == "--port" && v) {
      char* end = nullptr;
      long p = std::strtol(v, &end, 10);
      // A leftover character rejects input such as "80x", and the lower bound also rejects an
      // empty value, which strtol reads as 0.
      if (!end || *end || p < 1 || p > 65535) {
        std::fprintf(stderr, "zel-client: bad port: %s\n", v);
        return 2;
      }
      o.port = static_cast<uint16_t>(p);
      ++i;
    } else if (a == "--password" && v) {
      o.password = v;
      ++i;
    } else {
      std::fprintf(stderr, "zel-client: unknown option %s (try --help)\n", a.c_str());
      return 2;
    }
  }
  return 0;
}

// Holds the last known lists and the running entry counts between events. It borrows the engine,
// which must outlive it.
class Client {
 public:
  explicit Client(CCommCmdAll& engine) : engine_(engine) {}

  // Returns the reply as its own copy, so callers can build the next request in the same frame
  // buffer while they still decode this answer.
  std::vector<uint8_t> Send(const uint8_t* frame, int len) {
    uint8_t reply[128];
    int got = SendChecked(&engine_, frame, len, -1, true, true, reply);
    return {reply, reply + got};
  }

  // The builder fills the frame and returns its length, which Send needs. Nothing is printed
  // unless both lists decode.
  bool ReadLists() {
    uint8_t frame[zelproto::kMaxFrameBytes];
    auto r = Send(frame, BuildReadBothLists(frame));
    if (!DecodeBothLists(r.data(), int(r.size()), &listA_, &listB_)) return false;
    PrintLists();
    return true;
  }

  void PrintLists() {
    std::printf("speaking %s  requests %s\n", zelclient::ListText(listA_).c_str(),
                zelclient::ListText(listB_).c_str());
    std::fflush(stdout);
  }

  bool ReadTables() {
    uint8_t center[zelproto::kCenterBlockBytes], state[zelproto::kCenterBlockBytes];
    auto start = std::chrono::steady_clock::now();
    for (uint8_t code :
         {uint8_t{zelproto::kCmdReadCenterBlock}, uint8_t{zelproto::kCmdReadStateBlock}}) {
      uint8_t* out = code == zelproto::kCmdReadCenterBlock ? center : state;
      // Each table is read in pieces, with the last one cut to what remains. Every piece is
      // decoded straight to its offset in the table, and the first failure ends the whole read, so
      // the summary below is never made from a partial table.
      for (int off = 0; off < zelproto::kCenterBlockBytes; off += zelproto::kBlockReadBytes) {
        int n = std::min(zelproto::kBlockReadBytes, zelproto::kCenterBlockBytes - off);
        uint8_t frame[zelproto::kMaxFrameBytes];
        int len = code == zelproto::kCmdReadCenterBlock
                      ? BuildReadCenterBlock(frame, uint16_t(off), uint8_t(n))
                      : BuildReadStateBlock(frame, uint16_t(off), uint8_t(n));
        auto r = Send(frame, len);
        if (!DecodeBlockRead(r.data(), int(r.size()), code, n, out + off)) {
          std::printf("reading table 0x%02X failed at offset %d\n", code, off);
          return false;
        }
      }
    }
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    namespace C = CenterParOffsets;
    namespace N = NparOffsets;
    const uint8_t* m = center + C::kMagic;
    // Assembled lowest byte first: 78 56 34 12 would give 0x12345678. The top byte is cast before
    // the shift so that it cannot run into the sign bit of an int.
    uint32_t magic = m[0] | m[1] << 8 | m[2] << 16 | uint32_t(m[3]) << 24;
    int present = 0;
    // Unit addresses start at 1 and each has two state bytes, so unit 3 is looked up at kUnitState
    // + 6 and + 7. It counts as present when both are non-zero.
    for (int a = 1; a <= 512; ++a)
      present += state[N::kUnitState + 2 * a] && state[N::kUnitState + 2 * a + 1];
    std::printf(
        "tables read in %.1f ms: parameter block %s, %d delegates, %d chairmen, max open "
        "microphones %d\n",
        ms, magic == C::kMagicValue ? "valid" : "WITHOUT its magic number",
        center[C::kDelegateCount] | center[C::kDelegateCount + 1] << 8, center[C::kChairmanCount],
        center[C::kMaxOpenMics]);
    std::printf("live state: model %d, work mode %d, %d units present\n", state[N::kModel],
                state[N::kWorkMode], present);
    return true;
  }

  // The event pump: fetch the records and read what each names.
  void Pump() {
    uint8_t frame[zelproto::kMaxFrameBytes];
    auto r = Send(frame, BuildFetchEvents(frame));
    EventRecord rec[16];
    // One call handles at most 16 records. A record of a list change carries no list, so the cases
    // below ask for the current one and print it if it decodes.
    int n = DecodeEvents(r.data(), int(r.size()), rec, 16);
    for (int k = 0; k < n; ++k) {
      switch (rec[k].type) {
        case kEventRequestsChanged: {
          auto l = Send(frame, BuildReadSpeakRequests(frame));
          if (DecodeUnitList(l.data(), int(l.size()), zelproto::kCmdReadSpeakRequests, &listB_))
            PrintLists();
          break;
        }
        case kEventOpenMicsChanged: {
          auto l = Send(frame, BuildReadOpenMics(frame));
          if (DecodeUnitList(l.data(), int(l.size()), zelproto::kCmdReadOpenMics, &listA_))
            PrintLists();
          break;
        }
        case kEventBothListsChanged:
          ReadLists();
          break;
        case kEventSignEntries: {
          // The running count is sent as the starting point: after 5 printed entries the next
          // request carries 5, so entries already shown are not asked for again. Votes work the
          // same way with their own count.
          auto l = Send(frame, BuildReadSignEntries(frame, uint16_t(signCount_)));
          uint16_t a[32];
          int got = DecodeSignEntries(l.data(), int(l.size()), a, 32);
          for (int i = 0; i < got; ++i) std::printf("signed in: %u\n", a[i]);
          signCount_ += got;
          std::printf("signed so far: %d\n", signCount_);
          break;
        }
        case kEventVoteEntries: {
          auto l = Send(frame, BuildReadVoteEntries(frame, uint16_t(voteCount_)));
          VoteEntry e[16];
          int got = DecodeVoteEntries(l.data(), int(l.size()), e, 16);
          // The printed v is the key without its lowest bit: key 0x04 gives 2, and so does 0x05.
          for (int i = 0; i < got; ++i)
            std::printf("vote: unit %u key 0x%02X (v = %d)\n", e[i].address, e[i].key,
                        e[i].key >> 1);
          voteCount_ += got;
          break;
        }
        case kEventUnitFlag:
          std::printf("unit %u flag %d\n", rec[k].number, rec[k].value);
          break;
        default:
          break;
      }
    }
    std::fflush(stdout);
  }

 private:
  CCommCmdAll& engine_;
  UnitList listA_, listB_;
  int signCount_ = 0;
  int voteCount_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (int r = Parse(argc, argv, o)) return r == 1 ? 0 : 2;
  signal(SIGINT, OnSignal);
  signal(SIGTERM, OnSignal);

  // Declared before the engine so that it is destroyed after it; the engine is given a pointer to
  // the mailbox in Open.
  Mailbox mailbox;
  CCommCmdAll engine;
  engine.SetNetPeer(o.ip, o.port);
  uint8_t reply[64] = {};
  std::printf("logging in to %d.%d.%d.%d:%d ...\n", o.ip[0], o.ip[1], o.ip[2], o.ip[3], o.port);
  std::fflush(stdout);
  int result =
      engine.Open("TCP", o.password.c_str(), int(o.password.size()), reply, sizeof reply, &mailbox);
  if (result != kOpenOk) {
    std::fprintf(stderr, "zel-client: login failed with %d: %s\n", result,
                 zelclient::OpenResultText(result));
    return 1;
  }
  CenterInfo info{};
  if (DecodeCenterInfo(reply, reply[0] + 1, &info)) {
    std::printf("central unit information\n%s", zelclient::InformationText(info).c_str());
  }
  Client client(engine);
  // A failed table read ends the run with status 1, whereas missing unit lists are just reported
  // and the run goes on. Both ways out close the engine first.
  if (o.tables && !client.ReadTables()) {
    engine.Close();
    return 1;
  }
  if (!client.ReadLists()) std::printf("unit lists: no answer\n");
  if (!o.follow) {
    engine.Close();
    return 0;
  }

  std::printf("following events (Ctrl-C ends)\n");
  std::fflush(stdout);
  engine.StartHeartbeat(1000);
  // The 200 ms limit on the wait bounds how long a stop request can go unnoticed while no messages
  // arrive. Pump runs here on the main thread, not in post, so the client's lists and counts need
  // no lock.
  while (!stopRequested) {
    std::pair<uint32_t, uintptr_t> m;
    if (!mailbox.Wait(m, 200)) continue;
    if (m.first == UM_EVENTS_PENDING)
      client.Pump();
    else if (m.first == UM_CMD_NO_REPLY)
      std::printf("no reply to command 0x%02X\n", unsigned(m.second));
  }
  engine.Close();
  return 0;
}
