#pragma once
// Walks a window as a screen reader does, through Qt's accessibility interfaces, and lists the
// controls an operator works with that have no name to announce.
#include <QAccessible>
#include <QStringList>
#include <QWidget>
#include <set>

namespace a11ywalk {

inline bool NeedsName(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Button:  // also QAccessible::PushButton
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Slider:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
      return true;
    default:
      return false;
  }
}

// A combo on Linux is named by its current entry; what it is comes from its label relation
// (or a name of its own), so that is what counts.
inline bool HasName(QAccessibleInterface* iface) {
  if (iface->role() == QAccessible::ComboBox) {
    if (!iface->relations(QAccessible::Label).isEmpty()) return true;
    auto* w = qobject_cast<QWidget*>(iface->object());
    return w != nullptr && !w->accessibleName().trimmed().isEmpty();
  }
  return !iface->text(QAccessible::Name).trimmed().isEmpty();
}

inline QString Describe(QAccessibleInterface* iface) {
  QObject* o = iface->object();
  QString what = o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("(item)");
  if (o && !o->objectName().isEmpty()) what += QLatin1Char(' ') + o->objectName();
  return what + QStringLiteral(" role 0x%1").arg(int(iface->role()), 0, 16);
}

inline void Walk(QAccessibleInterface* iface, const QString& window, QStringList& nameless,
                 std::set<QAccessibleInterface*>& seen, int depth = 0) {
  if (iface == nullptr || !iface->isValid() || depth > 64 || !seen.insert(iface).second) return;
  if (NeedsName(iface->role()) && !HasName(iface))
    nameless << window + QStringLiteral(": ") + Describe(iface);
  // A combo's own list and line edit are read through the combo.
  if (iface->role() == QAccessible::ComboBox) return;
  for (int i = 0; i < iface->childCount(); ++i)
    Walk(iface->child(i), window, nameless, seen, depth + 1);
}

// The nameless controls of a window, "window: class name role" each.
inline QStringList Nameless(QWidget* root, const QString& window) {
  QStringList nameless;
  std::set<QAccessibleInterface*> seen;
  Walk(QAccessible::queryAccessibleInterface(root), window, nameless, seen);
  return nameless;
}

// How many interfaces of a role the walk meets (to see that the walk reached the controls).
inline int CountRole(QAccessibleInterface* iface, QAccessible::Role role,
                     std::set<QAccessibleInterface*>& seen) {
  if (iface == nullptr || !seen.insert(iface).second) return 0;
  int n = iface->role() == role;
  for (int i = 0; i < iface->childCount(); ++i) n += CountRole(iface->child(i), role, seen);
  return n;
}

}  // namespace a11ywalk
