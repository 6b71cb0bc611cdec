// Reloading the named files after an edit, the changed-on-disk notice, and
// files dropped on the window.
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <filesystem>

#include "assembler/assembler.h"
#include "window_fixture.h"

namespace {

// Rows: 0 comment, 1 LD (000), 2 INC (002), 3 INC (003), 4 HALT (004).
const char* const kProgram =
    "# 数える\n"
    "start:\tLD AC, 1\n"
    "\tINC AC\n"
    "\tINC AC\n"
    "\tHALT\n";

class ReloadTest : public WindowFixture {
 protected:
  void Reload() { window->Open().OnReload(); }
  void SetBreakpoint(int row) { Listing()->SetBreakpoint(window->State().Assembler(), row, true); }
  std::vector<int> BreakpointRows() const {
    std::vector<int> rows;
    for (int row = 0; row < Listing()->RowCount(); ++row) {
      if (Listing()->MarkerState(row) & ProgramListing::kBreakpointBit) rows.push_back(row);
    }
    return rows;
  }
  bool IndexBreakpointAt(int32_t address) const {
    const AddressIndexEntry* entry = window->State().Assembler().FindAddress(address);
    return entry != nullptr && entry->breakpoint != 0;
  }
  QString InstructionField() const { return window->Status()->InstructionFileField()->text(); }
  QString ProgramField() const { return window->Status()->ProgramField()->text(); }

  // Writes the file beside its name and renames it over the old one, as editors do.
  void SaveByRename(const QString& name, const std::string& bytes) {
    const QString temporary = Write(name + ".part", bytes);
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(),
                            QFile::encodeName(dir.filePath(name)).toStdString());
  }

  // A drag enters `target` and the files are dropped there, as a file manager
  // does it; false when the drag was refused (nothing is dropped then).
  bool Drop(QWidget* target, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // The files open after the drop has finished.
    QApplication::processEvents();
    return true;
  }
};

TEST_F(ReloadTest, ReloadIsGreyUntilAFileIsNamedAndDuringARun) {
  QAction* reload = window->Menu().reload;
  EXPECT_EQ(reload->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
  EXPECT_FALSE(reload->isEnabled());
  OpenInstructions();
  EXPECT_TRUE(reload->isEnabled());
  OpenProgram(kLoopProgram);
  window->Run().OnReset();
  window->Run().OnRun();
  EXPECT_FALSE(reload->isEnabled());
  Write("prog.asm", kProgram);
  Reload();  // refused: the run thread reads the program
  EXPECT_EQ(Listing()->RowCount(), 3);
  window->Run().OnStop();
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }));
  EXPECT_TRUE(reload->isEnabled());
  reload->trigger();
  EXPECT_EQ(Listing()->RowCount(), 5);
}

TEST_F(ReloadTest, EditedProgramKeepsBreakpointsOnUnchangedLinesOnly) {
  Load(kProgram);
  SetBreakpoint(3);  // the second INC AC, unchanged
  SetBreakpoint(4);  // HALT, changed below
  ASSERT_EQ(BreakpointRows(), (std::vector<int>{3, 4}));
  // A line above and the first INC now identical text repeated; HALT gets a comment.
  Write("prog.asm",
        "# 数える\n"
        "\tNOP\n"
        "start:\tLD AC, 1\n"
        "\tINC AC\n"
        "\tINC AC\n"
        "\tHALT  # fertig\n");
  Reload();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(ProgramField(), " prog.asm");
  EXPECT_EQ(BreakpointRows(), (std::vector<int>{4}));
  // The index holds it too, so a run stops there.
  EXPECT_TRUE(IndexBreakpointAt(0x004));
  EXPECT_FALSE(IndexBreakpointAt(0x005));
  EXPECT_EQ(window->State().Machine().memory[0], 0x00);
}

TEST_F(ReloadTest, EditedInstructionFileIsCheckedAgainAndTheProgramReassembled) {
  Load(kProgram);
  SetBreakpoint(2);
  std::string ops = kTestOps;
  // LD AC, arg takes a new opcode; NOP gains a step the check reports.
  ops.replace(ops.find("opcode 00010000"), 15, "opcode 00010001");
  ops.replace(ops.find("\t2:IR <- MDR\n\n"), 14, "\t2:IR <- MDR\n\t3:QQ <- PC\n\n");
  Write("test.ops", ops);
  Reload();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.contains("QQ")) << boxes[0].text.toStdString();
  EXPECT_EQ(window->State().Machine().memory[0], 0x11);
  EXPECT_EQ(window->State().MemorySnapshot()[0], 0x11);
  EXPECT_EQ(Listing()->RowCount(), 5);
  EXPECT_EQ(ProgramField(), " prog.asm");
  EXPECT_EQ(BreakpointRows(), (std::vector<int>{2}));
}

TEST_F(ReloadTest, FailedLoadsAreReadAgainAndKeepTheBreakpoints) {
  Load(kProgram);
  SetBreakpoint(2);
  const std::string duplicate = std::string(kTestOps) + "\nTWIN\n\topcode 00000000\n\tnbyte 1\n";
  Write("test.ops", duplicate);
  Write("prog.asm", std::string(kProgram) + "\tINC AC\n");
  Reload();
  ASSERT_EQ(boxes.size(), 1u);  // the duplicate opcode; no assembly after it
  EXPECT_EQ(Listing()->RowCount(), 5);
  EXPECT_EQ(BreakpointRows(), (std::vector<int>{2}));

  // The instruction file loads, the program does not: the listing is empty.
  Write("test.ops", kTestOps);
  Write("prog.asm", std::string(kProgram) + "\tNOSUCH\n");
  Reload();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(Listing()->RowCount(), 0);

  Write("prog.asm", std::string(kProgram) + "\tINC AC\n");
  Reload();
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_EQ(Listing()->RowCount(), 6);
  EXPECT_EQ(BreakpointRows(), (std::vector<int>{2}));
  EXPECT_TRUE(IndexBreakpointAt(0x002));
}

TEST_F(ReloadTest, SaveByRenameShowsTheNoticeUntilTheNextReload) {
  Load(kProgram);
  const QString status = StatusText();
  SaveByRename("prog.asm", std::string(kProgram) + "\tNOP\n");
  ASSERT_TRUE(WaitUntil([&] { return ProgramField() == " prog.asm (変更あり)"; })) << ProgramField().toStdString();
  EXPECT_EQ(InstructionField(), " test.ops");
  EXPECT_EQ(StatusText(), status);
  EXPECT_EQ(Listing()->RowCount(), 5) << "nothing reloads by itself";

  Reload();
  EXPECT_EQ(ProgramField(), " prog.asm");
  EXPECT_EQ(Listing()->RowCount(), 6);
  // The new file is watched as well, and so is the instruction file written in place.
  SaveByRename("prog.asm", kProgram);
  ASSERT_TRUE(WaitUntil([&] { return ProgramField() == " prog.asm (変更あり)"; }));
  Write("test.ops", kTestOps);
  ASSERT_TRUE(WaitUntil([&] { return InstructionField() == " test.ops (変更あり)"; }));
  OpenInstructions();
  EXPECT_EQ(InstructionField(), " test.ops");

  // A program missing at the reload is noticed when it comes back.
  ASSERT_TRUE(QFile::remove(dir.filePath("prog.asm")));
  Reload();
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(ProgramField(), " prog.asm");
  Write("prog.asm", kProgram);
  ASSERT_TRUE(WaitUntil([&] { return ProgramField() == " prog.asm (変更あり)"; }));
}

TEST_F(ReloadTest, DropOpensBothFilesInEitherOrder) {
  const QString ops = Write("test.ops", kTestOps);
  const QString program = Write("prog.asm", kProgram);
  Drop(window.get(), {program, ops});
  EXPECT_EQ(InstructionField(), " test.ops");
  EXPECT_EQ(ProgramField(), " prog.asm");
  EXPECT_EQ(window->State().Assembled(), 1);
  EXPECT_EQ(Listing()->RowCount(), 5);

  // On a text box the files are still files; the instruction file empties the listing first.
  const QString other = Write("other.asm", kHaltProgram);
  Drop(Registers()->findChild<QLineEdit*>(), {ops, other});
  EXPECT_EQ(ProgramField(), " other.asm");
  EXPECT_EQ(Listing()->RowCount(), 7);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ReloadTest, OtherFilesAreRefusedByNameAndADropDuringARunDoesNothing) {
  OpenInstructions();
  const QString notes = Write("notes.txt", "x");
  const QString program = Write("prog.asm", kLoopProgram);
  Drop(window.get(), {notes, program});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, BoxKind::Error);
  EXPECT_TRUE(boxes[0].text.endsWith("\nnotes.txt")) << boxes[0].text.toStdString();
  EXPECT_EQ(ProgramField(), " prog.asm");

  window->Run().OnReset();
  window->Run().OnRun();
  const QString other = Write("other.asm", kHaltProgram);
  EXPECT_FALSE(Drop(window.get(), {other, notes}));
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(ProgramField(), " prog.asm");
  window->Run().OnStop();
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }));
  EXPECT_TRUE(Drop(window.get(), {other}));
  EXPECT_EQ(ProgramField(), " other.asm");
}

}  // namespace
