/*
 * Builds the widgets the lookup dialogs share and runs their search and pick. The filter button,
 * or Enter in the search box, asks the derived class for its statement, hands the result to the
 * grid's model and puts the first row's key into the hidden label. Clicking a row replaces that
 * key, and confirming or closing leaves it for the caller. The back button empties it before
 * rejecting.
 */
#include "shared/ui/lookup/lookup_dialog.h"

#include "shared/core/guarded.h"
#include "shared/core/input_rules.h"
#include "shared/core/module_db.h"
#include "shared/core/text.h"
#include "shared/core/widgets.h"
#include "shared/ui/data_grid.h"
#include "shared/ui/header_band.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

constexpr int kSearchLength = 45;


}  // namespace

LookupDialog::LookupDialog(const LookupLayout& layout, QWidget* parent)
    : QDialog(parent),
      Image1(named<QLabel>(this, "Image1")),
      titulo(named<QLabel>(this, layout.titleName, layout.caption)),
      labeldescr(named<QLabel>(this, "labeldescr", layout.searchCaption)),
      descricao(named<QLineEdit>(this, "descricao")),
      DBGrid1(named<DataGrid>(this, "DBGrid1")),
      selecionado(named<QLabel>(this, "selecionado")),
      BitBtn3(named<QPushButton>(this, "BitBtn3", QStringLiteral("&Filtrar"))),
      BitBtn2(named<QPushButton>(this, "BitBtn2", QStringLiteral("&Confirma"))),
      BitBtn1(named<QPushButton>(this, "BitBtn1", QStringLiteral("&Voltar"))),
      selecao(named<QSqlQueryModel>(this, "selecao")),
      keyColumn_(layout.keyColumn),
      searchRow_(new QHBoxLayout),
      buttonRow_(new QHBoxLayout) {
  setObjectName(QString::fromLatin1(layout.objectName));
  setWindowTitle(layout.caption);
  resize(680, 460);

  descricao->setMaxLength(kSearchLength);
  selecionado->hide();
  DBGrid1->setModel(selecao);
  // Enter in the search box must not confirm the dialog behind the user's back.
  for (QPushButton* button : {BitBtn3, BitBtn2, BitBtn1})
    button->setAutoDefault(false);

  searchRow_->addWidget(labeldescr);
  searchRow_->addWidget(descricao, 1);
  searchRow_->addWidget(BitBtn3);
  buttonRow_->addStretch(1);
  buttonRow_->addWidget(BitBtn2);
  buttonRow_->addWidget(BitBtn1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 8);
  column->addWidget(headerBand(this, Image1, titulo));
  auto* body = new QVBoxLayout;
  body->setContentsMargins(8, 0, 8, 0);
  // Both rows were created without a parent; adding them here gives them to the dialog's layout
  // tree, which then deletes them.
  body->addLayout(searchRow_);
  body->addWidget(DBGrid1, 1);
  body->addLayout(buttonRow_);
  column->addLayout(body, 1);

  upperCaseInput(descricao);
  on(BitBtn3, &QPushButton::clicked, this, &LookupDialog::BitBtn3Click);
  on(BitBtn2, &QPushButton::clicked, this, &LookupDialog::BitBtn2Click);
  on(BitBtn1, &QPushButton::clicked, this, &LookupDialog::BitBtn1Click);
  on(DBGrid1, &DataGrid::clicked, this, &LookupDialog::DBGrid1CellClick);
  // Enter filters in the search box and picks the current row in the grid.
  on(descricao, &QLineEdit::returnPressed, this, &LookupDialog::BitBtn3Click);
  // The row's key is stored before accepting, because the caller reads the label once the dialog
  // has closed.
  on(DBGrid1, &DataGrid::rowChosen, this, [](LookupDialog* dialog, const QModelIndex& row) {
    dialog->DBGrid1CellClick(row);
    dialog->BitBtn2Click();
  });
}

void LookupDialog::addSearchControl(QWidget* control) { searchRow_->addWidget(control); }

// Inserting at 0 puts the button left of the stretch, away from the closing buttons; with several,
// the last one added is leftmost.
void LookupDialog::addButton(QPushButton* button) {
  button->setAutoDefault(false);
  buttonRow_->insertWidget(0, button);
}

void LookupDialog::BitBtn3Click() {
  // Cleared first, so a failing statement leaves an empty grid rather than the old result.
  selecao->clear();
  SqlQuery query = selectionQuery(moduleDb(), trimBlanks(descricao->text()));
  query.exec();
  selecao->setQuery(std::move(query.result()));
  if (selecao->rowCount() > 0)
    DBGrid1->selectRow(0);
  // With no rows keyOfRow gives an empty text, so a search without a match also drops the previous
  // pick.
  selecionado->setText(keyOfRow(0));
}

void LookupDialog::BitBtn2Click() { accept(); }

// The emptied label is what tells pickInto to leave its target unchanged; it does not look at the
// dialog's result code.
void LookupDialog::BitBtn1Click() {
  selecionado->clear();
  reject();
}

void LookupDialog::DBGrid1CellClick(const QModelIndex& index) {
  if (index.isValid())
    selecionado->setText(keyOfRow(index.row()));
}

void LookupDialog::FormShow() {
  loadHeaderPicture(Image1);
}

void LookupDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, such as a restore after minimising, and
  // need no new picture.
  if (!event->spontaneous())
    FormShow();
}

void LookupDialog::closeEvent(QCloseEvent* event) {
  // The close box keeps the pick, as "&Confirma" does.
  if (!isVisible()) {
    // An already hidden dialog has nothing left to confirm, so accept() is not run again.
    event->accept();
    return;
  }
  accept();
  if (isVisible())
    event->ignore();
}

QString LookupDialog::keyOfRow(int row) const {
  // Covers the empty result too: row 0 against a count of 0 returns an empty key.
  if (row < 0 || row >= selecao->rowCount())
    return {};
  return selecao->record(row).value(keyColumn_).toString();
}
