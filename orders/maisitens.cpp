/*
 * Lets the user confirm or cancel the CFOP of an order item. The caller fills the combo box, shows
 * the dialog and then looks at flg, which is cleared on showing and checked only by "Ok". Nothing
 * is stored here.
 */
#include "orders/maisitens.h"

#include "shared/core/guarded.h"
#include "shared/core/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

Tmaisitens::Tmaisitens(QWidget* parent)
    : QDialog(parent),
      Cfop(named<QComboBox>(this, "Cfop")),
      Button1(named<QPushButton>(this, "Button1", QStringLiteral("Ok"))),
      Button2(named<QPushButton>(this, "Button2", QStringLiteral("Voltar"))),
      flg(named<QCheckBox>(this, "flg")) {
  setObjectName(QStringLiteral("maisitens"));
  setWindowTitle(QStringLiteral("Mais dados do item"));
  flg->hide();
  Cfop->setMinimumContentsLength(40);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("CFOP"), Cfop);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  on(Button1, &QPushButton::clicked, this, &Tmaisitens::Button1Click);
  on(Button2, &QPushButton::clicked, this, &Tmaisitens::Button2Click);
}

// Starting unchecked makes a close by Escape or the title bar read as cancelled.
void Tmaisitens::FormShow() { flg->setChecked(false); }

void Tmaisitens::Button1Click() {
  // Set before accept, which ends the modal showing and hands control back to the caller.
  flg->setChecked(true);
  accept();
}

void Tmaisitens::Button2Click() {
  flg->setChecked(false);
  reject();
}

void Tmaisitens::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored; they must not clear the flag.
  if (!event->spontaneous())
    FormShow();
}
