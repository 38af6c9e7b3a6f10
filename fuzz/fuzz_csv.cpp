// Member sheets as CSV: any bytes through the reader. It may refuse them with a reason, never
// crash, and rows it accepts stay within its limits.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "premeet/MemberImportReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  SheetRows rows;
  QString error;
  if (!MemberImportReader::ReadCsv(bytes, rows, &error)) {
    if (error.isEmpty()) std::abort();  // every refusal says why
    return 0;
  }
  if (rows.size() > size_t(MemberImportReader::kMaxRows) + 1) std::abort();
  return 0;
}
