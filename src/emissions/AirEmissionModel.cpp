// The air-emission model's state: construction, copies, getters and setters, messages, and
// the set-up of one event from the unit, the operation's streams and the emission record.
#include "emissions/AirEmissionModel.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "database/TextOptions.h"
#include "foundation/EquipmentClassNames.h"
#include "database/DatabaseLocator.h"
#include "database/DefaultCondenser.h"
#include "database/MaterialReferences.h"
#include "database/OperationDefaultsSet.h"
#include "emissions/AirEmissionMethods.h"
#include "emissions/EmissionText.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/RunFiles.h"
#include "operations/columns/ColumnPassOperations.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

constexpr long kLoadColumnType = 11;
constexpr long kPackColumnType = 88;
constexpr long kUnpackColumnType = 89;
constexpr int kVentStreamCategory = -5;  // vents of the held-material vent calculation
// Turns pascals into millimetres of mercury: 101325 Pa gives 760.
constexpr double kMmHgPerPa = 760.0 / 101325.0;
// The limit is about 99992 Pa, so a vessel at one standard atmosphere, 760 mmHg, lies above it.
constexpr double kLeakRatePressureLimit = 750.0;  // mmHg: at or below it air leaks in

// Operation defaults read here.
constexpr long kAmbientPressure = 43;
constexpr long kSweepFinalPressure = 57;
constexpr long kSweepGas = 58;
constexpr long kUseDefaultVentCondenser = 212;
constexpr long kVentCondenserTemperature = 213;
constexpr long kAirLeakRate = 214;
constexpr long kAtCorrectionFactor = 215;
constexpr long kDisplacementBasis = 216;

// Messages raised here.
constexpr long kLeakRateGiven = 10000447;
constexpr long kCorrectionFactorUsed = 10000448;
constexpr long kDisplacementBasisGiven = 10000454;
constexpr long kDefaultVentCondenserUsed = 10000456;

// The pointer is dereferenced untested, so the defaults set has to exist before the first model is
// built: the default constructor already reads from it.
COperationDefaultsSet& defaults() { return *COperationDefaultsSet::Instance(); }

// Compares the text itself, exactly and with case, so "KG/H" does not match "kg/h".
bool isOneOf(const std::string& unit, std::initializer_list<const char*> units) {
  return std::any_of(units.begin(), units.end(), [&](const char* u) { return unit == u; });
}

// The share of the material's volume that is vapour: phi_V rho / rho_V, with the molar
// densities of the whole (1/rho = sum phi_p / rho_p) and of the vapour.
double vaporVolumeFraction(const Material& material) {
  // With a molar vapour share of 0.02, a whole density of 2 and a vapour density of 0.05, the
  // share by volume is 0.02 * 2 / 0.05 = 0.8. The negated comparisons also catch NaN.
  const double phi = material.getPhaseFraction(VAPOR);
  if (!(phi > 0.0)) return 0.0;
  const double whole = material.getDensity();
  const double vapor = material.getPhaseDensity(VAPOR);
  // Without usable densities the material counts as all vapour, so collectStreams adds no
  // displaced volume for it.
  if (!(whole > 0.0) || !(vapor > 0.0)) return 1.0;
  return std::clamp(phi * whole / vapor, 0.0, 1.0);
}

// A null pointer and a unit of another class both give kMissingId, so a stream with an open end
// can be compared without a separate null test.
long unitId(const IEquipmentUnit* unit) {
  const auto* own = dynamic_cast<const EquipmentUnit*>(unit);
  return own ? own->getId() : kMissingId;
}

// An empty contents held by the unit.
Contents emptyContentsOf(EquipmentUnit* unit) {
  Contents contents;
  contents.setEquipmentUnit(unit);
  return contents;
}

}  // namespace

// Starts at ambient pressure, while the rest of the state waits for setUp or for the setters.
AirEmissionModel::AirEmissionModel() { systemPressure_ = defaults().getDefault(kAmbientPressure); }

AirEmissionModel::AirEmissionModel(const AirEmissionModel& other) { copyFrom(other); }

AirEmissionModel& AirEmissionModel::operator=(const AirEmissionModel& other) {
  if (this != &other) copyFrom(other);
  return *this;
}

AirEmissionModel::~AirEmissionModel() = default;

// Serves both the copy constructor and the assignment, field by field. A member added to the class
// has to be added here too, or a copy will not carry it over.
void AirEmissionModel::copyFrom(const AirEmissionModel& other) {
  runKey_ = other.runKey_;
  airEmissionModelID_ = other.airEmissionModelID_;
  initialContents_ = other.initialContents_;
  finalContents_ = other.finalContents_;
  controlledEmission_ = other.controlledEmission_;
  displacedVolume_ = other.displacedVolume_;
  condenserTemperature_ = other.condenserTemperature_;
  controlledStreamDestination_ = other.controlledStreamDestination_;
  defaultVentCondenser_ = other.defaultVentCondenser_;
  leakRate_ = other.leakRate_;
  atCorrectionFactor_ = other.atCorrectionFactor_;
  modelName_ = other.modelName_;
  emissionStreams_ = other.emissionStreams_;
  messageTexts_ = other.messageTexts_;
  messageIds_ = other.messageIds_;
  systemTemperature_ = other.systemTemperature_;
  systemPressure_ = other.systemPressure_;
  eventDuration_ = other.eventDuration_;
  components_ = other.components_;
  liquidMoleFractions_ = other.liquidMoleFractions_;
  uncontrolledEmission_ = other.uncontrolledEmission_;
  vaporPressures_ = other.vaporPressures_;
  condenserVaporPressures_ = other.condenserVaporPressures_;
  totalPartialPressure_ = other.totalPartialPressure_;
  condenserTotalPartialPressure_ = other.condenserTotalPartialPressure_;
  gasComponents_ = other.gasComponents_;
  gasEvolutionContents_ = other.gasEvolutionContents_;
  amountOfGasEvolved_ = other.amountOfGasEvolved_;
  sweepRate_ = other.sweepRate_;
  initialTemperature_ = other.initialTemperature_;
  finalTemperature_ = other.finalTemperature_;
  initialPressure_ = other.initialPressure_;
  finalPressure_ = other.finalPressure_;
  fillVolume_ = other.fillVolume_;
  systemVolume_ = other.systemVolume_;
  volumeFreeSpace_ = other.volumeFreeSpace_;
  // Copies the shared pointer and not the stream, so both models then refer to one sweep stream
  // and a flow changed through one shows in the other.
  sweepStream_ = other.sweepStream_;
  weightOfSolidAfterDry_ = other.weightOfSolidAfterDry_;
  lod_ = other.lod_;
  displacementBasis_ = other.displacementBasis_;
  nonCondensableMoles_ = other.nonCondensableMoles_;
  useDefaultVentCondenser_ = other.useDefaultVentCondenser_;
  defaultCondenserTemperature_ = other.defaultCondenserTemperature_;
  sweepWorkContents_ = other.sweepWorkContents_;
  sweepWorkComponents_ = other.sweepWorkComponents_;
  unitlessSweepRate_ = other.unitlessSweepRate_;
  unitlessSweepTemperature_ = other.unitlessSweepTemperature_;
  purgeFactor_ = other.purgeFactor_;
  purgeRate_ = other.purgeRate_;
  bubblePointTemperature_ = other.bubblePointTemperature_;
  unsetValue2_ = other.unsetValue2_;
  givenSystemTemperature_ = other.givenSystemTemperature_;
  recordValue_ = other.recordValue_;
  depressurizationValue_ = other.depressurizationValue_;
  epaCalculation_ = other.epaCalculation_;
  closureComponentsIn_ = other.closureComponentsIn_;
  closureComponentsOut_ = other.closureComponentsOut_;
  activityModelCode_ = other.activityModelCode_;
  activityModelName_ = other.activityModelName_;
  henryComponentIds_ = other.henryComponentIds_;
  henryValues_ = other.henryValues_;
  propertyBackupPath_ = other.propertyBackupPath_;
  henryConstants_ = other.henryConstants_;
  componentsWithoutHenryConstant_ = other.componentsWithoutHenryConstant_;
  equipmentUnit_ = other.equipmentUnit_;
  hasEmission_ = other.hasEmission_;
  releasesPropertyTemplate_ = other.releasesPropertyTemplate_;
  isPhaseModel_ = other.isPhaseModel_;
  givenComposition_ = other.givenComposition_;
  additionalVolume_ = other.additionalVolume_;
  givenInitialPressure_ = other.givenInitialPressure_;
  givenFinalPressure_ = other.givenFinalPressure_;
  reactions_ = other.reactions_;
  sweepValue1_ = other.sweepValue1_;
  sweepValue2_ = other.sweepValue2_;
  componentsFromGivenComposition_ = other.componentsFromGivenComposition_;
}

// An absent component gives kNotGiven and not zero, so callers have to test for it before they
// calculate with the result.
double AirEmissionModel::getHenryConstant(const PureComponent& component) const {
  const auto found = henryConstants_.find(component.getComponentID());
  return found == henryConstants_.end() ? kNotGiven : found->second;
}

double AirEmissionModel::getHenryValue(const PureComponent& component) const {
  const auto found = henryValues_.find(component.getComponentID());
  return found == henryValues_.end() ? kNotGiven : found->second;
}

// Can be true while getHenryConstant still answers kNotGiven, because setUp also adds identifiers
// that come without a constant.
bool AirEmissionModel::isHenryComponent(const PureComponent& component) const {
  return henryComponentIds_.contains(component.getComponentID());
}

// A negative, NaN or missing volume is dropped silently and the earlier value stays. This matters
// for packed columns, where collectStreams can return a negative net volume.
void AirEmissionModel::setDisplacedVolume(double v) {
  if (v >= 0.0 && v != kNotGiven) displacedVolume_ = v;
}

void AirEmissionModel::setDepressurizationValue(double v) {
  if (v >= 0.0 && v != kNotGiven) depressurizationValue_ = v;
}

// Takes effect under method 44 alone, so the method code has to be stored before this call; the
// same holds for setSweepValue2.
void AirEmissionModel::setSweepValue1(double v) {
  if (airEmissionModelID_ == 44) sweepValue1_ = v;
}

void AirEmissionModel::setSweepValue2(double v) {
  if (airEmissionModelID_ == 44) sweepValue2_ = v;
}

// The rate is kept in kmol/s and reported in kg/s: 0.001 kmol/s of air, at about 29 kg/kmol, shows
// as roughly 0.029. A missing rate returns early, which leaves the default leak rate in place
// without a message.
void AirEmissionModel::setLeakRate(double kmolPerSecond) {
  if (!isVacuumCode(airEmissionModelID_) || kmolPerSecond == kNotGiven) return;
  leakRate_ = kmolPerSecond;
  addMessage(kLeakRateGiven, emissionText::fixed(kmolPerSecond * createAir().getMolecularWeight()), " kg/s");
}

// Any other method is put back to the neutral factor 1. For a 1996 AT method a missing factor
// keeps the stored default, and the message then reports that default as the one used.
void AirEmissionModel::setAtCorrectionFactor(double factor) {
  if (!isAt1996Code(airEmissionModelID_)) {
    atCorrectionFactor_ = 1.0;
    return;
  }
  if (factor != kNotGiven) atCorrectionFactor_ = factor;
  addMessage(kCorrectionFactorUsed, emissionText::fixed(atCorrectionFactor_));
}

// Assigns the flag on each call, so the matching text under a method other than 37 clears it.
void AirEmissionModel::setEpaCalculation(const std::string& text) {
  epaCalculation_ = airEmissionModelID_ == 37 && textoptions::ventCalculations().is(text, "EPA Calculation");
}

// An empty text keeps the basis that readOperationDefaults stored and raises no message.
void AirEmissionModel::setDisplacementBasis(const std::string& text) {
  if (!isDisplacementCode(airEmissionModelID_) || text.empty()) return;
  displacementBasis_ = text;
  addMessage(kDisplacementBasisGiven, text);
}

// The texts and the identifiers are parallel lists: entry n of one belongs to entry n of the
// other, so both must grow together in each overload.
void AirEmissionModel::addMessage(long number) {
  messageTexts_.add(formatErrorMessage(number));
  messageIds_.add(number);
}

void AirEmissionModel::addMessage(long number, const std::string& text) {
  messageTexts_.add(formatErrorMessage(number, text));
  messageIds_.add(number);
}

void AirEmissionModel::addMessage(long number, const std::string& text1, const std::string& text2) {
  messageTexts_.add(formatErrorMessage(number, text1, text2));
  messageIds_.add(number);
}

void AirEmissionModel::addMessage(long number, const std::string& text1, const std::string& text2,
                                  const std::string& text3) {
  messageTexts_.add(formatErrorMessage(number, text1, text2, text3));
  messageIds_.add(number);
}

// Reads the unit's latest record and not initialContents_, so the answer can differ from the state
// that setUp stored or that takeInitialState replaced. A unit that is not a batch unit, or has no
// record yet, gives empty contents.
Contents AirEmissionModel::getInitialContents() const {
  const auto* unit = dynamic_cast<const BatchEquipmentUnit*>(equipmentUnit_);
  const Contents* held = unit ? unit->getLastContentsAtStart() : nullptr;
  return held ? *held : emptyContentsOf(equipmentUnit_);
}

Contents AirEmissionModel::getFinalContents() const {
  const auto* unit = dynamic_cast<const BatchEquipmentUnit*>(equipmentUnit_);
  const Contents* held = unit ? unit->getLastContentsAtEnd() : nullptr;
  return held ? *held : emptyContentsOf(equipmentUnit_);
}

// The capacity stands in when the total volume is missing or zero.
double AirEmissionModel::unitVolume(const EquipmentUnit& unit) {
  const double volume = unit.getTotalVolume();
  return isGivenValue(volume) && volume > 0.0 ? volume : unit.getCapacity();
}

// A volume of 10 with 6 of liquid and 1 of solid leaves 3 for gas. An overfull vessel gives 0 and
// not a negative room. The cell phases are taken off only on request.
double AirEmissionModel::freeGasVolume(double volume, const Contents& contents, bool withCells) {
  for (PHASE phase : {LIQUID2, LIQUID1, SOLID}) volume -= contents.getPhaseVolume(phase);
  if (withCells)
    for (PHASE phase : {CELL1, CELL2}) volume -= contents.getPhaseVolume(phase);
  return std::max(volume, 0.0);
}

// The order of the steps carries meaning: contents and method code are stored before the defaults
// are read, because the defaults depend on them, and the record's own values come after the
// defaults so that they win.
void AirEmissionModel::setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch) {
  // 1. The unit's last use; any other kind of unit vents from empty states over the
  // operation's time, so that what it emits has a duration and a rate.
  Contents start = emptyContentsOf(unit);
  Contents end = emptyContentsOf(unit);
  auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
  // Both tests are needed: a unit of the batch class whose type is not "Batch" is treated as one
  // without history.
  const bool keepsHistory = batchUnit && unit->getUnitType() == "Batch";
  if (!keepsHistory && operation) {
    start.setTime(operation->getStartTime());
    end.setTime(operation->getEndTime());
  }
  if (keepsHistory) {
    if (const Contents* held = batchUnit->getLastContentsAtStart()) start = *held;
    if (const Contents* held = batchUnit->getLastContentsAtEnd()) end = *held;
    // The final contents may name another unit as their holder, and the free room is then measured
    // in that one. The given unit is the fallback.
    const auto* holder = dynamic_cast<const EquipmentUnit*>(end.getEquipmentUnit());
    if (!holder) holder = unit;
    volumeFreeSpace_ = freeGasVolume(unitVolume(*holder), end, true);
  }

  // 2. Sweep gas: the unit's running sweep, plus the record's extra flow.
  if (batchUnit && batchUnit->hasSweepStream()) {
    // A Stream of the model's own is created first, and the record's extra flow is added to this
    // object.
    sweepStream_ = std::make_shared<Stream>();
    batchUnit->getSweepStream(*sweepStream_);
  }
  if (record.sweepGasFlowRate != kNotGiven) {
    if (sweepStream_) {
      // Only the flow grows, for example from 0.002 to 0.003 with an extra 0.001; temperature and
      // composition stay those of the running sweep.
      sweepStream_->setMoleFlowRate(sweepStream_->getMoleFlowRate() + record.sweepGasFlowRate);
    } else {
      // With no running sweep the record's flow needs a gas of its own, so the default gas at the
      // default sweep pressure carries it.
      Material gas = defaultGas(kSweepGas);
      gas.setPressure(defaults().getDefault(kSweepFinalPressure));
      sweepStream_ = std::make_shared<Stream>(gas);
      sweepStream_->setOperation(operation);
      sweepStream_->setMoleFlowRate(record.sweepGasFlowRate);
    }
  }

  // 4. to 6. The batch's streams into and out of the unit and the liquid they displace.
  const double displaced = collectStreams(operation, unit, batch);

  // 7. The message the record has been holding for the model.
  if (!record.pendingMessageText.empty()) {
    messageTexts_.add(record.pendingMessageText);
    messageIds_.add(record.pendingMessageId);
  }

  // 8.
  initialContents_ = start;
  finalContents_ = end;
  // Must come before the setters below, since several of them test the method code and ignore
  // their argument when it does not fit.
  airEmissionModelID_ = record.airEmissionModelID;

  // 9. to 15.
  readOperationDefaults();
  setDisplacedVolume(displaced);
  setLeakRate(record.leakRate);
  setAtCorrectionFactor(record.factor);
  if (airEmissionModelID_ == 44) {
    setSweepValue1(record.referenceMassTransferCoefficient);
    setSweepValue2(record.referenceMolecularWeight);
  }
  setEpaCalculation(record.calculationText);
  setDisplacementBasis(record.basisText);

  // 16. to 18.
  equipmentUnit_ = unit;
  recordValue_ = record.recordValue;
  // A given temperature counts only between the start and end temperatures, limits included: for
  // an event from 300 K to 350 K, 320 K is taken and 360 K is ignored.
  if (record.givenSystemTemperature <= finalContents_.getTemperature() &&
      record.givenSystemTemperature >= initialContents_.getTemperature())
    givenSystemTemperature_ = record.givenSystemTemperature;
  IStep* step = operation ? operation->getStep() : nullptr;
  activityModelCode_ = record.activityModelCode;
  // A zero in the record hands the choice to the step, whose number is one higher than the code
  // kept here: 3 becomes 2.
  if (activityModelCode_ == 0 && step) activityModelCode_ = static_cast<int>(step->getActivityCoefficientModel() - 1);
  if (operation) reactions_ = operation->getReactions();
  givenComposition_ = record.composition;
  additionalVolume_ = record.additionalVolume;
  givenInitialPressure_ = record.givenInitialPressure;
  givenFinalPressure_ = record.givenFinalPressure;
  closureComponentsIn_ = record.closureIn;
  closureComponentsOut_ = record.closureOut;

  // 19.
  if (useDefaultVentCondenser_) takeDefaultVentCondenser(operation, unit);

  // 20. Henry's-law and activity data.
  for (const ComponentValue& pair : record.henryConstants) {
    // A component listed twice keeps its last value.
    henryConstants_[pair.componentId] = pair.value;
    henryComponentIds_.add(pair.componentId);
  }
  for (long id : record.henryComponentIds) henryComponentIds_.add(id);
  // The record's coefficients replace the step's as a whole. One entry in the record is enough for
  // the step's values not to be read.
  if (!record.activityCoefficients.isEmpty()) {
    for (const ComponentValue& pair : record.activityCoefficients) henryValues_[pair.componentId] = pair.value;
  } else if (step) {
    for (const std::pair<long, double>& pair : step->getActivityCoefficients()) henryValues_[pair.first] = pair.second;
  }

  // 21. The operation's own emission control takes over from the default condenser.
  if (operation && useDefaultVentCondenser_) {
    // An operation without an emission path for this unit, or with a path that has no device,
    // keeps the default condenser as long as it calculates vent emissions.
    const IEmissionControlPath* path = operation->findEmissionPathOfUnit(unit);
    if (!operation->calculatesVentEmissions() || (path && path->getDevicePositionCount() > 0))
      clearDefaultVentCondenser();
  }

  // 22.
  if (useDefaultVentCondenser_)
    addMessage(kDefaultVentCondenserUsed, emissionText::fixedWidth(condenserTemperature_, 6, 1), "K",
               equipmentUnit_ ? equipmentUnit_->getTag() : std::string());

  // 23. The property system's files and the run's key.
  propertyWorkDirectory_ = getOriginalProjectDirectory();
  // No separator is inserted, so the directory text is joined to the underscore exactly as it
  // stands.
  propertyBackupPath_ = propertyWorkDirectory_ + "_" + getProjectName() + ".vlcbkp";
  // Step 12 and operation 345 give "12-345"; without an operation the key is "0-0".
  runKey_ = std::to_string(operation ? operation->getStepId() : 0) + "-" +
            std::to_string(operation ? operation->getId() : 0);
}

// Takes the material and temperature of the given state but the pressure of the stored final one,
// so the final contents have to be in place first.
void AirEmissionModel::takeInitialState(const Contents& state) {
  setInitialContents(state);
  initialContents_.setPressure(finalContents_.getPressure());
}

// The mirror of takeInitialState. Called after it, both states end at the final pressure held
// before: from 100 and 80 kPa, the first call gives 80 at the start and this one keeps 80 at the
// end.
void AirEmissionModel::takeFinalState(const Contents& state) {
  setFinalContents(state);
  finalContents_.setPressure(initialContents_.getPressure());
}

Contents AirEmissionModel::startMaterialAtEndConditions(double givenPressure) const {
  // Works on a copy, so the stored start state is untouched.
  Contents moved = initialContents_;
  moved.setTime(finalContents_.getTime());
  moved.setTemperature(finalContents_.getTemperature());
  moved.setPressure(finalContents_.getPressure());
  // A dryer without its drying conditions reports 0: no pressure is given then.
  if (isGivenValue(givenPressure) && givenPressure > 0.0) moved.setPressure(givenPressure);
  return moved;
}

// Keeps the streams that overlap the event and does not shorten them. For an event from 100 s to
// 200 s, a stream from 50 s to 100 s is dropped because it only touches the start, while one from
// 150 s to 250 s stays whole.
void AirEmissionModel::trimInletStreams() {
  Array<Stream> during;
  const double start = initialContents_.getTime();
  const double end = finalContents_.getTime();
  for (const Stream& stream : inletStreams_)
    if (stream.getStartTime() < end && stream.getEndTime() > start) during.add(stream);
  setInletStreams(during);
}

// Sorts the batch's streams by the end at which they meet the unit and sums the volume they push
// out. It appends to the inlet and outlet lists without clearing them, so a second call adds to
// what is there.
double AirEmissionModel::collectStreams(Operation* operation, EquipmentUnit* unit, int batch) {
  double displaced = 0.0;
  if (!operation || !unit) return displaced;
  const long id = unit->getId();
  for (const Stream* stream : operation->getStreams()) {
    if (!stream || stream->isExcludedFromEmissions() || stream->getBatchNumber() != batch) continue;
    const double duration = stream->getEndTime() - stream->getStartTime();
    if (unitId(stream->getToUnit()) == id) {
      inletStreams_.add(*stream);
      // Counts the part of the inflow that is not vapour: a vapour share of 0.8 at 0.01 m3/s over
      // 100 s displaces 0.2 m3. Vents are still listed as inlets but add nothing.
      if (stream->getStreamCategoryID() != kVentStreamCategory)
        displaced += (1.0 - vaporVolumeFraction(*stream)) * stream->getVolumeFlowRate() * duration;
    }
    // Not an else branch, because a stream that leaves and re-enters the same unit belongs in both
    // lists.
    if (unitId(stream->getFromUnit()) == id) outletStreams_.add(*stream);
  }

  // A load pushes out of a packed column the gas its free room held, as the load found it.
  const bool packedColumn = (unit->getClassRoles() & class_role::kPackedColumn) != 0;
  if (packedColumn && operation->getOperationTypeId() == kLoadColumnType) {
    // Replaces the sum from the streams, which have already been sorted into the lists by now.
    const auto* load = dynamic_cast<const BatchLoadColumn*>(operation);
    return load ? load->getDisplacedGasVolume() : 0.0;
  }
  // A packed column's bed takes its share of the volume.
  if (packedColumn) {
    // Takes the outflow off the inflow, so what remains is the net gain in volume.
    for (const Stream& stream : outletStreams_) {
      if (stream.getStreamCategoryID() != kVentStreamCategory)
        displaced -= (stream.getEndTime() - stream.getStartTime()) * stream.getVolumeFlowRate();
    }
    // Capacity over the fill factor is the full volume, and less the bed it is the free room: 8 /
    // 0.8 - 6 = 4. With a net inflow of 2, packing gives 6 and unpacking -2. The fill factor must
    // not be zero.
    const double bed = unit->getCapacity() / unit->getMaximumFillFactor() - unit->getBedVolume();
    if (operation->getOperationTypeId() == kPackColumnType) displaced = bed + displaced;
    if (operation->getOperationTypeId() == kUnpackColumnType) displaced = displaced - bed;
  }
  return displaced;
}

// Depends on the method code and the final contents, so both have to be stored before it is
// called.
void AirEmissionModel::readOperationDefaults() {
  COperationDefaultsSet& table = defaults();
  useDefaultVentCondenser_ = table.settingIs(kUseDefaultVentCondenser, "Yes");
  defaultCondenserTemperature_ = condenserTemperature_ = table.getDefault(kVentCondenserTemperature);
  // The pressure is converted first: 50000 Pa is about 375 mmHg and takes the default leak, while
  // 101325 Pa is 760 and leaves the leak rate as it was.
  if (isVacuumCode(airEmissionModelID_) && finalContents_.getPressure() * kMmHgPerPa <= kLeakRatePressureLimit) {
    // Air at its own (ambient) state: a mass flow divided by its molecular weight, a volume
    // flow times its molar density.
    const Material air = createAir();
    const std::string unit = table.getDefaultUOM(kAirLeakRate);
    // The unit text here decides only between mass, volume and molar flow. No factor for minutes
    // or pounds is applied, so the value has to arrive in base units. A unit in neither list is
    // taken as molar and stays unchanged.
    double rate = table.getDefault(kAirLeakRate);
    if (isOneOf(unit, {"kg/s", "kg/min", "kg/h", "kg/week", "g/s", "g/min", "g/h", "lb/s", "lb/min", "lb/h",
                       "lb/week"}))
      rate /= air.getMolecularWeight();
    else if (isOneOf(unit, {"Cubic m/s", "Cubic m/min", "Cubic m/h", "Cubic ft/s", "Cubic ft/min", "Cubic ft/h",
                            "liter/s", "liter/min", "liter/h", "liter/week", "gal/s", "gal/min", "gal/h",
                            "gal/week"}))
      rate *= air.getDensity();
    leakRate_ = rate;
  }
  if (isAt1996Code(airEmissionModelID_)) atCorrectionFactor_ = table.getDefault(kAtCorrectionFactor);
  // This default is a word and not a number, so it is read from the table's unit text.
  displacementBasis_ = table.getDefaultUOM(kDisplacementBasis);
}

// Finds the plant's condenser, fetches it as a unit of the operation and keeps it for the event.
// Each early exit clears the default condenser first, so no half-made choice stays behind.
void AirEmissionModel::takeDefaultVentCondenser(Operation* operation, EquipmentUnit* unit) {
  const long plantID = unit ? unit->getPlantId() : kMissingId;
  // Found or added in the equipment database; a failure has been shown, nothing is written
  // and the event goes on without the condenser.
  const long condenserID = getDefaultCondenserId(plantID);
  if (condenserID == kMissingId || !operation) {
    clearDefaultVentCondenser();
    return;
  }
  int index = 0;
  // Asked before the unit is fetched, so that `held` tells whether the operation already had the
  // condenser beforehand.
  const bool held = operation->findEquipmentUnitIndex(condenserID, &index);
  const EquipmentUnitList units = operation->getEquipmentUnits(condenserID, "Batch");
  auto* condenser = dynamic_cast<BatchEquipmentUnit*>(units.getCurrentUnit());
  // Covers both an empty list and a current unit that is not a batch unit.
  if (!condenser) {
    clearDefaultVentCondenser();
    return;
  }
  // Only the condenser, and only as it joins the operation: another unit's history stays.
  if (!held) {
    // An operation without a step still resets the condenser, with a null simulation.
    IStep* step = operation->getStep();
    condenser->resetForRun(step ? step->getSimulation() : nullptr);
  }
  defaultVentCondenser_ = condenser;
  writeToRunFile(RunFile::LOG, "Default vent condenser of plant " + std::to_string(plantID) +
                                   ": equipment unit " + std::to_string(condenserID) +
                                   " of the equipment database\r\n");
}

}  // namespace bw
