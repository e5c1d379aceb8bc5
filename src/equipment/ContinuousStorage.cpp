/*
 * Works out what a tank holds over time from the streams that flow into and out of it. Streams are
 * recorded in a table with direction 1 for in and -1 for out; computeHoldup then builds the time
 * grid, balances each interval and stores the holdups, where holdup k belongs to time point k. An
 * outflow that asks for more than the tank has gets a lower flow rate in the table itself.
 * Reports, result rows, sizing and lookups read the grid and the holdups, so computeHoldup has to
 * run after the last recording and before them.
 */
#include "equipment/ContinuousStorage.h"

#include <algorithm>
#include <iomanip>

#include "database/IResultsDatabase.h"
#include "database/RDesignEquipmentContentsSet.h"
#include "database/REquipmentContentsSet.h"
#include "database/REquipmentScheduleSet.h"
#include "equipment/AssociatedUnits.h"
#include "equipment/ContinuousReports.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/RunMessages.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"

namespace bw {

namespace cr = continuous_reports;

namespace {

constexpr long kOverdrawMessage = 10000955;
constexpr double kOverdrawTolerance = 1e-9;  // kmol, and relative to what is asked

// The display units of a holdup's values.
struct HoldupUnits {
  // The units are looked up once when the object is built, so one report or set of rows uses the
  // same units throughout.
  std::string time = getDisplayUnit("Time");
  std::string temperature = getDisplayUnit("Temperature");
  std::string pressure = getDisplayUnit("Pressure");
  std::string mole = getDisplayUnit("Mole");
  std::string mass = getDisplayUnit("Mass");
  std::string volume = getDisplayUnit("Volume");
};

// A material property in the display unit of its type, converted with its molecular weight.
double shownPerWeight(const std::string& unit, double value, double molecularWeight) {
  // With no display unit there is nothing to convert to, and the value passes unchanged.
  return unit.empty() ? value : convertInternalToUserUnits(unit, value, molecularWeight, 1.0);
}

}  // namespace

ContinuousStorage::ContinuousStorage(CActualEquipmentUnitSet* row, bool withAssociatedUnits) : EquipmentUnit(row) {
  if (withAssociatedUnits) readAssociatedUnits();
}

// Takes over the base part only; the stream table, holdups and composite streams start empty.
ContinuousStorage::ContinuousStorage(const EquipmentUnit& unit) : EquipmentUnit(unit) {}

ContinuousStorage::ContinuousStorage(const ContinuousStorage& other)
    : EquipmentUnit(other), table_(other.table_), holdups_(other.holdups_) {
  // The list owns its streams through unique pointers, so each one is duplicated and the two units
  // share none.
  for (const auto& s : other.compositeStreams_) compositeStreams_.push_back(std::make_unique<Stream>(*s));
}

// Unlike the copy constructor, this takes over only the base data and empties this unit's tables.
// The self check keeps an assignment to itself from wiping them.
ContinuousStorage& ContinuousStorage::operator=(const ContinuousStorage& other) {
  if (this == &other) return *this;
  EquipmentUnit::operator=(other);
  deleteContentsTableEntries();
  return *this;
}

ContinuousStorage::~ContinuousStorage() = default;

void ContinuousStorage::resetForRun(ISimulation* simulation) {
  deleteContentsTableEntries();
  EquipmentUnit::resetForRun(simulation);
}

// The contents and the operation are ignored, and a null stream records nothing. No duplicate
// check is made here, so a stream recorded twice counts twice in the balance.
void ContinuousStorage::recordUse(Contents*, Contents*, Stream* stream, IOperation*, IUnitProcedure* unitProcedure,
                                  IStep* step, int batch, int direction) {
  if (stream) table_.append(*stream, unitProcedure, step, batch, direction);
}

void ContinuousStorage::appendStreamTableEntry(const Stream& s, IUnitProcedure* unitProcedure, IStep* step, int batch,
                                               int direction) {
  table_.append(s, unitProcedure, step, batch, direction);
}

void ContinuousStorage::addAssociatedUnit(long equipmentId) {
  if (std::unique_ptr<EquipmentUnit> unit = readAssociatedUnit(equipmentId)) adoptAssociatedUnit(std::move(unit));
}

// Whatever was recorded belongs to the unit as it was before the read, so the tables are emptied
// afterwards. The other two read methods do the same.
void ContinuousStorage::readCatalogEquipment(CCatalogEquipmentUnitSet* row) {
  EquipmentUnit::readCatalogEquipment(row);
  deleteContentsTableEntries();
}

void ContinuousStorage::readActualEquipment(CActualEquipmentUnitSet* row) {
  EquipmentUnit::readActualEquipment(row);
  deleteContentsTableEntries();
}

void ContinuousStorage::rereadActualEquipment() {
  EquipmentUnit::rereadActualEquipment();
  deleteContentsTableEntries();
}

// The first use by one of the given operations decides the batch from which the states are cut.
// When no batch number above 0 is found, no states are cut here, and the base is called either
// way.
void ContinuousStorage::truncateHistory(const Array<long>& operationIds, int first) {
  if (const int batch = table_.firstBatchUsedBy(operationIds, first); batch > 0) truncateStateHistory(batch);
  EquipmentUnit::truncateHistory(operationIds, first);
}

// The holdups are indexed by the table's time points, so the two have to be emptied together;
// clearing only one would leave readers indexing past the other or pairing wrong times.
void ContinuousStorage::deleteContentsTableEntries() {
  compositeStreams_.clear();
  table_.clear();
  holdups_.removeAll();
  storedValue_ = 0.0;
}

IUnitProcedure* ContinuousStorage::getLastUP() const {
  const StreamTableEntry* last = table_.getLastEntry();
  return last ? last->getUnitProcedure() : nullptr;
}

// Takes the end of the last entry, not the largest end: streams recorded with ends 50 and then 30
// give 30. An empty table gives 0.
double ContinuousStorage::getLastEndTime() const {
  const StreamTableEntry* last = table_.getLastEntry();
  return last && last->getStream() ? last->getStream()->getEndTime() : 0.0;
}

// Searches from the back, so the batch's last recorded stream decides even if an earlier one ends
// later. 0 when the batch has no stream here.
double ContinuousStorage::getLastEndTimeOfBatch(int batch) const {
  for (int j = table_.getCount() - 1; j >= 0; --j) {
    const StreamTableEntry* entry = table_.getEntry(j);
    if (entry->getBatchNumber() == batch && entry->getStream()) return entry->getStream()->getEndTime();
  }
  return 0.0;
}

// The stream belongs to the table's entry, so the pointer must not be used after the tables are
// cleared.
Stream* ContinuousStorage::getLastStream() const {
  const StreamTableEntry* last = table_.getLastEntry();
  return last ? last->getStream() : nullptr;
}

// The operation handed back is null in every case, since a holdup is the result of all streams
// together. Vapour is left out of the volume, and the result is 0 for another capacity basis or
// before the holdups are computed.
double ContinuousStorage::getMaximumVolume(IOperation** reachedBy) const {
  if (reachedBy) *reachedBy = nullptr;
  if (!equalsIgnoreCase(getCapacityBasis(), "Volume")) return 0.0;
  double largest = 0.0;
  for (const Contents& holdup : holdups_) largest = std::max(largest, holdup.getNonVaporVolume());
  return largest;
}

void ContinuousStorage::sizeToMaximumVolume() { sizeCapacityToVolume(getMaximumVolume(nullptr)); }

void ContinuousStorage::logLine(const std::string& text) const {
  if (Utf16TextStream* log = logResultFile()) *log << text << "\r\n";
}

namespace {

// How much of its flow an outflow may keep, given `left`, what the tank still holds over the
// interval for it, and `before`, what the same stream drew over its earlier intervals (its
// rate is one for its whole span, so a cut there leaves that much more here):
//   share = min over the components of every phase it asks for beyond what is left of
//           (held + before) / (asked + before),
// 1 when it asks for no more than is left.
double drawableShare(const Contents& asked, const Contents& left, const Contents& before) {
  double share = 1.0;
  for (PHASE phase : kAllPhases) {
    for (const Composition& part : asked.getCompositionListInPhase(phase)) {
      const PureComponent& component = part.getComponent();
      const double wanted = asked.getComponentMolesInPhase(phase, component);
      // Subtracting earlier outflows can leave a tiny negative amount through rounding, which is
      // treated as none.
      const double held = std::max(0.0, left.getComponentMolesInPhase(phase, component));
      // A trace the tank cannot tell from none is no shortfall.
      if (!(wanted - held > std::max(kOverdrawTolerance, kOverdrawTolerance * wanted))) continue;
      const double earlier = before.getComponentMolesInPhase(phase, component);
      // Asked 10, held 6 and drawn earlier 20 give 26 / 30 = 0.867. The cut stream then takes 8.67
      // here and 17.33 earlier, which leaves 2.67 more in the tank, and 6 + 2.67 is just the 8.67
      // needed. The component with the smallest ratio decides for the whole stream, as one rate
      // carries them all.
      share = std::min(share, (held + earlier) / (wanted + earlier));
    }
  }
  return share;
}

}  // namespace

// Times and shortfall go out in internal units (s, kmol), not in display units. The step is that
// of the first limited outflow that has one, and null when none has.
void ContinuousStorage::reportOverdraw(double start, double end, double shortfall, IStep* step) const {
  const std::string text = formatErrorMessage(kOverdrawMessage, getTag(), formatGeneral(start), formatGeneral(end),
                                              formatGeneral(shortfall));
  logLine(text);
  tellRunMessage(step, StepMessageCounter::Error, text);
}

// Balances the intervals in time order, starting from an empty tank. False means that a cut also
// changed intervals already settled: the list is then incomplete and the caller has to start
// again. The last pass runs to the end regardless and returns true.
bool ContinuousStorage::settleHoldups(Array<Contents>& holdups, bool lastPass) {
  holdups.removeAll();
  // Holdup 0 is the tank before the first interval, so the end of interval i is holdup i + 1. It
  // also keeps the list from being empty when there are no intervals.
  holdups.add(Contents());
  Contents held;
  for (int i = 0; i < table_.getIntervalCount(); ++i) {
    const double start = table_.getIntervalStart(i);
    const double end = table_.getIntervalEnd(i);
    // The stream's material scaled to what flows in this interval: 0.2 kmol/s over 50 s gives 10
    // kmol. It reads the rate at the time of the call, so it gives a new amount after a cut.
    const auto flowedOver = [&](const Stream& s) {
      Contents flowed(static_cast<const Material&>(s));
      flowed.setMoles((end - start) * s.getMoleFlowRate());
      return flowed;
    };
    Contents added;
    // Outflows are only collected here, because how much they may draw is known once every inflow
    // of the interval has been added, whatever order they were recorded in.
    std::vector<StreamTableEntry*> outflows;
    for (int j = 0; j < table_.getCount(); ++j) {
      if (!table_.isActive(i, j)) continue;
      StreamTableEntry* entry = table_.getEntry(j);
      const Stream& s = *entry->getStream();
      if (entry->getDirection() == 1)
        added += flowedOver(s);
      else if (entry->getDirection() == -1)
        outflows.push_back(entry);
      else
        logLine("ERROR! Could not find Stream type " + std::to_string(entry->getDirection()) + " for Stream " +
                std::to_string(s.getStreamID()));
    }
    // The interval's whole inflow is available to its outflows, so an empty tank can pass material
    // straight through: 10 in and 10 out leaves 0 without a cut.
    const Contents available = added + held;
    // The outflows draw in the order they were recorded; one that asks for more than is
    // left is limited to it, so that no stream carries material the tank never held.
    Contents left = available;
    Contents removed;
    double shortfall = 0.0;
    IStep* limitedStep = nullptr;
    bool reachesBack = false;
    for (StreamTableEntry* entry : outflows) {
      // A reference to the table's own stream, so a cut rate stays in force for later intervals,
      // for the next pass and for whoever reads the table afterwards.
      Stream& s = *entry->getStream();
      Contents flowed = flowedOver(s);
      Contents before(static_cast<const Material&>(s));
      // What the stream drew before this interval: one that started at 100 s with 0.4 kmol/s has
      // drawn 20 kmol when the interval begins at 150 s.
      before.setMoles(std::max(0.0, start - s.getStartTime()) * s.getMoleFlowRate());
      const double share = drawableShare(flowed, left, before);
      if (share < 1.0) {
        // What the cut takes off the stream over its whole span.
        shortfall += (1.0 - share) * s.getMoleFlowRate() * (s.getEndTime() - s.getStartTime());
        if (!limitedStep) limitedStep = entry->getStep();
        // This has to follow the shortfall, which needs the uncut rate: a share of 0.8 on 0.5
        // kmol/s over 60 s is 6 kmol short. The amount for this interval is then taken again at
        // the new rate.
        s.setMoleFlowRate(share * s.getMoleFlowRate());
        flowed = flowedOver(s);
        // A stream running from 0 to 100 s and cut in the interval from 60 s also drew too much
        // before 60 s, so the holdup at 60 s came out too low.
        reachesBack = reachesBack || s.getStartTime() < start;
      }
      left -= flowed;
      removed += flowed;
    }
    // Reported before a possible restart, because the rate is already cut and the next pass would
    // no longer find this shortfall.
    if (shortfall > 0.0) reportOverdraw(start, end, shortfall, limitedStep);
    // A limited stream that flowed before this interval drew less there too: the holdups up
    // to here are computed again.
    if (reachesBack && !lastPass) return false;
    held = available;
    held -= removed;
    // The time is the grid's own value, which lets getContentsAtBatchEnd find a holdup by exact
    // comparison.
    held.setTime(end);
    holdups.add(held);
  }
  return true;
}

// Rebuilds the grid and replaces all holdups, so it can be called again after more streams are
// recorded. Rates cut by an earlier call stay cut.
void ContinuousStorage::computeHoldup() {
  table_.buildTimeGrid();
  Array<Contents> holdups;
  // Each pass that limits a stream reaching back leaves every interval up to that one
  // within what the tank holds, so no more passes than intervals are needed.
  const int lastPass = table_.getIntervalCount();
  // The work is done in the condition. With 3 intervals, passes 0 to 3 can run, and pass 3 returns
  // true whatever it finds, so the loop ends; with no intervals pass 0 is already the last.
  for (int pass = 0; !settleHoldups(holdups, pass == lastPass); ++pass) {
  }
  // IDs are set after the passes, so discarded holdups get none, and before the copy, so the
  // stored holdups carry the numbers that the result rows refer to.
  for (Contents& holdup : holdups) holdup.setContentsID();
  holdups_ = holdups;
}

// The pointer leads into the stored list and must not be kept across computeHoldup or a clearing
// of the tables. getLastContents has the same limit.
Contents* ContinuousStorage::getFirstContents() { return holdups_.isEmpty() ? nullptr : &holdups_[0]; }

Contents* ContinuousStorage::getLastContents() {
  return holdups_.isEmpty() ? nullptr : &holdups_[holdups_.getCount() - 1];
}

// Gives the tank at the start of the interval in which a stream of the batch ends: with time
// points 0, 40 and 100 and a stream ending at 100, it is the holdup of 40. The first recorded
// stream that leads to a match decides. Null when none does.
Contents* ContinuousStorage::getContentsAtBatchEnd(int batch) {
  if (holdups_.isEmpty()) return nullptr;
  for (int e = 0; e < table_.getCount(); ++e) {
    const StreamTableEntry* entry = table_.getEntry(e);
    if (entry->getBatchNumber() != batch || !entry->getStream()) continue;
    for (int j = 0; j < table_.getIntervalCount(); ++j) {
      // The exact comparison relies on the grid holding the streams' own times, unrounded.
      if (table_.getIntervalEnd(j) != entry->getStream()->getEndTime()) continue;
      const double start = table_.getTimePoint(j);
      for (Contents& holdup : holdups_)
        if (holdup.getTime() == start) return &holdup;
    }
  }
  return nullptr;
}

// Looks for the earliest start among the batch's streams, inflows and outflows alike. Null when
// the batch has no stream or its start is not a point of the current grid.
Contents* ContinuousStorage::getHoldupAtBatchStart(int batch) {
  // Serves both as the first value of the minimum and as the sign that nothing was found, which
  // needs it to be larger than any real start time.
  double start = kNotGiven;
  for (int e = 0; e < table_.getCount(); ++e) {
    const StreamTableEntry* entry = table_.getEntry(e);
    if (entry->getBatchNumber() == batch && entry->getStream()) start = std::min(start, entry->getStream()->getStartTime());
  }
  if (start == kNotGiven) return nullptr;
  // Holdup k is the tank at time point k.
  for (int j = 0; j < table_.getTimePointCount() && j < holdups_.getCount(); ++j)
    if (table_.getTimePoint(j) == start) return &holdups_[j];
  return nullptr;
}

// Leaves the table with the step's inflows only and no holdups; computeHoldup has to follow before
// contents are asked for. A null step just empties the unit.
void ContinuousStorage::reloadFromStep(IStep* step) {
  resetForRun(step ? step->getSimulation() : nullptr);
  addStepStreams(step);
}

void ContinuousStorage::addStepStreams(IStep* step) {
  if (!step) return;
  const IEquipmentUnit* self = this;
  for (int i = 0; i < step->getStreamCount(); ++i) {
    Stream* s = step->getStream(i);
    // The destination is compared as an object, not by tag, so streams sent to a copy of this unit
    // are not taken. What passes is recorded as an inflow; outflows have to be recorded
    // separately.
    if (!s || s->getToUnit() != self) continue;
    IOperation* op = s->getOperation();
    recordUse(nullptr, nullptr, s, op, op ? op->getUnitProcedure() : nullptr, step, s->getBatchNumber(), 1);
  }
}

// Keeps a copy of its own, so the caller's stream may change or be deleted afterwards.
void ContinuousStorage::addCompositeStream(const Stream& s) {
  compositeStreams_.push_back(std::make_unique<Stream>(s));
}

// Writes one row per interval and active stream, so two streams in the same interval give two rows
// with the same times. The first failure ends the work with 0, and rows already added are not
// taken back here.
int ContinuousStorage::writeScheduleResults() {
  CREquipmentScheduleSet* set = CREquipmentScheduleSet::Instance();
  if (!set->OpenSet()) return 0;
  const std::string timeUnit = getDisplayUnit("Time");
  for (int i = 0; i < table_.getIntervalCount(); ++i) {
    for (int j = 0; j < table_.getCount(); ++j) {
      const int direction = table_.getEntry(j)->getDirection();
      if (!table_.isActive(i, j) || (direction != 1 && direction != -1)) continue;
      if (!cr::addRow(*set, [&] {
            set->SetFieldNull(nullptr);
            set->m_EquipmentID = getId();
            set->m_StartTime = toDisplayUnits(timeUnit, table_.getIntervalStart(i));
            set->m_TimeUOM = timeUnit;
            set->m_EndTime = toDisplayUnits(timeUnit, table_.getIntervalEnd(i));
            cr::keepColumns(*set, {&set->m_EquipmentID, &set->m_StartTime, &set->m_TimeUOM, &set->m_EndTime});
          }))
        return 0;
    }
  }
  return 1;
}

// Each holdup gets its row first and then its composition under the same contents ID. The first
// failure of either returns 0 and leaves out the remaining holdups.
int ContinuousStorage::writeContentsRows() {
  CREquipmentContentsSet* set = CREquipmentContentsSet::Instance();
  if (!set->OpenSet()) return 0;
  dao::Database* results = getResultsDB();
  const HoldupUnits units;
  const std::string densityUnit = getDisplayUnit("Density");
  const std::string viscosityUnit = getDisplayUnit("Viscosity");
  const std::string heatCapacityUnit = getDisplayUnit("MassHeatCapacity");
  const std::string sizeUnit = getDisplayUnit("ParticleSize");
  for (int i = 0; i < holdups_.getCount(); ++i) {
    const Contents& holdup = holdups_[i];
    const double weight = holdup.getMolecularWeight();
    if (!cr::addRow(*set, [&] {
          set->SetFieldNull(nullptr);
          set->m_ContentsID = holdup.getContentsID();
          set->m_Time = toDisplayUnits(units.time, holdup.getTime());
          set->m_TimeUOM = units.time;
          set->m_EquipmentID = getId();
          set->m_Temperature = toDisplayUnits(units.temperature, holdup.getTemperature());
          set->m_TemperatureUOM = units.temperature;
          set->m_Pressure = toDisplayUnits(units.pressure, holdup.getPressure());
          set->m_PressureUOM = units.pressure;
          set->m_Moles = toDisplayUnits(units.mole, holdup.getMoles());
          set->m_MolesUOM = units.mole;
          // The volume leaves out vapour, while the moles and mass in the same row are those of
          // the whole holdup.
          set->m_Volume = toDisplayUnits(units.volume, holdup.getNonVaporVolume());
          set->m_VolumeUOM = units.volume;
          set->m_Mass = toDisplayUnits(units.mass, holdup.getMass());
          set->m_MassUOM = units.mass;
          set->m_AverageDensity = shownPerWeight(densityUnit, holdup.getDensity(), weight);
          set->m_AverageDensityUOM = densityUnit;
          set->m_AverageViscosity = shownPerWeight(viscosityUnit, holdup.getViscosity(), weight);
          set->m_AverageViscosityUOM = viscosityUnit;
          set->m_AverageHeatCapacity = shownPerWeight(heatCapacityUnit, holdup.getHeatCapacity(), weight);
          set->m_AverageHeatCapacityUOM = heatCapacityUnit;
          set->m_AverageMolecularWeight = weight;
          cr::keepColumns(*set, {&set->m_ContentsID,
                                 &set->m_Time,
                                 &set->m_TimeUOM,
                                 &set->m_EquipmentID,
                                 &set->m_Temperature,
                                 &set->m_TemperatureUOM,
                                 &set->m_Pressure,
                                 &set->m_PressureUOM,
                                 &set->m_Moles,
                                 &set->m_MolesUOM,
                                 &set->m_Volume,
                                 &set->m_VolumeUOM,
                                 &set->m_Mass,
                                 &set->m_MassUOM,
                                 &set->m_AverageDensity,
                                 &set->m_AverageDensityUOM,
                                 &set->m_AverageViscosity,
                                 &set->m_AverageViscosityUOM,
                                 &set->m_AverageHeatCapacity,
                                 &set->m_AverageHeatCapacityUOM,
                                 &set->m_AverageMolecularWeight});
          // Only the empty tank before the first interval belongs to a batch, number 0. Later
          // holdups can mix several batches, and their column stays NULL. The column has to be
          // kept explicitly, as 0 is the member's empty value.
          if (i == 0) {
            set->m_BatchNumber = 0;
            cr::keepColumns(*set, {&set->m_BatchNumber});
          }
        }))
      return 0;
    if (!holdup.writeCompositionToDB(results, "contents", holdup.getContentsID(), sizeUnit)) return 0;
  }
  return 1;
}

// The contents rows are written only when every design row succeeded, and both use the IDs that
// computeHoldup gave.
int ContinuousStorage::writeDesignContentsRows(int designIteration) {
  CRDesignEquipmentContentsSet design;
  if (!design.OpenSet()) return 0;
  bool written = true;
  for (int i = 0; i < holdups_.getCount() && written; ++i)
    written = cr::addRow(design, [&] {
      design.m_DesignIteration = designIteration;
      design.m_ContentsID = holdups_[i].getContentsID();
    });
  // The set is local and is closed after a failure too, before the contents rows are started.
  design.CloseSet();
  return written ? writeContentsRows() : 0;
}

// The line count is the caller's running total, so it is added to and not reset.
void ContinuousStorage::writeScheduleChartEntries(Utf16TextStream& out, int& lineCount, int unitNumber) {
  for (int i = 0; i < table_.getIntervalCount(); ++i) {
    for (int j = 0; j < table_.getCount(); ++j) {
      const int direction = table_.getEntry(j)->getDirection();
      if (!table_.isActive(i, j) || (direction != 1 && direction != -1)) continue;
      cr::writeChartLine(out, unitNumber, table_.getIntervalStart(i), table_.getIntervalEnd(i), " ", getTag(), ", 0");
      ++lineCount;
      // One active stream is enough to show the interval as used; without the break, overlapping
      // streams would draw it several times.
      break;
    }
  }
}

void ContinuousStorage::writeDescription(Utf16TextStream& out) {
  if (!equalsIgnoreCase(getCapacityBasis(), "Volume")) return;
  const ReportReads reported(*this);
  const double fillFactor = getMaximumFillFactor();
  cr::writeDescriptionHead(*this, out, "Volume", fillFactor);
  const std::string volumeUnit = getDisplayUnit("Volume");
  const double minimumStirred = getMinimumStirredVolume();
  // A unit without a minimum stirred volume gets no such line.
  if (minimumStirred != kNotGiven)
    out << "\t"
        << "Minimum Stirred Volume: " << formatGeneral(toDisplayUnits(volumeUnit, minimumStirred)) << " " << volumeUnit
        << "\r\n";
  out << "\r\n";
  const std::string timeUnit = getDisplayUnit("Time");
  cr::writeTableLine(out, {"Time", "Volume", "Percent"});
  cr::writeTableLine(out, {" ", " ", "Utilized"});
  cr::writeTableLine(out, {" ", volumeUnit});
  // Percentages refer to the capacity after the fill factor: 4 m3 in a 10 m3 tank filled to at
  // most 0.8 is 50 percent, not 40. Both values are in internal units, so the ratio needs no
  // conversion.
  const double usable = getCapacity() * fillFactor;
  for (int k = 0; k < table_.getTimePointCount(); ++k) {
    // Needs a holdup for every time point, which holds only if computeHoldup ran since the table
    // last changed.
    const double volume = holdups_[k].getNonVaporVolume();
    cr::writeTableLine(out, {formatGeneral(toDisplayUnits(timeUnit, table_.getTimePoint(k))),
                             formatGeneral(toDisplayUnits(volumeUnit, volume)), cr::percentText(volume, usable)});
  }
}

void ContinuousStorage::writeHistory() {
  Utf16TextStream* out = contentsResultFile();
  if (!out) return;
  const HoldupUnits units;
  *out << std::string(72, '_') << "\r\n"
       << "Equipment Unit: " << getTag() << "\r\n"
       << "\r\n";
  // Alignment stays on the stream while a width holds for one output, so both are set again within
  // the lines. The total volume printed here includes vapour, unlike the one in the description
  // and the result rows.
  for (const Contents& holdup : holdups_) {
    *out << std::right << "\t"
         << "Time  " << std::setw(10) << formatGeneral(toDisplayUnits(units.time, holdup.getTime())) << std::setw(17)
         << units.time << std::setw(16) << "Contents ID:" << std::setw(4) << holdup.getContentsID() << "\r\n";
    *out << "\t\t"
         << "Temperature:" << std::setw(12) << formatGeneral(toDisplayUnits(units.temperature, holdup.getTemperature()))
         << " " << std::left << std::setw(8) << units.temperature << std::right << "Pressure:" << std::setw(12)
         << formatGeneral(toDisplayUnits(units.pressure, holdup.getPressure())) << " " << units.pressure << "\r\n"
         << "\r\n";
    holdup.printContentsComposition(*out);
    *out << "\t\t" << std::left << std::setw(29) << "Total Amount" << std::right << std::setw(14)
         << formatGeneral(toDisplayUnits(units.mole, holdup.getMoles())) << std::setw(14)
         << formatGeneral(toDisplayUnits(units.mass, holdup.getMass())) << std::setw(14)
         << formatGeneral(toDisplayUnits(units.volume, holdup.getVolume())) << "\r\n";
    *out << "\t\t" << std::left << std::setw(29) << " " << std::right << std::setw(14) << units.mole << std::setw(14)
         << units.mass << std::setw(14) << units.volume << "\r\n"
         << "\r\n";
  }
}

void ContinuousStorage::writeIntervalTable() {
  Utf16TextStream* out = diagnosticsResultFile();
  if (!out) return;
  *out << "\r\n"
       << "\r\n"
       << "Calculating Stream Composite for Continuous Storage Unit " << getTag() << "\r\n"
       << "\r\n";
  *out << std::right << std::setw(15) << "Initial Time" << std::setw(15) << "Final Time" << std::setw(15)
       << "Initial Holdup" << std::setw(15) << "Final Holdup"
       << "\r\n";
  // With fewer than two time points there is no interval, and only the headings are written.
  if (table_.getTimePointCount() < 2) return;
  for (int i = 0; i < table_.getIntervalCount(); ++i)
    *out << std::setw(15) << formatGeneral(table_.getIntervalStart(i)) << std::setw(15)
         << formatGeneral(table_.getIntervalEnd(i)) << std::setw(15) << formatGeneral(holdups_[i].getMoles())
         << std::setw(15) << formatGeneral(holdups_[i + 1].getMoles()) << "\r\n";
  *out << "\r\n";
}

// Writes time and total moles in internal units (s, kmol) without a heading line. Like the
// description, it needs a holdup for every time point.
void ContinuousStorage::writeHoldupCsv(Utf16TextStream* out) const {
  if (!out) return;
  for (int k = 0; k < table_.getTimePointCount(); ++k)
    *out << formatGeneral(table_.getTimePoint(k)) << "," << formatGeneral(holdups_[k].getMoles()) << "\r\n";
}

// The number of intervals is returned even when the diagnostics file is closed and nothing is
// printed. Rows are intervals and columns are the recorded streams.
int ContinuousStorage::writeIncidenceMatrix() {
  const int intervals = table_.getIntervalCount();
  Utf16TextStream* out = diagnosticsResultFile();
  if (!out) return intervals;
  *out << "\r\n"
       << "Printing the Stream Incidence Matrix"
       << "\r\n";
  for (int i = 0; i < intervals; ++i) {
    const Array<int>& row = table_.getActivityRow(i);
    for (int value : row) *out << value << "\t";
    *out << "\r\n";
  }
  return intervals;
}

void ContinuousStorage::writeTimeList() {
  Utf16TextStream* out = diagnosticsResultFile();
  if (!out) return;
  *out << "Printing Time List: "
       << "\r\n"
       << "Number of time elements: " << table_.getTimePointCount() << "\r\n";
  // The printed index is also that of the holdup at this time, which helps to match this list with
  // the interval table.
  for (int k = 0; k < table_.getTimePointCount(); ++k)
    *out << k << "\t" << formatGeneral(table_.getTimePoint(k)) << "\r\n";
  *out << "\r\n"
       << "\r\n";
}

}  // namespace bw
