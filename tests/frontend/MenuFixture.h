// A headless game entering a menu scene through start-up, as the program does, with every game
// event kept as one line of text ("button name=Back", "save op=SaveOptions written=0").
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "WholeGame.h"
#include "core/Button.h"
#include "core/Game.h"
#include "core/Trace.h"

namespace nubo::test {

class EventLog : public GameEventListener {
 public:
  void GameEvent(const Game&, std::string_view event,
                 std::initializer_list<TraceField> fields) override {
    std::string line(event);
    for (const TraceField& f : fields) {
      line += ' ';
      line += f.key;
      line += '=';
      std::visit(
          [&](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
              line += v;
            else
              line += JsonNumber(static_cast<double>(v));
          },
          f.value);
    }
    lines.push_back(line);
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  // Lines starting with `prefix`.
  int CountPrefix(const std::string& prefix) const {
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
  std::vector<std::string> lines;
};

class MenuScene : public ::testing::Test {
 protected:
  static constexpr int kFadeFrames = 34;

  void SetUp() override {
    game->listener = &log;
    game.platform.system.SetOs(OsKind::Linux);
  }
  void Enter(int scene) {
    game->firstScene = scene;
    game->Start(SCENE_Init);
  }
  Button& Btn(const char* name) {
    Button* b = FindButton(*game, name);
    // A missing button ends the test: it reports the exception with this text.
    if (!b) throw std::runtime_error(std::string("no button ") + name);
    return *b;
  }
  // A touch on the point, in one frame.
  void Touch(double x, double y) { game->RunFrame({PointerDown(x, y)}); }
  void Touch(const Button& b) { Touch(b.x, b.y); }

  // The log outlives the game: the game still raises events while its last scene ends.
  EventLog log;
  WholeGame game;
};

}  // namespace nubo::test
