/*
 * Exports query results and plain lists of cells to a CSV file and compares the file byte by byte.
 * The fixture makes a fresh table in the test database and a temporary folder for every test; a
 * test inserts rows, selects them in id order, exports them and reads the file back. The expected
 * bytes fix the format: semicolons between cells, CR LF after each record, Windows-1252 letters
 * and a decimal comma. Further tests cover formula-like cells, file permissions, and queries or
 * folders that cannot give a file.
 */
#include "shared/core/db.h"
#include "shared/core/errors.h"
#include "shared/core/spreadsheet_export.h"
#include "tests/support/fixtures.h"
#include "tests/support/local_zone.h"
#include "tests/support/test_database.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SpreadsheetExport : public ::testing::Test {
protected:
  void SetUp() override {
    // The table outlives a test, so it is dropped first; otherwise CREATE TABLE would fail and old
    // rows would show up in the next export.
    db().prepare(QStringLiteral("DROP TABLE IF EXISTS export_sample")).exec();
    db().prepare(QStringLiteral("CREATE TABLE export_sample (id INT, cidade VARCHAR(255), valor DOUBLE,"
                                " data DATETIME, nota TEXT, foto BLOB)"))
        .exec();
    ASSERT_TRUE(dir.isValid());
  }

  static const Db& db() { return testDb(); }

  // The defaults are invalid variants, stored as NULL. nota and foto are filled in every row, yet
  // the expected lines end in empty cells for them: the export leaves out the content of TEXT and
  // BLOB columns.
  void insert(int id, const QVariant& cidade, const QVariant& valor = {}, const QVariant& data = {}) {
    insertRow(db(), QStringLiteral("export_sample"),
              {{QStringLiteral("id"), id}, {QStringLiteral("cidade"), cidade}, {QStringLiteral("valor"), valor},
               {QStringLiteral("data"), data}, {QStringLiteral("nota"), QStringLiteral("texto longo")},
               {QStringLiteral("foto"), QByteArray("\x89PNG", 4)}});
  }

  // The fixed order by id makes the lines of the file predictable.
  SqlQuery selectAll() {
    SqlQuery q = db().prepare(QStringLiteral("SELECT id, cidade, valor, data, nota, foto FROM export_sample ORDER BY id"));
    q.exec();
    return q;
  }

  QByteArray written() const {
    QFile file(dir.filePath(QStringLiteral("lista.csv")));
    // Opened without the Text flag, so CR LF arrives unchanged and can be compared.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "no file written";
    return file.readAll();
  }

  // Has no extension: the writer adds .csv, which is why written() reads lista.csv.
  QString base() const { return dir.filePath(QStringLiteral("lista")); }

  QTemporaryDir dir;
};

TEST_F(SpreadsheetExport, WritesHeaderAndRecordsInWindows1252WithCrLf) {
  insert(1, QStringLiteral("São Paulo"), 1234.5, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
  insert(2, QVariant(), QVariant(), QVariant());
  SqlQuery q = selectAll();
  exportSpreadsheet(q.result(), base());
  // \xe3 is the single Windows-1252 byte for ã; in UTF-8 it would be two bytes. 1234.5 becomes
  // 1234,5 with no thousands separator, and a NULL gives an empty cell between its semicolons.
  EXPECT_EQ(written(), QByteArray("id;cidade;valor;data;nota;foto\r\n"
                                  "1;S\xe3o Paulo;1234,5;05/03/2024 14:07:09;;\r\n"
                                  "2;;;;;\r\n"));
}

TEST_F(SpreadsheetExport, DateTimesThatDaylightSavingSkippedAreWrittenAsStored) {
  // In this zone the first two times below do not exist, so passing them through a local date-time
  // could move them, for example from 00:30 to 01:30. They are inserted as SQL text to keep the
  // test itself from converting them.
  const LocalZone brazil("America/Sao_Paulo");
  // Brazil's clocks jumped from 00:00 to 01:00 on these days.
  db().prepare(QStringLiteral("INSERT INTO export_sample (id, data) VALUES (1, '2018-11-04 00:00:00'),"
                              " (2, '2016-10-16 00:30:00'), (3, '2018-11-04 01:00:00')"))
      .exec();
  SqlQuery q = db().prepare(QStringLiteral("SELECT id, data FROM export_sample ORDER BY id"));
  q.exec();
  exportSpreadsheet(q.result(), base());
  // Midnight is written as the date alone, so row 1 shows no time while the other two do.
  EXPECT_EQ(written(), QByteArray("id;data\r\n1;04/11/2018\r\n2;16/10/2016 00:30:00\r\n3;04/11/2018 01:00:00\r\n"));
}

TEST_F(SpreadsheetExport, QuotesOnlyValuesThatWouldShiftColumnsOrRows) {
  insert(1, QStringLiteral("Rua A; 10"));
  insert(2, QStringLiteral("diz \"oi\""));
  insert(3, QStringLiteral("linha 1\r\nlinha 2"));
  insert(4, QStringLiteral("Ribeirão, \"Preto\"; SP"));
  insert(5, QStringLiteral("aspas' simples, vírgula"));
  SqlQuery q = selectAll();
  exportSpreadsheet(q.result(), base());
  // A semicolon, a quotation mark or a line break puts the cell in quotes, and quotes inside are
  // doubled: diz "oi" becomes "diz ""oi""". A comma or an apostrophe alone changes nothing, as row
  // 5 shows.
  EXPECT_EQ(written(), QByteArray("id;cidade;valor;data;nota;foto\r\n"
                                  "1;\"Rua A; 10\";;;;\r\n"
                                  "2;\"diz \"\"oi\"\"\";;;;\r\n"
                                  "3;\"linha 1\r\nlinha 2\";;;;\r\n"
                                  "4;\"Ribeir\xe3o, \"\"Preto\"\"; SP\";;;;\r\n"
                                  "5;aspas' simples, v\xedrgula;;;;\r\n"));
}

// A spreadsheet must never run what a client typed: cells that would start a formula
// become text behind an apostrophe; negative numbers stay numbers.
TEST_F(SpreadsheetExport, CellsThatWouldStartAFormulaAreWrittenAsText) {
  // The first character decides, so 1+1 and a=b stay as they are. A leading minus is kept only
  // when the whole cell is a number: -12,5 passes, while a lone - and -2+3+... get the apostrophe.
  // Cells given an apostrophe are also put in quotes.
  const struct {
    const char* value;
    const char* written;
  } cases[] = {
      {"=HYPERLINK(\"http://x\";\"ver\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"ver\"\")\""},
      {"+55 16 3610-2200", "\"'+55 16 3610-2200\""},
      {"-2+3+cmd|' /C calc'!A0", "\"'-2+3+cmd|' /C calc'!A0\""},
      {"@SUM(A1:A9)", "\"'@SUM(A1:A9)\""},
      {"\t=1+1", "\"'\t=1+1\""},
      {"\r=1+1", "\"'\r=1+1\""},
      {"-", "\"'-\""},
      {"-1.234,56", "-1.234,56"},
      {"-12,5", "-12,5"},
      {"-3", "-3"},
      {"1+1", "1+1"},
      {"a=b", "a=b"},
  };
  std::vector<QStringList> lines;
  QByteArray expected;
  for (const auto& c : cases) {
    // The second cell shows that the value before it stayed within its own column.
    lines.push_back({QString::fromUtf8(c.value), QStringLiteral("x")});
    expected += QByteArray(c.written) + ";x\r\n";
  }
  writeSpreadsheet(base(), lines);
  EXPECT_EQ(written(), expected);
}

TEST_F(SpreadsheetExport, TheFileIsTheOwnersAloneAlsoWhenItReplacesAnother) {
  const QString path = dir.filePath(QStringLiteral("lista.csv"));
  writeSpreadsheet(base(), {{QStringLiteral("a")}});
  // Opens the first file to group and others, so the check fails if the second write keeps the
  // permissions of the file it replaces.
  ASSERT_TRUE(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther | QFileDevice::ReadGroup));
  writeSpreadsheet(base(), {{QStringLiteral("b")}});
  // Qt reports the rights of the current user beside those of the owner. The test runs as the
  // owner, so both pairs are expected.
  EXPECT_EQ(QFile::permissions(path),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
}

TEST_F(SpreadsheetExport, ReplacesAnExistingFile) {
  {
    QFile old(dir.filePath(QStringLiteral("lista.csv")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Longer than the new content, so bytes left over from the old file would show up in the
    // comparison.
    old.write(QByteArray(4096, 'x'));
  }
  insert(1, QStringLiteral("Campinas"));
  SqlQuery q = selectAll();
  exportSpreadsheet(q.result(), base());
  EXPECT_EQ(written(), QByteArray("id;cidade;valor;data;nota;foto\r\n1;Campinas;;;;\r\n"));
}

TEST_F(SpreadsheetExport, AQueryThatIsNotOpenWritesNoFile) {
  QSqlQuery notRun(db().connection());
  exportSpreadsheet(notRun, base());
  // An UPDATE runs but yields no result set, unlike a SELECT without rows, which still has columns
  // and gets its header written.
  SqlQuery update = db().prepare(QStringLiteral("UPDATE export_sample SET id = 1 WHERE id = 0"));
  update.exec();
  exportSpreadsheet(update.result(), base());
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("lista.csv"))));
}

TEST_F(SpreadsheetExport, AnEmptyResultWritesTheHeaderOnly) {
  SqlQuery q = selectAll();
  exportSpreadsheet(q.result(), base());
  EXPECT_EQ(written(), QByteArray("id;cidade;valor;data;nota;foto\r\n"));
}

TEST_F(SpreadsheetExport, AFolderThatCannotBeWrittenIsAnError) {
  SqlQuery q = selectAll();
  // The folder "missing" is never created. The table is empty, so the failure must be reported
  // even when there is only a header to write.
  EXPECT_THROW(exportSpreadsheet(q.result(), dir.filePath(QStringLiteral("missing/lista"))), AppError);
}

}  // namespace
