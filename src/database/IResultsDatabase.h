#pragma once
// The run's results database as the recordsets of this layer reach it. The results
// output's holder derives from this, and registers itself as the current holder while it
// exists; until then there is none and the results sets answer that they cannot open.

namespace bw {

namespace dao {
class Database;
}

class IResultsDatabase {
 public:
  virtual ~IResultsDatabase() = default;
  // The database the holder keeps; null before it was opened.
  virtual dao::Database* getDatabase() = 0;

  // The current holder, or null when none exists.
  static IResultsDatabase* getCurrent();
  // The holder registers itself (and null when it goes); answers the one it replaces.
  static IResultsDatabase* setCurrent(IResultsDatabase* holder);
};

// The current holder's database; null when there is no holder or it holds none.
dao::Database* getResultsDB();

}  // namespace bw
