/*
 * Small helpers for label text, default buttons and window size.
 */
#include "shared/core/widgets.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

void plainTextIfLabel(QObject* object) {
  if (auto* label = qobject_cast<QLabel*>(object))
    label->setTextFormat(Qt::PlainText);
}

void withoutDefaultButtons(QWidget* window) {
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    // Auto-default must go too, or a button in a dialog would become the default again on gaining
    // focus.
    button->setAutoDefault(false);
    button->setDefault(false);
  }
}

void defaultButton(QWidget* window, QPushButton* button) {
  // Clearing comes first; afterwards it would also clear the chosen button.
  withoutDefaultButtons(window);
  button->setDefault(true);
}

void maximise(QWidget* window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window->setGeometry(screen->availableGeometry());
  window->setWindowState(window->windowState() | Qt::WindowMaximized);
}
