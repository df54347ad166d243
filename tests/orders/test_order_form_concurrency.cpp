/*
 * Changes an order's status from a second database connection while the form holds that order
 * open, and checks that none of the form's later writes gets through. The order, its item and its
 * instalment are stored first, the form is opened and filled, and only then does the other session
 * act. After that the test tries each kind of write in turn and compares the reported errors with
 * the rows left in the tables.
 */
#include "orders/cadastro.h"
#include "orders/order_items_page.h"
#include "shared/ui/data_grid.h"
#include "tests/orders/order_form_fixture.h"
#include "tests/support/test_database.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

const QString kChanged = QStringLiteral("Pedido alterado por outro usuário, atualize a lista !");

class OrderFormAgainstAnotherSession : public SavedOrderForm {
protected:
  void SetUp() override {
    SavedOrderForm::SetUp();
    other = TestDatabase::instance().openAnotherConnection(QStringLiteral("other_session"));
  }
  void TearDown() override {
    other.close();
    // Qt expects no QSqlDatabase object to refer to a connection when it is removed, so the member
    // is closed and reset before removeDatabase.
    other = {};
    QSqlDatabase::removeDatabase(QStringLiteral("other_session"));
    SavedOrderForm::TearDown();
  }

  // Another user's session changes the order's status while the form holds it open.
  void otherSessionSets(qint64 order, const char* status) {
    QSqlQuery q(other);
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE pedido_venda_cabecalho SET status = '%1' WHERE id = %2")
                           .arg(QString::fromLatin1(status))
                           .arg(order)));
  }

  static int count(const char* table, qint64 order) {
    SqlQuery q = testDb().prepare(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE codigocabecalho = :o").arg(QString::fromLatin1(table)));
    q.bind(QStringLiteral("o"), order).exec().next();
    return q.value(QStringLiteral("n")).toInt();
  }

  QSqlDatabase other;
};

TEST_F(OrderFormAgainstAnotherSession, NoChangeIsWrittenOnceAnotherUserAuthorisedOrCancelledTheOrder) {
  for (const char* status : {"T", "C"}) {
    ui.clear();
    const qint64 order = insertOrder(testDb(), {.more = kOrder});
    insertOrderItem(testDb(), {.order = order, .qtd = 4.0, .qtdautorizada = 4.0, .valor = 250.0,
                               .valorsolicitado = 250.0, .valorautorizado = 250.0});
    insertRow(testDb(), QStringLiteral("pedido_venda_formadepagamento"),
              {{QStringLiteral("codigocabecalho"), order}, {QStringLiteral("valor"), 10.0}});
    Tcadastro& f = editOrder(order);
    // The payment fields are filled in before the status changes, so that the save at the end is
    // stopped by the other session's change and not by a missing entry.
    f.FORMA->setCurrentText(QStringLiteral("14=Duplicata Mercantil"));
    f.TIPOPAG->setCurrentText(QStringLiteral("PRAZO"));
    f.formapag->setCurrentText(QStringLiteral("Data Faturamento"));
    f.dias->setText(QStringLiteral("30"));
    otherSessionSets(order, status);

    f.valorparcela->setText(QStringLiteral("100"));
    f.BitBtn6->click();  // another instalment
    f.DBGrid2->setCurrentIndex(f.pagamento->index(0, 0));
    // Both deletions are confirmed, so a row that survives was kept by the status check and not by
    // a declined question.
    ui.answerQuestion(true);
    f.BitBtn9->click();  // delete the instalment
    f.itens->DBGrid1->setCurrentIndex(f.itens->grade->index(0, 0));
    ui.answerQuestion(true);
    f.itens->BitBtn10->click();  // delete the item
    f.salvar->click();

    // Four writes, four equal errors: adding an instalment, deleting one, deleting the item and
    // saving the order.
    EXPECT_EQ(ui.texts(UiEvent::Kind::Error), QStringList(4, kChanged)) << status;
    EXPECT_EQ(stored(order, "status").toString(), QString::fromLatin1(status));
    EXPECT_EQ(count("pedido_venda_formadepagamento", order), 1) << status;
    EXPECT_EQ(count("pedido_venda_itens", order), 1) << status;
    f.close();
  }
}

}  // namespace
