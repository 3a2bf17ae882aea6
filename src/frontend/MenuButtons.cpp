/*
 * Describes the buttons of the menu and language screens as one table, in which a row joins a
 * name, picture, refusal mask and look to hook functions. The hooks keep no state: they act on the
 * Button they are given, reach others by name through FindButton, and share settings through the
 * globals. The main and options pages swap by sliding, and the end of one button's slide brings in
 * the other page. `status` and `pressed` decide through the refusal masks whether a button can be
 * used again, so what a hook leaves in them matters as much as its action.
 */
#include "frontend/MenuButtons.h"

#include <array>

#include "audio/MusicManager.h"
#include "audio/Sfx.h"
#include "audio/SoundSwitches.h"
#include "core/FadeOut.h"
#include "core/Game.h"
#include "core/KindRegistry.h"
#include "core/Startup.h"
#include "frontend/Cursor.h"
#include "frontend/DisplayScaling.h"
#include "frontend/Links.h"
#include "frontend/Settings.h"
#include "pause/ButtonMusicOnOff.h"
#include "pause/ButtonSfxOnOff.h"
#include "persistence/Leaderboards.h"
#include "persistence/SaveFile.h"
#include "rewards/StorePage.h"
#include "text/Messages.h"
#include "text/TextStyle.h"

namespace nubo {
namespace {

// Refusals, as the buttons share them.
constexpr unsigned kPageRefusal = kRefuseMessageBox | kRefuseDailyReward | kRefuseFade |
                                  kRefuseInvisible | kRefusePressed | kRefuseStatus;
// This is kPageRefusal without kRefuseStatus. `pressed`, not `status`, holds off a second press
// here, so an action that may be repeated within a visit has to clear `pressed`.
constexpr unsigned kOnceRefusal =
    kRefuseMessageBox | kRefuseDailyReward | kRefuseFade | kRefuseInvisible | kRefusePressed;
// kRefusePressed is left out on purpose of use: the switch hooks never clear `pressed`, yet a
// switch must work any number of times in a visit.
constexpr unsigned kSwitchRefusal =
    kRefuseMessageBox | kRefuseDailyReward | kRefuseFade | kRefuseInvisible | kRefuseSliding;
// OptionsPageOut does not clear `pressed` either, so with kRefusePressed in this mask Back would
// work only once.
constexpr unsigned kBackRefusal = kRefuseMessageBox | kRefuseFade | kRefuseSliding;
// The social links wait for nothing but a message box.
constexpr unsigned kFollowRefusal = kRefuseMessageBox | kRefuseInvisible | kRefusePressed;
// No pressed mark is needed: the fade that NextPressed asks for refuses the next press.
constexpr unsigned kNextRefusal = kRefuseMessageBox | kRefuseFade;

// Pressed looks.
constexpr ButtonLook kFrameOneLook{.pressedFrame = 1, .normalFrame = 0};
constexpr ButtonLook kFrameZeroLook{.pressedFrame = 0, .normalFrame = 0};
constexpr ButtonLook kSmallLook{
    .pressedScale = 0.6, .pressedFrame = 4, .normalScale = 0.75, .normalFrame = 0};
constexpr ButtonLook kControlLook{.pressedScale = 0.9};
constexpr ButtonLook kNextLook{
    .pressedScale = 0.85, .pressedFrame = 1, .pressedAlpha = 0.5, .normalFrame = 0};

// The pages, with each button's delay in seconds.
struct PageSlot {
  const char* name;
  double delay;
};
// The delays serve both directions: Play moves at once, Options after 0.2 s, the high scores after
// 0.4 s. Names must match those in kRows, because a name that finds no button is skipped silently.
// BtnOptions has to stay in this list, since the end of its slide is what brings in the options
// page.
constexpr std::array<PageSlot, 4> kMainPage{{
    {"BtnMenuPlay", 0},
    {"BtnOptions", 0.2},
    {"BtnHighScore", 0.4},
    {"BtnLeaderboard", 0},
}};
constexpr std::array<const char*, 9> kOptionsPage{"BtnZKW",        "BtnFollowFB", "BtnFollowTW",
                                                  "BtnMusicOnOff", "BtnSfxOnOff", "BtnMenuControl",
                                                  "BtnRate",       "BtnInfo",     "Back"};

// Shuts other main-page buttons as soon as one is pressed, so that two actions cannot overlap. It
// works through kRefuseStatus in kPageRefusal, and MainPageIn lifts it again.
void Disable(Game& game, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (Button* b = FindButton(game, name)) b->status = 3;
}

// Unlike MainPageIn, this resets neither `status` nor `pressed`. The actions of this page's
// buttons that refuse on `pressed` therefore clear it themselves.
void OptionsPageIn(Game& game) {
  for (const char* name : kOptionsPage)
    if (Button* b = FindButton(game, name)) b->SlideIn(0);
}

void MainPageIn(Game& game) {
  for (const PageSlot& slot : kMainPage) {
    Button* b = FindButton(game, slot.name);
    // LeaderboardShown destroys BtnLeaderboard on the desktops, so a listed name may have no
    // button.
    if (!b) continue;
    b->SlideIn(slot.delay);
    // Undoes the 3 left by Disable, MainPageOut and the actions, and the mark of the last press.
    // Without both resets the page would slide back in but refuse its buttons.
    b->status = 0;
    b->pressed = 0;
  }
}

// The main page goes; the options page follows once BtnOptions itself is out.
void MainPageOut(Button& options) {
  Game* game = options.game;
  for (const PageSlot& slot : kMainPage) {
    Button* b = FindButton(*game, slot.name);
    if (!b) continue;
    b->status = 3;
    // The callback hangs on BtnOptions alone and does not wait for BtnHighScore, which starts 0.2
    // s later. It runs after this function has returned, so it captures the Game pointer by value
    // and not the `options` reference.
    if (b == &options)
      b->SlideOut(slot.delay, [game] { OptionsPageIn(*game); });
    else
      b->SlideOut(slot.delay);
  }
}

// The options page goes; the main page follows once Back is out.
void OptionsPageOut(Button& back) {
  Game* game = back.game;
  back.SlideOut(0, [game] { MainPageIn(*game); });
  for (const char* name : kOptionsPage) {
    Button* b = FindButton(*game, name);
    // Back is in the list too, but is already sliding with its callback and must not be sent out a
    // second time.
    if (b && b != &back) b->SlideOut(0);
  }
}

// It has the signature of a hook, so rows that need only the sound use it directly as `press`,
// while other hooks call it as a helper.
void Ok(Button& b) {
  PlaySfx(*b.game, "snd_MenuOk");
}

// Main page.

void PlayPressed(Button& b) {
  Disable(*b.game, {"BtnOptions", "BtnHighScore"});
  RemoveMenuCursor(*b.game);
  Ok(b);
}

void Play(Button& b) {
  RequestSceneChange(*b.game, SCENE_PreGame, kBlack);
  GameResetPowers(*b.game);
  b.status = 3;
}

void OptionsPressed(Button& b) {
  Disable(*b.game, {"BtnMenuPlay", "BtnHighScore"});
  // The cursor walks the main page only, and is not made again in this visit.
  RemoveMenuCursor(*b.game);
  Ok(b);
}

void Options(Button& b) {
  MainPageOut(b);
  // MainPageOut has already set this through the page list. `pressed` is left standing until
  // MainPageIn clears it.
  b.status = 3;
}

void HighScorePressed(Button& b) {
  Disable(*b.game, {"BtnOptions", "BtnMenuPlay"});
  Ok(b);
}

void HighScore(Button& b) {
  // A value left from a finished game would change what the screen does on opening: 1 opens the
  // name dialog, and 2 goes straight back to the menu.
  b.g().g_HighScoreShowInsert = 0;  // the table only, no name to enter
  RequestSceneChange(*b.game, SCENE_HighScore);
  b.status = 3;
  b.pressed = 0;
}

void LeaderboardShown(Button& b) {
  const System& sys = b.game->system();
  // The phones' game services; the desktops have no leaderboard button.
  if (sys.IsDesktop()) {
    b.Destroy();
    return;
  }
  b.image_index = sys.Os() == OsKind::IOS ? 2 : 0;
}

void LeaderboardPressed(Button& b) {
  RemoveMenuCursor(*b.game);
  Ok(b);
}

void Leaderboard(Button& b) {
  LeaderboardButtonAction(*b.game);
  // Both are cleared so that the button can be pressed again in the same visit.
  b.status = 0;
  b.pressed = 0;
}

// Options page.

void SwitchMenuMusic(Button& b) {
  Ok(b);
  // The switch comes before the picture and the save, so that both follow the new setting.
  SwitchMusicOnOff(*b.game, kTrackMenu, kMusicUnlessPlaying);
  ShowMusicSwitch(b);
  SaveOptions(*b.game);
}

// Runs when the button is created and again after each switch, so the picture is chosen from the
// global in one place and the row's own picture is only a starting value.
void ShowControl(Button& b) {
  b.SetSprite(b.game->Sprite(b.g().g_GameControllerType == 0 ? "spr_BtnNormalControl"
                                                             : "spr_BtnSlideControl"));
  b.image_speed = 0;
}

void SwitchControl(Button& b) {
  Globals& gl = b.g();
  // Type 0 becomes 1, and anything else becomes 0. The hook is bound to `feedbackOver`, so the
  // picture changes after the press feedback and not under it.
  gl.g_GameControllerType = gl.g_GameControllerType == 0 ? 1 : 0;
  ControlChosenByPlayer(*b.game);
  ShowControl(b);
  SaveOptions(*b.game);
}

void DrawControlCaption(Button& b) {
  TextStyle caption{.font = "font_Menu",
                    .halign = HAlign::Centre,
                    .inner = kWhite,
                    .outline = Colour{29, 33, 64},
                    .radius = 2,
                    .copies = 4};
  caption.alpha = b.image_alpha;
  // The caption shrinks along with its button: at scale 1 it is drawn at 0.7, and at the pressed
  // scale of 0.9 at 0.6.
  caption.xscale = caption.yscale = b.image_xscale - 0.3;
  const Globals& gl = b.g();
  DrawText(*b.game, b.x, b.y + b.SpriteHeight() / 2, Message(gl, gl.g_GameControllerType ? 9 : 8),
           caption);
}

void Credits(Button& b) {
  RequestSceneChange(*b.game, SCENE_Credits);
  b.status = 0;
  b.pressed = 0;
}

void Info(Button& b) {
  RequestSceneChange(*b.game, SCENE_Info);
  b.status = 0;
  b.pressed = 0;
}

void Rate(Button& b) {
  // The same page an OK to the rating question opens.
  OpenStorePage(*b.game);
  b.status = 0;
  b.pressed = 0;
}

void FollowFacebook(Button& b) {
  b.game->system().OpenUrl(settings::kFacebookPage);
  // This 3 does not block another visit to the page, because kFollowRefusal does not test
  // `status`; clearing `pressed` is what frees the button.
  b.status = 3;
  b.pressed = 0;
}

void FollowTwitter(Button& b) {
  b.game->system().OpenUrl(TwitterFollowLink());
  b.status = 3;
  b.pressed = 0;
}

void BackPressed(Button& b) {
  PlaySfx(*b.game, "snd_MenuBack");
}

void BackByKey(Button& b) {
  // Wherever Back stands: on the main page it only brings back the page already there. Its own
  // refusals (a box, a fade, its own slide) still hold.
  if (b.g().g_KeyB) b.Press();
}

// The small buttons in the corners.

void WebSite(Button& b) {
  b.game->system().OpenUrl(settings::kWebSite);
  // `pressed` stays: the site opens once a visit.
  b.status = 3;
}

void ToggleFullScreen(Button& b) {
  GameToggleFullScreen(*b.game);
  b.status = 3;
  // Cleared, unlike in WebSite, so the player can switch back and forth within one visit.
  b.pressed = 0;
}

// The game service's own button: absent where there is no such service to show.
int ServiceFrame(const System& sys) {
  return sys.Os() == OsKind::IOS ? 2 : 0;
}

void LeaderboardServiceShown(Button& b) {
  const System& sys = b.game->system();
  if (sys.IsWindowsLike() || sys.Config() == "Amazon") {
    // Return right after Destroy, so that nothing more is set on a button that is going away.
    b.Destroy();
    return;
  }
  b.image_index = ServiceFrame(sys);
}

void LeaderboardService(Button& b) {
  // The press look shows frame 4 and its row names no normal frame, so the resting frame, 2 on iOS
  // and 0 elsewhere, is put back here.
  b.image_index = ServiceFrame(b.game->system());
  LeaderboardServiceButtonAction(*b.game);
  b.status = 0;
  b.pressed = 0;
}

// The language screen.

void NextPressed(Button& b) {
  Game& game = *b.game;
  PlaySfx(game, "snd_MenuOk");
  RequestSceneChange(game, SCENE_MainMenu);
  // The language itself is not stored: every start begins with the system's.
  SaveOptions(game);
  SaveMoney(game);
}

// Going through Press puts the key under the same refusals as a touch. Only Start is read here;
// the A flag on this screen belongs to the flags.
void NextByKey(Button& b) {
  if (b.g().g_KeyStart) b.Press();
}

// Fields a row leaves out keep ButtonRow's defaults. The main page's `slideIn` values 1.0, 1.2 and
// 1.4 keep the 0.2 s stagger of kMainPage, while the options rows give none, since OptionsPageIn
// brings them in. Renaming a row means renaming it in the page lists and the Disable calls as
// well.
constexpr std::array kRows{
    // Main page.
    ButtonRow{.name = "BtnMenuPlay",
              .picture = "spr_BtnMenuPlay",
              .refuse = kPageRefusal,
              .look = kFrameOneLook,
              .out = ButtonOut::Left,
              .slideIn = 1.0,
              .showAfter = 1.0,
              .statusLimit = 1,
              .press = PlayPressed,
              .act = Play},
    ButtonRow{.name = "BtnOptions",
              .picture = "spr_BtnOptions",
              .refuse = kPageRefusal,
              .look = kFrameOneLook,
              .out = ButtonOut::Left,
              .slideIn = 1.2,
              .press = OptionsPressed,
              .act = Options},
    ButtonRow{.name = "BtnHighScore",
              .picture = "spr_BtnHighScore",
              .refuse = kPageRefusal,
              .look = kFrameOneLook,
              .out = ButtonOut::Left,
              .slideIn = 1.4,
              .press = HighScorePressed,
              .act = HighScore},
    ButtonRow{.name = "BtnLeaderboard",
              .picture = "spr_BtnLeaderboard",
              .refuse = kPageRefusal,
              .out = ButtonOut::FarBelow,
              .slideIn = 1.0,
              .create = LeaderboardShown,
              .press = LeaderboardPressed,
              .act = Leaderboard},
    // Options page.
    ButtonRow{.name = "BtnMusicOnOff",
              .picture = "spr_BtnMusicOnOff",
              .refuse = kSwitchRefusal,
              .out = ButtonOut::Below,
              .create = ShowMusicSwitch,
              .press = SwitchMenuMusic},
    ButtonRow{.name = "BtnSfxOnOff",
              .picture = "spr_BtnSfxOnOff",
              .refuse = kSwitchRefusal,
              .out = ButtonOut::Below,
              .create = ShowSoundSwitch,
              .press = SwitchSounds},
    ButtonRow{.name = "BtnMenuControl",
              .picture = "spr_BtnNormalControl",
              .refuse = kSwitchRefusal,
              .look = kControlLook,
              .out = ButtonOut::Below,
              .create = ShowControl,
              .press = Ok,
              .feedbackOver = SwitchControl,
              .draw = DrawControlCaption},
    ButtonRow{.name = "BtnZKW",
              .picture = "spr_BtnZKW",
              .refuse = kOnceRefusal,
              .look = kFrameZeroLook,
              .out = ButtonOut::Below,
              .press = Ok,
              .act = Credits},
    ButtonRow{.name = "BtnInfo",
              .picture = "spr_BtnInfo",
              .refuse = kOnceRefusal,
              .look = kFrameZeroLook,
              .out = ButtonOut::Below,
              .press = Ok,
              .act = Info},
    ButtonRow{.name = "BtnRate",
              .picture = "spr_BtnRate",
              .refuse = kOnceRefusal,
              .look = kFrameZeroLook,
              .out = ButtonOut::Below,
              .press = Ok,
              .act = Rate},
    ButtonRow{.name = "BtnFollowFB",
              .picture = "spr_BtnFollowFB",
              .refuse = kFollowRefusal,
              .look = kFrameZeroLook,
              .out = ButtonOut::Below,
              .press = Ok,
              .act = FollowFacebook},
    ButtonRow{.name = "BtnFollowTW",
              .picture = "spr_BtnFollowTW",
              .refuse = kFollowRefusal,
              .look = kFrameZeroLook,
              .out = ButtonOut::Below,
              .press = Ok,
              .act = FollowTwitter},
    ButtonRow{.name = "Back",
              .picture = "spr_BtnBack",
              .refuse = kBackRefusal,
              .look = kFrameZeroLook,
              .out = ButtonOut::Below,
              .press = BackPressed,
              .feedbackOver = OptionsPageOut,
              .step = BackByKey},
    // Both pages, in the corners.
    ButtonRow{.name = "BtnWebsite",
              .picture = "spr_BtnWebsite",
              .refuse = kOnceRefusal,
              .look = kSmallLook,
              .showAfter = 1.0,
              .hidden = true,
              .press = Ok,
              .act = WebSite},
    ButtonRow{.name = "FullScreen",
              .picture = "spr_BtnFullScreen",
              .refuse = kOnceRefusal,
              .look = kSmallLook,
              .showAfter = 1.0,
              .hidden = true,
              .press = Ok,
              .act = ToggleFullScreen},
    // It waits for nothing but being shown: no box, panel or fade holds it.
    ButtonRow{.name = "BtnLeaderBoardService",
              .picture = "spr_BtnLeaderBoardService",
              .refuse = kRefuseInvisible,
              .look = {.pressedScale = 0.6, .pressedFrame = 4, .normalScale = 0.75},
              .showAfter = 1.0,
              .hidden = true,
              .create = LeaderboardServiceShown,
              .press = Ok,
              .feedbackOver = LeaderboardService},
    // The language screen.
    ButtonRow{.name = "Next",
              .picture = "spr_BtnNext",
              .refuse = kNextRefusal,
              .look = kNextLook,
              .press = NextPressed,
              .step = NextByKey},
};

}  // namespace

std::span<const ButtonRow> MenuButtonRows() {
  // The span points into a constant with static storage, so it stays valid for the whole run.
  return kRows;
}

void RegisterMenuButtons(KindRegistry& registry) {
  AddButtons(registry, kRows);
}

}  // namespace nubo
