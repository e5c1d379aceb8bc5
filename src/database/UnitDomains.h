#pragma once
// The units each quantity is given in, as the step database's map gives them (db/schema/
// step.sql: QuantityUnit, PropertyUnit). A unit the engine knows measures one kind of thing
// (the group of its units table: an amount, a flow, a temperature, a cost, ...) on a basis
// (mass, volume or moles, for amounts and flows); a value of a quantity takes a unit of a
// kind the quantity lists, or of the kind of its own name where it lists none. A unit the
// engine does not know, or one of another kind, gives a value nothing the engine can convert:
// the reader of the value names it, never reads it as not given.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bw {

namespace dao {
class Database;
}

struct SelectedCells;

// Why a unit cannot give a value of a quantity.
struct UnitRefusal {
  bool known = false;    // false: the engine knows no such unit
  std::string measures;  // for a known unit, what it measures: "a mass", "a volume flow", "a cost"
};

class UnitDomains {
 public:
  // The quantities of ValueQuantity, FieldTypeQuantity and PropertyUnit, or of a unit set's
  // types and the units library's groups.
  enum class Vocabulary { Quantity, UOMType };

  // Throws DaoException when the tables cannot be read.
  explicit UnitDomains(dao::Database& step);
  // Of the cells its selects read.
  explicit UnitDomains(const std::vector<SelectedCells>& read);
  // The map of the step database, read once and kept while its file holds what it held then;
  // null when it holds none that can be read.
  static const UnitDomains* of(dao::Database* step);
  static void releaseAll();

  // Why the unit (as stored, not empty) cannot give a value of the quantity; none when it can.
  std::optional<UnitRefusal> refusal(const std::string& unit, Vocabulary vocabulary,
                                     const std::string& quantity) const;
  // The quantity a property's unit row gives the units of (a correlation's temperatures, its
  // values); empty where the property's unit is its value's own.
  std::string propertyUnitQuantity(const std::string& domain, const std::string& scope) const;
  // How a message names the quantity of that name ("an amount"): its map row's noun, else the name.
  std::string noun(const std::string& quantity) const;
  // What a refusal of a unit for the quantity adds, as acceptedUnitsText does.
  std::string acceptedUnits(Vocabulary vocabulary, const std::string& quantity) const;

 private:
  struct Kind {
    std::string kind;
    std::string basis;
  };
  std::map<std::pair<Vocabulary, std::string>, std::vector<Kind>> kinds_;  // quantity upper-cased
  std::map<std::pair<std::string, std::string>, std::string> propertyUnits_;  // scope upper-cased
  std::map<std::string, std::string> nouns_;
};

class FieldQuantities;

// Why a field row's unit (as stored, not empty) cannot give the field's value, read by an
// operation of the type: a unit the engine does not know, or one that measures another
// quantity than the map gives the field (FieldTypeQuantity); an amount may also be given
// relative to what the operation acts on (percent, Vessel-Volume, Bed Volume), and a state
// variable's value in the unit of its variable. The text ends a fault ("whose unit ..."), with
// the units the field accepts.
// None when the unit can give the value, or when neither map can be read.
std::optional<std::string> fieldUnitRefusal(const std::string& unit, long fieldTypeID, long operationTypeID,
                                            const FieldQuantities* quantities, const UnitDomains* units);

// Inside a FieldValueChecks scope (FieldDataRows.h): judges the unit of every field row of the
// operation that gives a value with a unit, as fieldUnitRefusal does, and lists each it refuses
// (a row the operation's readers refused already is listed once): a unit is judged before the
// run, whether the operation reads its row then or only while it simulates. False when the
// rows cannot be read.
bool refuseFieldUnitsOfOperation(dao::Database* step, long operationID, long operationTypeID);

// The units a refusal lists for a user to type: "; accepted: C, F, K, R", the spellings of the
// units table (and the relative units) that `accepts`, in table order; where more than a
// line's worth are accepted, or none, it points to the list of every unit instead.
std::string acceptedUnitsText(const std::function<bool(const std::string&)>& accepts);

// Whether the engine knows the unit: a row of its units table, or a unit relative to what a
// value acts on ("Vessel-Volume", "Bed Volume", "% max"), compared ignoring case.
bool isKnownUnit(const std::string& unit);
// Whether the unit is one of those relative units, or "percent".
bool isRelativeUnit(const std::string& unit);

}  // namespace bw
