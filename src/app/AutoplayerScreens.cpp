#include "app/AutoplayerScreens.h"

#include <iterator>

#include "core/Button.h"
#include "core/FadeOut.h"
#include "core/Game.h"
#include "rewards/DailyReward.h"
#include "rewards/DailyRewardBlock1.h"
#include "rewards/DailyRewardBlock2.h"
#include "rewards/DailyRewardBlock3.h"
#include "text/MessageBox.h"
#include "text/MessageBoxCancel.h"

namespace nubo::autoplay {

void Screens::EnterScene(int scene) {
  sceneFrames_ = 0;
  tapped_ = false;
  still_ = {};
  if (scene != SCENE_MainMenu) return;
  // First a look at the information and the credits, so that even a short demo shows every
  // screen; then mostly straight back into a game, now and then a turn through the rest of the
  // menu.
  static const std::vector<std::vector<const char*>> kRoutes = {
      {"BtnOptions", "BtnInfo"},
      {"BtnOptions", "BtnZKW"},
      {"BtnMenuPlay"},
      {"BtnMenuPlay"},
      {"BtnMenuPlay"},
      {"BtnOptions", "BtnMusicOnOff", "BtnMusicOnOff", "BtnMenuControl", "BtnMenuControl", "Back",
       "BtnMenuPlay"},
      {"BtnHighScore"},
  };
  route_ = kRoutes[menuVisits_++ % kRoutes.size()];
  routeStep_ = 0;
  stepFrames_ = 0;
}

void Screens::Step(const Game& game, Hands& hands, std::vector<InputEvent>& out) {
  ++sceneFrames_;
  // Every press lasts one frame.
  hands.Release(out);
  if (hands.LetGoOfKey(out)) return;
  if (FadeInProgress(game)) return;
  const TextDialog& dialog = game.services().dialog;
  if (dialog.IsOpen()) {
    // A score earned a place: a moment to think, then a name, in any script.
    if (sceneFrames_ % 60 != 30) return;
    static const char* const kNames[] = {"Ada", "Zoë", "Łucja", "Ярослав", "春花", "Nubo fan"};
    hands.Type(out, kNames[names_++ % std::size(kNames)]);
    hands.PressKey(out, Key::Return);
    sceneFrames_ = 0;  // and a look at the table before tapping on
    return;
  }
  switch (game.Scene()) {
    case SCENE_MainMenu:
      WalkMenu(game, hands, out);
      return;
    case SCENE_Flags:
      if (sceneFrames_ > 60 && !tapped_) tapped_ = PressButton(game, "Next", hands, out);
      return;
    case SCENE_Credits:
    case SCENE_Info:
    case SCENE_GameOver:
    case SCENE_HighScore:
      // Read the screen a while, then tap on.
      if (!tapped_ && sceneFrames_ > 150) {
        hands.Tap(out, 320, 480);
        tapped_ = true;
      }
      return;
    default:
      return;
  }
}

void Screens::WalkMenu(const Game& game, Hands& hands, std::vector<InputEvent>& out) {
  if (ClearMenuPopUps(game, hands, out)) return;
  if (routeStep_ >= route_.size()) {
    // Still in the menu well after the route ended, say a step given up: back out of any page
    // of it and play, so that the demo never stands still.
    if (++stepFrames_ > 300) {
      const Entity* back = FindButton(game, "Back");
      route_ = back && back->visible ? std::vector<const char*>{"Back", "BtnMenuPlay"}
                                     : std::vector<const char*>{"BtnMenuPlay"};
      routeStep_ = 0;
      stepFrames_ = 0;
    }
    return;
  }
  // A button that never comes (or refuses) is given up after a while.
  if (++stepFrames_ > 900) {
    ++routeStep_;
    stepFrames_ = 0;
    return;
  }
  if (stepFrames_ > 30 && PressButton(game, route_[routeStep_], hands, out)) {
    ++routeStep_;
    stepFrames_ = 0;
  }
}

bool Screens::PressButton(const Game& game, const char* name, Hands& hands,
                          std::vector<InputEvent>& out) {
  return PressWhenStill(FindButton(game, name), hands, out);
}

bool Screens::PressWhenStill(const Entity* button, Hands& hands, std::vector<InputEvent>& out) {
  if (!button || !button->visible) return false;
  // A button is pressed as a person would: once it has come to rest on the screen.
  if (still_.e != button || still_.x != button->x || still_.y != button->y) {
    still_ = {button, button->x, button->y, 0};
    return false;
  }
  if (++still_.frames < 10) return false;
  if (button->x < 0 || button->x > 640 || button->y < 0 || button->y > 960) return false;
  hands.Tap(out, button->x, button->y);
  still_ = {};
  return true;
}

bool Screens::ClearMenuPopUps(const Game& game, Hands& hands, std::vector<InputEvent>& out) {
  if (MessageBoxOpen(game)) {
    // A question (to rate the game, to leave it): declined once its box has settled.
    PressWhenStill(game.world.Find<MessageBoxCancel>(), hands, out);
    return true;
  }
  if (!DailyRewardOpen(game)) {
    rewardPicked_ = false;
    return false;
  }
  // One block of the three, a different one each day; then the panel closes by itself.
  if (!rewardPicked_) {
    const Entity* blocks[] = {game.world.Find<DailyRewardBlock1>(),
                              game.world.Find<DailyRewardBlock2>(),
                              game.world.Find<DailyRewardBlock3>()};
    rewardPicked_ = PressWhenStill(blocks[menuVisits_ % 3], hands, out);
  }
  stepFrames_ = 0;
  return true;
}

}  // namespace nubo::autoplay
