#pragma once
// Decimal values typed into an edit and their range. A value is never clamped: what cannot be
// right any more (above the top, or not a number) is refused as it is typed; what may still
// grow into the range (below the bottom) is refused when editing ends. A refused value shows
// a box that names the range ("Enter a number from 0 to 255") and the edit gets the last accepted
// value back. Bytes of a MAC address are typed as two hexadecimal digits.
#include <QString>

class CSkinWindow;
class CEditUI;

namespace rangeinput {

struct Range {
  int min;
  int max;
  int base = 10;  // 16: hexadecimal digits, shown as two
};

inline constexpr Range kOctet{0, 255};          // address bytes
inline constexpr Range kHexOctet{0, 255, 16};   // MAC address bytes ("1A")
inline constexpr Range kUnitPort{6000, 65535};  // the central unit's UDP port
inline constexpr Range kPeerPort{1, 65535};     // a port to connect to

enum class Verdict {
  Incomplete,  // empty, or may still reach the range by typing on
  Valid,
  Refused,
};

// While typing: empty and values below min are Incomplete; above max or not digits, Refused.
Verdict WhileTyping(const QString& text, Range range, int* value = nullptr);
// When editing ends: empty is Incomplete; anything outside the range is Refused.
Verdict WhenFinished(const QString& text, Range range, int* value = nullptr);
// "Enter a number from 0 to 255" in the interface's language (the owner's texts, else the main
// window's); "Enter two hexadecimal digits, 00 to FF" for hexadecimal bytes.
QString RangeText(Range range, CSkinWindow* owner = nullptr);
// The value as the edit shows it: "255", or "0A" for a hexadecimal byte.
QString Format(Range range, int value);
// The box with RangeText (caption "main_txt_msg_err", error icon); then the edit shows
// `accepted` again.
void Refuse(CSkinWindow* owner, CEditUI* edit, Range range, int accepted);

}  // namespace rangeinput
