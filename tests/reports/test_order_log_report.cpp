/*
 * Checks the printed order log from database row to PDF text. Three rows are written, the log
 * window's order and kind filters leave one of them, and its print button opens a preview that is
 * saved to a file and read back. The two rows filtered out must be missing from that text.
 */
#include "shared/domain/log_writer.h"
#include "shared/ui/log/log.h"
#include "shared/ui/window_registry.h"
#include "tests/reports/pdf_text.h"
#include "tests/reports/saved_preview.h"
#include "tests/support/fixtures.h"
#include "tests/support/module_fixture.h"
#include "tests/support/test_database.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class OrderLogReport : public ModuleFixture {
protected:
  // The fixed clock is what makes the printed "19/03/2024 10:00:00" predictable.
  OrderLogReport() : ModuleFixture(QDateTime(QDate(2024, 3, 19), QTime(10, 0))) {}
};

// "Imprimir" previews the rows the window lists, of the kind chosen, each whole.
TEST_F(OrderLogReport, PrintsTheListedRowsWithTheirTitles) {
  TestDatabase::instance().empty({"log_pedido_venda"});
  // Long enough to wrap in its column, with an apostrophe and an accent that must survive both the
  // database and the PDF.
  const QString longText = QStringLiteral("Data Base:Data fixa  dia: 0 data fixa: 01/05/2024 Valor:1.500,00 - "
                                          "01 - Desconto ate o vencimento (Valor) 15,00 d'Ávila");
  writeOrderLog(testDb(), QStringLiteral("ANA"), {QStringLiteral("41"), QStringLiteral("Incluir forma pagamento"), longText});
  writeOrderLog(testDb(), QStringLiteral("ANA"), {QStringLiteral("41"), QStringLiteral("Autorizado"), QString()});
  writeOrderLog(testDb(), QStringLiteral("ANA"), {QStringLiteral("42"), QStringLiteral("Alterar"), QStringLiteral(" ")});
  openModule(QStringLiteral("1324"));
  TLog& log = windows().get<TLog>();
  log.doc->setText(QStringLiteral("41"));
  log.show();
  log.tipo->setCurrentText(QStringLiteral("Incluir forma pagamento"));
  log.Atualizador->click();

  const QString pdf = QDir(work.path()).filePath(QStringLiteral("log.pdf"));
  // Has to come before the click, which opens the preview that this call prepares to save.
  savePreviewAs(ui, pdf);
  log.Button2->click();
  EXPECT_TRUE(ui.texts(UiEvent::Kind::Error).isEmpty()) << ui.texts(UiEvent::Kind::Error).join(u'\n').toStdString();
  // Blanks and ligatures as the PDF's text gives them.
  const QString text = pdfText(pdf).simplified().remove(u' ').replace(QStringLiteral("\uFB01"), QStringLiteral("fi"));
  // The PDF text has lost its blanks, so the expected text must lose them too before the search.
  const auto printed = [&](const QString& expected) { return text.contains(withoutBlanks(expected)); };
  for (const char* expected : {"Log a Pagar", "Documento Data Tipo Usuario Descrição", "1 - 1", "19/03/2024 10:00:00",
                               "41", "Incluir forma pagamento", "ANA"})
    EXPECT_TRUE(printed(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  // The long description wraps inside its column and stays whole.
  EXPECT_TRUE(printed(longText)) << text.toStdString();
  EXPECT_FALSE(printed(QStringLiteral("Autorizado")));  // another kind
  EXPECT_FALSE(printed(QStringLiteral("Alterar")));     // another order
}

}  // namespace
