#pragma once

#include <QString>
#include <optional>

// The values of a login that the suite's modules pass each other, in their calling order
// (permi, base, usuario, servidoru, servidors, porta, banco, [type,] bd).
struct SuiteLogin {
  QString permi;      // permission codes, 4-character groups
  QString base;       // database server host
  QString usuario;    // the logged-in user's login
  QString servidoru;  // database user
  QString servidors;  // database password
  QString porta;      // database port
  QString banco;      // database driver
  QString bd;         // database name
};

// The module's session: the login plus the restriction key. A `tipo` of two or more
// characters is the CNPJ/CPF of the representative the module is restricted to.
struct Session {
  SuiteLogin login;
  QString tipo;

  bool restricted() const { return tipo.size() >= 2; }
  // The representative the session is limited to, trimmed; none for the office.
  std::optional<QString> representative() const;
};
