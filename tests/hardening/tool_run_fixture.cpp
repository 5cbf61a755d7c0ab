/*
 * Runs the export tool as a child process and reports how it ended. RunOnce builds argv and the
 * environment before fork, sends the child's stdout and stderr into one pipe, applies the optional
 * file-size and address-space limits, and execs. It then polls the pipe, gathering output and
 * calling while_running until that returns false, and kills the child at the deadline. RunTool
 * repeats only non-interfering runs whose sole failure was the leak checker's own crash. The
 * second namespace block adds argument, listing and tree helpers for the tests.
 */
#include "tests/hardening/tool_run_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>

extern char** environ;

// AddressSanitizer reserves terabytes of address space for its shadow
// memory, so a tool built with it (as the test program is) cannot start
// under an address-space limit: there the limit is left to the normal build.
#if defined(__SANITIZE_ADDRESS__)
#define TABULYX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TABULYX_ADDRESS_SANITIZER 1
#endif
#endif

namespace tabulyx::testing {
namespace {

#ifdef TABULYX_ADDRESS_SANITIZER
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
// Address-space limits apply only to builds without AddressSanitizer.
constexpr bool kAddressSpaceLimits = !kSanitized;

// The environment for the child, built before fork so that the child only
// makes async-signal-safe calls.
std::vector<std::string> ChildEnvironment(const ToolRun& run) {
  // A map lets later assignments replace inherited values and leaves the environment sorted by
  // name.
  std::map<std::string, std::string> values;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const size_t eq = entry.find('=');
    if (eq != std::string::npos) values[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  // The registry overrides the inherited value, and run.environment is applied last, so a test's
  // own values win.
  values["TABULYX_REGISTRY"] = run.registry;
  for (const auto& [name, value] : run.environment) values[name] = value;
  std::vector<std::string> env;
  for (const auto& [name, value] : values) env.push_back(name + "=" + value);
  return env;
}

// The pointers point into `strings`, which must stay alive and unchanged until execve.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  // execve needs a null pointer to end each array.
  out.push_back(nullptr);
  return out;
}

// LeakSanitizer's stop-the-world tracer (clang 14) now and then dies of its
// own at the tool's exit on a busy machine, after the export has finished:
// "Tracer caught signal 11", no report. That is no outcome of the tool.
bool LeakCheckerDied(const ToolOutcome& outcome) {
  auto has = [&](const char* text) { return outcome.output.find(text) != std::string::npos; };
  return kSanitized && has("Tracer caught signal") && has("LeakSanitizer has encountered a fatal error") &&
         !has("ERROR: AddressSanitizer") && !has("ERROR: LeakSanitizer") && !has("runtime error:");
}

ToolOutcome RunOnce(const ToolRun& run) {
  ToolOutcome outcome;
  std::vector<std::string> argv_strings = {ToolPath()};
  argv_strings.insert(argv_strings.end(), run.args.begin(), run.args.end());
  std::vector<std::string> env_strings = ChildEnvironment(run);
  std::vector<char*> argv = Pointers(argv_strings);
  std::vector<char*> envp = Pointers(env_strings);

  int pipe_fds[2];
  // O_CLOEXEC keeps the parent's read end out of the exec'd tool; dup2 onto 1 and 2 gives the
  // child copies without that flag.
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return outcome;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) return outcome;
  if (pid == 0) {
    ::dup2(pipe_fds[1], 1);
    ::dup2(pipe_fds[1], 2);
    // Standard input comes from /dev/null so the tool never waits on the test's terminal.
    const int null_fd = ::open("/dev/null", O_RDONLY);
    if (null_fd >= 0) ::dup2(null_fd, 0);
    if (run.file_size_limit >= 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(run.file_size_limit), static_cast<rlim_t>(run.file_size_limit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (run.memory_limit >= 0 && kAddressSpaceLimits) {
      const rlimit limit{static_cast<rlim_t>(run.memory_limit), static_cast<rlim_t>(run.memory_limit)};
      ::setrlimit(RLIMIT_AS, &limit);
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(pipe_fds[1]);
  const auto deadline = start + std::chrono::seconds(run.timeout_seconds);
  bool interfering = static_cast<bool>(run.while_running);
  char buffer[65536];
  for (;;) {
    pollfd p{pipe_fds[0], POLLIN, 0};
    // With a callback the poll waits 2 ms, so interference reacts quickly; otherwise it waits 100
    // ms.
    const int ready = ::poll(&p, 1, interfering ? 2 : 100);
    if (ready > 0) {
      const ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
      if (n > 0) {
        outcome.output.append(buffer, static_cast<size_t>(n));
        // While data keeps arriving, the callback and the deadline check are skipped until a poll
        // returns with nothing.
        continue;
      }
      if (n == 0) break;
      if (errno != EINTR) break;
    }
    // Once the callback returns false, it is never called again.
    if (interfering) interfering = run.while_running(static_cast<int>(pid), outcome.output);
    if (std::chrono::steady_clock::now() > deadline) {
      outcome.timed_out = true;
      ::kill(pid, SIGKILL);
      break;
    }
  }
  ::close(pipe_fds[0]);
  int status = 0;
  // Retries on EINTR so a stray signal does not leave the child unreaped.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Only one of the two fields is set from the status, depending on how the child ended.
  if (WIFEXITED(status)) outcome.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

}  // namespace

std::string ToolPath() { return std::string(TABULYX_BIN_DIR) + "/tabulyx-export"; }

// A run whose leak check died is run again, up to twice; not a run that
// interferes with the tool, whose interference has been spent.
ToolOutcome RunTool(const ToolRun& run) {
  ToolOutcome outcome = RunOnce(run);
  // At most three runs; a run with a callback is never repeated.
  for (int retry = 0; retry < 2 && !run.while_running && LeakCheckerDied(outcome); ++retry) outcome = RunOnce(run);
  return outcome;
}

std::string Describe(const ToolOutcome& outcome) {
  std::string text = "exit " + std::to_string(outcome.exit_code);
  if (outcome.signal) text += ", signal " + std::string(::strsignal(outcome.signal));
  if (outcome.timed_out) text += ", timed out";
  // Only the first 4000 bytes of output are shown.
  text += " after " + std::to_string(outcome.seconds) + " s; output:\n" + outcome.output.substr(0, 4000);
  return text;
}

}  // namespace tabulyx::testing

#include <algorithm>
#include <filesystem>

#include "tests/support/temp_dir.h"

namespace tabulyx::testing {

std::vector<std::string> ExportArgs(const std::string& format, const std::string& tables,
                                    const std::string& destination, std::vector<std::string> more) {
  std::vector<std::string> args = {"export", "--format", format, "--tables", tables, "-o", destination,
                                   "--overwrite", "-q"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // A missing folder gives an empty list rather than an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    names.push_back(entry.path().filename().string());
  // Sorted so results can be compared with a fixed vector.
  std::sort(names.begin(), names.end());
  return names;
}

std::map<std::string, std::string> Tree(const std::string& folder) {
  std::map<std::string, std::string> tree;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::string relative = std::filesystem::relative(it->path(), folder).string();
    // Folders are stored as "<folder>", so a new empty folder still counts as a change.
    tree[relative] = it->is_directory() ? "<folder>" : ReadBytes(it->path().string());
  }
  return tree;
}

}  // namespace tabulyx::testing
