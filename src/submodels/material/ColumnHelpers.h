#pragma once
// What the chromatography column models share.
//
// Column volumes (m3), from the column unit:
//   total volume  BV = the bed volume when given and above 1e-9, else capacity / maximum fill
//                 factor (the capacity itself when the fill factor is not above 0);
//   usable volume    = bed volume x maximum fill factor when the bed volume is given, else
//                 the effective capacity;
//   packing volume   = BV - usable volume.
// Loading through a bed of internal diameter D (m) at linear velocity u (m/s):
//   column loading rate = u pi D^2 / 4 / BV (bed volumes per s), flow = rate x BV (m3/s).
//
// Messages (texts by number): 10000552 a column not filled at the named moments; 10000099 and
// 10000320 a listed component the material lacks. Reported parameters go into the caller's
// four parallel lists: names, kinds ("Default"), unit texts and values in those units.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/neighbours.h"

namespace bw {

class CFieldDataSet;
class CGroupDataSet;
class EquipmentUnit;
class PureComponent;

// BV and the usable volume of a column as above.
double getColumnTotalVolume(const IEquipmentUnit& column);
double getColumnUsableVolume(const IEquipmentUnit& column);

// The packing as contents: 1 kmol of the packing component in its own phase, set to the
// packing volume; an empty contents when the id is 0 or the packing volume is below 1e-9 m3.
// Either way the contents carry the packing component id.
Contents getColumnPackingContents(const EquipmentUnit* column, long packingComponentID);

// Turns a column charge given in bed volumes and linear velocity into internal terms:
// the amount (kmol) from 100271 x BV m3, the column loading rate from 100281 and the flow
// rate (kmol/s) from the loading rate x BV m3/s. Volumes become moles with the charged
// material's molecular weight and molar density, or, without a material, with those of the
// source contents without vapour. A missing internal diameter takes operation default 83,
// then 1 m, each reported in the lists. A total volume not above 0 leaves amount and rates
// as they are.
void convertColumnChargeFromBedVolumes(IChargeSpec& charge, const EquipmentUnit* column,
                                       Array<std::string>& names, Array<std::string>& kinds,
                                       Array<std::string>& units, Array<double>& values,
                                       const ICUOMDefaultsSet* displayUnits);

// The cell-phase settings of an operation (group type 200076): per sub-group a cell name,
// "CELL1" or "CELL2" after the phase of its cell type (100153), "" for any other, and a
// percentage (100047), of the group `groupID`, which the operation finds as its one group of
// the type (a second of one index is a fault of its data). Both lists stay empty without it;
// true when it was given.
constexpr long kCellPhaseGroupType = 200076;
bool readCellPhaseSettings(long stepID, long groupID, CFieldDataSet* fields, Array<std::string>& cellNames,
                           Array<double>& percentages);

// The source's components of one phase, fraction x their moles there; empty when the phase
// holds less than 1e-9 kmol.
Contents takePhaseFraction(const Contents& source, PHASE phase, double fraction);

// What the column retains of the source: percentage i of component i's moles in LIQUID1,
// LIQUID2 and SOLID, and the CELL1 and CELL2 fractions that the cell lists name (the last
// entry of a name counts); a component or cell entry beyond the end of its percent list
// takes nothing. A component the source lacks adds messages 10000099 and 10000320
// (message modes 0 and 1). The result is at the source's temperature.
Contents buildRetainedContents(const Contents& source, const Array<PureComponent>& components,
                               const Array<double>& percentages, const Array<std::string>& cellNames,
                               const Array<double>& cellPercentages, int messageMode,
                               Array<std::string>& messages, Array<long>& messageIDs);

// Message 10000552 with the moments ("start", "end" or "start and the end") at which the
// non-vapour contents leave the usable volume of the unit that holds `start` unfilled.
void checkColumnFill(const Contents& start, const Contents& end, Array<std::string>& messages,
                     Array<long>& messageIDs);

// Puts the source's vapour into the target, whose vessel offers `volume` m3 of which
// `occupiedVolume` m3 are taken: vapour that fits the free room goes in whole at the source's
// temperature; of more vapour the part that fills the room goes in at the source's
// temperature and the rest at the target's; with no free room all of it at the target's.
void addVaporWithinFreeVolume(const Contents& source, Contents& target, double volume, double occupiedVolume);

}  // namespace bw
