/*
 * Runs a small modal dialog that takes a client key, normalises it and closes with success only if
 * the key is not refused. Each showing first clears the hidden check box that carries the outcome,
 * and only the OK path sets it, so an earlier acceptance cannot leak into a later showing.
 */
#include "clients/complementocli.h"

#include "clients/pre_registration_rules.h"
#include "platform/ui.h"
#include "shared/core/guarded.h"
#include "shared/core/input_rules.h"
#include "shared/core/widgets.h"
#include "shared/ui/form_controls.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

TComplementocli::TComplementocli(QWidget* parent)
    : QDialog(parent),
      Label1(named<QLabel>(this, "Label1", QStringLiteral("Informe o novo CNPJ/CPF e de Ok para prosseguir"))),
      Label2(named<QLabel>(this, "Label2", QStringLiteral("CNPJ/CPF"))), login(named<QLineEdit>(this, "login")),
      Label3(named<QLabel>(this, "Label3", QStringLiteral("Abaixo de 5  digitos para cadastro avulso"))),
      Button1(named<QPushButton>(this, "Button1", QStringLiteral("OK"))),
      Button2(named<QPushButton>(this, "Button2", QStringLiteral("Voltar"))), flg(named<QCheckBox>(this, "flg")) {
  setObjectName(QStringLiteral("Complementocli"));
  setWindowTitle(QStringLiteral("Complementocli"));
  // A fixed dialog without title-bar buttons: it closes through its own two.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  // One character more than a CNPJ's 14; newClientKey cuts the fifteenth off when OK is pressed.
  login->setMaxLength(15);
  digitsAndComma(login);
  showCharacters(login, 15);
  QFont small = Label3->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  Label3->setFont(small);
  Label3->setStyleSheet(QStringLiteral("color: red;"));
  flg->hide();

  auto* keyRow = new QHBoxLayout;
  keyRow->addWidget(Label2);
  keyRow->addWidget(login, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(keyRow);
  layout->addWidget(Label3);
  layout->addLayout(buttons);
  // Ties the window to the layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  defaultButton(this, Button1);

  on(Button1, &QPushButton::clicked, this, &TComplementocli::Button1Click);
  on(Button2, &QPushButton::clicked, this, &TComplementocli::Button2Click);
}

void TComplementocli::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. Handling them would move the dialog back and clear the flag while it is in use.
  if (event->spontaneous())
    return;
  // Centres the dialog by subtracting its own middle: 300x140 on a 1920x1080 screen at the origin
  // gives (959,539) - (149,69) = (810,470).
  move(screen()->geometry().center() - rect().center());
  guarded([this] { FormShow(); });
}

void TComplementocli::FormShow() { flg->setChecked(false); }

// Checks the normalised key, not the typed one: "1234567" becomes the CPF "00001234567" and is
// checked as such, while "123" passes as a foreign client's code. If the check throws, the flag is
// still unset and the dialog is not accepted.
void TComplementocli::Button1Click() {
  // The padded or cut text stays in the edit, refused or not.
  login->setText(newClientKey(login->text()));
  if (const std::optional<QString> refusal = newClientKeyRefusal(login->text())) {
    ui().message(*refusal);
    return;
  }
  flg->setChecked(true);
  accept();
}

void TComplementocli::Button2Click() {
  // Esc reaches reject() without passing here; the flag is then still clear from FormShow, so both
  // ways out give the same result.
  flg->setChecked(false);
  reject();
}
