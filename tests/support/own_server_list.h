#pragma once

#include "tests/support/module_fixture.h"
#include "tests/support/services.h"

// What an action says when its lost connection could not be opened again.
inline const QString kConnectionNotRestored = QStringLiteral(
    "A conexão com o banco de dados caiu e não pôde ser refeita; a última ação não foi executada. Verifique a rede e o"
    " servidor e tente de novo.");
inline const QString kOwnDatabase = QStringLiteral("baseprincipal");

// The order list of a module on a server the test started itself, so that it can stop or
// kill the server under the open module: database kOwnDatabase with db/schema.sql, one
// client and its order 920 of 18/03/2024, the list's dates on March 2024.
class OwnServerList : public ModuleFixture {
protected:
  OwnServerList();

  // Makes the database through `fixtures` and opens the module's list on `module`.
  void openList(const MariaDbServer& fixtures, const MariaDbServer& module);
  static TPrincipal& list();
  // Clicks "Atualizar" and answers the rows listed.
  int refreshed();
};
