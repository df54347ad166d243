#pragma once

#include "reports/engine/report.h"

#include <QDialog>

class QPrintPreviewWidget;
class QPushButton;

// The preview of a report, from which the user prints it or saves it as PDF.
class ReportPreview : public QDialog {
  Q_OBJECT

public:
  ReportPreview(Report report, QWidget* parent);

  const Report& report() const { return report_; }

  QPrintPreviewWidget* preview;
  QPushButton* imprimir;
  QPushButton* salvarPdf;
  QPushButton* fechar;

public Q_SLOTS:
  void imprimirClick();
  void salvarPdfClick();

private:
  Report report_;
};

// Shows the report's preview modally.
void previewReport(const Report& report, QWidget* parent);
