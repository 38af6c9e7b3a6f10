#pragma once
// Check boxes per column for list elements (the list itself, its header items and its rows).
// Every column holds: has a check box, checked, check enabled, and four pictures (checked,
// checked while hot, unchecked, unchecked while hot). An element that belongs to a list only
// accepts columns below the list's column count; one without a list grows as needed.
#include <QRect>
#include <QString>
#include <vector>

class QPainter;
class CListExUI;

class ICheckItemBaseUI {
 public:
  enum CheckPicture { kChecked = 0, kCheckedHot, kUnchecked, kUncheckedHot, kPictureCount };

  virtual ~ICheckItemBaseUI() = default;

  virtual void SetCheckBox(int column, bool on);
  virtual bool HasCheckBox(int column) const;
  // Gives the column a check box when it has none and stores the state; redraws on a change.
  virtual void SetCheck(int column, bool checked, bool redraw = true);
  virtual bool IsChecked(int column) const;
  virtual void EnableCheck(int column, bool on);
  virtual bool IsCheckEnabled(int column) const;

  void SetCheckPicture(CheckPicture which, int column, const QString& desc);
  QString GetCheckPicture(CheckPicture which, int column) const;
  // What is drawn for a column now: the element's picture, else the list's, else the built-in.
  QString ShownCheckPicture(int column) const;

  bool IsCheckHot() const { return checkHot_; }
  ICheckItemBaseUI* GetCheckItem() { return this; }
  // The list the element belongs to (null for the list itself and for loose elements).
  virtual CListExUI* GetCheckOwner() const { return nullptr; }

  // The skin attributes "check", "enablecheck", "checkimage", "checkhotimage", "checknoimage",
  // "checknohotimage" ("column", one separator character, value); true when handled.
  bool SetCheckAttribute(const QString& name, const QString& value);
  // Splits "2|true" into 2 and "true"; false without a leading column number and separator.
  static bool SplitColumnValue(const QString& value, int* column, QString* rest);

  // Where the check box of a picture of `size` sits in a cell: at its left edge, vertically
  // centred, cut to the cell.
  static QRect CheckBoxRect(const QRect& cell, const QSize& size);
  // Draws the column's check box into the cell; returns its rectangle (empty when none).
  QRect PaintCheckBox(QPainter& painter, const QRect& cell, int column) const;
  // The check box rectangle of a column without drawing it.
  QRect CheckBoxRectFor(const QRect& cell, int column) const;

 protected:
  // Redraws the element (the widget part); called after a visible change.
  virtual void RedrawCheckItem() {}
  // Sets or clears the hot flag; redraws on a change.
  void SetCheckHot(bool hot);
  int StoredColumns() const { return int(columns_.size()); }

 private:
  struct Column {
    bool hasBox = false;
    bool checked = false;
    bool enabled = true;
    QString pictures[kPictureCount];
  };
  // The column's record, grown when the element may grow; null when the column is refused.
  Column* Writable(int column);
  const Column* Readable(int column) const;

  std::vector<Column> columns_;
  bool checkHot_ = false;
};
