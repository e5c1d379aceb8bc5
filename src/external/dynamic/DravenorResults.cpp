/*
 * Fetches a finished run's figures from the driver by variable name and turns them into contents,
 * utilities, streams and profiles, which are left in the run structure. The final state is read
 * first, because it sets the duration and moves the reactor's time to the end of the run, and the
 * later steps rely on both. Feeds, media, outlets and profiles follow. The driver's component
 * names are looked up once and share their index with the run's components, so the two lists must
 * stay in step.
 */
#include "external/dynamic/DravenorResults.h"

#include <cmath>

#include "foundation/EquipmentUnitList.h"
#include "foundation/UnitsOfMeasure.h"
#include "foundation/neighbours.h"
#include "platform/material/Mixture.h"
#include "platform/material/ThermoPhase.h"
#include "platform/siblings/SimulatorApps.h"

namespace bw {

namespace {

// Profile times: D / 20 apart, from 0 to D; the index keeps the count at 21 without the
// drift of a summed step.
constexpr int kProfileIntervals = 20;

double fromUser(const std::string& unit, double value) { return convertUserToInternalUnits(unit, value, 1.0, 1.0); }

// Takes every component out of one phase.
void emptyPhase(Contents& contents, PHASE phase) {
  const ThermoPhase* held = contents.getPhase(phase);
  if (!held) return;
  // The components are listed before any is removed, because removal changes the contents whose
  // mixture is being walked.
  Array<PureComponent> components;
  const Mixture* mixture = held->getMixture();
  for (int i = 0; i < mixture->getNumPureComponent(); ++i) components.add(mixture->getComponent(i));
  for (const PureComponent& component : components)
    contents.addComponentToPhase(phase, component, -contents.getComponentMolesInPhase(phase, component));
}

class ResultsReader {
 public:
  ResultsReader(CZendrixApp& driver, DravenorRunResults& run) : driver_(driver), run_(run) {
    for (const PureComponent& component : run_.components)
      names_.add(driver_.GetComponent(component.getComponentID()));
  }

  void read() {
    // Must come before readFinalState, which overwrites the vessel's time with the end time.
    t0_ = run_.vessel.getTime();
    readFinalState();
    readFeeds();
    if (run_.heatingUtility) serveMedium(*run_.heatingUtility, "R1.QCum", "R1.Fl_medCum", true);
    if (run_.coolingUtility) serveMedium(*run_.coolingUtility, "R1.QCoolCum", "R1.FmCoolCum", false);
    readOutlets();
    if (run_.condenserUnit && run_.condenserUtility)
      serveMedium(*run_.condenserUtility, "R1Condenser.QCum", "R1Condenser.Fl_medCum", false);
    readProfiles();
  }

 private:
  double variable(const std::string& name) { return driver_.GetVariable(name); }
  double componentValue(const std::string& stem, int i) { return variable(componentVariable(stem, names_[i])); }

  void readFinalState() {
    // Everything that divides by the duration checks it first, as a run may have taken no time.
    D_ = fromUser("h", driver_.GetSimulationTime());
    run_.duration = D_;
    Contents& final = run_.vessel;
    final.setTime(t0_ + D_);
    const double temperature = fromUser("C", variable("R1.T"));
    const double pressure = fromUser("bar", variable("R1.P"));
    readPhaseAmounts(final);
    // Set last: a change of amounts recomputes the contents' pressure.
    final.setTemperature(temperature);
    final.setPressure(pressure);
  }

  // Replaces the amounts left from the start of the reaction. Mode 1 reads each component's amount
  // directly; the other modes multiply a mole fraction by the phase total, so x = 0.4 with 50 kmol
  // of liquid gives 20 kmol.
  void readPhaseAmounts(Contents& final) {
    emptyPhase(final, LIQUID1);
    emptyPhase(final, LIQUID2);
    if (run_.phaseMode == 1) {
      for (int i = 0; i < names_.getCount(); ++i) {
        const double held = componentValue("R1.Mc", i);
        if (held > 0.0) final.addComponentToPhase(LIQUID1, run_.components[i], held);
      }
      return;
    }
    // Reached only in the modes with a vapour phase; in mode 1 the vapour already held stays as it
    // was.
    emptyPhase(final, VAPOR);
    const double liquid = variable("R1.Ml");
    const double vapour = variable("R1.Mv");
    for (int i = 0; i < names_.getCount(); ++i) {
      const double y = componentValue("R1.y", i);
      if (y > 0.0) final.addComponentToPhase(VAPOR, run_.components[i], y * vapour);
      // The second liquid is held with the first.
      const double x = componentValue("R1.x", i);
      if (x > 0.0) final.addComponentToPhase(LIQUID1, run_.components[i], x * liquid);
    }
  }

  // A feed the simulator charged less (or more) of flows at what it charged; its source
  // keeps (or gives) the difference.
  void readFeeds() {
    for (int i = 0; i < run_.feedStreams.getCount(); ++i) {
      const int index = run_.feedStreams[i];
      // A skipped entry still uses up its position, so the charge numbers of the later feeds do
      // not shift.
      if (index < 0 || index >= run_.feedStreamList.getCount()) continue;
      Stream& feed = run_.feedStreamList[index];
      const double d = feed.getEndTime() - feed.getStartTime();
      // Charge numbers start at 2: the feed at position 0 is read from R1Charge2.
      const double charged = variable("R1Charge" + std::to_string(i + 2) + ".SSensor(1).FCum");
      const double planned = feed.getMoleFlowRate() * d;
      // Without a duration no flow rate carries a different amount.
      if (charged == planned || !(d > 0.0)) continue;
      // The times stay and the rate changes. With 10 kmol planned over 100 s and 8 charged, the
      // rate becomes 0.08 kmol/s, and the source's state below gains the 2 kmol that were not
      // taken.
      feed.setMoleFlowRate(charged / d);
      const IEquipmentUnit* source = feed.getFromUnit();
      if (!source) continue;
      // The states lie in (before, after) pairs, so the odd positions are the after states. The
      // first one belonging to the source unit is corrected, and the search ends there.
      for (int s = 1; s < run_.feedStates.getCount(); s += 2) {
        Contents& after = run_.feedStates[s];
        if (after.getEquipmentUnit() != source) continue;
        after.setMoles(after.getMoles() - (charged - planned));
        break;
      }
    }
  }

  // Works on a copy, so the utility given stays unchanged and the served one is added to the run's
  // list. It needs the duration and the vessel's end time, so the final state must have been read.
  void serveMedium(const Utility& given, const std::string& dutyName, const std::string& massName, bool heating) {
    Utility utility(given);
    const double duty = fromUser("GJ", variable(dutyName));
    const Stream* supply = utility.getSupplyStream();
    const double mw = supply ? supply->getMolecularWeight() : 0.0;
    // The driver gives the medium's mass. Without a supply stream or a molecular weight the amount
    // is 0, and the return temperature then stays at the supply temperature.
    const double amount = mw > 0.0 ? variable(massName) / mw : 0.0;
    const double supplyTemperature = utility.getSupplyTemperature();
    utility.setHeatDuty(duty);
    utility.setStartTime(t0_);
    utility.setEndTime(run_.vessel.getTime());
    utility.setEquipmentUnit(run_.vessel.getEquipmentUnit());
    if (D_ > 0.0 && amount >= 0.0) utility.setMolarFlowRate(amount / D_);
    double returnTemperature = supplyTemperature;
    const double cp = supply ? supply->getHeatCapacity() : 0.0;
    // A condensing medium gives up its latent heat at its supply temperature.
    if (!(heating && utility.getServiceType() == 2) && amount > 0.0 && cp > 0.0) {
      // A positive duty lowers the temperature and a negative one raises it. For 7.5e8 J, 100 kmol
      // and a cp of 75000, a supply at 400 K returns at 300 K. A result that is not finite or not
      // above 0 K is dropped for the supply temperature.
      const double shifted = supplyTemperature - (duty / amount) / cp;
      if (std::isfinite(shifted) && shifted > 0.0) returnTemperature = shifted;
    }
    utility.setReturnTemperature(returnTemperature);
    run_.utilities.add(utility);
  }

  // An outlet through which nothing flowed is not built, and its stream pointer is left as it was.
  // Mode 1 has only the vent. The first distillate's sensor has a different name in modes 2 and 3.
  void readOutlets() {
    const std::string tag = unitTag();
    if (variable("R1Vent.SSensor(1).FCum") > 0.0)
      buildOutlet("R1Vent.SSensor(1)", VAPOR, run_.outlets[0], "Vent stream from " + tag + ".");
    if (run_.phaseMode != 2 && run_.phaseMode != 3) return;
    const std::string first = run_.phaseMode == 2 ? "R1Distillate.SSensor(1)" : "R1Distillate1.SSensor(1)";
    if (variable(first + ".FCum") > 0.0)
      buildOutlet(first, LIQUID1, run_.outlets[1], "Liquid 1 distillate stream from " + tag + ".");
    if (run_.phaseMode == 3 && variable("R1Distillate2.SSensor(1).FCum") > 0.0)
      buildOutlet("R1Distillate2.SSensor(1)", LIQUID1, run_.outlets[2], "Liquid 2 distillate stream from " + tag + ".");
  }

  void buildOutlet(const std::string& sensor, PHASE phase, DravenorOutlet& outlet, const std::string& description) {
    const Contents& final = run_.vessel;
    Contents leaving;
    for (int i = 0; i < names_.getCount(); ++i) {
      const double amount = componentValue(sensor + ".FcCum", i);
      if (amount > 0.0) leaving.addComponentToPhase(phase, run_.components[i], amount);
    }
    leaving.setTemperature(fromUser("C", variable(sensor + ".T")));
    leaving.setTime(final.getTime());
    IEquipmentUnit* receiver = outlet.receiver.getEquipmentUnit();
    // The receiver is stored on both sides of the addition, which keeps the (before, after)
    // pairing of the states. Without a receiving unit there is no state to record, but the stream
    // is still made.
    if (receiver) {
      run_.feedStates.add(outlet.receiver);
      outlet.receiver += leaving;
      run_.feedStates.add(outlet.receiver);
    }
    outlet.stream = std::make_unique<Stream>(static_cast<const Material&>(leaving));
    Stream& stream = *outlet.stream;
    stream.setFromUnits(EquipmentUnitList(final.getEquipmentUnit()));
    stream.setToUnits(EquipmentUnitList(receiver));
    stream.setStartTime(t0_);
    stream.setEndTime(final.getTime());
    // The rate is the average over the whole run, since the stream is given the run's start and
    // end as its times.
    if (D_ > 0.0) stream.setMoleFlowRate(leaving.getMoles() / D_);
    stream.setIconLocation("1-Top");
    stream.setStreamCategoryID(outlet.streamCategoryId);
    stream.setUserLabel(outlet.userLabel);
    stream.setCompanyCode(outlet.companyCode);
    stream.setDescription(description);
    run_.feedStreamList.add(stream);
  }

  void readProfiles() {
    DravenorProfiles& profiles = run_.profiles;
    // A run that took no time has the one profile time 0.
    const int intervals = D_ > 0.0 ? kProfileIntervals : 0;
    for (int i = 0; i <= intervals; ++i) {
      // Times are kept in seconds for the profiles and in hours for the driver's queries. A run of
      // 7200 s gives steps of 360 s, asked for as 0, 0.1 and so on up to 2 h.
      const double t = intervals > 0 ? D_ * i / intervals : 0.0;
      profiles.time.add(t);
      hours_.add(convertInternalToUserUnits("h", t, 1.0, 1.0));
    }
    driver_.GetProfile("R1.T", hours_, profiles.temperature, "C");
    // Converted in place from C to K; the mass below is already in kg and needs no such step.
    for (double& value : profiles.temperature) value = fromUser("C", value);
    driver_.GetProfile("R1.Mm", hours_, profiles.mass, "kg");
    // Each call adds one component's block to the same list, so this loop's order is the order in
    // which the blocks must later be split.
    for (int i = 0; i < names_.getCount(); ++i)
      driver_.GetProfile(componentVariable("R1.z", names_[i]), hours_, profiles.composition, "");
    if (run_.heatingUtility) readDutyProfile("R1.Q", profiles.heatingDuty);
    if (run_.coolingUtility) readDutyProfile("R1.QCool", profiles.coolingDuty);
    if (run_.condenserUtility) readDutyProfile("R1Condenser.Q", profiles.condenserDuty);
  }

  // GJ per hour to W.
  void readDutyProfile(const std::string& name, Array<double>& profile) {
    const int first = profile.getCount();
    driver_.GetProfile(name, hours_, profile, "GJ/hr");
    // Converts in two steps: 3.6 GJ/h becomes 3.6e9 J/h and then 1e6 W. Starting at `first` leaves
    // values that were already in the list unconverted.
    for (int i = first; i < profile.getCount(); ++i) profile[i] = fromUser("J/h", fromUser("GJ", profile[i]));
  }

  std::string unitTag() const {
    const IEquipmentUnit* unit = run_.vessel.getEquipmentUnit();
    return unit ? unit->getTag() : std::string();
  }

  CZendrixApp& driver_;
  DravenorRunResults& run_;
  Array<std::string> names_;
  Array<double> hours_;  // the profile times in h
  double t0_ = 0.0;
  double D_ = 0.0;
};

}  // namespace

std::string componentVariable(const std::string& stem, const std::string& componentName) {
  return stem + "(\"" + componentName + "\")";
}

void readDravenorResults(CZendrixApp& driver, DravenorRunResults& run) { ResultsReader(driver, run).read(); }

}  // namespace bw
