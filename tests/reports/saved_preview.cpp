/*
 * Registers a handler that queues the PDF's path as the file answer before clicking the shown
 * preview's save button.
 */
#include "tests/reports/saved_preview.h"

#include "reports/engine/report_preview.h"
#include "tests/support/scripted_ui.h"

#include <QPushButton>

void savePreviewAs(ScriptedUi& ui, const QString& pdf) {
  ui.onShow(QStringLiteral("ReportPreview"), [&ui, pdf](QDialog& d) {
    ui.answerFile(pdf);
    static_cast<ReportPreview&>(d).salvarPdf->click();
    return 0;
  });
}
