#pragma once

#include "shared/core/errors.h"

#include <QString>
#include <vector>

// What a DANFE prints of an NF-e, as the document writes it: texts are the elements' own
// (numbers with the decimal point, dates in ISO form); formatting belongs to the layout.

struct NfeParty {
  QString cnpjCpf;  // CNPJ, CPF or the foreigner's id
  QString name, fantasy, ie, iest, email;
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

struct NfeInvoice {
  QString key;  // the 44 digits
  QString model, number, series, nature, issued, leftAt, direction, environment;  // direction: tpNF, 0 entry, 1 exit
  NfeParty emitter, recipient;
  std::vector<NfeItem> items;
  NfeTotals totals;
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

// The invoice text that is printed and kept: every "</NFe<" closed, and for a cancelled
// invoice the cancellation event's answer moved inside nfeProc, named as homologated.
QString invoiceWorkText(const QString& storedXml, const QString& cancellationXml, bool cancelled);

// Reads an NF-e, with or without its nfeProc wrapper and protocol, with or without a
// namespace; throws NfeReadError.
NfeInvoice readInvoice(const QString& xml);
// Reads an event (procEventoNFe, or a bare evento); throws NfeReadError.
NfeEvent readEvent(const QString& xml);
