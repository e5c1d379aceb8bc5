#include "platform/dao/WalFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>

namespace bw::dao {

namespace {

// Fixed storage, so that the handler reads no memory the program may be reallocating: a
// slot's name is written first and published by its flag.
constexpr int kSlots = 64;
constexpr std::size_t kLongestName = PATH_MAX - 8;  // room for "-shm" or "-wal"

struct Slot {
  std::atomic<int> used{0};
  char path[PATH_MAX];
};

static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the slots' flags");
Slot slots[kSlots];

// SQLite's shared index of a log (its -shm), in the writer's byte order: two copies of the
// 48-byte header, the second written first, then the checkpoint's record. In the header,
// isInit (a byte at 12) and mxFrame (the last committed frame, 32 bits at 16); in the record,
// nBackfill (the frames written back into the file, 32 bits at 96).
constexpr std::size_t kHeader = 48;
constexpr std::size_t kIsInit = 12;
constexpr std::size_t kLastFrame = 16;
constexpr std::size_t kBackfilled = 96;
constexpr std::size_t kIndexRead = 100;
// Every connection to the file, in any process, holds a shared lock on this byte of the index
// while it is open: a lock another process holds says that it still uses the log.
constexpr off_t kInUseByte = 128;

std::string absoluteName(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.string();
}

// Whether the index beside `path` says the file holds all the log does, and no other program
// has the file open; false when it cannot be read whole or is being written.
bool logWrittenBack(const char* path) {
  char name[PATH_MAX];
  const std::size_t length = std::strlen(path);
  std::memcpy(name, path, length);
  std::memcpy(name + length, "-shm", 5);
  const int index = open(name, O_RDONLY | O_CLOEXEC);
  if (index < 0) return false;
  unsigned char bytes[kIndexRead];
  const ssize_t read = pread(index, bytes, sizeof bytes, 0);
  // Locks this process holds do not answer: only another process's do.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kInUseByte;
  lock.l_len = 1;
  const bool usedElsewhere = fcntl(index, F_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
  close(index);
  if (usedElsewhere || read != static_cast<ssize_t>(sizeof bytes)) return false;
  if (std::memcmp(bytes, bytes + kHeader, kHeader) != 0 || bytes[kIsInit] != 1) return false;
  std::uint32_t lastFrame = 0, backfilled = 0;
  std::memcpy(&lastFrame, bytes + kLastFrame, sizeof lastFrame);
  std::memcpy(&backfilled, bytes + kBackfilled, sizeof backfilled);
  return lastFrame == backfilled;
}

}  // namespace

void keepWalFile(const std::string& path) {
  const std::string name = absoluteName(path);
  if (name.size() > kLongestName) return;
  for (Slot& slot : slots) {
    if (slot.used.load() != 0) continue;
    std::memcpy(slot.path, name.c_str(), name.size() + 1);
    slot.used.store(1);
    return;
  }
}

void forgetWalFile(const std::string& path) {
  const std::string name = absoluteName(path);
  for (Slot& slot : slots)
    if (slot.used.load() != 0 && name == slot.path) {
      slot.used.store(0);
      return;
    }
}

void removeSettledWalFilesNow() {
  for (Slot& slot : slots) {
    if (slot.used.load() == 0 || !logWrittenBack(slot.path)) continue;
    char name[PATH_MAX];
    const std::size_t length = std::strlen(slot.path);
    std::memcpy(name, slot.path, length);
    // The log first: an index without its log is rebuilt, a log without its index is read.
    std::memcpy(name + length, "-wal", 5);
    unlink(name);
    std::memcpy(name + length, "-shm", 5);
    unlink(name);
  }
}

}  // namespace bw::dao
