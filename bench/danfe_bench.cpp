// The DANFE of a large invoice: reading its XML, laying it out and writing the PDF, apart
// and together, for 300 and 3,000 items; and the hostile documents the reader refuses or
// reads in one pass. Prints the medians with the peak memory each case took.
#include "reports/danfe_report.h"
#include "reports/nfe_document.h"
#include "tests/reports/large_invoice.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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

// The steady clock is not moved by changes of the system time. An exception from the work passes
// through and no time is returned, which the refusal cases below have to allow for.
double seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Works on a copy, so the caller's samples keep their order. An even count takes the mean of the
// middle two: 1, 2, 4, 8 gives 3. No samples give 0.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Linux keeps the peak resident size of the process; writing 5 to clear_refs starts it
// again from the present size, so each case's peak is its own.
long long residentKb(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return -1;
  // The field name must include its colon, as in "VmRSS:", since exactly its length is cut off
  // before the number is read.
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field))
      return line.mid(int(std::strlen(field))).trimmed().split(' ').first().toLongLong();
  // When neither field can be read, both readings are -1 and a case's peak comes out as 0.
  return -1;
}

// The write is buffered and reaches the kernel when the QFile is destroyed, so the peak has
// restarted by the time this returns. If the file cannot be opened, the old peak stays in force.
void restartPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly))
    clear.write("5");
}

// The stored document as the print reads it: decoded, then read.
NfeInvoice readStored(const QByteArray& bytes) { return readInvoice(decodeDocument(bytes)); }

// The tail goes after the last byte of the XML, not inside its root element.
QByteArray withBeforeEnd(const QString& xml, const QByteArray& tail) { return xml.toUtf8() + tail; }

// An entity of `size` characters used `uses` times in the additional data.
QByteArray entityDocument(const QString& xml, int size, int uses) {
  QByteArray bytes = xml.toUtf8();
  // Each use takes three bytes in the document but stands for the whole entity: 20,000 uses of
  // 3,750 characters are 60,000 bytes that would expand to 75,000,000.
  const QByteArray uses_ = QByteArray("&e;").repeated(uses);
  // The entity has to be declared ahead of the root element, so the DOCTYPE is put directly before
  // its opening tag.
  bytes.replace("<nfeProc", "<!DOCTYPE nfeProc [<!ENTITY e \"" + QByteArray(size, 'x') + "\">]><nfeProc");
  bytes.replace("</transp>", "</transp><infAdic><infCpl>" + uses_ + "</infCpl></infAdic>");
  return bytes;
}

// 100000 as "100,000".
std::string grouped(long long n) {
  std::string digits = std::to_string(n);
  // Going from right to left keeps the positions still to come valid: seven digits take a comma at
  // 4, then at 1. Stopping above 0 avoids a leading comma.
  for (int i = int(digits.size()) - 3; i > 0; i -= 3)
    digits.insert(size_t(i), ",");
  return digits;
}

// What one case leaves for the closing table. The samples are in seconds, and the result is "read"
// or starts with "refused: ".
struct Outcome {
  std::vector<double> samples;
  long long peakKb = 0;
  std::string result;
};

}  // namespace

int main(int argc, char** argv) {
  // Lets the program run without a display. It must be set before the QApplication, which picks
  // its platform when built; a value from the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Takes the options it knows out of argv, so the loop below sees just the remaining ones.
  benchmark::Initialize(&argc, argv);
  bool smoke = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--smoke") == 0) {
      smoke = true;
    } else {
      std::fprintf(stderr, "usage: danfe_bench [--smoke] [benchmark options]\n");
      return 2;
    }
  }
  // The smoke run keeps every case, on small data.
  const int small = smoke ? 20 : 300, large = smoke ? 40 : 3000;
  const int scale = smoke ? 100 : 1;

  QTemporaryDir out;
  const QString pdf = QDir(out.path()).filePath(QStringLiteral("danfe.pdf"));
  const QString xml = largeInvoiceXml(small);
  const QByteArray smallBytes = xml.toUtf8();
  const QByteArray largeBytes = largeInvoiceXml(large).toUtf8();
  // The invoice and its report are made once, untimed, so that the layout and PDF cases measure
  // their own step alone.
  const NfeInvoice invoice = readStored(smallBytes);
  const Report report = danfeReport(invoice, {});
  // The cases write here through references while they run. The map sorts by name, so the order of
  // registration is kept apart for the table.
  std::map<std::string, Outcome> outcomes;
  std::vector<std::string> order;
  bool ok = true;

  // A case expected to read (or to be refused) runs its iterations; its peak memory is
  // measured over them from the size the process had before.
  const auto add = [&](const std::string& name, bool refused, std::function<void()> work) {
    // Registers the case without running it. Whatever the work refers to must live in main until
    // RunSpecifiedBenchmarks, and names must be unique because they are the key of the outcomes.
    order.push_back(name);
    benchmark::RegisterBenchmark(name.c_str(),
                                 [name, refused, work, &outcomes, &ok](benchmark::State& state) {
                                   Outcome& outcome = outcomes[name];
                                   restartPeak();
                                   // The peak is given as growth: 120,000 kB before and a high
                                   // mark of 170,000 kB make 50,000 kB.
                                   const long long before = residentKb("VmRSS:");
                                   for (auto _ : state) {
                                     try {
                                       const double s = seconds(work);
                                       state.SetIterationTime(s);
                                       outcome.samples.push_back(s);
                                       outcome.result = "read";
                                     } catch (const NfeReadError& e) {
                                       outcome.result = "refused: " + e.text().toStdString();
                                       // With manual time each iteration has to report one; a
                                       // refusal has no measured time and is left out of the
                                       // samples.
                                       state.SetIterationTime(0);
                                     }
                                     // The two sides differ when a document meant to be read was
                                     // refused, or the reverse. SkipWithError does not leave the
                                     // loop by itself, hence the break.
                                     if (refused != (outcome.result != "read")) {
                                       ok = false;
                                       state.SkipWithError(outcome.result.c_str());
                                       break;
                                     }
                                   }
                                   outcome.peakKb = residentKb("VmHWM:") - before;
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke ? 1 : 5);
  };
  // The refusals are timed too: a refused document must be refused quickly.
  const auto addRefusal = [&](const std::string& name, std::function<QByteArray()> make) {
    // The registered lambda cannot change what it holds by value, so the document sits behind a
    // shared pointer.
    auto bytes = std::make_shared<QByteArray>();
    order.push_back(name);
    benchmark::RegisterBenchmark(name.c_str(),
                                 [name, make, bytes, &outcomes, &ok](benchmark::State& state) {
                                   // Built when its case runs, so that the large documents are not
                                   // all held at once. This comes before the memory reading, which
                                   // keeps the document itself out of the measured growth.
                                   if (bytes->isEmpty())
                                     *bytes = make();
                                   Outcome& outcome = outcomes[name];
                                   restartPeak();
                                   const long long before = residentKb("VmRSS:");
                                   for (auto _ : state) {
                                     // Timed by hand because a refusal arrives as an exception,
                                     // and seconds() would then return nothing.
                                     const auto start = std::chrono::steady_clock::now();
                                     try {
                                       benchmark::DoNotOptimize(readStored(*bytes));
                                       outcome.result = "read";
                                       // Reading such a document fails the program, but the
                                       // remaining iterations still run.
                                       ok = false;
                                     } catch (const NfeReadError& e) {
                                       outcome.result = "refused: " + e.reason.toStdString();
                                     }
                                     const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                                     state.SetIterationTime(s);
                                     outcome.samples.push_back(s);
                                   }
                                   outcome.peakKb = residentKb("VmHWM:") - before;
                                   // Gives the buffer back before the next case takes its starting
                                   // size; a repeated run builds the document again.
                                   bytes->clear();
                                   bytes->squeeze();
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke ? 1 : 5);
  };

  const std::string s = std::to_string(small), l = std::to_string(large);
  add(s + " items: read", false, [&] { benchmark::DoNotOptimize(readStored(smallBytes)); });
  add(s + " items: layout", false, [&] { benchmark::DoNotOptimize(danfeReport(invoice, {})); });
  add(s + " items: pdf", false, [&] { writeReportPdf(report, pdf); });
  add(s + " items: xml to pdf", false, [&] { writeReportPdf(danfeReport(readStored(smallBytes), {}), pdf); });
  add(l + " items: xml to pdf", false, [&] { writeReportPdf(danfeReport(readStored(largeBytes), {}), pdf); });

  // The two counts differ by a factor of two, so a reader working in one pass should take about
  // twice as long on the second.
  const auto elements = [&](int count) { return withBeforeEnd(xml, QByteArray("<x>1</x>").repeated(count)); };
  const int fewer = 100000 / scale, more = 200000 / scale;
  const QByteArray trailingFewer = elements(fewer), trailingMore = elements(more);
  add(grouped(fewer) + " elements after the invoice", false, [&] { benchmark::DoNotOptimize(readStored(trailingFewer)); });
  add(grouped(more) + " elements after the invoice", false, [&] { benchmark::DoNotOptimize(readStored(trailingMore)); });
  // The lambda copies size and uses because the benchmark runs after this loop has ended, while
  // xml lives on in main. The smoke run divides just the uses: 20,000 become 200.
  for (const auto& [size, uses] : {std::pair{3750, 20000}, std::pair{15000, 100000}})
    addRefusal(grouped(size) + " character entity used " + grouped(uses / scale) + " times",
               [&xml, size, uses, scale] { return entityDocument(xml, size, uses / scale); });
  const int levels = 100000 / scale;
  // There are as many closing tags as opening ones, so the nesting reaches its full depth and
  // comes back.
  addRefusal(grouped(levels) + " nested levels", [&] {
    return withBeforeEnd(xml, QByteArray("<x>").repeated(levels) + QByteArray("</x>").repeated(levels));
  });
  // Past the reader's limit in the smoke run too, so that the refusal is what runs.
  const qsizetype big = smoke ? kMaxDocumentBytes + 1 : 200 * 1024 * 1024;
  const std::string megabytes = grouped(big / (1024 * 1024)) + " MB";
  // Here the bulk follows the finished document; in the next case it is the text of a single
  // element inside it.
  addRefusal(megabytes + " of blanks", [&] { return xml.toUtf8() + QByteArray(big, ' '); });
  addRefusal(megabytes + " of additional data", [&] {
    QByteArray bytes = xml.toUtf8();
    bytes.replace("</transp>", "</transp><infAdic><infCpl>" + QByteArray(big, 'A') + "</infCpl></infAdic>");
    return bytes;
  });
  // All the cases run here, in the order they were registered.
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\n%d items: %lld bytes of XML, PDF of %lld kB; %d items: %lld bytes of XML\n", small,
              static_cast<long long>(smallBytes.size()), static_cast<long long>(QFileInfo(pdf).size() / 1024), large,
              static_cast<long long>(largeBytes.size()));
  std::printf("%-44s %10s %16s  %s\n", "case", "median ms", "peak memory MB", "result");
  // A case left out by a benchmark filter gets an empty outcome here and prints zeros.
  for (const std::string& name : order) {
    const Outcome& o = outcomes[name];
    std::printf("%-44s %10.1f %16.1f  %s\n", name.c_str(), median(o.samples) * 1e3, double(o.peakKb) / 1024, o.result.c_str());
  }
  // The target is read here, never asserted: timings belong to benchmarks, not tests.
  if (!smoke)
    std::printf("target, 300 items from XML to PDF under 1000 ms: %s\n",
                median(outcomes[s + " items: xml to pdf"].samples) < 1.0 ? "met" : "missed");
  // A missed time target does not change the exit code; a document read or refused against
  // expectation does.
  return ok ? 0 : 1;
}
