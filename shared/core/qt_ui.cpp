/*
 * Carries out the Ui calls with Qt's own dialogs. Messages, errors and questions share showBox,
 * which fixes the text format and the default button; starting and running programs is handed to
 * the platform functions. The boxes and choosers block the caller until the user closes them.
 */
#include "shared/core/qt_ui.h"

#include "platform/program_start.h"
#include "shared/core/messa.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

namespace {

// Null when none of the application's windows is active; the dialog then opens without a parent.
QWidget* owner() { return QApplication::activeWindow(); }

// Messages carry server errors, service answers and stored data: they are shown as plain
// text, so markup in them never becomes a link or a picture.
int showBox(QMessageBox::Icon icon, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
            QMessageBox::StandardButton defaultButton) {
  QMessageBox box(icon, title, text, buttons, owner());
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(defaultButton);
  return box.exec();
}

}  // namespace

void QtUi::message(const QString& text) {
  showBox(QMessageBox::Information, QApplication::applicationDisplayName(), text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtUi::error(const QString& text) {
  showBox(QMessageBox::Critical, QApplication::applicationDisplayName(), text, QMessageBox::Ok, QMessageBox::Ok);
}

// Enter accepts, as Yes is the default; Escape or closing the box counts as No and gives false.
bool QtUi::question(const QString& text, const QString& title) {
  return showBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
         QMessageBox::Yes;
}

void QtUi::timedMessage(const QString& text, int milliseconds) {
  Tmessag window;
  window.texto->setText(text);
  window.Timer1->setInterval(milliseconds);
  window.exec();
}

// The flag separates a cancelled dialog (no value) from one accepted with an empty text, which
// getText returns alike.
std::optional<QString> QtUi::input(const QString& caption, const QString& prompt,
                                   const QString& initial) {
  bool ok = false;
  const QString text = QInputDialog::getText(owner(), caption, prompt, QLineEdit::Normal, initial, &ok);
  return ok ? std::optional<QString>(text) : std::nullopt;
}

QString QtUi::openFileName(const QString& caption, const QString& filter) {
  return QFileDialog::getOpenFileName(owner(), caption, QString(), filter);
}

QString QtUi::saveFileName(const QString& caption, const QString& suggestedName, const QString& filter) {
  return QFileDialog::getSaveFileName(owner(), caption, suggestedName, filter);
}

QString QtUi::folder(const QString& caption, const QString& startDirectory) {
  return QFileDialog::getExistingDirectory(owner(), caption, startDirectory);
}

// An existing path opens as a local file, so characters such as # or % in its name stay literal;
// anything else is read as a typed address.
void QtUi::shellOpen(const QString& target) {
  const QFileInfo file(target);
  QDesktopServices::openUrl(file.exists() ? QUrl::fromLocalFile(file.absoluteFilePath())
                                          : QUrl::fromUserInput(target));
}

bool QtUi::startProgram(const QString& path) { return startDetachedProgram(path); }

ProgramRun QtUi::runProgram(const QString& program, const QStringList& arguments) {
  return runProgramToEnd(program, arguments);
}

void QtUi::wait(int milliseconds) {
  // Windows keep repainting during the pause.
  QEventLoop loop;
  // Clicks and keys wait in the queue until the pause ends, so they cannot start another action
  // from inside this loop.
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

int QtUi::showModal(QDialog& window) { return window.exec(); }
