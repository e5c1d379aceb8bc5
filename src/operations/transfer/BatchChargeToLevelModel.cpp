/*
 * Works out what the first charge must add to lift the vessel to its target, writes it into the
 * model's own charge list and lets SubModelCharge carry out the whole list. finishCharges then
 * completes the run as for a plain charge. If setAmountForLevel finds nothing to add, the run ends
 * early and none of the later steps take place.
 */
#include "operations/transfer/BatchChargeToLevelModel.h"

#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "submodels/material/SubModelCharge.h"

namespace bw {

namespace {

constexpr long kMessageLevelReached = 10000541;
constexpr int kMassBasis = 1;
constexpr int kMoleBasis = 2;
constexpr int kVolumeBasis = 3;

// A difference within 1e-9 is none.
double difference(double target, double present) {
  // The sign is kept: a target of 5 with 7 present gives -2, which the callers refuse with their
  // test for more than 0.
  const double d = target - present;
  return std::fabs(d) < 1e-9 ? 0.0 : d;
}

}  // namespace

void BatchChargeToLevelModel::setTargetLevel(double value, const std::string& unit) {
  if (!(value > 0.0) || value == kNotGiven) return;
  targetLevel_ = value;
  targetLevelUnit_ = unit;
}

int BatchChargeToLevelModel::runCalculation() {
  // Comes before the level test, so the default time's message and result row appear even when
  // nothing is charged.
  const bool defaultTimeUsed = setDefaultChargeTimes();
  contentsStates_.add(vesselContents_);
  if (!setAmountForLevel()) {
    const IEquipmentUnit* unit = vesselContents_.getEquipmentUnit();
    addMessage(kMessageLevelReached, unit ? unit->getTag() : std::string(), "feed");
    // Stores the same contents again so that a state 1 exists in this case too.
    contentsStates_.add(vesselContents_);
    duration_ = 0.0;
    return 0;
  }
  SubModelCharge charge;
  charge.setOperation(operation_);
  charge.setBatchNumber(batchNumber_);
  charge.setChargeSpecs(chargeList_);
  charge.setContents(vesselContents_);
  charge.run();
  finishCharges(charge, defaultTimeUsed);
  return 0;
}

bool BatchChargeToLevelModel::setAmountForLevel() {
  // No charge to bring the level: nothing is charged.
  if (chargeList_.isEmpty() || targetLevel_ == kNotGiven) return false;
  // A reference, so the amounts set here land in chargeList_, which runCalculation then hands to
  // the sub-model.
  ChargeSpec& first = chargeList_[0];
  first.setAmountUnit(targetLevelUnit_);
  if (equalsIgnoreCase(levelBasis_, "Key Component")) return setAmountForKeyComponent(first);
  setAmountForVesselContents(first);
  // Also catches a unit of no known basis, and a mass unit with a molecular weight of 0: both
  // leave the amount at its initial 1e35.
  if (!(amountToCharge_ > 0.0) || amountToCharge_ == kNotGiven) return false;
  first.setAmount(amountToCharge_);
  first.setTargetBasis("Vessel Contents");
  // The charge twin reckons the specified amount in the amount's unit: both are the
  // unit the difference was taken in, not the target's own (500 g is 0.5 "kg").
  first.setAmountUnit(first.getSpecifiedAmountUnit());
  return true;
}

bool BatchChargeToLevelModel::setAmountForKeyComponent(ChargeSpec& first) {
  const Material* material = first.getMaterial();
  const Array<PureComponent> components = material ? material->getPureComponentList() : Array<PureComponent>();
  if (components.isEmpty()) return false;
  levelComponent_ = components[0];
  // The component counts in every phase, its vapour too.
  const double present = vesselContents_.getComponentMoles(levelComponent_);
  const double mw = material->getMolecularWeight();
  // Without a molecular weight the target is taken as kmol already. A target of 5 kmol with 2
  // present leaves 3 to charge.
  const double target =
      mw > 0.0 ? convertUserToInternalUnits(targetLevelUnit_, targetLevel_, mw, material->getDensity()) : targetLevel_;
  amountToCharge_ = difference(target, present);
  if (!(amountToCharge_ > 0.0)) return false;
  first.setAmount(amountToCharge_);
  first.setTargetBasis("Key Component");
  return true;
}

void BatchChargeToLevelModel::setAmountForVesselContents(ChargeSpec& first) {
  const Material* material = first.getMaterial();
  const double mw = first.getMaterialMolecularWeight();
  const double density = first.getMaterialDensity();
  switch (getUnitBasis(targetLevelUnit_)) {
    case kMoleBasis: {
      // Without a material or its molecular weight, the level is used unconverted.
      const double target = mw > 0.0 && material
                                ? convertUserToInternalUnits(targetLevelUnit_, targetLevel_, mw, material->getDensity())
                                : targetLevel_;
      amountToCharge_ = difference(target, vesselContents_.getNonVaporMoles());
      first.setSpecifiedAmount(amountToCharge_);
      first.setSpecifiedAmountUnit("kmole");
      break;
    }
    case kMassBasis: {
      // With a molecular weight of 1 the internal "kmol" of a mass unit is kg.
      const double target = convertUserToInternalUnits(targetLevelUnit_, targetLevel_, 1.0, density);
      massToCharge_ = difference(target, vesselContents_.getNonVaporMass());
      first.setSpecifiedAmount(massToCharge_);
      first.setSpecifiedAmountUnit("kg");
      // For example, a target of 1000 kg with 400 kg held gives 600 kg; at 18 kg/kmol that is
      // about 33.3 kmol.
      if (mw != 0.0) amountToCharge_ = massToCharge_ / mw;
      break;
    }
    case kVolumeBasis: {
      const double moles = vesselContents_.getNonVaporMoles();
      const double vesselDensity = vesselContents_.getTransferDensity();
      // An empty vessel, or one without a density, counts as 0 m3, which also avoids a division by
      // zero.
      const double present = moles > 0.0 && vesselDensity > 0.0 ? moles / vesselDensity : 0.0;
      // With molecular weight and density both 1, the converted number is the volume in m3,
      // comparable with what is present.
      const double target = convertUserToInternalUnits(targetLevelUnit_, targetLevel_, 1.0, 1.0);
      volumeToCharge_ = difference(target, present);
      if (density != 0.0) {
        // For example, 30 kmol at 50 kmol/m3 fill 0.6 m3; a target of 1 m3 leaves 0.4 m3, and a
        // charge of 55 kmol/m3 then brings 22 kmol.
        amountToCharge_ = density * volumeToCharge_;
      } else {
        // Without a density the volume cannot be turned into kmol; the 0 makes setAmountForLevel
        // answer false.
        amountToCharge_ = 0.0;
        volumeToCharge_ = 0.0;
      }
      first.setSpecifiedAmount(volumeToCharge_);
      first.setSpecifiedAmountUnit("Cubic m");
      break;
    }
    default:
      // Neither a mole, a mass nor a volume unit: no level to reach.
      break;
  }
}

}  // namespace bw
