// Opening instruction definition files and programs, and the listing they fill.
#include <QDir>

#include "isa/instruction.h"
#include "machine/machine.h"
#include "window_fixture.h"

namespace {

using OpenFilesTest = WindowFixture;

// Opens instruction files and programs through the window's commands and checks what each one
// replaces or leaves alone. An instruction file is loaded first, because a program is assembled
// against it; the assembled lines then fill the listing and the memory snapshot. The status
// fields, the listing and the machine are checked separately, since a failed or repeated load can
// change one and keep another. Errors are seen through the recorded message boxes.
const char* const kDuplicateOps =
    "NOP\n\topcode 00000000\n\tnbyte 1\n\t0:MAR <- PC\n\n"
    "OTHER\n\topcode 00000000\n\tnbyte 1\n\t0:MAR <- PC\n";

TEST_F(OpenFilesTest, InstructionFileShowsItsNameAndEnablesTheDecoder) {
  OpenInstructions(kTestOps, "命令.ops");
  EXPECT_EQ(window->Status()->InstructionFileField()->text(), " 命令.ops");
  EXPECT_TRUE(window->Menu().vhdlDecoder->isEnabled());
  EXPECT_EQ(window->State().Machine().maxOpcode, 0xA0);
  EXPECT_EQ(dialogs.lastFilter, "命令定義ファイル (*.ops)|*.ops|すべてのファイル (*.*)|*.*||");
  EXPECT_TRUE(boxes.empty());
}

// With no file chosen, both commands must leave the name fields at their unloaded text and the
// dependent menu items disabled.
TEST_F(OpenFilesTest, CancelledDialogChangesNothing) {
  window->Open().OnOpenInstructionFile();
  window->Open().OnOpenProgram();
  EXPECT_EQ(window->Status()->InstructionFileField()->text(), " (未読込)");
  EXPECT_EQ(window->Status()->ProgramField()->text(), " (未読込)");
  EXPECT_FALSE(window->Menu().vhdlDecoder->isEnabled());
  EXPECT_FALSE(window->Menu().mif->isEnabled());
}

TEST_F(OpenFilesTest, ProgramFillsTheListing) {
  Load(kHaltProgram);
  EXPECT_EQ(window->Status()->ProgramField()->text(), " prog.asm");
  EXPECT_TRUE(window->Menu().mif->isEnabled());
  // There is one row for each source line, including those that produce no bytes.
  ASSERT_EQ(Listing()->RowCount(), 7);
  struct Row {
    const char* address;
    const char* code;
    const char* label;
    const char* source;
  };
  // The addresses follow from the code sizes: LD takes two bytes at 000, so INC is at 002, HALT at
  // 003 and the db byte at 004. Lines without code have an empty address and a single space as
  // code, and the final label stands in a row of its own.
  const Row rows[] = {{"", " ", "", "# 止まるプログラム"},  {"", " ", "", "org 0"},
                      {" 000", " 10 07", "start:", "LD AC, 7"}, {" 002", " 88", "", "INC AC"},
                      {" 003", " 01", "", "HALT"},              {" 004", " 26", "mark:", "db '&&'"},
                      {"", " ", "end:", ""}};
  for (int row = 0; row < 7; ++row) {
    EXPECT_EQ(Listing()->CellText(row, ProgramListing::Address), rows[row].address) << row;
    EXPECT_EQ(Listing()->CellText(row, ProgramListing::Code), rows[row].code) << row;
    EXPECT_EQ(Listing()->CellText(row, ProgramListing::Label), rows[row].label) << row;
    EXPECT_EQ(Listing()->CellText(row, ProgramListing::Source), rows[row].source) << row;
  }
  // One "&" is drawn for each pair; the tooltip is the cell's text.
  EXPECT_EQ(Listing()->Model()->Cell(5, ProgramListing::Source)->shown, "db '&'");
  EXPECT_EQ(Listing()->Model()->Cell(3, ProgramListing::Source)->tooltip, "INC AC");
  const ListCell* address = Listing()->Model()->Cell(2, ProgramListing::Address);
  EXPECT_EQ(address->background, QColor(192, 255, 255));
  EXPECT_EQ(Listing()->Model()->Cell(2, ProgramListing::Code)->background, QColor(255, 192, 255));
  EXPECT_EQ(Listing()->Model()->Cell(2, ProgramListing::Label)->background, QColor(Qt::white));
  EXPECT_EQ(Markers(), std::vector<int>(7, 0));
  // The snapshot already holds the first byte of LD, so the assembly itself does not count as a
  // memory change.
  EXPECT_EQ(window->State().MemorySnapshot()[0], 0x10);
}

TEST_F(OpenFilesTest, SourceColumnWidensToTheWidestLineAndNeverNarrows) {
  OpenInstructions();
  const int before = Listing()->ColumnWidth(ProgramListing::Source);
  OpenProgram("\tNOP\n");
  // A short line fits the width the column already has, so opening it must not resize the column.
  EXPECT_EQ(Listing()->ColumnWidth(ProgramListing::Source), before);
  const std::string wide = "\tNOP  # " + std::string(200, 'x') + "\n";
  OpenProgram(wide);
  EXPECT_GT(Listing()->ColumnWidth(ProgramListing::Source), before);
  // Being wider than before is not enough; the column has to hold the full text of the long line.
  EXPECT_GE(Listing()->ColumnWidth(ProgramListing::Source),
            Listing()->TextWidth(Listing()->CellText(0, ProgramListing::Source)));
}

TEST_F(OpenFilesTest, DialogsStartInTheFolderOfTheFileOpenedBefore) {
  // The subfolder has to exist before files with an ops/ name can be placed in it.
  ASSERT_TRUE(QDir(dir.path()).mkdir("ops"));
  OpenInstructions(kTestOps, "ops/first.ops");
  EXPECT_EQ(dialogs.lastDirectory, "");
  OpenInstructions(kTestOps, "second.ops");
  // A dialog is given its folder before the new choice is made, so this expects the folder of
  // first.ops and not that of second.ops.
  EXPECT_EQ(dialogs.lastDirectory, dir.filePath("ops"));
  EXPECT_EQ(dialogs.lastInitialName, "") << "the instruction dialog offers no name";

  OpenProgram(kHaltProgram, "first.asm");
  EXPECT_EQ(dialogs.lastInitialName, "");
  EXPECT_EQ(dialogs.lastDirectory, "");
  OpenProgram(kHaltProgram, "ops/second.asm");
  // The program dialog also offers the name of the previous program, without its folder: after
  // ops/second.asm the next dialog gets "second.asm" as the name and ops as the directory.
  EXPECT_EQ(dialogs.lastInitialName, "first.asm");
  EXPECT_EQ(dialogs.lastDirectory, dir.path());
  OpenProgram(kHaltProgram, "third.asm");
  EXPECT_EQ(dialogs.lastInitialName, "second.asm");
  EXPECT_EQ(dialogs.lastDirectory, dir.filePath("ops"));
}

// A failed assembly still changes the program name and clears the assembled state, but the seven
// rows of the earlier program stay in the listing. The user sees exactly one error box.
TEST_F(OpenFilesTest, FailedAssemblyKeepsThePreviousListing) {
  Load(kHaltProgram);
  OpenProgram("\tNOSUCH 1\n", "bad.asm");
  EXPECT_EQ(window->Status()->ProgramField()->text(), " bad.asm");
  EXPECT_EQ(window->State().Assembled(), 0);
  EXPECT_EQ(Listing()->RowCount(), 7);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, BoxKind::Error);
}

// Loading instructions clears the display of the program, not the program. The assembled state and
// the memory bytes survive, so a reset and one step still execute LD AC, 7 and leave 7 in AC.
TEST_F(OpenFilesTest, NewInstructionSetEmptiesTheListingButKeepsTheProgram) {
  Load(kHaltProgram);
  OpenInstructions(kTestOps, "again.ops");
  EXPECT_EQ(Listing()->RowCount(), 0);
  EXPECT_EQ(window->Status()->ProgramField()->text(), " (未読込)");
  EXPECT_EQ(window->State().Assembled(), 1);
  EXPECT_EQ(window->State().Machine().memory[0], 0x10);
  window->Run().OnReset();
  window->Run().OnStep();
  EXPECT_EQ(StatusText(), " ステップ実行しました.");
  EXPECT_EQ(window->State().Machine().GetRegister("AC"), 7);
}

// Both definitions in the file use opcode 00000000, so the load ends in one error box. Unlike a
// successful load, it leaves the listing rows and the program name in place, while the instruction
// file field already shows the new file.
TEST_F(OpenFilesTest, DuplicateOpcodeShowsTheNameAndKeepsTheRest) {
  Load(kHaltProgram);
  OpenInstructions(kDuplicateOps, "dup.ops");
  EXPECT_EQ(window->Status()->InstructionFileField()->text(), " dup.ops");
  EXPECT_EQ(Listing()->RowCount(), 7);
  EXPECT_EQ(window->Status()->ProgramField()->text(), " prog.asm");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, BoxKind::Error);
}

TEST_F(OpenFilesTest, CommentOnlyFileLoads) {
  OpenInstructions("# nothing here\n", "empty.ops");
  EXPECT_TRUE(window->Menu().vhdlDecoder->isEnabled());
  // A file without definitions leaves the instruction list null, yet the decoder item is enabled:
  // it depends on a file having been loaded, not on the list having entries. Code that walks the
  // list must accept null.
  EXPECT_EQ(g_instructions, nullptr);
}

TEST_F(OpenFilesTest, ShiftJisLinesAreShownDecoded) {
  OpenInstructions();
  // "表示" in Shift-JIS.
  const std::string sjis = "\x95\x5c\x8e\xa6";
  // The second byte of the first character is 0x5C, which is a backslash in ASCII, so the line has
  // to be decoded in two-byte units and not byte by byte.
  OpenProgram("# " + sjis + "\n\tNOP\n", "sjis.asm");
  EXPECT_EQ(Listing()->CellText(0, ProgramListing::Source), "# 表示");
}

}  // namespace
