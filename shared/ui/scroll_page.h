#pragma once

#include <QScrollArea>

// A page whose content may be wider than its window: it scrolls sideways and takes the
// content's whole height, so no control is ever squeezed or cut.
class ScrollPage : public QScrollArea {
  Q_OBJECT

public:
  explicit ScrollPage(QWidget* parent);

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

private:
  // Room below the content for the scroll bar and the frame.
  int below() const;
};
