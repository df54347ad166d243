#pragma once

#include <QString>

// The codes text is a run of 4-character groups, each a decimal code with optional blanks
// around it; reading stops at the first empty group. Throws AppError on a group that is
// not a number, so a malformed text never grants anything.
bool hasPermission(const QString& codes, int code);

inline const QString kNoPermission = QStringLiteral("Você não tem Permissão !");
