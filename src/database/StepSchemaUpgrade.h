#pragma once
// Brings a step database up to date with the engine's own step schema, compiled in (db/schema/
// step.sql). The tables the schema ships filled are the engine's, not the user's: its map of
// references, columns and quantities, its record of operation fields and its stored queries.
// A database made by an earlier version lacks some of them, or holds them as that version had
// them, and a run cannot judge its data on them. Each such table is replaced by the engine's
// where it differs; a table of the user's the file lacks is added empty, and a column it lacks
// is added with its default. The user's rows are never touched. One transaction: the file
// takes it whole or not at all.

#include <string>

namespace bw {

namespace dao {
class Database;
}

struct StepUpgrade {
  int replaced = 0;  // the engine's tables written anew (added or differing)
  int added = 0;     // the user's tables the file lacked, added empty
  int columns = 0;   // columns the file's tables lacked, added
  bool changed() const { return replaced + added + columns > 0; }
};

// The engine's step schema as SQL text.
const char* stepSchemaText();

// Throws dao::DaoException (naming the file, and the table and column that cannot be added)
// when the file cannot be brought up to date; nothing is then changed.
StepUpgrade upgradeStepDatabase(dao::Database& step);

}  // namespace bw
