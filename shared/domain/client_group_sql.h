#pragma once

#include <QString>
#include <array>

// A client's group is the client plus every client opposite it in a cliente_associacao
// row, whichever side it stands on. These build the SQL of that rule; `client` is an SQL
// expression (a placeholder such as ":client" or a column such as "o.cliente").

// Whether an associate counts only when it has a `cliente` row.
enum class Associates { Any, Registered };

// One side of the association: the tables to join, the associate's key in them, and the
// condition that ties them to the client. Each side is read through its own index.
struct AssociateSide {
  QString tables;
  QString associate;
  QString condition;

  // The associates' keys as a sub-query, named `associado`.
  QString keys() const;
};

std::array<AssociateSide, 2> associateSides(const QString& client, Associates which);

// `column` holds the client or one of its associates.
QString inClientGroup(const QString& column, const QString& client, Associates which);
