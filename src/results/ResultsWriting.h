#pragma once
// What the run's results writers share: the results database they write into and the
// status line they report through.

#include <string>

namespace bw {

class Simulation;
class Step;
namespace dao {
class Database;
}

namespace results_writing {

// The open results database of the run. Null without a message when there is no holder or
// it holds no database; null after "Database file is not opened yet!" when it is not open.
dao::Database* openResultsDatabase();

// The source file of a table copy: the run's kept read connection of the file
// (keptReadConnection), which holds no transaction and so no lock on it. Throws DaoException.
dao::Database& copySource(const std::string& path);
// Forgets the copy sources (the writers' clean-up); the run's end closes them.
void closeCopySources();

// Shows `text` on the running call's status; false when the user confirmed a cancel. A
// progress position (percent) follows the text when one is given.
bool reportStatus(const std::string& text, double progressPercent = -1.0);

// The simulation's step i; null outside the list.
Step* stepAt(const Simulation& simulation, int i);

}  // namespace results_writing
}  // namespace bw
