/*
 * Reads the parameters of a membrane filtration from the database and loads them into a model that
 * runs one batch. The three concrete classes add no behaviour: each hands its constant row to the
 * shared base, which branches on the row's two flags. readData fills the fields and must come
 * before simulate, which reads nothing itself and only passes them on. Each simulate call builds a
 * new model, so the operation's fields are what carries over between batches. The kind with buffer
 * charges also registers with its step, so that scale can change those charges.
 */
#include "operations/separation/BatchMembraneFilter.h"

#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/ComponentYieldSpec.h"
#include "operations/framework/FieldReaders.h"
#include "operations/separation/BatchMembraneModel.h"
#include "operations/separation/CellRows.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "properties/CVNPureCompPropertiesSet.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kMembraneChargeGroup = 200004;
constexpr long kBufferIndex = 300029;
constexpr long kPermeateIndex = 300030;
constexpr long kRetentateIndex = 300031;
constexpr long kMembraneComponentGroup = 200001;
constexpr long kMembraneCellGroup = 200076;
constexpr long kUnreadableChargeGroups = 10000939;

// The rows are positional: the last two values are feedAndBleed, then buffer. Both are bool, so
// swapping them would still compile but would change which parameters are read.
constexpr MembraneKind kMicrofilter{57, 200072, "Microfilter", true, false};
constexpr MembraneKind kUltrafilter{56, 200071, "Ultrafilter", true, false};
constexpr MembraneKind kDiafilter{55, 200066, "Diafilter", false, true};

}  // namespace

// The row is copied into kind_. Its text pointer refers to a string literal, which lives as long
// as the program, so the copy stays valid.
BatchMembraneFilter::BatchMembraneFilter(long operationID, const std::string& label, IUnitProcedure* owner,
                                         const MembraneKind& kind)
    : BatchOperation(operationID, label, owner), kind_(kind) {}

BatchMembraneFilter::~BatchMembraneFilter() = default;

BatchMicrofilter::BatchMicrofilter(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchMembraneFilter(operationID, label, owner, kMicrofilter) {}

BatchUltrafilter::BatchUltrafilter(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchMembraneFilter(operationID, label, owner, kUltrafilter) {}

BatchDiafilter::BatchDiafilter(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchMembraneFilter(operationID, label, owner, kDiafilter) {}

EquipmentUnit* BatchMembraneFilter::getFeedVessel() const { return currentUnitOf(feedVessels_); }

EquipmentUnit* BatchMembraneFilter::getMembraneUnit() const { return currentUnitOf(membraneUnits_); }

void BatchMembraneFilter::readData(dao::Database*) {
  CVNPureCompPropertiesSet::Instance();
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  feedVessels_ = EquipmentUnitList();
  membraneUnits_ = EquipmentUnitList();
  // The fields are reset before the main group is looked up, so a second read that finds no group
  // or value does not keep results of the first.
  mode_.clear();
  filtrationTime_ = permeateFlux_ = 0.0;
  // The diafilter never reads this field, so it stays at the not-given mark and simulate does not
  // pass it to the model.
  recyclePercentage_ = kNotGiven;
  const long mainGroup = findGroupOrNoteFault(stepID, kind_.mainGroup, -1);
  if (mainGroup != kMissingId) {
    readFieldEquipment(100019, &feedVessels_, this, fields, stepID, mainGroup);
    readFieldEquipment(100094, &membraneUnits_, this, fields, stepID, mainGroup);
    if (kind_.feedAndBleed) readFieldText(100158, &mode_, fields, stepID, mainGroup);
    readFieldValue(100068, &filtrationTime_, fields, stepID, mainGroup);
    readFieldValue(100155, &permeateFlux_, fields, stepID, mainGroup);
    if (kind_.feedAndBleed) readFieldValue(100395, &recyclePercentage_, fields, stepID, mainGroup, true);
  }
  setDataValid(feedVessels_.getCurrentUnit() != nullptr && membraneUnits_.getCurrentUnit() != nullptr);

  readChargeGroups(stepID);
  permeateTransfer_ = readTransferSpec(stepID, kPermeateIndex);
  retentateTransfer_ = readTransferSpec(stepID, kRetentateIndex);
  // These three fields are the lists that simulate takes from the record: percents from 100047,
  // texts from 100050 and 100159. A list added there needs its field here too.
  componentRecord_ = readComponentSpec(stepID, kMembraneComponentGroup, -1, {100047, 100050, 100159});
  readCellRows(stepID);
  yields_ = readYieldLists(*this, fields, stepID, findGroup(stepID, kYieldGroupType, -1));
  // A parent that is not a Step makes the cast null, and the operation is then not registered for
  // scaling.
  if (kind_.buffer) {
    if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
  }
}

// Sorts the charge groups into buffer charges and one feed stream. Both results are cleared first,
// so an unreadable list notes a fault and leaves no charges and no feed stream.
void BatchMembraneFilter::readChargeGroups(long stepID) {
  charges_.removeAll();
  feedStreamSpec_.reset();
  Array<long> buffers;
  long feedGroup = kMissingId;
  bool readable = true;
  const std::vector<ListedGroup> groups = groupsOfType(kMembraneChargeGroup, &readable);
  if (!readable) {
    noteDataFault(kUnreadableChargeGroups, std::to_string(kMembraneChargeGroup));
    return;
  }
  // For groups with the indexes 300029, 5, 300029, the diafilter takes the first and third as
  // buffers and the second as feed. The other kinds take the first as feed, whatever its index,
  // and ignore the rest.
  for (const ListedGroup& group : groups) {
    const bool buffer = group.groupIndex == kBufferIndex;
    if (kind_.buffer && buffer) buffers.add(group.groupID);
    // The diafilter's buffer charges are no feed stream.
    if (feedGroup == kMissingId && !(kind_.buffer && buffer)) feedGroup = group.groupID;
  }
  for (long group : buffers) charges_.add(ChargeSpec(this, stepID, group, kMissingId, 0.0));
  if (feedGroup != kMissingId) feedStreamSpec_ = std::make_unique<ChargeSpec>(this, stepID, feedGroup, kMissingId, 0.0);
}

// Without a cell group the lists stay empty and the other cells go to the retentate.
void BatchMembraneFilter::readCellRows(long stepID) {
  cellNames_.removeAll();
  cellPercents_.removeAll();
  cellDestinations_.removeAll();
  otherCellsDestination_ = "Retentate";
  const long group = findGroup(stepID, kMembraneCellGroup, -1);
  if (group == kMissingId) return;
  // The bw:: prefix is needed: inside the class the plain name finds this one-argument method,
  // which hides the free function of the same name.
  const CellRows rows = bw::readCellRows(stepID, group);
  cellNames_ = rows.names;
  cellPercents_ = rows.percents;
  cellDestinations_ = rows.destinations;
  otherCellsDestination_ = rows.otherCellsDestination;
}

// The lambda builds, fills and runs the model, then gives its ownership to simulateFrame. It
// ignores the contents pointer it is offered.
int BatchMembraneFilter::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    // One start time serves the feed vessel, the membrane unit and both destinations, so their
    // contents all refer to the same moment.
    const double start = getStartTime();
    auto model = std::make_unique<BatchMembraneModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setFeedVesselContents(unitContentsAtStart(getFeedVessel(), start));
    model->setMembraneUnitContents(unitContentsAtStart(getMembraneUnit(), start));
    if (permeateTransfer_) {
      // If the destination is not an EquipmentUnit, no destination contents are set, but the
      // stream fields below still are.
      if (auto* destination = dynamic_cast<EquipmentUnit*>(permeateTransfer_->getDestinationUnit()))
        model->setPermeateDestinationContents(unitContentsAtStart(destination, start));
      model->setPermeateStreamFields(permeateTransfer_->getStreamField100092(), permeateTransfer_->getStreamLabel(),
                                     permeateTransfer_->getStreamField100091());
    }
    if (retentateTransfer_) {
      if (auto* destination = dynamic_cast<EquipmentUnit*>(retentateTransfer_->getDestinationUnit()))
        model->setRetentateDestinationContents(unitContentsAtStart(destination, start));
      model->setRetentateStreamFields(retentateTransfer_->getStreamField100092(), retentateTransfer_->getStreamLabel(),
                                      retentateTransfer_->getStreamField100091());
    }
    if (feedStreamSpec_) model->setFeedStreamSpec(*feedStreamSpec_);
    if (kind_.buffer) {
      // Must precede the next call, so that the charges are prepared before the model receives
      // them.
      prepareCharges();
      model->setDiafiltrationCharges(charges_);
    }
    if (componentRecord_) {
      model->setComponentSplit(componentRecord_->getComponents(), componentRecord_->getTextList100050(),
                               componentRecord_->getValueList100047(), componentRecord_->getTextList100159());
      model->setOtherComponentsDestination(componentRecord_->getText100099());
      model->setConcentrationFactor(componentRecord_->getRatio100407());
    }
    // The split needs percents, while the other cells' destination is set even when there are no
    // rows.
    if (!cellPercents_.isEmpty()) model->setCellSplit(cellNames_, cellPercents_, cellDestinations_);
    model->setOtherCellsDestination(otherCellsDestination_);
    ComponentYieldSpec yields;
    yields.setComponents(yields_.components);
    yields.setPhases(yields_.phases);
    yields.setValues(yields_.fractions);
    model->setComponentYields(yields);
    model->setFiltrationTime(filtrationTime_);
    model->setPermeateFlux(permeateFlux_);
    if (kind_.feedAndBleed) model->setMode(mode_);
    model->setFilterKind(kind_.filterKind);
    if (kind_.feedAndBleed) model->setRecyclePercentage(recyclePercentage_);
    model->run();
    return model;
  });
}

// Only the charges change: at a factor of 2, a filtration time of 3600 s stays 3600 s, and the
// flux keeps its value too.
void BatchMembraneFilter::scale(double factor) {
  if (kind_.buffer) scaleChargeList(charges_, factor);
}

}  // namespace bw
