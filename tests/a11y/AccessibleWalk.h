#pragma once
// Walks a window as a screen reader does, through Qt's accessibility interfaces, and lists what
// a screen-reader user would hear wrong: a control, table, progress bar, menu or window with no
// name; a label named other than by its text; a tab that is not a page tab; a combo, edit or
// slider not named by its label (or named by its value); an item that reports itself shown
// while its widget is hidden.
#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <set>

#include "toolkit/CControlUI.h"

namespace a11ywalk {

inline bool NeedsName(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Button:  // also QAccessible::PushButton
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::Slider:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Table:
    case QAccessible::ProgressBar:
    case QAccessible::PopupMenu:
    case QAccessible::MenuItem:
      return true;
    default:
      return false;
  }
}

// A label's text as the name of the control it labels ("Port:" names "Port").
inline QString LabelName(QString text) {
  text = text.trimmed();
  while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A))) text.chop(1);
  return text.trimmed();
}

inline QString Describe(QAccessibleInterface* iface) {
  QObject* o = iface->object();
  QString what = o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("(item)");
  if (o && !o->objectName().isEmpty()) what += QLatin1Char(' ') + o->objectName();
  return what + QStringLiteral(" role 0x%1 \"%2\"")
                    .arg(int(iface->role()), 0, 16)
                    .arg(iface->text(QAccessible::Name));
}

// The faults of one interface, each "what: why".
inline QStringList Faults(QAccessibleInterface* iface) {
  QStringList faults;
  auto fault = [&](const char* why) {
    faults << Describe(iface) + QStringLiteral(": ") + QString::fromLatin1(why);
  };
  const QString name = iface->text(QAccessible::Name).trimmed();
  const QAccessible::Role role = iface->role();
  if (NeedsName(role) && name.isEmpty()) fault("no name");
  QObject* o = iface->object();
  auto* w = qobject_cast<QWidget*>(o);
  CControlUI* control = CControlUI::FromWidget(o);
  const bool ownName = control != nullptr && !control->GetAccName().isEmpty();

  if (auto* label = qobject_cast<QLabel*>(o); label && !ownName &&
                                              label->textFormat() == Qt::PlainText &&
                                              !label->text().isEmpty() && name != label->text())
    fault("a label not named by its text");

  if (w != nullptr && w->property("zelRole").toString() == QLatin1String("tab") &&
      qobject_cast<QAbstractButton*>(w) && role != QAccessible::PageTab)
    fault("a tab that is not a page tab");

  const bool labelled = role == QAccessible::ComboBox || role == QAccessible::EditableText ||
                        role == QAccessible::Slider || role == QAccessible::SpinBox;
  if (labelled && !ownName) {
    const auto labels = iface->relations(QAccessible::Label);
    if (!labels.isEmpty() && name != LabelName(labels.first().first->text(QAccessible::Name)))
      fault("not named by its label");
  }
  if (role == QAccessible::ComboBox && !name.isEmpty() &&
      name == iface->text(QAccessible::Value).trimmed())
    fault("a combo named by its value");

  // An item without a widget of its own (a chart bar, a list row) is hidden with its widget.
  if (o == nullptr && !iface->state().invisible)
    if (QAccessibleInterface* p = iface->parent())
      if (auto* pw = qobject_cast<QWidget*>(p->object()); pw && !pw->isVisible())
        fault("reports itself shown on a hidden widget");
  return faults;
}

inline void Walk(QAccessibleInterface* iface, const QString& window, QStringList& faults,
                 std::set<QAccessibleInterface*>& seen, int depth = 0) {
  if (iface == nullptr || !iface->isValid() || depth > 64 || !seen.insert(iface).second) return;
  for (const QString& f : Faults(iface)) faults << window + QStringLiteral(": ") + f;
  // A combo's own list and line edit are read through the combo.
  if (iface->role() == QAccessible::ComboBox) return;
  for (int i = 0; i < iface->childCount(); ++i)
    Walk(iface->child(i), window, faults, seen, depth + 1);
}

// What a window says wrong, "window: class name role "name": why" each (the window itself must
// have a name too).
inline QStringList Nameless(QWidget* root, const QString& window) {
  QStringList faults;
  std::set<QAccessibleInterface*> seen;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(root);
  if (iface != nullptr && iface->text(QAccessible::Name).trimmed().isEmpty())
    faults << window + QStringLiteral(": the window has no name");
  Walk(iface, window, faults, seen);
  return faults;
}

// How many interfaces of a role the walk meets (to see that the walk reached the controls).
inline int CountRole(QAccessibleInterface* iface, QAccessible::Role role,
                     std::set<QAccessibleInterface*>& seen) {
  if (iface == nullptr || !seen.insert(iface).second) return 0;
  int n = iface->role() == role;
  for (int i = 0; i < iface->childCount(); ++i) n += CountRole(iface->child(i), role, seen);
  return n;
}

// The first interface of a role and name under iface (null when there is none).
inline QAccessibleInterface* Find(QAccessibleInterface* iface, QAccessible::Role role,
                                  const QString& name, int depth = 0) {
  if (iface == nullptr || depth > 64) return nullptr;
  if (iface->role() == role && iface->text(QAccessible::Name) == name) return iface;
  for (int i = 0; i < iface->childCount(); ++i)
    if (QAccessibleInterface* found = Find(iface->child(i), role, name, depth + 1)) return found;
  return nullptr;
}

}  // namespace a11ywalk
