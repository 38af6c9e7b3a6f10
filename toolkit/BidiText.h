#pragma once
// Numbers read left to right in a right-to-left window: "12 / 40", "10:30 - 11:45" or a date
// "3 / 1 / 2025" would otherwise show their groups in reverse order around an Arabic text.
#include <QString>

namespace bidi {

// The text with every run of two or more number groups (joined by / : . , + - × x and spaces) held
// left to right by Unicode isolates (U+2066 ... U+2069); the text itself when it has none.
QString KeepNumbersLeftToRight(const QString& text);

// Whether the text has letters of a script that is unreadable without shaping (Arabic joins
// its letters): exports that draw unshaped text (for searchable PDFs) must shape these.
bool NeedsShaping(const QString& text);

}  // namespace bidi
