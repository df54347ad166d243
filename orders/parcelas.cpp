/*
 * Shows the open instalments of the client of the order under the main window's cursor and splits
 * their sum into overdue and still to come. Showing the dialog or pressing Button1 runs the same
 * reload, which asks TPrincipal for the client, fills selecao and adds up its rows. overdue()
 * decides both the marking of rows in the grid and the split of the totals, so the two follow one
 * rule.
 */
#include "orders/parcelas.h"

#include "orders/open_receivables_sql.h"
#include "orders/principal.h"
#include "platform/clock.h"
#include "shared/core/field_text.h"
#include "shared/core/guarded.h"
#include "shared/core/module_db.h"
#include "shared/core/numbers.h"
#include "shared/core/widgets.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/overdue_row_delegate.h"
#include "shared/ui/window_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

QString total(const char* caption, double amount) { return QString::fromUtf8(caption) + formatMoney(amount); }

}  // namespace

Tparcelas::Tparcelas(QWidget* parent)
    : QDialog(parent),
      DBGrid1(named<DataGrid>(this, "DBGrid1")),
      vencido(named<QLabel>(this, "vencido")),
      avencer(named<QLabel>(this, "avencer")),
      geral(named<QLabel>(this, "geral")),
      Button1(named<QPushButton>(this, "Button1", QStringLiteral("Atualizar"))),
      Button2(named<QPushButton>(this, "Button2", QStringLiteral("Voltar"))),
      selecao(named<QSqlQueryModel>(this, "selecao")) {
  setObjectName(QStringLiteral("parcelas"));
  setWindowTitle(QStringLiteral("Parcelas Abertas"));
  DBGrid1->setModel(selecao);
  // The grid does not take ownership of its delegate, so the delegate gets DBGrid1 as parent to be
  // freed with it.
  DBGrid1->setItemDelegate(new OverdueRowDelegate([this](const QModelIndex& i) { return overdue(i); },
                                                  [](const QModelIndex& i) { return fieldText(i.data()); }, DBGrid1));

  auto* heading = named<QLabel>(this, "Label1", QStringLiteral("Parcelas Abertas "));
  QFont big = heading->font();
  big.setPointSize(16);
  big.setBold(true);
  heading->setFont(big);
  auto* totals = new QHBoxLayout;
  for (QLabel* label : {vencido, avencer, geral})
    totals->addWidget(label);
  totals->addStretch();
  totals->addWidget(Button1);
  totals->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(DBGrid1, 1);
  layout->addLayout(totals);

  on(Button1, &QPushButton::clicked, this, &Tparcelas::Button1Click);
  on(Button2, &QPushButton::clicked, this, &Tparcelas::Button2Click);
}

void Tparcelas::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show event comes from the window system, as when a minimised window is restored,
  // and does not reload the rows.
  if (!event->spontaneous())
    guarded([this] { Button1Click(); });
}

// Due before today: an instalment due yesterday is late, one due today is not yet.
bool Tparcelas::overdue(const QModelIndex& index) const {
  // The column is found by name, so any cell of the row will do as index and the query may order
  // its columns freely.
  const int column = selecao->record().indexOf(QStringLiteral("datavencimento"));
  const QDateTime due = selecao->index(index.row(), column).data().toDateTime();
  return due < currentClock().now().addDays(-1);
}

void Tparcelas::Button1Click() {
  for (QLabel* label : {vencido, avencer, geral})
    label->setText(QStringLiteral("0,00"));
  // Rows and totals are emptied before the query, so a failure leaves zeros rather than the
  // figures of the client shown before.
  selecao->clear();
  const QString client = windows().get<TPrincipal>().currentOrderValue(QStringLiteral("cliente")).toString();
  SqlQuery rows = openReceivables(moduleDb(), client);
  selecao->setQuery(std::move(rows.result()));
  // The model may load its rows in blocks and rowCount() counts just those loaded, so the totals
  // need them all fetched first.
  while (selecao->canFetchMore())
    selecao->fetchMore();
  double late = 0;
  double due = 0;
  const int amount = selecao->record().indexOf(QStringLiteral("valor"));
  // Each row goes into exactly one sum: 100,00 overdue and 250,00 due next month give 100,00,
  // 250,00 and a total of 350,00.
  for (int row = 0; row < selecao->rowCount(); ++row)
    (overdue(selecao->index(row, 0)) ? late : due) += selecao->index(row, amount).data().toDouble();
  vencido->setText(total("Total vencido: ", late));
  avencer->setText(total("Total a vencer: ", due));
  geral->setText(total("Total a Geral: ", late + due));
}

void Tparcelas::Button2Click() { close(); }
