// Names in the generated VHDL: the package list matches the shipped package P,
// and a micro-operation that would need an undeclared name stops both writers
// before they write anything.
#include "export/vhdl_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "decoder_fixture.h"
#include "export/export_commands.h"
#include "export/vhdl_testbench.h"

namespace {

// The values of enumeration `type` in the package text, in order.
std::vector<std::string> EnumerationValues(const std::string& package, const std::string& type) {
  // The declaration is matched by its exact spelling, single spaces included, and the list runs to
  // the first ");" after it.
  const size_t start = package.find("type " + type + " is (");
  const size_t end = package.find(");", start);
  std::vector<std::string> values;
  size_t i = package.find('(', start) + 1;
  while (i < end) {
    if (package.compare(i, 2, "--") == 0) {
      // Leaves i on the line end, which the last branch then steps over, so words inside a comment
      // are never taken for values.
      i = package.find('\n', i);
    } else if (std::isalpha(static_cast<unsigned char>(package[i]))) {
      const size_t from = i;
      while (std::isalnum(static_cast<unsigned char>(package[i])) || package[i] == '_') ++i;
      values.push_back(package.substr(from, i - from));
    } else {
      ++i;
    }
  }
  return values;
}

TEST(VhdlNamesTest, PackageListsAreThoseOfTheShippedPackage) {
  const std::string package = ReadBytes(QUILLON_HW_DIR "/kvt3_pkg.vhd");
  // Vectors compare element by element, so the order of the names counts as well as the set of
  // them.
  EXPECT_EQ(EnumerationValues(package, "SOURCE_TYPE"),
            std::vector<std::string>(PackageSources().begin(), PackageSources().end()));
  EXPECT_EQ(EnumerationValues(package, "ALU_FUNC_TYPE"),
            std::vector<std::string>(PackageAluFunctions().begin(), PackageAluFunctions().end()));
}

TEST(VhdlNamesTest, FirstUndeclaredNameSkipsCommentsAndLiterals) {
  // The comment here holds vIR_SRC and reg_5, either of which would be reported if comments were
  // scanned. The next case does the same for a string literal holding "reg_". Signals are reported
  // without their leading v, as in vIR_SRC(3) giving IR_SRC.
  EXPECT_EQ(FirstUndeclaredName("\t\t\tvPC_SRC(3) := reg_INC; -- vIR_SRC(3) reg_5\r\n"), "");
  EXPECT_EQ(FirstUndeclaredName("\t\t\tvPC_LOAD_COND(4) := \"reg_\";\t -- S:Z:C\r\n"), "");
  EXPECT_EQ(FirstUndeclaredName("\t\t\tvIR_SRC(3) := reg_B;\r\n"), "IR_SRC");
  EXPECT_EQ(FirstUndeclaredName("\t\t\tvALUs2_SRC(3) := reg_;\r\n"), "reg_");
  EXPECT_EQ(FirstUndeclaredName("\t\t\tvALUfunc(3) := alu_;\r\n"), "alu_");
}

// One micro-operation to refuse: the line as written in the set, the words the message quotes,
// which leave out stage and condition, and the undeclared name it must report.
struct Refusal {
  const char* stageLine;
  const char* words;
  const char* name;
};

class UndeclaredNameTest : public DecoderFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(UndeclaredNameTest, NeitherWriterWritesAnything) {
  const Refusal& c = GetParam();
  LoadSet(std::string("GOOD\n\topcode 0\n\t3:B <- AC\n\nBAD AC\n\topcode 00000101\n\t") + c.stageLine + "\n");
  const std::string expected = std::string("7行目: 命令 BAD AC (OpCode=05), 第3ステージの ") + c.words +
                               " は\r\nVHDLで宣言されていない名前 " + c.name + " になるため、ファイルを出力しません";
  for (const bool testbench : {false, true}) {
    for (const int32_t pipelined : {1, 0}) {
      // Cleared in each round, since the comparison below demands exactly one message per export.
      messages.errors.clear();
      const std::string file = dir.File("out.vhd");
      EXPECT_EQ(testbench ? ExportTestbenchFile(file, pipelined, 0, 1) : ExportInstDecodeFile(file, pipelined, 0, 1), 0);
      EXPECT_EQ(messages.errors, std::vector<std::string>{expected});
      EXPECT_TRUE(dir.Names().empty());
    }
  }
  // The testbench's own expectations refuse the same micro-operation.
  std::string text;
  messages.errors.clear();
  // B <- 5 is the exception: BuildTestbench accepts it and returns 1, although both exports above
  // refuse it for reg_5. The std::string makes this a comparison of text and not of pointers.
  EXPECT_EQ(BuildTestbench(g_instructions, machine, 1, 0, text), c.name == std::string("reg_5") ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Forms, UndeclaredNameTest,
                         ::testing::Values(Refusal{"3:AC <- AC = B", "AC <- AC = B", "alu_"},
                                           Refusal{"3:IR <- B", "IR <- B", "IR_SRC"},
                                           Refusal{"3&z:IR <- B", "IR <- B", "IR_LOAD_COND"},
                                           Refusal{"3:AC << B", "AC << B", "reg_"},
                                           Refusal{"3:B <- 5", "B <- 5", "reg_5"}));

TEST_F(DecoderFixture, StagesBeforeTheThirdMayNameAnything) {
  // IR <- MDR stands at stage 2 here, while the refusals above have IR as destination at stage 3,
  // where IR_SRC is undeclared.
  LoadSet("FETCH\n\topcode 0\n\t2:IR <- MDR\n\t3:B <- AC\n");
  EXPECT_EQ(CheckInstDecodeNames(g_instructions, 0), 1);
  EXPECT_TRUE(messages.errors.empty());
}

}  // namespace
