#pragma once

#include "orders/authorisation_rules.h"
#include "shared/core/db.h"

#include <QDate>
#include <QList>
#include <optional>

// Status and flag changes of an order require the status the list showed when the action
// checked it, so a change made meanwhile by another user is not overwritten: each answers
// false when the order no longer had that status.
bool setOrderStatus(const Db& db, qint64 order, const QString& listedStatus, const QString& status);
// Status T with the planned shipment date set to the server's now.
bool finishShipment(const Db& db, qint64 order, const QString& listedStatus);
bool setFinancialAuthorisation(const Db& db, qint64 order, const QString& listedStatus, const QString& user);
bool setShipmentFinancialAuthorisation(const Db& db, qint64 order, const QString& listedStatus, const QString& user);
// Also requires the flag the list showed, the opposite of the one set.
bool setCertificate(const Db& db, qint64 order, const QString& listedStatus, bool withCertificate);

// The order's items, by id.
QList<AuthorisedItem> authorisedItems(const Db& db, qint64 order);
void writeAuthorisedItem(const Db& db, const AuthorisedItem& item);

// An open receivable due before `dueBefore` of the client or of a registered client
// associated with it, in either direction.
bool hasOverdueInstalment(const Db& db, const QString& client, const QDateTime& dueBefore);

// The receivable of an order paid in advance.
struct AdvanceReceivable {
  QString numerodocumento;
  int bancopagamento = 0;
  double valor = 0;
  double multa = 0;
  double jurosmes = 0;
  QString valorporcentagemjuros;
  QString valorporcentagemmulta;
  QString descricao;
  QString cliente;
  QString planodeconta;
  QString centrodecusto;
  QVariant datavencimento;
  QVariant datacompensacao;
  QDate datalancamento;
  QString localdb;
};
bool documentNumberTaken(const Db& db, const QString& numerodocumento);
// Answers the new receivable's id; the issue date is the server's now.
qint64 insertAdvanceReceivable(const Db& db, const AdvanceReceivable& receivable);
// Links the receivable to the order, provided the order has none and keeps the listed status.
bool linkAdvanceReceivable(const Db& db, qint64 order, const QString& listedStatus, qint64 receivable);
// Inserts the receivable and links it in one transaction, so an interrupted authorisation
// leaves no unlinked receivable that the next one would create again. Answers its id, or
// nothing when the order meanwhile got a receivable or another status, or the transaction
// lost to another user's (on a cluster, at commit); nothing stays then.
std::optional<qint64> insertLinkedAdvanceReceivable(const Db& db, qint64 order, const QString& listedStatus,
                                                    const AdvanceReceivable& receivable);

struct AdvanceSettlement {
  QString status;
  double valorpago = 0;
};
std::optional<AdvanceSettlement> advanceSettlement(const Db& db, qint64 receivable);
