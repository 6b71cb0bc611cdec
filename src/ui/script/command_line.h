#pragma once
// The window's command line, `quillon [OPTIONS] [OPS] [ASM]`: the files open
// through the same commands as the buttons, and the options drive the window
// for tests as a sequence of script steps (see ScriptRun for the steps).
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct ScriptStep {
  QString command;
  QStringList arguments;
};

struct CommandLine {
  // Empty when none was given. A program given alone comes with the one
  // instruction file of its folder; without one, it is given alone.
  QString instructionFile;
  QString programFile;
  std::vector<ScriptStep> steps;  // in the order the options were given
  bool help = false;
  bool version = false;
  QString error;  // why the command line was refused; empty when it was not
};

// `arguments` without the program name. Files are told apart by suffix, as
// dropped files are (`.ops`, `.asm`, in any case); a file of another suffix
// takes the first place left, instruction file first.
CommandLine ParseCommandLine(const QStringList& arguments);

// The instruction file (`*.ops`) of a program's folder when it holds exactly
// one, else empty.
QString InstructionFileBeside(const QString& programFile);

// Prints what --version or --help asks for and answers the exit status; none
// when the line asks for neither. Needs no application object, so it answers
// without a display too.
std::optional<int> AnswerInformationOptions(const CommandLine& line);

// The text of --help.
QString CommandLineHelp();

// "NAME ARG…" split as the step's command takes it: its last argument keeps
// the rest of the text, spaces included. Sets `error` when the text is no step.
ScriptStep ParseScriptStep(const QString& text, QString& error);
