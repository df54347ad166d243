#pragma once

class QFileDevice;
class QFile;

// Files that hold client data are readable by their owner only, wherever they are made.

// Opens the file for writing, emptied; a new file is created owner-only and an existing
// one narrowed to that before anything is written. False when it cannot be opened.
bool openOwnerOnly(QFile& file);
// The same for a file already open for writing (a QSaveFile's temporary copy): narrows it
// to owner-only before anything is written.
bool keepToOwner(QFileDevice& file);
