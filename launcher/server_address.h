#pragma once

#include <QByteArray>
#include <QString>

// The most bytes a Nubra may hold: a host name or address with a line break is far less.
constexpr qint64 kLargestServerFile = 512;

// The database server's address that a Nubra holds, trimmed; empty when the file is larger
// than kLargestServerFile or its text is no host name or address.
QString serverAddressIn(const QByteArray& content);
