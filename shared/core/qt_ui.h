/*
 * Declares the Qt version of the Ui interface; it has no data members, so nothing carries over
 * from one call to the next.
 */
#pragma once

#include "platform/ui.h"

// The Ui of the deliverables: Qt's message boxes and dialogs, and the module's own
// timed message window.
class QtUi final : public Ui {
public:
  void message(const QString& text) override;
  void error(const QString& text) override;
  bool question(const QString& text, const QString& title) override;
  void timedMessage(const QString& text, int milliseconds) override;
  // No value means the user cancelled; an accepted blank entry is an empty string.
  std::optional<QString> input(const QString& caption, const QString& prompt,
                               const QString& initial) override;
  // This chooser and the two below give an empty string when cancelled.
  QString openFileName(const QString& caption, const QString& filter) override;
  QString saveFileName(const QString& caption, const QString& suggestedName,
                       const QString& filter) override;
  QString folder(const QString& caption, const QString& startDirectory) override;
  void shellOpen(const QString& target) override;
  bool startProgram(const QString& path) override;
  ProgramRun runProgram(const QString& program, const QStringList& arguments) override;
  // Blocks the caller, not the painting.
  void wait(int milliseconds) override;
  int showModal(QDialog& window) override;
};
