/*
 * Shows a finished report in a dialog and passes the same description on to a printer or a PDF
 * file. The window owns its copy of the report and keeps no pages of its own: the preview widget
 * asks for them through a signal, and renderReport lays them out afresh for whichever device it is
 * given. Buttons, keys and the wheel act on the preview widget, whose current page and page count
 * then feed back into the page label and the paging buttons.
 */
#include "reports/engine/report_preview.h"

#include "platform/ui.h"
#include "shared/core/guarded.h"
#include "shared/core/widgets.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

ReportPreview::ReportPreview(Report report, QWidget* parent)
    : QDialog(parent), preview(named<QPrintPreviewWidget>(this, "preview")),
      imprimir(named<QPushButton>(this, "imprimir", QStringLiteral("Imprimir"))),
      salvarPdf(named<QPushButton>(this, "salvarPdf", QStringLiteral("Salvar PDF"))),
      fechar(named<QPushButton>(this, "fechar", QStringLiteral("Fechar"))),
      zoomOut(named<QPushButton>(this, "zoomOut", QStringLiteral("Diminuir"))),
      zoomIn(named<QPushButton>(this, "zoomIn", QStringLiteral("Aumentar"))),
      fitWidth(named<QPushButton>(this, "fitWidth", QStringLiteral("Largura da página"))),
      fitPage(named<QPushButton>(this, "fitPage", QStringLiteral("Página inteira"))),
      previousPage(named<QPushButton>(this, "previousPage", QStringLiteral("Anterior"))),
      nextPage(named<QPushButton>(this, "nextPage", QStringLiteral("Próxima"))), page(named<QLabel>(this, "page")),
      report_(std::move(report)) {
  setObjectName(QStringLiteral("ReportPreview"));
  // Read from the member, because the parameter was already moved from in the initialiser list.
  setWindowTitle(report_.title);
  maximise(this);
  withoutDefaultButtons(this);
  preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(imprimir);
  buttons->addWidget(salvarPdf);
  buttons->addSpacing(24);
  for (QPushButton* button : {zoomOut, zoomIn, fitWidth, fitPage})
    buttons->addWidget(button);
  buttons->addSpacing(24);
  buttons->addWidget(previousPage);
  buttons->addWidget(page);
  buttons->addWidget(nextPage);
  buttons->addStretch();
  buttons->addWidget(fechar);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(preview, 1);
  // The widget emits this whenever it needs its pages generated, handing over the printer to paint
  // on. renderReport can throw AppError, and an exception must not travel out of a slot through
  // Qt's signal delivery, so the call is wrapped.
  connect(preview, &QPrintPreviewWidget::paintRequested, this,
          [this](QPrinter* printer) { guarded([&] { renderReport(report_, *printer); }); });
  on(imprimir, &QPushButton::clicked, this, &ReportPreview::imprimirClick);
  on(salvarPdf, &QPushButton::clicked, this, &ReportPreview::salvarPdfClick);
  on(fechar, &QPushButton::clicked, this, &QDialog::close);
  // The lambda drops the flag that clicked carries. Connected directly, its bool would arrive as
  // the zoom factor, false becoming 0, instead of leaving the default factor in force.
  connect(zoomOut, &QPushButton::clicked, preview, [this] { preview->zoomOut(); });
  connect(zoomIn, &QPushButton::clicked, preview, [this] { preview->zoomIn(); });
  connect(fitWidth, &QPushButton::clicked, preview, &QPrintPreviewWidget::fitToWidth);
  connect(fitPage, &QPushButton::clicked, preview, &QPrintPreviewWidget::fitInView);
  connect(previousPage, &QPushButton::clicked, preview, [this] { preview->setCurrentPage(preview->currentPage() - 1); });
  connect(nextPage, &QPushButton::clicked, preview, [this] { preview->setCurrentPage(preview->currentPage() + 1); });
  connect(preview, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::showPageNumber);
  // The pages lie in a scrolled view inside the preview: scrolling it changes the page, and
  // its wheel is taken here.
  for (auto* pages : preview->findChildren<QAbstractScrollArea*>()) {
    connect(pages->verticalScrollBar(), &QScrollBar::valueChanged, this, &ReportPreview::showPageNumber);
    // A scroll area receives its wheel events on the viewport, so a filter on the area itself
    // would not see them.
    pages->viewport()->installEventFilter(this);
  }
}

// Pages count from 1. On page 1 of 3 only the next button is enabled, on page 3 only the previous
// one, and a single page disables both; this is what keeps the paging lambdas from asking for a
// page out of range.
void ReportPreview::showPageNumber() {
  page->setText(QStringLiteral("Página %1 de %2").arg(preview->currentPage()).arg(preview->pageCount()));
  previousPage->setEnabled(preview->currentPage() > 1);
  nextPage->setEnabled(preview->currentPage() < preview->pageCount());
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() & Qt::ControlModifier) {
      if (wheel->angleDelta().y() > 0)
        preview->zoomIn();
      else if (wheel->angleDelta().y() < 0)
        preview->zoomOut();
      // Consumed even when the vertical delta is 0, so the view does not scroll while Ctrl is
      // held. A wheel without Ctrl falls through to the normal scrolling.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Paging goes through click(), which does nothing on a disabled button, so the keys stop at the
// first and last page as the mouse does. Unhandled keys must reach QDialog, which closes on
// Escape.
void ReportPreview::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Plus || event->matches(QKeySequence::ZoomIn))
    preview->zoomIn();
  else if (event->key() == Qt::Key_Minus || event->matches(QKeySequence::ZoomOut))
    preview->zoomOut();
  else if (event->key() == Qt::Key_PageDown)
    nextPage->click();
  else if (event->key() == Qt::Key_PageUp)
    previousPage->click();
  else
    QDialog::keyPressEvent(event);
}

// The dialog writes the user's choices into the printer. renderReport then sets the report's own
// A4 size, orientation and margins on it before painting, so the layout comes from the report.
void ReportPreview::imprimirClick() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted)
    renderReport(report_, printer);
}

void ReportPreview::salvarPdfClick() {
  const QString path = ui().saveFileName(QStringLiteral("Salvar PDF"), report_.title + QStringLiteral(".pdf"),
                                         QStringLiteral("PDF (*.pdf)"));
  // An empty path means the user cancelled. Otherwise writeReportPdf throws AppError if the file
  // cannot be opened.
  if (!path.isEmpty())
    writeReportPdf(report_, path);
}

// The window copies the report but is itself a local, so it lives only until showModal returns.
void previewReport(const Report& report, QWidget* parent) {
  ReportPreview window(report, parent);
  ui().showModal(window);
}
