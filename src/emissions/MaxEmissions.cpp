/*
 * Moves a model's final state, displaced volume and sweep flow to the chosen point of the ranges
 * stored for an operation's parameters. applyRanges first lists the range groups, then stands the
 * shared range set on each and calls the handler for its group type. A handler looks up the choice
 * for its parameter, turns the current range row into a signed deviation and writes the changed
 * state back, so the next handler builds on it. The range set is a single cursor that hasRangeRow
 * moves, so the order of lookups inside a handler matters.
 */
#include "emissions/MaxEmissions.h"

#include <algorithm>
#include <cmath>

#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "database/MaterialReferences.h"
#include "database/OperationDefaultsSet.h"
#include "database/PreferenceSets.h"
#include "database/RangeDataSet.h"
#include "emissions/AirEmissionModel.h"
#include "emissions/WorstCaseRangeTables.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

// Group types of the parameter store that the handlers know.
constexpr long kChargeGroup = 200004;
constexpr long kTemperatureThenTimeGroup = 200006;
constexpr long kTransferGroup = 200009;
constexpr long kTimeThenTemperatureGroup = 200018;
constexpr long kPressureGroup = 200032;
constexpr long kMoistureGroup = 200158;

// Field types.
constexpr long kAmountField = 100004;
constexpr long kFlowRateField = 100018;
constexpr long kSourceUnitField = 100019;
constexpr long kMaterialField = 100041;
constexpr long kChargeTemperatureField = 100046;
constexpr long kMoistureField = 100048;
constexpr long kPressureField = 100051;
constexpr long kTemperatureField = 100065;
constexpr long kTimeField = 100068;

// Passed to defaultGas when the sweep's group names no material.
constexpr long kSweepGasDefault = 58;
constexpr long kDryStartWithoutLiquid = 10000548;
// The bounds of most parameters convert as water would.
constexpr double kWaterWeight = 18.0;
constexpr double kUnitDensity = 1.0;
constexpr const char* kCubicMetre = "Cubic m";

// Null, or a unit of another class than the engine's own, gives kMissingId, since the cast then
// yields null. Callers rule out kMissingId as the id they look for before comparing, or two
// unknown units would match.
long actualIdOf(const IEquipmentUnit* unit) {
  const auto* own = dynamic_cast<const EquipmentUnit*>(unit);
  return own ? own->getId() : kMissingId;
}

// Whether a stream's end is the unit the field names, or a member of the pool it names.
bool isNamedUnit(const IEquipmentUnit* unit, long named) {
  // A unit asked for by its own id has requested id 0.
  return unit && (actualIdOf(unit) == named || (named != 0 && unit->getRequestedId() == named));
}

double cubicMetres(double kmol, double mw, double rho) { return convertInternalToUserUnits(kCubicMetre, kmol, mw, rho); }

}  // namespace

MaxEmissions::MaxEmissions() : preferSet_(std::make_unique<CPreferMaxEmissionSet>()) {}

// Defaulted here, where the type of the preference set is complete, as deleting it through the
// unique_ptr requires.
MaxEmissions::~MaxEmissions() = default;

void MaxEmissions::setSourceGroupType(long operationTypeID) {
  sourceGroupTypeID_ = getSourceGroupTypeOfType(operationTypeID);
}

// True only with the range set standing on a first row. The step, operation and range type members
// are part of the key and must be set before the call.
bool MaxEmissions::openRanges(long groupTypeID, long fieldTypeID) {
  CRangeDataSet* ranges = CRangeDataSet::Instance();
  return ranges->OpenSet(static_cast<unsigned long>(stepID_), operationID_, groupTypeID, fieldTypeID, rangeTypeID_) &&
         !ranges->IsEOF();
}

// On success the range set is left on the row found, and the callers read their bounds from there.
// On failure it no longer stands on the row it had before, so anything needed from that row must
// be used first.
bool MaxEmissions::hasRangeRow(long groupTypeID, long fieldTypeID) {
  if (!openRanges(groupTypeID, fieldTypeID)) return false;
  CRangeDataSet* ranges = CRangeDataSet::Instance();
  for (; !ranges->IsEOF(); ranges->MoveNext())
    if (ranges->m_GroupID == currentGroupID_) return true;
  return false;
}

// Sets extremeChoice_, which getRangeDeviation and percentVolumeChange read next. When no row is
// found the choice of the previous parameter stays in place, so a caller must not go on to a
// deviation after false.
bool MaxEmissions::findPreferredRow(const std::string& parameter) {
  if (!preferSet_->IsOpen() || !preferSet_->FindFirst(dao::Criterion{"[Parameter]", dao::Compare::Equal, parameter}))
    return false;
  extremeChoice_ = preferSet_->m_Value;
  return true;
}

// Returns the signed amount to add to v, in internal units, for the range row the set stands on.
// mw and rho serve only to convert the row's bounds, so they must describe the same material as v.
double MaxEmissions::getRangeDeviation(double v, double mw, double rho) const {
  if (equalsIgnoreCase(extremeChoice_, "target")) return 0.0;
  const CRangeDataSet& row = *CRangeDataSet::Instance();
  const bool maximum = equalsIgnoreCase(extremeChoice_, "maximum");
  const bool minimum = equalsIgnoreCase(extremeChoice_, "minimum");
  const auto cu = [&](double x, const std::string& unit) { return convertUserToInternalUnits(unit, x, mw, rho); };
  double d = 0.0;
  switch (row.m_RangeCategory) {
    case 1:
      // One percentage for both sides: v = 200 with a low of 10 gives -20 for the minimum and +20
      // otherwise.
      d = (minimum ? -row.m_Low : row.m_Low) * v / 100.0;
      break;
    case 2:
      // The bounds are absolute values here, so the deviation is the distance from v to the bound:
      // v = 350 and a high of 360 give +10.
      if (maximum) d = cu(row.m_High, row.m_HighUOM) - v;
      if (minimum) d = cu(row.m_Low, row.m_LowUOM) - v;
      break;
    case 3: {
      // The row holds a difference, not a value. Subtracting the converted zero removes the offset
      // of units such as Celsius, so 5 degrees become 5 K and not 278.15 K.
      const double span = cu(row.m_Low, row.m_LowUOM) - cu(0.0, row.m_LowUOM);
      d = minimum ? -span : span;
      break;
    }
    case 4:
      // Percentages that differ by side: v = 200 with a high of 10 and a low of 5 gives +20 or
      // -10.
      if (maximum) d = row.m_High * v / 100.0;
      if (minimum) d = -row.m_Low * v / 100.0;
      break;
    case 5:
      // Differences that differ by side, each freed of its unit's offset in the same way as in
      // category 3.
      if (maximum) d = cu(row.m_High, row.m_HighUOM) - cu(0.0, row.m_HighUOM);
      if (minimum) d = -(cu(row.m_Low, row.m_LowUOM) - cu(0.0, row.m_LowUOM));
      break;
    case 6:
      // A range with only an upper bound, which is kept in the low field; the minimum leaves v
      // alone.
      if (maximum) d = cu(row.m_Low, row.m_LowUOM) - v;
      break;
    case 7:
      // A range with only a lower bound; the maximum leaves v alone.
      if (minimum) d = cu(row.m_Low, row.m_LowUOM) - v;
      break;
    default:
      break;
  }
  // A bound that does not convert moves nothing.
  return std::isfinite(d) ? d : 0.0;
}

// Returns the numbers of the messages raised by the handlers; the list is empty when the model or
// the operation is null. The lists are cleared first, so one object can serve several models in
// turn.
Array<int> MaxEmissions::applyRanges(AirEmissionModel* model, Operation* operation, long rangeTypeID) {
  rangeTypeID_ = rangeTypeID;
  messageNumbers_.removeAll();
  rangeGroups_.removeAll();
  if (!model || !operation) return messageNumbers_;
  // The sweep goes first because it sets the step, the operation and the preference set for the
  // stream's own creator; the lines below set them again for this operation.
  if (model->getSweepStream()) applySweepFlowRate(model);

  stepID_ = operation->getStepId();
  operationID_ = operation->getId();
  setSourceGroupType(operation->getOperationTypeId());
  preferSet_->OpenSet(model->getAirEmissionModelID());

  CRangeDataSet* ranges = CRangeDataSet::Instance();
  // The groups are listed before any is applied, because the handlers reopen the same range set
  // and would lose the place of this loop.
  for (const RangeFieldPair& pair : getRangeFieldPairsOfType(operation->getOperationTypeId())) {
    if (!openRanges(pair.groupTypeID, pair.fieldTypeID)) continue;
    for (; !ranges->IsEOF(); ranges->MoveNext()) {
      const long groupID = ranges->m_GroupID;
      // A group found through several field pairs is kept once, under the first pair that finds
      // it. Without this its deviations would be applied twice.
      const bool seen = std::any_of(rangeGroups_.begin(), rangeGroups_.end(),
                                    [groupID](const RangeGroup& group) { return group.groupID == groupID; });
      if (!seen) rangeGroups_.add(RangeGroup{operationID_, pair.groupTypeID, pair.fieldTypeID, groupID});
    }
  }

  // Positions the range set on the group's first row of the pair.
  const auto standOnGroup = [&](const RangeGroup& group) {
    // The set is reopened for each group, as the handler before may have left it on another field
    // or at its end.
    return openRanges(group.groupTypeID, group.fieldTypeID) &&
           ranges->FindFirst(dao::Criterion{"[GroupID]", dao::Compare::Equal, group.groupID});
  };
  // Plain temperature groups wait until all the others are done, so their shift acts on the state
  // those have written.
  Array<RangeGroup> temperatureGroups;
  for (const RangeGroup& group : rangeGroups_) {
    if (!standOnGroup(group)) continue;
    currentGroupID_ = group.groupID;
    switch (group.groupTypeID) {
      case kChargeGroup: applyChargeRanges(model); break;
      case kTemperatureThenTimeGroup: applyTemperatureThenTime(model); break;
      case kTransferGroup: applyTransferRanges(model); break;
      case kTimeThenTemperatureGroup: applyTimeThenTemperature(model); break;
      case kPressureGroup: applyPressure(model); break;
      case kMoistureGroup: applyMoisturePercent(model); break;
      default:
        // Any other group type is passed over unless its field is the temperature.
        if (group.fieldTypeID == kTemperatureField) temperatureGroups.add(group);
        break;
    }
  }
  // currentGroupID_ is not set here, as applyTemperature works from the current row alone.
  for (const RangeGroup& group : temperatureGroups)
    if (standOnGroup(group)) applyTemperature(model);
  return messageNumbers_;
}

// --- Time, temperature and pressure ---

void MaxEmissions::shiftTime(Contents& state, const AirEmissionModel& model) const {
  // The deviation is taken on the duration and not on the clock time. With a start of 100, an end
  // of 400 and a maximum of 10 %, 300 grows by 30 and the end becomes 430.
  const double start = model.getInitialState().getTime();
  const double end = state.getTime();
  // An event never ends before it starts.
  state.setTime(std::max(start, end + getRangeDeviation(end - start, kWaterWeight, kUnitDensity)));
}

void MaxEmissions::shiftTemperature(Contents& state) const {
  const double temperature = state.getTemperature();
  const double shifted = temperature + getRangeDeviation(temperature, kWaterWeight, kUnitDensity);
  // A shift to zero or below, or to not a number, is dropped and the state stays as it was.
  if (!(shifted > 0.0)) return;
  // The pressure is read before the temperature is set and put back after it, so the shift changes
  // the temperature alone.
  const double pressure = state.getPressure();
  state.setTemperature(shifted);
  state.setPressure(pressure);
}

void MaxEmissions::applyTimeThenTemperature(AirEmissionModel* model) {
  Contents state = model->getFinalState();
  // The time must come first: the range set still stands on the group's own row here, and the
  // hasRangeRow call below moves it.
  if (CRangeDataSet::Instance()->m_FieldTypeID == kTimeField && findPreferredRow("Time")) shiftTime(state, *model);
  if (hasRangeRow(kTimeThenTemperatureGroup, kTemperatureField) && findPreferredRow("Temperature"))
    shiftTemperature(state);
  model->setFinalContents(state);
}

void MaxEmissions::applyTemperatureThenTime(AirEmissionModel* model) {
  Contents state = model->getFinalState();
  // The reverse order of applyTimeThenTemperature: the row the set stands on is the temperature's,
  // and the time row is looked up afterwards.
  if (CRangeDataSet::Instance()->m_FieldTypeID == kTemperatureField && findPreferredRow("Temperature"))
    shiftTemperature(state);
  if (hasRangeRow(kTemperatureThenTimeGroup, kTimeField) && findPreferredRow("Time")) shiftTime(state, *model);
  model->setFinalContents(state);
}

void MaxEmissions::applyTemperature(AirEmissionModel* model) {
  Contents state = model->getFinalState();
  if (CRangeDataSet::Instance()->m_FieldTypeID == kTemperatureField && findPreferredRow("Temperature"))
    shiftTemperature(state);
  model->setFinalContents(state);
}

void MaxEmissions::applyPressure(AirEmissionModel* model) {
  if (CRangeDataSet::Instance()->m_FieldTypeID != kPressureField || !findPreferredRow("Pressure")) return;
  Contents state = model->getFinalState();
  const double pressure = state.getPressure();
  const double shifted = pressure + getRangeDeviation(pressure, kWaterWeight, kUnitDensity);
  if (!(shifted > 0.0)) return;
  state.setPressure(shifted);
  model->setFinalContents(state);
}

// --- Charges and transfers ---

long MaxEmissions::fieldLong(long groupID, long fieldTypeID) const {
  // A missing field and an empty set both come back as kMissingId, which callers take as "not
  // recorded".
  CFieldDataSet* fields = CFieldDataSet::Instance();
  if (!fields->OpenSet(static_cast<unsigned long>(stepID_), groupID, fieldTypeID) || fields->IsEOF()) return kMissingId;
  return fields->m_LongValue;
}

double MaxEmissions::fieldDouble(long groupID, long fieldTypeID, std::string* unit) const {
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // The stored number with its own unit: the caller converts it with the stream's values.
  const bool converting = fields->getConvertUnits();
  // Conversion is a setting of the shared field set, so the former value is restored below whether
  // or not a row was found. Without a row the result is kNotGiven and *unit is not written.
  fields->setConvertUnits(false);
  double value = kNotGiven;
  if (fields->OpenSet(static_cast<unsigned long>(stepID_), groupID, fieldTypeID) && !fields->IsEOF()) {
    value = fields->m_DoubleValue;
    *unit = fields->m_UOM;
  }
  fields->setConvertUnits(converting);
  return value;
}

// Sets density, molecular weight and stream together, as the conversions that follow need all
// three from the same stream. The density is the one at the final state, and a value other than 0
// marks the stream as found.
void MaxEmissions::takeChargeStream(const Stream& stream, const Contents& finalState) {
  chargeMolarDensity_ = stream.getDensity(finalState.getTemperature(), finalState.getPressure());
  chargeMolecularWeight_ = stream.getMolecularWeight();
  chargeStream_ = stream;
}

// Looks for the charged stream by source unit, then by material, then through findSourceStream.
// chargeMolarDensity_ stays 0 when none of them finds one, and callers test for that.
void MaxEmissions::findChargeStream(AirEmissionModel* model) {
  chargeMolarDensity_ = 0.0;
  const Contents finalState = model->getFinalState();
  const Array<Stream> inlets = model->getInletStreams();
  const long source = fieldLong(currentGroupID_, kSourceUnitField);
  // There is no break, so with several streams from the named unit the last one counts.
  if (source != kMissingId)
    for (const Stream& stream : inlets)
      if (isNamedUnit(stream.getFromUnit(), source)) takeChargeStream(stream, finalState);
  if (chargeMolarDensity_ != 0.0) return;

  const long materialID = fieldLong(currentGroupID_, kMaterialField);
  if (materialID != kMissingId) {
    Material material;
    if (material.createFromMaterialID(materialID, stepID_)) {
      const double rho0 = material.getDensity(finalState.getTemperature(), finalState.getPressure());
      const double mw = material.getMolecularWeight();
      chargeMolecularWeight_ = mw;
      std::string amountUnit;
      const double recorded = fieldDouble(currentGroupID_, kAmountField, &amountUnit);
      const CRangeDataSet& row = *CRangeDataSet::Instance();
      bool taken = false;
      for (const Stream& stream : inlets) {
        // For a phase model the volume of the range row's amount must also equal the displaced
        // volume, or no stream is accepted.
        if (model->isPhaseModel()) {
          const double volume = cubicMetres(convertUserToInternalUnits(row.m_UOM, row.m_DoubleValue, mw, rho0), mw, rho0);
          if (!(std::fabs(volume - model->getDisplacedVolume()) <= 1e-9)) continue;
        }
        // The material is recognised by its density at the final state, within 1e-9.
        if (!(std::fabs(stream.getDensity(finalState.getTemperature(), finalState.getPressure()) - rho0) <= 1e-9))
          continue;
        const double rho = chargeMolarDensity_ > 0.0 ? chargeMolarDensity_ : rho0;
        // The tolerance is relative above 1 kmol and absolute below it: 1e-6 kmol for a stream of
        // 1000 kmol.
        const bool matchesRecord =
            recorded != kNotGiven &&
            std::fabs(convertUserToInternalUnits(amountUnit, recorded, mw, rho) - stream.getTotalMoles()) <=
                1e-9 * std::max(1.0, stream.getTotalMoles());
        // The first stream that fits is taken even if its amount differs; a later one replaces it
        // only when it matches the recorded amount.
        if (!matchesRecord && taken) continue;
        chargeStream_ = stream;
        // Unlike takeChargeStream, this takes the density at the stream's own temperature and
        // pressure.
        chargeMolarDensity_ = material.getDensity(stream.getTemperature(), stream.getPressureOrAmbient());
        taken = true;
      }
    }
  }
  if (chargeMolarDensity_ == 0.0) findSourceStream(model);
}

// Returns the volume the stream moved, as duration times volume flow, and keeps the stream through
// takeChargeStream. It returns 0 when no stream is found, so callers tell the two apart by
// chargeMolarDensity_.
double MaxEmissions::findSourceStream(AirEmissionModel* model) {
  const long unitID = actualIdOf(model->getEquipmentUnit());
  const Contents finalState = model->getFinalState();
  const Array<Stream> inlets = model->getInletStreams();
  // A result of -1 means that no stream fits, which leaves 0 free as a valid volume. The model's
  // own unit is refused as a source.
  const auto volumeFrom = [&](long source, bool toModelUnit) -> double {
    if (source == kMissingId || source == unitID) return -1.0;
    for (const Stream& stream : inlets) {
      if (!isNamedUnit(stream.getFromUnit(), source)) continue;
      if (toModelUnit && actualIdOf(stream.getToUnit()) != unitID) continue;
      takeChargeStream(stream, finalState);
      return (stream.getEndTime() - stream.getStartTime()) * stream.getVolumeFlowRate();
    }
    return -1.0;
  };
  // The source group of the operation type is asked first, and its stream must also end in the
  // model's unit.
  if (sourceGroupTypeID_ != 0) {
    CGroupDataSet* groups = CGroupDataSet::Instance();
    if (groups->OpenSet(static_cast<unsigned long>(stepID_), operationID_, sourceGroupTypeID_, -1, -1) &&
        !groups->IsEOF()) {
      const double volume = volumeFrom(fieldLong(groups->m_GroupID, kSourceUnitField), true);
      if (volume >= 0.0) return volume;
    }
  }
  // The current group's own source field is tried only while no stream is known, and any
  // destination is accepted.
  if (chargeMolarDensity_ == 0.0) {
    const double volume = volumeFrom(fieldLong(currentGroupID_, kSourceUnitField), false);
    if (volume >= 0.0) return volume;
  }
  return 0.0;
}

// Adds dn kmol of the charge stream to the final state, or removes it when dn is negative, and
// moves the displaced volume by changeM3. chargedKmol and chargedM3 are the amount before the
// change.
void MaxEmissions::moveChargeAmount(AirEmissionModel* model, double dn, double changeM3, double chargedKmol,
                                    double chargedM3) {
  const double duration = chargeStream_.getEndTime() - chargeStream_.getStartTime();
  // The duration divides twice below, so a stream without one changes nothing.
  if (!(duration > 0.0) || !std::isfinite(dn) || !std::isfinite(changeM3)) return;
  Contents state = model->getFinalState();
  // The flow is first set to carry only the change. For 10 kmol charged over 100 s and dn = 2, the
  // state receives 0.02 kmol/s over that time.
  chargeStream_.setMoleFlowRate(std::fabs(dn) / duration);
  if (dn > 0.0)
    state += chargeStream_;
  else
    state -= chargeStream_;
  state.vent(duration, 0.0);
  // If more would leave than was charged, the amount stops at 0 and the displaced volume gives up
  // only the charged volume.
  double amount = chargedKmol + dn;
  if (amount < 0.0) {
    amount = 0.0;
    model->setDisplacedVolume(std::max(0.0, model->getDisplacedVolume() - chargedM3));
  } else {
    model->setDisplacedVolume(std::max(0.0, model->getDisplacedVolume() + changeM3));
  }
  // The stream is left with the new total, 12 kmol or 0.12 kmol/s in that example, because
  // applyChargeTemperature reads its moles afterwards.
  chargeStream_.setMoleFlowRate(amount / duration);
  model->setFinalContents(state);
}

// False means only that no stream was found, which ends the group in applyChargeRanges. An amount
// that does not convert returns true, so the temperature and time ranges still apply.
bool MaxEmissions::applyChargeVolume(AirEmissionModel* model) {
  findChargeStream(model);
  if (chargeMolarDensity_ == 0.0) return false;
  const CRangeDataSet& row = *CRangeDataSet::Instance();
  const double mw = chargeMolecularWeight_;
  const double rho = chargeMolarDensity_;
  const double charged = convertUserToInternalUnits(row.m_UOM, row.m_DoubleValue, mw, rho);
  if (!std::isfinite(charged)) return true;
  // No more leaves than was charged.
  const double dn = std::max(getRangeDeviation(charged, mw, rho), -charged);
  // The conversion receives magnitudes only, and the sign is put back on its result.
  const double changeM3 = dn > 0.0 ? cubicMetres(dn, mw, rho) : -cubicMetres(-dn, mw, rho);
  moveChargeAmount(model, dn, changeM3, charged, cubicMetres(charged, mw, rho));
  return true;
}

// Turns a range on a percentage into a volume change in m3. m is the volume that v percent stands
// for, so m / v is the volume of one percent.
double MaxEmissions::percentVolumeChange(double m) const {
  const CRangeDataSet& row = *CRangeDataSet::Instance();
  const double v = row.m_DoubleValue;
  // The test for v = 0 also protects the divisions by v below.
  if (equalsIgnoreCase(extremeChoice_, "target") || v == 0.0 || v == kNotGiven) return 0.0;
  const long category = row.m_RangeCategory;
  const double share = m / v * row.m_Low;
  if (equalsIgnoreCase(extremeChoice_, "maximum")) {
    // A high bound stored as kMissingId counts as absent, and the low field then supplies the
    // number.
    if (row.m_High == static_cast<double>(kMissingId)) return category == 6 ? m / v * (row.m_Low - v) : share;
    if (category == 7 || category == 8) return 0.0;
    // With m = 8 m3 at v = 80 %, one percent is 0.1 m3; a category 2 high of 90 gives 0.1 * 10 =
    // +1 m3.
    return category == 2 ? m / v * (row.m_High - v) : m / v * row.m_High;
  }
  if (equalsIgnoreCase(extremeChoice_, "minimum")) {
    if (category == 2 || category == 7) return m / v * (row.m_Low - v);
    if (category == 6 || category == 8) return 0.0;
    // No more than the whole volume m can be taken away.
    return -std::min(m, share);
  }
  return share;
}

void MaxEmissions::applyTransferVolume(AirEmissionModel* model) {
  const double sourceVolume = findSourceStream(model);
  if (chargeMolarDensity_ == 0.0) return;
  const CRangeDataSet& row = *CRangeDataSet::Instance();
  const double mw = chargeMolecularWeight_;
  const double rho = chargeMolarDensity_;
  // Read before moveChargeAmount, which overwrites the stream's flow.
  const double moved = chargeStream_.getTotalMoles();
  // A percentage in any case, as the unit check takes it.
  if (equalsIgnoreCase(row.m_UOM, "percent")) {
    // chargeMolarDensity_ is in kmol/m3, so the volume change times rho is the change in kmol: 0.1
    // m3 at 50 kmol/m3 is 5 kmol.
    const double changeM3 = percentVolumeChange(sourceVolume);
    moveChargeAmount(model, rho * changeM3, changeM3, moved, sourceVolume);
    return;
  }
  const double given = convertUserToInternalUnits(row.m_UOM, row.m_DoubleValue, mw, rho);
  if (!std::isfinite(given)) return;
  // The reduction stops at the given amount, so the transfer cannot turn into a negative one.
  const double dn = std::max(getRangeDeviation(given, mw, rho), -given);
  const double changeM3 = dn > 0.0 ? cubicMetres(dn, mw, rho) : -cubicMetres(-dn, mw, rho);
  moveChargeAmount(model, dn, changeM3, moved, cubicMetres(given, mw, rho));
}

void MaxEmissions::applyChargeTemperature(AirEmissionModel* model, long groupTypeID, bool needsStream) {
  // After this test the range set stands on the group's temperature row, which the conversions
  // below read.
  if (!hasRangeRow(groupTypeID, kChargeTemperatureField) || !findPreferredRow("Temperature")) return;
  // The group handlers start with a flow of 0, so the stream is looked up here if the volume step
  // has not already left one.
  if (chargeStream_.getMoleFlowRate() == 0.0) {
    findChargeStream(model);
    if (needsStream && chargeMolarDensity_ == 0.0) return;
  }
  const CRangeDataSet& row = *CRangeDataSet::Instance();
  const double t0 = convertUserToInternalUnits(row.m_UOM, row.m_DoubleValue, kUnitDensity, kUnitDensity);
  const double dT = getRangeDeviation(t0, kWaterWeight, kUnitDensity);
  Contents state = model->getFinalState();
  const double duration = chargeStream_.getEndTime() - chargeStream_.getStartTime();
  // The state takes up the heat that brings the whole stream from t0 to t0 + dT; the stream's
  // moles already include a change made by the volume step.
  const double heat = chargeStream_.getHeatPerMole(t0, t0 + dT) * chargeStream_.getTotalMoles();
  if (std::isfinite(heat) && heat != 0.0) state.addHeat(heat);
  if (duration > 0.0) state.vent(duration, 0.0);
  model->setFinalContents(state);
}

// A time range shifts the end of the event directly; only without one is a flow rate range turned
// into a change of duration.
void MaxEmissions::applyChargeTime(AirEmissionModel* model, long groupTypeID, bool needsStream) {
  const auto streamKnown = [&] {
    // The lookup is put off until a stream is needed, and transfers search by source while charges
    // start from the group's own fields.
    if (chargeMolarDensity_ == 0.0) {
      if (groupTypeID == kTransferGroup)
        findSourceStream(model);
      else
        findChargeStream(model);
    }
    return chargeMolarDensity_ != 0.0;
  };
  if (hasRangeRow(groupTypeID, kTimeField) && findPreferredRow("Time")) {
    if (needsStream && !streamKnown()) return;
    Contents state = model->getFinalState();
    shiftTime(state, *model);
    model->setFinalContents(state);
    return;
  }
  if (!hasRangeRow(groupTypeID, kFlowRateField) || !findPreferredRow("Time")) return;
  if (!streamKnown()) return;
  const CRangeDataSet& row = *CRangeDataSet::Instance();
  const double u = convertUserToInternalUnits(row.m_UOM, row.m_DoubleValue, chargeMolecularWeight_, chargeMolarDensity_);
  const double d = getRangeDeviation(u, kWaterWeight, kUnitDensity);
  // u + d is the divisor below; a flow that falls to zero or less would give an infinite or
  // negative duration.
  if (!std::isfinite(u) || !(u + d > 0.0)) return;
  Contents state = model->getFinalState();
  const double start = model->getInitialState().getTime();
  // The same amount at another flow takes inversely as long: u = 2 with d = 0.5 turns a duration
  // of 100 into 80.
  state.setTime((state.getTime() - start) * u / (u + d) + start);
  model->setFinalContents(state);
}

void MaxEmissions::applyChargeRanges(AirEmissionModel* model) {
  // Density and flow are cleared so that this group cannot work with the stream of the group
  // before it.
  chargeMolarDensity_ = 0.0;
  chargeStream_.setMoleFlowRate(0.0);
  // The amount is handled first, while the range set still stands on the group's row. If no stream
  // is found for it, the temperature and time are skipped too.
  if (CRangeDataSet::Instance()->m_FieldTypeID == kAmountField && findPreferredRow("Volume") &&
      !applyChargeVolume(model))
    return;
  applyChargeTemperature(model, kChargeGroup, true);
  applyChargeTime(model, kChargeGroup, true);
}

void MaxEmissions::applyTransferRanges(AirEmissionModel* model) {
  chargeMolarDensity_ = 0.0;
  chargeStream_.setMoleFlowRate(0.0);
  // A transfer without a known stream still goes on to its temperature and time, unlike a charge.
  if (CRangeDataSet::Instance()->m_FieldTypeID == kAmountField && findPreferredRow("Volume"))
    applyTransferVolume(model);
  applyChargeTemperature(model, kTransferGroup, false);
  applyChargeTime(model, kTransferGroup, false);
}

// --- Moisture and sweep gas ---

void MaxEmissions::applyMoisturePercent(AirEmissionModel* model) {
  Contents state = model->getFinalState();
  const bool fromInitial = state.getMassPhaseFraction(LIQUID1) == 0.0;
  if (fromInitial) state = model->getInitialState();
  // Kept to be set again once the liquid has been changed.
  const double pressure = state.getPressure();
  const double liquidMoles = state.getPhaseMoles(LIQUID1);
  const CRangeDataSet& row = *CRangeDataSet::Instance();
  if (row.m_FieldTypeID != kMoistureField || !findPreferredRow("Moisture Percent")) {
    model->setFinalContents(state);
    return;
  }
  // A dried state keeps its dryness unless the choice asks for the lower moisture.
  if (fromInitial && extremeChoice_ == "Minimum") return;
  if (fromInitial && extremeChoice_ == "Maximum") {
    messageNumbers_.add(static_cast<int>(kDryStartWithoutLiquid));
    return;
  }
  const double liquid = state.getMassPhaseFraction(LIQUID1);
  const double solid = state.getMassPhaseFraction(SOLID);
  // The moisture is the liquid's share of liquid plus solid: 20 kg of liquid with 80 kg of solid
  // give 0.2. With neither present it is 0, and the divisor below then ends the method.
  const double x = liquid + solid > 0.0 ? liquid / (liquid + solid) : 0.0;
  const double v = row.m_DoubleValue;
  const long category = row.m_RangeCategory;
  // a is the change of that share as a fraction, so the percentages of the row are divided by 100.
  double a = 0.0;
  if (equalsIgnoreCase(extremeChoice_, "maximum")) {
    if (row.m_High == static_cast<double>(kMissingId))
      a = category == 6 ? (row.m_Low - v) / 100.0 : 0.0;
    else if (category == 2)
      a = (row.m_High - v) / 100.0;
    else if (category != 7 && category != 8)
      a = row.m_High / 100.0;
  } else if (equalsIgnoreCase(extremeChoice_, "minimum")) {
    if (category == 2 || category == 7)
      a = (row.m_Low - v) / 100.0;
    else if (category != 6 && category != 8)
      a = -row.m_Low / 100.0;
    // A drop larger than the moisture present is cut to -x, which removes exactly all the liquid.
    if (std::fabs(a) > x) a = -x;
  }
  // The added liquid also enlarges the wet solid, hence 1 - a - x. For x = 0.2 and a = 0.05 the
  // ratio is 0.05 / (0.75 * 0.2) = 1/3: 20 kg become 26.67 kg in 106.67 kg, a share of 0.25.
  const double divisor = (1.0 - a - x) * x;
  if (divisor == 0.0 || !std::isfinite(a)) return;
  // n kmol of the liquid as it is makes the moisture (kg liquid per kg wet solid) x + a.
  const double n = std::fabs(a / divisor) * liquidMoles;
  const double sign = a < 0.0 ? -1.0 : 1.0;
  // Each component changes by its mole fraction of n, so the liquid keeps its composition.
  for (const Composition& entry : state.getCompositionListInPhase(LIQUID1))
    state.addComponentToPhase(LIQUID1, entry.getComponent(), sign * std::fabs(entry.getMoleFraction() * n));
  state.setPressure(pressure);
  model->setFinalContents(state);
}

// Changes the flow of the sweep stream itself, not the final state. The range is looked up under
// the operation that created the stream, which need not be the one being estimated.
void MaxEmissions::applySweepFlowRate(AirEmissionModel* model) {
  const std::shared_ptr<Stream> sweep = model->getSweepStream();
  const auto* creator = dynamic_cast<const Operation*>(sweep->getOperation());
  stepID_ = creator ? creator->getStepId() : 0;
  operationID_ = creator ? creator->getId() : 0;
  preferSet_->OpenSet(model->getAirEmissionModelID());
  if (!openRanges(kChargeGroup, kFlowRateField)) return;
  // Only the group of the first row found is used, and fieldLong below reads that group's
  // material.
  currentGroupID_ = CRangeDataSet::Instance()->m_GroupID;
  if (!findPreferredRow("Flowrate")) return;
  const long gasID = fieldLong(currentGroupID_, kMaterialField);
  Material gas;
  // Without a recorded material the default gas stands in; a recorded one that cannot be created
  // leaves the flow unchanged.
  if (gasID == kMissingId)
    gas = defaultGas(kSweepGasDefault);
  else if (!gas.createFromMaterialID(gasID, stepID_))
    return;
  const Contents finalState = model->getFinalState();
  // The gas density at the final state converts both the given flow and its bounds, so a flow
  // given by volume depends on that temperature and pressure.
  const double rho = gas.getDensity(finalState.getTemperature(), finalState.getPressure());
  const double w = gas.getMolecularWeight();
  const CRangeDataSet& row = *CRangeDataSet::Instance();
  const double f = convertUserToInternalUnits(row.m_UOM, row.m_DoubleValue, w, rho);
  const double rate = f + getRangeDeviation(f, w, rho);
  // A deviation below no flow leaves no gas flowing.
  if (std::isfinite(rate)) sweep->setMoleFlowRate(std::max(0.0, rate));
}

}  // namespace bw
