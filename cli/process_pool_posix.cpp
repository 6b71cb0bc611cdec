/*
 * Runs the jobs from a single thread around poll. Each round of RunProcesses fills the free places
 * through Start, waits for output or the next deadline, collects output with Drain, kills what is
 * overdue and removes what Finished reports as ended. A descriptor of -1 in Running means that
 * stream is at its end, and a child is waited for only when both are.
 */
#include "process_pool.h"

// Windows has its own in process_pool_windows.cpp.
#if !defined(_WIN32)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Enough for any report a case prints; a runaway child is cut off here.
constexpr size_t kOutputLimit = 1 << 20;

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

bool Start(const ProcessJob& job, size_t index, double timeoutSeconds, Running& running, ProcessResult& result) {
  int outPipe[2];
  int errPipe[2];
  // Close-on-exec keeps these ends out of children started later. One that inherited a write end
  // would hold the pipe open, and its end would not be seen. The copies made as 1 and 2 for this
  // child stay open.
  if (pipe2(outPipe, O_CLOEXEC) != 0) {
    result.startError = std::strerror(errno);
    return false;
  }
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    result.startError = std::strerror(errno);
    close(outPipe[0]);
    close(outPipe[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A child that reads stdin gets end of file at once and does not wait for the terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A group of its own, so that the kill at the limit reaches all of it.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 means a new group numbered like the child's pid, which is why the kill below can use
  // the negated pid.
  posix_spawnattr_setpgroup(&attributes, 0);

  std::vector<char*> argv;
  for (const std::string& arg : job.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // Returns the error number itself and does not report through errno. The path is used as given,
  // without a search in PATH.
  const int failed = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The parent has to give up its write ends, or its reads would never meet the end of the pipe.
  close(outPipe[1]);
  close(errPipe[1]);
  if (failed != 0) {
    result.startError = std::strerror(failed);
    close(outPipe[0]);
    close(errPipe[0]);
    return false;
  }
  result.started = true;
  running.job = index;
  running.pid = pid;
  running.out = outPipe[0];
  running.err = errPipe[0];
  running.start = Clock::now();
  running.deadline = running.start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
  return true;
}

// Reads what is there; closes the descriptor at its end.
void Drain(int& fd, std::string& into) {
  // One read per call, made after poll has reported the descriptor, because the pipe is blocking.
  char buffer[8192];
  const ssize_t count = read(fd, buffer, sizeof buffer);
  if (count > 0) {
    // Past the limit output is still read but dropped, so the child does not hang on a full pipe.
    // With 1048000 bytes stored, 576 of the next 8192 are kept.
    const size_t room = kOutputLimit - std::min(kOutputLimit, into.size());
    into.append(buffer, std::min(room, static_cast<size_t>(count)));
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
  // -1 also stands for a failed waitpid, which counts as ended so that the loop cannot wait for it
  // forever.
  result.exitCode = ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.timedOut = running.killed;
  result.seconds = std::chrono::duration<double>(Clock::now() - running.start).count();
  return true;
}

}  // namespace

std::vector<ProcessResult> RunProcesses(const std::vector<ProcessJob>& jobs, size_t parallel, double timeoutSeconds) {
  // Sized at once, so that each job writes to its own index whatever order the children end in.
  std::vector<ProcessResult> results(jobs.size());
  std::vector<Running> running;
  size_t nextJob = 0;
  parallel = std::max<size_t>(parallel, 1);
  while (nextJob < jobs.size() || !running.empty()) {
    while (nextJob < jobs.size() && running.size() < parallel) {
      Running started;
      // A job that fails to start takes no place; its result holds the reason and the next job is
      // tried.
      if (Start(jobs[nextJob], nextJob, timeoutSeconds, started, results[nextJob])) running.push_back(started);
      ++nextJob;
    }
    if (running.empty()) continue;

    std::vector<pollfd> fds;
    Clock::time_point earliest = Clock::time_point::max();
    for (const Running& r : running) {
      if (r.out >= 0) fds.push_back({r.out, POLLIN, 0});
      if (r.err >= 0) fds.push_back({r.err, POLLIN, 0});
      if (!r.killed) earliest = std::min(earliest, r.deadline);
    }
    // The cast drops fractions, so 1 ms is added: 4.6 ms left become 5 and poll does not wake just
    // before the deadline. Killed children no longer count, and if none but those are left the
    // wait is 10 ms.
    const auto wait = earliest == Clock::time_point::max()
                          ? std::chrono::milliseconds(10)
                          : std::chrono::duration_cast<std::chrono::milliseconds>(earliest - Clock::now()) +
                                std::chrono::milliseconds(1);
    // A child with both streams closed can no longer wake poll, so its exit is checked for every
    // millisecond.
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
      // Matching by number is sound within a round, since no new pipe is opened until the next
      // one.
      for (const pollfd& fd : fds) {
        if (fd.revents == 0) continue;
        if (fd.fd == r.out && r.out >= 0) Drain(r.out, result.out);
        if (fd.fd == r.err && r.err >= 0) Drain(r.err, result.err);
      }
      if (!r.killed && now >= r.deadline) {
        // The negative pid reaches the whole group. The child has not been waited for yet, so its
        // pid cannot belong to another process. The entry stays until its pipes close and the exit
        // is collected.
        kill(-r.pid, SIGKILL);
        r.killed = true;
      }
      if (r.out < 0 && r.err < 0 && Finished(r, result)) {
        // The next entry moves into place i, so i stays; `r` must not be used after this.
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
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
