// The evaporative road of the crystallization model: heat to the bubble point, boil part of
// the liquid off, condense it into a stream to the receiver.
#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/MaterialHelpers.h"
#include "database/TextOptions.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/BubblePoint.h"
#include "operations/thermal/BatchCrystallizeModel.h"
#include "submodels/heat/SubModelHeatTransferGeometry.h"
#include "submodels/heat/SubModelUBasedHeat.h"
#include "submodels/heat/UtilitySelection.h"

namespace bw {

namespace {

constexpr int kJacketCase = 33;
constexpr int kUtilityCase = 20;
constexpr int kTimePoints = 5;
constexpr long kDefaultCrystallizationTimeId = 4;  // s
constexpr long kDefaultLiquidUId = 66;             // W/(m2 K)
constexpr long kDefaultCondensingUId = 67;         // W/(m2 K)
constexpr long kDefaultPercentEvaporatedId = 135;  // percent

constexpr long kMessageDefaultCondensingU = 10000088;
constexpr long kMessageDefaultLiquidU = 10000089;
constexpr long kMessageDefaultTime = 10000232;
constexpr long kMessageNoBubblePoint = 10000240;
constexpr long kMessageBubblePointBelow = 10000241;
constexpr long kMessageDefaultPercent = 10000242;
// The crystallizer's group and the components to evaporate.
constexpr long kCrystallizerGroup = 200033;
constexpr long kEvaporationIndex = 300040;
constexpr long kMessageDistillateAboveBubble = 10000243;
constexpr long kMessageNoCondensedMaterial = 10000444;

// The condenser's utility: the one named, else a search, with this road's messages.
constexpr UtilityMessageIds kCrystallizerCondenserMessages{10000244, 10000026, 10000236, 10000027, -1, 10000245};

// Moles of liquid and solids together: whatever is not vapour counts, not just the liquid.
double condensedMoles(const Contents& contents) { return contents.getNonVaporMoles(); }

// Empty contents at the temperature and pressure of `like`, held by its unit.
Contents emptyLike(const Contents& like) {
  Contents empty;
  empty.setTemperature(like.getTemperature());
  empty.setPressure(like.getPressure());
  empty.setEquipmentUnit(like.getEquipmentUnit());
  return empty;
}

}  // namespace

// Works out which part of the liquid will leave as vapour and returns it, without changing `work`;
// the caller subtracts the result from the vessel contents. Solids and existing vapour are left
// out from the start because just the two liquid phases are moved into `liquid`.
Contents BatchCrystallizeModel::splitVapour(const Contents& work) {
  Contents liquid = emptyLike(work);
  replacePhaseContents(work, liquid, LIQUID1, LIQUID1);
  replacePhaseContents(work, liquid, LIQUID2, LIQUID2);
  liquid.setTemperature(work.getTemperature());
  // With no component rows, one default percentage of the liquid leaves at the liquid's own
  // composition. At 30 percent, 10 mol of liquid gives 3 mol of vapour.
  if (evaporationComponents_.isEmpty()) {
    const double percent = getDefault(kDefaultPercentEvaporatedId);
    addDefaultMessage({200001, {100041, 100047}, kEvaporationIndex}, kMessageDefaultPercent);
    addResultRow("Percent Liquid Evaporated", "Default", percent, "");
    Contents vapour = liquid;
    vapour.setMoles(liquid.getMoles() * percent / 100.0);
    return vapour;
  }
  Contents vapour = emptyLike(liquid), remaining = emptyLike(liquid);
  for (int i = 0; i < evaporationComponents_.getCount(); ++i) {
    const PureComponent& component = evaporationComponents_[i];
    // Read from the untouched liquid, not from what earlier rows left over, so the order of the
    // rows does not matter.
    const double m = liquid.getComponentMolesInPhase(LIQUID1, component);
    if (!(m > 0.0)) continue;
    const double percent = i < evaporationPercents_.getCount() ? evaporationPercents_[i] : 0.0;
    const bool overhead =
        i < evaporationDestinations_.getCount() && equalsIgnoreCase(evaporationDestinations_[i], "Overhead");
    // The percentage belongs to the row's destination, so it is turned into the share that goes
    // up: 30 percent to "Overhead" sends 30 percent up, while 30 percent to another destination
    // sends the other 70 up.
    const double up = overhead ? percent : 100.0 - percent;
    vapour.addComponentToPhase(LIQUID1, component, m * up / 100.0);
    remaining.addComponentToPhase(LIQUID1, component, m * (100.0 - up) / 100.0);
  }
  // What no row covers goes up only when the remainder text says "Overhead".
  Contents rest = liquid;
  // Both shares are taken away, not just the vapour: the part a row deliberately keeps in the pot
  // must not be sent up by the remainder rule below.
  rest -= vapour;
  rest -= remaining;
  rest = removeVaporPhase(rest);
  if (textoptions::distillationDestinations().is(remainderText_, "Overhead") && rest.getMoles() > 0.0) vapour += rest;
  // Set after the additions, so that mixing cannot leave the vapour at another temperature than
  // the contents it came from.
  vapour.setTemperature(work.getTemperature());
  return vapour;
}

// Runs the heating submodel from the present contents to tb and stores the duty, profiles and
// medium in the model. `heatingTime` is written only when the heating is real, so the caller must
// set it to 0 beforehand. The vessel contents are not set to tb here; the caller does that once
// the vapour is off.
void BatchCrystallizeModel::heatToBubblePoint(double tb, bool atBubblePoint, double& area, double& heatingTime) {
  // A coefficient of 0 means not given. The default is stored in the member, because
  // evaporationTime divides by the same coefficients later.
  if (liquidServiceU_ == 0.0) {
    addDefaultMessage({kCrystallizerGroup, {100074}}, kMessageDefaultLiquidU);
    liquidServiceU_ = getDefault(kDefaultLiquidUId);
    addResult("Heat Transfer Coefficient - Liquid", "Default", "HeatTransferCoefficient", liquidServiceU_, 0.0, 0.0);
  } else {
    addResult("Heat Transfer Coefficient - Liquid", "Defined", "HeatTransferCoefficient", liquidServiceU_, 0.0, 0.0);
  }
  if (condensingServiceU_ == 0.0) {
    addDefaultMessage({kCrystallizerGroup, {100076}}, kMessageDefaultCondensingU);
    condensingServiceU_ = getDefault(kDefaultCondensingUId);
    addResult("Heat Transfer Coefficient - Vapor", "Default", "HeatTransferCoefficient", condensingServiceU_, 0.0, 0.0);
  } else {
    addResult("Heat Transfer Coefficient - Vapor", "Defined", "HeatTransferCoefficient", condensingServiceU_, 0.0, 0.0);
  }
  // The vessel is closed while it heats, so the contents keep their pressure.
  auto* unit = dynamic_cast<EquipmentUnit*>(vessel_.getEquipmentUnit());
  // Remembers whether the default pressure was on, so that a unit which had it off before the
  // heating does not come out with it on.
  const bool reopen = unit && unit->isDefaultPressureEnabled();
  if (reopen) unit->disableDefaultPressure();
  addHeatEffect();
  SubModelUBasedHeat heat;
  heat.setContents(vesselContents_);
  heat.setFinalTemperature(tb);
  heat.setOwnerCalculationCase(calculationCase_);
  if (specifiedUtility_) heat.setUtility(*specifiedUtility_);
  heat.setLiquidServiceU(liquidServiceU_);
  heat.setCondensingServiceU(condensingServiceU_);
  heat.setCalculationCase(kJacketCase);
  heat.run();
  if (reopen) unit->enableDefaultPressure();
  // Assigned, not added: the heat of evaporation has to be added after this call or it would be
  // lost.
  heatDuty_ = heat.getHeatDuty();
  area = heat.getHeatTransferArea();
  addResult("Initial Heat Transfer Area", "Calculated", "Area", area, 0.0, 0.0);
  // When the contents were cooled by a kelvin just to get an area and a medium, the time, profiles
  // and messages of that heating are dropped.
  if (!atBubblePoint) {
    heatingTime = heat.getDuration();
    timeProfile_ = heat.getTimeProfile();
    temperatureProfile_ = heat.getTemperatureProfile();
    messages_.append(*heat.getMessages());
    messageCodes_.append(*heat.getMessageCodes());
  }
  // Takes an own copy of the first utility, since `heat` and its list end with this method.
  // Without one, evaporationTime may have no medium and then returns 0.
  if (!heat.getUtilities()->isEmpty()) chosenUtility_ = std::make_unique<Utility>((*heat.getUtilities())[0]);
}

// The time the heating medium needs to boil the vapour part off at tb; 0 without a medium
// that flows, or where a divisor is 0.
double BatchCrystallizeModel::evaporationTime(const Contents& vapour, double tb, double area) {
  // Written as a negated comparison so that a flow rate that is not a number is refused too.
  if (!chosenUtility_ || !(chosenUtility_->getMolarFlowRate() > 0.0)) return 0.0;
  Utility& medium = *chosenUtility_;
  // The service type is brought up to date for tb before it is read, because it picks the formula
  // below.
  medium.updateServiceType(tb);
  const double heat = vapour.getMoles() * vapour.getHeatOfVaporization();
  const double ts = medium.getSupplyTemperature();
  double divisor = 0.0;
  // For this type the medium gives off latent heat at its supply temperature, so the driving force
  // is the constant difference ts - tb.
  if (medium.getServiceType() == 2) {
    const double latent = medium.getLatentHeat();
    // The medium cannot condense faster than it flows in.
    if (area * (ts - tb) != 0.0 && medium.getMolarFlowRate() < condensingServiceU_ * area * (ts - tb) / latent)
      condensingServiceU_ = medium.getMolarFlowRate() * latent / (area * (ts - tb));
    divisor = condensingServiceU_ * area * (ts - tb);
  } else {
    // The boiling side stays at tb from start to end, so it is given twice; only the medium
    // changes, from supply to return temperature.
    divisor = logMeanTemperatureDifference(ts, tb, medium.getReturnTemperature(), tb) * liquidServiceU_ * area;
  }
  return divisor != 0.0 && std::isfinite(divisor) ? heat / divisor : 0.0;
}

// The order matters: feed, crystallize, find the boiling temperature, split off the vapour, heat
// the whole charge, take the vapour out, then settle the duration before the utility, final states
// and condensate use it. Two cases give up and hand the run to runShortCut instead.
void BatchCrystallizeModel::runEvaporative() {
  vesselContents_ = vessel_;
  feed();
  // With practically no liquid or solid there is nothing to boil, so the evaporative run ends
  // before any heating.
  if (condensedMoles(vesselContents_) < 1e-9) {
    addMessage(kMessageNoCondensedMaterial);
    clear();
    runShortCut();
    return;
  }
  crystallizeKeepingTemperature();

  double tb = evaporationTemperature_;
  // A temperature of 0 asks for the bubble point to be computed. The flag also decides later
  // whether the contents end at their new bubble point and which result rows are written.
  const bool computed = tb == 0.0;
  if (computed) tb = vesselContents_.getBubblePointTemperature(vessel_.getPressure());
  if (!isBubblePointFound(tb)) {
    // Falling back to the present temperature makes the difference below zero, so the contents are
    // treated as already boiling.
    tb = vesselContents_.getTemperature();
    addMessage(kMessageNoBubblePoint);
  }
  // Only a given temperature can be refused as too low. The small allowance keeps rounding from
  // rejecting one equal to the contents' temperature.
  if (!computed && vesselContents_.getTemperature() - 1e-9 > tb) {
    addMessage(kMessageBubblePointBelow);
    clear();
    runShortCut();
    return;
  }
  // Contents already boiling are heated over the last kelvin, so that the heating gives an
  // area and a medium; its time does not count.
  bool atBubblePoint = false;
  if (std::fabs(tb - vesselContents_.getTemperature()) < 1e-9) {
    vesselContents_.setTemperature(tb - 1.0);
    atBubblePoint = true;
  }
  // Split before the heating but subtracted after it, because the liquid that will evaporate has
  // to be heated to tb as well.
  Contents vapour = splitVapour(vesselContents_);

  double initialArea = 0.0, heatingTime = 0.0;
  if (tb - vesselContents_.getTemperature() > 1e-9) heatToBubblePoint(tb, atBubblePoint, initialArea, heatingTime);
  vesselContents_ -= vapour;

  double finalBubblePoint = 0.0, evaporation = 0.0;
  bool condensingFound = false;
  const bool evaporates = vapour.getMass() > 0.0;
  if (evaporates) {
    // Added on top of the heating duty, which heatToBubblePoint has assigned by now.
    heatDuty_ += vapour.getMoles() * vapour.getHeatOfVaporization();
    // The geometry is worked out after the vapour is gone, so it gives the area of the reduced
    // contents. The mean with the initial area serves for the whole evaporation: 6 and 4 give 5.
    SubModelHeatTransferGeometry geometry(&vesselContents_);
    geometry.run();
    const double finalArea = geometry.getHeatTransferArea();
    const double area = (finalArea + initialArea) / 2.0;
    addResult("Heat Transfer Area After Evaporation", "Calculated", "Area", finalArea, 0.0, 0.0);
    addResult("Heat Transfer Area Used In Simulation", "Calculated", "Area", area, 0.0, 0.0);
    finalBubblePoint = vesselContents_.getBubblePointTemperature(vessel_.getPressure());
    if (!isBubblePointFound(finalBubblePoint)) finalBubblePoint = 0.0;
    // With a computed bubble point the contents end at that of the remaining mixture, if one was
    // found. A given temperature is held at tb.
    vesselContents_.setTemperature(finalBubblePoint > 0.0 && computed ? finalBubblePoint : tb);
    const double condensing = bubblePointOr(*this, vapour, vessel_.getPressure(), true, vapour.getTemperature(),
                                            "the condensate", DefaultField{200033, {100065}}, &condensingFound);
    vapour.setTemperature(condensing);
    // A temperature of 0 means not given and becomes the condensing temperature. A higher one is
    // brought down to it; a lower one stays, and condense then adds the cooling below the bubble
    // point to the duty.
    if (distillateTemperature_ == 0.0) {
      distillateTemperature_ = condensing;
    } else if (distillateTemperature_ > condensing) {
      distillateTemperature_ = condensing;
      addMessage(kMessageDistillateAboveBubble);
    }
    evaporation = evaporationTime(vapour, tb, area);
  }

  const double t0 = vessel_.getTime();
  duration_ = heatingTime;
  if (heatingTime > 0.0 && !atBubblePoint)
    addResult("Time Required to Heat to the Bubble Point", "Calculated", "Time", heatingTime, 0.0, 0.0);
  if (evaporation > 0.0) {
    double start = t0;
    // Without a heating profile the plot needs its own first point at t0; otherwise evaporation
    // goes on from the last heating point. The index relies on both profiles having the same
    // length.
    if (temperatureProfile_.isEmpty()) {
      timeProfile_.add(t0);
      temperatureProfile_.add(tb);
    } else {
      start = timeProfile_[temperatureProfile_.getCount() - 1];
    }
    // Equal steps at constant temperature: a start of 100 s and 50 s of evaporation give points at
    // 110, 120, 130, 140 and 150 s.
    for (int k = 1; k <= kTimePoints; ++k) {
      timeProfile_.add(start + k * evaporation / kTimePoints);
      temperatureProfile_.add(tb);
    }
    duration_ += evaporation;
  }
  // The step cannot end before the feed does. The profile is stretched about its first point: with
  // a duration of 50 s and a feed of 100 s, a point 20 s after the first moves to 40 s. The old
  // duration is the divisor, so it is replaced afterwards.
  if (duration_ < feedTime_) {
    if (duration_ > 0.0 && !timeProfile_.isEmpty()) {
      const double first = timeProfile_[0];
      for (double& t : timeProfile_) t = first + (t - first) * feedTime_ / duration_;
    }
    duration_ = feedTime_;
  }
  // Vapour that leaves needs a time to leave over.
  if (duration_ == 0.0 && evaporates) {
    if (crystallizationTime_ > 0.0) {
      duration_ = crystallizationTime_;
    } else {
      addDefaultMessage({kCrystallizerGroup, {100068}}, kMessageDefaultTime);
      duration_ = getDefault(kDefaultCrystallizationTimeId);
      addResult("Crystallization Time", "Default", "Time", duration_, 0.0, 0.0);
    }
  }
  // Filled in only now, since the duration and the duty are final from here on.
  if (chosenUtility_) {
    chosenUtility_->setStartTime(t0);
    chosenUtility_->setEndTime(t0 + duration_);
    chosenUtility_->setHeatDuty(heatDuty_);
    chosenUtility_->setEquipmentUnit(vessel_.getEquipmentUnit());
    if (chosenUtility_->getHeatDuty() != 0.0)
      addResult("Crystallization Utility Duty", "Calculated", "Energy", chosenUtility_->getHeatDuty(), 0.0, 0.0);
  }
  vesselContents_.setTime(t0 + duration_);
  addFinalStates(true);
  // Comes after the duration is settled, because the condensate's end time and flow rate depend on
  // it.
  if (evaporates) condense(vapour);

  if (computed && tb != vesselContents_.getTemperature())
    addResult("Bubble Point Temperature - Initial Mixture", "Calculated", "Temperature", tb, 0.0, 0.0);
  if (finalBubblePoint > 0.0 && computed)
    addResult("Bubble Point Temperature - Final Mixture", "Calculated", "Temperature", finalBubblePoint, 0.0, 0.0);
  if (evaporates) {
    if (condensingFound)
      addResult("Bubble Point Temperature-Condenser Mixture", "Calculated", "Temperature", vapour.getTemperature(),
                0.0, 0.0);
    if (distillateTemperature_ != vapour.getTemperature())
      addResult("Distillate Temperature", "Defined", "Temperature", distillateTemperature_, 0.0, 0.0);
  }
  if (evaporation > 0.0) addResult("Time Required for Evaporation", "Calculated", "Time", evaporation, 0.0, 0.0);
}

// Needs distillateTemperature_ and duration_ to be set already, and leaves `vapour` at the
// distillate temperature. The duty is negative because heat is taken out.
void BatchCrystallizeModel::condense(Contents& vapour) {
  const double t0 = vessel_.getTime();
  const double tv = vapour.getTemperature(), td = distillateTemperature_;
  condenserDuty_ = -(vapour.getMoles() * vapour.getHeatOfVaporization());
  if (td > 0.0 && td != tv) condenserDuty_ += vapour.getSensibleHeat(tv, td);
  addResult("Heat Duty In Condenser", "Calculated", "Energy", condenserDuty_, 0.0, 0.0);

  auto* unit = dynamic_cast<EquipmentUnit*>(vapour.getEquipmentUnit());
  UtilityRequest request = makeUtilityRequest(unit, &vapour, condenserDuty_, td, t0, duration_, kUtilityCase, 1e35,
                                              1e35, 1e35);
  selectUtility(kCrystallizerCondenserMessages, request, specifiedCondenser_.get(), chosenCondenser_, messages_,
                messageCodes_);

  // Done after the utility request, which is built with the vapour still at its condensing
  // temperature, and before the stream is made from it, so that the stream has the distillate
  // temperature.
  vapour.setTemperature(td);
  condensate_ = std::make_unique<Stream>(vapour);
  IEquipmentUnit* from = vessel_.getEquipmentUnit();
  IEquipmentUnit* to = receiver_.getEquipmentUnit();
  condensate_->setFromUnits(EquipmentUnitList(from));
  condensate_->setToUnits(EquipmentUnitList(to));
  condensate_->setStartTime(t0);
  condensate_->setEndTime(t0 + duration_);
  // A duration of 0 gives a flow of 0 instead of a division by zero.
  condensate_->setMoleFlowRate(duration_ > 0.0 ? vapour.getMoles() / duration_ : 0.0);
  condensate_->setStreamCategoryID(static_cast<int>(condensateCategoryID_));
  condensate_->setUserLabel(condensateLabel_);
  condensate_->setCompanyCode(condensateCompanyCode_);
  condensate_->setDescription(" Condensate Stream From " + (from ? from->getTag() : std::string()) +
                              (to ? " To " + to->getTag() : std::string(".")));
  condensate_->setIconLocation("1-Top");
  // Records the receiver before and after the condensate arrives. The sum is made in a local copy,
  // so receiver_ keeps its starting contents. Without a receiver the stream is still listed.
  if (to) {
    contentsStates_.add(receiver_);
    Contents received = receiver_;
    received.addTime(duration_);
    received += *condensate_;
    contentsStates_.add(received);
  }
  streams_.add(*condensate_);
}

}  // namespace bw
