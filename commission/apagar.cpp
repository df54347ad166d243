/*
 * Shows the payables linked to one order in a modal window. showFor stores the order number in
 * orderId_ and loads the list before opening the window; Button1 repeats the same load, so both
 * paths depend on that one field.
 */
#include "commission/apagar.h"

#include "commission/commission_payables_sql.h"
#include "platform/ui.h"
#include "shared/core/guarded.h"
#include "shared/core/module_db.h"
#include "shared/core/widgets.h"
#include "shared/ui/data_grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQueryModel>
#include <QVBoxLayout>

TApagar::TApagar(QWidget* parent)
    : QDialog(parent), DBGrid1(named<DataGrid>(this, "DBGrid1")),
      Button1(named<QPushButton>(this, "Button1", QStringLiteral("Atualizar"))),
      Button2(named<QPushButton>(this, "Button2", QStringLiteral("Voltar"))),
      selecao(named<QSqlQueryModel>(this, "selecao")) {
  setObjectName(QStringLiteral("Apagar"));
  setWindowTitle(QStringLiteral("A Pagar comissão Associada"));
  resize(760, 420);
  DBGrid1->setModel(selecao);
  auto* title = new QLabel(QStringLiteral("Lançamentos a Pagar de Comissão"), this);
  QFont big = title->font();
  big.setPointSize(14);
  big.setBold(true);
  title->setFont(big);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(DBGrid1, 1);
  layout->addLayout(buttons);
  on(Button1, &QPushButton::clicked, this, &TApagar::Button1Click);
  on(Button2, &QPushButton::clicked, this, &QDialog::close);
}

void TApagar::showFor(qint64 orderId) {
  orderId_ = orderId;
  Button1Click();
  ui().showModal(*this);
}

// Empties the model before querying, so a query that throws leaves a blank grid and not the rows
// of the order shown before.
void TApagar::Button1Click() {
  selecao->clear();
  SqlQuery rows = commissionPayables(moduleDb(), orderId_);
  // commissionPayables has already executed the query, so the model just takes over its result.
  selecao->setQuery(std::move(rows.result()));
}
