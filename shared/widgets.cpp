/*
 * Keeps Enter from pressing any push button the window holds at the time of the call, nested ones
 * included.
 */
#include "shared/widgets.h"

#include <QPushButton>

void withoutDefaultButtons(QWidget* window) {
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
}
