#pragma once
// The values no plant can have, as a parameter row of the store holds them. The unit a
// value comes with tells its quantity (the rows of the units table by group); the limits
// are those of any plant, not engineering judgement:
//
//   amount (mass, moles, volume)   0 .. 1e9 (kg, kmol or m3)
//   time                           0 .. 1e9 s; an offset field may be below 0, not beyond 1e9 s
//   flow (mass, volume, moles)     0 or more
//   temperature                    1 .. 10000 K
//   pressure (absolute, gauge)     above 0 Pa
//   percentage                     0 .. 100 (the unit "percent", or a percentage field
//                                  type without a unit)
//
// and, whatever the unit, a number: a text that is no number and a number that is not
// finite are refused too.

#include <optional>
#include <string>

namespace bw {

namespace dao {
class Value;
}

// Why the stored DoubleValue `stored` (with its unit text, "" for none) of a row of the field
// type cannot be used; no value when it can. A unit the units table does not hold leaves
// only the number check.
std::optional<std::string> impossibleFieldValue(const dao::Value& stored, const std::string& unit, long fieldTypeID);

// The value as the message shows it: the number (or the quoted text) and its unit.
std::string shownFieldValue(const dao::Value& stored, const std::string& unit);

// A refused value of these field types is taken as not given and its reader's default
// applies: times, flow rates, the purge's pressures and its number of purges.
bool fieldTakesDefault(long fieldTypeID);

}  // namespace bw
