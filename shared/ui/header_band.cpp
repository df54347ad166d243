/*
 * Builds a window's title band by stacking the picture and the labels in one grid cell, and loads
 * the picture separately.
 */
#include "shared/ui/header_band.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace {

void lettersOnTheBand(QLabel* label) {
  QFont large = label->font();
  large.setPointSize(16);
  large.setBold(true);
  label->setFont(large);
  label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
}

}  // namespace

QWidget* headerBand(QWidget* parent, QLabel* picture, QLabel* title, QLabel* mode) {
  auto* band = new QWidget(parent);
  band->setFixedHeight(56);
  // A plain child widget does not paint its own background, so without this the dark colour would
  // not show.
  band->setAutoFillBackground(true);
  QPalette dark = band->palette();
  dark.setColor(QPalette::Window, QColor(0x1f, 0x3a, 0x5f));
  band->setPalette(dark);
  picture->setScaledContents(true);
  lettersOnTheBand(title);
  title->setContentsMargins(12, 0, 12, 0);
  auto* layout = new QGridLayout(band);
  layout->setContentsMargins(0, 0, 0, 0);
  // Adding a label to the layout makes it a child of the band, and later children are painted over
  // earlier ones, so the picture has to go in first.
  layout->addWidget(picture, 0, 0);
  if (!mode) {
    layout->addWidget(title, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    return band;
  }
  lettersOnTheBand(mode);
  auto* words = new QHBoxLayout;
  words->addWidget(title);
  words->addWidget(mode);
  // Takes up the spare width, so the mode stays right behind the title.
  words->addStretch();
  layout->addLayout(words, 0, 0, Qt::AlignVCenter);
  return band;
}

void loadHeaderPicture(QLabel* picture) {
  const QString file = QStringLiteral("principal.jpg");
  QPixmap pixmap;
  if (QFile::exists(file) && pixmap.load(file))
    picture->setPixmap(pixmap);
}
