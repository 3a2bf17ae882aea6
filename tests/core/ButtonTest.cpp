// The shared button: refusals, the pressed look and its 8 frames, the status steps, slides and
// their end calls, the fade-in of the small buttons.
#include "core/Button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameFixture.h"
#include "TraceLog.h"
#include "core/FadeIn.h"
#include "core/Game.h"

namespace nubo {
namespace {

// Drives buttons built from constant rows inside a headless game with an empty scene, and reads
// back their public fields as frames go by. FakePanels answers for the two panels a press may ask
// about; the fixture registers it with the game and keeps a pointer to it, so a test can open a
// panel in the middle of its run. Time passes by running frames, 60 to the second, so delays and
// lengths are checked as frame counts: a delay of 0.5 is 30 frames.
struct FakePanels : ButtonPanels {
  bool messageBox = false, dailyReward = false;
  bool MessageBoxOpen(const Game&) const override { return messageBox; }
  bool DailyRewardOpen(const Game&) const override { return dailyReward; }
};

// A row's act has no place for a test's own data, so CountAct counts in a global. It outlives a
// single test, which is why SetUp sets it back to zero.
int g_acts = 0;

void CountAct(Button& b) {
  ++g_acts;
  b.status = 3;
}

// Clearing one bit gives the opposite mask: kEveryReason & ~kRefuseFade keeps the other six. A new
// reason has to be added here and as a row of kRefusals, or it goes untested.
constexpr unsigned kEveryReason = kRefuseMessageBox | kRefuseDailyReward | kRefuseFade |
                                  kRefuseInvisible | kRefusePressed | kRefuseStatus |
                                  kRefuseSliding;

// One row a mask, so that each case can be asked with and without its own reason.
template <unsigned Mask>
constexpr ButtonRow kMaskRow{
    .name = "Masked", .picture = "spr_BtnOptions", .refuse = Mask, .out = ButtonOut::Left};

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_acts = 0;
    // The game is handed the object that panels points to, so flags set later through panels are
    // what a press sees.
    game->Provide<ButtonPanels>(panels);
    game->Start(SCENE_MainMenu);  // no scene setup: an empty scene
  }
  Button& Make(const ButtonRow& row, double x = 320, double y = 480) {
    return *game->world.Create<Button>(x, y, row);
  }
  test::HeadlessGame game{false, std::make_unique<test::NoScenes>()};
  std::shared_ptr<FakePanels> panels = std::make_shared<FakePanels>();
};

// Both rows are held by reference and must outlive the table, which the static storage of the
// kMaskRow instances ensures. The hold is a bare function pointer, so the lambdas below capture
// nothing and get what they touch as arguments.
struct RefusalCase {
  const char* reason;
  const ButtonRow& only;    // refuses for this reason alone
  const ButtonRow& allBut;  // refuses for every reason but this one
  void (*hold)(Game&, FakePanels&, Button&);
};

const RefusalCase kRefusals[] = {
    {"message box", kMaskRow<kRefuseMessageBox>, kMaskRow<kEveryReason & ~kRefuseMessageBox>,
     [](Game&, FakePanels& p, Button&) { p.messageBox = true; }},
    {"daily reward", kMaskRow<kRefuseDailyReward>, kMaskRow<kEveryReason & ~kRefuseDailyReward>,
     [](Game&, FakePanels& p, Button&) { p.dailyReward = true; }},
    {"fade", kMaskRow<kRefuseFade>, kMaskRow<kEveryReason & ~kRefuseFade>,
     [](Game& g, FakePanels&, Button&) { g.world.Create<FadeIn>(0, 0); }},
    {"invisible", kMaskRow<kRefuseInvisible>, kMaskRow<kEveryReason & ~kRefuseInvisible>,
     [](Game&, FakePanels&, Button& b) { b.visible = false; }},
    {"pressed", kMaskRow<kRefusePressed>, kMaskRow<kEveryReason & ~kRefusePressed>,
     [](Game&, FakePanels&, Button& b) { b.pressed = 1; }},
    {"status", kMaskRow<kRefuseStatus>, kMaskRow<kEveryReason & ~kRefuseStatus>,
     [](Game&, FakePanels&, Button& b) { b.status = 3; }},
    {"sliding", kMaskRow<kRefuseSliding>, kMaskRow<kEveryReason & ~kRefuseSliding>,
     [](Game&, FakePanels&, Button& b) { b.SlideIn(0); }},
};

TEST_F(ButtonTest, EachReasonRefusesOnlyTheButtonsWhoseMaskNamesIt) {
  for (const RefusalCase& c : kRefusals) {
    SCOPED_TRACE(c.reason);
    // Each case needs a clean start because the later allBut masks name the earlier reasons: a
    // FadeIn or an open message box left behind would refuse them, and the wrong case would fail.
    game->Start(SCENE_MainMenu);
    *panels = FakePanels{};
    // Pressed before anything holds, this button shows that the mask alone does not refuse.
    // Otherwise a button that took no press at all would satisfy the EXPECT_FALSE below.
    Button& free = Make(c.only);
    EXPECT_TRUE(free.Press()) << "nothing holds it yet";
    Button& only = Make(c.only);
    Button& allBut = Make(c.allBut);
    // Some reasons sit on one button, such as its status or its slide, so the hold is applied to
    // both; the panels and the fade count for the whole game.
    c.hold(*game, *panels, only);
    c.hold(*game, *panels, allBut);
    EXPECT_FALSE(only.Press());
    EXPECT_TRUE(allBut.Press());
  }
}

TEST_F(ButtonTest, TheStatusLimitDecidesWhichStatusRefuses) {
  constexpr static ButtonRow kUpToOne{
      .name = "UpToOne", .picture = "spr_BtnOptions", .refuse = kRefuseStatus, .statusLimit = 1};
  Button& b = Make(kUpToOne);
  b.status = 1;
  EXPECT_TRUE(b.Press());
  // The press above left the button pressed, but this mask names the status alone, so the refusal
  // can only come from 2 being over the limit of 1.
  b.status = 2;
  EXPECT_FALSE(b.Press());
}

TEST_F(ButtonTest, APressShowsThePressedLookForEightFramesAndLeavesATraceLine) {
  constexpr static ButtonRow kSmall{.name = "Small",
                                    .picture = "spr_BtnWebsite",
                                    .look = {.pressedScale = 0.6,
                                             .pressedFrame = 4,
                                             .pressedAlpha = 0.5,
                                             .normalScale = 0.75,
                                             .normalFrame = 0}};
  test::TraceLog trace(*game);
  Button& b = Make(kSmall, 100, 100);
  EXPECT_DOUBLE_EQ(b.image_xscale, 0.75);
  game->RunFrame({test::PointerDown(100, 100)});
  EXPECT_DOUBLE_EQ(b.image_xscale, 0.6);
  EXPECT_DOUBLE_EQ(b.image_alpha, 0.5);
  EXPECT_EQ(b.image_index, 4);
  // The press has already changed the look within its own frame. The count starts after it: 7 more
  // frames keep the look and the 8th gives the normal one back.
  game.Frames(7);
  EXPECT_DOUBLE_EQ(b.image_yscale, 0.6) << "still pressed on the 7th frame";
  game.Frames(1);
  EXPECT_DOUBLE_EQ(b.image_yscale, 0.75);
  EXPECT_DOUBLE_EQ(b.image_alpha, 1);
  EXPECT_EQ(b.image_index, 0);
  const auto lines = trace.Events("button");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"name\":\"Small\""), std::string::npos);
}

TEST_F(ButtonTest, TheActRunsOnceInTheFrameTheFeedbackEnds) {
  constexpr static ButtonRow kActing{
      .name = "Acting", .picture = "spr_BtnOptions", .refuse = kRefuseStatus, .act = CountAct};
  Button& b = Make(kActing);
  ASSERT_TRUE(b.Press());
  game.Frames(7);
  EXPECT_EQ(g_acts, 0);
  EXPECT_EQ(b.status, 0);
  game.Frames(1);
  EXPECT_EQ(g_acts, 1) << "status 1 and 2 pass within the step of that frame";
  EXPECT_EQ(b.status, 3);
  // A status that stayed where the act runs would call it again in these frames; CountAct's 3 has
  // moved it on, and also makes the last press refuse.
  game.Frames(30);
  EXPECT_EQ(g_acts, 1);
  EXPECT_FALSE(b.Press()) << "done";
}

TEST_F(ButtonTest, SlidesEaseOutOnTheWayInAndInOnTheWayOut) {
  Button& b = Make(kMaskRow<0>);
  EXPECT_DOUBLE_EQ(b.x, -128) << "waits left of the screen";
  EXPECT_DOUBLE_EQ(b.x1, 320);
  // The way is 448 long, from -128 to 320, and takes 48 frames after the 30 of delay. 12 frames
  // are a quarter of that time, where a linear slide would stand at -128 + 112 = -16; easing out
  // must be past it, and the slide out must still be right of 320 - 112 = 208.
  b.SlideIn(0.5);
  game.Frames(30);
  EXPECT_DOUBLE_EQ(b.x, -128) << "half a second of delay";
  game.Frames(12);
  EXPECT_GT(b.x, -128 + 448 * 0.25) << "a quarter of the time, more than a quarter of the way";
  game.Frames(36);
  EXPECT_DOUBLE_EQ(b.x, 320);
  EXPECT_FALSE(b.Sliding());
  b.SlideOut(0);
  game.Frames(12);
  EXPECT_GT(b.x, 320 - 448 * 0.25) << "easing in: slow at first";
  game.Frames(36);
  EXPECT_DOUBLE_EQ(b.x, -128);
}

TEST_F(ButtonTest, TheEndOfSlideCallRunsOnceAndNotForTheNextSlide) {
  Button& b = Make(kMaskRow<0>);
  int ends = 0;
  b.SlideIn(0, [&] { ++ends; });
  game.Frames(48);
  EXPECT_EQ(ends, 1);
  b.SlideOut(0);
  game.Frames(48);
  // This slide is given no end call of its own, so a count of 2 would mean that the first slide's
  // call was still attached.
  b.SlideIn(0);
  game.Frames(48);
  EXPECT_EQ(ends, 1) << "the call came off the tween before it ran";
  EXPECT_DOUBLE_EQ(b.x, 320);
}

TEST_F(ButtonTest, AHiddenButtonShowsAfterASecondAndFadesInOverTwentyFrames) {
  constexpr static ButtonRow kHidden{.name = "Hidden",
                                     .picture = "spr_BtnWebsite",
                                     .refuse = kRefuseInvisible,
                                     .look = {.normalScale = 0.75},
                                     .showAfter = 1,
                                     .hidden = true};
  Button& b = Make(kHidden);
  game.Frames(59);
  EXPECT_FALSE(b.visible);
  EXPECT_EQ(b.status, -1);
  EXPECT_FALSE(b.Press());
  game.Frames(1);
  EXPECT_TRUE(b.visible);
  EXPECT_EQ(b.status, 0);
  EXPECT_DOUBLE_EQ(b.image_alpha, 0.05) << "the first step of the fade is in the same frame";
  // The alpha rises by 1/20 a frame: 0.05 in the frame that shows the button, 0.95 after 18 more,
  // and 1 after the next.
  game.Frames(18);
  EXPECT_LT(b.image_alpha, 1);
  game.Frames(1);
  EXPECT_DOUBLE_EQ(b.image_alpha, 1) << "twenty frames";
}

TEST_F(ButtonTest, AButtonIsFoundAndPlacedByItsRowsName) {
  EXPECT_FALSE(game->Kinds().Knows("Masked"));
  KindRegistry kinds;
  // The address of a single row serves as an array of one, which is all the span needs. The
  // registry is the test's own, yet it creates into the game's world, where FindButton looks.
  AddButtons(kinds, std::span<const ButtonRow>(&kMaskRow<0>, 1));
  Entity* e = kinds.Create("Masked", game->world, 200, 300);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(FindButton(*game, "Masked"), e);
  EXPECT_STREQ(e->KindName(), "Masked");
  EXPECT_EQ(FindButton(*game, "Unknown"), nullptr);
}

}  // namespace
}  // namespace nubo
