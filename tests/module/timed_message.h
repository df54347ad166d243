#pragma once

#include <QString>
#include <optional>

// What the module's timed message window showed when its "Ok" was pressed.
struct PressedMessage {
  int interval = 0;       // its timer's, in milliseconds
  bool counting = false;  // the timer was running
  QString text;
};

// Presses "Ok" on the timed message window on screen, if there is one, and answers what it
// showed. The window is found by its class name, since a loaded module has its own copy of
// the class.
std::optional<PressedMessage> pressTimedMessage();
