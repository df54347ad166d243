/*
 * Generates an NF-e of any length whose amounts a test can work out for itself. Each item follows
 * from its number alone, so the XML and the separately computed totals agree without sharing
 * state. Amounts stay in whole cents until they are written as text, which keeps the sums exact.
 * The document is written in one pass, so the order of the start and end calls is the structure of
 * the XML.
 */
#include "tests/reports/large_invoice.h"

#include <QXmlStreamWriter>

namespace {

struct Item {
  int quantity;
  qint64 unitCents, totalCents, icmsCents;
};

// Quantities run from 1 to 7 and the price rises by 25 cents per item. Item 1 has quantity 2 at
// 1025 cents, a total of 2050 and a tax of (24600 + 50) / 100 = 246 cents.
Item itemNumber(int i) {
  Item item;
  item.quantity = i % 7 + 1;
  item.unitCents = 1000 + 25 * i;
  item.totalCents = item.quantity * item.unitCents;
  // Adding 50 rounds to the nearest cent. With prices in steps of 25 cents the twelve per cent
  // always come out whole, so the rounding starts to matter only if the price formula changes.
  item.icmsCents = (item.totalCents * 12 + 50) / 100;
  return item;
}

// Padding the cents to two digits turns 2050 into 20.50 and 5 into 0.05. Amounts are expected not
// to be negative: -5 would lose its sign in the division.
QString money(qint64 cents) { return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0')); }

// The children are written in the order of the list, so callers must give them in the order the
// document needs.
void elements(QXmlStreamWriter& w, std::initializer_list<std::pair<const char*, QString>> children) {
  for (const auto& [name, value] : children)
    w.writeTextElement(QString::fromLatin1(name), value);
}

}  // namespace

LargeInvoiceTotals largeInvoiceTotals(int items) {
  LargeInvoiceTotals totals;
  // Numbering starts at 1 as in the XML. Two items give 2050 + 3150 = 5200 cents of products and
  // 246 + 378 = 624 of tax, and no items give zeros.
  for (int i = 1; i <= items; ++i) {
    totals.products += itemNumber(i).totalCents;
    totals.icms += itemNumber(i).icmsCents;
  }
  return totals;
}

QString largeInvoiceXml(int items) {
  QString text;
  QXmlStreamWriter w(&text);
  w.writeStartDocument();
  // Declared before the root is opened, the namespace lands on nfeProc and covers everything
  // inside it.
  w.writeDefaultNamespace(QStringLiteral("http://www.portalfiscal.inf.br/nfe"));
  w.writeStartElement(QStringLiteral("nfeProc"));
  w.writeAttribute(QStringLiteral("versao"), QStringLiteral("4.00"));
  w.writeStartElement(QStringLiteral("NFe"));
  w.writeStartElement(QStringLiteral("infNFe"));
  w.writeAttribute(QStringLiteral("Id"), QStringLiteral("NFe") + kLargeInvoiceKey);
  w.writeAttribute(QStringLiteral("versao"), QStringLiteral("4.00"));
  w.writeStartElement(QStringLiteral("ide"));
  // These values also stand inside kLargeInvoiceKey: state 35, model 55, series 002, number
  // 000005300, emission type 1 and code 27364815. The year and month of dhEmi and the CNPJ below
  // are in it too, so a change here needs a new key.
  elements(w, {{"cUF", QStringLiteral("35")}, {"cNF", QStringLiteral("27364815")},
               {"natOp", QStringLiteral("VENDA DE PRODUCAO DO ESTABELECIMENTO")}, {"mod", QStringLiteral("55")},
               {"serie", QStringLiteral("2")}, {"nNF", QStringLiteral("5300")},
               {"dhEmi", QStringLiteral("2024-04-02T09:00:00-03:00")}, {"tpNF", QStringLiteral("1")},
               {"tpEmis", QStringLiteral("1")}, {"tpAmb", QStringLiteral("1")}});
  w.writeEndElement();
  w.writeStartElement(QStringLiteral("emit"));
  elements(w, {{"CNPJ", QStringLiteral("41726893000134")}, {"xNome", QStringLiteral("NUTRIVALE RACOES E SUPLEMENTOS LTDA")}});
  w.writeStartElement(QStringLiteral("enderEmit"));
  elements(w, {{"xLgr", QStringLiteral("RODOVIA DAS LARANJEIRAS")}, {"nro", QStringLiteral("4500")},
               {"xBairro", QStringLiteral("DISTRITO INDUSTRIAL")}, {"xMun", QStringLiteral("RIBEIRAO PRETO")},
               {"UF", QStringLiteral("SP")}, {"CEP", QStringLiteral("14078550")}});
  w.writeEndElement();
  elements(w, {{"IE", QStringLiteral("582094116110")}});
  w.writeEndElement();
  w.writeStartElement(QStringLiteral("dest"));
  elements(w, {{"CNPJ", QStringLiteral("73851462000196")}, {"xNome", QStringLiteral("COOPERATIVA AGRO SERRA AZUL")}});
  w.writeStartElement(QStringLiteral("enderDest"));
  elements(w, {{"xLgr", QStringLiteral("AVENIDA DA COOPERATIVA")}, {"nro", QStringLiteral("100")},
               {"xBairro", QStringLiteral("CENTRO")}, {"xMun", QStringLiteral("FRANCA")}, {"UF", QStringLiteral("SP")},
               {"CEP", QStringLiteral("14400000")}});
  w.writeEndElement();
  w.writeEndElement();
  for (int i = 1; i <= items; ++i) {
    const Item item = itemNumber(i);
    // The fixed width keeps one code from being the beginning of another, as ITEM-1 would be of
    // ITEM-10. The print test relies on this when it counts each code once.
    const QString number = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
    w.writeStartElement(QStringLiteral("det"));
    w.writeAttribute(QStringLiteral("nItem"), QString::number(i));
    w.writeStartElement(QStringLiteral("prod"));
    elements(w, {{"cProd", QStringLiteral("ITEM-") + number},
                 {"xProd", QStringLiteral("PRODUTO DE TESTE %1 RACAO BALANCEADA EMBALAGEM 25KG").arg(number)},
                 {"NCM", QStringLiteral("23099090")}, {"CFOP", QStringLiteral("5101")}, {"uCom", QStringLiteral("SC")},
                 {"qCom", QStringLiteral("%1.0000").arg(item.quantity)}, {"vUnCom", money(item.unitCents)},
                 {"vProd", money(item.totalCents)}});
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("imposto"));
    w.writeStartElement(QStringLiteral("ICMS"));
    w.writeStartElement(QStringLiteral("ICMS00"));
    // The whole item total is the tax base, and the rate written here has to match the 12 used in
    // itemNumber.
    elements(w, {{"orig", QStringLiteral("0")}, {"CST", QStringLiteral("00")}, {"vBC", money(item.totalCents)},
                 {"pICMS", QStringLiteral("12.00")}, {"vICMS", money(item.icmsCents)}});
    // These four calls close ICMS00, ICMS, imposto and det, from the inside out.
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
  }
  const LargeInvoiceTotals totals = largeInvoiceTotals(items);
  w.writeStartElement(QStringLiteral("total"));
  w.writeStartElement(QStringLiteral("ICMSTot"));
  // No freight, discount or other charge is written, so the invoice value equals the sum of the
  // products.
  elements(w, {{"vBC", money(totals.products)}, {"vICMS", money(totals.icms)}, {"vProd", money(totals.products)},
               {"vNF", money(totals.products)}});
  w.writeEndElement();
  w.writeEndElement();
  w.writeStartElement(QStringLiteral("transp"));
  elements(w, {{"modFrete", QStringLiteral("1")}});
  w.writeEndElement();
  w.writeEndElement();  // infNFe
  w.writeEndElement();  // NFe
  w.writeStartElement(QStringLiteral("protNFe"));
  w.writeStartElement(QStringLiteral("infProt"));
  elements(w, {{"chNFe", kLargeInvoiceKey}, {"dhRecbto", QStringLiteral("2024-04-02T09:00:52-03:00")},
               {"nProt", QStringLiteral("135240000888001")}, {"cStat", QStringLiteral("100")}});
  w.writeEndElement();
  w.writeEndElement();
  // This also closes nfeProc, the one element still open.
  w.writeEndDocument();
  return text;
}
