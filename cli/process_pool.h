#pragma once
// Runs child processes, a few at a time, each with a wall-clock limit after
// which it is killed together with anything it started, and collects what
// each wrote to stdout and stderr.
#include <cstddef>
#include <string>
#include <vector>

struct ProcessJob {
  std::vector<std::string> argv;  // argv[0] is the program's path
};

struct ProcessResult {
  bool started = false;
  std::string startError;  // why it did not start
  bool timedOut = false;   // killed at the wall-clock limit
  int exitCode = -1;       // -1 when it ended by a signal
  std::string out;
  std::string err;
  double seconds = 0;
};

// Results in the order of `jobs`. At most `parallel` run at once (at least one).
std::vector<ProcessResult> RunProcesses(const std::vector<ProcessJob>& jobs, size_t parallel, double timeoutSeconds);

// The path of the running program, to start it again for each job; empty when
// the system does not say.
std::string OwnExecutablePath();
