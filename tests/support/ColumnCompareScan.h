#pragma once
// A scan of the engine's source for the database columns its readers compare to a literal:
// every recordset member bound to a column (`DFX_Text(fx, "[Column]", m_Member)`), placed in
// its database and table by the set's own query as the schema builds it, and every comparison
// of that member to a literal anywhere in the source, through a copy into a local or member and
// through the functions it is handed to. Derived from the source, so that a comparison added to
// any reader shows here.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace bw::test {

// Plain string search over the source (a regular expression is far too slow under the
// sanitizers): a word's character, the identifier that ends before `end`, where the bracket
// opening at `open` closes (npos where it does not), the call whose argument `at` is (where
// it opens and which argument; npos where `at` is no call's argument on its statement).
bool isWordChar(char c);
std::string identifierBefore(const std::string& code, std::size_t end);
std::size_t closing(const std::string& code, std::size_t open, char in, char out);
std::pair<std::size_t, int> callAround(const std::string& code, std::size_t at);
bool isKeyword(const std::string& name);

// Every .cpp and .h file under `sourceDir`, by path, with its text.
std::map<std::string, std::string> sourceFiles(const std::string& sourceDir);

// A column the readers compare: the literals compared exactly and ignoring case, whether a
// set of options decides it, and where ("<file> (<handle>)").
struct ComparedColumn {
  std::set<std::string> exact;
  std::set<std::string> anyCase;
  // Told apart by a set of options (`options.is(text, "Yes")`, `options.holds(text)`).
  std::set<std::string> optionLiterals;
  bool byOptions = false;
  std::set<std::string> places;
};

struct ColumnScan {
  // By "<database>.<table>.<column>".
  std::map<std::string, ComparedColumn> columns;
  // The members the scan places: bound, and bound and compared to a literal; and every column
  // a set binds, as "<database>.<table>.<column>".
  std::size_t boundMembers = 0;
  std::size_t comparedMembers = 0;
  std::set<std::string> boundColumns;
  // "<class>.<member>" compared to a literal whose set's query gives no such column, and
  // those of a set whose queries the schema does not hold (it reads no database of ours).
  std::vector<std::string> unplaced;
  std::vector<std::string> readingNothing;
};

// The scan of `files`, the sets' queries resolved in the databases of `databases` (a name such
// as "equipment" by the path of a database built from its schema file).
ColumnScan scanComparedColumns(const std::map<std::string, std::string>& files,
                               const std::map<std::string, std::string>& databases);

}  // namespace bw::test
