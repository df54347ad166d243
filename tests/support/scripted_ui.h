#pragma once

#include "platform/ui.h"
#include "tests/support/qt_printers.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <vector>

// What the code under test showed or asked, in order.
struct UiEvent {
  enum class Kind { Message, Error, Question, TimedMessage, Input, OpenFile, SaveFile, Folder,
                    ShellOpen, StartProgram, RunProgram, Wait, ShowModal };
  Kind kind;
  QString text;   // message, question, prompt, target, program or window class
  QString title;  // question title, input caption, a folder dialog's start directory
  int milliseconds = 0;
  QStringList arguments = {};  // of a program run to its end
};

// Records every prompt and answers questions, inputs and file dialogs from queues set up
// by the test. A question or input nobody scripted fails the test. Installs itself while
// it lives.
class ScriptedUi final : public Ui {
public:
  ScriptedUi();
  ~ScriptedUi() override;

  void answerQuestion(bool yes) { questions_.push_back(yes); }
  // nullopt answers as a cancelled input box.
  void answerInput(const std::optional<QString>& text) { inputs_.emplace_back(text.has_value(), text.value_or(QString())); }
  void answerFile(const QString& path) { files_.push_back(path); }
  // How the next program run to its end ends; a run nobody scripted fails the test.
  using ProgramHandler = std::function<ProgramRun(const QString& program, const QStringList& arguments)>;
  void answerProgram(ProgramHandler handler) { programs_.push_back(std::move(handler)); }
  void answerProgram(const ProgramRun& run) {
    answerProgram([run](const QString&, const QStringList&) { return run; });
  }
  // What to do when a window of this class is shown modally; answers the result code.
  void onShow(const QString& className, std::function<int(QDialog&)> handler) {
    windows_[className] = std::move(handler);
  }

  const std::vector<UiEvent>& events() const { return events_; }
  // The texts of the events of one kind, in order.
  QStringList texts(UiEvent::Kind kind) const;
  void clear() { events_.clear(); }

  void message(const QString& text) override;
  void error(const QString& text) override;
  bool question(const QString& text, const QString& title) override;
  void timedMessage(const QString& text, int milliseconds) override;
  std::optional<QString> input(const QString& caption, const QString& prompt,
                               const QString& initial) override;
  QString openFileName(const QString& caption, const QString& filter) override;
  QString saveFileName(const QString& caption, const QString& suggestedName,
                       const QString& filter) override;
  QString folder(const QString& caption, const QString& startDirectory) override;
  void shellOpen(const QString& target) override;
  // Really starts it: what a started program does is what the tests look at.
  bool startProgram(const QString& path) override;
  ProgramRun runProgram(const QString& program, const QStringList& arguments) override;
  void wait(int milliseconds) override;
  int showModal(QDialog& window) override;

private:
  QString nextFile(UiEvent::Kind kind, const QString& caption);

  std::vector<UiEvent> events_;
  std::deque<bool> questions_;
  std::deque<std::pair<bool, QString>> inputs_;
  std::deque<QString> files_;
  std::deque<ProgramHandler> programs_;
  std::map<QString, std::function<int(QDialog&)>> windows_;
};
