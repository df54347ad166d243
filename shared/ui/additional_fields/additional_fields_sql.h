#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class Db;
class SqlQuery;

// The records that carry user-defined fields, each with its own table of values.
enum class FieldOwner { Document, SalesOrder };

struct FieldDefinition {
  int codigo = 0;
  QString atributo;
  QString tipodados;  // D date, S selection, N number, anything else text
};

// The owner's field definitions, by name.
std::vector<FieldDefinition> fieldDefinitions(const Db& db, FieldOwner owner);
// The allowed values of a selection field, in the order read.
QStringList fieldChoices(const Db& db, int field);
// codigo, atributo and valor (and obsnfe for orders) of each value the record holds.
SqlQuery fieldValues(const Db& db, FieldOwner owner, int record);
bool fieldValueExists(const Db& db, FieldOwner owner, int record, int field);
// `inInvoice` marks an order's value to be printed in its electronic invoice.
void insertFieldValue(const Db& db, FieldOwner owner, int record, int field, const QString& value, bool inInvoice);
void deleteFieldValue(const Db& db, FieldOwner owner, int codigo);
