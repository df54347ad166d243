#pragma once

#include <QString>

class QObject;

// A label shows its text as it is: much of what labels show comes from the database or a
// service, and markup there must never turn into links or pictures.
void plainTextIfLabel(QObject* object);

// Creates a child widget (or object) with its objectName set, so every control can be
// found by the name the module's users and tests know it by.
template <class W, class Parent, class... Args>
W* named(Parent* parent, const char* name, Args&&... args) {
  auto* w = new W(std::forward<Args>(args)..., parent);
  w->setObjectName(QString::fromLatin1(name));
  plainTextIfLabel(w);
  return w;
}

class QPushButton;
class QWidget;

// Enter in an edit of a data-entry window must not press whichever button is the default.
void withoutDefaultButtons(QWidget* window);
// Enter anywhere in a small dialog presses its confirming button, and no other.
void defaultButton(QWidget* window, QPushButton* button);

// Maximised where a window manager does that; without one the window still takes the
// screen's free area instead of its smallest size.
void maximise(QWidget* window);
