#pragma once

#include <QDialog>

// Asks for the CNPJ/CPF of a new client pre-registration.
class TComplementocli : public QDialog {
  Q_OBJECT

public:
  explicit TComplementocli(QWidget* parent = nullptr);
};
