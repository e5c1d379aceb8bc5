#include "HostCallFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/host/ProjectLock.h"

namespace bw::host {

namespace {

namespace fs = std::filesystem;

// Every regular file but the lock, SQLite's journals and logs too: with no connection open,
// a log the call left holds what it wrote, and one that was there holds nothing else.
bool isTaken(const fs::directory_entry& entry) {
  if (entry.path().filename() == kProjectLockFile) return false;
  std::error_code error;
  return entry.is_regular_file(error);
}

bool endsWith(const std::string& text, const char* suffix) {
  const std::size_t length = std::strlen(suffix);
  return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

bool isLog(const std::string& path) { return endsWith(path, "-wal") || endsWith(path, "-shm"); }

std::string normalPath(const std::string& path) { return fs::path(path).lexically_normal().string(); }

std::string systemReason(int code) { return std::generic_category().message(code); }

// The whole file; false with the reason when it could not be read. Read straight into a
// buffer left unfilled: the guard of every run must cost next to nothing.
bool readFile(const std::string& path, FileBytes& bytes, std::string& reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = systemReason(errno);
    return false;
  }
  struct stat status {};
  std::size_t capacity =
      (::fstat(fd, &status) == 0 && status.st_size > 0 ? static_cast<std::size_t>(status.st_size) : 0) + 1;
  bytes.data.reset(new char[capacity]);
  bytes.size = 0;
  for (;;) {
    if (bytes.size == capacity) {
      std::unique_ptr<char[]> larger(new char[capacity * 2]);
      std::memcpy(larger.get(), bytes.data.get(), bytes.size);
      bytes.data = std::move(larger);
      capacity *= 2;
    }
    const ssize_t got = ::read(fd, bytes.data.get() + bytes.size, capacity - bytes.size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = systemReason(errno);
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    bytes.size += static_cast<std::size_t>(got);
  }
  ::close(fd);
  return true;
}

// Overwrites the file in place (no new blocks for what it held before, so that a full disk
// still takes it), then cuts it to the length taken and makes it durable.
bool writeBack(const std::string& path, const FileBytes& bytes, std::string& reason) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason = systemReason(errno);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size) {
    const ssize_t wrote = ::pwrite(fd, bytes.data.get() + done, bytes.size - done, static_cast<off_t>(done));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      reason = systemReason(wrote < 0 ? errno : EIO);
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  if (::ftruncate(fd, static_cast<off_t>(bytes.size)) != 0 || ::fsync(fd) != 0) {
    reason = systemReason(errno);
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    reason = systemReason(errno);
    return false;
  }
  return true;
}

}  // namespace

bool CallFiles::take(const std::vector<std::string>& directories, std::string* reason) {
  directories_ = directories;
  files_.clear();
  for (const std::string& directory : directories) {
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
      if (!isTaken(*it)) continue;
      std::string why;
      if (!readFile(it->path().string(), files_[it->path().string()], why)) {
        if (reason) *reason = it->path().string() + ": " + why;
        files_.clear();
        return false;
      }
    }
    if (error) {
      if (reason) *reason = directory + ": " + error.message();
      files_.clear();
      return false;
    }
  }
  return true;
}

std::set<std::string> CallFiles::logsIn(const std::vector<std::string>& directories) {
  std::set<std::string> logs;
  for (const std::string& directory : directories) {
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
      if (isTaken(*it) && isLog(it->path().string())) logs.insert(normalPath(it->path().string()));
  }
  return logs;
}

void CallFiles::forgetLogsMadeSince(const std::set<std::string>& logsBefore) {
  // Only an empty log or an index can be this process's own: a log that holds pages is kept.
  std::erase_if(files_, [&](const auto& file) {
    const std::string& path = file.first;
    return isLog(path) && (endsWith(path, "-shm") || file.second.size == 0) && !logsBefore.contains(normalPath(path));
  });
}

std::vector<std::string> CallFiles::putBack() const {
  std::vector<std::string> failed;
  const auto fail = [&](const std::string& path, const std::string& why) { failed.push_back(path + ": " + why); };
  // What the call added goes first, so that its room serves the files put back.
  for (const std::string& directory : directories_) {
    std::error_code error;
    std::vector<std::string> added;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
      if (isTaken(*it) && !files_.count(it->path().string())) added.push_back(it->path().string());
    if (error) fail(directory, error.message());
    for (const std::string& path : added)
      if (::unlink(path.c_str()) != 0) fail(path, systemReason(errno));
  }
  for (const auto& [path, bytes] : files_) {
    FileBytes now;
    std::string why;
    if (readFile(path, now, why) && now.size == bytes.size &&
        std::memcmp(now.data.get(), bytes.data.get(), bytes.size) == 0)
      continue;
    if (!writeBack(path, bytes, why)) fail(path, why);
  }
  return failed;
}

}  // namespace bw::host
