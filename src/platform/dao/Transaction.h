#pragma once
// Transactions that wrap a piece of work on one database:
// - allOrNothing: the work runs in a transaction of its own, or in a savepoint when the
//   caller already holds one open (a run's results transaction): a failure rolls back what
//   the work wrote and leaves the outer transaction going.
// - ReadTransaction: a stretch of reads in one transaction, so that they see one state of
//   the file and each statement does not lock and unlock it again.

#include <type_traits>

#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"

namespace bw::dao {

// Commits when `work` returns and answers what it answers; when it throws, rolls back and
// rethrows that first failure (a failing rollback is not reported over it).
template <class Work>
auto allOrNothing(Database& database, Work&& work) -> decltype(work()) {
  database.BeginTrans();
  try {
    if constexpr (std::is_void_v<decltype(work())>) {
      work();
      database.CommitTrans();
    } else {
      auto result = work();
      database.CommitTrans();
      return result;
    }
  } catch (...) {
    try {
      database.Rollback();
    } catch (const DaoException&) {
      // The first failure is the one to report.
    }
    throw;
  }
}

// Reads (a step being read for a run) in one transaction of the database, opened here unless
// the caller holds one already. While it lasts the database holds its reads (see
// Database::HoldsReads). Writes made meanwhile are committed with it, as they would have
// been without it; a failing commit is in the failure log. A null or closed database is
// left alone, and so is one opened read-only unless `evenReadOnly`: its file need not be in
// WAL mode, where a read held open would keep another connection from writing it; a caller
// whose reads last a moment (a file written from a reference database) may take that.
class ReadTransaction {
 public:
  explicit ReadTransaction(Database* database, bool evenReadOnly = false) {
    if (!database || !database->IsOpen() || (database->IsReadOnly() && !evenReadOnly)) return;
    if (database->GetTransactionDepth() == 0) {
      try {
        database->BeginTrans();
        depth_ = database->GetTransactionDepth();
      } catch (const DaoException&) {
        return;  // the reads go on one statement at a time
      }
    }
    database_ = database;
    database_->holdReads(true);
  }
  ~ReadTransaction() {
    if (!database_) return;
    database_->holdReads(false);
    // Only the transaction begun here, when it is still the one open.
    if (depth_ == 0 || !database_->IsOpen() || database_->GetTransactionDepth() != depth_) return;
    try {
      database_->CommitTrans();
    } catch (const DaoException&) {
      // Noted in the failure log; the reads themselves are done.
    }
  }
  ReadTransaction(const ReadTransaction&) = delete;
  ReadTransaction& operator=(const ReadTransaction&) = delete;

 private:
  Database* database_ = nullptr;
  int depth_ = 0;  // the depth this one began, 0 when it began none
};

}  // namespace bw::dao
