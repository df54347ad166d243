#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

class Db;
class SqlQuery;

// A document row as the manager writes it.
struct DocumentRecord {
  int id = 0;
  QString descricao;
  QDateTime datadoc;
  QString cliente, fornecedor, planodeconta, centrodecusto, obs;
  bool comautorizacao = false;
  QString solicitante;
  QString numerodocumento, tipopagamento, beneficiario, banco, agencia, conta, justificativa;
  QDateTime datavencimento;
  double valor = 0;
  QString extencao;
  QString usuario;  // the session login
};

bool documentExists(const Db& db, int id);
void insertDocument(const Db& db, const DocumentRecord& document);
// Inserts the document unless another user took its number after the check (a duplicate
// key, or on a cluster a conflict with the other node's commit); nothing is written then.
bool insertedUnlessNumberTaken(const Db& db, const DocumentRecord& document);
// The extension changes only with a newly chosen file.
void updateDocument(const Db& db, const DocumentRecord& document, bool withExtension);
void confirmRequester(const Db& db, int id, const QString& login);

struct ApproverCandidate {
  QString login;
  QString nome;
  bool selected = false;
};
// Users holding the grant, by name; selected when already designated for the document.
std::vector<ApproverCandidate> approverCandidates(const Db& db, int grant, const QString& level, int documentId);
void designateApprover(const Db& db, int documentId, const QString& login, const QString& level);

