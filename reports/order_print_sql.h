#pragma once

#include <QSqlRecord>
#include <QString>
#include <vector>

class Db;

// What the order prints read of one order.
struct OrderPrintData {
  QSqlRecord header;  // the order's columns, its client's and its stock location's descricaopedido
  std::vector<QSqlRecord> items;
  std::vector<QSqlRecord> additionalData;  // codigo, atributo, valor, obsnfe
  std::vector<QSqlRecord> paymentForms;
  QString titulo;  // "Representante:" + CNPJ/CPF + " - " + name
};

// An unknown order gives an empty header and no rows.
OrderPrintData orderPrintData(const Db& db, qint64 orderId);
