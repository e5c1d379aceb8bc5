/*
 * Counts each noted failure in one process-wide log and drops the oldest texts beyond kKept.
 */
#include "platform/dao/FailureLog.h"

#include <sqlite3.h>

#include <deque>

namespace bw::dao {
namespace {

struct Log {
  unsigned long count = 0;
  std::deque<Failure> kept;  // the last kKept, the newest at the back
};

Log& log() {
  static Log instance;
  return instance;
}

}  // namespace

// The low byte of an extended code is its primary code.
bool Failure::isReadOnly() const { return (code & 0xff) == SQLITE_READONLY; }

void FailureLog::note(Failure failure) {
  Log& l = log();
  ++l.count;
  l.kept.push_back(std::move(failure));
  if (l.kept.size() > kKept) l.kept.pop_front();
}

unsigned long FailureLog::count() { return log().count; }

std::optional<Failure> FailureLog::firstSince(unsigned long mark) {
  const Log& l = log();
  if (mark >= l.count) return std::nullopt;
  const unsigned long since = l.count - mark;
  if (since >= l.kept.size()) return l.kept.front();
  // With count 100, mark 98 and 64 kept, index 62 is failure 99.
  return l.kept[l.kept.size() - since];
}

}  // namespace bw::dao
