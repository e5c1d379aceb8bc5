// What the design search writes: the candidate table into SEQ, and into DES why a search
// could not improve the design (the units too small, or the fixed units that constrain it).

#include <iomanip>
#include <string>

#include "equipment/EquipmentUnit.h"
#include "foundation/RunFiles.h"
#include "foundation/TextDumpFields.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf16TextStream.h"
#include "recipe/Step.h"

namespace bw {

namespace {

// Characters per column, shared by the header and the rows: both have to use it or the table loses
// its alignment.
constexpr int kColumn = 18;
constexpr char kCouldNotImprove[] = "The design algorithm could not improve upon the current design:\r\n\r\n";
// Kept apart from the sentence before it because writeFixedEquipmentLimits puts its own reason
// between the two.
constexpr char kLookingFor[] = "The design algorithm is looking for equipment units with the following sizes:\r\n\r\n";

// The header of the capacity table both explanations share; left alignment and precision 3
// stay on the file.
void writeCapacityTableHeader(Utf16TextStream& out) {
  // The adjustfield mask clears any other alignment first; setting left alone could leave two
  // alignment flags on.
  out.formatState().setf(std::ios::left, std::ios::adjustfield);
  out.formatState().precision(3);
  const std::string volume = getDisplayUnit("Volume");
  Fields line(out);
  line("\t").left(kColumn, "Tag").left(kColumn, "Class").left(kColumn, "Current Capacity");
  line.left(kColumn, "Desired Capacity")("\r\n");
  // The second header line gives the display unit under the two capacity columns, with blanks
  // under tag and class.
  line("\t").left(kColumn, " ").left(kColumn, " ").left(kColumn, volume).left(kColumn, volume)("\r\n");
}

// The volume the unit may hold, in the unit of its capacity basis.
double shownCurrentCapacity(const EquipmentUnit& unit) {
  // A named object, so that it lives until both reads in the return statement are done.
  const EquipmentUnit::ReportReads reported(unit);
  return toDisplayUnits(getDisplayUnit(unit.getCapacityBasis()), unit.getUsableVolume());
}

// Both figures must arrive in display units already; nothing is converted here.
void writeCapacityRow(Utf16TextStream& out, const EquipmentUnit& unit, double current, double desired) {
  Fields line(out);
  line("\t").left(kColumn, unit.getTag()).left(kColumn, unit.getClassName());
  line.left(kColumn, formatGeneral(current)).left(kColumn, formatGeneral(desired))("\r\n");
}

}  // namespace

// Does nothing when the SEQ file is not available. The volumes are written as the records hold
// them, without conversion to display units. assignVesselsByRequiredVolume calls it after each of
// its two sorts, so one search leaves two tables per class, the second in the order the units
// choose.
void Step::writeCandidateTable(const Array<CandidateRecord>& candidates) const {
  Utf16TextStream* out = getRunFile(RunFile::SEQ);
  if (!out) return;
  *out << "\r\nEquipment Unit\tDesired capacity\tAvailable capacity\tAailable equipment\tCapacity difference\r\n";
  for (const CandidateRecord& record : candidates)
    *out << (record.unit ? record.unit->getTag() : std::string()) << "\t" << formatGeneral(record.requiredVolume)
         << "\t" << formatGeneral(record.candidateCapacity) << "\t" << std::to_string(record.candidateId) << "\t"
         << formatGeneral(record.difference) << "\r\n";
  *out << "\r\n";
}

// Lists what the last designEquipment collected in sizeLimitingUnits, but works out the capacities
// and required volumes afresh from the units as they are now.
void Step::writeSizeLimitingUnits(double desiredBatchSize, const Array<long>& /*fixedEquipmentIds*/) const {
  Utf16TextStream* out = getRunFile(RunFile::DES);
  if (!out) return;
  *out << kCouldNotImprove << kLookingFor;
  writeCapacityTableHeader(*out);
  const std::string volume = getDisplayUnit("Volume");
  for (const EquipmentUnit* unit : sizeLimitingUnits)
    if (unit)
      writeCapacityRow(*out, *unit, shownCurrentCapacity(*unit),
                       toDisplayUnits(volume, unit->getVolumeForBatchSize(StepID, desiredBatchSize)));
  // Set by computeCycleTime and null when no unit limits the cycle, in which case the time section
  // is left out.
  if (const EquipmentUnit* limiting = cycleTimeLimitingUnit) {
    const std::string time = getDisplayUnit("Time");
    *out << "\r\nThe following equipment unit is time limiting:\r\n\r\n";
    Fields line(*out);
    line("\t").left(kColumn, limiting->getTag()).left(kColumn, limiting->getClassName());
    // Through the file's own number format: fixed with 3 decimals after the design problem.
    *out << std::left << std::setw(kColumn) << toDisplayUnits(time, getAverageCycleTime());
    line.left(4, time)("\r\n");
  }
  *out << "\r\nTo achieve a feasible design, do one or more of the following:\r\n";
  *out << "\to  enter new equipment units into the database that meet the above size requirements";
  // These list entries end in a bare line feed, unlike the other lines, which end in a carriage
  // return and line feed.
  out->writeLineFeedAlone();
  *out << "\to  enter parallel units in-phase (split the batch) in place of the size-limiting units";
  out->writeLineFeedAlone();
  *out << "\to  enter parallel units out-of-phase (alternate batches) in place of the time-limiting unit\r\n\r\n";
}

// Writes nothing without a DES file or without fixed units. The text and table header go out
// before any unit is checked, so they appear even if no row follows.
void Step::writeFixedEquipmentLimits(double desiredBatchSize, const Array<long>& fixedEquipmentIds) const {
  Utf16TextStream* out = getRunFile(RunFile::DES);
  if (!out || fixedEquipmentIds.isEmpty()) return;
  *out << kCouldNotImprove << "The design is constrained by the fixed equipment. " << kLookingFor;
  writeCapacityTableHeader(*out);
  const std::string volume = getDisplayUnit("Volume");
  for (long id : fixedEquipmentIds) {
    const EquipmentUnit* unit = nullptr;
    // The first unit with the id wins. A fixed id that belongs to none of the step's units is
    // passed over below.
    for (const EquipmentUnit* candidate : equipmentUnits)
      if (!unit && candidate && candidate->getId() == id) unit = candidate;
    if (!unit) continue;
    const double current = shownCurrentCapacity(*unit);
    const double desired = toDisplayUnits(volume, unit->getVolumeForBatchSize(StepID, desiredBatchSize));
    // Only fixed units that are too small constrain the design: one that holds 10 and needs 12
    // gets a row, one that needs 10 or less does not.
    if (desired > current) writeCapacityRow(*out, *unit, current, desired);
  }
}

}  // namespace bw
