// The design report file (DES) of a design run: the design problem, the header of each
// design iteration and its results, which each other run file also receives under the same
// header. Quantities kmol on the step's batch-size basis (kg = kmol x BatchSizeMW), times s.

#include <string>

#include "engine/Simulation.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/RunFiles.h"
#include "foundation/TextDumpFields.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf16TextStream.h"
#include "recipe/Step.h"
#include "results/DesignUnitLines.h"
#include "results/ResultsWriting.h"

namespace bw {

using results_writing::stepAt;

// Prints one equipment unit's size lines in the display unit for volume. The order of reads
// matters because usable volume is worked out from the capacity already converted, not from the
// stored one.
void writeDesignUnitSizes(Utf16TextStream& out, const EquipmentUnit& unit, const Array<long>& fixedEquipmentIds) {
  // Constructed before the first size is read and alive to the end of the function, so every
  // reading below falls within its lifetime. Keep it first.
  const EquipmentUnit::ReportReads reported(unit);
  const std::string volume = getDisplayUnit("Volume");
  const double capacity = toDisplayUnits(volume, unit.getWholeVolume());
  const double fill = unit.getMaximumFillFactor();
  // These settings go onto the caller's stream and are not put back here, so later writes to the
  // same stream start from them.
  out.formatState().setf(std::ios::left, std::ios::adjustfield);
  out.formatState().precision(3);
  Fields line(out);
  line("\t\tCapacity: ")(formatGeneral(capacity))(" ")(volume)("; Fill Factor: ")(formatGeneral(fill));
  // The converted capacity goes in, so the result is labelled with the same volume unit as the
  // capacity before it.
  line("; Maximum Capacity: ")(formatGeneral(EquipmentUnit::usableVolume(unit.getClassName(), capacity, fill)));
  line(" ")(volume)("\r\n");
  const double stirred = unit.getMinimumStirredVolume();
  if (stirred != EquipmentUnit::kNotGiven)
    line("\t\tMinimum Stirred Volume: ")(shownInDisplayUnit(stirred, volume))(" ")(volume)("\r\n");
  // The fixed list holds equipment ids, not tags or positions. An empty list marks nothing.
  for (long id : fixedEquipmentIds)
    if (id == unit.getId()) line("\t\tFIXED\r\n");
}

// Does nothing when the DES file is not open or the run has no first step, so callers need not
// check either.
void Simulation::writeDesignProblem(double productionQuantity, double timeHorizon) {
  Utf16TextStream* out = getRunFile(RunFile::DES);
  Step* step = stepAt(*this, 0);
  if (!out || !step) return;
  Fields line(*out);
  line(45, "Vantrel Design Algorithm")("\r\n\r\n");
  out->formatState().setf(std::ios::left, std::ios::adjustfield);
  out->formatState().setf(std::ios::fixed, std::ios::floatfield);
  out->formatState().precision(2);
  line("Design Problem:\r\n\r\n");
  line("Step:   ")(step->getName())(" (version: ")(step->getVersionName())(")\r\n\r\n");
  const std::string mass = getDisplayUnit("Mass");
  const std::string time = getDisplayUnit("Time");
  // Conversion happens after the molecular weight is applied, since the display unit is one of
  // mass. For 10 kmol at 180 kg/kmol, 1800 kg is what gets converted.
  const double quantity = toDisplayUnits(mass, productionQuantity * step->getBatchSizeMolecularWeight());
  const double horizon = toDisplayUnits(time, timeHorizon);
  // Divides the two converted figures, so the rate matches the numbers printed above it: 1800 kg
  // over 72 h gives 25 kg/h. A horizon of zero or less prints a rate of 0 instead of dividing.
  const double rate = horizon > 0 ? quantity / horizon : 0.0;
  line("\t\t").left(35, "Production Quantity:").left(12, formatGeneral(quantity)).left(4, mass)("\r\n");
  line("\t\t").left(35, "Time Horizon:").left(12, formatGeneral(horizon)).left(4, time)("\r\n");
  line("\t\t").left(35, "Target Production Rate:").left(12, formatGeneral(rate))(mass + "/" + time + "\r\n");
  line("\r\n");
}

// The rule of 13 equals signs is as long as "Step Design 1", that is, the title with a one-digit
// number.
void Simulation::writeStepDesignHeader(Utf16TextStream& out, int designNumber) {
  out << std::string(72, '_') << "\r\n\r\nStep Design " << std::to_string(designNumber) << "\r\n"
      << std::string(13, '=') << "\r\n\r\n";
}

// The quantity and the horizon are handed on unconverted to the time summary. Only the DES part
// depends on that file being open; the writers for the other files run whenever there is a first
// step.
void Simulation::writeDesignResults(double productionQuantity, double timeHorizon, int designNumber,
                                    const Array<long>& fixedEquipmentIds) {
  Step* step = stepAt(*this, 0);
  if (!step) return;
  if (Utf16TextStream* des = getRunFile(RunFile::DES)) {
    Fields line(*des);
    line("Design Results:\r\n\r\n");
    writeStepTimeSummary(productionQuantity, timeHorizon);
    line("\r\n\r\nSelected Equipment:\r\n\r\n");
    for (int i = 0; i < step->getEquipmentUnitCount(); ++i) {
      const EquipmentUnit* unit = step->getEquipmentUnit(i);
      // Lists equipment sized by volume only: inventory locations and units with another capacity
      // basis are passed over, and the letter case of the basis does not matter.
      if (!unit || unit->isInventoryLocation() || !equalsIgnoreCase(unit->getCapacityBasis(), "Volume")) continue;
      line("\t")(unit->getTag())(" (")(unit->getClassName())(")\r\n");
      // Only a replaced unit shows catalog data. The size lines after this branch are printed in
      // both cases.
      if (unit->isReplaced()) {
        line("\t\t")(unit->getCatalogEquipmentName())("\r\n");
        line("\t\tManufacturer: ")(unit->getManufacturer())("; Serial Number: ")(unit->getSerialNumber());
        line("; Model Number: ")(unit->getModelNumber())("; \r\n");
      } else {
        line("\t\tNo change\r\n");
      }
      writeDesignUnitSizes(*des, *unit, fixedEquipmentIds);
    }
    line("\r\n");
    step->writeEquipmentUtilization(*des);
  }
  // Every other file shows the results of each design under the same header.
  auto header = [designNumber](RunFile file) {
    if (Utf16TextStream* out = getRunFile(file)) writeStepDesignHeader(*out, designNumber);
  };
  // Each header has to be written just before the results of its file, otherwise they would appear
  // under the previous design's number.
  header(RunFile::TIM);
  writeProcessTimeSummary();
  header(RunFile::STR);
  writeStreamResultsHeader();
  step->writeStreamsByBatch();
  header(RunFile::MAT);
  writeMaterialBalanceSummary();
  header(RunFile::UTL);
  writeUtilityStreamResultsHeader();
  step->writeUtilityStreamsByBatch();
  header(RunFile::AIR);
  writeAirEmissionStreamHeader();
  step->writeAirEmissionStreamsByBatch();
  header(RunFile::CON);
  writeVesselContentsHeader();
  writeFacilityContents();
  header(RunFile::EQP);
  writeEquipmentCapacitySummary();
  writeStepScheduleChartFiles(localTimeNow());
}

}  // namespace bw
