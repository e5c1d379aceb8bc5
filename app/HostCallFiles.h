#pragma once
// The files of a project and of its database directory as a call that writes found them,
// so that a call that fails can leave them byte for byte as they were. A run writes several
// databases and files one after another (results, materials, the project's rows, the step
// database); a write refused late (a full disk) would otherwise leave those written before
// it in place, a step database scaled with no results to match it, say.
//
// Taken before the call, put back only after every connection to the files is closed, while
// the project's lock is still held.

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace bw::host {

// A file's bytes, in a buffer never filled with anything else.
struct FileBytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
};

class CallFiles {
 public:
  CallFiles() = default;
  // Every regular file directly in `directories` but the project's lock file.
  // False, with `reason`, when one could not be read: the call then runs unguarded.
  bool take(const std::vector<std::string>& directories, std::string* reason = nullptr);
  bool empty() const { return files_.empty(); }
  // The SQLite logs and log indexes directly in `directories`, by path.
  static std::set<std::string> logsIn(const std::vector<std::string>& directories);
  // A connection of this process made an empty log and its index after `logsBefore` was
  // listed: they are not the call's to keep, and putting back removes them as it found none.
  void forgetLogsMadeSince(const std::set<std::string>& logsBefore);

  // Writes back, in place, each file whose bytes differ from what was taken, and removes the
  // files that were not there (a log of a database the call wrote, say). Answers the files it
  // could not put back, each with its reason.
  std::vector<std::string> putBack() const;

 private:
  std::vector<std::string> directories_;
  std::map<std::string, FileBytes> files_;  // by path
};

}  // namespace bw::host
