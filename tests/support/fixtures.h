#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class Db;

// Column values of one row; only the columns a test cares about.
using Row = std::vector<std::pair<QString, QVariant>>;

// The base row with the overriding columns replaced or added.
Row merged(Row base, const Row& overrides);

// Inserts one row and answers the key the database generated (invalid when none).
QVariant insertRow(const Db& db, const QString& table, const Row& row);

void insertConfig(const Db& db, int code, const QString& value);

// Row builders of the module's records. A field left null is not written (every column
// is nullable without a default, so it reads back null); `more` adds other columns and
// overrides the fields, so a fixture can keep its usual columns in one Row. Each answers
// the row's key.

// pedido_venda_cabecalho; a typed order unless told otherwise.
struct Order {
  QVariant id = {};  // generated when null
  QVariant cliente = {};
  QVariant representacao = {};
  QVariant status = QStringLiteral("D");
  QVariant data = {};
  QVariant data_prog_embarque = {};
  Row more = {};
};
qint64 insertOrder(const Db& db, const Order& order);

// pedido_venda_itens; one unit of a sale at no price and no commission unless told otherwise.
struct OrderItem {
  qint64 order = 0;
  QVariant tipocfop = QStringLiteral("Venda");
  QVariant qtd = {};
  QVariant qtdautorizada = 1.0;
  QVariant valor = {};
  QVariant valorsolicitado = {};
  QVariant valorautorizado = 0.0;
  QVariant descontoitemsolicitado = {};
  QVariant descontoitemautorizado = 0.0;
  QVariant comissao = 0.0;
  Row more = {};
};
qint64 insertOrderItem(const Db& db, const OrderItem& item);

// receber.
struct Receivable {
  QVariant cliente = {};
  QVariant status = {};  // A open, B settled, C cancelled
  QVariant valor = {};
  QVariant valorpago = {};
  QVariant nota = {};
  QVariant serie = {};
  QVariant dataemissao = {};
  QVariant datavencimento = {};
  QVariant datapagamento = {};
  QVariant planodeconta = {};
  Row more = {};
};
qint64 insertReceivable(const Db& db, const Receivable& receivable);

// nfe, with its product lines in nfeproduto.
struct InvoiceLine {
  QVariant coditem = {};
  QVariant qtd = {};
};
struct Invoice {
  QVariant codigo = {};  // generated when null
  QVariant pedido = {};
  QVariant cliente = {};
  QVariant nota = {};
  QVariant serie = 1;
  QVariant dataemissao = {};
  QVariant nprot = {};     // set = authorised
  QVariant protcanc = {};  // set = cancelled
  std::vector<InvoiceLine> lines = {};
  Row more = {};
};
qint64 insertInvoice(const Db& db, const Invoice& invoice);

// pagar.
struct Payable {
  QVariant numerodocumento = {};
  QVariant fornecedor = {};
  QVariant status = {};
  QVariant valor = {};
  Row more = {};
};
qint64 insertPayable(const Db& db, const Payable& payable);
