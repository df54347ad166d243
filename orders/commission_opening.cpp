#include "orders/commission_opening.h"

#include "orders/principal.h"
#include "platform/ui.h"
#include "shared/core/permission_codes.h"
#include "shared/core/permissions.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/module_routes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace {


// The grid rows the generation is for, in selection order: the current row unless two or
// more are selected.
QList<int> chosenRows(const TPrincipal& list) {
  QList<int> rows;
  const QModelIndexList selected = list.DBGrid1->selectionModel()->selectedRows();
  if (selected.size() < 2) {
    if (list.DBGrid1->currentIndex().isValid())
      rows << list.DBGrid1->currentIndex().row();
    return rows;
  }
  for (const QModelIndex& index : selected)
    rows << index.row();
  return rows;
}

}  // namespace

void openCommissionGeneration(TPrincipal& list) {
  if (!hasPermission(list.session.login.permi, permission::kGenerateCommission)) {
    ui().message(kNoPermission);
    return;
  }
  if (list.statusreceber->currentText() != QStringLiteral("Recebido integralmente")) {
    ui().message(QStringLiteral("Status so permitido quando recebido integralmente !"));
    return;
  }
  const QList<int> rows = chosenRows(list);
  if (rows.isEmpty())
    return;
  QStringList ids;
  QString representative;
  for (int row : rows) {
    const QSqlRecord order = list.grade->record(row);
    if (ids.isEmpty())
      representative = order.value(QStringLiteral("representacao")).toString();
    else if (order.value(QStringLiteral("representacao")).toString() != representative) {
      ui().message(QStringLiteral("Seleção contem representantes diferentes, favor selecionar de um representante por vez"));
      return;
    }
    // An order listed once per invoice is still one order.
    const QString id = order.value(QStringLiteral("id")).toString();
    if (!ids.contains(id))
      ids << id;
  }
  for (int row : rows)
    if (list.grade->record(row).value(QStringLiteral("pagar")).toInt() > 0) {
      ui().message(QStringLiteral("Existem pedidos com pagamento gerados"));
      return;
    }
  // Visiting the selection leaves the cursor on its last row: the base date is that order's.
  if (routes().generateCommission({ids.join(u','), representative,
                                   list.grade->record(rows.last()).value(QStringLiteral("comissaoapurada")).toDate()}))
    list.atualizarClick();
}
