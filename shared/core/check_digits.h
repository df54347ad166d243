#pragma once

#include <QString>

// 14 digits with matching check digits; fourteen equal digits are refused.
bool isValidCnpj(const QString& text);

// Compares the check digits of the first 11 characters (eleven equal digits pass).
// Throws AppError when one of them is not a digit or there are fewer than 11.
bool isValidCpf(const QString& text);

// Completes or corrects the check digit of a 7-digit IBGE city code from its first six
// digits; "Tamanho Inválido" for 5 characters or fewer. Throws AppError when one of the
// first six is not a digit.
QString ibgeCityCode(const QString& text);
