#pragma once

#include <QElapsedTimer>
#include <QFrame>

class QProgressBar;
class QPushButton;

// The hidden panel a window shows during a file transfer: a moving picture, a red notice
// and the bar that follows the bytes transferred. It keeps itself centred in its window.
class WaitPanel : public QFrame {
  Q_OBJECT

public:
  WaitPanel(QWidget* window, const char* name, const QString& notice);

  QProgressBar* ProgressBar1;
  // Appears once a transfer has run for a second; the only control that takes input then.
  QPushButton* cancelar;

  // Starts the picture's endless movement; windows call it when they are shown.
  void startAnimation();
  // Shows the panel and lets it paint before a blocking transfer begins. Until it is
  // hidden again no mouse or key input and no close request reaches any window: the
  // transfer lets window messages run, and a second click must not start a second action.
  void showNow();
  // Moves the bar and lets pending window messages run. Answers false once "Cancelar" was
  // pressed, to stop the transfer.
  bool setTransferred(qint64 bytes);
  // The same without moving the bar, while the server is still being reached.
  bool keepWaiting();
  bool cancelled() const { return cancelled_; }
  void setTotal(qint64 bytes);
  // Hiding ends the hold on input, also when the window itself was never shown.
  void setVisible(bool visible) override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void centre();

  QProgressBar* animation_;
  qint64 total_ = 0;
  bool holdingInput_ = false;
  bool cancelled_ = false;
  QElapsedTimer running_;
};
