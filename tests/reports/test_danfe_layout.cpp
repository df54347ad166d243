/*
 * Checks the printed DANFE from the outside: an invoice's XML is rendered to a PDF, and the
 * assertions look at what can be read back from that PDF, its fonts, text, word positions and
 * barcodes. The tests start from one authorised invoice and most edit its XML as text before
 * rendering. They go through the fixture's render, which writes into a temporary directory
 * belonging to the running test. Expected strings for extracted text are written without blanks,
 * while span and caption checks keep them. The later tests cover contingency printing and the
 * geometry of the page with the fields filled to their limits.
 */
#include "reports/danfe_report.h"
#include "reports/nfe_document.h"
#include "tests/reports/danfe_fixtures.h"
#include "tests/reports/pdf_text.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// PDF lengths are in points, 72 to the inch, and an inch is 25.4 mm, so the 210 mm width of A4
// comes to about 595 points.
constexpr double kPointsPerMm = 72 / 25.4;

// Returns a fresh string on each call, so one test's edits never reach another.
QString authorised() { return danfeFixture(QStringLiteral("nfe_autorizada.xml")); }

// Every element of that name given the value.
QString withElement(QString xml, const QString& name, const QString& value) {
  // Matches only elements without attributes or children, since [^<]* stops at the first tag. An
  // element the XML lacks is not added. The value goes in unescaped, so it must hold no markup
  // characters and no backslash that could read as a capture reference.
  return xml.replace(QRegularExpression(QStringLiteral("<%1>[^<]*</%1>").arg(name)), QStringLiteral("<%1>%2</%1>").arg(name, value));
}

class DanfeLayout : public ::testing::Test {
protected:
  // The DANFE of the document, written as a PDF.
  QString render(const QString& xml, const DanfeOptions& options = {}) {
    // The counter rises before use, giving danfe1.pdf, danfe2.pdf and so on, so a test that
    // renders twice does not overwrite its first PDF.
    const QString path = dir.filePath(QStringLiteral("danfe%1.pdf").arg(++count));
    writeReportPdf(danfeReport(readInvoice(xml), options), path);
    return path;
  }

  // The directory is deleted with the fixture, which gtest builds anew for each test, so a path
  // from render is good only within that test.
  QTemporaryDir dir;
  int count = 0;
};

// Compares the whole span, not a part of it, and keeps the spans' order. A caption broken over two
// spans is therefore not found.
QList<PdfSpan> spansReading(const QList<PdfSpan>& spans, const QString& text) {
  QList<PdfSpan> found;
  for (const PdfSpan& span : spans)
    if (span.text == text)
      found.push_back(span);
  return found;
}

TEST_F(DanfeLayout, LiberationTypeEmbeddedAtTheSizesAndCapitalsTheRulesAsk) {
  const QString pdf = render(authorised());
  const QList<PdfFont> fonts = pdfFonts(pdf);
  ASSERT_FALSE(fonts.isEmpty());
  for (const PdfFont& font : fonts) {
    // An embedded subset carries six capitals and a plus before its name, as in
    // ABCDEF+LiberationSerif; a font embedded whole has the bare name. Both forms pass.
    EXPECT_TRUE(font.name.contains(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+Liberation(Serif|Mono)|^Liberation(Serif|Mono)"))))
        << font.name.toStdString();
    EXPECT_TRUE(font.embedded) << font.name.toStdString();
  }
  const QList<PdfSpan> spans = pdfSpans(pdf);
  for (const char* caption : {"NOME / RAZÃO SOCIAL", "CNPJ / CPF", "CHAVE DE ACESSO", "INSCRIÇÃO ESTADUAL", "NATUREZA DA OPERAÇÃO",
                              "DATA DE RECEBIMENTO", "VALOR TOTAL DA NOTA", "PROTOCOLO DE AUTORIZAÇÃO DE USO",
                              "INFORMAÇÕES COMPLEMENTARES", "PESO BRUTO"}) {
    const QList<PdfSpan> found = spansReading(spans, QString::fromUtf8(caption));
    // Without this a missing caption would pass, because the size loop below would have nothing to
    // check.
    ASSERT_FALSE(found.isEmpty()) << caption;
    for (const PdfSpan& span : found)
      EXPECT_GE(span.size, 6) << caption;
  }
  // Twice: the receipt and the DANFE box.
  const std::pair<const char*, int> identification[] = {{"Nº 000.001.234", 2}, {"SÉRIE 001", 2}, {"FOLHA 1/1", 1}, {"1", 1}};
  // The filter on bold and at least 10 points comes before the count, so a plain "1" in smaller
  // type elsewhere on the page does not add to the total.
  for (const auto& [text, times] : identification) {
    QList<PdfSpan> found;
    for (const PdfSpan& span : spansReading(spans, QString::fromUtf8(text)))
      if (span.bold && span.size >= 10)
        found.push_back(span);
    EXPECT_EQ(found.size(), times) << text;
  }
  for (const PdfSpan& span : spans) {
    EXPECT_GE(span.size, 5) << span.text.toStdString();
    // U+2026 is the ellipsis, the mark of text elided to fit.
    EXPECT_FALSE(span.text.contains(QChar(0x2026))) << "cut short: " << span.text.toStdString();
  }
  // The title may wrap at different places, so its lines are gathered in span order and joined.
  // The exact comparison also fails if a line is missing or printed twice.
  QStringList identificationLines;
  for (const PdfSpan& span : spans)
    if (span.text.startsWith(QStringLiteral("DOCUMENTO AUXILIAR")) || span.text.startsWith(QStringLiteral("NOTA FISCAL ELETR")))
      identificationLines << span.text;
  EXPECT_EQ(identificationLines.join(u' '), QStringLiteral("DOCUMENTO AUXILIAR DA NOTA FISCAL ELETRÔNICA"));
}

TEST_F(DanfeLayout, QuantitiesAndUnitValuesKeepTheirDecimalsUpToFour) {
  QString xml = authorised();
  // Trailing zeros go but two decimals stay: 76.5500 shows as 76,55. A fifth decimal is rounded,
  // 1.23456 to 1,2346, and 0.0199 keeps all four.
  xml.replace(QStringLiteral("<qCom>100.0000</qCom>"), QStringLiteral("<qCom>76.5500</qCom>"))
      .replace(QStringLiteral("<vUnCom>45.5000000000</vUnCom>"), QStringLiteral("<vUnCom>5.4200000000</vUnCom>"))
      .replace(QStringLiteral("<qCom>25.0000</qCom>"), QStringLiteral("<qCom>1.23456</qCom>"))
      .replace(QStringLiteral("<vUnCom>100.0000000000</vUnCom>"), QStringLiteral("<vUnCom>0.0199</vUnCom>"));
  // QString::replace does nothing when its pattern is absent, so this proves that the last edit
  // took hold.
  ASSERT_EQ(xml.count(QStringLiteral("0.0199")), 1);
  const QList<PdfWord> words = pdfWords(render(xml));
  // Whole words are compared, so 5,4200 would not satisfy the check for 5,42.
  QStringList texts;
  for (const PdfWord& word : words)
    texts << word.text;
  for (const char* shown : {"76,55", "5,42", "1,2346", "0,0199", "20,00", "125,00"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(shown))) << shown;
}

TEST_F(DanfeLayout, ServicesGetTheirMunicipalTaxBlock) {
  QString xml = authorised();
  xml.replace(QStringLiteral("</ICMSTot>"),
              QStringLiteral("</ICMSTot><ISSQNtot><vServ>1200.00</vServ><vBC>1200.00</vBC><vISS>60.00</vISS></ISSQNtot>"))
      .replace(QStringLiteral("<IE>582094116110</IE>"), QStringLiteral("<IE>582094116110</IE><IM>4471093</IM>"));
  const QString text = pdfText(render(xml));
  for (const char* expected : {"CÁLCULODOISSQN", "INSCRIÇÃOMUNICIPAL", "4471093", "VALORTOTALDOSSERVIÇOS", "1.200,00",
                               "BASEDECÁLCULODOISSQN", "VALORDOISSQN", "60,00"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  // The counterpart: the unedited invoice has no ISSQN totals, and the block must then be absent,
  // heading included.
  EXPECT_FALSE(pdfText(render(authorised())).contains(QStringLiteral("ISSQN")));
}

TEST_F(DanfeLayout, AdditionalDataTheBoxCannotHoldContinueOnAPageOfTheirOwn) {
  QStringList words;
  // Numbers are padded to four digits so that no word is the beginning of another. Unpadded, W1
  // would also be counted inside W10 and W100.
  for (int i = 1; i <= 900; ++i)
    words << QStringLiteral("W%1").arg(i, 4, 10, QLatin1Char('0'));
  const QString pdf = render(withElement(authorised(), QStringLiteral("infCpl"), words.join(u' ')));
  // A form feed separates the pages; skipping empty parts drops the piece after a closing one,
  // which would otherwise make last() empty.
  const QStringList pages = pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
  ASSERT_GE(pages.size(), 2);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("W0001")));
  EXPECT_FALSE(pages[0].contains(QStringLiteral("(CONTINUAÇÃO)")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("DADOSADICIONAIS(CONTINUAÇÃO)")));
  // A product code of the items table, so the continuation page must not repeat the items.
  EXPECT_FALSE(pages[1].contains(QStringLiteral("RAC-0101")));
  // Counting over all pages together shows that no word is lost or printed twice where the text
  // breaks.
  const QString all = pages.join(QString());
  for (const QString& word : words)
    EXPECT_EQ(all.count(word), 1) << word.toStdString();
  EXPECT_TRUE(pages.last().contains(QStringLiteral("W0900")));
}

// Wrapped inside itself, the whole code reads down its column.
TEST_F(DanfeLayout, ALongProductCodeShowsWhole) {
  const QString code = QStringLiteral("ABCDEFGHIJ0123456789KLMNOPQRST0123456789UVWXYZABCD0123456789");
  ASSERT_EQ(code.size(), 60);
  const QList<PdfWord> words = pdfWords(render(QString(authorised()).replace(QStringLiteral("RAC-0101"), code)));
  QString column;
  // Keeps the words lying within 6 to 22 mm from the left edge, about 17 to 62 points, with one
  // point of tolerance on each side.
  for (const PdfWord& word : words)
    if (word.left >= 6 * kPointsPerMm - 1 && word.right <= 22 * kPointsPerMm + 1)
      column += word.text;
  // The heading, the code and the next item's code must follow one another directly, so a dropped
  // or foreign character anywhere in the column fails.
  EXPECT_TRUE(column.contains(QStringLiteral("CÓDIGOPRODUTO") + code + QStringLiteral("SAL-0200"))) << column.toStdString();
}

// The security forms and the prior event print before their authorisation; the virtual
// authorisers answer online, so their DANFE keeps its protocol and only barcode.
TEST_F(DanfeLayout, ContingencyFormsCarryTheirWordingDataAndSecondBarcode) {
  // The dot has to match line breaks too, as the protocol element may span several lines.
  const QString withoutProtocol =
      QString(authorised()).remove(QRegularExpression(QStringLiteral("<protNFe.*</protNFe>"), QRegularExpression::DotMatchesEverythingOption));
  const QString fs = QStringLiteral("DANFEEMCONTINGÊNCIA,IMPRESSOEMDECORRÊNCIADEPROBLEMASTÉCNICOS");
  const QString epec = QStringLiteral("DANFEIMPRESSOEMCONTINGÊNCIA-EPECREGULARMENTERECEBIDOPELARECEITAFEDERALDOBRASIL");
  const QString began = QStringLiteral("<dhCont>2024-03-15T09:45:00-03:00</dhCont>");
  const QString reason = QStringLiteral("<xJust>SEFAZ DE ORIGEM FORA DO AR PARA MANUTENCAO</xJust>");
  const QString beganShown = QStringLiteral("DATAEHORADAENTRADAEMCONTINGÊNCIA:15/03/202409:45:00");
  const QString reasonShown = QStringLiteral("JUSTIFICATIVADAENTRADAEMCONTINGÊNCIA:SEFAZDEORIGEMFORADOARPARAMANUTENCAO");
  // The recipient in SP (35), form 5, its CNPJ, R$ 9.550,00, ICMS but no substitute ICMS, the
  // 15th, and the check digit.
  const QString data = QStringLiteral("355738514620001960000000095500012154");
  struct Case {
    const char* emission;
    const char* wording;  // the header's sentence
    const char* form;     // the additional data's first line, after "DANFE EM CONTINGÊNCIA - "
    bool online;          // authorised before printing, its protocol in the header
    bool dated;           // the document gives dhCont and xJust
    // Expected on the first page, in any order, since both lists are sorted before they are
    // compared.
    QStringList barcodes;
  };
  // The two data strings differ in the form, their third digit, and so in the check digit. Modulo
  // 11 with weights 2 to 9 from the right sums to 436 for form 5, remainder 7, digit 11 - 7 = 4.
  // For form 2 the sum is 430, remainder 1, which gives 0.
  const Case cases[] = {
      {"5", "fs", "FS-DA", false, true, {kAuthorisedKey, data}},
      {"2", "fs", "FS", false, true, {kAuthorisedKey, QStringLiteral("352738514620001960000000095500012150")}},
      {"4", "epec", "EPEC", false, false, {kAuthorisedKey}},
      {"3", "", "SCAN", true, true, {kAuthorisedKey}},
      {"6", "", "SVC-AN", true, true, {kAuthorisedKey}},
      {"7", "", "SVC-RS", true, false, {kAuthorisedKey}},
      {"1", "", "", true, false, {kAuthorisedKey}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.emission);
    QString xml = withElement(c.online ? authorised() : withoutProtocol, QStringLiteral("tpEmis"), QString::fromLatin1(c.emission));
    if (c.dated)
      xml.replace(QStringLiteral("</ide>"), began + reason + QStringLiteral("</ide>"));
    const QString pdf = render(xml);
    const QString text = pdfText(pdf);
    // Wrapped in QByteArray because == on two char pointers would compare addresses. Comparing two
    // booleans also demands that the sentence is absent from the other cases.
    EXPECT_EQ(text.contains(fs), QByteArray(c.wording) == "fs");
    EXPECT_EQ(text.contains(epec), QByteArray(c.wording) == "epec");
    // The second barcode's data and the authenticity notice exclude each other: two barcodes bring
    // the former, one the latter.
    EXPECT_EQ(text.contains(QStringLiteral("DADOSDANF-E")), c.barcodes.size() == 2);
    EXPECT_EQ(text.contains(QStringLiteral("CONSULTADEAUTENTICIDADE")), c.barcodes.size() == 1);
    EXPECT_EQ(text.contains(QStringLiteral("135240000123456")), c.online);
    // The contingency's lines open the additional data, ahead of the emitter's own.
    const qsizetype info = text.indexOf(QStringLiteral("INFORMAÇÕESCOMPLEMENTARES"));
    const qsizetype fisco = text.indexOf(QStringLiteral("ICMSRECOLHIDOCONFORMEREGIMENORMAL"));
    ASSERT_GE(info, 0);
    // Keeps the length passed to mid positive; a negative one would take the rest of the text.
    ASSERT_GT(fisco, info);
    // Line breaks are removed because a wrapped sentence would not match its expected wording.
    const QString notes = text.mid(info, fisco - info).remove(u'\n');
    EXPECT_EQ(text.count(QStringLiteral("DANFEEMCONTINGÊNCIA-")), *c.form ? 1 : 0);
    if (*c.form) {
      EXPECT_TRUE(notes.endsWith(QStringLiteral("DANFEEMCONTINGÊNCIA-") + QString::fromLatin1(c.form) +
                                 (c.dated ? beganShown + reasonShown : QString())))
          << notes.toStdString();
    }
    EXPECT_EQ(text.contains(beganShown), c.dated);
    EXPECT_EQ(text.contains(reasonShown), c.dated);
    QStringList read = barcodesOnPage(pdf, 1);
    read.sort();
    QStringList expected = c.barcodes;
    expected.sort();
    EXPECT_EQ(read, expected);
    if (c.barcodes.size() == 2) {
      // The data is also printed for reading in groups of four, starting "3557 3851" for form 5,
      // hence the extraction that keeps blanks.
      EXPECT_TRUE(pdfTextWithBlanks(pdf).contains(c.barcodes[1].mid(0, 4) + u' ' + c.barcodes[1].mid(4, 4)));
    }
  }
}

TEST_F(DanfeLayout, TheBillLineNamesOnlyWhatTheBillGives) {
  QString xml = authorised();
  xml.remove(QRegularExpression(QStringLiteral("(<fat>.*)<vDesc>[^<]*</vDesc>"), QRegularExpression::DotMatchesEverythingOption));
  ASSERT_FALSE(xml.contains(QStringLiteral("<fat>")));
  xml = authorised();
  const qsizetype fat = xml.indexOf(QStringLiteral("<fat>"));
  // The search starts at the bill because vDesc is not an element of the bill alone; a search from
  // the top could remove another discount.
  const qsizetype discount = xml.indexOf(QStringLiteral("<vDesc>"), fat);
  // The 8 is the length of the closing tag, so the element goes whole, tags included.
  xml.remove(discount, xml.indexOf(QStringLiteral("</vDesc>"), discount) + 8 - discount);
  const QString text = pdfText(render(xml));
  EXPECT_TRUE(text.contains(QStringLiteral("Valorlíquido:R$9.550,00")));
  EXPECT_FALSE(text.contains(QStringLiteral("Desconto:")));
}

// Every field at the longest value the NF-e lets it hold.
QString largestInvoice() {
  // Builds text of exactly the given length from wide letters, with blanks where it can wrap. For
  // 60, six chunks of ten are cut to 59 characters and a W takes the place of the last blank, so
  // the text never ends in a blank that could be trimmed.
  const auto letters = [](int length) {
    QString text;
    while (text.size() < length)
      text += QStringLiteral("WMQWMQWMQ ");
    return text.left(length - 1) + u'W';
  };
  QString xml = authorised();
  const std::pair<const char*, int> texts[] = {
      {"xNome", 60}, {"xFant", 60},  {"xLgr", 60},     {"nro", 60},       {"xCpl", 60},   {"xBairro", 60}, {"xMun", 60},
      {"natOp", 60}, {"cProd", 60},  {"xProd", 120},   {"infAdProd", 500}, {"esp", 60},    {"marca", 60},   {"nVol", 60},
      {"nFat", 60},  {"nDup", 60},   {"infCpl", 5000}, {"infAdFisco", 2000}, {"uCom", 6}, {"RNTC", 20}};
  for (const auto& [name, length] : texts)
    xml = withElement(xml, QString::fromLatin1(name), letters(length));
  const std::pair<const char*, const char*> figures[] = {
      {"vBC", "9999999999999.99"},  {"vICMS", "9999999999999.99"}, {"vBCST", "9999999999999.99"}, {"vST", "9999999999999.99"},
      {"vProd", "9999999999999.99"}, {"vFrete", "9999999999999.99"}, {"vSeg", "9999999999999.99"}, {"vDesc", "9999999999999.99"},
      {"vOutro", "9999999999999.99"}, {"vIPI", "9999999999999.99"}, {"vNF", "9999999999999.99"}, {"vTotTrib", "9999999999999.99"},
      {"qCom", "99999999999.9999"},  {"vUnCom", "99999999999.9999999999"}, {"pICMS", "999.9999"}, {"pIPI", "999.9999"},
      {"pesoL", "999999999999.999"}, {"pesoB", "999999999999.999"}, {"qVol", "999999999999999"}, {"vDup", "9999999999999.99"},
      {"vOrig", "9999999999999.99"}, {"vLiq", "9999999999999.99"}, {"nNF", "999999999"}, {"serie", "999"},
      {"IE", "99999999999999"}, {"fone", "99999999999999"}, {"CEP", "99999999"}};
  // Applies to each element of the name, so vBC or vProd changes in the items as well as in the
  // totals. The figures need not add up.
  for (const auto& [name, value] : figures)
    xml = withElement(xml, QString::fromLatin1(name), QString::fromLatin1(value));
  return xml;
}

bool overlap(const PdfWord& a, const PdfWord& b) {
  constexpr double kSlack = 0.3;  // the glyphs' boxes of one line may touch
  // Two boxes collide only if they overlap by more than the slack both across and down; words side
  // by side or stacked pass.
  return a.left < b.right - kSlack && b.left < a.right - kSlack && a.top < b.bottom - kSlack && b.top < a.bottom - kSlack;
}

TEST_F(DanfeLayout, AtTheLargestValuesEveryTextStaysInsideItsPlaceOnA4) {
  const QString pdf = render(largestInvoice());
  EXPECT_EQ(pdfPageSize(pdf), QStringLiteral("595 x 842 pts (A4)"));
  const QList<PdfWord> words = pdfWords(pdf);
  ASSERT_GT(words.size(), 100);
  // The words of each page, split where a page's words start again from its top.
  QList<QList<PdfWord>> pages{{}};
  double lastTop = 0;
  for (const PdfWord& word : words) {
    // Words carry no page here, so a jump up of more than 400 points, nearly half the 842 of A4,
    // marks a new page. Going from 800 to 30 starts one; going from 500 back to 150, as at a
    // neighbouring column, does not.
    if (word.top < lastTop - 400)
      pages.push_back({});
    pages.last().push_back(word);
    lastTop = word.top;
  }
  for (qsizetype p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 1);
    const QList<PdfWord>& page = pages[p];
    for (const PdfWord& word : page) {
      // The limits in points are about 17 on the left, 581 on the right, 23 at the top and 819 at
      // the bottom, each with half a point of tolerance for rounding.
      EXPECT_GE(word.left, 6 * kPointsPerMm - 0.5) << word.text.toStdString();
      EXPECT_LE(word.right, (210 - 5.1) * kPointsPerMm + 0.5) << word.text.toStdString();
      EXPECT_GE(word.top, 8 * kPointsPerMm - 0.5) << word.text.toStdString();
      EXPECT_LE(word.bottom, (297 - 8) * kPointsPerMm + 0.5) << word.text.toStdString();
    }
    // Starting j after i tests each pair once and never a word against itself.
    for (qsizetype i = 0; i < page.size(); ++i)
      for (qsizetype j = i + 1; j < page.size(); ++j)
        EXPECT_FALSE(overlap(page[i], page[j])) << page[i].text.toStdString() << " / " << page[j].text.toStdString();
  }
  // The emitter's address and telephone still show under the longest names.
  const QString firstPage = pdfText(pdf).split(u'\f').first();
  EXPECT_TRUE(firstPage.contains(QStringLiteral("CEP:99999-999-Fone:99999999999999")));
  // Values are never cut short: the bill's wrap, the instalments' stand apart from their caption.
  EXPECT_TRUE(firstPage.contains(QStringLiteral("Valorlíquido:R$9.999.999.999.999,99")));
  // One for each of the three instalments. The net value is not counted, as its caption has more
  // text before the colon.
  EXPECT_EQ(firstPage.count(QStringLiteral("Valor:R$9.999.999.999.999,99")), 3);
  // The number and series were overwritten, yet the barcode must still be the fixture's key: it is
  // not rebuilt from those fields.
  EXPECT_EQ(barcodesOnPage(pdf, 1), QStringList{kAuthorisedKey});
}

}  // namespace
