/*
 * Reads parameter groups of a step from the shared field set into plain records for the solids
 * operations. Each reader first asks the operation for the group's ID and keeps the record's
 * defaults when there is none. Values that belong together by position are read through
 * ParallelLists and judged once the lists are in. Only the size distribution is checked further
 * here: it comes back either complete, ordered and normalised, or empty with a fault noted on the
 * operation.
 */
#include "operations/framework/SolidsReaders.h"

#include <sstream>

#include "database/FieldDataSet.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/FieldRows.h"
#include "operations/framework/OperationRecords.h"
#include "properties/CVNPureCompPropertiesSet.h"

namespace bw {

namespace {

constexpr long kSizeGroup = 200100;
constexpr long kRemovalGroup = 200122;
constexpr long kSolidsHeatLossGroup = 200085;
constexpr long kSolidsHeatEffectGroup = 200007;
constexpr long kRefusedInvalid = 10000931;

}  // namespace

// The two groups are independent: a missing loss group leaves its fields at their defaults and the
// effect group is still read. The record owns its key component through a unique_ptr, so it can be
// moved but not copied.
SolidsHeatInputs readSolidsHeatGroups(BatchOperation& operation, long stepID) {
  SolidsHeatInputs inputs;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  const long lossGroup = operation.findGroupOrNoteFault(stepID, kSolidsHeatLossGroup, -1);
  if (lossGroup != op::kMissingId) {
    readFieldText(100022, &inputs.lossText, fields, stepID, lossGroup);
    readFieldValue(100184, &inputs.lossRate, fields, stepID, lossGroup, true);
    readFieldValue(100190, &inputs.referenceArea, fields, stepID, lossGroup, true);
  }
  const long effectGroup = operation.findGroupOrNoteFault(stepID, kSolidsHeatEffectGroup, -1);
  if (effectGroup == op::kMissingId) return inputs;
  readFieldText(100022, &inputs.effectBasis, fields, stepID, effectGroup);
  readFieldValue(100132, &inputs.specificHeatEffect, fields, stepID, effectGroup);
  long componentID = op::kMissingId;
  readFieldLong(100031, &componentID, fields, stepID, effectGroup);
  // The component is built only for an ID that was read, so callers must test the pointer for null
  // before using it.
  if (componentID != op::kMissingId) inputs.keyComponent = std::make_unique<PureComponent>(componentID);
  return inputs;
}

Array<SizeDistributionElement> readSizeDistribution(BatchOperation& operation, long stepID, long groupIndex) {
  Array<SizeDistributionElement> sizes;
  const long groupID = operation.findGroupOrNoteFault(stepID, kSizeGroup, groupIndex);
  if (groupID == op::kMissingId) return sizes;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // A class's bounds and its fraction line up by position.
  ParallelLists lists(fields, stepID, groupID, true);
  const Array<double> lower = lists.values(100238);
  const Array<double> upper = lists.values(100239);
  const Array<double> fractions = lists.values(100240);
  // No ID list is read here, so 0 stands where readRemovalRule names its ID field 100041.
  lists.judge(0, {100238, 100239, 100240});
  double sum = 0.0;
  // The shortest list ends the loop: lists of 4, 4 and 3 entries give 3 classes. The sum covers
  // just the classes kept, so the scaling at the end still brings them to 1.
  for (int i = 0; i < lower.getCount() && i < upper.getCount() && i < fractions.getCount(); ++i) {
    sizes.add(SizeDistributionElement{lower[i], upper[i], fractions[i]});
    sum += fractions[i];
  }
  if (sizes.isEmpty()) return sizes;
  // Classes stand in order: each lower size below its upper one and not below the class before.
  for (int i = 0; i < sizes.getCount(); ++i) {
    // Neighbouring classes may touch or leave a gap but not overlap. After a class from 1e-5 to
    // 2e-5 m, one starting at 2e-5 passes and one starting at 1.5e-5 is refused. A NaN bound fails
    // the comparisons and is refused too.
    const bool ordered = sizes[i].lower < sizes[i].upper && (i == 0 || sizes[i].lower >= sizes[i - 1].upper);
    if (ordered) continue;
    std::ostringstream text;
    // The classic locale keeps the decimal point in the message, whatever the program's regional
    // settings are.
    text.imbue(std::locale::classic());
    text << "class " << i + 1 << " from " << sizes[i].lower << " m to " << sizes[i].upper << " m";
    if (i > 0) text << " after one to " << sizes[i - 1].upper << " m";
    operation.noteDataFault(kRefusedInvalid, operation.fieldLabel(100238, groupID), text.str(),
                            "size-class bounds not increasing");
    // One bad class discards the whole distribution, and returning at once means that just the
    // first one is reported.
    sizes.removeAll();
    return sizes;
  }
  // Written as a negated comparison so that a NaN sum is refused as well; this also keeps the
  // division below from dividing by 0.
  if (!(sum > 0.0)) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << "fractions summing to " << sum;
    operation.noteDataFault(kRefusedInvalid, operation.fieldLabel(100240, groupID), text.str(),
                            "not above 0");
    sizes.removeAll();
    return sizes;
  }
  // Only the ratios matter, so the input may be in percent: 20, 30 and 50 sum to 100 and become
  // 0.2, 0.3 and 0.5.
  for (SizeDistributionElement& size : sizes) size.fraction /= sum;
  return sizes;
}

RemovalRule readRemovalRule(BatchOperation& operation, long stepID) {
  RemovalRule rule;
  CVNPureCompPropertiesSet::Instance();
  const long groupID = operation.findGroupOrNoteFault(stepID, kRemovalGroup, -1);
  if (groupID == op::kMissingId) return rule;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // The amount is not converted here; it has a meaning only together with the unit text read
  // beside it.
  readFieldValueWithUnit(100004, &rule.amount, &rule.amountUnit, fields, stepID, groupID, true);
  readFieldText(100234, &rule.location, fields, stepID, groupID);
  readFieldText(100236, &rule.basis, fields, stepID, groupID);
  ParallelLists lists(fields, stepID, groupID, true);
  // Components keep the order of their rows, because shares[i] belongs to components[i].
  for (const long id : lists.ids(100041)) rule.components.add(PureComponent(id));
  rule.shares = lists.values(100235);
  lists.judge(100041, {100235});
  return rule;
}

}  // namespace bw
