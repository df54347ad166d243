#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

// A "Transferencia" item joins only an order whose items are all transfers; answers the
// refusal naming the first item of another type.
std::optional<QString> transferRefusal(const QString& type, const QStringList& existingTypes);

// "Remessa" items never share an order with items of other types.
std::optional<QString> shipmentRefusal(const QString& type, const QStringList& existingTypes);

// The answer to the prompt for a missing commission percentage: refused when cancelled,
// not a number (an empty answer too) or not above 0.
std::optional<QString> commissionAnswerRefusal(const std::optional<QString>& answer);

// The figures of one item row that the totals need; null values count as 0.
struct ItemFigures {
  QString type;
  double total = 0;           // qtd x authorised price - authorised discount
  double requestedTotal = 0;  // qtd x requested price - requested discount
};

struct ItemTotals {
  double authorised = 0;
  // An item without a requested total counts with its authorised total.
  double requested = 0;
  // Requested totals of the "Venda" items only.
  double sales = 0;
};

ItemTotals itemTotals(const std::vector<ItemFigures>& items);

// The text of an item grid cell: money "R$ #,##0.0000", commission "% #,##0.000",
// quantity "###0.00000", null empty, other columns as their field's text.
QString itemCellText(const QString& column, const QVariant& value);

// The lines of a CFOP file offered for a movement type: those whose code (the first four
// characters) occurs, ignoring case, anywhere in the type's related-CFOP text.
QStringList cfopEntries(const QStringList& fileLines, const QString& relatedCfops);

// The CFOP an item's choice starts from: its own when it has one (neither empty nor "0"),
// else the movement type's code for deliveries inside or outside the company's state.
QString cfopToPreselect(const QString& itemCfop, const QString& inState, const QString& outOfState, bool sameState);

// Index of the first entry that begins with the code, or -1.
int entryBeginningWith(const QStringList& entries, const QString& code);
