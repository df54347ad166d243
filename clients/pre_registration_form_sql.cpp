/*
 * Writes the pre-registration form to its table and checks whether a key is already taken. The
 * insert and the update are both generated from the column list of sharedColumns(), and each
 * column's name also serves as its placeholder, so the SQL text and the bound values cannot drift
 * apart. A new form field therefore needs one entry there, besides its member in PreRegistration.
 * The insert adds the key and the user, which the update leaves as they are.
 */
#include "clients/pre_registration_form_sql.h"

#include "shared/core/db.h"

#include <QStringList>

namespace {

// The columns the insert and the update both write, with their values.
std::vector<std::pair<QString, QVariant>> sharedColumns(const PreRegistration& r) {
  // The names become part of the SQL text, so they must stay constants; the values are only bound.
  // The fixed status "1" is what puts a row back to pending on each save, even one that was
  // already registered.
  std::vector<std::pair<QString, QVariant>> columns = {
      {QStringLiteral("rs"), r.rs},
      {QStringLiteral("fantasia"), r.fantasia},
      {QStringLiteral("orgao"), r.orgao},
      {QStringLiteral("ufemissao"), r.ufemissao},
      {QStringLiteral("ie"), r.ie},
      {QStringLiteral("im"), r.im},
      {QStringLiteral("cnae"), r.cnae},
      {QStringLiteral("crt"), r.crt},
      {QStringLiteral("endereco"), r.endereco},
      {QStringLiteral("numero"), QStringLiteral("0")},  // the form has no house number
      {QStringLiteral("bairro"), r.bairro},
      {QStringLiteral("cep"), r.cep},
      {QStringLiteral("cidade"), r.cidade},
      {QStringLiteral("estado"), r.estado},
      {QStringLiteral("cmun"), r.cmun},
      {QStringLiteral("cpais"), r.cpais},
      {QStringLiteral("xpais"), r.xpais},
      {QStringLiteral("contato"), r.contato},
      {QStringLiteral("email"), r.email},
      {QStringLiteral("tel"), r.tel},
      {QStringLiteral("obs"), r.obs},
      {QStringLiteral("limite"), r.limite},
      {QStringLiteral("tipocrediario"), r.tipocrediario},
      {QStringLiteral("diavencimento"), r.diavencimento},
      {QStringLiteral("formapagamento"), r.formapagamento},
      {QStringLiteral("responsavellegal"), r.responsavellegal},
      {QStringLiteral("rg"), r.rg},
      {QStringLiteral("cpf"), r.cpf},
      {QStringLiteral("justificativadecredito"), r.justificativadecredito},
      {QStringLiteral("status"), QStringLiteral("1")},
  };
  // The array counts from 0 and the columns from 1: docs[0] goes to doc1 and docs[8] to doc9.
  for (std::size_t i = 0; i < r.docs.size(); ++i)
    columns.emplace_back(QStringLiteral("doc%1").arg(i + 1), r.docs[i]);
  return columns;
}

// Expects a placeholder named like each column. Returns the query so that the caller can go on
// binding or execute it in the same expression.
SqlQuery& bindAll(SqlQuery& q, const std::vector<std::pair<QString, QVariant>>& columns) {
  for (const auto& [column, value] : columns)
    q.bind(column, value);
  return q;
}

}  // namespace

bool cnpjcpfInUse(const Db& db, const QString& cnpjcpf) {
  // LIMIT applies to the whole union, so one match in either table is enough and at most one row
  // comes back.
  SqlQuery q = db.prepare(QStringLiteral("SELECT 1 FROM cliente_precadastro WHERE cnpjcpf = :cnpjcpf"
                                         " UNION ALL SELECT 1 FROM cliente WHERE cnpjcpf = :cnpjcpf LIMIT 1"));
  q.bind(QStringLiteral("cnpjcpf"), cnpjcpf).exec();
  return q.next();
}

void insertPreRegistration(const Db& db, const PreRegistration& row) {
  auto columns = sharedColumns(row);
  columns.emplace_back(QStringLiteral("cnpjcpf"), row.cnpjcpf);
  columns.emplace_back(QStringLiteral("usuario"), row.usuario);
  QStringList names, placeholders;
  // Names and placeholders grow in the same loop and so stay in the same order: "rs,fantasia"
  // against ":rs,:fantasia".
  for (const auto& column : columns) {
    names << column.first;
    placeholders << u':' + column.first;
  }
  SqlQuery q = db.prepare(QStringLiteral("INSERT INTO cliente_precadastro (%1) VALUES (%2)")
                              .arg(names.join(u','), placeholders.join(u',')));
  bindAll(q, columns).exec();
}

// The key is bound as :key and is not among the assigned columns, so an edit cannot move a row to
// another CNPJ/CPF. Each assignment has the form "rs = :rs".
void updatePreRegistration(const Db& db, const PreRegistration& row) {
  const auto columns = sharedColumns(row);
  QStringList assignments;
  for (const auto& column : columns)
    assignments << column.first + QStringLiteral(" = :") + column.first;
  SqlQuery q = db.prepare(QStringLiteral("UPDATE cliente_precadastro SET %1 WHERE cnpjcpf = :key").arg(assignments.join(u',')));
  bindAll(q, columns).bind(QStringLiteral("key"), row.cnpjcpf).exec();
}
