#pragma once

#include <QDialog>

class QLabel;

// Quality certificates of a shipped order item: request and print.
class TLaudos : public QDialog {
  Q_OBJECT

public:
  explicit TLaudos(QWidget* parent = nullptr);

  QLabel* codigo;   // the order item, set by the opener
  QLabel* produto;  // its description
};
