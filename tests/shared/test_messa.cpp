/*
 * Checks the timed message window and the Portuguese texts of Qt's own buttons. The window is run
 * modally, so whatever has to happen while it is open is queued on a timer beforehand and runs
 * inside its event loop. One test goes through the installed user interface object, which it puts
 * in place first and takes out again at the end.
 */
#include "shared/core/messa.h"
#include "shared/core/qt_texts.h"
#include "shared/core/qt_ui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(Tmessag, IsTheBrentixMessageWindow) {
  Tmessag window;
  // The meta-object gives this name only if the class has its own Q_OBJECT; without it the name of
  // the base class would come back.
  EXPECT_STREQ(window.metaObject()->className(), "Tmessag");
  EXPECT_EQ(window.windowTitle(), QStringLiteral(".:: Brentix ::."));
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window.texto->font().bold());
  EXPECT_TRUE(window.texto->wordWrap());
  EXPECT_EQ(window.Button1->text(), QStringLiteral("Ok"));
  EXPECT_EQ(window.Timer1->interval(), 0);
  // findChild goes by object name, so the label and the timer must be children of the window and
  // carry these names, not just be members.
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("texto")), window.texto);
  EXPECT_EQ(window.findChild<QTimer*>(QStringLiteral("Timer1")), window.Timer1);
}

TEST(Tmessag, ClosesItselfAtTheFirstTick) {
  Tmessag window;
  // The test sets the interval but never starts the timer; that is left to the window.
  window.Timer1->setInterval(1);
  bool closedByTimer = false;
  // Safety net only: fails the test instead of hanging when the timer never closes it.
  QTimer::singleShot(5000, &window, [&] { window.reject(); });
  QObject::connect(window.Timer1, &QTimer::timeout, [&] { closedByTimer = true; });
  // Accepted tells the timer's closing from the safety net above, which ends in Rejected.
  EXPECT_EQ(window.exec(), QDialog::Accepted);
  EXPECT_TRUE(closedByTimer);
  EXPECT_FALSE(window.Timer1->isActive());
}

TEST(Tmessag, WithZeroMillisecondsWaitsForOk) {
  QtUi realUi;
  installUi(&realUi);
  // Starts as true so that the check at the end fails if the lambda below never gets to read the
  // timer.
  bool timerRan = true;
  // Queued before the message opens, because timedMessage() does not return until the window is
  // closed. The lambda runs inside the modal loop, reads the window and presses Ok.
  QTimer::singleShot(0, [&] {
    auto* window = qobject_cast<Tmessag*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->texto->text(), QStringLiteral("Você não tem Permissão !"));
    timerRan = window->Timer1->isActive();
    window->Button1->click();
  });
  ui().timedMessage(QStringLiteral("Você não tem Permissão !"), 0);
  EXPECT_FALSE(timerRan);
  // realUi is a local object, so its pointer has to be withdrawn before the test returns.
  installUi(nullptr);
}

// The buttons Qt draws itself speak the user's language while the module runs.
TEST(PortugueseQtTexts, QuestionsAndDialogsSpeakPortuguese) {
  {
    const PortugueseQtTexts portuguese;
    QMessageBox question(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"), QMessageBox::Yes | QMessageBox::No);
    // The text may hold an & that marks the shortcut letter; it is removed so that only the word
    // is compared.
    EXPECT_EQ(question.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Sim"));
    EXPECT_EQ(question.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Não"));
    QDialogButtonBox buttons(QDialogButtonBox::Close | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text().remove(u'&'), QStringLiteral("Fechar"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancelar"));
  }
  QMessageBox after(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"), QMessageBox::Yes);
  EXPECT_EQ(after.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Yes"));  // only while it lives
}

}  // namespace
