/*
 * Takes and drops an flock lock on a project's lock file, with one open descriptor standing for
 * the lock. Both ways of acquiring go through lock(), which drops a lock on another directory
 * before it tries the new one, so an attempt that ends Busy or Failed leaves the object holding
 * nothing. The descriptor and the directory are set together on success and cleared together by
 * release().
 */
#include "platform/host/ProjectLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bw {

ProjectLock::~ProjectLock() { release(); }

ProjectLock::Result ProjectLock::acquire(const std::string& projectDirectory, std::string* reason) {
  return lock(projectDirectory, false, reason);
}

ProjectLock::Result ProjectLock::acquireShared(const std::string& projectDirectory, std::string* reason) {
  return lock(projectDirectory, true, reason);
}

ProjectLock::Result ProjectLock::lock(const std::string& projectDirectory, bool shared, std::string* reason) {
  if (isHeld() && directory_ == projectDirectory) return Result::Held;
  release();
  std::string path = projectDirectory;
  if (!path.empty() && path.back() != '/') path += '/';
  path += kProjectLockFile;
  // A reader opens the file as it is: it may not be able to create it, and must change nothing.
  const int fd = shared ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)
                        : ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    // No descriptor is kept here, so isHeld() stays false although the answer is Held.
    if (shared && errno == ENOENT) return Result::Held;
    if (reason) *reason = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return Result::Failed;
  }
  int rc;
  do {
    rc = ::flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved first, because close() may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return Result::Busy;
    if (reason) *reason = "cannot lock " + path + ": " + std::strerror(error);
    return Result::Failed;
  }
  fd_ = fd;
  directory_ = projectDirectory;
  return Result::Held;
}

void ProjectLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor releases the lock
  fd_ = -1;
  directory_.clear();
}

}  // namespace bw
