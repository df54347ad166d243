/*
 * Lets the user filter stored documents, look at the additional fields of one and hand its
 * identifier back to the caller. The filter controls are gathered by search() into a
 * DocumentSearch, whose query fills the upper grid's model. Filtering, clicking a row and choosing
 * one all pass through choose(), which keeps the hidden result label and the lower grid on the
 * same document. The party names beside the keys are more than display: they decide whether a
 * party takes part in the search. Since the dialog is reused, what it holds at closing is still
 * there at the next opening.
 */
#include "documents/pesquisadocumento.h"

#include "documents/document_search_sql.h"
#include "platform/clock.h"
#include "shared/core/errors.h"
#include "shared/core/guarded.h"
#include "shared/core/module_call.h"
#include "shared/core/module_db.h"
#include "shared/core/text.h"
#include "shared/core/widgets.h"
#include "shared/domain/party_names.h"
#include "shared/ui/additional_fields/additional_fields_sql.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/form_controls.h"
#include "shared/ui/header_band.h"
#include "shared/ui/lookup/pesquisacliente.h"
#include "shared/ui/lookup/pesquisafornecedor.h"
#include "shared/ui/lookup/pick.h"
#include "shared/ui/window_registry.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

// Year, month, day: 3 November 2006.
const QDate kFirstStart(2006, 11, 3);

// The name beside a typed key; a failed read leaves it empty.
void showName(QLabel* name, QString (*lookup)(const Db&, const QString&), const QLineEdit* key) {
  // The key is trimmed as search() trims it, so the name shown and the filter speak of the same
  // key. An empty name also switches that party's filter off in search().
  name->setText(describedOrEmpty([&](const Db& db) { return lookup(db, trimBlanks(key->text())); }));
}

}  // namespace

TPesquisadocumento::TPesquisadocumento(QWidget* parent)
    : QDialog(parent),
      Image1(named<QLabel>(this, "Image1")),
      titulo(named<QLabel>(this, "Label5", QStringLiteral("Documento"))),
      descricao(upperEdit(this, "descricao", 45)),
      di(datePicker(this, "di")),
      df(datePicker(this, "df")),
      cliente(upperEdit(this, "cliente", 45)),
      Button2(named<QPushButton>(this, "Button2", QStringLiteral("..."))),
      dcliente(named<QLabel>(this, "dcliente")),
      Fornecedor(upperEdit(this, "Fornecedor", 300)),
      Button3(named<QPushButton>(this, "Button3", QStringLiteral("..."))),
      dfornecedor(named<QLabel>(this, "dfornecedor")),
      todos(named<QRadioButton>(this, "todos", QStringLiteral("Todos"))),
      naovinculados(named<QRadioButton>(this, "naovinculados", QStringLiteral("Não Vinculados"))),
      Vinculados(named<QRadioButton>(this, "Vinculados", QStringLiteral("Vinculados"))),
      id(named<QLineEdit>(this, "id")),
      BitBtn3(named<QPushButton>(this, "BitBtn3", QStringLiteral("&Filtrar"))),
      DBGrid1(named<DataGrid>(this, "DBGrid1")),
      DBGrid5(named<DataGrid>(this, "DBGrid5")),
      selecionado(named<QLabel>(this, "selecionado")),
      Button1(named<QPushButton>(this, "Button1", QStringLiteral("Cadastrar"))),
      BitBtn2(named<QPushButton>(this, "BitBtn2", QStringLiteral("&Confirma"))),
      BitBtn1(named<QPushButton>(this, "BitBtn1", QStringLiteral("&Voltar"))),
      selecao(named<QSqlQueryModel>(this, "selecao")),
      atributos(named<QSqlQueryModel>(this, "atributos")) {
  setObjectName(QStringLiteral("Pesquisadocumento"));
  setWindowTitle(QStringLiteral("Pesquisa de documentos"));
  resize(900, 620);

  Fornecedor->setToolTip(
      QStringLiteral("Informe o CNPJ do fornecedor para seleção ou deixe em branco para todos"));
  // Set at construction and not on each show, which is what lets a date the user picked survive
  // between openings.
  di->setDate(kFirstStart);
  todos->setChecked(true);
  id->setMaxLength(45);
  selecionado->hide();
  // The grids stay bound to these two models for the dialog's life; later code changes only the
  // models' queries.
  DBGrid1->setModel(selecao);
  DBGrid5->setModel(atributos);
  buildLayout();
  // In a QDialog, Enter also presses an auto-default button. That would compete with the Enter
  // handling connected below, for instance by closing the window while the user means to filter.
  withoutDefaultButtons(this);

  on(BitBtn3, &QPushButton::clicked, this, &TPesquisadocumento::BitBtn3Click);
  on(DBGrid1, &DataGrid::clicked, this, &TPesquisadocumento::DBGrid1CellClick);
  on(cliente, &QLineEdit::textChanged, this, &TPesquisadocumento::clienteChange);
  on(Fornecedor, &QLineEdit::textChanged, this, &TPesquisadocumento::FornecedorChange);
  on(Button2, &QPushButton::clicked, this, &TPesquisadocumento::Button2Click);
  on(Button3, &QPushButton::clicked, this, &TPesquisadocumento::Button3Click);
  on(Button1, &QPushButton::clicked, this, &TPesquisadocumento::Button1Click);
  on(BitBtn2, &QPushButton::clicked, this, &TPesquisadocumento::BitBtn2Click);
  on(BitBtn1, &QPushButton::clicked, this, &TPesquisadocumento::BitBtn1Click);
  // Enter filters in the search fields and picks the current row in the grid.
  for (QLineEdit* field : {descricao, cliente, Fornecedor, id})
    on(field, &QLineEdit::returnPressed, this, &TPesquisadocumento::BitBtn3Click);
  // The row is made the chosen document before the dialog closes, because the caller reads the
  // identifier afterwards; the other way round it could get the previous choice.
  on(DBGrid1, &DataGrid::rowChosen, this, [](TPesquisadocumento* dialog, const QModelIndex& row) {
    dialog->DBGrid1CellClick(row);
    dialog->BitBtn2Click();
  });
}

void TPesquisadocumento::buildLayout() {
  auto* filters = new QGridLayout;
  filters->addWidget(new QLabel(QStringLiteral("Descrição"), this), 0, 0);
  filters->addWidget(descricao, 0, 1, 1, 3);
  filters->addWidget(new QLabel(QStringLiteral("Inicio"), this), 1, 0);
  filters->addWidget(di, 1, 1);
  filters->addWidget(new QLabel(QStringLiteral("Final"), this), 1, 2);
  filters->addWidget(df, 1, 3);
  filters->addWidget(new QLabel(QStringLiteral("Cliente"), this), 2, 0);
  filters->addWidget(cliente, 2, 1);
  filters->addWidget(Button2, 2, 2);
  filters->addWidget(dcliente, 2, 3);
  filters->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), 3, 0);
  filters->addWidget(Fornecedor, 3, 1);
  filters->addWidget(Button3, 3, 2);
  filters->addWidget(dfornecedor, 3, 3);
  filters->setColumnStretch(3, 1);

  auto* lastRow = new QHBoxLayout;
  // The list needs a single element type, hence the casts. Sharing one parent makes the radio
  // buttons exclusive in Qt, so no button group is needed.
  for (QWidget* control : {static_cast<QWidget*>(todos), static_cast<QWidget*>(naovinculados),
                           static_cast<QWidget*>(Vinculados)})
    lastRow->addWidget(control);
  lastRow->addSpacing(24);
  lastRow->addWidget(new QLabel(QStringLiteral("Id"), this));
  lastRow->addWidget(id);
  lastRow->addStretch(1);
  lastRow->addWidget(BitBtn3);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1);
  buttons->addStretch(1);
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn1);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(8, 0, 8, 0);
  body->addLayout(filters);
  body->addLayout(lastRow);
  // The results take three parts of the spare height to the additional fields' one.
  body->addWidget(DBGrid1, 3);
  body->addWidget(new QLabel(QStringLiteral("Campos Adicionais"), this));
  body->addWidget(DBGrid5, 1);
  body->addLayout(buttons);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 8);
  column->addWidget(headerBand(this, Image1, titulo));
  column->addLayout(body, 1);
}

void TPesquisadocumento::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window system sends spontaneous show events too, as when a minimized window is restored.
  // Reacting to those would put the end date back to today in the middle of a search.
  if (!event->spontaneous())
    FormShow();
}

// The start date stays as the user left it; the end date is always today.
void TPesquisadocumento::FormShow() {
  loadHeaderPicture(Image1);
  df->setDate(currentClock().today());
}

DocumentSearch TPesquisadocumento::search() const {
  DocumentSearch search;
  search.description = descricao->text();
  search.from = di->date();
  search.to = df->date();
  // A party filters only when its key names a registered party.
  if (!dcliente->text().isEmpty())
    search.client = trimBlanks(cliente->text());
  if (!dfornecedor->text().isEmpty())
    search.supplier = trimBlanks(Fornecedor->text());
  search.link = Vinculados->isChecked()      ? DocumentLink::Linked
                : naovinculados->isChecked() ? DocumentLink::Unlinked
                                             : DocumentLink::Any;
  // Trimming serves only to tell blank from typed: spaces alone set no filter, while "12a" is
  // passed on as typed and, not being a whole number, matches nothing.
  if (!trimBlanks(id->text()).isEmpty())
    search.id = id->text();
  return search;
}

// A failing search leaves the grid empty and nothing chosen; no message.
void TPesquisadocumento::BitBtn3Click() {
  // Cleared before the query runs, so a failure cannot leave the previous result on screen under
  // the new filters.
  selecao->clear();
  try {
    SqlQuery query = documentSearchQuery(moduleDb(), search());
    query.exec();
    // The executed query moves into the model, which reads its rows from it from now on; the local
    // object must not be used again.
    selecao->setQuery(std::move(query.result()));
  } catch (const DbError&) {
  }
  if (selecao->rowCount() > 0)
    DBGrid1->selectRow(0);
  // Called for an empty result too: row 0 is then not below a count of 0, so choose() clears the
  // earlier identifier and fields.
  choose(0);
}

void TPesquisadocumento::DBGrid1CellClick(const QModelIndex& index) {
  if (index.isValid())
    choose(index.row());
}

void TPesquisadocumento::choose(int row) {
  atributos->clear();
  // A row beyond the result yields a null value, whose text is empty; that is how "nothing chosen"
  // reaches the caller.
  const QVariant document = row < selecao->rowCount() ? selecao->record(row).value(QStringLiteral("id")) : QVariant();
  // Set before the additional fields are read, so the choice stands even if that read throws.
  selecionado->setText(document.toString());
  if (document.isNull())
    return;
  SqlQuery query = fieldValues(moduleDb(), FieldOwner::Document, document.toInt());
  atributos->setQuery(std::move(query.result()));
}

// A changed party empties the result until the next filter, so no listed row stands for
// parties the fields no longer show.
void TPesquisadocumento::clienteChange() {
  selecao->clear();
  // While a key is half typed and names nobody, the label is empty and search() leaves the client
  // out instead of matching nothing.
  showName(dcliente, registeredClientName, cliente);
}

void TPesquisadocumento::FornecedorChange() {
  selecao->clear();
  showName(dfornecedor, supplierName, Fornecedor);
}

// Text the picker puts in the field raises textChanged as typing does, so clienteChange empties
// the old result and looks up the name.
void TPesquisadocumento::Button2Click() { pickInto(windows().get<TPesquisacliente>(), *cliente); }

void TPesquisadocumento::Button3Click() { pickInto(windows().get<TPesquisafornecedor>(), *Fornecedor); }

// Uses the login as it stands at the click; this class never fills it, so its owner must. The
// result is not refreshed afterwards: a newly registered document appears at the next filter.
void TPesquisadocumento::Button1Click() { callModule(QStringLiteral("dorvenil.dll"), "abrirdorvenil", login); }

// Accepts even with nothing chosen, so callers must be ready for an empty identifier.
void TPesquisadocumento::BitBtn2Click() { accept(); }

void TPesquisadocumento::BitBtn1Click() {
  // The previous choice would otherwise survive in the reused dialog and pass for a new one.
  selecionado->clear();
  reject();
}
