/*
 * Drives the name dialog and the game and advert services without a real player or network. Dialog
 * tests turn typing, keys, pad buttons and presses into InputEvents, pass them through Input one
 * frame at a time and read back the text and the answer, which stays with the dialog until
 * TakeAnswer removes it. Service tests change the shared settings, call the services and compare
 * the log of calls; answers to posted scores arrive only from Update.
 */
#include "platform/Services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/HeadlessPlatform.h"
#include "platform/Utf8.h"

namespace nubo {
namespace {

// True when `s` is whole UTF-8 characters, none cut short.
bool WholeUtf8(const std::string& s) {
  // Walks from one lead byte to the next, `i` always standing where a character should begin.
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so 2 bytes; 0xE2 >> 4 is 14,
    // so 3; 0xF0 >> 3 is 30, so 4. A continuation byte such as 0x80 matches none and gives 0.
    const std::size_t n = c < 0x80         ? 1
                          : (c >> 5) == 6  ? 2
                          : (c >> 4) == 14 ? 3
                          : (c >> 3) == 30 ? 4
                                           : 0;
    // A length of 0 must leave here, or `i` would stop advancing. The second test catches a last
    // character whose bytes run past the end, before the loop below reads them.
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// The name dialog, fed one frame of input at a time as the game does.
class TextDialogTest : public ::testing::Test {
 protected:
  // The whole text arrives in a single event and a single frame, as a paste or an input method may
  // deliver it; calling this per character gives one frame each.
  void Type(const std::string& text) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = text;
    Frame({e});
  }
  // Press and release get a frame each, so the dialog is updated once with the key down, and the
  // key is up again before the next Press.
  void Press(Key k) {
    InputEvent down;
    down.type = InputEvent::Type::KeyDown;
    down.key = k;
    InputEvent up = down;
    up.type = InputEvent::Type::KeyUp;
    Frame({down});
    Frame({up});
  }
  // Each call gives the whole composition so far, not an addition to it; an empty text ends it.
  void Compose(const std::string& text) {
    InputEvent e;
    e.type = InputEvent::Type::Compose;
    e.text = text;
    Frame({e});
  }
  static InputEvent Key_(InputEvent::Type t, Key k) {
    InputEvent e;
    e.type = t;
    e.key = k;
    return e;
  }
  // Ctrl goes down before V within the same frame and comes up after it, so V is never down
  // without Ctrl.
  void Paste() {
    using T = InputEvent::Type;
    Frame({Key_(T::KeyDown, Key::Ctrl), Key_(T::KeyDown, Key::V)});
    Frame({Key_(T::KeyUp, Key::V), Key_(T::KeyUp, Key::Ctrl)});
  }
  // The order matters: BeginFrame starts the frame, the events are applied to it, and the dialog
  // then sees them all in one Update.
  void Frame(const std::vector<InputEvent>& events) {
    input.BeginFrame();
    for (const InputEvent& e : events) input.Apply(e);
    dialog.Update(input);
  }

  // Both live through the whole test, so keys held and text typed carry over from frame to frame;
  // gtest builds a new pair for every test.
  Input input;
  TextDialog dialog;
};

TEST_F(TextDialogTest, TypingReplacesTheSelectedDefault) {
  // The number returned here comes back in the answer, which lets a caller match the answer to its
  // question.
  const int request = dialog.Open("Your name?", "PLAYER");
  EXPECT_TRUE(dialog.IsOpen());
  EXPECT_EQ(dialog.Text(), "PLAYER");
  EXPECT_EQ(dialog.Prompt(), "Your name?");
  Type("Al");
  EXPECT_EQ(dialog.Text(), "Al");
  Type("ice");
  EXPECT_EQ(dialog.Text(), "Alice") << "only the first typing replaces";
  Press(Key::Return);
  EXPECT_FALSE(dialog.IsOpen());
  auto answer = dialog.TakeAnswer();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->request, request);
  EXPECT_TRUE(answer->confirmed);
  EXPECT_EQ(answer->text, "Alice");
  EXPECT_FALSE(dialog.TakeAnswer().has_value()) << "an answer is taken once";

  // Confirmed untouched, the default is the answer; Backspace on it clears it all.
  const int second = dialog.Open("Your name?", "PLAYER");
  // A new entry gets a new number, so a late answer to the first could not be taken for one to the
  // second.
  EXPECT_NE(second, request);
  EXPECT_FALSE(dialog.TakeAnswer().has_value()) << "no answer while open";
  Press(Key::Return);
  EXPECT_EQ(dialog.TakeAnswer()->text, "PLAYER");
  dialog.Open("Your name?", "PLAYER");
  // The default is still selected, so one Backspace removes all six letters instead of the last.
  Press(Key::Backspace);
  EXPECT_EQ(dialog.Text(), "");
  Type("Bo");
  EXPECT_EQ(dialog.Text(), "Bo");
}

TEST_F(TextDialogTest, EscapeCancels) {
  const int request = dialog.Open("Your name?", "PLAYER");
  Type("Zoe");
  Press(Key::Escape);
  EXPECT_FALSE(dialog.IsOpen());
  auto answer = dialog.TakeAnswer();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->request, request);
  // Cancelling still leaves an answer to take, marked as not confirmed, so whoever asked is told.
  EXPECT_FALSE(answer->confirmed);
  // A closed dialog ignores what comes after.
  Type("more");
  Press(Key::Return);
  // The one answer was taken above, and Return on a closed dialog must not make another. The text
  // also keeps its last state, "Zoe", without the letters typed since.
  EXPECT_FALSE(dialog.TakeAnswer().has_value());
  EXPECT_EQ(dialog.Text(), "Zoe");
}

// A pad cannot type, but answers the entry as it answers the question boxes, from any pad.
TEST_F(TextDialogTest, APadsAConfirmsTheTextAsItStandsAndBCancels) {
  // A and B answer, from pad 0 or another; X and Start must leave the dialog open with no answer.
  const struct {
    int pad;
    PadButton button;
    bool answers, confirmed;
  } cases[] = {
      {0, PadButton::A, true, true},       {3, PadButton::A, true, true},
      {1, PadButton::B, true, false},      {0, PadButton::X, false, false},
      {0, PadButton::Start, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(PadButtonName(c.button)) + " on pad " + std::to_string(c.pad));
    dialog.Open("Your name?", "PLAYER");
    InputEvent down;
    down.type = InputEvent::Type::PadDown;
    down.device = c.pad;
    down.button = c.button;
    // Copies of the press, so all three events name the same pad. It is connected in a frame of
    // its own before its button goes down.
    InputEvent up = down, plugged = down;
    up.type = InputEvent::Type::PadUp;
    plugged.type = InputEvent::Type::PadConnect;
    Frame({plugged});
    Frame({down});
    Frame({up});
    EXPECT_EQ(dialog.IsOpen(), !c.answers);
    const auto answer = dialog.TakeAnswer();
    ASSERT_EQ(answer.has_value(), c.answers);
    if (answer) {
      EXPECT_EQ(answer->confirmed, c.confirmed);
      EXPECT_EQ(answer->text, "PLAYER") << "the proposed name, untouched";
    }
    // X and Start leave the dialog open, so it is closed here before the next case opens it.
    dialog.Close();
  }
}

TEST_F(TextDialogTest, BackspaceRemovesOneWholeCharacter) {
  struct Case {
    const char* typed;
    const char* left;
  } cases[] = {
      {"Nico", "Nic"},
      {"caff\xc3\xa8", "caff"},          // è: two bytes
      {"\xc3\xa8\xc3\xa0", "\xc3\xa8"},  // èà
      {"5\xe2\x82\xac", "5"},            // €: three bytes
      {"a\xf0\x9f\x98\x80", "a"},        // an emoji: four bytes
      {"\xc3\xb9", ""},
      {"", ""},
  };
  // The last case types nothing, so its Backspace meets an empty text and must leave it empty.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    dialog.Open("Name", "");
    Type(c.typed);
    Press(Key::Backspace);
    EXPECT_EQ(dialog.Text(), c.left);
  }
  dialog.Open("Name", "");
  // Three characters and four presses: è goes as one although it has two bytes, and the last press
  // finds nothing to remove.
  Type("ab\xc3\xa8");
  Press(Key::Backspace);
  Press(Key::Backspace);
  Press(Key::Backspace);
  Press(Key::Backspace);
  EXPECT_EQ(dialog.Text(), "");
}

TEST_F(TextDialogTest, TheLengthLimitCountsCharactersAndNeverCutsOne) {
  const std::string chars[] = {"a", "\xc3\xa8", "\xe2\x82\xac", "\xf0\x9f\x98\x80"};
  for (const std::string& ch : chars) {
    // Zero to three one-byte letters in front shift where the longer characters begin. A limit
    // counted in bytes would then cut one in the middle for some prefix.
    for (int prefix = 0; prefix < 4; ++prefix) {
      for (bool oneGo : {true, false}) {
        SCOPED_TRACE(::testing::Message() << ch << " after " << prefix << " letters, "
                                          << (oneGo ? "in one go" : "one at a time"));
        dialog.Open("Name", "");
        Type(std::string(prefix, 'x'));
        std::string typed;
        // 80 characters are meant to overrun the limit, and the check for exactly kMaxLength below
        // needs that: it could not pass if the limit were above 80 plus the prefix.
        for (int i = 0; i < 80; ++i) typed += ch;
        if (oneGo) {
          Type(typed);
        } else {
          // Here the limit is met across many frames, so it has to count the text already there
          // and not just the new event.
          for (int i = 0; i < 80; ++i) Type(ch);
        }
        const std::string& text = dialog.Text();
        EXPECT_TRUE(WholeUtf8(text)) << text.size() << " bytes";
        // The limit counts characters: as many fit whatever their bytes.
        EXPECT_EQ(Utf8Length(text), TextDialog::kMaxLength) << text.size() << " bytes";
        // What was kept is the beginning of what was typed, with nothing skipped or reordered. The
        // prefix is one byte per letter, so text.size() - prefix is the number of bytes kept from
        // `typed`.
        EXPECT_EQ(text, std::string(prefix, 'x') + typed.substr(0, text.size() - prefix));
        // At the limit already, one more letter must not leave a broken character behind.
        Type("z");
        EXPECT_TRUE(WholeUtf8(dialog.Text()));
      }
    }
  }
}

TEST_F(TextDialogTest, CtrlVPastesTheClipboardAsIfTyped) {
  // The newline and the tab are to be dropped while the è stays, by the same filter that typed
  // text passes.
  dialog.SetClipboardText("Anna\nMaria\t\xc3\xa8");
  dialog.Open("Name", "PLAYER");
  Press(Key::V);
  EXPECT_EQ(dialog.Text(), "PLAYER") << "V alone is no paste; its letter comes as typed text";
  Paste();
  EXPECT_EQ(dialog.Text(), "AnnaMaria\xc3\xa8") << "it replaces the selection, without controls";
  // The first paste used up the selection, so the second is added at the end.
  Paste();
  EXPECT_EQ(dialog.Text(),
            "AnnaMaria\xc3\xa8"
            "AnnaMaria\xc3\xa8");

  // A long clipboard fills the dialog up to its limit in characters.
  std::string many;
  // 100 characters in 200 bytes: the text must stop at the limit in characters, and not between
  // the two bytes of one.
  for (int i = 0; i < 100; ++i) many += "\xd0\x96";  // Ж: two bytes
  dialog.SetClipboardText(many);
  dialog.Open("Name", "");
  Paste();
  EXPECT_EQ(Utf8Length(dialog.Text()), TextDialog::kMaxLength);
  EXPECT_TRUE(WholeUtf8(dialog.Text()));

  dialog.SetClipboardText("");
  dialog.Open("Name", "PLAYER");
  Paste();
  EXPECT_EQ(dialog.Text(), "PLAYER");
  // Replacing the selection with nothing would have cleared the default, so an empty paste has to
  // leave both the text and the selection alone.
  EXPECT_TRUE(dialog.Selected()) << "an empty clipboard pastes nothing";
}

TEST_F(TextDialogTest, AnInputMethodsCompositionIsShownUntilItIsCommitted) {
  dialog.Open("Name", "PLAYER");
  Compose("k");
  // Replaces the "k" shown before, as when an input method turns letters into a kana.
  Compose("\xe3\x81\x8b");  // か
  EXPECT_EQ(dialog.Composition(), "\xe3\x81\x8b");
  EXPECT_EQ(dialog.Text(), "PLAYER") << "nothing is typed until the input method commits";
  // While it composes, the editing keys belong to the input method.
  Press(Key::Backspace);
  // Return would otherwise confirm "PLAYER" and Escape cancel the entry, while the player only
  // meant to pick or drop a candidate.
  Press(Key::Return);
  Press(Key::Escape);
  EXPECT_TRUE(dialog.IsOpen());
  EXPECT_EQ(dialog.Text(), "PLAYER");
  // The commit arrives as ordinary text; it ends the composition and is typed in the same step.
  Type("\xe3\x81\x8b");
  EXPECT_EQ(dialog.Composition(), "");
  EXPECT_EQ(dialog.Text(), "\xe3\x81\x8b") << "the committed text replaces the selection";

  // A composition given up leaves the text as it was, and the keys work again.
  Compose("n");
  // An empty composition is how giving up is reported. Nothing was committed, so the text stays,
  // and Backspace reaches the dialog again.
  Compose("");
  EXPECT_EQ(dialog.Text(), "\xe3\x81\x8b");
  Press(Key::Backspace);
  EXPECT_EQ(dialog.Text(), "");
  Type("Ai");
  Press(Key::Return);
  EXPECT_EQ(dialog.TakeAnswer()->text, "Ai");

  dialog.Open("Name", "");
  Compose("x");
  // The composition is still under way, so this Escape does not close the dialog: the next Open
  // finds it open and has to clear what was left.
  Press(Key::Escape);
  dialog.Open("Name", "");
  EXPECT_EQ(dialog.Composition(), "") << "a new entry starts with no composition";
}

TEST_F(TextDialogTest, EachEntryMayHaveItsOwnLimitInCharacters) {
  dialog.Open("Name", "", 5);
  // Seven characters against a limit of 5: the first five are kept, which is 10 bytes.
  Type("\xc3\x85\xc3\x84\xc3\x96\xc3\xa5\xc3\xa4\xc3\xb6x");  // ÅÄÖåäöx
  EXPECT_EQ(dialog.Text(), "\xc3\x85\xc3\x84\xc3\x96\xc3\xa5\xc3\xa4");
  // The limit holds for the proposed text as well: "abcdefgh" opens as "abc".
  dialog.Open("Name", "abcdefgh", 3);
  EXPECT_EQ(dialog.Text(), "abc") << "a longer default is cut to the limit";
}

// Bytes that form no whole character count one each, so every string has a length and a prefix,
// and broken text cannot stall the counting.
TEST(Utf8Test, LengthAndPrefixCountCharacters) {
  struct Case {
    const char* text;
    std::size_t length;
    const char* firstTwo;
  } cases[] = {
      {"", 0, ""},
      {"abc", 3, "ab"},
      {"\xc3\xa8\xe2\x82\xac\xf0\x9f\x98\x80", 3, "\xc3\xa8\xe2\x82\xac"},  // è€🙂
      {"\x80\xffz", 3, "\x80\xff"},  // stray bytes count one each
      {"\xe2\x82", 2, "\xe2\x82"},   // a character cut short: its bytes count alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Utf8Length(c.text), c.length);
    EXPECT_EQ(Utf8Prefix(c.text, 2), c.firstTwo);
  }
}

TEST_F(TextDialogTest, ControlCharactersAreDropped) {
  dialog.Open("Name", "");
  // Tab, newline, CR, escape and delete are single bytes, but \xc2\x85 is one control character,
  // U+0085, in two. A filter that looked only at ASCII would let it through.
  Type("A\tn\nn\ra\x1b\x7f\xc2\x85!");
  EXPECT_EQ(dialog.Text(), "Anna!");
  // è also begins with a byte above 0x7F, so the filter has to judge the character and not its
  // bytes.
  Type("\xc3\xa8");
  EXPECT_EQ(dialog.Text(), "Anna!\xc3\xa8") << "letters beyond ASCII stay";
}

// OK and Cancel stand on the box's lower edge and answer a left press on them, at any window
// size and field-to-GUI scale; a press anywhere else leaves the dialog open.
TEST_F(TextDialogTest, ThePressOnOkOrCancelAnswersAndElsewhereNothing) {
  struct Case {
    const char* what;
    double guiW, guiH;  // the GUI layer
    int where;          // 0 OK, 1 Cancel, 2 the box's middle, 3 the screen's corner
    bool closes, confirmed;
  };
  const Case cases[] = {
      {"OK at the field's size", 640, 960, 0, true, true},
      {"Cancel at the field's size", 640, 960, 1, true, false},
      {"OK in a 480 x 800 window", 480, 800, 0, true, true},
      {"Cancel in a 480 x 800 window", 480, 800, 1, true, false},
      {"the box's middle", 640, 960, 2, false, false},
      {"the screen's corner", 480, 800, 3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has its own dialog and, below, its own Input, so no button held or answer left
    // from one case reaches the next.
    TextDialog d;
    const int request = d.Open("Your name?", "PLAYER");
    const TextDialog::Layout l = d.LayoutFor(c.guiW, c.guiH);
    // `where` picks one entry from both arrays, giving the spot in GUI units; index 3 is the point
    // 4, 4 near the corner.
    const double gx[] = {l.okX, l.cancelX, l.cx, 4}, gy[] = {l.buttonsY, l.buttonsY, l.cy, 4};
    // The pointer reports field units: 640 x 960 drawn onto the GUI layer.
    const double toX = c.guiW / 640, toY = c.guiH / 960;
    InputEvent down;
    down.type = InputEvent::Type::PointerDown;
    // Dividing turns the GUI spot into the field units a pointer reports, and Update gets the same
    // scales to turn it back. In the 480 x 800 window toX is 0.75, so a button at GUI x 150 is
    // pressed at field x 200.
    down.x = gx[c.where] / toX;
    down.y = gy[c.where] / toY;
    Input in;
    in.BeginFrame();
    in.Apply(down);
    d.Update(in, toX, toY, c.guiW, c.guiH);
    EXPECT_EQ(d.IsOpen(), !c.closes);
    const auto answer = d.TakeAnswer();
    ASSERT_EQ(answer.has_value(), c.closes);
    if (!answer) continue;
    EXPECT_EQ(answer->request, request);
    EXPECT_EQ(answer->confirmed, c.confirmed);
    EXPECT_EQ(answer->text, "PLAYER");
  }
}

TEST_F(TextDialogTest, DrawingTheDialogLeavesTheDrawingStateAsItWas) {
  test::TempDir dir;
  test::CopyFonts(dir);
  std::string error;
  auto platform = test::OpenHeadless(dir.Dir(), true, error);
  ASSERT_NE(platform, nullptr) << error;
  Graphics& g = platform->graphics;
  const FontId menu = g.FindFont("font_Menu"), main = g.FindFont("font_Main");
  // Font, alignment, colour, alpha and blending are all set before the dialog draws, and each is
  // compared at the end.
  g.SetFont(main);
  g.SetHAlign(HAlign::Right);
  g.SetVAlign(VAlign::Bottom);
  g.SetColour({10, 20, 30});
  g.SetAlpha(0.75);

  g.BeginFrame(kWhite);
  // Additive blending can only brighten, so over a white frame the dimming shows only if the
  // dialog sets a blending of its own and puts this one back afterwards.
  g.SetBlend(Blend::Additive);
  dialog.Draw(g, menu);
  EXPECT_EQ(g.ColourAt(5, 5), kWhite) << "closed, it draws nothing";
  dialog.Open("Your name?", "PLAYER");
  dialog.Draw(g, menu);
  EXPECT_LT(g.ColourAt(5, 5).r, 200) << "open, it dims the game below, whatever the blending";
  // The game's next text must come out as the game set it up.
  EXPECT_EQ(g.Font(), main);
  EXPECT_EQ(g.GetHAlign(), HAlign::Right);
  EXPECT_EQ(g.GetVAlign(), VAlign::Bottom);
  EXPECT_EQ(g.GetColour(), (Colour{10, 20, 30}));
  EXPECT_EQ(g.GetAlpha(), 0.75);
  EXPECT_EQ(g.CurrentBlend(), Blend::Additive);
}

TEST(ServicesTest, TheGameServiceAnswersFromSettingsAndKeepsItsCalls) {
  Services services;
  EXPECT_FALSE(services.game.Available());
  // Changed after the service was built, yet seen by the next call: the settings are read at each
  // question and not copied at the start.
  services.settings.gameServiceAvailable = true;
  services.settings.gameServiceLoggedIn = true;
  EXPECT_TRUE(services.game.Available());
  EXPECT_TRUE(services.game.LoggedIn());
  services.game.LogIn();
  services.game.PostScore("CgkIleaderboard", 12345);
  services.game.ShowLeaderboards();
  // Each call is logged as its name and arguments parted by spaces, in the order made.
  EXPECT_EQ(
      services.game.Calls(),
      (std::vector<std::string>{"login", "post_score CgkIleaderboard 12345", "show_leaderboards"}));
}

TEST(ServicesTest, TheGameServiceAnswersPostsAndLogsInOnTheNextUpdate) {
  Services services;
  GameService& service = services.game;
  std::vector<std::string> answers;
  // Makes a callback that notes its label and result. `what` is captured by value because it is a
  // parameter, gone once this lambda returns; `answers` outlives the callbacks and is held by
  // reference.
  auto note = [&](const char* what) {
    return [&answers, what](bool posted) {
      answers.push_back(std::string(what) + (posted ? " posted" : " failed"));
    };
  };
  service.LogIn();
  service.PostScore("board", 100, note("first"));
  // A post without a callback must pass through Update without anything being called for it.
  service.PostScore("board", 200);  // nobody waits for this answer
  // Asking to log in is not being logged in: the state changes at the next Update, as a real
  // service would answer later.
  EXPECT_FALSE(service.LoggedIn());
  EXPECT_TRUE(answers.empty()) << "no answer while the post is being asked for";
  service.Update();
  EXPECT_TRUE(service.LoggedIn());
  EXPECT_EQ(answers, (std::vector<std::string>{"first posted"}));

  // Answers come once; a post made by an answer is answered at the next update.
  services.settings.gameServicePostsFail = true;
  // The outer callback notes nothing and only posts again from inside Update. The first Update
  // runs it, the second answers the inner post, and that one fails because of the setting above.
  // Update must therefore cope with a callback that adds a post while answers are being given.
  service.PostScore("board", 300, [&](bool) { service.PostScore("board", 400, note("inner")); });
  service.Update();
  service.Update();
  EXPECT_EQ(answers, (std::vector<std::string>{"first posted", "inner failed"}));

  // Dropped answers never come.
  service.PostScore("board", 500, note("dropped"));
  // Forgets the callbacks still waiting, so the Update after it leaves the count at 2.
  service.DropAnswers();
  service.Update();
  EXPECT_EQ(answers.size(), 2u);
}

TEST(ServicesTest, TheAdServiceAnswersFromSettingsAndKeepsItsCalls) {
  Services services;
  EXPECT_TRUE(services.adverts.Available());
  services.settings.advertsAvailable = false;
  EXPECT_FALSE(services.adverts.Available());
  EXPECT_FALSE(services.adverts.Started());
  // Start is logged and takes effect even though adverts are set as unavailable: Available and
  // Started are separate answers.
  services.adverts.Start("0123456789abcdef0123456789abcdef", 1);
  EXPECT_TRUE(services.adverts.Started());
  services.adverts.ShowInterstitial();
  services.adverts.Resume();
  EXPECT_EQ(services.adverts.Calls(),
            (std::vector<std::string>{"start 0123456789abcdef0123456789abcdef 1",
                                      "show_interstitial", "resume"}));
}

}  // namespace
}  // namespace nubo
