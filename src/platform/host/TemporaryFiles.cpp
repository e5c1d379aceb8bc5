#include "platform/host/TemporaryFiles.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <string>

namespace bw {

namespace {

// Fixed storage, so that the handler reads no memory that the program may be reallocating:
// a slot's name is written first and published by its flag; clearing the flag withdraws it.
constexpr int kSlots = 128;

struct Slot {
  std::atomic<int> used{0};
  char path[PATH_MAX];
};

static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the slots' flags");
Slot slots[kSlots];

constexpr const char* kJournals[] = {"-journal", "-wal", "-shm"};

void keep(const std::string& path) {
  if (path.size() >= PATH_MAX) return;
  for (Slot& slot : slots) {
    if (slot.used.load() != 0) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.used.store(1);
    return;
  }
}

void forget(const std::string& path) {
  for (Slot& slot : slots)
    if (slot.used.load() != 0 && path == slot.path) slot.used.store(0);
}

// Absolute, so that the name holds wherever the program stands when the handler runs.
std::string absoluteName(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? path : absolute).string();
}

}  // namespace

void keepTemporaryFile(const std::filesystem::path& path, bool withJournals) {
  forgetTemporaryFile(path);
  const std::string name = absoluteName(path);
  keep(name);
  if (withJournals)
    for (const char* journal : kJournals) keep(name + journal);
}

void forgetTemporaryFile(const std::filesystem::path& path) {
  const std::string name = absoluteName(path);
  forget(name);
  for (const char* journal : kJournals) forget(name + journal);
}

void removeTemporaryFilesNow() {
  for (Slot& slot : slots)
    if (slot.used.load() != 0) unlink(slot.path);
}

}  // namespace bw
