// The ribbon of the main window: four pages of grouped filters and actions.
#include "orders/principal.h"

#include "shared/core/widgets.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/form_controls.h"
#include "shared/ui/scroll_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A ribbon button and the window's member that keeps it.
struct ButtonEntry {
  // Holds the address of the window's pointer, not the pointer's value: the button does not exist
  // yet when the table is written, and buttonGroups stores it through this address. The member is
  // unusable until its group has been built.
  QPushButton** member;
  // Serves as the button's object name. In every entry of this ribbon it repeats the member's
  // spelling, so a button can be looked up by the same word in code and at run time.
  const char* name;
  // Source text in UTF-8, decoded with fromUtf8 when the button is made; accented captions such as
  // "Não autorizadar" depend on that decoding.
  const char* caption;
};

// One titled box. Its buttons stand from top to bottom in the order of the vector.
struct GroupEntry {
  const char* title;
  std::vector<ButtonEntry> buttons;
};

// The groups of a ribbon page scroll sideways on a screen too narrow for them.
QWidget* page(QTabWidget* ribbon, const QString& title) {
  // Two widgets are involved: the scroller becomes the tab, while the inner widget is returned as
  // the place for the groups. A group added to the scroller itself would bypass the row layout
  // created here.
  auto* scroller = new ScrollPage(ribbon);
  QWidget* groups = scroller->widget();
  (new QHBoxLayout(groups))->addStretch();
  ribbon->addTab(scroller, title);
  return groups;
}

// Accepts just a widget returned by page(): the cast below is unchecked and relies on the
// horizontal layout, already ending in a stretch, that page() installs.
QGroupBox* group(QWidget* page, const QString& title) {
  auto* box = new QGroupBox(title, page);
  auto* row = static_cast<QHBoxLayout*>(page->layout());
  // On a new page the count is 1, the stretch alone, so the first box goes in at index 0; the next
  // one finds a count of 2 and goes in at 1. Boxes therefore stand left to right in order of
  // creation, and the stretch takes the leftover width.
  row->insertWidget(row->count() - 1, box);  // before the closing stretch
  return box;
}

// Groups of buttons whose actions are wired by the window that owns them.
void buttonGroups(QWidget* page, const std::vector<GroupEntry>& groups) {
  for (const GroupEntry& entry : groups) {
    QGroupBox* box = group(page, QString::fromUtf8(entry.title));
    auto* layout = new QVBoxLayout(box);
    // Each button becomes a child of its box and is written to the window's member before the
    // layout line reads it back. Later code in buildRibbon relies on that parent.
    for (const ButtonEntry& button : entry.buttons) {
      *button.member = named<QPushButton>(box, button.name, QString::fromUtf8(button.caption));
      layout->addWidget(*button.member);
    }
  }
}

// As wide as 14 characters, so that the groups fit a laptop's screen; a longer item shows
// whole in the open list.
QComboBox* dropDown(QWidget* parent, const char* name, const QStringList& items, int current) {
  auto* combo = named<QComboBox>(parent, name);
  combo->addItems(items);
  // Has to come after addItems: an empty combo box ignores an index such as the 1 that Ordem asks
  // for.
  combo->setCurrentIndex(current);
  // Under this policy the width follows the minimum length set on the next line. The default
  // policy would size the box by its longest item, and that setting would no longer cap it.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(14);
  return combo;
}

QLineEdit* edit(QWidget* parent, const char* name) {
  auto* line = named<QLineEdit>(parent, name);
  // Caps typed and programmatically set text alike, since QLineEdit cuts longer text at the limit.
  // The party keys, the order number and the invoice number all get this limit and the same
  // visible width.
  line->setMaxLength(60);
  showCharacters(line, kPartyKeyDigits);
  return line;
}

}  // namespace

// Needs `ribbon` to exist already, since the pages are added to it. It fills the filter and button
// members and connects no signal itself, so wiring them has to wait until this has run. Tabs
// appear in the order of the page() calls.
void TPrincipal::buildRibbon() {
  QWidget* basico = page(ribbon, QStringLiteral("Basico"));

  QGroupBox* data = group(basico, QStringLiteral("Data"));
  // The position in the list is what currentIndex() reports, so inserting or reordering items
  // changes the number of every item after the change. The same holds for the other drop-downs
  // here.
  tipodata = dropDown(data, "tipodata",
                      {QStringLiteral("Data pedido"), QStringLiteral("Data programação embarque"),
                       QStringLiteral("Data Apuração comissão"), QStringLiteral("Emissão nota")},
                      0);
  di = datePicker(data, "di");
  df = datePicker(data, "df");
  auto* dataLayout = new QFormLayout(data);
  // A row given a single widget spans both columns, so the choice of date kind sits above the two
  // labelled dates as their heading.
  dataLayout->addRow(tipodata);
  dataLayout->addRow(QStringLiteral("Inicio"), di);
  dataLayout->addRow(QStringLiteral("Final"), df);

  QGroupBox* status = group(basico, QStringLiteral("Status"));
  st = dropDown(status, "st",
                {QStringLiteral("D - Digitado"), QStringLiteral("A - Aprovado"), QStringLiteral("E - Embarque Autorizado"),
                 QStringLiteral("T - Termino do embarque"), QStringLiteral("L - Em processo de Emissão NF-e"),
                 QStringLiteral("N - Nota  emitida"), QStringLiteral("F - Não Autorizada"), QStringLiteral("C - Cancelado"),
                 QStringLiteral("P - pendente de dados"), QStringLiteral("0 - Todos")},
                0);
  comcertificacao = named<QCheckBox>(status, "comcertificacao", QStringLiteral("Com certificação"));
  auto* statusLayout = new QVBoxLayout(status);
  statusLayout->addWidget(st);
  statusLayout->addWidget(comcertificacao);

  QGroupBox* diversos = group(basico, QStringLiteral("Diversos"));
  fornecedor = edit(diversos, "fornecedor");
  Button1 = named<QPushButton>(diversos, "Button1", QStringLiteral("..."));
  dfornecedor = named<QLabel>(diversos, "dfornecedor");
  cliente = edit(diversos, "cliente");
  Button2 = named<QPushButton>(diversos, "Button2", QStringLiteral("..."));
  dcliente = named<QLabel>(diversos, "dcliente");
  // Each name under its key, wrapped within the group: a long company name never widens the
  // ribbon beyond a laptop's screen.
  auto* diversosLayout = new QGridLayout(diversos);
  diversosLayout->setVerticalSpacing(2);
  // Lays out one party over two grid rows: caption, key and button on `row`, the name on the row
  // below across all three columns. The calls must therefore step by two: 0 uses rows 0 and 1, 2
  // uses rows 2 and 3.
  const auto partyRow = [&](int row, const QString& caption, QLineEdit* key, QPushButton* pick, QLabel* name) {
    // Measured from the caption, so the text must be set beforehand; the 16 extra pixels leave
    // room around the dots. A fixed width leaves the rest of the row to the key.
    pick->setFixedWidth(pick->fontMetrics().horizontalAdvance(pick->text()) + 16);
    name->setWordWrap(true);
    diversosLayout->addWidget(new QLabel(caption, diversos), row, 0);
    diversosLayout->addWidget(key, row, 1);
    diversosLayout->addWidget(pick, row, 2);
    diversosLayout->addWidget(name, row + 1, 0, 1, 3);
  };
  partyRow(0, QStringLiteral("Representante"), fornecedor, Button1, dfornecedor);
  partyRow(2, QStringLiteral("Cliente"), cliente, Button2, dcliente);

  QGroupBox* acao = group(basico, QStringLiteral("Ação"));
  // The ampersand makes Alt+A press the button. Qt honours such a mnemonic just while the button
  // is visible, so those on the "Ação" page work when that page is in front.
  atualizar = named<QPushButton>(acao, "atualizar", QStringLiteral("&Atualizar"));
  (new QVBoxLayout(acao))->addWidget(atualizar);

  QGroupBox* mais = group(basico, QStringLiteral("Mais"));
  tipoitem = dropDown(mais, "tipoitem",
                      {QStringLiteral("Todos"), QStringLiteral("Venda"), QStringLiteral("Bonificação"),
                       QStringLiteral("Remessa"), QStringLiteral("Doação"), QStringLiteral("Transferencia")},
                      0);
  numped = edit(mais, "numped");
  Nota = edit(mais, "Nota");
  // Starts on index 1, "data", not on the first item. The sixth and last item is blank.
  Ordem = dropDown(mais, "Ordem",
                   {QStringLiteral("Id"), QStringLiteral("data"), QStringLiteral("data_prog_embarque"),
                    QStringLiteral("nota"), QStringLiteral("dataemissao"), QString()},
                   1);
  auto* maisLayout = new QFormLayout(mais);
  maisLayout->addRow(QStringLiteral("Tipo Movimentação"), tipoitem);
  maisLayout->addRow(QStringLiteral("Numero pedido"), numped);
  maisLayout->addRow(QStringLiteral("Nota Fiscal"), Nota);
  maisLayout->addRow(QStringLiteral("Ordem"), Ordem);

  QGroupBox* receber = group(basico, QStringLiteral("Receber"));
  statusreceber = dropDown(receber, "statusreceber",
                           {QStringLiteral("Todos"), QStringLiteral("Com Saldo a receber"),
                            QStringLiteral("Recebido integralmente"), QStringLiteral("Com receber aberto e baixado")},
                           0);
  auto* receberLayout = new QVBoxLayout(receber);
  receberLayout->addWidget(new QLabel(QStringLiteral("status"), receber));
  receberLayout->addWidget(statusreceber);
  // Takes up the spare height, keeping the label and its drop-down together at the top of the box.
  receberLayout->addStretch();

  // Moving an entry within this table moves the button on screen and nothing else, because the
  // rest of the window reaches it through its member.
  buttonGroups(page(ribbon, QStringLiteral("Ação")),
               {{"Basicos",
                 {{&Novo, "Novo", "&Novo"},
                  {&Editar, "Editar", "&Editar"},
                  {&excluir, "excluir", "E&xcluir"},
                  {&BitBtn7, "BitBtn7", "Volta Status"},
                  {&BitBtn10, "BitBtn10", "Documentos"},
                  {&BitBtn11, "BitBtn11", "Pré-cadastro Cliente"}}},
                {"Gerenciais",
                 {{&BitBtn3, "BitBtn3", "Não autorizadar"},
                  {&BitBtn2, "BitBtn2", "Autorizar Pedido"},
                  {&BitBtn6, "BitBtn6", "Autorizar financeiro"},
                  {&BitBtn23, "BitBtn23", "Análise finaneira"}}},
                {"Grade", {{&Button6, "Button6", "Layout Grade padrão"}, {&Button5, "Button5", "Salva Layout Grade"}}},
                {"Logistica",
                 {{&BitBtn5, "BitBtn5", "Mais"},
                  {&BitBtn12, "BitBtn12", "Autorizar Embarque"},
                  {&BitBtn13, "BitBtn13", "Terminado / Finalizado embarque"},
                  {&BitBtn17, "BitBtn17", "Aut. fina. embarque"}}},
                {"Receber", {{&BitBtn9, "BitBtn9", "Parcelas abertas"}, {&BitBtn15, "BitBtn15", "Log"}}},
                {"Mais", {{&BitBtn18, "BitBtn18", "Produtos"}, {&BitBtn25, "BitBtn25", "Com/Sem Certificado"}}},
                {"Comissão", {{&BitBtn20, "BitBtn20", "Gerar"}, {&BitBtn21, "BitBtn21", "visualizar Lançamentos"}}}});

  QWidget* imprimir = page(ribbon, QStringLiteral("Imprimir"));
  buttonGroups(imprimir, {{"Basico", {{&BitBtn1, "BitBtn1", "Pedido comissão"}, {&BitBtn8, "BitBtn8", "Pedido"}}},
                          {"Diversos",
                           {{&BitBtn14, "BitBtn14", "Relatorio de Frete"},
                            {&BitBtn4, "BitBtn4", "Mais Relatorios"},
                            {&BitBtn16, "BitBtn16", "Analitico clientes"},
                            {&BitBtn24, "BitBtn24", "DANFE"}}},
                          {"Excel", {{&BitBtn19, "BitBtn19", "exportar"}}}});
  // Works only after the buttonGroups call above: BitBtn1 is created there with the "Basico" box
  // as its parent, and that box has a vertical layout. Moving BitBtn1 to another group would take
  // the check box along.
  auto* printBasics = static_cast<QGroupBox*>(BitBtn1->parentWidget());
  comissao = named<QCheckBox>(printBasics, "comissao", QStringLiteral("Com comissão"));
  // Index 0 puts the check box above both print buttons, which were laid out earlier.
  static_cast<QVBoxLayout*>(printBasics->layout())->insertWidget(0, comissao);
  // The commission print is kept but not offered in the list.
  comissao->hide();
  // An explicitly hidden widget stays hidden when its window is shown and takes no room in the
  // layout, so the box displays just "Pedido". Both members still exist and can be used by code.
  BitBtn1->hide();

  buttonGroups(page(ribbon, QStringLiteral("Ação mais")),
               {{"Atualização", {{&BitBtn22, "BitBtn22", "Comissão saldo"}}}});
}
