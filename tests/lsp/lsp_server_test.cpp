// The server's diagnostics on the lines and micro-operations they are about,
// and the choice of the instruction file a program is checked against.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/instruction_file_choice.h"
#include "lsp/language_server.h"
#include "session/session.h"

namespace {

using Json = nlohmann::json;

// The harness runs a language server in the test's own process: messages go in as JSON text,
// everything the server sends is parsed and kept in order, and the newest diagnostics for a
// document are read back as short strings. The placement and program tests open documents through
// it and compare those strings. The tests of the instruction file choice bypass the server and
// call the choosing function on a temporary folder made anew for each test.
class ServerHarness {
 public:
  ServerHarness() {
    // The client offers no position encodings, so by the protocol the columns count UTF-16 units.
    Send({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", {{"capabilities", Json::object()}}}});
  }
  void Send(const Json& message) { server_.Handle(message.dump()); }
  void Open(const std::string& uri, const std::string& text) {
    Send({{"jsonrpc", "2.0"},
          {"method", "textDocument/didOpen"},
          {"params", {{"textDocument", {{"uri", uri}, {"languageId", ""}, {"version", 1}, {"text", text}}}}}});
  }
  // The last diagnostics published for `uri` of the severity, as "line:start-end message".
  std::vector<std::string> Diagnostics(const std::string& uri, int severity = 1) const {
    std::vector<std::string> shown;
    // The search runs from the newest message back and stops at the first publication for this
    // URI, even if it holds nothing of the wanted severity. Older diagnostics that a later, empty
    // list has replaced are therefore not returned.
    for (auto it = sent_.rbegin(); it != sent_.rend(); ++it) {
      // Replies have no method and fall out at the first test. That test must stay first:
      // operator[] on a const Json needs the key to exist, and only the publications are known to
      // have params with a uri.
      if (it->value("method", "") != "textDocument/publishDiagnostics" || (*it)["params"]["uri"] != uri) continue;
      for (const Json& d : (*it)["params"]["diagnostics"]) {
        if (d["severity"] != severity) continue;
        const Json& range = d["range"];
        // Lines and characters count from zero as in the protocol. The end line is left out, so a
        // range over several lines would look like one within a line.
        shown.push_back(std::to_string(range["start"]["line"].get<int>()) + ":" +
                        std::to_string(range["start"]["character"].get<int>()) + "-" +
                        std::to_string(range["end"]["character"].get<int>()) + " " + d["message"].get<std::string>());
      }
      break;
    }
    return shown;
  }

 private:
  Session session_;
  std::vector<Json> sent_;
  // Declared last on purpose of order: the callback appends to sent_ and the server uses the
  // session's machine, so both must be built before the server and outlive it.
  LanguageServer server_{session_.Machine(), [this](const std::string& json) { sent_.push_back(Json::parse(json)); }};
};

struct PlacementCase {
  const char* name;
  std::string ops;
  std::vector<std::string> errors;
};

class MessagePlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(MessagePlacementTest, PutsEachCheckerMessageOnItsMicroOperation) {
  ServerHarness server;
  server.Open("file:///quillon-absent/set.ops", GetParam().ops);
  EXPECT_EQ(server.Diagnostics("file:///quillon-absent/set.ops"), GetParam().errors);
}

constexpr char kHeader[] = "A\n\topcode 1\n\tnbyte 1\n";

INSTANTIATE_TEST_SUITE_P(
    Checker, MessagePlacementTest,
    testing::Values(
        PlacementCase{"each_refused_piece_on_its_own",
                      std::string(kHeader) + "\t3:B <- FOO,  B <- BAR\n",
                      {"3:14-22 命令 A (OpCode=01), 第3ステージに\n未知の転送元 BAR が使用されています",
                       "3:3-11 命令 A (OpCode=01), 第3ステージに\n未知の転送元 FOO が使用されています"}},
        // In list order "-" is checked first; the fatal message is about "+", written first.
        PlacementCase{"fatal_on_the_piece_checked_last",
                      std::string(kHeader) + "\t3:AC <- AC + B, AC <- AC - B\n",
                      {"3:3-15 命令 A (OpCode=01), 第3ステージに\nALUを使用した演算 + が使用されていますが\n"
                       "同一ステージにALUを使用する処理が指定済みです"}},
        PlacementCase{"reader_message_on_its_line",
                      std::string(kHeader) + "\t2000:MAR <- PC\n",
                      {"3:1-15 4行目: 命令 A のステージ番号 2000 は 0～1023 の範囲外です"}},
        PlacementCase{"duplicate_opcode_on_the_second_header",
                      std::string(kHeader) + "\nB\n\topcode 1\n",
                      {"4:0-1 命令 B のopcode 00000001 は\nすでに命令 A に割り当てられています"}}),
    [](const testing::TestParamInfo<PlacementCase>& param) { return std::string(param.param.name); });

TEST(ProgramDiagnostics, StayOnTheEditorsLineAfterALineTooLongForOneRead) {
  ServerHarness server;
  server.Open("file:///quillon-absent/nop.ops", "NOP\n\topcode 0\n\tnbyte 1\n");
  // The assembler reads the long comment as two lines (the second one blank); the editor as one.
  server.Open("file:///quillon-absent/prog.asm", "# " + std::string(1020, 'x') + std::string(500, ' ') + "\n\tNOPE\n");
  const std::vector<std::string> errors = server.Diagnostics("file:///quillon-absent/prog.asm");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].substr(0, 6), "1:1-5 ") << errors[0];
  EXPECT_NE(errors[0].find("3行目: NOPE"), std::string::npos);
}

class ChoiceTest : public testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the path, so two tests of this class do not share files.
    // Removing the folder first clears what a run that never reached TearDown left behind.
    folder_ = std::filesystem::temp_directory_path() /
              ("quillon-choice-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "course");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Touch(const std::string& name) {
    const std::filesystem::path path = folder_ / name;
    // The temporary stream closes at the end of this statement, so the empty file exists before
    // its path is returned.
    std::ofstream(path) << "";
    return path.generic_string();
  }
  // Only a path: prog.asm itself is not created by these tests.
  std::string Program() const { return (folder_ / "course" / "prog.asm").generic_string(); }

  std::filesystem::path folder_;
};

TEST_F(ChoiceTest, TakesTheFoldersOnlyInstructionFileOverOneOpenedLater) {
  const std::string own = Touch("course/set.ops");
  // The other file is open with the number 9 but lies one folder above the program, and still
  // loses to the only one beside it.
  EXPECT_EQ(ChooseInstructionFile(Program(), "", "", {{Touch("other.ops"), 9}}), own);
}

TEST_F(ChoiceTest, TakesTheOneOpenedLastWhenTheFolderHasTwo) {
  const std::string first = Touch("course/a.ops");
  const std::string second = Touch("course/b.ops");
  EXPECT_EQ(ChooseInstructionFile(Program(), "", "", {{second, 1}, {first, 2}}), first);
  // With two candidates and neither of them open, the answer is empty rather than a guess.
  EXPECT_EQ(ChooseInstructionFile(Program(), "", "", {}), "");
}

TEST_F(ChoiceTest, ReadsARelativeSettingFromTheWorkspaceRoot) {
  Touch("course/a.ops");
  const std::string root = folder_.generic_string();
  // The setting wins over a.ops beside the program, although neither the folder sets nor kvt3.ops
  // exists; the .. is resolved in the path text. Without a root, the next line expects the
  // program's own folder as the base.
  EXPECT_EQ(ChooseInstructionFile(Program(), "sets/../kvt3.ops", root, {}), NormalPath(root + "/kvt3.ops"));
  EXPECT_EQ(ChooseInstructionFile(Program(), "kvt3.ops", "", {}), NormalPath((folder_ / "course" / "kvt3.ops").generic_string()));
}

}  // namespace
