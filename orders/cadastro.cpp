/*
 * Builds the tabbed order form, fills it for a new or a saved order and shows it modally. Both
 * openings check the permission, set `status` and `codigo` and fill the fields; the show event
 * then runs FormShow, which loads the stock locations and refreshes the pages. Changing the text
 * of the client, representative or carrier edit runs its look-up at once, so values that must win
 * over a look-up have to be written after it. Changes to a saved order pass through writeToOrder,
 * which checks the row against the status kept in `st`.
 */
#include "orders/cadastro.h"

#include "orders/order_commission.h"
#include "orders/order_form_sql.h"
#include "orders/order_items_page.h"
#include "orders/order_list_sql.h"
#include "orders/order_save_sql.h"
#include "orders/postal_code_file.h"
#include "orders/principal.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "shared/core/errors.h"
#include "shared/core/guarded.h"
#include "shared/core/module_db.h"
#include "shared/core/permission_codes.h"
#include "shared/core/permissions.h"
#include "shared/core/text.h"
#include "shared/core/transaction.h"
#include "shared/core/widgets.h"
#include "shared/domain/party_names.h"
#include "shared/ui/additional_fields/additional_fields_editor.h"
#include "shared/ui/combo_search.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/header_band.h"
#include "shared/ui/lookup/pesquisacliente.h"
#include "shared/ui/lookup/pesquisafornecedor.h"
#include "shared/ui/lookup/pick.h"
#include "shared/core/wait_panel.h"
#include "shared/ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlField>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {


// The layout installs itself on the page it is given as parent, which is why the constructor can
// later use items->layout().
QWidget* tab(QTabWidget* pages, const QString& title) {
  auto* page = new QWidget(pages);
  new QVBoxLayout(page);
  pages->addTab(page, title);
  return page;
}

// A column the record lacks gives an empty text, so an empty record blanks each field filled
// through here.
QString text(const QSqlRecord& record, const char* column) {
  return record.value(QString::fromLatin1(column)).toString();
}

// A value that is not in the list gives index -1 and so deselects, rather than keeping the last
// order's choice.
void selectText(QComboBox* combo, const QString& value) { combo->setCurrentIndex(combo->findText(value)); }

// Every opening runs the look-up of its own value, also when the edit already holds it.
template <class LookUp>
void refill(QLineEdit* edit, const QString& value, LookUp lookUp) {
  // setText emits textChanged only for a different text. If two orders of the same client are
  // opened in turn, the client edit does not change; without the direct call, the contacts of the
  // first order would stay in the form for the second.
  if (edit->text() == value)
    lookUp();
  else
    edit->setText(value);
}

}  // namespace

// ProgressBar1 is taken from Panel3, so Panel3 must stay declared before it in the class: members
// are initialised in the order of their declaration.
Tcadastro::Tcadastro(QWidget* parent)
    : QDialog(parent),
      Image1(named<QLabel>(this, "Image1")),
      status(named<QLabel>(this, "status", QStringLiteral("Novo"))),
      PageControl1(named<QTabWidget>(this, "PageControl1")),
      salvar(named<QPushButton>(this, "salvar", QStringLiteral("&Salvar"))),
      BitBtn1(named<QPushButton>(this, "BitBtn1", QStringLiteral("&Voltar"))),
      Panel3(new WaitPanel(this, "Panel3", QStringLiteral("Aguarde Baixando arquivo ..."))),
      ProgressBar1(Panel3->ProgressBar1) {
  setObjectName(QStringLiteral("cadastro"));
  setWindowTitle(QStringLiteral("Brentix  - Cadastro pedido   versão: 1.01.2"));
  maximise(this);

  QWidget* principal = tab(PageControl1, QStringLiteral("Principal"));
  buildHeader(principal);
  buildPayment(principal);
  QWidget* items = tab(PageControl1, QStringLiteral("Itens"));
  itens = new OrderItemsPage(*this, items);
  items->layout()->addWidget(itens);
  buildMore(tab(PageControl1, QStringLiteral("Mais")));
  buildAdditionalFields(tab(PageControl1, QStringLiteral("Campos Adicionais")));
  buildDocuments(tab(PageControl1, QStringLiteral("Documentos")));

  auto* top = new QHBoxLayout;
  top->addWidget(Image1);
  top->addWidget(named<QLabel>(this, "Label5", QStringLiteral("Pedido -")));
  top->addWidget(status);
  top->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(salvar);
  bottom->addWidget(BitBtn1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(bottom);

  withoutDefaultButtons(this);

  // The connections come after the build calls, because the header and payment widgets have no
  // pointer before them.
  on(fornecedor, &QLineEdit::textChanged, this, &Tcadastro::fornecedorChange);
  on(Transportadora, &QLineEdit::textChanged, this, &Tcadastro::TransportadoraChange);
  on(cliente, &QLineEdit::textChanged, this, &Tcadastro::clienteChange);
  on(tipofrete, &QComboBox::currentTextChanged, this, &Tcadastro::tipofreteChange);
  on(Button1, &QPushButton::clicked, this, &Tcadastro::Button1Click);
  on(Button2, &QPushButton::clicked, this, &Tcadastro::Button2Click);
  on(Button3, &QPushButton::clicked, this, &Tcadastro::Button3Click);
  on(Button5, &QPushButton::clicked, this, &Tcadastro::Button5Click);
  on(BitBtn6, &QPushButton::clicked, this, &Tcadastro::BitBtn6Click);
  on(BitBtn7, &QPushButton::clicked, this, &Tcadastro::BitBtn7Click);
  on(BitBtn9, &QPushButton::clicked, this, &Tcadastro::BitBtn9Click);
  on(DBGrid2, &DataGrid::doubleClicked, this, &Tcadastro::DBGrid2DblClick);
  // `activated` fires only when the user picks an entry, so selecting FORMA from code does not run
  // FORMAChange. formapag uses currentTextChanged and reacts to both.
  on(FORMA, &QComboBox::activated, this, &Tcadastro::FORMAChange);
  on(formapag, &QComboBox::currentTextChanged, this, &Tcadastro::formapagChange);
  on(salvar, &QPushButton::clicked, this, &Tcadastro::salvarClick);
  on(BitBtn1, &QPushButton::clicked, this, &Tcadastro::BitBtn1Click);
  // Whatever formapag was set to while being built came before its connection, so its handler is
  // run once by hand.
  formapagChange();
}

// Text that is no number gives 0, the same id a new order has.
qint64 Tcadastro::orderId() const { return codigo->text().toLongLong(); }

// The label's text is the mode itself: rewording "Novo" here, in the constructor or in openNew
// alone would break the test.
bool Tcadastro::isNew() const { return status->text() == QStringLiteral("Novo"); }

// The status check and the change share one transaction, so nothing can slip between them. `st`
// moves on only after the commit; an exception before it leaves the status as read. If a change
// takes the order from "D" to "P", passing "P" makes the next write of this opening compare with
// "P"; without it, that write would still expect "D".
void Tcadastro::writeToOrder(const std::function<void(const Db&)>& change, const std::optional<QString>& leavesStatus) {
  const Db db = moduleDb();
  Transaction transaction(db);
  lockOrderAsRead(db, orderId(), st->text());
  change(db);
  transaction.commit();
  if (leavesStatus)
    st->setText(*leavesStatus);
}

// Answers true once the form was shown, whether or not the user saved. `status` must be set before
// applyRepresentativeRestriction, which asks isNew().
bool Tcadastro::openNew() {
  if (!hasPermission(windows().session().login.permi, permission::kNewOrder)) {
    ui().message(kNoPermission);
    return false;
  }
  status->setText(QStringLiteral("Novo"));
  codigo->setText(QStringLiteral("0"));
  // Clearing a filled `cliente` runs clienteChange at once, which writes the contact and address
  // edits. They stand after it in the list so that they end up empty.
  for (QLineEdit* edit : {descricao, fornecedor, Transportadora, cliente, email, contato, telefone, emilxml, endereco,
                          bairro, cep, cidade, cmun, cpais, pais})
    edit->clear();
  for (QLineEdit* doc : docs)
    doc->clear();
  // A new order's first instalment must not repeat the amount and days of the last order.
  valorparcela->clear();
  dias->clear();
  st->clear();
  uf->setCurrentIndex(-1);
  // Without this, the document numbers of the order opened before would still count as held by the
  // new one.
  keptDocuments.fill(0);
  semcomissao->setChecked(false);
  applyRepresentativeRestriction();

  const QDateTime now = currentClock().now();
  Data->setText(now.date().toString(QStringLiteral("dd/MM/yyyy")));
  prevfat->setDate(now.date());
  prevent->setDate(now.date());
  dtparcela->setDate(now.date());
  selectText(formapag, QStringLiteral("Data Faturamento"));
  selectText(infendentreganfe, QStringLiteral("SIM"));
  selectText(FORMA, QStringLiteral("14=Duplicata Mercantil"));
  selectText(TIPOPAG, QStringLiteral("PRAZO"));
  ui().showModal(*this);
  windows().get<TPrincipal>().atualizarClick();
  return true;
}

// Only orders in status "D" or "P" open for editing. `orderStatus` decides just that; later writes
// compare with the status that fillFromOrder reads into `st`.
bool Tcadastro::openExisting(qint64 id, const QString& orderStatus) {
  if (!hasPermission(windows().session().login.permi, permission::kEditOrder)) {
    ui().message(kNoPermission);
    return false;
  }
  if (orderStatus != QStringLiteral("D") && orderStatus != QStringLiteral("P")) {
    ui().message(QStringLiteral("status nao permite alteração"));
    return false;
  }
  fillFromOrder(id);
  applyRepresentativeRestriction();
  ui().showModal(*this);
  // Runs after the modal call whatever the user did in the form, and before the list is refreshed,
  // so the list is read after the recalculation.
  recalculateOrderCommission(moduleDb(), id);
  windows().get<TPrincipal>().atualizarClick();
  return true;
}

// The order of the steps sets which contacts win: the client's record comes first, then the
// client's latest order, both through clienteChange, and last the columns of this order. Moving
// the look-up of `cliente` further down would overwrite the order's own values.
void Tcadastro::fillFromOrder(qint64 id) {
  // An order that is not found becomes an empty record, and the text fields come out blank instead
  // of raising an error.
  const std::optional<QSqlRecord> found = orderHeader(moduleDb(), id);
  const QSqlRecord order = found.value_or(QSqlRecord());
  codigo->setText(QString::number(id));
  status->setText(QStringLiteral("Alterar"));
  descricao->setText(text(order, "obs"));
  st->setText(text(order, "status"));
  refill(fornecedor, text(order, "representacao"), [this] { fornecedorChange(); });
  refill(Transportadora, text(order, "fornecedor_frete"), [this] { TransportadoraChange(); });
  refill(cliente, text(order, "cliente"), [this] { clienteChange(); });
  Data->setText(order.value(QStringLiteral("data")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
  prevfat->setDate(order.value(QStringLiteral("data_prev_faturamento")).toDate());
  prevent->setDate(order.value(QStringLiteral("data_prev_entrega")).toDate());
  selectText(formapag, text(order, "tipoformadepagamento"));
  selectText(tipofrete, text(order, "ciffob"));
  semcomissao->setChecked(text(order, "semcomissao") == QStringLiteral("X"));
  for (std::size_t i = 0; i < docs.size(); ++i) {
    // Columns count from 1 and the array from 0: docs[0] shows doc1 and docs[4] shows doc5.
    const QString value = order.value(QStringLiteral("doc%1").arg(i + 1)).toString();
    docs[i]->setText(value);
    // An empty or non-numeric column is kept as 0, the value openNew uses for no document.
    keptDocuments[i] = value.toInt();
  }

  // Contacts and delivery address of the order win over the client's, when it has them.
  const std::pair<QLineEdit*, const char*> contacts[] = {
      {email, "emailboleto"}, {contato, "nomecontato"}, {telefone, "telefonecontato"}, {emilxml, "emailxml"}};
  // Each contact is judged alone: an order with only a telephone replaces the telephone and keeps
  // the other three from the look-up.
  for (const auto& [edit, column] : contacts)
    if (!trimBlanks(text(order, column)).isEmpty())
      edit->setText(text(order, column));
  // The delivery address is taken whole, on the street alone. If the order has a street but no
  // district, `bairro` becomes empty rather than keeping the client's, so two addresses never mix.
  if (!trimBlanks(text(order, "entrega_endereco")).isEmpty()) {
    endereco->setText(text(order, "entrega_endereco"));
    bairro->setText(text(order, "entrega_bairro"));
    cep->setText(text(order, "entrega_cep"));
    cidade->setText(text(order, "entrega_cidade"));
    selectText(uf, text(order, "entrega_estado"));
    cmun->setText(text(order, "entrega_cmun"));
    cpais->setText(text(order, "entrega_cpais"));
    pais->setText(text(order, "entrega_xpais"));
  }
  FORMA->setCurrentIndex(comboItemIndex(*FORMA, text(order, "formapagxml")));
  TIPOPAG->setCurrentIndex(comboItemIndex(*TIPOPAG, text(order, "tipopag")));
  infendentreganfe->setCurrentIndex(comboItemIndex(*infendentreganfe, text(order, "infendentreganfe")));
}

// A representative always orders in his own name.
void Tcadastro::applyRepresentativeRestriction() {
  // The same form serves each opening, so both widgets are enabled again before the session is
  // examined.
  Button1->setEnabled(true);
  fornecedor->setEnabled(true);
  const Session& session = windows().session();
  if (!session.restricted())
    return;
  // Only a new order receives the session's representative; a saved one keeps its own. In both
  // cases the field is then locked. The openings call this after filling the edit, or the value
  // set here would be lost.
  if (isNew())
    fornecedor->setText(session.tipo);
  fornecedor->setEnabled(false);
  Button1->setEnabled(false);
}

void Tcadastro::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. Reloading then would discard choices made since the opening.
  if (!event->spontaneous())
    guarded([this] { FormShow(); });
}

void Tcadastro::FormShow() {
  loadHeaderPicture(Image1);
  Panel3->startAnimation();

  const bool documentsAllowed = hasPermission(windows().session().login.permi, permission::kOrderDocuments);
  for (std::size_t i = 0; i < docs.size(); ++i) {
    docs[i]->setEnabled(documentsAllowed);
    docPickButtons[i]->setEnabled(documentsAllowed);
  }

  // The location of the order selected in the list is offered, for a new order too.
  loadStockLocations();
  bool isNumber = false;
  // A missing or non-numeric location leaves the combo unselected, as loadStockLocations left it;
  // an id that is not in the list gives -1 and does the same.
  const int selected = windows().get<TPrincipal>().currentOrderValue(QStringLiteral("localdeestoque")).toString().toInt(&isNumber);
  if (isNumber)
    localestoque->setCurrentIndex(localestoque->findData(selected));

  // The openings set `codigo` before showing the form, so orderId() already answers for this order
  // during these refreshes.
  itens->prepareForShow();
  itens->atualizarClick();
  BitBtn7Click();
  campos->reload();
}

void Tcadastro::loadStockLocations() {
  localestoque->clear();
  // Turned true only after the list is filled, so an empty table can be told from a failed read. A
  // DbError is swallowed here and the form still opens.
  stockLocationsLoaded_ = false;
  try {
    for (const auto& [id, description] : stockLocations(moduleDb()))
      localestoque->addItem(description, id);
    stockLocationsLoaded_ = true;
  } catch (const DbError&) {
  }
  // Adding the first item to an empty combo selects it; this undoes that, so no location looks
  // chosen by the user.
  localestoque->setCurrentIndex(-1);
}

// Like the two look-ups below, this runs at each change of its edit, whether typed, picked or set
// from code, so half-typed codes are looked up too.
void Tcadastro::fornecedorChange() {
  dfornecedor->setText(describedOrEmpty([this](const Db& db) { return supplierName(db, trimBlanks(fornecedor->text())); }));
}

void Tcadastro::TransportadoraChange() {
  dtransportadora->setText(describedOrEmpty([this](const Db& db) {
    return carrierName(db, trimBlanks(Transportadora->text()), windows().session().representative());
  }));
}

void Tcadastro::clienteChange() {
  dcliente->clear();
  const QString client = trimBlanks(cliente->text());
  // An unknown client gives an empty record, so the fields below are blanked instead of keeping
  // the previous client's data.
  const QSqlRecord found = clientRecord(moduleDb(), client, windows().session().representative()).value_or(QSqlRecord());
  dcliente->setText(text(found, "rs"));
  email->setText(text(found, "email"));
  emilxml->setText(text(found, "email"));
  contato->setText(text(found, "contato"));
  telefone->setText(text(found, "tel"));
  endereco->setText(text(found, "endereco"));
  bairro->setText(text(found, "bairro"));
  cep->setText(text(found, "cep"));
  cidade->setText(text(found, "cidade"));
  selectText(uf, text(found, "estado"));
  cmun->setText(text(found, "cmun"));
  cpais->setText(text(found, "cpais"));
  pais->setText(text(found, "xpais"));
  ie->setText(text(found, "ie"));
  // Contacts typed on an earlier order are offered again, as they were.
  if (const auto latest = latestOrderContacts(moduleDb(), client)) {
    // All four are replaced, blanks included: if the latest order had no XML e-mail, the client's
    // e-mail put in `emilxml` above is cleared again.
    email->setText(text(*latest, "emailboleto"));
    contato->setText(text(*latest, "nomecontato"));
    telefone->setText(text(*latest, "telefonecontato"));
    emilxml->setText(text(*latest, "emailxml"));
  }
}

void Tcadastro::tipofreteChange() {
  // Only the exact text "CIF" locks the carrier; an empty selection leaves it open. Locking does
  // not clear the code already entered.
  const bool carrierNeeded = tipofrete->currentText() != QStringLiteral("CIF");
  Transportadora->setEnabled(carrierNeeded);
  Button3->setEnabled(carrierNeeded);
}

void Tcadastro::Button1Click() {
  TPesquisafornecedor& lookup = windows().get<TPesquisafornecedor>();
  // This window also serves the carrier look-up in Button3Click, so each sets the title anew
  // before picking.
  lookup.titulo->setText(QStringLiteral("Representante"));
  pickInto(lookup, *fornecedor);
}

void Tcadastro::Button2Click() {
  TPesquisacliente& lookup = windows().get<TPesquisacliente>();
  lookup.tipo = windows().session().tipo;
  pickInto(lookup, *cliente);
}

void Tcadastro::Button3Click() {
  TPesquisafornecedor& lookup = windows().get<TPesquisafornecedor>();
  lookup.titulo->setText(QStringLiteral("Transportadora"));
  lookup.tipo = windows().session().tipo;
  pickInto(lookup, *Transportadora);
}

void Tcadastro::Button5Click() {
  const auto address = findPostalAddress(QDir::current().filePath(QStringLiteral("CEP_BRASIL.txt")), cep->text());
  // A postal code that is not found leaves the address as typed. The file is sought in the current
  // directory, so the process must run in the folder that holds it.
  if (!address)
    return;
  cmun->setText(address->cityCode);
  // The old text of `endereco` is an input here, so it must not be cleared before this call.
  endereco->setText(streetKeepingNumber(address->street, endereco->text()));
  bairro->setText(address->district);
  cidade->setText(address->city);
  selectText(uf, address->state);
  // The country is fixed to Brazil rather than read from the address found.
  cpais->setText(QStringLiteral("1058"));
  pais->setText(QStringLiteral("BRASIL"));
}
