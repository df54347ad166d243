#pragma once

#include <QScrollArea>

// A page whose content may outgrow its window in one direction: it scrolls that way and
// takes the content's whole extent the other way, so no control is ever squeezed or cut.
class ScrollPage : public QScrollArea {
  Q_OBJECT

public:
  ScrollPage(Qt::Orientation scrolling, QWidget* parent);

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

private:
  // Room for the scroll bar and the frame across the scrolling direction.
  int across() const;

  Qt::Orientation scrolling_;
};
