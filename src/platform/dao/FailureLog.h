#pragma once
// Every failure of the data-access layer, in the order met. Most callers turn a failure
// into a message and a default value and go on; the log still holds it, so that a run can
// tell afterwards that it met one and must not answer success.
//
//   const unsigned long mark = dao::FailureLog::count();
//   ... read and simulate ...
//   if (dao::FailureLog::count() != mark) ... the run failed; firstSince(mark) says why

#include <cstddef>
#include <optional>
#include <string>

namespace bw::dao {

struct Failure {
  std::string file;         // the database file, when known
  std::string reason;       // SQLite's or this layer's reason, without the context
  std::string description;  // the whole text, as the message showed it
  int code = 0;             // SQLite's extended result code; 0 for this layer's own errors

  // SQLite refused to write the file: it, or the directory its journal goes to, is
  // read-only.
  bool isReadOnly() const;
};

class FailureLog {
 public:
  // Failures kept for firstSince; older ones are only counted.
  static constexpr std::size_t kKept = 64;

  static void note(Failure failure);
  // Failures noted since the process started.
  static unsigned long count();
  // The first failure noted after `mark` (a count taken earlier), or the oldest one still
  // kept when more than kKept came since; nullopt when none came.
  static std::optional<Failure> firstSince(unsigned long mark);
};

}  // namespace bw::dao
