#pragma once
// One process at a time writes a project: an exclusive advisory lock (flock) on the file
// "batchwright.lock" in the project directory. The lock lives as long as the object; the
// system releases it when the process ends, however it ends, so a killed run leaves no
// stale lock. Within one process the connection manager holds the one lock of its project.

#include <string>

namespace bw {

inline constexpr char kProjectLockFile[] = "batchwright.lock";

class ProjectLock {
 public:
  enum class Result { Held, Busy, Failed };

  ProjectLock() = default;
  ~ProjectLock();
  ProjectLock(const ProjectLock&) = delete;
  ProjectLock& operator=(const ProjectLock&) = delete;

  // Takes the lock of `projectDirectory` without waiting: Held, Busy when another process
  // holds it, Failed when the lock file cannot be opened (`reason` says why). Held at once
  // when this object already holds that directory's lock.
  Result acquire(const std::string& projectDirectory, std::string* reason = nullptr);
  // A reader's lock: shared with other readers, Busy while a process writes the project. A
  // project without a lock file has had no writer to wait for: Held, holding nothing, and no
  // file is made. Failed when the file cannot be opened.
  Result acquireShared(const std::string& projectDirectory, std::string* reason = nullptr);
  void release();
  bool isHeld() const { return fd_ >= 0; }

 private:
  Result lock(const std::string& projectDirectory, bool shared, std::string* reason);

  int fd_ = -1;
  std::string directory_;
};

}  // namespace bw
