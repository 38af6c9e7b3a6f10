// Feeds arbitrary bytes to the control API's message decoder as one WebSocket text message, and
// every request it accepts to the argument readers the methods use.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "api/ApiProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray message(reinterpret_cast<const char*>(data), qsizetype(size));
  const api::Decoded d = api::DecodeRequest(message);
  if (!d.ok) {
    if (d.error.code.isEmpty() || d.error.message.isEmpty())
      __builtin_trap();  // every error is named
    return 0;
  }
  api::Error e;
  int unit = 0;
  bool flag = false;
  QString text;
  api::ReadInt(d.request.params, "unit", 1, 528, unit, e);
  api::ReadBool(d.request.params, "open", flag, e, false);
  api::ReadString(d.request.params, "item", text, e, false);
  (void)api::EncodeReply(d.request.id, d.request.params);
  return 0;
}
