// The order list on generated data: our query, the reference form and the floor (a plain
// read of the same header rows), per view. Rows of ours and the reference are compared
// before anything is timed; a difference makes the program fail.
#include "bench/bench_support.h"
#include "bench/reference_order_list.h"
#include "orders/order_list_result.h"

#include <QCoreApplication>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <thread>

namespace {

// One value as the comparison needs it. The text is filled for numbers and nulls too, because
// sorting ties and printing differences work on text alone.
struct Cell {
  bool null = true;
  bool number = false;
  double value = 0;
  QString text;
};
using Row = std::vector<Cell>;

struct Result {
  QStringList columns;
  std::vector<Row> rows;
};

// Expects a query that has already been executed and reads it to the end. The columns come from
// the record, so they are known even when there are no rows.
Result readAll(QSqlQuery& r) {
  Result result;
  const QSqlRecord record = r.record();
  for (int i = 0; i < record.count(); ++i)
    result.columns << record.fieldName(i);
  while (r.next()) {
    Row row(result.columns.size());
    for (int i = 0; i < record.count(); ++i) {
      const QVariant v = r.value(i);
      Cell& c = row[i];
      c.null = v.isNull();
      // Just floating-point values count as numbers; integers and other types keep their exact
      // text.
      c.number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
      c.value = c.number ? v.toDouble() : 0;
      // Ten significant digits hide the noise of floating-point sums: 0.30000000000000004 becomes
      // "0.3", so both queries get the same text when ties are found and sorted.
      c.text = c.null ? QStringLiteral("NULL") : c.number ? QString::number(c.value, 'g', 10) : v.toString();
    }
    result.rows.push_back(std::move(row));
  }
  return result;
}

// Joins all the cells, so that tied rows fall in the same order whichever query they came from.
QString rowKey(const Row& row) {
  QStringList parts;
  for (const Cell& c : row)
    parts << c.text;
  return parts.join(u'\t');
}

// Rows that tie on the ordering column may come in any order; sort each run of ties.
void settleTies(Result& result, const QString& ordering) {
  // Without the ordering column in the result, the rows stay as they came.
  const qsizetype key = result.columns.indexOf(ordering);
  if (key < 0)
    return;
  auto begin = result.rows.begin();
  while (begin != result.rows.end()) {
    // Finds the end of the run that shares the first row's value: for 5, 5, 3 the first two rows
    // are sorted and the 3 stands alone. Only neighbours are grouped, so the rows must already be
    // ordered by this column. The first row matches itself, so each turn moves forward.
    auto end = std::find_if(begin, result.rows.end(), [&](const Row& r) { return r[key].text != (*begin)[key].text; });
    std::sort(begin, end, [](const Row& a, const Row& b) { return rowKey(a) < rowKey(b); });
    begin = end;
  }
}

bool sameCell(const Cell& a, const Cell& b) {
  // A null equals another null and nothing else, not even a zero or an empty text.
  if (a.null != b.null)
    return false;
  if (a.null)
    return true;
  // One side may be floating point while the other came as an integer or text, so the other is
  // converted before comparing.
  if (a.number || b.number) {
    const double x = a.number ? a.value : a.text.toDouble();
    const double y = b.number ? b.value : b.text.toDouble();
    // The tolerance is relative for large values and absolute below 1: at 1,000,000 a difference
    // of 0.0005 passes, since the limit is 0.001, while near zero the limit stays at 1e-9.
    return std::fabs(x - y) <= 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)});
  }
  return a.text == b.text;
}

// Prints every kind of difference; answers whether the results are the same.
bool compare(const QString& view, const Result& ours, const Result& reference) {
  QStringList problems;
  if (ours.columns != reference.columns)
    problems << QStringLiteral("columns differ:\n  ours      %1\n  reference %2")
                    .arg(ours.columns.join(u','), reference.columns.join(u','));
  if (ours.rows.size() != reference.rows.size())
    problems << QStringLiteral("%1 rows in ours, %2 in the reference").arg(ours.rows.size()).arg(reference.rows.size());
  std::map<QString, int> perColumn;
  QStringList examples;
  // With different row counts the common part is still compared. Cells are compared by position,
  // which means something only when the column lists are equal; the loop checks that.
  const size_t rows = std::min(ours.rows.size(), reference.rows.size());
  for (size_t r = 0; r < rows && ours.columns == reference.columns; ++r)
    for (qsizetype c = 0; c < ours.columns.size(); ++c)
      if (!sameCell(ours.rows[r][c], reference.rows[r][c])) {
        // The count goes on for each differing row but the examples stop at three per column: 40
        // differing rows give a count of 40 and three lines.
        if (++perColumn[ours.columns[c]] <= 3)
          examples << QStringLiteral("  row %1 (id %2) %3: ours %4, reference %5")
                          .arg(r)
                          .arg(ours.rows[r][ours.columns.indexOf(QStringLiteral("id"))].text, ours.columns[c],
                               ours.rows[r][c].text, reference.rows[r][c].text);
      }
  for (const auto& [column, count] : perColumn)
    problems << QStringLiteral("%1: %2 rows differ").arg(column).arg(count);
  if (problems.isEmpty()) {
    std::printf("identical rows: %-16s %7zu rows, %lld columns\n", qPrintable(view), ours.rows.size(),
                static_cast<long long>(ours.columns.size()));
    return true;
  }
  std::printf("\n*** MISMATCH in view \"%s\": ours and the reference differ\n%s\n%s\n\n", qPrintable(view),
              qPrintable(problems.join(u'\n')), qPrintable(examples.join(u'\n')));
  return false;
}

// For a query already executed, such as the one orderList returns. It steps through all rows
// without looking at the cells, so the time covers fetching but not conversion.
int drain(QSqlQuery q) {
  int rows = 0;
  while (q.next())
    ++rows;
  return rows;
}

// For a statement that is prepared but not yet run, like the reference and the floor; the
// execution is then part of the measured time.
int drain(SqlQuery q) {
  q.exec();
  return drain(std::move(q.result()));
}

double seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The floor's read of the listed orders.
QString storeIds(const Db& db, const Result& result, int number) {
  // The list must have an "id" column, since its position is used unchecked below.
  const qsizetype idColumn = result.columns.indexOf(QStringLiteral("id"));
  std::vector<qint64> ids;
  for (const Row& row : result.rows)
    ids.push_back(row[idColumn].text.toLongLong());
  return floorQuery(db, ids, QStringLiteral("floor_ids_%1").arg(number));
}

// One timed form of one view. The samples are in seconds, and the row count is that of the last
// iteration.
struct Case {
  std::string name;
  std::function<int()> run;  // answers the rows read
  int iterations = 1;
  std::vector<double> samples;
  int rows = 0;
};

double median(std::vector<double> v) {
  // NAN marks a case that was not run. It carries through the ratios and makes each comparison
  // with a target false, where a 0 could pass for a very fast result.
  if (v.empty())
    return NAN;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Enough iterations for a steady median without letting the slow forms take minutes.
int iterationsFor(double firstRun, bool smoke) {
  if (smoke)
    return 1;
  // Aims at three seconds in all, within 5 to 60 runs: a first run of 0.125 s gives 24, one of 2 s
  // gives 5 and one of 0.01 s gives 60. The lower bound on the time avoids a division by zero.
  return std::clamp(static_cast<int>(3.0 / std::max(firstRun, 1e-4)), 5, 60);
}

// The three forms of a view for the closing table. The pointers do not own their cases, and the
// reference is null where it is not timed.
struct ViewCases {
  QString view;
  QString scale;
  Case* ours = nullptr;
  Case* reference = nullptr;
  Case* floor = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Must come before parseBenchArguments, which exits on options it does not know, among them
  // those of the benchmark library.
  benchmark::Initialize(&argc, argv);
  const BenchServer server = parseBenchArguments(argc, argv);
  bool ok = true;

  // Cases are held by pointer so that their addresses stay the same while the vector grows; the
  // table rows and the registered benchmarks keep those addresses.
  std::vector<std::unique_ptr<Case>> cases;
  std::vector<ViewCases> table;
  // Everything that connects, compares and prepares happens in here, so an exception ends the
  // program before any benchmark is registered.
  try {
    struct Scale {
      QString label, connection, database;
    };
    // Each scale has its own connection name because the cases of both run later, after all the
    // connections have been opened.
    std::vector<Scale> scales = {{QStringLiteral("S1"), QStringLiteral("s1"), server.database}};
    if (!server.databaseAtScale4.isEmpty())
      scales.push_back({QStringLiteral("S4"), QStringLiteral("s4"), server.databaseAtScale4});

    for (const Scale& scale : scales) {
      const Db db = openBenchDatabase(server, scale.connection, scale.database);
      SqlQuery info = db.prepare(QStringLiteral("SELECT VERSION() AS v, @@innodb_buffer_pool_size AS pool,"
                                                " (SELECT COUNT(*) FROM pedido_venda_cabecalho) AS orders"));
      info.exec();
      info.next();
      // The shift by 20 turns bytes into MB: 134,217,728 becomes 128.
      std::printf("%s: database %s, %lld orders, server %s, buffer pool %lld MB, %u hardware threads here\n",
                  qPrintable(scale.label), qPrintable(scale.database),
                  info.value(QStringLiteral("orders")).toLongLong(),
                  qPrintable(info.value(QStringLiteral("v")).toString()),
                  info.value(QStringLiteral("pool")).toLongLong() >> 20, std::thread::hardware_concurrency());

      const std::vector<BenchView> views = benchViews(db);
      for (const BenchView& view : views) {
        // Every view is compared at every scale; only the default view is timed across them.
        const bool timed = scale.label == QStringLiteral("S1") || &view == &views.front();
        // Views at S1 keep their plain names, which the search for the targets below depends on.
        const QString label = scale.label == QStringLiteral("S1") ? view.name : view.name + QStringLiteral(" @S4");
        const OrderListFilter filter = view.filter;
        Result ours, reference;
        // The first run serves twice: its rows are compared, and its time sets the number of
        // iterations.
        const double oursFirst = seconds([&] {
          QSqlQuery q = orderList(db, filter);
          ours = readAll(q);
        });
        const double referenceFirst = seconds([&] {
          SqlQuery q = referenceOrderListQuery(db, filter);
          q.exec();
          reference = readAll(q.result());
        });
        // Both results have to be settled before the comparison, which goes row by row.
        settleTies(ours, filter.ordering);
        settleTies(reference, filter.ordering);
        // compare stands on the left so that it runs for each view even after an earlier mismatch;
        // the other way round, && would skip it.
        ok = compare(label, ours, reference) && ok;
        if (ours.rows.empty())
          std::printf("warning: view \"%s\" lists no rows\n", qPrintable(label));
        if (!timed)
          continue;

        // The number of cases so far makes the table name unique: the first view uses 0 and the
        // second, after three cases, uses 3. The tables have to last until the benchmarks run.
        const QString floorSql = storeIds(db, ours, static_cast<int>(cases.size()));
        const double floorFirst = seconds([&] { drain(db.prepare(floorSql)); });

        auto add = [&](const char* form, std::function<int()> run, double first) {
          auto c = std::make_unique<Case>();
          c->name = (label + QStringLiteral("/") + QString::fromLatin1(form)).toStdString();
          c->run = std::move(run);
          c->iterations = iterationsFor(first, server.smoke);
          cases.push_back(std::move(c));
          return cases.back().get();
        };
        ViewCases row{label, scale.label};
        // The lambda takes copies of db and filter, since both go out of scope before the case is
        // timed.
        row.ours = add("ours", [db, filter] { return drain(orderList(db, filter)); }, oursFirst);
        // At scale 4 the reference runs once, for the comparison above.
        if (scale.label == QStringLiteral("S1"))
          row.reference = add("reference", [db, filter] { return drain(referenceOrderListQuery(db, filter)); },
                              referenceFirst);
        row.floor = add("floor", [db, floorSql] { return drain(db.prepare(floorSql)); }, floorFirst);
        table.push_back(row);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "\n*** order_list_bench: %s\n", e.what());
    return 1;
  }

  for (const auto& c : cases) {
    // The registered function keeps this plain pointer; the loop's reference to the owner would be
    // gone when it runs.
    Case* target = c.get();
    benchmark::RegisterBenchmark(target->name.c_str(),
                                 [target, &ok](benchmark::State& state) {
                                   try {
                                     // Untimed: the other cases may have pushed its pages
                                     // out of the buffer pool.
                                     target->run();
                                     for (auto _ : state) {
                                       int rows = 0;
                                       const double s = seconds([&] { rows = target->run(); });
                                       // The measured time replaces the library's own, so its
                                       // report and the medians below rest on the same figures.
                                       state.SetIterationTime(s);
                                       target->samples.push_back(s);
                                       target->rows = rows;
                                     }
                                     state.counters["rows"] = target->rows;
                                   } catch (const std::exception& e) {
                                     // A failing query ends its own case and fails the program at
                                     // the end, while the other cases still run.
                                     ok = false;
                                     state.SkipWithError(e.what());
                                   }
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(target->iterations);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\nmedians in ms (rows)                 ours    reference       floor   ref/ours  ours/floor\n");
  // Values stay NAN when their view was not timed, for example without a second database.
  double defaultS1 = NAN, defaultS4 = NAN, defaultFloor = NAN, year = NAN, commission = NAN;
  for (const ViewCases& v : table) {
    const double ours = median(v.ours->samples) * 1e3;
    const double floor = median(v.floor->samples) * 1e3;
    // At S4 there is no reference case, so its column and its ratio print as nan.
    const double reference = v.reference ? median(v.reference->samples) * 1e3 : NAN;
    // A ref/ours above 1 means ours is faster: 200 ms against 50 ms gives 4.0. An ours/floor of
    // 2.4 means ours takes 2.4 times as long as the plain read.
    std::printf("%-22s %7d %10.2f %12.2f %11.2f %10.1f %11.2f\n", qPrintable(v.view), v.ours->rows, ours, reference,
                floor, reference / ours, ours / floor);
    // The names are matched as text against those from benchViews; a view renamed there would
    // leave its target as missed.
    if (v.view == QStringLiteral("default")) {
      defaultS1 = ours;
      defaultFloor = floor;
    }
    if (v.view == QStringLiteral("default @S4"))
      defaultS4 = ours;
    if (v.view == QStringLiteral("365 days"))
      year = ours;
    if (v.view == QStringLiteral("commission date"))
      commission = ours;
  }
  if (!std::isnan(defaultS4))
    std::printf("default view, ours at S4 / ours at S1: %.2f\n", defaultS4 / defaultS1);
  // The targets are read here, never asserted: timings belong to benchmarks, not tests.
  auto verdict = [](bool met) { return met ? "met" : "missed"; };
  std::printf("targets, on one connection: default view ours/floor <= 3 %s", verdict(defaultS1 / defaultFloor <= 3));
  if (!std::isnan(defaultS4))
    std::printf(", S4/S1 <= 1.3 %s", verdict(defaultS4 / defaultS1 <= 1.3));
  // The commission view is held against twice the default view at S1: with a default of 20 ms it
  // may take up to 40 ms.
  std::printf("; 365 days <= 1500 ms %s; commission date <= 2 x default view %s\n", verdict(year <= 1500),
              verdict(commission <= 2 * defaultS1));
  if (!ok)
    std::printf("\n*** FAILED: ours and the reference disagree, or a query failed (see above)\n");
  return ok ? 0 : 1;
}
