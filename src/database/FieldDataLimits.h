#pragma once
// The values no plant can have, as a parameter row of the store holds them. The unit a
// value comes with tells its quantity (the rows of the units table by group); a value given
// without a unit holds what the step database's map says its field type holds (table
// FieldTypeQuantity), in the quantity's internal unit. The limits are those of any plant,
// not engineering judgement: beyond the largest no plant goes, and a value nearer 0 than
// the smallest, but not 0, stands for nothing a plant does and only overflows what is
// computed from it (a time divides an amount, a pressure gives a gas's moles). In internal
// units:
//
//   quantity                    admitted                        smallest, if any
//   amount (mass, mole, volume) 0 .. 1e9 kg, kmol or m3         1e-9 (the engine's zero)
//   time                        0 .. 1e9 s (32 years)           0.01 s
//                               an offset field -1e9 .. 1e9 s
//   flow (mass, volume, moles)  0 .. 1e6 kg/s, m3/s or kmol/s   1e-12
//   temperature                 1 .. 10000 K; a difference -1e4 .. 1e4 K
//   pressure (absolute, gauge)  above 0 .. 1e9 Pa (10 kbar); a state variable's pressure
//                               0 or more (0 clears the unit's setting, which then reads
//                               as the default)                 0.1 Pa
//   percentage                  0 .. 100 (the unit "percent", or a percentage field type
//                               without a unit)
//   energy                      -1e15 .. 1e15 J
//   energy per mass             -1e9 .. 1e9 J/kg (seven times hydrogen's heat of combustion)
//   energy per mole             -1e12 .. 1e12 J/kmol
//   power                       -1e9 .. 1e9 W
//   heat capacity               0 .. 1e6 J/(kg K), 0 .. 1e9 J/(kmol K)
//   heat-transfer coefficient   0 .. 1e6 W/(m2 K)
//   thermal conductivity        0 .. 1e4 W/(m K)
//   viscosity                   0 .. 1e9 Pa s
//   density                     0 .. 1e5 kg/m3, 0 .. 1e4 kmol/m3; molar volume 0 .. 1e6 m3/kmol
//   length                      0 .. 1e5 m                      1e-12 m
//   area                        0 .. 1e7 m2                     1e-12 m2
//   rotational speed            0 .. 1e6 rad/s                  1e-6 rad/s
//   angle                       -1e4 .. 1e4 rad
//   velocity                    0 .. 1e4 m/s                    1e-12 m/s
//   volume flux                 0 .. 10 m3/(m2 s)               1e-12
//   mass flux                   0 .. 1e4 kg/(m2 s)              1e-12
//   column rate                 0 .. 1 bed volumes/s            1e-9
//   bed or vessel volumes       0 .. 1e4                        1e-9
//   cake resistance             0 .. 1e20 m/kg                  1 m/kg
//   medium resistance           0 .. 1e16 1/m                   1 1/m
//   frequency                   0 .. 1e6 1/s                    1e-9 1/s
//   rate of temperature change  -1e3 .. 1e3 K/s
//   molecular weight            0 .. 1e10 kg/kmol               0.1 kg/kmol
//   force, force per length     0 .. 1e9 N, N/m
//   mass ratio                  0 .. 1e6 kg/kg; g-force 0 .. 1e7
//
// Money and the dimensionless units tell no quantity. The map may also give a field type
// one of these plain numbers (by the names in parentheses; the others are named as above,
// "Amount", "Time", "TimeOffset", "Flow", "Pressure", ...):
//
//   count (purges, washes, drops, operators, passes, stages)   0 .. 1000     (Count)
//   ratio (reflux ratio, concentration factor)                  0 .. 1e6      (Ratio)
//   share (yields, size-class fractions, shares of a layer, cut or amount: each is divided
//          by the sum of its list)                             0 .. 1e6      (Share)
//   fraction                                                    0 .. 1        (Fraction)
//   a cake's compressibility exponent                          -10 .. 10     (Exponent)
//   a number only carried for a model, a workbook or a measurement that gives it its
//   meaning                                                    -1e20 .. 1e20 (Number)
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

namespace bw {

namespace dao {
class Database;
class Value;
}  // namespace dao

// A quantity of the table above: what a value holds, with its limits.
enum class FieldQuantity : int;

// The longest time a field admits (s), and so the longest an operation may last; and the
// shortest time other than 0, below which a time only overflows what is computed from it.
inline constexpr double kLongestTime = 1e9;
inline constexpr double kShortestTime = 0.01;

// What each field type's DoubleValue holds, as the step database's map gives it (table
// FieldTypeQuantity: FieldTypeID, OperationTypeID, Quantity, the quantity named as the
// engine names it, "Pressure", "Time", ...).
class FieldQuantities {
 public:
  // Throws DaoException when the table cannot be read.
  explicit FieldQuantities(dao::Database& step);
  // The map of the step database, read once and kept while its file holds what it held then
  // (as the parameter rows are); null when the database holds no map that can be read.
  static const FieldQuantities* of(dao::Database* step);
  static void releaseAll();

  // The quantity of the field type in the operation type: the operation type's own row,
  // else the field type's row for every operation (0); none when the map has neither.
  std::optional<FieldQuantity> quantityOf(long fieldTypeID, long operationTypeID) const;
  // The rows whose quantity the engine does not know, as "FieldTypeID in OperationTypeID:
  // Quantity"; they count as no row.
  const std::vector<std::string>& unknownRows() const { return unknown_; }

 private:
  std::map<std::pair<long, long>, FieldQuantity> rows_;
  std::vector<std::string> unknown_;
};

// True when the stored DoubleValue says "not given": null, an empty (or blank) text, 1e35.
bool storedValueNotGiven(const dao::Value& stored);

// Why the stored DoubleValue `stored` (with its unit text, "" for none) of a row of the field
// type, read by an operation of the operation type (0: none known), cannot be used; no value
// when it can. A unit the units table does not hold leaves only the number and field checks;
// so does a value without a unit when `quantities` (the map) is null or has no row for it.
std::optional<std::string> impossibleFieldValue(const dao::Value& stored, const std::string& unit, long fieldTypeID,
                                                long operationTypeID = 0, const FieldQuantities* quantities = nullptr);
// Why an energy per mass's limits refuse `value`, in J/kg; none when they admit it.
std::optional<std::string> impossibleEnergyPerMass(double value);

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

// A refused value of these fields is taken as not given and its reader's default applies
// (times, flow rates, the purge's pressures and count, and the fields whose operations carry
// on without them, with a default or a message); a refused value of any other field makes
// the operation's data invalid.
bool fieldTakesDefault(long fieldTypeID, long operationTypeID = 0);

}  // namespace bw
