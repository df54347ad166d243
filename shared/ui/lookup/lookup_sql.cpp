/*
 * Builds the lookup dialogs' statements from three shared shapes: parties with an optional link
 * restriction, accounts with a class condition, and plain searches by description. Table names,
 * column names and conditions come from literals here and are put into the SQL text, while search
 * texts and class values are bound as parameters. Each function returns its statement prepared and
 * bound, and leaves executing it to the caller.
 */
#include "shared/ui/lookup/lookup_sql.h"

#include "shared/core/like_pattern.h"
#include "shared/core/text.h"

namespace {

// Searched columns are compared through IFNULL, so an empty search also lists the rows
// that lack a name or code.
SqlQuery partySelection(const Db& db, const QString& table, const QString& linkTable, const QString& text,
                        const QString& tipo) {
  // The outer parentheses keep the OR together when the link condition is joined to it with AND.
  const QString byName = QStringLiteral("(IFNULL(e.rs, '') LIKE :rs OR IFNULL(e.fantasia, '') LIKE :fantasia)");
  // A tipo of no or one character lists the whole table. A longer one is taken as a forne value,
  // and only parties linked to it are listed; a party linked twice appears twice, as nothing
  // removes duplicates.
  const bool restricted = tipo.size() >= 2;
  SqlQuery query = db.prepare(
      restricted ? QStringLiteral("SELECT e.cnpjcpf, e.rs, e.fantasia FROM %1 l JOIN %2 e ON l.cli = e.cnpjcpf"
                                  " WHERE l.forne = :forne AND %3")
                       .arg(linkTable, table, byName)
                 : QStringLiteral("SELECT e.cnpjcpf, e.rs, e.fantasia FROM %1 e WHERE %2").arg(table, byName));
  query.bind(QStringLiteral("rs"), likeContaining(text)).bind(QStringLiteral("fantasia"), likeContaining(text));
  // The placeholder :forne exists only in the restricted statement, so it is bound only there.
  if (restricted)
    query.bind(QStringLiteral("forne"), trimBlanks(tipo));
  return query;
}

// classCondition must contain :classe, because classValue is bound in every case. Rows whose dc is
// 'A' pass for any class, and rows with a filled bcpr are left out.
SqlQuery accountSelection(const Db& db, const QString& table, const QString& classCondition,
                          const QString& classValue, const AccountSearch& search) {
  const QString searched = search.byCode ? QStringLiteral("codigo") : QStringLiteral("descricao");
  SqlQuery query = db.prepare(QStringLiteral("SELECT codigo, descricao, encadeamento FROM %1"
                                             " WHERE IFNULL(%2, '') LIKE :texto AND (%3 OR dc = 'A')"
                                             " AND (bcpr = '' OR bcpr IS NULL)")
                                  .arg(table, searched, classCondition));
  // A code is matched from its start and a description anywhere: searching 11 by code finds 1102
  // but not 2011.
  query.bind(QStringLiteral("texto"), search.byCode ? likeStartingWith(search.text) : likeContaining(search.text));
  query.bind(QStringLiteral("classe"), classValue);
  return query;
}

// The caller names the searched column separately, so it need not be among the selected ones.
SqlQuery byDescription(const Db& db, const QString& columns, const QString& table, const QString& column,
                       const QString& text) {
  SqlQuery query = db.prepare(
      QStringLiteral("SELECT %1 FROM %2 WHERE IFNULL(%3, '') LIKE :texto").arg(columns, table, column));
  query.bind(QStringLiteral("texto"), likeContaining(text));
  return query;
}

}  // namespace

SqlQuery supplierSelection(const Db& db, const QString& text, const QString& tipo) {
  return partySelection(db, QStringLiteral("fornecedor"), QStringLiteral("ligafornecedorfor"), text, tipo);
}

SqlQuery clientSelection(const Db& db, const QString& text, const QString& tipo) {
  return partySelection(db, QStringLiteral("cliente"), QStringLiteral("ligafornecedorcli"), text, tipo);
}

SqlQuery productSelection(const Db& db, const QString& text) {
  // The description may hold the text anywhere, but codigofabrica must equal it. The IS NULL test
  // is needed because NULL <> 'X' is not true in SQL, so products with no desativado value would
  // otherwise be missing.
  SqlQuery query = db.prepare(QStringLiteral(
      "SELECT id, descricao FROM fabricamanutprodutoproduzidoeinsumos"
      " WHERE (IFNULL(descricao, '') LIKE :descricao OR codigofabrica = :codigo)"
      " AND verpedido = 'X' AND (desativado <> 'X' OR desativado IS NULL)"));
  query.bind(QStringLiteral("descricao"), likeContaining(text)).bind(QStringLiteral("codigo"), text);
  return query;
}

SqlQuery costCentreSelection(const Db& db, const AccountSearch& search) {
  // The class must equal dc here, unlike in the chart of accounts.
  return accountSelection(db, QStringLiteral("centrodecusto"), QStringLiteral("dc = :classe"),
                          search.classLetter, search);
}

SqlQuery chartOfAccountsSelection(const Db& db, const AccountSearch& search) {
  // The letter may stand anywhere in dc, so the class C also finds an account whose dc is "DC".
  return accountSelection(db, QStringLiteral("planodecontas"), QStringLiteral("dc LIKE :classe"),
                          likeContaining(search.classLetter), search);
}

SqlQuery userSelection(const Db& db, const QString& text) {
  // Only nome is searched; typing a login finds nothing unless the name holds the same text.
  return byDescription(db, QStringLiteral("login, nome"), QStringLiteral("usuario"), QStringLiteral("nome"), text);
}

SqlQuery freightTypeSelection(const Db& db, const QString& text) {
  return byDescription(db, QStringLiteral("id, descricao"), QStringLiteral("tipodefrete"),
                       QStringLiteral("descricao"), text);
}

SqlQuery bankAccountSelection(const Db& db, const QString& text) {
  // Selects whole rows, so a caller can also read columns other than the key from the picked
  // record.
  return byDescription(db, QStringLiteral("*"), QStringLiteral("conta"), QStringLiteral("descricao"), text);
}
