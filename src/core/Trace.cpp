/*
 * Turns each event into one line of JSON, built whole in a reused buffer and handed to the file in
 * a single write. A failed write or close is remembered in a flag that Close reports and the next
 * Open clears.
 */
#include "core/Trace.h"

#include <charconv>
#include <cmath>

namespace nubo {

void AppendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (const char ch : s) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the control test below;
    // unsigned, UTF-8 text goes through unchanged.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

std::string JsonNumber(double v) {
  // JSON has no NaN or infinity.
  if (!std::isfinite(v)) return "null";
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : "0";
}

Trace::~Trace() {
  Close();
}

bool Trace::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  failed_ = false;
  return file_ != nullptr;
}

void Trace::Event(long frame, const char* scene, const char* event,
                  std::initializer_list<TraceField> fields) {
  // Counts events even while no file is open.
  ++count_;
  if (!file_) return;
  line_ = "{\"frame\":" + std::to_string(frame) + ",\"scene\":";
  AppendJsonString(line_, scene);
  line_ += ",\"event\":";
  AppendJsonString(line_, event);
  for (const TraceField& f : fields) {
    line_ += ',';
    AppendJsonString(line_, f.key);
    line_ += ':';
    if (auto* i = std::get_if<long long>(&f.value))
      line_ += std::to_string(*i);
    else if (auto* d = std::get_if<double>(&f.value))
      line_ += JsonNumber(*d);
    else
      AppendJsonString(line_, std::get<std::string>(f.value));
  }
  line_ += "}\n";
  if (std::fwrite(line_.data(), 1, line_.size(), file_) != line_.size()) failed_ = true;
}

bool Trace::Close() {
  if (!file_) return !failed_;
  // Buffered lines may reach the disk only here, so a full disk can first show now.
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

}  // namespace nubo
