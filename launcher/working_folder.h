#pragma once

#include <QStringList>

// The folder where an installed launcher keeps the user's own files (quintora.ini, Nubra,
// downloads, exports, PDFs): $XDG_DATA_HOME/lanvero, or ~/.local/share/lanvero when
// XDG_DATA_HOME is unset or not an absolute path, as the XDG base directories ask.
QString userWorkingFolder(const QString& xdgDataHome, const QString& home);

// Throws AppError telling the user to ask the administrator for the group lanvero when the
// file is there but cannot be read. A missing file passes: whoever reads it says what lacks.
void requireReadable(const QString& file);

// Makes `target` owner-only when it is missing, then copies into it, owner-only, every
// file of `source` it lacks, except hidden ones, those dpkg leaves beside a changed
// configuration file (.dpkg-dist and the like) and those named in `keptBack`: what the
// user already has stays as he left it. A missing source copies nothing. Throws AppError
// with a message for the user when the folder cannot be made, a file of the source cannot
// be read or a copy cannot be written.
void seedWorkingFolder(const QString& source, const QString& target, const QStringList& keptBack = {});
