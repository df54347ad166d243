#pragma once

#include <QObject>
#include <exception>

// Reports an error that escaped a handler in the error box.
void showUncaughtError(const std::exception_ptr& error);

// Runs an action the way a handler runs: an escaping error is shown, not thrown on.
template <class Action>
void guarded(Action&& action) {
  try {
    action();
  } catch (...) {
    showUncaughtError(std::current_exception());
  }
}

// Connects a signal to a handler that may throw: an escaping error ends the action and is
// shown in the error box instead of crossing Qt's event loop.
template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection on(Sender* sender, Signal signal, Receiver* receiver, Handler handler) {
  return QObject::connect(sender, signal, receiver, [receiver, handler](auto&&... args) {
    try {
      if constexpr (std::is_invocable_v<Handler, Receiver*, decltype(args)...>)
        std::invoke(handler, receiver, std::forward<decltype(args)>(args)...);
      else
        std::invoke(handler, receiver);
    } catch (...) {
      showUncaughtError(std::current_exception());
    }
  });
}
