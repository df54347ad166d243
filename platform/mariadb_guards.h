#pragma once

// Guards put into the MariaDB client library that Qt's MySQL driver uses, before the
// process opens its first connection:
// - the client's clear-text password plugins (`mysql_clear_password`, `dialog`) are
//   replaced by ones that send the password only over TLS whose server certificate was
//   verified, name included; on any other connection a server's request to switch to them
//   is refused and nothing is sent;
// - a host given as kVerifiedTlsScheme + name connects with the server certificate
//   verified against the CA and for that host name, which the driver's own options cannot
//   ask for.
// False when the library would not take them (a plain connection must then not be opened).
bool installMariadbGuards();

inline constexpr const char kVerifiedTlsScheme[] = "verifiedtls://";

// The client library's codes for a refused TLS connection and for a clear-text password
// refused by the guards.
inline constexpr int kTlsRefusedCode = 2026;
inline constexpr int kClearTextRefusedCode = 2061;
