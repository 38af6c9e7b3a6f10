#pragma once
// Decimal values typed into an edit and their range. A value is never clamped: what cannot be
// right any more (above the top, or not a number) is refused as it is typed; what may still
// grow into the range (below the bottom) is refused when editing ends. A refused value shows
// the box "<min>--<max>!" and the edit gets the last accepted value back.
#include <QString>

class CSkinWindow;
class CEditUI;

namespace rangeinput {

struct Range {
  int min;
  int max;
};

inline constexpr Range kOctet{0, 255};          // address and MAC bytes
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
// "0--255!"
QString RangeText(Range range);
// The box with RangeText (caption "main_txt_msg_err", error icon); then the edit shows
// `accepted` again.
void Refuse(CSkinWindow* owner, CEditUI* edit, Range range, int accepted);

}  // namespace rangeinput
