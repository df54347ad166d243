#pragma once

#include <QDialog>

// Lookup of a cost centre.
class TPesquisacentrodecusto : public QDialog {
  Q_OBJECT

public:
  explicit TPesquisacentrodecusto(QWidget* parent = nullptr);
};
