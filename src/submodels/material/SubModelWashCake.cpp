/*
 * Washes a filter cake and records the solvent and spent wash streams together with the states of
 * the vessels involved. The run first settles wash type, count and moisture, then the solvent of
 * one wash, then the time per wash, each step using the ones before. It then takes one of two
 * routes: all washes lumped into a single pass, or a loop in which the spent wash returns to the
 * solvent vessel and feeds the next wash. Both routes share the same wash step, which changes the
 * cake in place and returns the spent wash. The position of entries in the list of contents states
 * matters, with the cake before washing in slot 0.
 */
#include "submodels/material/SubModelWashCake.h"

#include <cmath>

#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "submodels/material/CakeWashing.h"
#include "submodels/material/FilterDryerStages.h"

namespace bw {

namespace {

// These three are keys for getDefault; the units describe the values looked up, not the numbers
// here.
constexpr long kWashFlowDefault = 257;  // m3/s
constexpr long kMoistureDefault = 258;  // percent
constexpr long kWashesDefault = 259;

constexpr long kMessageNoCake = 10000002;
constexpr long kMessageDefaultMoisture = 10000154;
constexpr long kMessageDefaultWashes = 10000158;
constexpr long kMessageTooLittleSolvent = 10000315;
constexpr long kMessageNoSolvent = 10000316;
constexpr long kMessageVolumeWithMeasuredDensity = 10000545;
constexpr long kMessageCountOutOfRange = 10000930;

// Used both when the type is set and when the run starts, so that the two agree on what counts as
// given.
bool isAcceptedWashType(const std::string& type) {
  return textoptions::washTypes().is(type, "Displacement") || textoptions::washTypes().is(type, "Slurry");
}

}  // namespace

void SubModelWashCake::setSpentWashStreamFields(long categoryID, const std::string& userLabel,
                                                const std::string& companyCode) {
  spentCategoryID_ = categoryID == kMissingId ? 0 : categoryID;
  spentUserLabel_ = userLabel;
  spentCompanyCode_ = companyCode;
}

void SubModelWashCake::setWashType(const std::string& type) {
  if (isAcceptedWashType(type)) washType_ = type;
}

// Zero and negative numbers leave the stored value alone; its initial 0 tells the run to use the
// default. The negated test lets NaN through, as every comparison with NaN is false.
void SubModelWashCake::setNumberOfWashes(double washes) {
  // Kept also when not finite, so that the run names it.
  if (washes != kNotGiven && !(washes <= 0.0)) numberOfWashes_ = washes;
}

// NaN fails the first test and is not kept. A value such as 120 is kept here and replaced by the
// default in reportMoisture.
void SubModelWashCake::setMoistureAfterWashing(double percent) {
  if (percent >= 0.0 && percent != kNotGiven) moistureAfterWashing_ = percent;
}

void SubModelWashCake::setComponentDissolution(const Array<PureComponent>& components, const Array<double>& percents) {
  dissolution_.setComponents(components, percents);
}

void SubModelWashCake::setSolidsDissolvedPercent(double percent) { dissolution_.setPercentSolids(percent); }

int SubModelWashCake::runCalculation() {
  if (contentsStates_.isEmpty()) {
    addMessage(kMessageNoCake);
    return 0;
  }
  reportWashType();
  if (!reportNumberOfWashes()) {
    const Contents cake = contentsStates_[0];
    // The after state is added even though nothing is washed, so the cake still has a pair of
    // states.
    contentsStates_.add(cake);
    duration_ = 0.0;
    return 1;
  }
  reportMoisture();

  const IEquipmentUnit* sourceUnit = washCharge_.getSourceContents().getEquipmentUnit();
  // A molecular weight other than 0 is the sign that the charge names a material instead of a
  // source vessel.
  materialSolvent_ = washCharge_.getMaterialMolecularWeight() != 0.0 ? 1 : 0;
  // Recirculation is recognised by both contents pointing at the same unit object. The null test
  // keeps two absent units from counting as the same vessel.
  recirculation_ = !materialSolvent_ && sourceUnit && sourceUnit == receiverContents_.getEquipmentUnit() ? 1 : 0;
  // Must come before computeTiming, which reads the moles, density and unit of the solvent set
  // here.
  prepareSolvent();
  computeTiming();
  timePerWash_ = washCharge_.getChargeTime();
  duration_ = washesMade() * timePerWash_;

  // Read only after prepareSolvent, which turns the charge's amount into kmol.
  const double amount = washCharge_.getAmount();
  const Contents vessel = washCharge_.getSourceContents();
  const Contents* source = materialSolvent_ ? nullptr : &vessel;
  // When this returns true none of the wash routes below runs, and the duration is reset to 0.
  if (washNothingOverNoTime(*this, washesMade(), timePerWash_, solvent_, source, receiverContents_, 0.0)) {
    duration_ = 0.0;
  } else if (materialSolvent_) {
    // One pass carries the solvent of all washes at once: 2 kmol per wash and 2.5 washes make 5
    // kmol.
    solvent_.setMoles(amount * numberOfWashes_);
    washInOnePass();
  } else if (recirculation_) {
    // Here the solvent becomes the whole vessel, not one wash; washWashByWash takes its portions
    // from it.
    solvent_ = washCharge_.getSourceContents();
    washWashByWash();
  } else {
    drawVesselSolvent(solvent_, washCharge_, numberOfWashes_, *this);
    washInOnePass();
  }

  // The remaining states are added only for a filter dryer. They come after the washing because
  // washWashByWash writes to fixed slots of the list.
  if (!isFilterDryerUnit(contentsStates_[0].getEquipmentUnit())) return 0;
  const double start = contentsStates_[0].getTime();
  const double end = start + duration_;
  // Each vessel added here keeps its contents and gets one state at the start and one at the end
  // of the washing.
  if (solvent_.getEquipmentUnit()) addUnchangedPair(contentsStates_, solvent_, start, end);
  if (washCharge_.getContentsUnit100078())
    addUnchangedPair(contentsStates_, washCharge_.getContents100078(), start, end);
  if (specifiedContents_.getEquipmentUnit()) addUnchangedPair(contentsStates_, specifiedContents_, start, end);
  return 0;
}

// The type is still unset if none was given or the setter turned it down, and the row then reports
// the default.
void SubModelWashCake::reportWashType() {
  const bool given = isAcceptedWashType(washType_);
  if (!given) washType_ = "Displacement";
  addResultRow("The Wash Type is " + washType_, given ? "Defined" : "Default", kNotGiven, "");
}

// With 2.5 washes of 60 s, a single pass takes 150 s, while recirculation makes 3 washes and takes
// 180 s.
double SubModelWashCake::washesMade() const {
  // Recirculating, a fractional number of washes makes one more wash.
  return recirculation_ ? std::ceil(numberOfWashes_) : numberOfWashes_;
}

bool SubModelWashCake::reportNumberOfWashes() {
  // A stored 0 means that no number was accepted, since the setter refuses 0 itself.
  const bool given = numberOfWashes_ != 0.0;
  if (!given) {
    addDefaultMessage({0, {100045}}, kMessageDefaultWashes);
    // Rounded as a double: a default out of any integer's range is refused below.
    numberOfWashes_ = std::round(getDefault(kWashesDefault));
  }
  // Given and default numbers are both checked, and only the default has been rounded, so a given
  // 2.5 stays 2.5. The bound also keeps the later cast to int in washWashByWash within range.
  if (!isBoundedCount(numberOfWashes_)) {
    addMessage(kMessageCountOutOfRange, "number of washes", formatGeneral(numberOfWashes_));
    return false;
  }
  addResultRow("Number of Washes", given ? "Defined" : "Default", numberOfWashes_, "");
  return true;
}

void SubModelWashCake::reportMoisture() {
  // The initial 1e35 and anything above 100 fail this test and fall through to the default.
  if (moistureAfterWashing_ >= 0.0 && moistureAfterWashing_ <= 100.0) {
    addResultRow("Moisture Contents after Washing Cake", "Defined", moistureAfterWashing_, "Percent");
    return;
  }
  moistureAfterWashing_ = getDefault(kMoistureDefault);
  addDefaultMessage({200158, {100048}}, kMessageDefaultMoisture);
  addResultRow("Moisture Contents after Washing Cake", "Default", moistureAfterWashing_, "Percent");
}

void SubModelWashCake::prepareSolvent() {
  solvent_ = solventOfOneWash(washCharge_, materialSolvent_ != 0);
  // Only reported: the run goes on with an empty solvent. The negated comparison also catches NaN.
  if (!materialSolvent_ && !(solvent_.getMoles() > 0.0))
    addMessage(kMessageNoSolvent, tagOf(solvent_.getEquipmentUnit()));
}

void SubModelWashCake::computeTiming() {
  // Has to be evaluated before timeWashCharge, which stores a time and a flow rate in the charge;
  // afterwards it could no longer be told that only a flow rate was given.
  const bool flowAlone = washCharge_.getFlowRate() != kNotGiven && washCharge_.getFlowRate() > 0.0 &&
                         (washCharge_.getChargeTime() == 0.0 || washCharge_.getChargeTime() == kNotGiven);
  // For a vessel the amount is what solventOfOneWash produced; for a material it is the charge's
  // own amount.
  const double amount = materialSolvent_ ? washCharge_.getAmount() : solvent_.getMoles();
  const std::string solventTag = tagOf(solvent_.getEquipmentUnit());
  const bool measured = solvent_.getMeasuredDensity() != 0.0;
  timeWashCharge(washCharge_, amount, solvent_, getDefault(kWashFlowDefault), *this);
  if (flowAlone && !materialSolvent_ && getUnitBasis(washCharge_.getFlowRateUnit()) == kUnitBasisVolume && measured)
    addMessage(kMessageVolumeWithMeasuredDensity, solventTag, "cake wash time");
  // This test reads the charge time after timing, so a wash that takes no time gives no message
  // about the amount.
  if (measured && getUnitBasis(washCharge_.getSpecifiedAmountUnit()) == kUnitBasisVolume &&
      washCharge_.getChargeTime() != 0.0)
    addMessage(kMessageVolumeWithMeasuredDensity, solventTag, "cake wash solvent amount");
}

void SubModelWashCake::washInOnePass() {
  const Contents before = contentsStates_[0];
  const double start = before.getTime();
  const double end = start + duration_;
  Contents cake = before;
  // Dissolving comes first because it lowers the mass of solids, and the liquid the washed cake
  // may keep is set by that mass.
  if (dissolution_.on) dissolveCakeSolids(cake, dissolution_, operation_, *this);
  // The cake is passed by reference and is the washed cake from here on; the copy in `before`
  // still names the original.
  const Contents spent = wash(cake, solvent_);
  if (solvent_.getMoles() > 0.0) streams_.add(makeSolventStream(solvent_, start, end, true));
  if (spent.getMoles() > 0.0) streams_.add(makeSpentWashStream(spent, start, end, true));

  cake.addTime(duration_);
  contentsStates_.add(cake);
  // A fresh solvent has no vessel to draw down, so no source states are added for it.
  if (!materialSolvent_) {
    // The source is put on the cake's clock, so that its pair spans the same time as the washing.
    const Contents source = contentsAtTime(washCharge_.getSourceContents(), start);
    Contents drawn = source - solvent_;
    drawn.addTime(duration_);
    contentsStates_.add(source);
    contentsStates_.add(drawn);
  }
  if (receiverContents_.getEquipmentUnit()) {
    Contents receiver = receiverContents_;
    // Other units leave the receiver on its own clock, and its after state is then its own time
    // plus the duration.
    if (isFilterDryerUnit(before.getEquipmentUnit())) receiver.setTime(start);
    Contents filled = receiver + spent;
    filled.addTime(duration_);
    contentsStates_.add(receiver);
    contentsStates_.add(filled);
  }
}

// Relies on the list holding only the cake on entry. The three additions below lay out slot 1 for
// the cake after, slot 2 for the vessel before and slot 3 for the vessel after; slots 1 and 3 are
// placeholders until the loop is done.
void SubModelWashCake::washWashByWash() {
  Contents cake = contentsStates_[0];
  const double start = cake.getTime();
  Contents vessel = solvent_;
  if (isFilterDryerUnit(cake.getEquipmentUnit())) vessel.setTime(start);
  contentsStates_.add(cake);
  contentsStates_.add(vessel);
  contentsStates_.add(vessel);

  const double perWash = washCharge_.getAmount();
  // Checked once, against the vessel before the first wash. The small margin keeps rounding from
  // raising the message, and the washes go on with what there is.
  if (perWash > removeVaporPhase(vessel).getMoles() + 1e-9)
    addMessage(kMessageTooLittleSolvent, tagOf(vessel.getEquipmentUnit()));
  // washesMade has already rounded up here, so the cast drops no fraction.
  const int count = static_cast<int>(washesMade());
  for (int i = 0; i < count; ++i) {
    if (dissolution_.on) dissolveCakeSolids(cake, dissolution_, operation_, *this);
    Contents portion = removeVaporPhase(vessel);
    // A portion is the smaller of the wanted amount and the condensed contents; the vapour stays
    // in the vessel.
    if (portion.getMoles() > perWash) portion.setMoles(perWash);
    const Contents spent = wash(cake, portion);
    // Computed from the index instead of by adding up: with a start of 100 s and 60 s per wash,
    // the third wash (i = 2) runs from 220 to 280 s.
    const double washStart = start + i * timePerWash_;
    const double washEnd = washStart + timePerWash_;
    if (portion.getMoles() > 0.0) streams_.add(makeSolventStream(portion, washStart, washEnd, false));
    if (spent.getMoles() > 0.0) streams_.add(makeSpentWashStream(spent, washStart, washEnd, false));
    // The portion leaves and the spent wash comes back before the next round, so each later wash
    // uses solvent that already carries what earlier ones washed out.
    vessel -= portion;
    vessel += spent;
    cake.addTime(timePerWash_);
    vessel.addTime(timePerWash_);
  }
  contentsStates_[1] = cake;
  contentsStates_[3] = vessel;
}

// For example, 80 kg of solids at 20 percent moisture may keep 20 x 80 / (100 - 20) = 20 kg of
// liquid. Both routines change the cake in place.
Contents SubModelWashCake::wash(Contents& cake, const Contents& solvent) {
  return textoptions::washTypes().is(washType_, "Slurry") ? reslurryCake(cake, solvent, moistureAfterWashing_, *this)
                                               : displaceCakeLiquid(cake, solvent, moistureAfterWashing_, *this);
}

Stream SubModelWashCake::makeSolventStream(const Contents& solvent, double start, double end, bool labelled) {
  const IEquipmentUnit* filter = contentsStates_[0].getEquipmentUnit();
  IEquipmentUnit* from = solvent.getEquipmentUnit();
  // Only the material part of the contents goes into the stream, so the units are set separately
  // below. The member keeps the latest stream, and the caller gets a copy.
  solventStream_ = std::make_unique<Stream>(static_cast<const Material&>(solvent));
  Stream& stream = *solventStream_;
  stream.setFromUnits(EquipmentUnitList(from));
  stream.setToUnits(EquipmentUnitList(contentsStates_[0].getEquipmentUnit()));
  stream.setStartTime(start);
  stream.setEndTime(end);
  stream.setMoleFlowRate(flowOverTime(solvent.getMoles(), end - start));
  // The source unit may be null, and its tag is then left out of the text.
  stream.setDescription("Solvent stream " + (from ? "from " + from->getTag() : std::string()) + " to " +
                        tagOf(filter) + ".");
  if (labelled) {
    stream.setSpecifiedUnits(EquipmentUnitList(washCharge_.getContentsUnit100078()));
    stream.setStreamCategoryID(static_cast<int>(washCharge_.getStreamField100092()));
    stream.setCompanyCode(washCharge_.getStreamField100091());
    stream.setUserLabel(washCharge_.getStreamLabel());
  }
  return stream;
}

Stream SubModelWashCake::makeSpentWashStream(const Contents& spent, double start, double end, bool specified) {
  IEquipmentUnit* filter = contentsStates_[0].getEquipmentUnit();
  IEquipmentUnit* receiver = receiverContents_.getEquipmentUnit();
  spentWashStream_ = std::make_unique<Stream>(static_cast<const Material&>(spent));
  Stream& stream = *spentWashStream_;
  stream.setFromUnits(EquipmentUnitList(filter));
  stream.setToUnits(EquipmentUnitList(receiver));
  // Only the specified unit depends on the flag; category, label and company code are set on
  // recirculating washes too.
  if (specified) stream.setSpecifiedUnits(EquipmentUnitList(specifiedContents_.getEquipmentUnit()));
  stream.setStartTime(start);
  stream.setEndTime(end);
  stream.setMoleFlowRate(flowOverTime(spent.getMoles(), end - start));
  stream.setDescription(getStreamDescription(filter, receiver, 6));
  stream.setStreamCategoryID(static_cast<int>(spentCategoryID_));
  stream.setUserLabel(spentUserLabel_);
  stream.setCompanyCode(spentCompanyCode_);
  return stream;
}

}  // namespace bw
