#pragma once

#include "shared/core/errors.h"

#include <QString>
#include <vector>

// What a DANFE prints of an NF-e, as the document writes it: texts are the elements' own
// (numbers with the decimal point, dates in ISO form); formatting belongs to the layout.

struct NfeParty {
  QString cnpjCpf;  // CNPJ, CPF or the foreigner's id
  QString name, fantasy, ie, iest, im, email;
  QString street, number, complement, district, city, uf, cep, phone;
};

struct NfeItem {
  QString code, description, ncm, cst, cfop, unit;
  QString quantity, unitValue, total;
  QString icmsBase, icmsValue, icmsRate, ipiValue, ipiRate;
  QString additional;  // infAdProd
};

struct NfeInstalment {
  QString number, due, value;
};

struct NfeVolume {
  QString quantity, species, brand, numbering, netWeight, grossWeight;
};

struct NfeTotals {
  QString icmsBase, icms, stBase, st, products, freight, insurance, discount, other, ipi, invoice, taxes;
};

// The services' municipal tax (ISSQNtot), when the invoice has services.
struct NfeServiceTotals {
  QString services, base, iss;
  bool any() const { return !services.isEmpty() || !base.isEmpty() || !iss.isEmpty(); }
};

struct NfeInvoice {
  QString key;  // the 44 digits
  QString model, number, series, nature, issued, leftAt, direction, environment;  // direction: tpNF, 0 entry, 1 exit
  QString emission = QStringLiteral("1");  // tpEmis: 1 normal, 2 to 7 the contingency forms
  QString contingencyAt, contingencyReason;  // dhCont, xJust: when and why the contingency began
  NfeParty emitter, recipient;
  std::vector<NfeItem> items;
  NfeTotals totals;
  NfeServiceTotals serviceTotals;
  QString freightPayer;  // modFrete
  NfeParty carrier;
  QString plate, plateUf, antt;
  std::vector<NfeVolume> volumes;
  QString billNumber, billOriginal, billDiscount, billNet;  // fat
  std::vector<NfeInstalment> instalments;
  QString fiscoInfo, complementaryInfo;
  QString protocol, authorisedAt;  // protNFe
  QString cancellationProtocol, cancelledAt;  // the cancellation event's answer, when appended
};

// An event of an NF-e (a correction letter, a cancellation) with its answer.
struct NfeEvent {
  QString key, authorCnpjCpf, organ, environment, issuedAt, type, sequence, version, description;
  QString correction, justification, conditions;
  QString status, reason, protocol, registeredAt;
};

// Why a stored document cannot be printed: its reader's complaint in the user's words, and
// where in the text it stopped (0 when the text as a whole is wrong).
class NfeReadError : public AppError {
public:
  NfeReadError(const QString& reason, qint64 line, qint64 column);
  QString reason;
  qint64 line, column;
};

// The largest stored document read: an NF-e of 990 items takes about a megabyte.
inline constexpr qsizetype kMaxDocumentBytes = 8 * 1024 * 1024;

// Throws NfeReadError for a document larger than kMaxDocumentBytes.
void checkDocumentSize(qint64 bytes);
// The text of a document as a file holds it, decoded in the encoding its declaration
// names (UTF-8 when it names none); throws NfeReadError.
QString decodeDocument(const QByteArray& bytes);
// The text encoded in the encoding its declaration names, as a file of it is written;
// UTF-8 when it names none or one that cannot hold the text.
QByteArray encodeDocument(const QString& text);

// The check digit of an access key's first 43 digits (or of the contingency data's 35):
// modulo 11, weights 2 to 9 from the right.
int nfeCheckDigit(QStringView digits);

// The invoice text that is printed and kept: every "</NFe<" closed, and for a cancelled
// invoice the cancellation event's answer moved inside nfeProc, named as homologated.
QString invoiceWorkText(const QString& storedXml, const QString& cancellationXml, bool cancelled);

// Reads an NF-e, with or without its nfeProc wrapper and protocol, with or without a
// namespace; throws NfeReadError. Refused: a document with a DTD, one larger than
// kMaxDocumentBytes or nested deeper than an NF-e is, more than one NF-e, its groups out
// of place or missing, a key that is not "NFe" and 44 digits with their check digit or
// that the protocol does not repeat, a figure that is not a number of the NF-e's form,
// and no authorisation protocol unless the form of emission prints before it.
NfeInvoice readInvoice(const QString& xml);
// Reads an event (procEventoNFe, or a bare evento); throws NfeReadError.
NfeEvent readEvent(const QString& xml);
