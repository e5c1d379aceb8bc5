#pragma once
// The values no plant can have, as a parameter row of the store holds them. The unit a
// value comes with tells its quantity (the rows of the units table by group); the limits
// are those of any plant, not engineering judgement:
//
//   amount (mass, moles, volume)   0 .. 1e9 (kg, kmol or m3)
//   time                           0 .. 1e9 s; an offset field may be below 0, not beyond 1e9 s
//   flow (mass, volume, moles)     0 or more
//   temperature                    1 .. 10000 K
//   pressure (absolute, gauge)     above 0 Pa; a state variable's pressure 0 or more (0
//                                  clears the unit's setting, which then reads as the default)
//   percentage                     0 .. 100 (the unit "percent", or a percentage field
//                                  type without a unit)
//   length, area, speed, velocity, flux, column rate, cake and medium resistance, bed and
//   vessel volumes                 0 or more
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
//   above 0 .. 1   a packed bed's void fraction
//   above 0 .. 100 coating efficiency; retentate percentage
//
// and, whatever the unit, a number: a text that is no number and a number that is not
// finite are refused too. An empty value and the not-given marker 1e35 are not given and
// never refused.

#include <optional>
#include <string>

namespace bw {

namespace dao {
class Value;
}

// True when the stored DoubleValue says "not given": null, an empty (or blank) text, 1e35.
bool storedValueNotGiven(const dao::Value& stored);

// Why the stored DoubleValue `stored` (with its unit text, "" for none) of a row of the field
// type, read by an operation of the operation type (0: none known), cannot be used; no value
// when it can. A unit the units table does not hold leaves only the number and field checks.
std::optional<std::string> impossibleFieldValue(const dao::Value& stored, const std::string& unit, long fieldTypeID,
                                                long operationTypeID = 0);

// Whether the units table holds the unit as one of time, or of an amount (mass, moles or
// volume), by the quantities above.
bool isTimeUnit(const std::string& unit);
bool isAmountUnit(const std::string& unit);

// The value as the message shows it: the number (or the quoted text) and its unit.
std::string shownFieldValue(const dao::Value& stored, const std::string& unit);

// A refused value of these fields is taken as not given and its reader's default applies
// (times, flow rates, the purge's pressures and count, and the fields whose operations carry
// on without them, with a default or a message); a refused value of any other field makes
// the operation's data invalid.
bool fieldTakesDefault(long fieldTypeID, long operationTypeID = 0);

}  // namespace bw
