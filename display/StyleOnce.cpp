/*
 * Each setter reads the current value first and writes only on a difference, and a null pointer is
 * ignored.
 */
#include "display/StyleOnce.h"

#include <QWidget>
#include <algorithm>

#include "toolkit/CControlUI.h"

namespace styleonce {

void BkColor(CControlUI* control, const QColor& colour) {
  if (control && control->GetBkColor() != colour) control->SetBkColor(colour);
}

void TextColor(CControlUI* control, const QColor& colour) {
  if (control && control->GetTextColor() != colour) control->SetTextColor(colour);
}

void Font(QWidget* widget, const QFont& font) {
  if (widget && widget->font() != font) widget->setFont(font);
}

// A negative height counts as 0 in the comparison, so a control already at 0 is left alone.
void FixedHeight(CControlUI* control, int height) {
  if (control && control->GetFixedHeight() != std::max(0, height)) control->SetFixedHeight(height);
}

}  // namespace styleonce
