/*
 * Holds the SQL of the approval stages: listing the pre-registrations, recording each stage on the
 * row and creating the client from it. The stage functions share updateRows() and differ only in
 * the column and value they set. insertClientFrom() works on a record that was read before, not on
 * the table, so it copies the values as they were at that reading. Nothing here checks the order
 * of the stages; that is left to approvalRefusal().
 */
#include "clients/pre_registration_sql.h"

#include "shared/core/db.h"

#include <QSqlRecord>
#include <QStringList>

namespace {

// A table name cannot be bound, so it is put into the text; the callers below pass constants. The
// key is bound.
bool anyRow(const Db& db, const QString& table, const QString& cnpjcpf) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE cnpjcpf = :cnpjcpf LIMIT 1").arg(table));
  q.bind(QStringLiteral("cnpjcpf"), cnpjcpf).exec();
  return q.next();
}

// The assignment must contain the placeholder :valor, as in "Validadoc = :valor", because the
// value is bound under that name.
void updateRows(const Db& db, const QString& assignment, const QString& cnpjcpf, const QVariant& value) {
  db.prepare(QStringLiteral("UPDATE cliente_precadastro SET %1 WHERE cnpjcpf = :cnpjcpf").arg(assignment))
      .bind(QStringLiteral("valor"), value)
      .bind(QStringLiteral("cnpjcpf"), cnpjcpf)
      .exec();
}

// Copied as the pre-registration holds them (a missing text is written as an empty one).
const char* const kCopiedColumns[] = {
    "orgao", "ufemissao", "cnpjcpf", "rs",   "fantasia", "cep",  "endereco", "bairro", "cidade", "estado",
    "contato", "email",   "obs",     "tel",  "cmun",     "cpais", "xpais",   "im",     "crt",    "cnae",
    "ie",    "tipocrediario", "diavencimento", "doc1", "doc2", "doc3", "doc4", "doc5", "doc6", "doc7",
    "doc8",  "doc9",      "responsavellegal", "rg", "cpf", "formapagamento"};

}  // namespace

SqlQuery preRegistrationList(const Db& db, bool registered, const std::optional<QString>& enteredBy) {
  // The placeholder :usuario exists only in the first text, so its binding below depends on the
  // same condition. An enteredBy that holds an empty text still filters.
  SqlQuery q = db.prepare(enteredBy ? QStringLiteral("SELECT * FROM cliente_precadastro"
                                                     " WHERE status = :status AND usuario = :usuario ORDER BY rs")
                                    : QStringLiteral("SELECT * FROM cliente_precadastro WHERE status = :status ORDER BY rs"));
  q.bind(QStringLiteral("status"), registered ? QStringLiteral("2") : QStringLiteral("1"));
  if (enteredBy)
    q.bind(QStringLiteral("usuario"), *enteredBy);
  // Prepared and bound, but not executed here.
  return q;
}

bool clientExists(const Db& db, const QString& cnpjcpf) { return anyRow(db, QStringLiteral("cliente"), cnpjcpf); }

bool preRegistrationExists(const Db& db, const QString& cnpjcpf) {
  return anyRow(db, QStringLiteral("cliente_precadastro"), cnpjcpf);
}

void deletePreRegistration(const Db& db, const QString& cnpjcpf) {
  db.prepare(QStringLiteral("DELETE FROM cliente_precadastro WHERE cnpjcpf = :cnpjcpf"))
      .bind(QStringLiteral("cnpjcpf"), cnpjcpf)
      .exec();
}

void markDocumentationValidated(const Db& db, const QString& cnpjcpf) {
  updateRows(db, QStringLiteral("Validadoc = :valor"), cnpjcpf, QStringLiteral("X"));
}

// A limit of 0 counts as none: stageLights() turns the light off and approvalRefusal() refuses the
// registration again.
void setAuthorisedLimit(const Db& db, const QString& cnpjcpf, double limit) {
  updateRows(db, QStringLiteral("limiteauto = :valor"), cnpjcpf, limit);
}

// The row is kept; it moves from the pending list to the registered one.
void markRegistered(const Db& db, const QString& cnpjcpf) {
  updateRows(db, QStringLiteral("status = :valor"), cnpjcpf, QStringLiteral("2"));
}

// The record needs every column in kCopiedColumns and limiteauto as well, which a row read through
// preRegistrationList() has, since that selects all columns.
void insertClientFrom(const Db& db, const QSqlRecord& preRegistration) {
  QStringList columns;
  QStringList placeholders;
  for (const char* column : kCopiedColumns) {
    columns << QString::fromLatin1(column);
    // Built from the name just added, so both lists keep the same order: "orgao" and ":orgao".
    placeholders << u':' + columns.back();
  }
  SqlQuery q = db.prepare(QStringLiteral("INSERT INTO cliente (%1, status, numero, limite) VALUES (%2, :status, :numero, :limite)")
                              .arg(columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
  for (const QString& column : columns)
    q.bind(column, preRegistration.value(column));
  // These columns are not in kCopiedColumns because the client's values differ from the row's.
  // With 1500 in the row's limite and 1000 in its limiteauto, the client gets 1000.
  q.bind(QStringLiteral("status"), QStringLiteral("1")).bind(QStringLiteral("numero"), QStringLiteral("0"));
  // Never the representative's suggestion; none authorised is 0.
  q.bind(QStringLiteral("limite"), preRegistration.value(QStringLiteral("limiteauto")).toDouble());
  q.exec();
}

// Both keys are texts, so a call with them swapped still compiles: the representative comes first
// and goes into forne.
void linkRepresentativeToClient(const Db& db, const QString& representative, const QString& client) {
  db.prepare(QStringLiteral("INSERT INTO ligafornecedorcli (forne, cli) VALUES (:forne, :cli)"))
      .bind(QStringLiteral("forne"), representative)
      .bind(QStringLiteral("cli"), client)
      .exec();
}
