#pragma once
// The process-wide holder of the run's results database: the run opens it once with the
// path of its fresh copy of the template, every results set and writer reaches it with an
// empty path, and the run's clean-up destroys it, closing the file. While it exists it is
// the current results database of the layers below (IResultsDatabase).
//
// A run writes its rows in one transaction: open begins it, the run's success path commits
// it, and close or Destroy without a commit roll it back, so a failed or cancelled run
// leaves the copy as the template made it. Every reader and writer of the run uses this one
// connection, so rows written earlier in the run are seen before the commit.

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
  // Closes and frees the holder (rolling back what was not committed); the next Instance
  // with a path starts again.
  static void Destroy();

  ~ResultsDatabase() override;
  ResultsDatabase(const ResultsDatabase&) = delete;
  ResultsDatabase& operator=(const ResultsDatabase&) = delete;

  // Opens the file shared and read-write, without a password, and begins the run's
  // transaction. 1 when open; 0 when the database object could not be made or the file
  // did not open (shown once; the unopened database stays held, so every set then says
  // "Database file is not opened yet!").
  int open(const std::string& path);
  // Commits what the run wrote and begins the next transaction, so later rows are again
  // kept only by a commit. False (after showing why) when there is nothing open to commit
  // into or the commit failed.
  bool commit();
  // Closes the database when open (rolling back what was not committed) and lets it go.
  void close();
  // Null before open and after close; possibly not open.
  dao::Database* getDatabase() override { return database_.get(); }

 private:
  ResultsDatabase() = default;

  std::unique_ptr<dao::Database> database_;
};

}  // namespace bw
