// The main menu in its real scene: the fade-in that holds the buttons, the buttons that leave
// the scene, the two pages, the switches, the links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/MusicManager.h"
#include "core/FadeOut.h"
#include "frontend/Links.h"
#include "frontend/MenuFixture.h"
#include "frontend/Settings.h"
#include "text/MessageBox.h"
#include "text/Messages.h"

namespace nubo {
namespace {

// Every slide of the opening is over: BtnHighScore lands after 1.4 + 0.8 seconds.
constexpr int kOpened = 140;

// Tests loop over these names instead of over the world, so a button added to the menu is not
// covered until it is listed here or tested by name, as BtnLeaderboard and BtnWebsite are.
const std::vector<const char*> kMainPage{"BtnMenuPlay", "BtnOptions", "BtnHighScore"};
const std::vector<const char*> kOptionsPage{"BtnZKW",        "BtnFollowFB", "BtnFollowTW",
                                            "BtnMusicOnOff", "BtnSfxOnOff", "BtnMenuControl",
                                            "BtnRate",       "BtnInfo",     "Back"};

// Each test starts in a freshly entered main menu on Linux, with no frame asked for yet, so frame
// counts in the tests run from the scene's entry.
class MainMenuTest : public test::MenuScene {
 protected:
  void SetUp() override {
    // The base goes first: it attaches the log and sets the system before start-up runs, so the
    // start-up events are logged and the scene is laid out for Linux.
    MenuScene::SetUp();
    Enter(SCENE_MainMenu);
  }
  // Asks the audio by the sound's name, so it serves effects such as snd_MenuBack and the menu
  // music, which is named "10".
  bool Playing(const std::string& sound) {
    return game->audio().IsSoundPlaying(game->Sound(sound));
  }
  // The comparison is exact on purpose: a finished slide has to land on its end point, not merely
  // near it. In the middle of a slide both this and Out are expected to fail.
  bool AtHome(const Button& b) const { return b.x == b.x1 && b.y == b.y1; }
  bool Out(const Button& b) const { return b.x == b.x1out && b.y == b.y1out; }
};

struct FadeCase {
  const char* name;
  // The value Press() must return while the fade-in still runs.
  bool accepted;
};

TEST_F(MainMenuTest, DuringTheFadeInOnlyTheSocialButtonsTakeAPress) {
  const FadeCase cases[] = {
      {"BtnMenuPlay", false},   {"BtnOptions", false},  {"BtnHighScore", false},
      {"BtnMusicOnOff", false}, {"BtnSfxOnOff", false}, {"BtnMenuControl", false},
      {"BtnZKW", false},        {"BtnInfo", false},     {"BtnRate", false},
      {"Back", false},          {"BtnWebsite", false},  {"FullScreen", false},
      {"BtnFollowFB", true},    {"BtnFollowTW", true},
  };
  // 33 of the 34 fade frames, so the presses below fall on the last frame that can still refuse
  // them.
  game.Frames(kFadeFrames - 1);
  ASSERT_TRUE(FadeInProgress(*game)) << "the last frame of the fade-in";
  for (const FadeCase& c : cases) EXPECT_EQ(Btn(c.name).Press(), c.accepted) << c.name;
  game.Frames(1);
  EXPECT_FALSE(FadeInProgress(*game));
  // BtnZKW was refused one frame earlier and still waits below the screen. Its acceptance shows
  // that the fade alone held it, and that a refused press leaves nothing behind.
  EXPECT_TRUE(Btn("BtnZKW").Press()) << "the fade is over";
}

TEST_F(MainMenuTest, TheMainPageSlidesInFromTheLeftAndTheOptionsWaitBelow) {
  // Read before any frame has run, so these are the starting places of the slides.
  for (const char* name : kMainPage) EXPECT_EQ(Btn(name).x, -128) << name;
  for (const char* name : kOptionsPage) {
    EXPECT_GE(Btn(name).y, 1024) << name;
    // The y value is only the button's reference point; the top of its bounds has to be at or
    // below 960, the bottom edge, for no part of the picture to show.
    EXPECT_GE(Btn(name).Bounds().top, 960) << name << " waits wholly out of sight";
  }
  game.Frames(kOpened);
  for (const char* name : kMainPage) EXPECT_TRUE(AtHome(Btn(name))) << name;
  for (const char* name : kOptionsPage) EXPECT_TRUE(Out(Btn(name))) << name;
  EXPECT_EQ(FindButton(*game, "BtnLeaderboard"), nullptr) << "no leaderboard on a desktop";
}

struct LeaveCase {
  const char* button;
  std::vector<const char*> disabled;  // refuse presses from the press on
  const char* change;                 // the scene change, 8 frames after the press
};

// Runs the same timeline for each button that leaves the scene; the cases differ in the buttons
// they disable and in the scene change they log.
class MainMenuLeaves : public MainMenuTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(MainMenuLeaves, TheButtonLeavesEightFramesAfterItsPress) {
  const LeaveCase& c = GetParam();
  game.Frames(kOpened);
  game->g.g_FadeColor = kWhite;  // as after the logo: only Play turns it black
  // The touch uses up one frame of its own, so the 7 + 1 frames below are counted after the press.
  // It aims at the button's present position, which also reaches BtnZKW and BtnInfo while their
  // page is out of view.
  Touch(Btn(c.button));
  ASSERT_EQ(log.Count(std::string("button name=") + c.button), 1);
  for (const char* other : c.disabled) {
    // Status 3 is the disabled state; the press on the next line checks that it really refuses.
    EXPECT_EQ(Btn(other).status, 3) << other;
    EXPECT_FALSE(Btn(other).Press()) << other;
  }
  game.Frames(7);
  EXPECT_EQ(log.CountPrefix("scene_change"), 0);
  game.Frames(1);
  EXPECT_EQ(log.Count(c.change), 1);
  EXPECT_FALSE(Btn(c.button).Press()) << "the fade holds it";
  // 35 + 1 frames after the scene change was logged make the 36 of the fade, so the menu must
  // still be there on the 35th.
  game.Frames(35);
  EXPECT_EQ(game->Scene(), SCENE_MainMenu);
  game.Frames(1);
  EXPECT_NE(game->Scene(), SCENE_MainMenu) << "34 frames to cover, 2 to wait";
}

// The fade is set to white before the press, so the white cases show that those buttons leave the
// colour alone, while Play must replace it with black.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MainMenuLeaves,
    ::testing::Values(LeaveCase{"BtnMenuPlay",
                                {"BtnOptions", "BtnHighScore"},
                                "scene_change to=PreGame colour=black"},
                      LeaveCase{"BtnHighScore",
                                {"BtnOptions", "BtnMenuPlay"},
                                "scene_change to=HighScore colour=white"},
                      LeaveCase{"BtnZKW", {}, "scene_change to=Credits colour=white"},
                      LeaveCase{"BtnInfo", {}, "scene_change to=Info colour=white"}));

TEST_F(MainMenuTest, TheHighScoreButtonShowsTheTableOnly) {
  game.Frames(kOpened);
  // Set to the opposite of the expected value, so the check cannot pass on a default. The button
  // has to clear it by the end of its 8 frames of feedback.
  game->g.g_HighScoreShowInsert = 1;
  Touch(Btn("BtnHighScore"));
  game.Frames(8);
  EXPECT_EQ(game->g.g_HighScoreShowInsert, 0);
}

TEST_F(MainMenuTest, OptionsBringsItsPageAndBackTakesItAwayAgain) {
  game.Frames(kOpened);
  // The B key presses Back wherever it stands; below the main page it only brings back the
  // page that is already there, ready for a press.
  game.Frames(1, test::KeyTap(Key::X));
  EXPECT_EQ(log.Count("button name=Back"), 1);
  EXPECT_TRUE(Playing("snd_MenuBack"));
  // The same 128 frames as the real return further down, so any slide that this early press
  // wrongly started would have had time to show.
  game.Frames(8 + 48 + 48 + 24);
  for (const char* name : kOptionsPage) EXPECT_TRUE(Out(Btn(name))) << name;
  for (const char* name : kMainPage) {
    EXPECT_TRUE(AtHome(Btn(name))) << name;
    EXPECT_EQ(Btn(name).status, 0) << name;
  }

  Touch(Btn("BtnOptions"));
  EXPECT_FALSE(Btn("BtnMenuPlay").Press());
  EXPECT_FALSE(Btn("BtnHighScore").Press());
  // 8 frames of feedback, then BtnOptions is out after its 0.2 s delay and 0.8 s slide.
  game.Frames(8 + 60);
  // 0.2 s is 12 frames and 0.8 s is 48, which gives the 60. BtnHighScore needs 24 + 48 = 72, so it
  // is still on its way here.
  EXPECT_TRUE(Out(Btn("BtnOptions")));
  EXPECT_TRUE(Out(Btn("BtnMenuPlay")));
  EXPECT_TRUE(Btn("BtnHighScore").Sliding()) << "0.4 s of delay: out 12 frames later";
  game.Frames(20);
  EXPECT_TRUE(Btn("Back").Sliding());
  EXPECT_FALSE(Btn("Back").Press()) << "its own slide is playing";
  // 68 + 20 + 28 = 116 frames since the press, or 8 + 60 + 48: once BtnOptions is out, 48 frames
  // remain for the options to slide in.
  game.Frames(28);
  for (const char* name : kOptionsPage) EXPECT_TRUE(AtHome(Btn(name))) << name;
  for (const char* name : kMainPage) {
    EXPECT_TRUE(Out(Btn(name))) << name;
    // The main page stays disabled while it is away; coming back has to set the status to 0 again,
    // as checked after Back.
    EXPECT_EQ(Btn(name).status, 3) << name;
  }

  game.Frames(1, test::KeyTap(Key::X));  // the B key presses Back
  // Two, because the log still holds the early press at the start of this test.
  EXPECT_EQ(log.Count("button name=Back"), 2);
  EXPECT_TRUE(Playing("snd_MenuBack"));
  // 8 frames of feedback, Back out in 0.8 s, the main page in 0.8 s (BtnHighScore 0.4 s later).
  game.Frames(8 + 48 + 48 + 24);
  for (const char* name : kOptionsPage) EXPECT_TRUE(Out(Btn(name))) << name;
  for (const char* name : kMainPage) {
    EXPECT_TRUE(AtHome(Btn(name))) << name;
    EXPECT_EQ(Btn(name).status, 0) << name;
    EXPECT_EQ(Btn(name).pressed, 0) << name;
  }
  // The same tweens slide again, without the page changes of the first time.
  Touch(Btn("BtnOptions"));
  // The same 116 frames as the first time, run in one go.
  game.Frames(8 + 60 + 48);
  for (const char* name : kOptionsPage) EXPECT_TRUE(AtHome(Btn(name))) << name;
  for (const char* name : kMainPage) EXPECT_TRUE(Out(Btn(name))) << name;
}

TEST_F(MainMenuTest, TheMusicSwitchStopsAndStartsTheMenuMusicAndSavesIt) {
  // The switch refuses presses until the fade-in is over.
  game.Frames(kFadeFrames);
  ASSERT_TRUE(Playing("10"));
  Button& music = Btn("BtnMusicOnOff");
  EXPECT_EQ(music.image_index, 1);
  ASSERT_TRUE(music.Press());
  // No frame runs between the press and these checks: the flag, the music, the picture and the
  // save all change inside Press(), not after the feedback.
  EXPECT_EQ(game->g.g_MusicOnOff, 0);
  EXPECT_FALSE(Playing("10")) << "stopped at once";
  EXPECT_EQ(music.image_index, 0);
  EXPECT_EQ(log.CountPrefix("save op=SaveOptions"), 1);
  // Longer than the 8 frames of feedback used throughout these tests, so the second press meets a
  // button at rest.
  game.Frames(10);
  ASSERT_TRUE(music.Press());
  EXPECT_EQ(game->g.g_MusicOnOff, 1);
  EXPECT_TRUE(Playing("10"));
  EXPECT_EQ(game->g.g_LastMusicName, kTrackMenu);
  EXPECT_EQ(music.image_index, 1);
  EXPECT_EQ(log.CountPrefix("save op=SaveOptions"), 2);
}

struct SoundCase {
  int before;
  int after;
  bool confirmed;  // snd_MenuOk plays
};

TEST_F(MainMenuTest, SwitchingSoundsOnConfirmsWithASoundAndOffIsSilent) {
  const SoundCase cases[] = {{1, 0, false}, {0, 1, true}};
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.before);
    // Entering the scene again gives each case a new button, which is why it is looked up after
    // this and not once before the loop.
    game->GotoScene(SCENE_MainMenu);
    // One frame more than after start-up, for the scene change that GotoScene asks for.
    game.Frames(kFadeFrames + 1);
    // Silences whatever is left from entering the scene or from the case before, so a snd_MenuOk
    // heard below comes from this press.
    game->audio().StopAll();
    game->g.g_SFXOnOff = c.before;
    Button& sfx = Btn("BtnSfxOnOff");
    // The log runs on through both cases, so the saves are compared with the count before the
    // press.
    const int saves = log.CountPrefix("save op=SaveOptions");
    ASSERT_TRUE(sfx.Press());
    EXPECT_EQ(game->g.g_SFXOnOff, c.after);
    EXPECT_EQ(sfx.image_index, c.after);
    // Switching on has to set the flag before it plays the sound, or the confirmation would be
    // muted by the old value.
    EXPECT_EQ(Playing("snd_MenuOk"), c.confirmed);
    EXPECT_EQ(log.CountPrefix("save op=SaveOptions"), saves + 1);
  }
}

struct ControlCase {
  int before;
  const char* picture;  // after the feedback
  const char* caption;  // message 8 or 9, after the feedback
};

TEST_F(MainMenuTest, TheControlTypeTurnsOverWhenTheFeedbackEndsAndIsSaved) {
  const ControlCase cases[] = {{0, "spr_BtnSlideControl", "Slide Control"},
                               {1, "spr_BtnNormalControl", "Normal Control"}};
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(c.before);
    // Set before the scene is entered, so the button is built for this control type and its
    // picture can be compared with the later one.
    game->g.g_GameControllerType = c.before;
    game->GotoScene(SCENE_MainMenu);
    game.Frames(kFadeFrames + 1);
    Button& control = Btn("BtnMenuControl");
    const SpriteId before = control.sprite_index;
    const int saves = log.CountPrefix("save op=SaveOptions");
    ASSERT_TRUE(control.Press());
    // The button shrinks at the press itself, while the type waits for the eighth frame.
    EXPECT_DOUBLE_EQ(control.image_xscale, 0.9);
    game.Frames(7);
    EXPECT_EQ(game->g.g_GameControllerType, c.before) << "not before the feedback ends";
    EXPECT_EQ(control.sprite_index, before);
    game.Frames(1);
    EXPECT_EQ(game->g.g_GameControllerType, 1 - c.before);
    EXPECT_EQ(control.sprite_index, game->Sprite(c.picture));
    // Type 1 reads message 9 and type 0 message 8. In the first case 0 turns to 1, and message 9
    // gives "Slide Control".
    EXPECT_EQ(Message(game->g, game->g.g_GameControllerType ? 9 : 8), c.caption);
    EXPECT_EQ(log.CountPrefix("save op=SaveOptions"), saves + 1);
  }
}

TEST_F(MainMenuTest, TheWebSiteOpensOncePerVisit) {
  const std::string opened = std::string("link url=") + settings::kWebSite;
  game.Frames(59);
  EXPECT_FALSE(Btn("BtnWebsite").Press()) << "not yet shown";
  game.Frames(1);
  EXPECT_TRUE(Btn("BtnWebsite").visible) << "a second after the scene began";
  // 60 + 19 = 79: the frame in which the button appears is already the first of its 20 fading
  // frames.
  game.Frames(19);
  EXPECT_DOUBLE_EQ(Btn("BtnWebsite").image_alpha, 1) << "faded in over 20 frames";
  ASSERT_TRUE(Btn("BtnWebsite").Press());
  game.Frames(8);
  EXPECT_EQ(log.Count(opened), 1);
  EXPECT_FALSE(Btn("BtnWebsite").Press());
  // Well past the 8 frames of feedback, so a refused press that still opened the link late would
  // show up in the count.
  game.Frames(30);
  EXPECT_EQ(log.Count(opened), 1);

  game->GotoScene(SCENE_MainMenu);
  // One frame for the scene change, then 60 until the button appears and 20 for its fade.
  game.Frames(1 + 80);
  ASSERT_TRUE(Btn("BtnWebsite").Press());
  game.Frames(8);
  EXPECT_EQ(log.Count(opened), 2) << "again on the next visit";
}

struct LinkCase {
  OsKind os;
  const char* button;
  std::string url;  // "" opens nothing
};

TEST_F(MainMenuTest, EachLinkButtonOpensItsSettingAndCanBeUsedAgain) {
  const LinkCase cases[] = {
      {OsKind::Windows, "BtnRate", settings::kStoreWeb},
      {OsKind::Linux, "BtnRate", settings::kStoreWeb},
      {OsKind::Android, "BtnRate", settings::kStoreAndroid},
      {OsKind::IOS, "BtnRate", settings::kStoreIOS},
      {OsKind::MacOS, "BtnRate", settings::kStoreMacOS},
      {OsKind::Tizen, "BtnRate", ""},
      {OsKind::Linux, "BtnFollowFB", settings::kFacebookPage},
      {OsKind::Linux, "BtnFollowTW", "https://twitter.com/intent/follow?user_id=1000000003"},
  };
  game.Frames(kFadeFrames);
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(std::string(OsName(c.os)) + " " + c.button);
    // The system changes while the menu stays open, so the link has to be chosen when the button
    // is used and not when the scene is entered.
    game.platform.system.SetOs(c.os);
    const int links = log.CountPrefix("link ");
    // Windows and Linux share one store address, so the count before the press tells the second
    // opening from the first.
    const int these = log.Count("link url=" + c.url);
    // The press is accepted even where there is no link to open, as on Tizen.
    ASSERT_TRUE(Btn(c.button).Press());
    game.Frames(8);
    if (c.url.empty()) {
      EXPECT_EQ(log.CountPrefix("link "), links);
    } else {
      EXPECT_EQ(log.Count("link url=" + c.url), these + 1);
      EXPECT_EQ(game->system().OpenedUrls().back(), c.url);
    }
  }
}

TEST(LinksTest, PercentEncodingKeepsOnlyTheUnreservedBytes) {
  EXPECT_EQ(PercentEncode("1000000003"), "1000000003");
  EXPECT_EQ(PercentEncode("a b/c?d=e&f"), "a%20b%2Fc%3Fd%3De%26f");
  EXPECT_EQ(PercentEncode("A-z.0_9~"), "A-z.0_9~");
  // Encoding goes byte by byte: one accented letter in UTF-8 is two bytes and becomes two escapes,
  // with capital hex digits.
  EXPECT_EQ(PercentEncode("\xC3\xA9"), "%C3%A9");
}

struct LeaderboardCase {
  OsKind os;
  bool present;
  int frame;
};

TEST_F(MainMenuTest, TheLeaderboardButtonStandsOnPhonesOnly) {
  const LeaderboardCase cases[] = {{OsKind::Windows, false, 0},
                                   {OsKind::MacOS, false, 0},
                                   {OsKind::Linux, false, 0},
                                   {OsKind::Android, true, 0},
                                   {OsKind::IOS, true, 2}};
  for (const LeaderboardCase& c : cases) {
    SCOPED_TRACE(OsName(c.os));
    game.platform.system.SetOs(c.os);
    // The system must be set before this, since entering the scene decides whether the button
    // exists and which picture it has.
    game->GotoScene(SCENE_MainMenu);
    game.Frames(1);
    Button* board = FindButton(*game, "BtnLeaderboard");
    ASSERT_EQ(board != nullptr, c.present);
    if (!board) continue;
    EXPECT_EQ(board->image_index, c.frame);
    EXPECT_EQ(board->y, 1050) << "waits below the screen";
  }
}

TEST_F(MainMenuTest, TheLeaderboardShowsTheServiceAndCanBePressedAgain) {
  game.platform.system.SetOs(OsKind::Android);
  game->GotoScene(SCENE_MainMenu);
  game.Frames(1 + kOpened);
  // Kept as a reference, so the calls made after the press appear in it.
  const auto& calls = game->services().game.Calls();
  ASSERT_TRUE(Btn("BtnLeaderboard").Press());
  game.Frames(8);
  ASSERT_GE(calls.size(), 1u);
  // The press logs in first and then shows the boards, so one press accounts for both the first
  // and the last call.
  EXPECT_EQ(calls.front(), "login") << "not logged in yet";
  EXPECT_EQ(calls.back(), "show_leaderboards");
  EXPECT_TRUE(Btn("BtnLeaderboard").Press());
}

TEST_F(MainMenuTest, TheServiceButtonFadesInWhereThereIsAServiceAndWaitsForNothing) {
  struct Case {
    OsKind os;
    // The system alone does not decide: Android has the button in the "Default" configuration and
    // lacks it in "Amazon".
    const char* config;
    bool present;
    int frame;
  } cases[] = {{OsKind::Windows, "Default", false, 0}, {OsKind::Linux, "Default", false, 0},
               {OsKind::Android, "Amazon", false, 0},  {OsKind::Android, "Default", true, 0},
               {OsKind::IOS, "Default", true, 2},      {OsKind::MacOS, "Default", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(OsName(c.os)) + " " + c.config);
    game.platform.system.SetOs(c.os);
    game.platform.system.SetConfig(c.config);
    game->GotoScene(SCENE_MainMenu);
    game.Frames(1);
    Button* service = FindButton(*game, "BtnLeaderBoardService");
    ASSERT_EQ(service != nullptr, c.present);
    if (!service) continue;
    EXPECT_FALSE(service->visible) << "shown after a second";
    EXPECT_EQ(service->image_index, c.frame);
    game.Frames(1 + kOpened);
    ASSERT_TRUE(service->visible);
    // A box open over the menu does not hold it.
    game->world.Create<MessageBox>(0, 0);
    // The calls pile up over the cases, so the last one could be left from an earlier case; the
    // growing count shows that this press made its own.
    const std::size_t before = game->services().game.Calls().size();
    ASSERT_TRUE(service->Press());
    game.Frames(8);
    EXPECT_EQ(service->image_index, c.frame);
    EXPECT_EQ(game->services().game.Calls().back(), "show_leaderboards");
    EXPECT_GT(game->services().game.Calls().size(), before);
    EXPECT_TRUE(service->Press()) << "it can be pressed again";
    // Closes the box opened for this case, so the next one does not start with it.
    MessageBoxDestroy(*game);
  }
}

}  // namespace
}  // namespace nubo
