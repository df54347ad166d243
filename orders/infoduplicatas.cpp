/*
 * Collects a chart of accounts code, a cost centre, a bank account and a number of days after the
 * due date, and accepts them only when all three codes have a description. Each change of a code
 * looks up its description, and that label, not the code, is what the confirmation tests. The
 * lookup buttons work on the same fields, so a picked code and a typed one are judged alike. After
 * closing, the values are in the fields and flg tells whether they were confirmed.
 */
#include "orders/infoduplicatas.h"

#include "orders/order_workflow_sql.h"
#include "platform/ui.h"
#include "shared/core/guarded.h"
#include "shared/core/input_rules.h"
#include "shared/core/module_db.h"
#include "shared/core/text.h"
#include "shared/core/widgets.h"
#include "shared/domain/accounts_sql.h"
#include "shared/ui/lookup/pesquisacentrodecusto.h"
#include "shared/ui/lookup/pesquisaconta.h"
#include "shared/ui/lookup/pesquisaplanodecontas.h"
#include "shared/ui/lookup/pick.h"
#include "shared/ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Replaces the field's text with its padded form. If that changes the text, textChanged fires and
// the description is looked up again; if not, no signal follows.
void normalise(QLineEdit* code) { code->setText(padDottedCode(code->text())); }

}  // namespace

Tinfoduplicatas::Tinfoduplicatas(QWidget* parent)
    : QDialog(parent),
      planodeconta(named<QLineEdit>(this, "planodeconta")),
      Button2(named<QPushButton>(this, "Button2", QStringLiteral("..."))),
      dplanodecontas(named<QLabel>(this, "dplanodecontas")),
      centrodecusto(named<QLineEdit>(this, "centrodecusto")),
      Button3(named<QPushButton>(this, "Button3", QStringLiteral("..."))),
      dcentrodecusto(named<QLabel>(this, "dcentrodecusto")),
      contabanco(named<QLineEdit>(this, "contabanco")),
      Button4(named<QPushButton>(this, "Button4", QStringLiteral("..."))),
      dconta(named<QLabel>(this, "dconta")),
      datacompensacao(named<QComboBox>(this, "datacompensacao")),
      flg(named<QCheckBox>(this, "flg")),
      BitBtn2(named<QPushButton>(this, "BitBtn2", QStringLiteral("&Confirma"))),
      BitBtn1(named<QPushButton>(this, "BitBtn1", QStringLiteral("&Voltar"))) {
  setObjectName(QStringLiteral("infoduplicatas"));
  setWindowTitle(QStringLiteral("Informações de duplicatas"));
  flg->hide();
  contabanco->setMaxLength(45);
  upperCaseInput(contabanco);
  // Entry n shows n days, from 0 to 15, so the index and the text give the same number. An entry
  // added out of order would break that.
  for (int days = 0; days <= 15; ++days)
    datacompensacao->addItem(QString::number(days));

  auto* fields = new QGridLayout;
  const auto row = [&](int at, const QString& caption, QLineEdit* edit, QPushButton* button, QLabel* description) {
    fields->addWidget(new QLabel(caption, this), at, 0);
    fields->addWidget(edit, at, 1);
    fields->addWidget(button, at, 2);
    fields->addWidget(description, at, 3);
  };
  row(0, QStringLiteral("Plano de contas"), planodeconta, Button2, dplanodecontas);
  row(1, QStringLiteral("Centro de custo"), centrodecusto, Button3, dcentrodecusto);
  row(2, QStringLiteral("Conta Banco"), contabanco, Button4, dconta);
  auto* days = new QHBoxLayout;
  days->addWidget(new QLabel(QStringLiteral("Compensação após vencimento"), this));
  days->addWidget(datacompensacao);
  days->addWidget(new QLabel(QStringLiteral("dias"), this));
  days->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(days);
  layout->addWidget(flg);
  layout->addLayout(buttons);
  defaultButton(this, BitBtn2);

  // textChanged also fires when code sets the text, which textEdited would not, so a code written
  // by normalise gets its description as well as a typed one.
  on(planodeconta, &QLineEdit::textChanged, this, &Tinfoduplicatas::planodecontaChange);
  on(planodeconta, &QLineEdit::editingFinished, this, &Tinfoduplicatas::planodecontaExit);
  on(centrodecusto, &QLineEdit::textChanged, this, &Tinfoduplicatas::centrodecustoChange);
  on(centrodecusto, &QLineEdit::editingFinished, this, &Tinfoduplicatas::centrodecustoExit);
  on(contabanco, &QLineEdit::textChanged, this, &Tinfoduplicatas::contabancoChange);
  on(Button2, &QPushButton::clicked, this, &Tinfoduplicatas::Button2Click);
  on(Button3, &QPushButton::clicked, this, &Tinfoduplicatas::Button3Click);
  on(Button4, &QPushButton::clicked, this, &Tinfoduplicatas::Button4Click);
  on(BitBtn2, &QPushButton::clicked, this, &Tinfoduplicatas::BitBtn2Click);
  on(BitBtn1, &QPushButton::clicked, this, &Tinfoduplicatas::BitBtn1Click);
}

void Tinfoduplicatas::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous())
    FormShow();
}

// Only the days and the flag start afresh; the three codes and their descriptions stay from the
// last use of the same dialog.
void Tinfoduplicatas::FormShow() {
  datacompensacao->setCurrentIndex(0);
  flg->setChecked(false);
}

// Pads a copy for the lookup and leaves the field alone, since rewriting the text at each
// keystroke would disturb typing. The field itself is padded when editing finishes.
void Tinfoduplicatas::planodecontaChange() {
  const QString code = padDottedCode(planodeconta->text());
  dplanodecontas->setText(describedOrEmpty([&](const Db& db) { return accountDescription(db, AccountTable::ChartOfAccounts, code); }));
}

void Tinfoduplicatas::planodecontaExit() { normalise(planodeconta); }

void Tinfoduplicatas::centrodecustoChange() {
  const QString code = padDottedCode(centrodecusto->text());
  dcentrodecusto->setText(describedOrEmpty([&](const Db& db) { return accountDescription(db, AccountTable::CostCentre, code); }));
}

void Tinfoduplicatas::centrodecustoExit() { normalise(centrodecusto); }

void Tinfoduplicatas::contabancoChange() {
  // Bank accounts have whole-number codes; any other text names none.
  bool isNumber = false;
  // Fails for an empty text, for letters and for numbers too large for an int; the description is
  // then cleared without a lookup. "0012" is read as 12.
  const int code = contabanco->text().toInt(&isNumber);
  dconta->setText(isNumber ? describedOrEmpty([&](const Db& db) { return bankAccountDescription(db, code); })
                           : QString());
}

void Tinfoduplicatas::Button2Click() {
  TPesquisaplanodecontas& lookup = windows().get<TPesquisaplanodecontas>();
  lookup.tipo->setText(QStringLiteral("C"));
  pickInto(lookup, *planodeconta);
}

void Tinfoduplicatas::Button3Click() {
  TPesquisacentrodecusto& lookup = windows().get<TPesquisacentrodecusto>();
  lookup.tipo->setText(QStringLiteral("C"));
  pickInto(lookup, *centrodecusto);
}

void Tinfoduplicatas::Button4Click() { pickInto(windows().get<TPesquisaconta>(), *contabanco); }

void Tinfoduplicatas::BitBtn2Click() {
  // Padding comes first: it refreshes the descriptions where the text changes, so the tests below
  // judge the codes in their final form.
  normalise(planodeconta);
  normalise(centrodecusto);
  // The tests stop at the first empty description, so the user gets one message at a time. A code
  // without a description gets the same message as an empty field.
  if (dcentrodecusto->text().isEmpty())
    ui().message(QStringLiteral("Centro de custo não informado"));
  else if (dplanodecontas->text().isEmpty())
    ui().message(QStringLiteral("Plano de contas não informado"));
  else if (dconta->text().isEmpty())
    ui().message(QStringLiteral("conta bancaria não informada"));
  else {
    flg->setChecked(true);
    accept();
  }
}

void Tinfoduplicatas::BitBtn1Click() {
  // Esc goes straight to reject() without passing here; flg is then still unchecked from FormShow,
  // so both ways of giving up leave it clear.
  flg->setChecked(false);
  reject();
}
