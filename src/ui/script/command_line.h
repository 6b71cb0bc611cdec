#pragma once
// The window's command line, `quillon [OPTIONS] [OPS [ASM]]`: the files open
// through the same commands as the buttons, and the options drive the window
// for tests as a sequence of script steps (see ScriptRun for the steps).
#include <QString>
#include <QStringList>
#include <vector>

struct ScriptStep {
  QString command;
  QStringList arguments;
};

struct CommandLine {
  QString instructionFile;  // empty: none given
  QString programFile;
  std::vector<ScriptStep> steps;  // in the order the options were given
  bool help = false;
  QString error;  // why the command line was refused; empty when it was not
};

// `arguments` without the program name.
CommandLine ParseCommandLine(const QStringList& arguments);

// The text of --help.
QString CommandLineHelp();

// "NAME ARG…" split as the step's command takes it: its last argument keeps
// the rest of the text, spaces included. Sets `error` when the text is no step.
ScriptStep ParseScriptStep(const QString& text, QString& error);
