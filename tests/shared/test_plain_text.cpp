#include "shared/core/messa.h"
#include "shared/core/qt_ui.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kMarkup = QStringLiteral("Recusado: <a href=\"http://example.com/x\">clique aqui</a><img src=x>");

struct Shown {
  Qt::TextFormat format = Qt::AutoText;
  QString text;
};

// What the real box showed, read from the box itself once it is up, then closed.
Shown shownBy(const std::function<void()>& open) {
  Shown shown;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = {box->textFormat(), box->text()};
      box->done(QMessageBox::No);
    }
  });
  poll.start(10);
  open();
  return shown;
}

// Server errors, service answers and stored data reach the user through these boxes: markup
// in them is shown as written, never followed.
TEST(OutsideText, TheRealBoxesShowItAsPlainText) {
  QtUi real;
  const std::function<void()> boxes[] = {
      [&] { real.message(kMarkup); },
      [&] { real.error(kMarkup); },
      [&] { real.question(kMarkup, QString()); },
  };
  for (const auto& box : boxes) {
    const Shown shown = shownBy(box);
    EXPECT_EQ(shown.format, Qt::PlainText);
    EXPECT_EQ(shown.text, kMarkup);
  }
}

TEST(OutsideText, LabelsOfTheWindowsShowItAsPlainText) {
  Tmessag window;  // its text is often a server's
  window.texto->setText(kMarkup);
  EXPECT_EQ(window.texto->textFormat(), Qt::PlainText);
}

}  // namespace
