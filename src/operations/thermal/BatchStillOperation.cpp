/*
 * Carries a batch distillation or concentration from its stored fields through one model run to
 * its plots. readData gathers the field groups into members, handOverInputs passes these to a
 * BatchDistillationModel row by row in the order of the kind, and simulate runs the model and
 * keeps its profiles. writeOperationDetails and moveToTime then work on the kept profiles, so they
 * have nothing to plot or shift before a run has filled them. The flag concentrate_ and the main
 * group type, both fixed at construction, decide which fields, rows and plots apply.
 */
#include "operations/thermal/BatchStillOperation.h"

#include "database/FieldDataSet.h"
#include "database/OperationComponentSpec.h"
#include "equipment/EquipmentUnit.h"
#include "external/flowsheet/ColumnLink.h"
#include "foundation/Contents.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "foundation/neighbours.h"
#include "operations/framework/ComponentRecoverySpec.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/PlotRows.h"
#include "operations/framework/TransferSpec.h"
#include "operations/framework/VesselInputs.h"
#include "operations/thermal/BatchDistillationModel.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kDistillationGroup = 200017;
constexpr long kConcentrationGroup = 200039;
constexpr long kEndPointGroup = 200091;
constexpr long kBottomsGroup = 200029;
constexpr long kExchangerGroup = 200056;
constexpr long kCondenserGroup = 200031;
constexpr long kComponentSplitGroup = 200001;
constexpr long kVolatilityGroup = 200088;
constexpr long kComponentAmountGroup = 200096;
constexpr long kHeatingUtilityIndex = 300014;
constexpr long kCoolingUtilityIndex = 300015;
constexpr long kTemperaturePlot = 1;
constexpr long kConcentrationPlot = 7;
constexpr int kConcentrateComponentRow = 22;

// The hand-over orders; row 22 is the concentrate component.
constexpr int kDistillationOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
// Row 15 is absent because row 14 already passes the end-point amount for a concentration. Rows 11
// and 12 both set the default destination, and their sequence differs: here the volatilities (12)
// come first and the component splits (11) later, in the distillation it is the other way round.
// Moving either row changes which destination the model receives last.
constexpr int kConcentrationOrder[] = {1, 2, 21, 12, 14, 16, kConcentrateComponentRow, 3, 4, 5, 6, 7, 8, 9, 10,
                                       11, 13, 17, 18, 19, 20};

// Null when the list has no current unit or when that unit is no EquipmentUnit, so callers have to
// test the result.
EquipmentUnit* currentOf(const EquipmentUnitList& units) {
  return dynamic_cast<EquipmentUnit*>(units.getCurrentUnit());
}

// The time-specified distillation traces no heat-up: its temperature profile is the pot
// (states 0 and 1) at the operation's start and at its end.
void tracePotEnds(const BatchDistillationModel& model, Array<double>& times, Array<double>& temperatures) {
  // With fewer than two states the profiles stay as they are. Otherwise they are replaced by two
  // points: a pot at 350 K at 0 s and at 380 K at 3600 s gives the times 0, 3600 and the
  // temperatures 350, 380.
  const Array<Contents>& states = *model.getContentsStates();
  if (states.getCount() < 2) return;
  times.removeAll();
  temperatures.removeAll();
  for (int i = 0; i < 2; ++i) {
    times.add(states[i].getTime());
    temperatures.add(states[i].getTemperature());
  }
}

}  // namespace

BatchStillOperation::BatchStillOperation(long operationID, const std::string& label, IUnitProcedure* owner,
                                         bool concentrate)
    : BatchOperation(operationID, label, owner),
      concentrate_(concentrate),
      mainGroupType_(concentrate ? kConcentrationGroup : kDistillationGroup) {}

// Such a kind follows the distillation's branches throughout, since concentrate_ is false. With a
// main group type other than 200017 and 200039 it also skips readColumnGroup, so its reflux ratio
// and rates come from its own main group.
BatchStillOperation::BatchStillOperation(long operationID, const std::string& label, IUnitProcedure* owner,
                                         long mainGroupType)
    : BatchOperation(operationID, label, owner), concentrate_(false), mainGroupType_(mainGroupType) {}

BatchStillOperation::~BatchStillOperation() = default;

EquipmentUnit* BatchStillOperation::getVessel() const { return currentOf(vessels_); }
EquipmentUnit* BatchStillOperation::getCondenser() const { return currentOf(condensers_); }
EquipmentUnit* BatchStillOperation::getHeatExchanger() const { return currentOf(exchangers_); }

// --- Reading ---

void BatchStillOperation::readData(dao::Database*) {
  const long stepID = getStepId();
  // Cleared here because readEndPointGroup sets the component just when it finds an ID; otherwise
  // a component deleted from the data would survive from an earlier read.
  if (concentrate_) concentrateComponent_.reset();
  readMainGroup(stepID);
  readEndPointGroup(stepID);
  // The vessel comes from the main group, so this test has to follow readMainGroup. A missing end
  // point, condenser or exchanger does not make the data invalid.
  setDataValid(getVessel() != nullptr);
  readBottomsGroup(stepID);
  readExchangerGroup(stepID);
  readCondenserGroup(stepID);
  readRecords(stepID);
  // Comes after the main group because, for a concentration, it overwrites the reflux ratio and
  // the rates read there.
  readColumnGroup(stepID);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

void BatchStillOperation::readMainGroup(long stepID) {
  // A removed group leaves no vessel, time or ratio of an earlier read behind.
  vessels_.removeAll();
  distillationTime_ = 0.0;
  // Not zero, which would be a real ratio, but the marker for a value that was not given.
  refluxRatio_ = op::kNotGiven;
  const long groupID = findGroup(stepID, mainGroupType_, -1);
  if (groupID == op::kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldEquipment(100094, &vessels_, this, fields, stepID, groupID);
  // A ratio not given is left to the model's default.
  readFieldValue(100062, &refluxRatio_, fields, stepID, groupID, true);
  readFieldValue(100068, &distillationTime_, fields, stepID, groupID);
  // The rates are kept together with their unit texts and reach the model as pairs in row 20;
  // number and unit must not be separated.
  readFieldValueWithUnit(100202, &boilUpRate_, &boilUpRateUnit_, fields, stepID, groupID);
  readFieldValueWithUnit(100203, &distillateRate_, &distillateRateUnit_, fields, stepID, groupID);
  readFieldValue(100257, &receiverVentOption_, fields, stepID, groupID);
}

void BatchStillOperation::readEndPointGroup(long stepID) {
  const long groupID = findGroup(stepID, kEndPointGroup, -1);
  if (groupID == op::kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // Both kinds keep their amount in endPointAmount_, a concentration from field 100141 and a
  // distillation from 100142. Scaling and the hand-over can then use one member for either kind.
  // The type texts go to separate members, because the model takes them through different setters.
  if (concentrate_) {
    readFieldValueWithUnit(100141, &endPointAmount_, &endPointAmountUnit_, fields, stepID, groupID);
    readFieldText(100199, &concentrateEndPointType_, fields, stepID, groupID);
    readFieldValueWithUnit(100201, &concentrationFactor_, &concentrationFactorUnit_, fields, stepID, groupID);
    readFieldText(100200, &concentrateBasis_, fields, stepID, groupID);
  } else {
    readFieldValueWithUnit(100142, &endPointAmount_, &endPointAmountUnit_, fields, stepID, groupID);
    readFieldText(100194, &endPointType_, fields, stepID, groupID);
  }
  readFieldValue(100224, &finalTemperature_, fields, stepID, groupID);
  if (concentrate_) {
    long componentID = op::kMissingId;
    readFieldLong(100041, &componentID, fields, stepID, groupID);
    // Without an ID the component stays null; row 22 then makes no call, and the concentration
    // plot is converted with a molecular weight of 0.
    if (componentID != op::kMissingId) concentrateComponent_ = std::make_unique<PureComponent>(componentID);
  }
}

void BatchStillOperation::readBottomsGroup(long stepID) {
  // Zeroed before the group is looked up, so that a removed group does not leave the pressure,
  // temperature or U values of an earlier read behind.
  bottomsPressure_ = bottomsTemperature_ = condensingServiceU_ = liquidServiceU_ = 0.0;
  const long groupID = findGroup(stepID, kBottomsGroup, -1);
  if (groupID == op::kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldValue(100051, &bottomsPressure_, fields, stepID, groupID);
  readFieldValue(100065, &bottomsTemperature_, fields, stepID, groupID);
  readFieldValue(100076, &condensingServiceU_, fields, stepID, groupID);
  readFieldValue(100074, &liquidServiceU_, fields, stepID, groupID);
}

void BatchStillOperation::readExchangerGroup(long stepID) {
  // Both kinds forget an exchanger whose group was removed.
  exchangers_.removeAll();
  circulationFlow_ = 0.0;
  circulationFlowUnit_.clear();
  flowArrangement_.clear();
  const long groupID = findGroup(stepID, kExchangerGroup, -1);
  if (groupID == op::kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  long exchangerID = op::kMissingId;
  readFieldLong(100023, &exchangerID, fields, stepID, groupID);
  // The unit list is fetched just for a stored exchanger ID; without one it stays empty and
  // getHeatExchanger returns null.
  if (exchangerID != op::kMissingId)
    exchangers_ = getFieldEquipmentUnits(100023, groupID, exchangerID, unitKindForField(100023));
  readFieldText(100114, &flowArrangement_, fields, stepID, groupID);
  // Read into locals first, so that a flow not given never reaches the member: circulationFlow_
  // then stays 0 with an empty unit instead of holding the marker value. Flow and unit are taken
  // over together.
  double flow = op::kNotGiven;
  std::string unit;
  readFieldValueWithUnit(100113, &flow, &unit, fields, stepID, groupID, true);
  if (flow != op::kNotGiven) {
    circulationFlow_ = flow;
    circulationFlowUnit_ = unit;
  }
}

void BatchStillOperation::readCondenserGroup(long stepID) {
  // Cleared first for the same reason as the bottoms values: the early return below must leave no
  // condenser data of an earlier read.
  condenserPressure_ = condenserTemperature_ = 0.0;
  condensers_.removeAll();
  const long groupID = findGroup(stepID, kCondenserGroup, -1);
  if (groupID == op::kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldEquipment(100012, &condensers_, this, fields, stepID, groupID);
  readFieldValue(100051, &condenserPressure_, fields, stepID, groupID);
  readFieldValue(100046, &condenserTemperature_, fields, stepID, groupID);
}

void BatchStillOperation::readRecords(long stepID) {
  overheadTransfer_ = readTransferSpec(stepID, -1);
  charges_ = readChargeList();
  coolingUtility_ = readUtility(stepID, kCoolingUtilityIndex);
  heatingUtility_ = readUtility(stepID, kHeatingUtilityIndex);
  // The two listed fields are the per-component columns that row 11 later fetches as lists, so a
  // column added there has to be requested here as well.
  componentSplits_ = readComponentSpec(stepID, kComponentSplitGroup, componentSplitIndex_, {100047, 100050});
  // Needs a reset of its own, since it is assigned just when the volatility group exists. The
  // other records are assigned on each read and so replace their predecessors anyway.
  relativeVolatilities_.reset();
  const long volatilityGroup = findGroup(stepID, kVolatilityGroup, -1);
  if (volatilityGroup != op::kMissingId)
    relativeVolatilities_ = std::make_unique<ComponentRecoverySpec>(this, stepID, volatilityGroup);
  componentAmounts_ = readComponentSpec(stepID, kComponentAmountGroup, -1, {100235});
  // The amount to distil is stored in the component amounts' record and not in the main group,
  // which is why it is taken from there along with its unit.
  if (componentAmounts_) {
    amountToDistil_ = componentAmounts_->getValue100004();
    amountToDistilUnit_ = componentAmounts_->getUnit100004();
  }
}

void BatchStillOperation::readColumnGroup(long stepID) {
  // A concentration that also has the distillation's group takes its column rows from it.
  if (mainGroupType_ != kDistillationGroup && mainGroupType_ != kConcentrationGroup) return;
  const long groupID = findGroup(stepID, kDistillationGroup, -1);
  if (groupID == op::kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // For a distillation this is the group it has already read as its main group, so the values
  // repeat. For a concentration a ratio given here wins: 2 in group 200039 and 3 in group 200017
  // leaves 3.
  readFieldValue(100062, &refluxRatio_, fields, stepID, groupID, true);
  readFieldValueWithUnit(100202, &boilUpRate_, &boilUpRateUnit_, fields, stepID, groupID);
  readFieldValueWithUnit(100203, &distillateRate_, &distillateRateUnit_, fields, stepID, groupID);
  const long condenserGroup = findGroup(stepID, kCondenserGroup, -1);
  if (condenserGroup != op::kMissingId)
    readFieldValue(100046, &condenserTemperature_, fields, stepID, condenserGroup);
}

// --- Simulating ---

void BatchStillOperation::handOver(int row, BatchDistillationModel& model) {
  // A row whose optional record, unit or utility is absent makes no call, so the model keeps its
  // own initial setting for that input. Rows that hold plain numbers are passed even when they are
  // 0.
  switch (row) {
    case 1:
      // The receiver is optional twice over: there may be no overhead transfer, or its destination
      // may be no equipment unit. Null is passed for the handed contents because those belong to
      // the still vessel, which simulate gives to the model's constructor.
      if (overheadTransfer_)
        if (auto* receiver = dynamic_cast<EquipmentUnit*>(overheadTransfer_->getDestinationUnit()))
          model.setReceiverContents(vesselContentsAtStart(receiver, nullptr, getStartTime()));
      break;
    case 2:
      if (overheadTransfer_)
        model.setDistillateStreamIdentity(overheadTransfer_->getStreamField100092(),
                                          overheadTransfer_->getStreamLabel(),
                                          overheadTransfer_->getStreamField100091());
      break;
    case 3:
      // Has to run before the list is passed, so that the model receives the charges as prepared
      // for this run.
      prepareCharges();
      model.setChargeList(charges_);
      break;
    case 4:
      if (EquipmentUnit* condenser = getCondenser())
        model.setCondenserUnitContents(vesselContentsAtStart(condenser, nullptr, getStartTime()));
      break;
    case 5:
      model.setBottomsTemperature(bottomsTemperature_);
      break;
    case 6:
      model.setBottomsPressure(bottomsPressure_);
      break;
    case 7:
      model.setCondenserPressure(condenserPressure_);
      break;
    case 8:
      model.setCondenserTemperature(condenserTemperature_);
      break;
    case 9:
      model.setReceiverVentOption(receiverVentOption_);
      break;
    case 10:
      model.setDistillationTime(distillationTime_);
      break;
    case 11:
      if (componentSplits_) {
        // Empty lists are held back, but the default destination is passed on even when no
        // component has a split of its own.
        if (componentSplits_->getComponentCount() > 0)
          model.setComponentSplits(componentSplits_->getComponents(), componentSplits_->getValueList100047(),
                                   componentSplits_->getTextList100050());
        model.setDefaultDestination(componentSplits_->getText100099());
      }
      break;
    case 12:
      if (relativeVolatilities_) {
        // The key component, the volatilities and the default destination are independent of one
        // another; a record may supply a key without any volatilities.
        if (const PureComponent* key = relativeVolatilities_->getKeyComponent()) model.setKeyComponent(*key);
        if (relativeVolatilities_->getComponentCount() > 0)
          model.setRelativeVolatilities(*relativeVolatilities_->getComponents(),
                                        *relativeVolatilities_->getRecoveryValues());
        model.setDefaultDestination(relativeVolatilities_->getText100099());
      }
      break;
    case 13:
      if (componentAmounts_) {
        model.setComponentAmounts(componentAmounts_->getComponents(), componentAmounts_->getValueList100235(),
                                  componentAmounts_->getText100236());
        // Reaches the model just when there is a component amounts' record, the same condition
        // under which readRecords fills it.
        model.setAmountToDistil(amountToDistil_, amountToDistilUnit_);
        model.setAmountLocation(componentAmounts_->getText100234());
      }
      break;
    case 14:
      if (concentrate_) {
        // A concentration passes type, amount, factor and basis in one go; its order has no row 15
        // to send the amount again.
        model.setConcentrateEndPointType(concentrateEndPointType_);
        model.setConcentrateEndPointAmount(endPointAmount_, endPointAmountUnit_);
        model.setConcentrationFactor(concentrationFactor_, concentrationFactorUnit_);
        model.setConcentrateBasis(concentrateBasis_);
      } else {
        // Just the type; the distillation's amount follows in row 15.
        model.setEndPointType(endPointType_);
      }
      break;
    case 15:
      model.setEndPointAmount(endPointAmount_, endPointAmountUnit_);
      break;
    case 16:
      model.setFinalTemperature(finalTemperature_);
      break;
    case 17:
      if (heatingUtility_) model.setHeatingUtility(*heatingUtility_);
      if (coolingUtility_) model.setCoolingUtility(*coolingUtility_);
      break;
    case 18:
      model.setCondensingServiceU(condensingServiceU_);
      model.setLiquidServiceU(liquidServiceU_);
      break;
    case 19:
      // The flowsheet simulator's column keeps its own reflux; a concentration always passes it.
      if (concentrate_ || !isStellixModelName(getModelName())) model.setRefluxRatio(refluxRatio_);
      break;
    case 20:
      model.setBoilUpRate(boilUpRate_, boilUpRateUnit_);
      model.setDistillateRate(distillateRate_, distillateRateUnit_);
      break;
    case 21:
      // The kinds differ when there is no exchanger. A circulation flow of 2 still reaches the
      // distillation's model, while a concentration passes neither flow nor unit. The distillation
      // also sets the flow before the unit, the concentration after it, so the branches cannot
      // simply be merged.
      if (concentrate_) {
        if (EquipmentUnit* exchanger = getHeatExchanger()) {
          model.setHeatExchangerUnit(exchanger);
          model.setFlowArrangement(flowArrangement_);
          model.setCirculationFlow(circulationFlow_);
          model.setCirculationFlowUnit(circulationFlowUnit_);
        }
      } else {
        model.setCirculationFlow(circulationFlow_);
        model.setCirculationFlowUnit(circulationFlowUnit_);
        if (EquipmentUnit* exchanger = getHeatExchanger()) {
          model.setHeatExchangerUnit(exchanger);
          model.setFlowArrangement(flowArrangement_);
        }
      }
      break;
    case kConcentrateComponentRow:
      if (concentrateComponent_) model.setConcentrateComponent(*concentrateComponent_);
      break;
    // An unknown row number is ignored without a message, so a new entry in an order array has no
    // effect until it has a case here.
    default:
      break;
  }
}

void BatchStillOperation::handOverInputs(BatchDistillationModel& model) {
  if (concentrate_)
    for (int row : kConcentrationOrder) handOver(row, model);
  else
    for (int row : kDistillationOrder) handOver(row, model);
}

int BatchStillOperation::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents* handed) -> std::unique_ptr<Model> {
    // The model starts from the vessel's contents, with the contents handed in by the frame taken
    // into account. The inputs must all be set before run, and the profiles are read after it.
    auto model = std::make_unique<BatchDistillationModel>(vesselContentsAtStart(getVessel(), handed, getStartTime()));
    model->setOperation(this);
    model->setBatchNumber(batch);
    handOverInputs(*model);
    model->run(getModelTypeId());
    keepProfiles(*model);
    // Has to follow keepProfiles, which overwrites both arrays. A temperature profile from the
    // model is left alone; the two pot states serve just when it supplied none.
    if (temperatureProfile_.isEmpty()) tracePotEnds(*model, timeProfile_, temperatureProfile_);
    return model;
  });
}

void BatchStillOperation::keepProfiles(const BatchDistillationModel& model) {
  timeProfile_ = model.getTimeProfile();
  temperatureProfile_ = model.getTemperatureProfile();
  utilityFlowProfile_ = model.getUtilityFlowProfile();
  // A distillation leaves these two arrays empty, and they must be kept as a pair because plot 7
  // draws one against the other.
  if (concentrate_) {
    distilledPercentProfile_ = model.getDistilledPercentProfile();
    concentrationProfile_ = model.getConcentrationProfile();
  }
}

void BatchStillOperation::scale(double factor) {
  // Times, temperatures, pressures, the reflux ratio and the rates are left alone; just the
  // material amounts follow the batch size.
  scaleChargeList(charges_, factor);
  scaleAmount(&endPointAmount_, factor);
  scaleAmount(&amountToDistil_, factor);
}

void BatchStillOperation::moveToTime(double time, int batch) {
  Operation::moveToTime(time, batch);
  if (timeProfile_.isEmpty()) return;
  // The given time is where the last point has to land, not the first. A profile from 100 to 400 s
  // moved to 500 s shifts by 100 and runs from 200 to 500 s, its spacing unchanged. The test above
  // also keeps the index from becoming -1 on an empty profile.
  const double shift = time - timeProfile_[timeProfile_.getCount() - 1];
  for (double& t : timeProfile_) t += shift;
}

bool BatchStillOperation::writeOperationDetails() {
  // Collects the outcome of all parts. In the statements below the call stands before "&&
  // written", so a plot is still attempted after an earlier one has failed; swapping the operands
  // would skip it.
  bool written = Operation::writeOperationDetails();
  const EquipmentUnit* vessel = getVessel();
  const long vesselID = vessel ? vessel->getId() : op::kMissingId;
  if (!temperatureProfile_.isEmpty())
    written = addTimeProfilePlot(kTemperaturePlot, getStepId(), getId(), vesselID, timeProfile_, temperatureProfile_,
                                 "Temperature", 0.0, 0.0) &&
              written;
  if (concentrate_ && !concentrationProfile_.isEmpty()) {
    const std::string yUnit = getDisplayUnit("Concentration");
    // The component's molecular weight goes into the conversion to the display unit, so the curve
    // is converted point by point before it is added.
    const double mw = concentrateComponent_ ? concentrateComponent_->getMolecularWeight() : 0.0;
    long plotID = 0;
    Array<double> y;
    for (double c : concentrationProfile_) y.add(convertInternalToUserUnits(yUnit, c, mw, 0.0));
    // addPlot supplies the plotID that addCurve needs, so it must come first, and a plot that
    // fails gets no curve. The x values are the percent distilled, not the time.
    written = addPlot(kConcentrationPlot, getStepId(), getId(), vesselID, "", yUnit, &plotID) &&
              addCurve(plotID, distilledPercentProfile_, y) && written;
  }
  // A check result of 0 is what lets the import go ahead. With another model, or another result,
  // the column profiles are passed over and do not count as a failure.
  if (isStellixModelName(getModelName()) && checkStellixInstalled() == 0) written = readColumnProfiles() && written;
  return written;
}

}  // namespace bw
