#pragma once

#include <QDialog>

// A prompt for one value; the caller uses it only when confirmed.
class Tcomplemento : public QDialog {
  Q_OBJECT

public:
  explicit Tcomplemento(QWidget* parent = nullptr);
};
