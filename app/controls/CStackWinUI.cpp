/*
 * Drives an accordion by deciding which items are shown open and by handing the stack's header
 * height and pictures down to them. Items receive these settings as they are added, and the
 * setters pass later changes on to items already present. Clicks arrive through OnHeaderClick,
 * where the stack type decides whose flags change. For type 1, UpdateExpandAll may show every item
 * open; it leaves the items' own flags alone, so the earlier arrangement can return.
 */
#include "app/controls/CStackWinUI.h"

#include "app/controls/CStackWinItemUI.h"

CStackWinUI::CStackWinUI(QWidget* parent) : CVerticalLayoutUI(parent) {}

void* CStackWinUI::GetInterface(const QString& name) {
  if (name.compare(QLatin1String("StackWin"), Qt::CaseInsensitive) == 0) return this;
  return CVerticalLayoutUI::GetInterface(name);
}

// Each indicator attribute passes the other stored picture along, so setting one keeps the other.
// True means that the name was known, not that the value was accepted: a refused stack type still
// gives true.
bool CStackWinUI::SetAttribute(const QString& name, const QString& value) {
  const QString n = name.toLower();
  static const char* const pictureNames[CStackWinHeaderUI::kPictureCount] = {
      "normalimage", "hotimage", "pushedimage", "focusedimage", "disabledimage"};
  for (int i = 0; i < CStackWinHeaderUI::kPictureCount; ++i)
    if (n == QLatin1String(pictureNames[i])) {
      SetHeaderPicture(CStackWinHeaderUI::Picture(i), value);
      return true;
    }
  if (n == QLatin1String("stackexpondimage"))
    SetIndicatorPictures(value, collapsedImage_);
  else if (n == QLatin1String("stacknormalimage"))
    SetIndicatorPictures(expandedImage_, value);
  else if (n == QLatin1String("headerheight"))
    SetHeaderHeight(skinattr::ToInt(value, headerHeight_));
  else if (n == QLatin1String("select"))
    Select(skinattr::ToInt(value, -1));
  else if (n == QLatin1String("stacktype"))
    SetStackType(skinattr::ToInt(value, stackType_));
  else if (n == QLatin1String("autoexpondall"))
    SetAutoExpandAll(skinattr::ToBool(value));
  else
    return CVerticalLayoutUI::SetAttribute(name, value);
  return true;
}

bool CStackWinUI::Add(CControlUI* child) { return AddAt(child, GetCount()); }

bool CStackWinUI::AddAt(CControlUI* child, int index) {
  // Children of another type are accepted too, but get none of the stack's settings.
  if (!CVerticalLayoutUI::AddAt(child, index)) return false;
  if (auto* item = dynamic_cast<CStackWinItemUI*>(child)) ApplyDefaults(item);
  return true;
}

CStackWinItemUI* CStackWinUI::GetStackItem(int index) const {
  return dynamic_cast<CStackWinItemUI*>(GetItemAt(index));
}

void CStackWinUI::ApplyDefaults(CStackWinItemUI* item) {
  // An item collapsed by its own skin attribute was collapsed before it had a stack: it takes
  // the stack's header height now.
  if (!item->IsShownExpanded()) item->SetFixedHeight(headerHeight_);
  CStackWinHeaderUI* header = item->GetHeader();
  if (!header) return;
  header->ApplyDefaults(headerPictures_, expandedImage_, collapsedImage_);
  header->SetFixedHeight(headerHeight_);
}

void CStackWinUI::ApplyDefaultsToAll() {
  for (int i = 0; i < GetCount(); ++i)
    if (CStackWinItemUI* item = GetStackItem(i)) ApplyDefaults(item);
}

void CStackWinUI::SetHeaderHeight(int height) {
  headerHeight_ = std::max(0, height);
  for (int i = 0; i < GetCount(); ++i) {
    CStackWinItemUI* item = GetStackItem(i);
    if (!item) continue;
    if (CStackWinHeaderUI* h = item->GetHeader()) h->SetFixedHeight(headerHeight_);
    if (!item->IsShownExpanded()) item->SetFixedHeight(headerHeight_);
  }
}

void CStackWinUI::SetHeaderPicture(CStackWinHeaderUI::Picture which, const QString& desc) {
  if (which < 0 || which >= CStackWinHeaderUI::kPictureCount) return;
  headerPictures_[which] = desc;
  ApplyDefaultsToAll();
}

void CStackWinUI::SetIndicatorPictures(const QString& expanded, const QString& collapsed) {
  expandedImage_ = expanded;
  collapsedImage_ = collapsed;
  ApplyDefaultsToAll();
}

bool CStackWinUI::SetStackType(int type) {
  if (type < 0 || type > 2) return false;
  if (type == 2 && GetCount() > 2) return false;
  // Must be worked out before stackType_ is overwritten, while the update must come after it,
  // because UpdateExpandAll returns at once unless the stored type is 1.
  const bool becomesOne = type == 1 && stackType_ != 1;
  stackType_ = type;
  if (becomesOne) UpdateExpandAll();
  return true;
}

void CStackWinUI::SetAutoExpandAll(bool on) {
  if (autoExpandAll_ == on) return;
  autoExpandAll_ = on;
  UpdateExpandAll();
}

void CStackWinUI::Select(int index) {
  for (int i = 0; i < GetCount(); ++i)
    if (CStackWinItemUI* item = GetStackItem(i)) item->SetExpanded(i == index);
}

void CStackWinUI::OnHeaderClick(int index, bool expanded) {
  CStackWinItemUI* clicked = GetStackItem(index);
  if (!clicked) return;
  switch (stackType_) {
    case 0:
      for (int i = 0; i < GetCount(); ++i)
        if (CStackWinItemUI* item = GetStackItem(i)) item->SetExpanded(expanded && i == index);
      break;
    case 1:
      // While everything is shown open, a click leaves the clicked item's flag alone and the fit
      // is worked out again; if there is still room, all items stay open.
      if (allExpanded_ && autoExpandAll_)
        UpdateExpandAll();
      else
        clicked->SetExpanded(expanded);
      break;
    default:
      break;  // type 2: the header's indicator alone follows the click
  }
}

// Adds up expanded heights, not current ones, so the answer does not depend on what is collapsed
// now. Two items of 100 and 150 with a child padding of 5 need 255: an available height of 255
// fits, 254 does not.
void CStackWinUI::UpdateExpandAll() {
  if (stackType_ != 1) return;
  int needed = 0, shown = 0;
  for (int i = 0; i < GetCount(); ++i) {
    CStackWinItemUI* item = GetStackItem(i);
    if (!item || item->GetWidget()->isHidden()) continue;
    needed += item->GetExpandedHeight();
    ++shown;
  }
  if (shown > 1) needed += GetChildPadding() * (shown - 1);
  const int available = GetFixedHeight() > 0 ? GetFixedHeight() : height();
  const bool fits = autoExpandAll_ && needed <= available;
  for (int i = 0; i < GetCount(); ++i)
    if (CStackWinItemUI* item = GetStackItem(i)) item->ShowExpanded(fits || item->IsExpanded());
  allExpanded_ = fits;
}

void CStackWinUI::GeometryChanged() {
  const QRect now = geometry();
  // Both edges must differ from the last recorded geometry. Going from top 10, bottom 109 to top
  // 20, bottom 119 triggers an update; moving the bottom edge alone does not. When one geometry
  // change sends both a move and a resize event, the second finds nothing new.
  const bool moved = now.top() != lastGeometry_.top() && now.bottom() != lastGeometry_.bottom();
  lastGeometry_ = now;
  if (moved) UpdateExpandAll();
}

void CStackWinUI::resizeEvent(QResizeEvent* e) {
  CVerticalLayoutUI::resizeEvent(e);
  GeometryChanged();
}

void CStackWinUI::moveEvent(QMoveEvent* e) {
  CVerticalLayoutUI::moveEvent(e);
  GeometryChanged();
}
