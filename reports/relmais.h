#pragma once

#include <QDialog>

// Further reports: the commission report.
class Trelmais : public QDialog {
  Q_OBJECT

public:
  explicit Trelmais(QWidget* parent = nullptr);
};
