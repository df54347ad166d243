#include "reports/invoice_print.h"

#include "platform/private_file.h"
#include "platform/ui.h"
#include "reports/danfe_report.h"
#include "reports/engine/report_preview.h"
#include "reports/event_report.h"
#include "reports/invoice_print_sql.h"
#include "reports/nfe_document.h"
#include "shared/core/errors.h"
#include "shared/core/module_db.h"
#include "shared/core/text.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

namespace {

const QString kWorkFile = QStringLiteral("arqtrabalho.xml");
const QString kEventFile = QStringLiteral("eventoimp");
const QString kLogo = QStringLiteral("padraorel.jpg");

// A document is written in the encoding its declaration names, as any reader of the file
// will decode it; invoices hold client data, so every file written from one is the user's
// alone.
bool writeText(const QString& path, const QString& text) {
  QFile file(path);
  const QByteArray bytes = encodeDocument(text);
  return openOwnerOnly(file) && file.write(bytes) == bytes.size();
}

// The copy is named by the stored key only when it is one: 44 digits, nothing that could
// reach another folder.
bool isAccessKey(const QString& key) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{44}$"));
  return digits.match(key).hasMatch();
}

// For files the job must have: the exception leaves printInvoice altogether. The optional copy
// calls writeText directly and ignores its result.
void writeOrFail(const QString& path, const QString& text) {
  if (!writeText(path, text))
    throw AppError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(QDir::toNativeSeparators(path)));
}

bool filled(const QString& text) { return !trimBlanks(text).isEmpty(); }

// The stored text of a document the reader takes; throws NfeReadError for one too large.
const QString& documentText(const StoredDocument& document) {
  checkDocumentSize(document.bytes);
  return document.text;
}

// Each event is printed on its own: one that cannot be read or drawn is reported, and
// the later ones are still offered.
void printEvents(const InvoiceRow& row, const NfeInvoice& invoice, const QImage& logo, QWidget* parent) {
  for (std::size_t k = 0; k < InvoiceRow::kEvents; ++k) {
    if (!filled(row.eventMarks[k]) ||
        !ui().question(QStringLiteral("Deseja imprimir Evento N° %1 ?").arg(k + 1), QString()))
      continue;
    NfeEvent event;
    try {
      const QString& text = documentText(row.eventXml[k]);
      writeOrFail(QDir::current().filePath(kEventFile), text);
      event = readEvent(text);
    } catch (const NfeReadError& e) {
      ui().message(QStringLiteral("O XML do Evento N° %1 não pôde ser lido: %2. O evento não foi impresso.").arg(k + 1).arg(e.text()));
      continue;
    }
    Report report;
    try {
      report = eventReport(event, invoice, logo);
    } catch (const AppError& e) {
      ui().message(QStringLiteral("O Evento N° %1 não foi impresso: %2").arg(k + 1).arg(e.text()));
      continue;
    }
    previewReport(report, parent);
  }
}

}  // namespace

void printInvoice(const QVariant& nota, const QVariant& serie, QWidget* parent) {
  const std::optional<InvoiceRow> row = invoiceRow(moduleDb(), nota, serie);
  if (!row) {
    ui().message(QStringLiteral("Nota não encontrada !!"));
    return;
  }
  // The document is read before anything is asked or written, so a bad one leaves no files.
  const QString invoiceName = QStringLiteral("%1 série %2").arg(nota.toString(), serie.toString());
  if (row->xml.bytes == 0 || (row->xml.bytes <= kMaxDocumentBytes && !filled(row->xml.text))) {
    ui().message(QStringLiteral("A nota %1 não tem o XML gravado. O DANFE não foi impresso.").arg(invoiceName));
    return;
  }
  const bool cancelled = filled(row->protcanc);
  QString text;
  NfeInvoice invoice;
  try {
    text = invoiceWorkText(documentText(row->xml), documentText(row->xmlCanc), cancelled);
    invoice = readInvoice(text);
  } catch (const NfeReadError& e) {
    ui().message(QStringLiteral("O XML da nota %1 não pôde ser lido: %2. O DANFE não foi impresso.").arg(invoiceName, e.text()));
    return;
  }

  QString folder;
  if (ui().question(QStringLiteral("Deseja Salvar XML e DAnfe ?"), QString()))
    folder = ui().folder(QStringLiteral("Selecione uma pasta"), QDir::rootPath());
  const QDir work = QDir::current();
  QFile::remove(work.filePath(kWorkFile));
  writeOrFail(work.filePath(kWorkFile), text);
  // The copy is a convenience: a folder it cannot be written to does not stop the print.
  const QString key = trimBlanks(row->chave);
  if (filled(row->nprot) && !folder.isEmpty()) {
    if (isAccessKey(key))
      writeText(QDir(folder).filePath(QStringLiteral("NFe") + key +
                                      (cancelled ? QStringLiteral("-canc.xml") : QStringLiteral(".xml"))),
                text);
    else
      ui().message(QStringLiteral("A chave de acesso gravada na nota %1 não tem 44 dígitos: o XML não foi copiado "
                                  "para a pasta escolhida.")
                       .arg(invoiceName));
  }

  const QImage logo(work.filePath(kLogo));
  const Report danfe = danfeReport(invoice, {logo, cancelled, trimBlanks(row->protcanc)});
  writeReportPdf(danfe, QDir(folder.isEmpty() ? work.path() : folder).filePath(invoice.key + QStringLiteral("-nfe.pdf")));
  previewReport(danfe, parent);
  printEvents(*row, invoice, logo, parent);
}
