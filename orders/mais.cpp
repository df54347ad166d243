/*
 * Edits the freight data of one order in a modal window. programFreight drives it: it checks the
 * order and the permissions, fills the fields from the order header, shows the window, and saves
 * and logs only when the hidden flg comes back checked. The buttons merely set flg and close, so
 * the writing stays in one place. Typing in the carrier or load type field refreshes the
 * description beside it.
 */
#include "orders/mais.h"

#include "orders/freight_sql.h"
#include "orders/order_form_sql.h"
#include "orders/order_list_rules.h"
#include "platform/ui.h"
#include "shared/core/guarded.h"
#include "shared/core/input_rules.h"
#include "shared/core/module_db.h"
#include "shared/core/numbers.h"
#include "shared/core/permission_codes.h"
#include "shared/core/permissions.h"
#include "shared/core/text.h"
#include "shared/core/widgets.h"
#include "shared/domain/log_writer.h"
#include "shared/ui/form_controls.h"
#include "shared/ui/lookup/pesquisafornecedor.h"
#include "shared/ui/lookup/pesquisatipodefrete.h"
#include "shared/ui/lookup/pick.h"
#include "shared/ui/window_registry.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

// The picker's floor stands for "no date": it shows blank and is saved as NULL.
const QDateTime kNoDate(QDate(1900, 1, 1), QTime(0, 0));

}  // namespace

Tmais::Tmais(QWidget* parent)
    : QDialog(parent), dataprogemb(named<QDateTimeEdit>(this, "dataprogemb")),
      Transportadora(named<QLineEdit>(this, "Transportadora")),
      Button3(named<QPushButton>(this, "Button3", QStringLiteral("..."))),
      dtransportadora(named<QLabel>(this, "dtransportadora")), frete(named<QLineEdit>(this, "frete")),
      Button5(named<QPushButton>(this, "Button5", QStringLiteral("..."))), dfrete(named<QLabel>(this, "dfrete")),
      ps(named<QLineEdit>(this, "ps")), ciffob(named<QLabel>(this, "ciffob")),
      Button1(named<QPushButton>(this, "Button1", QStringLiteral("Salvar"))),
      Button2(named<QPushButton>(this, "Button2", QStringLiteral("Sair"))), flg(named<QCheckBox>(this, "flg")) {
  setObjectName(QStringLiteral("mais"));
  setWindowTitle(QStringLiteral("Programação de Frete"));
  flg->hide();
  dataprogemb->setCalendarPopup(true);
  dataprogemb->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  // Qt shows the special text only while the value equals the minimum, so this floor and the value
  // that stands for no date must stay the same.
  dataprogemb->setMinimumDateTime(kNoDate);
  // A single blank, since an empty text would switch the special text off.
  dataprogemb->setSpecialValueText(QStringLiteral(" "));
  for (QLineEdit* edit : {Transportadora, frete}) {
    edit->setMaxLength(60);
    digitsAndDot(edit);
  }
  ps->setMaxLength(10);

  auto* heading = new QLabel(QStringLiteral("Programação de Frete"), this);
  QFont big = heading->font();
  big.setPointSize(14);
  big.setBold(true);
  heading->setFont(big);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Data prog. de embarque"), dataprogemb);
  form->addRow(QStringLiteral("Transportadora"), lookupRow(Transportadora, Button3, dtransportadora));
  form->addRow(QStringLiteral("Tipo de carga"), lookupRow(frete, Button5, dfrete));
  form->addRow(QStringLiteral("Preço"), ps);
  form->addRow(QStringLiteral("CIF / FOB"), ciffob);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addLayout(form);
  layout->addLayout(buttons);
  withoutDefaultButtons(this);

  // Connected to textChanged rather than to a user edit, so the setText calls in programFreight
  // refresh the descriptions too.
  on(Transportadora, &QLineEdit::textChanged, this, &Tmais::TransportadoraChange);
  on(frete, &QLineEdit::textChanged, this, &Tmais::freteChange);
  on(Button3, &QPushButton::clicked, this, &Tmais::Button3Click);
  on(Button5, &QPushButton::clicked, this, &Tmais::Button5Click);
  // The flag is set before closing, because programFreight reads it as soon as the modal window
  // returns.
  on(Button1, &QPushButton::clicked, this, [](Tmais* w) {
    w->flg->setChecked(true);
    w->close();
  });
  on(Button2, &QPushButton::clicked, this, [](Tmais* w) {
    w->flg->setChecked(false);
    w->close();
  });
}

// The checks run from the cheapest up, and each one that fails shows its message and answers false
// before the database is opened. False also means that the user left without saving.
bool Tmais::programFreight(qint64 orderId, const QString& status) {
  if (orderId <= 0) {
    ui().message(kSelectOrder);
    return false;
  }
  const QString& permi = windows().session().login.permi;
  // Status C or N needs this extra permission on top of the one below, which is asked for whatever
  // the status.
  if ((status == QStringLiteral("C") || status == QStringLiteral("N")) && !hasPermission(permi, permission::kClosedOrderShipping)) {
    ui().message(QStringLiteral("status nao permite Autorização"));
    return false;
  }
  if (!hasPermission(permi, permission::kShippingReports)) {
    ui().message(kNoPermission);
    return false;
  }
  const Db db = moduleDb();
  // If the header is not found, an empty record stands in: its values are invalid, so the text
  // fields open blank and the date falls back to kNoDate.
  const QSqlRecord order = orderHeader(db, orderId).value_or(QSqlRecord());
  Transportadora->setText(order.value(QStringLiteral("fornecedor_frete")).toString());
  const QDateTime shipment = order.value(QStringLiteral("data_prog_embarque")).toDateTime();
  dataprogemb->setDateTime(shipment.isValid() ? shipment : kNoDate);
  frete->setText(order.value(QStringLiteral("tipotransporte")).toString());
  ps->setText(floatText(order.value(QStringLiteral("valorfrete")).toDouble()));
  ciffob->setText(order.value(QStringLiteral("ciffob")).toString());
  // Cleared before each showing, so closing the window by its title bar counts as cancelled and an
  // earlier "Salvar" is not taken for a new one.
  flg->setChecked(false);
  ui().showModal(*this);
  if (!flg->isChecked())
    return false;
  // The price is read first: one that is no number stops before anything is written.
  const QDateTime picked = dataprogemb->dateTime();
  // The floor date turns back into an invalid date-time here, the reverse of the step that filled
  // the picker. A picked 15/03/2024 passes unchanged.
  const FreightProgramming freight{picked == kNoDate ? QDateTime() : picked, Transportadora->text(), frete->text(),
                                   readTypedNumber(ps->text())};
  saveFreightProgramming(db, orderId, freight);
  // Comes after the save, so a save that throws leaves no log row claiming an update.
  writeOrderLog(db, windows().session().login.usuario,
                {QString::number(orderId), QStringLiteral("Atualizar Mais"), QString()});
  ui().message(QStringLiteral("Atualizado com Sucesso!!"));
  return true;
}

void Tmais::TransportadoraChange() {
  // Passing the representative limits the search to carriers linked to him; for another carrier
  // the description stays empty. The text is trimmed for the search only, not for saving.
  dtransportadora->setText(describedOrEmpty(
      [this](const Db& db) { return carrierName(db, trimBlanks(Transportadora->text()), windows().session().representative()); }));
}

void Tmais::freteChange() {
  dfrete->setText(describedOrEmpty([this](const Db& db) { return freightTypeDescription(db, frete->text()); }));
}

void Tmais::Button3Click() {
  // Title and tipo are set on each click, before the lookup is opened, so they do not depend on an
  // earlier use of that window.
  TPesquisafornecedor& lookup = windows().get<TPesquisafornecedor>();
  lookup.titulo->setText(QStringLiteral("Transportadora"));
  lookup.tipo = windows().session().tipo;
  pickInto(lookup, *Transportadora);
}

void Tmais::Button5Click() { pickInto(windows().get<TPesquisatipodefrete>(), *frete); }
