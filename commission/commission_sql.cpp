/*
 * Builds the SQL that reads commission figures and writes the resulting payables. Order ids travel
 * as numbered placeholders: orderParameters names them, the names are joined into an IN list, and
 * bindOrders supplies the values. A generation calls commissionGenerated first, then
 * payableKeyInUse to find a free key, then insertCommissionPayable and linkCommissionPayable for
 * the rows. These functions open no transaction themselves, so the caller has to hold one around
 * that sequence.
 */
#include "commission/commission_sql.h"

#include "shared/domain/client_group_sql.h"
#include "shared/domain/order_figures_sql.h"

#include <QStringList>

namespace {

// An open receivable overdue, of the client or of a client associated with it either way,
// off the ignored account.
QString overdue() {
  // The :account and :overdue placeholders stay in the text and are bound by commissionQuery,
  // which embeds this expression as its cr column.
  return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM receber r WHERE r.status = 'A' AND r.planodeconta <> :account"
                        " AND r.datavencimento < :overdue AND %1) THEN 'X' ELSE '' END")
      .arg(inClientGroup(QStringLiteral("r.cliente"), QStringLiteral("o.cliente"), Associates::Any));
}

// Three orders give :order0, :order1 and :order2, so the ids never become part of the SQL text.
QStringList orderParameters(const QList<qint64>& orders) {
  QStringList names;
  for (qsizetype i = 0; i < orders.size(); ++i)
    names << QStringLiteral(":order%1").arg(i);
  return names;
}

// The leading colon belongs to the SQL text only, so :order0 is bound as order0. The loop follows
// the orders and not the names, so the lone NULL that commissionQuery uses for an empty selection
// is never bound.
void bindOrders(SqlQuery& q, const QStringList& names, const QList<qint64>& orders) {
  for (qsizetype i = 0; i < orders.size(); ++i)
    q.bind(names.at(i).mid(1), orders.at(i));
}

}  // namespace

SqlQuery commissionQuery(const Db& db, const CommissionFilter& f) {
  // No selection lists nothing: IN () is not SQL.
  const QStringList names = f.orders.isEmpty() ? QStringList{QStringLiteral("NULL")} : orderParameters(f.orders);
  const QString in = names.join(u',');
  // The rate is the items' commission over their total, applied to open plus settled receivables:
  // commission 50 on items of 1000, with 300 open and 200 settled, gives 0.05 * 500 = 25. COALESCE
  // keeps a missing sum from turning the whole product into NULL.
  SqlQuery q = db.prepare(
      QStringLiteral(
          "SELECT o.receberavista, o.tipopag, o.id, o.data, o.cliente, c.rs, c.estado, o.representacao, o.ciffob,"
          " o.status, o.obs, o.Autorizafinaceiro, %1 AS cr, o.fornecedor_frete, o.data_prog_embarque,"
          " o.tipotransporte, o.valorfrete, o.semcomissao, o.localdeestoque, o.autorizafinaceiroemb,"
          " rv.aberto AS valortotalemaberto, rv.baixado AS valortotalbaixado, rv.pagamento AS comissaoapurada,"
          " it.comissao / it.total * (COALESCE(rv.aberto, 0) + COALESCE(rv.baixado, 0)) AS valorcomissao,"
          " it.total AS totproduto, n.nota, n.serie, n.dataemissao,"
          " (SELECT COUNT(*) FROM pedido_venda_pag_comissao pc WHERE pc.codigopedido = o.id) AS pagar"
          " FROM pedido_venda_cabecalho o JOIN cliente c ON c.cnpjcpf = o.cliente %2 %3 %4"
          " WHERE o.id IN (%5) ORDER BY o.id, n.nota")
          .arg(overdue(), authorisedInvoiceJoin(), receivableFiguresJoin(in), itemFiguresJoin(in), in));
  q.bind(QStringLiteral("account"), f.ignoredAccount);
  q.bind(QStringLiteral("overdue"), f.overdueBefore);
  bindOrders(q, names, f.orders);
  // Returned bound but not executed; the caller has to call exec.
  return q;
}

bool commissionGenerated(const Db& db, const QList<qint64>& orders) {
  if (orders.isEmpty())
    return false;
  const QStringList names = orderParameters(orders);
  // A write, not a locking read: a lock holds on one server only, while two nodes of a
  // cluster writing the same rows cannot both commit.
  SqlQuery guard = db.prepare(
      QStringLiteral("UPDATE pedido_venda_cabecalho SET geracaocomissao = geracaocomissao + 1 WHERE id IN (%1)")
          .arg(names.join(u',')));
  bindOrders(guard, names, orders);
  guard.exec();
  // Has to follow the update: the write is what makes a second caller wait, and reading first
  // could miss links that the first caller is about to commit.
  SqlQuery q = db.prepare(QStringLiteral("SELECT 1 FROM pedido_venda_pag_comissao WHERE codigopedido IN (%1) LIMIT 1")
                              .arg(names.join(u',')));
  bindOrders(q, names, orders);
  return q.exec().next();
}

bool payableKeyInUse(const Db& db, const QString& key) {
  // A constant prefix lets LIKE read a range of the index instead of every payable.
  QString prefix = key;
  // The backslash is escaped first; done last, it would double the ones just added before % and _.
  // A key a_1 becomes a\_1, and the final % is added unescaped so that it still matches any
  // ending.
  prefix.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
  SqlQuery q = db.prepare(QStringLiteral("SELECT 1 FROM pagar WHERE numerodocumento LIKE :prefix LIMIT 1"));
  return q.bind(QStringLiteral("prefix"), prefix + u'%').exec().next();
}

// Columns and values pair up by position, so a new column needs its value at the same place in the
// second list.
void insertCommissionPayable(const Db& db, const CommissionPayable& p) {
  SqlQuery q = db.prepare(QStringLiteral(
      "INSERT INTO pagar (doc1, doc2, doc3, doc4, doc5, doc6, doc7, doc8, doc9, pedido, diascobjud, banco, conta,"
      " digito, agencia, digitoagencia, numerodocumentopagar, cnpjcpfforma, nome, formapagamento, situacao,"
      " datacompensacao, bancopagamento, numerodocumento, valor, multa, jurosmes, valorporcentagemjuros,"
      " valorporcentagemmulta, descricao, fornecedor, planodeconta, centrodecusto, datavencimento, dataemissao,"
      " datalancamento, graudeprioridade, status, localdb, serie, nota, codigobarras, cobrancajudicial, parcela,"
      " nfexnfce, dataprogramada, desconto, competencia)"
      " VALUES (:doc1, :doc2, :doc3, 0, 0, 0, 0, 0, 0, '', 0, '0', '', '', '', '', '', '', '', '0', '1',"
      " :due, 0, :numerodocumento, :valor, 0, 0, 'P', 'P', :descricao, :fornecedor, :planodeconta, :centrodecusto,"
      " :due, :due, :launched, 0, 'A', :localdb, :serie, :nota, '', '', :parcela, :nfexnfce, :due, 0,"
      " :competencia)"));
  q.bind(QStringLiteral("doc1"), p.docs[0]).bind(QStringLiteral("doc2"), p.docs[1]).bind(QStringLiteral("doc3"), p.docs[2]);
  // Bound once but used for four columns: datacompensacao, datavencimento, dataemissao and
  // dataprogramada.
  q.bind(QStringLiteral("due"), p.due.startOfDay());
  q.bind(QStringLiteral("numerodocumento"), p.numerodocumento);
  q.bind(QStringLiteral("valor"), p.valor);
  q.bind(QStringLiteral("descricao"), QStringLiteral("Geração automatica de comissão por venda"));
  q.bind(QStringLiteral("fornecedor"), p.fornecedor);
  q.bind(QStringLiteral("planodeconta"), p.planodeconta);
  q.bind(QStringLiteral("centrodecusto"), p.centrodecusto);
  q.bind(QStringLiteral("launched"), p.launched.startOfDay());
  q.bind(QStringLiteral("localdb"), p.localdb);
  q.bind(QStringLiteral("serie"), p.serie).bind(QStringLiteral("nota"), p.nota);
  q.bind(QStringLiteral("parcela"), p.parcela);
  q.bind(QStringLiteral("nfexnfce"), p.nfexnfce);
  q.bind(QStringLiteral("competencia"), p.competencia);
  q.exec();
}

// Writes one payable and order pair. codigopagar holds the payable's numerodocumento, the value
// commissionPayables joins on, so both must be stored with the same text.
void linkCommissionPayable(const Db& db, const QString& numerodocumento, qint64 order, const QDateTime& when) {
  db.prepare(QStringLiteral("INSERT INTO pedido_venda_pag_comissao (codigopagar, codigopedido, data)"
                            " VALUES (:codigopagar, :codigopedido, :data)"))
      .bind(QStringLiteral("codigopagar"), numerodocumento)
      .bind(QStringLiteral("codigopedido"), order)
      .bind(QStringLiteral("data"), when)
      .exec();
}
