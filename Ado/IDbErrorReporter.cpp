/*
 * Keeps one process-wide pointer to the installed reporter and falls back to a static stderr
 * writer while it is null, so callers get a usable reference before anything is installed.
 */
#include "Ado/IDbErrorReporter.h"

#include <cstdio>

namespace {

class StderrReporter : public IDbErrorReporter {
 public:
  void Report(const std::string& text, const std::string& caption, DbMessageIcon) override {
    std::fprintf(stderr, "%s %s\n", caption.c_str(), text.c_str());
  }
};

StderrReporter g_stderrReporter;
IDbErrorReporter* g_reporter = nullptr;

}  // namespace

void SetDbErrorReporter(IDbErrorReporter* reporter) { g_reporter = reporter; }

IDbErrorReporter& DbErrorReporter() {
  return g_reporter != nullptr ? *g_reporter : static_cast<IDbErrorReporter&>(g_stderrReporter);
}
