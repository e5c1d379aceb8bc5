/*
 * Reads the parameters of a custom operation from the database and hands them to a model that
 * computes one batch. The reading fills the members group by group, and the simulation copies them
 * into a new model together with the vessel contents and the contents of the transfer units. The
 * reading therefore has to come before a simulation, and scaling acts on the charge list that the
 * next simulation passes on. A group that is not found leaves plain values as they were, while
 * lists and owned objects are mostly emptied or rebuilt first.
 */
#include "external/spreadsheet/BatchCustom.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "database/DatabaseLocator.h"
#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "database/OperationComponentSpec.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentUnit.h"
#include "equipment/Utility.h"
#include "external/spreadsheet/BatchCustomModel.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/ComponentYieldSpec.h"
#include "operations/framework/DataSetReactions.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/FieldRows.h"
#include "operations/framework/VesselInputs.h"
#include "operations/framework/YieldLists.h"
#include "platform/material/PureComponent.h"
#include "properties/ReactionDataSetText.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kCustomGroup = 200086;
constexpr long kCustomReactionGroup = 200040;
constexpr long kCustomPhaseGroup = 200001;
constexpr long kCustomDefaultPhaseGroup = 200087;
constexpr long kCustomUtilityIndex = 300041;
constexpr long kCustomHeatEffectGroup = 200007;
constexpr long kCustomHeatLossGroup = 200085;
constexpr long kCustomTransferGroup = 200009;
constexpr long kCustomWorkbookGroup = 200123;

}  // namespace

BatchCustom::BatchCustom(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

// Defined here because the owning pointers need the complete types, which the header merely
// declares.
BatchCustom::~BatchCustom() = default;

// Null when no unit is current or when the current one is not an EquipmentUnit.
EquipmentUnit* BatchCustom::getVesselUnit() const {
  return dynamic_cast<EquipmentUnit*>(vesselUnits.getCurrentUnit());
}

std::string BatchCustom::defaultWorkbookPath(const std::string& installPath) const {
  if (installPath.empty()) return {};
  return (BatchCustomModel::getModelsFolder(installPath) / defaultWorkbookName).lexically_normal().string();
}

void BatchCustom::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();

  // Numbers in this group are set to the not-given value before they are read, so that a value
  // from an earlier reading cannot survive. If the group is absent, the whole block is skipped and
  // the members keep what they held.
  const long mainGroup = findGroup(stepID, kCustomGroup, -1);
  if (mainGroup != kMissingId) {
    readFieldText(100095, &equipmentText, fields, stepID, mainGroup);
    vesselUnits.removeAll();
    readFieldEquipment(100094, &vesselUnits, this, fields, stepID, mainGroup);
    processTime = kNotGiven;
    readFieldValue(100068, &processTime, fields, stepID, mainGroup, true);
    processingRate = kNotGiven;
    processingRateUnit.clear();
    readFieldValueWithUnit(100185, &processingRate, &processingRateUnit, fields, stepID, mainGroup, true);
    readFieldText(100192, &heatMode, fields, stepID, mainGroup);
    finalTemperature = kNotGiven;
    readFieldValue(100164, &finalTemperature, fields, stepID, mainGroup, true);
    heatDutyRate = kNotGiven;
    readFieldValue(100184, &heatDutyRate, fields, stepID, mainGroup, true);
    readFieldText(100191, &transferName, fields, stepID, mainGroup);
  }

  charges_ = readChargeList();

  reactions.removeAll();
  const long reactionGroup = findGroup(stepID, kCustomReactionGroup, -1);
  if (reactionGroup != kMissingId) {
    readFieldLong(100057, &reactionDataSetId, fields, stepID, reactionGroup);
    // Zero stands for no data set here, so a missing id is turned into it and the reaction list
    // stays empty.
    if (reactionDataSetId == kMissingId) reactionDataSetId = 0;
    if (reactionDataSetId != 0) reactions = readDataSetReactions(reactionDataSetId, this, reactionGroup);
  }

  // The object is made even without a yield group, so after a reading it exists but may hold no
  // components. The model treats such an empty one as no yields at all.
  yieldSpec = std::make_unique<ComponentYieldSpec>();
  const long yieldGroup = findGroup(stepID, kYieldGroupType, -1);
  if (yieldGroup != kMissingId) {
    const YieldLists lists = readYieldLists(*this, fields, stepID, yieldGroup);
    yieldSpec->setComponents(lists.components);
    yieldSpec->setPhases(lists.phases);
    yieldSpec->setValues(lists.fractions);
    long keyID = kMissingId;
    readFieldLong(100031, &keyID, fields, stepID, yieldGroup);
    if (keyID != kMissingId) yieldSpec->setKeyComponent(PureComponent(keyID));
    std::string basis;
    readFieldText(100081, &basis, fields, stepID, yieldGroup);
    yieldSpec->setBasisText(basis);
    double value = kNotGiven;
    readFieldValue(100025, &value, fields, stepID, yieldGroup, true);
    yieldSpec->setValue(value);
    // The check runs once the key component and its value have been read, as it is given both.
    checkKeyComponent(*this, yieldGroup, keyID, value);
  }

  componentSpec.reset();
  const long phaseGroup = findGroup(stepID, kCustomPhaseGroup, -1);
  if (phaseGroup != kMissingId) componentSpec = std::make_unique<OperationComponentSpec>(this, stepID, phaseGroup);
  // The default phases add to the record made from the first group. If that group is absent, the
  // record is made from this one, so either group alone is enough to have phases redistributed.
  const long defaultPhaseGroup = findGroup(stepID, kCustomDefaultPhaseGroup, -1);
  if (defaultPhaseGroup != kMissingId) {
    if (!componentSpec) componentSpec = std::make_unique<OperationComponentSpec>(this, stepID, defaultPhaseGroup);
    componentSpec->readDefaultPhases(this, static_cast<unsigned long>(stepID), defaultPhaseGroup);
  }

  utility = readUtility(stepID, kCustomUtilityIndex);

  // Cleared before the group is looked up, so without a group or a component id there is no key
  // component.
  heatEffectComponent.reset();
  const long heatEffectGroup = findGroup(stepID, kCustomHeatEffectGroup, -1);
  if (heatEffectGroup != kMissingId) {
    readFieldText(100022, &heatEffectBasis, fields, stepID, heatEffectGroup);
    specificHeatEffect = kNotGiven;
    readFieldValue(100132, &specificHeatEffect, fields, stepID, heatEffectGroup, true);
    long componentID = kMissingId;
    readFieldLong(100031, &componentID, fields, stepID, heatEffectGroup);
    if (componentID != kMissingId) heatEffectComponent = std::make_unique<PureComponent>(componentID);
  }

  const long heatLossGroup = findGroup(stepID, kCustomHeatLossGroup, -1);
  if (heatLossGroup != kMissingId) {
    heatLossRate = kNotGiven;
    readFieldValue(100184, &heatLossRate, fields, stepID, heatLossGroup, true);
    heatLossReferenceArea = kNotGiven;
    readFieldValue(100190, &heatLossReferenceArea, fields, stepID, heatLossGroup, true);
  }

  transferSpecs.removeAll();
  // One transfer per group, in the order listed. The simulation relies on that order when it
  // carries material from one transfer to the next.
  for (const ListedGroup& group : groupsOfType(kCustomTransferGroup))
    transferSpecs.add(TransferSpec(this, stepID, group.groupID));

  parameterNames.removeAll();
  parameterValues.removeAll();
  parameterTexts.removeAll();
  const long workbookGroup = findGroup(stepID, kCustomWorkbookGroup, -1);
  if (workbookGroup != kMissingId) {
    readFieldText(100304, &workbookPath, fields, stepID, workbookGroup);
    std::error_code error;
    // An empty path, a folder or a file that is not there is replaced by the default workbook. The
    // error code argument keeps a path that cannot be examined from throwing. Without a workbook
    // group this replacement does not happen.
    if (workbookPath.empty() || !std::filesystem::is_regular_file(workbookPath, error))
      workbookPath = defaultWorkbookPath(getHostInstallPath());
    forEachRow(fields, stepID, workbookGroup, 100315, false,
               [&](const CFieldDataSet& row) { parameterNames.add(row.m_StringValue); });
    // Value and text come from the same row, so these two lists stay parallel. The names come from
    // rows of another field and are matched to them by position.
    forEachRow(fields, stepID, workbookGroup, 100316, false, [&](const CFieldDataSet& row) {
      parameterValues.add(row.m_DoubleValue);
      parameterTexts.add(row.m_StringValue);
    });
  }

  // The data count as valid when there is both a current vessel and a vessel text.
  setDataValid(vesselUnits.getCurrentUnit() != nullptr && !equipmentText.empty());
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

int BatchCustom::simulate(int batch) {
  // The frame calls this function to build and run the model, and takes over the model it returns.
  // The contents it hands in serve to find what the vessel holds at the start.
  return simulateFrame(batch, [this, batch](Contents* handed) -> std::unique_ptr<Model> {
    EquipmentUnit* vessel = getVesselUnit();
    // A batch vessel that holds nothing yet starts empty at the operation's start.
    const Contents vesselContents = vesselContentsAtStart(vessel, handed, getStartTime());
    prepareCharges();

    // The material passing through carries over from one transfer to the next.
    const auto batchContents = [](IEquipmentUnit* unit) -> const Contents* {
      // Null for a unit that is absent, of another class or not of type "Batch", so the transfer
      // then gets no contents from it.
      auto* equipment = dynamic_cast<EquipmentUnit*>(unit);
      return equipment && equipment->getUnitType() == "Batch" ? currentContentsOf(equipment) : nullptr;
    };
    Contents current;
    bool hasCurrent = false;
    // If the second of three transfers passes through a batch unit, the second and third receive
    // its contents and the first receives none. A later pass-through unit replaces what is
    // carried.
    for (TransferSpec& spec : transferSpecs) {
      if (const Contents* destination = batchContents(spec.getDestinationUnit())) spec.setFirstContents(*destination);
      if (const Contents* passThrough = batchContents(spec.getFirstUnit100078())) {
        current = *passThrough;
        hasCurrent = true;
      }
      if (hasCurrent) spec.setThirdContents(current);
    }

    auto model = std::make_unique<BatchCustomModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setContents(vesselContents);
    model->setProcessTime(processTime);
    model->setProcessingRate(processingRate);
    model->setProcessingRateUnit(processingRateUnit);
    model->setChargeList(charges_);
    model->setComponentSpec(componentSpec.get());
    model->setHeatMode(heatMode);
    model->setFinalTemperature(finalTemperature);
    model->setHeatDutyRate(heatDutyRate);
    model->setSpecificHeatEffect(specificHeatEffect);
    model->setHeatEffectBasis(heatEffectBasis);
    // The model keeps this pointer and not a copy, so the component has to stay alive for as long
    // as the model uses it. The component record, yields and utility are copied.
    model->setHeatEffectComponent(heatEffectComponent.get());
    model->setHeatLossRate(heatLossRate);
    model->setHeatLossReferenceArea(heatLossReferenceArea);
    model->setUtility(utility.get());
    model->setReactions(reactions);
    model->setYieldSpec(yieldSpec.get());
    model->appendTransferName(transferName);
    model->setTransferSpecs(transferSpecs);
    model->setWorkbookPath(workbookPath);
    if (!parameterNames.isEmpty()) model->setParameters(parameterNames, parameterValues, parameterTexts);
    // Runs last, since the model works from what the setters above have stored. The model type
    // becomes the calculation case, which decides between the workbook and the computation in the
    // program.
    model->runWithCalculationCase(static_cast<int>(getModelTypeId()));
    return model;
  });
}

void BatchCustom::scale(double factor) { scaleChargeList(charges_, factor); }

bool BatchCustom::writeOperationDetails() {
  const bool written = Operation::writeOperationDetails();
  // The reaction text stands on the left of the "and", so its row is written even when the base
  // details failed. The answer is true when both succeeded.
  return writeReactionTextRow(getReactionDataSetText(reactionDataSetId)) && written;
}

}  // namespace bw
