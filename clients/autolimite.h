#pragma once

#include <QDialog>

// Entry of the credit limit authorised for a pre-registered client.
class TAutolimite : public QDialog {
  Q_OBJECT

public:
  explicit TAutolimite(QWidget* parent = nullptr);
};
