/*
 * Lets the user attach values of user-defined fields to one record. `reload` fills the field list,
 * selects an editor for the current field and reads the grid; the constructor does none of this,
 * so the owner has to call it. The type shown in `td` links the steps: choosing a field writes it
 * there, and including a value reads it back to decide which editor holds the input. The record's
 * key is asked from the callback each time, so a record saved later is picked up.
 */
#include "shared/ui/additional_fields/additional_fields_editor.h"

#include "platform/ui.h"
#include "shared/core/errors.h"
#include "shared/core/guarded.h"
#include "shared/core/input_rules.h"
#include "shared/core/module_db.h"
#include "shared/core/numbers.h"
#include "shared/core/widgets.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/form_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

// The `tipodados` codes that need their own editor or check; other codes are handled as plain
// text.
const QString kDate = QStringLiteral("D");
const QString kSelection = QStringLiteral("S");
const QString kNumber = QStringLiteral("N");

}  // namespace

AdditionalFieldsEditor::AdditionalFieldsEditor(FieldOwner owner, const FieldEditorNames& names,
                                               std::function<std::optional<int>()> record, QWidget* parent)
    : QWidget(parent), DBLookupComboBox1(named<QComboBox>(this, "DBLookupComboBox1")),
      td(named<QLabel>(this, "td")), value(named<QLineEdit>(this, names.value)),
      dataatributo(datePicker(this, "dataatributo")), caselecao(named<QComboBox>(this, "caselecao")),
      include(named<QPushButton>(this, names.include, QStringLiteral("Incluir"))),
      grid(named<DataGrid>(this, names.grid)), values(named<QSqlQueryModel>(this, "atributos")), owner_(owner),
      notSaved_(names.notSaved), record_(std::move(record)) {
  grid->setModel(values);
  // The three value editors share one place in the row; `chooseField` shows the one that fits.
  dataatributo->hide();
  caselecao->hide();
  value->hide();

  auto* entry = new QHBoxLayout;
  entry->addWidget(new QLabel(QStringLiteral("Descrição"), this));
  entry->addWidget(DBLookupComboBox1, 1);
  entry->addWidget(new QLabel(QStringLiteral("Tipo dados"), this));
  entry->addWidget(td);
  entry->addWidget(new QLabel(QStringLiteral("Valor"), this));
  entry->addWidget(value, 1);
  entry->addWidget(dataatributo);
  entry->addWidget(caselecao, 1);
  // For other owners `snfe` stays null, so each use has to test it.
  if (owner == FieldOwner::SalesOrder) {
    snfe = named<QCheckBox>(this, "snfe", QStringLiteral("Sair na NFe"));
    entry->addWidget(snfe);
  }
  entry->addWidget(include);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(entry);
  layout->addWidget(grid, 1);

  // `activated` fires only on the user's choice, not on changes made by code, which is why
  // `reload` calls `chooseField` itself.
  on(DBLookupComboBox1, &QComboBox::activated, this, &AdditionalFieldsEditor::chooseField);
  on(include, &QPushButton::clicked, this, &AdditionalFieldsEditor::includeValue);
  on(grid, &DataGrid::doubleClicked, this, &AdditionalFieldsEditor::deleteCurrentValue);
}

void AdditionalFieldsEditor::reload() {
  DBLookupComboBox1->clear();
  try {
    for (const FieldDefinition& f : fieldDefinitions(moduleDb(), owner_))
      DBLookupComboBox1->addItem(f.atributo, QVariantList{f.codigo, f.tipodados});
  } catch (const DbError&) {
  }
  // The editor left by the previous field would take values of the wrong type.
  chooseField();
  reloadValues();
}

void AdditionalFieldsEditor::reloadValues() {
  // Clearing first keeps a failed read from leaving the previous record's values on show.
  values->clear();
  const auto record = record_();
  try {
    // An unsaved record is queried under key 0, so no stored value may use that key.
    SqlQuery rows = fieldValues(moduleDb(), owner_, record.value_or(0));
    // The model takes over the executed result; `rows` must not be read afterwards.
    values->setQuery(std::move(rows.result()));
  } catch (const DbError&) {
  }
}

void AdditionalFieldsEditor::chooseField() {
  // Each item carries its `codigo` at position 0 and its type at 1. An empty list gives an empty
  // type, which leads to the plain text editor.
  const QVariantList field = DBLookupComboBox1->currentData().toList();
  const QString type = field.value(1).toString();
  td->setText(type);
  for (QWidget* editor : std::initializer_list<QWidget*>{dataatributo, value, caselecao})
    editor->hide();
  value->clear();
  if (type == kDate) {
    dataatributo->show();
  } else if (type == kSelection) {
    caselecao->clear();
    caselecao->addItems(fieldChoices(moduleDb(), field.value(0).toInt()));
    caselecao->setCurrentIndex(0);
    caselecao->show();
  } else {
    // Text and number fields share this line edit, so the validator set for a number has to be
    // removed again for text.
    value->show();
  }
  // Numbers take only digits and the decimal comma as they are typed.
  if (type == kNumber)
    digitsAndComma(value);
  else
    value->setValidator(nullptr);
}

void AdditionalFieldsEditor::includeValue() {
  const auto record = record_();
  // Values are stored under the record's key, so nothing can be included before the record has
  // one.
  if (!record) {
    ui().message(notSaved_);
    return;
  }
  const QString type = td->text();
  if (type == kNumber) {
    try {
      // Only the exception matters here: the parsed number is dropped and the text is stored as
      // typed.
      parseNumber(value->text().trimmed());
    } catch (const AppError&) {
      ui().message(QStringLiteral("Valor Invalido"));
      return;
    }
  }
  // The field last chosen, otherwise the first of the list.
  const int current = qMax(DBLookupComboBox1->currentIndex(), 0);
  // An empty list has index -1, raised to 0 above; the text of that absent item is empty, so this
  // test covers it too.
  if (DBLookupComboBox1->itemText(current).isEmpty()) {
    ui().message(QStringLiteral("selecione um atributo primeiro"));
    return;
  }
  const Db db = moduleDb();
  const int field = DBLookupComboBox1->itemData(current).toList().value(0).toInt();
  // This check keeps one value per field and record; to change a value, the user deletes it and
  // includes it again.
  if (fieldValueExists(db, owner_, *record, field)) {
    ui().message(QStringLiteral("Atributo já incluido"));
    return;
  }
  // All types are stored as text, so a date is written in the same day-first form that the picker
  // shows.
  const QString text = type == kDate        ? dataatributo->date().toString(QStringLiteral("dd/MM/yyyy"))
                       : type == kSelection ? caselecao->currentText()
                                            : value->text();
  insertFieldValue(db, owner_, *record, field, text, snfe && snfe->isChecked());
  value->clear();
  reloadValues();
}

void AdditionalFieldsEditor::deleteCurrentValue() {
  const QModelIndex current = grid->currentIndex();
  // The question is asked only when a row is current, as the first test ends the condition
  // otherwise.
  if (!current.isValid() || !ui().question(QStringLiteral("Tem certeza que Deseja Excluir ?"), QString()))
    return;
  // This is the key of the stored value, not of the field definition; the column is found by name,
  // independent of its position in the query.
  const int codigo = values->index(current.row(), values->record().indexOf(QStringLiteral("codigo"))).data().toInt();
  deleteFieldValue(moduleDb(), owner_, codigo);
  reloadValues();
}
