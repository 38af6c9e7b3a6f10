/*
 * Gives Qt accessibility interfaces for the skin controls whose plain widget interface would tell
 * a screen reader too little or the wrong thing. Factory is asked when an object's interface is
 * first needed and picks a wrapper by the object's type; null leaves the object to Qt. The
 * wrappers keep no state of their own: names, states and children are read from the control at
 * each call, so they follow the control as it changes.
 */
#include "toolkit/ControlAccessible.h"

#include "toolkit/CButtonUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/CPopupMenuUI.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMenu>
#include <mutex>

namespace {

// Order matters: "Save && &Exit" first has its double ampersand parked as character 1, then loses
// the single one, and ends as "Save & Exit". Removing first would lose both.
QString StripMnemonic(QString text) {
  // "&&" is a literal ampersand; a single one marks the mnemonic.
  text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QChar(1), QLatin1Char('&'));
  return text;
}

class OptionAccessible : public QAccessibleWidget {
 public:
  explicit OptionAccessible(QAbstractButton* button)
      : QAccessibleWidget(button, QAccessible::CheckBox) {}
  QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
  bool IsTab() const { return widget()->property("zelRole").toString() == QLatin1String("tab"); }

  // Worked out at each call instead of keeping the CheckBox role given to the constructor, because
  // the tab property and the group can change later. A tab wins over a group; an exclusive group
  // or autoExclusive makes a radio button.
  QAccessible::Role role() const override {
    if (IsTab()) return QAccessible::PageTab;
    const QButtonGroup* group = Button()->group();
    return (group && group->exclusive()) || Button()->autoExclusive() ? QAccessible::RadioButton
                                                                      : QAccessible::CheckBox;
  }
  QString text(QAccessible::Text t) const override {
    // An accessible name set on the widget comes first; the caption is used only when there is
    // none.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return StripMnemonic(Button()->text());
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = Button()->isChecked();
    // A page tab is the selected one of its list.
    if (IsTab()) {
      s.selectable = true;
      s.selected = Button()->isChecked();
    }
    return s;
  }
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == pressAction()) {
      // click() changes the check state and emits the signals as a mouse click does; setChecked
      // alone would not emit clicked.
      if (Button()->isEnabled()) Button()->click();
      return;
    }
    QAccessibleWidget::doAction(name);
  }
};

// Qt on Linux names a combo by its current entry and ignores the name given to it; here the name
// is the label's (or the skin's accname) and the entry is the value.
class ComboAccessible : public QAccessibleWidget {
 public:
  explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}
  QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }

  // The list view is child 0 and the line edit, when there is one, child 1; childCount, child and
  // indexOfChild must agree on this.
  int childCount() const override { return Combo()->lineEdit() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(Combo()->view());
    if (index == 1 && Combo()->lineEdit())
      return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    if (child->object() == Combo()->view()) return 0;
    if (Combo()->lineEdit() && child->object() == Combo()->lineEdit()) return 1;
    return -1;
  }
  // Only a visible line edit is reported under a point, compared in global coordinates; elsewhere
  // there is no child to name.
  QAccessibleInterface* childAt(int x, int y) const override {
    QLineEdit* edit = Combo()->lineEdit();
    if (edit && edit->isVisible() &&
        QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y))
      return child(1);
    return nullptr;
  }
  QString text(QAccessible::Text t) const override {
    // With a line edit the value is what stands in it, including typed text that matches no entry.
    if (t == QAccessible::Value)
      return Combo()->lineEdit() ? Combo()->lineEdit()->text() : Combo()->currentText();
    return QAccessibleWidget::text(t);
  }
  void setText(QAccessible::Text t, const QString& text) override {
    // Only a combo with a line edit takes a new value here; any other request goes to the base
    // class.
    if (t == QAccessible::Value && Combo()->lineEdit()) {
      Combo()->lineEdit()->setText(text);
      return;
    }
    QAccessibleWidget::setText(t, text);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // expanded and collapsed are set as opposites from the list's visibility, the same test
    // doAction uses to decide between showing and hiding.
    const bool open = Combo()->view()->isVisible();
    s.expandable = true;
    s.expanded = open;
    s.collapsed = !open;
    s.hasPopup = true;
    s.editable = Combo()->isEditable();
    return s;
  }
  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == showMenuAction() || name == pressAction()) {
      if (Combo()->view()->isVisible())
        Combo()->hidePopup();
      else
        Combo()->showPopup();
      return;
    }
    QAccessibleWidget::doAction(name);
  }
};

// A skin menu takes no room; closed, its entries are read from the skin, open, the menu shown.
class MenuAccessible : public QAccessibleWidget {
 public:
  explicit MenuAccessible(CPopupMenuUI* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}
  CPopupMenuUI* Menu() const { return static_cast<CPopupMenuUI*>(widget()); }
  // A menu that exists but is hidden counts as closed. The child functions and state all ask here,
  // so they switch together between the skin's entries and the one open QMenu.
  QMenu* Shown() const {
    QMenu* m = Menu()->GetOpenMenu();
    return m && m->isVisible() ? m : nullptr;
  }

  int childCount() const override { return Shown() ? 1 : QAccessibleWidget::childCount(); }
  QAccessibleInterface* child(int index) const override {
    if (QMenu* m = Shown()) return index == 0 ? QAccessible::queryAccessibleInterface(m) : nullptr;
    return QAccessibleWidget::child(index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (QMenu* m = Shown()) return child && child->object() == m ? 0 : -1;
    return QAccessibleWidget::indexOfChild(child);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.invisible = Shown() == nullptr;
    return s;
  }
};

class MenuEntryAccessible : public QAccessibleWidget {
 public:
  explicit MenuEntryAccessible(CPopupMenuElementUI* entry)
      : QAccessibleWidget(entry, QAccessible::MenuItem) {}
  CPopupMenuElementUI* Entry() const { return static_cast<CPopupMenuElementUI*>(widget()); }

  QAccessible::Role role() const override {
    return Entry()->IsLine() ? QAccessible::Separator : QAccessible::MenuItem;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return StripMnemonic(Entry()->GetText());
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.invisible = true;  // the entry shows in the open menu, never in place
    s.disabled = !Entry()->IsEntryEnabled();
    s.checkable = Entry()->IsCheckable();
    s.checked = Entry()->IsChecked();
    s.hasPopup = Entry()->GetCount() > 0;
    return s;
  }
};

// Qt describes a plain widget as a client area ("filler" to AT-SPI), top-level ones too: a
// screen reader then never says a window or dialog opened.
QAccessibleInterface* WindowInterface(CSkinWindow* window) {
  // An embedded one is no window to announce, so null leaves it to Qt's default interface.
  if (!window->isWindow()) return nullptr;
  return new QAccessibleWidget(
      window, window->Kind() == WindowKind::Dialog ? QAccessible::Dialog : QAccessible::Window);
}

// The class name is ignored, since qobject_cast also recognises derived classes. Qt owns the
// returned interface and keeps it for the object, so callers must not delete it.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* window = qobject_cast<CSkinWindow*>(object)) return WindowInterface(window);
  if (auto* option = qobject_cast<COptionUI*>(object)) return new OptionAccessible(option);
  if (auto* combo = qobject_cast<CComboUI*>(object)) return new ComboAccessible(combo);
  if (auto* menu = qobject_cast<CPopupMenuUI*>(object)) return new MenuAccessible(menu);
  if (auto* entry = qobject_cast<CPopupMenuElementUI*>(object))
    return new MenuEntryAccessible(entry);
  return nullptr;
}

}  // namespace

// May be called for every control made; call_once registers the factory at the first call only.
void InstallControlAccessibility() {
  static std::once_flag once;
  std::call_once(once, [] { QAccessible::installFactory(Factory); });
}
