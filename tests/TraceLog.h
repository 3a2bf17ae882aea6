// Catches a game's trace in a file of its own and reads the events back, for tests that check
// what the game reports.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/Trace.h"

namespace nubo::test {

class TraceLog {
 public:
  explicit TraceLog(Game& game) : game_(game) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ =
        ::testing::TempDir() + "trace_" + info->test_suite_name() + "_" + info->name() + ".jsonl";
    for (char& c : path_)
      if (c == '/' && &c > path_.data() + ::testing::TempDir().size()) c = '_';
    if (!trace_.Open(path_)) ADD_FAILURE() << "cannot write " << path_;
    game_.trace = &trace_;
  }
  ~TraceLog() {
    game_.trace = nullptr;
    trace_.Close();
    std::remove(path_.c_str());
  }

  // The lines of one event, in order. Reading ends the capture.
  std::vector<std::string> Events(const std::string& event) {
    game_.trace = nullptr;
    trace_.Close();
    std::vector<std::string> out;
    std::ifstream in(path_);
    const std::string tag = "\"event\":\"" + event + "\"";
    for (std::string line; std::getline(in, line);)
      if (line.find(tag) != std::string::npos) out.push_back(line);
    return out;
  }

 private:
  Game& game_;
  Trace trace_;
  std::string path_;
};

}  // namespace nubo::test
