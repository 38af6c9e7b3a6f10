#pragma once
// Who may call what. A token gives one role: the hall view token reads, the chair token runs the
// discussion and the prepared sign-ins and votes from the chairman's console, the control token
// may call every method. One table, so the server and its documentation say the same.
#include <QString>
#include <QStringList>

namespace api {

enum class Role { None, HallView, Chair, Full };

// Every method the API knows.
const QStringList& Methods();
bool IsKnownMethod(const QString& method);
// Whether a connection authenticated with this role may call the method (None: only
// authenticate).
bool MayCall(Role role, const QString& method);
// The role as "authenticate" names it: "readOnly", "chair", "full" (None: empty).
QString RoleName(Role role);

}  // namespace api
