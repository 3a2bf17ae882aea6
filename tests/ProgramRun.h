// Running the built program, or any command, from a test: its exit code and everything it
// printed on either stream. NUBO_BINARY is the program the build made.
#pragma once

#include <sys/wait.h>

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
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

#ifdef NUBO_BINARY
inline Outcome RunNubo(const std::string& args) {
  return RunCommand(std::string(NUBO_BINARY) + " " + args);
}
#endif

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace nubo::test
