// Reading a grading suite of many cases: the time grows with the number of cases, not its square.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "grade_suite.h"

namespace {

void BM_ReadGradeSuite(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "quillon_grade_suite_bench";
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the program is on disk before any
  // read. Every case shares it.
  std::ofstream(folder / "p.asm") << "\tHALT\n";
  {
    // The inner scope closes the stream, which flushes the whole suite before it is read.
    std::ofstream out(folder / "suite.json");
    out << "{\"cases\": [";
    for (int64_t i = 0; i < state.range(0); ++i) {
      out << (i > 0 ? ",\n" : "") << R"({"name": "case )" << i << R"(", "program": "p.asm", "expect": {"status": 1}})";
    }
    out << "]}";
  }
  const std::string path = (folder / "suite.json").string();
  for (auto _ : state) {
    // A new suite for each pass, so cases cannot pile up from one to the next.
    GradeSuite suite;
    std::string error;
    if (!ReadGradeSuite(path, "program", 1000, suite, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(suite.cases.data());
  }
  // The case count is the N against which Complexity fits the times.
  state.SetComplexityN(state.range(0));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadGradeSuite)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
