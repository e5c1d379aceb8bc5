/*
 * Sizes a chromatography column, turns charges given in bed volumes into internal amounts and
 * rates, and splits contents into what the column keeps. The two volume functions are the base:
 * packing, charge conversion and the fill check all take their volumes from them. Settings read by
 * readCellPhaseSettings have the shape buildRetainedContents expects, two lists matched by
 * position, and takePhaseFraction does the cell part of that split. Nothing is kept between calls;
 * results go back as return values, into the charge, or onto the end of the caller's message and
 * parameter lists.
 */
#include "submodels/material/ColumnHelpers.h"

#include <algorithm>
#include <cmath>

#include "database/CCellTypeSet.h"
#include "database/FieldDataRows.h"
#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/material/PureComponent.h"

namespace bw {

namespace {

constexpr double kTiny = 1e-9;
constexpr double kQuarterPi = 0.7853981633975;
constexpr long kDefaultColumnDiameter = 83;
constexpr long kCellTypeField = 100153;
constexpr long kPercentField = 100047;
constexpr long kColumnNotFilled = 10000552;
constexpr long kComponentAbsent = 10000099;
constexpr long kComponentAbsentNamed = 10000320;

// Decides for both volume functions whether the bed volume or the capacity counts, so that total
// and usable volume of one column rest on the same basis.
bool hasBed(const IEquipmentUnit& column) {
  const double bed = column.getBedVolume();
  return isGivenValue(bed) && bed > kTiny;
}

// A volume (m3) or volume flow (m3/s) of the charge as moles: with the charged material, or
// with the source contents without vapour when none is set; 0 for a negative weight.
double volumeToMoles(const IChargeSpec& charge, const char* unit, double volume) {
  // A positive weight settles the conversion with the charge's own weight and density; a weight of
  // 0 falls through to the source contents below.
  const double weight = charge.getMaterialMolecularWeight();
  if (weight > 0.0) return convertUserToInternalUnits(unit, volume, weight, charge.getMaterialDensity());
  if (weight < 0.0) return 0.0;
  // Vapour is taken out first because its large volume per mole would distort the mean density
  // used to turn a liquid volume into moles.
  const Contents liquid = removeVaporPhase(charge.getSourceContents());
  return convertUserToInternalUnits(unit, volume, liquid.getMolecularWeight(), liquid.getDensity());
}

// Adds one entry to each of the four lists, which must keep equal lengths because an index refers
// to the same parameter in all of them.
void report(Array<std::string>& names, Array<std::string>& kinds, Array<std::string>& units, Array<double>& values,
            const std::string& unit, double internalValue) {
  names.add("Column Internal Diameter");
  kinds.add("Default");
  units.add(unit);
  values.add(convertInternalToUserUnits(unit, internalValue, 0, 0));
}

}  // namespace

double getColumnTotalVolume(const IEquipmentUnit& column) {
  if (hasBed(column)) return column.getBedVolume();
  const double fill = column.getMaximumFillFactor();
  const double capacity = column.getCapacity();
  // The fill factor must be positive and given before it divides: a capacity of 0.8 m3 at a factor
  // of 0.8 gives 1.0 m3, while a factor of 0 would divide by zero.
  return fill > 0.0 && isGivenValue(fill) ? capacity / fill : capacity;
}

double getColumnUsableVolume(const IEquipmentUnit& column) {
  return hasBed(column) ? column.getBedVolume() * column.getMaximumFillFactor() : column.getEffectiveCapacity();
}

Contents getColumnPackingContents(const EquipmentUnit* column, long packingComponentID) {
  Contents packing;
  // Set before the early returns, so that even a packing without material carries the id.
  packing.setPackingComponentID(static_cast<int>(packingComponentID));
  if (!column) return packing;
  // With a bed volume of 1.0 m3 and a fill factor of 0.8 the usable volume is 0.8 m3, which leaves
  // 0.2 m3 for the packing. The negated comparison below also turns away a result that is not a
  // number.
  const double free = getColumnTotalVolume(*column) - getColumnUsableVolume(*column);
  if (packingComponentID == 0 || !(free >= kTiny)) return packing;
  const PureComponent component(packingComponentID);
  // The 1 kmol is only a starting amount that gives the contents a composition; setVolume then
  // scales it to the packing volume.
  packing.addComponentToPhase(component.getPHASE(), component, 1.0);
  packing.setVolume(free);
  packing.setPackingComponentID(static_cast<int>(packingComponentID));
  return packing;
}

// The order matters: the amount stands alone, but the velocity must become a loading rate before
// the loading rate becomes a flow rate. A figure that is not above 0 skips its own step and leaves
// the charge's value for it.
void convertColumnChargeFromBedVolumes(IChargeSpec& charge, const EquipmentUnit* column,
                                       Array<std::string>& names, Array<std::string>& kinds,
                                       Array<std::string>& units, Array<double>& values,
                                       const ICUOMDefaultsSet* displayUnits) {
  if (!column) return;
  const double bedVolume = getColumnTotalVolume(*column);
  // Nothing to measure in bed volumes: amount and rates stay as read.
  if (!(bedVolume > 0.0) || !isGivenValue(bedVolume)) return;

  // Five bed volumes on a 0.2 m3 column make 1 m3, which is then converted to moles.
  if (charge.getParameter100271() > 0.0)
    charge.setAmount(volumeToMoles(charge, "Cubic m", charge.getParameter100271() * bedVolume));

  const double velocity = charge.getParameter100281();
  if (velocity > 0.0) {
    const std::string lengthUnit = displayUnits ? displayUnits->getUnitString("Length") : std::string();
    // The column's own diameter, else the default, told naming the column.
    const bool given = column->givesFigure("Internal Diameter");
    // A given diameter is read with kNotGiven as its default, so the operation default cannot
    // stand in for it unnoticed; the branch below makes that substitution and reports it.
    double diameter = column->readFigure(
        "Internal Diameter", FigureRule::byDefault(given ? EquipmentUnit::kNotGiven : getOperationDefault(kDefaultColumnDiameter), "m"));
    if (!given || !(diameter > 0.0)) {
      diameter = getOperationDefault(kDefaultColumnDiameter);
      report(names, kinds, units, values, lengthUnit, diameter);
      if (!isGivenValue(diameter) || !(diameter > 0.0)) {
        // Overwrites the value of the row just added instead of adding a second one, so the lists
        // name the 1 m that the calculation really uses.
        values[values.getCount() - 1] = convertInternalToUserUnits(lengthUnit, 1.0, 0, 0);
        diameter = 1.0;
      }
    }
    // Velocity times the bed's cross section, divided by the bed volume. At 0.001 m/s, a 1 m
    // diameter and 0.5 m3 this is 0.001 x 0.785 / 0.5, about 0.00157 bed volumes per second.
    charge.setColumnLoadingRate(velocity * diameter * kQuarterPi * diameter / bedVolume);
  }

  // Read back from the charge, so a loading rate that was there from the start also sets the flow
  // rate when no velocity is given; a velocity replaces it first.
  const double loadingRate = charge.getColumnLoadingRate();
  if (loadingRate > 0.0 && isGivenValue(loadingRate))
    charge.setFlowRate(volumeToMoles(charge, "Cubic m/s", loadingRate * bedVolume));
}

bool readCellPhaseSettings(long stepID, long groupID, CFieldDataSet* fields, Array<std::string>& cellNames,
                           Array<double>& percentages) {
  // Cleared before the checks, so a caller gets empty lists and no leftovers when the answer is
  // false.
  cellNames.removeAll();
  percentages.removeAll();
  if (!fields || stepID < 0 || groupID == kMissingId) return false;
  const unsigned long step = static_cast<unsigned long>(stepID);

  // Names and percentages come from two separate queries and are matched only by position, so both
  // must run in the same sub-group order.
  fields->setSort("SubGroupIndex");
  if (fields->OpenSet(step, groupID, kCellTypeField)) {
    CCellTypeSet cellTypes;
    for (; !fields->IsEOF(); fields->MoveNext()) {
      std::string name;
      if (cellTypes.OpenSet(stepID, fields->m_LongValue) && !cellTypes.IsEOF()) {
        const std::string phase = cellTypes.getPhase();
        if (equalsIgnoreCase(phase, "CELL1")) name = "CELL1";
        if (equalsIgnoreCase(phase, "CELL2")) name = "CELL2";
      }
      // An unknown cell type still adds its empty name; skipping it would shift the later names
      // against their percentages.
      cellNames.add(name);
    }
    cellTypes.CloseSet();
  }
  if (fields->OpenSet(step, groupID, kPercentField))
    for (; !fields->IsEOF(); fields->MoveNext()) percentages.add(listEntryReadAsZero(*fields));
  fields->setSort("");
  return true;
}

Contents takePhaseFraction(const Contents& source, PHASE phase, double fraction) {
  Contents part;
  const double moles = source.getPhaseMoles(phase);
  if (moles < kTiny) return part;
  addPhaseToContents(source, part, phase, phase);
  // The part holds just this one phase, so scaling its total scales the phase: 0.4 of 5 kmol gives
  // 2 kmol in unchanged proportions.
  part.setMoles(fraction * moles);
  return part;
}

Contents buildRetainedContents(const Contents& source, const Array<PureComponent>& components,
                               const Array<double>& percentages, const Array<std::string>& cellNames,
                               const Array<double>& cellPercentages, int messageMode,
                               Array<std::string>& messages, Array<long>& messageIDs) {
  Contents retained;
  // A component or cell entry without a percent takes nothing.
  const int componentCount = std::min(components.getCount(), percentages.getCount());
  for (int i = 0; i < componentCount; ++i) {
    const PureComponent& component = components[i];
    const double liquid1 = source.getComponentMolesInPhase(LIQUID1, component);
    const double liquid2 = source.getComponentMolesInPhase(LIQUID2, component);
    const double solid = source.getComponentMolesInPhase(SOLID, component);
    // Only the liquid and solid phases count here, so a component found just in the vapour or a
    // cell phase is reported as absent too. Message texts and ids are added in the same order to
    // keep the two lists parallel.
    if (liquid1 + liquid2 + solid < kTiny) {
      if (messageMode == 0 || messageMode == 1) {
        messages.add(formatErrorMessage(kComponentAbsent));
        messages.add(formatErrorMessage(kComponentAbsentNamed, component.getCommonName()));
        messageIDs.add(kComponentAbsent);
        messageIDs.add(kComponentAbsentNamed);
      }
      continue;
    }
    const double fraction = percentages[i] / 100.0;
    retained.addComponentToPhase(LIQUID1, component, fraction * liquid1);
    retained.addComponentToPhase(LIQUID2, component, fraction * liquid2);
    retained.addComponentToPhase(SOLID, component, fraction * solid);
  }

  double cell1 = 0.0;
  double cell2 = 0.0;
  const int cellCount = std::min(cellNames.getCount(), cellPercentages.getCount());
  for (int i = 0; i < cellCount; ++i) {
    // Assigned, not summed, so a repeated name does not add up: CELL1 at 30 and later at 50
    // percent retains 50 percent.
    if (equalsIgnoreCase(cellNames[i], "CELL1")) cell1 = cellPercentages[i] / 100.0;
    if (equalsIgnoreCase(cellNames[i], "CELL2")) cell2 = cellPercentages[i] / 100.0;
  }
  if (cell1 > 0.0) retained += takePhaseFraction(source, CELL1, cell1);
  if (cell2 > 0.0) retained += takePhaseFraction(source, CELL2, cell2);
  // Set after the last addition, so that no merging step above can decide the final temperature.
  retained.setTemperature(source.getTemperature());
  return retained;
}

void checkColumnFill(const Contents& start, const Contents& end, Array<std::string>& messages,
                     Array<long>& messageIDs) {
  // The unit that holds the start contents sets the capacity for both moments; without a unit
  // there is nothing to compare with.
  const IEquipmentUnit* unit = start.getEquipmentUnit();
  if (!unit) return;
  const double capacity = getColumnUsableVolume(*unit);
  // Overfilled counts as filled, since the difference is then negative. With 0.5 m3 usable, 0.5 m3
  // at the start and 0.3 m3 at the end, the message names only the end.
  const bool startFilled = capacity - removeVaporPhase(start).getVolume() <= kTiny;
  const bool endFilled = capacity - removeVaporPhase(end).getVolume() <= kTiny;
  if (startFilled && endFilled) return;
  const char* moment = !startFilled && !endFilled ? "start and the end" : !startFilled ? "start" : "end";
  messages.add(formatErrorMessage(kColumnNotFilled, unit->getTag(), moment));
  messageIDs.add(kColumnNotFilled);
}

void addVaporWithinFreeVolume(const Contents& source, Contents& target, double volume, double occupiedVolume) {
  Contents vapour;
  replacePhaseContents(source, vapour, VAPOR, VAPOR);
  vapour.setTemperature(source.getTemperature());
  const double vapourVolume = vapour.getVolume();
  if (std::fabs(vapourVolume) < kTiny) return;

  // With 2.0 m3 offered and 1.5 m3 taken the room is 0.5 m3. Of 0.8 m3 of vapour, 0.5 m3 then
  // enters at the source's temperature and 0.3 m3 at the target's.
  const double room = volume - occupiedVolume;
  if (std::fabs(room) < kTiny || room <= 0.0) {
    vapour.setTemperature(target.getTemperature());
    target += vapour;
    return;
  }
  if (vapourVolume > room) {
    Contents fitting = vapour;
    fitting.setVolume(room);
    // The remainder is formed while both parts are still at the source's temperature; it takes the
    // target's temperature only afterwards, just before it is merged.
    Contents rest = vapour - fitting;
    target += fitting;
    rest.setTemperature(target.getTemperature());
    target += rest;
    return;
  }
  // Vapour that fits the free room goes in whole rather than vanishing.
  target += vapour;
}

}  // namespace bw
