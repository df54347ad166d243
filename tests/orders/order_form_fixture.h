#pragma once

#include "orders/cadastro.h"
#include "shared/core/db.h"
#include "tests/support/fixtures.h"
#include "tests/support/module_fixture.h"

// The order form of a saved order on a small database: one representative, one client
// linked to him, one stock location.
class SavedOrderForm : public ModuleFixture {
protected:
  static inline const QString kRep = QStringLiteral("11222333000181");
  static inline const QString kClient = QStringLiteral("22333444000155");
  static inline const QDate kToday{2024, 3, 19};

  // The columns of a typed order of the representative for the client, from the stock location.
  static inline const Row kOrder = {{QStringLiteral("representacao"), kRep},
                                    {QStringLiteral("cliente"), kClient},
                                    {QStringLiteral("data"), kToday.startOfDay()},
                                    {QStringLiteral("localdeestoque"), 3}};

  SavedOrderForm() : ModuleFixture(QDateTime(kToday, QTime(10, 0))) {}

  void SetUp() override;

  // Opens the form as the list's "&Editar" does and leaves it open (not shown modally),
  // with the given codes granted.
  Tcadastro& editOrder(qint64 orderId, const QString& permi = QStringLiteral("13241325132714501570"));

  // One value of the order's header row.
  QVariant stored(qint64 orderId, const char* column) const;
  // The order log's (tipo, descricao) rows of the order, in insertion order.
  std::vector<std::pair<QString, QString>> logRows(qint64 orderId) const;
};
