/*
 * Puts a representative, a client and a stock location into emptied tables, then lets a test open
 * a saved order's form and read back what it stored. SetUp has to run before an order built from
 * kOrder is opened, because kOrder refers to the rows inserted there. The two readers query the
 * database directly, so they see what was saved and not what the form displays.
 */
#include "tests/orders/order_form_fixture.h"

#include "orders/order_items_page.h"
#include "shared/ui/window_registry.h"
#include "tests/support/test_database.h"

#include <QComboBox>
#include <QDialog>

void SavedOrderForm::SetUp() {
  ModuleFixture::SetUp();
  TestDatabase::instance().empty({"pedido_venda_cabecalho", "pedido_venda_itens", "pedido_venda_formadepagamento",
                                  "cliente", "ligafornecedorcli", "fornecedor", "mconfig", "fabricalocaldeestoque",
                                  "log_pedido_venda", "documentos_controle", "receber", "camposadcionais",
                                  "camposadcionais_pedido_rep"});
  insertRow(testDb(), QStringLiteral("fornecedor"), {{QStringLiteral("cnpjcpf"), kRep}, {QStringLiteral("rs"), QStringLiteral("Rep Um")}});
  insertRow(testDb(), QStringLiteral("cliente"), {{QStringLiteral("cnpjcpf"), kClient}, {QStringLiteral("rs"), QStringLiteral("Alfa")}});
  insertRow(testDb(), QStringLiteral("ligafornecedorcli"), {{QStringLiteral("forne"), kRep}, {QStringLiteral("cli"), kClient}});
  // Id 3 is the localdeestoque value in kOrder; the two must change together.
  insertRow(testDb(), QStringLiteral("fabricalocaldeestoque"),
            {{QStringLiteral("Id"), 3}, {QStringLiteral("descricaopedido"), QStringLiteral("Fabrica")},
             {QStringLiteral("visualizarpedido"), QStringLiteral("X")}});
}

Tcadastro& SavedOrderForm::editOrder(qint64 orderId, const QString& permi) {
  openModule(permi);
  Tcadastro& form = windows().get<Tcadastro>();
  // Showing the dialog here and returning at once lets openExisting come back while the form is
  // still visible.
  ui.onShow(QStringLiteral("Tcadastro"), [](QDialog& d) {
    d.show();
    return int(QDialog::Accepted);
  });
  EXPECT_TRUE(form.openExisting(orderId, QStringLiteral("D")));
  form.localestoque->setCurrentIndex(0);
  ui.clear();
  return form;
}

QVariant SavedOrderForm::stored(qint64 orderId, const char* column) const {
  // A column name cannot be a bound parameter, so it is pasted into the text; pass only literal
  // column names.
  SqlQuery q = testDb().prepare(QStringLiteral("SELECT `%1` FROM pedido_venda_cabecalho WHERE id = :id").arg(QString::fromLatin1(column)));
  q.bind(QStringLiteral("id"), orderId).exec();
  // The marker text keeps a missing order from looking like a NULL column.
  return q.next() ? q.result().value(0) : QVariant(QStringLiteral("<no order>"));
}

std::vector<std::pair<QString, QString>> SavedOrderForm::logRows(qint64 orderId) const {
  SqlQuery q = testDb().prepare(QStringLiteral("SELECT tipo, descricao FROM log_pedido_venda WHERE documento = :id"));
  q.bind(QStringLiteral("id"), QString::number(orderId)).exec();
  std::vector<std::pair<QString, QString>> rows;
  while (q.next())
    rows.emplace_back(q.value(QStringLiteral("tipo")).toString(), q.value(QStringLiteral("descricao")).toString());
  return rows;
}
