#pragma once

#include "shared/db.h"
#include "shared/session.h"

#include <QDialog>

class QTimer;

// The order list: the module's main window. It owns the module's one database connection.
class TPrincipal : public QDialog {
  Q_OBJECT

public:
  explicit TPrincipal(QWidget* parent = nullptr);
  ~TPrincipal() override;

  // The connection every window of the module runs its queries on.
  Db db() const;
  // A configuration value (mconfig) by code.
  QString parametro(int code) const;

  QTimer* Timer1;  // closes the window shortly after a failed start

  Session session;

public Q_SLOTS:
  void FormShow();
  void Timer1Timer();

protected:
  void showEvent(QShowEvent* event) override;

private:
  bool openConnection();
  void closeSoon(const QString& message);
};
