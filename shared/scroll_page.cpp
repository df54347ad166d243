/*
 * Scrolls in one direction only: the other bar is switched off, and the size hints ask for the
 * content's full extent that way instead.
 */
#include "shared/scroll_page.h"

#include <QScrollBar>
#include <QStyle>

ScrollPage::ScrollPage(Qt::Orientation scrolling, QWidget* parent) : QScrollArea(parent), scrolling_(scrolling) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  if (scrolling == Qt::Horizontal)
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  else
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The content widget exists from the start because both size hints dereference widget().
  auto* content = new QWidget(this);
  content->setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  setWidget(content);
}

int ScrollPage::across() const {
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2 * frameWidth();
}

QSize ScrollPage::minimumSizeHint() const {
  const QSize content = widget()->minimumSizeHint();
  // Along the scrolling direction four bar widths suffice. With a bar of 16, no frame and content
  // of at least 300 x 200, a horizontal page asks for at least 64 x 216.
  const int least = 4 * style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return scrolling_ == Qt::Horizontal ? QSize(least, content.height() + across())
                                      : QSize(content.width() + across(), least);
}

QSize ScrollPage::sizeHint() const {
  const QSize content = widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
  return scrolling_ == Qt::Horizontal ? QSize(content.width(), content.height() + across())
                                      : QSize(content.width() + across(), content.height());
}
