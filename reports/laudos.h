#pragma once

#include <QDialog>

// Quality certificates of a shipped order item: request and print.
class TLaudos : public QDialog {
  Q_OBJECT

public:
  explicit TLaudos(QWidget* parent = nullptr);
};
