// Resident memory of the main window's grid over the 365-day list, built as the window
// builds it (a QSqlQueryModel over orderList in a DataGrid with the list's delegate),
// and how many cells get painted, first without scrolling, then after scrolling to the end.
#include "bench/bench_support.h"
#include "orders/order_list_delegate.h"
#include "orders/order_list_result.h"
#include "shared/ui/data_grid.h"

#include <QApplication>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <cstdio>

namespace {

// Counts the cells painted: the delegate formats a cell's text only when painting it.
class CountingDelegate : public QStyledItemDelegate {
public:
  explicit CountingDelegate(QObject* parent) : QStyledItemDelegate(parent), list_(orderListDelegate(this)) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    ++painted;
    rows.insert(index.row());
    list_->paint(painter, option, index);
  }
  mutable long painted = 0;
  mutable QSet<int> rows;

private:
  QStyledItemDelegate* list_;
};

void settle(DataGrid& grid) {
  QApplication::processEvents();
  grid.grab();  // paints what is on screen, as a visible window would
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const BenchServer server = parseBenchArguments(argc, argv);
  try {
    const Db db = openBenchDatabase(server, QStringLiteral("memory"), server.database);
    const OrderListFilter year = windowFilter(db, 364);

    DataGrid grid;
    auto* delegate = new CountingDelegate(&grid);
    grid.setItemDelegate(delegate);
    grid.resize(1280, 720);
    grid.show();
    QSqlQueryModel model;
    grid.setModel(&model);
    settle(grid);
    const qsizetype widgetsBefore = grid.findChildren<QWidget*>().size();
    const long before = residentKb();

    QSqlQuery list = orderList(db, year);
    const int resultRows = list.size();
    const long afterQuery = residentKb();
    model.setQuery(std::move(list));
    settle(grid);
    const long afterGrid = residentKb();
    const qsizetype widgetsAfter = grid.findChildren<QWidget*>().size();
    std::printf("365-day list: %d rows in the result, %d columns\n", resultRows, model.record().count());
    std::printf("VmRSS before the query            %8ld kB\n", before);
    std::printf("VmRSS after the query ran         %8ld kB  (+%ld kB: the driver holds the header rows, the list their figures)\n",
                afterQuery, afterQuery - before);
    std::printf("VmRSS with the grid on screen     %8ld kB  (+%ld kB)\n", afterGrid, afterGrid - afterQuery);
    // The driver reports the result's size, so the model counts every row at once; it copies
    // none, reading a row from the driver's result only when the view asks for a cell.
    std::printf("model rows %d of %d; cells painted %ld, on %lld rows; child widgets %lld before, %lld after\n",
                model.rowCount(), resultRows, delegate->painted, static_cast<long long>(delegate->rows.size()),
                static_cast<long long>(widgetsBefore), static_cast<long long>(widgetsAfter));

    // A user dragging the scroll bar to the end: the model fetches as the view reaches it.
    const long paintedOnFirstScreen = delegate->painted;
    delegate->rows.clear();
    do {
      grid.scrollToBottom();
      QApplication::processEvents();
    } while (model.canFetchMore());
    settle(grid);
    const long afterScroll = residentKb();
    std::printf("after scrolling to the end: model rows %d, cells painted %ld more, on %lld rows; "
                "VmRSS %ld kB (+%ld kB)\n",
                model.rowCount(), delegate->painted - paintedOnFirstScreen,
                static_cast<long long>(delegate->rows.size()), afterScroll, afterScroll - afterGrid);
    if (model.rowCount() != resultRows) {
      std::fprintf(stderr, "*** the model ended with %d rows, the result has %d\n", model.rowCount(), resultRows);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "*** order_list_memory: %s\n", e.what());
    return 1;
  }
  return 0;
}
