#pragma once

#include <QString>
#include <array>

// A client's group is the client plus every client opposite it in a cliente_associacao
// row, whichever side it stands on. These build the SQL of that rule; `client` is an SQL
// expression (a placeholder such as ":client" or a column such as "o.cliente").

// Whether an associate counts only when it has a `cliente` row.
enum class Associates { Any, Registered };

// The keys of the client's associates, one sub-query per side of the association, so that
// each side is read through its own index. The keys are named `associado`.
std::array<QString, 2> associateSides(const QString& client, Associates which);

// `column` holds the client or one of its associates.
QString inClientGroup(const QString& column, const QString& client, Associates which);
