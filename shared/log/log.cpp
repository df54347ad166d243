/*
 * Gives the order log dialog its object name and title.
 */
#include "shared/log/log.h"

TLog::TLog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Log"));
  setWindowTitle(QStringLiteral("Log do pedido"));
}
