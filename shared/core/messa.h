#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

// The message window that closes itself when its timer ticks; an interval of 0 waits
// for "Ok".
class Tmessag : public QDialog {
  Q_OBJECT

public:
  explicit Tmessag(QWidget* parent = nullptr);

  QLabel* texto;
  QPushButton* Button1;
  QTimer* Timer1;

public Q_SLOTS:
  void Button1Click();
  void Timer1Timer();

protected:
  void showEvent(QShowEvent* event) override;
};
