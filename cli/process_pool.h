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
  int signal = 0;          // the signal that ended it, other than the kill at the limit
  std::string signalName;  // "SIGSEGV"
  std::string out;
  std::string err;
  size_t errLeftOut = 0;  // bytes of stderr past what is kept
  double seconds = 0;
};

// While one lives, SIGINT, SIGTERM and SIGHUP are noted instead of ending the
// process at once: RunProcesses then kills and reaps every child it runs and
// returns, and the caller ends when it has written nothing half-done. On
// Windows the children end with the process (their job objects are closed).
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
};

// The first stop signal received while a StopSignals lives; 0 while none was.
int StopSignalReceived();
// "SIGINT"
std::string SignalName(int signal);

// Results in the order of `jobs`. At most `parallel` run at once (at least one),
// and never more than the limit of open files allows: a job waits for a slot
// rather than failing for want of a descriptor. After a stop signal the jobs not
// finished are left without a result (not started).
std::vector<ProcessResult> RunProcesses(const std::vector<ProcessJob>& jobs, size_t parallel, double timeoutSeconds);

// How many children can run at once within the limit of open files, after
// raising its soft limit as far as allowed; `openFiles` gets that limit (0 when
// there is none).
size_t ParallelProcessLimit(size_t& openFiles);

// The path of the running program, to start it again for each job; empty when
// the system does not say.
std::string OwnExecutablePath();
