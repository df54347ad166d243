// The DANFE of a large invoice: reading its XML, laying it out and writing the PDF, apart
// and together. Prints the medians and whether the whole stays well under a second.
#include "reports/danfe_report.h"
#include "reports/nfe_document.h"
#include "tests/reports/large_invoice.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

namespace {

// Uses the steady clock, so a change of the system time cannot distort a measurement.
double seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy, leaving the samples in run order. An even count averages the middle two: 4,
// 1, 3, 2 gives 2.5. No samples give 0.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Must be set before QApplication is built, which picks its platform plugin then. A value
  // already in the environment is kept, and the offscreen default lets the program run without a
  // display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Removes the benchmark library's own options from argv, so the loop below sees only what is
  // left and can reject anything unknown.
  benchmark::Initialize(&argc, argv);
  int items = 300;
  bool smoke = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--smoke") == 0) {
      smoke = true;
      // Options apply in order: "--smoke --items 50" runs 50 items, while "--items 50 --smoke"
      // runs 20.
      items = 20;
    } else if (std::strcmp(argv[i], "--items") == 0 && i + 1 < argc) {
      items = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: danfe_bench [--items N] [--smoke] [benchmark options]\n");
      return 2;
    }
  }

  // The directory and the PDF in it are deleted when main returns, so the file size has to be read
  // before that.
  QTemporaryDir out;
  const QString pdf = QDir(out.path()).filePath(QStringLiteral("danfe.pdf"));
  const QString xml = largeInvoiceXml(items);
  const NfeInvoice invoice = readInvoice(xml);
  // The invoice and report are prepared once, outside any timing, so that "layout" and "pdf" each
  // measure a single stage. Only "xml to pdf" repeats the whole chain.
  const Report report = danfeReport(invoice, {});
  std::map<std::string, std::vector<double>> samples;
  bool ok = true;

  // Registers work that runs later, inside RunSpecifiedBenchmarks. The name and work are therefore
  // captured by value, while samples and ok are references to locals of main that outlive the run.
  const auto add = [&](const char* name, std::function<void()> work) {
    benchmark::RegisterBenchmark(name,
                                 [name, work, &samples, &ok](benchmark::State& state) {
                                   try {
                                     for (auto _ : state) {
                                       const double s = seconds(work);
                                       // The same duration goes to the library's report and to
                                       // samples, from which the medians are printed afterwards.
                                       state.SetIterationTime(s);
                                       samples[name].push_back(s);
                                     }
                                   } catch (const std::exception& e) {
                                     // A failing stage ends its own benchmark and turns the exit
                                     // status to 1, but the other stages still run.
                                     ok = false;
                                     state.SkipWithError(e.what());
                                   }
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke ? 1 : 15);
  };
  add("read", [&] { benchmark::DoNotOptimize(readInvoice(xml)); });
  add("layout", [&] { benchmark::DoNotOptimize(danfeReport(invoice, {})); });
  add("pdf", [&] { writeReportPdf(report, pdf); });
  add("xml to pdf", [&] { writeReportPdf(danfeReport(readInvoice(xml), {}), pdf); });
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\n%d items, %lld bytes of XML, PDF of %lld kB\n", items, static_cast<long long>(xml.toUtf8().size()),
              static_cast<long long>(QFileInfo(pdf).size() / 1024));
  // Samples are in seconds, hence the factor 1e3. A stage left out by a benchmark filter has no
  // samples and prints 0.0.
  std::printf("medians in ms: read %.1f, layout %.1f, pdf %.1f, xml to pdf %.1f\n", median(samples["read"]) * 1e3,
              median(samples["layout"]) * 1e3, median(samples["pdf"]) * 1e3, median(samples["xml to pdf"]) * 1e3);
  // The target is read here, never asserted: timings belong to benchmarks, not tests.
  if (items == 300)
    std::printf("target, 300 items from XML to PDF under 1000 ms: %s\n",
                median(samples["xml to pdf"]) < 1.0 ? "met" : "missed");
  return ok ? 0 : 1;
}
