// RTF reader: any bytes parse without a fault, and what was read writes and reads again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rtf/RtfParser.h"
#include "rtf/RtfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rtf::ReadReport report;
  const rtf::Document doc =
      rtf::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &report);
  const std::string written = rtf::Write(doc);
  rtf::ReadReport again;
  const rtf::Document reread = rtf::Parse(written, &again);
  // Our own output is never damaged.
  if (again.Damaged() || again.notRtf) __builtin_trap();
  (void)reread;
  return 0;
}
