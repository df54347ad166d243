/*
 * Turns the text of stored NF-e invoices and events into plain records, and converts documents
 * between bytes and text. Reading goes through walk, which streams the text once and hands opened
 * elements and leaves to the two handlers of readInvoice or readEvent; these pick the target by
 * the element's ancestors and store the text through tables of leaf names and record members.
 * readInvoice checks the structure during the walk and the groups, key, emission and protocol
 * after it, so a record comes back only when all of that holds. Refusals leave as NfeReadError,
 * with line and column when walk itself raises them.
 */
#include "reports/nfe_document.h"

#include "shared/core/text.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace {

// An NF-e nests about ten levels; far deeper is no NF-e, and is refused before its path grows.
constexpr int kMaxDepth = 64;
// Holds the parts a stored NF-e may keep side by side (an NFe followed by its protNFe, an
// appended retEvento), so that they read in one pass as one document.
const QString kWrapper = QStringLiteral("quintora-partes");

// Where a leaf element stands: its own name and its ancestors' local names, nearest last.
struct Place {
  // A reference to the path walk is still changing, so a Place is good only during the handler
  // call it was made for; copy the names to keep them.
  const QStringList& path;
  const QString& name() const { return path.last(); }
  QString parent() const { return path.size() > 1 ? path.at(path.size() - 2) : QString(); }
  QString grandParent() const { return path.size() > 2 ? path.at(path.size() - 3) : QString(); }
  bool within(const QString& ancestor) const { return path.lastIndexOf(ancestor, path.size() - 2) >= 0; }
  bool topLevel() const { return path.size() == 1; }
};

// What walk calls back. Start runs when an element opens, before its children, so a handler can
// create the record that the leaves below will fill. Leaf runs when an element without child
// elements closes, with its trimmed text, which is empty for an empty element. Either may throw,
// which ends the walk.
struct Handlers {
  std::function<void(const Place&, const QXmlStreamAttributes&)> start;
  std::function<void(const Place&, const QString& text)> leaf;
};

// The XML declaration at the start, "<?xml ... ?>"; empty when there is none.
QStringView declarationOf(QStringView text) {
  // The match is at the very first character, so a caller must have dropped a byte order mark
  // before.
  if (!text.startsWith(u"<?xml"))
    return {};
  // A declaration that is never closed counts as none and stays in the content, where the XML
  // reader will judge it.
  const qsizetype end = text.indexOf(u"?>");
  return end < 0 ? QStringView() : text.left(end + 2);
}

// Finds the first encoding="..." in the given text, with single or double quotes:
// encoding="ISO-8859-1" gives ISO-8859-1. Without a match the result is empty, which callers take
// as nothing declared.
QString declaredEncoding(QStringView declaration) {
  static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
  return encoding.match(declaration).captured(1);
}

// The cancellation append closes an nfeProc even when the stored text had none.
QStringView withoutUnopenedNfeProcEnd(QStringView text) {
  // The opening may have a namespace prefix and must be followed by a blank, ">" or "/", so a
  // longer name that merely begins with nfeProc does not count.
  static const QRegularExpression opening(QStringLiteral("<([A-Za-z_][A-Za-z0-9_.-]*:)?nfeProc[\\s>/]"));
  const QStringView trimmed = text.trimmed();
  if (!trimmed.endsWith(u"</nfeProc>") || opening.match(text).hasMatch())
    return text;
  // "<NFe>...</NFe><retEvento>...</retEvento></nfeProc>" loses its last tag here. Left in, that
  // tag would close an element that never opened, and the reader would refuse the whole document.
  return text.left(text.lastIndexOf(u"</nfeProc>"));
}

// Reads the text in one pass and reports it to the handlers. It returns only when the text ran out
// with all its elements closed and at least one seen; otherwise it throws NfeReadError, by which
// time the handlers may already have filled part of their record.
void walk(const QString& text, const Handlers& handlers) {
  // The length counts UTF-16 units, not bytes. It is tested again here because the text may have
  // grown since it was stored, as when invoiceWorkText appends the cancellation.
  checkDocumentSize(text.size());
  QStringView body(text);
  if (body.startsWith(QChar(0xFEFF)))
    body = body.mid(1);
  const QStringView declaration = declarationOf(body);
  const QStringView content = withoutUnopenedNfeProcEnd(body.mid(declaration.size()));
  if (content.trimmed().isEmpty())
    throw NfeReadError(QStringLiteral("não há documento"), 0, 0);
  // The declaration gives way to blanks that keep its line breaks, so lines count as in the
  // stored text; only the first line's columns move by the wrapper's start tag.
  const QString open = u'<' + kWrapper + u'>';
  // XML allows a declaration only at the very start, so behind the wrapper's tag it has to be
  // blanked. The wrapper is opened but never closed, which decides how a good document ends below.
  QString wrapped;
  wrapped.reserve(open.size() + declaration.size() + content.size());
  wrapped += open;
  for (QChar c : declaration)
    wrapped += c == u'\n' ? c : QChar(u' ');
  wrapped += content;

  QXmlStreamReader xml(wrapped);
  QStringList path;
  // Text gathered since the last element opened. Mixed text between child elements lands here too
  // but is never reported, because the parent is no longer a leaf when it closes.
  QString leafText;
  // In <ide><mod>55</mod></ide> the flag is set when mod opens, mod's end reports "55" and clears
  // it, and ide's end then finds it false and reports nothing.
  bool leaf = false;  // no element started inside the one open last
  bool wrapperOpen = false, anyRoot = false;
  const auto fail = [&](const QString& reason) {
    // The wrapper's start tag takes 17 characters of the first line, so a position in that line is
    // moved back by as many; later lines need no correction.
    const qint64 line = xml.lineNumber();
    throw NfeReadError(reason, line, xml.columnNumber() - (line == 1 ? open.size() : 0));
  };
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
    case QXmlStreamReader::StartElement:
      // The first element is the wrapper. It is kept out of the path, so the document's own roots
      // stand at depth 1 and the handlers never see it.
      if (!wrapperOpen) {
        wrapperOpen = true;
        break;
      }
      // Tested before the name is added: 64 levels are accepted and the 65th is refused.
      if (path.size() == kMaxDepth)
        fail(QStringLiteral("o documento aninha mais de %1 níveis de elementos").arg(kMaxDepth));
      path << xml.name().toString();
      anyRoot = true;
      leafText.clear();
      leaf = true;
      handlers.start(Place{path}, xml.attributes());
      break;
    case QXmlStreamReader::Characters:
      // The reader may deliver one element's text in several pieces, so they are joined rather
      // than assigned. Outside the elements blanks are accepted, such as a line break between an
      // NFe and its protNFe, and other text is refused.
      if (!path.isEmpty())
        leafText += xml.text();
      else if (!xml.isWhitespace())
        fail(QStringLiteral("o texto não é um XML bem formado (texto fora dos elementos)"));
      break;
    case QXmlStreamReader::DTD:
      // An NF-e has no DTD: its entities are refused whole, however small they expand.
      fail(QStringLiteral("o documento traz uma DTD (<!DOCTYPE), que a NF-e não admite"));
      break;
    case QXmlStreamReader::EndElement:
      // With the path empty, the only element left to close is the wrapper, so the content itself
      // carried the wrapper's end tag.
      if (path.isEmpty())
        fail(QStringLiteral("o texto não é um XML bem formado (um elemento fecha sem ter aberto)"));
      if (leaf)
        handlers.leaf(Place{path}, leafText.trimmed());
      leaf = false;
      path.removeLast();
      break;
    default:
      break;
    }
  }
  // This is how a good document ends: the unclosed wrapper makes the reader report a premature end
  // although nothing of the document is still open. Closing the wrapper would turn this success
  // into an ordinary end and send good documents to the refusals below.
  if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && path.isEmpty()) {
    if (anyRoot)
      return;
    // Content made of comments alone gets this far without having opened an element.
    fail(QStringLiteral("o texto não é um XML bem formado (não traz nenhum elemento)"));
  }
  if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
    fail(QStringLiteral("o documento termina antes de fechar seus elementos"));
  // Inside the wrapper a DOCTYPE is a syntax error to the reader, so the text is searched for it
  // to give the reason by name instead of the reader's general message.
  if (content.contains(u"<!DOCTYPE"))
    fail(QStringLiteral("o documento traz uma DTD (<!DOCTYPE), que a NF-e não admite"));
  fail(QStringLiteral("o texto não é um XML bem formado (%1)").arg(xml.errorString()));
}

NfeReadError refusal(const QString& reason) { return NfeReadError(reason, 0, 0); }

// Stores one leaf of a party; names not in the table are ignored. One table serves emitter,
// recipient and carrier, so several names share a member: CNPJ, CPF and idEstrangeiro fill
// cnpjCpf, and xLgr and xEnder both fill street. If two of them occur, the later one stays.
void setParty(NfeParty& party, const QString& name, const QString& text) {
  static const std::map<QString, QString NfeParty::*> fields = {
      {QStringLiteral("CNPJ"), &NfeParty::cnpjCpf},     {QStringLiteral("CPF"), &NfeParty::cnpjCpf},
      {QStringLiteral("idEstrangeiro"), &NfeParty::cnpjCpf}, {QStringLiteral("xNome"), &NfeParty::name},
      {QStringLiteral("xFant"), &NfeParty::fantasy},    {QStringLiteral("IE"), &NfeParty::ie},
      {QStringLiteral("IEST"), &NfeParty::iest},        {QStringLiteral("IM"), &NfeParty::im},
      {QStringLiteral("email"), &NfeParty::email},      {QStringLiteral("xLgr"), &NfeParty::street},
      {QStringLiteral("nro"), &NfeParty::number},       {QStringLiteral("xCpl"), &NfeParty::complement},
      {QStringLiteral("xBairro"), &NfeParty::district}, {QStringLiteral("xMun"), &NfeParty::city},
      {QStringLiteral("UF"), &NfeParty::uf},            {QStringLiteral("CEP"), &NfeParty::cep},
      {QStringLiteral("fone"), &NfeParty::phone},       {QStringLiteral("xEnder"), &NfeParty::street}};
  const auto field = fields.find(name);
  if (field != fields.end())
    party.*(field->second) = text;
}

// Leaf name to the member of Record that takes its text. Adding a plain field to a reader means
// adding a line to the right table.
template <class Record>
using Fields = std::map<QString, QString Record::*>;

// Stores the text as it stands, unchecked. A name outside the table is skipped, which lets a
// caller offer the same leaf to two tables in turn.
template <class Record>
void setField(Record& record, const Fields<Record>& fields, const QString& name, const QString& text) {
  const auto field = fields.find(name);
  if (field != fields.end())
    record.*(field->second) = text;
}

// The NF-e writes a figure as digits with a decimal point, no more integer digits than its
// type holds (13 for values unless named here) and at most ten decimals; anything else
// ("NaN", "1e309", "1,5") would print as something other than a figure.
void checkFigure(const QString& name, const QString& text, int item) {
  // Limits on the digits before the point. A qCom of "123456789012.5" has 12 of them against 11
  // and is refused, while a vProd of "1500.00" has 4 against the usual 13 and passes. The pattern
  // has no sign, so a negative number is refused as well.
  static const std::map<QString, int> integerDigits = {
      {QStringLiteral("qCom"), 11},  {QStringLiteral("vUnCom"), 11}, {QStringLiteral("pICMS"), 3},
      {QStringLiteral("pIPI"), 3},   {QStringLiteral("pesoL"), 12},  {QStringLiteral("pesoB"), 12},
      {QStringLiteral("qVol"), 15}};
  static const QRegularExpression figure(QStringLiteral("^([0-9]+)(\\.[0-9]{1,10})?\\z"));
  // An empty figure is accepted and stays empty in the record, so whoever prints it must cope with
  // empty text.
  if (text.isEmpty())
    return;
  const QRegularExpressionMatch m = figure.match(text);
  const auto digits = integerDigits.find(name);
  if (m.hasMatch() && m.capturedLength(1) <= (digits == integerDigits.end() ? 13 : digits->second))
    return;
  // Item 0 stands for a figure outside the items; a positive number names the item in the message.
  // The text shown is cut to 40 characters to keep the message readable.
  const QString where = item > 0 ? QStringLiteral(" do item %1").arg(item) : QString();
  const QString shown = text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
  throw refusal(QStringLiteral("o campo %1%2 não traz um número da NF-e: \"%3\"").arg(name, where, shown));
}

// Like setField, but the text is checked before it is stored, so the member never takes a
// malformed figure. Names outside the table are neither checked nor stored.
template <class Record>
void setFigure(Record& record, const Fields<Record>& fields, const QString& name, const QString& text, int item = 0) {
  const auto field = fields.find(name);
  if (field == fields.end())
    return;
  checkFigure(name, text, item);
  record.*(field->second) = text;
}

// Stores one leaf found inside a det into its item. The number is used only to name the item when
// a figure is refused.
void readItemLeaf(NfeItem& item, int number, const Place& at, const QString& text) {
  static const Fields<NfeItem> product = {{QStringLiteral("cProd"), &NfeItem::code},
                                          {QStringLiteral("xProd"), &NfeItem::description},
                                          {QStringLiteral("NCM"), &NfeItem::ncm},
                                          {QStringLiteral("CFOP"), &NfeItem::cfop},
                                          {QStringLiteral("uCom"), &NfeItem::unit}};
  static const Fields<NfeItem> productFigures = {{QStringLiteral("qCom"), &NfeItem::quantity},
                                                 {QStringLiteral("vUnCom"), &NfeItem::unitValue},
                                                 {QStringLiteral("vProd"), &NfeItem::total}};
  static const Fields<NfeItem> icms = {{QStringLiteral("vBC"), &NfeItem::icmsBase},
                                       {QStringLiteral("vICMS"), &NfeItem::icmsValue},
                                       {QStringLiteral("pICMS"), &NfeItem::icmsRate}};
  // Read from IPITrib only; a vBC in that group is not in this table and is skipped, so it cannot
  // overwrite the ICMS base.
  static const Fields<NfeItem> ipi = {{QStringLiteral("vIPI"), &NfeItem::ipiValue},
                                      {QStringLiteral("pIPI"), &NfeItem::ipiRate}};
  const QString& name = at.name();
  // ICMS leaves are known by their grandparent because the group between, such as ICMS00 or
  // ICMSSN102, changes with the tax situation. There orig is put in front and CST or CSOSN behind,
  // so orig "0" and CST "60" give "060" in whichever order they arrive.
  if (at.parent() == QStringLiteral("prod")) {
    setField(item, product, name, text);
    setFigure(item, productFigures, name, text, number);
  } else if (at.grandParent() == QStringLiteral("ICMS")) {
    // The origin comes first, then the tax situation (CST) or the simple-regime code (CSOSN).
    if (name == QStringLiteral("orig"))
      item.cst = text + item.cst;
    else if (name == QStringLiteral("CST") || name == QStringLiteral("CSOSN"))
      item.cst += text;
    else
      setFigure(item, icms, name, text, number);
  } else if (at.parent() == QStringLiteral("IPITrib"))
    setFigure(item, ipi, name, text, number);
  else if (at.parent() == QStringLiteral("det") && name == QStringLiteral("infAdProd"))
    item.additional = text;
}

// Sends one leaf of infNFe to the part of the invoice its parent belongs to. The parent decides
// because names repeat: vBC is the ICMS base under ICMSTot but the service base under ISSQNtot,
// and vDesc is a total's discount or the bill's. Leaves of other parents are dropped.
void readInvoiceLeaf(NfeInvoice& nfe, const Place& at, const QString& text) {
  // The dated forms dhEmi and dEmi fill the same member, as do dhSaiEnt and dSaiEnt, so a reader
  // of the record must accept a value with or without a time.
  static const Fields<NfeInvoice> ide = {
      {QStringLiteral("mod"), &NfeInvoice::model},     {QStringLiteral("nNF"), &NfeInvoice::number},
      {QStringLiteral("serie"), &NfeInvoice::series},  {QStringLiteral("natOp"), &NfeInvoice::nature},
      {QStringLiteral("dhEmi"), &NfeInvoice::issued},  {QStringLiteral("dEmi"), &NfeInvoice::issued},
      {QStringLiteral("dhSaiEnt"), &NfeInvoice::leftAt}, {QStringLiteral("dSaiEnt"), &NfeInvoice::leftAt},
      {QStringLiteral("tpNF"), &NfeInvoice::direction}, {QStringLiteral("tpAmb"), &NfeInvoice::environment},
      {QStringLiteral("tpEmis"), &NfeInvoice::emission}, {QStringLiteral("dhCont"), &NfeInvoice::contingencyAt},
      {QStringLiteral("xJust"), &NfeInvoice::contingencyReason}};
  static const Fields<NfeTotals> totals = {
      {QStringLiteral("vBC"), &NfeTotals::icmsBase},   {QStringLiteral("vICMS"), &NfeTotals::icms},
      {QStringLiteral("vBCST"), &NfeTotals::stBase},   {QStringLiteral("vST"), &NfeTotals::st},
      {QStringLiteral("vProd"), &NfeTotals::products}, {QStringLiteral("vFrete"), &NfeTotals::freight},
      {QStringLiteral("vSeg"), &NfeTotals::insurance}, {QStringLiteral("vDesc"), &NfeTotals::discount},
      {QStringLiteral("vOutro"), &NfeTotals::other},   {QStringLiteral("vIPI"), &NfeTotals::ipi},
      {QStringLiteral("vNF"), &NfeTotals::invoice},    {QStringLiteral("vTotTrib"), &NfeTotals::taxes}};
  static const Fields<NfeServiceTotals> services = {{QStringLiteral("vServ"), &NfeServiceTotals::services},
                                                    {QStringLiteral("vBC"), &NfeServiceTotals::base},
                                                    {QStringLiteral("vISS"), &NfeServiceTotals::iss}};
  static const Fields<NfeVolume> volume = {{QStringLiteral("esp"), &NfeVolume::species},
                                           {QStringLiteral("marca"), &NfeVolume::brand},
                                           {QStringLiteral("nVol"), &NfeVolume::numbering}};
  static const Fields<NfeVolume> volumeFigures = {{QStringLiteral("qVol"), &NfeVolume::quantity},
                                                  {QStringLiteral("pesoL"), &NfeVolume::netWeight},
                                                  {QStringLiteral("pesoB"), &NfeVolume::grossWeight}};
  static const Fields<NfeInstalment> instalment = {{QStringLiteral("nDup"), &NfeInstalment::number},
                                                   {QStringLiteral("dVenc"), &NfeInstalment::due}};
  static const Fields<NfeInstalment> instalmentFigures = {{QStringLiteral("vDup"), &NfeInstalment::value}};
  static const Fields<NfeInvoice> bill = {{QStringLiteral("nFat"), &NfeInvoice::billNumber}};
  static const Fields<NfeInvoice> billFigures = {{QStringLiteral("vOrig"), &NfeInvoice::billOriginal},
                                                 {QStringLiteral("vDesc"), &NfeInvoice::billDiscount},
                                                 {QStringLiteral("vLiq"), &NfeInvoice::billNet}};

  const QString& name = at.name();
  const QString parent = at.parent();
  // Items are tested first, so nothing inside a det can reach the invoice's own fields. The start
  // handler added the item when its det opened, so back() exists and is the current one; its
  // number is its position counted from 1, not an attribute of the det.
  if (at.within(QStringLiteral("det")))
    readItemLeaf(nfe.items.back(), int(nfe.items.size()), at, text);
  else if (parent == QStringLiteral("ide"))
    setField(nfe, ide, name, text);
  else if (parent == QStringLiteral("emit") || parent == QStringLiteral("enderEmit"))
    setParty(nfe.emitter, name, text);
  else if (parent == QStringLiteral("dest") || parent == QStringLiteral("enderDest"))
    setParty(nfe.recipient, name, text);
  else if (parent == QStringLiteral("ICMSTot"))
    setFigure(nfe.totals, totals, name, text);
  else if (parent == QStringLiteral("ISSQNtot"))
    setFigure(nfe.serviceTotals, services, name, text);
  else if (parent == QStringLiteral("transp") && name == QStringLiteral("modFrete"))
    nfe.freightPayer = text;
  else if (parent == QStringLiteral("transporta"))
    setParty(nfe.carrier, name, text);
  else if (parent == QStringLiteral("veicTransp")) {
    // This UF belongs to the vehicle's plate and is kept apart from the carrier's own, which comes
    // from transporta.
    if (name == QStringLiteral("placa"))
      nfe.plate = text;
    else if (name == QStringLiteral("UF"))
      nfe.plateUf = text;
    else if (name == QStringLiteral("RNTC"))
      nfe.antt = text;
  } else if (parent == QStringLiteral("vol") && !nfe.volumes.empty()) {
    // The start handler adds a volume only for a vol directly under transp, and an instalment only
    // for a dup directly under cobr. The emptiness tests keep back() from being called on an empty
    // list when such a name stands elsewhere.
    setField(nfe.volumes.back(), volume, name, text);
    setFigure(nfe.volumes.back(), volumeFigures, name, text);
  } else if (parent == QStringLiteral("fat")) {
    setField(nfe, bill, name, text);
    setFigure(nfe, billFigures, name, text);
  } else if (parent == QStringLiteral("dup") && !nfe.instalments.empty()) {
    setField(nfe.instalments.back(), instalment, name, text);
    setFigure(nfe.instalments.back(), instalmentFigures, name, text);
  } else if (parent == QStringLiteral("infAdic")) {
    if (name == QStringLiteral("infAdFisco"))
      nfe.fiscoInfo = text;
    else if (name == QStringLiteral("infCpl"))
      nfe.complementaryInfo = text;
  }
}

// The groups of an NF-e's infNFe, each with what it holds; the first five every DANFE needs.
const std::pair<QString, QString> kInvoiceGroups[] = {
    {QStringLiteral("ide"), QStringLiteral("identificação")}, {QStringLiteral("emit"), QStringLiteral("emitente")},
    {QStringLiteral("dest"), QStringLiteral("destinatário")}, {QStringLiteral("det"), QStringLiteral("itens")},
    {QStringLiteral("total"), QStringLiteral("totais")},     {QStringLiteral("transp"), QStringLiteral("transporte")},
    {QStringLiteral("cobr"), QStringLiteral("cobrança")},    {QStringLiteral("infAdic"), QStringLiteral("dados adicionais")}};
// Counts from the start of kInvoiceGroups, so the order of that table matters: moving a group
// across the fifth place changes what readInvoice requires.
constexpr int kRequiredGroups = 5;

bool isInvoiceGroup(const QString& name) {
  return std::any_of(std::begin(kInvoiceGroups), std::end(kInvoiceGroups), [&](const auto& g) { return g.first == name; });
}

// Forms of emission whose DANFE may be printed before the authorisation: the security
// forms (2, 5) and the prior event (4).
bool printsBeforeAuthorisation(const QString& emission) {
  return emission == QStringLiteral("2") || emission == QStringLiteral("4") || emission == QStringLiteral("5");
}

// Checks the invoice's key and that the answers speak of the same invoice. The form of the Id
// comes first, because the steps after it index 44 digits of nfe.key, which readInvoice cut from
// that Id. An empty protocol or cancellation key means there was none to compare.
void checkKey(const NfeInvoice& nfe, const QString& id, const QString& protocolKey, const QString& cancellationKey) {
  static const QRegularExpression idForm(QStringLiteral("^NFe[0-9]{44}\\z"));
  if (!idForm.match(id).hasMatch())
    throw refusal(QStringLiteral("a NF-e não traz uma chave de acesso de 44 dígitos no atributo Id do grupo infNFe"));
  // The check digit is the 44th, at index 43, and is computed from the 43 before it.
  const int digit = nfeCheckDigit(QStringView(nfe.key).left(43));
  if (nfe.key.at(43).digitValue() != digit)
    throw refusal(QStringLiteral("a chave de acesso %1 tem o dígito verificador errado (o certo é %2)").arg(nfe.key).arg(digit));
  if (!protocolKey.isEmpty() && protocolKey != nfe.key)
    throw refusal(QStringLiteral("o protocolo de autorização é da chave %1, não da chave da NF-e %2").arg(protocolKey, nfe.key));
  if (!cancellationKey.isEmpty() && cancellationKey != nfe.key)
    throw refusal(QStringLiteral("o cancelamento é da chave %1, não da chave da NF-e %2").arg(cancellationKey, nfe.key));
}

}  // namespace

// The position goes into the message only when there is a line; the members keep the bare reason
// and the numbers for callers that want them apart.
NfeReadError::NfeReadError(const QString& reason, qint64 line, qint64 column)
    : AppError(line > 0 ? QStringLiteral("%1 (linha %2, coluna %3)").arg(reason).arg(line).arg(column) : reason),
      reason(reason), line(line), column(column) {}

void checkDocumentSize(qint64 bytes) {
  // A document of exactly the limit is accepted.
  if (bytes > kMaxDocumentBytes)
    throw NfeReadError(
        QStringLiteral("o documento tem %1 bytes, acima do limite de %2 bytes").arg(bytes).arg(kMaxDocumentBytes), 0, 0);
}

// Modulo 11 check digit, with weights 2 to 9 from the right and then 2 again from the ninth digit
// on. For "43": 3*2 + 4*3 = 18, 18 % 11 = 7, and the digit is 11 - 7 = 4. The characters must all
// be digits, since digitValue gives -1 for others.
int nfeCheckDigit(QStringView digits) {
  int sum = 0, weight = 2;
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    sum += digits.at(i).digitValue() * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  const int rest = sum % 11;
  // A rest of 0 or 1 would give 11 or 10, which do not fit in one digit, so both become 0.
  return rest < 2 ? 0 : 11 - rest;
}

// Bytes to text, throwing NfeReadError when the size, the encoding's name or the bytes themselves
// do not hold up, so no text with replaced characters is returned.
QString decodeDocument(const QByteArray& bytes) {
  checkDocumentSize(bytes.size());
  const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes);
  // Latin-1 gives a character for any byte, so the declaration can be read before the real
  // encoding is known. Only the first 200 bytes are looked at.
  const QString encoding = declaredEncoding(QString::fromLatin1(bytes.left(200)));
  // A UTF-16 or UTF-32 mark decides by itself, since the declaration cannot be matched in such
  // bytes, with zeros between the letters. Otherwise the declared encoding is used, and UTF-8 when
  // none is declared.
  QStringDecoder decoder = bom && *bom != QStringConverter::Utf8 ? QStringDecoder(*bom)
                           : encoding.isEmpty()                  ? QStringDecoder(QStringConverter::Utf8)
                                                                 : QStringDecoder(encoding.toLatin1().constData());
  if (!decoder.isValid())
    throw refusal(QStringLiteral("o documento declara a codificação %1, que não é conhecida").arg(encoding));
  // The conversion runs when the result is assigned to a QString. Holding it in an auto variable
  // would make hasError look before anything was decoded.
  QString text = decoder(bytes);
  if (decoder.hasError())
    throw refusal(QStringLiteral("o texto não está na codificação %1 que o documento declara")
                      .arg(encoding.isEmpty() ? QStringLiteral("UTF-8") : encoding));
  return text;
}

// Text to bytes in the declared encoding. It does not fail: with no declaration, an unknown
// encoding, or a character the encoding lacks, such as a euro sign under ISO-8859-1, the result is
// UTF-8.
QByteArray encodeDocument(const QString& text) {
  const QString encoding = declaredEncoding(declarationOf(text));
  if (!encoding.isEmpty()) {
    QStringEncoder encoder(encoding.toLatin1().constData());
    if (encoder.isValid()) {
      QByteArray bytes = encoder(text);
      if (!encoder.hasError())
        return bytes;
    }
  }
  return text.toUtf8();
}

// Builds the text that is read and saved for an invoice: the stored XML, with the cancellation's
// answer appended when the invoice is cancelled and there is one.
QString invoiceWorkText(const QString& storedXml, const QString& cancellationXml, bool cancelled) {
  QString text = storedXml;
  // Restores a missing ">" after the closing NFe tag: "</NFe<protNFe" becomes "</NFe><protNFe".
  // Without it the XML reader would refuse the document.
  text.replace(QStringLiteral("</NFe<"), QStringLiteral("</NFe><"), Qt::CaseInsensitive);
  QString answer = textBetween(QStringLiteral("<retEvento"), QStringLiteral("</retEvento>"), 1, 0, cancellationXml);
  // Without the cancellation's answer the invoice stays whole; protcanc still marks it.
  if (!cancelled || answer.isEmpty())
    return text;
  // The closing tag is taken off and written again after the answer, so the answer ends up inside
  // nfeProc. Where the stored text had no nfeProc, walk drops the added closing tag.
  text.remove(QStringLiteral("</nfeProc>"));
  answer.replace(QStringLiteral("</tpEvento>"), QStringLiteral("</tpEvento><xEvento>Cancelamento homologado</xEvento>"));
  // The opening marker has no ">", so attributes of the retEvento tag stay in the answer and come
  // back in place here.
  return text + QStringLiteral("<retEvento") + answer + QStringLiteral("</retEvento></nfeProc>");
}

// Reads an invoice and returns it only when it is one NF-e with its required groups, a valid key
// and, unless its form of emission excuses it, a protocol. Everything else throws NfeReadError.
NfeInvoice readInvoice(const QString& xml) {
  NfeInvoice nfe;
  int invoices = 0;
  bool sawInfNFe = false;
  // Kept aside during the walk and compared at the end, so it does not matter where the answers
  // stand relative to the invoice.
  QString id, protocolKey, cancellationKey;
  std::set<QString> groups;
  walk(xml, {[&](const Place& at, const QXmlStreamAttributes& attributes) {
               const QString& name = at.name();
               // The answers (the protocol, the cancellation's) are read for their own leaves only.
               if (at.within(QStringLiteral("protNFe")) || at.within(QStringLiteral("retEvento")))
                 return;
               if (name == QStringLiteral("NFe")) {
                 // The NFe may be a root of its own or sit directly in nfeProc; under any other
                 // parent, or deeper, it is refused.
                 if (!at.topLevel() && !(at.path.size() == 2 && at.parent() == QStringLiteral("nfeProc")))
                   throw refusal(QStringLiteral("o grupo NFe está dentro do grupo %1").arg(at.parent()));
                 if (++invoices > 1)
                   throw refusal(QStringLiteral("o documento traz mais de uma NF-e"));
               } else if (name == QStringLiteral("infNFe")) {
                 if (at.parent() != QStringLiteral("NFe"))
                   throw refusal(QStringLiteral("o grupo infNFe está fora do grupo NFe"));
                 // The count of NFe elements does not cover two infNFe inside a single NFe, so
                 // this one is tracked separately.
                 if (sawInfNFe)
                   throw refusal(QStringLiteral("o documento traz mais de uma NF-e"));
                 sawInfNFe = true;
                 id = attributes.value(QStringLiteral("Id")).toString();
               } else if (isInvoiceGroup(name)) {
                 // The leaves are sorted mostly by their parent's name, so a group of the same
                 // name in another place could overwrite the real one's fields; it is refused
                 // instead.
                 if (at.parent() != QStringLiteral("infNFe"))
                   throw refusal(QStringLiteral("o grupo %1 está fora do grupo infNFe").arg(name));
                 groups.insert(name);
                 // The record is added as the group opens, so the leaves that follow go to the
                 // last entry. The same holds for vol and dup below.
                 if (name == QStringLiteral("det"))
                   nfe.items.emplace_back();
               } else if (!at.within(QStringLiteral("infNFe")))
                 return;
               else if (name == QStringLiteral("vol") && at.parent() == QStringLiteral("transp"))
                 nfe.volumes.emplace_back();
               else if (name == QStringLiteral("dup") && at.parent() == QStringLiteral("cobr"))
                 nfe.instalments.emplace_back();
             },
             [&](const Place& at, const QString& text) {
               const QString& name = at.name();
               // The answers come before the invoice's own leaves, and only the direct children of
               // their infEvento or infProt count. A signature's leaves, for example, are passed
               // over.
               if (at.within(QStringLiteral("retEvento"))) {
                 if (at.parent() != QStringLiteral("infEvento") || at.grandParent() != QStringLiteral("retEvento"))
                   return;
                 if (name == QStringLiteral("nProt"))
                   nfe.cancellationProtocol = text;
                 else if (name == QStringLiteral("dhRegEvento"))
                   nfe.cancelledAt = text;
                 else if (name == QStringLiteral("chNFe"))
                   cancellationKey = text;
               } else if (at.within(QStringLiteral("protNFe"))) {
                 if (at.parent() != QStringLiteral("infProt") || at.grandParent() != QStringLiteral("protNFe") ||
                     at.within(QStringLiteral("infNFe")))
                   return;
                 if (name == QStringLiteral("nProt"))
                   nfe.protocol = text;
                 else if (name == QStringLiteral("dhRecbto"))
                   nfe.authorisedAt = text;
                 else if (name == QStringLiteral("chNFe"))
                   protocolKey = text;
               } else if (at.within(QStringLiteral("infNFe")))
                 readInvoiceLeaf(nfe, at, text);
             }});
  // Tested before the groups, so that a document of another kind is named as such rather than as
  // an invoice lacking ide.
  if (!sawInfNFe)
    throw refusal(QStringLiteral("o documento não é uma NF-e (falta o grupo infNFe)"));
  for (int g = 0; g < kRequiredGroups; ++g)
    if (!groups.count(kInvoiceGroups[g].first))
      throw refusal(QStringLiteral("a NF-e não traz o grupo %1 (%2)").arg(kInvoiceGroups[g].first, kInvoiceGroups[g].second));
  // Drops the "NFe" prefix. A short or missing Id leaves a useless key here, which checkKey
  // refuses by the Id's form before it touches the key.
  nfe.key = id.mid(3);
  checkKey(nfe, id, protocolKey, cancellationKey);
  // One digit from 1 to 7; an empty tpEmis is refused too. This precedes the protocol test, which
  // relies on the value: without a protocol, form "1" is refused and form "5" is accepted.
  static const QRegularExpression emission(QStringLiteral("^[1-7]\\z"));
  if (!emission.match(nfe.emission).hasMatch())
    throw refusal(QStringLiteral("o campo tpEmis não traz uma forma de emissão da NF-e: \"%1\"").arg(nfe.emission));
  if (nfe.protocol.isEmpty() && !printsBeforeAuthorisation(nfe.emission))
    throw refusal(QStringLiteral("a NF-e não traz o protocolo de autorização de uso (protNFe)"));
  return nfe;
}

// Reads an event with its answer, if there is one. Only the event's infEvento is required; a field
// the document lacks stays empty in the record, and no value is checked here.
NfeEvent readEvent(const QString& xml) {
  NfeEvent event;
  bool sawEvent = false;
  // Three tables for three places: the request, its detEvento and the answer. They keep equal
  // names apart, so a chNFe in the answer does not replace the request's, and an nProt inside
  // detEvento is not taken for the event's protocol.
  static const Fields<NfeEvent> request = {
      {QStringLiteral("cOrgao"), &NfeEvent::organ},       {QStringLiteral("tpAmb"), &NfeEvent::environment},
      {QStringLiteral("CNPJ"), &NfeEvent::authorCnpjCpf}, {QStringLiteral("CPF"), &NfeEvent::authorCnpjCpf},
      {QStringLiteral("chNFe"), &NfeEvent::key},          {QStringLiteral("dhEvento"), &NfeEvent::issuedAt},
      {QStringLiteral("tpEvento"), &NfeEvent::type},      {QStringLiteral("nSeqEvento"), &NfeEvent::sequence},
      {QStringLiteral("verEvento"), &NfeEvent::version}};
  static const Fields<NfeEvent> detail = {
      {QStringLiteral("descEvento"), &NfeEvent::description}, {QStringLiteral("xCorrecao"), &NfeEvent::correction},
      {QStringLiteral("xJust"), &NfeEvent::justification},     {QStringLiteral("xCondUso"), &NfeEvent::conditions}};
  static const Fields<NfeEvent> answer = {
      {QStringLiteral("cStat"), &NfeEvent::status},   {QStringLiteral("xMotivo"), &NfeEvent::reason},
      {QStringLiteral("nProt"), &NfeEvent::protocol}, {QStringLiteral("dhRegEvento"), &NfeEvent::registeredAt}};
  walk(xml, {[&](const Place& at, const QXmlStreamAttributes&) {
               // The parent must be evento: a retEvento alone also has an infEvento, but it is
               // only an answer and is refused as no event.
               if (at.name() == QStringLiteral("infEvento") && at.parent() == QStringLiteral("evento"))
                 sawEvent = true;
             },
             [&](const Place& at, const QString& text) {
               if (at.within(QStringLiteral("retEvento"))) {
                 // The answer is tested first because its infEvento has the same name as the
                 // request's.
                 if (at.parent() == QStringLiteral("infEvento"))
                   setField(event, answer, at.name(), text);
               } else if (at.parent() == QStringLiteral("detEvento"))
                 setField(event, detail, at.name(), text);
               else if (at.parent() == QStringLiteral("infEvento") && at.grandParent() == QStringLiteral("evento"))
                 setField(event, request, at.name(), text);
             }});
  if (!sawEvent)
    throw refusal(QStringLiteral("o documento não é um evento de NF-e (falta o grupo infEvento)"));
  return event;
}
