#pragma once

#include <QDialog>
#include <QHash>
#include <QString>
#include <stdexcept>

// The one instance of each of the module's window classes during an entry call, found by
// class. The module entry fills it; every window reaches the others through it.
class WindowRegistry {
public:
  void add(QDialog* window) { windows_.insert(QString::fromLatin1(window->metaObject()->className()), window); }
  void clear() { windows_.clear(); }

  template <class W>
  W& get() const {
    W* window = qobject_cast<W*>(windows_.value(QString::fromLatin1(W::staticMetaObject.className())));
    if (!window)
      throw std::logic_error(std::string("window not created: ") + W::staticMetaObject.className());
    return *window;
  }

private:
  QHash<QString, QDialog*> windows_;
};

// The registry of the entry call that is running.
WindowRegistry& windows();
