/*
 * Guards the shared heating data: null units and numbers that usable() refuses are dropped, so the
 * value already there stays.
 */
#include "operations/thermal/VesselHeatingModel.h"

#include <memory>

#include "equipment/Utility.h"
#include "foundation/NumericHelpers.h"

namespace bw {

// Keeps its own copy, so the caller's utility need not outlive the model; a second call replaces
// the first.
void VesselHeatingModel::setUtility(const Utility& utility) { heating_.specified = std::make_unique<Utility>(utility); }

void VesselHeatingModel::setAgitatorUnit(EquipmentUnit* unit) {
  if (unit) heating_.agitator = unit;
}

void VesselHeatingModel::setCirculationRate(double rate) {
  if (usable(rate)) heating_.circulationRate = rate;
}

void VesselHeatingModel::setLiquidServiceU(double u) {
  if (usable(u)) heating_.liquidServiceU = u;
}

void VesselHeatingModel::setCondensingServiceU(double u) {
  if (usable(u)) heating_.condensingServiceU = u;
}

void VesselHeatingModel::setHeatExchangerUnit(EquipmentUnit* unit) {
  if (unit) heating_.exchanger = unit;
}

}  // namespace bw
