// The language server's answer to an edit of a 500-line file: the change as
// the editor sends it, the check (or assembly) and the diagnostics published,
// all within the one message; and a hover. The editor waits for at most 100 ms.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lsp/language_server.h"
#include "session/session.h"

namespace {

using Json = nlohmann::json;

constexpr char kOpsUri[] = "file:///bench/kvt3.ops";
constexpr char kProgramUri[] = "file:///bench/prog.asm";

// The example instruction set up to the first block that ends after line 500.
std::string FiveHundredLineInstructionSet() {
  std::ifstream file(QUILLON_EXAMPLES_DIR "/kvt3.ops", std::ios::binary);
  std::string text;
  std::string line;
  for (int count = 0; std::getline(file, line); ++count) {
    if (count >= 500 && line.empty()) break;
    text += line + "\n";
  }
  return text;
}

// 500 lines of labels, instructions, data and comments in 500 bytes, without a fault.
std::string FiveHundredLineProgram() {
  std::string program;
  for (int i = 0; i < 50; ++i) {
    const std::string n = std::to_string(i);
    program += "loop" + n + ":\tLD AC, " + n + "\t# first\n\tADD AC, B\n\tSUB AC, B\n";
    program += "\tLD X, loop" + std::to_string((i * 7) % 50) + "\n";
    program += "# block " + n + "\n\n\tNOP\n\t# spare\nd" + n + ":\tdb 'A'\n\tNOP\n";
  }
  return program;
}

class Harness {
 public:
  Harness() {
    Send({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", {{"capabilities", Json::object()}}}});
  }
  void Send(const Json& message) { server_.Handle(message.dump()); }
  void Open(const char* uri, const std::string& text) {
    Send({{"jsonrpc", "2.0"},
          {"method", "textDocument/didOpen"},
          {"params", {{"textDocument", {{"uri", uri}, {"languageId", ""}, {"version", 1}, {"text", text}}}}}});
  }
  void Change(const char* uri, const std::string& text, int version) {
    Send({{"jsonrpc", "2.0"},
          {"method", "textDocument/didChange"},
          {"params", {{"textDocument", {{"uri", uri}, {"version", version}}}, {"contentChanges", {{{"text", text}}}}}}});
  }
  size_t sentBytes = 0;

 private:
  Session session_;
  LanguageServer server_{session_.Machine(), [this](const std::string& json) { sentBytes += json.size(); }};
};

// Typing into one of the two files with the other one open. An edit of the
// instruction file is checked and linted, and the program assembled again against it.
void Edit(benchmark::State& state, const char* uri) {
  Harness server;
  const std::string ops = FiveHundredLineInstructionSet();
  const std::string program = FiveHundredLineProgram();
  server.Open(kOpsUri, ops);
  server.Open(kProgramUri, program);
  const std::string& edited = std::string_view(uri) == kOpsUri ? ops : program;
  int version = 1;
  for (auto _ : state) {
    ++version;
    server.Change(uri, edited + "# " + std::to_string(version) + "\n", version);
  }
  benchmark::DoNotOptimize(server.sentBytes);
}

void BM_EditInstructionFile(benchmark::State& state) { Edit(state, kOpsUri); }
BENCHMARK(BM_EditInstructionFile)->Unit(benchmark::kMillisecond);

void BM_EditProgram(benchmark::State& state) { Edit(state, kProgramUri); }
BENCHMARK(BM_EditProgram)->Unit(benchmark::kMillisecond);

void BM_HoverMicroOperation(benchmark::State& state) {
  Harness server;
  server.Open(kOpsUri, FiveHundredLineInstructionSet());
  const Json hover = {{"jsonrpc", "2.0"},
                      {"id", 2},
                      {"method", "textDocument/hover"},
                      {"params", {{"textDocument", {{"uri", kOpsUri}}}, {"position", {{"line", 480}, {"character", 4}}}}}};
  for (auto _ : state) server.Send(hover);
  benchmark::DoNotOptimize(server.sentBytes);
}
BENCHMARK(BM_HoverMicroOperation)->Unit(benchmark::kMicrosecond);

}  // namespace
