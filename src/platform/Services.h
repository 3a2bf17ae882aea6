// Outside services. The text-input dialog is, on the desktop, an overlay of our own that the
// player types into while the game runs on below it; it answers later with a
// confirmed-or-cancelled flag and the text. The
// game service (leaderboards) and the advertising service are stand-ins whose answers are
// settings and whose calls are kept, so that tests see what the game asked for.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

  // The game's own pictures for the dialog: its question box, the box's OK and Cancel and the
  // field the text stands in. Without them the dialog draws a plain panel of rectangles.
  struct Look {
    SpriteId box = kNoSprite, ok = kNoSprite, cancel = kNoSprite, field = kNoSprite;
    FontId title = -1;  // the prompt's font; the entered text uses the font Draw is given
  };
  // Where the dialog's parts stand, in GUI units, for a GUI layer of w x h.
  struct Layout {
    double cx = 0, cy = 0;  // the box's centre
    double scale = 1;       // the box and its buttons, never enlarged
    double top = 0, boxW = 0, boxH = 0;
    double fieldY = 0, fieldHalfW = 0, fieldHalfH = 0;       // the text's field: middle, half size
    double okX = 0, cancelX = 0, buttonsY = 0, buttonR = 0;  // round buttons: centre, radius
  };

  // Length limits count characters (code points), never bytes.
  static constexpr std::size_t kMaxLength = 64;

  // Opens the dialog; the default text starts selected, so typing replaces it. Returns the
  // request's identifier, which its answer carries.
  int Open(const std::string& prompt, const std::string& defaultText,
           std::size_t maxLength = kMaxLength);
  bool IsOpen() const { return open_; }
  // The identifier of the request the open dialog answers; 0 when closed.
  int OpenRequest() const { return open_ ? request_ : 0; }
  // Closes the dialog without an answer: its asker has gone.
  void Close() {
    open_ = false;
    composition_.clear();
  }
  // Feeds this frame's events in order: typed text, an input method's composition, Backspace
  // or Delete (one character), Ctrl+V (the clipboard), Return or a pad's A confirms, Escape or
  // a pad's B cancels. While a composition is under way those keys belong to the input method.
  // A left press on OK confirms and one on Cancel cancels; `toGuiX`, `toGuiY` turn the
  // pointer's field units into the GUI layer's, whose size is `guiW` x `guiH`.
  void Update(const Input& input, double toGuiX = 1, double toGuiY = 1, double guiW = 640,
              double guiH = 960);
  void SetLook(const Graphics& graphics, const Look& look);
  bool HasLook() const { return look_.box != kNoSprite; }
  Layout LayoutFor(double guiW, double guiH) const;
  // The answer once the dialog has closed; taken once.
  std::optional<Answer> TakeAnswer();
  void Draw(Graphics& graphics, FontId font) const;
  const std::string& Text() const { return text_; }
  const std::string& Prompt() const { return prompt_; }
  // The input method's text not yet committed; shown at the caret, never part of the answer.
  const std::string& Composition() const { return composition_; }
  bool Selected() const { return selected_; }
  // What Ctrl+V pastes where no system clipboard is handed in as typed text (headless runs).
  void SetClipboardText(std::string text) { clipboard_ = std::move(text); }

 private:
  void Insert(std::string_view typed);

  bool open_ = false;
  bool selected_ = false;
  int request_ = 0;
  std::size_t maxLength_ = kMaxLength;
  long frames_ = 0;  // frames open, for the caret's blink
  std::string prompt_, text_, composition_, clipboard_;
  std::optional<Answer> answer_;
  Look look_;
  double boxW_ = 0, boxH_ = 0, buttonW_ = 0, fieldW_ = 0, fieldH_ = 0;  // the look's pictures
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
