/*
 * Stands in for the user: every call of the interface is recorded as an event, and calls that need
 * an answer take it from what the test scripted. Questions, inputs, files and program runs are
 * queues consumed from the front, while modal windows are looked up by class name. The object is
 * the installed Ui from construction to destruction, which also reports unused answers.
 */
#include "tests/support/scripted_ui.h"

#include "platform/program_start.h"

#include <QDialog>
#include <gtest/gtest.h>

ScriptedUi::ScriptedUi() { installUi(this); }

ScriptedUi::~ScriptedUi() {
  installUi(nullptr);
  // EXPECT rather than ASSERT, so one leftover does not hide the next. File paths and window
  // handlers left over are not reported.
  EXPECT_TRUE(questions_.empty()) << questions_.size() << " scripted answers to questions were not used";
  EXPECT_TRUE(inputs_.empty()) << inputs_.size() << " scripted inputs were not used";
  EXPECT_TRUE(programs_.empty()) << programs_.size() << " scripted program runs were not used";
}

QStringList ScriptedUi::texts(UiEvent::Kind kind) const {
  QStringList result;
  for (const UiEvent& e : events_)
    if (e.kind == kind)
      result << e.text;
  return result;
}

void ScriptedUi::message(const QString& text) { events_.push_back({UiEvent::Kind::Message, text, {}}); }

void ScriptedUi::error(const QString& text) { events_.push_back({UiEvent::Kind::Error, text, {}}); }

bool ScriptedUi::question(const QString& text, const QString& title) {
  events_.push_back({UiEvent::Kind::Question, text, title});
  if (questions_.empty()) {
    // ADD_FAILURE marks the test failed but does not stop it, so the calling code still needs an
    // answer and gets a "no".
    ADD_FAILURE() << "unscripted question: " << text.toStdString();
    return false;
  }
  const bool yes = questions_.front();
  questions_.pop_front();
  return yes;
}

void ScriptedUi::timedMessage(const QString& text, int milliseconds) {
  events_.push_back({UiEvent::Kind::TimedMessage, text, {}, milliseconds});
}

std::optional<QString> ScriptedUi::input(const QString& caption, const QString& prompt, const QString&) {
  events_.push_back({UiEvent::Kind::Input, prompt, caption});
  if (inputs_.empty()) {
    ADD_FAILURE() << "unscripted input: " << prompt.toStdString();
    return std::nullopt;
  }
  const auto [given, text] = inputs_.front();
  inputs_.pop_front();
  // The flag tells a cancelled input from an empty one: {false, "x"} gives nullopt, {true, ""}
  // gives an empty text.
  return given ? std::optional<QString>(text) : std::nullopt;
}

QString ScriptedUi::nextFile(UiEvent::Kind kind, const QString& caption) {
  events_.push_back({kind, caption, {}});
  // Unlike question() and input(), an empty queue here records no failure; the caller just gets an
  // empty path.
  if (files_.empty())
    return {};
  const QString path = files_.front();
  files_.pop_front();
  return path;
}

QString ScriptedUi::openFileName(const QString& caption, const QString&) {
  return nextFile(UiEvent::Kind::OpenFile, caption);
}

QString ScriptedUi::saveFileName(const QString& caption, const QString&, const QString&) {
  return nextFile(UiEvent::Kind::SaveFile, caption);
}

QString ScriptedUi::folder(const QString& caption, const QString& startDirectory) {
  const QString path = nextFile(UiEvent::Kind::Folder, caption);
  // nextFile() has just appended this call's event, so the last one is the one to complete with
  // the start directory.
  events_.back().title = startDirectory;
  return path;
}

void ScriptedUi::shellOpen(const QString& target) { events_.push_back({UiEvent::Kind::ShellOpen, target, {}}); }

bool ScriptedUi::startProgram(const QString& path) {
  events_.push_back({UiEvent::Kind::StartProgram, path, {}});
  // Not simulated: the program is really started, whereas runProgram() hands the call to a
  // scripted handler.
  return startDetachedProgram(path);
}

ProgramRun ScriptedUi::runProgram(const QString& program, const QStringList& arguments) {
  events_.push_back({UiEvent::Kind::RunProgram, program, {}, 0, arguments});
  if (programs_.empty()) {
    ADD_FAILURE() << "unscripted program run: " << program.toStdString();
    return {};
  }
  // Moved out and removed before the call, so a handler that leads to another runProgram() meets
  // the next entry, not itself.
  const ProgramHandler handler = std::move(programs_.front());
  programs_.pop_front();
  return handler(program, arguments);
}

// Returns at once; the requested time is only recorded.
void ScriptedUi::wait(int milliseconds) { events_.push_back({UiEvent::Kind::Wait, {}, {}, milliseconds}); }

int ScriptedUi::showModal(QDialog& window) {
  const QString className = QString::fromLatin1(window.metaObject()->className());
  events_.push_back({UiEvent::Kind::ShowModal, className, window.windowTitle()});
  const auto handler = windows_.find(className);
  if (handler == windows_.end()) {
    ADD_FAILURE() << "no scripted handler for the window " << className.toStdString();
    return QDialog::Rejected;
  }
  // The handler stays registered and serves later windows of the same class too. Events it causes
  // come after the ShowModal event, and its result is what the caller sees as the dialog's.
  return handler->second(window);
}
