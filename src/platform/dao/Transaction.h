#pragma once
// All or nothing on one database. The work runs in a transaction of its own, or in a
// savepoint when the caller already holds one open (a run's results transaction): a failure
// rolls back what the work wrote and leaves the outer transaction going.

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

}  // namespace bw::dao
