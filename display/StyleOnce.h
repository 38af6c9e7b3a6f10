#pragma once
// Setters of the projection's looks that do nothing when the value is the one set already: a
// colour set again restyles the control (and a container all its children), a font set again
// relayouts it, so every live count would otherwise restyle the page it only changes the
// numbers of.
#include <QColor>
#include <QFont>
#include <QString>

class CControlUI;
class QWidget;

namespace styleonce {

void BkColor(CControlUI* control, const QColor& colour);
void TextColor(CControlUI* control, const QColor& colour);
void Font(QWidget* widget, const QFont& font);
void FixedHeight(CControlUI* control, int height);

}  // namespace styleonce
