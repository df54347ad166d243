#pragma once

#include "platform/ftp_client.h"

#include <QString>

class Db;
class WaitPanel;

// Where the store keeps its files: one flat directory of an FTP server.
struct DocumentStoreSettings {
  FtpSettings ftp;
  QString directory;  // empty: the login's home directory
};

// Configuration 92 to 95; `ftplocal.ini` in the working directory names the host instead.
// FTPS from section [documentos] of quintora.ini (tls=required, ca=FILE).
// A host may end in ":port" for a server off the standard port.
DocumentStoreSettings documentStoreSettings(const Db& db);

// The identifier the next document will get, as shown before its first save ("000124").
QString nextDocumentNumber(const Db& db);

// The extension a document keeps: the local file's, with its leading dot, as typed.
QString documentExtension(const QString& localPath);

enum class UploadOutcome { Sent, NoConnection, TransferFailed, Cancelled };

// Stores the file as identifier + extension and marks the row sent. Connection failures
// show the store's messages; a failed transfer is for the caller to report. A transfer
// the user cancelled says "Envio cancelado" and leaves the row unsent.
UploadOutcome uploadDocumentFile(const Db& db, int id, const QString& localPath, WaitPanel& panel);

// The document viewer: checks the user's permission, downloads the file into the working
// directory (or uses the copy already there) and saves a copy or opens it. Every outcome
// is a message or a file.
void openDocument(const Db& db, const QString& id, const QString& login, WaitPanel& panel);
