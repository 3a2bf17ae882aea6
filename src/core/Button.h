// Button: what every button of every screen shares. A button is a row of a table (its name,
// picture, where it waits off screen, when it refuses a press, its pressed look and its
// actions) made into an entity; scene layouts name it by the row's name.
//
// A press (a touch or click on it, or the menu cursor running Press) is refused for the
// reasons of the row's mask. An accepted press shows the pressed look at once and runs the
// row's press action; 8 frames later the normal look returns and the row's feedback action
// runs. A button with an act then walks its status: 1 (feedback over), 2 on the next step,
// which performs the act in that same step; the act leaves status 3 (done) or 0 (again).
// Status -1 waits; at 0 a hidden button that is not yet opaque fades in by 0.05 a frame.
//
// Buttons slide between their home (where the layout puts them) and their out position over
// 0.8 seconds, easing out on the way in and in on the way out, after a delay; a call for the
// end of a slide is taken off the tween before it runs, so the same tween can slide again.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "core/Entity.h"
#include "core/Tween.h"

namespace nubo {

class KindRegistry;

// Why a button refuses a press; a row's mask is the set of reasons that hold for it.
enum ButtonRefusal : unsigned {
  kRefuseMessageBox = 1u << 0,   // MB: a message box is open
  kRefuseDailyReward = 1u << 1,  // DR: the daily reward panel is open
  kRefuseFade = 1u << 2,         // F: a fade is in progress
  kRefuseInvisible = 1u << 3,    // V: the button is not visible
  kRefusePressed = 1u << 4,      // P: it is already pressed
  kRefuseStatus = 1u << 5,       // S: its status is above the row's limit
  kRefuseSliding = 1u << 6,      // T: its own slide is playing
};

// The panels that hold every button still while they are open. They live above core; the
// composition root hands in the answers (Game::Provide), and a game without them has none open.
class ButtonPanels {
 public:
  virtual ~ButtonPanels() = default;
  virtual bool MessageBoxOpen(const Game& game) const = 0;
  virtual bool DailyRewardOpen(const Game& game) const = 0;
};

struct ButtonLook {
  double pressedScale = 0.8;
  int pressedFrame = -1;  // -1: the frame stays as it is
  double pressedAlpha = 1;
  double normalScale = 1;
  int normalFrame = -1;  // the frame when the feedback is over; -1: as it is
};

// Where a sliding button waits while its page is hidden.
enum class ButtonOut {
  None,      // never slides
  Left,      // x = -128, at its home y
  Below,     // y = 1024 (lower for a picture taller than 128), at its home x
  FarBelow,  // y = 1050, at its home x
};

class Button;
using ButtonAction = void (*)(Button&);

struct ButtonRow {
  const char* name;  // the name a layout places it by, and the trace's
  const char* picture;
  unsigned refuse = 0;  // ButtonRefusal reasons
  ButtonLook look = {};
  ButtonOut out = ButtonOut::None;
  double slideIn = -1;   // seconds after creation it slides home from out; < 0: it stays out
  double showAfter = 0;  // seconds waiting (status -1) before status 0; 0: shown at once
  bool hidden = false;   // invisible and transparent until shown, then fades in
  int statusLimit = 2;   // S refuses a status above this
  int depth = 0;
  ButtonAction create = nullptr;        // after the common set-up
  ButtonAction press = nullptr;         // an accepted press, after the pressed look
  ButtonAction feedbackOver = nullptr;  // the normal look is back
  ButtonAction act = nullptr;           // status 2
  ButtonAction step = nullptr;          // every step, before the status
  ButtonAction draw = nullptr;          // after the picture
};

class Button : public Kind<Button> {
 public:
  static constexpr const char* kKindName = "Button";
  static constexpr int kFeedbackFrames = 8;
  static constexpr double kSlideSeconds = 0.8;
  static constexpr double kFadeInStep = 0.05;  // a hidden button's opacity a frame at status 0

  explicit Button(const ButtonRow& row) : row_(&row) {}

  // The one press, whoever makes it; false when refused.
  bool Press();
  bool Refuses() const;
  // Whether an open message box or the day's reward panel stands in the button's way, as its
  // row's refusals say: it is then neither pressed nor drawn.
  bool WaitsForAPanel() const;

  void SlideIn(double delay, std::function<void()> atEnd = {});
  void SlideOut(double delay, std::function<void()> atEnd = {});
  bool Sliding() const;

  const ButtonRow& Row() const { return *row_; }
  const char* KindName() const override { return row_->name; }

  void Create() override;
  void Step() override;
  void Timer(int n) override;
  void Draw() override;
  void PointerPressed(const PointerEvent&) override { Press(); }
  void SceneEnd() override;

  double x1 = 0, y1 = 0;        // home
  double x1out = 0, y1out = 0;  // out
  TweenId tween = kNoTween;
  int status = 0;
  int pressed = 0;

 private:
  enum Timers { kFeedbackTimer = 0, kShowTimer = 1 };
  void Slide(double tx, double ty, double delay, Ease ease, std::function<void()> atEnd);
  const ButtonRow* row_;
  TweenHandlerId slideEnd_ = 0;
};

// The button of that name in the scene, or null.
Button* FindButton(const Game& game, std::string_view name);
// Registers a factory for every row, under the row's name.
void AddButtons(KindRegistry& registry, std::span<const ButtonRow> rows);

}  // namespace nubo
