/*
 * Encodes text with zint and converts its vector output into bars measured in modules, which
 * drawBarcode then scales to a millimetre area on the report canvas. Between the two steps the
 * bars are independent of zint's scale and of the printed size.
 */
#include "reports/barcode.h"

#include "reports/engine/report.h"
#include "shared/core/errors.h"

#include <algorithm>
#include <memory>
#include <zint.h>

namespace {

constexpr int kQuietModules = 10;

}  // namespace

BarcodeBars code128(const QString& data) {
  const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
  if (!symbol)
    throw AppError(QStringLiteral("Não foi possível criar o código de barras"));
  symbol->symbology = BARCODE_CODE128;
  symbol->show_hrt = 0;
  const QByteArray bytes = data.toLatin1();
  // Warnings rank below ZINT_ERROR and let the symbol through.
  if (ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                        int(bytes.size()), 0)
      >= ZINT_ERROR)
    throw AppError(QStringLiteral("Código de barras recusado: %1").arg(QString::fromLatin1(symbol->errtxt)));

  // The vector's units depend on zint's scale; the symbol's width in modules fixes them.
  BarcodeBars result;
  result.modules = symbol->width;
  double first = 1e30, last = -1e30;
  for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
    first = std::min<double>(first, r->x);
    last = std::max<double>(last, r->x + r->width);
  }
  // Code 128 starts and ends with a dark bar, so the bars' extent equals the symbol's width. Bars
  // spanning 136 units over 68 modules give a unit of 2, and a rectangle 4 units wide becomes 2
  // modules. The fallback of 1 avoids a division by zero.
  const double unit = result.modules > 0 && last > first ? (last - first) / result.modules : 1;
  for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
    result.bars.push_back({(r->x - first) / unit, r->width / unit});
  return result;
}

void drawBarcode(ReportCanvas& canvas, const QRectF& mm, const BarcodeBars& barcode) {
  if (barcode.modules == 0)
    return;
  // An 88 mm area and 68 modules give 88 / (68 + 20) = 1 mm per module, with the first bar 10 mm
  // in.
  const double module = mm.width() / (barcode.modules + 2 * kQuietModules);
  const double left = mm.left() + kQuietModules * module;
  for (const BarcodeBars::Bar& bar : barcode.bars)
    canvas.fill({left + bar.left * module, mm.top(), bar.width * module, mm.height()}, Qt::black);
}
