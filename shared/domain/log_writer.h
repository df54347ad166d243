#pragma once

#include <QString>

class Db;

// One event of an order or a client: the document it concerns, its kind and an optional
// free text.
struct LogEvent {
  QString documento;
  QString tipo;
  QString descricao;
};

// One row of the suite's general log.
struct GeneralLogEntry {
  QString descricao;  // " action -> details"
  QString base;       // the session's database server
  QString programa;   // the label of the window that wrote it
  // How the workstation's date and time are written into `data`.
  QString dateFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");
};

// The writers record the session user and let a failed insert reach the caller.

// A `log_pedido_venda` row stamped with the server's time.
void writeOrderLog(const Db& db, const QString& sessionUser, const LogEvent& event);
// A `log_cliente` row stamped with the server's time.
void writeClientLog(const Db& db, const QString& sessionUser, const LogEvent& event);
// A `log` row stamped with the workstation's date and time as text in the entry's format.
void writeGeneralLog(const Db& db, const QString& sessionUser, const GeneralLogEntry& entry);
