#include "tests/support/services.h"

#include <QFile>
#include <QHash>
#include <stdexcept>

MariaDbServer mariaDbServer() {
  const QString path = QStringLiteral(TEST_SERVICES_DIR "/mariadb/mariadb.conf");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    throw std::runtime_error(
        "the private MariaDB server is not running (no " + path.toStdString() +
        "); run the tests through ctest, whose fixture starts it, or look at the "
        "services.mariadb.start test's output for why it failed");
  QHash<QString, QString> values;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    const qsizetype eq = line.indexOf(u'=');
    if (eq > 0)
      values.insert(line.left(eq), line.mid(eq + 1));
  }
  return {values.value(QStringLiteral("host")), values.value(QStringLiteral("port")).toInt(),
          values.value(QStringLiteral("socket")), values.value(QStringLiteral("user")),
          values.value(QStringLiteral("password"))};
}

QString sourcePath(const QString& relative) {
  return QStringLiteral(QUINTORA_SOURCE_DIR "/") + relative;
}
