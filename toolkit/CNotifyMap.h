#pragma once
// Per-class notification tables. A window's own table is searched first, then its base class's,
// up to the toolkit's; the first entry whose type (and sender name, when given) matches wins.
#include "toolkit/TNotifyUI.h"

#include <QString>
#include <functional>
#include <vector>

class CSkinWindow;

class CNotifyMap {
 public:
  struct Entry {
    QString type;
    QString sender;  // empty: any control
    std::function<void(CSkinWindow&, TNotifyUI&)> handler;
  };

  CNotifyMap(const CNotifyMap* base, std::vector<Entry> entries)
      : base_(base), entries_(std::move(entries)) {}

  // The first entry in this table or its bases that accepts the notification, else null.
  const Entry* Find(const TNotifyUI& msg) const {
    for (const CNotifyMap* map = this; map; map = map->base_)
      for (const Entry& e : map->entries_)
        if (e.type == msg.sType && (e.sender.isEmpty() || e.sender == msg.sSenderName)) return &e;
    return nullptr;
  }
  const CNotifyMap* Base() const { return base_; }

 private:
  const CNotifyMap* base_;
  std::vector<Entry> entries_;
};

// In the class body of a window that has its own table.
#define ZEL_DECLARE_NOTIFY_MAP()              \
 public:                                      \
  static const CNotifyMap& StaticNotifyMap(); \
  const CNotifyMap& GetNotifyMap() const override { return StaticNotifyMap(); }

// In the source file: ZEL_BEGIN_NOTIFY_MAP(CMyDlg, CWinImpComm) entries... ZEL_END_NOTIFY_MAP()
#define ZEL_BEGIN_NOTIFY_MAP(Class, Base)        \
  const CNotifyMap& Class::StaticNotifyMap() {   \
    using ZelThisClass [[maybe_unused]] = Class; \
    static const CNotifyMap map(&Base::StaticNotifyMap(), {
#define ZEL_NOTIFY_TYPE_HANDLER(type, fn)            \
  CNotifyMap::Entry{QStringLiteral(type), QString(), \
                    [](CSkinWindow& w, TNotifyUI& m) { static_cast<ZelThisClass&>(w).fn(m); }},

#define ZEL_NOTIFY_NAME_HANDLER(type, name, fn)                 \
  CNotifyMap::Entry{QStringLiteral(type), QStringLiteral(name), \
                    [](CSkinWindow& w, TNotifyUI& m) { static_cast<ZelThisClass&>(w).fn(m); }},

// The formatter cannot settle the layout of this unbalanced macro: kept by hand.
// clang-format off
#define ZEL_END_NOTIFY_MAP() \
  });                        \
  return map;                \
  }
// clang-format on
