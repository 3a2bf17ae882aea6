// The trace: one JSON object a line for each game event, for tests and soak runs.
// {"frame":12,"scene":"Logo","event":"scene_enter"}
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace nubo {

struct TraceField {
  TraceField(const char* k, long long v) : key(k), value(v) {}
  TraceField(const char* k, int v) : key(k), value(static_cast<long long>(v)) {}
  TraceField(const char* k, double v) : key(k), value(v) {}
  TraceField(const char* k, const char* v) : key(k), value(std::string(v)) {}
  TraceField(const char* k, std::string v) : key(k), value(std::move(v)) {}
  const char* key;
  std::variant<long long, double, std::string> value;
};

// Appends `s` to `out` as a JSON string, quotes included.
void AppendJsonString(std::string& out, std::string_view s);
// Shortest text that reads back as the same double; whole numbers without a fraction.
std::string JsonNumber(double v);

class Trace {
 public:
  Trace() = default;
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  bool Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }
  void Event(long frame, const char* scene, const char* event,
             std::initializer_list<TraceField> fields = {});
  // False when a line could not be written since Open (a full disk): the file is not whole.
  bool Close();
  long Count() const { return count_; }

 private:
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  long count_ = 0;
  std::string line_;
};

}  // namespace nubo
