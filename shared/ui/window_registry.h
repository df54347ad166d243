#pragma once

#include "shared/core/session.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <stdexcept>

// The one instance of each of the module's window classes during an entry call, found by
// class, and the call's session. The module entry fills it; every window reaches the
// others, and the session the main window holds, through it.
class WindowRegistry {
public:
  void add(QDialog* window) { windows_.insert(QString::fromLatin1(window->metaObject()->className()), window); }
  void setSession(const Session& session) { session_ = session; }
  void clear() {
    windows_.clear();
    session_ = {};
  }

  const Session& session() const { return session_; }

  template <class W>
  W& get() const {
    W* window = qobject_cast<W*>(windows_.value(QString::fromLatin1(W::staticMetaObject.className())));
    if (!window)
      throw std::logic_error(std::string("window not created: ") + W::staticMetaObject.className());
    return *window;
  }

private:
  QHash<QString, QDialog*> windows_;
  Session session_;
};

// The registry of the entry call that is running.
WindowRegistry& windows();
