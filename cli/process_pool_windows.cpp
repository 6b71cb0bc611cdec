#include "process_pool.h"

// POSIX systems have their own in process_pool_posix.cpp.
#if defined(_WIN32)
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// 1,048,576 bytes, counted for stdout and stderr separately; what comes after is read but dropped.
constexpr size_t kOutputLimit = 1 << 20;

// Asks for the length first, then converts. An empty text returns early because
// MultiByteToWideChar fails on a length of 0.
std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length);
  return out;
}

// One argument as the C runtime of the child splits it again: quotes around
// it, backslashes before a quote doubled.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
  if (!line.empty()) line += L' ';
  line += L'"';
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count as escapes only in front of a quote. One backslash and a quote give 1 * 2
    // + 1 = 3 backslashes and the quote; one backslash and a letter stay as they are.
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

struct Running {
  size_t job = 0;
  HANDLE process = nullptr;
  HANDLE group = nullptr;  // a job object, so that the kill reaches all the child started
  std::thread outReader;
  std::thread errReader;
  Clock::time_point start;
  Clock::time_point deadline;
  bool killed = false;
};

void ReadAll(HANDLE pipe, std::string* into, size_t* leftOut) {
  char buffer[8192];
  DWORD count = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &count, nullptr) && count > 0) {
    const size_t kept = std::min<size_t>(count, kOutputLimit - std::min(kOutputLimit, into->size()));
    into->append(buffer, kept);
    if (leftOut != nullptr) *leftOut += count - kept;
  }
  CloseHandle(pipe);
}

bool MakePipe(HANDLE& read, HANDLE& write) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  if (!CreatePipe(&read, &write, &inherit, 0)) return false;
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  return true;
}

bool Start(const ProcessJob& job, size_t index, double timeoutSeconds, Running& running, ProcessResult& result) {
  HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
  if (!MakePipe(outRead, outWrite) || !MakePipe(errRead, errWrite)) {
    result.startError = "no pipe for its output";
    return false;
  }
  std::wstring line;
  for (const std::string& arg : job.argv) AppendQuoted(line, Wide(arg));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = INVALID_HANDLE_VALUE;
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION process{};
  const std::wstring program = Wide(job.argv.at(0));
  const BOOL created = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED | CREATE_NO_WINDOW,
                                      nullptr, nullptr, &startup, &process);
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  if (!created) {
    result.startError = "CreateProcess failed with error " + std::to_string(GetLastError());
    CloseHandle(outRead);
    CloseHandle(errRead);
    return false;
  }
  running.group = CreateJobObjectW(nullptr, nullptr);
  if (running.group != nullptr) {
    // The job's processes end when its last handle closes, the grader's own
    // end included (Ctrl+C, a closed console).
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(running.group, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    AssignProcessToJobObject(running.group, process.hProcess);
  }
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);
  result.started = true;
  running.job = index;
  running.process = process.hProcess;
  running.outReader = std::thread(ReadAll, outRead, &result.out, nullptr);
  running.errReader = std::thread(ReadAll, errRead, &result.err, &result.errLeftOut);
  running.start = Clock::now();
  running.deadline = running.start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
  return true;
}

void Finish(Running& running, ProcessResult& result) {
  running.outReader.join();
  running.errReader.join();
  DWORD code = 0;
  GetExitCodeProcess(running.process, &code);
  result.exitCode = running.killed ? -1 : static_cast<int>(code);
  result.timedOut = running.killed;
  result.seconds = std::chrono::duration<double>(Clock::now() - running.start).count();
  CloseHandle(running.process);
  if (running.group != nullptr) CloseHandle(running.group);
}

}  // namespace

StopSignals::StopSignals() = default;
StopSignals::~StopSignals() = default;

int StopSignalReceived() { return 0; }

std::string SignalName(int signal) { return "signal " + std::to_string(signal); }

// Handles have no such limit; the pool keeps to what one wait can take.
size_t ParallelProcessLimit(size_t& openFiles) {
  openFiles = 0;
  return std::numeric_limits<size_t>::max();
}

std::vector<ProcessResult> RunProcesses(const std::vector<ProcessJob>& jobs, size_t parallel, double timeoutSeconds) {
  std::vector<ProcessResult> results(jobs.size());
  std::vector<std::unique_ptr<Running>> running;
  // WaitForMultipleObjects takes at most this many handles.
  parallel = std::clamp<size_t>(parallel, 1, MAXIMUM_WAIT_OBJECTS);
  size_t nextJob = 0;
  while (nextJob < jobs.size() || !running.empty()) {
    while (nextJob < jobs.size() && running.size() < parallel) {
      auto started = std::make_unique<Running>();
      if (Start(jobs[nextJob], nextJob, timeoutSeconds, *started, results[nextJob])) running.push_back(std::move(started));
      ++nextJob;
    }
    // Empty here only when every job has been tried, as `parallel` is at least 1; the outer
    // condition then ends the loop.
    if (running.empty()) continue;
    std::vector<HANDLE> handles;
    Clock::time_point earliest = Clock::time_point::max();
    for (const auto& r : running) {
      handles.push_back(r->process);
      if (!r->killed) earliest = std::min(earliest, r->deadline);
    }
    DWORD wait = 100;
    if (earliest != Clock::time_point::max()) {
      // The cast drops the fraction, so 1 is added to wake after the deadline and not just before
      // it: 40.6 ms left gives 41.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(earliest - Clock::now()).count() + 1;
      wait = static_cast<DWORD>(std::clamp<int64_t>(left, 0, 100));
    }
    WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, wait);
    const Clock::time_point now = Clock::now();
    for (size_t i = 0; i < running.size();) {
      Running& r = *running[i];
      if (!r.killed && now >= r.deadline) {
        if (r.group != nullptr) TerminateJobObject(r.group, 1);
        TerminateProcess(r.process, 1);
        // The process may take further rounds to end; the flag prevents a second kill and takes
        // its deadline out of the wait.
        r.killed = true;
      }
      if (WaitForSingleObject(r.process, 0) == WAIT_OBJECT_0) {
        Finish(r, results[r.job]);
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
  }
  return results;
}

std::string OwnExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A path that does not fit returns the buffer's size, so an equal length means it was cut off:
    // 260 grows to 520 and the call is repeated.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), out.data(), bytes, nullptr, nullptr);
  return out;
}
#endif
