// The payment block of the order form: the order's instalments, entered one by one.
#include "orders/cadastro.h"

#include "orders/instalment_sql.h"
#include "orders/order_items_page.h"
#include "orders/principal.h"
#include "platform/ui.h"
#include "shared/core/module_db.h"
#include "shared/core/numbers.h"
#include "shared/core/text.h"
#include "shared/domain/log_writer.h"
#include "shared/ui/combo_search.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/window_registry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <cmath>

namespace {

// Shown when an instalment is added or deleted on an order not yet saved, which has no stored row
// for instalments to belong to.
const QString kSaveFirst = QStringLiteral("Salvar pedido antes de continuar !!");
const QString kFixedDate = QStringLiteral("Data fixa");

// Amounts compare in whole cents, so that the last cent of a total is neither lost nor won;
// kept as a double, so that no typed amount overflows.
double cents(double amount) { return std::round(amount * 100); }

// An amount typed with or without thousands separators.
double typedAmount(const QString& text) { return readTypedNumber(numberWithDecimalComma(text)); }

void writeLog(qint64 order, const QString& kind, const QString& description) {
  writeOrderLog(moduleDb(), windows().session().login.usuario, {QString::number(order), kind, description});
}

}  // namespace

// The first two characters of the chosen entry, so an entry beginning with "14" gives "14". They
// stay text: the rules compare them as strings, and headerValues() stores them as formapagxml.
// With no text chosen the result is empty and matches no code.
QString Tcadastro::meansCode() const { return FORMA->currentText().left(2); }

// Adds one instalment from the entry fields. The checks run in order, and the first that fails
// shows its message and returns; nothing is written until all of them have passed.
void Tcadastro::BitBtn6Click() {
  if (isNew()) {
    ui().message(kSaveFirst);
    return;
  }
  BitBtn7Click();
  const qint64 order = orderId();
  // toInt() gives 0 for text that is not a number, so such an entry counts as "no discount" in the
  // checks below.
  const int discountType = Despag->currentText().left(2).toInt();
  const double discount = typedAmount(descbol->text());
  const double requested = itens->requestedTotal();
  if (discountType == 0 && discount > 0) {
    ui().message(QStringLiteral("Tipo sem desconto não aceitar valores em desconto"));
    return;
  }
  if (discountType >= 1 && discount <= 0) {
    ui().message(QStringLiteral("Faltou informar o Desconto"));
    return;
  }
  // Types 1 and 2 are limited by the items' requested total; higher types are not. With items of
  // 100.00 a discount of 100.00 passes (10000 > 10000 is false) and 100.01 is refused.
  if ((discountType == 1 || discountType == 2) && cents(discount) > cents(requested)) {
    ui().message(QStringLiteral("Desconto em valor maior que valor dos itens"));
    return;
  }
  const double amount = typedAmount(valorparcela->text());
  // The new amount is added to the instalments already stored. With items of 100.00 and 66.66
  // stored, 33.34 is accepted (10000 < 3334 + 6666 is false) and 33.35 is refused.
  if (cents(requested) < cents(amount) + cents(instalmentSum(moduleDb(), order))) {
    ui().message(QStringLiteral("Valor das parcelas maior que valor de itens !!"));
    return;
  }
  // A fixed date replaces the number of days, so a value left in the hidden dias field is
  // overwritten before the instalment is built from it.
  if (formapag->currentText() == kFixedDate)
    dias->setText(QStringLiteral("0"));
  else
    readTypedNumber(dias->text());
  // Tested after rounding, so an amount under half a cent, such as 0.004, counts as not informed
  // too.
  if (cents(amount) == 0) {
    ui().message(QStringLiteral("Valor da parcela não informada !!"));
    return;
  }
  // Only duplicates on credit are paid in several instalments.
  if (meansCode() != QStringLiteral("14") && hasInstalments(moduleDb(), order)) {
    ui().message(QStringLiteral("Forma de pagamento não permite mais que um lançamento"));
    return;
  }
  // An order's first instalment is accepted with any payment type; from the second on the type
  // must be PRAZO.
  if (TIPOPAG->currentText() != QStringLiteral("PRAZO") && hasInstalments(moduleDb(), order)) {
    ui().message(QStringLiteral("Tipo de pagamento não permite mais que um lançamento"));
    return;
  }
  const Instalment instalment{order, readTypedInteger(dias->text()), amount, dtparcela->date(), formapag->currentText(),
                              discountType, discount};
  // The row gets the parsed values, while the log keeps the texts as they stand in the form.
  writeToOrder([&](const Db& db) {
    insertInstalment(db, instalment);
    writeLog(order, QStringLiteral("Incluir forma pagamento"),
             QStringLiteral("Data Base:%1  dia: %2 data fixa: %3 Valor:%4 - %5 %6")
                 .arg(formapag->currentText(), dias->text(), dtparcela->date().toString(QStringLiteral("dd/MM/yyyy")),
                      valorparcela->text(), Despag->currentText(), descbol->text()));
  });
  BitBtn7Click();
}

// Shows the stored instalments and their sum. It reads the database anew, so it has to follow each
// insert or delete for grid and total to agree with what is stored.
void Tcadastro::BitBtn7Click() {
  pagamento->clear();
  SqlQuery rows = instalmentRows(moduleDb(), orderId());
  // The model takes over the query result; `rows` must not be read after this.
  pagamento->setQuery(std::move(rows.result()));
  tt->setText(formatMoney(instalmentSum(moduleDb(), orderId())));
}

void Tcadastro::BitBtn9Click() {
  if (isNew()) {
    ui().message(kSaveFirst);
    return;
  }
  const QModelIndex current = DBGrid2->currentIndex();
  if (!current.isValid()) {
    ui().message(QStringLiteral("Item não selecionado !!"));
    return;
  }
  // The id is found by column name, so instalmentRows() may reorder its columns but has to keep
  // one called "id".
  const QString id = pagamento->index(current.row(), pagamento->record().indexOf(QStringLiteral("id"))).data().toString();
  if (!ui().question(QStringLiteral("Deseja excluir Item ") + id, QString()))
    return;
  writeToOrder([&](const Db& db) {
    deleteInstalment(db, id.toLongLong());
    writeLog(orderId(), QStringLiteral("Excluir forma pagamento"), QStringLiteral("Data Base"));
  });
  BitBtn7Click();
}

void Tcadastro::DBGrid2DblClick() { BitBtn9Click(); }

// Code 14 may have several instalments, so changing to it needs no check. Any other code is put
// back to 14 when two or more are stored; a single one is accepted. Should the reset call this
// method again, the first test ends it.
void Tcadastro::FORMAChange() {
  if (meansCode() == QStringLiteral("14"))
    return;
  BitBtn7Click();
  if (instalmentCount(moduleDb(), orderId()) > 1) {
    ui().message(QStringLiteral("Forma de pagamento não permite mais que um lançamento"));
    FORMA->setCurrentIndex(comboItemIndex(*FORMA, QStringLiteral("14")));
  }
}

// Either the date or the number of days is visible, never both. The labels belong to the form
// layout and have to be switched along with their fields.
void Tcadastro::formapagChange() {
  const bool fixedDate = formapag->currentText() == kFixedDate;
  dtparcela->setVisible(fixedDate);
  paymentEntry_->labelForField(dtparcela)->setVisible(fixedDate);
  dias->setVisible(!fixedDate);
  paymentEntry_->labelForField(dias)->setVisible(!fixedDate);
}
