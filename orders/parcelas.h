#pragma once

#include <QDialog>

// The open receivables of an order's client and of the clients associated with it.
class Tparcelas : public QDialog {
  Q_OBJECT

public:
  explicit Tparcelas(QWidget* parent = nullptr);
};
