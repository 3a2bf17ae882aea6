// Outside services. The text-input dialog is, on the desktop, an overlay of our own that the
// player types into; it answers later with a confirmed-or-cancelled flag and the text. The
// game service (leaderboards) and the advertising service are stand-ins whose answers are
// settings and whose calls are kept, so that tests see what the game asked for.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Input.h"

namespace nubo {

class TextDialog {
 public:
  struct Answer {
    int request = 0;
    bool confirmed = false;
    std::string text;
  };

  // Opens the dialog; the default text starts selected, so typing replaces it.
  int Open(const std::string& prompt, const std::string& defaultText);
  bool IsOpen() const { return open_; }
  // Feeds this frame's typing: text events, Backspace, Return confirms, Escape cancels.
  void Update(const Input& input);
  // The answer once the dialog has closed; taken once.
  std::optional<Answer> TakeAnswer();
  void Draw(Graphics& graphics, FontId font) const;
  const std::string& Text() const { return text_; }
  const std::string& Prompt() const { return prompt_; }
  static constexpr std::size_t kMaxBytes = 64;

 private:
  bool open_ = false;
  bool selected_ = false;
  int request_ = 0;
  std::string prompt_, text_;
  std::optional<Answer> answer_;
};

struct ServiceSettings {
  bool gameServiceAvailable = false;
  bool gameServiceLoggedIn = false;
  bool gameServicePostsFail = false;  // every post is answered with a failure
  bool advertsAvailable = true;
};

// The stand-in game service. Like the real ones it answers a post later, on the frame loop:
// `Update` (run by the game at the start of each frame) gives the answers to the posts asked
// for before it, success unless the settings make posts fail. A log-in always succeeds, and the
// player counts as logged in from the next `Update` on.
class GameService {
 public:
  // Told whether the score reached the leaderboard.
  using PostAnswer = std::function<void(bool posted)>;

  explicit GameService(const ServiceSettings& s) : settings_(s) {}
  bool Available() const { return settings_.gameServiceAvailable; }
  bool LoggedIn() const { return settings_.gameServiceLoggedIn || loggedIn_; }
  void LogIn();
  void PostScore(const std::string& board, long long score, PostAnswer answer = {});
  void ShowLeaderboards();
  // Completes the log-in asked for and answers the posts asked for since the last call.
  void Update();
  // Forgets the answers not given yet: whoever waited for them is gone.
  void DropAnswers() { waiting_.clear(); }
  const std::vector<std::string>& Calls() const { return calls_; }

 private:
  const ServiceSettings& settings_;
  bool logInAsked_ = false;
  bool loggedIn_ = false;
  std::vector<PostAnswer> waiting_;
  std::vector<std::string> calls_;
};

class AdService {
 public:
  explicit AdService(const ServiceSettings& s) : settings_(s) {}
  void Start(const std::string& publisherId, int mode);
  bool Started() const { return started_; }
  void ShowInterstitial();
  void Resume();
  bool Available() const { return settings_.advertsAvailable; }
  const std::vector<std::string>& Calls() const { return calls_; }

 private:
  const ServiceSettings& settings_;
  bool started_ = false;
  std::vector<std::string> calls_;
};

struct Services {
  ServiceSettings settings;
  TextDialog dialog;
  GameService game{settings};
  AdService adverts{settings};
};

}  // namespace nubo
