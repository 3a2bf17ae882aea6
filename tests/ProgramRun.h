// Running the built program, or any command, from a test: its exit code and everything it
// printed on either stream. NUBO_BINARY is the program the build made.
#pragma once

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
#endif

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace nubo::test
