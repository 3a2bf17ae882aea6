// Full screen on a real X server of its own (Xvfb), as a kiosk or an xinit session has it, with
// no window manager at all, and under one (openbox) as a desktop has it. SDL says the window has
// the screen's size either way; the server, which shows it, must say so too, and the window must
// come back to where it stood and its size. Skipped where Xvfb or openbox is not installed
// (scripts/bootstrap installs both).
#if defined(__linux__)

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Portable.h"
#include "platform/HeadlessPlatform.h"
#include "platform/Platform.h"
#include "platform/WindowServer.h"

extern char** environ;

namespace nubo {
namespace {

constexpr int kScreenW = 1920, kScreenH = 1080;

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  for (std::size_t at = 0; at <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', at), dirs.size());
    if (end > at && access((dirs.substr(at, end - at) + "/" + program).c_str(), X_OK) == 0)
      return true;
    at = end + 1;
  }
  return false;
}

// A program started for the test and ended with it.
class Child {
 public:
  explicit Child(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
  }
  ~Child() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  bool Running() {
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) != 0) pid_ = -1;  // ended, and reaped
    return pid_ > 0;
  }

 private:
  pid_t pid_ = -1;
};

// A prefix and a number, put together as GCC 12 puts them together without a false warning.
std::string Numbered(const char* prefix, int n) {
  std::string text = prefix;
  text += std::to_string(n);
  return text;
}

// A server on a display number nobody uses, once its socket is there. Another program may take
// the same number at the same moment: the server that loses ends at once, and the next number
// is tried.
class XServer {
 public:
  XServer() {
    for (int n = 140 + static_cast<int>(getpid() % 50); n < 400 && !up_; ++n) {
      if (std::filesystem::exists(Numbered("/tmp/.X", n) + "-lock")) continue;
      number_ = n;
      server_ = std::make_unique<Child>(std::vector<std::string>{
          "Xvfb", Name(), "-screen", "0",
          std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24", "-nolisten", "tcp"});
      const std::string socket = Numbered("/tmp/.X11-unix/X", n);
      for (int i = 0; i < 100 && server_->Running() && !up_; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        up_ = server_->Running() && std::filesystem::exists(socket);
      }
    }
  }
  bool Up() const { return up_; }
  std::string Name() const { return Numbered(":", number_); }

 private:
  int number_ = -1;
  std::unique_ptr<Child> server_;
  bool up_ = false;
};

// The window the platform opened: the only one there is.
SDL_Window* TheWindow() {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

std::string Text(const SDL_Rect& r) {
  return std::to_string(r.w) + " x " + std::to_string(r.h) + " at (" + std::to_string(r.x) + ", " +
         std::to_string(r.y) + ")";
}

// What the server shows once it shows `want`, or after a few seconds: a window manager moves and
// sizes the window in steps of its own after SDL has asked, and SDL hears of each as the game's
// frames read its events.
SDL_Rect Settled(SDL_Window* window, const SDL_Rect& want) {
  SDL_Rect at{};
  for (int i = 0; i < 150; ++i) {
    SDL_PumpEvents();
    if (ServerWindowRect(window, at) && Text(at) == Text(want)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  SDL_PumpEvents();
  return at;
}

// Opens the game's window on the server, switches to full screen and back twice, and checks
// what the server shows each time; `managed` says how SDL must have been left.
void SwitchTwice(const std::string& display, bool managed) {
  const test::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
  const test::ScopedEnv screen("DISPLAY", display.c_str());
  Platform platform;
  std::string error;
  ASSERT_TRUE(platform.Open(test::CanvasWindow(640, 960), error)) << error;
  SDL_Window* window = TheWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(WindowManagerRuns(window), managed);
  // A manager frames the window once it runs: where the window stands is settled when it stays.
  SDL_Rect windowed{}, at{};
  ASSERT_TRUE(ServerWindowRect(window, windowed));
  for (int i = 0; i < 30; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(ServerWindowRect(window, at));
    if (Text(at) == Text(windowed)) break;
    windowed = at;
  }
  Graphics& g = platform.graphics;
  EXPECT_EQ(windowed.w, 640);
  EXPECT_EQ(windowed.h, 960);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(Numbered("round ", round + 1));
    g.SetFullscreen(true);
    const SDL_Rect screen{0, 0, kScreenW, kScreenH};
    EXPECT_EQ(Text(Settled(window, screen)), Text(screen)) << "full screen fills the screen";
    EXPECT_EQ(g.WindowWidth(), kScreenW);
    EXPECT_EQ(g.WindowHeight(), kScreenH);
    const Uint32 flags = SDL_GetWindowFlags(window);
    EXPECT_EQ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP, managed)
        << "a window manager makes full screen itself";
    g.SetFullscreen(false);
    EXPECT_EQ(Text(Settled(window, windowed)), Text(windowed))
        << "the window comes back as it stood";
    EXPECT_EQ(g.WindowWidth(), 640);
    EXPECT_EQ(g.WindowHeight(), 960);
  }
}

TEST(FullScreenTest, WithoutAWindowManagerTheWindowCoversTheScreenItself) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "no Xvfb";
  XServer server;
  ASSERT_TRUE(server.Up());
  SwitchTwice(server.Name(), false);
}

TEST(FullScreenTest, UnderAWindowManagerItMakesFullScreenAsEver) {
  if (!OnPath("Xvfb") || !OnPath("openbox")) GTEST_SKIP() << "no Xvfb or no openbox";
  XServer server;
  ASSERT_TRUE(server.Up());
  const test::ScopedEnv screen("DISPLAY", server.Name().c_str());
  // A window made while the manager starts up may never be shown: the game opens once it runs.
  const std::string ready = test::MakeTempDir("nubo-test-") + "/ready";
  const Child manager({"openbox", "--startup", "touch " + ready});
  for (int i = 0; i < 100 && !std::filesystem::exists(ready); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(std::filesystem::exists(ready));
  SwitchTwice(server.Name(), true);
  std::filesystem::remove_all(std::filesystem::path(ready).parent_path());
}

}  // namespace
}  // namespace nubo

#endif
