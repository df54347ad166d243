/*
 * Asks for one value and reports through flg whether the user confirmed it. The flag is cleared
 * each time the dialog is opened, "Ok" checks it and accepts, and "Close" rejects without touching
 * it.
 */
#include "orders/complemento.h"

#include "shared/core/guarded.h"
#include "shared/core/widgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

Tcomplemento::Tcomplemento(QWidget* parent)
    : QDialog(parent),
      titulo(named<QLabel>(this, "titulo")),
      valor(named<QLineEdit>(this, "valor")),
      BitBtn1(named<QPushButton>(this, "BitBtn1", QStringLiteral("Ok"))),
      BitBtn2(named<QPushButton>(this, "BitBtn2", QStringLiteral("Close"))),
      flg(named<QCheckBox>(this, "flg")) {
  setObjectName(QStringLiteral("complemento"));
  setWindowTitle(QStringLiteral("complemento"));
  flg->hide();

  auto* caption = new QLabel(QStringLiteral("Valor"), this);
  caption->setBuddy(valor);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titulo);
  layout->addWidget(caption);
  layout->addWidget(valor);
  layout->addLayout(buttons);

  defaultButton(this, BitBtn1);
  on(BitBtn1, &QPushButton::clicked, this, &Tcomplemento::BitBtn1Click);
  on(BitBtn2, &QPushButton::clicked, this, &Tcomplemento::BitBtn2Click);
}

void Tcomplemento::FormShow() { flg->setChecked(false); }

void Tcomplemento::BitBtn1Click() {
  // Set before accept(), so the flag is already in place when the dialog closes.
  flg->setChecked(true);
  accept();
}

void Tcomplemento::BitBtn2Click() { reject(); }

void Tcomplemento::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored; they are not a new opening and must not reset the flag.
  if (!event->spontaneous())
    FormShow();
}
