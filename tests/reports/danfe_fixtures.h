#pragma once

#include <QString>

// The NF-e documents under tests/reports/danfe, as text.
QString danfeFixture(const QString& name);

inline const QString kAuthorisedKey = QStringLiteral("35240341726893000134550010000012341482736195");
inline const QString kUnwrappedKey = QStringLiteral("35240341726893000134550010000012401905173625");
