#pragma once

#include "launcher/install_layout.h"
#include "launcher/launcher_settings.h"
#include "platform/ftp_client.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class WaitPanel;

// The launcher's login window: refreshes the server address, checks the release, logs the
// representative in and opens the module. Closing it ends the program.
class Tsenhafornecedor : public QWidget {
  Q_OBJECT

public:
  explicit Tsenhafornecedor(LauncherSettings settings, UpdateRoad road = UpdateRoad::Updater,
                            QWidget* parent = nullptr);
  ~Tsenhafornecedor() override;

  QLineEdit* login;
  QLineEdit* senha;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* SpeedButton1;
  QLabel* Image2;
  // Shown during an update from its connect on; holds the animated Image13, ProgressBar1
  // and the panel's "Cancelar".
  WaitPanel* Panel1;
  QProgressBar* Image13;
  QProgressBar* ProgressBar1;
  QPlainTextEdit* Memo1;
  QTimer* Timer1;

public Q_SLOTS:
  void FormShow();
  void Timer1Timer();
  void Button1Click();
  void Button2Click();
  void SpeedButton1Click();
  void Image2Click();
  void IdFTP1Work(qint64 transferred);

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  enum class Fetch { Done, Missing, TooLarge, Stalled, Cancelled };

  // The server-address file: a new one from the update server when it is a host name,
  // signed by the company, then the local one into Memo1. The earlier one stays otherwise.
  void refreshServerAddress();
  // The refusal of a downloaded Nubra, empty when it was taken or could not be fetched.
  QString downloadServerFile();
  void loadServerFile();
  bool connectMainDatabase();
  void reportConnectionFailure();
  bool connectVersionDatabase();
  bool releaseIsCurrent();
  // The update's file (the updater or the package) and its signature from the update
  // directory, each under a name of its own until both are checked; at most `largest`
  // bytes unless it is negative.
  Fetch downloadUpdate(const QString& remoteName, const QString& partial, const QString& signature,
                       bool signatureNeeded, qint64 largest);
  void startUpdater(const QString& updater);
  void installDownloadedPackage(const QString& package, const QString& signature);
  // Why a downloaded file may not be used (empty: signed by the company's key); `what`
  // names it for the message.
  QString signatureRefusal(const QString& file, const QString& signature, const QString& what) const;
  // A file of the server's current directory; at most `largest` bytes unless it is negative.
  Fetch fetch(const QString& remoteName, const QString& localPath, qint64 largest);
  void buildLayout();

  LauncherSettings settings_;
  UpdateRoad road_;
  FtpClient IdFTP1;
  bool starting_ = false;
};
