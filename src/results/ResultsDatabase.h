#pragma once
// The process-wide holder of the run's results database: the run opens it once with the
// path of its fresh copy of the template, every results set and writer reaches it with an
// empty path, and the run's clean-up destroys it, closing the file. While it exists it is
// the current results database of the layers below (IResultsDatabase).

#include <memory>
#include <string>

#include "database/IResultsDatabase.h"

namespace bw {

class ResultsDatabase : public IResultsDatabase {
 public:
  // With no holder and a path: creates the holder and opens the path (whether that worked
  // is not looked at here; the sets find out). With a holder: that one, the path ignored.
  // Null when there is none and the path is empty.
  static ResultsDatabase* Instance(const std::string& path);
  // Closes and frees the holder; the next Instance with a path starts again.
  static void Destroy();

  ~ResultsDatabase() override;
  ResultsDatabase(const ResultsDatabase&) = delete;
  ResultsDatabase& operator=(const ResultsDatabase&) = delete;

  // Opens the file shared and read-write, without a password. 0 only when the database
  // object could not be made; 1 otherwise, also when the open failed (shown once; the
  // unopened database stays held).
  int open(const std::string& path);
  // Closes the database when open and lets it go.
  void close();
  // Null before open and after close; possibly not open.
  dao::Database* getDatabase() override { return database_.get(); }

 private:
  ResultsDatabase() = default;

  std::unique_ptr<dao::Database> database_;
};

}  // namespace bw
