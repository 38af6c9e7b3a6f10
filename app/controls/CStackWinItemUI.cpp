/*
 * Collapses an accordion item by hiding its body and fixing its height to that of the header, and
 * reverses this on expanding. SetExpanded records the state and shows it, while ShowExpanded
 * changes only what is shown and leaves expanded_ alone. savedHeight_ carries the full height
 * through a collapse.
 */
#include "app/controls/CStackWinItemUI.h"

#include "app/controls/CStackWinBodyUI.h"
#include "app/controls/CStackWinHeaderUI.h"
#include "app/controls/CStackWinUI.h"

namespace {
// The collapsed height of an item that has no stack.
constexpr int kLooseHeaderHeight = 50;
}  // namespace

CStackWinItemUI::CStackWinItemUI(QWidget* parent) : CVerticalLayoutUI(parent) {}

void* CStackWinItemUI::GetInterface(const QString& name) {
  if (name.compare(QLatin1String("StackWinItem"), Qt::CaseInsensitive) == 0) return this;
  return CVerticalLayoutUI::GetInterface(name);
}

bool CStackWinItemUI::SetAttribute(const QString& name, const QString& value) {
  if (name.compare(QLatin1String("exponded"), Qt::CaseInsensitive) == 0) {
    SetExpanded(skinattr::ToBool(value));
    return true;
  }
  return CVerticalLayoutUI::SetAttribute(name, value);
}

CStackWinUI* CStackWinItemUI::GetStack() const { return dynamic_cast<CStackWinUI*>(GetParent()); }

CStackWinHeaderUI* CStackWinItemUI::GetHeader() const {
  for (int i = 0; i < GetCount(); ++i)
    if (auto* h = dynamic_cast<CStackWinHeaderUI*>(GetItemAt(i))) return h;
  return nullptr;
}

CStackWinBodyUI* CStackWinItemUI::GetBody() const {
  for (int i = 0; i < GetCount(); ++i)
    if (auto* b = dynamic_cast<CStackWinBodyUI*>(GetItemAt(i))) return b;
  return nullptr;
}

void CStackWinItemUI::SetExpanded(bool on) {
  expanded_ = on;
  ShowExpanded(on);
}

void CStackWinItemUI::ShowExpanded(bool on) {
  shownExpanded_ = on;
  if (CStackWinHeaderUI* h = GetHeader()) h->SetExpanded(on);
  if (CStackWinBodyUI* b = GetBody()) b->SetVisible(on);
  if (on) {
    // A negative value means no collapse has saved a height yet, so the current one stays.
    if (savedHeight_ >= 0) SetFixedHeight(savedHeight_);
  } else {
    // Saved only once: with a height of 200 and a header of 30, a second collapse would otherwise
    // store 30 and expanding could not restore 200.
    if (savedHeight_ < 0) savedHeight_ = GetFixedHeight();
    const CStackWinUI* stack = GetStack();
    SetFixedHeight(stack ? stack->GetHeaderHeight() : kLooseHeaderHeight);
  }
}

int CStackWinItemUI::GetExpandedHeight() const {
  // While collapsed, the fixed height is only the header's, so the saved one is returned.
  return !shownExpanded_ && savedHeight_ >= 0 ? savedHeight_ : GetFixedHeight();
}
