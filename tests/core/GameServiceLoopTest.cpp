// The game service's answers on the game's frame loop: they come in the frame after the request,
// and never to a game that is gone.
#include <gtest/gtest.h>

#include <memory>

#include "GameFixture.h"

namespace nubo {
namespace {

TEST(GameServiceLoop, AnswersComeInTheNextFrameAndNeverToAGameThatIsGone) {
  test::HeadlessGame game(false, std::make_unique<test::NoScenes>());
  GameService& service = game.platform.services.game;
  long answeredIn = -1;
  service.PostScore("board", 100, [&](bool) { answeredIn = game->Frame(); });
  const long next = game->Frame();
  EXPECT_EQ(answeredIn, -1);
  game.Frames(1);
  EXPECT_EQ(answeredIn, next);

  // A restart builds a new game on the same platform while a post still waits.
  bool heard = false;
  service.PostScore("board", 200, [&](bool) { heard = true; });
  game.game.reset();
  game.game = std::make_unique<Game>(game.platform, std::make_unique<test::NoScenes>());
  game.Frames(3);
  EXPECT_FALSE(heard);
}

}  // namespace
}  // namespace nubo
