#pragma once
// The column classes a step database holds beside its reference map (db/schema/step.sql:
// ColumnClass, ColumnDomain, ValueQuantity, PropertyQuantity, PropertyCorrelation): for every
// column that holds no id, whether it is a type with a domain, a value of a quantity within
// bounds, or free text; and the library's correlations. Read once per check of a run's data.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "database/QuantityTable.h"

namespace bw {

namespace dao {
class Database;
class Value;
}  // namespace dao

struct SelectedCells;

// One column of a table, as ColumnClass gives it.
struct ColumnClassEntry {
  enum class Class { Type, Value, Text };
  std::string database;
  std::string table;
  std::string column;
  Class kind = Class::Text;
  std::string domain;       // a type's domain, a value's quantity or its property domain
  std::string scopeColumn;  // empty: one domain for every row
  std::string scopeKind;    // with scopeOf: the scope is a column of the row this one names
  std::string scopeOf;
  std::string unitColumn;  // empty: the value is stored in internal units
  bool checkedByReader = false;
};

// A temperature correlation of the materials' property tables (PropertyCorrelation): its
// property rows, what its values hold, and the range it is judged on where its elements give
// none.
struct PropertyCorrelation {
  long first = 0;
  long last = 0;
  std::string quantity;
  std::string meaning;
  double low = 0.0;   // K
  double high = 0.0;
  bool belowCritical = false;
  friend bool operator==(const PropertyCorrelation&, const PropertyCorrelation&) = default;
};

class ColumnClassMap {
 public:
  // The classes of the step database that the map judges (a text, or a column its reader
  // judges, needs none); loaded() false when they cannot be read.
  static ColumnClassMap read(dao::Database* stepDatabase);
  // The same, made once for the process while the step databases hold the same map: each run
  // reads its step anew, and reading the map's rows costs less than making it.
  static std::shared_ptr<const ColumnClassMap> held(dao::Database* stepDatabase);

  bool loaded() const { return loaded_; }
  const std::vector<ColumnClassEntry>& columns() const { return columns_; }

  // Whether the stored value is a member of the domain for the scope (empty: unscoped): of
  // the scope's own entry or of the domain's entry for every scope. A domain with neither
  // admits anything; an open one any text but a near miss of a member. 'Unit' and 'Date' are
  // judged by their own rules, the names the engine keys on by their domains (NameDomains.h).
  bool admits(const std::string& domain, const std::string& scope, const dao::Value& value) const;
  // The member of an open domain the value nearly is (the same ignoring case and surrounding
  // blanks, though not as its reader compares); none for a member, a plant's own text, or a
  // closed domain.
  std::optional<std::string> nearMember(const std::string& domain, const std::string& scope,
                                        const dao::Value& value) const;
  // Whether the domain lists entries by scope (so that a check fetches each row's scope).
  bool scoped(const std::string& domain) const;
  // The members a value of the domain may take for the scope, as a fault lists them
  // ("Series, Start Parallel, ..."); the domain's name where they are too many to list.
  std::string shownMembers(const std::string& domain, const std::string& scope) const;

  const ValueQuantity* quantity(const std::string& name) const;
  const std::vector<PropertyCorrelation>& correlations() const { return correlations_; }
  // The quantity of a property (by its number or name, names ignoring case) of a property
  // domain: the scope's own entry, else the domain's entry for every property; with how a
  // fault names the property ("" when the map gives no meaning).
  const ValueQuantity* propertyQuantity(const std::string& domain, const std::string& scope,
                                        std::string* meaning = nullptr, std::string* quantityName = nullptr) const;

 private:
  struct Members {
    std::vector<std::string> texts;
    std::vector<std::pair<long long, long long>> ranges;  // whole numbers, both ends included
    std::string listed;                                   // as the map lists them
    bool ignoreCase = false;
    bool open = false;  // other texts are the plant's own
  };
  // An entry's scope: a text, a range of whole numbers ("a..b"), or every scope ("").
  struct Scope {
    std::string text;
    std::optional<std::pair<long long, long long>> range;
    bool every() const { return text.empty(); }
    bool holds(const std::string& scope, bool ignoreCase) const;
  };
  struct DomainEntry {
    Scope scope;
    Members members;
  };
  struct PropertyEntry {
    Scope scope;
    std::string quantity;
    std::string meaning;
  };

  static ColumnClassMap fromRows(const std::vector<SelectedCells>& read);
  static Scope scopeOf(const std::string& text);
  static bool isMember(const Members& members, const dao::Value& value);
  // The entry that decides whether a value outside the members is admitted: the scope's own, else every scope's.
  static const Members* governing(std::pair<const Members*, const Members*> entries) {
    return entries.first ? entries.first : entries.second;
  }
  // The scope's own entry and the entry for every scope; null where the domain has none.
  std::pair<const Members*, const Members*> entriesFor(const std::string& domain, const std::string& scope) const;

  bool loaded_ = false;
  std::vector<ColumnClassEntry> columns_;
  std::map<std::string, std::vector<DomainEntry>> domains_;
  // The domains whose NULL means something (DomainNull); elsewhere NULL is no member.
  std::set<std::string> nullMeaningful_;
  ValueQuantities quantities_;
  std::vector<PropertyCorrelation> correlations_;
  std::map<std::string, std::vector<PropertyEntry>> properties_;
};

}  // namespace bw
