#pragma once

#include <QByteArray>
#include <QString>

// Writes a file whole; fails the test when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);
// A file's bytes, or "<missing>" when it cannot be read.
QByteArray readFile(const QString& path);
