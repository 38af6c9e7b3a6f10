/*
 * Stores check box state per column and works out which picture to draw and where. Setters go
 * through Writable, which may add records, and getters through Readable, which does not. The
 * owning list, if there is one, limits the columns and supplies pictures the element lacks.
 * Painting and the rectangle query share the same picture choice and placement, so they agree on
 * where a box is.
 */
#include "app/controls/ICheckItemBaseUI.h"

#include "app/controls/CListExUI.h"
#include "app/controls/SkinPicture.h"
#include "toolkit/CControlUI.h"

#include <QPainter>

namespace {
// Built-in pictures of the generated set, used when neither the element nor its list names one.
const char* const kBuiltinPictures[ICheckItemBaseUI::kPictureCount] = {
    "ctl_check_on.png", "ctl_check_on_hot.png", "ctl_check_off.png", "ctl_check_off_hot.png"};
}  // namespace

ICheckItemBaseUI::Column* ICheckItemBaseUI::Writable(int column) {
  if (column < 0) return nullptr;
  if (const CListExUI* list = GetCheckOwner()) {
    if (column >= list->GetColumnCount()) return nullptr;
  }
  // Setting column 3 on an empty element creates records 0 to 3, with 0 to 2 at their defaults: no
  // box, unchecked, enabled. Growth can move the records, so do not keep a returned pointer across
  // another call.
  if (column >= int(columns_.size())) columns_.resize(size_t(column) + 1);
  return &columns_[size_t(column)];
}

const ICheckItemBaseUI::Column* ICheckItemBaseUI::Readable(int column) const {
  if (column < 0 || column >= int(columns_.size())) return nullptr;
  return &columns_[size_t(column)];
}

void ICheckItemBaseUI::SetCheckBox(int column, bool on) {
  Column* c = Writable(column);
  if (!c || c->hasBox == on) return;
  // Taking the box away leaves the checked state and pictures stored; they apply again if the box
  // returns.
  c->hasBox = on;
  RedrawCheckItem();
}

bool ICheckItemBaseUI::HasCheckBox(int column) const {
  const Column* c = Readable(column);
  return c && c->hasBox;
}

void ICheckItemBaseUI::SetCheck(int column, bool checked, bool redraw) {
  Column* c = Writable(column);
  if (!c) return;
  // Worked out before the fields are written. Gaining a box counts as a change even if the checked
  // state stays the same.
  const bool changed = !c->hasBox || c->checked != checked;
  c->hasBox = true;
  c->checked = checked;
  if (changed && redraw) RedrawCheckItem();
}

bool ICheckItemBaseUI::IsChecked(int column) const {
  const Column* c = Readable(column);
  return c && c->checked;
}

void ICheckItemBaseUI::EnableCheck(int column, bool on) {
  if (Column* c = Writable(column)) c->enabled = on;
}

bool ICheckItemBaseUI::IsCheckEnabled(int column) const {
  const Column* c = Readable(column);
  // A column without a record counts as enabled, matching the default in Column.
  return !c || c->enabled;
}

void ICheckItemBaseUI::SetCheckPicture(CheckPicture which, int column, const QString& desc) {
  if (which < 0 || which >= kPictureCount) return;
  if (Column* c = Writable(column)) {
    c->pictures[which] = desc;
    RedrawCheckItem();
  }
}

QString ICheckItemBaseUI::GetCheckPicture(CheckPicture which, int column) const {
  const Column* c = Readable(column);
  return c && which >= 0 && which < kPictureCount ? c->pictures[which] : QString();
}

// The fallback works for each picture separately. A hot unchecked box whose element names only the
// normal unchecked picture does not use that one; it asks the list for the hot picture and then
// takes "ctl_check_off_hot.png". The hot flag belongs to the whole element, so it affects all its
// columns.
QString ICheckItemBaseUI::ShownCheckPicture(int column) const {
  const CheckPicture which = IsChecked(column) ? (checkHot_ ? kCheckedHot : kChecked)
                                               : (checkHot_ ? kUncheckedHot : kUnchecked);
  QString desc = GetCheckPicture(which, column);
  if (desc.isEmpty()) {
    if (const CListExUI* list = GetCheckOwner()) desc = list->GetCheckPicture(which, column);
  }
  if (desc.isEmpty()) desc = QString::fromLatin1(kBuiltinPictures[which]);
  return desc;
}

void ICheckItemBaseUI::SetCheckHot(bool hot) {
  if (checkHot_ == hot) return;
  checkHot_ = hot;
  RedrawCheckItem();
}

// The separator can be any one character that is not a digit. "2|" succeeds with an empty rest,
// while "2" fails and leaves both outputs untouched.
bool ICheckItemBaseUI::SplitColumnValue(const QString& value, int* column, QString* rest) {
  const QString v = value.trimmed();
  int i = 0;
  while (i < v.size() && v[i].isDigit()) ++i;
  if (i == 0 || i >= v.size()) return false;  // no column, or no separator
  *column = v.left(i).toInt();
  *rest = v.mid(i + 1).trimmed();
  return true;
}

bool ICheckItemBaseUI::SetCheckAttribute(const QString& name, const QString& value) {
  const QString n = name.toLower();
  static const QString pictureNames[kPictureCount] = {
      QStringLiteral("checkimage"), QStringLiteral("checkhotimage"), QStringLiteral("checknoimage"),
      QStringLiteral("checknohotimage")};
  int which = -1;
  for (int i = 0; i < kPictureCount; ++i)
    if (n == pictureNames[i]) which = i;
  // False tells the caller that the name is not a check attribute, so it can be tried elsewhere.
  if (which < 0 && n != QLatin1String("check") && n != QLatin1String("enablecheck")) return false;
  int column = 0;
  QString rest;
  if (!SplitColumnValue(value, &column, &rest)) return true;  // understood, but malformed: ignored
  if (n == QLatin1String("check")) {
    SetCheckBox(column, true);
    SetCheck(column, skinattr::ToBool(rest));
  } else if (n == QLatin1String("enablecheck")) {
    EnableCheck(column, skinattr::ToBool(rest));
  } else {
    SetCheckPicture(CheckPicture(which), column, rest);
  }
  return true;
}

// For a cell at top 20 and a picture 16 high, a cell height of 20 puts the box at 22. A cell
// height of 10 puts it at 17, and the cut leaves rows 20 to 29.
QRect ICheckItemBaseUI::CheckBoxRect(const QRect& cell, const QSize& size) {
  if (!size.isValid() || size.isEmpty() || cell.isEmpty()) return {};
  const QRect box(cell.left(), cell.top() + (cell.height() - size.height()) / 2, size.width(),
                  size.height());
  return box.intersected(cell);
}

QRect ICheckItemBaseUI::CheckBoxRectFor(const QRect& cell, int column) const {
  if (!HasCheckBox(column)) return {};
  return CheckBoxRect(cell, skinpicture::Size(ShownCheckPicture(column)));
}

QRect ICheckItemBaseUI::PaintCheckBox(QPainter& painter, const QRect& cell, int column) const {
  if (!HasCheckBox(column)) return {};
  const QString desc = ShownCheckPicture(column);
  const QSize size = skinpicture::Size(desc);
  const QRect box = CheckBoxRect(cell, size);
  if (box.isEmpty()) return {};
  // Cut rather than squeeze: draw at the picture's own size, clipped to the cell.
  const QRect full(cell.left(), cell.top() + (cell.height() - size.height()) / 2, size.width(),
                   size.height());
  // The clip is set for this one picture; save and restore give the painter back its earlier state
  // for whatever is drawn next.
  painter.save();
  painter.setClipRect(box);
  CControlUI::DrawImage(painter, full, desc);
  painter.restore();
  return box;
}
