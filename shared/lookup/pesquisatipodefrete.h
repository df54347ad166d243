#pragma once

#include <QDialog>

// Lookup of a freight type by its description.
class TPesquisatipodefrete : public QDialog {
  Q_OBJECT

public:
  explicit TPesquisatipodefrete(QWidget* parent = nullptr);
};
