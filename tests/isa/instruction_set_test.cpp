/*
 * Checks how loaded instruction text feeds two lookups: the table indexed by opcode and the search
 * by pattern, which follows aliases. A test loads a short text with LoadInstructionsFromText,
 * which returns 1 on success and 0 on failure, then inspects g_instructions, g_opcodeTable,
 * g_maxOpcode and the captured messages. These globals outlive a single load, so several tests
 * load twice to see that nothing of the earlier set remains. The list headed by g_instructions has
 * its newest record first, and InFileOrder turns it round.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "isa/instruction.h"
#include "isa_fixture.h"

namespace {

using InstructionSet = IsaFixture;

TEST_F(InstructionSet, DuplicateOpcodeStopsTheLoad) {
  // Opcodes are written in binary, so 1 is 1 and 100000001 is 257. C therefore collides with B,
  // and D is never reached.
  EXPECT_EQ(LoadInstructionsFromText("A\n\topcode 1\n\nB\n\topcode 100000001\n\nC\n\topcode 100000001\n\nD\n\topcode 10\n"),
            0);
  ASSERT_EQ(messages.errors.size(), 1u);
  // The message prints just the low eight bits, so opcode 257 appears as 00000001.
  EXPECT_EQ(messages.errors[0], "命令 C のopcode 00000001 は\nすでに命令 B に割り当てられています");
  // The second record stays in the list; nothing after it is read.
  const auto records = InFileOrder();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(g_instructions->name, "C");
  // Opcodes differing only above bit 7 are distinct; of a shared one the first defined stays.
  EXPECT_EQ(g_maxOpcode, 257);
  // The table runs from 0 to the highest opcode, hence 257 + 1 slots.
  ASSERT_EQ(g_opcodeTable.size(), 258u);
  EXPECT_EQ(g_opcodeTable[1], records[0]);
  EXPECT_EQ(g_opcodeTable[257], records[1]);
}

TEST_F(InstructionSet, InstructionsWithoutOpcodeCollideAtZero) {
  // Neither record has an opcode line, so both keep opcode 0 and the second one collides. The
  // record keeps the name's bytes as loaded, while the message shows the name converted to text.
  EXPECT_EQ(LoadInstructionsFromText("\x83\x65\x83\x58\x83\x67\n\nNOP\n"), 0);
  ASSERT_EQ(messages.errors.size(), 1u);
  EXPECT_EQ(messages.errors[0], "命令 NOP のopcode 00000000 は\nすでに命令 テスト に割り当てられています");
  EXPECT_EQ(g_opcodeTable.size(), 1u);
  EXPECT_EQ(g_opcodeTable[0]->name, "\x83\x65\x83\x58\x83\x67");
}

TEST_F(InstructionSet, AliasesStayOutOfTheTableButCountForItsSize) {
  // LOAD repeats opcode 1 without a collision because it is an alias. FAR's 11111111 is 255, which
  // stretches the table to 256 slots although slot 255 stays null.
  ASSERT_EQ(LoadInstructionsFromText("LD\n\topcode 1\n\nLOAD\n\talias LD\n\topcode 1\n\n"
                                     "FAR\n\talias LD\n\topcode 11111111\n"),
            1);
  EXPECT_TRUE(messages.errors.empty());
  EXPECT_EQ(g_maxOpcode, 255);
  ASSERT_EQ(g_opcodeTable.size(), 256u);
  EXPECT_EQ(g_opcodeTable[1]->name, "LD");
  EXPECT_EQ(g_opcodeTable[255], nullptr);
}

TEST_F(InstructionSet, FindFollowsAliasChainsAndMarksOnlyTheTarget) {
  // Names and alias targets are both normalized, so "ADD AC,B" and "ADD  AC B" meet as "ADD AC B".
  // The lookup goes from P to PLUS to that record.
  ASSERT_EQ(LoadInstructionsFromText("ADD AC,B\n\topcode 1\n\nPLUS\n\talias ADD  AC B\n\nP\n\talias PLUS\n"), 1);
  CInstruction* found = FindInstruction("P");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->name, "ADD AC B");
  EXPECT_EQ(found->used, 1);
  for (const CInstruction* record : InFileOrder()) EXPECT_EQ(record->used, record == found ? 1 : 0);
  // Matching is case-sensitive.
  EXPECT_EQ(FindInstruction("add AC B"), nullptr);
}

TEST_F(InstructionSet, AliasCyclesAndDanglingAliasesFindNothing) {
  // P, Q and R form a ring, S names itself, D names a missing pattern, and E leads into the ring
  // without being part of it. All must end in nullptr rather than loop.
  ASSERT_EQ(LoadInstructionsFromText("P\n\talias Q\n\nQ\n\talias R\n\nR\n\talias P\n\nS\n\talias S\n\n"
                                     "D\n\talias NONE\n\nE\n\talias P\n"),
            1);
  for (const char* pattern : {"P", "Q", "R", "S", "D", "E"}) EXPECT_EQ(FindInstruction(pattern), nullptr) << pattern;
}

TEST_F(InstructionSet, LongAliasChainsResolveInOnePass) {
  // Each alias names the one before it in the file; a second chain ends in a cycle.
  constexpr int kLength = 50000;
  std::string text = "BASE\n\topcode 101\n\tnbyte 3\n\n";
  // A49999 lies 50000 hops from BASE, so a lookup that recursed per hop or searched the whole list
  // per hop would not scale.
  for (int i = 0; i < kLength; ++i) {
    text += "A" + std::to_string(i) + "\n\talias " + (i == 0 ? std::string("BASE") : "A" + std::to_string(i - 1)) +
            "\n\n";
  }
  // LOOP0 names LOOP49999, which closes the ring over the whole second chain.
  text += "LOOP0\n\talias LOOP" + std::to_string(kLength - 1) + "\n\n";
  for (int i = 1; i < kLength; ++i) {
    text += "LOOP" + std::to_string(i) + "\n\talias LOOP" + std::to_string(i - 1) + "\n\n";
  }
  ASSERT_EQ(LoadInstructionsFromText(text), 1);
  const std::string last = "A" + std::to_string(kLength - 1);
  // The last alias is looked up twice, so a repeated lookup has to give the same answer as the
  // first.
  for (const std::string& pattern : {last, last, std::string("A0"), std::string("A25000")}) {
    const CInstruction* found = FindInstruction(pattern);
    ASSERT_NE(found, nullptr) << pattern;
    EXPECT_EQ(found->name, "BASE");
  }
  for (const std::string& pattern : {std::string("LOOP0"), std::string("LOOP49999"), std::string("LOOP7")}) {
    EXPECT_EQ(FindInstruction(pattern), nullptr) << pattern;
  }

  // A reload replaces what the lookups knew.
  ASSERT_EQ(LoadInstructionsFromText("A0\n\topcode 1\n"), 1);
  ASSERT_NE(FindInstruction("A0"), nullptr);
  EXPECT_EQ(FindInstruction("A0")->opcode, 1);
  EXPECT_EQ(FindInstruction(last), nullptr);
}

TEST_F(InstructionSet, LaterDefinitionIsFoundEarlierOneKeepsItsOpcode) {
  // Both headers normalize to "LD AC". The pattern search returns the later record, while opcodes
  // 1 and 2 still lead to their own records.
  ASSERT_EQ(LoadInstructionsFromText("LD AC\n\topcode 1\n\tnbyte 1\n\nLD  AC\n\topcode 10\n\tnbyte 2\n"), 1);
  const CInstruction* found = FindInstruction("LD AC");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->opcode, 2);
  EXPECT_EQ(found->nbyte, 2);
  EXPECT_EQ(InstructionForOpcode(1)->nbyte, 1);
  EXPECT_EQ(InstructionForOpcode(2), found);
}

TEST_F(InstructionSet, OpcodeLookupIsBoundedByTheTable) {
  // Opcode 10 is 2, so the table has slots 0 to 2: 0 is in range but empty, and 3 is the first
  // index past the end.
  ASSERT_EQ(LoadInstructionsFromText("A\n\topcode 10\n"), 1);
  EXPECT_EQ(InstructionForOpcode(-1), nullptr);
  EXPECT_EQ(InstructionForOpcode(0), nullptr);
  EXPECT_NE(InstructionForOpcode(2), nullptr);
  EXPECT_EQ(InstructionForOpcode(3), nullptr);
  EXPECT_EQ(InstructionForOpcode(70000), nullptr);
  ClearInstructions();
  EXPECT_EQ(g_instructions, nullptr);
  EXPECT_TRUE(g_opcodeTable.empty());
  EXPECT_EQ(InstructionForOpcode(0), nullptr);
}

TEST_F(InstructionSet, ReloadingReplacesTheSet) {
  ASSERT_EQ(LoadInstructionsFromText("A\n\topcode 1\n"), 1);
  FindInstruction("A");
  ASSERT_EQ(LoadInstructionsFromText("A\n\topcode 1\n\nB\n\topcode 11\n"), 1);
  EXPECT_EQ(InFileOrder().size(), 2u);
  // The head is B, so next is A. Its use count starts again at 0 although the A of the earlier
  // load had been looked up.
  EXPECT_EQ(g_instructions->next->used, 0);
  EXPECT_EQ(g_maxOpcode, 3);
}

TEST_F(InstructionSet, LongListsAreReleasedWithoutTrouble) {
  std::string text;
  // The alias target B does not exist, yet the load succeeds: targets are resolved at lookup.
  // Releasing 50000 linked records must not nest one call per record.
  for (int i = 0; i < 50000; ++i) text += "A" + std::to_string(i) + "\n\talias B\n\n";
  ASSERT_EQ(LoadInstructionsFromText(text), 1);
  EXPECT_EQ(InFileOrder().size(), 50000u);
  ClearInstructions();
  EXPECT_EQ(g_instructions, nullptr);
}

TEST_F(InstructionSet, LoadsFromAFileAndFailsSilentlyWithoutOne) {
  // The running test's name is part of the file name, which keeps it apart from files of other
  // tests.
  const std::filesystem::path path =
      std::filesystem::path(::testing::TempDir()) /
      (std::string("quillon_isa_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ops");
  {
    // Binary mode writes the \r\n pairs unchanged on every platform.
    std::ofstream file(path, std::ios::binary);
    file << "# set\r\nLD  AC, (X)\r\n\topcode 00010010\r\n\tnbyte 1\r\n\t3:MAR <- X\r\n\r\nNOP\r\n\topcode 1\r\n";
  }
  ASSERT_EQ(LoadInstructions(path.string()), 1);
  const auto records = InFileOrder();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->name, "LD AC (X)");
  EXPECT_EQ(records[0]->stages[3][0].leftText, "X");
  EXPECT_EQ(g_maxOpcode, 18);
  std::filesystem::remove(path);

  // A missing file gives 0 without a message, and the set loaded before is gone as well.
  EXPECT_EQ(LoadInstructions(path.string()), 0);
  EXPECT_TRUE(messages.errors.empty());
  EXPECT_EQ(g_instructions, nullptr);
  EXPECT_EQ(InstructionForOpcode(18), nullptr);

  // A folder is no instruction file, though some systems open it like one.
  EXPECT_EQ(LoadInstructions(::testing::TempDir()), 0);
  EXPECT_TRUE(messages.errors.empty());
}

}  // namespace
