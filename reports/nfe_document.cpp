/*
 * Turns stored NF-e and event XML into plain records whose values stay text as written. walk
 * streams the document and reports each element's start and each leaf's text with its position;
 * readInvoice and readEvent supply the callbacks, which choose a field by the element's name and
 * its ancestors and ignore whatever they do not know. Starts create list entries, leaves fill
 * them. invoiceWorkText runs before readInvoice and merges a cancellation's answer into the text.
 * Malformed text or a missing main group ends in an NfeReadError.
 */
#include "reports/nfe_document.h"

#include "shared/core/text.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <functional>
#include <map>

namespace {

const QString kNoDocument = QStringLiteral("não há documento");

// Where a leaf element stands: its own name and its ancestors' local names, nearest last.
struct Place {
  // Refers to walk's own list, which changes with every element, so a Place is valid only during
  // the callback that receives it.
  const QStringList& path;
  const QString& name() const { return path.last(); }
  // Without such an ancestor the result is empty, which matches no element name in the
  // comparisons.
  QString parent() const { return path.size() > 1 ? path.at(path.size() - 2) : QString(); }
  QString grandParent() const { return path.size() > 2 ? path.at(path.size() - 3) : QString(); }
  // For NFe, infNFe, det the search starts at index 1, so det is not taken as its own ancestor.
  bool within(const QString& ancestor) const { return path.lastIndexOf(ancestor, path.size() - 2) >= 0; }
};

struct Handlers {
  // Called for every element as it opens, before anything inside it is reported.
  std::function<void(const Place&, const QXmlStreamAttributes&)> start;
  // Called on closing, and only for elements that hold no other element; the text arrives trimmed
  // and may be empty.
  std::function<void(const Place&, const QString& text)> leaf;
};

// A suite's stored NF-e may hold its parts side by side (an NFe followed by its protNFe,
// or an appended retEvento), so every top-level element is read in turn, each by a reader
// of its own; names are compared without their namespace.
void walk(const QString& text, const Handlers& handlers) {
  // Position in the whole text where the next top-level element is looked for.
  qsizetype offset = 0;
  bool anyRoot = false;
  while (true) {
    const QStringView rest = QStringView(text).mid(offset);
    if (rest.trimmed().isEmpty())
      break;
    // The cancellation append closes an nfeProc even when the stored text had none.
    if (anyRoot && rest.trimmed().compare(u"</nfeProc>", Qt::CaseInsensitive) == 0)
      break;
    // The reader treats anything after its root element as an error, so each pass gets a new one
    // over the remaining text only.
    QXmlStreamReader xml(rest.toString());
    QStringList path;
    QString leafText;
    bool leaf = false;  // no element started inside the one open last
    bool rootDone = false;
    while (!rootDone && !xml.atEnd()) {
      switch (xml.readNext()) {
      case QXmlStreamReader::StartElement:
        path << xml.name().toString();
        // Drops the blanks or line breaks gathered in the parent before this element opened.
        leafText.clear();
        leaf = true;
        handlers.start(Place{path}, xml.attributes());
        break;
      case QXmlStreamReader::Characters:
        // One value can arrive in several pieces, for instance around a CDATA section, so they are
        // joined.
        leafText += xml.text();
        break;
      case QXmlStreamReader::EndElement:
        // Clearing the flag after the first close keeps parents from being reported:
        // <a><b>1</b></a> gives a leaf for b and none for a.
        if (leaf)
          handlers.leaf(Place{path}, leafText.trimmed());
        leaf = false;
        path.removeLast();
        // The loop stops as soon as the root closes, before the reader meets what follows it.
        rootDone = path.isEmpty();
        break;
      default:
        break;
      }
    }
    if (xml.hasError() || !rootDone) {
      const qint64 linesBefore = text.left(offset).count(u'\n');
      const bool truncated = xml.error() == QXmlStreamReader::PrematureEndOfDocumentError || !xml.hasError();
      throw NfeReadError(truncated ? QStringLiteral("o documento termina antes de fechar seus elementos")
                                   : QStringLiteral("o texto não é um XML bem formado (%1)").arg(xml.errorString()),
                         linesBefore + xml.lineNumber(), xml.columnNumber());
    }
    // Moves past the element just closed, so the next pass begins right after its end tag.
    offset += xml.characterOffset();
    anyRoot = true;
  }
  if (!anyRoot)
    throw NfeReadError(kNoDocument, 0, 0);
}

// Serves emitter, recipient and carrier, and both the party's own group and its address group.
// CNPJ, CPF and idEstrangeiro share one field, as do xLgr and xEnder, so whichever is present
// fills it and a later one overwrites an earlier one.
void setParty(NfeParty& party, const QString& name, const QString& text) {
  static const std::map<QString, QString NfeParty::*> fields = {
      {QStringLiteral("CNPJ"), &NfeParty::cnpjCpf},     {QStringLiteral("CPF"), &NfeParty::cnpjCpf},
      {QStringLiteral("idEstrangeiro"), &NfeParty::cnpjCpf}, {QStringLiteral("xNome"), &NfeParty::name},
      {QStringLiteral("xFant"), &NfeParty::fantasy},    {QStringLiteral("IE"), &NfeParty::ie},
      {QStringLiteral("IEST"), &NfeParty::iest},        {QStringLiteral("email"), &NfeParty::email},
      {QStringLiteral("xLgr"), &NfeParty::street},      {QStringLiteral("nro"), &NfeParty::number},
      {QStringLiteral("xCpl"), &NfeParty::complement},  {QStringLiteral("xBairro"), &NfeParty::district},
      {QStringLiteral("xMun"), &NfeParty::city},        {QStringLiteral("UF"), &NfeParty::uf},
      {QStringLiteral("CEP"), &NfeParty::cep},          {QStringLiteral("fone"), &NfeParty::phone},
      {QStringLiteral("xEnder"), &NfeParty::street}};
  const auto field = fields.find(name);
  if (field != fields.end())
    party.*(field->second) = text;
}

template <class Record>
void setField(Record& record, const std::map<QString, QString Record::*>& fields, const QString& name, const QString& text) {
  // A name missing from the map leaves the record as it is, so new or unused elements do no harm.
  // A repeated element overwrites the earlier value.
  const auto field = fields.find(name);
  if (field != fields.end())
    record.*(field->second) = text;
}

// Takes any leaf inside a det group. Items reach their fields by parent, since the same tag can
// occur under several taxes: vBC, for one, is read only beneath ICMS.
void readItemLeaf(NfeItem& item, const Place& at, const QString& text) {
  static const std::map<QString, QString NfeItem::*> product = {
      {QStringLiteral("cProd"), &NfeItem::code},  {QStringLiteral("xProd"), &NfeItem::description},
      {QStringLiteral("NCM"), &NfeItem::ncm},     {QStringLiteral("CFOP"), &NfeItem::cfop},
      {QStringLiteral("uCom"), &NfeItem::unit},   {QStringLiteral("qCom"), &NfeItem::quantity},
      {QStringLiteral("vUnCom"), &NfeItem::unitValue}, {QStringLiteral("vProd"), &NfeItem::total}};
  static const std::map<QString, QString NfeItem::*> icms = {{QStringLiteral("vBC"), &NfeItem::icmsBase},
                                                             {QStringLiteral("vICMS"), &NfeItem::icmsValue},
                                                             {QStringLiteral("pICMS"), &NfeItem::icmsRate}};
  const QString& name = at.name();
  // The group between ICMS and its values is named after the tax situation, such as ICMS00 or
  // ICMSSN102, so the grandparent is tested instead. Because orig is put in front and the code
  // behind, origin 0 with CST 60 gives 060 in either order of arrival.
  if (at.parent() == QStringLiteral("prod"))
    setField(item, product, name, text);
  else if (at.grandParent() == QStringLiteral("ICMS")) {
    // The origin comes first, then the tax situation (CST) or the simple-regime code (CSOSN).
    if (name == QStringLiteral("orig"))
      item.cst = text + item.cst;
    else if (name == QStringLiteral("CST") || name == QStringLiteral("CSOSN"))
      item.cst += text;
    else
      setField(item, icms, name, text);
  } else if (at.parent() == QStringLiteral("IPITrib")) {
    if (name == QStringLiteral("vIPI"))
      item.ipiValue = text;
    else if (name == QStringLiteral("pIPI"))
      item.ipiRate = text;
  } else if (at.parent() == QStringLiteral("det") && name == QStringLiteral("infAdProd"))
    item.additional = text;
}

// Sends a leaf to its field by the group it stands in. The authorisation and the event answer are
// handled first and return, because they lie outside infNFe and would be dropped by the test for
// it further down.
void readInvoiceLeaf(NfeInvoice& nfe, const Place& at, const QString& text) {
  static const std::map<QString, QString NfeInvoice::*> ide = {
      {QStringLiteral("mod"), &NfeInvoice::model},     {QStringLiteral("nNF"), &NfeInvoice::number},
      {QStringLiteral("serie"), &NfeInvoice::series},  {QStringLiteral("natOp"), &NfeInvoice::nature},
      {QStringLiteral("dhEmi"), &NfeInvoice::issued},  {QStringLiteral("dEmi"), &NfeInvoice::issued},
      {QStringLiteral("dhSaiEnt"), &NfeInvoice::leftAt}, {QStringLiteral("dSaiEnt"), &NfeInvoice::leftAt},
      {QStringLiteral("tpNF"), &NfeInvoice::direction}, {QStringLiteral("tpAmb"), &NfeInvoice::environment}};
  static const std::map<QString, QString NfeTotals::*> totals = {
      {QStringLiteral("vBC"), &NfeTotals::icmsBase},   {QStringLiteral("vICMS"), &NfeTotals::icms},
      {QStringLiteral("vBCST"), &NfeTotals::stBase},   {QStringLiteral("vST"), &NfeTotals::st},
      {QStringLiteral("vProd"), &NfeTotals::products}, {QStringLiteral("vFrete"), &NfeTotals::freight},
      {QStringLiteral("vSeg"), &NfeTotals::insurance}, {QStringLiteral("vDesc"), &NfeTotals::discount},
      {QStringLiteral("vOutro"), &NfeTotals::other},   {QStringLiteral("vIPI"), &NfeTotals::ipi},
      {QStringLiteral("vNF"), &NfeTotals::invoice},    {QStringLiteral("vTotTrib"), &NfeTotals::taxes}};
  static const std::map<QString, QString NfeVolume::*> volume = {
      {QStringLiteral("qVol"), &NfeVolume::quantity}, {QStringLiteral("esp"), &NfeVolume::species},
      {QStringLiteral("marca"), &NfeVolume::brand},   {QStringLiteral("nVol"), &NfeVolume::numbering},
      {QStringLiteral("pesoL"), &NfeVolume::netWeight}, {QStringLiteral("pesoB"), &NfeVolume::grossWeight}};
  static const std::map<QString, QString NfeInstalment::*> instalment = {{QStringLiteral("nDup"), &NfeInstalment::number},
                                                                         {QStringLiteral("dVenc"), &NfeInstalment::due},
                                                                         {QStringLiteral("vDup"), &NfeInstalment::value}};
  // vDesc occurs here and in the totals with a different target, so each group has its own map.
  static const std::map<QString, QString NfeInvoice::*> bill = {
      {QStringLiteral("nFat"), &NfeInvoice::billNumber}, {QStringLiteral("vOrig"), &NfeInvoice::billOriginal},
      {QStringLiteral("vDesc"), &NfeInvoice::billDiscount}, {QStringLiteral("vLiq"), &NfeInvoice::billNet}};

  const QString& name = at.name();
  const QString parent = at.parent();
  // The key from the protocol is only a fallback: it is taken while none is set, and readInvoice
  // replaces it with the one in the invoice's Id when that is valid.
  if (parent == QStringLiteral("infProt")) {
    if (name == QStringLiteral("nProt"))
      nfe.protocol = text;
    else if (name == QStringLiteral("dhRecbto"))
      nfe.authorisedAt = text;
    else if (name == QStringLiteral("chNFe") && nfe.key.isEmpty())
      nfe.key = text;
    return;
  }
  // The answer names its protocol nProt as well. Testing for retEvento keeps it in the
  // cancellation fields and away from the invoice's own authorisation.
  if (at.within(QStringLiteral("retEvento"))) {
    if (name == QStringLiteral("nProt"))
      nfe.cancellationProtocol = text;
    else if (name == QStringLiteral("dhRegEvento"))
      nfe.cancelledAt = text;
    return;
  }
  // Leaves elsewhere, such as those of the signature, end here.
  if (!at.within(QStringLiteral("infNFe")))
    return;
  // The back() calls here and below need a non-empty list. readInvoice adds the entry when det,
  // vol or dup opens, which comes before any leaf inside it.
  if (at.within(QStringLiteral("det")))
    readItemLeaf(nfe.items.back(), at, text);
  else if (parent == QStringLiteral("ide"))
    setField(nfe, ide, name, text);
  else if (parent == QStringLiteral("emit") || parent == QStringLiteral("enderEmit"))
    setParty(nfe.emitter, name, text);
  else if (parent == QStringLiteral("dest") || parent == QStringLiteral("enderDest"))
    setParty(nfe.recipient, name, text);
  else if (parent == QStringLiteral("ICMSTot"))
    setField(nfe.totals, totals, name, text);
  else if (parent == QStringLiteral("transp") && name == QStringLiteral("modFrete"))
    nfe.freightPayer = text;
  else if (parent == QStringLiteral("transporta"))
    setParty(nfe.carrier, name, text);
  else if (parent == QStringLiteral("veicTransp")) {
    if (name == QStringLiteral("placa"))
      nfe.plate = text;
    else if (name == QStringLiteral("UF"))
      nfe.plateUf = text;
    else if (name == QStringLiteral("RNTC"))
      nfe.antt = text;
  } else if (parent == QStringLiteral("vol"))
    setField(nfe.volumes.back(), volume, name, text);
  else if (parent == QStringLiteral("fat"))
    setField(nfe, bill, name, text);
  else if (parent == QStringLiteral("dup"))
    setField(nfe.instalments.back(), instalment, name, text);
  else if (parent == QStringLiteral("infAdic")) {
    if (name == QStringLiteral("infAdFisco"))
      nfe.fiscoInfo = text;
    else if (name == QStringLiteral("infCpl"))
      nfe.complementaryInfo = text;
  }
}

// The pattern is anchored at both ends, so 43 or 45 digits fail, as does a key with blanks or
// punctuation inside.
bool isAccessKey(const QString& text) {
  static const QRegularExpression digits(QStringLiteral("^\\d{44}$"));
  return digits.match(text).hasMatch();
}

}  // namespace

// The position is appended only for a line above 0, as in "(linha 3, coluna 12)". Errors about the
// document as a whole pass 0 and show the reason alone.
NfeReadError::NfeReadError(const QString& reason, qint64 line, qint64 column)
    : AppError(line > 0 ? QStringLiteral("%1 (linha %2, coluna %3)").arg(reason).arg(line).arg(column) : reason),
      reason(reason), line(line), column(column) {}

QString invoiceWorkText(const QString& storedXml, const QString& cancellationXml, bool cancelled) {
  QString text = storedXml;
  // Restores a lost bracket: "</NFe<protNFe" becomes "</NFe><protNFe". Intact text does not
  // contain the pattern and stays unchanged.
  text.replace(QStringLiteral("</NFe<"), QStringLiteral("</NFe><"), Qt::CaseInsensitive);
  // The markers are not part of the answer, which is why the return puts them back around it.
  QString answer = textBetween(QStringLiteral("<retEvento"), QStringLiteral("</retEvento>"), 1, 0, cancellationXml);
  // Without the cancellation's answer the invoice stays whole; protcanc still marks it.
  if (!cancelled || answer.isEmpty())
    return text;
  // The closing tag is taken off so that the answer lands inside nfeProc, and it is added again
  // after it: <nfeProc>...</nfeProc> becomes <nfeProc>...<retEvento...></retEvento></nfeProc>.
  text.remove(QStringLiteral("</nfeProc>"));
  answer.replace(QStringLiteral("</tpEvento>"), QStringLiteral("</tpEvento><xEvento>Cancelamento homologado</xEvento>"));
  return text + QStringLiteral("<retEvento") + answer + QStringLiteral("</retEvento></nfeProc>");
}

// Either returns an invoice with a 44-digit key or throws. Lists hold one entry per det, vol and
// dup in document order; absent values stay as the record initialises them.
NfeInvoice readInvoice(const QString& xml) {
  NfeInvoice nfe;
  bool sawInvoice = false;
  QString id;
  walk(xml, {[&](const Place& at, const QXmlStreamAttributes& attributes) {
               const QString& name = at.name();
               // Must come before the test for being inside infNFe, which does not hold for infNFe
               // itself.
               if (name == QStringLiteral("infNFe")) {
                 sawInvoice = true;
                 id = attributes.value(QStringLiteral("Id")).toString();
               } else if (!at.within(QStringLiteral("infNFe")))
                 return;
               else if (name == QStringLiteral("det"))
                 nfe.items.emplace_back();
               else if (name == QStringLiteral("vol"))
                 nfe.volumes.emplace_back();
               else if (name == QStringLiteral("dup"))
                 nfe.instalments.emplace_back();
             },
             [&](const Place& at, const QString& text) { readInvoiceLeaf(nfe, at, text); }});
  // Well-formed XML of another kind passes through walk without complaint, so the group has to be
  // checked for here.
  if (!sawInvoice)
    throw NfeReadError(QStringLiteral("o documento não é uma NF-e (falta o grupo infNFe)"), 0, 0);
  // The key is the invoice's Id without its "NFe" prefix; the protocol repeats it.
  if (id.startsWith(QStringLiteral("NFe")) && isAccessKey(id.mid(3)))
    nfe.key = id.mid(3);
  // Fails only when neither the Id nor the protocol gave a valid key: a malformed Id still leaves
  // the protocol's chNFe in place.
  if (!isAccessKey(nfe.key))
    throw NfeReadError(QStringLiteral("a NF-e não traz uma chave de acesso de 44 dígitos"), 0, 0);
  return nfe;
}

// Reads both halves of an event, the request under evento and the answer under retEvento. Each has
// an infEvento group and they can repeat the same tags, so three maps are used and the ancestors
// decide which one applies.
NfeEvent readEvent(const QString& xml) {
  NfeEvent event;
  bool sawEvent = false;
  static const std::map<QString, QString NfeEvent::*> request = {
      {QStringLiteral("cOrgao"), &NfeEvent::organ},       {QStringLiteral("tpAmb"), &NfeEvent::environment},
      {QStringLiteral("CNPJ"), &NfeEvent::authorCnpjCpf}, {QStringLiteral("CPF"), &NfeEvent::authorCnpjCpf},
      {QStringLiteral("chNFe"), &NfeEvent::key},          {QStringLiteral("dhEvento"), &NfeEvent::issuedAt},
      {QStringLiteral("tpEvento"), &NfeEvent::type},      {QStringLiteral("nSeqEvento"), &NfeEvent::sequence},
      {QStringLiteral("verEvento"), &NfeEvent::version}};
  static const std::map<QString, QString NfeEvent::*> detail = {
      {QStringLiteral("descEvento"), &NfeEvent::description}, {QStringLiteral("xCorrecao"), &NfeEvent::correction},
      {QStringLiteral("xJust"), &NfeEvent::justification},     {QStringLiteral("xCondUso"), &NfeEvent::conditions}};
  static const std::map<QString, QString NfeEvent::*> answer = {
      {QStringLiteral("cStat"), &NfeEvent::status},   {QStringLiteral("xMotivo"), &NfeEvent::reason},
      {QStringLiteral("nProt"), &NfeEvent::protocol}, {QStringLiteral("dhRegEvento"), &NfeEvent::registeredAt}};
  walk(xml, {[&](const Place& at, const QXmlStreamAttributes&) {
               // Only the request counts as an event: a text holding just a retEvento is refused
               // below.
               if (at.name() == QStringLiteral("infEvento") && at.parent() == QStringLiteral("evento"))
                 sawEvent = true;
             },
             [&](const Place& at, const QString& text) {
               // Tested first, so that nothing in the answer can overwrite a value of the request.
               if (at.within(QStringLiteral("retEvento"))) {
                 if (at.parent() == QStringLiteral("infEvento"))
                   setField(event, answer, at.name(), text);
               } else if (at.parent() == QStringLiteral("detEvento"))
                 setField(event, detail, at.name(), text);
               else if (at.parent() == QStringLiteral("infEvento") && at.grandParent() == QStringLiteral("evento"))
                 setField(event, request, at.name(), text);
             }});
  if (!sawEvent)
    throw NfeReadError(QStringLiteral("o documento não é um evento de NF-e (falta o grupo infEvento)"), 0, 0);
  return event;
}
