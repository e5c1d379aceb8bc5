#pragma once
// The values no plant can have, as a parameter row of the store holds them. The unit a
// value comes with tells its quantity (the rows of the units table by group); a value given
// without a unit holds what its field holds (below), in the quantity's internal unit. The
// limits are those of any plant, not engineering judgement: beyond the largest no plant
// goes, and a value nearer 0 than the smallest, but not 0, stands for nothing a plant does
// and only overflows what is computed from it (a time divides an amount, a pressure gives a
// gas's moles). In internal units:
//
//   quantity                    admitted                        smallest, if any
//   amount (mass, mole, volume) 0 .. 1e9 kg, kmol or m3         1e-9 (the engine's zero)
//   time                        0 .. 1e9 s (32 years)           0.01 s
//                               an offset field -1e9 .. 1e9 s
//   flow (mass, volume, moles)  0 .. 1e6 kg/s, m3/s or kmol/s   1e-12
//   temperature                 1 .. 10000 K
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
// Money and the dimensionless units tell no quantity. A field whose value comes without a
// unit holds, by its field type: a flow (charges, feeds, gases, air, sprays), an amount
// (tablet masses, a packing's resin and buffer, a vent's additional gas volume), a speed, a
// cake or medium resistance, a permeate flux, a column rate, an area, a length (size-class
// bounds), a linear velocity, bed volumes, a percentage, a heat of reaction per mass of
// its key component (an energy per mass), or one of these plain numbers:
//
//   count (purges, washes, operators, passes, stages)          0 .. 1000
//   ratio (reflux ratio, concentration factor)                  0 .. 1e6
//   share (yields, size-class fractions, shares of a layer, cut or amount: each is divided
//          by the sum of its list)                             0 .. 1e6
//   a cake's compressibility exponent                          -10 .. 10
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
