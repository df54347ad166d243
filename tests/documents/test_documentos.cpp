/*
 * Opens the document slots of one order from the order list and checks what each slot shows and
 * how its button answers. The test stores an order and one matching document row, makes that order
 * current in the list and clicks BitBtn10. The documents window is modal, so its scripted answer
 * has to be registered before the click, and its fields are read after it has been closed again.
 */
#include "documents/documentos.h"
#include "orders/principal.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/window_registry.h"
#include "tests/support/fixtures.h"
#include "tests/support/module_fixture.h"
#include "tests/support/test_database.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>

namespace {

class OrderDocuments : public ModuleFixture {
protected:
  OrderDocuments() : ModuleFixture(QDateTime(QDate(2024, 3, 18), QTime(9, 0))) {}

  void SetUp() override {
    ModuleFixture::SetUp();
    TestDatabase::instance().empty({"pedido_venda_cabecalho", "cliente", "documentos_controle", "mconfig"});
  }
};

TEST_F(OrderDocuments, TheListedOrdersSlotsWithTheirDescriptions) {
  insertRow(testDb(), QStringLiteral("cliente"),
            {{QStringLiteral("cnpjcpf"), QStringLiteral("22333444000155")}, {QStringLiteral("rs"), QStringLiteral("Cliente")}});
  insertOrder(testDb(), {.id = 1, .cliente = QStringLiteral("22333444000155"),
                         .data = QDateTime(QDate(2024, 3, 17), QTime(8, 0)),
                         .more = {{QStringLiteral("doc1"), 123}, {QStringLiteral("doc2"), 404},
                                  {QStringLiteral("doc3"), 0}}});
  insertRow(testDb(), QStringLiteral("documentos_controle"),
            {{QStringLiteral("id"), 123}, {QStringLiteral("descricao"), QStringLiteral("NOTA FISCAL 77")},
             {QStringLiteral("st"), QStringLiteral("E")}, {QStringLiteral("extencao"), QStringLiteral(".pdf")}});
  TPrincipal& list = openModule(QStringLiteral("1324"));
  // The model loads its rows in batches and rowCount() counts the loaded ones, so everything is
  // fetched before the count is compared.
  while (list.grade->canFetchMore())
    list.grade->fetchMore();
  ASSERT_EQ(list.grade->rowCount(), 1);
  list.DBGrid1->setCurrentIndex(list.grade->index(0, 0));

  Tdocumentos& documents = windows().get<Tdocumentos>();
  ui.onShow(QStringLiteral("Tdocumentos"), [](QDialog&) { return QDialog::Rejected; });
  list.BitBtn10->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::ShowModal), QStringList{QStringLiteral("Tdocumentos")});
  // Document 123 has a row and shows its description, 404 has none and stays blank. The third slot
  // was stored as 0, and the last two were not given to the order at all but read 0 as well.
  const char* expected[][2] = {{"123", "NOTA FISCAL 77"}, {"404", ""}, {"0", ""}, {"0", ""}, {"0", ""}};
  for (std::size_t i = 0; i < Tdocumentos::kSlots; ++i) {
    EXPECT_EQ(documents.docs[i]->text(), QString::fromLatin1(expected[i][0])) << i;
    EXPECT_EQ(documents.docNames[i]->text(), QString::fromLatin1(expected[i][1])) << i;
    EXPECT_FALSE(documents.docs[i]->isEnabled());
  }

  // An identifier without a row is pending; slots holding 0 do nothing.
  ui.clear();
  // Button 0 is left out because its document 123 does have a row. Of the buttons clicked, just
  // the one for 404 may answer, which is why a single event is expected below.
  for (QPushButton* button : documents.openButtons)
    if (button != documents.openButtons[0])
      button->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Message), QStringList{QStringLiteral("Pendente de envio de arquivo")});
  EXPECT_EQ(ui.events().size(), 1u);
}

}  // namespace
