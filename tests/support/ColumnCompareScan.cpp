/*
 * Searches C++ source as plain text for comparisons of database columns to string literals. The
 * Scanner first collects from every file which class binds which member to which column, its bases
 * and its queries; scan() then asks SQLite where each query's columns come from and follows every
 * text member through comparisons, copies and calls. Lookups by query, set type, function and
 * argument position are kept in the Scanner, so repeated questions cost one search. The matching
 * rests on the source's layout: one space around operators, and a function's closing brace in the
 * first column.
 */
#include "support/ColumnCompareScan.h"

#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace bw::test {

// The cast is needed because std::isalnum is undefined for a negative char, which a non-ASCII byte
// can be.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// `end` is exclusive: for "rows.m_Kind" and end 11 the walk back stops at the dot and gives
// "m_Kind". The result is empty where the character before `end` is no word character.
std::string identifierBefore(const std::string& code, std::size_t end) {
  std::size_t begin = end;
  while (begin > 0 && isWordChar(code[begin - 1])) --begin;
  return code.substr(begin, end - begin);
}

// `open` must be the index of the opening bracket itself, since the depth starts at 0 and that
// bracket raises it to 1. In "(a(b))" from 0 the depth goes 1, 2, 1, 0 and the answer is 5.
std::size_t closing(const std::string& code, std::size_t open, char in, char out) {
  int depth = 0;
  for (std::size_t i = open; i < code.size(); ++i) {
    if (code[i] == in) ++depth;
    if (code[i] == out && --depth == 0) return i;
  }
  return std::string::npos;
}

// The call whose argument `at` is: where it opens and which argument it is.
std::pair<std::size_t, int> callAround(const std::string& code, std::size_t at) {
  int depth = 0;
  int index = 0;
  // Walking back, a closing bracket opens a nested group whose commas don't count. From x in `f(a,
  // g(b), x)` the comma gives index 1, `g(b)` is passed at depth 1, the next comma gives 2, and
  // the bracket of f ends the walk with index 2.
  for (std::size_t i = at; i-- > 0;) {
    const char c = code[i];
    if (c == ')' || c == ']') {
      ++depth;
    } else if (c == '(' || c == '[') {
      // An unmatched '[' means that the text is a subscript, which is no call's argument.
      if (depth == 0) return {c == '(' ? i : std::string::npos, index};
      --depth;
    } else if (c == ',' && depth == 0) {
      ++index;
    } else if (c == ';' || c == '{' || c == '}') {
      // A statement or block boundary ends the search, so a bracket of an earlier statement can't
      // be taken for the enclosing call.
      break;
    }
  }
  return {std::string::npos, 0};
}

// These words can stand before a bracket just as a function's name does. follow() drops them, so
// that `if (kind == ...)` isn't looked up as a function called "if".
bool isKeyword(const std::string& name) {
  return name == "if" || name == "for" || name == "while" || name == "switch" || name == "return" ||
         name == "sizeof" || name == "catch";
}

namespace {

namespace fs = std::filesystem;

std::string identAt(const std::string& code, std::size_t begin) {
  std::size_t end = begin;
  while (end < code.size() && isWordChar(code[end])) ++end;
  return code.substr(begin, end - begin);
}

// SQLite treats column names without regard to ASCII case, so scan() matches a bound column to a
// query's result column the same way.
bool sameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The string literal that opens at `at` ('"'), without its quotes; npos-free empty where none.
bool literalAt(const std::string& code, std::size_t at, std::string& literal) {
  // Callers must go by the return value: without an opening quote `literal` keeps its old content,
  // and without a closing one it holds what was read so far.
  if (at >= code.size() || code[at] != '"') return false;
  literal.clear();
  for (std::size_t i = at + 1; i < code.size(); ++i) {
    // The backslash is dropped and the character after it kept, so an escaped quote becomes part
    // of the text and doesn't end it.
    if (code[i] == '\\' && i + 1 < code.size()) {
      literal += code[++i];
    } else if (code[i] == '"') {
      return true;
    } else {
      literal += code[i];
    }
  }
  return false;
}

// The literal that ends just before `end` (its closing '"' at end - 1).
bool literalBefore(const std::string& code, std::size_t end, std::string& literal) {
  if (end == 0 || code[end - 1] != '"') return false;
  // Starting at end - 2 steps over the closing quote, so the search finds the quote before it.
  const std::size_t open = code.rfind('"', end - 2);
  if (open == std::string::npos) return false;
  return literalAt(code, open, literal);
}

// The arguments of the call that opens at `open`, each trimmed.
std::vector<std::string> argumentsOf(const std::string& code, std::size_t open, char in = '(', char out = ')') {
  // `f(a, g(b, c))` gives "a" and "g(b, c)", as commas split at depth 0 alone. An empty list gives
  // one empty argument, and a bracket that doesn't close gives no arguments.
  std::vector<std::string> arguments;
  const std::size_t close = closing(code, open, in, out);
  if (close == std::string::npos) return arguments;
  int depth = 0;
  std::size_t start = open + 1;
  for (std::size_t i = open + 1; i <= close; ++i) {
    const char c = code[i];
    if (c == '(' || c == '[' || c == '{') ++depth;
    if ((c == ')' || c == ']' || c == '}') && i != close) --depth;
    // A literal is jumped over whole, so that commas and brackets in it neither split an argument
    // nor change the depth.
    if (c == '"') {
      const std::size_t end = code.find('"', i + 1);
      if (end == std::string::npos || end > close) break;
      i = end;
      continue;
    }
    if ((c == ',' && depth == 0) || i == close) {
      std::string argument = code.substr(start, i - start);
      const std::size_t first = argument.find_first_not_of(" \n");
      const std::size_t last = argument.find_last_not_of(" \n");
      // A blank argument is kept as an empty string, so that positions here agree with the index
      // callAround() counts.
      arguments.push_back(first == std::string::npos ? std::string() : argument.substr(first, last - first + 1));
      start = i + 1;
    }
  }
  return arguments;
}

// The range of the class body `class Name ... {` ... `}` of the header that holds `at`; the
// class's name, empty where `at` is in none.
std::string classAround(const std::string& code, std::size_t at, std::size_t* begin = nullptr,
                        std::size_t* end = nullptr) {
  for (const char* head : {"class ", "struct "}) {
    const std::string h = head;
    // Heads are tried from the nearest one backwards. "class " is searched to the end before
    // "struct ", so a position in a struct nested in a class gives the class's name. The test for
    // k == 0 keeps k - 1 from wrapping round to the end of the text.
    for (std::size_t k = code.rfind(h, at); k != std::string::npos; k = k == 0 ? std::string::npos : code.rfind(h, k - 1)) {
      if (k > 0 && isWordChar(code[k - 1])) continue;
      const std::string name = identAt(code, k + h.size());
      const std::size_t open = code.find('{', k);
      // A ';' before the '{' marks a forward declaration, and a '{' after `at` a body that starts
      // too late to hold it.
      if (name.empty() || open == std::string::npos || open > at || code.find(';', k) < open) continue;
      const std::size_t close = closing(code, open, '{', '}');
      // A body that closes before `at` belongs to an earlier neighbour, so the search goes on
      // outwards.
      if (close == std::string::npos || close < at) continue;
      if (begin) *begin = open;
      if (end) *end = close;
      return name;
    }
  }
  return {};
}

// One member and its column without brackets. Where `text` is false the column still counts as
// bound, but scan() doesn't look for comparisons of the member.
struct Binding {
  std::string member, column;
  bool text;
};

// A function definition: its file, the body's range and its parameters' names.
struct Definition {
  // Points into the scanned file map, so a Definition is valid as long as that map is.
  const std::string* code;
  std::string path;
  std::size_t begin, end;
  std::vector<std::string> parameters;  // empty where a parameter is no text
};

// Holds a reference to the caller's files, which must outlive it. The lookups hand out references
// into std::map members; these stay valid while the recursion adds further entries, which a
// container that moves its elements wouldn't allow.
class Scanner {
 public:
  // Every file is read before any scan, because a set's bindings, bases and queries can be spread
  // over several files.
  explicit Scanner(const std::map<std::string, std::string>& files) : files_(files) {
    for (const auto& [path, code] : files_) readClasses(path, code);
  }

  ColumnScan scan(const std::map<std::string, std::string>& databases) {
    ColumnScan result;
    for (const auto& [owner, bindings] : bound_) {
      result.boundMembers += bindings.size();
      for (const Binding& b : bindings) {
        // The columns that this member reads, gathered over the set's queries and databases. A
        // member can land in several, and each of them then receives the same comparisons.
        std::set<std::string> placed;
        bool known = false;
        for (const std::string& query : queriesOf(owner)) {
          const Given& g = given(query, databases);
          known = known || g.known;
          for (const auto& [shown, column] : g.columns)
            if (sameText(shown, b.column)) placed.insert(column);
        }
        result.boundColumns.insert(placed.begin(), placed.end());
        if (!b.text) continue;
        ComparedColumn found;
        // Derived types are searched too, since a member bound in a base is also reached through
        // variables of the classes built on it.
        for (const std::string& type : withDerived(owner)) findCompared(type, b.member, found);
        if (found.exact.empty() && found.anyCase.empty() && !found.byOptions) continue;
        ++result.comparedMembers;
        // `known` is true once any query could be prepared in any database. So a set without a
        // usable query goes to readingNothing, and one whose queries work but show no such column
        // goes to unplaced.
        if (!known) result.readingNothing.push_back(owner + "." + b.member);
        else if (placed.empty()) result.unplaced.push_back(owner + "." + b.member);
        for (const std::string& column : placed) {
          // Merged into the entry rather than assigned, since members of different sets can read
          // the same column.
          ComparedColumn& into = result.columns[column];
          into.exact.insert(found.exact.begin(), found.exact.end());
          into.anyCase.insert(found.anyCase.begin(), found.anyCase.end());
          into.optionLiterals.insert(found.optionLiterals.begin(), found.optionLiterals.end());
          into.byOptions = into.byOptions || found.byOptions;
          into.places.insert(found.places.begin(), found.places.end());
        }
      }
    }
    return result;
  }

 private:
  // The sets' bindings, bases and queries.
  void readClasses(const std::string& path, const std::string& code) {
    const std::string head = "(dao::FieldExchange& fx)";
    for (std::size_t at = code.find(head); at != std::string::npos; at = code.find(head, at + 1)) {
      // Whichever of '{' and ';' comes first tells a definition from a declaration, which has no
      // bindings to read.
      const std::size_t body = code.find_first_of("{;", at + head.size());
      if (body == std::string::npos || code[body] != '{') continue;
      // Where the function's own name begins. With "::" before it the class is the word in front
      // of that; otherwise the function is defined inside its class and classAround() finds it.
      const std::size_t name = at - identifierBefore(code, at).size();
      const std::string owner = name >= 2 && code.compare(name - 2, 2, "::") == 0 ? identifierBefore(code, name - 2)
                                                                                  : classAround(code, at);
      if (owner.empty()) continue;
      const std::size_t close = closing(code, body, '{', '}');
      // Every kind of column (`DFX_Text`, `DFX_Long`, ...): a number compared is no text, and
      // the bound columns are what the readers read.
      const std::string dfx = "(fx, \"[";
      // `DFX_Text(fx, "[Type]", m_Type)` gives column Type, member m_Type and text true. The
      // member begins 4 characters after columnEnd, past the bracket, quote, comma and space.
      for (std::size_t d = code.find(dfx, body); d != std::string::npos && d < close; d = code.find(dfx, d + 1)) {
        const std::size_t columnEnd = code.find("]\", ", d + dfx.size());
        if (identifierBefore(code, d).rfind("DFX_", 0) != 0 || columnEnd == std::string::npos || columnEnd > close)
          continue;
        const std::string member = identAt(code, columnEnd + 4);
        if (!member.empty())
          bound_[owner].push_back({member, code.substr(d + dfx.size(), columnEnd - d - dfx.size()),
                                   identifierBefore(code, d) == "DFX_Text"});
      }
    }
    // The rows bound by a list of columns (`{"[Type]", &R::m_Type}`) with their table
    // (`kTable[] = "[StreamSummary]"`).
    const std::string listed = "{\"[";
    for (std::size_t at = code.find(listed); at != std::string::npos; at = code.find(listed, at + 1)) {
      const std::size_t columnEnd = code.find("]\", &", at);
      const std::size_t member = code.find("::", columnEnd);
      // A '}' before the "::" means that the entry ends without naming a member, and that the "::"
      // found belongs to later code.
      if (columnEnd == std::string::npos || member == std::string::npos || code.find('}', at) < member) continue;
      const std::string owner = classAround(code, at);
      if (owner.empty()) continue;
      bound_[owner].push_back({identAt(code, member + 2), code.substr(at + 3, columnEnd - at - 3), true});
      // The nearest table name above the entry counts only if it lies in the same class. The
      // offset 11 is the opening quote in `kTable[] = "`, and the brackets around the name are cut
      // off because given() looks up the bare name.
      if (const std::size_t table = code.rfind("kTable[] = \"", at); table != std::string::npos) {
        std::string literal;
        if (literalAt(code, table + 11, literal) && classAround(code, table) == owner)
          queries_[owner].insert(literal.size() > 2 ? literal.substr(1, literal.size() - 2) : literal);
      }
    }
    // Bases are read from headers, at class heads that start a line. Indented, nested classes are
    // therefore passed over here.
    if (fs::path(path).extension() == ".h")
      for (const char* head2 : {"\nclass ", "\nstruct "})
        for (std::size_t at = code.find(head2); at != std::string::npos; at = code.find(head2, at + 1)) {
          const std::size_t nameAt = at + std::string(head2).size();
          const std::string name = identAt(code, nameAt);
          const std::size_t open = code.find_first_of("{;", nameAt);
          if (name.empty() || open == std::string::npos) continue;
          // The search ends at the body's '{', so each "public " found in the head introduces a
          // base and isn't an access label.
          for (std::size_t base = code.find("public ", nameAt); base != std::string::npos && base < open;
               base = code.find("public ", base + 1)) {
            std::size_t baseAt = base + 7;
            // Owners are stored without a namespace, so the prefix must go or the base's name
            // wouldn't match them.
            if (code.compare(baseAt, 5, "dao::") == 0) baseAt += 5;
            if (const std::string b = identAt(code, baseAt); !b.empty() && b != name) basesOf_[name].insert(b);
            // A template's arguments are bases too (`SharedResultsSet<Set, Row, Base>`).
            const std::size_t angle = baseAt + identAt(code, baseAt).size();
            if (angle < code.size() && code[angle] == '<')
              for (const std::string& argument : argumentsOf(code.substr(angle), 0, '<', '>'))
                if (!argument.empty() && argument != name && isWordChar(argument.front())) basesOf_[name].insert(argument);
          }
        }
    // The queries a set opens: its default and those its own functions name.
    for (const char* call : {"GetDefaultSQL() const", "setQueryDef(\""}) {
      const std::string c = call;
      for (std::size_t at = code.find(c); at != std::string::npos; at = code.find(c, at + 1)) {
        std::string owner;
        // Three cases: a definition outside the class names it before "::", code in a class body
        // is placed by classAround(), and a call within a member function defined elsewhere is
        // placed by methodOwner().
        if (at >= 2 && code.compare(at - 2, 2, "::") == 0) {
          owner = identifierBefore(code, at - 2);
        } else {
          owner = classAround(code, at);
          if (owner.empty()) owner = methodOwner(code, at);
        }
        if (owner.empty()) continue;
        // The query's name, or its text as adjacent literals.
        std::string literal;
        // `setQueryDef("` ends with the quote that opens the name, while the default query's
        // literal still has to be found. A ';' before that quote means a declaration, or a
        // statement without a literal.
        std::size_t quote = c.back() == '"' ? at + c.size() - 1 : code.find('"', at);
        if (quote == std::string::npos || code.find(';', at) < quote) continue;
        // Adjacent literals are joined as the language does: "SELECT a " and "FROM t" become one
        // query. The loop ends when the next character that isn't blank is no quote.
        for (std::string part; literalAt(code, quote, part);) {
          literal += part;
          quote = code.find_first_not_of(" \n", code.find('"', quote + 1) + 1);
          if (quote == std::string::npos) break;
        }
        if (literal.empty()) continue;
        if (literal.size() > 2 && literal.front() == '[' && literal.back() == ']')
          literal = literal.substr(1, literal.size() - 2);
        queries_[owner].insert(literal);
      }
    }
  }

  // The class of the member function (`void Set::open(...) {`) whose body holds `at`.
  static std::string methodOwner(const std::string& code, std::size_t at) {
    // A brace in the first column ends the previous function, so the first "::" after it is taken
    // from the head of the function around `at`.
    const std::size_t previous = code.rfind("\n}", at);
    const std::size_t start = previous == std::string::npos ? 0 : previous + 2;
    const std::size_t colons = code.find("::", start);
    if (colons == std::string::npos || colons > at) return {};
    return identifierBefore(code, colons);
  }

  std::set<std::string> withDerived(const std::string& type) const {
    std::set<std::string> types{type};
    // The map leads from a class to its bases, so descendants need repeated passes. If Mid derives
    // from Base and Leaf from Mid, the first pass adds Mid, the second Leaf, and the third adds
    // nothing and ends the loop. A cycle ends too, as the set can only grow.
    for (bool grown = true; grown;) {
      grown = false;
      for (const auto& [name, bases] : basesOf_)
        for (const std::string& base : bases)
          if (types.count(base) && types.insert(name).second) grown = true;
    }
    return types;
  }

  std::set<std::string> queriesOf(const std::string& owner) const {
    std::set<std::string> related = withDerived(owner);
    // The ancestors are those of `owner` alone, not of its descendants. Both directions matter: a
    // derived set may open the query that fills a base's member, and a base's default query may
    // serve the derived set.
    for (std::vector<std::string> next{owner}; !next.empty();) {
      const std::string name = next.back();
      next.pop_back();
      if (const auto bases = basesOf_.find(name); bases != basesOf_.end())
        for (const std::string& base : bases->second)
          if (related.insert(base).second) next.push_back(base);
    }
    std::set<std::string> queries;
    for (const std::string& name : related)
      if (const auto q = queries_.find(name); q != queries_.end()) queries.insert(q->second.begin(), q->second.end());
    return queries;
  }

  // What a query (or table or view) of the set gives, in each database that holds it: each
  // result column's name with "<database>.<table>.<column>" of its origin; answered once.
  struct Given {
    bool known = false;
    std::vector<std::pair<std::string, std::string>> columns;
  };
  const Given& given(const std::string& query, const std::map<std::string, std::string>& databases) {
    if (const auto cached = given_.find(query); cached != given_.end()) return cached->second;
    // The entry is made before the databases are tried, so a query that none of them knows is
    // remembered as unknown. The key is the query alone, which requires the same databases on
    // every call to one Scanner.
    Given& found = given_[query];
    for (const auto& [name, path] : databases) {
      sqlite3* db = nullptr;
      if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it must still be closed.
        sqlite3_close(db);
        continue;
      }
      // A text that starts with "SELECT " is used as it is. Other names are looked up in
      // QueryDefs, and one not found there is read as a table or view. In a database without
      // QueryDefs the prepare fails, and finalizing the null statement does nothing.
      std::string sql = query.rfind("SELECT ", 0) == 0 ? query : std::string();
      sqlite3_stmt* lookup = nullptr;
      if (sql.empty() &&
          sqlite3_prepare_v2(db, "SELECT Sql FROM QueryDefs WHERE Name = ?1", -1, &lookup, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(lookup, 1, query.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(lookup) == SQLITE_ROW) sql = reinterpret_cast<const char*>(sqlite3_column_text(lookup, 0));
      }
      sqlite3_finalize(lookup);
      if (sql.empty()) sql = "SELECT * FROM \"" + query + "\"";
      sqlite3_stmt* statement = nullptr;
      // Preparing is enough, as the column names and origins are known without running the query.
      // For a database "equipment", `SELECT ClassName AS Shown FROM EquipmentClass` gives Shown
      // with "equipment.EquipmentClass.ClassName".
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        found.known = true;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
          const char* shown = sqlite3_column_name(statement, i);
          const char* table = sqlite3_column_table_name(statement, i);
          const char* origin = sqlite3_column_origin_name(statement, i);
          // An expression such as `a + b` has no table or origin, for which SQLite returns null,
          // so it can't be placed and is left out.
          if (shown && table && origin) found.columns.push_back({shown, name + "." + table + "." + origin});
        }
      }
      sqlite3_finalize(statement);
      sqlite3_close(db);
    }
    return found;
  }

  // Every variable of the set type `type` (`Set rows;`, `const Set& set`, `Set* fields =`,
  // `unique_ptr<Set> rows`) and every function of the set's own, with the member's handle
  // there, searched for comparisons.
  // Where a set of the type is seen, with the prefix its members are reached by there.
  struct Site {
    // Points at a key of the file map; findCompared() uses it to get the text again.
    const std::string* path;
    std::size_t begin, end;
    std::string prefix;
  };

  // Every variable of the set type `type` (`Set rows;`, `const Set& set`, `Set* fields =`,
  // `unique_ptr<Set> rows`), and every function of the set's own and its class body, which
  // name the members bare; found once per type.
  const std::vector<Site>& sitesOf(const std::string& type) {
    if (const auto known = sites_.find(type); known != sites_.end()) return known->second;
    std::vector<Site>& sites = sites_[type];
    for (const auto& [path, code] : files_) {
      for (std::size_t at = code.find(type); at != std::string::npos; at = code.find(type, at + 1)) {
        std::size_t end = at + type.size();
        // Rejects the type's name as part of a longer word, or behind a "::" qualifier.
        if ((at > 0 && (isWordChar(code[at - 1]) || code[at - 1] == ':')) || end >= code.size() || isWordChar(code[end]))
          continue;
        while (end < code.size() && (code[end] == '&' || code[end] == '*' || code[end] == '>')) ++end;
        if (end >= code.size() || code[end] != ' ') continue;
        const std::string name = identAt(code, end + 1);
        std::size_t after = end + 1 + name.size();
        while (after < code.size() && code[after] == ' ') ++after;
        // The character after the name must fit a declaration, parameter or initializer; this
        // keeps out other text in which two words follow each other.
        if (name.empty() || after >= code.size() || std::string(";=),({[").find(code[after]) == std::string::npos)
          continue;
        // Both joins are recorded for each variable, so that objects, pointers and smart pointers
        // need no telling apart. The one that doesn't occur finds nothing.
        for (const auto& [scopePath, begin, finish] : scopeOf(path, code, end + 1, name))
          for (const char* join : {".", "->"}) sites.push_back({scopePath, begin, finish, name + join});
      }
      const std::string own = type + "::";
      for (std::size_t at = code.find(own); at != std::string::npos; at = code.find(own, at + 1)) {
        const std::size_t open = code.find('(', at);
        // Needs a word right after the "::", which leaves out destructors.
        if (open == std::string::npos || !isWordChar(code[at + own.size()])) continue;
        const std::size_t close = closing(code, open, '(', ')');
        const std::size_t body = close == std::string::npos ? close : code.find_first_of("{;", close);
        if (body == std::string::npos || code[body] != '{') continue;
        sites.push_back({&path, body, closing(code, body, '{', '}'), ""});
      }
      if (fs::path(path).extension() == ".h")
        for (const char* head : {"class ", "struct "}) {
          const std::size_t at = code.find(head + type + " ");
          std::size_t begin = 0, finish = 0;
          // The position just inside the '{' makes classAround() return this very body's range,
          // and comparing the name confirms that it is the type's own.
          if (at != std::string::npos && classAround(code, code.find('{', at) + 1, &begin, &finish) == type)
            sites.push_back({&path, begin, finish, ""});
        }
    }
    return sites;
  }

  void findCompared(const std::string& type, const std::string& member, ComparedColumn& found) {
    for (const Site& site : sitesOf(type)) {
      const std::string& code = files_.at(*site.path);
      const std::size_t first = code.find(member, site.begin);
      // A cheap test first: where the member's bare name doesn't occur in the range, following the
      // longer handle can find nothing.
      if (first == std::string::npos || first >= site.end) continue;
      follow(*site.path, code, site.begin, site.end, site.prefix + member, found, 0);
    }
  }

  using Scope = std::tuple<const std::string*, std::size_t, std::size_t>;

  // Where a variable declared at `at` is seen: a member (`rows_`, or any in a class body)
  // in the files of its folder whose names begin with its file's; a local to the end of its
  // function.
  std::vector<Scope> scopeOf(const std::string& path, const std::string& code, std::size_t at, const std::string& name) {
    const bool header = fs::path(path).extension() == ".h";
    // The trailing underscore is what marks a member here. A header's names get the wide scope
    // whatever their form, so one declared in Mixer.h is also sought in Mixer.cpp and
    // MixerSteps.cpp.
    if (!header && name.back() != '_') {
      const std::size_t end = code.find("\n}", at);
      return {{&path, at, end == std::string::npos ? code.size() : end}};
    }
    std::vector<Scope> scopes;
    const fs::path file(path);
    const std::string stem = file.stem().string();
    for (const auto& [other, text] : files_) {
      const fs::path o(other);
      if (o.parent_path() == file.parent_path() && o.stem().string().rfind(stem, 0) == 0)
        scopes.push_back({&other, 0, text.size()});
    }
    return scopes;
  }

  // The comparisons of `handle` in code[begin, end) to literals, the copies it is kept in and
  // the functions it is handed to, followed.
  void follow(const std::string& path, const std::string& code, std::size_t begin, std::size_t end,
              const std::string& handle, ComparedColumn& found, int depth) {
    // Bounds the recursion at five levels, 0 to 4. Copies have no memory of what was visited, so
    // `a = b;` and `b = a;` in one function would otherwise send it round without end.
    if (depth > 4) return;
    const std::string file = fs::path(path).filename().string();
    for (std::size_t at = code.find(handle, begin); at != std::string::npos && at < end;
         at = code.find(handle, at + 1)) {
      const std::size_t after = at + handle.size();
      // Skips a handle that is the tail of a longer name or another object's member: `m_Kind` must
      // not match in `other.m_Kind` or `other->m_Kind`.
      if (at > 0 && (isWordChar(code[at - 1]) || code[at - 1] == '.' || code[at - 1] == '>')) continue;
      // A longer name, or a function of that name being called, is not the value sought.
      if (after < code.size() && (isWordChar(code[after]) || code[after] == '(')) continue;
      const std::string place = file + " (" + handle + ")";
      std::string literal;
      std::size_t next = after;
      while (next < code.size() && code[next] == ' ') ++next;
      if ((code.compare(next, 3, "== ") == 0 || code.compare(next, 3, "!= ") == 0) && literalAt(code, next + 3, literal)) {
        found.exact.insert(literal);
        found.places.insert(place);
      }
      // The quote is the tenth character of the pattern, so the literal opens at next + 9.
      if (code.compare(next, 10, ".compare(\"") == 0 && literalAt(code, next + 9, literal)) {
        found.exact.insert(literal);
        found.places.insert(place);
      }
      // The reversed form, `"Yes" == rows.m_Kind`: the operator with its spaces takes 4
      // characters, and the literal must end right before it.
      if (at >= 4 && (code.compare(at - 4, 4, " == ") == 0 || code.compare(at - 4, 4, " != ") == 0) &&
          literalBefore(code, at - 4, literal)) {
        found.exact.insert(literal);
        found.places.insert(place);
      }
      // Kept in a local or a member (`std::string kind = rows.m_Kind;`, `kind_ = set.m_Kind;`).
      if (at >= 3 && code.compare(at - 3, 3, " = ") == 0 && code.compare(after, 1, ";") == 0) {
        const std::string copy = identifierBefore(code, at - 3);
        // An assignment to a field of another object, as in `row.kind = ...`, is not followed,
        // since the bare name wouldn't identify it.
        if (!copy.empty() && copy != handle && (at - 3 - copy.size() == 0 || code[at - 4 - copy.size()] != '.'))
          for (const auto& [p, b, e] : scopeOf(path, code, at, copy)) follow(*p, files_.at(*p), b, e, copy, found, depth + 1);
      }
      // An argument of a call: a comparison itself, or handed on to a function that compares.
      std::size_t from = at;
      while (from > 0 && code[from - 1] == '&') --from;
      const auto [open, index] = callAround(code, from);
      if (open == std::string::npos) continue;
      const std::string function = identifierBefore(code, open);
      if (function.empty() || isKeyword(function)) continue;
      const std::vector<std::string> arguments = argumentsOf(code, open);
      // Finds the first literal among the remaining arguments, so the comparison is recognised
      // whichever side the handle is on.
      const auto other = [&](std::string& into) {
        for (std::size_t i = 0; i < arguments.size(); ++i)
          if (static_cast<int>(i) != index && literalAt(arguments[i], 0, into)) return true;
        return false;
      };
      // The '.' must stand directly before the name: `is` and `holds` count as option tests on an
      // object, while free functions of those names are handed on like any other.
      const bool method = open > function.size() && code[open - function.size() - 1] == '.';
      if (function == "equalsIgnoreCase" && other(literal)) {
        found.anyCase.insert(literal);
        found.places.insert(place);
      } else if (method && function == "is" && other(literal)) {
        found.optionLiterals.insert(literal);
        found.byOptions = true;
        found.places.insert(place);
      } else if (method && function == "holds") {
        found.byOptions = true;
        found.places.insert(place);
      } else {
        handOn(function, index, found, depth);
      }
    }
  }

  // The definitions of a function by name whose parameters are texts, found once.
  const std::vector<Definition>& definitionsOf(const std::string& function) {
    if (const auto known = definitions_.find(function); known != definitions_.end()) return known->second;
    std::vector<Definition>& found = definitions_[function];
    const std::string call = function + "(";
    for (const auto& [path, code] : files_)
      for (std::size_t at = code.find(call); at != std::string::npos; at = code.find(call, at + 1)) {
        // Leaves out longer names and calls on an object. A "::" before the name passes, so member
        // functions defined outside their class are found.
        if (at > 0 && (isWordChar(code[at - 1]) || code[at - 1] == '.' || code[at - 1] == '>')) continue;
        const std::size_t open = at + function.size();
        const std::size_t close = closing(code, open, '(', ')');
        if (close == std::string::npos) continue;
        std::size_t body = close + 1;
        while (body < code.size() && (code[body] == ' ' || isWordChar(code[body]))) ++body;  // const, override
        if (body >= code.size() || code[body] != '{') continue;
        Definition d{&code, path, body, closing(code, body, '{', '}'), {}};
        if (d.end == std::string::npos) continue;
        for (const std::string& parameter : argumentsOf(code, open)) {
          // A parameter counts as text if its type mentions "string": `const std::string& kind`
          // gives "kind". Others give an empty name, which keeps the positions in line with the
          // argument index.
          const bool text = parameter.find("string") != std::string::npos;
          std::size_t last = parameter.size();
          while (last > 0 && !isWordChar(parameter[last - 1])) --last;
          d.parameters.push_back(text ? identifierBefore(parameter, last) : std::string());
        }
        found.push_back(std::move(d));
      }
    return found;
  }

  void handOn(const std::string& function, int index, ComparedColumn& found, int depth) {
    // Functions are told apart by name and argument position alone, so the findings of all
    // overloads are merged under one key such as "matches#0".
    const std::string key = function + "#" + std::to_string(index);
    if (const auto known = handed_.find(key); known != handed_.end()) {
      const ComparedColumn& c = known->second;
      found.exact.insert(c.exact.begin(), c.exact.end());
      found.anyCase.insert(c.anyCase.begin(), c.anyCase.end());
      found.optionLiterals.insert(c.optionLiterals.begin(), c.optionLiterals.end());
      found.byOptions = found.byOptions || c.byOptions;
      found.places.insert(c.places.begin(), c.places.end());
      return;
    }
    handed_[key];  // a recursion ends here
    // Gathered apart from `found`, which may already hold comparisons from elsewhere that must not
    // be remembered as this function's.
    ComparedColumn c;
    for (const Definition& d : definitionsOf(function))
      if (index < static_cast<int>(d.parameters.size()) && !d.parameters[index].empty())
        follow(d.path, *d.code, d.begin, d.end, d.parameters[index], c, depth + 1);
    handed_[key] = c;
    // The entry is now filled, so this second call takes the branch above, which merges it into
    // `found` and returns.
    handOn(function, index, found, depth);
  }

  const std::map<std::string, std::string>& files_;
  std::map<std::string, std::vector<Binding>> bound_;
  // From a class to its direct bases and their template arguments: withDerived() reads it
  // backwards, queriesOf() forwards.
  std::map<std::string, std::set<std::string>> basesOf_;
  std::map<std::string, std::set<std::string>> queries_;
  std::map<std::string, std::vector<Definition>> definitions_;
  std::map<std::string, ComparedColumn> handed_;
  std::map<std::string, std::vector<Site>> sites_;
  std::map<std::string, Given> given_;
};

}  // namespace

std::map<std::string, std::string> sourceFiles(const std::string& sourceDir) {
  std::map<std::string, std::string> files;
  // Throws std::filesystem::filesystem_error if the directory can't be opened, so a wrong path
  // doesn't pass for a source without comparisons.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sourceDir)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    files[entry.path().string()] = text.str();
  }
  return files;
}

ColumnScan scanComparedColumns(const std::map<std::string, std::string>& files,
                               const std::map<std::string, std::string>& databases) {
  // Each call builds a new Scanner, so nothing remembered for one set of files or databases
  // reaches the next.
  return Scanner(files).scan(databases);
}

}  // namespace bw::test
