/*
 * Runs the dialog that turns the commission of selected orders into a plan of instalments.
 * generateFor stores the selection, clears the fields and shows the window, whose show event loads
 * the orders through Button1Click. The total goes into partvalor, from which Button5Click fills
 * gridparcela; a double click copies a row to the editing fields and Button6Click writes it back.
 * The widgets hold the state: the confirm reads plan, accounts and documents from them, so the
 * cells' text is what gets stored. computedTotal_ keeps the queried figure apart from edits to
 * partvalor.
 */
#include "commission/geracomissao.h"

#include "commission/commission_sql.h"
#include "commission/commission_totals.h"
#include "commission/instalment_plan.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "shared/core/config.h"
#include "shared/core/config_codes.h"
#include "shared/core/dates.h"
#include "shared/core/errors.h"
#include "shared/core/guarded.h"
#include "shared/core/input_rules.h"
#include "shared/core/module_db.h"
#include "shared/core/numbers.h"
#include "shared/core/widgets.h"
#include "shared/domain/accounts_sql.h"
#include "shared/ui/account_field.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/form_controls.h"
#include "shared/ui/lookup/pesquisacentrodecusto.h"
#include "shared/ui/lookup/pesquisaplanodecontas.h"
#include "shared/ui/lookup/pick.h"
#include "shared/ui/module_routes.h"
#include "shared/core/wait_panel.h"
#include "shared/ui/window_registry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Dates live in the instalment grid as text and are parsed back from it. writeBatch spells out the
// same pattern when it reads them, so the two must change together.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

QLabel* caption(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

QLineEdit* edit(QWidget* parent, const char* name, const char* hint = nullptr) {
  auto* e = named<QLineEdit>(parent, name);
  if (hint)
    e->setToolTip(QString::fromUtf8(hint));
  return e;
}

// Takes away in-place editing, so that a planned row changes only through the fields below the
// grid and Button6Click.
QTableWidgetItem* cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

}  // namespace

TgeraComissao::TgeraComissao(QWidget* parent)
    : QDialog(parent), dv(datePicker(this, "dv")), DBGrid1(named<DataGrid>(this, "DBGrid1")),
      pedidos(named<QSqlQueryModel>(this, "pedidos")), tv(named<QLabel>(this, "tv")), cnota(named<QLabel>(this, "cnota")),
      Panel3(new WaitPanel(this, "Panel3", QStringLiteral("Aguarde Baixando arquivo ..."))),
      Button1(named<QPushButton>(this, "Button1", QStringLiteral("Atualizar"))),
      Button8(named<QPushButton>(this, "Button8", QStringLiteral("Confirma"))),
      Button2(named<QPushButton>(this, "Button2", QStringLiteral("Voltar"))) {
  setObjectName(QStringLiteral("geraComissao"));
  setWindowTitle(QStringLiteral("Gerar lançamento a pagar de Comissão "));
  resize(1100, 680);
  cnota->hide();
  DBGrid1->setModel(pedidos);
  QFont big = tv->font();
  big.setBold(true);
  tv->setFont(big);

  auto* base = new QHBoxLayout;
  base->addWidget(caption(this, "Data Base"));
  base->addWidget(dv);
  base->addStretch();
  base->addWidget(tv);
  auto* lower = new QHBoxLayout;
  // The builders create the widgets that the constructor's initialiser list leaves unset, so
  // nothing may use those pointers before this point.
  lower->addWidget(buildInstalments(), 1);
  auto* right = new QVBoxLayout;
  right->addWidget(buildAccounts());
  right->addWidget(buildDocuments());
  lower->addLayout(right, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {Button1, Button8, Button2})
    buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(base);
  layout->addWidget(DBGrid1, 1);
  layout->addLayout(lower);
  layout->addLayout(buttons);
  withoutDefaultButtons(this);
  // Comes after the builders because it connects the widgets they create.
  connectControls();
}

// Creates the plan's inputs, its grid and the editing fields under it, all as children of the
// group box. The grid starts with no rows; Button5Click adds them.
QWidget* TgeraComissao::buildInstalments() {
  auto* box = named<QGroupBox>(this, "GroupBox1", QStringLiteral("Parcelas a Pagar"));
  partqtd = edit(box, "partqtd", "Informe o numero de parcelas a serem geradas");
  partvalor = edit(box, "partvalor", "Informe o valor total das conta a ser dividida pelo numero de parcelas");
  dias = edit(box, "dias", "Informe o numero de dias entre as parcelas");
  digitsOnly(partqtd);
  digitsAndComma(partvalor);
  digitsOnly(dias);
  Button5 = named<QPushButton>(box, "Button5", QStringLiteral("Gerar"));
  Button9 = named<QPushButton>(box, "Button9", QStringLiteral("Limpar"));
  gridparcela = named<QTableWidget>(box, "gridparcela", 0, 3);
  gridparcela->setHorizontalHeaderLabels({QStringLiteral("Seq"), QStringLiteral("Data"), QStringLiteral("valor")});
  gridparcela->verticalHeader()->hide();
  gridparcela->setSelectionBehavior(QAbstractItemView::SelectRows);
  gridparcela->setToolTip(QString::fromUtf8(
      "Para alterar de um duplo click na linha para colocar em modo de edição no combo abaixo"));
  for (const auto& [column, width] : {std::pair{0, 60}, {1, 172}, {2, 178}})
    gridparcela->setColumnWidth(column, width);
  // Holds the sequence number of the row being edited. 0 means that no row was chosen, and
  // Button6Click then does nothing.
  Label23 = named<QLabel>(box, "Label23", QStringLiteral("0"));
  DateTimePicker1 = datePicker(box, "DateTimePicker1");
  Edit1 = edit(box, "Edit1");
  digitsAndComma(Edit1);
  Button6 = named<QPushButton>(box, "Button6", QStringLiteral("Atualizar"));

  auto* grid = new QGridLayout(box);
  grid->addWidget(caption(box, "Numero de parcelas"), 0, 0);
  grid->addWidget(partqtd, 0, 1);
  grid->addWidget(caption(box, "Valor total"), 0, 2);
  grid->addWidget(partvalor, 0, 3);
  grid->addWidget(caption(box, "Dias"), 1, 0);
  grid->addWidget(dias, 1, 1);
  grid->addWidget(caption(box, "Apartir da data de vencimento"), 1, 2);
  grid->addWidget(Button5, 1, 3);
  grid->addWidget(Button9, 1, 4);
  grid->addWidget(gridparcela, 2, 0, 1, 5);
  grid->addWidget(Label23, 3, 0);
  grid->addWidget(caption(box, "Data"), 3, 1);
  grid->addWidget(DateTimePicker1, 3, 2);
  grid->addWidget(caption(box, "Valor"), 4, 1);
  grid->addWidget(Edit1, 4, 2);
  grid->addWidget(Button6, 4, 3);
  return box;
}

// Creates the account, cost centre and invoice fields. The two description labels are more than
// display: confirmAllowed refuses to go on while either is empty.
QWidget* TgeraComissao::buildAccounts() {
  auto* box = new QWidget(this);
  planodeconta = edit(box, "planodeconta");
  Button3 = named<QPushButton>(box, "Button3", QStringLiteral("..."));
  dplanodecontas = named<QLabel>(box, "dplanodecontas");
  centrodecusto = edit(box, "centrodecusto");
  Button4 = named<QPushButton>(box, "Button4", QStringLiteral("..."));
  dcentrodecusto = named<QLabel>(box, "dcentrodecusto");
  digitsAndDot(planodeconta);
  digitsAndDot(centrodecusto);
  serie = upperEdit(box, "serie", 3);
  nota = upperEdit(box, "nota", 9);
  // Both are stored as integers.
  digitsOnly(serie);
  digitsOnly(nota);
  // The blank first entry stands for no type. startClean returns to it by index 0, so it has to
  // stay first, and writeBatch stores the chosen text as it is.
  tiponota = dropDown(box, "tiponota",
                      {QString(), QStringLiteral("NFe"), QStringLiteral("NFCe"), QStringLiteral("NFSe"),
                       QStringLiteral("CTe"), QStringLiteral("RECI")});
  auto* grid = new QGridLayout(box);
  grid->addWidget(caption(box, "Plano de contas"), 0, 0);
  grid->addWidget(planodeconta, 0, 1);
  grid->addWidget(Button3, 0, 2);
  grid->addWidget(dplanodecontas, 0, 3);
  grid->addWidget(caption(box, "Centro de custo"), 1, 0);
  grid->addWidget(centrodecusto, 1, 1);
  grid->addWidget(Button4, 1, 2);
  grid->addWidget(dcentrodecusto, 1, 3);
  auto* invoice = new QHBoxLayout;
  invoice->addWidget(caption(box, "Serie"));
  invoice->addWidget(serie);
  invoice->addWidget(caption(box, "Nota"));
  invoice->addWidget(nota);
  invoice->addWidget(caption(box, "Tipo nota"));
  invoice->addWidget(tiponota);
  grid->addLayout(invoice, 2, 0, 1, 4);
  grid->setColumnStretch(3, 1);
  return box;
}

// Builds the three document slots in one loop, with the same index in all five arrays. The first
// pass makes doc1 and ddoc1 with Button13, Button14 and Button39.
QWidget* TgeraComissao::buildDocuments() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  // The button names follow no common numbering, and this row even runs downwards, so they are
  // listed by slot instead of being computed from the index.
  const std::array<const char*, 3> pick = {"Button13", "Button12", "Button11"};
  const std::array<const char*, 3> open = {"Button14", "Button15", "Button16"};
  const std::array<const char*, 3> create = {"Button39", "Button40", "Button41"};
  for (std::size_t i = 0; i < docs.size(); ++i) {
    const QByteArray n = QByteArray::number(qulonglong(i + 1));
    docs[i] = edit(box, ("doc" + n).constData());
    docNames[i] = named<QLabel>(box, ("ddoc" + n).constData());
    docPickButtons[i] = named<QPushButton>(box, pick[i], QStringLiteral("..."));
    docOpenButtons[i] = named<QPushButton>(box, open[i], QStringLiteral("Abrir doc"));
    docNewButtons[i] = named<QPushButton>(box, create[i], QStringLiteral("Novo Doc"));
    const int row = int(i);
    grid->addWidget(new QLabel(QStringLiteral("Documento N° %1").arg(i + 1), box), row, 0);
    grid->addWidget(docs[i], row, 1);
    grid->addWidget(docPickButtons[i], row, 2);
    grid->addWidget(docOpenButtons[i], row, 3);
    grid->addWidget(docNewButtons[i], row, 4);
    grid->addWidget(docNames[i], row, 5);
  }
  grid->setColumnStretch(5, 1);
  return box;
}

void TgeraComissao::connectControls() {
  // Ties each code field to its description label, which confirmAllowed later reads to tell
  // whether an account was given.
  showPostingAccount(planodeconta, dplanodecontas, AccountTable::ChartOfAccounts);
  showPostingAccount(centrodecusto, dcentrodecusto, AccountTable::CostCentre);
  on(Button1, &QPushButton::clicked, this, &TgeraComissao::Button1Click);
  on(Button5, &QPushButton::clicked, this, &TgeraComissao::Button5Click);
  on(Button9, &QPushButton::clicked, this, &TgeraComissao::Button9Click);
  // The signal also carries the column, which is dropped: a double click on any cell picks the
  // whole row.
  on(gridparcela, &QTableWidget::cellDoubleClicked, this,
     [](TgeraComissao* w, int row, int) { w->gridparcelaDblClick(row); });
  on(Button6, &QPushButton::clicked, this, &TgeraComissao::Button6Click);
  on(Button3, &QPushButton::clicked, this, &TgeraComissao::Button3Click);
  on(Button4, &QPushButton::clicked, this, &TgeraComissao::Button4Click);
  on(Button8, &QPushButton::clicked, this, &TgeraComissao::Button8Click);
  on(Button2, &QPushButton::clicked, this, &QDialog::close);
  connectDocumentSlots();
}

void TgeraComissao::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. Loading again then would overwrite a total typed into partvalor. FormShow can throw,
  // as selectedOrders does on a bad number, and Qt does not support exceptions leaving an event
  // handler, hence guarded.
  if (!event->spontaneous())
    guarded([this] { FormShow(); });
}

// Everything is set before showModal because the show event already queries with selecaoxx. The
// answer is true only if the dialog was accepted, which Button8Click does after its commit;
// closing the window gives false.
bool TgeraComissao::generateFor(const CommissionSelection& selection) {
  selecaoxx = selection.orders;
  representante = selection.representative;
  dv->setDate(selection.baseDate);
  startClean();
  return ui().showModal(*this) == QDialog::Accepted;
}

// A plan, accounts or documents left from another opening could be confirmed unseen for
// other orders, or another representative.
void TgeraComissao::startClean() {
  gridparcela->setRowCount(0);
  Label23->setText(QStringLiteral("0"));
  // partvalor is left out because Button1Click fills it with the computed total when the window
  // shows.
  for (QLineEdit* edit : {partqtd, dias, Edit1, planodeconta, centrodecusto, serie, nota})
    edit->clear();
  tiponota->setCurrentIndex(0);
  for (QLineEdit* slot : docs)
    slot->clear();
}

void TgeraComissao::FormShow() {
  Panel3->startAnimation();
  Button1Click();
}

// Empty pieces are skipped and spaces trimmed, so "12, 15," gives 12 and 15. A piece that is not a
// number throws and no list is returned, so a damaged selection never runs as a shorter one. An
// empty selection gives an empty list, for which commissionQuery finds no rows.
QList<qint64> TgeraComissao::selectedOrders() const {
  QList<qint64> orders;
  for (const QString& part : selecaoxx.split(u',', Qt::SkipEmptyParts)) {
    bool ok = false;
    orders << part.trimmed().toLongLong(&ok);
    if (!ok)
      throw AppError(QStringLiteral("'%1' não é um número de pedido válido").arg(part));
  }
  return orders;
}

// The orders grid is read whole, so that the totals and the links cover every row.
void TgeraComissao::Button1Click() {
  pedidos->clear();
  const Db db = moduleDb();
  const QDateTime now = currentClock().now();
  // The cutoff moves back from now by the grace days: with 3 of them on the 10th, receivables due
  // before the same time on the 7th count as overdue.
  SqlQuery q = commissionQuery(db, {selectedOrders(), readConfig(db, config::kIgnoredAccount), now.addDays(-graceDays(now.date()))});
  q.exec();
  pedidos->setQuery(std::move(q.result()));
  // The model may load its rows in batches, and rowCount covers only those loaded. Without this
  // loop, listedOrders could miss orders at the end of a long list.
  while (pedidos->canFetchMore())
    pedidos->fetchMore();
  std::vector<CommissionRow> rows;
  for (int row = 0; row < pedidos->rowCount(); ++row) {
    const QSqlRecord r = pedidos->record(row);
    // A NULL commission converts to 0, so such an order adds nothing to the total but still counts
    // as listed.
    rows.push_back({r.value(QStringLiteral("id")).toLongLong(), r.value(QStringLiteral("valorcomissao")).toDouble(),
                    r.value(QStringLiteral("nota")).toString()});
  }
  const CommissionTotals totals = commissionTotals(rows);
  tv->setText(QStringLiteral("Total Comissão: ") + formatMoney(totals.total));
  cnota->setText(totals.notes);
  // Stored as a number before it is shown, so later typing in partvalor does not reach it;
  // writeBatch logs it beside the launched sum.
  computedTotal_ = totals.total;
  // Each refresh replaces whatever total was typed here.
  partvalor->setText(brazil().toString(totals.total, 'f', 2));
}

// Collects each order once, since the query repeats an order for every invoice: rows 7, 7, 9 give
// 7 and 9. Reading the grid and not selecaoxx means that an order the query did not return gets no
// link.
QList<qint64> TgeraComissao::listedOrders() const {
  QList<qint64> orders;
  for (int row = 0; row < pedidos->rowCount(); ++row) {
    const qint64 id = pedidos->record(row).value(QStringLiteral("id")).toLongLong();
    if (!orders.contains(id))
      orders << id;
  }
  return orders;
}

void TgeraComissao::Button5Click() {
  const int count = readTypedInteger(partqtd->text());
  const int days = readTypedInteger(dias->text());
  const double total = readTypedNumber(partvalor->text());
  // The request is checked before the grid is cleared, so a refused one leaves the present plan as
  // it was.
  if (const auto refusal = instalmentRequestRefusal(count, days, total)) {
    ui().message(*refusal);
    return;
  }
  gridparcela->setRowCount(0);
  // The dates are planned from dv, the base date, and the rows replace earlier ones together with
  // their manual changes.
  for (const PlannedInstalment& p : instalmentPlan(dv->date(), count, days, total)) {
    const int row = gridparcela->rowCount();
    gridparcela->insertRow(row);
    gridparcela->setItem(row, 0, cell(QString::number(p.seq)));
    gridparcela->setItem(row, 1, cell(p.date.toString(kDateFormat)));
    gridparcela->setItem(row, 2, cell(p.value));
  }
}

void TgeraComissao::Button9Click() { gridparcela->setRowCount(0); }

// Copies the row into the editing fields. The sequence number put in Label23 is what leads
// Button6Click back to the row.
void TgeraComissao::gridparcelaDblClick(int row) {
  Label23->setText(gridparcela->item(row, 0)->text());
  DateTimePicker1->setDate(QDate::fromString(gridparcela->item(row, 1)->text(), kDateFormat));
  Edit1->setText(gridparcela->item(row, 2)->text());
}

void TgeraComissao::Button6Click() {
  // Text that is not a number converts to 0 and ends here too, like the initial "0".
  const int seq = Label23->text().toInt();
  if (seq <= 0)
    return;
  // The row is found by its sequence text, not its position. The other instalments are not
  // adjusted: if one of two instalments of 50 becomes 60, the other has to be set to 40 by hand
  // for the plan to still add up to 100.
  for (int row = 0; row < gridparcela->rowCount(); ++row)
    if (gridparcela->item(row, 0)->text().toInt() == seq) {
      gridparcela->item(row, 1)->setText(DateTimePicker1->date().toString(kDateFormat));
      gridparcela->item(row, 2)->setText(Edit1->text());
    }
}

// Returns the cells' text as it stands, manual changes included. The confirm compares it with the
// total and writeBatch sums it for the log.
QStringList TgeraComissao::instalmentValues() const {
  QStringList values;
  for (int row = 0; row < gridparcela->rowCount(); ++row)
    values << gridparcela->item(row, 2)->text();
  return values;
}

// tipo is set on every call, before the window is handed to pickInto along with the field that
// receives the choice.
void TgeraComissao::Button3Click() {
  TPesquisaplanodecontas& lookup = windows().get<TPesquisaplanodecontas>();
  lookup.tipo->setText(QStringLiteral("D"));
  pickInto(lookup, *planodeconta);
}

void TgeraComissao::Button4Click() {
  TPesquisacentrodecusto& lookup = windows().get<TPesquisacentrodecusto>();
  lookup.tipo->setText(QStringLiteral("D"));
  pickInto(lookup, *centrodecusto);
}
