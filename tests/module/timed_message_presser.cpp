// Loaded by c_host, which is no Qt program: once the module has created its application
// object, presses the timed message it shows and keeps what the message showed for c_host.
#include "tests/module/timed_message.h"

#include <QCoreApplication>
#include <QTimer>

#define PRESSER_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::optional<PressedMessage> pressed;
QByteArray pressedText;

// Called by Qt as each application object is created, before its event loop runs.
void watchTheNewApplication() {
  pressed.reset();
  QCoreApplication* application = QCoreApplication::instance();
  QMetaObject::invokeMethod(
      application,
      [application] {
        auto* poll = new QTimer(application);  // goes with the application at the end of the call
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
          if ((pressed = pressTimedMessage()))
            poll->stop();
        });
        poll->start(20);
      },
      Qt::QueuedConnection);
}

}  // namespace

// Watches every application object created from now on. Qt keeps the routine as long as it
// is loaded, so this library must stay loaded too.
PRESSER_EXPORT void watch_timed_messages() {
  static const bool watching = (qAddPreRoutine(watchTheNewApplication), true);
  (void)watching;
}

// The interval of the message pressed during the last application's life; -1 when none was shown.
PRESSER_EXPORT int pressed_message_interval() { return pressed ? pressed->interval : -1; }

// Whether its timer was running when it was pressed.
PRESSER_EXPORT int pressed_message_was_counting() { return pressed && pressed->counting; }

// Its text in UTF-8; empty when none was shown.
PRESSER_EXPORT const char* pressed_message_text() {
  pressedText = pressed ? pressed->text.toUtf8() : QByteArray();
  return pressedText.constData();
}
