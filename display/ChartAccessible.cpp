/*
 * Gives assistive technology a tree for each chart: the chart widget is the parent and its items
 * are the children. Qt asks the installed factory for an interface, and a CCountCommUI gets a
 * ChartAccessible, which creates its children when they are first requested. The children hold
 * only an index and read the chart's items at query time, so changed counts need no update here.
 */
#include "display/ChartAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <mutex>

#include "display/CCountCommUI.h"

namespace {
// Holds the chart through a QPointer because a reader may keep the interface after the widget is
// gone. An interface for index 4 also stays registered when the chart shrinks to three items;
// isValid() is then false and text() returns nothing.
class ChartItemAccessible : public QAccessibleInterface {
 public:
  ChartItemAccessible(CCountCommUI* chart, int index) : chart_(chart), index_(index) {}
  bool isValid() const override { return chart_ && index_ < int(chart_->Items().size()); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return chart_ ? chart_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return chart_ ? QAccessible::queryAccessibleInterface(chart_) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    const CountItem& it = chart_->Items()[size_t(index_)];
    if (t == QAccessible::Name)
      return it.shortName + QStringLiteral(": ") + chart_->ValueText(index_);
    if (t == QAccessible::Value) return chart_->ValueText(index_);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    return chart_ ? QRect(chart_->mapToGlobal(QPoint(0, 0)), chart_->size()) : QRect();
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    // An item on a page not shown (a hidden tab of the projection window) is not on screen.
    s.invisible = !chart_ || !chart_->isVisible();
    return s;
  }

 private:
  QPointer<CCountCommUI> chart_;
  int index_;
};

class ChartAccessible : public QAccessibleWidget {
 public:
  explicit ChartAccessible(CCountCommUI* chart) : QAccessibleWidget(chart, QAccessible::Chart) {}
  ~ChartAccessible() override {
    // QAccessible owns the registered children, so they are released through their ids and not
    // with delete.
    for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
  }
  CCountCommUI* chart() const { return static_cast<CCountCommUI*>(widget()); }
  int childCount() const override { return int(chart()->Items().size()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // Fills the list up to the index without gaps: a first request for child 2 registers 0, 1 and
    // 2. A position in ids_ therefore equals the item's index, which indexOfChild() relies on.
    while (int(ids_.size()) <= index)
      ids_.push_back(QAccessible::registerAccessibleInterface(
          new ChartItemAccessible(chart(), int(ids_.size()))));
    return QAccessible::accessibleInterface(ids_[size_t(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (size_t i = 0; i < ids_.size(); ++i)
      if (QAccessible::accessibleInterface(ids_[i]) == child) return int(i);
    return -1;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString name = QAccessibleWidget::text(t);
      return name.isEmpty() ? chart()->toolTip() : name;
    }
    return QAccessibleWidget::text(t);
  }

 private:
  // Mutable because the const child() registers items on demand.
  mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* chart = qobject_cast<CCountCommUI*>(object)) return new ChartAccessible(chart);
  // Null leaves other objects to the remaining factories.
  return nullptr;
}
}  // namespace

void InstallChartAccessibility() {
  static std::once_flag once;
  std::call_once(once, [] { QAccessible::installFactory(Factory); });
}
