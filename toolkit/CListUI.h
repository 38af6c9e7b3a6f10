#pragma once
// The skin list: a header of column items and a scrolled body of row controls. Rows are widgets
// of their own (label rows, text rows with one text per column, container rows holding other
// controls), so programs can derive rows and header items that paint and handle the mouse.
//
// Notifications: the list sends "itemselect" (wParam = new row, lParam = previous row) when the
// selection changes; a row sends "itemclick" on a click and "itemactivate" on a double click; a
// header item sends "headerclick" on a press outside its separator.
#include "toolkit/CContainerUI.h"
#include "toolkit/CControlUI.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <vector>

class QScrollArea;
class CListUI;
class CListHeaderUI;

// Texts of rows supplied by the program instead of stored in the rows.
class IListCallbackUI {
 public:
  virtual ~IListCallbackUI() = default;
  virtual QString GetItemText(CControlUI* row, int rowIndex, int column) = 0;
};

// What every row is (label, text and container rows; derived rows of the program).
class IListItemUI {
 public:
  virtual ~IListItemUI() = default;
  int GetIndex() const { return index_; }
  void SetIndex(int i) { index_ = i; }
  CListUI* GetOwner() const { return owner_; }
  virtual void SetOwner(CListUI* owner) { owner_ = owner; }
  bool IsSelected() const { return selected_; }
  virtual bool Select(bool selected);  // true when the state changed
  bool IsHot() const { return hot_; }
  void SetHot(bool hot) { hot_ = hot; }

 protected:
  int index_ = -1;
  CListUI* owner_ = nullptr;
  bool selected_ = false;
  bool hot_ = false;
};

// Row look shared by the list's rows (attributes "itemtextpadding", "itemalign", colours, ...).
struct TListInfoUI {
  QMargins textPadding{8, 0, 8, 0};
  int align = Qt::AlignLeft | Qt::AlignVCenter;
  int fontId = -1;
  bool showHtml = false;
  bool showRowLine = true;
  bool showColumnLine = false;
  bool alternate = false;
  int itemHeight = 32;
  QColor textColor, selectedTextColor, disabledTextColor;
  QColor bkColor, altBkColor, hotBkColor, selectedBkColor, lineColor;
};

class CListHeaderItemUI : public QWidget, public CControlUI {
  Q_OBJECT
 public:
  explicit CListHeaderItemUI(QWidget* parent = nullptr);
  QWidget* GetWidget() override { return this; }
  QString GetClass() const override { return QStringLiteral("ListHeaderItemUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  QString GetText() const override { return text_; }
  void SetText(const QString& t) override {
    text_ = t;
    update();
  }

  int GetTextAlign() const { return align_; }
  void SetTextAlign(int align) {
    align_ = align;
    update();
  }
  QMargins GetTextPadding() const { return textPadding_; }
  int GetSepWidth() const { return sepWidth_; }
  void SetSepWidth(int w) { sepWidth_ = w; }
  bool IsDragable() const { return dragable_; }
  // The separator's zone at the right edge (header-item coordinates), empty without one.
  QRect GetSeparatorRect() const;
  // Index of this item in its header, -1 when it has none.
  int GetIndex() const;
  CListHeaderUI* GetHeader() const;
  CListUI* GetOwnerList() const;
  bool IsPushed() const { return pushed_; }

 protected:
  bool event(QEvent* e) override;  // an elided text whole in the tooltip
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  // Background, text (derived items draw check boxes and sort pictures around it).
  virtual void PaintBackground(QPainter& p);
  virtual void PaintText(QPainter& p);
  // A press outside the separator: marks the item pushed and sends "headerclick".
  virtual void OnHeaderPress(const QPoint& pos);

  QString text_;
  int align_ = Qt::AlignLeft | Qt::AlignVCenter;
  QMargins textPadding_{8, 0, 8, 0};
  int sepWidth_ = 4;
  bool dragable_ = true;
  bool pushed_ = false;

 private:
  bool resizing_ = false;
  int resizeStartX_ = 0, resizeStartW_ = 0;
};

class CListHeaderUI : public CHorizontalLayoutUI {
  Q_OBJECT
  Q_PROPERTY(QColor headerBackground MEMBER headerBk_)
  Q_PROPERTY(QColor headerTextColor MEMBER headerText_)
  Q_PROPERTY(QColor separatorColor MEMBER separator_)
 public:
  explicit CListHeaderUI(QWidget* parent = nullptr);
  QString GetClass() const override { return QStringLiteral("ListHeaderUI"); }
  void* GetInterface(const QString& name) override;
  CListHeaderItemUI* GetHeaderItem(int index) const;
  CListUI* GetOwnerList() const { return owner_; }
  void SetOwnerList(CListUI* list) { owner_ = list; }
  QColor HeaderBackground() const { return headerBk_; }
  QColor HeaderTextColor() const { return headerText_; }
  QColor SeparatorColor() const { return separator_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  CListUI* owner_ = nullptr;
  QColor headerBk_{0xED, 0xF0, 0xF5};
  QColor headerText_{0x6B, 0x76, 0x89};
  QColor separator_{0xD5, 0xDA, 0xE3};
};

// Base of the painted rows.
class CListElementUI : public QWidget, public CControlUI, public IListItemUI {
  Q_OBJECT
 public:
  explicit CListElementUI(QWidget* parent = nullptr);
  QWidget* GetWidget() override { return this; }
  QString GetClass() const override { return QStringLiteral("ListElementUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  bool Select(bool selected) override;
  // "selected" written in the skin: the list selects the row when it is added.
  bool IsSelectedInSkin() const { return selectedInSkin_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  virtual void DrawItemBk(QPainter& p);
  virtual void DrawItemText(QPainter& p) { (void)p; }
  // Text colour for the row's current state.
  QColor ItemTextColor() const;
  bool selectedInSkin_ = false;
};

// One text across the whole row.
class CListLabelElementUI : public CListElementUI {
  Q_OBJECT
 public:
  explicit CListLabelElementUI(QWidget* parent = nullptr) : CListElementUI(parent) {}
  QString GetClass() const override { return QStringLiteral("ListLabelElementUI"); }
  void* GetInterface(const QString& name) override;
  QString GetText() const override { return text_; }
  void SetText(const QString& t) override {
    text_ = t;
    update();
  }

 protected:
  void DrawItemText(QPainter& p) override;
  QString text_;
};

// One text per column, placed under the header items.
class CListTextElementUI : public CListElementUI {
  Q_OBJECT
 public:
  explicit CListTextElementUI(QWidget* parent = nullptr) : CListElementUI(parent) {}
  QString GetClass() const override { return QStringLiteral("ListTextElementUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  // The text of a column: the list's callback when set, else the stored one.
  QString GetText(int column) const;
  void SetText(int column, const QString& text);
  // Control text: column 0.
  QString GetText() const override { return GetText(0); }
  void SetText(const QString& t) override { SetText(0, t); }
  // The cell of a column in row coordinates (column extent from the header item, row height).
  QRect GetCellRect(int column) const;
  // Whether a cell's text is drawn elided (its tooltip then shows it whole).
  bool IsCellElided(int column) const;
  // Check boxes that derived rows paint in their cells, for screen readers and the keyboard:
  // -1 when the column has none, else 0 or 1; the toggle does what a click on the box does.
  virtual int CellCheckState(int column) const {
    (void)column;
    return -1;
  }
  virtual bool ToggleCellCheck(int column) {
    (void)column;
    return false;
  }

 protected:
  bool event(QEvent* e) override;  // an elided cell whole in the tooltip
  void DrawItemText(QPainter& p) override;
  std::vector<QString> texts_;
};

// A row that holds other controls, laid out like a horizontal layout.
class CListContainerElementUI : public CHorizontalLayoutUI, public IListItemUI {
  Q_OBJECT
 public:
  explicit CListContainerElementUI(QWidget* parent = nullptr);
  QString GetClass() const override { return QStringLiteral("ListContainerElementUI"); }
  void* GetInterface(const QString& name) override;
  bool Select(bool selected) override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};

class CListUI : public QWidget, public CControlUI {
  Q_OBJECT
  Q_PROPERTY(QColor itemBackground READ itemBackground WRITE setItemBackground)
  Q_PROPERTY(QColor itemAltBackground READ itemAltBackground WRITE setItemAltBackground)
  Q_PROPERTY(QColor itemHotBackground READ itemHotBackground WRITE setItemHotBackground)
  Q_PROPERTY(
      QColor itemSelectedBackground READ itemSelectedBackground WRITE setItemSelectedBackground)
  Q_PROPERTY(QColor itemTextColor READ itemTextColor WRITE setItemTextColor)
  Q_PROPERTY(QColor itemSelectedTextColor READ itemSelectedTextColor WRITE setItemSelectedTextColor)
  Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor)
  Q_PROPERTY(QColor focusRingColor READ focusRingColor WRITE setFocusRingColor)
 public:
  explicit CListUI(QWidget* parent = nullptr);
  ~CListUI() override;
  QWidget* GetWidget() override { return this; }
  QString GetClass() const override { return QStringLiteral("ListUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  // A ListHeader child becomes the header; anything else a row.
  bool AddChild(CControlUI* child) override { return Add(child); }

  CListHeaderUI* GetHeader() const { return header_; }
  bool IsHeaderVisible() const { return header_ != nullptr && headerVisible_; }
  int GetColumnCount() const;
  CListHeaderItemUI* GetHeaderItem(int column) const;
  // Column extent in row coordinates (x and width from the header item); empty when unknown.
  QRect GetColumnRect(int column) const;

  // Rows.
  virtual bool Add(CControlUI* row);
  virtual bool AddAt(CControlUI* row, int index);
  virtual bool Remove(CControlUI* row, bool destroy = true);
  bool RemoveAt(int index, bool destroy = true);
  virtual void RemoveAll();
  int GetCount() const;
  CControlUI* GetItemAt(int index) const;
  int GetItemIndex(CControlUI* row) const;
  // Reorders the rows with "comes before" (stable); selection follows its row.
  void SortItems(const std::function<bool(CControlUI*, CControlUI*)>& less);

  int GetCurSel() const { return curSel_; }
  // Selects a row (-1: none); a change sends "itemselect" when notify is set.
  bool SelectItem(int index, bool notify = true);
  void EnsureVisible(int index);

  void SetTextCallback(IListCallbackUI* cb) { callback_ = cb; }
  IListCallbackUI* GetTextCallback() const { return callback_; }
  TListInfoUI* GetListInfo() { return &info_; }
  const TListInfoUI* GetListInfo() const { return &info_; }
  // Scrolled body (rows live in its content).
  QScrollArea* GetScrollArea() const { return scroll_; }
  QWidget* GetBody() const { return body_; }
  // Lays header and rows out now.
  void Arrange();

  QColor itemBackground() const { return info_.bkColor; }
  void setItemBackground(const QColor& c) {
    info_.bkColor = c;
    update();
  }
  QColor itemAltBackground() const { return info_.altBkColor; }
  void setItemAltBackground(const QColor& c) {
    info_.altBkColor = c;
    update();
  }
  QColor itemHotBackground() const { return info_.hotBkColor; }
  void setItemHotBackground(const QColor& c) {
    info_.hotBkColor = c;
    update();
  }
  QColor itemSelectedBackground() const { return info_.selectedBkColor; }
  void setItemSelectedBackground(const QColor& c) {
    info_.selectedBkColor = c;
    update();
  }
  QColor itemTextColor() const { return info_.textColor; }
  void setItemTextColor(const QColor& c) {
    info_.textColor = c;
    update();
  }
  QColor itemSelectedTextColor() const { return info_.selectedTextColor; }
  void setItemSelectedTextColor(const QColor& c) {
    info_.selectedTextColor = c;
    update();
  }
  QColor lineColor() const { return info_.lineColor; }
  void setLineColor(const QColor& c) {
    info_.lineColor = c;
    update();
  }
  QColor focusRingColor() const { return focusRing_; }
  void setFocusRingColor(const QColor& c);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  // The header and the rows cover the list's own border: a focused list draws its focus ring
  // on a frame above them (colour: the focusRingColor property).
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void Reindex();
  void SetHeader(CListHeaderUI* header);

  CListHeaderUI* header_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* body_ = nullptr;
  std::vector<CControlUI*> rows_;
  int curSel_ = -1;
  IListCallbackUI* callback_ = nullptr;
  TListInfoUI info_;
  bool headerVisible_ = true;
  QColor focusRing_{0x2F, 0x6F, 0xED};
  QWidget* focusFrame_ = nullptr;
};
