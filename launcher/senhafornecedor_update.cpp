#include "launcher/senhafornecedor.h"

#include "launcher/package_install.h"
#include "launcher/server_address.h"
#include "launcher/signed_file.h"
#include "platform/ui.h"
#include "shared/core/file_size.h"
#include "shared/core/wait_panel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTimer>

namespace {

const QString kServerFile = QStringLiteral("Nubra");
const QString kServerDownload = QStringLiteral("Nubrax");
const QString kUpdater = QStringLiteral("Rolvant.exe");
const QString kPackage = QStringLiteral("lanvero.deb");
// What the root helper takes at most: a larger package is not even brought over.
constexpr qint64 kLargestPackage = 256 * 1024 * 1024;
const QString kSignatureSuffix = QStringLiteral(".sig");
// A signature is 64 bytes; a far larger file is no signature and is not fetched whole.
constexpr qint64 kLargestSignatureFile = 1024;

const QString kTryAgain = QStringLiteral("Erro tente novamente !!, verifique sua conexão");
const QString kUpdaterNotStarted =
    QStringLiteral("O atualizador Rolvant.exe foi baixado mas não pôde ser iniciado, tente novamente !!");
const QString kUpdateStalled =
    QStringLiteral("O servidor de atualização parou de enviar o atualizador. Tente novamente !!, verifique sua conexão");
const QString kPackageStalled = QStringLiteral(
    "O servidor de atualização parou de enviar o pacote da atualização. Tente novamente !!, verifique sua conexão");
const QString kServerFileKept = QStringLiteral(" O endereço anterior do servidor foi mantido.");

QString workingFile(const QString& name) { return QDir::current().filePath(name); }

QByteArray readSmallFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.read(kLargestServerFile + 1) : QByteArray();
}

}  // namespace

Tsenhafornecedor::Fetch Tsenhafornecedor::fetch(const QString& remoteName, const QString& localPath, qint64 largest) {
  bool tooLarge = false;
  try {
    IdFTP1.download(remoteName, localPath, [&](qint64 transferred) {
      if (largest >= 0 && transferred > largest) {
        tooLarge = true;
        return false;
      }
      IdFTP1Work(transferred);
      return !Panel1->cancelled();
    });
  } catch (const FtpStalled&) {
    return Fetch::Stalled;
  } catch (const FtpError&) {
    return tooLarge ? Fetch::TooLarge : Panel1->cancelled() ? Fetch::Cancelled : Fetch::Missing;
  }
  // The last bytes may arrive after the last progress report.
  return largest >= 0 && QFileInfo(localPath).size() > largest ? Fetch::TooLarge : Fetch::Done;
}

QString Tsenhafornecedor::signatureRefusal(const QString& file, const QString& signature, const QString& what) const {
  switch (checkSignature(file, signature, settings_.updatePublicKey)) {
  case Signature::Valid: return {};
  case Signature::KeyMissing:
    return QStringLiteral("A chave pública das atualizações (%1) não foi encontrada ou não é uma chave Ed25519: %2 "
                          "não foi usado. Instale a chave da empresa nesse caminho.")
        .arg(QDir::toNativeSeparators(settings_.updatePublicKey), what);
  case Signature::Invalid:
    return QStringLiteral("%1 não tem uma assinatura válida da empresa: foi apagado e não foi usado.").arg(what);
  }
  return {};
}

// A failed connection or download keeps the earlier Nubra: it is replaced only after a
// complete, checked download. An unreachable server is no news and is not reported.
void Tsenhafornecedor::refreshServerAddress() {
  IdFTP1 = FtpClient(settings_.update);
  QString refusal;
  {
    Panel1->showNow();
    const auto hidden = qScopeGuard([this] { Panel1->hide(); });
    try {
      IdFTP1.connect([this](qint64) { return Panel1->keepWaiting(); });
      if (IdFTP1.connected())
        refusal = downloadServerFile();
    } catch (const FtpError&) {
    }
    IdFTP1.disconnect();
  }
  if (!refusal.isEmpty())
    ui().message(refusal);
  loadServerFile();
}

QString Tsenhafornecedor::downloadServerFile() {
  const QString download = workingFile(kServerDownload);
  const QString signature = download + kSignatureSuffix;
  QFile::remove(download);
  QFile::remove(signature);
  const auto signatureGone = qScopeGuard([&] { QFile::remove(signature); });
  const auto refused = [&](const QString& why) {
    QFile::remove(download);
    return why.isEmpty() ? why : why + kServerFileKept;
  };
  switch (fetch(kServerFile, download, kLargestServerFile)) {
  case Fetch::Done: break;
  case Fetch::Missing:
  case Fetch::Cancelled: return refused(QString());
  case Fetch::TooLarge:
    return refused(QStringLiteral("O arquivo Nubra do servidor de atualização passou de %1 bytes e foi recusado.")
                       .arg(kLargestServerFile));
  case Fetch::Stalled: return refused(QStringLiteral("O servidor de atualização parou de enviar o arquivo Nubra."));
  }
  if (serverAddressIn(readSmallFile(download)).isEmpty())
    return refused(QStringLiteral("O arquivo Nubra do servidor de atualização não traz um endereço de servidor válido."));
  if (!settings_.acceptUnsigned) {
    switch (fetch(kServerFile + kSignatureSuffix, signature, kLargestSignatureFile)) {
    case Fetch::Cancelled: return refused(QString());
    case Fetch::Stalled: return refused(QStringLiteral("O servidor de atualização parou de enviar o arquivo Nubra."));
    default: break;  // a missing or oversized signature is refused just below
    }
    const QString why = signatureRefusal(download, signature, QStringLiteral("O arquivo Nubra baixado"));
    if (!why.isEmpty())
      return refused(why);
  }
  QFile::remove(workingFile(kServerFile));
  QFile::copy(download, workingFile(kServerFile));
  return {};
}

// Only a file that holds a host name reaches the memo: one of any size or content could
// otherwise hang or crash the window at every start.
void Tsenhafornecedor::loadServerFile() {
  Memo1->clear();
  const QString path = workingFile(kServerFile);
  if (!QFileInfo::exists(path))
    return;
  const QByteArray content = readSmallFile(path);
  if (serverAddressIn(content).isEmpty()) {
    ui().message(QStringLiteral("O arquivo Nubra (%1) não traz um endereço de servidor válido.")
                     .arg(QDir::toNativeSeparators(path)));
    return;
  }
  Memo1->setPlainText(QString::fromLatin1(content));
}

void Tsenhafornecedor::SpeedButton1Click() {
  if (!ui().question(QStringLiteral("A Atualização pode demorar Alguns minutos deseja prosseguir"), QString()))
    return;
  // The update lets window events run: a release check due meanwhile must not offer, and
  // start, a second update inside this one.
  Timer1->stop();
  IdFTP1.disconnect();
  IdFTP1 = FtpClient(settings_.update);
  // Shown from the connect on: a slow server can be given up on as well as a slow download.
  Panel1->showNow();
  const auto hidden = qScopeGuard([this] { Panel1->hide(); });
  try {
    IdFTP1.connect([this](qint64) { return Panel1->keepWaiting(); });
  } catch (const FtpError&) {
    Panel1->hide();
    if (!Panel1->cancelled())
      ui().message(QStringLiteral("Erro de conexão tente novamente !!, verifique sua conexão"));
    return;
  }
  if (!IdFTP1.connected()) {
    Panel1->hide();
    ui().message(kTryAgain);
    return;
  }
  // Until the new file is whole and signed the earlier one stays, and nothing is started:
  // a cut, stalled, tampered or unsigned download is deleted. The system installs a
  // package as root, so a package is never taken unsigned, whatever the settings say.
  const bool package = road_ == UpdateRoad::Package;
  const bool signatureNeeded = package || !settings_.acceptUnsigned;
  const QString name = package ? kPackage : kUpdater;
  const QString target = workingFile(name);
  const QString partial = target + QStringLiteral(".parcial");
  const QString signature = target + kSignatureSuffix;
  const auto cleaned = qScopeGuard([&] {
    QFile::remove(partial);
    QFile::remove(signature);
  });
  const Fetch fetched = downloadUpdate(name, partial, signature, signatureNeeded, package ? kLargestPackage : -1);
  IdFTP1.disconnect();
  Panel1->hide();

  if (Panel1->cancelled())
    return;
  if (fetched == Fetch::Stalled) {
    ui().message(package ? kPackageStalled : kUpdateStalled);
    return;
  }
  if (fetched == Fetch::TooLarge) {
    ui().message(QStringLiteral("O pacote da atualização %1 passa de %2 MB e foi recusado: nada foi instalado.")
                     .arg(kPackage)
                     .arg(kLargestPackage / (1024 * 1024)));
    return;
  }
  if (fileSize(partial) != ProgressBar1->maximum()) {
    ui().message(QStringLiteral("Erro de download tente novamente !!, verifique sua conexão"));
    return;
  }
  if (signatureNeeded) {
    const QString what = package ? QStringLiteral("O pacote da atualização %1 baixado").arg(kPackage)
                                 : QStringLiteral("O atualizador %1 baixado").arg(kUpdater);
    if (const QString why = signatureRefusal(partial, signature, what); !why.isEmpty()) {
      ui().message(why);
      return;
    }
  }
  QFile::remove(target);
  if (!QFile::rename(partial, target)) {
    ui().message(kTryAgain);
    return;
  }
  if (package)
    installDownloadedPackage(target, signature);
  else
    startUpdater(target);
}

void Tsenhafornecedor::startUpdater(const QString& updater) {
  // A downloaded file has no execute bit of its own.
  QFile::setPermissions(updater, QFile::permissions(updater) | QFileDevice::ExeOwner);
  ui().wait(3000);
  if (!ui().startProgram(updater)) {
    ui().message(kUpdaterNotStarted);
    return;
  }
  close();
}

void Tsenhafornecedor::installDownloadedPackage(const QString& package, const QString& signature) {
  const InstallOutcome outcome = installOutcome(installPackage(package, signature));
  // The helper installs from a copy of its own: the download is of no further use.
  QFile::remove(package);
  ui().message(outcome.message);
  // The new release starts with the next opening.
  if (outcome.installed)
    close();
}

Tsenhafornecedor::Fetch Tsenhafornecedor::downloadUpdate(const QString& remoteName, const QString& partial,
                                                        const QString& signature, bool signatureNeeded,
                                                        qint64 largest) {
  QFile::remove(partial);
  QFile::remove(signature);
  qint64 announced = 0;
  try {
    IdFTP1.changeDirectory(settings_.updateDirectory);
    announced = IdFTP1.size(remoteName);
  } catch (const FtpError&) {
    return Fetch::Missing;
  }
  if (largest >= 0 && announced > largest)
    return Fetch::TooLarge;
  Panel1->setTotal(announced);
  const Fetch fetched = fetch(remoteName, partial, largest);
  if (fetched != Fetch::Done || !signatureNeeded)
    return fetched;
  const Fetch signatureFetched = fetch(remoteName + kSignatureSuffix, signature, kLargestSignatureFile);
  return signatureFetched == Fetch::Stalled || signatureFetched == Fetch::Cancelled ? signatureFetched : Fetch::Done;
}
