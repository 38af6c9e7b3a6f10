/*
 * Adds a check box and a sort picture to a list header cell and shares the mouse between the box,
 * the separator and the base item. A press is tried on the box first, then on the strip around the
 * separator, and only what is left goes to the base handler. Ticking the box writes the header's
 * own column 0 and this header's column in the rows. Painting and hit testing both start from the
 * padded rect that Cell returns, so the two must keep using it together.
 */
#include "app/controls/CListHeaderItemExUI.h"

#include "app/controls/CListExUI.h"
#include "app/controls/SkinPicture.h"

#include <QMouseEvent>
#include <QPainter>

CListHeaderItemExUI::CListHeaderItemExUI(QWidget* parent) : CListHeaderItemUI(parent) {
  // Without tracking, Qt sends move events only while a button is held, and the box would not
  // light up under a hovering mouse.
  setMouseTracking(true);
}

void* CListHeaderItemExUI::GetInterface(const QString& name) {
  if (name == QLatin1String("ListHeaderItemEx")) return this;
  // The cast comes before the conversion to void* because a base class part can lie at another
  // address than the object; the caller must cast back to exactly this type.
  if (name == QLatin1String("ICheckItemListUI")) return static_cast<ICheckItemListUI*>(this);
  if (name == QLatin1String("ICheckItemBaseUI")) return static_cast<ICheckItemBaseUI*>(this);
  return CListHeaderItemUI::GetInterface(name);
}

bool CListHeaderItemExUI::SetAttribute(const QString& name, const QString& value) {
  return SetCheckAttribute(name, value) || CListHeaderItemUI::SetAttribute(name, value);
}

CListExUI* CListHeaderItemExUI::GetCheckOwner() const {
  // Null when the owner is not a CListExUI, so callers test the result before using it.
  return dynamic_cast<CListExUI*>(GetOwnerList());
}

void CListHeaderItemExUI::ApplyHeaderCheck(bool checked) {
  // The header keeps its state in slot 0 whatever column it heads, while the rows use the real
  // column: the header of column 2 writes its own slot 0 and slot 2 of the rows. This comes before
  // the early return, so a header without a list still takes the state.
  ICheckItemBaseUI::SetCheck(0, checked);
  CListExUI* list = GetCheckOwner();
  const int column = GetIndex();
  if (!list || column < 0) return;
  // Rows without check support are skipped. The qualified call bypasses overrides such as
  // CListTextElementExUI::SetCheck, which would ask the list to update this header again for every
  // row.
  for (int i = 0; i < list->GetCount(); ++i)
    if (ICheckItemBaseUI* row = CListExUI::RowCheckItem(list->GetItemAt(i))) {
      // The rows' plain SetCheck: the header already holds the state.
      row->ICheckItemBaseUI::SetCheck(column, checked);
      if (QWidget* w = list->GetItemAt(i)->GetWidget()) w->update();
    }
}

QRect CListHeaderItemExUI::Cell() const { return rect().marginsRemoved(GetTextPadding()); }

QRect CListHeaderItemExUI::GetCheckBoxRect() const { return CheckBoxRectFor(Cell(), 0); }

QRect CListHeaderItemExUI::GetSeparatorZone() const {
  const QRect sep = GetSeparatorRect();
  // An empty separator is returned unchanged, since widening it would give it 8 pixels of width.
  return sep.isEmpty() ? sep : sep.adjusted(-4, 0, 4, 0);
}

bool CListHeaderItemExUI::HandleCheckPress(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !isEnabled() || !IsCheckEnabled(0)) return false;
  if (!GetCheckBoxRect().contains(e->position().toPoint())) return false;
  // The new state is in the header and the rows before the notification goes out, so its handler
  // can already read it.
  ApplyHeaderCheck(!IsChecked(0));
  if (CListExUI* list = GetCheckOwner())
    list->SendNotify(QStringLiteral("HeaderSelChanged"), uintptr_t(GetIndex()), 0);
  update();
  e->accept();
  return true;
}

void CListHeaderItemExUI::mousePressEvent(QMouseEvent* e) {
  if (HandleCheckPress(e)) return;
  const QPoint pos = e->position().toPoint();
  // Around the separator the base item resizes; the rest of the widened zone is no header click.
  const bool resizeZone = IsDragable() && GetSeparatorRect().adjusted(-2, 0, 2, 0).contains(pos);
  // With a separator at x 96 to 99 the zone is 92 to 103 and the resize part 94 to 101. A
  // draggable item therefore swallows presses at 92, 93, 102 and 103; one that is not draggable
  // swallows the whole zone.
  if (GetSeparatorZone().contains(pos) && !resizeZone) {
    e->accept();
    return;
  }
  CListHeaderItemUI::mousePressEvent(e);
}

// The base item treats a double click as a press.
void CListHeaderItemExUI::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void CListHeaderItemExUI::OnHeaderPress(const QPoint& pos) {
  CListHeaderItemUI::OnHeaderPress(pos);
  if (CListExUI* list = GetCheckOwner()) list->OnHeaderClick(GetIndex());
}

void CListHeaderItemExUI::mouseMoveEvent(QMouseEvent* e) {
  SetCheckHot(isEnabled() && GetCheckBoxRect().contains(e->position().toPoint()));
  CListHeaderItemUI::mouseMoveEvent(e);
}

void CListHeaderItemExUI::enterEvent(QEnterEvent* e) {
  // The mouse can enter directly over the box and then rest, so the hot state is not left to the
  // first move.
  SetCheckHot(isEnabled() && GetCheckBoxRect().contains(e->position().toPoint()));
  CListHeaderItemUI::enterEvent(e);
}

void CListHeaderItemExUI::leaveEvent(QEvent* e) {
  SetCheckHot(false);
  CListHeaderItemUI::leaveEvent(e);
}

void CListHeaderItemExUI::PaintText(QPainter& p) {
  const QRect cell = Cell();
  int x = cell.left();
  const QRect box = PaintCheckBox(p, cell, 0);
  // QRect::right() is the last pixel inside the box, hence the + 1; a box from 4 to 17 puts the
  // text at 20, after a gap of 2.
  if (!box.isEmpty()) x = box.right() + 1 + 2;

  CListExUI* list = GetCheckOwner();
  const QString sortDesc = list ? list->GetSortImage(GetIndex()) : QString();
  const QSize sortSize = skinpicture::Size(sortDesc);
  const bool hasSort = sortSize.isValid() && !sortSize.isEmpty();

  // The item's own colour wins over the header's, and the palette serves when there is no header.
  // The disabled colour replaces the result only if one was set.
  QColor colour = textColor_.isValid() ? textColor_
                                       : (GetHeader() ? GetHeader()->HeaderTextColor()
                                                      : palette().color(QPalette::WindowText));
  if (!isEnabled() && disabledTextColor_.isValid()) colour = disabledTextColor_;
  p.setPen(colour);
  p.setFont(font());
  const QFontMetrics fm(font());
  const int vAlign = (GetTextAlign() & Qt::AlignVertical_Mask)
                         ? (GetTextAlign() & Qt::AlignVertical_Mask)
                         : Qt::AlignVCenter;
  QRect textArea(x, cell.top(), cell.right() + 1 - x, cell.height());

  if (GetTextAlign() & Qt::AlignHCenter) {
    // Picture and text centred together, the picture first.
    const int textW = std::min(fm.horizontalAdvance(GetText()), textArea.width());
    // In an area 100 wide, a picture of 10 and a text of 48 make a total of 60, so the picture
    // starts 20 from the left and the text 32. When the total exceeds the area, the max keeps the
    // start at its left edge and the text is elided.
    const int total = (hasSort ? sortSize.width() + 2 : 0) + textW;
    int left = textArea.left() + std::max(0, (textArea.width() - total) / 2);
    if (hasSort) {
      DrawImage(p,
                QRect(left, cell.top() + (cell.height() - sortSize.height()) / 2, sortSize.width(),
                      sortSize.height()),
                sortDesc);
      left += sortSize.width() + 2;
    }
    const QRect r(left, cell.top(), textArea.right() + 1 - left, cell.height());
    p.drawText(r, Qt::AlignLeft | vAlign, fm.elidedText(GetText(), Qt::ElideRight, r.width()));
    return;
  }
  if (hasSort) {
    // After a box, x already includes the gap; without one the picture gets its own inset of 2
    // pixels.
    const int left = box.isEmpty() ? cell.left() + 2 : x;
    DrawImage(p,
              QRect(left, cell.top() + (cell.height() - sortSize.height()) / 2, sortSize.width(),
                    sortSize.height()),
              sortDesc);
    textArea.setLeft(left + sortSize.width() + 2);
  }
  const int hAlign = GetTextAlign() & Qt::AlignHorizontal_Mask
                         ? GetTextAlign() & Qt::AlignHorizontal_Mask
                         : Qt::AlignLeft;
  p.drawText(textArea, hAlign | vAlign, fm.elidedText(GetText(), Qt::ElideRight, textArea.width()));
}
