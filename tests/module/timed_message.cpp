/*
 * Searches the visible top-level windows for a timed message, notes its state and clicks its
 * button; it answers nullopt when none is ready, so callers can poll it.
 */
#include "tests/module/timed_message.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

std::optional<PressedMessage> pressTimedMessage() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || !window->inherits("Tmessag"))
      continue;
    const auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer1"));
    auto* ok = window->findChild<QPushButton*>(QStringLiteral("Button1"));
    const auto* text = window->findChild<QLabel*>(QStringLiteral("texto"));
    if (!timer || !ok)
      continue;
    // A copy of the text's characters: the module's literal goes when the module is unloaded.
    const QString shownText = text ? text->text() : QString();
    // The state is read before the click, since closing the message may stop its timer.
    PressedMessage shown{timer->interval(), timer->isActive(), QString(shownText.constData(), shownText.size())};
    ok->click();
    return shown;
  }
  return std::nullopt;
}
