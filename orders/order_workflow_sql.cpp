/*
 * Reads and writes the order headers, order items and receivables behind the order actions. Every
 * header update carries the same guard in its WHERE clause, the order's id plus the status the
 * list showed, so an order that changed in between is left alone and the caller gets false. The
 * plain status and authorisation setters build their statement with listedOrderUpdate and let
 * appliedToListedOrder judge the outcome. setCertificate and linkAdvanceReceivable add a condition
 * of their own that makes a match always change the row, so they can trust the row count alone.
 */
#include "orders/order_workflow_sql.h"

#include "shared/core/transaction.h"
#include "shared/domain/client_group_sql.h"

namespace {

// COALESCE lets a header whose status is NULL match a listed status of '', which a plain
// comparison with NULL would never do. Each statement ending in this text has to bind both id and
// was.
const QString kListedOrder = QStringLiteral(" WHERE id = :id AND COALESCE(status, '') = :was");

// The assignments go into the SQL as text, so callers pass literals only and bind their values
// under named placeholders. The query comes back prepared but not executed: the caller adds its
// own bindings, and appliedToListedOrder runs it.
SqlQuery listedOrderUpdate(const Db& db, const QString& assignments, qint64 order, const QString& listedStatus) {
  SqlQuery q = db.prepare(QStringLiteral("UPDATE pedido_venda_cabecalho SET ") + assignments + kListedOrder);
  q.bind(QStringLiteral("id"), order).bind(QStringLiteral("was"), listedStatus);
  return q;
}

// The server counts the rows an update changed, not those it found: an order found but
// left as it was (status D set again on D) still had the listed status.
bool appliedToListedOrder(const Db& db, SqlQuery& update, qint64 order, const QString& listedStatus) {
  // The update has to have all its values bound by now, as this is where it runs. A positive count
  // settles the matter without a second query.
  update.exec();
  if (update.rowsAffected() > 0)
    return true;
  // Zero changed rows can mean two things, and the same guard tells them apart. Setting D on an
  // order listed and stored as D finds the row and answers true; if another user has made it T
  // meanwhile, nothing is found and the answer is false.
  SqlQuery found = db.prepare(QStringLiteral("SELECT 1 FROM pedido_venda_cabecalho") + kListedOrder);
  found.bind(QStringLiteral("id"), order).bind(QStringLiteral("was"), listedStatus).exec();
  return found.next();
}

double number(const SqlQuery& q, const char* column) { return q.value(QString::fromLatin1(column)).toDouble(); }

}  // namespace

bool setOrderStatus(const Db& db, qint64 order, const QString& listedStatus, const QString& status) {
  // The new status and the expected one use separate placeholders, :status and :was, so both can
  // be bound in the same statement.
  SqlQuery q = listedOrderUpdate(db, QStringLiteral("status = :status"), order, listedStatus);
  q.bind(QStringLiteral("status"), status);
  return appliedToListedOrder(db, q, order, listedStatus);
}

bool finishShipment(const Db& db, qint64 order, const QString& listedStatus) {
  // The date comes from the database server's clock, not from the workstation's, and is written
  // together with the status so that neither can be stored without the other.
  SqlQuery q = listedOrderUpdate(db, QStringLiteral("data_prog_embarque = now(), status = 'T'"), order, listedStatus);
  return appliedToListedOrder(db, q, order, listedStatus);
}

bool setFinancialAuthorisation(const Db& db, qint64 order, const QString& listedStatus, const QString& user) {
  // Stores the user's name and leaves the status as it is. The same user authorising twice changes
  // no row, yet still gets true through the second look in appliedToListedOrder.
  SqlQuery q = listedOrderUpdate(db, QStringLiteral("Autorizafinaceiro = :user"), order, listedStatus);
  q.bind(QStringLiteral("user"), user);
  return appliedToListedOrder(db, q, order, listedStatus);
}

bool setShipmentFinancialAuthorisation(const Db& db, qint64 order, const QString& listedStatus, const QString& user) {
  SqlQuery q = listedOrderUpdate(db, QStringLiteral("autorizafinaceiroemb = :user"), order, listedStatus);
  q.bind(QStringLiteral("user"), user);
  return appliedToListedOrder(db, q, order, listedStatus);
}

bool setCertificate(const Db& db, qint64 order, const QString& listedStatus, bool withCertificate) {
  // Only an order whose flag is still the opposite matches, so a match always changes the row.
  SqlQuery q = db.prepare(QStringLiteral("UPDATE pedido_venda_cabecalho SET comcertificacao = :flag") + kListedOrder +
                          QStringLiteral(" AND (COALESCE(comcertificacao, '') = 'X') <> :with"));
  // The comparison with 'X' yields 1 or 0, which is set against :with. For a stored X, with = 0
  // gives 1 <> 0 and the flag is cleared, while with = 1 gives 1 <> 1, so no row matches and the
  // answer is false. NULL counts as no certificate.
  q.bind(QStringLiteral("id"), order)
      .bind(QStringLiteral("was"), listedStatus)
      .bind(QStringLiteral("flag"), withCertificate ? QStringLiteral("X") : QString())
      .bind(QStringLiteral("with"), withCertificate ? 1 : 0)
      .exec();
  return q.rowsAffected() > 0;
}

QList<AuthorisedItem> authorisedItems(const Db& db, qint64 order) {
  // Both the requested and the authorised figures are read, but writeAuthorisedItem stores only
  // the authorised price, quantity and discount and the commission; changes to the other fields of
  // an item stay in memory.
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT id, tipocfop, qtd, valor, valorsolicitado, valorautorizado, qtdautorizada, descontoitemsolicitado,"
      " descontoitemautorizado, comissao FROM pedido_venda_itens WHERE codigocabecalho = :order ORDER BY id"));
  q.bind(QStringLiteral("order"), order).exec();
  QList<AuthorisedItem> items;
  while (q.next())
    items.append({.id = q.value(QStringLiteral("id")).toLongLong(),
                  .tipocfop = q.value(QStringLiteral("tipocfop")).toString(),
                  .qtd = number(q, "qtd"),
                  .valor = number(q, "valor"),
                  .valorsolicitado = number(q, "valorsolicitado"),
                  .valorautorizado = number(q, "valorautorizado"),
                  .qtdautorizada = number(q, "qtdautorizada"),
                  .descontoitemsolicitado = number(q, "descontoitemsolicitado"),
                  .descontoitemautorizado = number(q, "descontoitemautorizado"),
                  .comissao = number(q, "comissao")});
  return items;
}

void writeAuthorisedItem(const Db& db, const AuthorisedItem& item) {
  // Addresses the item by its own id, without the listed-status guard of the header updates, and
  // reports nothing back.
  db.prepare(QStringLiteral("UPDATE pedido_venda_itens SET valorautorizado = :valor, qtdautorizada = :qtd,"
                            " descontoitemautorizado = :desconto, comissao = :comissao WHERE id = :id"))
      .bind(QStringLiteral("valor"), item.valorautorizado)
      .bind(QStringLiteral("qtd"), item.qtdautorizada)
      .bind(QStringLiteral("desconto"), item.descontoitemautorizado)
      .bind(QStringLiteral("comissao"), item.comissao)
      .bind(QStringLiteral("id"), item.id)
      .exec();
}

bool hasOverdueInstalment(const Db& db, const QString& client, const QDateTime& dueBefore) {
  // The template is filled once for each side of the association. The three-argument arg()
  // replaces all markers in one pass, so the inserted SQL is not searched for markers again.
  const QString ofAssociate = QStringLiteral(" UNION ALL SELECT 1 FROM %1 JOIN receber r ON r.cliente = %2"
                                             " WHERE %3 AND r.status = 'A' AND r.datavencimento < :before");
  const auto [first, second] = associateSides(QStringLiteral(":client"), Associates::Registered);
  // Three SELECTs are joined, one for the client's own receivables and one for each side. Only
  // existence matters, so UNION ALL may repeat rows and LIMIT 1 ends the search at the first. The
  // comparison is strict: a receivable due exactly at dueBefore does not count.
  SqlQuery q = db.prepare(
      QStringLiteral("SELECT 1 FROM receber r WHERE r.cliente = :client AND r.status = 'A' AND r.datavencimento < :before") +
      ofAssociate.arg(first.tables, first.associate, first.condition) +
      ofAssociate.arg(second.tables, second.associate, second.condition) + QStringLiteral(" LIMIT 1"));
  q.bind(QStringLiteral("client"), client).bind(QStringLiteral("before"), dueBefore).exec();
  return q.next();
}

bool documentNumberTaken(const Db& db, const QString& numerodocumento) {
  // Looks through all receivables, whatever their client or status, so a number used on a settled
  // one is taken as well.
  SqlQuery q = db.prepare(QStringLiteral("SELECT 1 FROM receber WHERE numerodocumento = :numero LIMIT 1"));
  q.bind(QStringLiteral("numero"), numerodocumento).exec();
  return q.next();
}

qint64 insertAdvanceReceivable(const Db& db, const AdvanceReceivable& r) {
  // The row is a single instalment, '1/1', and starts with status 'A', the status
  // hasOverdueInstalment looks for, so it counts as overdue once its due date has passed the
  // limit.
  SqlQuery q = db.prepare(QStringLiteral(
      "INSERT INTO receber (parcela, bancopagamento, numerodocumento, valor, multa, jurosmes, valorporcentagemjuros,"
      " valorporcentagemmulta, descricao, cliente, planodeconta, centrodecusto, datavencimento, datacompensacao,"
      " dataemissao, datalancamento, graudeprioridade, status, localdb, serie, nota, codigobarras, NFexNFCe)"
      " VALUES ('1/1', :banco, :numero, :valor, :multa, :juros, :porcentagemjuros, :porcentagemmulta, :descricao,"
      " :cliente, :planodeconta, :centrodecusto, :vencimento, :compensacao, now(), :lancamento, 1, 'A', :localdb,"
      " 0, 0, '', '')"));
  q.bind(QStringLiteral("banco"), r.bancopagamento)
      .bind(QStringLiteral("numero"), r.numerodocumento)
      .bind(QStringLiteral("valor"), r.valor)
      .bind(QStringLiteral("multa"), r.multa)
      .bind(QStringLiteral("juros"), r.jurosmes)
      .bind(QStringLiteral("porcentagemjuros"), r.valorporcentagemjuros)
      .bind(QStringLiteral("porcentagemmulta"), r.valorporcentagemmulta)
      .bind(QStringLiteral("descricao"), r.descricao)
      .bind(QStringLiteral("cliente"), r.cliente)
      .bind(QStringLiteral("planodeconta"), r.planodeconta)
      .bind(QStringLiteral("centrodecusto"), r.centrodecusto)
      .bind(QStringLiteral("vencimento"), r.datavencimento)
      .bind(QStringLiteral("compensacao"), r.datacompensacao)
      .bind(QStringLiteral("lancamento"), r.datalancamento)
      .bind(QStringLiteral("localdb"), r.localdb)
      .exec();
  // The id generated by this insert is what linkAdvanceReceivable writes into the order header.
  return q.lastInsertId().toLongLong();
}

bool linkAdvanceReceivable(const Db& db, qint64 order, const QString& listedStatus, qint64 receivable) {
  // NULL and 0 both mean that the order has no receivable yet. An order already holding 57 fails
  // the extra condition, so its link is kept and the answer is false.
  SqlQuery q = db.prepare(QStringLiteral("UPDATE pedido_venda_cabecalho SET receberavista = :receber") + kListedOrder +
                          QStringLiteral(" AND COALESCE(receberavista, 0) < 1"));
  q.bind(QStringLiteral("id"), order)
      .bind(QStringLiteral("was"), listedStatus)
      .bind(QStringLiteral("receber"), receivable);
  q.exec();
  return q.rowsAffected() > 0;
}

std::optional<qint64> insertLinkedAdvanceReceivable(const Db& db, qint64 order, const QString& listedStatus,
                                                    const AdvanceReceivable& receivable) {
  try {
    Transaction transaction(db);
    // The receivable comes first because the link needs its id. Outside a transaction, a refused
    // link would leave the row behind.
    const qint64 id = insertAdvanceReceivable(db, receivable);
    // Returning here skips commit(), so the receivable just inserted is given up along with the
    // transaction.
    if (!linkAdvanceReceivable(db, order, listedStatus, id))
      return std::nullopt;
    transaction.commit();
    return id;
  } catch (const DbConflict&) {
    // Only a conflict with another user becomes an empty answer; other errors pass on to the
    // caller. commit() lies inside the try because the conflict may first show there.
    return std::nullopt;
  }
}

std::optional<AdvanceSettlement> advanceSettlement(const Db& db, qint64 receivable) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT status, valorpago FROM receber WHERE id = :id"));
  q.bind(QStringLiteral("id"), receivable).exec();
  // No row gives an empty answer, which keeps a missing receivable apart from one with nothing
  // paid, whose valorpago is 0.
  if (!q.next())
    return std::nullopt;
  return AdvanceSettlement{q.value(QStringLiteral("status")).toString(), number(q, "valorpago")};
}
