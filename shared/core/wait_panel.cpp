/*
 * Shows progress over a window during a blocking transfer while holding back input to the
 * application. showNow starts the hold and hiding the panel ends it; in between, setTransferred
 * and keepWaiting run pending events and report whether to go on. One eventFilter does two jobs:
 * on the parent window it follows resizes, and on the application it swallows user input.
 */
#include "shared/core/wait_panel.h"

#include "shared/core/widgets.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Progress bars count in int; files past 2 GB are shown in kilobytes.
constexpr qint64 kLargestBarValue = 0x7fffffff;

// The total picks the unit for range and value alike, so the two stay comparable: a total of
// 3221225472 bytes gives a range up to 3145728.
int barValue(qint64 bytes, qint64 total) { return int(total > kLargestBarValue ? bytes / 1024 : bytes); }

bool isUserAction(QEvent::Type type) {
  switch (type) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::Shortcut:
  case QEvent::ShortcutOverride:
  case QEvent::Wheel:
  case QEvent::Close:
    return true;
  default:
    return false;
  }
}

}  // namespace

WaitPanel::WaitPanel(QWidget* window, const char* name, const QString& notice)
    : QFrame(window), ProgressBar1(named<QProgressBar>(this, "ProgressBar1")),
      cancelar(named<QPushButton>(this, "cancelar", QStringLiteral("Cancelar"))),
      animation_(named<QProgressBar>(this, "Image13")) {
  setObjectName(QString::fromLatin1(name));
  auto* label = new QLabel(notice, this);
  label->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  animation_->setTextVisible(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(animation_);
  layout->addWidget(label);
  layout->addWidget(ProgressBar1);
  layout->addWidget(cancelar, 0, Qt::AlignRight);
  cancelar->hide();
  connect(cancelar, &QPushButton::clicked, this, [this] { cancelled_ = true; });
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setFixedSize(320, 140);
  hide();
  window->installEventFilter(this);
}

// A range of 0 to 0 puts a QProgressBar into its busy state, which moves without a value.
void WaitPanel::startAnimation() { animation_->setRange(0, 0); }

void WaitPanel::showNow() {
  centre();
  show();
  raise();
  // A repeated call during one hold must not reset the clock or forget a cancellation already
  // made.
  if (!holdingInput_) {
    QCoreApplication::instance()->installEventFilter(this);
    holdingInput_ = true;
    cancelled_ = false;
    cancelar->hide();
    running_.start();
  }
  QCoreApplication::processEvents();
}

void WaitPanel::setVisible(bool visible) {
  // hide() goes through this virtual function too. While holdingInput_ stays set, eventFilter
  // keeps swallowing input, so it is cleared here.
  if (!visible && holdingInput_) {
    QCoreApplication::instance()->removeEventFilter(this);
    holdingInput_ = false;
  }
  QFrame::setVisible(visible);
}

void WaitPanel::setTotal(qint64 bytes) {
  ProgressBar1->setRange(0, barValue(bytes, bytes));
  ProgressBar1->setValue(0);
  total_ = bytes;
}

bool WaitPanel::setTransferred(qint64 bytes) {
  // QProgressBar ignores a value beyond its maximum, so a count above the total is capped to still
  // fill the bar.
  ProgressBar1->setValue(qMin(barValue(bytes, total_), ProgressBar1->maximum()));
  return keepWaiting();
}

bool WaitPanel::keepWaiting() {
  // A short transfer ends before the button could help.
  if (holdingInput_ && cancelar->isHidden() && running_.elapsed() > 1000)
    cancelar->show();
  // Events run before the flag is read, so a click already waiting in the queue stops the transfer
  // in this same call.
  QCoreApplication::processEvents();
  return !cancelled_;
}

bool WaitPanel::eventFilter(QObject* watched, QEvent* event) {
  // Only widgets are blocked: Qt delivers mouse and key events to the native window object first,
  // and they must pass there to reach cancelar.
  if (holdingInput_ && watched->isWidgetType() && watched != cancelar && isUserAction(event->type()))
    return true;
  if (watched == parent() && event->type() == QEvent::Resize)
    centre();
  return QFrame::eventFilter(watched, event);
}

// In a window of 800 by 600 the centres are (399, 299) and (159, 69), which puts the panel at
// (240, 230).
void WaitPanel::centre() { move(parentWidget()->rect().center() - rect().center()); }
