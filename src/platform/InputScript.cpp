/*
 * Turns input events into lines of text and such lines back into events. Load reads a bounded file
 * and passes its text to Parse, which fills the script only when the whole text is good;
 * ScriptPlayer then deals the events out by frame. In the other direction InputRecorder writes
 * each event through FormatScriptLine. Both directions share one table of event words, and the
 * formatter must keep to what the parser accepts, because one malformed line makes Parse refuse
 * the whole script. Frame numbers never decrease: Parse and Record both refuse a step back, and
 * EventsFor relies on that order.
 */
#include "platform/InputScript.h"

#include "platform/FileRead.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace nubo {
namespace {

using Type = InputEvent::Type;

struct EventWord {
  Type type;
  const char* word;
};
// Read both ways: WordOf looks a type up for writing and Parse looks a word up for reading. A new
// event type needs a row here as well as a case in both switches below.
constexpr EventWord kEventWords[] = {
    {Type::KeyDown, "key_down"},
    {Type::KeyUp, "key_up"},
    {Type::PointerDown, "pointer_down"},
    {Type::PointerMove, "pointer_move"},
    {Type::PointerUp, "pointer_up"},
    {Type::PadConnect, "pad_connect"},
    {Type::PadDisconnect, "pad_disconnect"},
    {Type::PadDown, "pad_down"},
    {Type::PadUp, "pad_up"},
    {Type::PadAxis, "pad_axis"},
    {Type::Text, "text"},
    {Type::Compose, "compose"},
    {Type::Suspend, "suspend"},
    {Type::Resume, "resume"},
    {Type::FocusLost, "focus_lost"},
    {Type::FocusGained, "focus_gained"},
    {Type::Quit, "quit"},
};

const char* WordOf(Type t) {
  for (const EventWord& w : kEventWords)
    if (w.type == t) return w.word;
  return "?";
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::vector<std::string_view> SplitWords(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (true) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    if (i == s.size()) return words;
    std::size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    words.push_back(s.substr(start, i - start));
  }
}

template <class T>
bool ToWhole(std::string_view s, T& out) {
  // from_chars takes no leading blank or plus sign, and no minus for an unsigned type. It stops at
  // the first character that does not fit, so "12x" yields 12 with p at the x; the comparison with
  // the end is what refuses it. A number too large for T comes back as an error in ec.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

bool ToReal(std::string_view s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars also reads "inf" and "nan", which the last test refuses.
  return !s.empty() && ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

std::string Real(double v) {
  if (!std::isfinite(v)) v = 0;
  char buf[32];
  // Without a precision to_chars writes the shortest digits that read back as the same double, so
  // 0.1 becomes "0.1". The longest double takes 24 characters, so the buffer of 32 cannot run out.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

bool InputScript::Parse(std::string_view text, std::string& error) {
  // Nothing of a malformed script is kept: a half-read script would replay a different run.
  events.clear();
  seed.reset();
  // Events and seed gather in locals and move to the members only after the last line, so a
  // failure halfway leaves the script empty.
  std::vector<ScriptedEvent> read;
  std::optional<std::uint64_t> readSeed;
  // A UTF-8 byte order mark would otherwise stick to the first frame number and make it
  // unreadable.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

  long lastFrame = 0;
  std::size_t frameEvents = 0;
  int number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // For a last line without a line break this lies one past the end of the text, which also ends
    // the loop.
    pos = end + 1;
    ++number;
    // With CRLF line ends the carriage return would otherwise become part of a text event's
    // string.
    if (line.ends_with('\r')) line.remove_suffix(1);

    auto fail = [&](const std::string& why) {
      error = std::to_string(number) + ": " + why + ": \"" + Escaped(line) + "\"";
      return false;
    };

    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) continue;
    if (line[i] == '#') {
      std::vector<std::string_view> w = SplitWords(line.substr(i + 1));
      std::uint64_t n = 0;
      // Only a comment of exactly two words, "seed" and a whole number, sets the seed, on
      // whichever line it stands. "# seed abc" or "# seed 4 2" stays an ordinary comment.
      if (w.size() == 2 && w[0] == "seed" && ToWhole(w[1], n)) {
        if (readSeed) return fail("a second seed");
        readSeed = n;
      }
      continue;
    }

    // The frame and the event word end at a blank or at a comment.
    auto token = [&] {
      while (i < line.size() && IsBlank(line[i])) ++i;
      std::size_t start = i;
      while (i < line.size() && !IsBlank(line[i]) && line[i] != '#') ++i;
      return line.substr(start, i - start);
    };
    std::string_view frameWord = token();
    long frame = 0;
    if (!ToWhole(frameWord, frame)) return fail("the frame is not a whole number");
    if (frame < 0) return fail("a negative frame");
    if (frame < lastFrame) return fail("the frame goes back from " + std::to_string(lastFrame));
    std::string_view word = token();
    if (word.empty()) return fail("no event after the frame");
    // Every event of a frame is handed to the game at once, and every event of the script is
    // kept until the run ends.
    frameEvents = frame == lastFrame ? frameEvents + 1 : 1;
    // The count starts again at 1 when the frame changes: frames 0, 0, 3 count 1, 2, 1.
    if (frameEvents > kMaxFrameEvents)
      return fail("more than " + std::to_string(kMaxFrameEvents) + " events on one frame");
    if (read.size() == kMaxEvents)
      return fail("more than " + std::to_string(kMaxEvents) + " events in the script");

    ScriptedEvent se;
    se.frame = frame;
    InputEvent& e = se.event;
    const EventWord* found = nullptr;
    for (const EventWord& w : kEventWords)
      if (word == w.word) found = &w;
    if (!found) return fail("unknown event \"" + Escaped(word) + "\"");
    e.type = found->type;

    if (e.type == Type::Text || e.type == Type::Compose) {
      // The string is the rest of the line verbatim, '#' included; only one blank separates it.
      if (i < line.size() && line[i] != '#') e.text = std::string(line.substr(i + 1));
      read.push_back(std::move(se));
      // This branch skips the end of the loop, so it must move lastFrame itself; otherwise the
      // order check and the count per frame would miss text events.
      lastFrame = frame;
      continue;
    }

    // The token lambda advances the shared i, which now stands just behind the event word. Without
    // a '#', find returns npos and the next line keeps the whole rest.
    std::string_view rest = line.substr(i);
    rest = rest.substr(0, rest.find('#'));
    std::vector<std::string_view> args = SplitWords(rest);
    auto pad = [&](std::string_view s) {
      // The number is written straight into the event even when it is out of range; that does no
      // harm, since each caller then fails and drops the event.
      return ToWhole(s, e.device) && e.device >= 0 && e.device < Input::kPads;
    };

    switch (e.type) {
      case Type::KeyDown:
      case Type::KeyUp:
        if (args.size() != 1) return fail("expected one key name");
        e.key = KeyFromName(args[0]);
        if (e.key == Key::None) return fail("unknown key \"" + Escaped(args[0]) + "\"");
        break;
      case Type::PointerDown:
      case Type::PointerMove:
      case Type::PointerUp:
        if (args.size() < 2 || args.size() > 3) return fail("expected X Y [DEVICE]");
        if (!ToReal(args[0], e.x) || !ToReal(args[1], e.y)) return fail("a bad position");
        if (args.size() == 3 &&
            !(ToWhole(args[2], e.device) && e.device >= 0 && e.device < Input::kPointers))
          return fail("the device is not 0 to " + std::to_string(Input::kPointers - 1));
        break;
      case Type::PadConnect:
      case Type::PadDisconnect:
        if (args.size() != 1) return fail("expected a pad number");
        if (!pad(args[0])) return fail("the pad is not 0 to 3");
        break;
      case Type::PadDown:
      case Type::PadUp:
        if (args.size() != 2) return fail("expected a pad number and a button");
        if (!pad(args[0])) return fail("the pad is not 0 to 3");
        if (!PadButtonFromName(args[1], e.button))
          return fail("unknown button \"" + Escaped(args[1]) + "\"");
        break;
      case Type::PadAxis:
        if (args.size() != 3) return fail("expected a pad number, an axis and a value");
        if (!pad(args[0])) return fail("the pad is not 0 to 3");
        if (!PadAxisFromName(args[1], e.axis))
          return fail("unknown axis \"" + Escaped(args[1]) + "\"");
        if (!ToReal(args[2], e.value) || e.value < -1 || e.value > 1)
          return fail("the axis value is not a number from -1 to 1");
        break;
      case Type::Suspend:
      case Type::Resume:
      case Type::FocusLost:
      case Type::FocusGained:
      case Type::Quit:
        if (!args.empty()) return fail("expected nothing after the event");
        break;
      // Both were stored before the switch and do not get here; the cases keep the switch complete
      // over the enum.
      case Type::Text:
      case Type::Compose:
        break;
    }
    read.push_back(std::move(se));
    lastFrame = frame;
  }
  events = std::move(read);
  seed = readSeed;
  return true;
}

bool InputScript::Load(const std::string& path, std::string& error) {
  // Cleared before reading, so a file that cannot be read does not leave the events of an earlier
  // Load behind.
  events.clear();
  seed.reset();
  // Only a regular file is read, and no more of it than the limit: a fifo would hold the start
  // for ever, and a device or a file that grows without end would fill the memory. An empty file
  // is a script without events.
  std::string text, why;
  switch (ReadFileBounded(path, kMaxScriptBytes, text, why)) {
    case FileStatus::Ok:
      break;
    case FileStatus::Missing:
      error = ShownPath(path) + ": cannot read the file";
      return false;
    case FileStatus::TooLarge:
      error = ShownPath(path) + ": " + why + ", not an input script";
      return false;
    case FileStatus::NotRegular:
    case FileStatus::Failed:
      error = ShownPath(path) + ": cannot read the file (" + why + ")";
      return false;
  }
  if (Parse(text, error)) return true;
  // Parse's message already starts with the line number, so a colon is enough: "3: no event after
  // the frame" becomes "PATH:3: no event after the frame".
  error = ShownPath(path) + ":" + error;
  return false;
}

std::string FormatScriptLine(long frame, const InputEvent& e) {
  std::string line = std::to_string(frame);
  // Appending word by word rather than adding strings keeps GCC 12's -Wrestrict false alarm away.
  auto add = [&](std::string_view word) {
    line += ' ';
    line += word;
  };
  add(WordOf(e.type));
  // The leading '#' makes Parse skip the line, for example "# 12 key_down (names nothing a script
  // can replay)". The recording stays readable at the cost of this one event.
  auto unrecordable = [&] {
    line.insert(0, "# ");
    line += " (names nothing a script can replay)";
    return line;
  };
  bool validPad = e.device >= 0 && e.device < Input::kPads;
  switch (e.type) {
    case Type::KeyDown:
    case Type::KeyUp:
      // An empty name would leave the line without its argument, and Parse would refuse the whole
      // script for it.
      if (e.key == Key::None || !*KeyName(e.key)) return unrecordable();
      add(KeyName(e.key));
      return line;
    case Type::PointerDown:
    case Type::PointerMove:
    case Type::PointerUp:
      if (e.device < 0 || e.device >= Input::kPointers) return unrecordable();
      add(Real(e.x));
      add(Real(e.y));
      // Device 0 may be left out because it is the value a parsed event starts with.
      if (e.device != 0) add(std::to_string(e.device));
      return line;
    case Type::PadConnect:
    case Type::PadDisconnect:
      if (!validPad) return unrecordable();
      add(std::to_string(e.device));
      return line;
    case Type::PadDown:
    case Type::PadUp:
      if (!validPad || !*PadButtonName(e.button)) return unrecordable();
      add(std::to_string(e.device));
      add(PadButtonName(e.button));
      return line;
    case Type::PadAxis:
      if (!validPad || !*PadAxisName(e.axis)) return unrecordable();
      add(std::to_string(e.device));
      add(PadAxisName(e.axis));
      // The finite test comes first because clamp would turn infinity into 1 or -1 instead of 0.
      add(Real(std::isfinite(e.value) ? std::clamp(e.value, -1.0, 1.0) : 0));
      return line;
    case Type::Text:
    case Type::Compose:
      if (e.text.empty()) return line;
      // Exactly one blank is added here and exactly one is removed by Parse, so blanks at the
      // start of the text survive.
      line += ' ';
      for (char c : e.text)
        if (c != '\n' && c != '\r') line += c;
      return line;
    case Type::Suspend:
    case Type::Resume:
    case Type::FocusLost:
    case Type::FocusGained:
    case Type::Quit:
      return line;
  }
  // Reached only by a type value outside the enum, for which WordOf has put "?" on the line.
  return unrecordable();
}

bool InputRecorder::Open(const std::string& path, std::uint64_t seed, std::string& error) {
  // A recording still open is finished first, and its result is dropped; call Close beforehand to
  // learn whether it was written whole.
  Close();
  out_.open(path, std::ios::binary | std::ios::trunc);
  lastFrame_ = 0;
  failed_ = false;
  // The flush brings a write error to light here, where Open can still report it.
  if (out_.is_open()) out_ << "# seed " << seed << '\n' << std::flush;
  if (!out_.is_open() || !out_) {
    error = ShownPath(path) + ": cannot write the file";
    out_.close();
    return false;
  }
  return true;
}

bool InputRecorder::Record(long frame, const InputEvent& e) {
  if (!out_.is_open() || frame < lastFrame_) return false;
  out_ << FormatScriptLine(frame, e) << '\n' << std::flush;
  if (!out_) {
    // The failure is remembered in failed_ because the stream's error state is cleared, which lets
    // later events still be tried. Close then reports it.
    failed_ = true;
    out_.clear();
    return false;
  }
  lastFrame_ = frame;
  return true;
}

bool InputRecorder::Close() {
  if (!out_.is_open()) return true;
  out_.close();
  // Closing writes out what is still buffered and can itself fail, so the stream is asked after
  // close. A second Close finds nothing open and returns true.
  bool ok = !failed_ && !out_.fail();
  out_.clear();
  failed_ = false;
  return ok;
}

// Since frames never decrease, the scan can stop at the first later event. With events on frames
// 0, 2, 2, 5, asking for 0 gives one event, for 3 the two of frame 2, and for 4 an empty span. The
// span points into events_, so it must not outlive the player.
std::span<const ScriptedEvent> ScriptPlayer::EventsFor(long frame) {
  std::size_t first = next_;
  while (next_ < events_.size() && events_[next_].frame <= frame) ++next_;
  return {events_.data() + first, next_ - first};
}

}  // namespace nubo
