#pragma once

#include "shared/core/db.h"
#include "tests/support/fixtures.h"
#include "tests/support/module_fixture.h"

#include <QStringList>
#include <utility>
#include <vector>

class TPrincipal;

// The order list on a small database: one client with a large credit limit, orders of
// today planned to ship in ten days, and a second session for another user's changes.
class WorkflowFixture : public ModuleFixture {
protected:
  static inline const QString kClient = QStringLiteral("22333444000155");
  static inline const QString kPartner = QStringLiteral("33444555000166");
  static inline const QString kUser = QStringLiteral("USUARIO");  // the session user of ModuleFixture
  static inline const QDate kMonday{2024, 3, 18};
  static inline const QDateTime kShipment{QDate(2024, 3, 28), QTime(0, 0)};

  WorkflowFixture() : ModuleFixture(QDateTime(kMonday, QTime(9, 0))) {}

  void SetUp() override;

  // The columns of an order of today for the client, planned to ship in ten days; its
  // status is the Order's.
  static inline const Row kOrder = {{QStringLiteral("cliente"), kClient},
                                    {QStringLiteral("data"), kMonday.startOfDay()},
                                    {QStringLiteral("data_prog_embarque"), kShipment},
                                    {QStringLiteral("obs"), QStringLiteral("ENTREGAR CEDO")},
                                    {QStringLiteral("tipopag"), QStringLiteral("PRAZO")}};
  // A sale item of 2 × 600 with its authorised values complete; its type is the OrderItem's.
  static inline const Row kSaleItem = {{QStringLiteral("qtd"), 2.0},
                                       {QStringLiteral("qtdautorizada"), 2.0},
                                       {QStringLiteral("valor"), 600.0},
                                       {QStringLiteral("valorsolicitado"), 600.0},
                                       {QStringLiteral("valorautorizado"), 600.0},
                                       {QStringLiteral("descontoitemsolicitado"), 0.0},
                                       {QStringLiteral("descontoitemautorizado"), 0.0},
                                       {QStringLiteral("comissao"), 5.0}};
  // An open receivable of the client.
  static inline const Row kReceivable = {{QStringLiteral("cliente"), kClient},
                                         {QStringLiteral("status"), QStringLiteral("A")},
                                         {QStringLiteral("valor"), 100.0},
                                         {QStringLiteral("planodeconta"), QStringLiteral("001.001")}};

  static void setLimit(double limit);

  // The list of every status with the order current, for a session granted 1324 and `codes`.
  TPrincipal& listOn(qint64 order, const QString& codes);
  // The order's column as the list shows it now, without reading it again.
  static QVariant shown(TPrincipal& list, qint64 order, const char* column);

  static QVariant stored(const char* table, qint64 id, const char* column);
  static QVariant order(qint64 id, const char* column) { return stored("pedido_venda_cabecalho", id, column); }
  static int count(const char* table);
  // The order log's (tipo, descricao) rows of the order; each must be the session user's.
  static std::vector<std::pair<QString, QString>> logRows(qint64 order);
  // Another user's session changing the order behind the list's back.
  static void changeByAnotherUser(qint64 order, const Row& columns);

  QStringList messages() const { return ui.texts(UiEvent::Kind::Message); }
  QStringList questions() const { return ui.texts(UiEvent::Kind::Question); }
  QStringList questionTitles() const;
};
