#pragma once

#include "shared/ui/lookup/lookup_dialog.h"
#include "tests/support/scripted_ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

// Types the search text and presses "&Filtrar" as a user would; answers the keys listed, in
// grid order. Every member lists its key first.
inline QStringList filter(LookupDialog& dialog, const QString& text) {
  dialog.descricao->setText(text);
  dialog.BitBtn3->click();
  QStringList keys;
  for (int row = 0; row < dialog.selecao->rowCount(); ++row)
    keys << dialog.selecao->index(row, 0).data().toString();
  return keys;
}

inline QStringList sorted(QStringList list) {
  list.sort();
  return list;
}
