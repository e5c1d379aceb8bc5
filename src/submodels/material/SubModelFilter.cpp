#include "submodels/material/SubModelFilter.h"

#include <algorithm>

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/BatchOperation.h"
#include "submodels/material/FilterDryerStages.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

namespace {

constexpr long kSettlingTimeDefault = 253;
constexpr long kPercentSolidsDefault = 254;
constexpr long kPercentMoistureDefault = 255;
constexpr long kSlurryFlowDefault = 256;  // m3/s

constexpr long kMessageNothingToFilter = 10000002;
constexpr long kMessageSlurryAmountExceedsSource = 10000300;
constexpr long kMessageNoSolidOfRow = 10000301;
constexpr long kMessageNoMedianSize = 10000370;
constexpr long kMessageVolumeWithMeasuredDensity = 10000545;

constexpr int kLiquid1Code = 0;
constexpr int kLiquid2Code = 1;
constexpr int kVaporCode = 2;
constexpr int kSolidCode = 3;

// The phase name of a retention row's code; empty for a code that names none.
std::string phaseNameOfCode(int code) {
  switch (code) {
    case kLiquid1Code: return "LIQUID1";
    case kLiquid2Code: return "LIQUID2";
    case kVaporCode: return "VAPOR";
    case kSolidCode: return "SOLID";
    default: return "";
  }
}

}  // namespace

SubModelFilter::SubModelFilter() { duration_ = 0.0; }

void SubModelFilter::setPercentSolids(double percent) {
  if (percent >= 0.0 && percent <= 100.0) percentSolids_ = percent;
}

void SubModelFilter::setPercentMoisture(double percent) {
  if (percent >= 0.0 && percent < 100.0) percentMoisture_ = percent;
}

void SubModelFilter::setComponentRetention(const Array<PureComponent>& components, const Array<std::string>& phaseNames,
                                           const Array<double>& percents) {
  retentionComponents_ = components;
  retentionPercents_ = percents;
  for (const std::string& name : phaseNames) {
    if (equalsIgnoreCase(name, "LIQUID1") || equalsIgnoreCase(name, "LIQUID")) {
      retentionPhases_.add(kLiquid1Code);
      liquidRows_ = 1;
    } else if (equalsIgnoreCase(name, "LIQUID2")) {
      retentionPhases_.add(kLiquid2Code);
      liquidRows_ = 1;
    } else if (equalsIgnoreCase(name, "SOLID")) {
      retentionPhases_.add(kSolidCode);
    }
  }
  for (int i = phaseNames.getCount(); i < components.getCount(); ++i) retentionPhases_.add(kSolidCode);
}

void SubModelFilter::setSpecifiedAmount(double value, const std::string& unit) {
  specifiedAmountUnit_ = unit;
  if (usable(value)) specifiedAmount_ = value;
}

void SubModelFilter::setSpecifiedAmountComponents(const Array<PureComponent>& components, const Array<double>& shares,
                                                  const std::string& basis) {
  specifiedComponents_ = components;
  specifiedShares_.removeAll();
  for (double share : shares) specifiedShares_.add(share == kNotGiven ? 0.0 : share);
  specifiedBasis_ = equalsIgnoreCase(basis, "mass") || equalsIgnoreCase(basis, "mole") ? basis : "Mole";
}

void SubModelFilter::setCellRetention(const Array<std::string>& names, const Array<double>& percents) {
  for (const std::string& name : names) cellNames_.add(equalsIgnoreCase(name, "CELL2") ? "CELL2" : "CELL1");
  cellPercents_ = percents;
}

void SubModelFilter::setFiltrationTime(double time) {
  if (usable(time)) duration_ = time;
}

void SubModelFilter::setSettlingTime(double time) {
  if (usable(time)) settlingTime_ = time;
}

void SubModelFilter::setFiltrateStreamFields(long categoryID, const std::string& userLabel,
                                             const std::string& companyCode) {
  filtrateCategoryID_ = categoryID == kMissingId ? 0 : categoryID;
  filtrateUserLabel_ = userLabel;
  filtrateCompanyCode_ = companyCode;
}

void SubModelFilter::applyDefaults() {
  if (specifiedAmount_ != kNotGiven) return;
  if (percentSolids_ == kNotGiven && retentionComponents_.isEmpty()) {
    percentSolids_ = getDefault(kPercentSolidsDefault);
    addResultRow("Percent Solids Separated in Cake after Filtration", "Default", percentSolids_, "Percent");
  }
  if (percentMoisture_ == kNotGiven && !retentionPhases_.contains(kLiquid1Code)) {
    percentMoisture_ = getDefault(kPercentMoistureDefault);
    addResultRow("Percent Moisture in Cake after Filtration", "Default", percentMoisture_, "Percent");
  }
}

void SubModelFilter::reportSettlingTime() {
  if (!isFilterDryerUnit(filterContents_.getEquipmentUnit(), true)) return;
  if (settlingTime_ == 0.0) {
    settlingTime_ = getDefault(kSettlingTimeDefault);
    addResult("Settling Time prior to filtration", "Default", "Time", settlingTime_, 0.0, 0.0);
  } else if (settlingTime_ > 0.0) {
    addResult("Settling Time prior to filtration", "Defined", "Time", settlingTime_, 0.0, 0.0);
  }
}

int SubModelFilter::run() {
  startTime_ = sourceContents_.getTime();
  applyDefaults();
  reportSettlingTime();

  if (percentSolids_ >= 0.0 && percentSolids_ != kNotGiven)
    for (double& percent : retentionPercents_) percent = percentSolids_;

  Contents slurry = removeVaporPhase(sourceContents_);
  if (!(slurry.getMoles() > 0.0)) {
    addMessage(kMessageNothingToFilter);
    if (slurryCharge_.getChargeTime() > 0.0 && duration_ == 0.0) duration_ = slurryCharge_.getChargeTime();
    recordUnchangedStates();
    return 0;
  }

  const double amount = slurryCharge_.getAmount();
  if (usable(amount)) {
    if (equalsIgnoreCase(slurryCharge_.getAmountUnit(), "Percent"))
      slurry.setMoles(slurry.getMoles() * amount / 100.0);
    else if (slurry.getMoles() >= amount)
      slurry.setMoles(amount);
    else
      addMessage(kMessageSlurryAmountExceedsSource, tagOf(sourceContents_.getEquipmentUnit()));
  }

  Contents material = slurry;
  material += filterContents_;
  material = removeVaporPhase(material);
  Contents cake;
  Contents motherLiquor;
  if (material.getMoles() > 0.0) {
    if (specifiedAmount_ != kNotGiven)
      splitByAmount(material, cake, motherLiquor);
    else
      splitByPercentages(material, cake, motherLiquor);
    filterContents_.setTemperature(cake.getTemperature());
  }
  // The cake is what the filter holds afterwards, its vapour included, even when nothing
  // was left to split.
  cake.setEquipmentUnit(filterContents_.getEquipmentUnit());
  cake.setTime(filterContents_.getTime());
  addPhaseToContents(filterContents_, cake, VAPOR, VAPOR);

  const double transferTime = computeTransferTime(slurry);
  if (isFilterDryerUnit(filterContents_.getEquipmentUnit(), true) && (duration_ != 0.0 || settlingTime_ != 0.0))
    duration_ = std::max(transferTime, settlingTime_ + duration_);
  else
    duration_ = transferTime;

  makeSlurryStream(slurry, transferTime);
  applyCakeSizeDistribution(cake);
  makeMotherLiquorStream(motherLiquor);
  recordStates(slurry, cake, motherLiquor, transferTime);
  streams_.add(*slurryStream_);
  streams_.add(*motherLiquorStream_);
  return 0;
}

void SubModelFilter::splitByAmount(const Contents& material, Contents& cake, Contents& motherLiquor) {
  // Cells are not part of an amount: all of them stay in the cake.
  Contents cells;
  replacePhaseContents(material, cells, CELL1, CELL1);
  replacePhaseContents(material, cells, CELL2, CELL2);
  const Contents cellFree = material - cells;

  SubModelPhaseDistribution distribution;
  distribution.setContents(cellFree);
  distribution.setAmount(specifiedAmount_, specifiedAmountUnit_);
  distribution.setAmountBasis(specifiedBasis_);
  distribution.setComponents(specifiedComponents_);
  distribution.setComponentShares(specifiedShares_);
  distribution.setCalculationCase(1010);
  distribution.setAmountLocation(specifiedLocation_);
  distribution.setOperation(operation_);
  distribution.setReceiverOptionName("mother liquor");
  distribution.setReceiverUnit(holdingUnitOf(receiverContents_));
  distribution.run();
  const Contents taken = (*distribution.getContentsStates())[1];
  if (equalsIgnoreCase(specifiedLocation_, "cake")) {
    cake = taken;
    motherLiquor = cellFree - cake;
  } else {
    motherLiquor = taken;
    cake = cellFree - motherLiquor;
  }
  replacePhaseContents(cells, cake, CELL1, CELL1);
  replacePhaseContents(cells, cake, CELL2, CELL2);
  appendResults(distribution);
}

void SubModelFilter::splitByPercentages(const Contents& material, Contents& cake, Contents& motherLiquor) {
  SubModelPhaseDistribution distribution;
  distribution.setContents(material);
  if (retentionComponents_.isEmpty()) {
    distribution.setPercentSolidsRetained(percentSolids_);
  } else {
    distribution.setComponents(retentionComponents_);
    distribution.setDistributionPercents(retentionPercents_);
    Array<std::string> names;
    for (int code : retentionPhases_) {
      const std::string name = phaseNameOfCode(code);
      if (!name.empty()) names.add(name);
    }
    distribution.setFromPhases(names);
    distribution.setToPhases(names);
    const int rows = std::min(retentionPhases_.getCount(), retentionComponents_.getCount());
    for (int i = 0; i < rows; ++i) {
      const PureComponent& component = retentionComponents_[i];
      if (retentionPhases_[i] == kSolidCode && !(material.getComponentMolesInPhase(SOLID, component) > 0.0))
        addMessage(kMessageNoSolidOfRow, component.getCommonName());
    }
  }
  if (percentMoisture_ != kNotGiven && liquidRows_ == 0) distribution.setPercentMoisture(percentMoisture_);

  double cell1 = 100.0;
  double cell2 = 100.0;
  for (int i = 0; i < cellNames_.getCount() && i < cellPercents_.getCount(); ++i)
    (cellNames_[i] == "CELL2" ? cell2 : cell1) = cellPercents_[i];
  Array<std::string> cellNames;
  cellNames.add("CELL1");
  cellNames.add("CELL2");
  Array<double> cellPercents;
  cellPercents.add(cell1);
  cellPercents.add(cell2);
  distribution.setCellPhases(cellNames);
  distribution.setCellPercents(cellPercents);
  distribution.setOperation(operation_);
  distribution.setCalculationCase(1006);
  distribution.run();
  cake = (*distribution.getContentsStates())[1];
  motherLiquor = material - cake;
  appendResults(distribution);
}

double SubModelFilter::computeTransferTime(const Contents& slurry) {
  const double time = slurryCharge_.getChargeTime();
  const double flowRate = slurryCharge_.getFlowRate();
  const std::string sourceTag = tagOf(sourceContents_.getEquipmentUnit());
  const bool measured = slurry.getMeasuredDensity() != 0.0;
  if (usable(time) && !usable(flowRate)) return time;
  if (!usable(time) && usable(flowRate)) {
    if (getUnitBasis(slurryCharge_.getFlowRateUnit()) == kUnitBasisVolume && measured)
      addMessage(kMessageVolumeWithMeasuredDensity, sourceTag, "slurry transfer time");
    return slurry.getMoles() / flowRate;
  }
  const double volumeFlow = getDefault(kSlurryFlowDefault);
  if (measured) addMessage(kMessageVolumeWithMeasuredDensity, sourceTag, "slurry transfer time");
  addResult("Volumetric Flowrate", "Default", "VolumeFlowRate", volumeFlow, 0.0, 0.0);
  return volumeFlow > 0.0 ? slurry.getVolume() / volumeFlow : 0.0;
}

void SubModelFilter::makeSlurryStream(const Contents& slurry, double transferTime) {
  IEquipmentUnit* source = sourceContents_.getEquipmentUnit();
  slurryStream_ = std::make_unique<Stream>(static_cast<const Material&>(slurry));
  Stream& stream = *slurryStream_;
  stream.setFromUnits(EquipmentUnitList(source));
  stream.setToUnits(EquipmentUnitList(filterContents_.getEquipmentUnit()));
  stream.setSpecifiedUnits(EquipmentUnitList(slurryCharge_.getContentsUnit100078()));
  stream.setStartTime(filterContents_.getTime());
  stream.setEndTime(filterContents_.getTime() + transferTime);
  stream.setMoleFlowRate(flowOverTime(slurry.getMoles(), transferTime));
  stream.setDescription(source ? "Slurry stream from " + source->getTag() + "." : "Slurry stream.");
  stream.setStreamCategoryID(static_cast<int>(slurryCharge_.getStreamField100092()));
  stream.setCompanyCode(slurryCharge_.getStreamField100091());
  stream.setUserLabel(slurryCharge_.getStreamLabel());
}

void SubModelFilter::makeMotherLiquorStream(const Contents& motherLiquor) {
  IEquipmentUnit* filter = filterContents_.getEquipmentUnit();
  EquipmentUnit* receiver = holdingUnitOf(receiverContents_);
  motherLiquorStream_ = std::make_unique<Stream>(static_cast<const Material&>(motherLiquor));
  Stream& stream = *motherLiquorStream_;
  if (receiver && operation_) {
    const double molecularWeight = motherLiquor.getMolecularWeight();
    const double density = operation_->getMeasuredDensity(receiver, molecularWeight);
    const double viscosity = operation_->getMeasuredViscosity(receiver);
    const double heatCapacity = operation_->getMeasuredHeatCapacity(receiver, molecularWeight);
    if (density != 0.0) stream.setMeasuredDensity(density);
    if (viscosity != 0.0) stream.setMeasuredViscosity(viscosity);
    if (heatCapacity != 0.0) stream.setMeasuredHeatCapacity(heatCapacity);
  }
  stream.setFromUnits(EquipmentUnitList(filter));
  stream.setToUnits(EquipmentUnitList(receiver));
  stream.setSpecifiedUnits(EquipmentUnitList(specifiedContents_.getEquipmentUnit()));
  stream.setStartTime(filterContents_.getTime());
  stream.setEndTime(filterContents_.getTime() + duration_);
  stream.setMoleFlowRate(flowOverTime(motherLiquor.getMoles(), duration_));
  stream.setIconLocation("2-Bottom");
  stream.setStreamCategoryID(static_cast<int>(filtrateCategoryID_));
  stream.setUserLabel(filtrateUserLabel_);
  stream.setCompanyCode(filtrateCompanyCode_);
  stream.setDescription(getStreamDescription(filter, receiver, 12));
}

void SubModelFilter::applyCakeSizeDistribution(Contents& cake) {
  if (cakeSizes_.isEmpty()) return;
  setNormalizedPhaseSizeDistribution(cake, SOLID, cakeSizes_);
  const double median = getMedianParticleSize(cake.getPhaseSizeDistribution(SOLID));
  if (median > 0.0)
    addResult("Average Particle Size (dp50 value)", "Calculated", "Length", median, 0.0, 0.0);
  else
    addMessage(kMessageNoMedianSize);
}

void SubModelFilter::recordUnchangedStates() {
  auto addPair = [this](const Contents& contents) {
    Contents after(contents);
    after.addTime(duration_);
    contentsStates_.add(contents);
    contentsStates_.add(after);
  };
  addPair(sourceContents_);
  addPair(filterContents_);
  if (receiverContents_.getEquipmentUnit()) addPair(receiverContents_);
}

void SubModelFilter::recordStates(const Contents& slurry, const Contents& cake, const Contents& motherLiquor,
                                  double transferTime) {
  const double endTime = startTime_ + duration_;
  contentsStates_.add(sourceContents_);
  Contents sourceAfter = sourceContents_ - slurry;
  sourceAfter.addTime(transferTime);
  contentsStates_.add(sourceAfter);

  contentsStates_.add(filterContents_);
  contentsStates_.add(contentsAtTime(cake, endTime));

  IEquipmentUnit* receiver = receiverContents_.getEquipmentUnit();
  if (receiver && receiver == sourceContents_.getEquipmentUnit()) {
    contentsStates_[1].setTime(endTime);
    contentsStates_[1] += motherLiquor;
  } else if (receiver) {
    Contents before = contentsAtTime(receiverContents_, startTime_);
    Contents after = before + motherLiquor;
    after.addTime(duration_);
    contentsStates_.add(before);
    contentsStates_.add(after);
  }

  if (!isFilterDryerUnit(filterContents_.getEquipmentUnit(), true)) return;
  if (slurryCharge_.getContentsUnit100078())
    addUnchangedPair(contentsStates_, slurryCharge_.getContents100078(), slurryStream_->getStartTime(),
                     slurryStream_->getEndTime());
  if (specifiedContents_.getEquipmentUnit())
    addUnchangedPair(contentsStates_, specifiedContents_, motherLiquorStream_->getStartTime(),
                     motherLiquorStream_->getEndTime());
}

}  // namespace bw
