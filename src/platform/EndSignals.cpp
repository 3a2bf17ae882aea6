#include "platform/EndSignals.h"

#include <atomic>
#include <cstddef>
#include <iterator>

#if defined(_WIN32)
#include <windows.h>
#else
#include <signal.h>
#endif

namespace nubo {
namespace {

// Raised by a signal handler, or on Windows by the console's own thread: nothing there may wait
// for a lock.
std::atomic<bool> g_signalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);
int g_catchers = 0;

#if defined(_WIN32)

std::atomic<bool> g_released{false};

BOOL WINAPI OnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      g_signalled = true;
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      // The system ends the process as soon as this returns (and after five seconds in any
      // case): the run is given the time to end its frame and write its files first.
      g_signalled = true;
      for (int waited = 0; !g_released && waited < 4500; waited += 10) Sleep(10);
      return TRUE;
    default:
      return FALSE;
  }
}

#else

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr std::size_t kCount = std::size(kSignals);
struct sigaction g_before[kCount];
bool g_caught[kCount] = {};

void OnSignal(int) {
  g_signalled.store(true);
}

#endif

}  // namespace

void CatchEndSignals() {
  if (g_catchers++ > 0) return;
  g_signalled = false;
#if defined(_WIN32)
  g_released = false;
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
#else
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // A write or a wait the signal lands in carries on: the run ends at the end of its frame,
  // with every file whole.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kCount; ++i) {
    g_caught[i] = false;
    if (sigaction(kSignals[i], nullptr, &g_before[i]) != 0) continue;
    // A signal the program was started ignoring (under nohup, as a script's background job)
    // stays ignored, as the one who started it asked.
    if (g_before[i].sa_handler == SIG_IGN) continue;
    g_caught[i] = sigaction(kSignals[i], &action, nullptr) == 0;
  }
#endif
}

void ReleaseEndSignals() {
  if (g_catchers == 0 || --g_catchers > 0) return;
#if defined(_WIN32)
  // Every file is written: a console closing may now end the process. Said before the handler
  // is taken away, which may wait for a handler under way to return.
  g_released = true;
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
#else
  for (std::size_t i = 0; i < kCount; ++i)
    if (g_caught[i]) sigaction(kSignals[i], &g_before[i], nullptr);
#endif
}

bool EndSignalled() {
  return g_signalled.load();
}

}  // namespace nubo
