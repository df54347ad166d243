#pragma once

#include <QRectF>
#include <QString>
#include <vector>

class ReportCanvas;

// A one-row barcode as zint encodes it: the symbol's width in modules and its dark bars,
// each as its left edge and width in modules.
struct BarcodeBars {
  int modules = 0;
  struct Bar {
    double left, width;
  };
  std::vector<Bar> bars;
};

// Code 128 of the data; zint encodes a run of digits in subset C. Throws AppError with
// zint's message when it refuses the data.
BarcodeBars code128(const QString& data);

// Draws the bars as filled rectangles, centred in the area with a quiet zone of ten
// modules on either side.
void drawBarcode(ReportCanvas& canvas, const QRectF& mm, const BarcodeBars& barcode);
