// The controls of the order form, page by page.
#include "orders/cadastro.h"

#include "orders/order_items_page.h"
#include "shared/core/field_text.h"
#include "shared/core/guarded.h"
#include "shared/core/input_rules.h"
#include "shared/core/numbers.h"
#include "shared/core/widgets.h"
#include "shared/ui/additional_fields/additional_fields_editor.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/document_slot.h"
#include "shared/ui/form_controls.h"
#include "shared/ui/formatted_query_model.h"
#include "shared/ui/module_routes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds the key inputs for representative, customer and carrier, so that all three follow the
// same rules. The 60 limits the length of the text, while kPartyKeyDigits goes only to
// showCharacters; changing one does not move the other.
QLineEdit* partyEdit(QWidget* parent, const char* name) {
  auto* edit = named<QLineEdit>(parent, name);
  edit->setMaxLength(60);
  digitsOnly(edit);
  showCharacters(edit, kPartyKeyDigits);
  return edit;
}

}  // namespace

// Works in two passes: the fields are first created as children of the page under their object
// names, then placed in a grid inside the box, which becomes their parent. The page must already
// have a QVBoxLayout, because the cast at the end does not check the type.
void Tcadastro::buildHeader(QWidget* page) {
  codigo = named<QLabel>(page, "codigo", QStringLiteral("0"));
  fornecedor = partyEdit(page, "fornecedor");
  Button1 = named<QPushButton>(page, "Button1", QStringLiteral("..."));
  dfornecedor = named<QLabel>(page, "dfornecedor");
  cliente = partyEdit(page, "cliente");
  Button2 = named<QPushButton>(page, "Button2", QStringLiteral("..."));
  dcliente = named<QLabel>(page, "dcliente");
  ie = named<QLabel>(page, "ie");
  Data = named<QLabel>(page, "Data");
  prevfat = datePicker(page, "prevfat");
  prevent = datePicker(page, "prevent");
  st = named<QLabel>(page, "st");
  // headerValues stores the text shown here in ciffob, so these captions are data as well:
  // rewording one changes what later saves write.
  tipofrete = dropDown(page, "tipofrete", {QStringLiteral("CIF"), QStringLiteral("FOB")});
  cep = upperEdit(page, "cep", 8);
  Button5 = named<QPushButton>(page, "Button5", QStringLiteral(">"));
  Button5->setToolTip(QStringLiteral("Busca endereço pelo CEP"));
  uf = dropDown(page, "uf", brazilianStates());
  cmun = upperEdit(page, "cmun", 7);
  cidade = upperEdit(page, "cidade", 45);
  bairro = upperEdit(page, "bairro", 45);
  endereco = upperEdit(page, "endereco", 100);
  telefone = upperEdit(page, "telefone", 45);
  pais = upperEdit(page, "pais", 45);
  cpais = upperEdit(page, "cpais", 8);
  email = upperEdit(page, "email", 45);
  contato = upperEdit(page, "contato", 45);
  emilxml = upperEdit(page, "emilxml", 45);
  infendentreganfe = dropDown(page, "infendentreganfe", {QStringLiteral("SIM"), QStringLiteral("NÃO")});
  // Left empty here. stockLocationChosen calls loadStockLocations if the list has not been loaded
  // by the time of a save.
  localestoque = named<QComboBox>(page, "localestoque");
  semcomissao = named<QCheckBox>(page, "semcomissao", QStringLiteral("Pedido sem comissão"));

  auto* box = named<QGroupBox>(page, "GroupBox1", QStringLiteral("Pedido"));
  auto* form = new QGridLayout(box);
  // Each caption and control pair takes two grid columns: the caption goes to column * 2 and the
  // control to the next one. Pair 2 therefore lands in grid columns 4 and 5.
  const auto add = [&](int row, int column, const QString& caption, QWidget* widget) {
    form->addWidget(new QLabel(caption, box), row, column * 2);
    form->addWidget(widget, row, column * 2 + 1);
  };
  const auto addRow = [&](int row, int column, const QString& caption, QLayout* layout) {
    form->addWidget(new QLabel(caption, box), row, column * 2);
    form->addLayout(layout, row, column * 2 + 1);
  };
  add(0, 0, QStringLiteral("Codigo"), codigo);
  add(0, 1, QStringLiteral("Data"), Data);
  add(0, 2, QStringLiteral("Status"), st);
  addRow(1, 0, QStringLiteral("Representante"), lookupRow(fornecedor, Button1, dfornecedor));
  addRow(2, 0, QStringLiteral("Cliente"), lookupRow(cliente, Button2, dcliente));
  add(2, 1, QStringLiteral("Inscrição estadual"), ie);
  add(3, 0, QStringLiteral("Previsão Faturamento"), prevfat);
  add(3, 1, QStringLiteral("Previsão Entrega"), prevent);
  add(3, 2, QStringLiteral("CIF / FOB"), tipofrete);
  // Created without a parent: adding it to the grid hands over ownership and moves both widgets
  // under the box.
  auto* cepRow = new QHBoxLayout;
  cepRow->addWidget(cep);
  cepRow->addWidget(Button5);
  addRow(4, 0, QStringLiteral("CEP"), cepRow);
  add(4, 1, QStringLiteral("UF"), uf);
  add(4, 2, QStringLiteral("C.Mun"), cmun);
  add(5, 0, QStringLiteral("Cidade"), cidade);
  add(5, 1, QStringLiteral("Bairro"), bairro);
  add(5, 2, QStringLiteral("Endereço"), endereco);
  add(6, 0, QStringLiteral("Telefone contato"), telefone);
  add(6, 1, QStringLiteral("Pais"), pais);
  add(6, 2, QStringLiteral("C.Pais"), cpais);
  add(7, 0, QStringLiteral("Email boleto"), email);
  add(7, 1, QStringLiteral("Contato"), contato);
  add(7, 2, QStringLiteral("Email xml"), emilxml);
  add(8, 0, QStringLiteral("End. de entrega na NF-e"), infendentreganfe);
  // A stock location's description is long: it takes the rest of its row.
  form->addWidget(new QLabel(QStringLiteral("Local de Saida"), box), 8, 2);
  // One row high and three columns wide, it covers grid columns 3, 4 and 5: the control of pair 1
  // and the whole of pair 2. Nothing else can go there in row 8.
  form->addWidget(localestoque, 8, 3, 1, 3);
  form->addWidget(semcomissao, 9, 1);
  static_cast<QVBoxLayout*>(page->layout())->addWidget(box);
}

// Puts the entry fields on the left and the instalment grid, with its buttons and total, on the
// right. The entry layout is also kept in paymentEntry_, so it can be reached after this method
// returns.
void Tcadastro::buildPayment(QWidget* page) {
  // The text is saved in tipopag and handed to the closing check as the payment type. The blank at
  // the end of "A Vista " is part of the value, and PaymentTerms lists the same spelling, so it
  // must not be trimmed here alone.
  TIPOPAG = dropDown(page, "TIPOPAG", {QStringLiteral("A Vista "), QStringLiteral("PRAZO"), QStringLiteral("ANTECIPADO")});
  // The first two characters are the code: "14=Duplicata Mercantil" yields "14", the means for
  // which saveExisting demands instalments. A new entry must start with a two-digit code as well,
  // whatever separator follows.
  FORMA = dropDown(page, "FORMA",
                   {QStringLiteral("01=Dinheiro"), QStringLiteral("02=Cheque"), QStringLiteral("03=Cartão de Crédito"),
                    QStringLiteral("04=Cartão de Débito"), QStringLiteral("05=Crédito Loja"),
                    QStringLiteral("10=Vale Alimentação"), QStringLiteral("11=Vale Refeição"),
                    QStringLiteral("12=Vale Presente"), QStringLiteral("13=Vale Combustível"),
                    QStringLiteral("14=Duplicata Mercantil"), QStringLiteral("90 – Sem pagamento."),
                    QStringLiteral("99=Outros.")});
  formapag = dropDown(page, "formapag",
                      {QStringLiteral("Data Faturamento"), QStringLiteral("Data Entregua"), QStringLiteral("Data fixa")});
  valorparcela = named<QLineEdit>(page, "valorparcela");
  valorparcela->setMaxLength(45);
  digitsAndComma(valorparcela);
  Despag = dropDown(page, "Despag",
                    {QStringLiteral("00 - Sem desconto"), QStringLiteral("01 - Desconto ate o vencimento (Valor)"),
                     QStringLiteral("02 - Desconto no total (Valor)")});
  descbol = named<QLineEdit>(page, "descbol");
  descbol->setMaxLength(45);
  digitsAndComma(descbol);
  dias = named<QLineEdit>(page, "dias");
  dias->setMaxLength(45);
  dtparcela = datePicker(page, "dtparcela");
  // Hidden explicitly, so showing the page does not bring it up; the date field needs a call of
  // its own to appear.
  dtparcela->hide();
  BitBtn6 = named<QPushButton>(page, "BitBtn6", QStringLiteral("Incluir"));
  DBGrid2 = named<DataGrid>(page, "DBGrid2");
  pagamento = named<FormattedQueryModel>(page, "pagamento", [](const QString& column, const QVariant& value) {
    return column == QStringLiteral("valor") && !value.isNull() ? formatNumber(value.toDouble(), 2, true, QStringLiteral("R$ "))
                                                                : fieldText(value);
  });
  // setModel does not take ownership; the model belongs to the page it was created on.
  DBGrid2->setModel(pagamento);
  BitBtn7 = named<QPushButton>(page, "BitBtn7", QStringLiteral("Atualizar"));
  BitBtn9 = named<QPushButton>(page, "BitBtn9", QStringLiteral("Excluir"));
  tt = named<QLabel>(page, "tt");

  auto* box = named<QGroupBox>(page, "GroupBox2", QStringLiteral("Pagamento"));
  auto* entry = paymentEntry_ = new QFormLayout;
  entry->addRow(QStringLiteral("Tipo"), TIPOPAG);
  entry->addRow(QStringLiteral("Forma de Pagamento:"), FORMA);
  entry->addRow(QStringLiteral("Data base"), formapag);
  entry->addRow(QStringLiteral("Valor Parcela"), valorparcela);
  entry->addRow(QStringLiteral("Tipo desconto"), Despag);
  entry->addRow(QStringLiteral("Desconto"), descbol);
  entry->addRow(QStringLiteral("Dias"), dias);
  entry->addRow(QStringLiteral("Data"), dtparcela);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {BitBtn6, BitBtn7, BitBtn9})
    buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(new QLabel(QStringLiteral("Total:"), box));
  buttons->addWidget(tt);
  auto* grid = new QVBoxLayout;
  grid->addWidget(DBGrid2, 1);
  grid->addLayout(buttons);
  auto* layout = new QHBoxLayout(box);
  layout->addLayout(entry);
  layout->addLayout(grid, 1);
  static_cast<QVBoxLayout*>(page->layout())->addWidget(box, 1);
}

void Tcadastro::buildMore(QWidget* page) {
  Transportadora = partyEdit(page, "Transportadora");
  // The carrier starts out locked, key and lookup button together. headerValues reads the field's
  // text whether or not it is enabled, so a carrier shown here is still saved.
  Transportadora->setEnabled(false);
  Button3 = named<QPushButton>(page, "Button3", QStringLiteral("..."));
  Button3->setEnabled(false);
  dtransportadora = named<QLabel>(page, "dtransportadora");
  descricao = upperEdit(page, "descricao", 1000);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Transportadora"), lookupRow(Transportadora, Button3, dtransportadora));
  form->addRow(QStringLiteral("Obs"), descricao);
  static_cast<QVBoxLayout*>(page->layout())->addLayout(form);
  static_cast<QVBoxLayout*>(page->layout())->addStretch();
}

void Tcadastro::buildAdditionalFields(QWidget* page) {
  // The editor finds its order through the function passed here. Because the function looks at the
  // form at the moment it is called, the editor needs no rebuilding when saveNew turns a new order
  // into a stored one.
  campos = new AdditionalFieldsEditor(FieldOwner::SalesOrder,
                                      {"VALOR2", "Button6", "DBGrid3", QStringLiteral("Salvar pedido antes de continuar !!")},
                                      [this]() -> std::optional<int> {
                                        if (isNew())
                                          return std::nullopt;
                                        // The editor takes an int, so the 64-bit order id is
                                        // narrowed here; ids up to 2147483647 fit.
                                        return int(orderId());
                                      },
                                      page);
  Button7 = named<QPushButton>(page, "Button7", QStringLiteral("Atualizar"));
  on(Button7, &QPushButton::clicked, campos, &AdditionalFieldsEditor::reload);
  auto* layout = static_cast<QVBoxLayout*>(page->layout());
  layout->addWidget(campos, 1);
  layout->addWidget(Button7, 0, Qt::AlignRight);
}

// Builds one row of controls per element of docs, then connects each row. documentSlots is read by
// the same index, so it needs at least as many entries as docs has elements.
void Tcadastro::buildDocuments(QWidget* page) {
  struct Slot {
    const char* number;
    const char* name;
    const char* pick;
    const char* open;
    const char* create;
  };
  // The button numbers follow no pattern: slot 4 picks with Button17 and opens with Button18,
  // while slot 5 picks with Button20 and opens with Button19. The names are therefore listed, not
  // computed.
  static constexpr Slot documentSlots[] = {{"doc1", "ddoc1", "Button13", "Button14", "Button39"},
                                   {"doc2", "ddoc2", "Button12", "Button15", "Button40"},
                                   {"doc3", "ddoc3", "Button11", "Button16", "Button41"},
                                   {"doc4", "ddoc4", "Button17", "Button18", "Button42"},
                                   {"doc5", "ddoc5", "Button20", "Button19", "Button43"}};
  auto* grid = new QGridLayout;
  for (std::size_t i = 0; i < docs.size(); ++i) {
    docs[i] = upperEdit(page, documentSlots[i].number, 45);
    docNames[i] = named<QLabel>(page, documentSlots[i].name);
    docPickButtons[i] = named<QPushButton>(page, documentSlots[i].pick, QStringLiteral("..."));
    docOpenButtons[i] = named<QPushButton>(page, documentSlots[i].open, QStringLiteral("Abrir doc"));
    docNewButtons[i] = named<QPushButton>(page, documentSlots[i].create, QStringLiteral("Novo Doc"));
    const int row = int(i);
    grid->addWidget(new QLabel(QStringLiteral("Documento N° %1").arg(i + 1), page), row, 0);
    grid->addWidget(docs[i], row, 1);
    grid->addWidget(docPickButtons[i], row, 2);
    grid->addWidget(docNames[i], row, 3);
    grid->addWidget(docOpenButtons[i], row, 4);
    grid->addWidget(docNewButtons[i], row, 5);
  }
  static_cast<QVBoxLayout*>(page->layout())->addLayout(grid);
  static_cast<QVBoxLayout*>(page->layout())->addStretch();
  // Each preset function holds its own copy of i, so it keeps its slot after the loop has ended.
  // It also holds this and must not be called once the form is gone.
  for (std::size_t i = 0; i < docs.size(); ++i)
    connectDocumentSlot(this, {docs[i], docNames[i], docPickButtons[i], docOpenButtons[i], docNewButtons[i]}, *Panel3,
                        [this, i]() -> NewDocumentPreset {
                          // The fields are read when the preset is requested, not when the page is
                          // built. For order 120 and i = 2 the text reads "Pedido de venda numero:
                          // 120   Documento 3 ".
                          return {QStringLiteral("Pedido de venda numero: %1   Documento %2 ").arg(codigo->text()).arg(i + 1),
                                  cliente->text(), fornecedor->text()};
                        });
}
