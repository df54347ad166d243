#pragma once

#include <QString>

// How a DANFE writes the texts of an NF-e: the usual masks and the Brazilian number and
// date formats. A text that does not have the expected digits is shown as it is.

// The access key in eleven groups of four digits.
QString accessKeyGroups(const QString& key);
// 99.999.999/9999-99 for 14 digits, 999.999.999-99 for 11.
QString cnpjCpfMask(const QString& text);
// 99999-999.
QString cepMask(const QString& text);
// (99) 9999-9999 or (99) 99999-9999, without the area code when it is missing; "+55 "
// in front of a number that carries the country code.
QString phoneMask(const QString& text);
// The invoice number in nine digits grouped by three (000.001.234); the series in three.
QString invoiceNumberText(const QString& number);
QString seriesText(const QString& series);

// A number of the document (decimal point) with thousands separators and the given
// decimals; empty when the document leaves it out.
QString amount(const QString& xmlNumber, int decimals = 2);
// Quantities and unit values: the document's decimals up to `most`, at least two.
QString amountUpTo(const QString& xmlNumber, int most);

// Dates and times of the document (ISO, with or without time and offset) as dd/MM/yyyy,
// HH:mm:ss and both, in the document's own local time.
QString xmlDate(const QString& iso);
QString xmlTime(const QString& iso);
QString xmlDateTime(const QString& iso);

// modFrete: who pays the freight.
QString freightPayerText(const QString& code);
