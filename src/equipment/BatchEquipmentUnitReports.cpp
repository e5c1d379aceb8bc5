// The batch unit's reports: its history in the contents file, its schedule chart lines, its
// description in the equipment report, and its rows of the results database.

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <string>

#include "database/RDesignEquipmentContentsSet.h"
#include "database/REqContentsDetailSet.h"
#include "database/REquipmentContentsSet.h"
#include "database/REquipmentScheduleSet.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/RunFiles.h"
#include "foundation/TextDumpFields.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"

namespace bw {

namespace {

// Magnitudes below this count as zero: the volume that tells an idle vessel's state, a change in
// mass or volume, and the gap between two end times.
constexpr double kZeroAmount = 1e-9;

double nonVaporVolumeOf(const Contents* c) { return c ? c->getNonVaporVolume() : 0.0; }

// Walks operation, unit procedure, step and gives kMissingId at the first null link, so an
// operation outside a unit procedure still gets its row or chart line.
long stepIdOf(const IOperation* operation) {
  const IUnitProcedure* up = operation ? operation->getUnitProcedure() : nullptr;
  const IStep* step = up ? up->getStep() : nullptr;
  return step ? step->getId() : EquipmentUnit::kMissingId;
}

// A value internal -> display with the material's molecular weight and molar density 1.
double inDisplayUnit(const std::string& unit, double value, double molecularWeight) {
  // An empty unit name means there is nothing to convert to, and the internal value goes out
  // unchanged.
  return unit.empty() ? value : convertInternalToUserUnits(unit, value, molecularWeight, 1.0);
}

}  // namespace

// Needs an open contents file and skips inventory locations. Entries without end contents are
// passed over, yet the heading is written even if that leaves none. The bed section follows only
// if the bed table has entries.
void BatchEquipmentUnit::writeHistory() {
  Utf16TextStream* out = contentsResultFile();
  if (!out || isInventoryLocation()) return;
  Fields line(*out);
  line(std::string(72, '_'))("\r\n")("Equipment Unit: " + getTag())("\r\n")("\r\n");
  for (const auto& e : table_) {
    if (!e->getContentsAtEnd()) continue;
    e->writeBlock(*out);
    line("\r\n");
  }
  if (bedTable_.empty()) return;
  line("\tBed Contents\r\n")("\t" + std::string(12, '_') + "\r\n")("\r\n");
  for (const auto& e : bedTable_) {
    if (!e->getContentsAtEnd()) continue;
    e->writeBlock(*out);
    line("\r\n");
  }
}

// Writes one Run line per entry that has an operation and, ahead of it, one line for the idle gap
// since the entry before. Entries running 0 to 3600 and 5400 to 7200 seconds give three lines: Run
// 0 to 3600, the gap 3600 to 5400, Run 5400 to 7200. lineCount is the caller's running total and
// goes up with each line written.
void BatchEquipmentUnit::writeScheduleChartEntries(Utf16TextStream& out, int& lineCount, int unitNumber) {
  FlagsGuard guard(out);
  Fields line(out);
  const std::string unit = std::to_string(unitNumber);
  // Zero stands for no earlier entry, so time before the first operation gets no gap line.
  long long previousEnd = 0;
  for (const auto& e : table_) {
    const IOperation* op = e->getOperation();
    if (!op) continue;
    const long long start = chartSeconds(e->getStartTime());
    const long long end = chartSeconds(e->getEndTime());
    const std::string operationId = chartQuoted(std::to_string(op->getId()));
    const std::string stepId = std::to_string(stepIdOf(op));
    if (previousEnd != 0 && previousEnd < start) {
      const std::string batch = e->hasShownBatch() ? std::to_string(e->getShownBatchNumber()) : std::string();
      // What the vessel holds as the next operation starts tells the gap's state: with practically
      // no non-vapor volume it is Available, otherwise it still holds material and is In Use.
      const std::string status =
          chartQuoted(std::fabs(nonVaporVolumeOf(e->getContentsAtStart())) < kZeroAmount ? "Available" : "In Use");
      line(4, unit)(", " + std::to_string(previousEnd) + ",  " + std::to_string(start) + ", " + batch + ", " + status +
                    ", " + chartQuoted(getTag()) + ", " + operationId + ", " + status + "," + stepId + "\r\n");
      ++lineCount;
    }
    line(4, unit)(", " + std::to_string(start) + ",  " + std::to_string(end) + ", " + std::to_string(e->getBatchNumber()) +
                  ", " + chartQuoted(op->getName()) + ", " + chartQuoted(getTag()) + ", " + operationId + ", " +
                  chartQuoted("Run") + "," + stepId + "\r\n");
    ++lineCount;
    // Entries without an operation never reach this point, so their time can show up as part of a
    // gap.
    previousEnd = end;
  }
}

// Applies only to units sized by volume; other bases write nothing. Entries are listed with their
// non-vapor end volume and its share of the usable volume: 3 held of 4 usable gives 75 percent.
void BatchEquipmentUnit::writeDescription(Utf16TextStream& out) {
  if (getCapacityBasis() != "Volume") return;
  const ReportReads reported(*this);
  FlagsGuard guard(out);
  Fields line(out);
  const std::string volume = getDisplayUnit("Volume");
  const double f = getMaximumFillFactor();
  line(getTag() + " (" + getClassName() + ")\r\n");
  if (isReplaced()) {
    line("\t" + getCatalogEquipmentName() + "\r\n");
    line("\tManufacturer: " + getManufacturer() + "; Serial Number: " + getSerialNumber() +
         "; Model Number: " + getModelNumber() + "; \r\n");
  }
  const double shownCapacity = toDisplayUnits(volume, getWholeVolume());
  // usableVolume is given the capacity already in display units, so its result is printed without
  // another conversion.
  line("\tCapacity: " + formatGeneral(shownCapacity) + " " + volume + "; Fill Factor: " + formatGeneral(f) +
       "; Maximum Capacity: " + formatGeneral(usableVolume(getClassName(), shownCapacity, f)) + " " + volume +
       "\r\n");
  const double minimumStirred = getMinimumStirredVolume();
  // kNotGiven marks a unit with no minimum stirred volume, and printing it would show the marker
  // as a volume.
  if (minimumStirred != kNotGiven)
    line("\tMinimum Stirred Volume: " + shownInDisplayUnit(minimumStirred, volume) + " " + volume + "\r\n");
  line("\r\n");
  const double usable = getUsableVolume();
  for (const auto& e : table_) {
    const IOperation* op = e->getOperation();
    if (!op) continue;
    const double v = nonVaporVolumeOf(e->getContentsAtEnd());
    // An empty unit shows 0 percent rather than a division by zero.
    const double percent = usable > 0.0 ? v * 100.0 / usable : 0.0;
    out << "\t" << std::left << std::setw(18) << op->getName() << std::setw(12)
        << reportNumber(out, op->getName() + " Operation Volume", v, volume, ReportValue::Held) << std::setw(12)
        << reportNumber(out, op->getName() + " Percent Utilized", percent) << "\r\n";
  }
  line("\r\n")("\tMaximum Volume in this Unit: " +
               reportNumber(out, getTag() + " Maximum Volume", getMaximumVolume(nullptr), volume, ReportValue::Held) +
               " " + volume + "\r\n")("\r\n");
}

// Adds one row per table entry that has an operation. Returns 1 on success and 0 when the set is
// unavailable or a row fails; rows updated before the failure are not taken back here.
int BatchEquipmentUnit::writeScheduleResults() {
  CREquipmentScheduleSet* set = CREquipmentScheduleSet::Instance();
  if (!set || !set->OpenSet()) return 0;
  const std::string time = getDisplayUnit("Time");
  for (const auto& e : table_) {
    const IOperation* op = e->getOperation();
    if (!op) continue;
    const IUnitProcedure* up = op->getUnitProcedure();
    const bool stored = guardDao([&] {
      set->AddNew();
      set->m_StepID = stepIdOf(op);
      set->m_UnitProcedureID = up ? up->getId() : kMissingId;
      set->m_OperationID = op->getId();
      const int interleaved = e->getInterleavedBatchNumber();
      // An interleaved number of 0 keeps the entry's own batch, a positive one gives the larger of
      // the two, and a negative one leaves the column null. Batch 2 with interleaved 5 is stored
      // as 5, batch 6 with interleaved 5 as 6.
      if (interleaved == 0) set->m_BatchNumber = e->getBatchNumber();
      else if (interleaved > 0) set->m_BatchNumber = std::max(e->getBatchNumber(), interleaved);
      else set->SetFieldNull(&set->m_BatchNumber);
      set->m_EquipmentID = getId();
      set->m_StartTime = toDisplayUnits(time, e->getStartTime());
      set->m_TimeUOM = time;
      set->m_EndTime = toDisplayUnits(time, e->getEndTime());
      set->Update();
    });
    if (!stored) {
      // AddNew leaves a row pending until Update, so a failure between them must cancel it before
      // the shared set is used again.
      set->CancelUpdate();
      return 0;
    }
  }
  return 1;
}

// Writes a contents row and its composition for each entry with end contents. An inventory
// location is reduced to its first entry, stored as batch 0. An empty table counts as success once
// the set is open.
int BatchEquipmentUnit::writeContentsProfileResults(int /*unused*/) {
  CREquipmentContentsSet* set = CREquipmentContentsSet::Instance();
  if (!set || !set->OpenSet()) return 0;
  if (table_.empty()) return 1;
  const bool inventory = isInventoryLocation();
  const std::size_t count = inventory ? 1 : table_.size();
  const std::string time = getDisplayUnit("Time");
  const std::string temperature = getDisplayUnit("Temperature");
  const std::string pressure = getDisplayUnit("Pressure");
  const std::string mole = getDisplayUnit("Mole");
  const std::string volume = getDisplayUnit("Volume");
  const std::string mass = getDisplayUnit("Mass");
  const std::string density = getDisplayUnit("Density");
  const std::string viscosity = getDisplayUnit("Viscosity");
  const std::string heatCapacity = getDisplayUnit("MassHeatCapacity");
  const std::string particleSize = getDisplayUnit("ParticleSize");
  for (std::size_t i = 0; i < count; ++i) {
    const ContentsHistoryEntry& e = *table_[i];
    const Contents* c = e.getContentsAtEnd();
    if (!c) continue;
    const bool stored = guardDao([&] {
      set->AddNew();
      // What the entry lacks stays empty in the row.
      set->m_ContentsID = c->getContentsID();
      if (e.getStep()) set->m_StepID = e.getStep()->getId();
      else set->SetFieldNull(&set->m_StepID);
      if (inventory) set->m_BatchNumber = 0;
      else if (e.hasShownBatch()) set->m_BatchNumber = e.getShownBatchNumber();
      else set->SetFieldNull(&set->m_BatchNumber);
      if (const IUnitProcedure* up = e.getUnitProcedure()) {
        set->m_UnitProcedureID = up->getId();
        set->m_UnitProcedureName = up->getName();
      } else {
        set->SetFieldNull(&set->m_UnitProcedureID);
        set->SetFieldNull(&set->m_UnitProcedureName);
      }
      if (const IOperation* op = e.getOperation()) {
        set->m_OperationID = op->getId();
        set->m_OperationName = op->getName();
      } else {
        set->SetFieldNull(&set->m_OperationID);
        set->SetFieldNull(&set->m_OperationName);
      }
      set->m_EquipmentID = getId();
      set->m_Time = toDisplayUnits(time, e.getEndTime());
      set->m_TimeUOM = time;
      set->m_Temperature = toDisplayUnits(temperature, c->getTemperature());
      set->m_TemperatureUOM = temperature;
      set->m_Pressure = toDisplayUnits(pressure, c->getPressure());
      set->m_PressureUOM = pressure;
      set->m_Moles = toDisplayUnits(mole, c->getMoles());
      set->m_MolesUOM = mole;
      set->m_Volume = toDisplayUnits(volume, c->getNonVaporVolume());
      set->m_VolumeUOM = volume;
      set->m_Mass = toDisplayUnits(mass, c->getMass());
      set->m_MassUOM = mass;
      // Conversions between molar and mass units need a molecular weight, so these averages pass
      // the contents' own instead of going through toDisplayUnits.
      const double mw = c->getTransferMolecularWeight();
      set->m_AverageDensity = inDisplayUnit(density, c->getTransferDensity(), mw);
      set->m_AverageDensityUOM = density;
      set->m_AverageViscosity = inDisplayUnit(viscosity, c->getTransferViscosity(), mw);
      set->m_AverageViscosityUOM = viscosity;
      set->m_AverageHeatCapacity = inDisplayUnit(heatCapacity, c->getTransferHeatCapacity(), mw);
      set->m_AverageHeatCapacityUOM = heatCapacity;
      set->m_AverageMolecularWeight = mw;
      set->m_VentStatus = c->getVentStatus();
      set->Update();
    });
    if (!stored) {
      set->CancelUpdate();
      return 0;
    }
    // The composition failing is shown by the material library; the unit stops there too.
    if (!c->writeCompositionToDB(set->GetDatabase(), "contents", c->getContentsID(), particleSize)) return 0;
  }
  return 1;
}

// Keeps one row per unit, operation and batch, with the change the operation made and what the
// vessel holds afterwards. Mass going from 12 to 7 is stored as -5 operation mass and 7 vessel
// mass, before unit conversion. Inventory locations write nothing and report success.
int BatchEquipmentUnit::writeContentsDetailResults(int /*unused*/) {
  if (isInventoryLocation()) return 1;
  CREqContentsDetailSet* set = CREqContentsDetailSet::Instance();
  if (!set || !set->OpenSet()) return 0;
  const std::string volume = getDisplayUnit("Volume");
  const std::string mass = getDisplayUnit("Mass");
  const std::string time = getDisplayUnit("Time");
  // Flushes subtraction noise to 0, so an operation that leaves the amount alone does not store
  // something like 1e-12.
  auto change = [](double v) { return std::fabs(v) < kZeroAmount ? 0.0 : v; };
  for (const auto& e : table_) {
    const IOperation* op = e->getOperation();
    if (!op) continue;
    const Contents* start = e->getContentsAtStart();
    const Contents* end = e->getContentsAtEnd();
    const bool stored = guardDao([&] {
      if (set->findDetail(getId(), op->getId(), e->getBatchNumber())) {
        // The stored time is in the unit recorded beside it, which can differ from the current
        // display unit, so it goes back to internal units before it is compared with the entry's
        // end time.
        const double batchTime = set->m_BatchTimeUOM.empty()
                                     ? set->m_BatchTime
                                     : convertUserToInternalUnits(set->m_BatchTimeUOM, set->m_BatchTime, 1.0, 1.0);
        // Leaves only the lambda: a row with the same end time is kept as it is, and the loop goes
        // on to the next entry. A different end time leads to Edit, which overwrites the row.
        if (std::fabs(batchTime - e->getEndTime()) < kZeroAmount) return;
        set->Edit();
      } else {
        set->AddNew();
      }
      const double massAtStart = start ? start->getMass() : 0.0;
      const double massAtEnd = end ? end->getMass() : 0.0;
      set->m_EquipmentID = getId();
      set->m_OperationID = op->getId();
      set->m_OperationMass = toDisplayUnits(mass, change(massAtEnd - massAtStart));
      set->m_OperationMassUOM = mass;
      set->m_OperationVolume = toDisplayUnits(volume, change(nonVaporVolumeOf(end) - nonVaporVolumeOf(start)));
      set->m_OperationVolumeUOM = volume;
      set->m_VesselMass = toDisplayUnits(mass, massAtEnd);
      set->m_VesselMassUOM = mass;
      set->m_VesselVolume = toDisplayUnits(volume, end ? end->getVolume() : 0.0);
      set->m_VesselVolumeUOM = volume;
      set->m_BatchTime = toDisplayUnits(time, e->getEndTime());
      set->m_BatchTimeUOM = time;
      set->m_OperationTime = toDisplayUnits(time, e->getEndTime() - e->getStartTime());
      set->m_OperationTimeUOM = time;
      set->m_StepID = e->getStep() ? e->getStep()->getId() : 0;
      set->m_BatchNumber = e->getBatchNumber();
      set->Update();
    });
    if (!stored) {
      set->CancelUpdate();
      return 0;
    }
  }
  return 1;
}

// Records which contents rows belong to a design iteration, then writes those rows through
// writeContentsProfileResults. Both methods take the first entry alone for an inventory location
// and skip entries without end contents. That selection has to stay the same in both, or a design
// row would name a contents id that has no row.
int BatchEquipmentUnit::writeDesignContentsResults(long iteration) {
  CRDesignEquipmentContentsSet set;
  if (!set.OpenSet()) return 0;
  if (table_.empty()) return 1;
  const std::size_t count = isInventoryLocation() ? 1 : table_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Contents* c = table_[i]->getContentsAtEnd();
    if (!c) continue;
    const bool stored = guardDao([&] {
      set.AddNew();
      set.m_DesignIteration = iteration;
      set.m_ContentsID = c->getContentsID();
      set.Update();
    });
    if (!stored) return 0;
  }
  set.CloseSet();
  // Each row names a contents row of the iteration, an inventory location's first one too.
  return writeContentsProfileResults();
}

}  // namespace bw
