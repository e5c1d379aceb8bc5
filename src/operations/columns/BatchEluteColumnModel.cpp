/*
 * Works out one elution of a packed column: eluent from one or two buffers goes in, and the
 * outflow along the elution axis is split into a leading segment, cuts, gaps and a tail. The
 * setters store the inputs, with kNotGiven for figures that cannot be used, and runCalculation
 * then drives the steps in a fixed order, as each reads members that earlier ones filled. Plan and
 * eluent are checked first, then the rate and time are settled, and only then are eluates, streams
 * and before-and-after states built. What leaves the bed is summed in released_, which the
 * column's material balance relies on. A plan that cannot run ends in refuse, with a message and a
 * duration of zero.
 */
#include "operations/columns/BatchEluteColumnModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "database/TextOptions.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/columns/ColumnUnitContents.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ChargeSpec.h"
#include "submodels/material/ColumnHelpers.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

namespace {

constexpr long kStretchForcedToSize = 10000282;
constexpr long kComponentOverHundred = 10000283;
constexpr long kCell1OverHundred = 10000284;
constexpr long kCell2OverHundred = 10000285;
constexpr long kNoWastePiece = 10000286;
constexpr long kCutsOverlap = 10000287;
constexpr long kEluentTooShort = 10000288;
constexpr long kGradientPercentsDefaulted = 10000509;
constexpr long kBufferAboveSource = 10000510;
constexpr long kNoTimeForElution = 10000912;
// Keys for getDefault: the figures used when no rate or time is given, and when the column gives
// no usable internal diameter.
constexpr long kElutionRateDefault = 8;
constexpr long kColumnDiameterDefault = 83;
constexpr int kPortionCase = 1009;
// The plan may use all of the hold-up and the eluent, to rounding.
constexpr double kPlanTolerance = 1e-9;
// Absolute slack in the component check, so that a component the eluent holds none of does not
// fail the plan over a rounding trace.
constexpr double kTraceKmol = 1e-12;
// Pi over 4, which turns a diameter squared into the area of the bed's cross-section.
constexpr double kQuarterPi = 0.7853981633975;
constexpr int kVolumeBasis = 3;
constexpr int kMassBasis = 1;
constexpr int kMoleBasis = 2;
constexpr int kDisplacedKind = 19;
constexpr int kOutletKind = 20;
constexpr int kWasteKind = 1;

// A positive, finite value as it is; anything else is not given.
double positiveOrNotGiven(double value) { return std::isfinite(value) && value > 0.0 && value != kNotGiven ? value : kNotGiven; }

// A percent the bed can give: 0 to 100, 0 for one that is not given or no number.
double elutionPercent(double percent) {
  return std::isfinite(percent) && percent != kNotGiven ? std::clamp(percent, 0.0, 100.0) : 0.0;
}

// Resizes a copy, so the buffers, the hold-up and the trial mixtures of findFillVolume keep their
// own size.
Contents withVolume(const Contents& contents, double volume) {
  Contents copy(contents);
  copy.setVolume(volume);
  return copy;
}

// Gives 0 for null and for a unit that is not an EquipmentUnit, so callers must take 0 as "no id"
// and not as a match.
long unitIdOf(const IEquipmentUnit* unit) {
  const auto* equipment = dynamic_cast<const EquipmentUnit*>(unit);
  return equipment ? equipment->getId() : 0;
}

// The same equipment unit: by id, or the same object for units without one.
bool sameUnit(const IEquipmentUnit* a, const IEquipmentUnit* b) {
  // Two missing units do not count as the same. An outflow without a destination is therefore not
  // booked to a vessel.
  if (!a || !b) return false;
  return a == b || (unitIdOf(a) != 0 && unitIdOf(a) == unitIdOf(b));
}

void setStretchAttributes(Stream& stream, const TransferSpec& spec) {
  const long category = spec.getStreamField100092();
  stream.setStreamCategoryID(static_cast<int>(category == kMissingId ? 0 : category));
  stream.setUserLabel(spec.getStreamLabel());
  stream.setCompanyCode(spec.getStreamField100091());
}

void setChargeAttributes(Stream& stream, const ChargeSpec& charge) {
  const long category = charge.getStreamField100092();
  stream.setStreamCategoryID(static_cast<int>(category == kMissingId ? 0 : category));
  stream.setUserLabel(charge.getStreamLabel());
  stream.setCompanyCode(charge.getStreamField100091());
}

// A stretch of the axis: size `size` in `unit` from `start` in the same unit.
FractionCut makeStretch(double size, double start, const std::string& unit) {
  // A stretch has the same form as a cut, so stretchEluate can treat the leading segment, the gaps
  // and the cuts alike.
  TransferSpec spec;
  spec.setAmount(size);
  spec.setAmountUnit(unit);
  spec.setParameter100273(start);
  spec.setUnitText100273(unit);
  FractionCut stretch;
  stretch.setTransferSpec(spec);
  return stretch;
}

// A holding unit that draws from a vessel: none for inventory.
IEquipmentUnit* holdingUnitOf(const Contents& contents) { return contents.getEquipmentUnit(); }

// The pair (before, after) of contents that a stream passes on its way, timed by it.
void addTimedPair(Array<Contents>& states, Contents held, IEquipmentUnit* unit, const Stream& stream) {
  // The contents themselves do not change on the way: the two states differ only in time, and a
  // stream of no length gives two equal states.
  held.setEquipmentUnit(unit);
  held.setTime(stream.getStartTime());
  Contents later = held;
  const double duration = stream.getEndTime() - stream.getStartTime();
  if (duration > 0.0) later.addTime(duration);
  states.add(held);
  states.add(later);
}

}  // namespace

// kNotGiven marks a figure that was not set. The later steps test against it to see which form of
// the eluent and which rate apply, so a new input needs the same start value.
BatchEluteColumnModel::BatchEluteColumnModel()
    : eluentAmount_(kNotGiven),
      eluentBedVolumes_(kNotGiven),
      flowRate_(kNotGiven),
      elutionRate_(kNotGiven),
      linearVelocity_(kNotGiven),
      startPercent_(kNotGiven),
      endPercent_(kNotGiven) {
  duration_ = kNotGiven;
}

BatchEluteColumnModel::~BatchEluteColumnModel() = default;

// From here on columnContents_ is without the packing. It has to be added back wherever a state of
// the whole column is recorded, as refuse and buildColumnStates do.
void BatchEluteColumnModel::setColumnContents(const Contents& contents) {
  ColumnContentsSplit split = splitColumnContents(contents);
  columnUnit_ = split.unit;
  columnVolume_ = split.columnVolume;
  voidVolume_ = split.voidVolume;
  columnContents_ = split.withoutPacking;
  packing_ = split.packing;
}

void BatchEluteColumnModel::setEluentAmount(double amount, const std::string& unit) {
  eluentAmount_ = positiveOrNotGiven(amount);
  eluentAmountUnit_ = unit;
}

void BatchEluteColumnModel::setEluentBedVolumes(double bedVolumes) { eluentBedVolumes_ = positiveOrNotGiven(bedVolumes); }

// duration_ is both input and result: a given time takes precedence over the rates in
// findRateAndTime, and otherwise the time found there is stored in it.
void BatchEluteColumnModel::setElutionTime(double seconds) { duration_ = positiveOrNotGiven(seconds); }

void BatchEluteColumnModel::setEluentFlowRate(double flow, const std::string& unit) {
  flowRate_ = positiveOrNotGiven(flow);
  flowRateUnit_ = unit;
}

void BatchEluteColumnModel::setElutionRate(double columnVolumesPerSecond) {
  elutionRate_ = positiveOrNotGiven(columnVolumesPerSecond);
}

void BatchEluteColumnModel::setLinearVelocity(double metresPerSecond) {
  linearVelocity_ = positiveOrNotGiven(metresPerSecond);
}

// An empty option keeps the one already set.
void BatchEluteColumnModel::setWasteOption(const std::string& option) {
  if (!option.empty()) wasteOption_ = option;
}

// Keeps a copy of its own. Without this call wasteOutlet_ stays null, and the leading segment, the
// gaps and the tail have no destination unit.
void BatchEluteColumnModel::setWasteOutlet(const TransferSpec& outlet) {
  wasteOutlet_ = std::make_unique<TransferSpec>(outlet);
}

bool BatchEluteColumnModel::amountGiven() const { return eluentAmount_ != kNotGiven; }
bool BatchEluteColumnModel::bedVolumesGiven() const { return eluentBedVolumes_ != kNotGiven; }

// Gives the stretch volume only when the eluent is in column volumes alone, and 0 for an amount.
// The volumes passed in are those taken before any bed material was added to the eluate.
double BatchEluteColumnModel::unscaledVolumeOf(double stretchVolume) const {
  return bedVolumesGiven() && !amountGiven() ? stretchVolume : 0.0;
}

// Both conversions use the molecular weight and density of the column's contents without packing,
// so a position can move between mass, volume and moles. setColumnContents must have run before.
double BatchEluteColumnModel::convertPosition(double value, const std::string& from, const std::string& to) const {
  const double mw = columnContents_.getMolecularWeight();
  const double density = columnContents_.getDensity();
  return convertInternalToUserUnits(to, convertUserToInternalUnits(from, value, mw, density), mw, density);
}

std::string BatchEluteColumnModel::columnTag() const { return columnUnit_ ? columnUnit_->getTag() : std::string(); }

// Ends the run without streams. The text sent along depends on the message: the operation's name
// (or the column's tag) when no time was found, and the reason checkEluent left in shortage_ when
// the eluent falls short. With keepColumn the column is recorded twice, unchanged, as its state
// before and after.
void BatchEluteColumnModel::refuse(long message, bool keepColumn) {
  if (message == kNoTimeForElution)
    addMessage(message, operation_ ? operation_->getName() : columnTag());
  else if (message == kEluentTooShort)
    addMessage(message, shortage_);
  else
    addMessage(message);
  duration_ = 0.0;
  if (!keepColumn) return;
  const Contents whole = columnContents_ + packing_;
  contentsStates_.add(whole);
  contentsStates_.add(whole);
}

// The order matters. Cuts are sorted before gaps are sought between neighbours, the buffers and
// the hold-up must be known before the plan is checked, and the rate must be positive before
// anything is timed, since durations divide by it. Refusals return 0 as well, so a caller learns
// of them from the messages and the zero duration.
int BatchEluteColumnModel::runCalculation() {
  if (chargeList_.isEmpty()) {
    duration_ = 0.0;
    return 0;
  }
  if (!sortCuts()) {
    refuse(kCutsOverlap, false);
    return 0;
  }
  applyDefaultRate();
  prepareBuffers();
  findGaps();
  findHoldUp();
  if (!checkEluent()) {
    refuse(kEluentTooShort, false);
    return 0;
  }
  findRateAndTime();
  // Every stream is timed by the rate: without a positive one nothing can move.
  if (!(elutionRate_ > 0.0 && std::isfinite(elutionRate_) && elutionRate_ != kNotGiven && duration_ > 0.0 &&
        std::isfinite(duration_) && duration_ != kNotGiven)) {
    refuse(kNoTimeForElution, true);
    return 0;
  }
  // Percents must be held to 100 in total before fillCuts, because each cut takes its share from
  // the same starting bed.
  normalisePercents();
  findLeadingSegment();
  fillCuts();
  fillGaps();
  // The remains are found before the waste is spread: spreadWaste adds bed material to the tail,
  // so the tail has to exist by then.
  findRemains();
  // With another option, what the cuts did not release stays on the bed and passes into newBed_.
  if (textoptions::elutionWaste().is(wasteOption_, "Waste")) spreadWaste();
  buildStreams();
  buildColumnStates();
  buildSourceAndDestinationStates();
  createVentStreams(0, 0.0, nullptr);
  buildPassThroughStates();
  return 0;
}

// Puts cuts_ in order of position and tells whether they are free of overlap. Positions are
// compared in the position unit of the first cut as read, since the cuts may use different units.
// Everything later that walks cuts_ by index relies on this order.
bool BatchEluteColumnModel::sortCuts() {
  if (cuts_.isEmpty()) return true;
  const std::string reference = cuts_[0].getTransferSpec().getUnitText100273();
  Array<double> positions;
  for (const FractionCut& cut : cuts_) {
    const TransferSpec spec = cut.getTransferSpec();
    positions.add(convertPosition(spec.getParameter100273(), spec.getUnitText100273(), reference));
  }
  // Selection by position: each pass takes the first cut of the smallest position above the
  // last one taken, so of equal positions the first as read stays and the others drop out.
  Array<FractionCut> sorted;
  // Starts below zero so that a cut at position 0 is still taken on the first pass.
  double previous = -1.0;
  for (int pass = 0; pass < cuts_.getCount(); ++pass) {
    int found = -1;
    for (int i = 0; i < cuts_.getCount(); ++i)
      if (positions[i] > previous && (found < 0 || positions[i] < positions[found])) found = i;
    // No position above the last one is left, which happens early when cuts share a position.
    if (found < 0) break;
    sorted.add(cuts_[found]);
    previous = positions[found];
  }
  cuts_ = sorted;

  double end = -1.0;
  for (const FractionCut& cut : cuts_) {
    const TransferSpec spec = cut.getTransferSpec();
    const double position = convertPosition(spec.getParameter100273(), spec.getUnitText100273(), reference);
    // Touching cuts pass. With a cut from 0 to 3, a next one at 3 is accepted and one at 2.5 makes
    // the plan overlap.
    if (end > position) return false;
    end = position + convertPosition(spec.getAmount(), spec.getAmountUnit(), reference);
  }
  return true;
}

// Steps in only when neither a time nor one of the three rates was given, so a default cannot
// compete with a given figure. The default is reported as a result row before it is checked; one
// that is not positive becomes kNotGiven, and the run then ends for want of a time.
void BatchEluteColumnModel::applyDefaultRate() {
  if (duration_ != kNotGiven || flowRate_ != kNotGiven || linearVelocity_ != kNotGiven || elutionRate_ != kNotGiven)
    return;
  elutionRate_ = getDefault(kElutionRateDefault);
  const std::string unit = getUnitString("ColumnRate");
  addResultRow("Elution Rate", "Default", convertInternalToUserUnits(unit, elutionRate_, 0, 0), unit);
  elutionRate_ = positiveOrNotGiven(elutionRate_);
}

// Builds one buffer from a material, or from the vapor-free contents of the charge's vessel, and
// sizes it to its share of the eluent. With an eluent of 100 kg and a share of 0.7 it is 70 kg.
// For a buffer from a vessel the vessel's id goes to referenceUnit, which is how checkEluent later
// knows that a stock has to be compared.
Contents BatchEluteColumnModel::makeBuffer(const ChargeSpec& charge, double share, long* referenceUnit) const {
  Contents buffer;
  if (charge.getMaterialMolecularWeight() > 0.0 && charge.getMaterial()) {
    buffer = Contents(*charge.getMaterial());
  } else {
    buffer = removeVaporPhase(charge.getSourceContents());
    *referenceUnit = unitIdOf(charge.getSourceContents().getEquipmentUnit());
  }
  if (amountGiven())
    buffer.setMoles(convertUserToInternalUnits(eluentAmountUnit_, eluentAmount_ * share, buffer.getMolecularWeight(),
                                               buffer.getDensity()));
  else if (bedVolumesGiven())
    buffer.setVolume(columnVolume_ * eluentBedVolumes_ * share);
  return buffer;
}

// Settles the gradient and the size of both buffers. Percents are first turned into shares of
// buffer A, whichever buffer they refer to, so that the rest of the code needs only
// aStartPercent_, aEndPercent_ and gradientSlope_.
void BatchEluteColumnModel::prepareBuffers() {
  const ChargeSpec& a = chargeList_[0];
  const bool twoBuffers = chargeList_.getCount() >= 2;
  auto hasMaterial = [](const ChargeSpec& charge) { return charge.getMaterialMolecularWeight() > 0.0; };
  auto sourceIdOf = [](const ChargeSpec& charge) { return unitIdOf(charge.getFirstUnit100019()); };
  if (twoBuffers) {
    const ChargeSpec& b = chargeList_[1];
    // The message comes only when both percents are missing; a single missing one is set to 50
    // without it.
    if (startPercent_ == kNotGiven && endPercent_ == kNotGiven) addMessage(kGradientPercentsDefaulted);
    if (startPercent_ == kNotGiven) startPercent_ = 50.0;
    if (endPercent_ == kNotGiven) endPercent_ = 50.0;
    // Without a reference the start percent refers to buffer A, and the end percent below to
    // buffer B. A start of 100 and an end of 100 thus mean pure A going over to pure B.
    if (startReferenceMaterial_ == 0 && startReferenceUnit_ == 0) {
      if (hasMaterial(a))
        startReferenceMaterial_ = a.getMaterialID();
      else
        startReferenceUnit_ = sourceIdOf(a);
    }
    if (endReferenceMaterial_ == 0 && endReferenceUnit_ == 0) {
      if (hasMaterial(b))
        endReferenceMaterial_ = b.getMaterialID();
      else
        endReferenceUnit_ = sourceIdOf(b);
    }
  }

  // x: buffer A's share of the whole eluent, the mean of its start and end shares.
  double x = 1.0;
  aStartPercent_ = 100.0;
  aEndPercent_ = 100.0;
  if (twoBuffers) {
    // A's percent of a given percent: as given when it refers to A, else the rest.
    auto percentOfA = [&](double percent, long referenceMaterial, long referenceUnit, double* result) {
      if (hasMaterial(a) && referenceMaterial != 0) {
        *result = a.getMaterialID() == referenceMaterial ? percent : 100.0 - percent;
        return true;
      }
      if (!hasMaterial(a) && referenceUnit != 0) {
        *result = sourceIdOf(a) == referenceUnit ? percent : 100.0 - percent;
        return true;
      }
      return false;
    };
    if (percentOfA(startPercent_, startReferenceMaterial_, startReferenceUnit_, &aStartPercent_))
      x = aStartPercent_ / 100.0;
    // The gradient is linear, so the mean of its two ends is A's share of the whole. From 100 to
    // 40 percent A, x is (0.4 + 1.0) * 0.5 = 0.7, and buffer B gets 0.3.
    if (percentOfA(endPercent_, endReferenceMaterial_, endReferenceUnit_, &aEndPercent_))
      x = (aEndPercent_ / 100.0 + x) * 0.5;
    else
      x = x * 0.5;
  }
  const double span = aEndPercent_ - aStartPercent_;

  // Must follow the reading of the percents: for a buffer from a vessel, makeBuffer overwrites the
  // reference unit that percentOfA has just compared.
  bufferA_ = std::make_unique<Contents>(makeBuffer(a, x, &startReferenceUnit_));
  bufferB_.reset();
  if (twoBuffers) bufferB_ = std::make_unique<Contents>(makeBuffer(chargeList_[1], 1.0 - x, &endReferenceUnit_));

  double denominator = 0.0;
  if (bedVolumesGiven() && !amountGiven()) {
    // Percent per column volume, the unit of the stretches then.
    denominator = eluentBedVolumes_;
  } else {
    Contents mixture = *bufferA_;
    if (bufferB_ && bufferB_->getMoles() > 0.0) mixture += *bufferB_;
    denominator = convertInternalToUserUnits(eluentAmountUnit_, mixture.getMoles(), mixture.getMolecularWeight(),
                                             mixture.getDensity());
  }
  // Change of A's percent for each unit of eluent passed. From 100 to 0 percent over 10 column
  // volumes it is -10. Without a usable denominator the slope is 0 and the composition stays at
  // its start value.
  gradientSlope_ = denominator != 0.0 && std::isfinite(denominator) ? span / denominator : 0.0;
}

// Finds the stretches between neighbouring cuts, which must be sorted and free of overlap. Each
// gap is in the size unit of the cut before it: a cut at 2 of size 3 followed by one at 7 leaves a
// gap from 5 of size 2. Cuts that touch leave none.
void BatchEluteColumnModel::findGaps() {
  gaps_.removeAll();
  for (int b = 0; b + 1 < cuts_.getCount(); ++b) {
    const TransferSpec spec = cuts_[b].getTransferSpec();
    const TransferSpec next = cuts_[b + 1].getTransferSpec();
    const std::string unit = spec.getAmountUnit();
    const double end = convertPosition(spec.getParameter100273(), spec.getUnitText100273(), unit) + spec.getAmount();
    const double nextStart = convertPosition(next.getParameter100273(), next.getUnitText100273(), unit);
    if (nextStart > end) gaps_.add(makeStretch(nextStart - end, end, unit));
  }
}

// Splits what the column holds, apart from vapor, into bed_, taken from the column's last bed
// contents, and the hold-up, which is the rest. For a column without such a record the bed is
// empty and all of it counts as hold-up.
void BatchEluteColumnModel::findHoldUp() {
  bed_ = Contents();
  if (auto* column = dynamic_cast<BatchEquipmentUnit*>(columnUnit_))
    if (const Contents* last = column->getLastBedContents()) bed_ = *last;
  holdUp_ = removeVaporPhase(columnContents_) - bed_;
}

// Tells whether the eluent covers the plan. On false, shortage_ holds the reason for refuse to
// report. It runs before rate and time are known, so nothing here may depend on them.
bool BatchEluteColumnModel::checkEluent() {
  // Each buffer drawn from a vessel: no more than the vessel holds.
  struct Drawn {
    const Contents* buffer;
    long referenceUnit;
    int charge;
  };
  const Drawn drawn[] = {{bufferA_.get(), startReferenceUnit_, 0}, {bufferB_.get(), endReferenceUnit_, 1}};
  for (const Drawn& d : drawn) {
    if (!d.buffer || d.referenceUnit == 0 || d.charge >= chargeList_.getCount()) continue;
    const Contents source = chargeList_[d.charge].getSourceContents();
    IEquipmentUnit* sourceUnit = source.getEquipmentUnit();
    // Only a buffer that still carries the unit of its source is compared with the stock of that
    // vessel.
    if (!sourceUnit || unitIdOf(d.buffer->getEquipmentUnit()) != unitIdOf(sourceUnit)) continue;
    if (d.buffer->getMoles() > removeVaporPhase(source).getMoles()) {
      addMessage(kBufferAboveSource, sourceUnit->getTag());
      shortage_ = "the buffer of " + eluentField_ + " is drawn from " + sourceUnit->getTag() + ", which holds less";
      return false;
    }
  }
  // Later steps divide by the column volume, so this test protects the rate and the timing as well
  // as the check below.
  if (!(columnVolume_ > 0.0)) {
    shortage_ = "the column " + columnTag() + " has no volume to measure the eluent of " + eluentField_ + " by";
    return false;
  }
  const bool inColumnVolumes = bedVolumesGiven() && !amountGiven();
  const bool inAmount = amountGiven() && !bedVolumesGiven();
  // The size of the plan can only be compared when the eluent has exactly one form; with both or
  // neither the check ends here.
  if (!inColumnVolumes && !inAmount) return true;

  // The whole plan draws on the hold-up first, then on the eluent: the leading segment
  // counts as much as the cuts and the gaps.
  Array<FractionCut> plan;
  const FractionCut leading = leadingStretch();
  if (leading.getTransferSpec().getAmount() > 0.0) plan.add(leading);
  plan.append(cuts_);
  plan.append(gaps_);
  // The hold-up leaves the column ahead of the fresh eluent, so it counts as available for the
  // stretches too.
  Contents available = holdUp_ + *bufferA_;
  if (bufferB_) available += *bufferB_;
  const std::string plans = "the cuts and the stretches before and between them (" + cutFields_ + ") take ";
  const auto besides = [&](const std::string& eluent, const std::string& holdUp) {
    return ", more than the " + eluent + " of " + eluentField_ + " and the " + holdUp + " of the column's hold-up";
  };
  if (inColumnVolumes) {
    double sum = 0.0;
    for (const FractionCut& stretch : plan) sum += stretch.getTransferSpec().getAmount();
    const double holdUp = holdUp_.getVolume() / columnVolume_;
    // Example: a leading segment of 3, cuts of 6 and a gap of 2 make 11 bed volumes. With 10 of
    // eluent and a hold-up of 0.5 the plan is refused.
    if (sum > eluentBedVolumes_ + holdUp + kPlanTolerance) {
      shortage_ = plans + formatGeneral(sum) + " bed volumes" +
                  besides(formatGeneral(eluentBedVolumes_) + " bed volumes", formatGeneral(holdUp));
      return false;
    }
  }
  Contents eluates;
  // A trial run of the stretches. Reporting is off because the same stretches are worked out again
  // later, and a stretch forced to its size would otherwise be told twice.
  for (const FractionCut& stretch : plan) eluates += stretchEluate(stretch, false);
  if (inAmount) {
    double taken = eluates.getMoles();
    double held = available.getMoles();
    double holdUp = holdUp_.getMoles();
    const char* unit = "kmol";
    // The comparison is made in the basis of the eluent's own unit, and in moles when that is
    // neither volume nor mass, so the figures in the message fit what was entered.
    const int basis = getUnitBasis(eluentAmountUnit_);
    if (basis == kVolumeBasis) {
      taken = eluates.getVolume();
      held = available.getVolume();
      holdUp = holdUp_.getVolume();
      unit = "m3";
    } else if (basis == kMassBasis) {
      taken = eluates.getMass();
      held = available.getMass();
      holdUp = holdUp_.getMass();
      unit = "kg";
    }
    if (taken - held > kPlanTolerance) {
      shortage_ = plans + formatGeneral(taken) + " " + unit +
                  besides(formatGeneral(held - holdUp) + " " + unit, formatGeneral(holdUp) + " " + unit);
      return false;
    }
  }
  // Nor may the stretches together take more of a component than the hold-up and the
  // buffers hold: a gradient can ask more of one buffer than was fed.
  for (const PureComponent& component : eluates.getPureComponentList()) {
    const double have = available.getComponentMoles(component);
    // The relative part absorbs rounding on large amounts, and the absolute part serves components
    // of which next to nothing is there.
    if (eluates.getComponentMoles(component) > have * (1.0 + kPlanTolerance) + kTraceKmol) {
      shortage_ = plans + formatGeneral(eluates.getComponentMoles(component)) + " kmol of " +
                  component.getCommonName() + ", more than the " + formatGeneral(have) +
                  " kmol the buffers of " + eluentField_ + " and the column's hold-up hold of it";
      return false;
    }
  }
  return true;
}

// Makes duration_ and elutionRate_ agree. A given time is used as it is; otherwise linear velocity
// is turned into an elution rate, or flow into a time. Whatever stays kNotGiven is caught by
// runCalculation.
void BatchEluteColumnModel::findRateAndTime() {
  Contents eluent = *bufferA_;
  if (bufferB_) eluent += *bufferB_;
  const double eluentVolume = bufferA_->getVolume() + (bufferB_ ? bufferB_->getVolume() : 0.0);
  if (duration_ == kNotGiven) {
    if (elutionRate_ == kNotGiven && flowRate_ == kNotGiven && linearVelocity_ != kNotGiven) {
      const auto* column = dynamic_cast<const EquipmentUnit*>(columnUnit_);
      // The column's own diameter, else the default, told naming the column.
      const bool given = column && column->givesFigure("Internal Diameter");
      double diameter = column ? readUnitFigure(column, "Internal Diameter", kColumnDiameterDefault, "m", 0) : kNotGiven;
      if (!given || !(diameter > 0.0)) {
        diameter = getDefault(kColumnDiameterDefault);
        const std::string unit = getUnitString("Length");
        addResultRow("Column Internal Diameter", "Default", convertInternalToUserUnits(unit, diameter, 0, 0), unit);
        if (diameter == kNotGiven || !(diameter > 0.0)) {
          diameter = 1.0;
          addResultRow("Column Internal Diameter", "Default", convertInternalToUserUnits(unit, diameter, 0, 0), unit);
        }
      }
      // Area times velocity is the volume per second, and divided by the column volume it gives
      // column volumes per second. A bed of 0.2 m diameter and 0.0314 m3 at 0.001 m/s runs at
      // about 0.001 column volumes per second.
      elutionRate_ = positiveOrNotGiven(diameter * kQuarterPi * diameter * linearVelocity_ / columnVolume_);
    }
    if (elutionRate_ == kNotGiven && flowRate_ != kNotGiven) {
      // The flow is converted with the molecular weight and density of the two buffers mixed,
      // because the moles of that mixture are divided by it to get the time.
      const double flow =
          convertUserToInternalUnits(flowRateUnit_, flowRate_, eluent.getMolecularWeight(), eluent.getDensity());
      if (flow > 0.0) {
        duration_ = eluent.getMoles() / flow;
        elutionRate_ = positiveOrNotGiven(eluentVolume / columnVolume_ / duration_);
      }
    }
    // A given flow is left out here, since the branch above has already turned it into a time.
    if (elutionRate_ != kNotGiven && flowRate_ == kNotGiven) {
      if (amountGiven() && !bedVolumesGiven())
        duration_ = eluentVolume / columnVolume_ / elutionRate_;
      else if (bedVolumesGiven() && !amountGiven())
        duration_ = eluentBedVolumes_ / elutionRate_;
    }
  }
  duration_ = positiveOrNotGiven(duration_);
  if (duration_ == kNotGiven) return;
  // The rate is worked out again from the time, so a given time overrides a given rate. Ten column
  // volumes in 5000 s give 0.002 per second.
  if (amountGiven() && !bedVolumesGiven())
    elutionRate_ = positiveOrNotGiven(eluentVolume / columnVolume_ / duration_);
  else if (bedVolumesGiven() && !amountGiven())
    elutionRate_ = positiveOrNotGiven(eluentBedVolumes_ / duration_);
}

// Prepares the release percents in arrays that run parallel to cuts_ and to the lists inside each
// cut. Percents that are missing or no number become 0. Since cuts are addressed by index, cuts_
// must not be reordered after this.
void BatchEluteColumnModel::normalisePercents() {
  componentPercents_.removeAll();
  cellPercents_.removeAll();
  for (const FractionCut& cut : cuts_) {
    Array<double> percents;
    const Array<double>& given = cut.getComponentSpec().getValueList100047();
    for (int i = 0; i < cut.getComponentSpec().getComponents().getCount(); ++i)
      percents.add(elutionPercent(i < given.getCount() ? given[i] : 0.0));
    componentPercents_.add(percents);
    Array<double> cells;
    const Array<double>& cellGiven = cut.getCellPercents();
    for (int i = 0; i < cut.getCellNames().getCount(); ++i)
      cells.add(elutionPercent(i < cellGiven.getCount() ? cellGiven[i] : 0.0));
    cellPercents_.add(cells);
  }

  // Each component, in the order the cuts first name it.
  Array<PureComponent> seen;
  for (const FractionCut& cut : cuts_)
    for (const PureComponent& component : cut.getComponentSpec().getComponents())
      if (!seen.contains(component)) seen.add(component);
  for (const PureComponent& component : seen) {
    double sum = 0.0;
    for (int c = 0; c < cuts_.getCount(); ++c) {
      const Array<PureComponent>& listed = cuts_[c].getComponentSpec().getComponents();
      for (int i = 0; i < listed.getCount(); ++i)
        if (listed[i] == component) sum += componentPercents_[c][i];
    }
    // A total over 100 would take more from the bed than it holds, so the shares are scaled down
    // in proportion. 80 and 60 percent make 140 and become about 57.1 and 42.9. Totals up to 100
    // stay as they are, and the rest is not released by the cuts.
    if (sum <= 100.0) continue;
    addMessage(kComponentOverHundred, component.getCommonName());
    for (int c = 0; c < cuts_.getCount(); ++c) {
      const Array<PureComponent>& listed = cuts_[c].getComponentSpec().getComponents();
      for (int i = 0; i < listed.getCount(); ++i)
        if (listed[i] == component) componentPercents_[c][i] = 100.0 / sum * componentPercents_[c][i];
    }
  }

  // The two cells follow the same rule as the components, with their names compared without regard
  // to case.
  const struct {
    const char* name;
    long message;
  } cells[] = {{"CELL1", kCell1OverHundred}, {"CELL2", kCell2OverHundred}};
  for (const auto& cell : cells) {
    double sum = 0.0;
    for (int c = 0; c < cuts_.getCount(); ++c)
      for (int i = 0; i < cuts_[c].getCellNames().getCount(); ++i)
        if (equalsIgnoreCase(cuts_[c].getCellNames()[i], cell.name)) sum += cellPercents_[c][i];
    if (sum <= 100.0) continue;
    addMessage(cell.message);
    for (int c = 0; c < cuts_.getCount(); ++c)
      for (int i = 0; i < cuts_[c].getCellNames().getCount(); ++i)
        if (equalsIgnoreCase(cuts_[c].getCellNames()[i], cell.name))
          cellPercents_[c][i] = 100.0 / sum * cellPercents_[c][i];
  }
}

// The outflow before the first cut: with the first cut at 3, a stretch from 0 of size 3. Without
// cuts, or with the first one at 0, the result is a default stretch, which callers recognise by
// its amount not being above 0.
FractionCut BatchEluteColumnModel::leadingStretch() const {
  if (cuts_.isEmpty()) return FractionCut();
  const TransferSpec first = cuts_[0].getTransferSpec();
  if (!(first.getParameter100273() > 0.0)) return FractionCut();
  return makeStretch(first.getParameter100273(), 0.0, first.getUnitText100273());
}

void BatchEluteColumnModel::findLeadingSegment() {
  leadingSegment_ = leadingStretch();
  leadingEluate_ = Contents();
  if (leadingSegment_.getTransferSpec().getAmount() > 0.0) leadingEluate_ = stretchEluate(leadingSegment_);
  // Taken before spreadWaste may add bed material, so it remains the volume of the liquid stretch
  // alone.
  leadingStretchVolume_ = leadingEluate_.getNonVaporVolume();
}

// Gives the liquid that leaves the column along one stretch, without material released from the
// bed. Up to position v the outflow is hold-up; past it comes fresh eluent, mixed by the gradient.
// The members it reads stay unchanged apart from the messages, which is why checkEluent can use it
// for a trial.
Contents BatchEluteColumnModel::stretchEluate(const FractionCut& stretch, bool report) {
  const TransferSpec spec = stretch.getTransferSpec();
  const std::string sizeUnit = spec.getAmountUnit();
  const double start = convertPosition(spec.getParameter100273(), spec.getUnitText100273(), sizeUnit);
  double size = spec.getAmount();
  const double end = start + size;
  Contents result;
  Contents holdUpPart;
  double h = 0.0;
  double v = 0.0;
  const bool inColumnVolumes = bedVolumesGiven() && !amountGiven();
  const bool inAmount = amountGiven() && !bedVolumesGiven();
  if (!inColumnVolumes && !inAmount) return result;

  if (inColumnVolumes) {
    v = columnVolume_ > 0.0 ? holdUp_.getVolume() / columnVolume_ : 0.0;
    // From here size is a volume, while start, end and v stay in column volumes, because the
    // gradient's slope is per column volume.
    size *= columnVolume_;
    if (v > start) {
      holdUpPart = withVolume(holdUp_, (std::min(end, v) - start) * columnVolume_);
      result += holdUpPart;
      h = holdUpPart.getVolume();
    }
  } else {
    v = convertInternalToUserUnits(sizeUnit, holdUp_.getMoles(), holdUp_.getMolecularWeight(), holdUp_.getDensity());
    if (v > start) {
      // Part of the stretch that still falls in the hold-up. With v at 0.5, a stretch from 0 to 3
      // takes 0.5 of hold-up and leaves 2.5 for fresh eluent.
      h = std::min(end, v) - start;
      holdUpPart = holdUp_;
      holdUpPart.setMoles(
          convertUserToInternalUnits(sizeUnit, h, holdUp_.getMolecularWeight(), holdUp_.getDensity()));
      result += holdUpPart;
    }
  }
  // The hold-up covers the whole stretch, so no fresh eluent is needed.
  if (!(size > h)) return result;

  // Where the stretch lies on the fresh eluent, from the end of the hold-up.
  double lower = start;
  double upper = end;
  if (v > 0.0) {
    // Positions are moved back by the hold-up, since the gradient starts with the fresh eluent. A
    // stretch that begins inside the hold-up starts at 0 on it.
    lower = h == 0.0 ? start - v : 0.0;
    upper = end - v;
  }
  // The A percent at the stretch's middle; held to what a mixture of the two can be.
  const double p = std::clamp(
      ((gradientSlope_ * upper + aStartPercent_) + (gradientSlope_ * lower + aStartPercent_)) * 0.5, 0.0, 100.0);
  const bool hasB = bufferB_ != nullptr;

  if (inColumnVolumes) {
    // The fresh mixture is made for the full stretch, hold-up part included. findFillVolume then
    // tells how much of it is really needed.
    Contents fresh = withVolume(*bufferA_, p * size / 100.0);
    if (hasB) fresh += withVolume(*bufferB_, size - p * size / 100.0);
    const double n = findFillVolume(holdUpPart, fresh, size);
    if (n >= 0.0) {
      // Volumes of mixed liquids need not add up, so the amount comes from a search on the mixed
      // volume and not from a subtraction.
      result += withVolume(fresh, n);
    } else {
      result += fresh;
      // No fitting amount was found, so the whole mixture is added and the sum is set to the
      // wanted volume. The stretch keeps its length on the axis at the cost of its exact make-up.
      result.setVolume(size);
      if (report) addMessage(kStretchForcedToSize);
    }
    return result;
  }

  // What the fresh eluent has to supply, in the basis of the size unit. The unit weight and
  // density leave only the scale of the unit at work, as the figure goes straight to setMass,
  // setMoles or withVolume.
  const double rest = convertUserToInternalUnits(sizeUnit, size - h, 1.0, 1.0);
  switch (getUnitBasis(sizeUnit)) {
    case kMassBasis:
    case kMoleBasis: {
      const bool byMass = getUnitBasis(sizeUnit) == kMassBasis;
      Contents partA = *bufferA_;
      Contents partB = hasB ? *bufferB_ : Contents();
      const double amountA = p * rest / 100.0;
      if (byMass) {
        partA.setMass(amountA);
        if (hasB) partB.setMass(rest - amountA);
      } else {
        partA.setMoles(amountA);
        if (hasB) partB.setMoles(rest - amountA);
      }
      result += partA;
      if (hasB) result += partB;
      // The result is set to the full size of the stretch, so the hold-up and buffer parts
      // together match what was asked for.
      const double whole = convertUserToInternalUnits(sizeUnit, size, 0.0, 0.0);
      if (byMass)
        result.setMass(whole);
      else
        result.setMoles(whole);
      break;
    }
    case kVolumeBasis: {
      Contents fresh = withVolume(*bufferA_, p * rest / 100.0);
      if (hasB) fresh += withVolume(*bufferB_, rest - p * rest / 100.0);
      const double target = convertUserToInternalUnits(sizeUnit, size, 0.0, 0.0);
      const double n = findFillVolume(holdUpPart, fresh, target);
      if (n > 0.0) {
        result += withVolume(fresh, n);
      } else {
        result += fresh;
        result.setVolume(target);
        if (report) addMessage(kStretchForcedToSize);
      }
      break;
    }
    default: break;
  }
  return result;
}

// Finds how much of the fresh mixture, joined with the hold-up part, fills the target volume; -1
// means that none was found. For a target of 5, a hold-up part of 2 and fresh liquid of 5, the
// excess is -3 at 0 and 2 at 5, so the straight line gives 5 * 3 / 5 = 3.
double BatchEluteColumnModel::findFillVolume(const Contents& holdUpPart, const Contents& fresh, double target) const {
  auto excess = [&](double volume) { return (withVolume(fresh, volume) + holdUpPart).getVolume() - target; };
  const double start = fresh.getVolume();
  const double fA = excess(0.0);
  double r = start;
  double fB = excess(r);
  // When the fresh volume is too small to reach the target, the upper end is raised by tenths of
  // the missing volume until the excess changes sign or the end reaches the target.
  for (int i = 0; i < 100 && fA * fB > 0.0 && target > r; ++i) {
    r += (target - start) / 10.0;
    fB = excess(r);
    if (std::fabs(fB) <= 1e-9) return r;
  }
  if (fA * fB > 0.0) return -1.0;
  // Volumes that add make the excess a straight line: its zero between the ends is then the
  // answer, and the halving only serves mixtures that shrink or swell.
  if (fB != fA) {
    const double guess = r * -fA / (fB - fA);
    if (guess >= 0.0 && guess <= r && std::fabs(excess(guess)) <= 1e-9) return guess;
  }
  // The halving keeps low at an end where the excess is not above 0, and step points toward the
  // other end, so it works whichever end is negative. It stops when the excess is within 1e-9.
  double low = fA < 0.0 ? 0.0 : r;
  double step = fA < 0.0 ? r : -r;
  for (int i = 0; i < 100; ++i) {
    step *= 0.5;
    const double middle = low + step;
    const double f = excess(middle);
    if (f <= 0.0) low = middle;
    if (std::fabs(f) <= 1e-9) return middle;
  }
  return -1.0;
}

// Works out what one cut takes from the bed and adds it to released_. bed_ itself is not reduced,
// so the percents of every cut refer to the bed as it was at the start: 30 and 50 percent in two
// cuts release 0.8 of a component and leave 0.2.
Contents BatchEluteColumnModel::releaseInto(int cutIndex) {
  const FractionCut& cut = cuts_[cutIndex];
  const Array<PureComponent>& listed = cut.getComponentSpec().getComponents();
  const Array<double>& percents = componentPercents_[cutIndex];
  const char* const phases[] = {"VAPOR", "LIQUID1", "LIQUID2", "SOLID"};
  Array<PureComponent> components;
  Array<double> kept;
  Array<std::string> from;
  for (int i = 0; i < listed.getCount(); ++i)
    for (const char* phase : phases) {
      components.add(listed[i]);
      // The distribution is told what stays behind, not what leaves, so a component released by 30
      // percent is passed on as 70. Each component is entered once for each phase.
      kept.add(100.0 - percents[i]);
      from.add(phase);
    }
  Array<std::string> defaults;
  for (const char* phase : phases) defaults.add(phase);
  Array<std::string> cellNames;
  Array<double> cellKept;
  for (const char* name : {"CELL1", "CELL2"}) {
    // A cell the cut does not name releases nothing and is kept at 100 percent.
    double percent = 0.0;
    for (int i = 0; i < cut.getCellNames().getCount(); ++i)
      if (equalsIgnoreCase(cut.getCellNames()[i], name)) percent = cellPercents_[cutIndex][i];
    cellNames.add(name);
    cellKept.add(100.0 - percent);
  }

  SubModelPhaseDistribution distribution;
  distribution.setOperation(operation_);
  distribution.setBatchNumber(batchNumber_);
  distribution.setContents(bed_);
  distribution.setComponents(components);
  distribution.setDistributionPercents(kept);
  distribution.setFromPhases(from);
  distribution.setToPhases(from);
  distribution.setDefaultFromPhases(defaults);
  distribution.setDefaultToPhases(defaults);
  distribution.setCellPhases(cellNames);
  distribution.setCellPercents(cellKept);
  distribution.setCalculationCase(kPortionCase);
  distribution.run();
  appendResults(distribution);
  const Array<Contents>& states = *distribution.getContentsStates();
  // When the submodel gives no second state, the bed counts as fully kept and nothing is released.
  const Contents keptOnBed = states.getCount() >= 2 ? states[1] : bed_;
  const Contents release = bed_ - keptOnBed;
  released_ += release;
  return release;
}

// Runs in two passes: the liquid of each cut with its volume first, then the bed material on top.
// The recorded stretch volumes thus stay free of released material. released_ starts anew here, so
// this must come before the other steps that add to it.
void BatchEluteColumnModel::fillCuts() {
  cutEluates_.removeAll();
  released_ = Contents();
  cutStretchVolumes_.removeAll();
  for (const FractionCut& cut : cuts_) {
    const Contents eluate = stretchEluate(cut);
    cutEluates_.add(eluate);
    cutStretchVolumes_.add(eluate.getNonVaporVolume());
  }
  for (int i = 0; i < cuts_.getCount(); ++i) cutEluates_[i] += releaseInto(i);
}

void BatchEluteColumnModel::fillGaps() {
  gapEluates_.removeAll();
  gapStretchVolumes_.removeAll();
  for (const FractionCut& gap : gaps_) {
    const Contents eluate = stretchEluate(gap);
    gapEluates_.add(eluate);
    gapStretchVolumes_.add(eluate.getNonVaporVolume());
  }
}

// Balances the liquid: hold-up, buffers and released material, less all that has flowed out. What
// is left first fills the voids of the bed, and the excess becomes the tail. With nothing left
// both stay empty.
void BatchEluteColumnModel::findRemains() {
  tail_ = Contents();
  liquidAtEnd_ = Contents();
  Contents out = leadingEluate_;
  for (const Contents& eluate : cutEluates_) out += eluate;
  for (const Contents& eluate : gapEluates_) out += eluate;
  Contents in = holdUp_ + *bufferA_;
  if (bufferB_) in += *bufferB_;
  in += released_;
  const Contents rest = in - out;
  if (!(rest.getVolume() > 0.0)) return;
  // All of the rest fits into the voids, so there is no tail.
  if (rest.getVolume() <= voidVolume_) {
    liquidAtEnd_ = rest;
    return;
  }
  // The voids keep the end of the eluent: buffer B first, then A.
  bool bCut = false;
  // Example: voids of 0.4 and a buffer B of 0.3 take all of B and 0.1 of A. With 5 of buffer B the
  // voids hold 0.4 of B and no A.
  if (bufferB_) {
    if (bufferB_->getVolume() < voidVolume_) {
      liquidAtEnd_ = *bufferB_;
    } else {
      liquidAtEnd_ = withVolume(*bufferB_, voidVolume_);
      bCut = true;
    }
  }
  if (!bCut) {
    const double room = voidVolume_ - liquidAtEnd_.getVolume();
    liquidAtEnd_ += room > bufferA_->getVolume() ? *bufferA_ : withVolume(*bufferA_, room);
  }
  // Never more of a buffer than is left: then the voids keep the rest's own make-up.
  if (!rest.contains(liquidAtEnd_)) liquidAtEnd_ = withVolume(rest, voidVolume_);
  tail_ = rest - liquidAtEnd_;
}

// Sends what the cuts left on the bed out with the waste, divided over the leading segment, the
// gaps and the tail by their moles. Pieces of 2, 1 and 1 kmol take a half and two quarters. As
// released_ grows by the same parts, buildColumnStates then finds the bed emptied, to rounding.
void BatchEluteColumnModel::spreadWaste() {
  // The pointers refer to members and array elements, so those arrays must not grow or shrink
  // until the parts have been added.
  Array<Contents*> pieces;
  double total = 0.0;
  auto consider = [&](Contents& piece) {
    // Empty pieces get no share, so once there is a piece the total is above 0 and can be divided
    // by.
    if (piece.getMoles() > 0.0) {
      pieces.add(&piece);
      total += piece.getMoles();
    }
  };
  consider(leadingEluate_);
  for (Contents& eluate : gapEluates_) consider(eluate);
  consider(tail_);
  const Contents unreleased = bed_ - released_;
  if (!(unreleased.getMoles() > 0.0)) return;
  if (pieces.isEmpty()) {
    addMessage(kNoWastePiece);
    return;
  }
  // Shares from the pieces' moles before any of them grows.
  Array<double> shares;
  for (Contents* piece : pieces) shares.add(piece->getMoles() / total);
  for (int i = 0; i < pieces.getCount(); ++i) {
    const Contents part = unreleased * shares[i];
    *pieces[i] += part;
    released_ += part;
  }
}

// Volume over column volume gives column volumes, and the rate turns them into seconds: 0.06 m3
// through a 0.03 m3 column at 0.002 per second takes 1000 s. It needs the positive volume and rate
// that checkEluent and runCalculation have made sure of.
double BatchEluteColumnModel::stretchDuration(const Contents& eluate) const {
  return eluate.getVolume() / columnVolume_ / elutionRate_;
}

// A stream without a usable duration gets equal start and end times and no flow, which avoids a
// division by zero.
void BatchEluteColumnModel::timeStream(Stream& stream, double moles, double start, double duration) const {
  stream.setStartTime(start);
  if (duration > 0.0 && std::isfinite(duration)) {
    stream.setEndTime(start + duration);
    stream.setMoleFlowRate(moles / duration);
  } else {
    stream.setEndTime(start);
    stream.setMoleFlowRate(0.0);
  }
}

Stream BatchEluteColumnModel::makeOutflow(const Contents& eluate, IEquipmentUnit* to,
                                          const std::string& description) const {
  Stream stream = createStreamWithoutVapor(eluate);
  stream.setFromUnits(EquipmentUnitList(columnUnit_));
  stream.setToUnits(EquipmentUnitList(to));
  stream.setDescription(description);
  return stream;
}

// Builds the feeds side by side and the outflow one after another, both from the time of the
// column's contents. Only streams that carry moles reach streams_, while cutStreams_ gets an entry
// for each cut, empty or not, so that its index matches cuts_.
void BatchEluteColumnModel::buildStreams() {
  const double t0 = columnContents_.getTime();
  IEquipmentUnit* into = feedUnit_ ? feedUnit_ : columnUnit_;
  IEquipmentUnit* wasteTo = wasteOutlet_ ? wasteOutlet_->getDestinationUnit() : nullptr;

  // The buffers.
  auto feedOf = [&](const Contents& buffer, const ChargeSpec& charge) {
    Stream stream = createStreamWithoutVapor(buffer);
    IEquipmentUnit* source = holdingUnitOf(buffer);
    stream.setFromUnits(EquipmentUnitList(source));
    stream.setToUnits(EquipmentUnitList(into));
    std::string text = "Feed stream";
    if (source) text += " from " + source->getTag();
    if (into) text += " to " + into->getTag();
    stream.setDescription(text + ".");
    setChargeAttributes(stream, charge);
    return stream;
  };
  feedA_ = feedOf(*bufferA_, chargeList_[0]);
  if (bufferB_) feedB_ = feedOf(*bufferB_, chargeList_[1]);
  const double eluentDuration =
      (bufferA_->getVolume() + (bufferB_ ? bufferB_->getVolume() : 0.0)) / columnVolume_ / elutionRate_;
  const double holdsA = bufferA_->getMoles();
  const double holdsB = bufferB_ ? bufferB_->getMoles() : 0.0;
  // Both buffers run over the whole elution at a constant flow. The gradient shows in the make-up
  // of the stretches and not in the timing of the feeds.
  auto timeFeed = [&](Stream& stream, double moles, double duration) { timeStream(stream, moles, t0, duration); };
  timeFeed(feedA_, holdsA, eluentDuration);
  if (bufferB_) timeFeed(feedB_, holdsB, eluentDuration);
  bool mixed = false;
  if (feedUnit_) {
    Contents both = *bufferA_;
    if (bufferB_) both += *bufferB_;
    mixedFeed_ = createStreamWithoutVapor(both);
    const double duration = stretchDuration(both);
    timeFeed(mixedFeed_, both.getMoles(), duration);
    mixedFeed_.setFromUnits(EquipmentUnitList(feedUnit_));
    mixedFeed_.setToUnits(EquipmentUnitList(columnUnit_));
    mixedFeed_.setDescription("Feed stream from " + feedUnit_->getTag() + " to " + columnTag() + ".");
    // Behind a feed unit the eluent enters the column as one mixture, so both feeds take over the
    // duration of the mixed volume, which can differ from the sum of the two.
    timeFeed(feedA_, holdsA, duration);
    if (bufferB_) timeFeed(feedB_, holdsB, duration);
    mixed = true;
  }
  if (feedA_.getTotalMoles() > 0.0) streams_.add(feedA_);
  if (bufferB_ && feedB_.getTotalMoles() > 0.0) streams_.add(feedB_);
  if (mixed && mixedFeed_.getTotalMoles() > 0.0) streams_.add(mixedFeed_);

  // The outflow, back to back from t0.
  double s = t0;
  leadingStream_ = Stream();
  if (leadingEluate_.getMoles() > 0.0) {
    leadingStream_ =
        makeOutflow(leadingEluate_, wasteTo, getStreamDescription(columnUnit_, wasteTo, kDisplacedKind));
    timeStream(leadingStream_, leadingEluate_.getNonVaporMoles(), t0, stretchDuration(leadingEluate_));
    leadingStream_.setUnscaledVolume(unscaledVolumeOf(leadingStretchVolume_));
    s = leadingStream_.getEndTime();
    if (leadingStream_.getTotalMoles() > 0.0) streams_.add(leadingStream_);
  }
  cutStreams_.removeAll();
  gapStreams_.removeAll();
  for (int i = 0; i < cuts_.getCount(); ++i) {
    const TransferSpec spec = cuts_[i].getTransferSpec();
    IEquipmentUnit* to = spec.getDestinationUnit();
    std::string text = "Cut stream";
    if (columnUnit_) text += " from " + columnTag();
    if (to) text += " to " + to->getTag();
    Stream cut = makeOutflow(cutEluates_[i], to, text + ".");
    setStretchAttributes(cut, spec);
    // s carries the end of the last stream on as the start of the next. A cut's duration comes
    // from the eluate with its bed material, so released material lengthens it.
    timeStream(cut, cutEluates_[i].getNonVaporMoles(), s, stretchDuration(cutEluates_[i]));
    cut.setUnscaledVolume(unscaledVolumeOf(cutStretchVolumes_[i]));
    s = cut.getEndTime();
    cutStreams_.add(cut);
    if (cut.getTotalMoles() > 0.0) streams_.add(cut);
    if (i < gaps_.getCount()) {
      Stream gap = makeOutflow(gapEluates_[i], wasteTo, getStreamDescription(columnUnit_, wasteTo, kOutletKind));
      timeStream(gap, gapEluates_[i].getNonVaporMoles(), s, stretchDuration(gapEluates_[i]));
      gap.setUnscaledVolume(unscaledVolumeOf(gapStretchVolumes_[i]));
      s = gap.getEndTime();
      gapStreams_.add(gap);
      if (gap.getTotalMoles() > 0.0) streams_.add(gap);
    }
  }

  // The tail until the end of the elution; when the cuts reach past it, over its own volume.
  tailStream_ = createStreamFromContents(tail_);
  tailStream_.setFromUnits(EquipmentUnitList(columnUnit_));
  tailStream_.setToUnits(EquipmentUnitList(wasteTo));
  if (wasteOutlet_) setStretchAttributes(tailStream_, *wasteOutlet_);
  tailStream_.setDescription(getStreamDescription(columnUnit_, wasteTo, kWasteKind));
  // Example: with t0 at 0, an elution of 5000 s and the last stream ending at 4200 s, the tail
  // lasts 800 s.
  double tailDuration = t0 + duration_ - s;
  if (!(tailDuration > 0.0)) tailDuration = stretchDuration(tail_);
  timeStream(tailStream_, tail_.getMoles(), s, tailDuration);
  if (tailStream_.getTotalMoles() > 0.0) streams_.add(tailStream_);
}

// Records the column before and after, with the packing included in both, and hands the remaining
// bed to the column. It has to follow spreadWaste, because released_ must be final.
void BatchEluteColumnModel::buildColumnStates() {
  const Contents before = columnContents_ + packing_;
  newBed_ = bed_ - released_;
  // Taking hold-up and bed from the contents leaves the vapor, to which the liquid kept in the
  // voids and the remaining bed are added.
  Contents after = columnContents_ - holdUp_ - bed_ + liquidAtEnd_ + newBed_;
  after.setTime(columnContents_.getTime() + duration_);
  after.setEquipmentUnit(columnUnit_);
  Contents afterWhole = after + packing_;
  // Set again on the sum, since the packing component must be known in the recorded state.
  afterWhole.setPackingComponentID(columnContents_.getPackingComponentID());
  contentsStates_.add(before);
  contentsStates_.add(afterWhole);
  // Compares the states without packing, unlike those recorded above.
  checkColumnFill(columnContents_, after, messages_, messageCodes_);

  Contents record = newBed_;
  record.setTime(columnContents_.getTime() + duration_);
  record.setEquipmentUnit(columnUnit_);
  if (auto* column = dynamic_cast<BatchEquipmentUnit*>(columnUnit_))
    column->recordBedUse(&record, batchNumber_, operation_);
}

// Adds a before and an after state for the source vessels and for the units that receive outflow.
// It reads the finished streams and their times, so buildStreams must have run.
void BatchEluteColumnModel::buildSourceAndDestinationStates() {
  // The vessels the buffers come from.
  const Stream* feeds[] = {&feedA_, bufferB_ ? &feedB_ : nullptr};
  for (int i = 0; i < 2; ++i) {
    if (!feeds[i] || i >= chargeList_.getCount()) continue;
    const Stream& feed = *feeds[i];
    IEquipmentUnit* source = feed.getFromUnit();
    if (!source) continue;
    Contents before = chargeList_[i].getSourceContents();
    Contents after = before - feed;
    after.addTime(feed.getEndTime() - feed.getStartTime());
    contentsStates_.add(before);
    contentsStates_.add(after);
  }

  // The units the outflow reaches, each once: the waste outlet's first, then the cuts'.
  struct Destination {
    IEquipmentUnit* unit;
    Contents contents;
  };
  std::vector<Destination> destinations;
  auto addDestination = [&](IEquipmentUnit* unit, const Contents& contents) {
    if (!unit) return;
    for (const Destination& known : destinations)
      if (sameUnit(known.unit, unit)) return;
    Contents held = contents;
    held.setEquipmentUnit(unit);
    destinations.push_back({unit, held});
  };
  // A unit that takes both waste and a cut keeps the contents given by the waste outlet, because
  // the first entry for a unit stands and later ones are ignored.
  if (wasteOutlet_) addDestination(wasteOutlet_->getDestinationUnit(), wasteOutlet_->getFirstContents());
  for (const FractionCut& cut : cuts_) {
    const TransferSpec spec = cut.getTransferSpec();
    addDestination(spec.getDestinationUnit(), spec.getFirstContents());
  }
  Array<const Stream*> outflow;
  outflow.add(&leadingStream_);
  for (const Stream& stream : cutStreams_) outflow.add(&stream);
  for (const Stream& stream : gapStreams_) outflow.add(&stream);
  outflow.add(&tailStream_);
  for (Destination& destination : destinations) {
    Contents before = destination.contents;
    Contents after = before;
    double firstArrival = kNotGiven;
    for (const Stream* stream : outflow) {
      IEquipmentUnit* to = stream->getToUnit();
      if (!sameUnit(to, destination.unit) || !(stream->getTotalMoles() > 0.0))
        continue;
      after += *stream;
      // The after state carries the end of the last stream to arrive, and the before state the
      // start of the first that is not earlier than the unit's own time. Streams from 100 to 200 s
      // and from 500 to 600 s give states at 100 and 600 s.
      if (stream->getEndTime() > after.getTime()) after.setTime(stream->getEndTime());
      if (stream->getStartTime() >= before.getTime()) firstArrival = std::min(firstArrival, stream->getStartTime());
    }
    if (firstArrival != kNotGiven) before.setTime(firstArrival);
    after.setEquipmentUnit(destination.unit);
    contentsStates_.add(before);
    contentsStates_.add(after);
  }
}

// Records units that streams only pass through on their way, with the contents given for them and
// the times of the stream. The tail stands for the waste outlet here and counts only when it holds
// something.
void BatchEluteColumnModel::buildPassThroughStates() {
  const Stream* feeds[] = {&feedA_, bufferB_ ? &feedB_ : nullptr};
  for (int i = 0; i < 2 && i < chargeList_.getCount(); ++i) {
    IEquipmentUnit* passThrough = chargeList_[i].getContentsUnit100078();
    if (feeds[i] && passThrough) addTimedPair(contentsStates_, chargeList_[i].getContents100078(), passThrough, *feeds[i]);
  }
  for (int i = 0; i < cuts_.getCount() && i < cutStreams_.getCount(); ++i) {
    const TransferSpec spec = cuts_[i].getTransferSpec();
    if (IEquipmentUnit* passThrough = spec.getFirstUnit100078())
      addTimedPair(contentsStates_, spec.getThirdContents(), passThrough, cutStreams_[i]);
  }
  if (wasteOutlet_ && tail_.getMoles() > 0.0)
    if (IEquipmentUnit* passThrough = wasteOutlet_->getFirstUnit100078())
      addTimedPair(contentsStates_, wasteOutlet_->getThirdContents(), passThrough, tailStream_);
}

}  // namespace bw
