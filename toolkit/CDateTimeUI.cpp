/*
 * Date and time field that starts at the current moment and passes changes on to the owning
 * window, unless they came through SetTime.
 */
#include "toolkit/CDateTimeUI.h"

CDateTimeUI::CDateTimeUI(QWidget* parent) : QDateTimeEdit(QDateTime::currentDateTime(), parent) {
  setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
  connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime&) {
    if (!programmatic_) SendNotify(QStringLiteral("datetimechanged"));
  });
}

void* CDateTimeUI::GetInterface(const QString& name) {
  if (name == QLatin1String("DateTime")) return this;
  return CControlUI::GetInterface(name);
}

bool CDateTimeUI::SetAttribute(const QString& name, const QString& value) {
  const QString n = name.toLower();
  if (n == QLatin1String("format"))
    setDisplayFormat(value);
  else if (n == QLatin1String("calendar"))
    setCalendarPopup(skinattr::ToBool(value));
  else if (n == QLatin1String("readonly"))
    setReadOnly(skinattr::ToBool(value));
  else
    return CControlUI::SetAttribute(name, value);
  return true;
}

// dateTimeChanged fires inside setDateTime, so the flag has to be up around exactly that call;
// without it the change would reach the window as an operator's edit.
void CDateTimeUI::SetTime(const QDateTime& t) {
  programmatic_ = true;
  setDateTime(t);
  programmatic_ = false;
}
