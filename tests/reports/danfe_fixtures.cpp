/*
 * Loads a named NF-e fixture from the source tree and decodes it as UTF-8.
 */
#include "tests/reports/danfe_fixtures.h"

#include "tests/support/files.h"
#include "tests/support/services.h"

QString danfeFixture(const QString& name) {
  return QString::fromUtf8(readFile(sourcePath(QStringLiteral("tests/reports/danfe/") + name)));
}
