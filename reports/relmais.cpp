/*
 * Dialog that collects the period, the date to filter on, the kind of duplicates and a
 * representative, and previews the commission report from them. Typing a code refreshes the name
 * label through fornecedorChange, and BitBtn1Click reads that label to decide whether the code
 * limits the report. restrictTo fixes the representative for a session and takes precedence over
 * the typed code. The query applies the filter; the choice of duplicates is applied afterwards to
 * the lines it returned.
 */
#include "reports/relmais.h"

#include "platform/clock.h"
#include "reports/commission_report.h"
#include "reports/commission_report_sql.h"
#include "reports/engine/report_preview.h"
#include "shared/core/guarded.h"
#include "shared/core/module_db.h"
#include "shared/core/widgets.h"
#include "shared/domain/party_names.h"
#include "shared/ui/form_controls.h"
#include "shared/ui/lookup/pesquisafornecedor.h"
#include "shared/ui/lookup/pick.h"
#include "shared/ui/window_registry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

Trelmais::Trelmais(QWidget* parent)
    : QDialog(parent),
      abas(named<QTabWidget>(this, "abas")),
      di(datePicker(this, "di")),
      df(datePicker(this, "df")),
      tipo(dropDown(this, "tipo", commissionDuplicatesItems())),
      NFe(named<QRadioButton>(this, "NFe", QStringLiteral("Data NFe"))),
      Pedido(named<QRadioButton>(this, "Pedido", QStringLiteral("Data Pedido"))),
      fornecedor(named<QLineEdit>(this, "fornecedor")),
      Button1(named<QPushButton>(this, "Button1", QStringLiteral("..."))),
      dfornecedor(named<QLabel>(this, "dfornecedor")),
      BitBtn1(named<QPushButton>(this, "BitBtn1", QStringLiteral("Imprimir"))) {
  setObjectName(QStringLiteral("relmais"));
  setWindowTitle(QStringLiteral("Brentix  -  Relatorios diversos  versão: 1.01.2"));
  // The two radio buttons exclude each other, so BitBtn1Click only has to ask Pedido which date
  // applies.
  NFe->setChecked(true);
  fornecedor->setMaxLength(60);
  // Both dates are left out of the report, so the current month lies between these two.
  const QDate today = currentClock().now().date();
  di->setDate(QDate(today.year(), today.month(), 1).addDays(-1));
  df->setDate(QDate(today.year(), today.month(), 1).addMonths(1));

  auto* comissao = new QWidget(abas);
  auto* form = new QFormLayout(comissao);
  form->addRow(QStringLiteral("Data Inicio"), di);
  form->addRow(QStringLiteral("Data fim"), df);
  form->addRow(tipo);
  auto* dates = new QHBoxLayout;
  dates->addWidget(NFe);
  dates->addWidget(Pedido);
  form->addRow(dates);
  auto* representative = new QHBoxLayout;
  representative->addWidget(fornecedor);
  representative->addWidget(Button1);
  representative->addWidget(dfornecedor, 1);
  form->addRow(QStringLiteral("Representante"), representative);
  form->addRow(BitBtn1);
  abas->addTab(comissao, QStringLiteral("Comissão"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Relatorios diversos"), this));
  layout->addWidget(abas);
  withoutDefaultButtons(this);

  // textChanged also fires for setText, so a code set by restrictTo gets its name looked up just
  // as a typed one does.
  on(fornecedor, &QLineEdit::textChanged, this, &Trelmais::fornecedorChange);
  on(Button1, &QPushButton::clicked, this, &Trelmais::Button1Click);
  on(BitBtn1, &QPushButton::clicked, this, &Trelmais::BitBtn1Click);
}

// The value is kept apart from the field, so the filter does not depend on what the field shows.
// Nothing in this class lifts the restriction again.
void Trelmais::restrictTo(const QString& representative) {
  restrictedTo_ = representative;
  fornecedor->setText(representative);
  fornecedor->setEnabled(false);
  Button1->setEnabled(false);
}

void Trelmais::fornecedorChange() {
  // An empty label has a meaning beyond display: in an unrestricted session it makes BitBtn1Click
  // report on every representative.
  dfornecedor->setText(describedOrEmpty([&](const Db& db) { return supplierName(db, fornecedor->text()); }));
}

void Trelmais::Button1Click() {
  TPesquisafornecedor& lookup = windows().get<TPesquisafornecedor>();
  const SuiteLogin& login = windows().session().login;
  // The lookup window comes from the registry, so the session's login and the title are set on
  // each click before it opens.
  lookup.login.usuario = login.usuario;
  lookup.login.base = login.base;
  lookup.login.permi = login.permi;
  lookup.titulo->setText(QStringLiteral("Representante"));
  pickInto(lookup, *fornecedor);
}

void Trelmais::BitBtn1Click() {
  CommissionFilter filter{di->date(), df->date(), Pedido->isChecked(), restrictedTo_};
  // Without a known name a typed code does not limit the report; a restricted session is
  // limited by its code, whatever name it has.
  if (!restrictedTo_ && !dfornecedor->text().isEmpty())
    filter.representative = fornecedor->text().trimmed();
  std::vector<CommissionLine> lines = commissionLines(moduleDb(), filter);
  // The combo's index is cast straight to the enum, so the entries of commissionDuplicatesItems()
  // must stay in the order of the CommissionDuplicates values.
  const auto kind = CommissionDuplicates(tipo->currentIndex());
  // Lines are dropped before the report is built, so it receives only those of the chosen kind.
  std::erase_if(lines, [kind](const CommissionLine& l) { return !keepsCommissionLine(kind, l.duplicatas, l.duplicataspagas); });
  const QString titulo = commissionReportTitle(
      {filter.from, filter.to, filter.byOrderDate, tipo->currentText(), fornecedor->text(), dfornecedor->text()});
  previewReport(commissionReport(lines, titulo, commissionPeriodText(filter.from, filter.to), currentClock().now()), this);
}
