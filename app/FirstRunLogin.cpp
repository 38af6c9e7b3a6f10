/*
 * Parses a central unit's address and port and writes them into the stored login. A bad address
 * rejects everything; a bad port only leaves 0, which ApplyFirstRunLogin skips.
 */
#include "app/FirstRunLogin.h"

#include <QStringList>
#include <cstring>

#include "app/CConnectProcedure.h"
#include "data/MeetRecords.h"

std::optional<FirstRunLogin> ParseFirstRunLogin(const QString& address, const QString& port) {
  // Empty parts are kept: "10..0.1" still gives four, and the empty one then fails toInt.
  const QStringList octets = address.split(QLatin1Char('.'));
  if (octets.size() != 4) return std::nullopt;
  FirstRunLogin login;
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    const int v = octets[i].toInt(&ok);
    if (!ok || v < 0 || v > 255) return std::nullopt;
    login.ip[i] = uint8_t(v);
  }
  bool portOk = false;
  const int p = port.toInt(&portOk);
  // "70000" leaves port at 0, yet the address is still returned.
  if (portOk && p > 0 && p <= 65535) login.port = uint16_t(p);
  return login;
}

std::optional<FirstRunLogin> FirstRunLoginFromEnvironment() {
  const QString address = qEnvironmentVariable("ZEL_LOGIN_ADDRESS").trimmed();
  if (address.isEmpty()) return std::nullopt;
  return ParseFirstRunLogin(address, qEnvironmentVariable("ZEL_LOGIN_PORT").trimmed());
}

bool LoginIsBlank(const _tagPar& par) { return par.port == 0 && par.ip[0] == 0; }

void ApplyFirstRunLogin(const FirstRunLogin& login, _tagPar& par) {
  std::memcpy(par.ip, login.ip, sizeof login.ip);
  par.interfaceIndex = kLoginTcp;
  par.interfaceText.Set(u"TCP/IP");
  if (login.port != 0) par.port = login.port;
}
