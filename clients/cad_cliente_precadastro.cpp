/*
 * Runs the dialog for pre-registering a client: it shows a new or stored record on three tab pages
 * and can fill in address and company fields from lookups. The constructor builds the pages before
 * connecting their buttons. openNew and openForEdit load the fields and show the dialog modally,
 * which leads through showEvent to FormShow, where the configuration decides which payment
 * controls are visible. Lookups go through awayFromWindow with the `consultando` panel. The
 * company consultation works on the registry_ object left by the captcha fetch, and runs the CEP
 * lookup before writing its own address over the result.
 */
#include "clients/cad_cliente_precadastro.h"

#include "clients/company_registry.h"
#include "clients/lookup_settings.h"
#include "clients/postal_code_service.h"
#include "platform/private_file.h"
#include "platform/ui.h"
#include "shared/core/away_from_window.h"
#include "shared/core/config.h"
#include "shared/core/config_codes.h"
#include "shared/core/errors.h"
#include "shared/core/field_text.h"
#include "shared/core/guarded.h"
#include "shared/core/input_rules.h"
#include "shared/core/module_db.h"
#include "shared/core/text.h"
#include "shared/core/widgets.h"
#include "shared/ui/combo_search.h"
#include "shared/ui/document_slot.h"
#include "shared/ui/form_controls.h"
#include "shared/ui/header_band.h"
#include "shared/ui/module_routes.h"
#include "shared/core/wait_panel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlRecord>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Selects the typing rule that field() puts on an edit; Any adds none beyond what upperEdit sets
// up.
enum class Keys { Any, Text, Digits, DigitsAndComma };

QLineEdit* field(QWidget* page, const char* name, int maxLength, Keys keys, const char* hint = nullptr) {
  QLineEdit* edit = upperEdit(page, name, maxLength);
  switch (keys) {
  case Keys::Text: plainText(edit); break;
  case Keys::Digits: digitsOnly(edit); break;
  case Keys::DigitsAndComma: digitsAndComma(edit); break;
  case Keys::Any: break;
  }
  // The hints contain accented letters, hence the conversion from UTF-8; without a hint the edit
  // gets no tooltip.
  if (hint)
    edit->setToolTip(QString::fromUtf8(hint));
  return edit;
}

// Each slot: its row caption, its edit and description, and its "Abrir doc", "Novo Doc"
// and "..." buttons, named as the users know them.
struct SlotNames {
  const char* caption;
  const char* open;
  const char* create;
  const char* pick;
};
// The position in this table is the slot number used everywhere else: entry i goes with docs[i]
// and with the column doc(i+1) read by openForEdit. Reordering the entries would put captions
// beside the wrong stored documents. The button names follow no sequence, so they cannot be
// computed from the index.
constexpr SlotNames kSlotNames[Tcad_cliente_precadastro::kSlots] = {
    {"Contrato Social", "Button14", "Button39", "Button13"},
    {"Alteração Contratual", "Button15", "Button40", "Button12"},
    {"Faturamento ultimos 12 meses", "Button16", "Button41", "Button11"},
    {"Balanço Patrimonial", "Button18", "Button42", "Button17"},
    {"Comprovante endereço empresa", "Button19", "Button43", "Button20"},
    {"Pesquisa Serasa", "Button5", "Button4", "Button6"},
    {"Documento extra 1", "Button8", "Button7", "Button9"},
    {"Documento extra 2", "Button21", "Button10", "Button22"},
    {"Documento extra 3", "Button24", "Button23", "Button25"},
};

// What "Novo Doc" of a slot adds to the document's description after the CNPJ/CPF.
QString newDocumentSuffix(std::size_t slot) {
  const QString caption = QString::fromUtf8(kSlotNames[slot].caption);
  if (slot == 0)
    return QStringLiteral(" Contrato Social");
  // Slots 1 to 4 reuse the row caption after two spaces, so slot 1 gives "  Alteração Contratual".
  if (slot <= 4)
    return QStringLiteral("  ") + caption;
  if (slot == 5)
    return QStringLiteral("   Pesquisa Serasa");
  // Numbered by slot and not by caption: slot 6, captioned "Documento extra 1", gives "
  // Documento 7 ", with a trailing space.
  return QStringLiteral("   Documento %1 ").arg(slot + 1);
}

// Yields "01" to "26"; the width of 2 and the '0' fill keep single-digit days at two characters.
QStringList dueDays() {
  QStringList days;
  for (int day = 1; day <= 26; ++day)
    days << QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
  return days;
}

// The combo's first item that begins with the stored text; none when nothing does.
void selectStored(QComboBox* combo, const QString& stored) { combo->setCurrentIndex(comboItemIndex(*combo, stored)); }

// Serves both as the fixed height of Image2 and as the limit above which Button3Click shrinks a
// picture, so a captcha is not cut off at the bottom.
constexpr int kCaptchaHeight = 80;

}  // namespace

// Defined in this file, where company_registry.h is included, because destroying registry_ needs
// the complete CompanyRegistry type.
Tcad_cliente_precadastro::~Tcad_cliente_precadastro() = default;

Tcad_cliente_precadastro::Tcad_cliente_precadastro(QWidget* parent)
    : QDialog(parent), Image1(named<QLabel>(this, "Image1")), status(named<QLabel>(this, "status")),
      PageControl1(named<QTabWidget>(this, "PageControl1")),
      salvar(named<QPushButton>(this, "salvar", QStringLiteral("&Salvar"))),
      BitBtn1(named<QPushButton>(this, "BitBtn1", QStringLiteral("&Voltar"))) {
  setObjectName(QStringLiteral("cad_cliente_precadastro"));
  setWindowTitle(QStringLiteral("Brentix - Cadastro Cliente pre-cadastro  versão: 1.01.2"));
  setStyleSheet(QStringLiteral("Tcad_cliente_precadastro { background: white; }"));
  maximise(this);


  for (const char* caption : {"Principal", "Consulta", "Documentos"}) {
    auto* page = new QWidget(PageControl1);
    PageControl1->addTab(page, QString::fromUtf8(caption));
  }
  // These calls create the widgets that the connections below use: Button1 comes from
  // buildPrincipal, Button2 and Button3 from buildConsulta. They have to run first.
  buildPrincipal(PageControl1->widget(0));
  buildConsulta(PageControl1->widget(1));
  buildDocumentos(PageControl1->widget(2));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(salvar);
  buttons->addWidget(BitBtn1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(headerBand(this, Image1, new QLabel(QStringLiteral("Cliente pré cadastro -"), this), status));
  layout->addWidget(PageControl1, 1);
  layout->addLayout(buttons);
  withoutDefaultButtons(this);

  on(salvar, &QPushButton::clicked, this, &Tcad_cliente_precadastro::salvarClick);
  on(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
  on(Button1, &QPushButton::clicked, this, &Tcad_cliente_precadastro::Button1Click);
  on(Button3, &QPushButton::clicked, this, &Tcad_cliente_precadastro::Button3Click);
  on(Button2, &QPushButton::clicked, this, &Tcad_cliente_precadastro::Button2Click);
  // The page opens with a captcha of the CNPJ/CPF shown, fetched then when it has none.
  on(PageControl1, &QTabWidget::currentChanged, this, [](Tcad_cliente_precadastro* form, int page) {
    // The page is recognised as Button3's parent, so the test survives a reordering of the tabs.
    // captchaFor_ is set only after a picture has been shown, so a cancelled fetch is tried again
    // the next time the page opens, and a dialog reused for another client gets a new picture.
    if (form->PageControl1->widget(page) == form->Button3->parentWidget() && form->captchaFor_ != form->cnpjcpf->text())
      form->Button3Click();
  });
}

// Creates the fields first and places them afterwards. Qt's default Tab key order follows
// creation, so moving a creation line can change how the user steps through the form even though
// the layout stays the same.
void Tcad_cliente_precadastro::buildPrincipal(QWidget* page) {
  cnpjcpf = named<QLabel>(page, "cnpjcpf");
  nome = field(page, "nome", 60, Keys::Text, "Informe o nome ou Razão social do cliente");
  fantasia = field(page, "fantasia", 45, Keys::Text, "Repita o nome ou informe o nome fantasia");
  ie = field(page, "ie", 20, Keys::DigitsAndComma, "Informe a inscrição estadual ou RG caso não tenha deixar em branco");
  orgao = field(page, "orgao", 45, Keys::Any);
  ufdoc = dropDown(page, "ufdoc", brazilianStates());
  situacao = named<QLabel>(page, "situacao", QStringLiteral("Situação:"));
  cep = field(page, "cep", 8, Keys::DigitsAndComma, "Informe o CEP");
  Button1 = named<QPushButton>(page, "Button1", QStringLiteral(">"));
  Button1->setToolTip(QStringLiteral("Busca endereço pelo CEP"));
  uf = dropDown(page, "uf", brazilianStates());
  // Editable so that a state that is not in the list, stored or looked up, can still be shown;
  // setEditText in openForEdit works only on an editable combo.
  uf->setEditable(true);
  cmun = field(page, "cmun", 7, Keys::Digits, "Informe o codigo do municipio do IBGE");
  cidade = field(page, "cidade", 45, Keys::Text);
  bairro = field(page, "bairro", 45, Keys::Text);
  endereco = field(page, "endereco", 100, Keys::Text, "Informe o endereço");
  telefone = field(page, "telefone", 45, Keys::Digits, "Informe o telefone ou celular");
  cpais = field(page, "cpais", 8, Keys::Digits);
  pais = field(page, "pais", 45, Keys::Text);
  im = field(page, "im", 10, Keys::Digits);
  cnae = field(page, "cnae", 10, Keys::Digits);
  crt = field(page, "crt", 1, Keys::Digits);
  contato = field(page, "contato", 45, Keys::Text);
  email = field(page, "email", 45, Keys::Text, "Informe o email de contato");
  obs = field(page, "obs", 250, Keys::Text);
  responsavellegal = field(page, "responsavellegal", 45, Keys::Text);
  rg = field(page, "rg", 45, Keys::Any);
  cpf = field(page, "cpf", 45, Keys::Any);
  justificativa = field(page, "justificativa", 250, Keys::Text);
  limite = field(page, "limite", 45, Keys::DigitsAndComma,
                 "Informe o limite de compra do cliente para bloqueio de compra no crediario e lancamento no contas a "
                 "receber");
  tipopagLabel = new QLabel(QStringLiteral("Tipo Pagamento"), page);
  // The empty first item lets the user return to no payment type after having picked one.
  tipopag = dropDown(page, "tipopag", {QString(), QStringLiteral("Deposito"), QStringLiteral("Boleto Bancario")});
  crediario = named<QGroupBox>(page, "crediario", QStringLiteral("Crediario"));
  tipocrediario = dropDown(crediario, "tipocrediario",
                           {QStringLiteral("1 - Carne pela data da compra"), QStringLiteral("2 - Cartão por dia de vencimento")});
  diavencimento = dropDown(crediario, "diavencimento", dueDays());
  auto* crediarioLayout = new QFormLayout(crediario);
  crediarioLayout->addRow(QStringLiteral("Tipo Crediario"), tipocrediario);
  crediarioLayout->addRow(QStringLiteral("Dia Vencimento"), diavencimento);

  auto* cepRow = new QHBoxLayout;
  cepRow->addWidget(cep);
  cepRow->addWidget(Button1);
  auto* grid = new QGridLayout(page);
  int row = 0;
  int column = 0;
  // Two columns of caption and field, filled row by row.
  const auto add = [&](const char* caption, auto* fieldOrLayout) {
    grid->addWidget(new QLabel(QString::fromUtf8(caption), page), row, column);
    // QGridLayout has separate calls for layouts and widgets, and the CEP entry is a layout
    // holding the edit and its button. The choice is made at compile time because the untaken call
    // would not compile for the other type.
    if constexpr (std::is_base_of_v<QLayout, std::remove_pointer_t<decltype(fieldOrLayout)>>)
      grid->addLayout(fieldOrLayout, row, column + 1);
    else
      grid->addWidget(fieldOrLayout, row, column + 1);
    column = column == 0 ? 2 : 0;
    if (column == 0)
      ++row;
  };
  add("CNPJ/CPF", cnpjcpf);
  // Placed without add() as it has no caption and spans the right half of row 0. `row` and
  // `column` are therefore advanced by hand, so that "Nome *" starts row 1 on the left.
  grid->addWidget(situacao, row++, 2, 1, 2);
  column = 0;
  add("Nome *", nome);
  add("Fantasia *", fantasia);
  add("I.E  / RG *", ie);
  add("Orgão", orgao);
  add("UF Doc", ufdoc);
  add("CEP", cepRow);
  add("UF", uf);
  add("C.Mun", cmun);
  add("Cidade", cidade);
  add("Bairro", bairro);
  add("Endereço", endereco);
  add("Telefone", telefone);
  add("C.Pais", cpais);
  add("Pais", pais);
  add("Insc.Mun.", im);
  add("CNAE", cnae);
  add("CRT", crt);
  add("Contato", contato);
  add("Email", email);
  add("Obs", obs);
  add("Responsavel legal", responsavellegal);
  add("RG", rg);
  add("CPF", cpf);
  add("Justificativa de Credito", justificativa);
  add("Lim. sug. vendedor", limite);
  // The 25 fields from "Nome *" on leave row 13 half filled by the last one. Without this step the
  // payment controls would land on top of it; with it they go to row 14. With an even number of
  // fields add() has already moved on.
  if (column != 0)
    ++row;
  grid->addWidget(tipopagLabel, row, 0);
  grid->addWidget(tipopag, row, 1);
  grid->addWidget(crediario, row, 2, 1, 2);
  // The empty row below takes the spare height, so the fields stay together at the top.
  grid->setRowStretch(row + 1, 1);
}

void Tcad_cliente_precadastro::buildConsulta(QWidget* page) {
  Image2 = named<QLabel>(page, "Image2");
  // The picture's room is fixed, so the controls below never move when it arrives.
  Image2->setMinimumWidth(180);
  Image2->setFixedHeight(kCaptchaHeight);
  EdtCaptcha = named<QLineEdit>(page, "EdtCaptcha");
  Button3 = named<QPushButton>(page, "Button3", QStringLiteral("Atualiza captcha"));
  Button2 = named<QPushButton>(page, "Button2", QStringLiteral("Consulta CNPJ"));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Image2);
  auto* captchaRow = new QHBoxLayout;
  captchaRow->addWidget(new QLabel(QStringLiteral("Codigo validador"), page));
  captchaRow->addWidget(EdtCaptcha);
  captchaRow->addWidget(Button3);
  captchaRow->addStretch();
  layout->addLayout(captchaRow);
  auto* consultRow = new QHBoxLayout;
  consultRow->addWidget(Button2);
  consultRow->addStretch();
  layout->addLayout(consultRow);
  layout->addStretch();
}

void Tcad_cliente_precadastro::buildDocumentos(QWidget* page) {
  // Both panels belong to the dialog and not to this page, because `consultando` also serves the
  // lookups started from the other two pages.
  Panel3 = new WaitPanel(this, "Panel3", QStringLiteral("Aguarde Baixando arquivo ..."));
  consultando = new WaitPanel(this, "consultando", QStringLiteral("Aguarde consultando ..."));
  auto* grid = new QGridLayout(page);
  for (std::size_t i = 0; i < kSlots; ++i) {
    const SlotNames& names = kSlotNames[i];
    // Names the edits doc1 to doc9 for slots 0 to 8. The converted bytes live until the end of the
    // statement, long enough for the call.
    docs[i] = upperEdit(page, QStringLiteral("doc%1").arg(i + 1).toLatin1().constData(), 45);
    // Disabled so that a document code cannot be typed in by hand.
    docs[i]->setEnabled(false);
    docNames[i] = named<QLabel>(page, QStringLiteral("ddoc%1").arg(i + 1).toLatin1().constData());
    docOpenButtons[i] = named<QPushButton>(page, names.open, QStringLiteral("Abrir doc"));
    docNewButtons[i] = named<QPushButton>(page, names.create, QStringLiteral("Novo Doc"));
    // Picking an existing document is not offered here.
    docPickButtons[i] = named<QPushButton>(page, names.pick, QStringLiteral("..."));
    docPickButtons[i]->setEnabled(false);
    const int row = int(i);
    grid->addWidget(new QLabel(QString::fromUtf8(names.caption), page), row, 0);
    grid->addWidget(docs[i], row, 1);
    grid->addWidget(docPickButtons[i], row, 2);
    grid->addWidget(docNames[i], row, 3);
    grid->addWidget(docOpenButtons[i], row, 4);
    grid->addWidget(docNewButtons[i], row, 5);
    // docPickButtons[i] is not handed over, in keeping with its being disabled. The lambda copies
    // `i`, since the loop variable is gone by the time a button is clicked.
    connectDocumentSlot(this, {docs[i], docNames[i], nullptr, docOpenButtons[i], docNewButtons[i]}, *Panel3,
                        [this, i]() -> NewDocumentPreset {
                          // The CNPJ/CPF is read when the preset is asked for, because openNew and
                          // openForEdit set it long after this page is built. For slot 0 and a
                          // number 123 the description is "Documento pre-cadastro cliente: 123
                          // Contrato Social".
                          return {QStringLiteral("Documento pre-cadastro cliente: ") + cnpjcpf->text() +
                                      newDocumentSuffix(i),
                                  QString(), QString()};
                        });
  }
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(int(kSlots), 1);
}

// Empties the fields before showing, since the same dialog object may still hold the previous
// client. Everything has to be set before showModal, which comes last in both opening methods.
void Tcad_cliente_precadastro::openNew(const QString& cnpjcpfText) {
  obs->clear();
  cnpjcpf->setText(cnpjcpfText.trimmed());
  status->setText(QStringLiteral("Novo"));
  limite->setText(QStringLiteral("99999"));
  limite->setEnabled(true);
  for (QLineEdit* edit : {nome, orgao, ie, cep, endereco, justificativa, bairro, cidade, email, contato, telefone,
                          fantasia, cmun, cpais, pais, crt, im, cnae, responsavellegal, rg, cpf})
    edit->clear();
  for (QLineEdit* doc : docs)
    doc->clear();
  // Index -1 means no item is selected, which differs from index 0, the first entry of the list.
  ufdoc->setCurrentIndex(-1);
  uf->setCurrentIndex(-1);
  uf->setEditText(QString());
  tipopag->setCurrentIndex(-1);
  ui().showModal(*this);
}

void Tcad_cliente_precadastro::openForEdit(const QSqlRecord& row) {
  // Amounts read back in the form they are typed in: decimal comma, no thousands dots.
  const auto text = [&row](const char* column) { return fieldText(row.value(QString::fromLatin1(column))); };
  cnpjcpf->setText(text("cnpjcpf"));
  nome->setText(text("rs"));
  // Pairs each edit with its column. Some names differ: telefone reads `tel`, pais reads `xpais`
  // and justificativa reads `justificativadecredito`. The columns are looked up at run time, so a
  // misspelt one compiles and merely gives an invalid value.
  const std::pair<QLineEdit*, const char*> sameNames[] = {
      {fantasia, "fantasia"}, {ie, "ie"},           {cep, "cep"},     {endereco, "endereco"},
      {bairro, "bairro"},     {cidade, "cidade"},   {email, "email"}, {contato, "contato"},
      {telefone, "tel"},      {obs, "obs"},         {limite, "limite"}, {orgao, "orgao"},
      {justificativa, "justificativadecredito"},     {responsavellegal, "responsavellegal"},
      {rg, "rg"},             {cpf, "cpf"},         {cmun, "cmun"},   {cpais, "cpais"},
      {pais, "xpais"},        {crt, "crt"},         {im, "im"},       {cnae, "cnae"}};
  for (const auto& [edit, column] : sameNames)
    edit->setText(text(column));
  // Written as text, so a stored state shows even if the list lacks it. ufdoc goes through
  // findText instead, where an unknown state gives -1 and leaves nothing selected.
  uf->setEditText(text("estado"));
  ufdoc->setCurrentIndex(ufdoc->findText(text("ufemissao")));
  for (std::size_t i = 0; i < kSlots; ++i)
    docs[i]->setText(text(QStringLiteral("doc%1").arg(i + 1).toLatin1().constData()));
  selectStored(tipocrediario, text("tipocrediario"));
  selectStored(diavencimento, text("diavencimento"));
  selectStored(tipopag, text("formapagamento"));
  status->setText(QStringLiteral("Alterar"));
  ui().showModal(*this);
}

// Spontaneous shows, such as restoring a minimised window, skip FormShow, so the picture and
// configuration are not loaded again in the middle of an entry.
void Tcad_cliente_precadastro::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous())
    guarded([this] { FormShow(); });
}

void Tcad_cliente_precadastro::FormShow() {
  loadHeaderPicture(Image1);
  Panel3->startAnimation();
  consultando->startAnimation();
  // Read at each opening, so a changed setting takes effect the next time the dialog is shown.
  // "NF-e" hides the crediario group and keeps the payment type, "NFc-e" does the reverse, and any
  // other value shows both.
  const QString invoiceModel = readConfig(moduleDb(), config::kInvoiceModel);
  crediario->setVisible(invoiceModel != QStringLiteral("NF-e"));
  const bool paymentTypeShown = invoiceModel != QStringLiteral("NFc-e");
  tipopag->setVisible(paymentTypeShown);
  tipopagLabel->setVisible(paymentTypeShown);
}

void Tcad_cliente_precadastro::Button1Click() { fillAddressFromCep(); }

// Shared by the ">" button and by Button2Click, which puts the registry's CEP into the edit first;
// the lookup takes whatever the edit holds at that moment.
void Tcad_cliente_precadastro::fillAddressFromCep() {
  PostalCodeService service(lookupSettings());
  // Copied from the edit beforehand so that the work given to awayFromWindow touches no widget.
  // The lambda refers to this local and to `service`, and so relies on the call not returning
  // while the search still runs.
  const QString typed = cep->text();
  std::vector<PostalAddress> addresses;
  try {
    addresses = awayFromWindow(*consultando, [&](const std::atomic<bool>* cancelled) {
      return service.search(typed, cancelled);
    });
  } catch (const LookupCancelled&) {
    // Cancelling leaves the form as it was, country included. Other exceptions pass on to the
    // caller.
    return;
  }
  // Each address overwrites the one before, so the last of several remains. With an empty result
  // the address fields keep their text, while the country below is still filled in.
  for (const PostalAddress& address : addresses) {
    cmun->setText(address.ibge);
    endereco->setText(address.streetType + u' ' + address.streetName + u' ' + address.complement);
    cidade->setText(address.city);
    uf->setCurrentText(address.state);
    bairro->setText(address.district);
  }
  cpais->setText(QStringLiteral("1058"));
  pais->setText(QStringLiteral("BRASIL"));
}

void Tcad_cliente_precadastro::Button3Click() {
  // Starts a new registry object for each picture and keeps it in the member, because Button2Click
  // sends the typed code through this same object.
  registry_ = std::make_unique<CompanyRegistry>(lookupSettings());
  // Kept in a local so that captchaFor_ later records exactly the number the picture was requested
  // for.
  const QString cnpj = cnpjcpf->text();
  QByteArray picture;
  try {
    picture = awayFromWindow(*consultando, [&](const std::atomic<bool>* cancelled) {
      return registry_->captcha(cnpj, cancelled);
    });
  } catch (const LookupCancelled&) {
    return;
  }
  // The user's working folder, like every other file the module writes: the program's
  // folder may be shared or not writable.
  const QString path = QDir::current().filePath(QStringLiteral("captch.png"));
  QFile file(path);
  // The write is attempted only if the file opened, and a short write counts as a failure too;
  // errorString then describes whichever step failed.
  if (!openOwnerOnly(file) || file.write(picture) != picture.size())
    throw AppError(QStringLiteral("Não foi possível gravar o captcha em ") + path + QStringLiteral(": ") + file.errorString());
  // Closed before QPixmap reads the path, so that buffered bytes have reached the file.
  file.close();
  const QPixmap captcha(path);
  // Pictures are only ever shrunk, with their proportions kept: 400 x 160 becomes 200 x 80, while
  // one 60 high is shown as it is.
  Image2->setPixmap(captcha.height() > kCaptchaHeight ? captcha.scaledToHeight(kCaptchaHeight, Qt::SmoothTransformation)
                                                      : captcha);
  // Set only at this point, after fetching and saving have succeeded, so that a failed attempt
  // does not count as a captcha for this number.
  captchaFor_ = cnpj;
  // A code typed for the previous picture does not fit the new one.
  EdtCaptcha->clear();
  EdtCaptcha->setFocus();
}

void Tcad_cliente_precadastro::Button2Click() {
  // Length alone tells the two apart: a CPF has 11 digits and a CNPJ 14. This counts on the number
  // being held without punctuation.
  if (cnpjcpf->text().size() <= 11) {
    ui().message(QStringLiteral("Só permite consulta de CNPJ"));
    return;
  }
  if (EdtCaptcha->text().isEmpty()) {
    ui().message(QStringLiteral("É necessário digitar o captcha."));
    EdtCaptcha->setFocus();
  } else {
    // Normally the object from the last captcha fetch is still there and must be kept; a new one
    // is made only if none was ever created.
    if (!registry_)
      registry_ = std::make_unique<CompanyRegistry>(lookupSettings());
    const QString cnpj = cnpjcpf->text();
    const QString captchaText = EdtCaptcha->text();
    std::optional<RegistryAnswer> answer;
    try {
      answer = awayFromWindow(*consultando, [&](const std::atomic<bool>* cancelled) {
        return registry_->consult(cnpj, captchaText, cancelled);
      });
    } catch (const LookupCancelled&) {
      return;
    }
    // An empty answer changes no field.
    if (answer) {
      // The edit is made for 8 characters, while a code written as 12.345-678 takes 10, so the
      // text goes through keepOrDrop with the set of digits first.
      cep->setText(keepOrDrop(answer->cep, QStringLiteral("0123456789"), true));
      // Must come before the assignments below: both sources fill street, district, city and
      // state, and the registry's values are meant to remain. What stays from the postal lookup is
      // the municipality code and the country. Cancelling that lookup returns only from
      // fillAddressFromCep, so the registry's data is still entered.
      fillAddressFromCep();
      nome->setText(answer->name);
      fantasia->setText(answer->tradeName);
      // The registry's street line is the one on the company's papers.
      endereco->setText(answer->street.trimmed() + u',' + answer->number.trimmed() + u'-' + answer->complement.trimmed());
      bairro->setText(answer->district);
      cidade->setText(answer->city);
      uf->setCurrentText(answer->state);
      email->setText(answer->email);
      telefone->setText(answer->telephone);
      situacao->setText(QStringLiteral("Situação: ") + answer->status);
    }
  }
  // Brings the user back to the first page, where the filled fields are. A cancelled consultation
  // has returned earlier and leaves the current page open.
  PageControl1->setCurrentIndex(0);
}
