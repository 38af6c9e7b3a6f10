// What the login takes from the central unit: the information block and its table checks, the
// event records, and both 5072-byte tables as the program checks and uses them.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <memory>

#include "comm/CmdDecoder.h"
#include "comm/Protocol.h"
#include "data/MeetRecords.h"
#include "data/RecordDefaults.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelcmd;
  const int len = int(std::min<size_t>(size, zelproto::kParseBufferBytes));
  CenterInfo info{};
  if (DecodeCenterInfo(data, len, &info)) {
    CenterInfoFromRaw(info.raw, &info);
    volatile bool fits = info.totalTableLength == zelproto::kCenterBlockBytes &&
                         info.usedTableLength <= zelproto::kCenterBlockBytes;
    (void)fits;
  }
  EventRecord events[16];
  const int n = DecodeEvents(data, len, events, 16);
  for (int i = 0; i < n; ++i) {
    volatile int t = events[i].type + events[i].number;
    (void)t;
  }
  // The tables: whatever the unit sends is checked before the program uses it.
  auto par = NewRecord<_tagPar>();
  std::memcpy(par->center.bytes, data, std::min<size_t>(size, sizeof par->center.bytes));
  if (size > sizeof par->center.bytes) {
    std::memcpy(reinterpret_cast<uint8_t*>(par.get()), data + sizeof par->center.bytes,
                std::min(size - sizeof par->center.bytes, sizeof(_tagPar)));
  }
  CheckPar(*par);
  return 0;
}
