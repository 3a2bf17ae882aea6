/*
 * These tests check the text form of recorded input in both directions and its replay by frame.
 * FormatScriptLine turns one event into a line, InputScript parses such lines back into events
 * with an optional seed, InputRecorder writes them to a file during a run, and ScriptPlayer hands
 * them out as frames are asked for. Small builders at the top make the events, and the expected
 * ones are compared whole with the parsed ones. Frames may repeat but not go back, and a script
 * that fails to parse keeps no events.
 */
#include "platform/InputScript.h"
#include "platform/Utf8.h"

#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Portable.h"

namespace nubo {
namespace {

namespace fs = std::filesystem;
using T = InputEvent::Type;

// The builders below all start from this one, so fields that an event type does not use keep the
// defaults of InputEvent.
InputEvent Ev(T type) {
  InputEvent e;
  e.type = type;
  return e;
}
InputEvent KeyEv(T type, Key k) {
  InputEvent e = Ev(type);
  e.key = k;
  return e;
}
// Device 0 is the one a script line leaves out, so the default here matches a line with only X and
// Y.
InputEvent PointerEv(T type, double x, double y, int device = 0) {
  InputEvent e = Ev(type);
  e.x = x;
  e.y = y;
  e.device = device;
  return e;
}
// The button matters only for PadDown and PadUp. Connecting and disconnecting write just the pad
// number.
InputEvent PadEv(T type, int pad, PadButton b = PadButton::A) {
  InputEvent e = Ev(type);
  e.device = pad;
  e.button = b;
  return e;
}
InputEvent AxisEv(int pad, PadAxis a, double v) {
  InputEvent e = Ev(T::PadAxis);
  e.device = pad;
  e.axis = a;
  e.value = v;
  return e;
}
InputEvent TextEv(std::string s) {
  InputEvent e = Ev(T::Text);
  e.text = std::move(s);
  return e;
}

InputEvent ComposeEv(std::string s) {
  InputEvent e = Ev(T::Compose);
  e.text = std::move(s);
  return e;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// This gives each test that needs real files a folder of its own. If it cannot be made, the failed
// assertion keeps the test body from running.
class InputScriptFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string made = test::MakeTempDir("nubo_script_");
    ASSERT_FALSE(made.empty());
    dir_ = made;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST(InputScript, EveryEventReadsBackExactly) {
  // The numbers are chosen to fail if any digit is lost: 0.30000000000000004 needs all 17, and
  // 1e300 and 2.2250738585072014e-308 lie near the ends of the range. The texts hold what the
  // syntax uses itself, such as #, quotes and outer spaces. Frames never decrease, or Parse would
  // refuse the whole.
  const std::vector<ScriptedEvent> events = {
      {0, KeyEv(T::KeyDown, Key::Left)},
      {0, KeyEv(T::KeyUp, Key::Num7)},
      {0, KeyEv(T::KeyDown, Key::F12)},
      {1, PointerEv(T::PointerDown, 0.1, 1e-7)},
      {1, PointerEv(T::PointerMove, 1.0 / 3, -123.456, 4)},
      {1, PointerEv(T::PointerUp, 1e300, 2.2250738585072014e-308, 2)},
      {2, PadEv(T::PadConnect, 3)},
      {2, PadEv(T::PadDown, 3, PadButton::DpLeft)},
      {2, PadEv(T::PadUp, 0, PadButton::RightShoulder)},
      {3, AxisEv(3, PadAxis::TriggerLeft, -1)},
      {3, AxisEv(1, PadAxis::RightY, 0.30000000000000004)},
      {3, AxisEv(2, PadAxis::LeftX, 1e-7)},
      {4, TextEv("#not a comment")},
      {4, TextEv("  two spaces before, one after ")},
      {4, TextEv("è \"quoted\" 'single' \\ tab\there 🙂")},
      {4, TextEv("")},
      {4, ComposeEv("\xe3\x81\x8b # ")},  // an input method's composition, '#' and all
      {4, ComposeEv("")},                 // and its end
      {4, KeyEv(T::KeyDown, Key::Ctrl)},
      {5, Ev(T::Suspend)},
      {5, Ev(T::Resume)},
      {5, PadEv(T::PadDisconnect, 3)},
      {6, KeyEv(T::KeyDown, Key::Alt)},
      {6, Ev(T::FocusLost)},
      {6, Ev(T::FocusGained)},
      {7, Ev(T::Quit)},
      {123456789, TextEv("=")},
  };
  // FormatScriptLine returns the line without its end, so the caller adds the newline.
  std::string text;
  for (const ScriptedEvent& se : events) text += FormatScriptLine(se.frame, se.event) + '\n';

  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse(text, error)) << error << "\n" << text;
  ASSERT_EQ(script.events.size(), events.size()) << text;
  for (std::size_t i = 0; i < events.size(); ++i)
    EXPECT_EQ(script.events[i], events[i])
        << "line " << i + 1 << ": " << FormatScriptLine(events[i].frame, events[i].event);
  // No seed line was written, and its absence must stay distinct from a seed of 0.
  EXPECT_FALSE(script.seed.has_value());
}

TEST(InputScript, LinesHaveTheDocumentedForm) {
  struct Case {
    long frame;
    InputEvent event;
    const char* line;
  };
  // A pointer's device is written only when it is not 0, as in the line ending in 4. One space
  // separates the word text from its content, so " a#b" shows two: the separator and its own.
  const Case cases[] = {
      {0, KeyEv(T::KeyDown, Key::Return), "0 key_down Return"},
      {7, KeyEv(T::KeyUp, Key::Num0), "7 key_up 0"},
      {3, PointerEv(T::PointerDown, 0.1, 240), "3 pointer_down 0.1 240"},
      {3, PointerEv(T::PointerMove, -2.5, 1e-7, 4), "3 pointer_move -2.5 1e-07 4"},
      {9, PadEv(T::PadConnect, 2), "9 pad_connect 2"},
      {9, PadEv(T::PadDown, 1, PadButton::Start), "9 pad_down 1 start"},
      {9, AxisEv(0, PadAxis::TriggerRight, -0.5), "9 pad_axis 0 righttrigger -0.5"},
      {10, TextEv(" a#b"), "10 text  a#b"},
      {11, Ev(T::Suspend), "11 suspend"},
      {12, Ev(T::FocusLost), "12 focus_lost"},
      {12, Ev(T::FocusGained), "12 focus_gained"},
      {13, Ev(T::Quit), "13 quit"},
      {13, KeyEv(T::KeyUp, Key::Alt), "13 key_up Alt"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatScriptLine(c.frame, c.event), c.line);
}

TEST(InputScript, WhatALineCannotHoldIsMadeReadable) {
  // Line breaks are dropped, not replaced by spaces, because one left in would start a new script
  // line.
  EXPECT_EQ(FormatScriptLine(1, TextEv("two\nlines\r")), "1 text twolines");
  // The value is held to -1, as Parse refuses an axis outside -1 to 1. Likewise NaN below becomes
  // 0, since Parse refuses a position that is not finite.
  EXPECT_EQ(FormatScriptLine(1, AxisEv(0, PadAxis::LeftY, -1.0000305)), "1 pad_axis 0 lefty -1");
  EXPECT_EQ(FormatScriptLine(1, PointerEv(T::PointerMove, std::nan(""), 2)), "1 pointer_move 0 2");

  // Events no script can name become comments, so the recording stays readable.
  for (const InputEvent& e : {KeyEv(T::KeyDown, Key::None), PointerEv(T::PointerDown, 1, 1, 5),
                              PadEv(T::PadConnect, 4), PadEv(T::PadDown, -1)}) {
    // The events tried are a key without a name, pointer device 5 where 4 is the highest, and pads
    // 4 and -1 where 0 to 3 exist. Parse must succeed and yield nothing, which only a comment line
    // does.
    std::string line = FormatScriptLine(2, e);
    InputScript script;
    std::string error;
    EXPECT_TRUE(script.Parse(line, error)) << line << ": " << error;
    EXPECT_TRUE(script.events.empty()) << line;
  }
}

TEST(InputScript, ReadsCommentsSeedAndLooseSpacing) {
  // The text lines show when # starts a comment: after "text " everything up to the line end is
  // content, but in "text#comment" no space follows the word, so the rest is dropped. The later "#
  // seed text" line has no number and is no second seed.
  const std::string text =
      "\xEF\xBB\xBF# seed 18446744073709551615\r\n"
      "\r\n"
      "   # an indented comment\n"
      "0 key_down space   # jump\r\n"
      "0\tpointer_down  12.5\t-3   # device left out\n"
      "2 text #tag # not a comment\r\n"
      "2 text\n"
      "2 text#comment, so the text is empty\n"
      "  5   key_up   Enter#hidden\n"
      "5 suspend\n"
      "# seed text that is only a comment\n"
      "5 pad_connect 0";  // no final line end
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse(text, error)) << error;
  // This is 2^64 - 1, the largest seed that fits. It is found although a byte-order mark stands
  // before the # of its line.
  EXPECT_EQ(script.seed, 18446744073709551615u);

  // Comments and blank lines leave no entry. The names space and Enter in the script give
  // Key::Space and Key::Return, and the pointer without a device gets device 0.
  const std::vector<ScriptedEvent> expected = {
      {0, KeyEv(T::KeyDown, Key::Space)},
      {0, PointerEv(T::PointerDown, 12.5, -3)},
      {2, TextEv("#tag # not a comment")},
      {2, TextEv("")},
      {2, TextEv("")},
      {5, KeyEv(T::KeyUp, Key::Return)},
      {5, Ev(T::Suspend)},
      {5, PadEv(T::PadConnect, 0)},
  };
  EXPECT_EQ(script.events, expected);
}

TEST(InputScript, MalformedLinesAreErrorsNamingTheLine) {
  struct Case {
    const char* bad;
    const char* reason;  // part of the message
  };
  // Most cases break one rule each: the frame number, the event name, the count of arguments or
  // their range. The last is well formed by itself and fails only because the text around it
  // already holds a seed.
  const Case cases[] = {
      {"1 jump", "unknown event \"jump\""},
      {"1", "no event"},
      {"1 # only a comment", "no event"},
      {"x key_down A", "not a whole number"},
      {"1.5 key_down A", "not a whole number"},
      {"-1 key_down A", "negative"},
      {"0 key_down", "one key name"},
      {"0 key_down A B", "one key name"},
      {"0 key_down Shift", "unknown key \"Shift\""},
      {"0 pointer_down 1", "X Y"},
      {"0 pointer_down 1 2 3 4", "X Y"},
      {"0 pointer_move 1 2y", "bad position"},
      {"0 pointer_move nan 2", "bad position"},
      {"0 pointer_move 1 inf", "bad position"},
      {"0 pointer_up 1 2 5", "device"},
      {"0 pointer_up 1 2 -1", "device"},
      {"0 pad_connect", "pad number"},
      {"0 pad_connect 4", "pad is not"},
      {"0 pad_disconnect -1", "pad is not"},
      {"0 pad_down 0", "button"},
      {"0 pad_down 0 select", "unknown button \"select\""},
      {"0 pad_up 9 a", "pad is not"},
      {"0 pad_axis 0 leftx", "axis and a value"},
      {"0 pad_axis 0 leftz 0", "unknown axis"},
      {"0 pad_axis 0 leftx 1.5", "-1 to 1"},
      {"0 pad_axis 0 leftx half", "-1 to 1"},
      {"0 suspend now", "nothing after"},
      {"0 focus_lost 1", "nothing after"},
      {"0 quit now", "nothing after"},
      {"# seed 7", "second seed"},
  };
  for (const Case& c : cases) {
    // Two good lines first, so the number must be the bad line's own.
    const std::string text = "# seed 1\n0 resume\n" + std::string(c.bad) + "\n4 resume\n";
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(text, error)) << c.bad;
    EXPECT_TRUE(error.starts_with("3: ")) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_NE(error.find('"' + std::string(c.bad) + '"'), std::string::npos) << error;
    EXPECT_TRUE(script.events.empty()) << "nothing of a bad script is kept";
  }
}

TEST(InputScript, FramesMustNotGoBack) {
  InputScript script;
  std::string error;
  // Frame 4 appears twice here and is accepted, since several events may share a frame.
  EXPECT_TRUE(script.Parse("0 resume\n4 resume\n4 suspend\n", error)) << error;
  EXPECT_FALSE(script.Parse("0 resume\n4 resume\n3 suspend\n", error));
  EXPECT_TRUE(error.starts_with("3: ")) << error;
  EXPECT_NE(error.find("goes back"), std::string::npos) << error;
}

// A frame's events reach the game at once and a script's are kept for the whole run: both are
// bounded, the line past either bound named.
TEST(InputScript, EventsAreBoundedOnAFrameAndInAll) {
  auto repeated = [](std::size_t n, const std::string& line) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += line;
    return s;
  };
  const std::size_t onFrame = InputScript::kMaxFrameEvents;
  InputScript script;
  std::string error;
  // Each frame is filled exactly to the bound, which shows that the count starts again with each
  // new frame. A comment counted as an event would be one too many.
  ASSERT_TRUE(script.Parse(repeated(onFrame, "0 resume\n") + repeated(onFrame, "1 resume\n") +
                               "# a comment counts for nothing\n" + repeated(onFrame, "2 text\n"),
                           error))
      << error;
  EXPECT_EQ(script.events.size(), 3 * onFrame);
  EXPECT_FALSE(script.Parse(repeated(onFrame, "3 resume\n") + "3 text a\n", error));
  EXPECT_TRUE(error.starts_with(std::to_string(onFrame + 1) + ": more than 10000 events on one"))
      << error;
  EXPECT_TRUE(script.events.empty());

  std::string all;
  // The loop includes its upper bound and so makes one line too many. Each line has a frame of its
  // own, so the bound per frame cannot be what stops it.
  for (std::size_t i = 0; i <= InputScript::kMaxEvents; ++i) all += std::to_string(i) + " resume\n";
  EXPECT_FALSE(script.Parse(all, error));
  EXPECT_TRUE(error.starts_with(std::to_string(InputScript::kMaxEvents + 1) +
                                ": more than 1000000 events in the script"))
      << error;
}

TEST_F(InputScriptFiles, LoadNamesTheFile) {
  InputScript script;
  std::string error;
  const std::string missing = (dir_ / "missing.txt").string();
  EXPECT_FALSE(script.Load(missing, error));
  // Messages quote a path as they quote all outside text (a Windows path's backslashes doubled).
  EXPECT_TRUE(error.starts_with(ShownPath(missing) + ": ")) << error;

  const std::string bad = (dir_ / "bad.txt").string();
  std::ofstream(bad) << "0 resume\n1 hop\n";
  EXPECT_FALSE(script.Load(bad, error));
  // An error inside the file puts the line number right after the path, as in "bad.txt:2: ". A
  // file that could not be read has no line to name.
  EXPECT_TRUE(error.starts_with(ShownPath(bad) + ":2: ")) << error;

  EXPECT_FALSE(script.Load(dir_.string(), error)) << "a directory";
  EXPECT_NE(error.find("a folder, not a file"), std::string::npos) << error;

#if !defined(_WIN32)
  // A fifo would hold the opening for ever, waiting for a writer.
  const std::string fifo = (dir_ / "fifo.txt").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(script.Load(fifo, error));
  EXPECT_NE(error.find("a fifo, not a file"), std::string::npos) << error;
#endif
}

TEST_F(InputScriptFiles, RecordingReplaysTheRunAndSurvivesACrash) {
  const std::string path = (dir_ / "run.txt").string();
  const std::vector<ScriptedEvent> run = {
      {0, PadEv(T::PadConnect, 0)},
      {0, PointerEv(T::PointerDown, 90.25, 400.125)},
      {12, TextEv("Zoë # 1")},
      {12, AxisEv(0, PadAxis::LeftX, -0.7)},
      {40, KeyEv(T::KeyUp, Key::Escape)},
  };
  InputRecorder rec;
  std::string error;
  ASSERT_TRUE(rec.Open(path, 42, error)) << error;
  for (const ScriptedEvent& se : run) EXPECT_TRUE(rec.Record(se.frame, se.event));
  // The last recorded frame is 40. The refusal of 39 must not end the recording, because frame 41
  // is still taken further down.
  EXPECT_FALSE(rec.Record(39, Ev(T::Suspend))) << "a frame back would spoil the file";

  // Still open, as if the game had crashed here: everything so far is on disk.
  InputScript script;
  // The recorder has not been closed, so this load succeeds only if Record passes each line on to
  // the file instead of holding it in a buffer.
  ASSERT_TRUE(script.Load(path, error)) << error;
  EXPECT_EQ(script.seed, 42u);
  EXPECT_EQ(script.events, run);
  EXPECT_TRUE(ReadAll(path).starts_with("# seed 42\n"));

  EXPECT_TRUE(rec.Record(41, Ev(T::Resume)));
  EXPECT_TRUE(rec.Close());
  EXPECT_FALSE(rec.IsOpen());
  EXPECT_FALSE(rec.Record(42, Ev(T::Resume)));
  ASSERT_TRUE(script.Load(path, error)) << error;
  // Exactly one event more than the run: neither the refused frame 39 nor the attempt after Close
  // left a line.
  ASSERT_EQ(script.events.size(), run.size() + 1);
  EXPECT_EQ(script.events.back(), (ScriptedEvent{41, Ev(T::Resume)}));

  EXPECT_FALSE(rec.Open((dir_ / "no" / "such" / "dir.txt").string(), 1, error));
  // Only the last part of the path is searched for, in the quoted form that messages use.
  EXPECT_NE(error.find(ShownPath((fs::path("no") / "such" / "dir.txt").string())),
            std::string::npos)
      << error;
}

TEST(ScriptPlayer, HandsOutEachEventOnceAndNeverSkipsOne) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(
      script.Parse("0 key_down A\n0 key_down B\n2 key_down C\n5 key_down D\n"
                   "6 key_down E\n",
                   error));
  ScriptPlayer player(script);
  // Joining the key names shows in one string which events came and in what order.
  auto keys = [](std::span<const ScriptedEvent> events) {
    std::string s;
    for (const ScriptedEvent& se : events) s += KeyName(se.event.key);
    return s;
  };
  EXPECT_EQ(keys(player.EventsFor(0)), "AB");
  EXPECT_EQ(keys(player.EventsFor(0)), "") << "asked twice";
  EXPECT_EQ(keys(player.EventsFor(1)), "");
  EXPECT_EQ(keys(player.EventsFor(2)), "C");
  EXPECT_EQ(keys(player.EventsFor(1)), "") << "asked for an earlier frame";
  EXPECT_FALSE(player.Finished());
  // Asking for frame 6 gives everything up to and including it that was not yet handed out, so D
  // from the skipped frame 5 comes before E. An exact match on the frame would have lost D.
  EXPECT_EQ(keys(player.EventsFor(6)), "DE") << "frame 5 was never asked for";
  EXPECT_TRUE(player.Finished());
  // After the end, later frames simply get nothing, so a run may go on longer than its script.
  EXPECT_EQ(keys(player.EventsFor(100)), "");
}

}  // namespace
}  // namespace nubo
