/*
 * Keeps a menu as a tree of hidden widgets and turns it into a real QMenu each time it is opened.
 * Entries are attached through AddChild, so the order of the Qt children is the order of the menu.
 * ShowAt calls BuildMenu, which walks that tree and makes a separator, a submenu or an action from
 * each entry. The QMenu is a snapshot: a later change to an entry shows only in the next build. A
 * triggered action goes back to its entry, which sends "itemclick" for the window the menu was
 * built for.
 */
#include "toolkit/CPopupMenuUI.h"

#include "toolkit/CPictureCache.h"
#include "toolkit/CSkinWindow.h"

#include "toolkit/ControlAccessible.h"

#include <QMenu>
#include <QPointer>

namespace {
// Calls itself for nested entries. Children of other types are passed over by the cast.
void AddEntries(QMenu* menu, QWidget* holder, CSkinWindow* owner) {
  for (QObject* o : holder->children()) {
    auto* e = dynamic_cast<CPopupMenuElementUI*>(o);
    if (!e) continue;
    if (e->IsLine()) {
      menu->addSeparator();
      continue;
    }
    // An entry with sub-entries uses only its text and enabled state: its icon and check state are
    // ignored and no click is connected.
    if (e->GetCount() > 0) {
      QMenu* sub = menu->addMenu(e->GetText());
      sub->setEnabled(e->IsEntryEnabled());
      AddEntries(sub, e, owner);
      continue;
    }
    QAction* a = menu->addAction(e->GetText());
    a->setEnabled(e->IsEntryEnabled());
    a->setCheckable(e->IsCheckable());
    a->setChecked(e->IsChecked());
    if (!e->GetIcon().isEmpty()) {
      const QPixmap pm = CPictureCache::Instance().Get(e->GetIcon());
      if (!pm.isNull()) a->setIcon(QIcon(pm));
    }
    // The entry is the connection's context object, so Qt drops the connection when the entry dies
    // and the captured pointer is not used afterwards. The window is held weakly and tested for
    // the same reason.
    QPointer<CSkinWindow> win(owner);
    QObject::connect(a, &QAction::triggered, e, [e, win] {
      if (win) {
        // Set at each click, because the same menu can be opened for different owners.
        e->SetManager(win);
        e->SendNotify(QStringLiteral("itemclick"));
      }
    });
  }
}
}  // namespace

CPopupMenuUI::CPopupMenuUI(QWidget* parent) : QWidget(parent) {
  InstallControlAccessibility();
  // Hidden explicitly, so that Qt does not show it along with its parent.
  QWidget::setVisible(false);
}

// Null when the owner window has already destroyed the menu, and deleting null does nothing.
CPopupMenuUI::~CPopupMenuUI() { delete menu_; }

void* CPopupMenuUI::GetInterface(const QString& name) {
  if (name == QLatin1String("Menu")) return this;
  return CControlUI::GetInterface(name);
}

// Takes entries only. On false the child is not adopted and stays with the caller.
bool CPopupMenuUI::AddChild(CControlUI* child) {
  auto* e = dynamic_cast<CPopupMenuElementUI*>(child);
  if (!e) return false;
  e->setParent(this);
  return true;
}

// Counts separators too, but not the entries nested in submenus.
int CPopupMenuUI::GetCount() const {
  return int(findChildren<CPopupMenuElementUI*>(QString(), Qt::FindDirectChildrenOnly).size());
}

CPopupMenuElementUI* CPopupMenuUI::GetItemAt(int index) const {
  const auto items = findChildren<CPopupMenuElementUI*>(QString(), Qt::FindDirectChildrenOnly);
  return index >= 0 && index < items.size() ? items[index] : nullptr;
}

QMenu* CPopupMenuUI::BuildMenu(CSkinWindow* owner) {
  // Opened again from the handler of one of its own entries, the old menu is still busy.
  if (menu_) {
    menu_->hide();
    menu_->deleteLater();
  }
  if (!owner) owner = GetWindow();
  // Without any owner the menu has no parent, and its clicks notify nobody.
  menu_ = new QMenu(owner);
  menu_->setObjectName(GetName());
  AddEntries(menu_, this, owner);
  return menu_;
}

QMenu* CPopupMenuUI::ShowAt(const QPoint& globalPos, CSkinWindow* owner) {
  QMenu* m = BuildMenu(owner);
  // Returns at once, before the user has chosen; the choice arrives later through the triggered
  // signal.
  m->popup(globalPos);
  return m;
}

CPopupMenuElementUI::CPopupMenuElementUI(QWidget* parent) : QWidget(parent) {
  InstallControlAccessibility();
  QWidget::setVisible(false);
}

void* CPopupMenuElementUI::GetInterface(const QString& name) {
  if (name == QLatin1String("MenuElement")) return this;
  return CControlUI::GetInterface(name);
}

// Names are compared in lower case. "visible" is accepted but has no effect, so a skin cannot make
// the entry widget appear in place.
bool CPopupMenuElementUI::SetAttribute(const QString& name, const QString& value) {
  const QString n = name.toLower();
  if (n == QLatin1String("line"))
    line_ = skinattr::ToBool(value);
  else if (n == QLatin1String("icon") || n == QLatin1String("normalimage"))
    icon_ = value;
  else if (n == QLatin1String("checkable"))
    checkable_ = skinattr::ToBool(value);
  else if (n == QLatin1String("checked") || n == QLatin1String("selected"))
    checked_ = skinattr::ToBool(value);
  else if (n == QLatin1String("enabled"))
    entryEnabled_ = skinattr::ToBool(value);
  else if (n == QLatin1String("visible")) {
  } else
    return CControlUI::SetAttribute(name, value);
  return true;
}

bool CPopupMenuElementUI::AddChild(CControlUI* child) {
  auto* e = dynamic_cast<CPopupMenuElementUI*>(child);
  if (!e) return false;
  e->setParent(this);
  return true;
}

int CPopupMenuElementUI::GetCount() const {
  return int(findChildren<CPopupMenuElementUI*>(QString(), Qt::FindDirectChildrenOnly).size());
}

CPopupMenuElementUI* CPopupMenuElementUI::GetItemAt(int index) const {
  const auto items = findChildren<CPopupMenuElementUI*>(QString(), Qt::FindDirectChildrenOnly);
  return index >= 0 && index < items.size() ? items[index] : nullptr;
}
