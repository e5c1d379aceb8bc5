#include "database/ColumnClassMap.h"

#include <cmath>

#include "database/EngineRecordset.h"
#include "database/SqlRows.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/Database.h"
#include "platform/dao/DateTime.h"
#include "platform/dao/Value.h"

namespace bw {

namespace {

std::string textOf(const dao::Value& value) { return value.isNull() ? std::string() : value.asText(); }

std::optional<double> realOf(const dao::Value& value) {
  if (value.isNull()) return std::nullopt;
  return value.asReal();
}

// "a..b" as a range of whole numbers.
std::optional<std::pair<long long, long long>> rangeOf(const std::string& text) {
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
  if (!number || !std::isfinite(*number) || *number != std::floor(*number) || std::fabs(*number) > 9.2e18)
    return std::nullopt;
  return static_cast<long long>(*number);
}

std::string shownLimit(double limit, const std::string& unit) {
  return formatGeneral(limit) + (unit.empty() ? "" : " " + unit);
}

}  // namespace

std::optional<std::string> ValueQuantity::refusal(double value) const {
  if (!std::isfinite(value)) return "which is not a finite number";
  if (low && (above ? !(value > *low) : value < *low))
    return std::string(above ? "which is not above " : "which is below ") + shownLimit(*low, unit) + ", where " +
           noun + " must lie";
  if (high && value > *high) return "which is above " + shownLimit(*high, unit) + ", beyond " + noun + " any plant has";
  if (whole && value != std::floor(value)) return "which is not a whole number, as " + noun + " must be";
  return std::nullopt;
}

ColumnClassMap ColumnClassMap::read(dao::Database* stepDatabase) {
  ColumnClassMap map;
  if (!stepDatabase || !stepDatabase->IsOpen()) return map;
  try {
    for (const SqlRow& row :
         selectRows(*stepDatabase,
                    "SELECT DatabaseName, TableName, ColumnName, Class, Domain, ScopeColumn, ScopeKind, ScopeOf, "
                    "UnitColumn, CheckedBy FROM ColumnClass ORDER BY DatabaseName, TableName, ColumnName")) {
      ColumnClassEntry entry;
      entry.database = textOf(row[0]);
      entry.table = textOf(row[1]);
      entry.column = textOf(row[2]);
      const std::string kind = textOf(row[3]);
      entry.kind = kind == "Type"    ? ColumnClassEntry::Class::Type
                   : kind == "Value" ? ColumnClassEntry::Class::Value
                                     : ColumnClassEntry::Class::Text;
      entry.domain = textOf(row[4]);
      entry.scopeColumn = textOf(row[5]);
      entry.scopeKind = textOf(row[6]);
      entry.scopeOf = textOf(row[7]);
      entry.unitColumn = textOf(row[8]);
      entry.checkedByReader = textOf(row[9]) == "Reader";
      map.columns_.push_back(std::move(entry));
    }
    for (const SqlRow& row :
         selectRows(*stepDatabase, "SELECT Domain, Scope, Members, IgnoreCase FROM ColumnDomain ORDER BY Domain, Scope")) {
      Members members;
      members.ignoreCase = !row[3].isNull() && row[3].asInteger() != 0;
      const std::string list = textOf(row[2]);
      for (std::size_t start = 0; start <= list.size();) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string item = trim(list.substr(start, comma - start));
        if (const auto range = rangeOf(item)) {
          members.ranges.push_back(*range);
          members.shown.push_back(std::to_string(range->first) + " to " + std::to_string(range->second));
        } else if (!item.empty()) {
          members.texts.push_back(item);
          members.shown.push_back(parseDouble(item) ? item : "\"" + item + "\"");
        }
        start = comma + 1;
      }
      map.domains_[textOf(row[0])].emplace_back(textOf(row[1]), std::move(members));
    }
    for (const SqlRow& row :
         selectRows(*stepDatabase, "SELECT Quantity, Noun, Unit, Low, High, Above, Whole FROM ValueQuantity")) {
      map.quantities_[textOf(row[0])] = {textOf(row[1]),         textOf(row[2]),          realOf(row[3]),
                                         realOf(row[4]),         row[5].asInteger() != 0, row[6].asInteger() != 0};
    }
    for (const SqlRow& row : selectRows(*stepDatabase,
                                        "SELECT Domain, Scope, Quantity, Meaning FROM PropertyQuantity "
                                        "ORDER BY Domain, Scope"))
      map.properties_[textOf(row[0])].push_back({textOf(row[1]), textOf(row[2]), textOf(row[3])});
    map.loaded_ = true;
  } catch (const dao::DaoException&) {
    map = ColumnClassMap();
  }
  return map;
}

bool ColumnClassMap::inScope(const std::string& entryScope, const std::string& scope, bool ignoreCase) {
  if (const auto range = rangeOf(entryScope)) {
    const std::optional<long long> whole = wholeOf(dao::Value(scope));
    return whole && *whole >= range->first && *whole <= range->second;
  }
  return ignoreCase ? equalsIgnoreCase(entryScope, scope) : entryScope == scope;
}

bool ColumnClassMap::isMember(const Members& members, const dao::Value& value) {
  if (const std::optional<long long> whole = wholeOf(value)) {
    for (const auto& [low, high] : members.ranges)
      if (*whole >= low && *whole <= high) return true;
  }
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
    for (const auto& [entryScope, members] : found->second) {
      if (entryScope.empty()) {
        every = &members;
      } else if (!scope.empty() && inScope(entryScope, scope, false)) {
        own = &members;
      }
    }
  }
  return {own, every};
}

bool ColumnClassMap::admits(const std::string& domain, const std::string& scope, const dao::Value& value) const {
  if (value.isNull()) return true;
  if (domain == "Unit") return true;  // judged where the value is converted
  if (domain == "Date") {
    if (value.type() == dao::Value::Type::Text) return dao::DateTime::parse(value.text()).isValid();
    return value.isNumber() && dao::DateTime::fromSerial(value.asReal()).isValid();
  }
  const auto [own, every] = entriesFor(domain, scope);
  if (!own && !every) return true;
  return (own && isMember(*own, value)) || (every && isMember(*every, value));
}

std::string ColumnClassMap::shownMembers(const std::string& domain, const std::string& scope) const {
  constexpr std::size_t kMostShown = 12;
  if (domain == "Date") return "a date and time";
  std::vector<std::string> shown;
  const auto [own, every] = entriesFor(domain, scope);
  for (const Members* members : {every, own})
    if (members) shown.insert(shown.end(), members->shown.begin(), members->shown.end());
  if (shown.empty() || shown.size() > kMostShown) return "one of the " + domain + " values";
  std::string list;
  for (std::size_t i = 0; i < shown.size(); ++i)
    list += (i == 0 ? "" : i + 1 == shown.size() ? " or " : ", ") + shown[i];
  return list;
}

bool ColumnClassMap::scoped(const std::string& domain) const {
  const auto found = domains_.find(domain);
  if (found == domains_.end()) return false;
  for (const auto& entry : found->second)
    if (!entry.first.empty()) return true;
  return false;
}

const ValueQuantity* ColumnClassMap::quantity(const std::string& name) const {
  const auto found = quantities_.find(name);
  return found == quantities_.end() ? nullptr : &found->second;
}

const ValueQuantity* ColumnClassMap::propertyQuantity(const std::string& domain, const std::string& scope,
                                                      std::string* meaning) const {
  const auto found = properties_.find(domain);
  if (found == properties_.end()) return nullptr;
  const PropertyEntry* chosen = nullptr;
  for (const PropertyEntry& entry : found->second) {
    if (entry.scope.empty()) {
      if (!chosen) chosen = &entry;
    } else if (inScope(entry.scope, scope, true)) {
      chosen = &entry;
      break;
    }
  }
  if (!chosen) return nullptr;
  if (meaning) *meaning = chosen->meaning;
  return quantity(chosen->quantity);
}

}  // namespace bw
