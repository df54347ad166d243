/*
 * Exercises the items tab of the order form, together with the product list and the dialogs that
 * work on the same items, against the test database. The fixture seeds products, item types and
 * the company's state, and open() stores a fresh order and starts a session with the rights and
 * commission setting a test asks for. Tests queue the answers to questions and dialogs first, then
 * fill fields and click, and compare messages, grid and stored rows. The member order holds the
 * order of the latest open(), so the row counters follow it to the new order.
 */
#include "orders/cadastro.h"
#include "orders/complemento.h"
#include "orders/maisitens.h"
#include "orders/order_items_page.h"
#include "orders/produtos.h"
#include "reports/laudos.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/lookup/pesquisaprodutoeinsumo.h"
#include "shared/ui/window_registry.h"
#include "tests/orders/order_form_fixture.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Owns a commission row that must not be applied, because the orders here belong to kRep.
const QString kOtherRep = QStringLiteral("11444777000161");
// Every right of the items tab: discount, price, commission, all types, CFOP.
const QString kItemRights = QStringLiteral("13281329136815381539");
// These three texts are compared with the recorded ones character by character, so their spelling
// has to match what the form shows.
const QString kNoPermission = QStringLiteral("Você não tem Permissão !");
const QString kSaveFirst = QStringLiteral("Salvar pedido antes de continuar !!");
const QString kDropInstalments = QStringLiteral("Exitem formas de pagamento elas serão perdidas deseja continuar ?");

// Products: 10 sells for 10,50 with 2,5 % commission; 11 is deactivated; 12 earns no
// commission; 13 has none recorded.
constexpr int kScrew = 10, kInactive = 11, kNoCommission = 12, kNullCommission = 13;

// Adds what the items tab reads to an order form with a saved order, and offers helpers that act
// like the user or look directly into the tables.
class OrderItems : public SavedOrderForm {
protected:
  void SetUp() override {
    SavedOrderForm::SetUp();
    TestDatabase::instance().empty(
        {"fabricamanutprodutoproduzidoeinsumos", "fabricaprodutocomissao", "movestoque_conf", "empresa"});
    // Commission and deactivation accept null. A null commission is not the same as 0: it reaches
    // the entry field as empty text, while 0 is a readable number.
    const auto product = [](int id, const QVariant& commission, const QVariant& inactive = QVariant()) {
      insertRow(testDb(), QStringLiteral("fabricamanutprodutoproduzidoeinsumos"),
                {{QStringLiteral("id"), id}, {QStringLiteral("descricao"), QStringLiteral("PARAFUSO %1").arg(id)},
                 {QStringLiteral("pvenda"), 10.5}, {QStringLiteral("comissaovendedor"), commission},
                 {QStringLiteral("desativado"), inactive}});
    };
    product(kScrew, 2.5);
    product(kInactive, 2.5, QStringLiteral("X"));
    product(kNoCommission, 0.0);
    product(kNullCommission, QVariant());
    // entsai selects the CFOP file, "S" for cfopsaida.txt and "E" for cfopentrada.txt. The related
    // codes then decide which of its lines are offered, and the two state codes which one is
    // proposed inside or outside the company's state.
    const auto type = [](const char* name, const char* offered, const char* entsai) {
      insertRow(testDb(), QStringLiteral("movestoque_conf"),
                {{QStringLiteral("descricao"), QString::fromUtf8(name)}, {QStringLiteral("pedido"), QString::fromLatin1(offered)},
                 {QStringLiteral("entsai"), QString::fromLatin1(entsai)},
                 {QStringLiteral("cfoprelacionado"), QStringLiteral("5102,6102,5405,1910")},
                 {QStringLiteral("cfop_estado"), QStringLiteral("5102")},
                 {QStringLiteral("cfop_fora_estado"), QStringLiteral("6102")}});
    };
    // The types are expected in the combo box in this order, with Venda second when a session may
    // use them all.
    type("Industrializacao", "S", "S");
    type("Venda", "S", "S");
    type("Bonificacao", "S", "E");
    type("Remessa", "S", "S");
    type("Transferencia", "S", "S");
    // Not offered on orders, so it must be missing even from the list of a session that has the
    // right to all types.
    type("Ajuste", "N", "S");
    // The reference for inside and outside the state: a delivery to SP proposes 5102, one to RJ
    // 6102.
    insertRow(testDb(), QStringLiteral("empresa"), {{QStringLiteral("estado"), QStringLiteral("SP")}});
  }

  // A saved order of the representative open in the form, with the module's use, editing
  // and these codes granted and this commission requirement (setting 170) configured.
  OrderItemsPage& open(const QString& codes = kItemRights, const QString& commissionFlag = QString()) {
    // Emptied on each call, so that the setting of an earlier call in the same test does not carry
    // over.
    TestDatabase::instance().empty({"mconfig"});
    // A null flag leaves setting 170 without a row at all, which is different from storing "N".
    if (!commissionFlag.isNull())
      insertConfig(testDb(), 170, commissionFlag);
    // Stored before the form opens, and remembered for the counters and helpers below.
    order = insertOrder(testDb(), {.more = kOrder});
    // The rights are joined without separators: 1324 for the module and 1327 for editing come
    // first, then the caller's codes. An empty string therefore still opens the order.
    return *editOrder(order, QStringLiteral("13241327") + codes).itens;
  }

  // Gives tests access to the fields outside the items tab. They use it to set the status text,
  // which decides whether the order counts as saved, and the state.
  static Tcadastro& form() { return windows().get<Tcadastro>(); }

  // The columns of an item of the order, with neither an authorised quantity nor a
  // commission; its type is the test's.
  static inline const Row kItem = {{QStringLiteral("descricao"), QStringLiteral("ITEM")},
                                   {QStringLiteral("qtd"), 1.0},
                                   {QStringLiteral("valorautorizado"), 10.0},
                                   {QStringLiteral("qtdautorizada"), QVariant()},
                                   {QStringLiteral("comissao"), QVariant()}};

  void addInstalments(int count) {
    for (int i = 0; i < count; ++i)
      insertRow(testDb(), QStringLiteral("pedido_venda_formadepagamento"),
                {{QStringLiteral("codigocabecalho"), order}, {QStringLiteral("valor"), 10.0}});
  }

  // The table name is put into the text because a placeholder can stand for a value only. A query
  // without a row gives -1, so it cannot be mistaken for an empty table.
  static int count(const char* table, qint64 orderId) {
    SqlQuery q = testDb().prepare(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE codigocabecalho = :order").arg(QString::fromLatin1(table)));
    q.bind(QStringLiteral("order"), orderId).exec();
    return q.next() ? q.value(QStringLiteral("n")).toInt() : -1;
  }
  int items() const { return count("pedido_venda_itens", order); }
  int instalments() const { return count("pedido_venda_formadepagamento", order); }

  // Gives an invalid QVariant when the item does not exist. Its isNull() is true, which is how a
  // test can tell that an item is gone.
  static QVariant itemValue(qint64 item, const QString& column) {
    SqlQuery q = testDb().prepare(QStringLiteral("SELECT * FROM pedido_venda_itens WHERE id = :id"));
    q.bind(QStringLiteral("id"), item).exec();
    return q.next() ? q.value(column) : QVariant();
  }

  // Looks the item up by id, because the row number depends on how the grid is sorted. If the item
  // is not loaded, the current row stays as it was.
  static void select(OrderItemsPage& page, qint64 item) {
    for (int row = 0; row < page.grade->rowCount(); ++row)
      if (page.grade->record(row).value(QStringLiteral("id")).toLongLong() == item)
        page.DBGrid1->setCurrentIndex(page.grade->index(row, 0));
  }

  // Types a product and its entry fields as the user does.
  static void enter(OrderItemsPage& page, const QString& product, const QString& quantity, const QString& type) {
    // QLineEdit reports a change only if the text differs. Without clearing first, entering the
    // same product twice would not fill its prices and commission again.
    page.produto->clear();
    page.produto->setText(product);
    page.qtd->setText(quantity);
    page.tipoitem->setCurrentIndex(page.tipoitem->findText(type));
    // findText gives -1 for a type that is not offered, which would leave the box without a
    // choice. The assertion marks the test as failed but ends only this helper, not the calling
    // test.
    ASSERT_EQ(page.tipoitem->currentText(), type);
  }

  // The value prompt answers `value` with "Ok", or is closed when there is none.
  void answerPrompt(const std::optional<QString>& value) {
    ui.onShow(QStringLiteral("Tcomplemento"), [value](QDialog& d) {
      auto& prompt = static_cast<Tcomplemento&>(d);
      prompt.show();
      // The same dialog object serves several cases, so the mark left by an earlier confirmation
      // must be gone when it opens again.
      EXPECT_FALSE(prompt.flg->isChecked());
      if (value) {
        prompt.valor->setText(*value);
        prompt.BitBtn1->click();
      } else {
        prompt.BitBtn2->click();
      }
      // The handler takes the place of the modal loop, so it has to hand back the result the
      // clicked button has set.
      return prompt.result();
    });
  }

  QStringList messages() const { return ui.texts(UiEvent::Kind::Message); }

  qint64 order = 0;
};

// The first case breaks three rules at once, an unsaved order, a deactivated product and no
// quantity, and only the first is reported. The later cases show that the type rules work in one
// direction for transfers: a transfer is refused after a sale, but a sale is accepted after a
// transfer. Shipments and bonuses exclude each other whichever comes first.
TEST_F(OrderItems, IncluirRefusesInItsOrderAndKeepsTheTypesApart) {
  const struct {
    const char* what;
    bool newOrder;
    QString product;
    const char* quantity;
    QStringList existing;
    const char* type;
    const char* message;  // nullptr: the item is added
  } cases[] = {
      {"order not saved yet", true, QString::number(kInactive), "", {}, "Venda", "Salvar pedido antes de continuar !!"},
      {"unknown product", false, QStringLiteral("999"), "1", {}, "Venda", "Produto não selecionado !!"},
      {"deactivated product", false, QString::number(kInactive), "1", {}, "Venda", "Produto não selecionado !!"},
      {"id followed by letters", false, QStringLiteral("10abc"), "1", {}, "Venda", "Produto não selecionado !!"},
      {"no quantity", false, QString::number(kScrew), "", {}, "Venda", "Quantidade não informada !!"},
      {"zero quantity", false, QString::number(kScrew), "0,000", {}, "Venda", "Quantidade não informada !!"},
      {"transfer after a sale", false, QString::number(kScrew), "1", {"Transferencia", "Venda"}, "Transferencia",
       "Não permitido inclusão do tipo Transferencia onde ja foram incluidos tipos:Venda"},
      {"transfer after a shipment", false, QString::number(kScrew), "1", {"Remessa"}, "Transferencia",
       "Não permitido inclusão do tipo Transferencia onde ja foram incluidos tipos:Remessa"},
      {"transfer after transfers", false, QString::number(kScrew), "1", {"Transferencia"}, "Transferencia", nullptr},
      {"sale after a transfer", false, QString::number(kScrew), "1", {"Transferencia"}, "Venda", nullptr},
      {"shipment after a bonus", false, QString::number(kScrew), "1", {"Remessa", "Bonificacao"}, "Remessa",
       "Não permitido inclusão do tipo Remessa onde ja foram incluidos tipos:Bonificacao"},
      {"bonus after a shipment", false, QString::number(kScrew), "1", {"Remessa"}, "Bonificacao",
       "Não permitido inclusão do tipo Bonificacao onde ja foram incluidos tipos:Remessa"},
      {"shipment after shipments", false, QString::number(kScrew), "1", {"Remessa"}, "Remessa", nullptr},
      {"first shipment", false, QString::number(kScrew), "1", {}, "Remessa", nullptr},
  };
  OrderItemsPage& page = open();
  for (const auto& c : cases) {
    TestDatabase::instance().empty({"pedido_venda_itens"});
    // Written straight to the table, since the form itself would refuse some of these
    // combinations. The refusal text names only the conflicting types: with Transferencia and
    // Venda present, a new transfer is told about Venda.
    for (const QString& type : c.existing)
      insertOrderItem(testDb(), {.order = order, .tipocfop = type, .more = kItem});
    // The order exists in the table in any case; it is the status text "Novo" that makes the form
    // treat it as not saved.
    form().status->setText(c.newOrder ? QStringLiteral("Novo") : QStringLiteral("Alterar"));
    enter(page, c.product, QString::fromLatin1(c.quantity), QString::fromLatin1(c.type));
    // Cleared after the entry, so that only what the click reports is compared.
    ui.clear();
    page.BitBtn2->click();
    EXPECT_EQ(messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{}) << c.what;
    EXPECT_EQ(items(), c.existing.size() + (c.message ? 0 : 1)) << c.what;
  }
}

// With setting 170 on "S" or "Sim", a sale with a commission of 0 has to be given one by hand. A
// cancelled, empty or unreadable answer and an answer of 0 or less end in different messages, and
// neither adds an item. Other types and products with a commission are not asked about: the bonus
// is stored with 0.
TEST_F(OrderItems, ASaleWithoutCommissionAsksForOne) {
  const struct {
    const char* what;
    const char* flag;
    int product;
    const char* type;
    bool asked;
    std::optional<QString> answer;  // nullopt: the box is cancelled
    const char* message;
    double stored;  // the item's commission; -1: no item
  } cases[] = {
      {"cancelled", "S", kNoCommission, "Venda", true, std::nullopt, "erro ao informar Comissão !!", -1},
      {"empty answer", "S", kNoCommission, "Venda", true, QString(), "erro ao informar Comissão !!", -1},
      {"not a number", "S", kNoCommission, "Venda", true, QStringLiteral("dez"), "erro ao informar Comissão !!", -1},
      {"zero", "S", kNoCommission, "Venda", true, QStringLiteral("0"), "Comissão obrigatoria !!", -1},
      {"negative", "S", kNoCommission, "Venda", true, QStringLiteral("-2"), "Comissão obrigatoria !!", -1},
      {"a percentage", "S", kNoCommission, "Venda", true, QStringLiteral("7,5"), nullptr, 7.5},
      {"product with commission", "S", kScrew, "Venda", false, std::nullopt, nullptr, 2.5},
      {"not a sale", "S", kNoCommission, "Bonificacao", false, std::nullopt, nullptr, 0},
      {"not required", "N", kNoCommission, "Venda", false, std::nullopt, nullptr, 0},
      {"required by a longer setting", "Sim", kNoCommission, "Venda", true, QStringLiteral("1"), nullptr, 1},
  };
  for (const auto& c : cases) {
    // Opened anew for each case because the setting is configured there. The new order also starts
    // without items, so the count below is 0 or 1.
    OrderItemsPage& page = open(kItemRights, QString::fromLatin1(c.flag));
    enter(page, QString::number(c.product), QStringLiteral("1"), QString::fromLatin1(c.type));
    if (c.asked)
      ui.answerInput(c.answer);
    ui.clear();
    page.BitBtn2->click();
    const QStringList prompts = ui.texts(UiEvent::Kind::Input);
    EXPECT_EQ(prompts, c.asked ? QStringList{QStringLiteral("Falta informar a porcentagem da comissão, Informe abaixo.")}
                               : QStringList{})
        << c.what;
    if (c.asked) {
      // The first event after the clear must be the question itself. front() needs at least one
      // event, hence the condition around it.
      EXPECT_EQ(ui.events().front().title, QStringLiteral("Informe comissão")) << c.what;
    }
    EXPECT_EQ(messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{}) << c.what;
    ASSERT_EQ(items(), c.stored < 0 ? 0 : 1) << c.what;
    if (c.stored >= 0) {
      // Read from the grid, which shows that the tab was loaded again after the insert. The answer
      // "7,5" with a decimal comma must arrive as 7.5.
      EXPECT_DOUBLE_EQ(page.grade->record(0).value(QStringLiteral("comissao")).toDouble(), c.stored) << c.what;
    }
  }
}

// A product's own commission applies unless the order's representative has an active row for that
// product. The two rows stored first each miss one condition, the status or the representative, so
// 2,5 is expected until an active row of his with 4 is added.
TEST_F(OrderItems, ProductFillsPricesAndTheRepresentativesCommission) {
  insertRow(testDb(), QStringLiteral("fabricaprodutocomissao"),
            {{QStringLiteral("produto"), kScrew}, {QStringLiteral("fornecedor"), kRep}, {QStringLiteral("comissao"), 9.0},
             {QStringLiteral("status"), QStringLiteral("I")}});
  insertRow(testDb(), QStringLiteral("fabricaprodutocomissao"),
            {{QStringLiteral("produto"), kScrew}, {QStringLiteral("fornecedor"), kOtherRep}, {QStringLiteral("comissao"), 8.0},
             {QStringLiteral("status"), QStringLiteral("A")}});
  OrderItemsPage& page = open();
  // A leftover from an earlier entry, which choosing a product has to reset to 0.
  page.ps->setText(QStringLiteral("99"));
  // Typed before the product, so the total must be worked out when the product fills the price: 3
  // x 10,5 = 31,5.
  page.qtd->setText(QStringLiteral("3"));
  page.produto->setText(QString::number(kScrew));
  EXPECT_EQ(page.dproduto->text(), QStringLiteral("PARAFUSO 10"));
  EXPECT_EQ(page.valorunitario->text(), QStringLiteral("10,5"));
  EXPECT_EQ(page.valortotal->text(), QStringLiteral("31,5"));
  EXPECT_EQ(page.comissao->text(), QStringLiteral("2,5"));  // an inactive row and another's are ignored
  EXPECT_EQ(page.ps->text(), QStringLiteral("0"));
  EXPECT_EQ(page.ds->text(), QStringLiteral("0"));
  EXPECT_EQ(page.ts->text(), QStringLiteral("0"));

  page.ps->setText(QStringLiteral("10,50"));
  page.ds->setText(QStringLiteral("1,50"));
  // 3 x 10,50 less the discount of 1,50. The discount applies to the whole item, not to each
  // piece.
  EXPECT_EQ(page.ts->text(), QStringLiteral("30"));

  insertRow(testDb(), QStringLiteral("fabricaprodutocomissao"),
            {{QStringLiteral("produto"), kScrew}, {QStringLiteral("fornecedor"), kRep}, {QStringLiteral("comissao"), 4.0},
             {QStringLiteral("status"), QStringLiteral("A")}});
  // Emptying the product also resets the price to 0, and it makes the later choice of the same
  // product a real change.
  page.produto->clear();
  EXPECT_EQ(page.dproduto->text(), QString());
  EXPECT_EQ(page.valorunitario->text(), QStringLiteral("0"));
  ui.onShow(QStringLiteral("TPesquisaprodutoeinsumo"), [](QDialog& d) {
    auto& lookup = static_cast<TPesquisaprodutoeinsumo&>(d);
    EXPECT_EQ(lookup.tipo->text(), QStringLiteral("xxxx"));
    // Stands for the user's choice: the page takes the product number from this field once the
    // look-up is accepted.
    lookup.selecionado->setText(QString::number(kScrew));
    return int(QDialog::Accepted);
  });
  page.Button4->click();
  EXPECT_EQ(page.produto->text(), QString::number(kScrew));
  // The representative's own active rate now goes before the product's 2,5.
  EXPECT_EQ(page.comissao->text(), QStringLiteral("4"));
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty());
}

// Refusing the question leaves items and instalments alone and keeps the entry, so the second
// click adds the same item without typing it again. Agreeing drops the instalments and adds the
// item.
TEST_F(OrderItems, AddingAnItemAsksBeforeDroppingTheInstalments) {
  OrderItemsPage& page = open();
  addInstalments(2);
  enter(page, QString::number(kScrew), QStringLiteral("3"), QStringLiteral("Venda"));
  page.ps->setText(QStringLiteral("12"));
  page.ds->setText(QStringLiteral("1,5"));
  ui.answerQuestion(false);
  page.BitBtn2->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Question), QStringList{kDropInstalments});
  EXPECT_EQ(items(), 0);
  EXPECT_EQ(instalments(), 2);

  ui.answerQuestion(true);
  page.BitBtn2->click();
  EXPECT_EQ(instalments(), 0);
  ASSERT_EQ(items(), 1);
  // The id comes from the grid, so the new item must already be loaded there after the click.
  const qint64 item = page.grade->record(0).value(QStringLiteral("id")).toLongLong();
  // The quantity is stored as both ordered and authorised. The product's price of 10,5 becomes the
  // authorised one, while the typed 12 and the discount of 1,5 are stored as requested and the
  // authorised discount stays 0.
  const std::pair<const char*, QVariant> written[] = {
      {"codigocabecalho", order}, {"codigoitem", kScrew}, {"descricao", QStringLiteral("PARAFUSO 10")},
      {"qtd", 3.0}, {"valor", 10.5}, {"qtdautorizada", 3.0}, {"valorautorizado", 10.5}, {"valorsolicitado", 12.0},
      {"descontoitemautorizado", 0.0}, {"descontoitemsolicitado", 1.5}, {"obsitem", QString()}, {"comissao", 2.5},
      {"tipocfop", QStringLiteral("Venda")}};
  for (const auto& [column, value] : written)
    EXPECT_EQ(itemValue(item, QString::fromLatin1(column)).toString(), value.toString()) << column;
  // The loop above compares texts, where null and an empty string look alike, so the difference is
  // checked here: no remark is stored as empty, a CFOP not yet chosen as null.
  EXPECT_FALSE(itemValue(item, QStringLiteral("obsitem")).isNull());
  EXPECT_TRUE(itemValue(item, QStringLiteral("cfop")).isNull());
  // The authorised total: 3 x 10,50 without a discount.
  EXPECT_EQ(page.TOTAL->text(), QStringLiteral("31,50"));
  EXPECT_EQ(page.TOTALS->text(), QStringLiteral("34,50"));  // 3 x 12 - 1,5
}

TEST_F(OrderItems, GridAndTotalsComeFromTheDatabase) {
  OrderItemsPage& page = open();
  // Authorised 2 x 617,25 = 1.234,50 and requested 2 x 600 less 10 = 1.190. These amounts are
  // large enough to show the thousands separator.
  insertOrderItem(testDb(), {.order = order,
                             .more = merged(kItem, {{QStringLiteral("qtd"), 2.0},
                                                    {QStringLiteral("valorautorizado"), 617.25},
                                                    {QStringLiteral("valorsolicitado"), 600.0},
                                                    {QStringLiteral("descontoitemsolicitado"), 10.0},
                                                    {QStringLiteral("comissao"), 10.0},
                                                    {QStringLiteral("cfop"), QStringLiteral("5102")}})});
  // A requested price of 0 counts as none, so the requested total takes this item's authorised 50
  // instead.
  insertOrderItem(testDb(), {.order = order, .tipocfop = QStringLiteral("Bonificacao"),
                             .more = merged(kItem,
                                            {{QStringLiteral("valorautorizado"), 50.0},
                                             {QStringLiteral("valorsolicitado"), 0.0},
                                             {QStringLiteral("descontoitemsolicitado"), 0.0}})});
  // The discount exceeds the price, so the item's total is negative: 20 - 25 = -5. With no
  // requested price it also enters the requested total as -5, but adds nothing to the sales total.
  insertOrderItem(testDb(), {.order = order,
                             .more = merged(kItem,
                                            {{QStringLiteral("valorautorizado"), 20.0},
                                             {QStringLiteral("descontoitemautorizado"), 25.0}})});
  page.atualizar->click();
  EXPECT_EQ(page.TOTAL->text(), QStringLiteral("1.279,50"));   // 1234,5 + 50 - 5
  EXPECT_EQ(page.TOTALS->text(), QStringLiteral("1.235,00"));  // 1190, then the authorised totals of the others
  EXPECT_DOUBLE_EQ(page.authorisedTotal(), 1279.5);
  EXPECT_DOUBLE_EQ(page.requestedTotal(), 1235.0);
  EXPECT_DOUBLE_EQ(page.salesTotal(), 1190.0);  // the requested totals of the sales only

  const QStringList titles = {"id", "Tipo", "Descrição", "Qtd", "Valor Aut.", "Desc. Aut.", "Total Aut.",
                              "Valor Soli.", "Desc. Solic.", "Total Soli.", "comissao"};
  QStringList shown, first, last;
  for (int column = 0; column < page.grade->columnCount(); ++column) {
    // Hidden columns are skipped in titles and values alike, so the positions in the three lists
    // belong to the visible columns and stay in step.
    if (page.DBGrid1->isColumnHidden(column))
      continue;
    shown << page.grade->headerData(column, Qt::Horizontal).toString();
    first << page.grade->index(0, column).data().toString();
    last << page.grade->index(2, column).data().toString();
  }
  EXPECT_EQ(shown, titles);
  // The database assigns the id, so it is taken from the row and only the remaining cells are
  // really compared.
  const QString id = first.front();
  EXPECT_EQ(first, (QStringList{id, "Venda", "ITEM", "2,00000", "R$ 617,2500", "R$ 0,0000", "R$ 1.234,5000",
                                "R$ 600,0000", "R$ 10,0000", "R$ 1.190,0000", "% 10,000"}));
  // From the seventh visible column, the authorised total, to the end. Missing requested amounts
  // and a missing commission show as blank cells, not as zero.
  EXPECT_EQ(last.mid(6), (QStringList{"-R$ 5,0000", "", "", "", ""}));
}

// All three buttons check first that the order is saved. After that the discount checks its right
// before the item, while price and commission check the item before the right. The cases with
// neither right nor item tell these orders apart by the message. Rights: 1328 discount, 1329
// price, 1368 commission; a case without its right grants the other two.
TEST_F(OrderItems, ValueButtonsCheckInTheirOwnOrder) {
  enum Button { Discount, Price, Commission };
  const struct {
    const char* what;
    Button button;
    bool newOrder;
    const char* codes;
    bool withItem;
    const char* message;  // nullptr: the prompt opens and "12,5" is stored
    const char* column;
  } cases[] = {
      {"discount, order not saved", Discount, true, "", false, "Salvar pedido antes de continuar !!", nullptr},
      {"price, order not saved", Price, true, "", false, "Salvar pedido antes de continuar !!", nullptr},
      {"commission, order not saved", Commission, true, "", false, "Salvar pedido antes de continuar !!", nullptr},
      {"discount: the right before the item", Discount, false, "", false, "Você não tem Permissão !", nullptr},
      {"price: the item before the right", Price, false, "", false, "Item não selecionado !!", nullptr},
      {"commission: the item before the right", Commission, false, "", false, "Item não selecionado !!", nullptr},
      {"discount without its right", Discount, false, "13291368", true, "Você não tem Permissão !", nullptr},
      {"price without its right", Price, false, "13281368", true, "Você não tem Permissão !", nullptr},
      {"commission without its right", Commission, false, "13281329", true, "Você não tem Permissão !", nullptr},
      {"discount", Discount, false, "1328", true, nullptr, "descontoitemautorizado"},
      {"price", Price, false, "1329", true, nullptr, "valorautorizado"},
      {"commission", Commission, false, "1368", true, nullptr, "comissao"},
  };
  const char* const titles[] = {"Desconto R$ - valor", "Preço de venda", "Comissão Representante % - porcentagem"};
  for (const auto& c : cases) {
    OrderItemsPage& page = open(QString::fromLatin1(c.codes));
    // The 0 is never looked up: the cases that compare a stored value all have an item.
    const qint64 item = c.withItem ? insertOrderItem(testDb(), {.order = order, .more = kItem}) : 0;
    // The item was stored behind the form's back, so the grid has to be read again. No row is
    // chosen by hand; the button works on the row that is current after loading.
    page.atualizarClick();
    form().status->setText(c.newOrder ? QStringLiteral("Novo") : QStringLiteral("Alterar"));
    answerPrompt(QStringLiteral("12,5"));
    ui.clear();
    // Indexed by the enum, like the titles above, so these arrays must keep the order Discount,
    // Price, Commission.
    QPushButton* const buttons[] = {page.BitBtn3, page.BitBtn4, page.BitBtn5};
    buttons[c.button]->click();
    EXPECT_EQ(messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{}) << c.what;
    const QStringList shown = ui.texts(UiEvent::Kind::ShowModal);
    EXPECT_EQ(shown.size(), c.message ? 0 : 1) << c.what;
    if (c.column) {
      EXPECT_EQ(windows().get<Tcomplemento>().titulo->text(), QString::fromUtf8(titles[c.button])) << c.what;
      EXPECT_DOUBLE_EQ(itemValue(item, QString::fromLatin1(c.column)).toDouble(), 12.5) << c.what;
      EXPECT_DOUBLE_EQ(page.grade->record(0).value(QString::fromLatin1(c.column)).toDouble(), 12.5) << c.what;
    }
  }
}

// A new price or discount changes what is to be paid, so existing instalments are put to the
// question first; a commission leaves them alone. The commission button reads the grid again even
// when the prompt was closed, the other two only after a change. A text that cannot be read fails
// before the question is asked. Where the price is not changed, it keeps the 10 of kItem.
TEST_F(OrderItems, ValuePromptsAndThePaymentPlan) {
  enum Button { Discount, Price, Commission };
  const struct {
    const char* what;
    Button button;
    std::optional<QString> value;  // nullopt: the prompt is closed
    std::optional<bool> keepPlan;  // the answer to the instalment question; nullopt: not asked
    bool reloaded;
    int instalmentsLeft;
    double stored;  // the item's value afterwards (it starts at 0)
  } cases[] = {
      {"discount closed", Discount, std::nullopt, std::nullopt, false, 2, 0},
      {"price closed", Price, std::nullopt, std::nullopt, false, 2, 10},
      {"commission closed", Commission, std::nullopt, std::nullopt, true, 2, 0},
      {"discount, plan kept", Discount, QStringLiteral("3"), true, false, 2, 0},
      {"price, plan dropped", Price, QStringLiteral("9,9"), false, true, 0, 9.9},
      {"commission leaves the plan", Commission, QStringLiteral("4"), std::nullopt, true, 2, 4},
      {"discount that cannot be read", Discount, QStringLiteral("1,,2"), std::nullopt, false, 2, 0},
  };
  const char* const columns[] = {"descontoitemautorizado", "valorautorizado", "comissao"};
  OrderItemsPage& page = open();
  for (const auto& c : cases) {
    // The page is opened once for all cases, so the rows of the previous case must go before new
    // ones are stored.
    TestDatabase::instance().empty({"pedido_venda_itens", "pedido_venda_formadepagamento"});
    const qint64 item = insertOrderItem(testDb(), {.order = order,
                                                   .more = merged(kItem, {{QStringLiteral("comissao"), 0.0}})});
    addInstalments(2);
    page.atualizarClick();
    // Stored after the grid was loaded, so the row count tells whether the click read it again: 2
    // rows if so, 1 if not.
    insertOrderItem(testDb(), {.order = order, .more = kItem});  // seen only by a reload
    answerPrompt(c.value);
    // The question asks whether to drop the plan, so keeping it means answering no.
    if (c.keepPlan)
      ui.answerQuestion(!*c.keepPlan);
    ui.clear();
    QPushButton* const buttons[] = {page.BitBtn3, page.BitBtn4, page.BitBtn5};
    buttons[c.button]->click();
    EXPECT_EQ(ui.texts(UiEvent::Kind::Question), c.keepPlan ? QStringList{kDropInstalments} : QStringList{}) << c.what;
    EXPECT_EQ(ui.texts(UiEvent::Kind::Error).size(), c.value == QStringLiteral("1,,2") ? 1 : 0) << c.what;
    EXPECT_EQ(page.grade->rowCount(), c.reloaded ? 2 : 1) << c.what;
    EXPECT_EQ(instalments(), c.instalmentsLeft) << c.what;
    EXPECT_DOUBLE_EQ(itemValue(item, QString::fromLatin1(columns[c.button])).toDouble(), c.stored) << c.what;
  }
  // The prompt offers the last value typed.
  EXPECT_EQ(windows().get<Tcomplemento>().valor->text(), QStringLiteral("1,,2"));
}

// Deleting needs a saved order and a confirmation naming the id and description of the item.
// Unlike adding an item, it neither asks about the instalments nor removes them.
TEST_F(OrderItems, ExcluirAsksAndKeepsThePaymentPlan) {
  OrderItemsPage& page = open();
  const qint64 first = insertOrderItem(testDb(), {.order = order, .more = kItem});
  const qint64 second = insertOrderItem(
      testDb(), {.order = order, .more = merged(kItem, {{QStringLiteral("descricao"), QStringLiteral("ARRUELA")}})});
  addInstalments(1);
  form().status->setText(QStringLiteral("Novo"));
  page.BitBtn10->click();
  EXPECT_EQ(messages(), QStringList{kSaveFirst});
  form().status->setText(QStringLiteral("Alterar"));

  page.atualizarClick();
  // The second item is chosen so that a deletion that simply took the first row would be noticed.
  select(page, second);
  const QString question = QStringLiteral("Deseja excluir Item %1  -  ARRUELA").arg(second);
  ui.answerQuestion(false);
  page.BitBtn10->click();
  EXPECT_EQ(items(), 2);
  ui.answerQuestion(true);
  // Double-clicking the grid is the other way to delete, and it must ask the same question as the
  // button.
  page.DBGrid1DblClick();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Question), (QStringList{question, question}));
  EXPECT_EQ(items(), 1);
  EXPECT_FALSE(itemValue(first, QStringLiteral("id")).isNull());
  EXPECT_EQ(instalments(), 1);
  EXPECT_EQ(page.grade->rowCount(), 1);
}

// The movement type selects the file, its related codes filter the lines, and one entry is
// proposed. A stored code is proposed again unless it is 0; otherwise the form's state decides.
// The bonus offers its single line with nothing selected, since neither state code is in the entry
// file.
TEST_F(OrderItems, CfopChoiceFromTheFileOfTheMovementType) {
  const auto write = [](const char* name, const QByteArray& content) {
    QFile file(QString::fromLatin1(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  };
  // The literal is split because D and A are hexadecimal digits and would be read as part of the
  // escape. 5949 is not among the related codes, so its line must not be offered.
  write("cfopsaida.txt", "5102 VENDA DE MERCADORIA\r\n6102 VENDA INTERESTADUAL\r\n5949 OUTRA SA\xcd" "DA\r\n"
                         "5405 VENDA COM ST\r\n");
  write("cfopentrada.txt", "1910 ENTRADA DE BONIFICA\xc7\xc3O\r\n");
  const QString sale1 = QStringLiteral("5102 VENDA DE MERCADORIA"), sale2 = QStringLiteral("6102 VENDA INTERESTADUAL"),
                sale3 = QStringLiteral("5405 VENDA COM ST");
  const struct {
    const char* what;
    const char* type;
    const char* uf;
    QVariant cfop;
    bool withFiles;
    QStringList entries;
    QString selected;
  } cases[] = {
      {"inside the state", "Venda", "SP", QVariant(), true, {sale1, sale2, sale3}, sale1},
      {"outside the state", "Venda", "RJ", QVariant(), true, {sale1, sale2, sale3}, sale2},
      {"a stored code", "Venda", "RJ", QStringLiteral("5405"), true, {sale1, sale2, sale3}, sale3},
      {"a stored zero", "Venda", "SP", QStringLiteral("0"), true, {sale1, sale2, sale3}, sale1},
      {"an entry type", "Bonificacao", "SP", QVariant(), true, {QStringLiteral("1910 ENTRADA DE BONIFICAÇÃO")}, QString()},
      {"no file", "Venda", "SP", QVariant(), false, {}, QString()},
  };
  OrderItemsPage& page = open();
  for (const auto& c : cases) {
    // The files are written once before the loop, so the case without a file has to stay the last
    // one.
    if (!c.withFiles)
      QFile::remove(QStringLiteral("cfopsaida.txt"));
    TestDatabase::instance().empty({"pedido_venda_itens"});
    const qint64 item = insertOrderItem(testDb(), {.order = order, .tipocfop = QString::fromLatin1(c.type),
                                                   .more = merged(kItem, {{QStringLiteral("cfop"), c.cfop}})});
    page.atualizarClick();
    // The proposal follows the state shown on the form at the moment of the click, so it is set
    // before BitBtn8.
    form().uf->setCurrentText(QString::fromLatin1(c.uf));
    ui.onShow(QStringLiteral("Tmaisitens"), [&](QDialog& d) {
      auto& choice = static_cast<Tmaisitens&>(d);
      choice.show();
      EXPECT_FALSE(choice.flg->isChecked());
      QStringList offered;
      for (int i = 0; i < choice.Cfop->count(); ++i)
        offered << choice.Cfop->itemText(i);
      EXPECT_EQ(offered, c.entries) << c.what;
      EXPECT_EQ(choice.Cfop->currentText(), c.selected) << c.what;
      choice.Button1->click();
      return choice.result();
    });
    ui.clear();
    page.BitBtn8->click();
    EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty()) << c.what;
    // The code is the first four characters of the chosen line. If nothing is selected, both sides
    // are empty.
    EXPECT_EQ(itemValue(item, QStringLiteral("cfop")).toString(), c.selected.left(4)) << c.what;
    EXPECT_EQ(page.grade->record(0).value(QStringLiteral("cfop")).toString(), c.selected.left(4)) << c.what;
  }

  // "Voltar" keeps the code; without the right nothing opens.
  TestDatabase::instance().empty({"pedido_venda_itens"});
  insertOrderItem(testDb(), {.order = order,
                             .more = merged(kItem, {{QStringLiteral("cfop"), QStringLiteral("5405")}})});
  page.atualizarClick();
  ui.onShow(QStringLiteral("Tmaisitens"), [](QDialog& d) {
    auto& choice = static_cast<Tmaisitens&>(d);
    choice.show();
    // A code other than the stored one is selected before Button2 is clicked, so an unwanted write
    // would show as 9999 instead of 5405.
    choice.Cfop->addItem(QStringLiteral("9999 NADA"));
    choice.Cfop->setCurrentIndex(choice.Cfop->count() - 1);
    choice.Button2->click();
    EXPECT_FALSE(choice.flg->isChecked());
    return choice.result();
  });
  page.BitBtn8->click();
  EXPECT_EQ(page.grade->record(0).value(QStringLiteral("cfop")).toString(), QStringLiteral("5405"));
  // This new order has no items either. The message about the missing right therefore also shows
  // that the right is checked before the item.
  OrderItemsPage& restricted = open(QString());
  restricted.BitBtn8->click();
  EXPECT_EQ(messages(), QStringList{kNoPermission});
  EXPECT_TRUE(ui.texts(UiEvent::Kind::ShowModal).isEmpty());
}

// Compares two users of the same CFOP dialog. The order form offers the file's lines with their
// trailing blanks, the product list offers them trimmed. The list must also pass the selected
// item's id and description on to the certificates window.
TEST_F(OrderItems, TheProductListSetsTrimmedCfopsAndHandsAnItemToItsCertificates) {
  QFile file(QStringLiteral("cfopsaida.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("5102 VENDA DE MERCADORIA   \r\n6102 VENDA INTERESTADUAL  \r\n");
  file.close();
  OrderItemsPage& page = open();
  // The product list takes the state from the stored order and locks it, so RJ has to be in the
  // table and not just on the form.
  testDb().prepare(QStringLiteral("UPDATE pedido_venda_cabecalho SET entrega_estado = 'RJ', status = 'N' WHERE id = :id"))
      .bind(QStringLiteral("id"), order)
      .exec();
  const qint64 item = insertOrderItem(
      testDb(), {.order = order, .more = merged(kItem, {{QStringLiteral("descricao"), QStringLiteral("PARAFUSO")}})});
  QStringList offered;
  ui.onShow(QStringLiteral("Tmaisitens"), [&](QDialog& d) {
    auto& choice = static_cast<Tmaisitens&>(d);
    choice.show();
    offered.clear();
    for (int i = 0; i < choice.Cfop->count(); ++i)
      offered << choice.Cfop->itemText(i);
    // The proposed entry is appended after the offered ones, so the last element of the list is
    // the selection.
    offered << choice.Cfop->currentText();
    choice.Button1->click();
    return choice.result();
  });
  // The order form lists the lines as read.
  page.atualizarClick();
  page.BitBtn8->click();
  EXPECT_EQ(offered.first(), QStringLiteral("5102 VENDA DE MERCADORIA   "));

  QStringList certificate;
  // Registered before the product list is shown, because the certificates open from within its
  // handler.
  ui.onShow(QStringLiteral("TLaudos"), [&](QDialog& d) {
    auto& laudos = static_cast<TLaudos&>(d);
    certificate = {laudos.codigo->text(), laudos.produto->text()};
    return 0;
  });
  ui.onShow(QStringLiteral("Tprodutos"), [&](QDialog& d) {
    auto& products = static_cast<Tprodutos&>(d);
    d.show();
    EXPECT_EQ(products.uf->currentText(), QStringLiteral("RJ"));
    EXPECT_FALSE(products.uf->isEnabled());
    EXPECT_EQ(products.grade->rowCount(), 1);
    products.DBGrid1->setCurrentIndex(products.grade->index(0, 0));
    products.BitBtn8->click();
    products.DBGrid1->setCurrentIndex(products.grade->index(0, 0));  // the grid was read again
    products.BitBtn1->click();
    return 0;
  });
  // Runs the handler above to its end, so the texts captured there can be compared afterwards.
  windows().get<Tprodutos>().showOrder(order);
  // Outside the company's state: the interstate code, from lines without their blanks.
  EXPECT_EQ(offered, (QStringList{QStringLiteral("5102 VENDA DE MERCADORIA"), QStringLiteral("6102 VENDA INTERESTADUAL"),
                                  QStringLiteral("6102 VENDA INTERESTADUAL")}));
  EXPECT_EQ(itemValue(item, QStringLiteral("cfop")).toString(), QStringLiteral("6102"));
  EXPECT_EQ(certificate, (QStringList{QString::number(item), QStringLiteral("PARAFUSO")}));
}

// Confirming the dialog with nothing to choose from must not overwrite a stored code. Two ways
// lead there: the file is missing, or its only line, 2102, is not among the type's related codes.
TEST_F(OrderItems, TheProductListsOkWithoutAnEntryKeepsTheItemsCfop) {
  OrderItemsPage& page = open();
  // A bonus is an entry type, which is why the cases vary cfopentrada.txt.
  const qint64 item = insertOrderItem(testDb(), {.order = order, .tipocfop = QStringLiteral("Bonificacao"),
                                                 .more = merged(kItem, {{QStringLiteral("cfop"), QStringLiteral("5910")}})});
  page.atualizarClick();
  ui.onShow(QStringLiteral("Tmaisitens"), [](QDialog& d) {
    auto& choice = static_cast<Tmaisitens&>(d);
    choice.show();
    choice.Button1->click();
    return choice.result();
  });
  ui.onShow(QStringLiteral("Tprodutos"), [](QDialog& d) {
    auto& products = static_cast<Tprodutos&>(d);
    d.show();
    products.DBGrid1->setCurrentIndex(products.grade->index(0, 0));
    products.BitBtn8->click();
    return 0;
  });
  struct Case {
    const char* what;
    QByteArray file;  // cfopentrada.txt, none when empty
  } cases[] = {{"no file", {}}, {"no entry of the type", "2102 COMPRA INTERESTADUAL\r\n"}};
  for (const Case& c : cases) {
    // Removed in each round, so that the case without a file does not find one from before.
    QFile::remove(QStringLiteral("cfopentrada.txt"));
    if (!c.file.isEmpty()) {
      QFile file(QStringLiteral("cfopentrada.txt"));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.file);
    }
    windows().get<Tprodutos>().showOrder(order);
    EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty()) << c.what;
    EXPECT_EQ(itemValue(item, QStringLiteral("cfop")).toString(), QStringLiteral("5910")) << c.what;
  }
}

// Without 1539 the button gives the message, opens no dialog and leaves the stored 5102. With the
// right but no items the dialog opens and can be confirmed, without an error and without creating
// an item.
TEST_F(OrderItems, TheProductListsMaisNeedsItsRightAndActsOnNoItemOfAnEmptyOrder) {
  struct Case {
    const char* what;
    QString codes;
    bool withItem;
    QStringList messages;
    bool choiceShown;
  } cases[] = {{"without 1539", QStringLiteral("132813291368"), true, {kNoPermission}, false},
               {"an order without items", kItemRights, false, {}, true}};
  for (const Case& c : cases) {
    TestDatabase::instance().empty({"pedido_venda_itens"});
    // The returned page is not needed. The call is made for the session's rights and for the new
    // order that the product list will show.
    open(c.codes);
    const qint64 item = c.withItem ? insertOrderItem(testDb(), {.order = order,
                                                                .more = merged(kItem, {{QStringLiteral("cfop"), QStringLiteral("5102")}})})
                                   : 0;
    bool shown = false;
    ui.onShow(QStringLiteral("Tmaisitens"), [&](QDialog& d) {
      auto& choice = static_cast<Tmaisitens&>(d);
      shown = true;
      choice.show();
      choice.Button1->click();
      return choice.result();
    });
    // -1 is not a possible row count, so it would reveal that the product list was never shown.
    int rows = -1;
    ui.onShow(QStringLiteral("Tprodutos"), [&](QDialog& d) {
      auto& products = static_cast<Tprodutos&>(d);
      d.show();
      // In an empty grid this index is invalid, so no row is current when the button is clicked.
      products.DBGrid1->setCurrentIndex(products.grade->index(0, 0));
      products.BitBtn8->click();
      rows = products.grade->rowCount();
      return 0;
    });
    ui.clear();
    windows().get<Tprodutos>().showOrder(order);
    EXPECT_EQ(messages(), c.messages) << c.what;
    EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty()) << c.what;
    EXPECT_EQ(shown, c.choiceShown) << c.what;
    EXPECT_EQ(rows, c.withItem ? 1 : 0) << c.what;
    if (c.withItem) {
      EXPECT_EQ(itemValue(item, QStringLiteral("cfop")).toString(), QStringLiteral("5102")) << c.what;
    }
  }
}

// A number that cannot be read is reported and stops the action before anything is written. The
// instalment must survive, which shows that the fields are read before the plan is dropped.
TEST_F(OrderItems, NumbersThatCannotBeReadWriteNothing) {
  OrderItemsPage& page = open();
  addInstalments(1);
  enter(page, QString::number(kScrew), QStringLiteral("1,,2"), QStringLiteral("Venda"));
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error).size(), 1);  // the totals of the entry
  page.BitBtn2->click();
  // The count is cumulative: one error from typing the quantity, which already works out the
  // totals, and one from the click.
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error).size(), 2);
  page.qtd->setText(QStringLiteral("2"));
  page.ps->setText(QStringLiteral("3,,5"));
  // Typing the faulty price can report an error of its own. It is cleared so that the click alone
  // is counted.
  ui.clear();
  page.BitBtn2->click();  // the requested price is read before the plan is touched
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error).size(), 1);
  EXPECT_EQ(items(), 0);
  EXPECT_EQ(instalments(), 1);

  // An empty commission percentage cannot be checked either.
  OrderItemsPage& required = open(kItemRights, QStringLiteral("S"));
  // This product's commission is null, which leaves the field empty. Empty is not taken as 0 here:
  // instead of asking for a percentage, the click reports an error.
  enter(required, QString::number(kNullCommission), QStringLiteral("1"), QStringLiteral("Venda"));
  EXPECT_EQ(required.comissao->text(), QString());
  required.BitBtn2->click();
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error).size(), 1);
  EXPECT_EQ(items(), 0);
  // The form stays usable.
  enter(required, QString::number(kScrew), QStringLiteral("2"), QStringLiteral("Venda"));
  // The product's own 2,5 satisfies the requirement, so no prompt has to be answered here.
  required.BitBtn2->click();
  EXPECT_EQ(items(), 1);
}

// Without the right to all types, Industrializacao and Transferencia are left out. Venda is
// preselected for the limited session only because it then comes first.
TEST_F(OrderItems, ItemTypesFollowTheirRight) {
  const auto offered = [](OrderItemsPage& page) {
    QStringList types;
    for (int i = 0; i < page.tipoitem->count(); ++i)
      types << page.tipoitem->itemText(i);
    return types;
  };
  OrderItemsPage& all = open();
  // Checked before the next open(), which starts another session with fewer rights.
  EXPECT_EQ(offered(all), (QStringList{"Industrializacao", "Venda", "Bonificacao", "Remessa", "Transferencia"}));
  EXPECT_EQ(all.tipoitem->currentIndex(), 0);
  OrderItemsPage& limited = open(QString());
  EXPECT_EQ(offered(limited), (QStringList{"Venda", "Bonificacao", "Remessa"}));
  EXPECT_EQ(limited.tipoitem->currentText(), QStringLiteral("Venda"));
}

// The user agrees to lose the instalments, but the insert then fails. Dropping them and adding the
// item must therefore take effect together or not at all.
TEST_F(OrderItems, AnItemThatCannotBeWrittenKeepsTheInstalmentsItsQuestionWouldDrop) {
  OrderItemsPage& page = open();
  addInstalments(2);
  QSqlQuery trigger(testDb().connection());
  // The trigger makes the database itself reject the insert, so the failure comes after the form's
  // own checks have passed.
  ASSERT_TRUE(trigger.exec(QStringLiteral("CREATE TRIGGER item_refused BEFORE INSERT ON pedido_venda_itens FOR EACH ROW"
                                          " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'item refused'")));
  enter(page, QString::number(kScrew), QStringLiteral("3"), QStringLiteral("Venda"));
  ui.answerQuestion(true);
  page.BitBtn2->click();
  // Dropped before the results are compared, so that the trigger does not stay behind and refuse
  // the items of later tests.
  ASSERT_TRUE(trigger.exec(QStringLiteral("DROP TRIGGER item_refused")));
  EXPECT_EQ(ui.texts(UiEvent::Kind::Error).size(), 1);
  EXPECT_EQ(items(), 0);
  EXPECT_EQ(instalments(), 2);
}

}  // namespace
