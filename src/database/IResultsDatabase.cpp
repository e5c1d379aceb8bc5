/*
 * Keeps one process-wide pointer to the current results holder, without owning it, and
 * getResultsDB reaches the database through it.
 */
#include "database/IResultsDatabase.h"

namespace bw {

namespace {
IResultsDatabase*& currentHolder() {
  static IResultsDatabase* holder = nullptr;
  return holder;
}
}  // namespace

IResultsDatabase* IResultsDatabase::getCurrent() { return currentHolder(); }

// Returning the previous holder lets a caller put it back.
IResultsDatabase* IResultsDatabase::setCurrent(IResultsDatabase* holder) {
  IResultsDatabase* previous = currentHolder();
  currentHolder() = holder;
  return previous;
}

dao::Database* getResultsDB() {
  IResultsDatabase* holder = IResultsDatabase::getCurrent();
  return holder ? holder->getDatabase() : nullptr;
}

}  // namespace bw
