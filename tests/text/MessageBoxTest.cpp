// The message box: a modal question answered with OK or Cancel by pointer, keys or menu flags.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameFixture.h"
#include "TraceLog.h"
#include "text/MessageBox.h"
#include "text/MessageBoxCancel.h"
#include "text/MessageBoxOk.h"
#include "text/Messages.h"

namespace nubo {
namespace {

// Drives a message box through whole frames of input and reads the outcome from the globals, the
// audio log, the trace and the drawn pixels. Ask sets the question and a stale answer and creates
// the box; each test then feeds pointer, key or flag input and watches g_MessageBoxResult and
// MessageBoxOpen. Pointer presses answer at once but close the box later, whereas keys do both in
// one frame. A press counts only once the button has been free of an earlier touch, so tests run a
// frame between asking and pressing.
InputEvent PointerUp(double x, double y, int device = 0) {
  InputEvent e = test::PointerDown(x, y, device);
  e.type = InputEvent::Type::PointerUp;
  return e;
}

// Fills the field white, so that the veil shows.
class WhiteField : public Kind<WhiteField> {
 public:
  static constexpr const char* kKindName = "WhiteField";
  void Draw() override { game->graphics().DrawRect(0, 0, 640, 960, kWhite); }
};

// The fixture runs without drawing unless a subclass passes true, which the pixel tests need. The
// message table is filled in the constructor, before a test can ask a question.
class MessageBoxTest : public ::testing::Test {
 protected:
  explicit MessageBoxTest(bool draw = false) : game(draw, std::make_unique<test::NoScenes>()) {
    GameTutorialInitMessages(*game);
  }
  // What an asker does: the question, then the box.
  MessageBox* Ask(int question) {
    game->g.g_MessageBoxTextIndex = question;
    game->g.g_MessageBoxResult = 7;  // a stale answer the box must clear
    return game->world.Create<MessageBox>(0, 0);
  }
  int Result() const { return game.game->g.g_MessageBoxResult; }
  // Counts log entries that match exactly. The log keeps growing until ClearLog, so a test that
  // expects one sound clears it just before the input.
  long Plays(const std::string& sound) const {
    const auto& log = game.game->audio().Log();
    return std::count(log.begin(), log.end(), "play " + sound);
  }
  // Box 540 x 340 centred on 640 x 960: the buttons sit on its bottom edge, 135 either side.
  static constexpr double kOkX = 320 - 135, kCancelX = 320 + 135, kButtonY = 480 + 170;

  test::HeadlessGame game;
};

TEST_F(MessageBoxTest, APressAnswersAtOnceAndTheBoxClosesThreeFramesLater) {
  struct Case {
    double x;
    int answer;
    const char* sound;
  } cases[] = {{kOkX, 1, "snd_MenuOk"}, {kCancelX, 2, "snd_MenuCancel"}};
  for (const Case& c : cases) {
    Ask(kQuestionExit);
    EXPECT_EQ(Result(), 0) << "a new box clears the answer";
    EXPECT_TRUE(MessageBoxOpen(*game));
    EXPECT_EQ(game->world.Count<MessageBoxOk>(), 1);
    EXPECT_EQ(game->world.Count<MessageBoxCancel>(), 1);
    game.Frames(1);
    game->audio().ClearLog();

    game.Frames(1, {test::PointerDown(c.x, kButtonY)});
    EXPECT_EQ(Result(), c.answer) << "the asker may act while the box is still up";
    EXPECT_EQ(Plays(c.sound), 1);
    EXPECT_FALSE(game->input().PointerHeld(0)) << "the press is cleared";
    // The frame of the press is not counted: two more frames leave the box up and the third
    // removes it.
    game.Frames(2);
    EXPECT_TRUE(MessageBoxOpen(*game));
    game.Frames(1);
    EXPECT_FALSE(MessageBoxOpen(*game)) << c.answer;
    EXPECT_EQ(game->world.Count<MessageBoxButton>(), 0);
    EXPECT_EQ(Result(), c.answer) << "the answer outlives the box";
    game->g.g_MessageBoxResult = 0;
  }
}

TEST_F(MessageBoxTest, AnAnsweredBoxTakesNoSecondAnswer) {
  Ask(kQuestionExit);
  game.Frames(1);
  game.Frames(1, {test::PointerDown(kOkX, kButtonY)});
  // The release and the press on Cancel arrive in the first frame after the answer, while the box
  // is still up. A box that went on listening would change the answer to 2 or start its three
  // frames again.
  game.Frames(1, {PointerUp(kOkX, kButtonY), test::PointerDown(kCancelX, kButtonY)});
  EXPECT_EQ(Result(), 1);
  EXPECT_EQ(Plays("snd_MenuCancel"), 0);
  game.Frames(1);
  EXPECT_TRUE(MessageBoxOpen(*game));
  game.Frames(1);
  EXPECT_FALSE(MessageBoxOpen(*game)) << "the close is not put off either";
}

TEST_F(MessageBoxTest, ATouchHeldAsTheBoxOpensDoesNotAnswerIt) {
  game.Frames(1, {test::PointerDown(kOkX, kButtonY)});
  Ask(kQuestionExit);
  game.Frames(10);
  EXPECT_EQ(Result(), 0);
  // While another finger stays down, a new press on OK is not heard...
  game.Frames(1, {test::PointerDown(20, 20, 1)});
  // The first finger lifts far from the button while device 1 is still down, so OK sees neither a
  // release over itself nor a moment with no finger on the screen.
  game.Frames(1, {PointerUp(20, 900)});
  game.Frames(1, {test::PointerDown(kOkX, kButtonY)});
  EXPECT_EQ(Result(), 0) << "the OK button was never released";
  // ...until a finger is lifted over the button.
  game.Frames(1, {PointerUp(kOkX, kButtonY)});
  game.Frames(1, {test::PointerDown(kOkX, kButtonY)});
  EXPECT_EQ(Result(), 1);
}

TEST_F(MessageBoxTest, APressBesideTheButtonsAnswersNothing) {
  Ask(kQuestionExit);
  game.Frames(1);
  // x = 320 lies between the buttons: 110 wide and centred on 185 and 455, they cover 130 to 240
  // and 400 to 510. The second press, at y = 100, is above the box, whose top is at 310.
  game.Frames(1, {test::PointerDown(320, kButtonY)});
  game.Frames(1, {PointerUp(320, kButtonY), test::PointerDown(320, 100)});
  game.Frames(5);
  EXPECT_EQ(Result(), 0);
  EXPECT_TRUE(MessageBoxOpen(*game));
}

TEST_F(MessageBoxTest, EnterAndDeleteAnswerAndCloseInTheFrameOfTheKey) {
  struct Case {
    Key key;
    int answer;
    const char* sound;
  } cases[] = {{Key::Return, 1, "snd_MenuOk"}, {Key::Delete, 2, "snd_MenuCancel"}};
  for (const Case& c : cases) {
    Ask(kQuestionRate);
    game.Frames(1);
    game->audio().ClearLog();
    game.Frames(1, {test::KeyDown(c.key)});
    EXPECT_EQ(Result(), c.answer);
    EXPECT_FALSE(MessageBoxOpen(*game));
    EXPECT_EQ(Plays(c.sound), 1);
    EXPECT_FALSE(game->input().KeyHeld(c.key)) << "the key does not reach the screen below";
    // The key is released before the next pass, so that the second box opens with no key held.
    InputEvent up = test::KeyDown(c.key);
    up.type = InputEvent::Type::KeyUp;
    game.Frames(1, {up});
  }
}

TEST_F(MessageBoxTest, TheMenuFlagsPressTheButtons) {
  struct Case {
    // A pointer to member lets one loop set either flag and read back that it was cleared.
    int Globals::*flag;
    int answer;
  } cases[] = {{&Globals::g_KeyA, 1}, {&Globals::g_KeyB, 2}};
  for (const Case& c : cases) {
    Ask(kQuestionExit);
    game.Frames(1);
    game->g.*c.flag = 1;
    game.Frames(1);
    EXPECT_EQ(Result(), c.answer);
    EXPECT_EQ(game->g.*c.flag, 0) << "the flag does not reach the screen below";
    game.Frames(3);
    EXPECT_FALSE(MessageBoxOpen(*game));
  }
}

TEST_F(MessageBoxTest, WithSoundsOffTheAnswerIsSilent) {
  game->g.g_SFXOnOff = 0;
  Ask(kQuestionExit);
  game.Frames(1);
  // Clearing after the box has opened leaves only what the answer logs, and the log must then stay
  // wholly empty.
  game->audio().ClearLog();
  game.Frames(1, {test::KeyDown(Key::Return)});
  EXPECT_EQ(Result(), 1);
  EXPECT_TRUE(game->audio().Log().empty());
}

TEST_F(MessageBoxTest, AtHalfTheDisplayRatiosEverythingIsHalfAsBigAndStillOnTheEdge) {
  // The ratios must be set before Ask, because the sizes and places are checked right after
  // creation, before a frame has run. The offsets halve from 135 and 170 to 67.5 and 85, while the
  // box's centre stays at 320, 480.
  game->g.g_GameRatioX = game->g.g_GameRatioY = 0.5;
  const MessageBox* box = Ask(kQuestionExit);
  EXPECT_DOUBLE_EQ(box->x, 320);
  EXPECT_DOUBLE_EQ(box->y, 480);
  EXPECT_DOUBLE_EQ(box->image_xscale, 0.5);
  const auto* ok = game->world.Find<MessageBoxOk>();
  const auto* cancel = game->world.Find<MessageBoxCancel>();
  EXPECT_DOUBLE_EQ(ok->x, 320 - 67.5);
  EXPECT_DOUBLE_EQ(cancel->x, 320 + 67.5);
  EXPECT_DOUBLE_EQ(ok->y, 480 + 85);
  EXPECT_DOUBLE_EQ(cancel->image_yscale, 0.5);
  game.Frames(1);
  // A 110-unit button is 55 across now: 40 units off its centre is beside it.
  game.Frames(1, {test::PointerDown(320 + 67.5 + 40, 480 + 85)});
  EXPECT_EQ(Result(), 0);
  // This lift is away from both buttons, yet it is enough to free them because no other finger is
  // down. The next press, 20 units off centre, falls within the half width of 27.5.
  game.Frames(1, {PointerUp(0, 0)});
  game.Frames(1, {test::PointerDown(320 + 67.5 + 20, 480 + 85)});
  EXPECT_EQ(Result(), 2);
}

TEST_F(MessageBoxTest, TheTraceTellsTheQuestionAndItsAnswer) {
  // The trace is set up before the question so that it holds both events: one as the box opens,
  // with no answer, and one as it is answered.
  test::TraceLog trace(*game);
  Ask(kQuestionRate);
  game.Frames(1);
  game.Frames(1, {test::KeyDown(Key::Delete)});
  const auto lines = trace.Events("message_box");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("\"question\":12"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find("answer"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\"question\":12,\"answer\":2"), std::string::npos) << lines[1];
}

class MessageBoxDrawTest : public MessageBoxTest {
 protected:
  MessageBoxDrawTest() : MessageBoxTest(true) { game->world.Create<WhiteField>(0, 0); }
  Colour At(int x, int y) { return game->graphics().ColourAt(x, y); }
  // Pixels of a row inside the box that are much brighter than the box itself.
  int BrightIn(int y, int x1, int x2, bool yellow) {
    int n = 0;
    for (int x = x1; x < x2; ++x) {
      const Colour c = At(x, y);
      n += yellow ? c.r > 200 && c.g > 150 && c.b < 100 : c.r > 230 && c.g > 230 && c.b > 230;
    }
    return n;
  }
};

TEST_F(MessageBoxDrawTest, TheVeilTheTitleAndTheTextInWhite) {
  Ask(kQuestionExit);
  game.Frames(1);
  const Colour veil = At(10, 10);
  // The point is outside the box, which spans 50 to 590 by 310 to 650. White at 0.3 gives 76.5, so
  // 74 to 79 pass.
  EXPECT_NEAR(veil.r, 255 * 0.3, 3) << "the field shows through at 0.3";
  // The title's top is 16 below the box's (310); the text's first line 90 below it.
  int title = 0, text = 0;
  for (int y = 326; y < 366; ++y) title += BrightIn(y, 270, 370, true);
  for (int y = 400; y < 440; ++y) text += BrightIn(y, 80, 560, false);
  EXPECT_GT(title, 50);
  EXPECT_GT(text, 200);
}

TEST_F(MessageBoxDrawTest, QuestionZeroShowsOnlyTheVeilAndTheBox) {
  Ask(kQuestionNone);
  game.Frames(1);
  EXPECT_NEAR(At(10, 10).r, 255 * 0.3, 3);
  int title = 0, text = 0;
  // The areas and thresholds are those of the test above, where they do find text, so a count of
  // zero here means that nothing was written.
  for (int y = 326; y < 366; ++y) title += BrightIn(y, 270, 370, true);
  for (int y = 400; y < 440; ++y) text += BrightIn(y, 80, 560, false);
  EXPECT_EQ(title, 0);
  EXPECT_EQ(text, 0);
}

}  // namespace
}  // namespace nubo
