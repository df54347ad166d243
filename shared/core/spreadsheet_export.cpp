#include "shared/core/spreadsheet_export.h"

#include "platform/codepage.h"
#include "platform/private_file.h"
#include "shared/core/errors.h"
#include "shared/core/field_text.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

namespace {

// MySQL's column type codes of the blob family (TEXT columns included) and of geometry.
constexpr int kMySqlTinyBlob = 249;
constexpr int kMySqlBlob = 252;
constexpr int kMySqlGeometry = 255;

bool writtenEmpty(const QSqlField& field) {
  // The range 249 to 252 also takes in the medium and long blob codes between the two constants.
  // The QByteArray test catches binary columns with other codes.
  const int type = field.typeID();
  return (type >= kMySqlTinyBlob && type <= kMySqlBlob) || type == kMySqlGeometry ||
         field.metaType().id() == QMetaType::QByteArray;
}

QString quoted(QString value) { return u'"' + value.replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// A spreadsheet would run a cell that starts so as a formula (a client named
// "=HYPERLINK(...)"). A negative number, digits and separators only, stays a number.
bool startsAFormula(const QString& value) {
  static const QString starts = QStringLiteral("=+-@\t\r");
  if (value.isEmpty() || !starts.contains(value.front()))
    return false;
  static const QRegularExpression negativeNumber(QStringLiteral("^-[0-9][0-9.,]*$"));
  return !negativeNumber.match(value).hasMatch();
}

// A value holding the separator, a quote or a line break is quoted, so that it cannot
// shift columns or rows; one that would start a formula is turned into text by a leading
// apostrophe, and quoted. Every other value is written as it is.
QString cell(const QString& value) {
  if (startsAFormula(value))
    return quoted(u'\'' + value);
  static const QString special = QStringLiteral(";\"\r\n");
  for (QChar c : value)
    if (special.contains(c))
      return quoted(value);
  return value;
}

}  // namespace

void writeSpreadsheet(const QString& baseName, const std::vector<QStringList>& lines) {
  QSaveFile file(baseName + QStringLiteral(".csv"));
  // The lists hold client data: owner-only, also when an earlier file was not.
  if (!file.open(QIODevice::WriteOnly) || !keepToOwner(file))
    throw AppError(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(file.fileName(), file.errorString()));
  for (const QStringList& values : lines) {
    QStringList cells;
    for (const QString& value : values)
      cells << cell(value);
    file.write(cp1252::encode(cells.join(u';')));
    file.write("\r\n");
  }
  if (!file.commit())
    throw AppError(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(file.fileName(), file.errorString()));
}

void exportSpreadsheet(QSqlQuery& query, const QString& baseName) {
  if (!query.isActive() || !query.isSelect())
    return;
  const QSqlRecord record = query.record();
  std::vector<bool> empty(record.count());
  QStringList header;
  for (int i = 0; i < record.count(); ++i) {
    empty[i] = writtenEmpty(record.field(i));
    header << record.fieldName(i);
  }
  // The header goes in first, so a query without records still produces a file with its column
  // names.
  std::vector<QStringList> lines{header};

  // The export moves the caller's own query, so the current record is noted here and sought again
  // afterwards. A negative position means no record was current, and there is nothing to return
  // to.
  const int position = query.at();
  for (bool more = query.first(); more; more = query.next()) {
    QStringList cells;
    for (int i = 0; i < record.count(); ++i)
      cells << (empty[i] ? QString() : fieldText(query.value(i)));
    lines.push_back(cells);
  }
  if (position >= 0)
    query.seek(position);
  writeSpreadsheet(baseName, lines);
}
