/*
 * Works out the heat duty of holding a material at a temperature and has a utility chosen to carry
 * it. holdAt stores the duty, hands it to selectUtility and only then moves the material to the
 * new temperature; reportHeat reads the stored duty and the chosen utility, so it belongs after
 * holdAt.
 */
#include "operations/continuous/ContinuousReactingModel.h"

#include <cmath>

#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "submodels/heat/UtilitySelection.h"

namespace bw {

namespace {

constexpr int kReactingUtilityCase = 20;

}  // namespace

ContinuousReactingModel::ContinuousReactingModel(EquipmentUnit* sourceUnit) : ContinuousModel(sourceUnit) {
  duration_ = 0;
}

ContinuousReactingModel::~ContinuousReactingModel() = default;

void ContinuousReactingModel::setThermalMode(const std::string& mode) {
  if (!mode.empty()) thermalMode_ = mode;
}

bool ContinuousReactingModel::isAdiabatic() const { return textoptions::heatModes().is(thermalMode_, "Adiabatic"); }
bool ContinuousReactingModel::isIsothermal() const { return textoptions::heatModes().is(thermalMode_, "Isothermal"); }

void ContinuousReactingModel::holdAt(Contents& material, double from, double to, double heatOfReaction,
                                     EquipmentUnit* unit) {
  // 100 mol needing 2000 J/mol between the two temperatures, with a heat of reaction of -50000 J,
  // give 200000 - 50000 = 150000 J.
  heatDuty_ = material.getMoles() * material.getHeatPerMole(from, to) + heatOfReaction;
  if (std::fabs(heatDuty_) > 0) selectUtility(material, to, unit);
  material.setTemperature(to);
}

void ContinuousReactingModel::selectUtility(const Contents& material, double targetTemperature,
                                            EquipmentUnit* unit) {
  // Without a product interval there is no time to spread the duty over.
  const double time = duration_ - residenceTime_ > 0 ? duration_ : 0.0;
  // The time passed is the whole duration, not what is left after the residence time: 3600 s with
  // a residence time of 600 s passes 3600, and with 3600 s or more it passes 0.
  calculateUtilityUsage(unit, &material, specifiedUtility_.get(), chosenUtility_, heatDuty_, targetTemperature,
                        material.getTime(), time, kReactingUtilityCase, messages_, messageCodes_, 0.0, 0.0,
                        kNotGiven);
}

void ContinuousReactingModel::reportHeat() {
  if (chosenUtility_) utilities_.add(*chosenUtility_);
  if (heatDuty_ != 0) addResult("Overall Heat Released By The System", "Calculated", "Energy", heatDuty_, 0, 0);
}

}  // namespace bw
