#pragma once

#include "reports/engine/report.h"

#include <QDialog>

class QLabel;
class QPrintPreviewWidget;
class QPushButton;

// The preview of a report, from which the user prints it or saves it as PDF. It opens as
// wide as the window; the user zooms with its buttons, "+" and "-", or Ctrl and the wheel,
// and pages through it.
class ReportPreview : public QDialog {
  Q_OBJECT

public:
  ReportPreview(Report report, QWidget* parent);

  const Report& report() const { return report_; }

  QPrintPreviewWidget* preview;
  QPushButton* imprimir;
  QPushButton* salvarPdf;
  QPushButton* fechar;
  QPushButton* zoomOut;
  QPushButton* zoomIn;
  QPushButton* fitWidth;
  QPushButton* fitPage;
  QPushButton* previousPage;
  QPushButton* nextPage;
  QLabel* page;  // "Página n de N"

public Q_SLOTS:
  void imprimirClick();
  void salvarPdfClick();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void showPageNumber();

  Report report_;
};

// Shows the report's preview modally.
void previewReport(const Report& report, QWidget* parent);
