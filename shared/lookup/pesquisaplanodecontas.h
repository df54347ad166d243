#pragma once

#include <QDialog>

// Lookup of a chart-of-accounts code.
class TPesquisaplanodecontas : public QDialog {
  Q_OBJECT

public:
  explicit TPesquisaplanodecontas(QWidget* parent = nullptr);
};
