/*
 * Builds a frameless scroll area around one content widget and derives its size hints from that
 * content, adding room for the horizontal scroll bar.
 */
#include "shared/ui/scroll_page.h"

#include <QStyle>

ScrollPage::ScrollPage(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  // No vertical bar is needed because minimumSizeHint asks for the content's full height.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(this);
  content->setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  setWidget(content);
}

int ScrollPage::below() const {
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2 * frameWidth();
}

QSize ScrollPage::minimumSizeHint() const {
  // The width may shrink to four bar widths, the height may not: a 16-pixel bar and content 300
  // high give 64 by 316.
  const int least = 4 * style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return {least, widget()->minimumSizeHint().height() + below()};
}

QSize ScrollPage::sizeHint() const {
  const QSize content = widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
  return {content.width(), content.height() + below()};
}
