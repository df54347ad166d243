/*
 * Checks how runProgramToEnd reports a finished program: whether it started, its exit code and its
 * error output, using small shell scripts as the programs.
 */
#include "platform/program_start.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramRun, TellsHowTheProgramEndedAndItsLastWords) {
  // -1 stands both for a killed program and for one that never started, so `started` is what tells
  // them apart. "fora" goes to standard output and must not turn up in errorOutput. In the second
  // case "sh" becomes $0 and the next argument $1, whose blank, semicolon and $(false) must arrive
  // unexpanded.
  const struct {
    const char* what;
    QString program;
    QStringList arguments;
    bool started;
    int exitCode;
    QString errorOutput;
  } cases[] = {
      {"an exit code", QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo fora; echo 'por quê' >&2; exit 3")},
       true, 3, QStringLiteral("por quê\n")},
      {"arguments as given, no shell", QStringLiteral("/bin/sh"),
       {QStringLiteral("-c"), QStringLiteral("echo \"$1\" >&2"), QStringLiteral("sh"), QStringLiteral("a b; $(false)")},
       true, 0, QStringLiteral("a b; $(false)\n")},
      {"killed", QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("kill -9 $$")}, true, -1, {}},
      {"no such program", QStringLiteral("/nonexistent/pkexec"), {}, false, -1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRun run = runProgramToEnd(c.program, c.arguments);
    EXPECT_EQ(run.started, c.started);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.errorOutput, c.errorOutput);
  }
}

TEST(ProgramRun, KeepsOnlyTheEndOfALongErrorOutput) {
  const ProgramRun run = runProgramToEnd(
      QStringLiteral("/bin/sh"),
      {QStringLiteral("-c"), QStringLiteral("head -c 3000000 /dev/zero | tr '\\0' x >&2; echo >&2; echo 'a última linha' >&2")});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_LE(run.errorOutput.size(), 64 * 1024);
  // The script writes 3,000,000 x's first, so this ending proves that the start was dropped and
  // not the end.
  EXPECT_TRUE(run.errorOutput.endsWith(QStringLiteral("x\na última linha\n"))) << run.errorOutput.right(40).toStdString();
}

}  // namespace
