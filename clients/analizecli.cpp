/*
 * Shows a client's credit analysis in a fixed-size modal dialog: credit figures handed in by the
 * caller, and payment behaviour and monthly purchases read from the database. showFor stores the
 * client and fills the handed-in figures before the window appears; the show event then runs
 * FormShow, which calls atualizarClick, the same slot the Atualizar button uses. That slot turns
 * the slider's months into a start date and passes it to showPaymentBehaviour and showPurchases,
 * which query by client_. The slider value is shared state: it sets the period read and also
 * divides the monthly average.
 */
#include "clients/analizecli.h"

#include "clients/client_history_sql.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "shared/core/guarded.h"
#include "shared/core/module_db.h"
#include "shared/core/numbers.h"
#include "shared/core/widgets.h"
#include "shared/domain/credit_figures.h"
#include "shared/ui/header_band.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

// The period is counted in 30-day months, not calendar months: 12 on the slider reaches back 360
// days.
constexpr int kDaysPerMonth = 30;

// delayDays sums the days of the late instalments alone, so delayDays / late is the mean delay
// among those, and rows does not enter it.
struct PaymentBehaviour {
  int rows = 0;
  int late = 0;
  qint64 delayDays = 0;
};

// Calendar dates are compared, so a payment on the due date is on time at any hour; a
// missing date makes daysTo answer 0, which is on time too.
PaymentBehaviour behaviourOf(const std::vector<PaidInstalment>& instalments) {
  PaymentBehaviour behaviour{.rows = int(instalments.size())};
  for (const PaidInstalment& instalment : instalments) {
    const qint64 delay = instalment.due.date().daysTo(instalment.paid.date());
    // An early payment gives a negative delay; leaving it out keeps it from offsetting late days.
    // Delays of -3, 0 and 4 give late 1 and delayDays 4.
    if (delay > 0) {
      ++behaviour.late;
      behaviour.delayDays += delay;
    }
  }
  return behaviour;
}

// Grouped, rounded to 4 significant digits or 1 decimal, whichever is coarser, and shown
// with 1 decimal: 33,3 and 1.235,0.
QString ratioText(double value) {
  // The logarithm of 0 is minus infinity, which has no int value, so 0 is counted as one digit by
  // hand. 33.33 has a log10 of about 1.52, hence 2 digits.
  const int integerDigits = value == 0 ? 1 : int(std::floor(std::log10(std::abs(value)))) + 1;
  // With 2 integer digits the exponent is min(1, 2) = 1, so 33.33 becomes 333 / 10 = 33.3. With 5
  // digits it is -1: 12346 is scaled to 1234.6, rounded to 1235 and returned as 12350.
  const double scale = std::pow(10.0, std::min(1, 4 - integerDigits));
  return formatNumber(std::round(value * scale) / scale, 1, true);
}

QString reais(double amount) { return QStringLiteral("R$ ") + formatMoney(amount); }


// One line of figures: the caption, then its values.
void addFigureRow(QGridLayout* grid, const QString& caption, std::initializer_list<QLabel*> values) {
  // Rows are appended below the last one, so the order of the calls is the order on screen.
  const int row = grid->rowCount();
  grid->addWidget(new QLabel(caption), row, 0);
  int column = 1;
  for (QLabel* value : values)
    grid->addWidget(value, row, column++);
}

}  // namespace

// Connects the signals last, so the setup itself reaches no slot through them. compras_, months_
// and amounts_ start without a parent and end up owned by the chart, the first through its series.
Tanalizecli::Tanalizecli(QWidget* parent)
    : QDialog(parent),
      Image1(named<QLabel>(this, "Image1")),
      titulo(named<QLabel>(this, "titulo", QStringLiteral("Análise de Credito Cliente"))),
      cliente(named<QLabel>(this, "cliente")),
      clidntedesde(named<QLabel>(this, "clidntedesde")),
      limite(named<QLabel>(this, "limite")),
      tra(named<QLabel>(this, "tra")),
      tpa(named<QLabel>(this, "tpa")),
      tpne(named<QLabel>(this, "tpne")),
      cd(named<QLabel>(this, "cd")),
      pa(named<QLabel>(this, "pa")),
      sc(named<QLabel>(this, "sc")),
      tpp(named<QLabel>(this, "tpp")),
      tppp(named<QLabel>(this, "tppp")),
      ppa(named<QLabel>(this, "ppa")),
      ppap(named<QLabel>(this, "ppap")),
      mda(named<QLabel>(this, "mda")),
      tcp(named<QLabel>(this, "tcp")),
      mcm(named<QLabel>(this, "mcm")),
      TrackBar1(named<QSlider>(this, "TrackBar1", Qt::Horizontal)),
      qtd(named<QLabel>(this, "qtd")),
      atualizar(named<QPushButton>(this, "atualizar", QStringLiteral("Atualizar"))),
      BitBtn1(named<QPushButton>(this, "BitBtn1", QStringLiteral("Voltar"))),
      BitBtn2(named<QPushButton>(this, "BitBtn2", QStringLiteral("Voltar"))),
      DBChart1(named<QChartView>(this, "DBChart1")),
      compras_(new QBarSet(QStringLiteral("Compras"))),
      months_(new QBarCategoryAxis),
      amounts_(new QValueAxis) {
  setObjectName(QStringLiteral("analizecli"));
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

  for (QLabel* value : {limite, tra, tpa, tpne, cd, pa, sc, tpp, tppp, ppa, ppap, mda, tcp, mcm}) {
    value->setText(QStringLiteral("0,00"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(110);
  }
  // The lower bound of 6 also matters to showPurchases, which divides by the slider value.
  TrackBar1->setRange(6, 60);
  TrackBar1->setTickInterval(6);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  TrackBar1->setValue(12);
  // Called by hand because valueChanged is not connected yet; without it qtd would stay empty
  // until the slider first moved.
  TrackBar1Change();

  auto* series = new QBarSeries;
  series->append(compras_);
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("Total de compras por mês"));
  chart->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  chart->setLocalizeNumbers(true);
  amounts_->setLabelFormat(QStringLiteral("%.2f"));
  chart->addSeries(series);
  chart->addAxis(months_, Qt::AlignBottom);
  chart->addAxis(amounts_, Qt::AlignLeft);
  // A series can be attached only to an axis of its own chart, so addSeries and addAxis have to
  // come first.
  series->attachAxis(months_);
  series->attachAxis(amounts_);
  DBChart1->setChart(chart);
  DBChart1->setMinimumSize(820, 300);

  auto* clientFrame = new QGroupBox(QStringLiteral("Cliente"), this);
  auto* clientLine = new QHBoxLayout(clientFrame);
  clientLine->addWidget(cliente, 1);
  clientLine->addWidget(clidntedesde);

  auto* credit = new QGridLayout;
  addFigureRow(credit, QStringLiteral("Limite de Credito Total"), {limite});
  addFigureRow(credit, QStringLiteral("Total de parcelas a receber em Aberto (-)"), {tra});
  addFigureRow(credit, QStringLiteral("Total Pedidos Autorizados (-)"), {tpa});
  addFigureRow(credit, QStringLiteral("Total Pedidos notas emitidas (-)"), {tpne});
  addFigureRow(credit, QStringLiteral("Credito disponivel"), {cd});
  addFigureRow(credit, QStringLiteral("Pedido Atual"), {pa});
  addFigureRow(credit, QStringLiteral("Saldo de credito"), {sc});

  auto* behaviour = new QGridLayout;
  addFigureRow(behaviour, QStringLiteral("Total de parcelas pagas"), {tpp, tppp});
  addFigureRow(behaviour, QStringLiteral("Parcelas pagas em atraso"), {ppa, ppap});
  addFigureRow(behaviour, QStringLiteral("Medias dias em atraso"), {mda});
  addFigureRow(behaviour, QStringLiteral("Total de Comprado no periodo"), {tcp});
  addFigureRow(behaviour, QStringLiteral("Media de compra por mês"), {mcm});
  auto* period = new QHBoxLayout;
  period->addWidget(TrackBar1, 1);
  period->addWidget(qtd);
  period->addWidget(atualizar);
  period->addWidget(BitBtn1);
  behaviour->addLayout(period, behaviour->rowCount(), 0, 1, 3);

  auto* figures = new QHBoxLayout;
  figures->addLayout(credit);
  figures->addSpacing(24);
  figures->addLayout(behaviour);
  auto* closing = new QHBoxLayout;
  closing->addStretch(1);
  closing->addWidget(BitBtn2);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setContentsMargins(0, 0, 0, 8);
  layout->addWidget(headerBand(this, Image1, titulo));
  auto* body = new QVBoxLayout;
  body->setContentsMargins(8, 0, 8, 0);
  body->addWidget(clientFrame);
  body->addLayout(figures);
  body->addWidget(DBChart1);
  body->addLayout(closing);
  layout->addLayout(body);
  withoutDefaultButtons(this);

  on(atualizar, &QPushButton::clicked, this, &Tanalizecli::atualizarClick);
  on(BitBtn1, &QPushButton::clicked, this, &Tanalizecli::BitBtn1Click);
  on(BitBtn2, &QPushButton::clicked, this, &Tanalizecli::BitBtn1Click);
  on(TrackBar1, &QSlider::valueChanged, this, &Tanalizecli::TrackBar1Change);
}

void Tanalizecli::showFor(const QString& client, const QString& clientName, const CreditFigures& figures) {
  cliente->setText(client + QStringLiteral(" - ") + clientName);
  const std::pair<QLabel*, double> amounts[] = {
      {limite, figures.limit},        {tra, figures.openInstalments}, {tpa, figures.authorisedOrders},
      {tpne, figures.invoicedOrders}, {cd, figures.available()},      {pa, figures.currentOrder},
      {sc, figures.balance()}};
  for (const auto& [label, amount] : amounts)
    label->setText(formatMoney(amount));
  clidntedesde->setText(figures.clientSince);
  // Has to be set before showModal: showing the window runs atualizarClick, which queries by
  // client_.
  client_ = client;
  ui().showModal(*this);
}

void Tanalizecli::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance on restoring a minimised
  // window; they neither move the window nor repeat the queries.
  if (event->spontaneous())
    return;
  move(screen()->geometry().center() - rect().center());
  guarded([this] { FormShow(); });
}

void Tanalizecli::FormShow() {
  loadHeaderPicture(Image1);
  atualizarClick();
}

// Both halves get the same start date, so behaviour and purchases cover one period. Moving the
// slider changes just its label; the figures follow when this slot runs.
void Tanalizecli::atualizarClick() {
  const QDate since = currentClock().today().addDays(-kDaysPerMonth * TrackBar1->value());
  showPaymentBehaviour(since);
  showPurchases(since);
}

void Tanalizecli::BitBtn1Click() { close(); }

void Tanalizecli::TrackBar1Change() {
  const QString months = QString::number(TrackBar1->value());
  qtd->setText(QStringLiteral("Ultimos ") + months + QStringLiteral(" Meses"));
  TrackBar1->setToolTip(months);
  if (!TrackBar1->isSliderDown())
    return;
  // The position shows above the handle while it is dragged.
  QStyleOptionSlider option;
  // The slider's own initStyleOption is protected, so the fields the style uses to locate the
  // handle are copied by hand.
  option.initFrom(TrackBar1);
  option.orientation = TrackBar1->orientation();
  option.minimum = TrackBar1->minimum();
  option.maximum = TrackBar1->maximum();
  option.sliderPosition = TrackBar1->sliderPosition();
  const QRect handle = TrackBar1->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, TrackBar1);
  // showText takes screen coordinates, while the handle's rectangle is relative to the slider.
  QToolTip::showText(TrackBar1->mapToGlobal(QPoint(handle.center().x(), handle.top())), months, TrackBar1);
}

void Tanalizecli::showPaymentBehaviour(QDate since) {
  const PaymentBehaviour paid = behaviourOf(paidInstalments(moduleDb(), client_, since));
  tpp->setText(QString::number(paid.rows));
  // Fixed, as the paid instalments are the base that ppap is a share of.
  tppp->setText(QStringLiteral("100%"));
  ppa->setText(QString::number(paid.late));
  // late > 0 implies rows > 0, so neither this division nor the next can meet a zero. 1 late of 3
  // gives 33,3%; delays of 2 and 5 days give a mean of 3,5.
  ppap->setText(paid.late > 0 ? ratioText(100.0 * paid.late / paid.rows) + u'%' : QStringLiteral("0%"));
  mda->setText(paid.late > 0 ? ratioText(double(paid.delayDays) / paid.late) : QStringLiteral("0"));
}

void Tanalizecli::showPurchases(QDate since) {
  const std::vector<MonthPurchases> months = monthlyPurchases(moduleDb(), client_, since);
  // This runs again on each Atualizar; without the clearing, the new period would be appended
  // after the old one.
  compras_->remove(0, compras_->count());
  months_->clear();
  double total = 0;
  double highest = 0;
  for (const MonthPurchases& month : months) {
    // Bar and category are matched by position, so both are appended in the same pass.
    compras_->append(month.total);
    months_->append(month.month);
    total += month.total;
    highest = std::max(highest, month.total);
  }
  // Without purchases the highest is 0 and the range would be empty, so 0 to 1 is used;
  // applyNiceNumbers then adjusts it to round tick values.
  amounts_->setRange(0, highest > 0 ? highest : 1);
  amounts_->applyNiceNumbers();
  tcp->setText(reais(total));
  // Months without purchases count too: the average is over the whole period.
  mcm->setText(reais(total / TrackBar1->value()));
}
