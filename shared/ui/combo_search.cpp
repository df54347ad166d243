/*
 * Scans a combo box from the top, so the lowest index wins among several matches.
 */
#include "shared/ui/combo_search.h"

#include <QComboBox>

int comboItemIndex(const QComboBox& combo, const QString& text) {
  for (int i = 0; i < combo.count(); ++i)
    if (combo.itemText(i).startsWith(text))
      return i;
  return -1;
}
