/*
 * Loads the rules that say which values a column may hold from the step database, and judges
 * values by them. read and held both have the results of mapSelects turned into a map by fromRows;
 * where the database is closed or cannot be read, they give an empty map instead of an error.
 * admits, nearMember and shownMembers then work from two entries that entriesFor picks, the one
 * for the value's own scope and the one for every scope.
 */
#include "database/ColumnClassMap.h"

#include <cmath>

#include "database/CheckRows.h"
#include "database/HeldByRows.h"
#include "database/NameDomains.h"
#include "platform/dao/DaoException.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/Database.h"
#include "platform/dao/DateTime.h"
#include "platform/dao/Value.h"

namespace bw {

namespace {

std::string textOf(const dao::Value& value) { return value.isNull() ? std::string() : value.asText(); }

// "a..b" as a range of whole numbers.
std::optional<std::pair<long long, long long>> rangeOf(const std::string& text) {
  // "4..13" gives 4 and 13, both included. If either side is not a number the whole item is no
  // range, and fromRows keeps it as a plain text member.
  const std::size_t dots = text.find("..");
  if (dots == std::string::npos) return std::nullopt;
  const std::optional<double> low = parseDouble(text.substr(0, dots));
  const std::optional<double> high = parseDouble(text.substr(dots + 2));
  if (!low || !high) return std::nullopt;
  return std::make_pair(static_cast<long long>(*low), static_cast<long long>(*high));
}

// The whole number a stored value holds, if it holds one.
std::optional<long long> wholeOf(const dao::Value& value) {
  std::optional<double> number;
  if (value.isNumber()) number = value.asReal();
  if (value.type() == dao::Value::Type::Text) number = parseDouble(value.text());
  // 3.0 and the text "3" both hold 3, while 2.5 and infinity hold none. The bound keeps the cast
  // within long long, which ends near 9.22e18; casting a larger double would be undefined.
  if (!number || !std::isfinite(*number) || *number != std::floor(*number) || std::fabs(*number) > 9.2e18)
    return std::nullopt;
  return static_cast<long long>(*number);
}

// The items of a comma-separated list, blanks around them dropped.
std::vector<std::string> itemsOf(const std::string& list) {
  std::vector<std::string> items;
  // The <= and the min let the last item, which has no comma after it, go through the same steps.
  // For "a, b" start goes 0, 2, 5: the second search finds no comma, so the item runs to the end
  // at 4 and the loop stops.
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    std::string item = trim(list.substr(start, comma - start));
    if (!item.empty()) items.push_back(std::move(item));
    start = comma + 1;
  }
  return items;
}

// The map's selects: the classes, the domains, the domains whose NULL means something, the
// quantities, the correlations and the properties' quantities.
const std::vector<std::string>& mapSelects() {
  // fromRows reads these results by their place in this list and their columns by number, so a
  // change of order here must be made there too.
  static const std::vector<std::string> selects{
      "SELECT DatabaseName, TableName, ColumnName, Class, Domain, ScopeColumn, ScopeKind, ScopeOf, UnitColumn, "
      "CheckedBy FROM ColumnClass WHERE Class <> 'Text' AND CheckedBy = 'Map' "
      "ORDER BY DatabaseName, TableName, ColumnName",
      "SELECT Domain, Scope, Members, IgnoreCase, Open FROM ColumnDomain ORDER BY Domain, Scope",
      "SELECT Domain FROM DomainNull",
      kValueQuantitySelect,
      "SELECT First, Last, Quantity, Meaning, Low, High, BelowCritical FROM PropertyCorrelation ORDER BY First",
      "SELECT Domain, Scope, Quantity, Meaning FROM PropertyQuantity ORDER BY Domain, Scope"};
  return selects;
}

}  // namespace

ColumnClassMap ColumnClassMap::read(dao::Database* stepDatabase) {
  if (!stepDatabase || !stepDatabase->IsOpen()) return ColumnClassMap();
  try {
    return fromRows(selectCells(*stepDatabase, mapSelects()));
  } catch (const dao::DaoException&) {
    return ColumnClassMap();
  }
}

std::shared_ptr<const ColumnClassMap> ColumnClassMap::held(dao::Database* stepDatabase) {
  if (stepDatabase && stepDatabase->IsOpen()) {
    try {
      // The map is handed out as const because several holders may share the one object.
      return processHeld<ColumnClassMap>().of(*stepDatabase, mapSelects(), [](const std::vector<SelectedCells>& read) {
        return std::make_shared<const ColumnClassMap>(fromRows(read));
      });
    } catch (const dao::DaoException&) {
      // None that can be read.
    }
  }
  // A closed database and a failed read both end here, so callers get an empty map and not a null
  // pointer.
  return std::make_shared<const ColumnClassMap>();
}

ColumnClassMap ColumnClassMap::fromRows(const std::vector<SelectedCells>& read) {
  ColumnClassMap map;
  forEachSelectedRow(read[0], [&](const SelectedRow& row) {
    ColumnClassEntry entry;
    entry.database = textOf(row.column(0));
    entry.table = textOf(row.column(1));
    entry.column = textOf(row.column(2));
    const std::string kind = textOf(row.column(3));
    // A class other than "Type" or "Value" is taken as Text.
    entry.kind = kind == "Type"    ? ColumnClassEntry::Class::Type
                 : kind == "Value" ? ColumnClassEntry::Class::Value
                                   : ColumnClassEntry::Class::Text;
    entry.domain = textOf(row.column(4));
    entry.scopeColumn = textOf(row.column(5));
    entry.scopeKind = textOf(row.column(6));
    entry.scopeOf = textOf(row.column(7));
    entry.unitColumn = textOf(row.column(8));
    entry.checkedByReader = textOf(row.column(9)) == "Reader";
    map.columns_.push_back(std::move(entry));
  });
  forEachSelectedRow(read[1], [&](const SelectedRow& row) {
    Members members;
    members.ignoreCase = row.column(3).asInteger() != 0;
    members.open = row.column(4).asInteger() != 0;
    // The list is kept as written as well, because shownMembers shows ranges and texts in their
    // listed order, which the split below loses.
    members.listed = textOf(row.column(2));
    for (const std::string& item : itemsOf(members.listed)) {
      // "1..5, 9, Other" gives the range 1 to 5 and the texts "9" and "Other"; a single number is
      // therefore matched as text.
      if (const auto range = rangeOf(item)) {
        members.ranges.push_back(*range);
      } else {
        members.texts.push_back(item);
      }
    }
    // Entries keep the order of the select, which matters because entriesFor takes the first scope
    // that fits.
    map.domains_[textOf(row.column(0))].push_back({scopeOf(textOf(row.column(1))), std::move(members)});
  });
  forEachSelectedRow(read[2], [&](const SelectedRow& row) { map.nullMeaningful_.insert(textOf(row.column(0))); });
  map.quantities_ = valueQuantitiesOf(read[3]);
  forEachSelectedRow(read[4], [&](const SelectedRow& row) {
    PropertyCorrelation correlation;
    correlation.first = static_cast<long>(row.column(0).asInteger());
    correlation.last = static_cast<long>(row.column(1).asInteger());
    correlation.quantity = textOf(row.column(2));
    correlation.meaning = textOf(row.column(3));
    correlation.low = row.column(4).asReal();
    correlation.high = row.column(5).asReal();
    correlation.belowCritical = row.column(6).asInteger() != 0;
    map.correlations_.push_back(std::move(correlation));
  });
  forEachSelectedRow(read[5], [&](const SelectedRow& row) {
    map.properties_[textOf(row.column(0))].push_back(
        {scopeOf(textOf(row.column(1))), textOf(row.column(2)), textOf(row.column(3))});
  });
  // Set last, so a map counts as loaded only once all the results have been taken in.
  map.loaded_ = true;
  return map;
}

ColumnClassMap::Scope ColumnClassMap::scopeOf(const std::string& text) { return {text, rangeOf(text)}; }

bool ColumnClassMap::Scope::holds(const std::string& scope, bool ignoreCase) const {
  // A range scope compares as a number: "7" lies in "4..13", while a scope that is no whole number
  // never does. The case flag has no effect here.
  if (range) {
    const std::optional<long long> whole = wholeOf(dao::Value(scope));
    return whole && *whole >= range->first && *whole <= range->second;
  }
  return ignoreCase ? equalsIgnoreCase(text, scope) : text == scope;
}

bool ColumnClassMap::isMember(const Members& members, const dao::Value& value) {
  // A text can fall in a range too: "3.0" holds 3 and so is within 1..5, though it would not match
  // a listed "3" below.
  if (const std::optional<long long> whole = wholeOf(value)) {
    for (const auto& [low, high] : members.ranges)
      if (*whole >= low && *whole <= high) return true;
  }
  // A whole real is written without decimals, so that 3.0 can match the listed member "3".
  const std::string text = value.type() == dao::Value::Type::Real && wholeOf(value)
                               ? std::to_string(*wholeOf(value))
                               : value.asText();
  for (const std::string& member : members.texts)
    if (members.ignoreCase ? equalsIgnoreCase(member, text) : member == text) return true;
  return false;
}

std::pair<const ColumnClassMap::Members*, const ColumnClassMap::Members*> ColumnClassMap::entriesFor(
    const std::string& domain, const std::string& scope) const {
  const Members* own = nullptr;
  const Members* every = nullptr;
  if (const auto found = domains_.find(domain); found != domains_.end()) {
    // The loop does not stop at the first fit, since the entry for every scope may come after it.
    // An empty scope gets no entry of its own.
    for (const DomainEntry& entry : found->second) {
      if (entry.scope.every()) {
        every = &entry.members;
      } else if (!own && !scope.empty() && entry.scope.holds(scope, false)) {
        own = &entry.members;
      }
    }
  }
  return {own, every};
}

bool ColumnClassMap::admits(const std::string& domain, const std::string& scope, const dao::Value& value) const {
  // NULL is settled here alone, by whether the domain is among those whose NULL has a meaning; the
  // members are not consulted.
  if (value.isNull()) return nullMeaningful_.count(domain) > 0;
  if (domain == "Unit") return true;  // judged where the value is converted
  if (domain == "Date") {
    if (value.type() == dao::Value::Type::Text) return dao::DateTime::parse(value.text()).isValid();
    return value.isNumber() && dao::DateTime::fromSerial(value.asReal()).isValid();
  }
  // Domains whose names the engine itself holds are judged by it, whatever the database lists for
  // them.
  if (const NameDomain* names = engineNameDomain(domain)) return names->holds(value);
  const auto entries = entriesFor(domain, scope);
  const auto [own, every] = entries;
  // A domain without a fitting entry sets no rule, so the value passes.
  if (!own && !every) return true;
  if ((own && isMember(*own, value)) || (every && isMember(*every, value))) return true;
  // An open domain takes unlisted values but not a misspelt member: with "Steam" listed and case
  // counting, "Glycol" passes while "steam" is refused.
  return governing(entries)->open && !nearMember(domain, scope, value);
}

std::optional<std::string> ColumnClassMap::nearMember(const std::string& domain, const std::string& scope,
                                                      const dao::Value& value) const {
  if (value.type() != dao::Value::Type::Text || engineNameDomain(domain)) return std::nullopt;
  const auto entries = entriesFor(domain, scope);
  const Members* decides = governing(entries);
  // Only an open domain has near members, as a closed one refuses an unlisted value anyway.
  if (!decides || !decides->open) return std::nullopt;
  const auto [own, every] = entries;
  if ((own && isMember(*own, value)) || (every && isMember(*every, value))) return std::nullopt;
  const std::string text = trim(value.text());
  // The scope's own members come first, so their spelling is preferred to that of the general
  // entry. The answer is the listed spelling, not the one stored.
  for (const Members* members : {own, every})
    if (members)
      for (const std::string& member : members->texts)
        if (equalsIgnoreCase(member, text)) return member;
  return std::nullopt;
}

std::string ColumnClassMap::shownMembers(const std::string& domain, const std::string& scope) const {
  // A longer list is replaced by a phrase with the domain's name.
  constexpr std::size_t kMostShown = 12;
  if (domain == "Date") return "a date and time";
  if (const NameDomain* names = engineNameDomain(domain)) return names->shownMembers();
  std::vector<std::string> shown;
  const auto [own, every] = entriesFor(domain, scope);
  for (const Members* members : {every, own}) {
    if (!members) continue;
    for (const std::string& item : itemsOf(members->listed)) {
      if (const auto range = rangeOf(item)) {
        shown.push_back(std::to_string(range->first) + " to " + std::to_string(range->second));
      } else {
        // Numbers stand bare and other items in quotes, so a reader can tell 5 from a word.
        shown.push_back(parseDouble(item) ? item : "\"" + item + "\"");
      }
    }
  }
  if (shown.empty() || shown.size() > kMostShown) return "one of the " + domain + " values";
  std::string list;
  // Three items 1, 2 and "A" become: 1, 2 or "A". The first gets no separator and the last gets "
  // or ".
  for (std::size_t i = 0; i < shown.size(); ++i)
    list += (i == 0 ? "" : i + 1 == shown.size() ? " or " : ", ") + shown[i];
  return list;
}

bool ColumnClassMap::scoped(const std::string& domain) const {
  const auto found = domains_.find(domain);
  if (found == domains_.end()) return false;
  for (const DomainEntry& entry : found->second)
    if (!entry.scope.every()) return true;
  return false;
}

const ValueQuantity* ColumnClassMap::quantity(const std::string& name) const {
  // The pointer leads into this map, so it must not outlive it; an unknown name gives null.
  const auto found = quantities_.find(name);
  return found == quantities_.end() ? nullptr : &found->second;
}

const ValueQuantity* ColumnClassMap::propertyQuantity(const std::string& domain, const std::string& scope,
                                                      std::string* meaning, std::string* quantityName) const {
  const auto found = properties_.find(domain);
  if (found == properties_.end()) return nullptr;
  const PropertyEntry* chosen = nullptr;
  // An entry for a fitting scope beats the one for every scope wherever it stands, so only the
  // former ends the loop. Unlike in entriesFor, scopes are compared ignoring case.
  for (const PropertyEntry& entry : found->second) {
    if (entry.scope.every()) {
      if (!chosen) chosen = &entry;
    } else if (entry.scope.holds(scope, true)) {
      chosen = &entry;
      break;
    }
  }
  if (!chosen) return nullptr;
  // Both outputs are optional and stay untouched when no entry fits. They are filled even if the
  // quantity's name is then not found and the answer is null.
  if (meaning) *meaning = chosen->meaning;
  if (quantityName) *quantityName = chosen->quantity;
  return quantity(chosen->quantity);
}

}  // namespace bw
