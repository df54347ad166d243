#pragma once

// The permission codes of a session's `permi` text, each named by what it guards.
namespace permission {

inline constexpr int kModuleUse = 1324;              // use of the module
inline constexpr int kNewOrder = 1325;               // "&Novo" order
inline constexpr int kCancelOrder = 1326;            // "E&xcluir" an order
inline constexpr int kEditOrder = 1327;              // "&Editar" an order
inline constexpr int kItemDiscount = 1328;           // "&Desconto" of an item
inline constexpr int kItemPrice = 1329;              // "&Preço Venda" of an item
inline constexpr int kAuthoriseSaleOrder = 1331;     // "Autorizar Pedido" of a sale type
inline constexpr int kNotAuthorise = 1332;           // "Não autorizadar"
inline constexpr int kItemCommission = 1368;         // "&Comissão" of an item
inline constexpr int kOrderDocuments = 1449;         // editing an order's attached-document fields
inline constexpr int kNewDocument = 1450;            // "Novo Doc" for an attachment slot
inline constexpr int kForeignClient = 1487;          // pre-registering a client with a short CNPJ/CPF
inline constexpr int kShippingReports = 1489;        // freight report, client analysis, shipping data ("Mais")
inline constexpr int kFinancialAuthorisation = 1494; // "Autorizar financeiro", "Aut. fina. embarque"
inline constexpr int kRevertStatus = 1495;           // "Volta Status"
inline constexpr int kRegisterClient = 1501;         // turning a pre-registration into a client
inline constexpr int kDeletePreRegistration = 1502;  // deleting a pre-registration
inline constexpr int kAuthoriseShipment = 1503;      // "Autorizar Embarque"
inline constexpr int kFinishShipment = 1504;         // "Terminado / Finalizado embarque"
inline constexpr int kFirstLevelApprover = 1528;     // grant code of a document's first-level approver
inline constexpr int kSecondLevelApprover = 1529;    // grant code of a document's second-level approver
inline constexpr int kConfirmRequester = 1530;       // confirming oneself as a payment request's requester
inline constexpr int kAuthoriseCreditLimit = 1536;   // "Limite autorizado" of a client
inline constexpr int kAllMovementTypes = 1538;       // every movement type in the order form
inline constexpr int kExtraItemData = 1539;          // extra item data ("Mais"), order form and products
inline constexpr int kRequestCertificate = 1553;     // "Solicitar" a lab certificate
inline constexpr int kGenerateCommission = 1558;     // "Gerar" commission
inline constexpr int kBonusOnlyOrder = 1570;         // saving an order of bonus items only
inline constexpr int kValidateDocumentation = 1599;  // "Documentação" of a pre-registration
inline constexpr int kClosedOrderShipping = 1608;    // shipping data ("Mais") of an order in status C or N
inline constexpr int kSwitchCertificate = 1619;      // "Com/Sem Certificado"

}  // namespace permission
