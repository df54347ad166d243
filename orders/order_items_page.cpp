/*
 * Runs the items page of the order form: entering an item, changing the discount, price,
 * commission or CFOP of the selected one, deleting it, and showing the totals. A product code
 * fills in the description, price and commission, and "&Incluir" checks them before inserting.
 * Item inserts, value changes and deletions go through the form's writeToOrder, after which
 * atualizarClick reads the grid again and derives the totals from it. prepareForShow must run
 * before items are entered, as it fills the types and the rule on mandatory commission. The three
 * value buttons share changeSelectedItem and differ only in their ValuePrompt.
 */
#include "orders/order_items_page.h"

#include "orders/cadastro.h"
#include "orders/cfop_choice.h"
#include "orders/complemento.h"
#include "orders/instalment_sql.h"
#include "orders/item_rules.h"
#include "orders/order_items_sql.h"
#include "platform/ui.h"
#include "shared/core/config.h"
#include "shared/core/config_codes.h"
#include "shared/core/field_text.h"
#include "shared/core/guarded.h"
#include "shared/core/input_rules.h"
#include "shared/core/module_db.h"
#include "shared/core/numbers.h"
#include "shared/core/permission_codes.h"
#include "shared/core/permissions.h"
#include "shared/core/text.h"
#include "shared/core/widgets.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/formatted_query_model.h"
#include "shared/ui/lookup/pesquisaprodutoeinsumo.h"
#include "shared/ui/lookup/pick.h"
#include "shared/ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QVBoxLayout>

// What sets "&Desconto", "&Preço Venda" and "&Comissão" apart.
struct ValuePrompt {
  // Checked on each click, not when the page is built.
  int permission;
  // Decides which message wins when the user lacks the permission and has no item selected either.
  bool permissionBeforeSelection;
  QString title;
  // A new price or discount changes what the payment plan was built on.
  bool dropsInstalments;
  // Whether the grid is read again even though the user left the prompt without confirming.
  bool reloadsWhenCancelled;
  // Writes the entered value to the item; it runs inside writeToOrder, on the Db passed in.
  void (*store)(const Db&, qint64 itemId, double value);
};

namespace {


const QString kSaveFirst = QStringLiteral("Salvar pedido antes de continuar !!");
const QString kNoItem = QStringLiteral("Item não selecionado !!");
const QString kSale = QStringLiteral("Venda");

// With no row selected and no permission, this prompt answers with the missing permission, while
// the price and commission prompts answer that no item is selected.
const ValuePrompt kDiscount{.permission = permission::kItemDiscount,
                            .permissionBeforeSelection = true,
                            .title = QStringLiteral("Desconto R$ - valor"),
                            .dropsInstalments = true,
                            .reloadsWhenCancelled = false,
                            .store = &setAuthorisedDiscount};
const ValuePrompt kPrice{.permission = permission::kItemPrice,
                         .permissionBeforeSelection = false,
                         .title = QStringLiteral("Preço de venda"),
                         .dropsInstalments = true,
                         .reloadsWhenCancelled = false,
                         .store = &setAuthorisedPrice};
// The plan is kept, since a commission does not alter what the client pays.
const ValuePrompt kCommission{.permission = permission::kItemCommission,
                              .permissionBeforeSelection = false,
                              .title = QStringLiteral("Comissão Representante % - porcentagem"),
                              .dropsInstalments = false,
                              .reloadsWhenCancelled = true,
                              .store = &setItemCommission};

// Reads the permissions of the current session at each call, so nothing is cached in the page.
bool permitted(int code) { return hasPermission(windows().session().login.permi, code); }


// Limits what can be typed to ten characters of digits and comma; whether the text is a usable
// number is settled only when it is read.
QLineEdit* numberEdit(QWidget* parent, const char* name) {
  auto* edit = named<QLineEdit>(parent, name);
  edit->setMaxLength(10);
  digitsAndComma(edit);
  return edit;
}

}  // namespace

// Columns are found by name, so their order in the query does not matter. A name that is absent
// gives index -1, which setHeaderData refuses without harm to the other titles. The grid must
// already hold its query, because the names come from its record.
void applyItemTitles(QSqlQueryModel& grade) {
  const std::pair<const char*, const char*> titles[] = {
      {"tipocfop", "Tipo"},
      {"descricao", "Descrição"},
      {"qtd", "Qtd"},
      {"valorautorizado", "Valor Aut."},
      {"descontoitemautorizado", "Desc. Aut."},
      {"total", "Total Aut."},
      {"valorsolicitado", "Valor Soli."},
      {"descontoitemsolicitado", "Desc. Solic."},
      {"totalsolicitado", "Total Soli."}};
  for (const auto& [column, title] : titles)
    grade.setHeaderData(grade.record().indexOf(QString::fromLatin1(column)), Qt::Horizontal, QString::fromUtf8(title));
}

// The page keeps a reference to the form, not a copy, so the form must outlive it. The connections
// are made last, when the widgets their handlers use exist.
OrderItemsPage::OrderItemsPage(Tcadastro& form, QWidget* parent)
    : QWidget(parent),
      produto(named<QLineEdit>(this, "produto")),
      Button4(named<QPushButton>(this, "Button4", QStringLiteral("..."))),
      dproduto(named<QLabel>(this, "dproduto")),
      qtd(numberEdit(this, "qtd")),
      valorunitario(named<QLabel>(this, "valorunitario", QStringLiteral("0"))),
      valortotal(named<QLabel>(this, "valortotal", QStringLiteral("0"))),
      ps(numberEdit(this, "ps")),
      ds(numberEdit(this, "ds")),
      comissao(named<QLabel>(this, "comissao")),
      ts(named<QLabel>(this, "ts")),
      tipoitem(named<QComboBox>(this, "tipoitem")),
      BitBtn2(named<QPushButton>(this, "BitBtn2", QStringLiteral("&Incluir"))),
      BitBtn3(named<QPushButton>(this, "BitBtn3", QStringLiteral("&Desconto"))),
      BitBtn4(named<QPushButton>(this, "BitBtn4", QStringLiteral("&Preço Venda"))),
      BitBtn5(named<QPushButton>(this, "BitBtn5", QStringLiteral("&Comissão"))),
      BitBtn8(named<QPushButton>(this, "BitBtn8", QStringLiteral("Mais"))),
      BitBtn10(named<QPushButton>(this, "BitBtn10", QStringLiteral("Excluir"))),
      atualizar(named<QPushButton>(this, "atualizar", QStringLiteral("&Atualizar"))),
      DBGrid1(named<DataGrid>(this, "DBGrid1")),
      grade(named<FormattedQueryModel>(this, "grade", itemCellText)),
      TOTAL(named<QLabel>(this, "TOTAL")),
      TOTALS(named<QLabel>(this, "TOTALS")),
      form_(form) {
  produto->setMaxLength(60);
  digitsOnly(produto);
  // Enter in an entry field must not press a button behind the user's back.
  for (QPushButton* button : {Button4, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn8, BitBtn10, atualizar})
    button->setAutoDefault(false);
  // The grid shows the same model that the totals and the selection are read from.
  DBGrid1->setModel(grade);
  buildLayout();

  on(produto, &QLineEdit::textChanged, this, &OrderItemsPage::produtoChange);
  for (QLineEdit* edit : {qtd, ps, ds})
    on(edit, &QLineEdit::textChanged, this, &OrderItemsPage::qtdChange);
  on(Button4, &QPushButton::clicked, this, &OrderItemsPage::Button4Click);
  on(BitBtn2, &QPushButton::clicked, this, &OrderItemsPage::BitBtn2Click);
  on(BitBtn3, &QPushButton::clicked, this, &OrderItemsPage::BitBtn3Click);
  on(BitBtn4, &QPushButton::clicked, this, &OrderItemsPage::BitBtn4Click);
  on(BitBtn5, &QPushButton::clicked, this, &OrderItemsPage::BitBtn5Click);
  on(BitBtn8, &QPushButton::clicked, this, &OrderItemsPage::BitBtn8Click);
  on(BitBtn10, &QPushButton::clicked, this, &OrderItemsPage::BitBtn10Click);
  on(DBGrid1, &DataGrid::doubleClicked, this, &OrderItemsPage::DBGrid1DblClick);
  on(atualizar, &QPushButton::clicked, this, &OrderItemsPage::atualizarClick);
}

void OrderItemsPage::buildLayout() {
  auto* entry = new QGridLayout;
  // Each logical column takes two grid columns, one for the caption and one for the field: column
  // 2 lands in grid columns 4 and 5.
  const auto add = [&](int row, int column, const QString& caption, QWidget* widget) {
    entry->addWidget(new QLabel(caption, this), row, column * 2);
    entry->addWidget(widget, row, column * 2 + 1);
  };
  auto* productRow = new QHBoxLayout;
  productRow->addWidget(produto);
  productRow->addWidget(Button4);
  productRow->addWidget(dproduto, 1);
  entry->addWidget(new QLabel(QStringLiteral("Produto"), this), 0, 0);
  // Spans grid columns 1 to 5, so the product row reaches as far as the three pairs below it.
  entry->addLayout(productRow, 0, 1, 1, 5);
  add(1, 0, QStringLiteral("Qtd"), qtd);
  add(1, 1, QStringLiteral("Valor unitario"), valorunitario);
  add(1, 2, QStringLiteral("Valor Total"), valortotal);
  add(2, 0, QStringLiteral("P. Solicitado"), ps);
  add(2, 1, QStringLiteral("Desc. Solicitado"), ds);
  add(2, 2, QStringLiteral("Valor solicitado"), ts);
  add(3, 0, QStringLiteral("% comissão"), comissao);
  add(3, 1, QStringLiteral("Tipo Item"), tipoitem);

  // Column 6 holds no widget; it takes up the spare width so that the fields stay together on the
  // left.
  entry->setColumnStretch(6, 1);
  for (QLineEdit* edit : {produto, qtd, ps, ds})
    edit->setFixedWidth(140);
  Button4->setFixedWidth(32);
  tipoitem->setMinimumContentsLength(16);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn8, BitBtn10})
    buttons->addWidget(button);
  buttons->addWidget(new QLabel(QStringLiteral("Duplo click no item para exclusão"), this));
  buttons->addStretch();
  buttons->addWidget(atualizar);

  auto* totals = new QHBoxLayout;
  totals->addStretch();
  totals->addWidget(new QLabel(QStringLiteral("Total Autorizado:"), this));
  totals->addWidget(TOTAL);
  totals->addSpacing(24);
  totals->addWidget(new QLabel(QStringLiteral("Total Solicitado:"), this));
  totals->addWidget(TOTALS);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(entry);
  layout->addLayout(buttons);
  layout->addWidget(DBGrid1, 1);
  layout->addLayout(totals);
}

// Sets up what depends on the user and the configuration. Without the permission for all movement
// types, only the four basic ones are offered, and only those that the database lists too.
void OrderItemsPage::prepareForShow() {
  static const QStringList basicTypes = {kSale, QStringLiteral("Bonificacao"), QStringLiteral("Doacao"),
                                         QStringLiteral("Remessa")};
  const bool allTypes = permitted(permission::kAllMovementTypes);
  // Emptied first, so that showing the page again does not list the types twice.
  tipoitem->clear();
  for (const QString& type : orderMovementTypes(moduleDb()))
    if (allTypes || basicTypes.contains(type))
      tipoitem->addItem(type);
  // Only the first character counts, and it must be a capital S: "Sim" switches the rule on, "sim"
  // does not.
  commissionRequired_ = readConfig(moduleDb(), config::kItemCommissionRequired).left(1) == QStringLiteral("S");
}

// The grid is read again after every change, so the totals are never summed by hand.
void OrderItemsPage::atualizarClick() {
  // Lets go of the previous result before the new query is run.
  grade->clear();
  SqlQuery rows = itemRows(moduleDb(), form_.orderId());
  grade->setQuery(std::move(rows.result()));
  // The model may load a large result in portions, and rowCount counts only what is loaded.
  // Without this loop the totals and the type checks could miss the later rows.
  while (grade->canFetchMore())
    grade->fetchMore();
  applyItemTitles(*grade);
  // Hidden but still in the model, because BitBtn8Click reads the item's cfop from the selected
  // row.
  DBGrid1->setColumnHidden(grade->record().indexOf(QStringLiteral("cfop")), true);
  // Selects the first row, so after a reload the buttons act on that one and not on the row chosen
  // before.
  if (grade->rowCount() > 0)
    DBGrid1->setCurrentIndex(grade->index(0, 0));

  std::vector<ItemFigures> figures;
  for (int row = 0; row < grade->rowCount(); ++row) {
    const QSqlRecord item = grade->record(row);
    // Null totals become 0 here. For the requested total this makes itemTotals fall back on the
    // authorised one.
    figures.push_back({item.value(QStringLiteral("tipocfop")).toString(), item.value(QStringLiteral("total")).toDouble(),
                       item.value(QStringLiteral("totalsolicitado")).toDouble()});
  }
  const ItemTotals totals = itemTotals(figures);
  authorisedTotal_ = totals.authorised;
  requestedTotal_ = totals.requested;
  salesTotal_ = totals.sales;
  TOTAL->setText(formatMoney(authorisedTotal_));
  TOTALS->setText(formatMoney(requestedTotal_));
}

// Reloads before reading, so the type rules judge the rows now in the database and not an older
// grid. The list has one entry per item, duplicates included, in grid order. The reload also moves
// the selection to the first row.
QStringList OrderItemsPage::reloadedItemTypes() {
  atualizarClick();
  QStringList types;
  for (int row = 0; row < grade->rowCount(); ++row)
    types << grade->record(row).value(QStringLiteral("tipocfop")).toString();
  return types;
}

// Without a current row the answer is an invalid QVariant, which turns into an empty text or a
// null id.
QVariant OrderItemsPage::selectedValue(const char* column) const {
  const QModelIndex current = DBGrid1->currentIndex();
  return current.isValid() ? grade->record(current.row()).value(QString::fromLatin1(column)) : QVariant();
}

// The absence of a selection is passed on as nullopt, so that no caller takes 0 for an item id.
std::optional<qint64> OrderItemsPage::selectedItemId() const {
  const QVariant id = selectedValue("id");
  return id.isNull() ? std::nullopt : std::optional<qint64>(id.toLongLong());
}

// The common path for writes that may cost the order its payment plan. It answers false only when
// the user chooses to keep the plan; then nothing has been written, and the callers skip the
// reload.
bool OrderItemsPage::changeItems(bool dropsInstalments, const std::function<void(const Db&)>& change) {
  const qint64 order = form_.orderId();
  // Looks for instalments only when the change affects them, so a commission change asks no
  // question.
  const bool drop = dropsInstalments && hasInstalments(moduleDb(), order);
  if (drop && !ui().question(QStringLiteral("Exitem formas de pagamento elas serão perdidas deseja continuar ?"), QString()))
    return false;
  // The instalments go only with a change that is written.
  form_.writeToOrder([&](const Db& db) {
    // Runs in the same callback and on the same Db as the change itself.
    if (drop)
      deleteInstalments(db, order);
    change(db);
  });
  return true;
}

// A product that cannot be read (unknown, inactive, a database error) leaves the
// description empty, which "&Incluir" refuses; so every error is swallowed here.
void OrderItemsPage::produtoChange() {
  // Emptied before the lookup, so a failed search cannot leave the previous product's description
  // beside the new code.
  dproduto->clear();
  valorunitario->setText(QStringLiteral("0"));
  valortotal->setText(QStringLiteral("0"));
  try {
    const QString text = trimBlanks(produto->text());
    const std::optional<QSqlRecord> product = orderableProduct(moduleDb(), text);
    // Leaves the description empty and the price at 0, as set above.
    if (!product)
      return;
    dproduto->setText(product->value(QStringLiteral("descricao")).toString());
    valorunitario->setText(fieldText(product->value(QStringLiteral("pvenda"))));
    valortotal->setText(floatText(readTypedNumber(valorunitario->text()) * readTypedNumber(qtd->text())));
    comissao->setText(fieldText(product->value(QStringLiteral("comissaovendedor"))));
    {
      // The totals are recomputed below, inside this handler's silence.
      const QSignalBlocker blockDiscount(ds);
      const QSignalBlocker blockPrice(ps);
      ds->setText(QStringLiteral("0"));
      ps->setText(QStringLiteral("0"));
    }
    // Called once by hand after both fields are back at 0, in place of the two signals held off
    // above.
    qtdChange();
    // The representative's own rate for this product replaces the general one. It is looked up
    // last, so if that fails the description, the price and the product's own rate are already in
    // place.
    const auto own = representativeCommission(moduleDb(), text.toLongLong(), trimBlanks(form_.fornecedor->text()));
    if (own)
      comissao->setText(fieldText(*own));
  } catch (const std::exception&) {
  }
}

// The discount applies to the whole line, not to each unit. With quantity 3, unit price 10,
// requested price 9 and discount 2, the total is 30 and the requested total 9 x 3 - 2 = 25.
void OrderItemsPage::qtdChange() {
  const double quantity = readTypedNumber(qtd->text());
  valortotal->setText(floatText(readTypedNumber(valorunitario->text()) * quantity));
  ts->setText(floatText(readTypedNumber(ps->text()) * quantity - readTypedNumber(ds->text())));
}

void OrderItemsPage::Button4Click() {
  // The lookup window comes from the registry, so its tipo is set again before each use.
  TPesquisaprodutoeinsumo& lookup = windows().get<TPesquisaprodutoeinsumo>();
  lookup.tipo->setText(QStringLiteral("xxxx"));
  pickInto(lookup, *produto);
}

// Checks run in order and stop at the first refusal with its message: saved order, product,
// quantity, item type, commission. Only then is the item put together and inserted.
void OrderItemsPage::BitBtn2Click() {
  // An unsaved order cannot take items yet, as each item is stored with the order's id.
  if (form_.isNew()) {
    ui().message(kSaveFirst);
    return;
  }
  // The description, not the typed code, proves that the product was found, since produtoChange
  // fills it only after a successful lookup.
  if (trimBlanks(dproduto->text()).isEmpty()) {
    ui().message(QStringLiteral("Produto não selecionado !!"));
    return;
  }
  if (readTypedNumber(qtd->text()) == 0) {
    ui().message(QStringLiteral("Quantidade não informada !!"));
    return;
  }
  // Read once, so the type that passes the rules is the type that is stored.
  const QString type = tipoitem->currentText();
  // Nothing is written before the last check, so one reading serves every type rule.
  const QStringList existing = reloadedItemTypes();
  if (const auto refusal = transferRefusal(type, existing)) {
    ui().message(*refusal);
    return;
  }
  // Read without the "0" in front: an empty percentage is an error, not 0.
  if (type == kSale && commissionRequired_ && parseNumber(comissao->text()) == 0) {
    // Asked only for a sale whose commission reads as 0 while the configuration demands one.
    const std::optional<QString> answer =
        ui().input(QStringLiteral("Informe comissão"),
                   QStringLiteral("Falta informar a porcentagem da comissão, Informe abaixo."), QString());
    if (const auto refusal = commissionAnswerRefusal(answer)) {
      ui().message(*refusal);
      return;
    }
    // The accepted answer goes into the label, which is where the new item takes its commission
    // from.
    comissao->setText(*answer);
  }
  if (const auto refusal = shipmentRefusal(type, existing)) {
    ui().message(*refusal);
    return;
  }
  // Every number is read before anything is written, so an unreadable one writes nothing.
  const NewItem item{.order = form_.orderId(),
                     .product = trimBlanks(produto->text()).toLongLong(),
                     .description = dproduto->text(),
                     .type = type,
                     .quantity = readTypedNumber(qtd->text()),
                     .listPrice = readTypedNumber(valorunitario->text()),
                     .requestedPrice = readTypedNumber(ps->text()),
                     .requestedDiscount = readTypedNumber(ds->text()),
                     .commission = readTypedNumber(comissao->text())};
  // A new item changes the order's value, so an existing plan is given up after the question. If
  // the user declines, the grid is still current and needs no reload.
  if (changeItems(true, [&](const Db& db) { insertItem(db, item); }))
    atualizarClick();
}

// Runs the three value buttons: checks, prompt, write, reload. The ValuePrompt supplies the
// permission, the title and the function that stores the value.
void OrderItemsPage::changeSelectedItem(const ValuePrompt& prompt) {
  const auto denied = [&] { return !permitted(prompt.permission); };
  // Taken before the prompt opens, so the value goes to the row selected when the button was
  // pressed.
  const std::optional<qint64> item = selectedItemId();
  std::optional<QString> refusal;
  // The first reason that applies is the one shown. An unsaved order comes first for the three
  // prompts; the permission is tested either before or after the selection.
  if (form_.isNew())
    refusal = kSaveFirst;
  else if (prompt.permissionBeforeSelection && denied())
    refusal = kNoPermission;
  else if (!item)
    refusal = kNoItem;
  else if (!prompt.permissionBeforeSelection && denied())
    refusal = kNoPermission;
  if (refusal) {
    ui().message(*refusal);
    return;
  }

  Tcomplemento& dialog = windows().get<Tcomplemento>();
  dialog.titulo->setText(prompt.title);
  ui().showModal(dialog);
  // The dialog reports only through its flag and its text; the writing is done here.
  const bool confirmed = dialog.flg->isChecked();
  if (!confirmed && !prompt.reloadsWhenCancelled)
    return;
  if (confirmed) {
    // Read before changeItems, so text that is no number stops the action before the user is asked
    // to give up the payment plan.
    const double value = readTypedNumber(dialog.valor->text());
    if (!changeItems(prompt.dropsInstalments, [&](const Db& db) { prompt.store(db, *item, value); }))
      return;
  }
  atualizarClick();
}

void OrderItemsPage::BitBtn3Click() { changeSelectedItem(kDiscount); }

void OrderItemsPage::BitBtn4Click() { changeSelectedItem(kPrice); }

void OrderItemsPage::BitBtn5Click() { changeSelectedItem(kCommission); }

void OrderItemsPage::BitBtn8Click() {
  if (!permitted(permission::kExtraItemData)) {
    ui().message(kNoPermission);
    return;
  }
  // The item id is passed as an optional and may be empty, since the selection is not checked
  // here. The state comes from the form's uf field as currently shown.
  chooseItemCfop({selectedItemId(), selectedValue("tipocfop").toString(), selectedValue("cfop").toString(),
                  form_.uf->currentText()});
  // Reloads whatever the outcome of the choice, which is not reported back here.
  atualizarClick();
}

void OrderItemsPage::BitBtn10Click() {
  if (form_.isNew()) {
    ui().message(kSaveFirst);
    return;
  }
  const std::optional<qint64> item = selectedItemId();
  // Without a selected row it ends without a message, unlike the value buttons.
  if (!item)
    return;
  // Names both id and description, for example "Deseja excluir Item 17  -  Parafuso", so the user
  // can see which row is about to go.
  const QString question = QStringLiteral("Deseja excluir Item ") + QString::number(*item) + QStringLiteral("  -  ") +
                           selectedValue("descricao").toString();
  if (!ui().question(question, QString()))
    return;
  // The id was read before the question, so what is deleted is the item that was named in it.
  form_.writeToOrder([&](const Db& db) { deleteItem(db, *item); });
  atualizarClick();
}

// Takes the same path as "Excluir", so a double click also asks before it deletes.
void OrderItemsPage::DBGrid1DblClick() { BitBtn10Click(); }
