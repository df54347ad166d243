#pragma once

#include "platform/program_start.h"

#include <QString>
#include <optional>

class QDialog;

// Every prompt the user sees and every wait goes through here, so that tests can script
// the answers and record what was shown.
class Ui {
public:
  virtual ~Ui() = default;

  virtual void message(const QString& text) = 0;
  // The standard box for errors a handler did not catch.
  virtual void error(const QString& text) = 0;
  // Yes/No box; true only for Yes.
  virtual bool question(const QString& text, const QString& title) = 0;
  // A message that closes itself after the given time; 0 waits for "Ok".
  virtual void timedMessage(const QString& text, int milliseconds) = 0;
  // One-line input box; empty when cancelled.
  virtual std::optional<QString> input(const QString& caption, const QString& prompt,
                                       const QString& initial) = 0;
  // File and folder dialogs answer an empty text when cancelled.
  virtual QString openFileName(const QString& caption, const QString& filter) = 0;
  virtual QString saveFileName(const QString& caption, const QString& suggestedName,
                               const QString& filter) = 0;
  virtual QString folder(const QString& caption, const QString& startDirectory) = 0;
  // Opens a file or web address with its associated program.
  virtual void shellOpen(const QString& target) = 0;
  // Answers false when the program could not be started.
  virtual bool startProgram(const QString& path) = 0;
  // Runs a program and waits for its end: for one that asks the system for the
  // administrator's consent and then acts as root.
  virtual ProgramRun runProgram(const QString& program, const QStringList& arguments) = 0;
  virtual void wait(int milliseconds) = 0;
  // Shows one of the module's own windows modally and answers its result code.
  virtual int showModal(QDialog& window) = 0;
};

Ui& ui();
bool uiInstalled();
// The deliverables install the real Ui at start; tests install a scripted one.
void installUi(Ui* replacement);
