/*
 * Checks the schema as the server itself reports it: the scripts must load without warnings into
 * scratch databases, and information_schema must show the expected keys, columns and types. The
 * tests share the connection of testDb(), including its current database, so the loader has to
 * switch back before the later queries rely on DATABASE(). The last test checks how money values
 * are read and refused, on a temporary table.
 */
#include "shared/core/db.h"
#include "shared/core/errors.h"
#include "tests/support/services.h"
#include "tests/support/sql_script.h"
#include "tests/support/test_database.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Loads the files into a database of their own on the private server.
QStringList loadIntoFreshDatabase(const QString& name, const QStringList& files) {
  // This is a handle to the shared connection, not a new one, so the USE below changes the current
  // database for everything that runs on testDb().
  const QSqlDatabase db = testDb().connection();
  QSqlQuery q(db);
  // Clears what an interrupted run may have left, which would make the CREATE fail. A database
  // name cannot be a bound value, so it is put into the text between backquotes.
  EXPECT_TRUE(q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name)));
  EXPECT_TRUE(q.exec(QStringLiteral("CREATE DATABASE `%1`").arg(name)));
  EXPECT_TRUE(q.exec(QStringLiteral("USE `%1`").arg(name)));
  QStringList warnings;
  // The order of the files counts: db/indexes.sql comes after db/schema.sql because an index needs
  // its table.
  for (const QString& file : files)
    warnings += runSqlScript(db, sourcePath(file));
  // Done before the drop, since dropping the current database would leave the connection with none
  // selected.
  q.exec(QStringLiteral("USE `%1`").arg(TestDatabase::instance().name()));
  q.exec(QStringLiteral("DROP DATABASE `%1`").arg(name));
  return warnings;
}

TEST(Schema, LoadsWithoutWarnings) {
  // Deriving the scratch names from the test database's name keeps runs on differently named
  // databases from dropping each other's.
  const QString base = TestDatabase::instance().name();
  EXPECT_EQ(loadIntoFreshDatabase(base + QStringLiteral("_schema"),
                                  {QStringLiteral("db/schema.sql"), QStringLiteral("db/indexes.sql")}),
            QStringList());
  EXPECT_EQ(loadIntoFreshDatabase(base + QStringLiteral("_versao"), {QStringLiteral("db/version_schema.sql")}),
            QStringList());
}

// A cluster run with wsrep_mode=REQUIRED_PRIMARY_KEY refuses writes to a table without one.
TEST(Schema, EveryTableHasAPrimaryKey) {
  // On a cluster the schema tables' read may lose to another test's DDL.
  const QStringList keyless = retriedOnceOnConflict([] {
    // NOT EXISTS keeps the tables that have no PRIMARY KEY constraint. Their names are collected
    // rather than counted, so a failure prints which tables to look at.
    SqlQuery q = testDb().prepare(QStringLiteral(
        "SELECT t.TABLE_NAME AS name FROM information_schema.TABLES t WHERE t.TABLE_SCHEMA = :schema"
        " AND NOT EXISTS (SELECT 1 FROM information_schema.TABLE_CONSTRAINTS c WHERE c.TABLE_SCHEMA = t.TABLE_SCHEMA"
        " AND c.TABLE_NAME = t.TABLE_NAME AND c.CONSTRAINT_TYPE = 'PRIMARY KEY') ORDER BY t.TABLE_NAME"));
    q.bind(QStringLiteral("schema"), TestDatabase::instance().name()).exec();
    // Declared inside the lambda so that a repeated attempt starts from an empty list and cannot
    // report a table twice.
    QStringList names;
    while (q.next())
      names << q.value(QStringLiteral("name")).toString();
    return names;
  });
  EXPECT_EQ(keyless, QStringList());
}

// The type is compared as a prefix: "varchar" accepts any length while "varchar(1000)" fixes it,
// and "int" also accepts a type shown with a display width, such as int(11). The empty string is a
// prefix of every type, so such a row checks only that the column exists.
struct Column {
  const char* table;
  const char* column;
  const char* type;  // start of COLUMN_TYPE; empty when any type will do
};

TEST(Schema, HoldsTheColumnsTheModuleUses) {
  const Column columns[] = {
      {"pedido_venda_cabecalho", "obs", "varchar(1000)"},
      {"pedido_venda_cabecalho", "Autorizafinaceiro", "varchar"},
      {"pedido_venda_cabecalho", "valorcomissao", "decimal(15,2)"},
      {"pedido_venda_cabecalho", "data_prog_embarque", "datetime"},
      {"pedido_venda_itens", "qtdautorizada", "decimal(15,4)"},
      {"receber", "NFexNFCe", ""},
      {"fabricalocaldeestoque", "Id", "int"},
      {"nfe", "codigo", ""},
      {"nfe", "data", ""},
      {"nfe", "fantasiacliente", ""},
      {"nfe", "xml", "longtext"},
      {"nfe", "xmlCANC", "longtext"},
      {"nfe", "xmlc8", "longtext"},
      {"nfeproduto", "qtd", "decimal(15,4)"},
      {"laboratoriolaudo", "validade", "int"},
      {"laboratoriolaudo", "adtivacao", ""},
      {"laboratorioobjetolaudo", "codigoitenslaudo", "int"},
      {"cliente_precadastro", "numero", ""},
      {"cliente_precadastro", "justificativadecredito", ""},
      {"centrodecusto", "bcpr", ""},
      {"log_cliente", "documento", ""},
      {"pagar", "numerodocumentopagar", ""},
      {"mconfig", "valor", ""},
  };
  const QSqlDatabase db = testDb().connection();
  for (const Column& c : columns) {
    QSqlQuery q(db);
    // The server compares column names without regard to case, so a column spelt differently is
    // still found here. That is why COLUMN_NAME is selected too and compared again in C++.
    q.prepare(QStringLiteral("SELECT COLUMN_NAME, COLUMN_TYPE FROM information_schema.COLUMNS"
                             " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = :t AND COLUMN_NAME = :c"));
    q.bindValue(QStringLiteral(":t"), QString::fromLatin1(c.table));
    q.bindValue(QStringLiteral(":c"), QString::fromLatin1(c.column));
    ASSERT_TRUE(q.exec());
    // Stops the test at the first missing column, as there would be no row to read the name and
    // type from.
    ASSERT_TRUE(q.next()) << c.table << "." << c.column << " is missing";
    // Column names keep their exact spelling.
    EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(c.column));
    EXPECT_TRUE(q.value(1).toString().startsWith(QString::fromLatin1(c.type))) << c.table << "." << c.column << ": " << q.value(1).toString().toStdString();
  }
}

TEST(Schema, GeneratedKeysAreAutoIncrement) {
  const QSqlDatabase db = testDb().connection();
  for (const char* table : {"pedido_venda_cabecalho", "pedido_venda_itens", "pedido_venda_formadepagamento",
                            "pedido_venda_pag_comissao", "receber", "laboratoriolaudo"}) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT EXTRA FROM information_schema.COLUMNS"
                             " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = :t AND COLUMN_NAME = 'id'"));
    q.bindValue(QStringLiteral(":t"), QString::fromLatin1(table));
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next()) << table;
    // EXTRA is compared whole, so a key column without the attribute, whose EXTRA is empty, fails
    // here and is named by its table.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("auto_increment")) << table;
  }
}

// Older databases hold money as DOUBLE, ours as DECIMAL: both read as numbers, and a
// value a DECIMAL column cannot hold is refused in words the user understands.
TEST(Schema, MoneyReadsAsNumbersFromEitherColumnTypeAndAnOversizedValueIsRefused) {
  const Db& db = testDb();
  // A temporary table exists only on the connection that created it, so the statements of this
  // test must all go through the same db. It disappears when that connection closes.
  db.prepare(QStringLiteral("CREATE TEMPORARY TABLE money_kinds (valor DECIMAL(15,2), antigo DOUBLE)")).exec();
  db.prepare(QStringLiteral("INSERT INTO money_kinds VALUES (1500.5, 1500.5)")).exec();
  SqlQuery q = db.prepare(QStringLiteral("SELECT valor, antigo FROM money_kinds"));
  q.exec();
  ASSERT_TRUE(q.next());
  for (const char* column : {"valor", "antigo"}) {
    EXPECT_EQ(q.value(QString::fromLatin1(column)).typeId(), QMetaType::Double) << column;
    EXPECT_DOUBLE_EQ(q.value(QString::fromLatin1(column)).toDouble(), 1500.5) << column;
  }
  try {
    // DECIMAL(15,2) leaves 13 digits before the point, at most 9999999999999.99, while 1e20 needs
    // 21.
    db.prepare(QStringLiteral("INSERT INTO money_kinds (valor) VALUES (:v)")).bind(QStringLiteral("v"), 1e20).exec();
    // Reached only when exec did not throw; without it, a value accepted by the server would let
    // the test pass.
    ADD_FAILURE() << "the oversized value was written";
  } catch (const DbError& e) {
    // The text names the column, so the user can tell which value was too large.
    EXPECT_EQ(e.text(), QStringLiteral("Valor grande demais para o campo valor; nada foi gravado."));
  }
}

}  // namespace
