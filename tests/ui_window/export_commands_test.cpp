// The export commands of the menu: the dialogs they open, their refusals, and
// files equal to what quillon-cli writes for the same inputs.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <functional>

#include "ui/dialogs/memory_save_dialog.h"
#include "ui/dialogs/vhdl_inst_dialog.h"
#include "ui/dialogs/vhdl_memory_dialog.h"
#include "ui_window/scripted_dialog_runner.h"
#include "window_fixture.h"

namespace {

// Fills a dialog in as a user would and presses OK (or Cancel).
template <typename Dialog>
ScriptedDialogRunner::Script Answer(std::function<void(Dialog&)> fill, bool ok = true) {
  // The script runs later, once a dialog opens, so fill and ok are captured by copy; references to
  // Answer's parameters would be gone by then.
  return [fill, ok](QDialog& dialog) {
    // The cast to a reference throws std::bad_cast when a command opens another kind of dialog, so
    // a script cannot fill in the wrong one unnoticed.
    auto& typed = dynamic_cast<Dialog&>(dialog);
    // Calling an empty std::function throws, so a null fill means that the script only presses the
    // button.
    if (fill) fill(typed);
    (ok ? typed.OkButton() : typed.CancelButton())->click();
  };
}

ScriptedDialogRunner::Script MifAs(const QString& name) {
  return Answer<CVHDLmemory>([name](CVHDLmemory& d) { d.FileNameBox()->setText(name); });
}

// Used-only starts as true, as in the dialog itself; passing false asks for a decoder that depends
// on the instruction set alone.
ScriptedDialogRunner::Script DecoderAs(const QString& name, bool usedOnly = true) {
  return Answer<CVHDLinst>([name, usedOnly](CVHDLinst& d) {
    d.FileNameBox()->setText(name);
    d.UsedOnlyBox()->setChecked(usedOnly);
  });
}

// The numbers are passed as text because they go into the edit boxes as typed, which lets a test
// enter values such as -1 or 0 that the command must refuse.
ScriptedDialogRunner::Script CsvAs(const QString& name, const QString& first, const QString& second,
                                   const QString& count) {
  return Answer<CMemorySaveDlg>([=](CMemorySaveDlg& d) {
    d.FileNameBox()->setText(name);
    d.FirstBox()->setText(first);
    d.SecondBox()->setText(second);
    d.CountBox()->setText(count);
  });
}

// A file that cannot be opened gives a marker text instead of empty bytes, so a failed comparison
// shows that the file was absent and not merely empty.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class ExportCommandsTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // From here on the export commands hand their dialogs to this runner. A test adds the script
    // before it triggers the command, since the command only returns once its dialog has been
    // answered.
    window->Exports().SetDialogRunner(&runner);
  }

  // Each path is queued just before the command that asks for it. The instruction set goes first,
  // because the program is assembled with it.
  void LoadExamples(const char* program) {
    dialogs.Add(QStringLiteral(QUILLON_EXAMPLES_DIR "/kvt3.ops"));
    window->Open().OnOpenInstructionFile();
    dialogs.Add(QStringLiteral(QUILLON_EXAMPLES_DIR "/") + program);
    window->Open().OnOpenProgram();
    // A fatal assertion leaves only this helper: the calling test records the failure but carries
    // on with its next line.
    ASSERT_EQ(window->State().Assembled(), 1);
  }

  // quillon-cli in the test's directory; its exit code, -1 when it did not end in time.
  int RunCli(const QStringList& args) {
    QProcess cli;
    // Relative output names such as cli.mif land next to the files the window writes, where the
    // tests read both.
    cli.setWorkingDirectory(dir.path());
    cli.start(QStringLiteral(QUILLON_CLI), args);
    // The wait also returns false when the program could not be started, so that case ends in -1
    // as well.
    if (!cli.waitForFinished(60000)) {
      cli.kill();
      // kill() only asks for the end; the second wait gives the process time to go before the
      // QProcess object is destroyed.
      cli.waitForFinished(5000);
      return -1;
    }
    // An exit code means something only after a normal exit, so a crash is reported as -1 and
    // cannot pass for success.
    return cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
  }

  // entryList sorts by name unless told otherwise, so tests can compare the result with a list
  // written in name order.
  QStringList FilesInDir() const { return QDir(dir.path()).entryList(QDir::Files); }

  ScriptedDialogRunner runner;
};

TEST_F(ExportCommandsTest, EachDialogOpensAfreshWithTheDefaults) {
  Load(kHaltProgram);
  QStringList seen;
  // One recorder serves all three dialogs and tells them apart by cast. It notes the offered
  // values first, then changes one and cancels, so a dialog that kept the change would show it in
  // the second round.
  const auto record = [&seen](QDialog& dialog) {
    if (auto* mif = dynamic_cast<CVHDLmemory*>(&dialog)) {
      seen << mif->FileNameBox()->text();
      mif->FileNameBox()->setText("changed");
      mif->CancelButton()->click();
    } else if (auto* decoder = dynamic_cast<CVHDLinst*>(&dialog)) {
      seen << decoder->FileNameBox()->text() << QString::number(decoder->UsedOnlyBox()->isChecked())
           << QString::number(decoder->PipelinedBox()->isChecked());
      decoder->UsedOnlyBox()->setChecked(false);
      decoder->CancelButton()->click();
    } else if (auto* csv = dynamic_cast<CMemorySaveDlg*>(&dialog)) {
      seen << csv->FileNameBox()->text() << csv->FirstBox()->text() << csv->SecondBox()->text()
           << csv->CountBox()->text();
      csv->CountBox()->setText("7");
      csv->CancelButton()->click();
    }
  };
  for (int round = 0; round < 2; ++round) {
    // One script is queued for each of the three dialogs that the menu items below open.
    for (int i = 0; i < 3; ++i) runner.Add(record);
    window->Menu().mif->trigger();
    window->Menu().vhdlDecoder->trigger();
    window->Menu().exportMemory->trigger();
  }
  // A round records eight strings: one from the MIF dialog, three from the decoder (a checked box
  // gives "1") and four from the CSV dialog. Two equal rounds mean that nothing typed before a
  // Cancel was kept.
  const QStringList once = {"kvt3.mif", "inst_decode.vhd", "1", "1", "MemData.csv", "400", "450", "50"};
  EXPECT_EQ(seen, once + once);
  // Cancel writes nothing and says nothing.
  EXPECT_EQ(FilesInDir(), QStringList({"prog.asm", "test.ops"}));
  EXPECT_TRUE(boxes.empty());
}

// The main window takes Enter for itself; in a dialog it still presses the default button.
TEST_F(ExportCommandsTest, EnterInADialogPressesItsDefaultButton) {
  CVHDLmemory dialog(window.get(), "kvt3.mif");
  // show() returns at once, where exec() would hold the test until the dialog closed; the key
  // events can therefore be sent from here and the result read afterwards.
  dialog.show();
  // The offered name is selected: typing replaces it.
  QTest::keyClicks(dialog.FileNameBox(), "out.mif");
  // The key goes to the edit box, not to the button, so the dialog has to turn it into a press of
  // OK.
  QTest::keyClick(dialog.FileNameBox(), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.FileName(), "out.mif");
}

TEST_F(ExportCommandsTest, RefusalsShowTheirMessageAndWriteNothing) {
  // No program is opened, which the refusal of the used-only decoder below depends on.
  OpenInstructions();
  const QString out = dir.filePath("out.any");
  struct Case {
    std::function<void()> command;
    ScriptedDialogRunner::Script answer;
    const char* message;
  };
  ExportCommands& exports = window->Exports();
  // Memory ends at address 511. Column 1 from 400 with 113 rows would reach 400 + 112 = 512, one
  // too far, while column 2 from 0 fits, so only column 1 can be blamed. Likewise 13 rows from 500
  // reach 512. Where both columns start at -1, the message for column 1 has to win.
  const Case cases[] = {
      {[&] { exports.OnMakeMif(); }, MifAs(""), "MIFファイル名を指定してください"},
      {[&] { exports.OnGenerateInstDecode(); }, DecoderAs(""), "VHDLファイル名を指定してください"},
      // Only the instruction set is loaded: nothing has been assembled yet.
      {[&] { exports.OnGenerateInstDecode(); }, DecoderAs(out), "プログラムがまだアセンブルされていません"},
      {[&] { exports.OnExportMemory(); }, CsvAs("", "400", "450", "50"),
       "メモリデータを保存するファイル名を指定してください"},
      // The name is checked first, then the count, then each column.
      {[&] { exports.OnExportMemory(); }, CsvAs("", "-1", "-1", "0"),
       "メモリデータを保存するファイル名を指定してください"},
      {[&] { exports.OnExportMemory(); }, CsvAs(out, "-1", "-1", "0"), "メモリ書き出し数は1以上でなければなりません"},
      {[&] { exports.OnExportMemory(); }, CsvAs(out, "400", "0", "113"), "第1列の指定メモリアドレス範囲が不正です"},
      {[&] { exports.OnExportMemory(); }, CsvAs(out, "-1", "-1", "1"), "第1列の指定メモリアドレス範囲が不正です"},
      {[&] { exports.OnExportMemory(); }, CsvAs(out, "0", "-1", "1"), "第2列の指定メモリアドレス範囲が不正です"},
      {[&] { exports.OnExportMemory(); }, CsvAs(out, "0", "500", "13"), "第2列の指定メモリアドレス範囲が不正です"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Messages of the previous case are dropped, so the count below belongs to this command alone.
    boxes.clear();
    runner.Add(c.answer);
    c.command();
    // Fatal, because the next lines read boxes[0].
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.message));
    EXPECT_FALSE(QFile::exists(out));
  }
  // Without used-only the decoder needs no program.
  boxes.clear();
  runner.Add(DecoderAs(out, false));
  exports.OnGenerateInstDecode();
  EXPECT_TRUE(boxes.empty());
  // This export comes after the loop on purpose: it creates the file whose absence each refusal
  // above checks.
  EXPECT_TRUE(QFile::exists(out));
}

// The MIF and the decoder are written before the run, the CSV after it, because the CSV is meant
// to show the memory that the program leaves behind.
TEST_F(ExportCommandsTest, MenuFilesEqualTheCommandLineOnes) {
  LoadExamples("counter.asm");
  runner.Add(MifAs(dir.filePath("window.mif")));
  window->Menu().mif->trigger();
  runner.Add(DecoderAs(dir.filePath("window.vhd")));
  window->Menu().vhdlDecoder->trigger();
  window->Run().OnRun();
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }, 30000));
  // The program has to have stopped at its own HALT; after any other end the memory would not be
  // the final state that the comparison needs.
  ASSERT_EQ(StatusText(), " H=1により停止しました.");
  // Row i pairs address 400 + i with 450 + i, for i from 0 to 49. The first row is expected to be
  // 0,89: the file is in decimal, and 89 is 0x59, the BCD form of 59.
  runner.Add(CsvAs(dir.filePath("window.csv"), "400", "450", "50"));
  window->Menu().exportMemory->trigger();
  EXPECT_TRUE(boxes.empty());

  const QString ops = QStringLiteral(QUILLON_EXAMPLES_DIR "/kvt3.ops");
  const QString program = QStringLiteral(QUILLON_EXAMPLES_DIR "/counter.asm");
  ASSERT_EQ(RunCli({"mif", ops, program, "-o", "cli.mif"}), 0);
  ASSERT_EQ(RunCli({"vhdl", ops, program, "-o", "cli.vhd"}), 0);
  // The same start addresses and count as in the dialog above. Equal files also require that the
  // command line reaches the same memory contents as the window's run.
  ASSERT_EQ(RunCli({"csv", ops, program, "--first", "400", "--second", "450", "--count", "50", "-o", "cli.csv"}), 0);
  for (const char* kind : {"mif", "vhd", "csv"}) {
    SCOPED_TRACE(kind);
    const QByteArray written = ReadAll(dir.filePath(QStringLiteral("window.") + kind));
    // Two empty files would be equal too, so the window's file must hold something before the
    // comparison counts.
    EXPECT_GT(written.size(), 0);
    EXPECT_EQ(written, ReadAll(dir.filePath(QStringLiteral("cli.") + kind)));
  }
  // The run wrote the LED row at 450 (the count, in BCD) and its digits.
  EXPECT_TRUE(ReadAll(dir.filePath("window.csv")).startsWith("0,89\n"));
}

// Address 4 holds db '&' (38); the program never writes memory.
TEST_F(ExportCommandsTest, CsvTakesTheSnapshotNotLiveMemory) {
  Load(kHaltProgram);
  const QString out = dir.filePath("mem.csv");
  ASSERT_TRUE(window->State().Requests().WriteMemory(4, 0xFF));
  // Shows that the live byte has really changed; otherwise the old value in the file would prove
  // nothing about the snapshot.
  ASSERT_EQ(window->State().Machine().memory[4], 0xFF);
  runner.Add(CsvAs(out, "4", "4", "1"));
  window->Exports().OnExportMemory();
  // Both columns start at address 4 and there is one row, so the assembled 38 appears twice
  // although memory already holds 255.
  EXPECT_EQ(ReadAll(out), "38,38\n");
  // The next stepped instruction is a refresh point: the edit is in the snapshot.
  window->Run().OnStep();
  // Two rows from 3 and 4 overlap at address 4: the first pairs addresses 3 and 4 (1,255), the
  // second 4 and 5 (255,0). The file name is reused, so the new export must replace the old
  // contents.
  runner.Add(CsvAs(out, "3", "4", "2"));
  window->Exports().OnExportMemory();
  EXPECT_EQ(ReadAll(out), "1,255\n255,0\n");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ExportCommandsTest, RelativeNamesAreResolvedAgainstTheCurrentDirectory) {
  Load(kHaltProgram);
  // The current directory belongs to the whole process, so it is kept here and put back at the end
  // for the tests that follow.
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  runner.Add(MifAs("相対.mif"));
  window->Exports().OnMakeMif();
  EXPECT_TRUE(QFile::exists(dir.filePath("相対.mif")));
  EXPECT_TRUE(boxes.empty());
  // A file that cannot be created is named by its whole path.
  runner.Add(CsvAs("missing/out.csv", "0", "0", "1"));
  // Addresses 0 and 0 with one row are valid, so the missing folder is the only thing left that
  // can make this export fail.
  window->Exports().OnExportMemory();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "ファイル " + QDir(dir.path()).absoluteFilePath("missing/out.csv") + " を作成できませんでした");
  QDir::setCurrent(previous);
}

TEST_F(ExportCommandsTest, AllThreeWriteDuringARun) {
  Load(kLoopProgram);
  // One row with the columns at 0 and 400, as the memory stood before the run began.
  const QByteArray snapshot = "16,0\n";  // memory 0 (LD) and 400 as assembled
  window->Run().OnRun();
  // Without a run in progress the exports below would pass without testing anything special.
  ASSERT_TRUE(window->State().Busy());
  runner.Add(MifAs(dir.filePath("run.mif")));
  window->Exports().OnMakeMif();
  runner.Add(DecoderAs(dir.filePath("run.vhd")));
  window->Exports().OnGenerateInstDecode();
  runner.Add(CsvAs(dir.filePath("run.csv"), "0", "400", "1"));
  window->Exports().OnExportMemory();
  // Still busy after all three dialogs: none of the exports stopped the run or waited for its end.
  EXPECT_TRUE(window->State().Busy());
  // OnStop only asks for the end, so the test waits until the run is really over before it
  // finishes.
  window->Run().OnStop();
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }));
  EXPECT_TRUE(boxes.empty());
  // The closing line shows that the MIF was written to its end, not cut off by the run going on
  // beside it.
  EXPECT_TRUE(ReadAll(dir.filePath("run.mif")).endsWith("END;\n"));
  EXPECT_TRUE(ReadAll(dir.filePath("run.vhd")).contains("-- JP label"));
  EXPECT_EQ(ReadAll(dir.filePath("run.csv")), snapshot);
}

}  // namespace

namespace {

// The testbench item asks with the decoder's choices under its own caption and
// writes what quillon-cli writes for the pipelined decoder of the same program.
TEST_F(ExportCommandsTest, TestbenchItemWritesTheCommandLinesTestbench) {
  LoadExamples("counter.asm");
  // Triggering a disabled action does nothing, so this is checked first; otherwise the queued
  // script would simply stay unused.
  ASSERT_TRUE(window->Menu().vhdlTestbench->isEnabled());
  QStringList seen;
  const QString target = dir.filePath("window_tb.vhd");
  // The testbench shares the decoder's dialog class, so the cast cannot tell the two apart; the
  // recorded window title does.
  runner.Add([&seen, target](QDialog& dialog) {
    auto& testbench = dynamic_cast<CVHDLinst&>(dialog);
    seen << dialog.windowTitle() << testbench.FileNameBox()->text()
         << QString::number(testbench.UsedOnlyBox()->isChecked())
         << QString::number(testbench.PipelinedBox()->isChecked());
    testbench.FileNameBox()->setText(target);
    testbench.OkButton()->click();
  });
  window->Menu().vhdlTestbench->trigger();
  EXPECT_EQ(seen, QStringList({"VHDL: テストベンチ", "tb_inst_decode.vhd", "1", "1"}));
  EXPECT_TRUE(boxes.empty());
  ASSERT_EQ(RunCli({"vhdl", QStringLiteral(QUILLON_EXAMPLES_DIR "/kvt3.ops"),
                    QStringLiteral(QUILLON_EXAMPLES_DIR "/counter.asm"), "--testbench", "cli_tb.vhd"}),
            0);
  const QByteArray written = ReadAll(target);
  // Makes sure that the file is a testbench before the comparison, which two equally wrong files
  // would also pass.
  EXPECT_TRUE(written.contains("entity TB_INST_DECODE is"));
  EXPECT_EQ(written, ReadAll(dir.filePath("cli_tb.vhd")));
}

}  // namespace
