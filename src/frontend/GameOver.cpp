#include "frontend/GameOver.h"

#include <string>

#include "audio/MusicManager.h"
#include "core/FadeOut.h"
#include "core/Game.h"
#include "frontend/HighScore.h"
#include "frontend/SaveNotice.h"
#include "persistence/HighScoreRanking.h"
#include "rewards/Adverts.h"
#include "text/TextStyle.h"

namespace nubo {
namespace {

constexpr double kPictureY = 400;
constexpr double kScoreY = 640;
constexpr TextStyle kScoreStyle{"font1", HAlign::Centre, VAlign::Middle, kWhite, kBlack, 2, 2};

}  // namespace

int HighScoreShowInsertFor(Game& game, long long score) {
  return score >= HighScoreRanking::Of(game).Score(HighScoreRanking::kPlaces) ? 1 : 2;
}

void GameOver::Create() {
  Globals& g = this->g();
  // The tune plays once, in place of whatever track was remembered.
  MusicManager(*game, kTrackGameOver, 0, kMusicUnlessPlaying);
  g.g_HighScoreShowInsert = HighScoreShowInsertFor(*game, g.g_Score);
  time_limit = 10 * game->FrameRate();
  g.g_LatestScore = g.g_Score;
  // The advert control starts the advertising service; the game does not wait for the advert.
  RequestInterstitial(*game);
  // A save that failed during play is told here, where the player learns what the game kept.
  ShowSaveTrouble(*game);
}

void GameOver::Step() {
  const bool tapped = game->input().AnyPointerPressed() && !FadeInProgress(*game);
  if (!leaving_ && (tapped || time_limit <= 0)) {
    leaving_ = true;
    RequestSceneChange(*game, SCENE_HighScore);
  }
  --time_limit;
}

void GameOver::ProgramEnd() {
  // Nothing a player earned is dropped: the name the entry would have proposed goes in.
  if (g().g_HighScoreShowInsert == 1) EnterHighScore(*game, g().g_DefaultHSName);
}

void GameOver::Draw() {
  Graphics& gfx = game->graphics();
  const double cx = gfx.ViewWidth() / 2.0;
  gfx.DrawSprite(game->Sprite("spr_GameOver"), 0, cx, kPictureY);
  DrawText(*game, cx, kScoreY, std::to_string(g().g_LatestScore), kScoreStyle);
}

}  // namespace nubo
