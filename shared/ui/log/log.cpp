/*
 * Lists the log rows of the orders named in the doc label, narrowed by kind, and hands them to the
 * print route. The opener fills doc before showing the window; the show event then runs FormShow,
 * which refills the kinds and ends in the same query the Atualizador button repeats. Grid and
 * print share selecao2, so a print holds the last query's result, not a kind chosen since.
 */
#include "shared/ui/log/log.h"

#include "shared/core/guarded.h"
#include "shared/core/module_db.h"
#include "shared/core/numbers.h"
#include "shared/core/widgets.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/log/log_sql.h"
#include "shared/ui/module_routes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

// Serves both as the first item and as the text compared on refresh, so typing it by hand also
// lifts the filter.
const QString kAllKinds = QStringLiteral("Todos");

}  // namespace

TLog::TLog(QWidget* parent)
    : QDialog(parent),
      doc(named<QLabel>(this, "doc")),
      tipo(named<QComboBox>(this, "tipo")),
      Atualizador(named<QPushButton>(this, "Atualizador", QStringLiteral("Atualizador"))),
      DBGrid1(named<DataGrid>(this, "DBGrid1")),
      Button1(named<QPushButton>(this, "Button1", QStringLiteral("Voltar"))),
      Button2(named<QPushButton>(this, "Button2", QStringLiteral("Imprimir"))),
      selecao2(named<QSqlQueryModel>(this, "selecao2")) {
  setObjectName(QStringLiteral("Log"));
  setWindowTitle(QStringLiteral("Log do pedido"));
  maximise(this);

  tipo->setEditable(true);
  // The items stay "Todos" and the kinds found; a typed kind is only a filter.
  tipo->setInsertPolicy(QComboBox::NoInsert);
  tipo->setMinimumContentsLength(30);
  DBGrid1->setModel(selecao2);
  DBGrid1->setLocale(brazil());

  auto* filter = new QHBoxLayout;
  filter->addWidget(named<QLabel>(this, "Label1", QStringLiteral("Documento:")));
  filter->addWidget(doc);
  filter->addSpacing(24);
  filter->addWidget(named<QLabel>(this, "Label2", QStringLiteral("Tipo")));
  filter->addWidget(tipo);
  filter->addWidget(Atualizador);
  filter->addStretch(1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(filter);
  layout->addWidget(DBGrid1, 1);
  layout->addLayout(buttons);

  on(Atualizador, &QPushButton::clicked, this, &TLog::AtualizadorClick);
  on(Button1, &QPushButton::clicked, this, &TLog::Button1Click);
  on(Button2, &QPushButton::clicked, this, &TLog::Button2Click);
}

void TLog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Each opening rebuilds the kinds and the list; restoring the window does not.
  if (!event->spontaneous())
    guarded([this] { FormShow(); });
}

void TLog::FormShow() {
  // Read before the combo is touched, so an exception here would leave the former kinds in place.
  const QStringList kinds = orderLogKinds(moduleDb(), logDocumentIds(doc->text()));
  tipo->clear();
  tipo->addItem(kAllKinds);
  tipo->addItems(kinds);
  // The combo is editable, so this resets its text too, and a kind typed in an earlier opening
  // does not narrow the new list.
  tipo->setCurrentText(kAllKinds);
  AtualizadorClick();
}

void TLog::AtualizadorClick() {
  const QString kind = tipo->currentText();
  SqlQuery rows = orderLogRows(moduleDb(), logDocumentIds(doc->text()),
                               kind == kAllKinds ? std::nullopt : std::optional<QString>(kind));
  // The model takes the result over, so rows is not to be used after this; the reset makes the
  // grid fit its columns again.
  selecao2->setQuery(std::move(rows.result()));
}

void TLog::Button1Click() { close(); }

// The rows now in the grid, as it shows them.
void TLog::Button2Click() {
  // The model may hold only the rows scrolled to so far, and rowCount counts just those; without
  // this loop a long log would print cut short.
  while (selecao2->canFetchMore())
    selecao2->fetchMore();
  std::vector<OrderLogLine> lines;
  for (int row = 0; row < selecao2->rowCount(); ++row) {
    const QSqlRecord r = selecao2->record(row);
    // The values are positional and must keep the order of OrderLogLine's fields. A null date
    // becomes an empty text.
    lines.push_back({r.value(QStringLiteral("documento")).toString(),
                     r.value(QStringLiteral("data")).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                     r.value(QStringLiteral("tipo")).toString(), r.value(QStringLiteral("usuario")).toString(),
                     r.value(QStringLiteral("descricao")).toString()});
  }
  routes().printOrderLog(lines, this);
}
