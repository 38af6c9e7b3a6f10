/*
 * Builds a tree of controls from a parsed skin. BuildRoot picks the window's content element and
 * Build then works depth first: create the control, build and attach its children, and apply
 * attributes last. ApplyAttributes resolves text keys and image names through the resource before
 * the control sees them. The resource is held by reference and must outlive the builder.
 */
#include "toolkit/CSkinBuilder.h"

#include "toolkit/CAnimationHostUI.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CDateTimeUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CListUI.h"
#include "toolkit/CPopupMenuUI.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/CSliderUI.h"
#include "toolkit/IDialogBuilderCallback.h"

#include <QWidget>
#include <functional>
#include <map>

namespace {
// These elements are definitions that CSkinResource collects, so no control is made from them.
bool IsResourceTag(const QString& tag) {
  for (const char* t : {"Default", "Font", "Image", "Style"})
    if (tag.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool IsTextAttribute(const QString& name) {
  for (const char* t : {"text", "tooltip", "prompttext", "title", "tiptext", "accname"})
    if (name.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Matches by ending: "normalimage" is resolved as an image name, "icon" is not.
bool IsImageAttribute(const QString& name) {
  return name.endsWith(QLatin1String("image"), Qt::CaseInsensitive);
}
}  // namespace

// The callback may be null; then only the toolkit's own tags are known.
CSkinBuilder::CSkinBuilder(const CSkinResource& resource, IDialogBuilderCallback* callback,
                           CSkinWindow* window)
    : res_(resource), callback_(callback), window_(window) {}

// The first element that yields a control becomes the content and later siblings are not built. A
// leading unknown tag is passed over.
CControlUI* CSkinBuilder::BuildRoot() {
  for (const CSkinNode& n : res_.Root().children) {
    if (IsResourceTag(n.tag)) continue;
    if (CControlUI* c = Build(n)) return c;
  }
  return nullptr;
}

CControlUI* CSkinBuilder::CreateBuiltin(const QString& tag) {
  using Make = std::function<CControlUI*()>;
  // Filled on the first call. The keys must be in lower case, because the look-up lowers the tag:
  // an entry "Button" would not be found.
  static const std::map<QString, Make> table = {
      {"verticallayout", [] { return new CVerticalLayoutUI; }},
      {"horizontallayout", [] { return new CHorizontalLayoutUI; }},
      {"tablayout", [] { return new CTabLayoutUI; }},
      {"container", [] { return new CContainerUI; }},
      {"control", [] { return new CContainerUI; }},
      {"button", [] { return new CButtonUI; }},
      {"option", [] { return new COptionUI; }},
      {"checkbox", [] { return new CCheckBoxUI; }},
      {"label", [] { return new CLabelUI; }},
      {"text", [] { return new CTextUI; }},
      {"edit", [] { return new CEditUI; }},
      {"richedit", [] { return new CRichEditUI; }},
      {"combo", [] { return new CComboUI; }},
      {"list", [] { return new CListUI; }},
      {"listheader", [] { return new CListHeaderUI; }},
      {"listheaderitem", [] { return new CListHeaderItemUI; }},
      {"listlabelelement", [] { return new CListLabelElementUI; }},
      {"listtextelement", [] { return new CListTextElementUI; }},
      {"listcontainerelement", [] { return new CListContainerElementUI; }},
      {"slider", [] { return new CSliderUI; }},
      {"progress", [] { return new CProgressUI; }},
      {"datetime", [] { return new CDateTimeUI; }},
      {"animation", [] { return new CAnimationHostUI; }},
      {"activex", [] { return new CAnimationHostUI; }},
      {"flash", [] { return new CAnimationHostUI; }},
      {"menu", [] { return new CPopupMenuUI; }},
      {"menuelement", [] { return new CPopupMenuElementUI; }},
  };
  auto it = table.find(tag.toLower());
  // The new control has no parent yet, so the caller must attach or delete it.
  return it == table.end() ? nullptr : it->second();
}

CControlUI* CSkinBuilder::Build(const CSkinNode& node) {
  // Asked before the table, so the program can put its own control in place of a built-in tag.
  CControlUI* c = callback_ ? callback_->CreateControl(node.tag) : nullptr;
  if (!c) c = CreateBuiltin(node.tag);
  if (!c) return nullptr;  // an unknown tag is skipped with its children
  c->SetManager(window_);
  for (const CSkinNode& child : node.children) {
    if (IsResourceTag(child.tag)) continue;
    CControlUI* cc = Build(child);
    // A refused child would have no owner, so it is deleted here. A Button inside a Menu ends this
    // way, since CPopupMenuUI takes only menu entries.
    if (cc && !c->AddChild(cc)) delete cc->GetWidget();
  }
  ApplyAttributes(c, node);
  return c;
}

void CSkinBuilder::ApplyAttributes(CControlUI* control, const CSkinNode& node) {
  auto apply = [&](const QString& name, const QString& raw) {
    QString value = raw;
    if (IsTextAttribute(name)) {
      value = res_.ResolveTextList(raw);
      // Only a value with an @ may hold a text key, so just these are remembered, with both the
      // raw and the resolved form.
      if (raw.contains(QLatin1Char('@'))) control->RememberTextAttribute(name, raw, value);
    } else if (IsImageAttribute(name) && !value.contains(QLatin1Char('='))) {
      // A value containing "=" is more than a plain name and is passed on untouched.
      value = res_.ResolveImage(value);
    }
    control->SetAttribute(name, value);
    // Tested on the resolved value, the same one the control was given.
    if (skinattr::IsThemedColor(name, value)) control->RememberThemedAttribute(name, value);
  };
  // Style defaults go first so that the element's own attributes override them: with width 100 in
  // the Style and 50 on the element, SetAttribute is called with 100 and then with 50.
  for (const auto& [k, v] : res_.GetStyle(node.tag)) apply(k, v);
  for (const auto& [k, v] : node.attrs) apply(k, v);
}

// The null callback and window are enough because ApplyAttributes uses neither. The temporary node
// carries only the tag, so just the Style defaults are applied.
void CSkinBuilder::ApplyStyle(CControlUI* control, const CSkinResource& resource,
                              const QString& tag) {
  CSkinBuilder b(resource, nullptr, nullptr);
  CSkinNode node;
  node.tag = tag;
  b.ApplyAttributes(control, node);
}
