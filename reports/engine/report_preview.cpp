/*
 * Shows a finished report in a dialog and sends it to whichever output the user picks: the
 * preview, a printer or a PDF file. Each output runs renderReport afresh on the report_ the window
 * holds, so page breaks and page count are worked out for the device at hand.
 */
#include "reports/engine/report_preview.h"

#include "platform/ui.h"
#include "shared/core/guarded.h"
#include "shared/core/widgets.h"

#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

ReportPreview::ReportPreview(Report report, QWidget* parent)
    : QDialog(parent), preview(named<QPrintPreviewWidget>(this, "preview")),
      imprimir(named<QPushButton>(this, "imprimir", QStringLiteral("Imprimir"))),
      salvarPdf(named<QPushButton>(this, "salvarPdf", QStringLiteral("Salvar PDF"))),
      fechar(named<QPushButton>(this, "fechar", QStringLiteral("Fechar"))), report_(std::move(report)) {
  setObjectName(QStringLiteral("ReportPreview"));
  setWindowTitle(report_.title);
  maximise(this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(imprimir);
  buttons->addWidget(salvarPdf);
  buttons->addStretch();
  buttons->addWidget(fechar);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(preview, 1);
  // The widget emits this each time it needs its pages drawn, so the handler may run repeatedly
  // and must leave report_ unchanged.
  connect(preview, &QPrintPreviewWidget::paintRequested, this,
          [this](QPrinter* printer) { guarded([&] { renderReport(report_, *printer); }); });
  on(imprimir, &QPushButton::clicked, this, &ReportPreview::imprimirClick);
  on(salvarPdf, &QPushButton::clicked, this, &ReportPreview::salvarPdfClick);
  on(fechar, &QPushButton::clicked, this, &QDialog::close);
}

void ReportPreview::imprimirClick() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  // renderReport sets A4, the orientation and the margins after the dialog closes, so the report's
  // values replace any chosen there.
  if (dialog.exec() == QDialog::Accepted)
    renderReport(report_, printer);
}

void ReportPreview::salvarPdfClick() {
  const QString path = ui().saveFileName(QStringLiteral("Salvar PDF"), report_.title + QStringLiteral(".pdf"),
                                         QStringLiteral("PDF (*.pdf)"));
  // An empty path writes nothing.
  if (!path.isEmpty())
    writeReportPdf(report_, path);
}

void previewReport(const Report& report, QWidget* parent) {
  // The window is a local with its own copy of the report, so showModal must block until it
  // closes.
  ReportPreview window(report, parent);
  ui().showModal(window);
}
