#pragma once
// Where the database layer reports what the operator must see (connect failures). The GUI
// installs message boxes; the default writes to stderr.
#include <string>

enum class DbMessageIcon { Error, Warning, Information };

class IDbErrorReporter {
 public:
  virtual ~IDbErrorReporter() = default;
  virtual void Report(const std::string& text, const std::string& caption, DbMessageIcon icon) = 0;
};

// The process-wide reporter; null restores the stderr default. Not owned.
void SetDbErrorReporter(IDbErrorReporter* reporter);
IDbErrorReporter& DbErrorReporter();
