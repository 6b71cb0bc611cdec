// The window's command line: files and test options, and the script they start.
#include <QImage>
#include <QTest>

#include "ui/script/command_line.h"
#include "ui/script/script_run.h"
#include "ui/views/memory_data_window.h"
#include "ui/window/window_texts.h"
#include "window_fixture.h"

namespace {

// One accepted command line and what it parses to. An empty ops or program means that no file of
// that kind is expected.
struct ParseCase {
  const char* what;
  QStringList arguments;
  const char* ops;
  const char* program;
  QStringList steps;  // each as "command|argument|..."
};

// Flattens the steps so that a whole list compares in one EXPECT_EQ: screenshot with the arguments
// main and s.png becomes "screenshot|main|s.png".
QStringList Joined(const std::vector<ScriptStep>& steps) {
  QStringList texts;
  for (const ScriptStep& step : steps) texts << (QStringList(step.command) + step.arguments).join(u'|');
  return texts;
}

TEST(CommandLineTest, FilesAndOptionsBecomeFilesAndSteps) {
  // One option can give more than one step: --run becomes reset and then run. A --do text is split
  // at blanks and extra ones are dropped, so " wait  250 " gives wait|250, but a path in last
  // place takes the rest of the text with its spaces.
  const ParseCase cases[] = {
      {"nothing", {}, "", "", {}},
      {"an instruction file", {"a.ops"}, "a.ops", "", {}},
      {"both files", {"a.ops", "b.asm"}, "a.ops", "b.asm", {}},
      {"the smoke test's line",
       {"--run", "--screenshot", "s.png", "--quit", "a.ops", "b.asm"},
       "a.ops",
       "b.asm",
       {"reset", "run", "screenshot|main|s.png", "quit"}},
      {"steps keep their order, a path keeps its spaces",
       {"--show", "led", "--do", "screenshot led /tmp/my shots/led.png", "--do", " wait  250 "},
       "",
       "",
       {"show|led", "screenshot|led|/tmp/my shots/led.png", "wait|250"}},
      {"a step of three arguments", {"--do", "address led row 1C2"}, "", "", {"address|led|row|1C2"}},
      {"after -- every argument is a file", {"--", "--odd.ops"}, "--odd.ops", "", {}},
      {"files are told apart by suffix", {"b.asm", "a.ops"}, "a.ops", "b.asm", {}},
      {"in any case", {"B.ASM", "A.Ops"}, "A.Ops", "B.ASM", {}},
      {"other suffixes fill the places left", {"b.asm", "a.txt"}, "a.txt", "b.asm", {}},
      {"and keep their order", {"a.def", "b.txt"}, "a.def", "b.txt", {}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.what);
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.error, "");
    EXPECT_FALSE(line.help);
    EXPECT_EQ(line.instructionFile, c.ops);
    EXPECT_EQ(line.programFile, c.program);
    EXPECT_EQ(Joined(line.steps), c.steps);
  }
  // Help and version are flags of the result, not steps, and a file name before them does not hide
  // them.
  EXPECT_TRUE(ParseCommandLine({"a.ops", "--help"}).help);
  EXPECT_TRUE(ParseCommandLine({"-h"}).help);
  EXPECT_TRUE(ParseCommandLine({"a.ops", "--version"}).version);
  EXPECT_FALSE(ParseCommandLine({"a.ops"}).version);
}

TEST(CommandLineTest, WrongLinesAreRefusedWithTheReason) {
  // Suffixes are compared without regard to case here too, so a.ops and b.OPS clash as two
  // instruction files although the program's place is still free. A --do step is checked while
  // parsing for its name and its number of arguments; whether the arguments make sense shows only
  // when the step runs.
  const struct {
    QStringList arguments;
    const char* error;
  } cases[] = {
      {{"--bogus"}, "unknown option: --bogus"},
      {{"--screenshot"}, "--screenshot needs PATH"},
      {{"a.ops", "b.asm", "c.asm"}, "too many files: c.asm"},
      {{"a.ops", "b.OPS"}, "two files of one kind: a.ops b.OPS"},
      {{"a.asm", "b.asm"}, "two files of one kind: a.asm b.asm"},
      {{"--do", "jump"}, "unknown script step: jump"},
      {{"--do", "screenshot led"}, "script step screenshot needs WINDOW PATH"},
      {{"--do", "reset now"}, "script step reset takes no more than that: now"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseCommandLine(c.arguments).error, c.error) << c.arguments.join(u' ').toStdString();
  }
}

TEST(CommandLineTest, HelpNamesEveryOptionStepAndWindow) {
  const QString help = CommandLineHelp();
  EXPECT_TRUE(help.startsWith("Usage: quillon [OPTIONS] [OPS] [ASM]\n"));
  for (const char* name : {"--help", "--version", "--run", "--show WINDOW", "--screenshot PATH", "--do STEP", "--quit"}) {
    EXPECT_TRUE(help.contains(name)) << name;
  }
  // The names come from the same lists the program offers, so a command or window added there but
  // left out of the help fails here.
  for (const ScriptCommand& command : ScriptCommands()) EXPECT_TRUE(help.contains(command.name)) << command.name;
  for (const QString& window : ScriptWindowNames()) EXPECT_TRUE(help.contains(window)) << window.toStdString();
}

// Runs parsed command lines against a shown window. A test may call RunScript several times: the
// window keeps its files, machine state and open companion windows between the calls, and the
// recorded boxes add up.
class ScriptRunTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    window->show();
  }
  // Runs the command line's files and steps to their end.
  bool RunScript(const QStringList& arguments) {
    const CommandLine line = ParseCommandLine(arguments);
    EXPECT_EQ(line.error, "");
    // Held in a member so that Failed() can be asked after the run. The assignment destroys the
    // script of the call before.
    script = std::make_unique<ScriptRun>(*window, dialogs, line);
    script->Start();
    // True says only that the script came to its end within 15 seconds. Whether its steps worked
    // is told by Failed().
    return WaitUntil([&] { return script->Finished(); }, 15000);
  }
  std::unique_ptr<ScriptRun> script;
};

TEST_F(ScriptRunTest, CommandLineFilesOpenThroughTheOpenCommands) {
  const QString ops = Write("kvt.ops", kTestOps);
  const QString program = Write("halt.asm", kHaltProgram);
  ASSERT_TRUE(RunScript({ops, program}));
  EXPECT_EQ(window->Status()->InstructionFileField()->text(), " kvt.ops");
  EXPECT_EQ(window->Status()->ProgramField()->text(), " halt.asm");
  EXPECT_EQ(window->State().Assembled(), 1);
  EXPECT_EQ(Listing()->RowCount(), 7);
  EXPECT_TRUE(window->Menu().mif->isEnabled());
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(script->Failed());

  // The next dialog offers the program in its folder.
  window->Open().OnOpenProgram();
  // The fixture's dialogs record what the dialog was offered.
  EXPECT_EQ(dialogs.lastInitialName, "halt.asm");
  EXPECT_EQ(dialogs.lastDirectory, dir.path());
}

// Three rounds over one folder: with no instruction file a box asks for one, with a single one it
// is opened along with the program, and with two the box comes back.
TEST_F(ScriptRunTest, AProgramAloneOpensWithTheOneInstructionFileOfItsFolder) {
  const QString program = Write("halt.asm", kHaltProgram);
  const QString needed = QString::fromUtf8(window_text::kOpenInstructionsFirst);
  ASSERT_TRUE(RunScript({program}));
  EXPECT_EQ(window->Status()->ProgramField()->text(), " (未読込)") << "no instruction file beside it";
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, needed);

  // The upper-case suffix shows that the search of the folder ignores case.
  Write("kvt.OPS", kTestOps);
  ASSERT_TRUE(RunScript({program}));
  EXPECT_EQ(window->Status()->InstructionFileField()->text(), " kvt.OPS");
  EXPECT_EQ(window->Status()->ProgramField()->text(), " halt.asm");
  EXPECT_EQ(window->State().Assembled(), 1);
  // Still the box of the first round; this round added none.
  EXPECT_EQ(boxes.size(), 1u);

  Write("other.ops", kTestOps);
  // The folder is searched while parsing. With kvt.OPS and other.ops both there, the instruction
  // file stays empty rather than being picked by chance.
  EXPECT_EQ(ParseCommandLine({program}).instructionFile, "") << "two to choose from";
  ASSERT_TRUE(RunScript({program}));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, needed);
  // Being told to open the instructions first does not fail the script, unlike a file that cannot
  // be opened.
  EXPECT_FALSE(script->Failed());
}

// The two files depend on each other one way only. A missing instruction file also keeps the
// program closed, without a second box, while a missing program leaves the instruction file
// loaded.
TEST_F(ScriptRunTest, MissingFilesGetAMessageBox) {
  const QString program = Write("halt.asm", kHaltProgram);
  const QString missingOps = dir.filePath("missing.ops");
  ASSERT_TRUE(RunScript({missingOps, program}));
  EXPECT_TRUE(script->Failed());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, BoxKind::Error);
  EXPECT_EQ(boxes[0].text, QStringLiteral("命令定義ファイル %1 を開けません").arg(missingOps));
  EXPECT_EQ(window->Status()->InstructionFileField()->text(), " (未読込)");
  EXPECT_EQ(window->Status()->ProgramField()->text(), " (未読込)") << "no program without its instruction set";

  // Boxes from the first run would otherwise count in the size check below.
  boxes.clear();
  ASSERT_TRUE(RunScript({Write("kvt.ops", kTestOps), dir.filePath("missing.asm")}));
  EXPECT_TRUE(script->Failed());
  EXPECT_EQ(window->Status()->InstructionFileField()->text(), " kvt.ops") << "the instruction file still opens";
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.startsWith("アセンブリプログラムファイル ")) << boxes[0].text.toStdString();
  EXPECT_TRUE(boxes[0].text.endsWith(" を開けません")) << boxes[0].text.toStdString();
  EXPECT_EQ(window->State().Assembled(), 0);
}

TEST_F(ScriptRunTest, StepsDriveTheWindowInOrder) {
  const QString ops = Write("kvt.ops", kTestOps);
  const QString program = Write("halt.asm", kHaltProgram);
  // The steps stand before the file names, yet the files are opened first; otherwise reset and
  // step would have no program to work on.
  ASSERT_TRUE(RunScript({"--do", "reset", "--do", "step", ops, program}));
  EXPECT_EQ(StatusText(), " ステップ実行しました.");
  // One instruction moves PC from 0 to 2.
  EXPECT_EQ(window->State().Machine().GetRegister("PC"), 2);

  ASSERT_TRUE(RunScript({"--do", "stage", "--do", "stage", "--do", "back stage", "--show", "microprogram"}));
  // Two stages forward and one back leave one stage run, so the instruction is still under way.
  EXPECT_EQ(window->State().Stepper().StagesRun(), 1);
  EXPECT_TRUE(window->Menu().microprogram->isChecked());
  ASSERT_TRUE(RunScript({"--do", "back instruction"}));
  EXPECT_FALSE(window->State().Stepper().InProgress());
  // From the middle of an instruction, going back leads to the start of that same instruction, so
  // PC is 2 and not 0.
  EXPECT_EQ(window->State().Machine().GetRegister("PC"), 2);

  ASSERT_TRUE(RunScript({"--run", "--show", "led", "--do", "inspect 4"}));
  EXPECT_EQ(StatusText(), " H=1により停止しました.");
  // The inspect step opens this window by itself; only the LED panel had a show step.
  EXPECT_TRUE(window->Companions()->MemoryData()->isVisible());
  EXPECT_EQ(window->Companions()->MemoryData()->AddressLabel()->text(), "004(  4)");
  EXPECT_TRUE(window->Companions()->LedPanel()->isVisible());
  EXPECT_TRUE(window->Menu().ledPanel->isChecked());
  EXPECT_FALSE(script->Failed());
}

// The script has to end the run by itself, or RunScript would give up after 15 seconds. The status
// line then reads as after a stop by the user.
TEST_F(ScriptRunTest, ARunThatDoesNotEndIsStopped) {
  Load(kLoopProgram);
  ASSERT_TRUE(RunScript({"--run"}));
  EXPECT_FALSE(window->State().Busy());
  EXPECT_EQ(StatusText(), " ユーザにより強制中断しました.");
}

TEST_F(ScriptRunTest, StepsThatCannotActFailTheScript) {
  // These steps all get through the parser, as RunScript expects no parse error, and fail only
  // when they are carried out. No program is loaded yet, so even a well-formed step such as "word
  // mark 1" cannot act.
  for (const char* step : {"show nowhere", "screenshot matrix /tmp/unused.png", "grab led /tmp/unused.png",
                           "wait 99999999", "inspect 512", "word mark 1", "address led row 1C2", "print main",
                           "back sideways", "speed 3", "speed fast"}) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(RunScript({"--do", step}));
    EXPECT_TRUE(script->Failed());
  }
  Load(kHaltProgram);
  // With a program loaded and the LED panel shown, the arguments themselves are at fault: 65536,
  // for example, is one more than the two bytes of a word can hold.
  for (const char* step : {"word nowhere 1", "word mark 65536", "word mark -1", "address main row 1",
                           "address led column 1", "address led row 200", "address led row x"}) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(RunScript({"--show", "led", "--do", step}));
    EXPECT_TRUE(script->Failed());
  }
}

TEST_F(ScriptRunTest, ASpeedStepPacesTheRunsAfterIt) {
  Load(kLoopProgram);
  // Unlike run, start does not wait for the program to end, so the script finishes while the
  // machine is still busy.
  ASSERT_TRUE(RunScript({"--do", "speed 100", "--do", "reset", "--do", "start", "--do", "wait 200"}));
  EXPECT_FALSE(script->Failed());
  EXPECT_TRUE(window->Menu().speeds[5]->isChecked());
  ASSERT_TRUE(window->State().Busy());
  ASSERT_TRUE(RunScript({"--do", "speed 0"}));
  EXPECT_TRUE(script->Failed());  // not during a run
  window->Run().OnStop();
  // The stop takes effect a little later; waiting for it means the clock count is read from a
  // machine at rest.
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }, 5000));
  // 100 clocks a second, where a run at full speed makes millions.
  const int64_t clocks = window->State().Machine().clock.Total();
  EXPECT_GT(clocks, 0);
  // The wait of 200 ms at 100 clocks a second makes about 20 clocks. The limit equals ten seconds
  // at that pace, which leaves room for a slow computer.
  EXPECT_LT(clocks, 1000);
}

TEST_F(ScriptRunTest, AWordIsSetHighByteFirstAndAStartedRunIsFinished) {
  Load(kHaltProgram);
  // The label mark lies at address 4, so 0x1234 puts 0x12 there and 0x34 at 5, and the later reset
  // leaves both in place. The finish step waits for the run; without it the script could end with
  // the machine still busy.
  ASSERT_TRUE(RunScript({"--do", "word mark 0x1234", "--do", "reset", "--do", "start", "--do", "finish"}));
  EXPECT_FALSE(script->Failed());
  const uint8_t* memory = window->State().Machine().memory;
  EXPECT_EQ(memory[4], 0x12);
  EXPECT_EQ(memory[5], 0x34);
  EXPECT_FALSE(window->State().Busy());
  EXPECT_EQ(StatusText(), " H=1により停止しました.");
}

TEST_F(ScriptRunTest, PanelStepsChooseAddressesAndPrintWhatThePanelsShow) {
  Load(kHaltProgram);  // '&' (26) at 004
  const QString picture = dir.filePath("matrix.png");
  // The print steps write to standard output, one line for each, so it is captured around the
  // whole script.
  testing::internal::CaptureStdout();
  // The matrix shows its data byte in the column its column byte (0) selects
  // at the step display that follows the choice.
  ASSERT_TRUE(RunScript({"--show", "led", "--do", "address led row 004", "--do", "print led", "--show", "matrix",
                         "--do", "address matrix data 4", "--do", "reset", "--do", "step", "--do", "print matrix",
                         "--do", "grab matrix " + picture}));
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(script->Failed());
  // The LED line ends with 26, the byte of the chosen row. In the matrix line the same byte stands
  // first of 16 columns, because the column byte is 0.
  EXPECT_EQ(printed, "led: 00 00 26\nmatrix: 26 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n");
  EXPECT_EQ(window->Companions()->LedPanel()->BitRowCombo()->currentIndex(), 4);
  EXPECT_EQ(window->Companions()->MatrixPanel()->Model().DataAddress(), 4);
  const QImage saved(picture);
  // Compares sizes only, which shows that the grab step saved a readable picture of the whole
  // panel.
  EXPECT_EQ(saved.size(), window->Companions()->MatrixPanel()->grab().size());
}

}  // namespace
