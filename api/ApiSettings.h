#pragma once
// The control API's settings in the settings file ("Zel.ini", section [Api]). Tokens are never
// stored, only their salted hashes (api/ApiToken.h).
#include <QString>
#include <QStringList>

class CSettings;

struct ApiSettings {
  static constexpr quint16 kDefaultPort = 6080;

  bool enabled = false;
  QString address = QStringLiteral("127.0.0.1");  // loopback unless the operator opens it up
  quint16 port = kDefaultPort;
  QString tokenHash;          // full access
  QString readOnlyTokenHash;  // "state" and events only (the hall view page)
  QString chairTokenHash;     // the chairman's console (api/ApiRoles.h)
  // Web pages besides the hall view page itself that may open the WebSocket ("http://host:port",
  // separated by commas or spaces): a proxy's address, a name the page is reached by.
  QStringList allowedOrigins;

  // Missing or unreadable values keep their defaults.
  static ApiSettings Load(const CSettings& settings);
  // Writes the values and saves the file; false when it could not be written.
  bool Save(CSettings& settings) const;
  // The address parses as an IP address.
  bool AddressValid() const;
};

inline constexpr char kSettingApiEnabled[] = "Api/Enabled";
inline constexpr char kSettingApiAddress[] = "Api/Address";
inline constexpr char kSettingApiPort[] = "Api/Port";
inline constexpr char kSettingApiTokenHash[] = "Api/TokenHash";
inline constexpr char kSettingApiReadOnlyTokenHash[] = "Api/ReadOnlyTokenHash";
inline constexpr char kSettingApiChairTokenHash[] = "Api/ChairTokenHash";
inline constexpr char kSettingApiAllowedOrigins[] = "Api/AllowedOrigins";
