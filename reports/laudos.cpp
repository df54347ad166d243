/*
 * A dialog that lists the certificates of one order item, files requests for new ones and previews
 * the selected one. The two labels filled by setSubject are the only place the item is kept, so it
 * has to be called before the dialog is shown: the first load parses the item number back out of
 * the label. Requesting ends in the same reload as the refresh button, and printing takes the
 * certificate id from the grid's current row.
 */
#include "reports/laudos.h"

#include "platform/clock.h"
#include "platform/ui.h"
#include "reports/certificate_report.h"
#include "reports/certificate_rules.h"
#include "reports/certificate_sql.h"
#include "reports/engine/report_preview.h"
#include "shared/core/errors.h"
#include "shared/core/guarded.h"
#include "shared/core/module_db.h"
#include "shared/core/transaction.h"
#include "shared/core/widgets.h"
#include "shared/domain/log_writer.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/header_band.h"
#include "shared/ui/module_routes.h"
#include "shared/ui/window_registry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QVBoxLayout>

TLaudos::TLaudos(QWidget* parent)
    : QDialog(parent), Image1(named<QLabel>(this, "Image1")), codigo(named<QLabel>(this, "codigo")),
      produto(named<QLabel>(this, "produto")), DBGrid1(named<DataGrid>(this, "DBGrid1")),
      Button2(named<QPushButton>(this, "Button2", QStringLiteral("Solicitar"))),
      Atualizar(named<QPushButton>(this, "Atualizar", QStringLiteral("Atualizar"))),
      Button3(named<QPushButton>(this, "Button3", QStringLiteral("Imprimir"))),
      Button1(named<QPushButton>(this, "Button1", QStringLiteral("Voltar"))), laudos(new QSqlQueryModel(this)) {
  setObjectName(QStringLiteral("Laudos"));
  setWindowTitle(QStringLiteral("Laudos"));
  DBGrid1->setModel(laudos);

  auto* item = new QFormLayout;
  item->addRow(QStringLiteral("Item"), codigo);
  item->addRow(QStringLiteral("Produto"), produto);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {Button2, Atualizar, Button3})
    buttons->addWidget(button);
  buttons->addStretch();
  buttons->addWidget(Button1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(headerBand(this, Image1, new QLabel(QStringLiteral("Solicitar Laudos"), this)));
  layout->addLayout(item);
  layout->addWidget(DBGrid1, 1);
  layout->addLayout(buttons);
  resize(800, 500);
  withoutDefaultButtons(this);

  on(Button2, &QPushButton::clicked, this, &TLaudos::Button2Click);
  on(Atualizar, &QPushButton::clicked, this, &TLaudos::AtualizarClick);
  on(Button3, &QPushButton::clicked, this, &TLaudos::Button3Click);
  on(Button1, &QPushButton::clicked, this, &QDialog::close);
}

void TLaudos::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. Skipping them keeps the list from reloading each time.
  if (!event->spontaneous())
    guarded([this] { FormShow(); });
}

void TLaudos::setSubject(const CertificateSubject& subject) {
  codigo->setText(subject.item);
  produto->setText(subject.product);
}

void TLaudos::FormShow() {
  loadHeaderPicture(Image1);
  AtualizarClick();
}

// A label that is not a number converts to 0 here, so the query then runs for item 0. The model
// takes the result over by move, so the local query must not be used afterwards.
void TLaudos::AtualizarClick() {
  laudos->clear();
  SqlQuery rows = certificateRows(moduleDb(), codigo->text().toLongLong());
  laudos->setQuery(std::move(rows.result()));
}

void TLaudos::Button2Click() {
  const QString login = windows().session().login.usuario;
  // Tells a label that is not a number from a real 0, in which case no lookup is made and the
  // request is refused as not found.
  bool isNumber = false;
  const qint64 orderItem = codigo->text().toLongLong(&isNumber);
  const Db db = moduleDb();
  const auto item = isNumber ? certificateRequestItem(db, orderItem) : std::nullopt;
  // Without its order the request would carry no client nor product.
  if (!item)
    throw AppError(QStringLiteral("Item do pedido não encontrado !"));
  // A returned text is the reason for refusal. It is checked before the transaction opens, so a
  // refusal writes nothing.
  if (const auto refusal = checkCertificateRequest(item->orderStatus, windows().session().login.permi)) {
    ui().message(*refusal);
    return;
  }
  // Read once, so the request's code and its date come from the same instant even around midnight.
  const QDateTime now = currentClock().now();
  {
    // A request is never left without its log row.
    Transaction transaction(db);
    // An exception from either insert leaves the block before the commit is reached.
    insertCertificateRequest(db, {certificateRequestCode(login, now), login, now.date(), orderItem, *item});
    writeOrderLog(db, login,
                  {QString::number(item->orderId), QStringLiteral("Laudo solicitacao"),
                   QStringLiteral("Item:") + codigo->text() + QStringLiteral("  Descrição:") + produto->text()});
    transaction.commit();
  }
  // Success is announced and the grid reloaded only once the commit has returned.
  ui().message(QStringLiteral("Laudo solicitado com sucesso !!"));
  AtualizarClick();
}

void TLaudos::Button3Click() {
  const QModelIndex current = DBGrid1->currentIndex();
  if (!current.isValid())
    return;
  const CertificatePrintData data =
      certificatePrintData(moduleDb(), laudos->record(current.row()).value(QStringLiteral("id")).toLongLong());
  // An empty header means there is nothing to print for this id, and the click ends without a
  // message.
  if (data.header.isEmpty())
    return;
  previewReport(certificateReport(data, currentClock().now()), this);
}
