/*
 * Shows a message in a fixed-size window that its button or a timer closes. The interval must be
 * set before showing, as it is read only then; both ways end in accept(), so the result does not
 * tell them apart.
 */
#include "shared/core/messa.h"

#include "shared/core/guarded.h"
#include "shared/core/widgets.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

Tmessag::Tmessag(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      texto(named<QLabel>(this, "texto")),
      Button1(named<QPushButton>(this, "Button1", QStringLiteral("Ok"))),
      Timer1(named<QTimer>(this, "Timer1")) {
  setObjectName(QStringLiteral("messag"));
  setWindowTitle(QStringLiteral(".:: Brentix ::."));
  setFixedSize(420, 160);

  QFont bold = texto->font();
  bold.setBold(true);
  texto->setFont(bold);
  texto->setWordWrap(true);
  texto->setAlignment(Qt::AlignCenter);
  Timer1->setInterval(0);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(texto, 1);
  layout->addWidget(Button1, 0, Qt::AlignHCenter);

  defaultButton(this, Button1);
  on(Button1, &QPushButton::clicked, this, &Tmessag::Button1Click);
  on(Timer1, &QTimer::timeout, this, &Tmessag::Timer1Timer);
}

void Tmessag::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // On a 1920x1080 screen at the origin, (959, 539) less (209, 79) puts the corner at (750, 460).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
  // A started timer with interval 0 would fire at once and close the window unread.
  if (Timer1->interval() != 0)
    Timer1->start();
}

void Tmessag::Button1Click() { accept(); }

void Tmessag::Timer1Timer() {
  Timer1->stop();
  accept();
}
