/*
 * Moves document files between this machine and an FTP server and keeps the document's row in
 * step. Uploading and downloading each open a client of their own through connectStore, run one
 * transfer under the wait panel and disconnect. Viewing goes from permission to row, to file name,
 * to a local or fetched copy, and ends in saveOrOpen. Sizes tie the two directions together: the
 * size an upload records is what a later viewing compares a local copy with, while a fetched copy
 * is checked against the size the server reports. Messages wait until the panel is down, because
 * it holds the windows' input.
 */
#include "documents/document_store.h"

#include "documents/document_store_sql.h"
#include "platform/ui.h"
#include "shared/core/config.h"
#include "shared/core/config_codes.h"
#include "shared/core/errors.h"
#include "shared/core/file_size.h"
#include "shared/core/session_settings.h"
#include "shared/core/tls_settings.h"
#include "shared/core/wait_panel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <optional>

namespace {

const QString kConnectionError = QStringLiteral("Erro de conexão tente novamente !!, verifique sua conexão");
const QString kTryAgain = QStringLiteral("Erro tente novamente !!, verifique sua conexão");
const QString kDownloadError = QStringLiteral("Erro de download tente novamente !!, verifique sua conexão");

QString workingFile(const QString& name) { return QDir::current().filePath(name); }

// A local file that opens decides alone: its first line is the answer even when blank, and the
// configuration is then not read.
QString configuredHost(const Db& db) {
  QFile local(workingFile(QStringLiteral("ftplocal.ini")));
  if (local.open(QIODevice::ReadOnly | QIODevice::Text))
    return QTextStream(&local).readLine().trimmed();
  return readConfig(db, config::kStoreHost);
}

// The panel holds the windows' input while shown: it goes away on every path out.
class PanelShown {
public:
  explicit PanelShown(WaitPanel& panel) : panel_(panel) { panel_.showNow(); }
  ~PanelShown() { panel_.hide(); }
  // A copied guard would hide the panel while the first one still counts on it being shown.
  PanelShown(const PanelShown&) = delete;
  PanelShown& operator=(const PanelShown&) = delete;

private:
  WaitPanel& panel_;
};

// Cancelled is kept apart from Failed because connectStore has already shown a message for a
// failure, while after a cancellation the caller decides whether to say anything: an upload does,
// a download stays silent.
enum class Connection { Made, Failed, Cancelled };

// A fresh connection for one transfer, with the panel already shown: a slow server can be
// given up on from the first second. A failure hides the panel and shows its message; a
// cancellation only hides it.
Connection connectStore(FtpClient& ftp, WaitPanel& panel, std::optional<PanelShown>& shown) {
  ftp.disconnect();
  // The guard lives in the caller's variable, so after a successful connection the panel stays up
  // for the transfer that follows.
  shown.emplace(panel);
  panel.setTotal(0);
  QString failure;
  try {
    ftp.connect([&panel](qint64) { return panel.keepWaiting(); });
  } catch (const FtpError&) {
    failure = kConnectionError;
  }
  // Covers a connection attempt that ends without an exception yet leaves no connection.
  if (failure.isEmpty() && !ftp.connected())
    failure = kTryAgain;
  if (failure.isEmpty())
    return Connection::Made;
  // The panel must go before the message, which could not be answered while the input is held. A
  // cancelled attempt also carries a failure text by now, so the flag is tested before that text
  // is shown.
  shown.reset();
  if (panel.cancelled())
    return Connection::Cancelled;
  ui().message(failure);
  return Connection::Failed;
}

void enterDirectory(FtpClient& ftp, const QString& directory) {
  if (!directory.isEmpty())
    ftp.changeDirectory(directory);
}

// The stored name must stay a plain file name, here, on the server and on the Windows
// machines that share these files.
bool plainFileName(const QString& name) {
  // Refuses path separators, characters Windows reserves, line breaks and two dots in a row:
  // "124.pdf" passes, "124./pdf" and "124..pdf" do not.
  static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\r\\n]|\\.\\."));
  return !name.isEmpty() && !unsafe.match(name).hasMatch();
}

// No real file has size -1, so a missing or unreadable file fails every comparison with a known
// size and needs no case of its own.
qint64 sizeOrMinusOne(const QString& path) {
  try {
    return fileSize(path);
  } catch (const AppError&) {
    return -1;
  }
}

// Steps 5 to 8 of the viewer: the server's size, then the file, fetched under a temporary
// name beside the local one so that a cut transfer never passes for a whole copy. Answers
// whether the local copy is complete.
bool download(const DocumentStoreSettings& settings, const QString& name, const QString& localPath,
              WaitPanel& panel) {
  FtpClient ftp(settings.ftp);
  std::optional<PanelShown> shown;
  if (connectStore(ftp, panel, shown) != Connection::Made)
    return false;
  const QString partial = localPath + QStringLiteral(".parcial");
  std::optional<qint64> serverSize;
  try {
    // A partial file left by an interrupted run must not be mistaken for this transfer's result.
    QFile::remove(partial);
    enterDirectory(ftp, settings.directory);
    serverSize = ftp.size(name);
    panel.setTotal(*serverSize);
    ftp.download(name, partial, [&panel](qint64 bytes) { return panel.setTransferred(bytes); });
  } catch (const FtpError&) {
    // the size check below reports it
  }
  ftp.disconnect();
  shown.reset();
  // Stays false when the server's size was never obtained. With 5000 bytes on the server and a
  // transfer cut at 3200, the sizes differ and the partial file is dropped.
  const bool whole = serverSize && sizeOrMinusOne(partial) == *serverSize;
  if (panel.cancelled()) {
    QFile::remove(partial);
    return false;
  }
  if (whole) {
    // QFile::rename does not overwrite, so the old copy has to go first. It is removed only now,
    // once its replacement is known to be complete.
    QFile::remove(localPath);
    if (!QFile::rename(partial, localPath)) {
      QFile::remove(partial);
      ui().message(kTryAgain);
      return false;
    }
  } else {
    QFile::remove(partial);
    ui().message(kDownloadError);
    return false;
  }
  ui().wait(3000);
  return true;
}

// A local copy serves only when it has the size the upload recorded.
bool usableLocalCopy(const QString& localPath, const std::optional<qint64>& storedSize) {
  // With no recorded size there is nothing to compare, and the file's existence is enough.
  return QFileInfo::exists(localPath) && (!storedSize || sizeOrMinusOne(localPath) == *storedSize);
}

// The desktop opens a file with whatever program its type names, scripts and programs
// included: only document types are handed to it.
bool opensAsADocument(const QString& path) {
  static const QSet<QString> documentTypes = {
      QStringLiteral("pdf"),  QStringLiteral("txt"),  QStringLiteral("csv"),  QStringLiteral("xml"),
      QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("gif"),
      QStringLiteral("bmp"),  QStringLiteral("tif"),  QStringLiteral("tiff"), QStringLiteral("doc"),
      QStringLiteral("docx"), QStringLiteral("xls"),  QStringLiteral("xlsx"), QStringLiteral("ppt"),
      QStringLiteral("pptx"), QStringLiteral("odt"),  QStringLiteral("ods"),  QStringLiteral("odp"),
      QStringLiteral("rtf")};
  // Only the part after the last dot counts, in lower case: "124.PDF" is opened, "124.pdf.exe" is
  // refused.
  return documentTypes.contains(QFileInfo(path).suffix().toLower());
}

QString refusedType(const QString& path) {
  const QString suffix = QFileInfo(path).suffix();
  const QString kind = suffix.isEmpty() ? QStringLiteral("sem extensão") : QStringLiteral("do tipo .%1").arg(suffix);
  return QStringLiteral("Por segurança, arquivos %1 não são abertos pelo sistema. Para usar este, responda Sim em "
                        "\"Deseja salvar arquivo\" e grave uma cópia.")
      .arg(kind);
}

// The copy never replaces a file the user already has.
void saveOrOpen(const QString& localPath) {
  // Answering No means open the file; Yes leads to the copy below.
  if (!ui().question(QStringLiteral("Deseja salvar arquivo"), QString())) {
    if (opensAsADocument(localPath))
      ui().shellOpen(localPath);
    else
      ui().message(refusedType(localPath));
    return;
  }
  const QString target = ui().saveFileName(QString(), QFileInfo(localPath).fileName(), QString());
  if (target.isEmpty())
    return;
  // QFile::copy would also refuse an existing target; testing first gives the user the plain
  // reason.
  if (QFileInfo::exists(target)) {
    ui().message(QStringLiteral("Arquivo já existe, nada foi copiado"));
    return;
  }
  QFile source(localPath);
  if (!source.copy(target))
    ui().message(QStringLiteral("Arquivo não foi copiado: %1").arg(source.errorString()));
}

}  // namespace

DocumentStoreSettings documentStoreSettings(const Db& db) {
  DocumentStoreSettings settings;
  settings.ftp.host = configuredHost(db);
  static const QRegularExpression hostAndPort(QStringLiteral("^(.+):(\\d{1,5})$"));
  // "servidor:2121" becomes host "servidor" and port 2121; without a port the text stays whole and
  // the default port stands. The match keeps its own hold on the text, so replacing the host
  // before reading the second capture does no harm.
  if (const auto match = hostAndPort.match(settings.ftp.host); match.hasMatch()) {
    settings.ftp.host = match.captured(1);
    settings.ftp.port = match.captured(2).toInt();
  }
  settings.ftp.user = readConfig(db, config::kStoreUser);
  settings.ftp.password = readConfig(db, config::kStorePassword);
  settings.directory = readConfig(db, config::kStoreDirectory);
  readFtpTls(settings.ftp, moduleSettingsPath(), QStringLiteral("documentos"));
  return settings;
}

QString nextDocumentNumber(const Db& db) {
  const int greatest = greatestDocumentId(db);
  // Nothing is reserved here, so two users can be shown the same number. A greatest identifier of
  // 123 gives "000124"; six digits is a minimum width, so 999999 gives "1000000".
  return greatest == 0 ? QStringLiteral("001") : QStringLiteral("%1").arg(greatest + 1, 6, 10, QLatin1Char('0'));
}

QString documentExtension(const QString& localPath) {
  // The last suffix alone is kept, with its case: "nota.tar.gz" gives ".gz" and "NOTA.PDF" gives
  // ".PDF".
  const QString suffix = QFileInfo(localPath).suffix();
  return suffix.isEmpty() ? QString() : u'.' + suffix;
}

UploadOutcome uploadDocumentFile(const Db& db, int id, const QString& localPath, WaitPanel& panel) {
  const DocumentStoreSettings settings = documentStoreSettings(db);
  FtpClient ftp(settings.ftp);
  std::optional<PanelShown> shown;
  switch (connectStore(ftp, panel, shown)) {
  case Connection::Made: break;
  case Connection::Failed: return UploadOutcome::NoConnection;
  case Connection::Cancelled:
    ui().message(QStringLiteral("Envio cancelado"));
    return UploadOutcome::Cancelled;
  }
  qint64 size = 0;
  try {
    size = fileSize(localPath);
    panel.setTotal(size);
    enterDirectory(ftp, settings.directory);
    // The remote name has no leading zeros: document 124 sent from "nota.pdf" is stored as
    // "124.pdf". The viewer rebuilds this name from the row, so the row's extension must be the
    // one sent.
    ftp.upload(localPath, QString::number(id) + documentExtension(localPath),
               [&panel](qint64 bytes) { return panel.setTransferred(bytes); });
  } catch (const std::exception&) {
    ftp.disconnect();
    if (panel.cancelled()) {
      panel.hide();
      ui().message(QStringLiteral("Envio cancelado"));
      return UploadOutcome::Cancelled;
    }
    return UploadOutcome::TransferFailed;
  }
  ftp.disconnect();
  panel.hide();
  // Marked only after the upload returned normally; until then the viewer answers that the file is
  // still pending.
  markDocumentSent(db, id, size);
  return UploadOutcome::Sent;
}

void openDocument(const Db& db, const QString& id, const QString& login, WaitPanel& panel) {
  const QString trimmed = id.trimmed();
  // Slots hold 0 or nothing when they hold no document.
  if (trimmed.isEmpty() || trimmed == QStringLiteral("0"))
    return;
  if (!mayViewDocument(db, trimmed, login)) {
    ui().message(QStringLiteral("Você não tem permissão de visualizar arquivo !"));
    return;
  }
  const auto document = storedDocument(db, trimmed);
  if (!document || !document->sent) {
    ui().message(QStringLiteral("Pendente de envio de arquivo"));
    return;
  }
  const QString name = document->id + document->extension;
  // The extension comes from the row, so the name is checked before it forms a local path or is
  // asked of the server.
  if (!plainFileName(name)) {
    ui().message(QStringLiteral("A extensão gravada no documento (\"%1\") não serve de nome de arquivo; corrija-a no "
                                "cadastro do documento")
                     .arg(document->extension));
    return;
  }
  const QString localPath = workingFile(name);
  // The question appears only when the local copy is usable. Answering No fetches the file again,
  // and the new copy replaces the old one once complete.
  const bool useLocal = usableLocalCopy(localPath, document->size) &&
                        ui().question(QStringLiteral("Deseja usar arquivo local"), QString());
  if (!useLocal && !download(documentStoreSettings(db), name, localPath, panel))
    return;
  saveOrOpen(localPath);
}
