// Input scripts: the text form of a run's input, read by `--input FILE` to replay it and written
// by `--record FILE` as the run receives it. One event a line, in non-decreasing frame order:
//   # seed 42                                     the recorder's first line: the run's seed
//   FRAME key_down|key_up KEY                     KEY: "Left", "Space", "Return", "A", "0", "F1"
//   FRAME pointer_down|pointer_move|pointer_up X Y [DEVICE]    field units; DEVICE 0..4, 0
//   FRAME pad_connect|pad_disconnect N            N: pad 0..3
//   FRAME pad_down|pad_up N BUTTON                BUTTON: "a", "start", "dpleft", ...
//   FRAME pad_axis N AXIS VALUE                   AXIS: "leftx", ..., "righttrigger"; VALUE -1..1
//   FRAME text STRING                             the rest of the line after one space, as typed
//   FRAME compose [STRING]                        an input method's composition so far
//   FRAME suspend|resume                          the system suspends the program, or not
//   FRAME focus_lost|focus_gained                 the window loses or regains the keyboard
//   FRAME quit                                    the window is closed: the run ends there
// FRAME counts from 0. `#` starts a comment anywhere except inside a text event's string, which
// may hold any character but a line break.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.h"

namespace nubo {

struct ScriptedEvent {
  long frame = 0;
  InputEvent event;
  bool operator==(const ScriptedEvent&) const = default;
};

struct InputScript {
  std::vector<ScriptedEvent> events;
  std::optional<std::uint64_t> seed;  // from a "# seed N" line

  // Replaces the events and seed with those of `text`. On a malformed line, or one past
  // kMaxFrameEvents on its frame or kMaxEvents in all, returns false with
  // `error` = "LINE: reason: \"the line\"", lines counted from 1.
  bool Parse(std::string_view text, std::string& error);
  // As Parse, with `error` = "PATH:LINE: reason" or "PATH: reason". A recording of hours of
  // play is a few megabytes; a file larger than kMaxScriptBytes, or anything but a regular file,
  // is refused unread.
  bool Load(const std::string& path, std::string& error);
  static constexpr std::size_t kMaxScriptBytes = std::size_t(64) << 20;
  // The autoplayer gives at most three events a frame and some 20 000 an hour; a window merges a
  // frame's mouse moves into one.
  static constexpr std::size_t kMaxFrameEvents = 10000;
  static constexpr std::size_t kMaxEvents = 1000000;
};

// One event as a script line without the line end; Parse reads it back as the same event. Reals
// use the shortest form that reads back exactly. What a line cannot hold is made readable: a line
// break in a text is dropped, an axis value is clamped to -1..1, a non-finite real becomes 0, and
// an event no script can name (Key::None, a device or pad out of range) becomes a comment.
std::string FormatScriptLine(long frame, const InputEvent& e);

// Writes a run's input as it arrives. Every line is flushed at once, so a run that crashes leaves
// a script that replays up to the crash.
class InputRecorder {
 public:
  ~InputRecorder() { Close(); }
  // Creates or truncates `path` and writes "# seed N" as its first line.
  bool Open(const std::string& path, std::uint64_t seed, std::string& error);
  // False when not open, when the write fails, or for a frame before the last one recorded
  // (the line is then not written: it would make the whole file unreadable).
  bool Record(long frame, const InputEvent& e);
  bool Close();  // false when a write failed since Open
  bool IsOpen() const { return out_.is_open(); }

 private:
  std::ofstream out_;
  long lastFrame_ = 0;
  bool failed_ = false;
};

// Hands out a script's events frame by frame.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(InputScript script) : events_(std::move(script.events)) {}
  // The events not handed out yet whose frame is at most `frame`, in script order. A frame that
  // is skipped gets its events delivered by the next call, late rather than never.
  std::span<const ScriptedEvent> EventsFor(long frame);
  bool Finished() const { return next_ == events_.size(); }

 private:
  std::vector<ScriptedEvent> events_;
  std::size_t next_ = 0;
};

}  // namespace nubo
