#include "platform/FileLock.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace nubo {
namespace {

// A holder keeps the lock for one read and one write of a small file: a few milliseconds.
// Polling keeps a program stopped while it holds the lock from freezing the others for good.
constexpr auto kPoll = std::chrono::milliseconds(1);

template <class TryOnce>
bool Wait(int waitMs, TryOnce tryOnce) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    if (tryOnce()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(kPoll);
  }
}

}  // namespace

#if defined(_WIN32)

FileLock::Result FileLock::Take(const std::string& path, int waitMs, std::string& why) {
  Release();
  const std::string lock = LockPath(path);
  HANDLE h = CreateFileA(lock.c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    why = "cannot make the lock file " + lock + " (error " + std::to_string(GetLastError()) + ")";
    return Result::NoLockFile;
  }
  const bool got = Wait(waitMs, [&] {
    OVERLAPPED at{};
    return LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
  });
  if (!got) {
    CloseHandle(h);
    why = "another program has held " + lock + " for over " + std::to_string(waitMs) + " ms";
    return Result::Busy;
  }
  handle_ = h;
  held_ = true;
  return Result::Held;
}

void FileLock::Release() {
  if (!held_) return;
  OVERLAPPED at{};
  UnlockFileEx(static_cast<HANDLE>(handle_), 0, 1, 0, &at);
  CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
  held_ = false;
}

#else

FileLock::Result FileLock::Take(const std::string& path, int waitMs, std::string& why) {
  Release();
  const std::string lock = LockPath(path);
  // Never through a link: the lock file is opened, never written, but it is made if missing.
  const int flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  int fd = open(lock.c_str(), flags, 0666);
  // Something planted in its place that is no file of ours (a link) is taken away once.
  if (fd < 0 && errno == ELOOP && unlink(lock.c_str()) == 0) fd = open(lock.c_str(), flags, 0666);
  struct stat st {};
  if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    close(fd);
    fd = -1;
    errno = EINVAL;
  }
  if (fd < 0) {
    why = "cannot make the lock file " + lock + " (" + std::strerror(errno) + ")";
    return Result::NoLockFile;
  }
  const bool got = Wait(waitMs, [&] {
    while (flock(fd, LOCK_EX | LOCK_NB) != 0)
      if (errno != EINTR) return false;
    return true;
  });
  if (!got) {
    close(fd);
    why = "another program has held " + lock + " for over " + std::to_string(waitMs) + " ms";
    return Result::Busy;
  }
  fd_ = fd;
  held_ = true;
  return Result::Held;
}

void FileLock::Release() {
  if (!held_) return;
  flock(fd_, LOCK_UN);
  close(fd_);
  fd_ = -1;
  held_ = false;
}

#endif

}  // namespace nubo
