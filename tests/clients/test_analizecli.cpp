/*
 * Tests the credit analysis window against a real database: the figures its caller passes in, and
 * the payment and purchase figures it works out from the receivables. Rows are inserted first,
 * then showFor opens the window, and a handler registered beforehand stands in for the modal loop
 * and reads the labels and the chart while the window is up. Time is fixed at 15/07/2024 10:00, so
 * the periods of 12 and 6 months have known limits.
 */
#include "clients/analizecli.h"
#include "shared/domain/credit_figures.h"
#include "shared/ui/window_registry.h"
#include "tests/support/fixtures.h"
#include "tests/support/module_fixture.h"
#include "tests/support/test_database.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <gtest/gtest.h>

namespace {

const QString kClient = QStringLiteral("22333444000155");
const QString kPartner = QStringLiteral("33444555000166");
const QDate kToday{2024, 7, 15};

// Midnight unless an hour is given; the hours show where a comparison goes by date rather than by
// time.
QDateTime at(int year, int month, int day, int hour = 0) { return {QDate(year, month, day), QTime(hour, 0)}; }

class ClientAnalysis : public ModuleFixture {
protected:
  ClientAnalysis() : ModuleFixture(QDateTime(kToday, QTime(10, 0))) {}

  void SetUp() override {
    ModuleFixture::SetUp();
    TestDatabase::instance().empty({"pedido_venda_cabecalho", "pedido_venda_itens", "cliente", "cliente_associacao",
                                    "receber", "nfe", "mconfig"});
    openModule(QStringLiteral("1324"));
  }

  static Tanalizecli& window() { return windows().get<Tanalizecli>(); }

  // tpp, tppp, ppa, ppap, mda, tcp, mcm as shown.
  static QStringList behaviour() {
    // The order is part of the contract: the tests compare by position and split the list after
    // the fifth text.
    QStringList texts;
    for (const char* name : {"tpp", "tppp", "ppa", "ppap", "mda", "tcp", "mcm"})
      texts << window().findChild<QLabel*>(QString::fromLatin1(name))->text();
    return texts;
  }

  // The chart's bars as "month=height".
  static QStringList bars() {
    const QChart* chart = window().DBChart1->chart();
    const auto* series = qobject_cast<QBarSeries*>(chart->series().value(0));
    const auto* months = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    EXPECT_EQ(series->count(), 1);
    const QBarSet* set = series->barSets().value(0);
    EXPECT_EQ(set->label(), QStringLiteral("Compras"));
    // Bars and months are paired by index below, so their counts must agree. A client without
    // purchases still has the one set, with no bars in it.
    EXPECT_EQ(set->count(), months->count());
    QStringList shown;
    for (int i = 0; i < set->count(); ++i)
      shown << months->at(i) + u'=' + QString::number(set->at(i));
    return shown;
  }

  // Shows the window for the client as the order list does, running `whileShown` on it.
  void showAnalysis(const std::function<void(Tanalizecli&)>& whileShown) {
    // Must be registered before showFor, which runs the handler while it shows the window.
    // Clicking BitBtn2 takes the place of the user closing it, and the check after showFor finds
    // the window gone.
    ui.onShow(QStringLiteral("Tanalizecli"), [&](QDialog& shown) {
      shown.show();
      whileShown(window());
      window().BitBtn2->click();
      return int(QDialog::Rejected);
    });
    window().showFor(kClient, QStringLiteral("Alfa"), creditFigures(testDb(), kClient, 0));
    EXPECT_FALSE(window().isVisible());
  }
};

// The free credit is the limit less what is open: 12345.678 - 1000 - 2000.5 - 0.25 = 9344.928,
// shown as 9.344,93. Taking off the current order of 10000 leaves -655.072, shown as -655,07.
// Rounding happens only for display.
TEST_F(ClientAnalysis, ShowForFillsTheCallersFigures) {
  const CreditFigures figures{.limit = 12345.678, .openInstalments = 1000, .authorisedOrders = 2000.5,
                              .invoicedOrders = 0.25, .currentOrder = 10000, .clientSince = QStringLiteral("Cliente Desde: 02/01/2020")};
  QStringList shown;
  ui.onShow(QStringLiteral("Tanalizecli"), [&](QDialog& w) {
    for (const char* name : {"cliente", "limite", "tra", "tpa", "tpne", "cd", "pa", "sc", "clidntedesde"})
      shown << w.findChild<QLabel*>(QString::fromLatin1(name))->text();
    return int(QDialog::Rejected);
  });
  window().showFor(kClient, QStringLiteral("Alfa Ltda"), figures);
  EXPECT_EQ(shown, (QStringList{kClient + QStringLiteral(" - Alfa Ltda"), "12.345,68", "1.000,00", "2.000,50", "0,25",
                                "9.344,93", "10.000,00", "-655,07", "Cliente Desde: 02/01/2020"}));
  EXPECT_EQ(ui.texts(UiEvent::Kind::ShowModal), QStringList{QStringLiteral("Tanalizecli")});
}

// Six months back from 15/07/2024 is 17/01/2024: issued after that day's start counts.
TEST_F(ClientAnalysis, SixMonthsOfPaymentsAndPurchasesOfTheClientAlone) {
  // The partner is linked to the client, yet its receivable of 900, paid two months late, must not
  // enter any figure.
  insertRow(testDb(), QStringLiteral("cliente_associacao"),
            {{QStringLiteral("associado1"), kClient}, {QStringLiteral("associado2"), kPartner}});
  const struct {
    const char* status;
    double valor;
    QDateTime issued, due = {}, paid = {};
    // Refers to one of the constants above, which outlive the array; a row that names no client
    // belongs to kClient.
    const QString& client = kClient;
  } receivables[] = {
      {"B", 7, at(2024, 1, 16, 23), at(2024, 1, 20), at(2024, 1, 30)},        // 10 days late, 12 months only
      {"B", 100, at(2024, 1, 17, 12), at(2024, 1, 20), at(2024, 1, 20, 18)},  // due date, later hour
      {"B", 200, at(2024, 2, 5), at(2024, 2, 10, 23), at(2024, 2, 11, 8)},    // 1 day late
      {"B", 300, at(2024, 2, 20), at(2024, 3, 1), at(2024, 3, 5)},            // 4 days late
      {"A", 50.5, at(2024, 4, 10)},
      {"C", 1000, at(2024, 4, 11)},
      {"B", 900, at(2024, 3, 3), at(2024, 3, 3), at(2024, 5, 3), kPartner},
  };
  for (const auto& r : receivables)
    insertReceivable(testDb(), {.cliente = r.client, .status = QString::fromLatin1(r.status), .valor = r.valor,
                                .dataemissao = r.issued, .datavencimento = r.due, .datapagamento = r.paid});

  showAnalysis([&](Tanalizecli& w) {
    EXPECT_EQ(w.qtd->text(), QStringLiteral("Ultimos 12 Meses"));
    // Four paid rows, three of them late by 10, 1 and 4 days: 75,0% and 15 / 3 = 5,0 days.
    // Purchases also count the open 50.5 but not the "C" row of 1000: 7 + 100 + 200 + 300 + 50.5 =
    // 657.50, and a twelfth of it is 54.79.
    const QStringList twelveMonths{"4", "100%", "3", "75,0%", "5,0", "R$ 657,50", "R$ 54,79"};
    EXPECT_EQ(behaviour(), twelveMonths);
    EXPECT_EQ(bars(), (QStringList{"24/01=107", "24/02=500", "24/04=50.5"}));

    // Moving the slider changes only the caption; the figures stay those of twelve months until
    // `atualizar` is clicked.
    w.TrackBar1->setValue(6);
    EXPECT_EQ(w.qtd->text(), QStringLiteral("Ultimos 6 Meses"));
    EXPECT_EQ(behaviour(), twelveMonths);

    w.atualizar->click();
    // The row of 16/01 at 23:00 drops out, as the limit lies 180 days back and not at 15/01. That
    // leaves two late of three, 5 / 2 = 2,5 days, and 650.50 / 6 = 108.42.
    EXPECT_EQ(behaviour(), (QStringList{"3", "100%", "2", "66,7%", "2,5", "R$ 650,50", "R$ 108,42"}));
    EXPECT_EQ(bars(), (QStringList{"24/01=100", "24/02=500", "24/04=50.5"}));
  });
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty());
}

TEST_F(ClientAnalysis, LateShareAndAverageDelayFormats) {
  // Lateness goes by calendar date: 23 hours after a midnight due time is still on time, while one
  // hour across midnight is a day late.
  const struct Paid {
    QDateTime due, paid;
  } onTime{at(2024, 6, 1), at(2024, 6, 1, 23)}, oneDay{at(2024, 6, 1, 23), at(2024, 6, 2)};
  const struct {
    const char* what;
    std::vector<Paid> paid;
    QStringList shown;  // tpp, tppp, ppa, ppap, mda
    const char* since;
  } cases[] = {
      {"nothing received", {}, {"0", "100%", "0", "0%", "0"}, "Cliente sem regsitro a Receber"},
      {"all on time", {onTime, onTime}, {"2", "100%", "0", "0%", "0"}, "Cliente Desde: 05/07/2024"},
      {"a third late", {onTime, oneDay, onTime}, {"3", "100%", "1", "33,3%", "1,0"}, "Cliente Desde: 05/07/2024"},
      // 1234,5 days on average: four significant digits win over the decimal
      {"years late", {{at(2020, 1, 1), at(2023, 5, 19)}, {at(2020, 1, 1), at(2023, 5, 20)}},
       {"2", "100%", "2", "100,0%", "1.235,0"}, "Cliente Desde: 05/07/2024"},
  };
  for (const auto& c : cases) {
    // Rows of the previous case would otherwise count in this one and also decide the "Cliente
    // Desde" date.
    TestDatabase::instance().empty({"receber"});
    for (const Paid& p : c.paid)
      insertReceivable(testDb(), {.cliente = kClient, .status = QStringLiteral("B"), .valor = 10.0,
                                  .dataemissao = at(2024, 7, 5), .datavencimento = p.due, .datapagamento = p.paid});
    QString since;
    showAnalysis([&](Tanalizecli& w) {
      EXPECT_EQ(behaviour().mid(0, 5), c.shown) << c.what;
      since = w.clidntedesde->text();
      if (c.paid.empty()) {
        EXPECT_EQ(behaviour().mid(5), (QStringList{"R$ 0,00", "R$ 0,00"}));
        EXPECT_TRUE(bars().isEmpty());
      }
    });
    EXPECT_EQ(since, QString::fromLatin1(c.since)) << c.what;
  }
}

}  // namespace
