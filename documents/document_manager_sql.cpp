/*
 * Reads and writes document rows in documentos_controle and their approver designations in
 * documentos_usuario_autorizacao. Insert and update share one helper for their common values, and
 * each binds its own extras on top. Values travel as named parameters; the only text spliced into
 * a statement is a fixed fragment for the extension column. No function here opens a transaction,
 * so a caller that needs several of these writes to stand or fall together has to provide one.
 */
#include "documents/document_manager_sql.h"

#include "shared/core/db.h"

namespace {

// The columns both the insert and the update write, in one place.
SqlQuery& bindDocument(SqlQuery& q, const DocumentRecord& d) {
  // Returns the caller's own query so that further binds can be chained. Each name bound here has
  // to appear in both statements, so a column added here must be added to the insert and the
  // update. usuario and extencao stay out because the update does not always write them. The
  // authorisation flag is stored as S or N.
  return q.bind(QStringLiteral("id"), d.id)
      .bind(QStringLiteral("descricao"), d.descricao)
      .bind(QStringLiteral("datadoc"), d.datadoc)
      .bind(QStringLiteral("comautorizacao"), d.comautorizacao ? QStringLiteral("S") : QStringLiteral("N"))
      .bind(QStringLiteral("datavencimento"), d.datavencimento)
      .bind(QStringLiteral("valor"), d.valor)
      .bind(QStringLiteral("solicitante"), d.solicitante)
      .bind(QStringLiteral("numerodocumento"), d.numerodocumento)
      .bind(QStringLiteral("tipopagamento"), d.tipopagamento)
      .bind(QStringLiteral("beneficiario"), d.beneficiario)
      .bind(QStringLiteral("banco"), d.banco)
      .bind(QStringLiteral("agencia"), d.agencia)
      .bind(QStringLiteral("conta"), d.conta)
      .bind(QStringLiteral("justificativa"), d.justificativa)
      .bind(QStringLiteral("obs"), d.obs)
      .bind(QStringLiteral("fornecedor"), d.fornecedor)
      .bind(QStringLiteral("planodeconta"), d.planodeconta)
      .bind(QStringLiteral("centrodecusto"), d.centrodecusto)
      .bind(QStringLiteral("cliente"), d.cliente);
}

}  // namespace

bool documentExists(const Db& db, int id) {
  SqlQuery q = db.prepare(QStringLiteral("SELECT 1 AS found FROM documentos_controle WHERE id = :id"));
  q.bind(QStringLiteral("id"), id).exec();
  return q.next();
}

// The three registration and request times come from the database server's clock, not from the
// workstation. The solicitantest, stautoriza and st columns start as N whatever the record holds;
// confirmRequester later turns the first one to S.
void insertDocument(const Db& db, const DocumentRecord& document) {
  SqlQuery q = db.prepare(QStringLiteral(
      "INSERT INTO documentos_controle (id, descricao, datadoc, datacadastro, datasolicitacao, datasolicitante,"
      " solicitantest, solicitante, numerodocumento, tipopagamento, beneficiario, banco, agencia, conta,"
      " justificativa, comautorizacao, stautoriza, datavencimento, valor, obs, planodeconta, centrodecusto,"
      " usuario, fornecedor, cliente, extencao, st)"
      " VALUES (:id, :descricao, :datadoc, NOW(), NOW(), NOW(), 'N', :solicitante, :numerodocumento,"
      " :tipopagamento, :beneficiario, :banco, :agencia, :conta, :justificativa, :comautorizacao, 'N',"
      " :datavencimento, :valor, :obs, :planodeconta, :centrodecusto, :usuario, :fornecedor, :cliente,"
      " :extencao, 'N')"));
  bindDocument(q, document)
      .bind(QStringLiteral("usuario"), document.usuario)
      .bind(QStringLiteral("extencao"), document.extencao)
      .exec();
}

// Turns a lost race for a number into an answer instead of an error. If two users both hold 120,
// the first insert returns true and the second, refused with code 1062, returns false, so its
// caller can propose another number.
bool insertedUnlessNumberTaken(const Db& db, const DocumentRecord& document) {
  constexpr int kDuplicateKey = 1062;  // the server's code for a key already taken
  try {
    insertDocument(db, document);
    return true;
  } catch (const DbConflict&) {
    // A conflict reported by the database layer is answered like a duplicate key, so the caller
    // offers a new number here too.
    return false;
  } catch (const DbError& e) {
    // Other server errors keep travelling, so that they are not shown to the user as a taken
    // number.
    if (e.serverCode() != kDuplicateKey)
      throw;
    return false;
  }
}

// The author and the status columns keep their inserted values. With withExtension false the %1
// disappears and extencao keeps its stored value, so saving without choosing a file does not wipe
// the extension of the one already uploaded.
void updateDocument(const Db& db, const DocumentRecord& document, bool withExtension) {
  SqlQuery q = db.prepare(
      QStringLiteral("UPDATE documentos_controle SET descricao = :descricao, datadoc = :datadoc,"
                     " comautorizacao = :comautorizacao, datavencimento = :datavencimento, valor = :valor,"
                     " solicitante = :solicitante, numerodocumento = :numerodocumento,"
                     " tipopagamento = :tipopagamento, beneficiario = :beneficiario, banco = :banco,"
                     " agencia = :agencia, conta = :conta, justificativa = :justificativa, obs = :obs,"
                     " fornecedor = :fornecedor, planodeconta = :planodeconta, centrodecusto = :centrodecusto,"
                     " cliente = :cliente%1 WHERE id = :id")
          .arg(withExtension ? QStringLiteral(", extencao = :extencao") : QString()));
  bindDocument(q, document);
  // Must follow the same condition as the fragment above, since the placeholder exists only then.
  if (withExtension)
    q.bind(QStringLiteral("extencao"), document.extencao);
  q.exec();
}

// Replaces the requester and the request time that insertDocument stored, so it has to run after
// the insert.
void confirmRequester(const Db& db, int id, const QString& login) {
  db.prepare(QStringLiteral("UPDATE documentos_controle SET solicitante = :login, solicitantest = 'S',"
                            " datasolicitante = NOW() WHERE id = :id"))
      .bind(QStringLiteral("login"), login)
      .bind(QStringLiteral("id"), id)
      .exec();
}

// Lists the users who hold the grant, ordered by name, and flags those already designated for this
// document at this level. EXISTS is used instead of joins so that a user with several matching
// rows is still listed once. A designated user who no longer holds the grant does not appear.
std::vector<ApproverCandidate> approverCandidates(const Db& db, int grant, const QString& level, int documentId) {
  SqlQuery q = db.prepare(QStringLiteral(
      "SELECT u.login, u.nome, EXISTS (SELECT 1 FROM documentos_usuario_autorizacao a WHERE a.nivel = :level"
      " AND a.documento = :documento AND a.usuario = u.login) AS selected"
      " FROM usuario u WHERE EXISTS (SELECT 1 FROM niveldeacesso n WHERE n.login = u.login"
      " AND n.codigoautorizacao = :grant) ORDER BY u.nome"));
  q.bind(QStringLiteral("level"), level)
      .bind(QStringLiteral("documento"), documentId)
      .bind(QStringLiteral("grant"), grant)
      .exec();
  std::vector<ApproverCandidate> candidates;
  // The values fill ApproverCandidate by position, so their order must follow its fields: login,
  // name, flag.
  while (q.next())
    candidates.push_back({q.value(QStringLiteral("login")).toString(), q.value(QStringLiteral("nome")).toString(),
                          q.value(QStringLiteral("selected")).toBool()});
  return candidates;
}

// Adds a row on each call without looking for an earlier one, so a caller should pass a login once
// per level. The level must be the same text that approverCandidates is asked for, or the mark
// will not show again.
void designateApprover(const Db& db, int documentId, const QString& login, const QString& level) {
  db.prepare(QStringLiteral("INSERT INTO documentos_usuario_autorizacao (documento, usuario, nivel)"
                            " VALUES (:documento, :usuario, :nivel)"))
      .bind(QStringLiteral("documento"), documentId)
      .bind(QStringLiteral("usuario"), login)
      .bind(QStringLiteral("nivel"), level)
      .exec();
}

