/*
 * Supplies the arithmetic and bookkeeping that heat calculations have in common, and holds no
 * state of its own. Missing figures are replaced by defaults, with a message on the model for each
 * replacement, and divisions that could fail are guarded. The result of vesselWallHeatCapacity()
 * is meant for addHeatShares(), which joins it to a duty. Result rows and their remarks sit in
 * separate arrays, so padResultRemarks() is called around additions to keep them aligned.
 */
#include "submodels/heat/HeatSubModelHelpers.h"

#include <cmath>
#include <string>

#include "equipment/EquipmentUnit.h"
#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/Model.h"
#include "submodels/heat/UtilitySelection.h"

namespace bw {

namespace {
constexpr long kMessageDefaultVesselMassPercent = 10000323;
constexpr long kMessageDefaultVesselHeatCapacity = 10000324;
constexpr long kMessageDefaultCondensingServiceU = 10000088;
constexpr long kMessageDefaultLiquidServiceU = 10000089;
constexpr long kMessageHeatNotTakenUp = 10000945;
}  // namespace

// The finiteness test also covers overflow and NaN: 1e300 / 1e-300 gives 0 although the
// denominator is not zero.
double quotient(double numerator, double denominator) {
  const double q = denominator != 0.0 ? numerator / denominator : 0.0;
  return std::isfinite(q) ? q : 0.0;
}

double vesselWallHeatCapacity(const EquipmentUnit* vessel, Model& model, double defaultPercent,
                              double defaultHeatCapacity) {
  if (!vessel) return 0.0;
  const double mass = vessel->getVesselMass();
  if (mass == kNotGiven || mass < 1e-9) return 0.0;
  constexpr std::string_view kPercentName = "%Vessel Mass for Heat Transfer Calculations";
  constexpr std::string_view kHeatCapacityName = "Heat Capacity of the Vessel";
  // Asked separately because readFigure() answers the default for a missing figure, and its value
  // alone would not show whether the message is due.
  const bool percentGiven = vessel->givesFigure(kPercentName);
  const double percent = vessel->readFigure(kPercentName, FigureRule::byDefault(defaultPercent, "%").recordedByReader());
  if (!percentGiven)
    model.addDefaultMessage(Model::unitField(vessel, "Vessel Mass Percent for Heat Transfer"),
                            kMessageDefaultVesselMassPercent);
  const bool heatCapacityGiven = vessel->givesFigure(kHeatCapacityName);
  double heatCapacity =
      vessel->readFigure(kHeatCapacityName, FigureRule::byDefault(defaultHeatCapacity, "J/kg-K").recordedByReader());
  // A figure that was given but is practically zero is treated as missing, since it would cancel
  // the wall's share altogether.
  if (!heatCapacityGiven || heatCapacity < 1e-9) {
    heatCapacity = defaultHeatCapacity;
    model.addDefaultMessage(Model::unitField(vessel, "Vessel Heat Capacity"), kMessageDefaultVesselHeatCapacity);
  }
  // The percentage is divided out here: 50 % of 1000 kg at 500 J/(kg K) gives 250000 J/K.
  return percent * mass * heatCapacity / 100.0;
}

void addHeatShares(double extraHeat, double wallHeatCapacity, double moles, double t0, double tf, double& duty,
                   double& heatCapacity) {
  // With E = 1000 J, w = 50 J/K, n = 2 kmol and a rise of 10 K, the duty gains 1000 + 500 J and
  // the heat capacity 50 + 25 J/(kmol K). With no temperature change the extra heat counts in the
  // duty alone, which avoids dividing by zero.
  if (std::fabs(extraHeat) > 1e-9) {
    duty += extraHeat;
    if (tf != t0 && moles > 0.0) heatCapacity += extraHeat / moles / (tf - t0);
  }
  duty += wallHeatCapacity * (tf - t0);
  if (moles > 0.0) heatCapacity += wallHeatCapacity / moles;
  heatCapacity = std::fabs(heatCapacity);
}

bool prepareWorkedOutFlow(Utility* specified, Model& model) {
  if (!specified || specified->getOptionCode() != 1) return false;
  // Service type 2 is the condensing case, which gives up latent heat at one temperature, so
  // supply and return must agree.
  if (specified->getServiceType() == 2 && specified->getSupplyTemperature() != specified->getReturnTemperature()) {
    specified->setReturnTemperature(specified->getSupplyTemperature());
    model.addMessage(kUtilityUsageMessages.leavesAtSupply);
  }
  return true;
}

bool takeUpHeat(Model& model, Contents& contents, double q) {
  if (contents.addHeat(q)) return true;
  const IEquipmentUnit* unit = contents.getEquipmentUnit();
  const std::string tag = unit ? unit->getTag() : std::string();
  model.addMessage(kMessageHeatNotTakenUp, tag.empty() ? "(none)" : tag, formatGeneral(q));
  return false;
}

void recordUtilityUse(Utility& utility, double duty, double start, double duration, IEquipmentUnit* unit) {
  utility.setHeatDuty(duty);
  utility.setStartTime(start);
  if (duration > 0.0) {
    utility.setEndTime(start + duration);
  } else {
    // With no positive duration, both streams get the start as their end time, so an earlier end
    // cannot remain on them.
    utility.getSupplyStream()->setEndTime(start);
    utility.getReturnStream()->setEndTime(start);
  }
  if (unit) utility.setEquipmentUnit(unit);
}

void settleServiceCoefficients(Model& model, double& liquidServiceU, double& condensingServiceU,
                               double defaultLiquidServiceU, double defaultCondensingServiceU) {
  // Noted before the value is overwritten, because the result row further down still has to say
  // "Default" or "Defined".
  const bool liquidDefaulted = liquidServiceU == kNotGiven;
  if (liquidDefaulted) {
    liquidServiceU = defaultLiquidServiceU;
    model.addDefaultMessage({0, {100074}}, kMessageDefaultLiquidServiceU);
  }
  const bool condensingDefaulted = condensingServiceU == kNotGiven;
  if (condensingDefaulted) {
    condensingServiceU = defaultCondensingServiceU;
    model.addDefaultMessage({0, {100076}}, kMessageDefaultCondensingServiceU);
  }
  // Fills gaps left by earlier rows first, so the remarks are level with the rows before two more
  // are added.
  padResultRemarks(model);
  model.addResult("Overall Heat Transfer Coefficient - Liquid Service", liquidDefaulted ? "Default" : "Defined",
                  "HeatTransferCoefficient", liquidServiceU, 0.0, 0.0);
  model.addResult("Overall Heat Transfer Coefficient - Condensing Service", condensingDefaulted ? "Default" : "Defined",
                  "HeatTransferCoefficient", condensingServiceU, 0.0, 0.0);
  padResultRemarks(model);
}

// Only ever adds, so existing remarks keep their rows and a repeated call changes nothing.
void padResultRemarks(Model& model) {
  Array<std::string>& remarks = *model.getResultRemarks();
  while (remarks.getCount() < model.getResultDescriptions()->getCount()) remarks.add(std::string());
}

}  // namespace bw
