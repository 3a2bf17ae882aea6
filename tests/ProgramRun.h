// Running the built program, or any command, from a test: its exit code and everything it
// printed on either stream; on POSIX systems also the program started and left running, to be
// sent signals and waited for. NUBO_BINARY is the program the build made.
#pragma once

#if !defined(_WIN32)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace nubo::test {

struct Outcome {
  int code = -1;  // the exit status, or -1 when the command could not run or ended by a signal
  std::string output;
};

inline Outcome RunCommand(const std::string& command) {
  Outcome r;
#if defined(_WIN32)
  // The command interpreter takes the whole line in quotes when its first word is quoted too.
  FILE* p = _popen(("\"" + command + " 2>&1\"").c_str(), "rb");
#else
  FILE* p = popen((command + " 2>&1").c_str(), "r");
#endif
  if (!p) return r;
  std::array<char, 4096> buf;
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
#if defined(_WIN32)
  r.code = _pclose(p);
#else
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  return r;
}

#ifdef NUBO_BINARY
inline Outcome RunNubo(const std::string& args) {
#if defined(_WIN32)
  // The build names the program with forward slashes, which the command interpreter reads as
  // switches.
  std::string program = NUBO_BINARY;
  for (char& c : program)
    if (c == '/') c = '\\';
  return RunCommand("\"" + program + "\" " + args);
#else
  return RunCommand(std::string(NUBO_BINARY) + " " + args);
#endif
}

#if !defined(_WIN32)
// The program started with its own words (no shell between), stderr into `errFile` and stdout
// thrown away, and left running; `prepare` runs in the child just before the program starts.
// The program starts with SIGTERM, SIGINT and SIGHUP neither ignored nor blocked, as from a
// terminal, however the test itself was started (a script's background job ignores SIGINT).
// -1 when no child could be made.
inline pid_t StartNubo(const std::vector<std::string>& words, const std::string& errFile,
                       const std::function<void()>& prepare = {}) {
  std::string program = NUBO_BINARY;
  std::vector<std::string> own = words;
  std::vector<char*> argv{program.data()};
  for (std::string& w : own) argv.push_back(w.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child != 0) return child;
  if (!std::freopen(errFile.c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout))
    _exit(126);
  sigset_t ends;
  sigemptyset(&ends);
  for (const int s : {SIGTERM, SIGINT, SIGHUP}) {
    signal(s, SIG_DFL);
    sigaddset(&ends, s);
  }
  sigprocmask(SIG_UNBLOCK, &ends, nullptr);
  if (prepare) prepare();
  execv(argv[0], argv.data());
  _exit(127);
}

struct Ended {
  bool exited = false, hung = false;
  int code = -1, signal = 0;  // the exit status, or the signal that ended it
};

// Waits for `child` to end, `seconds` at most: one still running then is killed and counted as
// hung, so that a hang fails as a hang and not as the test's timeout.
inline Ended WaitForChild(pid_t child, int seconds) {
  Ended r;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      r.hung = true;
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  r.exited = WIFEXITED(status);
  r.code = r.exited ? WEXITSTATUS(status) : -1;
  r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return r;
}
#endif
#endif

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace nubo::test
