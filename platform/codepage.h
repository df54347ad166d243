#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the Brazilian Windows code page of the entry's arguments and of the
// spreadsheet files, on every platform.
namespace cp1252 {

QString decode(const QByteArray& bytes);
// Characters the code page lacks become "?".
QByteArray encode(const QString& text);

}  // namespace cp1252
