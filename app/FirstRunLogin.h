#pragma once
// Where the central unit is, as a first run may be told (the demo script sets
// ZEL_LOGIN_ADDRESS and ZEL_LOGIN_PORT) so the login window opens filled in.
#include <QString>
#include <cstdint>
#include <optional>

struct _tagPar;

struct FirstRunLogin {
  uint8_t ip[4] = {};
  uint16_t port = 0;  // 0: the port was missing or out of range, the stored one stays
};

// A dotted IPv4 address and a port; nothing when the address is not four numbers 0..255.
std::optional<FirstRunLogin> ParseFirstRunLogin(const QString& address, const QString& port);
// The same from the environment (values trimmed).
std::optional<FirstRunLogin> FirstRunLoginFromEnvironment();

// Whether the stored login has neither a port nor an address yet.
bool LoginIsBlank(const _tagPar& par);
// TCP/IP with the given address, and its port when one was given.
void ApplyFirstRunLogin(const FirstRunLogin& login, _tagPar& par);
