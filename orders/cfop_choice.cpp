/*
 * Lets the user pick a CFOP for an item and stores its code. The movement type decides which text
 * file is read and which of its lines are offered; the item's own code or the type's codes decide
 * the entry selected at first. The result is read back from the dialog's public widgets once it
 * has closed.
 */
#include "orders/cfop_choice.h"

#include "orders/item_rules.h"
#include "orders/maisitens.h"
#include "orders/order_items_sql.h"
#include "platform/codepage.h"
#include "platform/ui.h"
#include "shared/core/errors.h"
#include "shared/core/module_db.h"
#include "shared/core/text.h"
#include "shared/ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSqlRecord>

namespace {

// A missing file offers no entries.
QStringList cfopFileLines(const QString& path) {
  QFile file(path);
  if (!file.exists())
    return {};
  // Unlike a missing file, one that exists but cannot be read is an error.
  if (!file.open(QIODevice::ReadOnly))
    throw AppError(QStringLiteral("Não foi possível abrir \"%1\": %2").arg(path, file.errorString()));
  QStringList lines = cp1252::decode(file.readAll()).split(u'\n');
  // Splitting at the line feed leaves the carriage return of Windows line ends, which would become
  // part of the entry.
  for (QString& line : lines)
    if (line.endsWith(u'\r'))
      line.chop(1);
  return lines;
}

}  // namespace

void chooseItemCfop(const CfopChoice& choice) {
  const Db db = moduleDb();
  const QString companyUf = companyState(db);
  Tmaisitens& dialog = windows().get<Tmaisitens>();
  // The dialog comes from the window registry and may still hold the entries of an earlier choice.
  dialog.Cfop->clear();
  const std::optional<QSqlRecord> type = movementType(db, choice.movementType);
  // An unknown movement type gives empty texts for its columns, and so leads to the entry file
  // below, since only "S" selects cfopsaida.txt.
  const auto typeText = [&](const char* column) {
    const QString text = type ? type->value(QString::fromLatin1(column)).toString() : QString();
    return choice.trimmed ? trimBlanks(text) : text;
  };
  const QString file = typeText("entsai") == QStringLiteral("S") ? QStringLiteral("cfopsaida.txt")
                                                                 : QStringLiteral("cfopentrada.txt");
  // The path is relative to the process's current directory, not to the executable.
  QStringList lines = cfopFileLines(QDir::current().filePath(file));
  if (choice.trimmed)
    for (QString& line : lines)
      line = trimBlanks(line);
  const QStringList entries = cfopEntries(lines, typeText("cfoprelacionado"));
  dialog.Cfop->addItems(entries);
  // The states are trimmed whatever choice.trimmed says, so padding never makes equal states
  // differ.
  const bool sameState = trimBlanks(companyUf) == trimBlanks(choice.deliveryState);
  const QString itemCfop = choice.trimmed ? trimBlanks(choice.itemCfop) : choice.itemCfop;
  dialog.Cfop->setCurrentIndex(entryBeginningWith(
      entries, cfopToPreselect(itemCfop, typeText("cfop_estado"), typeText("cfop_fora_estado"), sameState)));
  ui().showModal(dialog);
  // "Ok" with no entry chosen (no file, nothing matched) keeps the item's code.
  const QString chosen = dialog.Cfop->currentIndex() >= 0 ? dialog.Cfop->currentText() : QString();
  // Only the code is stored: an entry beginning "5102 " gives "5102".
  if (dialog.flg->isChecked() && choice.item && !chosen.isEmpty())
    setItemCfop(db, *choice.item, chosen.left(4));
}
