#pragma once

#include "shared/ui/additional_fields/additional_fields_sql.h"

#include <QWidget>
#include <functional>
#include <optional>

class DataGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;

// The names a window knows the editor's controls by, and its refusal while the record
// has not been saved.
struct FieldEditorNames {
  const char* value;
  const char* include;
  const char* grid;
  QString notSaved;
};

// Choosing a user-defined field, typing its value as its type asks, storing it once per
// record and deleting stored values from the grid.
class AdditionalFieldsEditor : public QWidget {
  Q_OBJECT

public:
  // `record` answers the record's key, or nothing while it has not been saved.
  AdditionalFieldsEditor(FieldOwner owner, const FieldEditorNames& names, std::function<std::optional<int>()> record,
                         QWidget* parent);

  QComboBox* DBLookupComboBox1;
  QLabel* td;
  QLineEdit* value;
  QDateEdit* dataatributo;
  QComboBox* caselecao;
  QCheckBox* snfe = nullptr;  // orders only: "Sair na NFe"
  QPushButton* include;
  DataGrid* grid;
  QSqlQueryModel* values;

  // The definitions and the record's values again; a failed read leaves the grid empty.
  void reload();
  void reloadValues();
  void chooseField();
  void includeValue();
  // Asks first; the grid's double click.
  void deleteCurrentValue();

private:
  FieldOwner owner_;
  QString notSaved_;
  std::function<std::optional<int>()> record_;
};
