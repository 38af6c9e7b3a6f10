#include "api/ApiSettings.h"

#include <QHostAddress>

#include "Ado/CSettings.h"

ApiSettings ApiSettings::Load(const CSettings& s) {
  ApiSettings a;
  a.enabled = s.value(kSettingApiEnabled, "0") == "1";
  const QString address =
      QString::fromStdString(s.value(kSettingApiAddress, "127.0.0.1")).trimmed();
  if (!QHostAddress(address).isNull()) a.address = address;
  bool ok = false;
  const int port = QString::fromStdString(s.value(kSettingApiPort, "6080")).toInt(&ok);
  if (ok && port > 0 && port <= 65535) a.port = quint16(port);
  a.tokenHash = QString::fromStdString(s.value(kSettingApiTokenHash));
  a.readOnlyTokenHash = QString::fromStdString(s.value(kSettingApiReadOnlyTokenHash));
  return a;
}

bool ApiSettings::Save(CSettings& s) const {
  s.setValue(kSettingApiEnabled, enabled ? "1" : "0");
  s.setValue(kSettingApiAddress, address.toStdString());
  s.setValue(kSettingApiPort, std::to_string(port));
  s.setValue(kSettingApiTokenHash, tokenHash.toStdString());
  s.setValue(kSettingApiReadOnlyTokenHash, readOnlyTokenHash.toStdString());
  return s.save();
}

bool ApiSettings::AddressValid() const { return !QHostAddress(address).isNull(); }
