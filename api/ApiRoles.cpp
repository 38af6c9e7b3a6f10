/*
 * Decides from one table which role may call which method. Find looks a name up by exact,
 * case-sensitive match; IsKnownMethod and MayCall rest on it, and Methods lists the same rows in
 * table order. A new row is therefore known, listed and permitted at once, as its flags say.
 */
#include "api/ApiRoles.h"

#include <array>

namespace api {

namespace {

// Role::None has no flag here; MayCall handles it. The array's size must follow its rows: too many
// do not compile, too few leave entries with a null name.
struct Rule {
  const char* method;
  bool hallView, chair, full;
};

// The chairman's console needs the live hall, the floor, the microphones, the speaking limit
// and the prepared runs; a unit's speaking right, the central unit's discussion settings and the
// projection stay with the operator.
constexpr std::array<Rule, 16> kRules{{
    {"authenticate", true, true, true},
    {"state", true, true, true},
    {"agenda", false, true, true},
    {"microphone", false, true, true},
    {"floor.next", false, true, true},
    {"closeAll", false, true, true},
    {"speakingLimit.set", false, true, true},
    {"signIn.start", false, true, true},
    {"signIn.stop", false, true, true},
    {"vote.start", false, true, true},
    {"vote.stop", false, true, true},
    {"speaking", false, false, true},
    {"discussion.set", false, false, true},
    {"projection.show", false, false, true},
    {"ping", true, true, true},
    {"minutes", false, false, true},
}};

const Rule* Find(const QString& method) {
  for (const Rule& r : kRules)
    if (method == QLatin1String(r.method)) return &r;
  return nullptr;
}

}  // namespace

const QStringList& Methods() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const QStringList methods = [] {
    QStringList m;
    for (const Rule& r : kRules) m << QString::fromLatin1(r.method);
    return m;
  }();
  return methods;
}

bool IsKnownMethod(const QString& method) { return Find(method) != nullptr; }

bool MayCall(Role role, const QString& method) {
  const Rule* r = Find(method);
  // A name without a row is refused for every role, Full included.
  if (r == nullptr) return false;
  switch (role) {
    case Role::HallView:
      return r->hallView;
    case Role::Chair:
      return r->chair;
    case Role::Full:
      return r->full;
    case Role::None:
      return method == QLatin1String("authenticate");
  }
  return false;
}

QString RoleName(Role role) {
  switch (role) {
    case Role::HallView:
      return QStringLiteral("readOnly");
    case Role::Chair:
      return QStringLiteral("chair");
    case Role::Full:
      return QStringLiteral("full");
    case Role::None:
      break;
  }
  return {};
}

}  // namespace api
