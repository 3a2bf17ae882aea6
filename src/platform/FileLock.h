// A lock that programs sharing one folder take before they read a file, change it and write it
// back, so that each sees what the last one wrote (two games started on one save folder). It is
// a lock file of its own beside the file (PATH.lock), never replaced, so it outlives every
// rename of the file it guards; the system drops the lock when its holder ends, however it ends.
// flock on POSIX, LockFileEx on Windows.
#pragma once

#include <string>

namespace nubo {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  enum class Result {
    Held,
    NoLockFile,  // the lock file cannot be made or opened (a folder that refuses writes)
    Busy,        // another program held the lock for all of the wait
  };
  // Takes the lock guarding `path`, waiting up to `waitMs` while another program holds it.
  // Anything but Held comes with `why`.
  Result Take(const std::string& path, int waitMs, std::string& why);
  void Release();
  bool Held() const { return held_; }
  // The lock file that guards `path`.
  static std::string LockPath(const std::string& path) { return path + ".lock"; }

 private:
  bool held_ = false;
#if defined(_WIN32)
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

}  // namespace nubo
