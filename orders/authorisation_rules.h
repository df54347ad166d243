#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <variant>

// A confirmation names the order: the question, a line break, the id, " - " and the notes.
QString confirmationText(const QString& question, const QString& id, const QString& obs);

// A configuration switch is on only when it says exactly "Sim".
bool configSwitchOn(const QString& value);

// An order made only of transfer and shipment items skips the permission, advance-payment,
// credit and overdue checks of its authorisation.
bool isTransferOrShipmentOrder(const QStringList& itemTypes);

// The values of an order item that its authorisation reads and completes.
struct AuthorisedItem {
  qint64 id = 0;
  QString tipocfop;
  double qtd = 0;
  double valor = 0;
  double valorsolicitado = 0;
  double valorautorizado = 0;
  double qtdautorizada = 0;
  double descontoitemsolicitado = 0;
  double descontoitemautorizado = 0;
  double comissao = 0;

  bool operator==(const AuthorisedItem&) const = default;
};

struct CompletionTerms {
  bool withoutCommission = false;   // the order's semcomissao is "X"
  bool commissionRequired = false;  // configuration 144: sale items need a commission
};

// The item with its authorised price, quantity, discount and commission completed from the
// requested ones, or the message that refuses the authorisation.
std::variant<AuthorisedItem, QString> completeItem(AuthorisedItem item, const CompletionTerms& terms);

// The message of a successful authorisation: status A or T, with the advance-payment suffix
// when the order is paid in advance.
QString authorisedMessage(bool approvedOnly, bool paidInAdvance);

// How the amount paid in advance compares with the order's value, to the cent.
enum class AdvancePayment { Equal, More, Less };
AdvancePayment compareAdvancePayment(double paid, double orderValue);
QString paidMoreQuestion(double paid, double orderValue);

// The document number of an advance-payment receivable: the local time to the millisecond
// followed by a random number from 0 to 99999, drawn again while `taken` says it is used.
QString uniqueDocumentNumber(const QDateTime& now, const std::function<int()>& draw,
                             const std::function<bool(const QString&)>& taken);
