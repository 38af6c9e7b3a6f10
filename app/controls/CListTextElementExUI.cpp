/*
 * Gives a list row an optional check box per column, placed in front of the cell's text. A left
 * press on a box goes through ToggleCellCheck, which stores the state with SetCheck, notifies the
 * list and repaints. SetCheck also serves callers in code and ends by asking the list to bring the
 * column's header in line. Drawing and hit testing both work from the cell rect less the list's
 * text padding.
 */
#include "app/controls/CListTextElementExUI.h"

#include "app/controls/CListExUI.h"
#include "toolkit/AccessibleWindow.h"
#include "toolkit/CSkinBuilder.h"
#include "toolkit/CSkinWindow.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

CListTextElementExUI::CListTextElementExUI(QWidget* parent) : CListTextElementUI(parent) {
  setMouseTracking(true);
}

CListTextElementExUI* CListTextElementExUI::Create(const CSkinWindow* window) {
  // The row is created without a parent, so it belongs to the caller until it is placed in a list.
  // Without a window or its resource it is returned unstyled.
  auto* row = new CListTextElementExUI;
  if (window && window->GetResource())
    CSkinBuilder::ApplyStyle(row, *window->GetResource(), QStringLiteral("ListTextElementEx"));
  return row;
}

void* CListTextElementExUI::GetInterface(const QString& name) {
  if (name == QLatin1String("ListItemEx")) return this;
  if (name == QLatin1String("ICheckItemListUI")) return static_cast<ICheckItemListUI*>(this);
  return CListTextElementUI::GetInterface(name);
}

bool CListTextElementExUI::SetAttribute(const QString& name, const QString& value) {
  return SetCheckAttribute(name, value) || CListTextElementUI::SetAttribute(name, value);
}

CListExUI* CListTextElementExUI::GetCheckOwner() const {
  return dynamic_cast<CListExUI*>(GetOwner());
}

void CListTextElementExUI::SetCheck(int column, bool checked, bool redraw) {
  // Worked out before the write, which would overwrite the old state. A column that has no box yet
  // counts as changed even when it is set to unchecked.
  const bool changed = !HasCheckBox(column) || IsChecked(column) != checked;
  ICheckItemBaseUI::SetCheck(column, checked, redraw);
  if (changed && accessible::EventsWanted()) {
    QAccessible::State state;
    // The event's state names which flags changed, not their new values, so checked is set for
    // unticking too.
    state.checked = true;
    QAccessibleStateChangeEvent event(this, state);
    accessible::Send(event);
  }
  if (CListExUI* list = GetCheckOwner()) list->UpdateHeaderCheck(column);
}

QRect CListTextElementExUI::TextCell(int column) const {
  const CListUI* list = GetOwner();
  QRect cell = GetCellRect(column);
  // A row outside a list has no padding to apply and uses the bare cell.
  if (list) cell = cell.marginsRemoved(list->GetListInfo()->textPadding);
  return cell;
}

QRect CListTextElementExUI::GetCheckBoxRect(int column) const {
  return CheckBoxRectFor(TextCell(column), column);
}

int CListTextElementExUI::ColumnAt(const QPoint& pos) const {
  const CListUI* list = GetOwner();
  // Without a list there are no columns to test and the result is -1.
  const int columns = list ? list->GetColumnCount() : 0;
  for (int c = 0; c < columns; ++c)
    if (GetCheckBoxRect(c).contains(pos)) return c;
  return -1;
}

void CListTextElementExUI::DrawItemText(QPainter& p) {
  const CListUI* list = GetOwner();
  if (!list) return;
  const TListInfoUI* info = list->GetListInfo();
  const QFontMetrics fm(font());
  // A list that reports 0 columns is still drawn as one, so its rows show their first text.
  const int columns = std::max(1, list->GetColumnCount());
  for (int c = 0; c < columns; ++c) {
    const QRect full = GetCellRect(c);
    if (full.isEmpty()) continue;
    QRect cell = full.marginsRemoved(info->textPadding);
    const QRect box = PaintCheckBox(p, cell, c);
    // The text starts 2 px right of the check box.
    if (!box.isEmpty()) cell.setLeft(box.right() + 1 + 2);
    const CListHeaderItemUI* h = list->GetHeaderItem(c);
    // Only the horizontal part of the header's alignment is used: right and top becomes right and
    // vertically centred. Without a header item the list's own alignment applies unchanged.
    const int align =
        h ? (h->GetTextAlign() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter : info->align;
    if (!cell.isEmpty())
      p.drawText(cell, align, fm.elidedText(GetText(c), Qt::ElideRight, cell.width()));
    // The line takes the last pixel column of the unpadded cell, so a cell starting at 100 and 50
    // wide gets it at x 149, over the full row height.
    if (info->showColumnLine && info->lineColor.isValid())
      p.fillRect(QRect(full.right(), 0, 1, height()), info->lineColor);
  }
}

void CListTextElementExUI::HandleCheckPress(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !isEnabled()) return;
  const int column = ColumnAt(e->position().toPoint());
  if (column >= 0) ToggleCellCheck(column);
}

bool CListTextElementExUI::ToggleCellCheck(int column) {
  // False means that nothing was changed or sent; a column without a box is refused here, whereas
  // SetCheck does not test for one.
  if (!isEnabled() || !HasCheckBox(column) || !IsCheckEnabled(column)) return false;
  SetCheck(column, !IsChecked(column));
  // Sent after the state is stored, with the row index first and the column second.
  if (CListExUI* list = GetCheckOwner())
    list->SendNotify(QStringLiteral("selectchanged"), uintptr_t(GetIndex()), column);
  update();
  return true;
}

void CListTextElementExUI::mousePressEvent(QMouseEvent* e) {
  HandleCheckPress(e);
  // The click goes on to the row's own handling: it selects the row too.
  CListTextElementUI::mousePressEvent(e);
}

void CListTextElementExUI::mouseDoubleClickEvent(QMouseEvent* e) {
  HandleCheckPress(e);
  CListTextElementUI::mouseDoubleClickEvent(e);
}

void CListTextElementExUI::mouseMoveEvent(QMouseEvent* e) {
  SetCheckHot(isEnabled() && ColumnAt(e->position().toPoint()) >= 0);
  CListTextElementUI::mouseMoveEvent(e);
}

void CListTextElementExUI::enterEvent(QEnterEvent* e) {
  SetCheckHot(isEnabled() && ColumnAt(e->position().toPoint()) >= 0);
  CListTextElementUI::enterEvent(e);
}

void CListTextElementExUI::leaveEvent(QEvent* e) {
  SetCheckHot(false);
  CListTextElementUI::leaveEvent(e);
}
