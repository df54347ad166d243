/*
 * Builds the dialog in which a credit limit is entered and confirmed, and reports the outcome
 * through the hidden check box flg. Each time the program shows it, showEvent centres it and
 * FormShow clears flg; okClick sets flg once the amount parses, and cancelaClick clears it.
 */
#include "clients/autolimite.h"

#include "platform/ui.h"
#include "shared/core/errors.h"
#include "shared/core/guarded.h"
#include "shared/core/numbers.h"
#include "shared/core/widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

TAutolimite::TAutolimite(QWidget* parent)
    : QDialog(parent),
      Label1(named<QLabel>(this, "Label1", QStringLiteral("Limite Solicitado:"))),
      limitesoli(named<QLabel>(this, "limitesoli", QStringLiteral("0,00"))),
      Label2(named<QLabel>(this, "Label2", QStringLiteral("Limite Autorizado:"))),
      LImiteauto(named<QLineEdit>(this, "LImiteauto")),
      Label4(named<QLabel>(this, "Label4", QStringLiteral("Justificativa de Credito"))),
      justificativa(named<QLabel>(this, "justificativa")),
      ok(named<QPushButton>(this, "ok", QStringLiteral("ok"))),
      cancela(named<QPushButton>(this, "cancela", QStringLiteral("Cancelar"))),
      flg(named<QCheckBox>(this, "flg")) {
  setObjectName(QStringLiteral("Autolimite"));
  resize(420, 260);

  LImiteauto->setAlignment(Qt::AlignRight);
  QFont bold = Label4->font();
  bold.setBold(true);
  Label4->setFont(bold);
  justificativa->setWordWrap(true);
  justificativa->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Never shown to the user: it only carries the answer to the caller.
  flg->hide();

  auto* limits = new QGridLayout;
  limits->addWidget(Label1, 0, 0);
  limits->addWidget(limitesoli, 0, 1);
  limits->addWidget(Label2, 1, 0);
  limits->addWidget(LImiteauto, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancela);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(limits);
  layout->addWidget(Label4);
  layout->addWidget(justificativa, 1);
  layout->addLayout(buttons);
  defaultButton(this, ok);

  on(ok, &QPushButton::clicked, this, &TAutolimite::okClick);
  on(cancela, &QPushButton::clicked, this, &TAutolimite::cancelaClick);
}

void TAutolimite::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous events come from the window system, for instance on restoring a minimised window.
  // They must not recentre the dialog or clear flg.
  if (event->spontaneous())
    return;
  // On a 1920 x 1080 screen at the origin, a 420 x 260 dialog goes to (959 - 209, 539 - 129) =
  // (750, 410).
  move(screen()->geometry().center() - rect().center());
  guarded([this] { FormShow(); });
}

void TAutolimite::FormShow() { flg->setChecked(false); }

void TAutolimite::okClick() {
  try {
    // The result is dropped because this is only a check; the caller reads the text as typed. On
    // an AppError the dialog stays open with flg still unchecked.
    parseNumber(LImiteauto->text());
  } catch (const AppError&) {
    ui().message(QStringLiteral("Valor informado invalido !"));
    return;
  }
  flg->setChecked(true);
  accept();
}

void TAutolimite::cancelaClick() {
  flg->setChecked(false);
  reject();
}
