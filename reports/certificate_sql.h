#pragma once

#include <QByteArray>
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <optional>
#include <vector>

class Db;
class SqlQuery;

// The item's certificates that are not cancelled, every column.
SqlQuery certificateRows(const Db& db, qint64 orderItem);

// What a request copies of the order item.
struct CertificateRequestItem {
  qint64 orderId = 0;
  QString orderStatus;
  QString cliente;
  QVariant codigoitem;
};
std::optional<CertificateRequestItem> certificateRequestItem(const Db& db, qint64 orderItem);

struct CertificateRequest {
  QString code;  // cd
  QString login;
  QDate productionDate;
  qint64 orderItem = 0;
  CertificateRequestItem item;
};
// Stamped with the server's time.
void insertCertificateRequest(const Db& db, const CertificateRequest& request);

// A user who signs the certificate.
struct CertificateSigner {
  QString nome;
  QByteArray signature;  // picture file bytes
};

// Everything the printed certificate shows of one certificate.
struct CertificatePrintData {
  QSqlRecord header;  // the certificate's columns, its client's Rs and its product's descricao
  std::vector<QSqlRecord> analyses;  // id, parametros, limites, metodologia, status, valor, descricao
  QSqlRecord document;               // numerodoc, codigodoc, datadoc, revisao
  QSqlRecord company;                // Rs, fantasia, cnpjcpf, endereco, bairro, cidade, estado, tel, email, site
  CertificateSigner responsible;     // codresp
  CertificateSigner requester;       // usuario
  std::vector<QDate> manufacturingDates;
  QString qtd;
  QString nota;
};
// An unknown or cancelled certificate gives an empty header.
CertificatePrintData certificatePrintData(const Db& db, qint64 certificateId);
