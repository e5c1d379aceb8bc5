/*
 * Calculates one cake wash from the cake's contents, the solvent charge and the optional receiver
 * of the spent wash. The run settles the number of washes first, then where the solvent comes
 * from, its amount and its timing, because each step uses the one before. After that the cake is
 * washed either with solvent from outside the receiver, handled as one total, or wash by wash with
 * liquid from the receiver itself. Both ways leave their results in the streams and in
 * contentsStates_, whose order is fixed: the cake before and after, then the pairs for the vessels
 * involved.
 */
#include "operations/separation/BatchWashCakeModel.h"

#include <cmath>

#include "database/OperationComponentSpec.h"
#include "database/TextOptions.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/TransferSpec.h"
#include "submodels/material/FilterDryerStages.h"

namespace bw {

namespace {

// Keys for getDefault, not the values themselves; a unit beside one is that of the value looked
// up.
constexpr long kMoistureDefault = 38;  // percent
constexpr long kWashFlowDefault = 39;  // m3/s
constexpr long kWashesDefault = 40;

constexpr long kMessageDefaultMoisture = 10000154;
constexpr long kMessageDefaultWashes = 10000158;
constexpr long kMessageTooLittleSolvent = 10000315;
constexpr long kMessageNoSolvent = 10000316;
constexpr long kMessageAbsentComponent = 10000550;
constexpr long kMessageCountOutOfRange = 10000930;

bool isAcceptedWashType(const std::string& type) {
  return textoptions::washTypes().is(type, "Displacement") || textoptions::washTypes().is(type, "Slurry");
}

// Any other text, also the empty one used for a row without a phase, counts as vapour.
PHASE compositionPhaseOf(const std::string& text) {
  if (equalsIgnoreCase(text, "LIQUID1") || equalsIgnoreCase(text, "LIQUID")) return LIQUID1;
  if (equalsIgnoreCase(text, "LIQUID2")) return LIQUID2;
  if (equalsIgnoreCase(text, "SOLID")) return SOLID;
  return VAPOR;
}

const char* phaseWordOf(PHASE phase) {
  if (phase == LIQUID1 || phase == LIQUID2) return "Liquid";
  return phase == SOLID ? "Solid" : "Gas";
}

}  // namespace

// The cake must be the first state added: the run reads it back as contentsStates_[0] for its
// contents, start time and unit.
BatchWashCakeModel::BatchWashCakeModel(const Contents& vesselContents) {
  setContents(vesselContents);
  contentsStates_.add(vesselContents);
}

BatchWashCakeModel::~BatchWashCakeModel() = default;

void BatchWashCakeModel::setNumberOfWashes(double washes) {
  // Kept also when not finite or too large, so that the run names it.
  if (!(washes > 0.0) || washes == kNotGiven) return;
  washesGiven_ = washes;
}

// A percent outside the range leaves the 1e35 marker in place, and reportMoisture then takes the
// default.
void BatchWashCakeModel::setMoistureAfterWashing(double percent) {
  if (percent >= 0.0 && percent < 100.0) moistureAfterWashing_ = percent;
}

// Builds three lists of equal length, one entry per component, so that splitByComposition can use
// one index for all of them even when the record's phase or percent list is shorter.
void BatchWashCakeModel::setCakeComposition(const OperationComponentSpec& record) {
  compositionGiven_ = true;
  compositionComponents_ = record.getComponents();
  const Array<std::string>& phases = record.getTextList100050();
  const Array<double>& percents = record.getValueList100047();
  const bool staysInCake = equalsIgnoreCase(record.getText100043(), "WashedCakeComposition");
  compositionPhases_.removeAll();
  compositionPercents_.removeAll();
  for (int i = 0; i < compositionComponents_.getCount(); ++i) {
    compositionPhases_.add(compositionPhaseOf(i < phases.getCount() ? phases[i] : std::string()));
    double percent = i < percents.getCount() ? percents[i] : kNotGiven;
    // Turns what stays into what leaves: 97 percent kept gives 3 percent to the spent wash. A
    // missing percent keeps its marker.
    if (staysInCake && percent != kNotGiven) percent = 100.0 - percent;
    compositionPercents_.add(percent);
  }
}

void BatchWashCakeModel::setWashType(const std::string& type) {
  if (isAcceptedWashType(type)) washType_ = type;
}

void BatchWashCakeModel::setExtraWashTime(double time) {
  if (time >= 0.0 && time != kNotGiven) extraWashTime_ = time;
}

void BatchWashCakeModel::setDissolutionComponents(const Array<PureComponent>& components,
                                                  const Array<double>& percents) {
  dissolution_.setComponents(components, percents);
}

void BatchWashCakeModel::setPercentSolidsDissolved(double percent) { dissolution_.setPercentSolids(percent); }

int BatchWashCakeModel::runCalculation() {
  if (!reportNumberOfWashes()) {
    // Copied first, so that add is not handed a reference into the array it grows. The run still
    // ends with a state before and one after.
    const Contents cake = contentsStates_[0];
    contentsStates_.add(cake);
    duration_ = 0.0;
    return 1;
  }
  // A composition decides the split alone, so neither wash type nor moisture is reported or given
  // a default.
  if (!compositionGiven_) {
    reportWashType();
    reportMoisture();
  }
  // Has to precede selectSolventSource, which compares the solvent's unit with the receiver's.
  if (spentWashTransfer_) receiverContents_ = spentWashTransfer_->getFirstContents();
  selectSolventSource();
  computeSolvent();
  resolveChargeTiming();
  const double solventTime = washCharge_.getChargeTime();
  // With 600 s of charging, 60 s extra and 3 washes, one wash takes 660 s and the whole operation
  // 1980 s.
  timePerWash_ = solventTime + extraWashTime_;
  duration_ = numberOfWashes_ * timePerWash_;

  const Contents vessel = washCharge_.getSourceContents();
  const Contents* source = chargedMaterial_ ? nullptr : &vessel;
  // The negated test also catches an infinite or NaN duration. Only the extra time is left then, 3
  // x 60 = 180 s in the example above.
  if (!(duration_ < kNotGiven)) duration_ = numberOfWashes_ * extraWashTime_;
  // Washes over no time wash nothing; the extra wash time still passes.
  if (!washNothingOverNoTime(*this, numberOfWashes_, solventTime, solvent_, source, receiverContents_, duration_))
    wash();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

bool BatchWashCakeModel::reportNumberOfWashes() {
  const bool given = washesGiven_ > 0.0;
  const double washes = given ? washesGiven_ : std::round(getDefault(kWashesDefault));
  if (!given) addDefaultMessage({200050, {100045}}, kMessageDefaultWashes);
  // Checked before the cast below, since converting a double beyond the range of int is undefined.
  if (!isBoundedCount(washes)) {
    addMessage(kMessageCountOutOfRange, "number of washes", formatGeneral(washes));
    return false;
  }
  numberOfWashes_ = washes > 0.0 ? static_cast<int>(washes) : 0;
  addResultRow("Number of Washes", given ? "Defined" : "Default", numberOfWashes_, "");
  return true;
}

void BatchWashCakeModel::reportWashType() {
  const bool given = isAcceptedWashType(washType_);
  if (!given) washType_ = "Displacement";
  addResultRow("The Wash Type is " + washType_, given ? "Defined" : "Default", kNotGiven, "");
}

void BatchWashCakeModel::reportMoisture() {
  const bool given = moistureAfterWashing_ != kNotGiven;
  if (!given) {
    addDefaultMessage({200158, {100048}}, kMessageDefaultMoisture);
    moistureAfterWashing_ = getDefault(kMoistureDefault);
  }
  addResultRow("Moisture Contents", given ? "Defined" : "Default", moistureAfterWashing_, "Percent");
}

// A molecular weight other than 0 marks a charged material; otherwise the solvent is drawn from a
// vessel. The test for a non-null source keeps two absent units from comparing equal and passing
// for the receiver.
void BatchWashCakeModel::selectSolventSource() {
  chargedMaterial_ = washCharge_.getMaterialMolecularWeight() != 0.0;
  const IEquipmentUnit* source = washCharge_.getSourceContents().getEquipmentUnit();
  fromReceiver_ = !chargedMaterial_ && source && source == receiverContents_.getEquipmentUnit();
}

// Finds the solvent of a single wash; wash() later turns it into the total. An empty vessel is
// reported only when there is a unit whose tag can be named.
void BatchWashCakeModel::computeSolvent() {
  solvent_ = solventOfOneWash(washCharge_, chargedMaterial_);
  if (!chargedMaterial_ && !(solvent_.getMoles() > 0.0) && solvent_.getEquipmentUnit())
    addMessage(kMessageNoSolvent, tagOf(solvent_.getEquipmentUnit()));
}

void BatchWashCakeModel::resolveChargeTiming() {
  // A charged material is timed by the amount asked for, a vessel's liquid by the moles found for
  // one wash.
  const double amount = chargedMaterial_ ? washCharge_.getAmount() : solvent_.getMoles();
  timeWashCharge(washCharge_, amount, solvent_, getDefault(kWashFlowDefault), *this);
}

// Up to here solvent_ holds one wash. A charged 2 kmol per wash becomes 6 kmol for 3 washes, while
// for the receiver solvent_ becomes its whole contents, from which each wash takes its portion.
void BatchWashCakeModel::wash() {
  if (chargedMaterial_) {
    solvent_.setMoles(washCharge_.getAmount() * numberOfWashes_);
    washCake();
  } else if (fromReceiver_) {
    solvent_ = washCharge_.getSourceContents();
    washWithReceiverSolvent();
  } else {
    drawVesselSolvent(solvent_, washCharge_, numberOfWashes_, *this);
    washCake();
  }
}

// A given composition goes before the wash type; a type other than displacement is washed as a
// slurry.
Contents BatchWashCakeModel::washOnce(Contents& cake, const Contents& solvent) {
  if (compositionGiven_) return splitByComposition(cake, solvent);
  if (textoptions::washTypes().is(washType_, "Displacement")) return displacementWash(cake, solvent);
  return slurryWash(cake, solvent);
}

void BatchWashCakeModel::washCake() {
  const Contents& before = contentsStates_[0];
  const double start = before.getTime();
  Contents cake = before;
  // Done once here, before all the washes, whereas washWithReceiverSolvent dissolves solids anew
  // in each wash.
  if (dissolution_.on) dissolveSolids(cake);

  Contents spent;
  if (compositionGiven_ || textoptions::washTypes().is(washType_, "Displacement")) {
    spent = washOnce(cake, solvent_);
  } else if (numberOfWashes_ > 0) {
    // Each wash gets an equal share, such as 2 of 6 kmol for 3 washes, and works on the cake the
    // last one left. The check for a count above 0 keeps the division from meeting a zero.
    Contents share(solvent_);
    share.setMoles(solvent_.getMoles() / numberOfWashes_);
    for (int i = 0; i < numberOfWashes_; ++i) spent += slurryWash(cake, share);
  }

  // Only the last wash's extra time is taken off, as the single stream spans all the washes: 1980
  // - 60 = 1920 s. The spent wash runs for the full duration.
  const double solventTime = duration_ - extraWashTime_;
  if (solvent_.getMoles() > 0.0) streams_.add(makeSolventStream(solvent_, start, solventTime));
  if (spent.getMoles() > 0.0) streams_.add(makeSpentWashStream(spent, start, duration_));

  cake.addTime(duration_);
  contentsStates_.add(cake);
  // Only a vessel has a before and an after to record. The solvent is subtracted at the start
  // time, and the clock is moved on afterwards.
  if (!chargedMaterial_) {
    const Contents source = contentsAtTime(washCharge_.getSourceContents(), start);
    Contents drawn = source - solvent_;
    drawn.addTime(solventTime);
    contentsStates_.add(source);
    contentsStates_.add(drawn);
  }
  if (receiverContents_.getEquipmentUnit()) {
    Contents filled = receiverContents_ + spent;
    filled.addTime(duration_);
    contentsStates_.add(receiverContents_);
    contentsStates_.add(filled);
  }
}

// Follows the cake and the receiver through the washes, since the spent wash of one becomes part
// of the solvent of the next.
void BatchWashCakeModel::washWithReceiverSolvent() {
  Contents cake = contentsStates_[0];
  const double start = cake.getTime();
  Contents receiver = solvent_;
  // Reserves the states in their fixed order: cake after, receiver before, receiver after. The
  // first and the last are overwritten once the loop is done, which relies on the cake being the
  // only state so far.
  contentsStates_.add(cake);
  contentsStates_.add(receiver);
  contentsStates_.add(receiver);

  const double perWash = washCharge_.getAmount();
  // Compares one wash with the receiver's starting contents without vapour; the small margin
  // absorbs rounding. The washes go on with what there is.
  if (perWash > removeVaporPhase(receiver).getMoles() + 1e-9)
    addMessage(kMessageTooLittleSolvent, tagOf(receiver.getEquipmentUnit()));
  for (int i = 0; i < numberOfWashes_; ++i) {
    if (dissolution_.on) dissolveSolids(cake);
    Contents portion = removeVaporPhase(receiver);
    // Takes less than a full portion when the receiver holds less, so no wash draws more than is
    // present.
    if (portion.getMoles() > perWash) portion.setMoles(perWash);
    const Contents spent = washOnce(cake, portion);
    // With 660 s per wash the third wash (i = 2) starts 1320 s after the first.
    const double washStart = start + i * timePerWash_;
    if (portion.getMoles() > 0.0)
      streams_.add(makeSolventStream(portion, washStart, timePerWash_ - extraWashTime_));
    if (spent.getMoles() > 0.0) streams_.add(makeSpentWashStream(spent, washStart, timePerWash_));
    // The portion leaves before the spent wash comes back, so the next wash draws from the mixture
    // of both.
    receiver -= portion;
    receiver += spent;
    cake.addTime(timePerWash_);
    receiver.addTime(timePerWash_);
  }
  contentsStates_[1] = cake;
  contentsStates_[3] = receiver;
}

Contents BatchWashCakeModel::displacementWash(Contents& cake, const Contents& solvent) {
  return displaceCakeLiquid(cake, solvent, moistureAfterWashing_, *this);
}

Contents BatchWashCakeModel::slurryWash(Contents& cake, const Contents& solvent) {
  return reslurryCake(cake, solvent, moistureAfterWashing_, *this);
}

Contents BatchWashCakeModel::splitByComposition(Contents& cake, const Contents& solvent) {
  // The solvent is mixed in first, so the percents apply to cake and solvent together: 4 kmol in
  // the cake and 1 kmol in the solvent at 30 percent send 1.5 kmol out.
  cake += solvent;
  // Starts as a copy of the mixture and is emptied, so that only listed components enter it. The
  // cake is reduced after the loop, and every row therefore sees the undiminished amounts.
  Contents spent = cake;
  spent.setMoles(0.0);
  for (int i = 0; i < compositionComponents_.getCount(); ++i) {
    const PureComponent& component = compositionComponents_[i];
    const PHASE phase = compositionPhases_[i];
    const double moles = cake.getComponentMolesInPhase(phase, component);
    if (moles == 0.0) {
      addMessage(kMessageAbsentComponent, component.getCommonName(), phaseWordOf(phase));
      continue;
    }
    const double percent = compositionPercents_[i];
    // More than all of it cannot leave the cake.
    if (percent > 0.0 && percent != kNotGiven)
      spent.addComponentToPhase(phase, component, moles * std::min(percent, 100.0) / 100.0);
  }
  cake -= spent;
  return spent;
}

void BatchWashCakeModel::dissolveSolids(Contents& cake) { dissolveCakeSolids(cake, dissolution_, operation_, *this); }

// Replaces the kept stream on each call, so after several washes from the receiver the member
// holds the last wash's stream, while streams_ has them all.
Stream BatchWashCakeModel::makeSolventStream(const Contents& solvent, double start, double time) {
  IEquipmentUnit* from = solvent.getEquipmentUnit();
  IEquipmentUnit* to = contentsStates_[0].getEquipmentUnit();
  solventStream_ = std::make_unique<Stream>(static_cast<const Material&>(solvent));
  Stream& stream = *solventStream_;
  stream.setFromUnits(EquipmentUnitList(from));
  stream.setToUnits(EquipmentUnitList(to));
  stream.setStartTime(start);
  stream.setEndTime(start + time);
  stream.setMoleFlowRate(flowOverTime(solvent.getMoles(), time));
  stream.setDescription(getStreamDescription(from, to, 2));
  stream.setStreamCategoryID(static_cast<int>(washCharge_.getStreamField100092()));
  stream.setUserLabel(washCharge_.getStreamLabel());
  stream.setCompanyCode(washCharge_.getStreamField100091());
  return stream;
}

Stream BatchWashCakeModel::makeSpentWashStream(const Contents& spent, double start, double time) {
  IEquipmentUnit* from = contentsStates_[0].getEquipmentUnit();
  IEquipmentUnit* to = receiverContents_.getEquipmentUnit();
  spentWashStream_ = std::make_unique<Stream>(static_cast<const Material&>(spent));
  Stream& stream = *spentWashStream_;
  stream.setFromUnits(EquipmentUnitList(from));
  stream.setToUnits(EquipmentUnitList(to));
  stream.setStartTime(start);
  stream.setEndTime(start + time);
  stream.setMoleFlowRate(flowOverTime(spent.getMoles(), time));
  stream.setDescription(getStreamDescription(from, to, 6));
  if (spentWashTransfer_) {
    const long category = spentWashTransfer_->getStreamField100092();
    // The missing-id marker is turned into category 0 rather than passed on to the stream.
    stream.setStreamCategoryID(category == kMissingId ? 0 : static_cast<int>(category));
    stream.setUserLabel(spentWashTransfer_->getStreamLabel());
    stream.setCompanyCode(spentWashTransfer_->getStreamField100091());
  }
  return stream;
}

}  // namespace bw
