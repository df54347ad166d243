#include "launcher/server_address.h"

#include <QRegularExpression>

QString serverAddressIn(const QByteArray& content) {
  if (content.size() > kLargestServerFile)
    return {};
  const QString address = QString::fromLatin1(content).trimmed();
  // Names, IPv4 and IPv6 addresses (bracketed or not); nothing a connection could misread.
  static const QRegularExpression hostName(QStringLiteral("^[A-Za-z0-9._:\\[\\]-]{1,253}$"));
  return hostName.match(address).hasMatch() ? address : QString();
}
