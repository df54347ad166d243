#pragma once

#include "shared/core/db.h"

#include <QDialog>
#include <QString>

class DataGrid;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QSqlQueryModel;

// What sets one lookup dialog apart from the others of its family.
struct LookupLayout {
  const char* objectName;
  QString caption;        // window caption and title over the header
  QString searchCaption;  // caption of the search box
  QString keyColumn;      // the column whose value a pick returns
  const char* titleName = "Label5";
};

// The family of lookup dialogs: type part of a name or code, "&Filtrar", pick a row,
// confirm. The picked key is the text of `selecionado`, which callers read after the
// dialog closes (see pickInto). One instance serves every opening, so the search text,
// the result and the last pick survive between uses.
class LookupDialog : public QDialog {
  Q_OBJECT

public:
  QLabel* Image1;       // header band, reloaded from principal.jpg on every show
  QLabel* titulo;       // title over the header; Label5 (Label1 in the cost-centre dialog)
  QLabel* labeldescr;
  QLineEdit* descricao;
  DataGrid* DBGrid1;
  QLabel* selecionado;  // hidden: the key handed back to the caller
  QPushButton* BitBtn3;
  QPushButton* BitBtn2;
  QPushButton* BitBtn1;

  QSqlQueryModel* selecao;

public Q_SLOTS:
  void BitBtn3Click();
  void BitBtn2Click();
  void BitBtn1Click();
  void DBGrid1CellClick(const QModelIndex& index);
  void FormShow();

protected:
  LookupDialog(const LookupLayout& layout, QWidget* parent);

  // The member's statement for the trimmed search text, prepared and bound.
  virtual SqlQuery selectionQuery(const Db& db, const QString& text) const = 0;

  // Places a member's own controls: beside the search box, or with the closing buttons.
  void addSearchControl(QWidget* control);
  void addButton(QPushButton* button);

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  QString keyOfRow(int row) const;

  QString keyColumn_;
  QBoxLayout* searchRow_;
  QBoxLayout* buttonRow_;
};
