#pragma once
// Record texts (fixed UTF-16 arrays) to and from Qt strings.
#include <QString>

#include "data/RecordText.h"

template <std::size_t N>
QString RecordQString(const UText<N>& text) {
  return QString::fromUtf16(text.units, qsizetype(text.Length()));
}

template <std::size_t N>
void SetRecordText(UText<N>& text, const QString& value) {
  text.Set(std::u16string_view(reinterpret_cast<const char16_t*>(value.utf16()),
                               std::size_t(value.size())));
}
