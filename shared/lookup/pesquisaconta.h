#pragma once

#include <QDialog>

// Lookup of a bank account by its description.
class TPesquisaconta : public QDialog {
  Q_OBJECT

public:
  explicit TPesquisaconta(QWidget* parent = nullptr);
};
