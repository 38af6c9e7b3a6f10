#pragma once
// Words the gathered minutes in one language: the heading, attendance, the proceedings (the
// agenda item with its speeches and votes), the speaking totals and the signature block.
#include <QString>
#include <functional>

#include "report/MinutesData.h"
#include "report/MinutesDocument.h"

class CMinutesBuilder {
 public:
  // Language text of a key; a missing key comes back as an empty or null text.
  using TextFn = std::function<QString(const char* key)>;

  static MinutesDocument Build(const MinutesData& data, const TextFn& text);

  // Local date and time texts of a wall-clock time (ms since 1970, UTC).
  static QString Date(int64_t ms);
  static QString Time(int64_t ms);
  static QString DateTime(int64_t ms);
};
