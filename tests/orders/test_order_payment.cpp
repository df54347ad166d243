/*
 * Exercises the payment part of the order form: adding instalments, the limits on their number,
 * amount and discount, deleting them, and the totals of a client's open receivables. form saves a
 * fresh order of 1.000,00 and opens it, addInstalment types an amount and clicks, and stored reads
 * the rows back from the database. What the user would have been told is read from ui, which
 * addInstalment clears first. The field order ties these helpers together, so form has to run
 * before stored.
 */
#include "orders/parcelas.h"
#include "orders/principal.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/window_registry.h"
#include "tests/orders/order_form_fixture.h"
#include "tests/support/test_database.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <gtest/gtest.h>

namespace {

class OrderPayment : public SavedOrderForm {
protected:
  // A saved order of 1.000,00 in sale items, on its form.
  Tcadastro& form(const char* means = "14=Duplicata Mercantil", const char* type = "PRAZO") {
    // Each call saves a new order, so cases that loop over form start without instalments from the
    // case before.
    order = insertOrder(testDb(), {.more = kOrder});
    // Four pieces at 250 make the 1.000,00 that the instalment and discount limits are measured
    // against.
    insertOrderItem(testDb(), {.order = order, .qtd = 4.0, .qtdautorizada = 4.0, .valor = 250.0,
                               .valorsolicitado = 250.0, .valorautorizado = 250.0, .descontoitemsolicitado = 0.0});
    Tcadastro& f = editOrder(order);
    f.FORMA->setCurrentText(QString::fromUtf8(means));
    f.TIPOPAG->setCurrentText(QString::fromLatin1(type));
    // Begins without a discount, so a test that is not about discounts is not stopped by their
    // checks.
    f.Despag->setCurrentIndex(0);
    f.descbol->clear();
    f.formapag->setCurrentText(QStringLiteral("Data Faturamento"));
    f.dias->setText(QStringLiteral("30"));
    return f;
  }

  void addInstalment(Tcadastro& f, const char* amount) {
    // Drops earlier texts, so the messages a test reads afterwards come from this click alone.
    ui.clear();
    f.valorparcela->setText(QString::fromLatin1(amount));
    f.BitBtn6->click();
  }

  // One string per instalment, in the order they were added, with the fields in the order of the
  // SELECT. Reading the table rather than the grid shows what was really saved.
  QStringList stored() const {
    SqlQuery q = testDb().prepare(QStringLiteral(
        "SELECT dias, valor, data, xbase, tipodesc, desconto FROM pedido_venda_formadepagamento"
        " WHERE codigocabecalho = :order ORDER BY id"));
    q.bind(QStringLiteral("order"), order).exec();
    QStringList rows;
    while (q.next())
      rows << QStringList{q.value(QStringLiteral("dias")).toString(), q.value(QStringLiteral("valor")).toString(),
                          q.value(QStringLiteral("data")).toDate().toString(Qt::ISODate),
                          q.value(QStringLiteral("xbase")).toString(), q.value(QStringLiteral("tipodesc")).toString(),
                          q.value(QStringLiteral("desconto")).toString()}
                  .join(u'|');
    return rows;
  }

  // Set anew by each form call; stored and the log checks always refer to the latest order.
  qint64 order = 0;
};

TEST_F(OrderPayment, InstalmentsUpToTheRequestedTotal) {
  Tcadastro& f = form();
  f.dtparcela->setDate(QDate(2024, 5, 1));
  addInstalment(f, "600");
  // 600 + 400,01 = 1.000,01 is refused, whereas 600 + 400 below reaches the total exactly and is
  // allowed.
  addInstalment(f, "400,01");  // one cent more than what is left
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Valor das parcelas maior que valor de itens !!")});
  addInstalment(f, "400");
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Message).isEmpty());
  // Only two rows: the refused amount left nothing behind.
  EXPECT_EQ(stored(), (QStringList{"30|600|2024-05-01|Data Faturamento|0|0", "30|400|2024-05-01|Data Faturamento|0|0"}));
  EXPECT_EQ(f.tt->text(), QStringLiteral("1.000,00"));
  EXPECT_EQ(f.pagamento->rowCount(), 2);
  EXPECT_EQ(f.pagamento->index(1, 4).data().toString(), QStringLiteral("R$ 400,00"));
  EXPECT_EQ(logRows(order).back().first, QStringLiteral("Incluir forma pagamento"));
  EXPECT_EQ(logRows(order).back().second,
            QStringLiteral("Data Base:Data Faturamento  dia: 30 data fixa: 01/05/2024 Valor:400 - 00 - Sem desconto "));
}

// Both conditions are needed for a second instalment. The first two cases each break one of them,
// and the refusal text tells which.
TEST_F(OrderPayment, OnlyDuplicatesOnCreditTakeASecondInstalment) {
  const struct {
    const char* means;
    const char* type;
    const char* refusal;
  } cases[] = {
      {"01=Dinheiro", "PRAZO", "Forma de pagamento não permite mais que um lançamento"},
      {"14=Duplicata Mercantil", "A Vista ", "Tipo de pagamento não permite mais que um lançamento"},
      {"14=Duplicata Mercantil", "PRAZO", nullptr},
  };
  for (const auto& c : cases) {
    Tcadastro& f = form(c.means, c.type);
    addInstalment(f, "100");
    addInstalment(f, "100");
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message), c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList{})
        << c.means << c.type;
    // The first instalment is accepted in every case, so a refusal leaves one row instead of none.
    EXPECT_EQ(stored().size(), c.refusal ? 1 : 2) << c.means << c.type;
  }
}

// Type 0 must come without an amount, types 1 and 2 need one above zero, and an amount of type 2
// may not exceed the items' 1.000,00, which 1000,01 does by a cent.
TEST_F(OrderPayment, DiscountTypesAndAmounts) {
  const struct {
    int type;
    const char* discount;
    const char* refusal;
  } cases[] = {
      {0, "5", "Tipo sem desconto não aceitar valores em desconto"},
      {1, "", "Faltou informar o Desconto"},
      {2, "0", "Faltou informar o Desconto"},
      {2, "1000,01", "Desconto em valor maior que valor dos itens"},
      {1, "10,50", nullptr},
  };
  for (const auto& c : cases) {
    Tcadastro& f = form();
    f.Despag->setCurrentIndex(c.type);
    f.descbol->setText(QString::fromLatin1(c.discount));
    addInstalment(f, "100");
    EXPECT_EQ(ui.texts(UiEvent::Kind::Message), c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList{})
        << c.type << " " << c.discount;
  }
  // The order is now that of the last case, the only accepted one: type 1, with 10,50 stored as
  // 10.5.
  EXPECT_TRUE(stored().last().endsWith(QStringLiteral("|1|10.5")));
}

// Twenty nines are more than a 64-bit integer can hold. If the value wrapped or were cut it could
// come out small and pass the limit, so both the instalment and the discount must still be found
// too large.
TEST_F(OrderPayment, AmountsOfTwentyDigitsAreComparedWithoutOverflow) {
  Tcadastro& f = form();
  addInstalment(f, "99999999999999999999");
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Valor das parcelas maior que valor de itens !!")});
  // The discount has to be the only thing wrong, so the instalment goes back to 100, well within
  // the total.
  f.Despag->setCurrentIndex(1);
  f.descbol->setText(QStringLiteral("99999999999999999999"));
  addInstalment(f, "100");
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Desconto em valor maior que valor dos itens")});
  EXPECT_TRUE(stored().isEmpty());
}

// With a fixed date the days do not apply: the 30 typed by form is replaced by 0 both in the row
// and in the edit, and the date field takes the place of dias on the form.
TEST_F(OrderPayment, AFixedDateStoresNoDays) {
  Tcadastro& f = form();
  f.formapag->setCurrentText(QStringLiteral("Data fixa"));
  EXPECT_FALSE(f.dtparcela->isHidden());
  EXPECT_TRUE(f.dias->isHidden());
  f.dtparcela->setDate(QDate(2024, 6, 15));
  addInstalment(f, "1.000,00");
  EXPECT_EQ(stored(), QStringList{"0|1000|2024-06-15|Data fixa|0|0"});
  EXPECT_EQ(f.dias->text(), QStringLiteral("0"));
}

// A missing amount is answered with a message, days that are not a whole number with an error. The
// amount of 100 is valid in both later attempts, so dias alone causes the refusal.
TEST_F(OrderPayment, BadAmountsAndDaysAreRefused) {
  Tcadastro& f = form();
  addInstalment(f, "");
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Valor da parcela não informada !!")});
  f.dias->setText(QStringLiteral("10,5"));  // a number, but not whole
  addInstalment(f, "100");
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error).size(), 1);
  f.dias->setText(QStringLiteral("dez"));
  addInstalment(f, "100");
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error).size(), 1);
  // Nothing may be stored by any of the three attempts.
  EXPECT_TRUE(stored().isEmpty());
}

TEST_F(OrderPayment, DeletingAndSwitchingTheMeansAway) {
  Tcadastro& f = form();
  addInstalment(f, "500");
  addInstalment(f, "500");
  ui.clear();
  f.BitBtn9->click();  // nothing selected
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Item não selecionado !!")});

  f.FORMA->setCurrentText(QStringLiteral("01=Dinheiro"));
  // Qt emits activated only when a user picks an entry, not on setCurrentText, so the test sends
  // it to run the form's handler.
  emit f.FORMA->activated(f.FORMA->currentIndex());
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message).last(), QStringLiteral("Forma de pagamento não permite mais que um lançamento"));
  // With two instalments present the handler puts back the means that allows them.
  EXPECT_EQ(f.FORMA->currentText(), QStringLiteral("14=Duplicata Mercantil"));

  f.DBGrid2->setCurrentIndex(f.pagamento->index(0, 0));
  // Read before the deletion, because the question names the item and the row is gone afterwards.
  const QString first = f.pagamento->index(0, 0).data().toString();
  ui.clear();
  // Answering no must keep both rows; the same click after a yes removes one. The ui is cleared
  // before the pair, so both questions are still recorded at the end.
  ui.answerQuestion(false);
  f.BitBtn9->click();
  EXPECT_EQ(stored().size(), 2);
  ui.answerQuestion(true);
  f.BitBtn9->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Question), (QStringList{"Deseja excluir Item " + first, "Deseja excluir Item " + first}));
  EXPECT_EQ(stored().size(), 1);
  EXPECT_EQ(logRows(order).back(), (std::pair<QString, QString>{QStringLiteral("Excluir forma pagamento"), QStringLiteral("Data Base")}));
  f.FORMA->setCurrentText(QStringLiteral("01=Dinheiro"));  // one instalment left: allowed
  emit f.FORMA->activated(f.FORMA->currentIndex());
  EXPECT_EQ(f.FORMA->currentText(), QStringLiteral("01=Dinheiro"));
}

// The totals cover the client and its associate but leave out paid receivables and those of
// unrelated clients. Overdue is the 100 due yesterday; still to fall due are 50 + 25 = 75, as a
// receivable due today is not overdue yet; together 175.
TEST_F(OrderPayment, OpenReceivablesOfTheClientAndItsGroup) {
  const QString partner = QStringLiteral("44555666000177");
  insertRow(testDb(), QStringLiteral("cliente"), {{QStringLiteral("cnpjcpf"), partner}, {QStringLiteral("rs"), QStringLiteral("Grupo")}});
  insertRow(testDb(), QStringLiteral("cliente_associacao"), {{QStringLiteral("associado1"), partner}, {QStringLiteral("associado2"), kClient}});
  const struct {
    QString client;
    double valor;
    QDate due;
    // Receivables are open unless a case says otherwise.
    const char* status = "A";
  } receivables[] = {
      {kClient, 100, kToday.addDays(-1)},      // due yesterday: overdue
      {partner, 50, kToday},                   // due today: to fall due
      {kClient, 25, kToday.addDays(10)},
      {kClient, 999, kToday.addDays(-9), "B"},  // paid
      {QStringLiteral("55666777000188"), 7, kToday.addDays(-9)},
  };
  for (const auto& r : receivables)
    insertReceivable(testDb(), {.cliente = r.client, .status = QString::fromLatin1(r.status), .valor = r.valor,
                                .dataemissao = QDate(2024, 3, 1).startOfDay(), .datavencimento = r.due.startOfDay()});
  insertOrder(testDb(), {.more = kOrder});
  TPrincipal& list = openModule(QStringLiteral("1324"));
  // Loads rows into the grid so that there is a first one to select; the button works on the
  // selected order's client.
  list.grade->fetchMore();
  list.DBGrid1->setCurrentIndex(list.grade->index(0, 0));
  Tparcelas& window = windows().get<Tparcelas>();
  // Answers the dialog in place of a user: it is shown and accepted at once, so the click returns
  // and the labels can be read.
  ui.onShow(QStringLiteral("Tparcelas"), [](QDialog& d) {
    d.show();
    return int(QDialog::Accepted);
  });
  list.findChild<QPushButton*>(QStringLiteral("BitBtn9"))->click();
  EXPECT_EQ(window.vencido->text(), QStringLiteral("Total vencido: 100,00"));
  EXPECT_EQ(window.avencer->text(), QStringLiteral("Total a vencer: 75,00"));
  EXPECT_EQ(window.geral->text(), QStringLiteral("Total a Geral: 175,00"));
  // Three of the five receivables are left: the paid 999 and the stranger's 7 are not listed.
  // ASSERT stops here if the count is off, before a cell is read.
  ASSERT_EQ(window.selecao->rowCount(), 3);
  EXPECT_EQ(window.selecao->index(0, 4).data().toInt(), 18);  // |19/03 - 01/03| + 1 days, due first
}

}  // namespace
