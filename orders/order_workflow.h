#pragma once

class TPrincipal;

// The status and flag actions of the main window's ribbon, on the order under the list's
// cursor as the list showed it. Each ends by running the list query again when it changed
// the order; without a current order it does nothing.

// The actions that differ only in their status rule, permission, question, update, log
// row and message.
enum class SimpleAction {
  NotAuthorise,              // "Não autorizadar"
  AuthoriseFinance,          // "Autorizar financeiro"
  AuthoriseShipmentFinance,  // "Aut. fina. embarque"
  FinishShipment,            // "Terminado / Finalizado embarque"
  RevertStatus,              // "Volta Status"
};
void runSimpleAction(TPrincipal& list, SimpleAction action);

void switchCertificate(TPrincipal& list);   // "Com/Sem Certificado"
void cancelOrder(TPrincipal& list);         // "E&xcluir"
void authoriseOrder(TPrincipal& list);      // "Autorizar Pedido"
void authoriseShipment(TPrincipal& list);   // "Autorizar Embarque"
void showCreditAnalysis(TPrincipal& list);  // "Análise finaneira"
