#pragma once
// Containers: lay their child controls out the way the skins describe (vertical, horizontal,
// stacked tabs, or every child filling the container), with insets, child padding, floating
// children at fixed positions and optional scroll bars.
#include "toolkit/CControlUI.h"

#include <QWidget>
#include <functional>
#include <vector>

class QScrollArea;

class CContainerUI : public QWidget, public CControlUI {
  Q_OBJECT
 public:
  enum class Mode { Fill, Vertical, Horizontal, Tab };
  explicit CContainerUI(Mode mode = Mode::Fill, QWidget* parent = nullptr);
  ~CContainerUI() override;

  QWidget* GetWidget() override { return this; }
  QString GetClass() const override;
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  bool AddChild(CControlUI* child) override { return Add(child); }

  // Children, in layout order. The container owns them (Qt parent).
  virtual bool Add(CControlUI* child);
  virtual bool AddAt(CControlUI* child, int index);
  // Removes a child; destroy=false hands it back to the caller without a parent.
  virtual bool Remove(CControlUI* child, bool destroy = true);
  bool RemoveAt(int index, bool destroy = true);
  virtual void RemoveAll();
  int GetCount() const { return int(items_.size()); }
  CControlUI* GetItemAt(int index) const;
  int GetItemIndex(CControlUI* child) const;
  bool SetItemIndex(CControlUI* child, int index);
  // Reorders the children (a stable sort with the given "comes before").
  void SortItems(const std::function<bool(CControlUI*, CControlUI*)>& less);

  Mode GetMode() const { return mode_; }
  QMargins GetInset() const { return inset_; }
  void SetInset(const QMargins& inset);
  int GetChildPadding() const { return childPadding_; }
  void SetChildPadding(int px);
  void EnableScrollBar(bool vertical, bool horizontal);
  QScrollArea* GetScrollArea() const { return scroll_; }
  // Where the children live (the container itself, or the scrolled content).
  QWidget* ContentWidget() const;
  // Lays the children out now (normally done on resize and when a child changes).
  void Arrange();
  // The space the children need in the layout direction, with inset and padding.
  QSize RequiredSize() const;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  bool event(QEvent* e) override;
  void ScheduleArrange();
  // Tab mode hook: which child is shown (all children when -1).
  virtual int ShownIndex() const { return -1; }

  // Places the visible floating children at their own positions (from the area's top left) and
  // returns the other visible children, in order, for the layout to flow.
  std::vector<CControlUI*> PlaceFloatingChildren(const QRect& area);
  // Gives a child its rectangle, mirrored in the area when the container lays out right to
  // left (a seat map sets its own direction to left to right: the hall is the hall).
  void PlaceChild(QWidget* child, const QRect& r, const QRect& area) const;

  std::vector<CControlUI*> items_;

 private:
  void ArrangeIn(const QRect& area);
  void UpdateScrollContent();

  Mode mode_;
  QMargins inset_;
  int childPadding_ = 0;
  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  bool arrangePending_ = false;
};

class CVerticalLayoutUI : public CContainerUI {
  Q_OBJECT
 public:
  explicit CVerticalLayoutUI(QWidget* parent = nullptr) : CContainerUI(Mode::Vertical, parent) {}
  QString GetClass() const override { return QStringLiteral("VerticalLayoutUI"); }
  void* GetInterface(const QString& name) override;
};

class CHorizontalLayoutUI : public CContainerUI {
  Q_OBJECT
 public:
  explicit CHorizontalLayoutUI(QWidget* parent = nullptr)
      : CContainerUI(Mode::Horizontal, parent) {}
  QString GetClass() const override { return QStringLiteral("HorizontalLayoutUI"); }
  void* GetInterface(const QString& name) override;
};

// Shows one child at a time ("selectedid" in the skin).
class CTabLayoutUI : public CContainerUI {
  Q_OBJECT
 public:
  explicit CTabLayoutUI(QWidget* parent = nullptr) : CContainerUI(Mode::Tab, parent) {}
  QString GetClass() const override { return QStringLiteral("TabLayoutUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  int GetCurSel() const { return curSel_; }
  bool SelectItem(int index);
  bool SelectItem(CControlUI* child) { return SelectItem(GetItemIndex(child)); }
  bool Add(CControlUI* child) override;
  bool AddAt(CControlUI* child, int index) override;

 protected:
  int ShownIndex() const override { return curSel_; }

 private:
  void ApplyVisibility();
  int curSel_ = 0;
};
