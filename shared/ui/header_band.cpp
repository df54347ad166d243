#include "shared/ui/header_band.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

QWidget* headerBand(QWidget* parent, QLabel* picture, QLabel* title) {
  auto* band = new QWidget(parent);
  band->setFixedHeight(56);
  band->setAutoFillBackground(true);
  QPalette dark = band->palette();
  dark.setColor(QPalette::Window, QColor(0x1f, 0x3a, 0x5f));
  band->setPalette(dark);
  picture->setScaledContents(true);
  QFont large = title->font();
  large.setPointSize(16);
  large.setBold(true);
  title->setFont(large);
  title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  title->setContentsMargins(12, 0, 12, 0);
  auto* layout = new QGridLayout(band);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(picture, 0, 0);
  layout->addWidget(title, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
  return band;
}

void loadHeaderPicture(QLabel* picture) {
  const QString file = QStringLiteral("principal.jpg");
  QPixmap pixmap;
  if (QFile::exists(file) && pixmap.load(file))
    picture->setPixmap(pixmap);
}
