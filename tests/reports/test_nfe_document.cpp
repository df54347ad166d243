/*
 * Checks how NF-e invoices and their events are read from stored XML, and what the printed page
 * makes of their fields. Stored text passes through invoiceWorkText, which repairs it and can
 * append a cancellation's answer, and then through readInvoice, which either fills an NfeInvoice
 * or throws NfeReadError with a reason and a line. The refused documents are largely made by
 * editing a good fixture in memory, so the expected messages depend on that fixture's exact
 * content and layout. The closing tests leave XML behind and check masks, number texts and the
 * bars of the access key.
 */
#include "reports/barcode.h"
#include "reports/nfe_document.h"
#include "reports/nfe_format.h"
#include "tests/reports/danfe_fixtures.h"
#include "tests/support/qt_printers.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Fields are expected exactly as the XML writes them: "9550.00" and "3675.250" keep their dot and
// their digits, and dates stay in ISO form. Brazilian formatting belongs to the functions checked
// under NfeFormat, so formatting while reading would break these expectations.
TEST(NfeDocument, AnAuthorisedInvoiceWithItsWrapperProtocolAndOptionalGroups) {
  const NfeInvoice nfe = readInvoice(danfeFixture(QStringLiteral("nfe_autorizada.xml")));
  EXPECT_EQ(nfe.key, kAuthorisedKey);
  EXPECT_EQ(nfe.number, QStringLiteral("1234"));
  EXPECT_EQ(nfe.series, QStringLiteral("1"));
  EXPECT_EQ(nfe.direction, QStringLiteral("1"));
  EXPECT_EQ(nfe.emitter.name, QStringLiteral("NUTRIVALE RACOES E SUPLEMENTOS LTDA"));
  EXPECT_EQ(nfe.emitter.fantasy, QStringLiteral("NUTRIVALE"));
  EXPECT_EQ(nfe.emitter.cep, QStringLiteral("14078550"));
  EXPECT_EQ(nfe.recipient.name, QStringLiteral("AGROPECUARIA BOA VISTA LTDA"));
  EXPECT_EQ(nfe.recipient.cnpjCpf, QStringLiteral("73851462000196"));
  // ASSERT ends the test here when the count differs, because the indexing below would otherwise
  // read past the end of a shorter vector. The volumes and the instalments are guarded in the same
  // way.
  ASSERT_EQ(nfe.items.size(), 3u);
  EXPECT_EQ(nfe.items[1].code, QStringLiteral("SAL-0200"));
  // The origin digit comes before the tax code: 0 and 00 give "000". In the next test 0 and the
  // CSOSN 102 give "0102".
  EXPECT_EQ(nfe.items[1].cst, QStringLiteral("000"));
  EXPECT_EQ(nfe.items[1].ipiValue, QStringLiteral("0.00"));
  EXPECT_EQ(nfe.items[1].additional, QStringLiteral("LOTE L2403-07 VALIDADE 03/2025"));
  EXPECT_EQ(nfe.items[0].icmsValue, QStringLiteral("546.00"));
  EXPECT_EQ(nfe.totals.invoice, QStringLiteral("9550.00"));
  EXPECT_EQ(nfe.totals.icms, QStringLiteral("1146.00"));
  EXPECT_EQ(nfe.carrier.name, QStringLiteral("TRANSPORTES RODOMAR LTDA"));
  EXPECT_EQ(nfe.plate, QStringLiteral("RDM4E21"));
  ASSERT_EQ(nfe.volumes.size(), 1u);
  EXPECT_EQ(nfe.volumes[0].grossWeight, QStringLiteral("3675.250"));
  ASSERT_EQ(nfe.instalments.size(), 3u);
  EXPECT_EQ(nfe.instalments[2].due, QStringLiteral("2024-06-13"));
  EXPECT_EQ(nfe.billNet, QStringLiteral("9550.00"));
  EXPECT_EQ(nfe.protocol, QStringLiteral("135240000123456"));
  EXPECT_EQ(nfe.authorisedAt, QStringLiteral("2024-03-15T10:21:05-03:00"));
  EXPECT_TRUE(nfe.complementaryInfo.startsWith(QStringLiteral("PEDIDO 57")));
  // Empty is how an invoice without an appended cancellation reads; the work text test below shows
  // the same fixture with the field filled.
  EXPECT_TRUE(nfe.cancellationProtocol.isEmpty());
}

// The NFe and its protocol side by side, with the broken closing tag the work text repairs,
// no carrier, no instalments, a CPF and the simple regime's CSOSN.
TEST(NfeDocument, AnInvoiceWithoutItsWrapperOnceItsClosingTagIsRepaired) {
  const QString stored = danfeFixture(QStringLiteral("nfe_sem_nfeproc.xml"));
  // The stored text has to fail on its own first. Only then does the successful read below show
  // that the repair made in invoiceWorkText is what lets it through.
  EXPECT_THROW(readInvoice(stored), NfeReadError);
  const NfeInvoice nfe = readInvoice(invoiceWorkText(stored, QString(), false));
  EXPECT_EQ(nfe.key, kUnwrappedKey);
  EXPECT_EQ(nfe.protocol, QStringLiteral("135240000130077"));
  EXPECT_EQ(nfe.recipient.cnpjCpf, QStringLiteral("31827456035"));
  ASSERT_EQ(nfe.items.size(), 1u);
  EXPECT_EQ(nfe.items[0].cst, QStringLiteral("0102"));
  // Groups that the document leaves out come back as empty strings or empty lists and raise no
  // error. The freight payer is still given here: "9", which freightPayerText prints as "9-Sem
  // Transporte".
  EXPECT_TRUE(nfe.carrier.name.isEmpty());
  EXPECT_EQ(nfe.freightPayer, QStringLiteral("9"));
  EXPECT_TRUE(nfe.volumes.empty());
  EXPECT_TRUE(nfe.instalments.empty());
  EXPECT_TRUE(nfe.complementaryInfo.isEmpty());
}

TEST(NfeDocument, TheWorkTextOfACancelledInvoiceCarriesTheCancellationInsideNfeProc) {
  const QString stored = danfeFixture(QStringLiteral("nfe_autorizada.xml"));
  const QString cancellation = danfeFixture(QStringLiteral("cancelamento.xml"));
  // The flag decides, not the presence of a cancellation text: with false the answer is ignored
  // and this fixture comes back unchanged.
  EXPECT_EQ(invoiceWorkText(stored, cancellation, false), stored);

  const QString text = invoiceWorkText(stored, cancellation, true);
  // The closing tag has to move behind the appended answer. A second one would mean that the
  // answer was added after the wrapper had already closed.
  EXPECT_EQ(text.count(QStringLiteral("</nfeProc>")), 1);
  EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("</retEvento></nfeProc>")));
  // Everything before the original closing tag must survive character for character, so the
  // cancellation adds to the stored invoice without rewriting it.
  EXPECT_TRUE(text.startsWith(stored.left(stored.indexOf(QStringLiteral("</nfeProc>")))));
  EXPECT_TRUE(text.contains(QStringLiteral("</protNFe>\n\n<retEvento versao=\"1.00\">\n    <infEvento>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<tpEvento>110111</tpEvento><xEvento>Cancelamento homologado</xEvento>")));
  EXPECT_FALSE(text.contains(QStringLiteral("<xJust>")));  // the request stays out; only its answer moves in
  // The answer carries its own key and protocol, so this read also shows that they do not displace
  // the invoice's key and land only in the cancellation fields.
  const NfeInvoice nfe = readInvoice(text);
  EXPECT_EQ(nfe.key, kAuthorisedKey);
  EXPECT_EQ(nfe.cancellationProtocol, QStringLiteral("135240000654321"));
  EXPECT_EQ(nfe.cancelledAt, QStringLiteral("2024-03-15T16:40:12-03:00"));

  // Without a wrapper the appended answer is followed by a closing tag nothing opened.
  const QString unwrapped = invoiceWorkText(danfeFixture(QStringLiteral("nfe_sem_nfeproc.xml")),
                                            QString(cancellation).replace(kAuthorisedKey, kUnwrappedKey), true);
  EXPECT_TRUE(unwrapped.endsWith(QStringLiteral("</retEvento></nfeProc>")));
  // The reader has to accept the unmatched closing tag and still find the cancellation beside an
  // NFe that has no wrapper. Demanding a well-formed document to its very end would refuse this
  // text.
  EXPECT_EQ(readInvoice(unwrapped).cancellationProtocol, QStringLiteral("135240000654321"));
}

TEST(NfeDocument, EventsWithADefaultNamespaceOrAPrefix) {
  // An event file holds a request and the authority's answer. The two times tell them apart: the
  // request was issued at 09:12:00 and registered at 09:12:31, so swapping the sources would show
  // in registeredAt and issuedAt.
  const NfeEvent first = readEvent(danfeFixture(QStringLiteral("cce_1.xml")));
  EXPECT_EQ(first.key, kAuthorisedKey);
  EXPECT_EQ(first.type, QStringLiteral("110110"));
  EXPECT_EQ(first.sequence, QStringLiteral("1"));
  EXPECT_EQ(first.correction, QStringLiteral("ONDE SE LE PESO BRUTO 3.675,250 KG LEIA-SE PESO BRUTO 3.680,250 KG"));
  EXPECT_TRUE(first.conditions.startsWith(QStringLiteral("A Carta de Correcao")));
  EXPECT_EQ(first.protocol, QStringLiteral("135240000700001"));
  EXPECT_EQ(first.registeredAt, QStringLiteral("2024-03-16T09:12:31-03:00"));
  EXPECT_EQ(first.status, QStringLiteral("135"));
  EXPECT_EQ(first.issuedAt, QStringLiteral("2024-03-16T09:12:00-03:00"));

  const NfeEvent second = readEvent(danfeFixture(QStringLiteral("cce_2.xml")));
  EXPECT_EQ(second.sequence, QStringLiteral("2"));
  EXPECT_EQ(second.protocol, QStringLiteral("135240000700002"));
  EXPECT_EQ(second.correction, QStringLiteral("O NUMERO DO PEDIDO DO CLIENTE NAS INFORMACOES COMPLEMENTARES E OC-7781"));

  const NfeEvent cancellation = readEvent(danfeFixture(QStringLiteral("cancelamento.xml")));
  // The justification stands only in the request, while the protocol comes from the answer, so one
  // NfeEvent is filled from both halves of the file.
  EXPECT_EQ(cancellation.justification, QStringLiteral("PEDIDO CANCELADO PELO CLIENTE ANTES DA SAIDA DA MERCADORIA"));
  EXPECT_EQ(cancellation.protocol, QStringLiteral("135240000654321"));
}

TEST(NfeDocument, DocumentsThatCannotBePrintedSayWhyAndWhere) {
  const QString good = danfeFixture(QStringLiteral("nfe_autorizada.xml"));
  struct Case {
    const char* what;
    QString text;
    const char* reason;
    qint64 line;  // 0: the document as a whole
  };
  const Case cases[] = {
      {"empty", QString(), "não há documento", 0},
      {"blanks", QStringLiteral(" \n "), "não há documento", 0},
      {"cut short", good.left(good.indexOf(QStringLiteral("<total>"))), "o documento termina antes de fechar seus elementos",
       0},
      {"mismatched tags", QString(good).replace(QStringLiteral("</xNome>"), QStringLiteral("</xNomeX>")),
       "o texto não é um XML bem formado", 29},
      {"not XML", QStringLiteral("NOTA 1234 AUTORIZADA"), "o texto não é um XML bem formado", 1},
      {"another document", danfeFixture(QStringLiteral("cce_1.xml")), "o documento não é uma NF-e (falta o grupo infNFe)", 0},
      {"no key", QString(good).replace(QStringLiteral("NFe") + kAuthorisedKey, QStringLiteral("NFe123"))
                     .replace(QStringLiteral("<chNFe>") + kAuthorisedKey, QStringLiteral("<chNFe>123")),
       "a NF-e não traz uma chave de acesso de 44 dígitos", 0},
  };
  for (const Case& c : cases) {
    try {
      readInvoice(c.text);
      // Reached only when readInvoice returns normally. Without it a document that was wrongly
      // accepted would pass the test in silence, since the checks all sit in the catch block.
      ADD_FAILURE() << c.what << ": read";
    } catch (const NfeReadError& e) {
      // Only the beginning is compared, so a reason may go on with further detail. The message
      // literals are UTF-8 and must be converted as such, or their accents would not match.
      EXPECT_TRUE(e.reason.startsWith(QString::fromUtf8(c.reason))) << c.what << ": " << e.text().toStdString();
      if (c.line > 0) {
        EXPECT_EQ(e.line, c.line) << c.what;
      }
      // Both sides are booleans that must agree: a known line has to appear in the user's text,
      // and a line of 0 must not be printed as "(linha 0)".
      EXPECT_EQ(e.line > 0, e.text().contains(QStringLiteral("(linha"))) << c.what;
    }
  }
  // A well-formed document of the wrong kind is refused in this direction too: an invoice handed
  // to readEvent throws instead of giving an empty event.
  EXPECT_THROW(readEvent(good), NfeReadError);
}

// Stored text that would print something the invoice does not say, or take the reader far
// past what an NF-e needs: each is refused, naming what is wrong.
TEST(NfeDocument, HostileDocumentsAreRefusedNamingWhatIsWrong) {
  const QString good = danfeFixture(QStringLiteral("nfe_autorizada.xml"));
  // Drops everything before the root, the XML declaration included. A declaration is allowed only
  // at the very start of a document, so wrapping the full text in <det> would fail for that reason
  // and not for the misplaced group.
  const QString body = good.mid(good.indexOf(QStringLiteral("<nfeProc")));
  const QString unwrapped = invoiceWorkText(danfeFixture(QStringLiteral("nfe_sem_nfeproc.xml")), QString(), false);
  // Cutting before <protNFe leaves the NFe alone, ready to be placed inside an item or doubled to
  // give two invoices side by side.
  const QString nfeOnly = unwrapped.left(unwrapped.indexOf(QStringLiteral("<protNFe")));
  // The dot has to match line breaks because the groups span several lines. The match is greedy,
  // so "<det nItem.*</det>" runs from the first item to the last </det> and removes all three
  // items at once.
  const auto without = [&](const char* pattern) {
    return QString(good).remove(QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::DotMatchesEverythingOption));
  };
  // Works on a copy and replaces every occurrence. A pattern the fixture lacks would leave the
  // good document untouched, and the case would then fail as "read".
  const auto with = [&](const QString& from, const QString& to) { return QString(good).replace(from, to); };
  // Index 43 is the last of the 44 digits, the check digit. Weighting the other 43 by 2 to 9 from
  // the right gives 710; 710 modulo 11 is 6, and 11 - 6 = 5, so a final 6 is wrong and the message
  // can name 5.
  const QString wrongDigit = QString(kAuthorisedKey).replace(43, 1, u'6');
  const QString totalTag = QStringLiteral("<vNF>9550.00</vNF>");
  // The declaration goes in front of the root and its entity is used inside infCpl. The expected
  // reason names the DTD itself, so refusal does not depend on how far the entity would expand.
  const QString entity = QStringLiteral("<!DOCTYPE nfeProc [<!ENTITY a \"%1\">]>").arg(QString(1000, u'a'));
  QString deep;
  // One hundred levels exceed the limit of 64 named in the message. The elements are closed again
  // below, so depth is the only thing wrong with them.
  for (int i = 0; i < 100; ++i)
    deep += QStringLiteral("<x>");
  for (int i = 0; i < 100; ++i)
    deep += QStringLiteral("</x>");
  struct Case {
    const char* what;
    QString text;
    const char* reason;
  };
  // The number cases are spellings that a general floating-point parser may accept, such as NaN,
  // 1e309 or 0x1F, while the reader admits plain decimals with a dot. The 309 nines are plain
  // digits but exceed the largest double, about 1.8e308, and the message quotes them cut short.
  // The oversized document is padded with blanks to one byte past 8388608, counting each fixture
  // character as one byte, so an accented letter in the fixture would change the expected 8388609.
  const Case cases[] = {
      {"an item after infNFe", with(QStringLiteral("</infNFe>"), QStringLiteral("</infNFe><det nItem=\"9\"><prod><cProd>X</cProd></prod></det>")),
       "o grupo det está fora do grupo infNFe"},
      {"the invoice inside an item", QStringLiteral("<det>") + body + QStringLiteral("</det>"), "o grupo det está fora do grupo infNFe"},
      {"an NFe inside an item", with(QStringLiteral("<det nItem=\"1\">"), QStringLiteral("<det nItem=\"1\">") + nfeOnly),
       "o grupo NFe está dentro do grupo det"},
      {"a line break after the key", with(QStringLiteral("Id=\"NFe") + kAuthorisedKey + u'"', QStringLiteral("Id=\"NFe") + kAuthorisedKey + QStringLiteral("&#10;\"")),
       "a NF-e não traz uma chave de acesso de 44 dígitos no atributo Id do grupo infNFe"},
      {"a wrong check digit", QString(good).replace(kAuthorisedKey, wrongDigit),
       "a chave de acesso 35240341726893000134550010000012341482736196 tem o dígito verificador errado (o certo é 5)"},
      {"the protocol of another key", with(QStringLiteral("<chNFe>") + kAuthorisedKey, QStringLiteral("<chNFe>") + kUnwrappedKey),
       "o protocolo de autorização é da chave 35240341726893000134550010000012401905173625"},
      {"two NFe side by side", nfeOnly + nfeOnly, "o documento traz mais de uma NF-e"},
      {"no emitter", without("<emit>.*</emit>"), "a NF-e não traz o grupo emit (emitente)"},
      {"no recipient", without("<dest>.*</dest>"), "a NF-e não traz o grupo dest (destinatário)"},
      {"no items", without("<det nItem.*</det>"), "a NF-e não traz o grupo det (itens)"},
      {"no totals", without("<total>.*</total>"), "a NF-e não traz o grupo total (totais)"},
      {"no protocol", without("<protNFe.*</protNFe>"), "a NF-e não traz o protocolo de autorização de uso (protNFe)"},
      {"a form of emission of no NF-e", with(QStringLiteral("<tpEmis>1</tpEmis>"), QStringLiteral("<tpEmis>9</tpEmis>")),
       "o campo tpEmis não traz uma forma de emissão da NF-e: \"9\""},
      {"NaN", with(totalTag, QStringLiteral("<vNF>NaN</vNF>")), "o campo vNF não traz um número da NF-e: \"NaN\""},
      {"1e309", with(totalTag, QStringLiteral("<vNF>1e309</vNF>")), "o campo vNF não traz um número da NF-e: \"1e309\""},
      {"-inf", with(totalTag, QStringLiteral("<vNF>-inf</vNF>")), "o campo vNF não traz um número da NF-e: \"-inf\""},
      {"hexadecimal", with(totalTag, QStringLiteral("<vNF>0x1F</vNF>")), "o campo vNF não traz um número da NF-e: \"0x1F\""},
      {"decimal comma", with(QStringLiteral("<qCom>20.0000</qCom>"), QStringLiteral("<qCom>1,5</qCom>")),
       "o campo qCom do item 2 não traz um número da NF-e: \"1,5\""},
      {"309 digits", with(totalTag, QStringLiteral("<vNF>%1.00</vNF>").arg(QString(309, u'9'))),
       "o campo vNF não traz um número da NF-e: \"9999999999999999999999999999999999999999...\""},
      {"an entity", QString(good).insert(good.indexOf(QStringLiteral("<nfeProc")), entity).replace(QStringLiteral("<infCpl>"), QStringLiteral("<infCpl>&a;")),
       "o documento traz uma DTD (<!DOCTYPE), que a NF-e não admite"},
      {"nested past any NF-e", good + deep, "o documento aninha mais de 64 níveis de elementos"},
      {"too large", good + QString(int(kMaxDocumentBytes - good.size() + 1), u' '),
       "o documento tem 8388609 bytes, acima do limite de 8388608 bytes"},
  };
  for (const Case& c : cases) {
    try {
      readInvoice(c.text);
      ADD_FAILURE() << c.what << ": read";
    } catch (const NfeReadError& e) {
      // The reason has to match as well as the type. Several of these edits could be refused for
      // more than one cause, and this pins the one that is reported.
      EXPECT_TRUE(e.reason.startsWith(QString::fromUtf8(c.reason))) << c.what << ": " << e.text().toStdString();
    }
  }
}

// What is not the invoice's own is left unread: a cancellation's answer that holds another
// invoice, elements after the invoice; a document in the encoding it declares.
TEST(NfeDocument, OnlyTheInvoicesOwnElementsAreReadInTheEncodingItDeclares) {
  const QString good = danfeFixture(QStringLiteral("nfe_autorizada.xml"));
  QString cancellation = danfeFixture(QStringLiteral("cancelamento.xml"));
  // Plants a second infNFe, with its own key and emitter, inside the cancellation's answer. A
  // reader that took any infNFe it met would return OUTRA as the emitter.
  cancellation.replace(QStringLiteral("</infEvento>\n  </retEvento>"),
                       QStringLiteral("</infEvento><NFe><infNFe Id=\"NFe%1\"><emit><xNome>OUTRA</xNome></emit></infNFe></NFe>"
                                      "\n  </retEvento>")
                           .arg(kUnwrappedKey));
  // The replacement depends on the fixture's exact line break and indentation. If they changed,
  // nothing would be planted and the checks below would pass without testing anything.
  ASSERT_TRUE(cancellation.contains(QStringLiteral("OUTRA")));
  QString trailing;
  for (int i = 0; i < 1000; ++i)
    trailing += QStringLiteral("<x>1</x>");
  // The thousand extra elements follow the closing </nfeProc>, where a strict XML reader would
  // report content after the root.
  const NfeInvoice nfe = readInvoice(invoiceWorkText(good, cancellation, true) + trailing);
  EXPECT_EQ(nfe.key, kAuthorisedKey);
  EXPECT_EQ(nfe.emitter.name, QStringLiteral("NUTRIVALE RACOES E SUPLEMENTOS LTDA"));
  EXPECT_EQ(nfe.cancellationProtocol, QStringLiteral("135240000654321"));
  EXPECT_EQ(nfe.items.size(), 3u);

  // Both edits are needed: the declaration picks the encoding, and Ê is a character that
  // ISO-8859-1 and UTF-8 store differently.
  QString latin = good;
  latin.replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"ISO-8859-1\""))
      .replace(QStringLiteral("ZONA RURAL"), QStringLiteral("CÊNTRO"));
  const QByteArray bytes = encodeDocument(latin);
  // In ISO-8859-1 Ê is the single byte CA; UTF-8 would give C3 8A. The escape stops by itself
  // before the N, which is not a hexadecimal digit.
  EXPECT_TRUE(bytes.contains("C\xCANTRO"));
  EXPECT_EQ(readInvoice(decodeDocument(bytes)).recipient.district, QStringLiteral("CÊNTRO"));
  EXPECT_EQ(encodeDocument(good), good.toUtf8());
  EXPECT_EQ(decodeDocument(good.toUtf8()), good);
  try {
    // Without a declared encoding XML means UTF-8. There CA opens a two-byte sequence, and the N
    // after it is no continuation byte, so decoding has to throw instead of putting in a
    // replacement character.
    decodeDocument(QByteArray("<?xml version=\"1.0\"?><NFe>C\xCANTRO</NFe>"));
    ADD_FAILURE() << "Latin-1 read as UTF-8";
  } catch (const NfeReadError& e) {
    EXPECT_EQ(e.reason, QStringLiteral("o texto não está na codificação UTF-8 que o documento declara"));
  }
}

TEST(NfeFormat, MasksAndNumbers) {
  struct Case {
    QString shown, expected;
  };
  // Masks go by length: 14 digits take the CNPJ form and 11 the CPF form, while text that fits no
  // form passes through unchanged. amount prints a fixed number of decimals, so 45.5000000000
  // gives 45,50. amountUpTo rounds to its limit and then drops trailing zeros down to two
  // decimals: 1.23456 gives 1,2346, 76.5500 gives 76,55 and 1200 gives 1.200,00. An empty amount
  // stays empty and does not become 0,00.
  const Case cases[] = {
      {accessKeyGroups(kAuthorisedKey), QStringLiteral("3524 0341 7268 9300 0134 5500 1000 0012 3414 8273 6195")},
      {cnpjCpfMask(QStringLiteral("41726893000134")), QStringLiteral("41.726.893/0001-34")},
      {cnpjCpfMask(QStringLiteral("31827456035")), QStringLiteral("318.274.560-35")},
      {cnpjCpfMask(QStringLiteral("EX123")), QStringLiteral("EX123")},
      {cepMask(QStringLiteral("14078550")), QStringLiteral("14078-550")},
      {cepMask(QStringLiteral("1407")), QStringLiteral("1407")},
      {phoneMask(QStringLiteral("1636250480")), QStringLiteral("(16) 3625-0480")},
      {phoneMask(QStringLiteral("16991234567")), QStringLiteral("(16) 99123-4567")},
      {phoneMask(QStringLiteral("36250480")), QStringLiteral("3625-0480")},
      {phoneMask(QStringLiteral("551636250480")), QStringLiteral("+55 (16) 3625-0480")},
      {phoneMask(QStringLiteral("16 3625")), QStringLiteral("16 3625")},
      {invoiceNumberText(QStringLiteral("1234")), QStringLiteral("000.001.234")},
      {seriesText(QStringLiteral("1")), QStringLiteral("001")},
      {amount(QStringLiteral("9550.00")), QStringLiteral("9.550,00")},
      {amount(QStringLiteral("45.5000000000")), QStringLiteral("45,50")},
      {amount(QStringLiteral("3675.250"), 3), QStringLiteral("3.675,250")},
      {amount(QStringLiteral("145"), 0), QStringLiteral("145")},
      {amount(QString()), QString()},
      {amountUpTo(QStringLiteral("76.5500"), 4), QStringLiteral("76,55")},
      {amountUpTo(QStringLiteral("5.4200000000"), 4), QStringLiteral("5,42")},
      {amountUpTo(QStringLiteral("0.0199"), 4), QStringLiteral("0,0199")},
      {amountUpTo(QStringLiteral("1.23456"), 4), QStringLiteral("1,2346")},
      {amountUpTo(QStringLiteral("1200"), 4), QStringLiteral("1.200,00")},
      {xmlDateTime(QStringLiteral("2024-03-15T10:21:05-03:00")), QStringLiteral("15/03/2024 10:21:05")},
      {xmlDate(QStringLiteral("2024-06-13")), QStringLiteral("13/06/2024")},
      {xmlTime(QStringLiteral("2024-06-13")), QString()},
      {freightPayerText(QStringLiteral("0")), QStringLiteral("0-Por conta do Rem")},
      {freightPayerText(QStringLiteral("9")), QStringLiteral("9-Sem Transporte")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.shown, c.expected);
}

// 44 digits take subset C throughout: start, 22 digit pairs, check character (11 modules
// each) and the 13-module stop.
TEST(Barcode, TheAccessKeyIsCode128InSubsetC) {
  const BarcodeBars key = code128(kAuthorisedKey);
  // The sum is 277. Encoding one digit per symbol would need 44 data symbols instead of 22 and
  // miss it widely.
  EXPECT_EQ(key.modules, 11 + 22 * 11 + 11 + 13);
  double dark = 0;
  for (const BarcodeBars::Bar& bar : key.bars) {
    EXPECT_GE(bar.left, 0);
    // Bar positions are floating-point, so the right edge may pass the total by a rounding error
    // but by nothing visible.
    EXPECT_LE(bar.left + bar.width, key.modules + 1e-6);
    dark += bar.width;
  }
  // A coarse check that bars are really drawn: more than 277 / 3, about 92 modules, must be dark.
  EXPECT_GT(dark, key.modules / 3.0);
  EXPECT_THROW(code128(QString()), AppError);
}

}  // namespace
