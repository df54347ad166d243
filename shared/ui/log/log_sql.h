#pragma once

#include "shared/core/db.h"

#include <QList>
#include <QStringList>
#include <optional>

// The order ids of a `doc` text: comma-separated integers; a part that is not an integer
// is dropped.
QList<qint64> logDocumentIds(const QString& doc);

// The distinct kinds of the order log rows of these orders, in the database's order.
QStringList orderLogKinds(const Db& db, const QList<qint64>& orders);

// The shown columns of the order log rows of these orders, of one kind when given; in the
// order they were written. Answers the executed query.
SqlQuery orderLogRows(const Db& db, const QList<qint64>& orders, const std::optional<QString>& tipo);
