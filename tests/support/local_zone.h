#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

// The machine's time zone for the length of a test.
class LocalZone {
public:
  explicit LocalZone(const char* zone) : previous_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~LocalZone() {
    previous_.isNull() ? qunsetenv("TZ") : qputenv("TZ", previous_);
    tzset();
  }
  LocalZone(const LocalZone&) = delete;
  LocalZone& operator=(const LocalZone&) = delete;

private:
  QByteArray previous_;
};
