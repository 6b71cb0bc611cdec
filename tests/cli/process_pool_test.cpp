// The process pool and the grader around it: limits kept on time, children that
// a signal ends, and a grader stopped by a signal taking its cases with it.
#include "process_pool.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

// Runs real processes and checks how they end, by the clock, the wait status and /proc. Two tests
// call RunProcesses directly with short system commands. GraderStopTest starts the command-line
// grader on three cases that run practically for ever, waits until it sees their processes, sends
// the grader a stop signal and checks that it exits by itself, leaves no case running and writes
// no report. The variable declared here hands this process's environment on to the grader.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

TEST(ProcessPool, ACaseIsKilledAtItsTimeoutNotLater) {
  const Clock::time_point start = Clock::now();
  // The bound of 1.5 s leaves a slow machine room above the 0.2 s limit, yet lies well below the 5
  // s the child would sleep.
  const std::vector<ProcessResult> results = RunProcesses({{{"/bin/sleep", "5"}}}, 1, 0.2);
  EXPECT_LT(SecondsSince(start), 1.5);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].timedOut);
  EXPECT_EQ(results[0].signal, 0) << "the pool's own kill is a timeout, not a signal";
}

TEST(ProcessPool, AChildEndedByASignalIsToldFromOneThatExited) {
  const std::vector<ProcessResult> results =
      RunProcesses({{{"/bin/sh", "-c", "kill -SEGV $$"}}, {{"/bin/sh", "-c", "echo out; echo err >&2; exit 3"}}}, 2, 10);
  EXPECT_EQ(results[0].signal, SIGSEGV);
  EXPECT_EQ(results[0].signalName, "SIGSEGV");
  EXPECT_FALSE(results[0].timedOut);
  EXPECT_EQ(results[1].signal, 0);
  EXPECT_EQ(results[1].exitCode, 3);
  EXPECT_EQ(results[1].out, "out\n");
  EXPECT_EQ(results[1].err, "err\n");
}

// The processes whose parent is `parent`.
std::set<pid_t> ChildrenOf(pid_t parent) {
  std::set<pid_t> children;
  std::error_code error;
  // With an error code, a /proc that cannot be opened gives an empty set and no exception.
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // pid (comm) state ppid ...: the command may hold spaces and parentheses.
    const size_t close = line.rfind(')');
    // A process can end between the listing and this read; its line is then empty and it is passed
    // over.
    if (close == std::string::npos) continue;
    char state = 0;
    pid_t ppid = 0;
    // Reading starts after the last parenthesis: from "12 (a) b) S 7" that leaves "S 7", so the
    // parent is 7.
    std::istringstream(line.substr(close + 1)) >> state >> ppid;
    if (ppid == parent) children.insert(static_cast<pid_t>(std::stoi(name)));
  }
  return children;
}

// The parameter is the number of the stop signal. It is also part of the folder's name, with the
// process id, so that runs side by side stay apart.
class GraderStopTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("quillon_stop_" + std::to_string(getpid()) + "_" +
                                                         std::to_string(GetParam()));
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(QUILLON_CLI_DATA "/grade_alice.ops", folder_ / "alice.ops");
    std::filesystem::copy_file(QUILLON_CLI_DATA "/grade_forever.asm", folder_ / "forever.asm");
    std::ofstream(folder_ / "suite.json") << R"({"cases": [
        {"name": "one", "program": "forever.asm", "max_clocks": 1000000000000000},
        {"name": "two", "program": "forever.asm", "max_clocks": 1000000000000000},
        {"name": "three", "program": "forever.asm", "max_clocks": 1000000000000000}]})";
  }
  void TearDown() override {
    // A negative id addresses the process group led by that child. If the group is gone, the call
    // merely fails.
    for (pid_t child : children_) kill(-child, SIGKILL);  // only if the grader left them
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;
  // Kept in the fixture so that TearDown can still reach the cases after a fatal assertion has
  // left the test early.
  std::set<pid_t> children_;
};

TEST_P(GraderStopTest, EndsEveryCaseAndWritesNoReport) {
  const int signal = GetParam();
  const std::string suite = (folder_ / "suite.json").string();
  const std::string ops = (folder_ / "alice.ops").string();
  const std::string report = (folder_ / "report.xml").string();
  // Three jobs let all the cases run at once, and 600 s is far beyond the test's own waits, so no
  // case ends by timeout.
  std::vector<std::string> args = {QUILLON_CLI, "grade", "-j", "3", "--timeout", "600", "--junit", report, suite, ops};
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must stay unchanged until the spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, (folder_ / "stderr").c_str(), O_WRONLY | O_CREAT, 0600);
  pid_t grader = -1;
  ASSERT_EQ(posix_spawn(&grader, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);

  const Clock::time_point start = Clock::now();
  // The set gathers children over all polls, so they need not be seen together in one pass.
  while (children_.size() < 3 && SecondsSince(start) < 20) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (pid_t child : ChildrenOf(grader)) children_.insert(child);
  }
  ASSERT_EQ(children_.size(), 3u) << "the cases did not all start";
  ASSERT_EQ(kill(grader, signal), 0);

  int status = 0;
  pid_t ended = 0;
  // WNOHANG returns 0 while the grader runs. The 40 s count from the same start as the 20 s above.
  while ((ended = waitpid(grader, &status, WNOHANG)) == 0 && SecondsSince(start) < 40) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (ended == 0) kill(grader, SIGKILL);
  ASSERT_EQ(ended, grader) << "the grader did not end";
  // The grader has to catch the signal and exit normally, with 130 for SIGINT (128 + 2).
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
  for (pid_t child : children_) {
    // Signal 0 delivers nothing and only asks whether the process still exists.
    EXPECT_NE(kill(child, 0), 0) << "case process " << child << " outlived the grader";
  }
  EXPECT_FALSE(std::filesystem::exists(report));
  std::ifstream err(folder_ / "stderr");
  const std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("stopped by " + SignalName(signal)), std::string::npos) << text;
}

// Test names drop the first three letters, so SIGINT becomes INT.
INSTANTIATE_TEST_SUITE_P(EachStopSignal, GraderStopTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& param) { return SignalName(param.param).substr(3); });

}  // namespace
#endif
