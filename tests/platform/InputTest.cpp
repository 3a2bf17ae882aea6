/*
 * Feeds events to Input one at a time and checks the state that a game would read from it. Apply
 * changes the state at once; BeginFrame starts a new frame by dropping the pressed and released
 * edges, the typed text and the event list, while held keys and buttons, positions, axes,
 * connections, focus and suspension carry on. Several tests therefore call BeginFrame between
 * steps, to tell a lasting state from an edge. The InputNames tests at the end cover the
 * conversion between keys, pad buttons or axes and their names.
 */
#include "platform/Input.h"

#include <gtest/gtest.h>

namespace nubo {
namespace {

using T = InputEvent::Type;

// The script tests define helpers with the same names; the unnamed namespace keeps the definitions
// apart if both are linked into one program.
InputEvent KeyEv(T type, Key k) {
  InputEvent e;
  e.type = type;
  e.key = k;
  return e;
}

InputEvent PointerEv(T type, double x, double y, int device = 0) {
  InputEvent e;
  e.type = type;
  e.x = x;
  e.y = y;
  e.device = device;
  return e;
}

InputEvent PadEv(T type, int pad, PadButton b = PadButton::A) {
  InputEvent e;
  e.type = type;
  e.device = pad;
  e.button = b;
  return e;
}

// The value goes in unchecked, so the dead zone test can send readings slightly beyond -1 and 1.
InputEvent AxisEv(int pad, PadAxis a, double v) {
  InputEvent e;
  e.type = T::PadAxis;
  e.device = pad;
  e.axis = a;
  e.value = v;
  return e;
}

InputEvent TextEv(std::string s) {
  InputEvent e;
  e.type = T::Text;
  e.text = std::move(s);
  return e;
}

InputEvent Bare(T type) {
  InputEvent e;
  e.type = type;
  return e;
}

// Pressed and released are edges, seen in the frame of the change; held is a state that lasts
// until the key comes up. A key down for a key already held makes no new edge.
TEST(Input, KeyEdgesLastOneFrameAndRepeatsAreNotPresses) {
  Input in;
  in.Apply(KeyEv(T::KeyDown, Key::Space));
  EXPECT_TRUE(in.KeyPressed(Key::Space));
  EXPECT_TRUE(in.KeyHeld(Key::Space));
  EXPECT_TRUE(in.AnyKeyPressed());
  EXPECT_FALSE(in.KeyHeld(Key::Left));

  // Drops the press edge but leaves the key held, which is how the next key down is recognised as
  // a repeat.
  in.BeginFrame();
  in.Apply(KeyEv(T::KeyDown, Key::Space));  // keyboard auto-repeat
  EXPECT_FALSE(in.KeyPressed(Key::Space));
  EXPECT_TRUE(in.KeyHeld(Key::Space));
  EXPECT_FALSE(in.AnyKeyPressed());

  in.BeginFrame();
  in.Apply(KeyEv(T::KeyUp, Key::Space));
  EXPECT_TRUE(in.KeyReleased(Key::Space));
  EXPECT_FALSE(in.KeyHeld(Key::Space));
  in.Apply(KeyEv(T::KeyUp, Key::Space));  // a second up does not re-release

  // Clears the release edge left from above, so the check after the next key up can only see an
  // edge made by that event.
  in.BeginFrame();
  EXPECT_FALSE(in.KeyReleased(Key::Space));
  in.Apply(KeyEv(T::KeyUp, Key::Space));
  EXPECT_FALSE(in.KeyReleased(Key::Space)) << "up without down";
}

// Down and up arrive before the frame is read, so held is already false. Code that looked only at
// held would miss the tap; both edges stay set to show it.
TEST(Input, TapWithinOneFrameKeepsBothEdges) {
  Input in;
  in.Apply(KeyEv(T::KeyDown, Key::Return));
  in.Apply(KeyEv(T::KeyUp, Key::Return));
  in.Apply(PointerEv(T::PointerDown, 1, 2));
  in.Apply(PointerEv(T::PointerUp, 3, 4));
  EXPECT_TRUE(in.KeyPressed(Key::Return));
  EXPECT_TRUE(in.KeyReleased(Key::Return));
  EXPECT_FALSE(in.KeyHeld(Key::Return));
  EXPECT_TRUE(in.PointerPressed());
  EXPECT_TRUE(in.PointerReleased());
  EXPECT_FALSE(in.PointerHeld());
}

TEST(Input, KeyNoneChangesNothing) {
  Input in;
  in.Apply(KeyEv(T::KeyDown, Key::None));
  EXPECT_FALSE(in.AnyKeyPressed());
  // The event has no effect on key state but is still listed among the frame's events.
  EXPECT_EQ(in.FrameEvents().size(), 1u);
}

TEST(Input, PointersTrackPositionPerDevice) {
  Input in;
  in.Apply(PointerEv(T::PointerDown, 10.5, 20, 0));
  in.Apply(PointerEv(T::PointerDown, 100, 200, 3));
  EXPECT_DOUBLE_EQ(in.PointerX(0), 10.5);
  EXPECT_DOUBLE_EQ(in.PointerY(3), 200);
  EXPECT_TRUE(in.PointerPressed(3));
  // Device 1 has had no event, so its neighbours 0 and 3 must not have marked it.
  EXPECT_FALSE(in.PointerHeld(1));

  in.BeginFrame();
  in.Apply(PointerEv(T::PointerMove, 11, 21, 0));
  EXPECT_DOUBLE_EQ(in.PointerX(0), 11);
  EXPECT_DOUBLE_EQ(in.PointerY(0), 21);
  EXPECT_TRUE(in.PointerHeld(0));
  EXPECT_FALSE(in.PointerPressed(0));

  // A release carries a position too, and the pointer moves there: device 3 ends at x = 12, not at
  // 100.
  in.Apply(PointerEv(T::PointerUp, 12, 22, 3));
  EXPECT_TRUE(in.PointerReleased(3));
  EXPECT_DOUBLE_EQ(in.PointerX(3), 12);
  EXPECT_TRUE(in.PointerHeld(0)) << "another finger's release";

  // A sixth finger must not drag the first.
  in.Apply(PointerEv(T::PointerMove, 999, 999, Input::kPointers));
  // kPointers is one past the last device and -1 is before the first. Both must be ignored, not
  // clamped to a neighbour or used as an index.
  in.Apply(PointerEv(T::PointerUp, 999, 999, -1));
  EXPECT_DOUBLE_EQ(in.PointerX(0), 11);
  EXPECT_TRUE(in.PointerHeld(0));
}

TEST(Input, PadButtonsNeedAConnectedPad) {
  Input in;
  // A button event from a pad that is not connected leaves no held button behind.
  in.Apply(PadEv(T::PadDown, 1, PadButton::Start));
  EXPECT_FALSE(in.PadConnected(1));
  EXPECT_FALSE(in.PadHeld(1, PadButton::Start));

  in.Apply(PadEv(T::PadConnect, 1));
  in.Apply(PadEv(T::PadDown, 1, PadButton::Start));
  EXPECT_TRUE(in.PadConnected(1));
  EXPECT_TRUE(in.PadPressed(1, PadButton::Start));
  EXPECT_FALSE(in.PadHeld(0, PadButton::Start));
  EXPECT_FALSE(in.PadHeld(1, PadButton::A));

  in.BeginFrame();
  EXPECT_TRUE(in.PadHeld(1, PadButton::Start));
  EXPECT_FALSE(in.PadPressed(1, PadButton::Start));
  in.Apply(PadEv(T::PadUp, 1, PadButton::Start));
  EXPECT_TRUE(in.PadReleased(1, PadButton::Start));

  // Queries accept pad numbers outside 0 to kPads - 1 and answer false for them.
  EXPECT_FALSE(in.PadConnected(-1));
  EXPECT_FALSE(in.PadConnected(Input::kPads));
  EXPECT_FALSE(in.PadHeld(Input::kPads, PadButton::A));
}

// A lost pad sends no button-up events of its own, so the disconnect has to make the release
// edges; otherwise a game would wait for a release that never comes.
TEST(Input, LosingAPadReleasesItsButtonsAndReconnectingStartsAtRest) {
  Input in;
  in.Apply(PadEv(T::PadConnect, 2));
  in.Apply(PadEv(T::PadDown, 2, PadButton::DpLeft));
  in.Apply(AxisEv(2, PadAxis::LeftX, -0.9));
  // Drops the press edge, leaving DpLeft simply held from an earlier frame when the pad goes away.
  in.BeginFrame();

  in.Apply(PadEv(T::PadDisconnect, 2));
  EXPECT_FALSE(in.PadConnected(2));
  EXPECT_FALSE(in.PadHeld(2, PadButton::DpLeft));
  EXPECT_TRUE(in.PadReleased(2, PadButton::DpLeft));
  EXPECT_EQ(in.PadAxisValue(2, PadAxis::LeftX), 0);

  // The release edge ends with its frame. The reconnected pad must not bring back the old -0.9 or
  // the held button.
  in.BeginFrame();
  in.Apply(PadEv(T::PadConnect, 2));
  EXPECT_TRUE(in.PadConnected(2));
  EXPECT_FALSE(in.PadHeld(2, PadButton::DpLeft));
  EXPECT_EQ(in.PadAxisValue(2, PadAxis::LeftX), 0);

  // A second connect of a pad already there keeps what it holds.
  in.Apply(PadEv(T::PadDown, 2, PadButton::B));
  in.Apply(PadEv(T::PadConnect, 2));
  EXPECT_TRUE(in.PadHeld(2, PadButton::B));
}

// Readings smaller in size than the dead zone show as 0, others pass unchanged, and the result is
// limited to -1 to 1. A reading exactly on the edge passes: with a zone of 0.25, 0.25 shows as
// 0.25.
TEST(Input, AxisValuesApplyTheDeadZone) {
  struct Case {
    double deadZone, raw, shown;
  };
  // Nothing is rescaled outside the zone: -0.6 stays -0.6, where stretching the rest of the range
  // would give about -0.47. The zone applies to both signs, and 1.2 and -1.00003 are cut to 1 and
  // -1.
  const Case cases[] = {
      {0.25, 0.0, 0.0},   {0.25, 0.2, 0.0},    {0.25, -0.2, 0.0},      {0.25, 0.25, 0.25},
      {0.25, -0.6, -0.6}, {0.25, 1.2, 1.0},    {0.25, -1.00003, -1.0}, {0.01, 0.005, 0.0},
      {0.01, 0.02, 0.02}, {0.0, 0.001, 0.001},
  };
  for (const Case& c : cases) {
    Input in;
    in.SetDeadZone(c.deadZone);
    in.Apply(PadEv(T::PadConnect, 0));
    in.Apply(AxisEv(0, PadAxis::RightY, c.raw));
    EXPECT_DOUBLE_EQ(in.PadAxisValue(0, PadAxis::RightY), c.shown)
        << "dead zone " << c.deadZone << ", raw " << c.raw;
    // An axis that has had no event reads 0, so the value went to RightY alone.
    EXPECT_EQ(in.PadAxisValue(0, PadAxis::LeftX), 0);
  }

  // The value is kept raw, so a later dead zone applies to it too.
  Input in;
  in.Apply(PadEv(T::PadConnect, 0));
  in.Apply(AxisEv(0, PadAxis::TriggerRight, 0.1));
  // No dead zone was set on this Input, so the default one hides 0.1. The next step lowers the
  // zone without a new axis event, and the stored reading appears.
  EXPECT_EQ(in.PadAxisValue(0, PadAxis::TriggerRight), 0);
  in.SetDeadZone(0.01);
  EXPECT_DOUBLE_EQ(in.PadAxisValue(0, PadAxis::TriggerRight), 0.1);
  in.BeginFrame();
  EXPECT_DOUBLE_EQ(in.PadAxisValue(0, PadAxis::TriggerRight), 0.1) << "axes are not edges";
}

TEST(Input, FrameKeepsTextAndEventsUntilTheNextFrame) {
  Input in;
  // The pointer event names device 7, which has no pointer state, and the connect event falls
  // between two pieces of text. Both must still appear in the list, in order of arrival.
  const InputEvent events[] = {TextEv("è#"), PadEv(T::PadConnect, 3), TextEv(" ok"),
                               PointerEv(T::PointerMove, 1, 1, 7)};
  for (const InputEvent& e : events) in.Apply(e);
  // Text events of one frame are joined in order: "è#" and " ok" give "è# ok".
  EXPECT_EQ(in.TypedText(), "è# ok");
  ASSERT_EQ(in.FrameEvents().size(), std::size(events));
  for (std::size_t i = 0; i < std::size(events); ++i) EXPECT_EQ(in.FrameEvents()[i], events[i]);

  in.BeginFrame();
  EXPECT_EQ(in.TypedText(), "");
  EXPECT_TRUE(in.FrameEvents().empty());
  EXPECT_TRUE(in.PadConnected(3));
}

TEST(Input, SuspendAndResume) {
  Input in;
  EXPECT_FALSE(in.Suspended());
  in.Apply(Bare(T::Suspend));
  in.BeginFrame();
  EXPECT_TRUE(in.Suspended()) << "a state, not an edge";
  in.Apply(Bare(T::Resume));
  EXPECT_FALSE(in.Suspended());
}

TEST(Input, KeysPressedWithAltHeldAreShortcutsOnly) {
  Input in;
  in.Apply(KeyEv(T::KeyDown, Key::Alt));
  // While Alt is held, a key going down is reported through ShortcutPressed only. It does not
  // count as held either, so its later key up has nothing to release.
  in.Apply(KeyEv(T::KeyDown, Key::Return));
  EXPECT_TRUE(in.KeyPressed(Key::Alt)) << "Alt itself is a key like any other";
  EXPECT_TRUE(in.ShortcutPressed(Key::Return));
  EXPECT_FALSE(in.KeyPressed(Key::Return)) << "no box or menu may answer Alt+Enter";
  EXPECT_FALSE(in.KeyHeld(Key::Return));
  in.BeginFrame();
  EXPECT_FALSE(in.ShortcutPressed(Key::Return)) << "an edge of one frame";
  // Alt is still down here, because BeginFrame ends edges and not held keys.
  in.Apply(KeyEv(T::KeyUp, Key::Return));
  EXPECT_FALSE(in.KeyReleased(Key::Return)) << "what was never held is not let go";
  in.Apply(KeyEv(T::KeyUp, Key::Alt));
  // With Alt up, the same key is an ordinary press again and no shortcut.
  in.Apply(KeyEv(T::KeyDown, Key::Return));
  EXPECT_TRUE(in.KeyPressed(Key::Return));
  EXPECT_FALSE(in.ShortcutPressed(Key::Return));
}

TEST(Input, LosingTheFocusLetsGoOfEveryKeyAndRegainingItPressesNone) {
  Input in;
  EXPECT_TRUE(in.Focused()) << "a window that never said is focused";
  in.Apply(KeyEv(T::KeyDown, Key::Left));
  in.Apply(KeyEv(T::KeyDown, Key::Alt));
  in.BeginFrame();
  // Alt+Tab: the window hears Alt go down, never come up.
  in.Apply(Bare(T::FocusLost));
  EXPECT_FALSE(in.Focused());
  EXPECT_FALSE(in.KeyHeld(Key::Alt));
  EXPECT_FALSE(in.KeyHeld(Key::Left));
  EXPECT_TRUE(in.KeyReleased(Key::Left)) << "the bat stops as if the key were let go";
  in.BeginFrame();
  EXPECT_FALSE(in.Focused()) << "a state, not an edge";
  in.Apply(Bare(T::FocusGained));
  EXPECT_TRUE(in.Focused());
  EXPECT_FALSE(in.AnyKeyPressed());
  // If Alt still counted as held, Space would be taken as a shortcut and KeyPressed would be
  // false.
  in.Apply(KeyEv(T::KeyDown, Key::Space));
  EXPECT_TRUE(in.KeyPressed(Key::Space)) << "no Alt left stuck down";
}

// Clear differs from losing the focus: nothing is reported as released, so no code that acts on a
// release is set off.
TEST(Input, ClearLetsGoOfEverythingWithoutReleaseEdges) {
  Input in;
  in.Apply(KeyEv(T::KeyDown, Key::Left));
  in.Apply(PointerEv(T::PointerDown, 5, 6, 1));
  in.Apply(PadEv(T::PadConnect, 0));
  in.Apply(PadEv(T::PadDown, 0, PadButton::A));
  in.Apply(AxisEv(0, PadAxis::LeftX, 1));
  // Puts the held things in an earlier frame. Right then goes down in the new one, so Clear is
  // tried on a key that is just held and on one with a fresh press edge.
  in.BeginFrame();
  in.Apply(KeyEv(T::KeyDown, Key::Right));

  in.Clear();
  for (Key k : {Key::Left, Key::Right}) {
    EXPECT_FALSE(in.KeyHeld(k));
    EXPECT_FALSE(in.KeyPressed(k));
    EXPECT_FALSE(in.KeyReleased(k));
  }
  EXPECT_FALSE(in.PointerHeld(1));
  EXPECT_FALSE(in.PointerReleased(1));
  EXPECT_DOUBLE_EQ(in.PointerX(1), 5) << "the pointer stays where it was";
  // The connection describes the device, not what the player is doing, so it survives Clear;
  // buttons and axes return to rest.
  EXPECT_TRUE(in.PadConnected(0));
  EXPECT_FALSE(in.PadHeld(0, PadButton::A));
  EXPECT_FALSE(in.PadReleased(0, PadButton::A));
  EXPECT_EQ(in.PadAxisValue(0, PadAxis::LeftX), 0);

  // Held things are forgotten, so pressing again is a fresh press.
  in.Apply(KeyEv(T::KeyDown, Key::Left));
  // Were Left still marked as held, this key down would count as auto-repeat and give no press.
  EXPECT_TRUE(in.KeyPressed(Key::Left));
}

// Only pointer state is dropped. The press edge of Return survives, though it belongs to the same
// frame.
TEST(Input, ClearPointersLeavesKeysAndPadsAlone) {
  Input in;
  in.Apply(KeyEv(T::KeyDown, Key::Return));
  in.Apply(PointerEv(T::PointerDown, 5, 6, 0));
  in.Apply(PadEv(T::PadConnect, 0));
  in.Apply(PadEv(T::PadDown, 0, PadButton::A));

  in.ClearPointers();
  EXPECT_FALSE(in.PointerHeld(0));
  EXPECT_FALSE(in.PointerPressed(0));
  EXPECT_TRUE(in.KeyPressed(Key::Return));
  EXPECT_TRUE(in.PadHeld(0, PadButton::A));
  // Lifting the finger that was let go of is no release either.
  in.Apply(PointerEv(T::PointerUp, 5, 6, 0));
  EXPECT_FALSE(in.PointerReleased(0));
}

TEST(InputNames, EveryNameReadsBackAsItsValue) {
  // The loops end at Count, so an enumerator added before it is tested without a change here.
  // Value 0 is left out for keys only; buttons and axes start at 0.
  for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
    Key k = static_cast<Key>(i);
    EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
  }
  for (int i = 0; i < static_cast<int>(PadButton::Count); ++i) {
    // read begins as Count, which is no real button, so a function that returned true without
    // storing a result would fail the next check.
    PadButton b = static_cast<PadButton>(i), read = PadButton::Count;
    EXPECT_TRUE(PadButtonFromName(PadButtonName(b), read));
    EXPECT_EQ(read, b) << PadButtonName(b);
  }
  for (int i = 0; i < static_cast<int>(PadAxis::Count); ++i) {
    PadAxis a = static_cast<PadAxis>(i), read = PadAxis::Count;
    EXPECT_TRUE(PadAxisFromName(PadAxisName(a), read));
    EXPECT_EQ(read, a) << PadAxisName(a);
  }
}

TEST(InputNames, NamesAreTheBackendOnes) {
  struct KeyCase {
    Key key;
    const char* name;
  };
  // The first element spells out KeyCase so that the list's element type can be deduced; the
  // others then need only braces.
  for (auto [k, name] : {KeyCase{Key::Left, "Left"},
                         {Key::Return, "Return"},
                         {Key::Backspace, "Backspace"},
                         {Key::End, "End"},
                         {Key::A, "A"},
                         {Key::Z, "Z"},
                         {Key::Num0, "0"},
                         {Key::Num9, "9"},
                         {Key::F1, "F1"},
                         {Key::F12, "F12"}})
    EXPECT_STREQ(KeyName(k), name);
  // EXPECT_STREQ compares characters and tells a null pointer from "", so None must have a real,
  // empty name.
  EXPECT_STREQ(KeyName(Key::None), "");

  EXPECT_STREQ(PadButtonName(PadButton::Back), "back");
  EXPECT_STREQ(PadButtonName(PadButton::LeftShoulder), "leftshoulder");
  EXPECT_STREQ(PadButtonName(PadButton::DpRight), "dpright");
  EXPECT_STREQ(PadAxisName(PadAxis::RightY), "righty");
  // The word order differs from the enumerator: TriggerLeft is written "lefttrigger", and
  // "triggerleft" is refused when reading.
  EXPECT_STREQ(PadAxisName(PadAxis::TriggerLeft), "lefttrigger");
  EXPECT_STREQ(PadAxisName(PadAxis::TriggerRight), "righttrigger");
}

TEST(InputNames, ReadingIgnoresCaseAndRejectsUnknownNames) {
  EXPECT_EQ(KeyFromName("escape"), Key::Escape);
  EXPECT_EQ(KeyFromName("SPACE"), Key::Space);
  EXPECT_EQ(KeyFromName("f10"), Key::F10);
  EXPECT_EQ(KeyFromName("q"), Key::Q);
  // "Enter" is a second name accepted for Return when reading; KeyName gives "Return".
  EXPECT_EQ(KeyFromName("Enter"), Key::Return);
  EXPECT_EQ(KeyFromName("enter"), Key::Return);
  // Names must match whole, apart from case: a trailing space or an extra letter is refused, and
  // so are F0 and F13 on either side of F1 to F12. Digit keys go by "0", not "Num0". "None" gives
  // the same answer as an unknown name.
  for (const char* bad : {"", "Num0", "F13", "F0", "Left ", "AA", "Enterr", "None"})
    EXPECT_EQ(KeyFromName(bad), Key::None) << '"' << bad << '"';

  PadButton b = PadButton::A;
  EXPECT_TRUE(PadButtonFromName("START", b));
  EXPECT_EQ(b, PadButton::Start);
  PadAxis a = PadAxis::LeftX;
  EXPECT_TRUE(PadAxisFromName("LeftY", a));
  EXPECT_EQ(a, PadAxis::LeftY);

  // Y is the value to watch: a failed lookup returns false and must not write to its output, so
  // callers keep what they had.
  b = PadButton::Y;
  for (const char* bad : {"", "z", "select", "dp_left", "trigger"}) {
    EXPECT_FALSE(PadButtonFromName(bad, b)) << bad;
    EXPECT_EQ(b, PadButton::Y) << "left untouched";
  }
  for (const char* bad : {"", "leftz", "triggerleft", "left"})
    EXPECT_FALSE(PadAxisFromName(bad, a));
}

}  // namespace
}  // namespace nubo
