#include "process_pool.h"

// Windows has its own in process_pool_windows.cpp.
#if !defined(_WIN32)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Enough for any report a case prints; a runaway child is cut off here.
constexpr size_t kOutputLimit = 1 << 20;

// Descriptors besides the children's pipes: stdio, the wake pipe, the pipes of
// the child being started, the report written afterwards, and some to spare.
constexpr size_t kSpareDescriptors = 16;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t g_stopSignal = 0;
// Written by the handler so that a waiting poll wakes at once.
int g_wakeRead = -1;
int g_wakeWrite = -1;

void NoteStopSignal(int number) {
  if (g_stopSignal == 0) g_stopSignal = number;
  const int saved = errno;
  if (g_wakeWrite >= 0 && write(g_wakeWrite, "", 1) < 0) {
    // The pipe is full: poll wakes for what is in it already.
  }
  errno = saved;
}

struct sigaction g_previous[std::size(kStopSignals)];

struct Running {
  size_t job = 0;
  pid_t pid = -1;
  int out = -1;
  int err = -1;
  Clock::time_point start;
  Clock::time_point deadline;
  bool killed = false;
};

// Setting -1 makes a second call harmless and marks the stream as ended.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

enum class Started { Yes, Failed, NoRoom };

// A failure for want of descriptors or processes, which a free slot cures.
bool NoRoom(int error) { return error == EMFILE || error == ENFILE || error == EAGAIN; }

Started Start(const ProcessJob& job, size_t index, double timeoutSeconds, Running& running, ProcessResult& result) {
  int outPipe[2];
  int errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0) {
    result.startError = std::strerror(errno);
    return NoRoom(errno) ? Started::NoRoom : Started::Failed;
  }
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    const int error = errno;
    result.startError = std::strerror(error);
    close(outPipe[0]);
    close(outPipe[1]);
    return NoRoom(error) ? Started::NoRoom : Started::Failed;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A group of its own, so that the kill at the limit reaches all of it; the
  // stop signals as the system has them, not as the grader catches them.
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int number : kStopSignals) sigaddset(&defaults, number);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);

  std::vector<char*> argv;
  for (const std::string& arg : job.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(outPipe[1]);
  close(errPipe[1]);
  if (failed != 0) {
    result.startError = std::strerror(failed);
    close(outPipe[0]);
    close(errPipe[0]);
    return NoRoom(failed) ? Started::NoRoom : Started::Failed;
  }
  result.started = true;
  running.job = index;
  running.pid = pid;
  running.out = outPipe[0];
  running.err = errPipe[0];
  running.start = Clock::now();
  running.deadline = running.start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
  return Started::Yes;
}

// Reads what is there, counting what does not fit; closes the descriptor at its end.
void Drain(int& fd, std::string& into, size_t& leftOut) {
  char buffer[8192];
  const ssize_t count = read(fd, buffer, sizeof buffer);
  if (count > 0) {
    const size_t room = kOutputLimit - std::min(kOutputLimit, into.size());
    const size_t kept = std::min(room, static_cast<size_t>(count));
    into.append(buffer, kept);
    leftOut += static_cast<size_t>(count) - kept;
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    CloseFd(fd);
  }
}

// True once the child has ended; a child that closed its output early is
// waited for on later rounds, its deadline still running.
bool Finished(Running& running, ProcessResult& result) {
  int status = 0;
  pid_t ended = -1;
  do {
    ended = waitpid(running.pid, &status, WNOHANG);
  } while (ended < 0 && errno == EINTR);
  if (ended == 0) return false;
  result.exitCode = ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.timedOut = running.killed;
  if (ended > 0 && WIFSIGNALED(status) && !running.killed) {
    result.signal = WTERMSIG(status);
    result.signalName = SignalName(result.signal);
  }
  result.seconds = std::chrono::duration<double>(Clock::now() - running.start).count();
  return true;
}

}  // namespace

StopSignals::StopSignals() {
  g_stopSignal = 0;
  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0) {
    g_wakeRead = wake[0];
    g_wakeWrite = wake[1];
  }
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &action, &g_previous[i]);
}

StopSignals::~StopSignals() {
  for (size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &g_previous[i], nullptr);
  if (g_wakeRead >= 0) close(g_wakeRead);
  if (g_wakeWrite >= 0) close(g_wakeWrite);
  g_wakeRead = g_wakeWrite = -1;
}

int StopSignalReceived() { return g_stopSignal; }

std::string SignalName(int signal) {
  const char* abbreviation = sigabbrev_np(signal);
  return abbreviation != nullptr ? std::string("SIG") + abbreviation : "signal " + std::to_string(signal);
}

size_t ParallelProcessLimit(size_t& openFiles) {
  rlimit limit{};
  openFiles = 0;
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return std::numeric_limits<size_t>::max();
  if (limit.rlim_cur != limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  if (limit.rlim_cur == RLIM_INFINITY) return std::numeric_limits<size_t>::max();
  openFiles = static_cast<size_t>(limit.rlim_cur);
  // Each running child holds the reading ends of its two pipes.
  size_t inUse = 3;
  std::error_code error;
  for (std::filesystem::directory_iterator entry("/proc/self/fd", error), end; !error && entry != end;
       entry.increment(error)) {
    ++inUse;
  }
  const size_t taken = inUse + kSpareDescriptors;
  return openFiles > taken + 2 ? (openFiles - taken) / 2 : 1;
}

std::vector<ProcessResult> RunProcesses(const std::vector<ProcessJob>& jobs, size_t parallel, double timeoutSeconds) {
  std::vector<ProcessResult> results(jobs.size());
  std::vector<Running> running;
  size_t nextJob = 0;
  size_t openFiles = 0;
  parallel = std::clamp<size_t>(parallel, 1, ParallelProcessLimit(openFiles));
  while ((nextJob < jobs.size() || !running.empty()) && g_stopSignal == 0) {
    while (nextJob < jobs.size() && running.size() < parallel && g_stopSignal == 0) {
      Running started;
      ProcessResult& result = results[nextJob];
      const Started outcome = Start(jobs[nextJob], nextJob, timeoutSeconds, started, result);
      // Out of descriptors or processes: the job waits until a running one ends.
      if (outcome == Started::NoRoom && !running.empty()) {
        result.startError.clear();
        break;
      }
      if (outcome == Started::Yes) running.push_back(started);
      ++nextJob;
    }
    if (running.empty()) continue;

    std::vector<pollfd> fds;
    if (g_wakeRead >= 0) fds.push_back({g_wakeRead, POLLIN, 0});
    Clock::time_point earliest = Clock::time_point::max();
    for (const Running& r : running) {
      if (r.out >= 0) fds.push_back({r.out, POLLIN, 0});
      if (r.err >= 0) fds.push_back({r.err, POLLIN, 0});
      if (!r.killed) earliest = std::min(earliest, r.deadline);
    }
    const auto wait = earliest == Clock::time_point::max()
                          ? std::chrono::milliseconds(10)
                          : std::chrono::duration_cast<std::chrono::milliseconds>(earliest - Clock::now()) +
                                std::chrono::milliseconds(1);
    const bool ending = std::any_of(running.begin(), running.end(), [](const Running& r) { return r.out < 0 && r.err < 0; });
    const int timeout = ending ? 1 : static_cast<int>(std::clamp<int64_t>(wait.count(), 0, 100));
    // A failed poll only costs this round: the deadlines are looked at below all the same.
    if (poll(fds.data(), static_cast<nfds_t>(fds.size()), timeout) < 0) {
      for (pollfd& fd : fds) fd.revents = 0;
    }

    const Clock::time_point now = Clock::now();
    for (size_t i = 0; i < running.size();) {
      Running& r = running[i];
      ProcessResult& result = results[r.job];
      size_t outLeftOut = 0;  // a report cut off is no report: the JSON does not parse
      for (const pollfd& fd : fds) {
        if (fd.revents == 0) continue;
        if (fd.fd == r.out && r.out >= 0) Drain(r.out, result.out, outLeftOut);
        if (fd.fd == r.err && r.err >= 0) Drain(r.err, result.err, result.errLeftOut);
      }
      if (!r.killed && now >= r.deadline) {
        kill(-r.pid, SIGKILL);
        r.killed = true;
      }
      if (r.out < 0 && r.err < 0 && Finished(r, result)) {
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
  }
  // Stopped: nothing the grader started may outlive it.
  for (Running& r : running) {
    kill(-r.pid, SIGKILL);
    CloseFd(r.out);
    CloseFd(r.err);
    while (waitpid(r.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    results[r.job] = ProcessResult{};
  }
  return results;
}

std::string OwnExecutablePath() {
  std::error_code error;
  // The link exists where /proc is mounted as on Linux; elsewhere the error leads to the empty
  // path.
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}
#endif
