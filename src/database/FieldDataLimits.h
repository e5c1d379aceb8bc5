#pragma once
// The values no plant can have, as a parameter row of the store holds them. The unit a
// value comes with tells its quantity (the rows of the units table by group); a value given
// without a unit holds what the step database's map says its field type holds (table
// FieldTypeQuantity), in the quantity's internal unit. Each quantity's bounds are the map's
// (table ValueQuantity, db/schema/step.sql, the one table of bounds the run's checks read):
// those of any plant, not engineering judgement. Beyond the largest no plant goes, and a value
// nearer 0 than the smallest, but not 0, stands for nothing a plant does and only overflows
// what is computed from it (a time divides an amount, a pressure gives a gas's moles).
//
// Money and the dimensionless units tell no quantity. The map may also give a field type a
// plain number: a count (purges, washes, drops, operators, passes, stages), a ratio, a share
// (divided by the sum of its list), a fraction, an exponent, or a number only carried for a
// model, a workbook or a measurement that gives it its meaning.
//
// A field whose meaning bounds it further admits only what that meaning allows (the
// operation type narrows a field type that means different things in different operations):
//
//   above 0        flows of charges, feeds, gases, air and sprays; cake and medium
//                  resistances; permeate fluxes; column loading rates; tablet masses;
//                  a tablet press's speed; impeller speeds; a packing's resin and buffer;
//                  the reference area of a heat loss or heat input
//   0 or more      reflux ratios; counts of purges, washes and operators; yields (mass
//                  fractions) and components' shares of a layer or amount; bed
//                  volumes and linear velocities of a column charge (0 = not used);
//                  machine and vessel speeds; size-class bounds and fractions; a dryer's
//                  area and mass flux (0 = not given: their defaults); a vent's additional
//                  gas volume
//   1 or more      concentration factors; homogenizer passes; stages of a coater or dryer
//   0.001 .. 1     a packed bed's void fraction
//   0.0001 .. 100  coating efficiency; retentate percentage (100 / 0.0001 is the largest
//                  concentration factor)
//
// and, whatever the unit, a number: a text that is no number and a number that is not
// finite are refused too. An empty value and the not-given marker 1e35 are not given and
// never refused.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/QuantityTable.h"

namespace bw {

namespace dao {
class Database;
class Value;
}  // namespace dao

struct SelectedCells;

// A quantity the engine names the units of (the rows of the units table by group), and the
// narrower ones a field's map may give them.
enum class FieldQuantity : int;

// The longest time a field admits (s), and so the longest an operation may last; and the
// shortest time other than 0, below which a time only overflows what is computed from it:
// the map's bounds of a time, which the balances' clock keeps to.
inline constexpr double kLongestTime = 1e9;
inline constexpr double kShortestTime = 0.01;

// What each field type's DoubleValue holds, as the step database's map gives it (table
// FieldTypeQuantity: FieldTypeID, OperationTypeID, Quantity, a quantity of ValueQuantity), and
// the bounds of every quantity (ValueQuantity).
class FieldQuantities {
 public:
  // Throws DaoException when the tables cannot be read.
  explicit FieldQuantities(dao::Database& step);
  // Of the cells its selects read.
  explicit FieldQuantities(const std::vector<SelectedCells>& read);
  FieldQuantities(const FieldQuantities&) = delete;
  FieldQuantities& operator=(const FieldQuantities&) = delete;
  // The map of the step database, read once and kept while its file holds what it held then
  // (as the parameter rows are); null when the database holds no map that can be read, or
  // one that bounds no quantity the engine names its units by.
  static const FieldQuantities* of(dao::Database* step);
  static void releaseAll();

  // The quantity of the field type in the operation type: the operation type's own row,
  // else the field type's row for every operation (0); none when the map has neither.
  const ValueQuantity* quantityOf(long fieldTypeID, long operationTypeID) const;
  // A quantity by its name; null when the map has none of that name.
  const ValueQuantity* quantity(const std::string& name) const;
  // The bounds of a quantity the engine names its units by; null when the map has none.
  const ValueQuantity* boundsOf(FieldQuantity quantity) const;
  // The rows naming a quantity the map does not hold, as "FieldTypeID in OperationTypeID:
  // Quantity"; they count as no row.
  const std::vector<std::string>& unknownRows() const { return unknown_; }
  // The quantities the engine names its units by that the map does not hold.
  const std::vector<std::string>& missingQuantities() const { return missing_; }

 private:
  ValueQuantities table_;
  std::vector<const ValueQuantity*> byQuantity_;  // by FieldQuantity
  std::map<std::pair<long, long>, const ValueQuantity*> rows_;
  std::vector<std::string> unknown_;
  std::vector<std::string> missing_;
};

// True when the stored DoubleValue says "not given": null, an empty (or blank) text, 1e35.
bool storedValueNotGiven(const dao::Value& stored);

// Why the stored DoubleValue `stored` (with its unit text, "" for none) of a row of the field
// type, read by an operation of the operation type (0: none known), cannot be used; no value
// when it can. A unit the units table does not hold leaves only the number and field checks;
// so does any value when `quantities` (the map, which holds the bounds) is null, and a value
// without a unit when the map has no row for its field type.
std::optional<std::string> impossibleFieldValue(const dao::Value& stored, const std::string& unit, long fieldTypeID,
                                                long operationTypeID = 0, const FieldQuantities* quantities = nullptr);
// Why the quantity's bounds refuse `value` (in its internal unit), worded as a field's value
// is ("an energy per mass of magnitude above 1e9 J/kg"); none when they admit it.
std::optional<std::string> refusedInQuantity(double value, const ValueQuantity& quantity);

// The unit a value stored without one (NULL or '') is read in, where the quantity its field's
// map gives it has units of different size: the internal unit ("kmol", "s", "K"); none where
// it is not given, comes with a unit, or its quantity has one size of unit or none, or it is 0
// of a quantity whose units all share that zero.
std::optional<std::string> unitTakenForUnitless(const dao::Value& stored, const std::string& unit, long fieldTypeID,
                                                long operationTypeID, const FieldQuantities* quantities);

// The same with, for an admitted value of a quantity that sets how long an operation takes (a
// rate at which material moves, a column runs or a machine turns, a time, a resistance to
// flow, an amount), how many decades it lies from the end of its range at which the operation
// takes longest: what an operation that would last too long names as what makes it so.
struct FieldValueJudgement {
  std::optional<std::string> refusal;
  std::optional<double> rateDecades;
  std::optional<double> fastDecades;  // the same from the end at which it takes shortest
};
FieldValueJudgement judgeFieldValue(const dao::Value& stored, const std::string& unit, long fieldTypeID,
                                    long operationTypeID = 0, const FieldQuantities* quantities = nullptr);

// A value a read admitted that sets the time an operation takes (a rate, a time, a
// resistance or an amount), and how many decades it lies from the end of its range at which
// the operation takes longest.
struct ReadRate {
  long fieldID = 0;
  long groupID = 0;
  long fieldTypeID = 0;
  std::string value;  // the stored number with its unit
  double decades = 0;
  double fastDecades = 0;  // from the end of its range at which the operation takes shortest
};

// What a unit measures, by the names of the quantities above ("Amount", "Flow", ...; "Money"
// for a currency and "RelativeVolume" for a volume of the vessel or bed): empty for a unit
// the engine does not know.
std::string unitQuantityName(const std::string& unit);
// The name of the quantity as the map names it.
std::string quantityName(FieldQuantity quantity);

// Whether the units table holds the unit as one of time, or of an amount (mass, moles or
// volume), by the quantities above.
bool isTimeUnit(const std::string& unit);
bool isAmountUnit(const std::string& unit);

// The value as the message shows it: the number (or the quoted text) and its unit. A number
// shows as many digits as it takes to tell it from its neighbours (at least six), so that a
// value just past a limit is never shown as the limit.
std::string shownFieldValue(const dao::Value& stored, const std::string& unit);

// The observer told of a field row holding a value whose field type the map gives no
// quantity: a test fails, a run reads the value by its unit alone. Answers the one it replaces.
using UnquantifiedFieldObserver = void (*)(long fieldTypeID, long operationTypeID, long groupID);
UnquantifiedFieldObserver setUnquantifiedFieldObserver(UnquantifiedFieldObserver observer);
void notifyUnquantifiedField(long fieldTypeID, long operationTypeID, long groupID);

}  // namespace bw
