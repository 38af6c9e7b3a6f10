/*
 * Draws a list row whose time cell can sit on a coloured pill. The setters store tone and time and
 * ask for a repaint when the value differs; DrawItemText then lets the base class draw the row and
 * adds the pill itself.
 */
#include "meeting/CSpeakerRowUI.h"

#include <QPainter>

void CSpeakerRowUI::SetTone(Tone tone) {
  if (tone_ == tone) return;
  tone_ = tone;
  update();
}

void CSpeakerRowUI::SetTimeText(const QString& text) {
  // The time may arrive before the row has its texts, so the list grows to three entries to make
  // index 2 valid.
  if (int(texts_.size()) <= kTimeColumn) texts_.resize(kTimeColumn + 1);
  if (texts_[kTimeColumn] == text) return;
  texts_[kTimeColumn] = text;
  update();
}

void CSpeakerRowUI::DrawItemText(QPainter& p) {
  if (tone_ == Tone::Plain || int(texts_.size()) <= kTimeColumn) {
    CListTextElementUI::DrawItemText(p);
    return;
  }
  // The other columns as usual; the time on its pill.
  const QString time = texts_[kTimeColumn];
  // The base class would draw the time as plain text under the pill, so it is blanked for that
  // call and put back before the early return below.
  texts_[kTimeColumn].clear();
  CListTextElementUI::DrawItemText(p);
  texts_[kTimeColumn] = time;
  const QRect cell = GetCellRect(kTimeColumn);
  if (cell.isEmpty()) return;
  const bool over = tone_ == Tone::Over;
  // Warning #E8A33D and danger #D64545 of the theme; dark text on amber, white on red.
  const QColor fill = over ? QColor(0xD6, 0x45, 0x45) : QColor(0xE8, 0xA3, 0x3D);
  const QColor text = over ? QColor(Qt::white) : QColor(0x1B, 0x22, 0x30);
  QFont f = p.font();
  f.setBold(true);
  p.save();
  p.setFont(f);
  const QRect pill = cell.adjusted(4, 4, -4, -4);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(pill, 6, 6);
  p.setPen(text);
  p.drawText(pill, Qt::AlignCenter,
             QFontMetrics(f).elidedText(time, Qt::ElideRight, pill.width() - 4));
  p.restore();
}
