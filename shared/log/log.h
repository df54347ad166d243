#pragma once

#include <QDialog>

// The activity log of one or more orders, with its print.
class TLog : public QDialog {
  Q_OBJECT

public:
  explicit TLog(QWidget* parent = nullptr);
};
