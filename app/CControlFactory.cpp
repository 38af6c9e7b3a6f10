/*
 * Keeps the table that turns a skin tag into a new control. The first call to Instance builds the
 * one factory, which registers the generic controls at once; Create then runs the creator stored
 * for a tag.
 */
#include "app/CControlFactory.h"

#include "toolkit/CControlUI.h"

#include "app/controls/GenericControls.h"

CControlFactory& CControlFactory::Instance() {
  static CControlFactory factory;
  return factory;
}

// The generic skin controls are part of every window; later layers register theirs at start-up.
CControlFactory::CControlFactory() { RegisterGenericControls(*this); }

bool CControlFactory::IsCaseInsensitive(const QString& tag) {
  for (const char* t :
       {"StackWinHeader", "StackWinItem", "StackWinBody", "ListImageCheckElement", "Menu"})
    if (tag.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
  return false;
}

void CControlFactory::Register(const QString& tag, Creator creator) {
  for (Entry& e : entries_)
    if (e.tag == tag) {
      // Replaced in place: the entry keeps its position, and Create searches in that order.
      e.creator = std::move(creator);
      return;
    }
  entries_.push_back({tag, std::move(creator)});
}

void CControlFactory::Unregister(const QString& tag) {
  std::erase_if(entries_, [&](const Entry& e) { return e.tag == tag; });
}

bool CControlFactory::IsRegistered(const QString& tag) const {
  for (const Entry& e : entries_)
    if (e.tag == tag) return true;
  return false;
}

CControlUI* CControlFactory::Create(const QString& tag) const {
  for (const Entry& e : entries_) {
    // The registered tag decides how case is treated, so an entry "Menu" also answers "MENU". An
    // entry with an empty creator is passed over and the search goes on.
    const bool match =
        IsCaseInsensitive(e.tag) ? e.tag.compare(tag, Qt::CaseInsensitive) == 0 : e.tag == tag;
    if (match && e.creator) return e.creator();
  }
  return nullptr;
}
