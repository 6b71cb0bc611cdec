// Loading, assembling, Reset and Step, and the three exports of the session.
#include <algorithm>

#include "machine/machine_context.h"
#include "text/line_ends.h"
#include "session_fixture.h"

namespace {

using SessionTest = SessionFixture;

// Two instructions share opcode 1, which makes the load fail although the file can be read.
constexpr char kDuplicateOps[] = "A\n\topcode 00000001\n\tnbyte 1\n\nB\n\topcode 00000001\n\tnbyte 1\n";

TEST_F(SessionTest, ANewInstructionSetEmptiesTheAssemblyButKeepsMemoryAndTheAssembledFlag) {
  Load(kHaltProgram);
  EXPECT_EQ(session->Machine().maxOpcode, 0xA0);
  ASSERT_TRUE(session->LoadInstructionSet(Write("only.ops", "HALT\n\topcode 00000001\n\tnbyte 1\n")));
  // The limit follows the new set, whose highest opcode is 1, while the listing and the address
  // index of the old assembly are emptied. Memory keeps the LD opcode, 0x10, at address 0.
  EXPECT_EQ(session->Machine().maxOpcode, 0x01);
  EXPECT_TRUE(session->Assembler().rows.empty());
  EXPECT_EQ(session->Assembler().FindAddress(0), nullptr);
  EXPECT_TRUE(session->Assembled());
  EXPECT_EQ(session->Machine().memory[0], 0x10);
}

TEST_F(SessionTest, AFailedLoadKeepsTheMachinesOpcodeLimitAndTheAssembly) {
  Load(kHaltProgram);
  // The two failures differ in kind: a file with a duplicate opcode, then a file that does not
  // exist. Neither may touch the limit of 0xA0 or the address index.
  EXPECT_FALSE(session->LoadInstructionSet(Write("dup.ops", kDuplicateOps)));
  EXPECT_FALSE(session->LoadInstructionSet(dir.File("missing.ops")));
  EXPECT_EQ(session->Machine().maxOpcode, 0xA0);
  EXPECT_NE(session->Assembler().FindAddress(0), nullptr);
}

TEST_F(SessionTest, AnAssemblyTakesTheSnapshotOnlyWhenItsPassesSucceed) {
  Load(kHaltProgram);
  EXPECT_EQ(session->MemorySnapshot()[0], 0x10);
  EXPECT_EQ(session->MemorySnapshot()[1], 7);
  EXPECT_EQ(session->RowAt(2), 3);
  // Address 1 has LD's operand, and only the first byte of an instruction leads to a row.
  EXPECT_EQ(session->RowAt(1), -1);

  // Makes memory differ from the snapshot, so that a snapshot wrongly taken by the failed assembly
  // would show 0x55 instead of 0x10.
  session->Machine().memory[0] = 0x55;
  EXPECT_FALSE(session->AssembleProgram(Write("bad.asm", "\tNOSUCH\n")));
  // Unlike loading an instruction set, a failed assembly clears the assembled flag.
  EXPECT_FALSE(session->Assembled());
  EXPECT_EQ(session->MemorySnapshot()[0], 0x10);
  EXPECT_FALSE(messages.errors.empty());
}

TEST_F(SessionTest, FilesAreRefusedWhileBusy) {
  Load(kHaltProgram);
  ASSERT_EQ(session->BeginRun(), RunStart::Started);
  // Load has already written this file, so the refusal comes from the busy session and not from a
  // missing file.
  EXPECT_FALSE(session->LoadInstructionSet(dir.File("test.ops")));
  EXPECT_FALSE(session->AssembleProgram(Write("other.asm", kLoopProgram)));
  FinishRun({}, true);
  EXPECT_EQ(session->RowAt(3), 4);  // still the halt program's listing
}

TEST_F(SessionTest, ResetStepAndRunRefuseWithoutAnAssembledProgram) {
  ASSERT_TRUE(session->LoadInstructionSet(Write("test.ops", kTestOps)));
  EXPECT_FALSE(session->Reset());
  EXPECT_FALSE(session->Step());
  EXPECT_FALSE(session->CheckAssembled());
  // Reset, Step and CheckAssembled report one error each, all with the same text.
  ASSERT_EQ(messages.errors.size(), 3u);
  for (const std::string& text : messages.errors) EXPECT_EQ(text, "アセンブルが成功していません");
  EXPECT_EQ(session->Machine().clock.Total(), 0);
}

TEST_F(SessionTest, StepsRecordTheirWritesUntilTheMachineHalts) {
  Load("\tLD AC, 5\n\tHALT\n");
  session->Machine().memory[3] = 0x99;
  ASSERT_EQ(session->Reset(), RunStatus::Reset);
  const std::optional<StepResult> first = session->Step();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, RunStatus::Stepped);
  EXPECT_EQ(first->pc, 2);
  EXPECT_EQ(session->Machine().GetRegister("AC"), 5);
  EXPECT_EQ(g_trackWrites, 1);
  // The step that executes HALT still reports Stepped. Only the next one reports AlreadyHalted,
  // with -1 for the PC and no clocks added.
  EXPECT_EQ(session->Step()->status, RunStatus::Stepped);
  const int64_t clocks = session->Machine().clock.Total();
  const std::optional<StepResult> halted = session->Step();
  EXPECT_EQ(halted->status, RunStatus::AlreadyHalted);
  EXPECT_EQ(halted->pc, -1);
  EXPECT_EQ(session->Machine().clock.Total(), clocks);
  EXPECT_EQ(session->Reset(), RunStatus::Reset);
  EXPECT_EQ(session->Machine().halt, 0);
  EXPECT_EQ(session->PcRow(), 0);
}

TEST_F(SessionTest, MifExportChecksTheNameThenWritesTheProgram) {
  Load(kHaltProgram);
  // An empty name is refused with 0 and one message, before any file is written; success returns
  // 1.
  EXPECT_EQ(session->ExportMif(""), 0);
  ASSERT_EQ(messages.errors.size(), 1u);
  EXPECT_EQ(messages.errors[0], "MIFファイル名を指定してください");
  EXPECT_EQ(session->ExportMif(dir.File("out.mif")), 1);
  EXPECT_NE(ReadBytes(dir.path / "out.mif").find("\t000 : 10;"), std::string::npos);
}

TEST_F(SessionTest, DecoderExportOfUsedInstructionsNeedsAnAssembledProgram) {
  ASSERT_TRUE(session->LoadInstructionSet(Write("test.ops", kTestOps)));
  // The name is checked before the program: nothing is assembled here either, yet the first
  // message is about the name.
  EXPECT_EQ(session->ExportInstDecode("", true, false), 0);
  EXPECT_EQ(session->ExportInstDecode(dir.File("used.vhd"), true, true), 0);
  EXPECT_EQ(messages.errors, (std::vector<std::string>{"VHDLファイル名を指定してください",
                                                       "プログラムがまだアセンブルされていません"}));
  // The refusal comes before the file is created, so no empty file is left behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path / "used.vhd"));
  // Exporting the whole instruction set works without an assembled program.
  EXPECT_EQ(session->ExportInstDecode(dir.File("all.vhd"), false, false), 1);
  EXPECT_NE(ReadBytes(dir.path / "all.vhd").find("end RTL;"), std::string::npos);
}

TEST_F(SessionTest, MemoryCsvIsWrittenFromTheSnapshotAfterTheRangeChecks) {
  Load(kHaltProgram);
  // An edit after the snapshot does not reach the file.
  session->Machine().memory[0] = 0xFF;
  EXPECT_EQ(session->ExportMemoryCsv(dir.File("bad.csv"), {0, 0, 0}), 0);
  // 113 bytes from address 400 would reach address 512, which is refused as out of range for the
  // first column.
  EXPECT_EQ(session->ExportMemoryCsv(dir.File("bad.csv"), {400, 0, 113}), 0);
  EXPECT_EQ(messages.errors, (std::vector<std::string>{"メモリ書き出し数は1以上でなければなりません",
                                                       "第1列の指定メモリアドレス範囲が不正です"}));
  EXPECT_EQ(session->ExportMemoryCsv(dir.File("mem.csv"), {0, 1, 2}), 1);
  // The columns start at addresses 0 and 1 and there are two rows, so the bytes 0x10, 7 and 0x88
  // appear in decimal as 16,7 and 7,136. The 0xFF written to memory above is absent.
  EXPECT_EQ(ReadBytes(dir.path / "mem.csv"), WithLineEnds("16,7\n7,136\n", kPlatformLineEnd));
  // A fresh snapshot takes in the edit. Both columns start at address 0, so the single row shows
  // 255 twice.
  session->TakeMemorySnapshot();
  EXPECT_EQ(session->ExportMemoryCsv(dir.File("mem.csv"), {0, 0, 1}), 1);
  EXPECT_EQ(ReadBytes(dir.path / "mem.csv"), WithLineEnds("255,255\n", kPlatformLineEnd));
}

}  // namespace
