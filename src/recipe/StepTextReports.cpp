// The step's text reports: its streams, utility and air-emission streams batch by batch
// (STR, UTL, AIR), its equipment utilisation table (EQP) and its component properties (CMP).

#include <cmath>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContentsHistoryEntry.h"
#include "equipment/EquipmentUnit.h"
#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "foundation/RunFiles.h"
#include "foundation/Stream.h"
#include "foundation/TextDumpFields.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/material/PureComponent.h"
#include "recipe/Step.h"

namespace bw {

namespace {

// One item of a per-batch list: the batch that made it, the batch it belongs to (0 none)
// and how it writes itself.
struct BatchItem {
  int batch;
  int interleaved;
  // The callers' lambdas hold raw pointers into the step's lists, so items must be used while
  // those lists still own their objects.
  std::function<void()> write;
};

// Goes through all items once per simulated batch, so the output is grouped by batch while items
// within a batch keep their list order. An item whose batch is not among the simulated ones is not
// written. A batch without items still gets its heading.
void writeItemsByBatch(RunFile file, const std::string& title, const Step& step, bool marking,
                       const std::vector<BatchItem>& items,
                       const std::function<std::string(int from, int to)>& markingLine) {
  Utf16TextStream* out = getRunFile(file);
  if (!out) return;
  const std::string head = ":\tStep: " + step.getName() + " (version: " + step.getVersionName() + ")\r\n\r\n";
  const std::string rule = std::string(72, '_') + "\r\n";
  for (int batch : step.getSimulatedBatches()) {
    *out << rule << title << std::to_string(batch) << head;
    for (const BatchItem& item : items) {
      if (item.batch != batch) continue;
      // With marking on, a negative number suppresses the item, 0 writes it plain and a positive
      // one puts the marking line before it. With marking off the number is ignored and the item
      // is written plain.
      if (marking && item.interleaved < 0) continue;
      if (marking && item.interleaved > 0) *out << markingLine(item.interleaved, batch);
      item.write();
    }
  }
  *out << "\r\n\r\n";
}

// A null unit counts as no inventory location, so callers that give null a meaning of its own must
// test for it first, as leavesProcess does.
bool isInventory(const IEquipmentUnit* unit) {
  return unit && EquipmentUnit::isInventoryLocationClass(unit->getClassName());
}

// A stream that goes to no unit or to an inventory location leaves the process.
bool leavesProcess(const Stream& stream) {
  const IEquipmentUnit* to = stream.getToUnit();
  return !to || isInventory(to);
}

// A value of a component in a display unit, with its molecular weight and molar density 1;
// a value that is not a number counts as not given.
double shownFor(const std::string& unit, double value, double molecularWeight) {
  // This catches infinities as well as NaN, before the conversion can carry them into the table.
  if (!std::isfinite(value)) value = EquipmentUnit::kNotGiven;
  return convertInternalToUserUnits(unit, value, molecularWeight, 1.0);
}

}  // namespace

// The marking line names only the batch the stream belongs to; the batch that made it is already
// in the heading above, so the second argument goes unused.
void Step::writeStreamsByBatch() const {
  const bool marking = simulation && (simulation->getInterleaveOption() || simulation->isResimulationRequested());
  std::vector<BatchItem> items;
  items.reserve(streams.size());
  for (const auto& stream : streams)
    items.push_back({stream->getBatchNumber(), stream->getInterleavedBatchNumber(), [s = stream.get()] { s->printStream(); }});
  writeItemsByBatch(RunFile::STR, "Streams for Batch ", *this, marking, items, [](int from, int) {
    return "\t** Interleaved Stream from " + std::to_string(from) + " batch\r\n";
  });
}

void Step::writeUtilityStreamsByBatch() const {
  const bool marking = simulation && (simulation->getInterleaveOption() || simulation->isResimulating());
  std::vector<BatchItem> items;
  for (const auto& utility : utilities) {
    const Stream* supply = utility->getSupplyStream();
    // The batch numbers come from the supply stream, so a utility without one cannot be placed
    // under a batch and is left out.
    if (!supply) continue;
    items.push_back({supply->getBatchNumber(), supply->getInterleavedBatchNumber(),
                     [u = utility.get()] { u->writeUtilityReport(); }});
  }
  writeItemsByBatch(RunFile::UTL, "Utility Streams for Batch ", *this, marking, items, [](int from, int to) {
    return "\tInterleaved Stream from " + std::to_string(from) + " batch  to " + std::to_string(to) + " batch \r\n";
  });
}

void Step::writeAirEmissionStreamsByBatch() const {
  const bool marking = simulation && (simulation->getInterleaveOption() || simulation->isResimulating());
  std::vector<BatchItem> items;
  for (const auto& stream : airEmissionStreams)
    items.push_back({stream->getBatchNumber(), stream->getInterleavedBatchNumber(),
                     [s = stream.get()] { s->printAirEmissionStream(); }});
  writeItemsByBatch(RunFile::AIR, "Air Emission Streams for Batch ", *this, marking, items, [](int from, int to) {
    return "Interleaved Stream from " + std::to_string(from) + " batch  to " + std::to_string(to) + " batch \r\n";
  });
}

// Writes the heading and the column titles itself and leaves each row to the unit. Only batch
// units that are not inventory locations get a row; the volume's display unit stands in the third
// title line, under its column.
void Step::writeEquipmentUtilization(Utf16TextStream& out) const {
  Fields line(out);
  line("For Step: " + StepName + " (version): " + StepVersionName + "\r\n\r\n");
  line("\t").left(18, "Operation").left(12, "Operation").left(12, "Percent")("\r\n");
  line("\t").left(18, " ").left(12, "Volume").left(12, "Utilized")("\r\n");
  line("\t").left(18, " ").left(12, getDisplayUnit("Volume"))("\r\n");
  for (EquipmentUnit* unit : equipmentUnits) {
    if (!unit || !equalsIgnoreCase(unit->getUnitType(), "Batch") || unit->isInventoryLocation()) continue;
    line("\r\n");
    unit->writeDescription(out);
  }
}

// Gathers the distinct components in the order they enter the process: first contents of the batch
// vessels, input streams, last contents of the vessels, then leaving streams. Each component
// becomes one row of properties at fixed reference conditions, converted to the display units.
void Step::writeComponentProperties() const {
  std::vector<PureComponent> components;
  // The first material that holds a component decides its row position and supplies the copy used.
  // If a vessel starts with components 7 and 3 and an input stream brings 3 and 9, the rows run 7,
  // 3, 9.
  std::unordered_set<long> seen;
  auto collect = [&](const Material* material) {
    if (!material) return;
    for (const PureComponent& component : material->getPureComponentList())
      if (seen.insert(component.getComponentID()).second) components.push_back(component);
  };
  // The vessels are picked once because they are gone through twice, with the input streams
  // between the two passes; merging the passes would change the row order.
  std::vector<const BatchEquipmentUnit*> vessels;
  for (EquipmentUnit* unit : equipmentUnits) {
    if (!unit || unit->isInventoryLocation() || unit->getUnitType() != "Batch") continue;
    if (const auto* vessel = dynamic_cast<const BatchEquipmentUnit*>(unit)) vessels.push_back(vessel);
  }
  for (const BatchEquipmentUnit* vessel : vessels)
    if (const ContentsHistoryEntry* first = vessel->getContentsTableEntry(0)) collect(first->getContentsAtStart());
  for (const auto& stream : streams)
    if (equalsIgnoreCase(stream->getStreamType(), "input")) collect(stream.get());
  for (const BatchEquipmentUnit* vessel : vessels) collect(vessel->getLastContentsAtEnd());
  for (const auto& stream : streams)
    if (leavesProcess(*stream)) collect(stream.get());
  // Tested before the run file is asked for, so a step without components writes no heading
  // either.
  if (components.empty()) return;
  Utf16TextStream* out = getRunFile(RunFile::CMP);
  if (!out) return;

  const std::string density = getDisplayUnit("Density");
  const std::string heatCapacity = getDisplayUnit("HeatCapacity");
  const std::string pressure = getDisplayUnit("Pressure");
  const std::string conductivity = getDisplayUnit("ThermalConductivity");
  const std::string viscosity = getDisplayUnit("Viscosity");
  // One width for each column, in the order of the texts passed to row. A row with more than eight
  // texts would read past the end of this array, so a new column needs a width here and a text in
  // every row call.
  constexpr int kWidths[] = {35, 12, 12, 16, 12, 12, 16, 12};
  Fields fields(*out);
  auto row = [&](std::initializer_list<std::string> texts) {
    int column = 0;
    for (const std::string& text : texts) fields.left(kWidths[column++], text);
    fields("\r\n");
  };
  *out << "Step: " << StepName << " (version: " << StepVersionName << ")\r\n\r\n"
       << std::string(124, '_') << "\r\n\r\n";
  // The titles are stacked over three lines, so the sixth column reads Vapor Pressure at Boiling;
  // the fourth line gives the units.
  row({"Component Name", "Molecular", "Density", "Heat", "Vapor", "Vapor", "Thermal", "Viscosity"});
  row({" ", "Weight", " ", "Capacity", "Pressure", "Pressure", "Conductivity", " "});
  row({" ", " ", " ", " ", " ", "at Boiling", " ", " "});
  row({" ", "kg/kmole", density, heatCapacity, pressure, pressure, conductivity, viscosity});
  *out << "\r\n";
  constexpr double kTemperature = 298.0;  // K
  constexpr double kPressure = 101325.0;  // Pa
  for (const PureComponent& component : components) {
    const double mw = component.getMolecularWeight();
    // The component's own phase chooses between the vapor and liquid correlations for conductivity
    // and viscosity, and is also the phase passed for the heat capacity.
    const bool vapor = component.getPHASE() == VAPOR;
    const double boiling = component.getBoilingPoint();
    // A boiling point at or above kNotGiven means there is none, so the vapor pressure is not
    // evaluated at that marker value and the marker itself is passed on.
    const double atBoiling = boiling >= EquipmentUnit::kNotGiven ? EquipmentUnit::kNotGiven : component.getVaporPressure(boiling);
    // The order of these texts must follow the title rows. The molecular weight is printed as it
    // is, under the fixed kg/kmole title, while the other figures go through shownFor.
    row({component.getCommonName(), formatGeneral(mw),
         formatGeneral(shownFor(density, component.getDensity(kTemperature, kPressure), mw)),
         formatGeneral(shownFor(heatCapacity, component.getHeatCapacityInPhase(component.getPHASE(), kTemperature), mw)),
         formatGeneral(shownFor(pressure, component.getVaporPressure(kTemperature), mw)),
         formatGeneral(shownFor(pressure, atBoiling, mw)),
         formatGeneral(shownFor(conductivity,
                                vapor ? component.getVaporThermalConductivity(kTemperature)
                                      : component.getLiquidThermalConductivity(kTemperature),
                                mw)),
         formatGeneral(shownFor(viscosity,
                                vapor ? component.getVaporViscosity(kTemperature)
                                      : component.getLiquidViscosity(kTemperature),
                                mw))});
  }
}

}  // namespace bw
