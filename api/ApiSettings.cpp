/*
 * Moves the control API's settings between the settings store and a plain struct. Load starts from
 * the struct's defaults and replaces address and port only once they have parsed; Save writes the
 * values back under the same keys and returns the result of the store's own Save.
 */
#include "api/ApiSettings.h"

#include <QHostAddress>
#include <QRegularExpression>

#include "Ado/CSettings.h"

ApiSettings ApiSettings::Load(const CSettings& s) {
  ApiSettings a;
  a.enabled = s.Value(kSettingApiEnabled, "0") == "1";
  const QString address =
      QString::fromStdString(s.Value(kSettingApiAddress, "127.0.0.1")).trimmed();
  if (!QHostAddress(address).isNull()) a.address = address;
  bool ok = false;
  const int port = QString::fromStdString(s.Value(kSettingApiPort, "6080")).toInt(&ok);
  // The range is tested before the narrowing cast, which would turn 70000 into 4464.
  if (ok && port > 0 && port <= 65535) a.port = quint16(port);
  a.tokenHash = QString::fromStdString(s.Value(kSettingApiTokenHash));
  a.readOnlyTokenHash = QString::fromStdString(s.Value(kSettingApiReadOnlyTokenHash));
  a.chairTokenHash = QString::fromStdString(s.Value(kSettingApiChairTokenHash));
  // A run of commas and white space is one separator, so "a, b" gives two entries and an empty
  // setting none.
  static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
  a.allowedOrigins = QString::fromStdString(s.Value(kSettingApiAllowedOrigins))
                         .split(separators, Qt::SkipEmptyParts);
  return a;
}

bool ApiSettings::Save(CSettings& s) const {
  s.SetValue(kSettingApiEnabled, enabled ? "1" : "0");
  s.SetValue(kSettingApiAddress, address.toStdString());
  s.SetValue(kSettingApiPort, std::to_string(port));
  s.SetValue(kSettingApiTokenHash, tokenHash.toStdString());
  s.SetValue(kSettingApiReadOnlyTokenHash, readOnlyTokenHash.toStdString());
  s.SetValue(kSettingApiChairTokenHash, chairTokenHash.toStdString());
  s.SetValue(kSettingApiAllowedOrigins, allowedOrigins.join(QLatin1Char(',')).toStdString());
  return s.Save();
}

bool ApiSettings::AddressValid() const { return !QHostAddress(address).isNull(); }
