/*
 * Moves material between the phases of contents and converts between contents, streams and
 * charges. The phase functions cut out one phase as separate contents, set its temperature, and
 * add it to or subtract it from a target or a copy. The stream makers pass on only the Material
 * part of the contents, then set times and, where needed, name and state on the stream. The charge
 * functions share one rule for how long a charge lasts. The rest covers size distributions, stream
 * descriptions, air and activity coefficients taken from an emission path.
 */
#include "foundation/MaterialHelpers.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"

namespace bw {

namespace {

// A charge time up to this counts as none, which lets the flow rate decide the duration.
constexpr double kNone = 1e-9;
constexpr long kOxygenID = 11507;
constexpr long kNitrogenID = 11488;
// With 1 part oxygen this makes the oxygen share 1 / (1 + 3.7619) = 0.21.
constexpr double kNitrogenPerOxygen = 3.7619;

// The phases of kGatherOrder without VAPOR; a phase added to one list most likely belongs in the
// other.
constexpr PHASE kCondensedPhases[] = {LIQUID1, LIQUID2, SOLID, CELL1, CELL2};
constexpr PHASE kGatherOrder[] = {VAPOR, LIQUID1, LIQUID2, SOLID, CELL1, CELL2};

// Indexed by the `kind` of getStreamDescription, 0 to 20, so inserting or reordering a text
// changes what existing callers get.
constexpr const char* kDescriptions[] = {
    "Wash stream",          "Waste stream",          "Solvent stream",        "Condensed liquid stream",
    "Vapor stream",         "Exhaust stream",        "Spent-wash stream",     "Feed stream",
    "Input stream",         "Transfer stream",       "Distillate stream",     "Bottoms stream",
    "Mother Liquor stream", "Top layer stream",      "Bottom layer stream",   "Gas transfer stream",
    "Product loss stream",  "Evaporated stream",     "Inlet air stream",      "Displaced material stream",
    "Outlet stream"};

// The components of one phase of the source, with their moles there, put into `phase` of a
// new contents at temperature `temperature`.
Contents phaseOf(const Contents& source, PHASE from, PHASE into, double temperature) {
  Contents part;
  for (const Composition& c : source.getCompositionListInPhase(from))
    part.addComponentToPhase(into, c.getComponent(), source.getComponentMolesInPhase(from, c.getComponent()));
  part.setTemperature(temperature);
  return part;
}

Contents materialWithMoles(const Material* material, double moles) {
  // A null material starts from default contents, and the amount is set on those too.
  Contents c = material ? Contents(*material) : Contents();
  c.setMoles(moles);
  return c;
}

}  // namespace

std::string getPhaseName(PHASE phase) { return phaseNameOf(phase); }

PHASE getPhaseFromName(const std::string& name) { return phaseFromText(name); }

void addPhaseToContents(const Contents& source, Contents& target, PHASE sourcePhase, PHASE targetPhase) {
  // An empty source phase leaves the target wholly untouched, its temperature included.
  if (source.getCompositionListInPhase(sourcePhase).isEmpty()) return;
  Contents part = phaseOf(source, sourcePhase, targetPhase, source.getTemperature());
  // phaseOf carries components and moles only, so the sizes are copied separately, and only when
  // the phase stays the same. They go onto the part before it is merged.
  if (sourcePhase == targetPhase)
    part.setPhaseSizeDistribution(targetPhase, source.getPhaseSizeDistribution(sourcePhase));
  target += part;
}

void replacePhaseContents(const Contents& source, Contents& target, PHASE sourcePhase, PHASE targetPhase) {
  // Both ways out below must switch the heat balance on again.
  target.disableHeatBalance();
  // An empty source phase does not clear the target's phase: the target keeps what it has there.
  if (source.getCompositionListInPhase(sourcePhase).isEmpty()) {
    target.enableHeatBalance();
    return;
  }
  // Both parts at the target's temperature: the exchange leaves it unchanged even when the
  // target's phase was all it held.
  const double temperature = target.getTemperature();
  // Both parts are cut before the target changes, so neither is computed from a half-exchanged
  // state.
  Contents add = phaseOf(source, sourcePhase, targetPhase, temperature);
  Contents remove = phaseOf(target, targetPhase, targetPhase, temperature);
  add.disableHeatBalance();
  remove.disableHeatBalance();
  target -= remove;
  target += add;
  target.enableHeatBalance();
  if (sourcePhase == targetPhase)
    target.setPhaseSizeDistribution(targetPhase, source.getPhaseSizeDistribution(sourcePhase));
}

Contents movePhase(const Contents& source, PHASE fromPhase, PHASE toPhase) {
  Contents result(source);
  const double temperature = source.getTemperature();
  // Added in the new phase before being taken from the old one, so contents holding only this
  // phase are never empty in between: 3 mol of LIQUID1 become 6 mol in two phases, then 3 mol in
  // the new one.
  result += phaseOf(source, fromPhase, toPhase, temperature);
  result -= phaseOf(source, fromPhase, fromPhase, temperature);
  return result;
}

// Takes its source by value, so the caller's contents stay as they are while the phase is
// subtracted from the copy.
Contents removePhase(Contents source, PHASE phase) {
  source -= phaseOf(source, phase, phase, source.getTemperature());
  return source;
}

Contents removeVaporPhase(const Contents& source) {
  Contents result(source);
  Contents vapour = phaseOf(source, VAPOR, VAPOR, source.getTemperature());
  // Unlike in removePhase, the part taken away also gets the source's pressure.
  vapour.setPressure(source.getPressure());
  result -= vapour;
  // The measured values are put back after the subtraction; a zero counts as not measured and is
  // not written.
  if (source.getMeasuredDensity() != 0.0) result.setMeasuredDensity(source.getMeasuredDensity());
  if (source.getMeasuredHeatCapacity() != 0.0) result.setMeasuredHeatCapacity(source.getMeasuredHeatCapacity());
  if (source.getMeasuredViscosity() != 0.0) result.setMeasuredViscosity(source.getMeasuredViscosity());
  return result;
}

// Only components and moles go over; temperature, pressure, name and size distributions are those
// of new contents. A component with 2 mol in LIQUID1 and 1 mol in SOLID is added to the target
// phase twice, as 2 and then 1.
Contents gatherPhasesIntoOne(const Contents& source, PHASE target) {
  Contents result;
  for (PHASE p : kGatherOrder)
    for (const Composition& c : source.getCompositionListInPhase(p)) {
      const double moles = source.getComponentMolesInPhase(p, c.getComponent());
      if (moles > 0.0) result.addComponentToPhase(target, c.getComponent(), moles);
    }
  return result;
}

Contents moveSolidsToSolidPhase(const Contents& source) {
  const Array<Composition> liquid1 = source.getCompositionListInPhase(LIQUID1);
  const Array<Composition> liquid2 = source.getCompositionListInPhase(LIQUID2);
  // Without a liquid phase there is nothing to move, so the source comes back unchanged.
  if (liquid1.isEmpty() && liquid2.isEmpty()) return source;
  // Both parts at the source's temperature, so moving solids changes no temperature.
  Contents toSolid, fromLiquid;
  for (const Array<Composition>* list : {&liquid1, &liquid2}) {
    // The list's address tells which liquid it came from, so the moles are read from and removed
    // from that same phase.
    const PHASE liquid = list == &liquid1 ? LIQUID1 : LIQUID2;
    for (const Composition& c : *list) {
      // What counts is the phase named by the component itself, not the phase it is found in.
      if (!equalsIgnoreCase(c.getComponent().getPhase(), "SOLID")) continue;
      const double moles = source.getComponentMolesInPhase(liquid, c.getComponent());
      toSolid.addComponentToPhase(SOLID, c.getComponent(), moles);
      fromLiquid.addComponentToPhase(liquid, c.getComponent(), moles);
    }
  }
  toSolid.setTemperature(source.getTemperature());
  fromLiquid.setTemperature(source.getTemperature());
  return source - fromLiquid + toSolid;
}

Stream createStreamFromContents(const Contents& contents) {
  // The cast copies only the Material part, and the contents' time becomes the start time.
  Stream stream(static_cast<const Material&>(contents));
  stream.setStartTime(contents.getTime());
  return stream;
}

namespace {

// A stream is named as the contents it comes from; from unnamed contents, for the one
// component it carries (none for a mixture).
std::string nameOfCarried(const Contents& contents, const Contents& carried) {
  if (!contents.getName().empty()) return contents.getName();
  std::string name;
  for (const PureComponent& component : carried.getPureComponentList()) {
    // Written as a negated comparison so that a NaN amount is skipped along with zero and negative
    // ones.
    if (!(carried.getComponentMoles(component) > 0.0)) continue;
    if (!name.empty()) return std::string();
    name = component.getCommonName();
  }
  return name;
}

}  // namespace

Stream createStreamWithoutVapor(const Contents& contents) {
  // The condensed phases are gathered in new contents, which know nothing of the source's name,
  // measured values, pressure or time; that is why these are set on the stream one by one below.
  Contents condensed;
  for (PHASE p : kCondensedPhases) addPhaseToContents(contents, condensed, p, p);
  Stream stream(static_cast<const Material&>(condensed));
  setNormalizedPhaseSizeDistribution(stream, SOLID, contents.getPhaseSizeDistribution(SOLID));
  stream.setName(nameOfCarried(contents, condensed));
  stream.setMeasuredDensity(contents.getMeasuredDensity());
  stream.setMeasuredHeatCapacity(contents.getMeasuredHeatCapacity());
  stream.setMeasuredViscosity(contents.getMeasuredViscosity());
  stream.setTemperature(contents.getTemperature());
  stream.setPressure(contents.getPressure());
  stream.setStartTime(contents.getTime());
  return stream;
}

Stream createStreamWithoutVaporOverDuration(const Contents& contents, double duration) {
  Stream stream = createStreamWithoutVapor(contents);
  // The end time is set for any duration, but the flow rate only for a positive one below
  // kNotGiven: 10 mol outside the vapour over a duration of 2 gives a rate of 5.
  stream.setEndTime(contents.getTime() + duration);
  // The stream carries what it holds: the vapour stays behind.
  if (duration > 0.0 && duration < kNotGiven) stream.setMoleFlowRate(contents.getNonVaporMoles() / duration);
  return stream;
}

Stream createVaporStream(const Contents& contents) {
  Contents vapour;
  // Without vapour this adds nothing, and the stream still gets its temperature, name and start
  // time.
  addPhaseToContents(contents, vapour, VAPOR, VAPOR);
  Stream stream(static_cast<const Material&>(vapour));
  stream.setTemperature(contents.getTemperature());
  stream.setName(contents.getName());
  stream.setStartTime(contents.getTime());
  return stream;
}

Stream createPhaseStream(const Contents& contents, PHASE phase) {
  Contents part;
  replacePhaseContents(contents, part, phase, phase);
  Stream stream(static_cast<const Material&>(part));
  // Counts the components of the whole contents and not of the chosen phase, so a phase holding
  // one component of a mixture gives no name here.
  const Array<PureComponent> components = contents.getPureComponentList();
  if (components.getCount() == 1) stream.setName(components[0].getCommonName());
  return stream;
}

Contents createContentsFromStream(const Stream& stream) {
  Contents contents(static_cast<const Material&>(stream));
  // The amount is the stream's total moles and the time is its start, the reverse of
  // createStreamFromContents.
  contents.setMoles(stream.getTotalMoles());
  contents.setTime(stream.getStartTime());
  return contents;
}

// A charge time above 1e-9 and below kNotGiven wins over the flow rate. With a time of 0, an
// amount of 100 at a flow rate of 20 lasts 5. A time of kNotGiven or more gives 0 even when there
// is a flow rate.
double getChargeDuration(const IChargeSpec& charge) {
  const double time = charge.getChargeTime();
  if (time > kNone && time < kNotGiven) return time;
  const double flowRate = charge.getFlowRate();
  if (time <= kNone && flowRate > 0.0 && flowRate < kNotGiven) {
    const double duration = charge.getAmount() / flowRate;
    // A tiny flow rate can push the quotient to infinity or past kNotGiven; such a duration
    // becomes 0.
    return std::isfinite(duration) && std::fabs(duration) < kNotGiven ? duration : 0.0;
  }
  return 0.0;
}

Stream createChargeStream(const IChargeSpec& charge) {
  const Material* material = charge.getMaterial();
  Stream stream = material ? Stream(*material) : Stream();
  const double duration = getChargeDuration(charge);
  stream.setStartTime(0.0);
  stream.setEndTime(duration);
  // An instant charge gets no flow rate, which also avoids dividing by zero.
  if (duration > 1e-10) stream.setMoleFlowRate(charge.getAmount() / duration);
  // A null unit gives an empty list, because the list's constructor drops nulls.
  stream.setFromUnits(EquipmentUnitList(charge.getFirstUnit100019()));
  return stream;
}

Contents createContentsFromCharge(const IChargeSpec& charge) {
  Contents contents = materialWithMoles(charge.getMaterial(), charge.getAmount());
  contents.setEquipmentUnit(charge.getFirstUnit100019());
  return contents;
}

Contents addChargeToContents(const IChargeSpec& charge, const Contents& contents) {
  // A zero amount also leaves the time alone, even when the charge has a duration.
  if (charge.getAmount() == 0.0) return contents;
  Contents result = contents + materialWithMoles(charge.getMaterial(), charge.getAmount());
  // Time moves on by the charge's duration: contents at 10 with a charge lasting 5 end at 15.
  result.setTime(contents.getTime() + getChargeDuration(charge));
  return result;
}

// Entries 2i and 2i + 1 form a pair: the unit is read from the first and the time from the second.
// Pairs of units A, B, A with times 3, 5, 7 leave A's pair of 7, then B's of 5, in the order the
// units first appear.
void keepLatestPairPerUnit(Array<Contents>& states) {
  const int pairs = states.getCount() / 2;
  std::vector<const IEquipmentUnit*> seen;
  Array<Contents> kept;
  for (int i = 0; i < pairs; ++i) {
    const IEquipmentUnit* unit = states[2 * i].getEquipmentUnit();
    if (std::find(seen.begin(), seen.end(), unit) != seen.end()) continue;
    int best = i;
    // The strict comparison keeps the earlier pair when times are equal.
    for (int j = i + 1; j < pairs; ++j)
      if (states[2 * j].getEquipmentUnit() == unit && states[2 * j + 1].getTime() > states[2 * best + 1].getTime())
        best = j;
    kept.add(states[2 * best]);
    kept.add(states[2 * best + 1]);
    seen.push_back(unit);
  }
  // A last entry without a partner is kept at the end, whatever its unit.
  if (states.getCount() % 2 == 1) kept.add(states[states.getCount() - 1]);
  states = kept;
}

std::string getStreamDescription(const IEquipmentUnit* from, const IEquipmentUnit* to, int kind) {
  // Kind 7 between units tagged R1 and T2 reads "Feed stream from R1 to T2."; a kind out of range
  // reads "Stream", and a null unit drops its part.
  std::string text = kind >= 0 && kind < static_cast<int>(std::size(kDescriptions)) ? kDescriptions[kind] : "Stream";
  if (from) text += " from " + from->getTag();
  if (to) text += " to " + to->getTag();
  return text + ".";
}

Material createAir() {
  Material air;
  air.setName("Air");
  air.addPureComponentToPhaseInMaterial(VAPOR, PureComponent(kOxygenID), 1.0);
  air.addPureComponentToPhaseInMaterial(VAPOR, PureComponent(kNitrogenID), kNitrogenPerOxygen);
  return air;
}

void setNormalizedPhaseSizeDistribution(Material& material, PHASE phase, const Array<SizeDistributionElement>& sizes) {
  material.setPhaseSizeDistribution(phase, sizes);
  // Works on the distribution just set, so it has to come second.
  material.normalizePhaseSizeDistribution(phase);
}

double getMedianParticleSize(const Array<SizeDistributionElement>& sizes) {
  double sum = 0.0;
  for (const SizeDistributionElement& e : sizes) {
    const double before = sum;
    sum += e.fraction;
    if (sum >= 0.5) return sum > before ? e.lower + (e.upper - e.lower) * (0.5 - before) / (sum - before) : e.lower;
  }
  return 0.0;
}

namespace {

void applyPathValues(Material& material, const IEmissionControlPath& path, int map) {
  for (const PureComponent& component : path.getComponents()) {
    const double value = path.getComponentValue(map, component);
    // Exactly 1e35 marks a component without a value, whose coefficient in the material then stays
    // as it was. Only LIQUID1 is written.
    if (value != 1e35) material.setActivityCoefficient(LIQUID1, component, value);
  }
}

}  // namespace

void applyPathActivityCoefficients(Material& material, const IEmissionControlPath& path) {
  applyPathValues(material, path, 0);
}

void applyPathActivityCoefficients2(Material& material, const IEmissionControlPath& path) {
  applyPathValues(material, path, 1);
}

// With these defaults a path that overrides neither method leaves the material unchanged: it lists
// no components, and 1e35 means no value.
Array<PureComponent> IEmissionControlPath::getComponents() const { return {}; }

double IEmissionControlPath::getComponentValue(int, const PureComponent&) const { return 1e35; }

}  // namespace bw
