/*
 * Fills a drop-down list from skin elements or from code and reports each new selection together
 * with the one before it. Child elements are only read: their text and user data are copied into
 * entries, which also remember the raw skin text so that a language switch can resolve it again.
 * lastSel_ carries the previous index from one change signal to the next.
 */
#include "toolkit/CComboUI.h"

#include "toolkit/CListUI.h"

#include "toolkit/CSkinResource.h"
#include "toolkit/ControlAccessible.h"
#include <QAbstractItemView>
#include <QWidget>

namespace {
// An entry's text as the skin wrote it and as it was last shown.
constexpr int kRawTextRole = Qt::UserRole + 20;
// Both roles are offset from Qt::UserRole itself, where addItem keeps the entry's user data.
constexpr int kShownTextRole = Qt::UserRole + 21;
}  // namespace

CComboUI::CComboUI(QWidget* parent) : QComboBox(parent) {
  InstallControlAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    const int old = lastSel_;
    // Stored before the notification, so a handler that selects another entry gets the right
    // previous index. An emptied selection (-1) sends nothing but is still remembered.
    lastSel_ = index;
    if (index >= 0) SendNotify(QStringLiteral("itemselect"), uintptr_t(index), intptr_t(old));
  });
}

void* CComboUI::GetInterface(const QString& name) {
  if (name == QLatin1String("Combo")) return this;
  return CControlUI::GetInterface(name);
}

bool CComboUI::SetAttribute(const QString& name, const QString& value) {
  const QString n = name.toLower();
  if (n == QLatin1String("dropheight") || n == QLatin1String("dropboxsize")) {
    const QStringList p = value.split(QLatin1Char(','));
    // Of a pair the second number counts: "0,300" gives 300, and so does a lone "300".
    SetDropHeight(skinattr::ToInt(p.size() > 1 ? p[1] : p[0]));
  } else if (n == QLatin1String("selectedid"))
    SelectItem(skinattr::ToInt(value));
  else if (n == QLatin1String("editable"))
    setEditable(skinattr::ToBool(value));
  else
    return CControlUI::SetAttribute(name, value);
  return true;
}

bool CComboUI::AddChild(CControlUI* child) {
  auto* item = dynamic_cast<CListLabelElementUI*>(child);
  if (!item) return false;
  const int index = AddString(item->GetText(), item->GetUserData());
  const QString raw = item->RememberedTextAttribute(QStringLiteral("text"));
  if (!raw.isEmpty()) {
    setItemData(index, raw, kRawTextRole);
    setItemData(index, item->GetText(), kShownTextRole);
  }
  if (item->IsSelectedInSkin()) SelectItem(index);
  return false;  // the entry is copied; the builder drops the element
}

void CComboUI::ReapplyTexts(const CSkinResource& resource) {
  CControlUI::ReapplyTexts(resource);
  for (int i = 0; i < count(); ++i) {
    const QString raw = itemData(i, kRawTextRole).toString();
    // An entry whose text was changed since it was last resolved is no longer the skin's and stays
    // as it is.
    if (raw.isEmpty() || itemText(i) != itemData(i, kShownTextRole).toString()) continue;
    const QString shown = resource.ResolveTextList(raw);
    setItemText(i, shown);
    setItemData(i, shown, kShownTextRole);
  }
}

bool CComboUI::SelectItem(int index) {
  if (index < -1 || index >= count()) return false;
  setCurrentIndex(index);
  return true;
}

int CComboUI::AddString(const QString& text, const QString& userData) {
  addItem(text, userData);
  return count() - 1;
}

QString CComboUI::GetItemUserData(int index) const { return itemData(index).toString(); }

bool CComboUI::RemoveAt(int index) {
  if (index < 0 || index >= count()) return false;
  removeItem(index);
  return true;
}

void CComboUI::SetDropHeight(int px) {
  // 300 px gives 10 rows; 60 px gives 2, raised to 3.
  if (px > 0) setMaxVisibleItems(std::max(3, px / 30));
}
