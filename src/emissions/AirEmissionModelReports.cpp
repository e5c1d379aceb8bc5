// The diagnostics blocks that the emission methods write as their last step: a header of the
// event's quantities, the component table, and the model's messages so far. Values are in
// the run's display units, formatted "%g"; every line starts with two tabs.
#include "emissions/AirEmissionModel.h"
#include "emissions/EmissionText.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/RunFiles.h"
#include "foundation/neighbours.h"

namespace bw {

namespace {

using emissionText::padRight;
using emissionText::Shown;

// Closes each line with a carriage return and line feed, so an empty text still gives a line
// holding the two tabs. The reports use such lines as spacers.
void addLine(std::string& block, const std::string& items) { block += "\t\t" + items + "\r\n"; }

}  // namespace

// Without vapour pressures both the heading and the rows drop the third column, so the two tests
// of the flag must stay in step. The column widths of 20 are shared by heading and rows for the
// same reason.
void AirEmissionModel::writeComponentTable(std::string& block, bool withVaporPressures) const {
  const Shown pressure("Pressure");
  if (withVaporPressures)
    addLine(block, padRight("Compound", 20) + padRight("Mole Fraction", 20) + padRight("Vapor Pressure (", 20) +
                       pressure.unit + ")");
  else
    addLine(block, padRight("Compound", 20) + "Mole Fraction");
  for (int i = 0; i < components_.getCount(); ++i) {
    // The component list sets the number of rows; a shorter fraction or pressure array shows 0 for
    // the components it does not reach instead of being read past its end.
    const double x = i < liquidMoleFractions_.getCount() ? liquidMoleFractions_[i] : 0.0;
    std::string row = padRight(components_[i].getCommonName(), 20) + padRight(emissionText::general(x), 20);
    if (withVaporPressures)
      row += padRight(pressure(i < vaporPressures_.getCount() ? vaporPressures_[i] : 0.0), 20);
    addLine(block, row);
  }
}

// Puts the messages between two spacer lines and writes the block to the run file. It has to be
// the last step of each report, since a line added afterwards would not be written.
void AirEmissionModel::finishReport(std::string& block) const {
  addLine(block, "");
  for (const std::string& text : messageTexts_) addLine(block, text);
  addLine(block, "");
  writeToRunFile(RunFile::ADG, block);
}

void AirEmissionModel::writeDisplacementReport() const {
  const Shown volume("Volume"), temperature("Temperature");
  std::string block;
  addLine(block, padRight("V(dis) = ", 9) + padRight(volume(displacedVolume_), 6) + " " + padRight(volume.unit, 10) +
                     "T = " + padRight(temperature(systemTemperature_), 8) + temperature.unit);
  addLine(block, "");
  writeComponentTable(block, true);
  finishReport(block);
}

// Reads the volume and pressures that the start step of the method stored. For an evacuation these
// may be pressures given in the record instead of those of the two states, and the free volume
// already includes any additional volume.
void AirEmissionModel::writePressureChangeReport() const {
  const Shown volume("Volume"), temperature("Temperature"), pressure("Pressure");
  std::string block;
  addLine(block, padRight("V = ", 4) + padRight(volume(volumeFreeSpace_), 10) + padRight(volume.unit, 13) +
                     padRight("T(system) = ", 12) + padRight(temperature(systemTemperature_), 8) + " " +
                     temperature.unit);
  addLine(block, padRight("P(initial) = ", 13) + padRight(pressure(initialPressure_), 9) + " " + pressure.unit + " " +
                     padRight("P(final) = ", 12) + padRight(pressure(finalPressure_), 8) + " " + pressure.unit);
  addLine(block, "");
  writeComponentTable(block, true);
  finishReport(block);
}

namespace {

// Returns the items without tabs or line end, since both sweep reports pass them through addLine.
std::string sweepRateLine(double sweepRate, double systemTemperature) {
  const Shown flow("Flow Rate"), temperature("Temperature");
  return padRight("Sweep Rate = ", 13) + padRight(flow(sweepRate), 7) + " " + flow.unit + "  " + padRight("T = ", 7) +
         padRight(temperature(systemTemperature), 8) + " " + temperature.unit;
}

// Kept apart from a full line because the empty-tank report puts it after the vessel volume, while
// the plain sweep report gives it a line of its own.
std::string sweepTimeItems(double duration) {
  const Shown time("Time");
  return padRight("Sweep Time = ", 13) + padRight(time(duration), 8) + " " + time.unit;
}

}  // namespace

void AirEmissionModel::writeSweepReport() const {
  std::string block;
  addLine(block, sweepRateLine(sweepRate_, systemTemperature_));
  addLine(block, sweepTimeItems(eventDuration_));
  writeComponentTable(block, true);
  finishReport(block);
}

void AirEmissionModel::writeEmptyTankSweepReport() const {
  const Shown volume("Volume");
  // The vessel comes from the final state. A holder that is not an equipment unit gives null here,
  // and the volume is then shown as 0.
  const auto* vessel = dynamic_cast<const EquipmentUnit*>(finalContents_.getEquipmentUnit());
  std::string block;
  addLine(block, sweepRateLine(sweepRate_, systemTemperature_));
  addLine(block, padRight("Vessel Volume = ", 16) + padRight(volume(vessel ? vessel->getCapacity() : 0.0), 6) + " " +
                     volume.unit + "  " + sweepTimeItems(eventDuration_));
  // Leaves out the vapour pressures, unlike the other reports.
  writeComponentTable(block, false);
  finishReport(block);
}

void AirEmissionModel::writeGasEvolutionReport() const {
  const Shown amount("Mole"), temperature("Temperature");
  std::string block;
  addLine(block, padRight("n(evolved) = ", 13) + padRight(amount(amountOfGasEvolved_), 5) + " " + amount.unit +
                     padRight("   T = ", 7) + padRight(temperature(systemTemperature_), 10) + " " + temperature.unit);
  addLine(block, "");
  writeComponentTable(block, true);
  finishReport(block);
}

}  // namespace bw
