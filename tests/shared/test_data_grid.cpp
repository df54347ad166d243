/*
 * Feeds a grid from a real query and asks its delegate for the display text, in a time zone where
 * the stored times never existed on the clock.
 */
#include "shared/ui/data_grid.h"
#include "tests/support/local_zone.h"
#include "tests/support/test_database.h"

#include <QAbstractItemDelegate>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <gtest/gtest.h>

namespace {

TEST(DataGrid, ShowsDateTimesThatDaylightSavingSkippedAsStored) {
  // Clocks there jumped from 00:00 to 01:00 on both dates, so a local-time conversion would find
  // these values invalid or shift them. Midnight is shown as a bare date, 00:30 with its time.
  const LocalZone brazil("America/Sao_Paulo");
  QSqlQueryModel model;
  model.setQuery(QStringLiteral("SELECT CAST('2018-11-04 00:00:00' AS DATETIME) AS a,"
                                " CAST('2016-10-16 00:30:00' AS DATETIME) AS b"),
                 testDb().connection());
  DataGrid grid;
  grid.setModel(&model);
  const auto shown = [&](int column) {
    const QVariant value = model.index(0, column).data();
    return static_cast<QStyledItemDelegate*>(grid.itemDelegate())->displayText(value, QLocale());
  };
  EXPECT_EQ(shown(0), QStringLiteral("04/11/2018"));
  EXPECT_EQ(shown(1), QStringLiteral("16/10/2016 00:30:00"));
}

}  // namespace
