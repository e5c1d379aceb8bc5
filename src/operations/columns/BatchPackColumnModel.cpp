/*
 * Works out one column packing as a single run. settleVoidFraction and settlePacking fix the void
 * fraction, the bed volume and the packing held, after which chargeColumn feeds the resin and then
 * the buffer, and passLiquid pushes the liquids through the voids and gathers what leaves in
 * outflow_. The steps share columnUnit_ and the two volumes, so runCalculation reads the volumes
 * again once the bed is set. States are recorded as pairs, before then after, and the order in
 * which chargeColumn appends them to sourceStates_ is what addSourceStates relies on. With no
 * column, or a source vessel that lacks the resin, the run ends early with a duration of 0.
 */
#include "operations/columns/BatchPackColumnModel.h"

#include <cmath>

#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/columns/ColumnUnitContents.h"
#include "platform/material/PureComponent.h"
#include "submodels/material/ColumnHelpers.h"
#include "submodels/material/SubModelColumn.h"
#include "submodels/material/SubModelFeed.h"

namespace bw {

namespace {

constexpr long kLoadingRateDefault = 18;
constexpr long kMessageColumnNotEmpty = 10000395;
constexpr long kMessageBufferRateDefault = 10000610;
constexpr long kMessageResinRateDefault = 10000611;
constexpr long kChargeGroup = 200004;
constexpr long kMessageResinNotInSource = 10000620;
constexpr long kMessageNoTimeToPack = 10000912;
constexpr int kPackWasteKind = 1;
// One tolerance for two measures: the mass of what the column held before, and the volume of
// packing beyond the column's solid volume.
constexpr double kPackTiny = 1e-9;

// Not the opposite of packValueGiven: a negative value or a NaN is neither absent nor given, so it
// blocks the default loading rate yet does not call for a buffer.
bool packValueAbsent(double value) { return value == 0.0 || value == kNotGiven; }

bool packValueGiven(double value) { return value > 0.0 && value != kNotGiven && std::isfinite(value); }

// A charge without a material of its own measures its amount (unless a percentage) and its
// flow rate with what its vessel holds.
void convertChargeWithSource(ChargeSpec& charge) {
  // A molecular weight other than 0 means the charge has its own material, and then the source is
  // not consulted.
  if (charge.getMaterialMolecularWeight() != 0.0) return;
  const Contents source = removeVaporPhase(charge.getSourceContents());
  const double weight = source.getMolecularWeight();
  const double density = source.getDensity();
  // A percentage stays unconverted because settlePacking takes it as a share of the source's
  // moles.
  if (!equalsIgnoreCase(charge.getAmountUnit(), "percent") && charge.getAmount() != 0.0)
    charge.setAmount(convertUserToInternalUnits(charge.getAmountUnit(), charge.getAmount(), weight, density));
  if (charge.getFlowRate() != 0.0)
    charge.setFlowRate(convertUserToInternalUnits(charge.getFlowRateUnit(), charge.getFlowRate(), weight, density));
}

}  // namespace

// Contents without a unit, or with one that is no EquipmentUnit, leave columnUnit_ null, and
// runCalculation then returns before touching the column.
void BatchPackColumnModel::setColumnContents(const Contents& contents) {
  columnContents_ = contents;
  columnUnit_ = dynamic_cast<EquipmentUnit*>(contents.getEquipmentUnit());
}

// One usable value among the three is enough. A charge where they are zero, negative or not given
// means the column is packed with resin alone.
bool BatchPackColumnModel::needsBuffer(const ChargeSpec& charge) {
  return packValueGiven(charge.getAmount()) || packValueGiven(charge.getParameter100271()) ||
         packValueGiven(charge.getSpecifiedAmount());
}

// A given void fraction wins over the compression. The test f > c keeps the result above 0: with f
// = 0.4 and c = 0.25 it is 1 - 0.6 / 0.75 = 0.2. When the tests fail the fraction stays not given.
void BatchPackColumnModel::settleVoidFraction() {
  if (compressionFraction_ != kNotGiven && voidFraction_ == kNotGiven) {
    // A resin drawn from a vessel has no material of its own: the packing component stands.
    const long resin = resinCharge_.getMaterialID() > 0 ? resinCharge_.getMaterialID() : resinComponentID_;
    const double c = compressionFraction_;
    if (resin > 0) {
      const double f = PureComponent(resin).getVoidFraction();
      if (f > c && c >= 0.0) voidFraction_ = 1.0 - (1.0 - f) / (1.0 - c);
    }
  }
  // Outside the range above 0 and up to 1 nothing is written, and the column keeps the fill factor
  // it has.
  if (voidFraction_ != kNotGiven && voidFraction_ > 0.0 && voidFraction_ <= 1.0)
    columnUnit_->setMaximumFillFactor(voidFraction_);
}

// Solids take 1 - fill of the bed, so the resin volume is divided by that share. With a column of
// 10, voids of 4 and a fill of 0.4, a resin volume of 3 gives a bed of 3 / 0.6 = 5, while 6 or
// more gives the full 10. A volume not given or not finite also gives the full column, and a fill
// of 1 would divide by zero, so it does too.
void BatchPackColumnModel::setBedFromResinVolume(double resinVolume) {
  const double fill = columnUnit_->getMaximumFillFactor();
  double bed = columnVolume_;
  if (std::isfinite(resinVolume) && resinVolume != kNotGiven && resinVolume < columnVolume_ - voidVolume_ &&
      fill < 1.0)
    bed = resinVolume / (1.0 - fill);
  columnUnit_->setBedVolume(bed);
}

void BatchPackColumnModel::sizeColumnCharge(ChargeSpec& charge) {
  Array<std::string> names, kinds, units;
  Array<double> values;
  // The two calls take the last two arrays in opposite order: units before values here, values
  // before units in appendResultRows.
  convertColumnChargeFromBedVolumes(charge, columnUnit_, names, kinds, units, values, unitSet_);
  appendResultRows(names, kinds, values, units);
}

bool BatchPackColumnModel::settlePacking() {
  // With no resin charge given the calculation runs backwards: the packing the column can take
  // sets the charged amount, instead of the amount setting the bed.
  if (!resinChargeGiven_) {
    const long resin = resinCharge_.getMaterialID() > 0 ? resinCharge_.getMaterialID() : resinComponentID_;
    packingContents_ = getColumnPackingContents(columnUnit_, resin > 0 ? resin : 0);
    resinCharge_.setAmount(packingContents_.getMoles());
    columnUnit_->setBedVolume(columnVolume_);
    return true;
  }
  if (resinCharge_.getMaterialID() > 0) {
    sizeColumnCharge(resinCharge_);
    const double density = resinCharge_.getMaterialDensity();
    // A density not above 0 is passed on as not given, which makes the bed the whole column
    // instead of dividing by zero.
    setBedFromResinVolume(density > 0.0 ? resinCharge_.getAmount() / density : kNotGiven);
    packingContents_ = getColumnPackingContents(columnUnit_, resinCharge_.getMaterialID());
    packingContents_.setMoles(resinCharge_.getAmount());
    return true;
  }

  // The amount has to be converted before the sizing and the share of the source below, which work
  // on the converted figure.
  convertChargeWithSource(resinCharge_);
  sizeColumnCharge(resinCharge_);
  const Contents source = removeVaporPhase(resinCharge_.getSourceContents());
  if (equalsIgnoreCase(resinCharge_.getAmountUnit(), "percent")) {
    // The percentage is kept aside because the amount becomes moles here while its unit still says
    // percent. From 200 kmol without vapour, 10 percent becomes 20 kmol. runCalculation puts the
    // 10 back before the feed.
    resinPercent_ = resinCharge_.getAmount();
    resinCharge_.setAmount(source.getMoles() * resinPercent_ / 100.0);
  }
  const double amount = resinCharge_.getAmount();
  const PureComponent resin(resinComponentID_);
  const double x = resinComponentID_ > 0 ? source.getMoleFraction(resin) : 0.0;
  // Written as a negation so that a NaN fraction stops the run as well. No resin component gives x
  // = 0 and ends here too.
  if (!(x > 0.0)) {
    if (const IEquipmentUnit* vessel = resinCharge_.getSourceContents().getEquipmentUnit())
      addMessage(kMessageResinNotInSource, vessel->getTag(), resinComponentID_ > 0 ? resin.getCommonName() : "");
    duration_ = 0.0;
    return false;
  }
  // kmol of the resin over its share of the phase it is in, at its molar density there.
  double share = 1.0;
  double density = 0.0;
  Array<long> ids;
  bool found = false;
  // The solid phase is tried first, so a resin present in both phases is measured as a solid.
  for (PHASE phase : {SOLID, LIQUID1}) {
    ids.removeAll();
    source.getIDsOfComponentsInPhase(ids, phase);
    if (ids.find(resinComponentID_) < 0) continue;
    share = source.getMoleFractionInPhase(phase, resin);
    density = source.getComponentDensityInPhase(phase, resin);
    found = true;
    break;
  }
  // In neither phase: the resin's own density applies and share stays 1, so the volume is that of
  // the resin alone.
  if (!found) density = resin.getDensity(source.getTemperature(), source.getPressure());
  const bool measurable = density > 0.0 && share > 0.0 && std::isfinite(density);
  // Drawing 10 kmol at x = 0.2 brings 2 kmol of resin. At a share of 0.5 in its phase that is 4
  // kmol of the phase, and at a density of 20 kmol/m3 a volume of 0.2 m3.
  setBedFromResinVolume(measurable ? amount * x / share / density : kNotGiven);
  packingContents_ = getColumnPackingContents(columnUnit_, resinComponentID_);
  const double nonVapour = source.getNonVaporMoles();
  // The packing is the resin's part of the amount drawn: 10 kmol from a source of 50 kmol without
  // vapour, 10 of them resin, leaves 2 kmol. passLiquid may lower this to what reaches the column.
  packingContents_.setMoles(nonVapour > 0.0 ? amount * source.getComponentMoles(resin) / nonVapour : 0.0);
  return true;
}

// A charge time, a flow rate, a loading rate or the parameter 100281 is enough to keep the default
// out. When it is used, both a message and a result row report it.
void BatchPackColumnModel::defaultLoadingRate(ChargeSpec& charge, long message, const char* description) {
  if (!packValueAbsent(charge.getChargeTime()) || !packValueAbsent(charge.getFlowRate()) ||
      !packValueAbsent(charge.getColumnLoadingRate()) || !packValueAbsent(charge.getParameter100281()))
    return;
  const double rate = getDefault(kLoadingRateDefault);
  charge.setColumnLoadingRate(rate);
  addDefaultMessage({kChargeGroup, {100018, 100068, 100183, 100281}, -1, charge.getGroupId()}, message);
  addResult(description, "Default", "ColumnRate", rate, 0.0, 0.0);
}

Array<Stream> BatchPackColumnModel::chargeColumn(ChargeSpec& charge, const Contents& receiving, double& time) {
  // The resin was already sized in settlePacking, but a default loading rate may have been set
  // since, and it is converted into a flow here.
  sizeColumnCharge(charge);
  SubModelFeed feed;
  feed.setOperation(getOperation());
  feed.setBatchNumber(batchNumber_);
  feed.setContents(receiving);
  Array<ChargeSpec> charges;
  charges.add(charge);
  feed.setChargeSpecs(charges);
  feed.run();
  // A duration that is zero, negative, not given or not finite counts as 0, so the sums of times
  // in runCalculation stay usable.
  time = packValueGiven(feed.getDuration()) ? feed.getDuration() : 0.0;

  const double start = receiving.getTime();
  Array<Contents> sources = feed.getSourceStates();
  Array<Contents> passing = feed.getPassThroughStates();
  // The first pair of each list is stamped with this charge's own start and end, taken from the
  // time of the receiving contents. A list with fewer than two states has no pair to stamp.
  for (Array<Contents>* pairs : {&sources, &passing}) {
    if (pairs->getCount() < 2) continue;
    (*pairs)[0].setTime(start);
    (*pairs)[1].setTime(start + time);
  }
  // Resin first, then buffer: addSourceStates reads entries 0 and 1 as the resin's source and 2
  // and 3 as the buffer's.
  sourceStates_.append(sources);
  passThroughStates_.append(passing);
  // The cake an in-line filter keeps is held there: its pairs balance it.
  passThroughStates_.append(feed.getFilterStates());
  utilities_.append(*feed.getUtilities());
  appendResults(feed);

  Array<Stream> streams = *feed.getStreams();
  IEquipmentUnit* source = charge.getSourceUnit();
  Array<Stream> intoColumn;
  // The charge's label goes on the streams leaving its source vessel, and streams from no unit
  // lose theirs. Every stream is kept for the report, but those that end in the column alone are
  // returned for the balance.
  for (Stream& stream : streams) {
    if (!stream.getFromUnit())
      stream.setUserLabel(std::string());
    else if (!charge.getStreamLabel().empty() && source && stream.getFromUnit() == source)
      stream.setUserLabel(charge.getStreamLabel());
    if (stream.getToUnit() == columnUnit_) intoColumn.add(stream);
  }
  feedStreams_.append(streams);
  return intoColumn;
}

void BatchPackColumnModel::passLiquid(const Array<Stream>& resinStreams, const Array<Stream>& bufferStreams) {
  Contents resinLiquid;
  for (const Stream& stream : resinStreams) resinLiquid += createContentsFromStream(stream);
  // The bed holds no more resin than reached the column.
  if (const long packingID = packingContents_.getPackingComponentID(); packingID > 0) {
    // The packing was settled from the amount asked for. Capping it at the delivered moles keeps
    // the subtraction below from taking out more resin than came in.
    const double delivered = resinLiquid.getComponentMoles(PureComponent(packingID));
    if (packingContents_.getMoles() > delivered) packingContents_.setMoles(delivered);
  }
  packingContents_.setTemperature(resinLiquid.getTemperature());
  // What becomes the bed is taken out of the feed, so that it is not counted both as packing and
  // as liquid in the voids.
  if (packingContents_.getMoles() > 0.0) resinLiquid = resinLiquid - packingContents_;

  SubModelColumn column;
  column.setCalculationCase(1011);
  // The liquid can fill the voids alone, so the submodel is given the void volume and not that of
  // the whole column.
  column.setColumnVolume(voidVolume_);
  column.setFeedContents(resinLiquid);
  column.setColumnContents(columnLiquid_);
  column.run();
  columnLiquid_ = column.getRetainedContents();
  outflow_ += column.getDisplacedContents();

  const double solidVolume = columnVolume_ - voidVolume_;
  // Packing beyond the solid volume leaves with the outflow. In a column of 10 with voids of 4, a
  // packing of 7 is cut to 6 and 1 goes out.
  if (packingContents_.getMoles() > 0.0 && packingContents_.getVolume() > solidVolume + kPackTiny) {
    Contents fitting = packingContents_;
    fitting.setVolume(std::max(solidVolume, 0.0));
    outflow_ += packingContents_ - fitting;
    // The component is carried over the trimming because runCalculation reads it from
    // packingContents_ afterwards.
    const int packingID = packingContents_.getPackingComponentID();
    packingContents_ = fitting;
    packingContents_.setPackingComponentID(packingID);
  }

  Contents buffer;
  for (const Stream& stream : bufferStreams)
    if (stream.getMoleFlowRate() > 0.0) buffer += createContentsFromStream(stream);
  // The buffer runs second, against the liquid the resin charge left, so what it displaces adds to
  // the outflow.
  if (buffer.getMoles() > 0.0) {
    column.setFeedContents(buffer);
    column.setColumnContents(columnLiquid_);
    column.run();
    columnLiquid_ = column.getRetainedContents();
    outflow_ += column.getDisplacedContents();
  }
}

void BatchPackColumnModel::addSourceStates(const Stream& outlet, bool sameSource) {
  Array<Contents> pairs;
  if (sameSource && sourceStates_.getCount() > 2) {
    // One vessel drawn from twice: its state before the resin and after the buffer.
    pairs.add(sourceStates_[0]);
    // Entries 1 and 2 are the states between the two draws and are dropped, so the vessel shows
    // one change and not two.
    pairs.add(sourceStates_[3]);
    for (int i = 4; i < sourceStates_.getCount(); ++i) pairs.add(sourceStates_[i]);
  } else {
    pairs = sourceStates_;
  }
  IEquipmentUnit* destination = outlet_.getDestinationUnit();
  bool matched = false;
  // The outlet may return to a vessel that was drawn from. Its after state then takes the outlet
  // too, instead of the vessel getting a second, conflicting pair.
  for (int i = 0; i + 1 < pairs.getCount(); i += 2) {
    if (!destination || pairs[i].getEquipmentUnit() != destination) continue;
    pairs[i + 1] = pairs[i + 1] + outlet;
    pairs[i + 1].setTime(outlet.getEndTime());
    matched = true;
  }
  contentsStates_.append(pairs);
  // A destination that was no source gets a pair of its own.
  if (!matched && destination) {
    Contents before = outlet_.getFirstContents();
    contentsStates_.add(before);
    Contents after = before + outlet;
    after.setTime(outlet.getEndTime());
    contentsStates_.add(after);
  }
}

int BatchPackColumnModel::runCalculation() {
  if (!columnUnit_) {
    duration_ = 0.0;
    return 0;
  }
  // Comes first because it may change the column's maximum fill factor, which
  // setBedFromResinVolume reads.
  settleVoidFraction();
  columnVolume_ = getColumnTotalVolume(*columnUnit_);
  voidVolume_ = getColumnUsableVolume(*columnUnit_);

  // Whatever the column held besides vapour starts the outflow, and passLiquid adds to it.
  outflow_ = removeVaporPhase(columnContents_);
  if (outflow_.getMass() > kPackTiny) addMessage(kMessageColumnNotEmpty);
  if (!settlePacking()) return 0;
  // settlePacking has changed the bed volume, so the volumes are read again before passLiquid uses
  // them.
  columnVolume_ = getColumnTotalVolume(*columnUnit_);
  voidVolume_ = getColumnUsableVolume(*columnUnit_);

  defaultLoadingRate(resinCharge_, kMessageResinRateDefault, "Column Loading Rate (for Resin)");
  const bool buffered = needsBuffer(bufferCharge_);
  if (buffered) defaultLoadingRate(bufferCharge_, kMessageBufferRateDefault, "Column Loading Rate (for Buffer)");
  // The unit still says percent, so the amount must be the percentage again before the feed and
  // not the moles from settlePacking.
  if (equalsIgnoreCase(resinCharge_.getAmountUnit(), "percent")) resinCharge_.setAmount(resinPercent_);

  const double t0 = columnContents_.getTime();
  double resinTime = 0.0;
  const Array<Stream> resinStreams = chargeColumn(resinCharge_, columnContents_, resinTime);
  const bool sameSource = resinCharge_.getFirstUnit100019() &&
                          resinCharge_.getFirstUnit100019() == bufferCharge_.getFirstUnit100019() &&
                          sourceStates_.getCount() >= 2;
  // The buffer draws from what the resin charge left in the shared vessel. This must precede
  // convertChargeWithSource, which reads the source's weight and density.
  if (sameSource) bufferCharge_.setSourceContents(sourceStates_[1]);

  double bufferTime = 0.0;
  Array<Stream> bufferStreams;
  if (buffered) {
    convertChargeWithSource(bufferCharge_);
    Contents receiving = columnContents_;
    // The buffer starts after the resin feed and the packing time: from t0 = 100 s with 600 s of
    // feed and 1800 s of packing, at 2500 s.
    receiving.setTime(t0 + packingTime_ + resinTime);
    bufferStreams = chargeColumn(bufferCharge_, receiving, bufferTime);
  }
  passLiquid(resinStreams, bufferStreams);
  duration_ = packingTime_ + resinTime + bufferTime;

  // Ends the run before the rate below divides by the duration. The feed streams are dropped
  // because the column is reported as unchanged.
  if (!(duration_ > 0.0)) {
    // Nothing flows in or out over no time: the column stays as it was.
    duration_ = 0.0;
    if (outflow_.getMoles() > 0.0 || packingContents_.getMoles() > 0.0)
      addMessage(kMessageNoTimeToPack, "the column packing");
    contentsStates_.add(columnContents_);
    contentsStates_.add(columnContents_);
    feedStreams_.removeAll();
    return 0;
  }
  const double end = t0 + duration_;
  const int packingID = packingContents_.getPackingComponentID();
  columnLiquid_.setTime(end);
  columnLiquid_.setEquipmentUnit(columnUnit_);
  columnLiquid_.setPackingComponentID(packingID);
  addVaporWithinFreeVolume(columnContents_, columnLiquid_, voidVolume_, columnLiquid_.getVolume());

  IEquipmentUnit* destination = outlet_.getDestinationUnit();
  Stream outlet = createStreamWithoutVapor(outflow_);
  outlet.setStartTime(t0);
  outlet.setEndTime(end);
  // The outflow is spread over the whole run, from t0 to end, so the rate times the duration gives
  // back its moles.
  outlet.setMoleFlowRate(removeVaporPhase(outflow_).getMoles() / duration_);
  outlet.setFromUnits(EquipmentUnitList(columnUnit_));
  outlet.setToUnits(EquipmentUnitList(destination));
  outlet.setDescription(getStreamDescription(columnUnit_, destination, kPackWasteKind));
  setOutletStreamAttributes(outlet, outlet_);

  checkColumnFill(columnContents_, columnLiquid_, messages_, messageCodes_);

  contentsStates_.add(columnContents_);
  Contents packed = columnLiquid_ + packingContents_;
  packed.setTime(end);
  // The sum is a new state, so its unit, time and packing component are set here for later steps
  // to find the bed.
  packed.setEquipmentUnit(columnUnit_);
  packed.setPackingComponentID(packingID);
  contentsStates_.add(packed);
  const bool flows = removeVaporPhase(outflow_).getMoles() > 0.0;
  addSourceStates(flows ? outlet : Stream(), sameSource);

  streams_.append(feedStreams_);
  if (flows) streams_.add(outlet);

  // The record carries just the unit and the start time, and a column that is no batch unit gets
  // none.
  if (auto* column = dynamic_cast<BatchEquipmentUnit*>(columnUnit_)) {
    Contents bed;
    bed.setEquipmentUnit(columnUnit_);
    bed.setTime(t0);
    column->recordBedUse(&bed, batchNumber_, getOperation());
  }
  createVentStreams(0, 0.0, nullptr);
  contentsStates_.append(passThroughStates_);
  // Nothing is added to these contents: the same state is recorded twice, the second time stamped
  // with the end.
  if (outlet_.getFirstUnit100078()) {
    Contents passThrough = outlet_.getThirdContents();
    contentsStates_.add(passThrough);
    passThrough.setTime(end);
    contentsStates_.add(passThrough);
  }
  return 0;
}

}  // namespace bw
