#pragma once

// The `mconfig` codes the module reads, each named by what its value means.
namespace config {

// The receivable an order paid in advance gets.
inline constexpr int kAdvanceMonthlyInterest = 38;      // `jurosmes`
inline constexpr int kAdvanceFine = 39;                 // `multa`
inline constexpr int kAdvanceInterestPercentage = 40;   // `valorporcentagemjuros`
inline constexpr int kAdvanceFinePercentage = 41;       // `valorporcentagemmulta`
inline constexpr int kAdvanceCostCentre = 42;           // `centrodecusto`
inline constexpr int kAdvanceAccount = 43;              // `planodeconta`
inline constexpr int kAdvanceBankAccount = 103;         // `contabanco`

// The document store.
inline constexpr int kStoreHost = 92;                   // FTP host
inline constexpr int kStoreUser = 93;                   // its user name
inline constexpr int kStorePassword = 94;               // its password
inline constexpr int kStoreDirectory = 95;              // its directory
inline constexpr int kNewDocumentCostCentre = 141;      // cost centre of a document asked for by "Novo Doc"
inline constexpr int kNewDocumentAccount = 142;         // its chart-of-accounts code
inline constexpr int kSecondApprovalAmount = 160;       // payment requests above it need a second approver
inline constexpr int kThirdApprovalAmount = 162;        // and above it a third

// Orders.
inline constexpr int kCommissionBeforeAuthorising = 144;  // "Sim": sale items need a commission to authorise
inline constexpr int kIgnoredAccount = 153;               // chart-of-accounts code the financial figures ignore
inline constexpr int kAuthoriseApprovesOnly = 158;        // "Sim": "Autorizar Pedido" sets "A", not "T"
inline constexpr int kTypedOrdersPending = 166;           // "Sim": a typed order stays "P" until its terms are checked
inline constexpr int kStaleOrderDays = 168;               // days after which stale orders are cancelled
inline constexpr int kItemCommissionRequired = 170;       // first letter "S": sale items need a commission above zero

// Client pre-registration.
inline constexpr int kInvoiceModel = 164;  // "NF-e" hides the crediário terms, "NFc-e" the payment type
// "Sim": the document of slot 1 to 6 (contract, its amendment, revenue, balance sheet, proof
// of address, credit bureau report) is mandatory.
inline constexpr int kMandatoryDocuments[] = {171, 172, 173, 174, 175, 176};

}  // namespace config
