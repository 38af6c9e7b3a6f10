/*
 * Turns result codes and decoded replies into plain text and does no input or output of its own,
 * so the caller decides where the text goes. The information block is built in two steps: a
 * compact label from the raw bytes, then a listing that starts with that label and continues with
 * the decoded fields.
 */
#include "tools/zel-client/ClientPrinter.h"

#include <cstdio>

#include "comm/CCommCmdBase.h"

namespace zelclient {

// The texts are string literals, so the caller may keep the pointer and must not free it.
const char* OpenResultText(int code) {
  switch (code) {
    case kOpenOk:
      return "logged in";
    case kOpenBadArgument:
      return "unknown interface, bad port number or missing argument";
    case kOpenNoHandshake:
      return "no valid answer to the link check (is the central unit at that address and port?)";
    case kOpenPasswordRefused:
      return "network password refused";
    case kOpenThreadsFailed:
      return "the link's worker threads could not be started";
    case kOpenAccessRefused:
      return "the port or device is in use";
    case kOpenNotFound:
      return "address not reachable or the socket could not be connected";
    default:
      return "unknown result";
  }
}

std::string InformationText(const zelcmd::CenterInfo& i) {
  static const char kEditions[] = {'B', 'A', 'D', 'C', 'E'};
  // The bound check keeps the lookup inside the five letters: edition 1 gives 'A', edition 3 gives
  // 'C', and 5 or more gives '?'.
  char edition = i.edition < 5 ? kEditions[i.edition] : '?';
  const uint8_t* r = i.raw;
  char label[96];
  // The label the system settings show: pairs, the number highest byte first, edition letter.
  std::snprintf(label, sizeof label, "%d.%d--%d.%d--%d.%d.%d.%d--%d.%d--%d.%d.%c", r[0], r[1], r[2],
                r[3], r[7], r[6], r[5], r[4], r[9], r[8], r[10], r[11], edition);
  char buf[640];
  std::snprintf(buf, sizeof buf,
                "label          %s\n"
                "version        %d.%d (version byte %d)\n"
                "second version %d.%d\n"
                "number         %d.%d.%d.%d\n"
                "pairs          %d.%d--%d.%d\n"
                "table lengths  %u used, %u total\n"
                "build          %u, %d/%d/%d %02d:%02d:%02d\n"
                "edition        %c\n",
                label, i.versionA, i.versionB, i.VersionByte(), i.version2A, i.version2B,
                i.number[3], i.number[2], i.number[1], i.number[0], i.extra[1], i.extra[0],
                i.extra[2], i.extra[3], unsigned(i.usedTableLength), unsigned(i.totalTableLength),
                unsigned(i.buildCount), i.buildYear, i.buildMonth, i.buildDay, i.buildHour,
                i.buildMinute, i.buildSecond, edition);
  return buf;
}

std::string ListText(const zelcmd::UnitList& list) {
  std::string s = "[";
  for (int k = 0; k < list.count; ++k) {
    // The space goes before each address but the first, so no blank trails, and an empty list
    // prints as "[]".
    if (k) s += ' ';
    s += std::to_string(list.address[k]);
  }
  return s + "]";
}

}  // namespace zelclient
