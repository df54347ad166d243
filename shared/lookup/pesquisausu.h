#pragma once

#include <QDialog>

// Lookup of a user by name.
class TPesquisausu : public QDialog {
  Q_OBJECT

public:
  explicit TPesquisausu(QWidget* parent = nullptr);
};
