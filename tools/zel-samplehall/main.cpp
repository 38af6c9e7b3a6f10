// zel-samplehall --db <path to Zel.acs> [--port 6000] [--delegates 40] [--chairmen 2]
// [--auto-login] Creates the sample hall database for the demonstration; an existing file is never
// touched.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/zel-samplehall/SampleHall.h"
#include "ZelVersion.h"

namespace {
void Usage() {
  std::fprintf(stderr,
               "usage: zel-samplehall --db <path to Zel.acs> [--port 6000] [--delegates 40] "
               "[--chairmen 2] [--auto-login]\n");
}

// Takes the text only if all of it is a number in range: "60x" and an empty text fail. A number
// too large for long is capped by strtol and then fails the range check. On failure out is not
// changed.
bool ReadInt(const char* text, int low, int high, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < low || v > high) return false;
  out = int(v);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  std::string db;
  SampleHallOptions options;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    // Null for the last argument, so an option without its value falls through to the error
    // branch.
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    int n = 0;
    if (std::strcmp(a, "--version") == 0) {
      std::printf("zel-samplehall %s\n", ZEL_VERSION_STRING);
      return 0;
    }
    if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
      std::printf(
          "usage: zel-samplehall --db <path to Zel.acs> [--port 6000] [--delegates 40] [--chairmen "
          "2] [--auto-login]\n"
          "Creates the sample hall database of the demonstration; an existing file is never "
          "touched.\n");
      return 0;
    }
    if (std::strcmp(a, "--auto-login") == 0) {
      options.autoLogin = true;
      // Skips the extra step at the end of the loop, which is there for options that take a value.
      continue;
    }
    if (std::strcmp(a, "--db") == 0 && v) {
      db = v;
    } else if (std::strcmp(a, "--port") == 0 && v && ReadInt(v, 1, 65535, n)) {
      options.port = uint16_t(n);
    } else if (std::strcmp(a, "--delegates") == 0 && v && ReadInt(v, 1, 500, n)) {
      options.delegates = n;
    } else if (std::strcmp(a, "--chairmen") == 0 && v && ReadInt(v, 0, 12, n)) {
      options.chairmen = n;
    } else {
      std::fprintf(stderr, "zel-samplehall: bad argument \"%s\"\n", a);
      Usage();
      return 2;
    }
    ++i;
  }
  if (db.empty()) {
    Usage();
    return 2;
  }
  // The pictures are drawn without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::string message;
  const int rc = CreateSampleHallDatabase(db, options, &message);
  // An existing database also returns 0, so that message goes to stdout.
  std::fprintf(rc == 0 ? stdout : stderr, "%s\n", message.c_str());
  return rc;
}
