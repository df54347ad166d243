/*
 * Shows the items of one order in a modal dialog and offers actions on the selected row. showOrder
 * puts the order's number and delivery state into the header widgets and then opens the dialog;
 * its appearance triggers atualizarClick, which reads the number back from the label and queries
 * the rows. The label is the only place the dialog keeps the order, so it must be filled before
 * the window is shown. The row actions take their values from the grid through selectedValue.
 */
#include "orders/produtos.h"

#include "orders/cfop_choice.h"
#include "orders/item_rules.h"
#include "orders/order_form_sql.h"
#include "orders/order_items_page.h"
#include "orders/order_items_sql.h"
#include "orders/principal.h"
#include "platform/ui.h"
#include "shared/core/guarded.h"
#include "shared/core/module_db.h"
#include "shared/core/permission_codes.h"
#include "shared/core/permissions.h"
#include "shared/core/widgets.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/form_controls.h"
#include "shared/ui/formatted_query_model.h"
#include "shared/ui/module_routes.h"
#include "shared/ui/window_registry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QVBoxLayout>

Tprodutos::Tprodutos(QWidget* parent)
    : QDialog(parent), codigo(named<QLabel>(this, "codigo")), uf(dropDown(this, "uf", brazilianStates())),
      DBGrid1(named<DataGrid>(this, "DBGrid1")), BitBtn8(named<QPushButton>(this, "BitBtn8", QStringLiteral("Mais"))),
      atualizar(named<QPushButton>(this, "atualizar", QStringLiteral("&Atualizar"))),
      BitBtn1(named<QPushButton>(this, "BitBtn1", QStringLiteral("Laudo"))),
      grade(named<FormattedQueryModel>(this, "grade", itemCellText)) {
  setObjectName(QStringLiteral("produtos"));
  setWindowTitle(QStringLiteral("Produtos"));
  resize(900, 480);
  // Display only, yet not mere decoration: its current text is passed on to the CFOP choice.
  uf->setEnabled(false);
  // Attached once; a refresh replaces the query inside this same model, so the grid needs no new
  // one.
  DBGrid1->setModel(grade);

  auto* header = new QHBoxLayout;
  header->addWidget(new QLabel(QStringLiteral("Codigo"), this));
  header->addWidget(codigo);
  header->addWidget(new QLabel(QStringLiteral("UF"), this));
  header->addWidget(uf);
  header->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtn8);
  buttons->addWidget(BitBtn1);
  buttons->addStretch();
  buttons->addWidget(atualizar);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(header);
  layout->addWidget(DBGrid1, 1);
  layout->addLayout(buttons);

  on(atualizar, &QPushButton::clicked, this, &Tprodutos::atualizarClick);
  on(BitBtn8, &QPushButton::clicked, this, &Tprodutos::BitBtn8Click);
  on(BitBtn1, &QPushButton::clicked, this, &Tprodutos::BitBtn1Click);
}

void Tprodutos::showOrder(qint64 orderId) {
  const auto order = orderHeader(moduleDb(), orderId);
  // A state missing from the list makes findText answer -1, which leaves the drop-down without a
  // selection.
  uf->setCurrentIndex(uf->findText(order ? order->value(QStringLiteral("entrega_estado")).toString() : QString()));
  // When no header is found the label is emptied, and the refresh then converts that empty text to
  // order number 0.
  codigo->setText(order ? order->value(QStringLiteral("id")).toString() : QString());
  ui().showModal(*this);
}

void Tprodutos::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous events come from the window system, for instance on restoring a minimised window.
  // Skipping them keeps the rows and the selection as they were.
  if (!event->spontaneous())
    guarded([this] { atualizarClick(); });
}

void Tprodutos::atualizarClick() {
  grade->clear();
  SqlQuery rows = itemRows(moduleDb(), codigo->text().toLongLong());
  grade->setQuery(std::move(rows.result()));
  // Comes last because clear() dropped the previous titles, and the model accepts a title only for
  // a column the new query has provided.
  applyItemTitles(*grade);
}

QVariant Tprodutos::selectedValue(const char* column) const {
  const QModelIndex current = DBGrid1->currentIndex();
  // With no current row the answer is an invalid QVariant, which callers see as null or,
  // converted, as empty text.
  if (!current.isValid())
    return {};
  return grade->record(current.row()).value(QString::fromLatin1(column));
}

void Tprodutos::BitBtn8Click() {
  if (!hasPermission(windows().session().login.permi, permission::kExtraItemData)) {
    ui().message(kNoPermission);
    return;
  }
  // An absent id is passed as nullopt; a plain toLongLong() would turn it into 0, which looks like
  // a real id.
  const QVariant item = selectedValue("id");
  chooseItemCfop({item.isNull() ? std::nullopt : std::optional<qint64>(item.toLongLong()),
                  selectedValue("tipocfop").toString(), selectedValue("cfop").toString(), uf->currentText(), true});
  // Runs whatever came of the choice, and the reload resets the model, so the row has to be
  // selected again.
  atualizarClick();
}

void Tprodutos::BitBtn1Click() {
  routes().showCertificates({selectedValue("id").toString(), selectedValue("descricao").toString()});
}
