/*
 * Turns the program's arguments into a CommandLine: files, script steps, help and version flags,
 * or an error. ParseCommandLine goes through the arguments once, expands test options into steps
 * through AddSteps and ParseScriptStep, and places the files last, when all of them are known. The
 * first error ends the parse, so the fields then hold just a part of what was given. Step names
 * and argument counts come from the ScriptCommands table, which the help text lists too, so a new
 * step needs no change here.
 */
#include "ui/script/command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "ui/script/script_run.h"

namespace {

// An option stands for the script steps it lists; "%1" is its argument.
struct OptionSpec {
  const char* name;
  const char* argument;  // nullptr when it takes none
  const char* help;
  // Templates in the form ParseScriptStep reads. One option can stand for several steps, as --run
  // does for reset and then run.
  std::vector<const char*> steps;
};

const std::vector<OptionSpec>& Options() {
  static const std::vector<OptionSpec> options = {
      {"--run", nullptr, "reset, run until the run ends (stopped after 5 s)", {"reset", "run"}},
      {"--show", "WINDOW", "show a companion window", {"show %1"}},
      {"--screenshot", "PATH", "save a picture of the main window as PNG", {"screenshot main %1"}},
      {"--do", "STEP", "one script step (below); repeatable", {"%1"}},
      {"--quit", nullptr, "print the status line as status:TEXT and close", {"quit"}},
  };
  return options;
}

const OptionSpec* FindOption(const QString& name) {
  for (const OptionSpec& option : Options()) {
    if (name == QLatin1String(option.name)) return &option;
  }
  return nullptr;
}

bool AddSteps(const OptionSpec& option, const QString& argument, CommandLine& line) {
  // With --screenshot and a.png the template becomes "screenshot main a.png", which is split into
  // the command and two arguments.
  for (const char* step : option.steps) {
    const ScriptStep parsed = ParseScriptStep(QString::fromUtf8(step).replace(QStringLiteral("%1"), argument),
                                              line.error);
    // ParseCommandLine stops at the first error, so the text is empty on entry and anything in it
    // now comes from this step.
    if (!line.error.isEmpty()) return false;
    line.steps.push_back(parsed);
  }
  return true;
}

bool HasSuffix(const QString& path, const char* suffix) {
  return QFileInfo(path).suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}

// Each file to its place by suffix; the others fill the places left in order.
void PlaceFiles(const QStringList& files, CommandLine& line) {
  // With two files at most, a file of another suffix is sure to find a free place below.
  if (files.size() > 2) {
    line.error = QStringLiteral("too many files: %1").arg(files.mid(2).join(u' '));
    return;
  }
  QStringList others;
  for (const QString& file : files) {
    QString* place = HasSuffix(file, "ops") ? &line.instructionFile
                     : HasSuffix(file, "asm") ? &line.programFile
                                              : nullptr;
    if (place == nullptr) {
      others << file;
    } else if (place->isEmpty()) {
      *place = file;
    } else {
      line.error = QStringLiteral("two files of one kind: %1 %2").arg(*place, file);
      return;
    }
  }
  // Runs after the suffixes are settled: for x.txt and p.asm the program place is taken, so x.txt
  // becomes the instruction file; for x.ops and p.txt, p.txt becomes the program.
  for (const QString& file : others) {
    QString& place = line.instructionFile.isEmpty() ? line.instructionFile : line.programFile;
    place = file;
  }
  // Comes last, so that a file given for the instruction place is not replaced by one found in the
  // folder.
  if (line.instructionFile.isEmpty() && !line.programFile.isEmpty()) {
    line.instructionFile = InstructionFileBeside(line.programFile);
  }
}

}  // namespace

QString InstructionFileBeside(const QString& programFile) {
  const QFileInfo program(programFile);
  const QFileInfoList found = program.dir().entryInfoList({QStringLiteral("*.ops")}, QDir::Files);
  if (found.size() != 1) return {};
  // Built on the program's path as given, so a relative program path yields a relative instruction
  // path.
  return QDir(program.path()).filePath(found.front().fileName());
}

ScriptStep ParseScriptStep(const QString& text, QString& error) {
  const QString trimmed = text.trimmed();
  const qsizetype space = trimmed.indexOf(u' ');
  ScriptStep step{space < 0 ? trimmed : trimmed.left(space), {}};
  const ScriptCommand* command = FindScriptCommand(step.command);
  if (command == nullptr) {
    error = QStringLiteral("unknown script step: %1").arg(trimmed);
    return step;
  }
  QString rest = space < 0 ? QString() : trimmed.mid(space + 1).trimmed();
  for (int i = 0; i < command->arity; ++i) {
    if (rest.isEmpty()) {
      error = QStringLiteral("script step %1 needs %2").arg(step.command, QString::fromUtf8(command->usage));
      return step;
    }
    // The last argument has no end mark and takes the whole rest: "screenshot main my run.png"
    // gives "main" and "my run.png". Earlier arguments end at a space and so cannot contain one.
    const qsizetype end = i + 1 < command->arity ? rest.indexOf(u' ') : -1;
    step.arguments << (end < 0 ? rest : rest.left(end));
    rest = end < 0 ? QString() : rest.mid(end + 1).trimmed();
  }
  // Text can be left over only for a step without arguments, since a last argument takes
  // everything: "reset now" is refused because of "now".
  if (!rest.isEmpty()) error = QStringLiteral("script step %1 takes no more than that: %2").arg(step.command, rest);
  return step;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
  CommandLine line;
  QStringList files;
  bool optionsEnded = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // A lone "-" is a file name, and so is everything after "--", even with a dash in front.
    if (optionsEnded || !argument.startsWith(u'-') || argument == QStringLiteral("-")) {
      files << argument;
      continue;
    }
    if (argument == QStringLiteral("--")) {
      optionsEnded = true;
      continue;
    }
    if (argument == QStringLiteral("-h") || argument == QStringLiteral("--help")) {
      // Parsing goes on, so a bad option after this one still sets the error;
      // AnswerInformationOptions looks at the flags alone.
      line.help = true;
      continue;
    }
    if (argument == QStringLiteral("--version")) {
      line.version = true;
      continue;
    }
    const OptionSpec* option = FindOption(argument);
    if (option == nullptr) {
      line.error = QStringLiteral("unknown option: %1").arg(argument);
      return line;
    }
    QString value;
    if (option->argument != nullptr) {
      // The next argument is the value whatever it looks like: "--do --quit" takes "--quit" as the
      // step text, which is then refused as an unknown step.
      if (++i == arguments.size()) {
        line.error = QStringLiteral("%1 needs %2").arg(argument, QString::fromUtf8(option->argument));
        return line;
      }
      value = arguments[i];
    }
    if (!AddSteps(*option, value, line)) return line;
  }
  PlaceFiles(files, line);
  return line;
}

std::optional<int> AnswerInformationOptions(const CommandLine& line) {
  // The version wins when both are asked for.
  if (line.version) {
    std::printf("quillon %s\n", qPrintable(QCoreApplication::applicationVersion()));
  } else if (line.help) {
    std::fputs(qPrintable(CommandLineHelp()), stdout);
  } else {
    return std::nullopt;
  }
  return 0;
}

QString CommandLineHelp() {
  QString text = QStringLiteral(
      "Usage: quillon [OPTIONS] [OPS] [ASM]\n"
      "\n"
      "Opens the instruction definition file OPS (*.ops) and then the program ASM\n"
      "(*.asm), as the two open buttons would, messages and all. A program given\n"
      "alone opens with the instruction file of its folder when that folder holds\n"
      "exactly one. Without files the window starts empty.\n"
      "\n");
  const auto line = [&text](const QString& name, const char* help) {
    // The negative width pads on the right, so the help texts start in one column; a name longer
    // than 24 characters pushes its own text further right.
    text += QStringLiteral("  %1 %2\n").arg(name, -24).arg(QString::fromUtf8(help));
  };
  line(QStringLiteral("-h, --help"), "show this help");
  line(QStringLiteral("--version"), "show the version");
  text += QStringLiteral("\nOptions for tests; their steps run in the order given, after the files:\n");
  for (const OptionSpec& option : Options()) {
    const QString name = QString::fromUtf8(option.name) +
                         (option.argument ? QStringLiteral(" ") + QString::fromUtf8(option.argument) : QString());
    line(name, option.help);
  }
  text += QStringLiteral("\nScript steps:\n");
  for (const ScriptCommand& command : ScriptCommands()) {
    const QString usage = QString::fromUtf8(command.name) +
                          (command.arity > 0 ? QStringLiteral(" ") + QString::fromUtf8(command.usage) : QString());
    line(usage, command.help);
  }
  text += QStringLiteral("\nWINDOW is one of: %1\n").arg(ScriptWindowNames().join(QStringLiteral(", ")));
  text += QStringLiteral("WINDOW LIST is one of: %1\n").arg(ScriptPanelListNames().join(QStringLiteral(", ")));
  return text;
}
