#include "platform/dao/WriteGuard.h"

#include "platform/dao/WrappingVfs.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_map>

namespace bw::dao {

namespace {

namespace fs = std::filesystem;

constexpr char kKeptSuffix[] = ".bwkeep";

// What the call did to a file first: kept it (its copy goes back over it) or made it (it goes).
enum Kind : int { kFree = 0, kKept = 1, kMade = 2 };

// Fixed storage, so that a signal handler reads no memory the program may be reallocating: a
// slot's path is written first and published by its kind. Untouched slots take no memory.
constexpr int kSlots = 2048;
struct Slot {
  std::atomic<int> kind{kFree};
  char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the slots' kinds");
Slot slots[kSlots];
std::atomic<int> slotsUsed{0};

struct State {
  bool active = false;
  std::vector<std::string> directories;
  std::unordered_map<std::string, Kind> files;  // by path, in the order of slots too
  std::vector<std::string> order;               // the paths, first change first
  std::string failure;
  bool full = false;  // the failure is a full disk
  WriteGuard::CopyFault fault;
};
State& state() {
  static State s;
  return s;
}

bool exists(const char* path) {
  struct stat info {};
  return ::lstat(path, &info) == 0;
}

std::string systemReason(int code) { return std::generic_category().message(code); }

// The copy's name into `out` (room PATH_MAX): "dir/.name.bwkeep". Safe in a signal handler.
bool keptName(const char* path, char* out) {
  const std::size_t length = std::strlen(path);
  const char* slash = std::strrchr(path, '/');
  const std::size_t dir = slash ? static_cast<std::size_t>(slash - path) + 1 : 0;
  if (length + 2 + sizeof kKeptSuffix > PATH_MAX) return false;
  std::memcpy(out, path, dir);
  out[dir] = '.';
  std::memcpy(out + dir + 1, path + dir, length - dir);
  std::memcpy(out + length + 1, kKeptSuffix, sizeof kKeptSuffix);
  return true;
}

void publish(const std::string& path, Kind kind) {
  const int index = slotsUsed.load();
  if (index >= kSlots || path.size() >= PATH_MAX) return;
  std::memcpy(slots[index].path, path.c_str(), path.size() + 1);
  slots[index].kind.store(kind);
  slotsUsed.store(index + 1);
}

void note(const std::string& path, Kind kind) {
  State& s = state();
  if (!s.files.emplace(path, kind).second) return;
  s.order.push_back(path);
  publish(path, kind);
}

// Copies `from` to the new file `to`, sharing its blocks where the file system can; the
// copy takes the file's mode.
bool copyFile(const char* from, const char* to, std::string& reason) {
  const int in = ::open(from, O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    reason = systemReason(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(in, &info) != 0) {
    reason = systemReason(errno);
    ::close(in);
    return false;
  }
  const int out = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 07777);
  if (out < 0) {
    reason = systemReason(errno);
    ::close(in);
    return false;
  }
  bool copied = ::ioctl(out, FICLONE, in) == 0;
  if (!copied) {
    off_t done = 0;
    copied = true;
    while (done < info.st_size) {
      const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, static_cast<std::size_t>(info.st_size - done), 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // A file system that cannot copy within the kernel: through a small buffer.
        if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL) && done == 0) {
          char buffer[64 * 1024];
          for (;;) {
            ssize_t got = ::read(in, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
              reason = systemReason(errno);
              copied = false;
              break;
            }
            if (got == 0) break;
            for (ssize_t put = 0; put < got;) {
              const ssize_t wrote = ::write(out, buffer + put, static_cast<std::size_t>(got - put));
              if (wrote < 0 && errno == EINTR) continue;
              if (wrote <= 0) {
                reason = systemReason(wrote < 0 ? errno : EIO);
                copied = false;
                break;
              }
              put += wrote;
            }
            if (!copied) break;
          }
          break;
        }
        reason = systemReason(n < 0 ? errno : EIO);
        copied = false;
        break;
      }
      done += n;
    }
  }
  ::close(in);
  if (::close(out) != 0 && copied) {
    reason = systemReason(errno);
    copied = false;
  }
  if (!copied) ::unlink(to);
  return copied;
}

// Keeps `path` before its first change: a copy when the file is changed in place, a second
// name when it is replaced or removed (its blocks stay where they are).
bool keep(const std::string& path, bool inPlace) {
  State& s = state();
  if (!s.active || s.files.count(path)) return true;
  if (!exists(path.c_str())) {
    note(path, kMade);
    return true;
  }
  char kept[PATH_MAX];
  if (!keptName(path.c_str(), kept) || slotsUsed.load() >= kSlots) {
    s.failure = "cannot keep " + path + " as it was, so it is not changed: " +
                (slotsUsed.load() >= kSlots ? "the call changes too many files" : "its name is too long");
    s.full = false;
    return false;
  }
  ::unlink(kept);
  std::string reason;
  bool made = false;
  if (!inPlace) made = ::link(path.c_str(), kept) == 0;
  if (!made) {
    errno = 0;
    if (s.fault && s.fault(path)) {
      errno = ENOSPC;
      reason = systemReason(ENOSPC);
    } else {
      made = copyFile(path.c_str(), kept, reason);
    }
  }
  if (!made) {
    s.full = reason == systemReason(ENOSPC) || reason == systemReason(EDQUOT);
    s.failure = "cannot keep " + path + " as it was, so it is not changed: " + reason;
    return false;
  }
  note(path, kKept);
  return true;
}

// SQLite's view of the files: its first change of a file that was there keeps it, and a file
// it makes is noted.
class GuardVfs : public WrappingVfs {
 public:
  GuardVfs() : WrappingVfs("bw-write-guard") {}

 protected:
  void beforeOpen(const char* name, int flags) override {
    if (!name || !state().active) return;
    const std::string path = name;
    if (!exists(path.c_str()) && (flags & SQLITE_OPEN_CREATE)) note(path, kMade);
    // A log's shared index is made by the wrapped system beside the database, not opened here.
    if (flags & SQLITE_OPEN_MAIN_DB) {
      const std::string index = path + "-shm";
      if (!exists(index.c_str())) note(index, kMade);
    }
  }
  int beforeWrite(File& file, sqlite3_int64, int) override { return beforeChange(file); }
  int beforeTruncate(File& file) override { return beforeChange(file); }
  int beforeDelete(const char* name) override {
    return name && state().active && !keep(name, false) ? SQLITE_IOERR_DELETE : SQLITE_OK;
  }

 private:
  // Before a change of the file: refused when it could not be kept.
  static int beforeChange(File& file) {
    if (file.changed || !file.name || !state().active) return SQLITE_OK;
    if (!keep(file.name, true)) return state().full ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    file.changed = true;
    return SQLITE_OK;
  }
};

void removeLeftCopies(const std::string& directory) {
  std::error_code error;
  std::vector<fs::path> left;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with('.') && name.ends_with(kKeptSuffix)) left.push_back(it->path());
  }
  for (const fs::path& path : left) fs::remove(path, error);
}

void clear() {
  State& s = state();
  s.active = false;
  s.files.clear();
  s.order.clear();
  s.failure.clear();
  s.full = false;
  for (int i = 0; i < slotsUsed.load(); ++i) slots[i].kind.store(kFree);
  slotsUsed.store(0);
}

}  // namespace

std::string keptCopyOf(const std::string& path) {
  char kept[PATH_MAX];
  return keptName(path.c_str(), kept) ? std::string(kept) : std::string();
}

void WriteGuard::install() {
  // Never destroyed: connections closed at the program's end still write through it.
  static GuardVfs* vfs = new GuardVfs;
  vfs->install();
}

std::set<std::string> WriteGuard::logsIn(const std::vector<std::string>& directories) {
  std::set<std::string> logs;
  for (const std::string& directory : directories) {
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
      const std::string path = it->path().string();
      if (path.ends_with("-wal") || path.ends_with("-shm"))
        logs.insert(fs::absolute(it->path(), error).lexically_normal().string());
    }
  }
  return logs;
}

bool WriteGuard::begin(const std::vector<std::string>& directories, const std::set<std::string>& logsBefore) {
  install();
  clear();
  for (const std::string& directory : directories) removeLeftCopies(directory);
  State& s = state();
  s.directories = directories;
  s.active = true;
  bool kept = true;
  for (const std::string& log : logsIn(directories)) {
    if (!logsBefore.contains(log))
      note(log, kMade);
    else if (log.ends_with("-shm"))
      // An index another program left: SQLite changes it in memory it maps, never through a
      // write this file system sees, so it is kept now (it is small).
      kept = keep(log, true) && kept;
  }
  return kept;
}

bool WriteGuard::active() { return state().active; }

void WriteGuard::commit() {
  State& s = state();
  for (const std::string& path : s.order)
    if (s.files[path] == kKept) ::unlink(keptCopyOf(path).c_str());
  clear();
}

std::vector<std::string> WriteGuard::putBack() {
  State& s = state();
  std::vector<std::string> failed;
  s.active = false;
  // What the call made goes first, so that its room serves the files put back.
  for (const std::string& path : s.order)
    if (s.files[path] == kMade && ::unlink(path.c_str()) != 0 && errno != ENOENT)
      failed.push_back(path + ": " + systemReason(errno));
  for (const std::string& path : s.order) {
    if (s.files[path] != kKept) continue;
    if (::rename(keptCopyOf(path).c_str(), path.c_str()) != 0) failed.push_back(path + ": " + systemReason(errno));
  }
  clear();
  return failed;
}

void WriteGuard::putBackNow() {
  const int used = slotsUsed.load();
  for (int i = 0; i < used; ++i)
    if (slots[i].kind.load() == kMade) ::unlink(slots[i].path);
  for (int i = 0; i < used; ++i) {
    if (slots[i].kind.load() != kKept) continue;
    char kept[PATH_MAX];
    if (keptName(slots[i].path, kept)) ::rename(kept, slots[i].path);
  }
}

bool WriteGuard::keepBeforeChange(const std::string& path) { return keep(path, false); }

std::string WriteGuard::keepFailure() { return state().failure; }

void WriteGuard::setCopyFault(CopyFault fault) { state().fault = std::move(fault); }

}  // namespace bw::dao
