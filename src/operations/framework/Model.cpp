/*
 * Runs a model's calculation, then folds the state pairs it left into one per unit and checks
 * their mass balance against the streams, turning each fault into a message. The calculation fills
 * the lists through the helpers here: result rows, messages with their codes, and before/after
 * states. Venting works on those states in place: createVentStreams flashes the selected pairs
 * first, then vents them, and keepVent decides whether the gas becomes a stream or goes back.
 * Because the balance reads the lists as they stand at the end, states and streams must both be
 * complete when the calculation returns.
 */
#include "operations/framework/Model.h"

#include <algorithm>
#include <cmath>

#include "database/FieldDataLimits.h"
#include "database/OperationDefaultsSet.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ConservationCheck.h"
#include "operations/framework/FlashCalculationOption.h"

namespace bw {

namespace {

constexpr double kSmallestKeptMoles = 1e-9;  // kmol

// Kept in a function so that it is built at first use, whatever the order in which static objects
// are initialised. One probe serves all models of the process.
Model::ResultsProbe& resultsProbe() {
  static Model::ResultsProbe probe;
  return probe;
}

}  // namespace

// Both sets are fetched once and not owned, so they must outlive the model. Either may be null:
// getDefault then answers 0 and getUnitString an empty text.
Model::Model() : defaults_(getOperationDefaultsSet()), unitSet_(getDisplayUnitsSet()) {}

int Model::run() {
  return runChecked([this] { return runCalculation(); });
}

// An entry that calls another entry of the same model raises runDepth_ above 1, so the frame is
// taken and the balance checked once, by the outermost call. The guard object gives the frame back
// even when the calculation throws.
int Model::runChecked(const std::function<int()>& calculation) {
  // Sub-models started inside take their own balance; only the frame's model takes the
  // units' contents from the frame.
  struct Depth {
    explicit Depth(Model& model) : model_(model) {
      // The post-increment lets the test see the depth before this entry: 0 means outermost.
      if (model_.runDepth_++ == 0 && model_.operation_) model_.framed_ = model_.operation_->beginFramedModel(&model_);
    }
    ~Depth() {
      if (--model_.runDepth_ == 0 && model_.framed_) {
        model_.operation_->endFramedModel(&model_);
        model_.framed_ = false;
      }
    }
    Model& model_;
  } depth(*this);
  const int status = calculation();
  // The guard is still alive here, so the outermost entry sees depth 1 and framed_ is still set.
  // checkConservation needs that to read the units' starting contents from the operation.
  if (runDepth_ == 1) {
    if (const ResultsProbe& probe = resultsProbe()) probe(*this);
    checkConservation();
  }
  return status;
}

void Model::checkConservation(const Operation* owner) {
  // Set ahead of the early return below, so a run whose duration is out of range counts as checked
  // too, and its balancedStates_ are filled.
  conservationChecked_ = true;
  // One fold: the pairs balanced here are the pairs the operation stores.
  balancedStates_ = mergeContentsPairs(contentsStates_);
  // Over a time no clock holds, or too short for its flows, the figures carry no balance to
  // check: the operation refuses such a run and stores none of it.
  if (std::isfinite(duration_) && duration_ != kNotGiven &&
      (duration_ > kLongestTime || (duration_ > 0.0 && duration_ < kShortestTime)))
    return;
  const Array<Contents> balanceOnly = getBalanceOnlyStates();
  // The extra states go into a copy, because balancedStates_ is what the operation stores and they
  // must not reach it.
  Array<Contents> checked;
  if (!balanceOnly.isEmpty()) {
    checked = balancedStates_;
    checked.append(balanceOnly);
  }
  const Array<Contents>& states = balanceOnly.isEmpty() ? balancedStates_ : checked;
  // Without a frame the check gets an empty StartContents and falls back on the first state the
  // model gave each unit.
  const Operation* framing = framed_ ? operation_ : nullptr;
  const std::vector<ConservationFault> faults =
      statesArePortions_
          ? findPortionFaults(contentsStates_)
          : findConservationFaults(states, streams_, reactingUnits_,
                                   framing ? StartContents([framing](const IEquipmentUnit* unit) {
                                     return framing->contentsAtModelStart(unit);
                                   })
                                           : StartContents(),
                                   storesItsStates(owner));
  if (faults.empty()) return;
  // A sub-model has no operation of its own: it runs in its owner's model step.
  const Operation* named = operation_ ? operation_ : owner ? owner : Operation::getModelStepOperation();
  const std::string name = named ? named->getName() : std::string("(none)");
  for (const ConservationFault& fault : faults) {
    // Text and code are added together, here and in addMessage, because the two lists are matched
    // by index; adding to one alone would shift the codes that follow.
    messages_.add(conservationMessage(name, fault));
    messageCodes_.add(kConservationMessage);
    notifyConservationObserver(name, fault);
  }
}

bool Model::storesItsStates(const Operation* owner) const { return framed_ || owner; }

Model::ResultsProbe Model::setResultsProbe(ResultsProbe probe) {
  ResultsProbe previous = std::move(resultsProbe());
  // The old probe was moved out just before, so the slot must be assigned anew; a caller can pass
  // the returned probe back in to restore it.
  resultsProbe() = std::move(probe);
  return previous;
}

void Model::addMessage(long code, const std::string& a1, const std::string& a2, const std::string& a3,
                       const std::string& a4) {
  messages_.add(formatErrorMessage(code, a1, a2, a3, a4));
  messageCodes_.add(code);
}

void Model::addDefaultMessage(const DefaultField& field, long code, const std::string& a1, const std::string& a2,
                              const std::string& a3, const std::string& a4) {
  messages_.add(defaultMessageText(field, code, a1, a2, a3, a4));
  messageCodes_.add(code);
}

double Model::readUnitFigure(const EquipmentUnit* unit, std::string_view property, long defaultID,
                             std::string_view unitText, long code) {
  if (!unit) return getDefault(defaultID);
  // The default is looked up only where it stands in.
  const bool given = unit->givesFigure(property);
  FigureRule rule = FigureRule::byDefault(given ? EquipmentUnit::kNotGiven : getDefault(defaultID), unitText);
  if (code != 0) rule = rule.recordedByReader();
  const double value = unit->readFigure(property, rule);
  // A missing property with a nonzero code gives one message, added here, since the rule was told
  // that the reader records it. With code 0 nothing is added here and the read itself does the
  // recording.
  if (!given && code != 0) addDefaultMessage(unitField(unit, std::string(property)), code);
  return value;
}

std::string Model::defaultMessageText(const DefaultField& field, long code, const std::string& a1,
                                      const std::string& a2, const std::string& a3, const std::string& a4) const {
  std::string text = formatErrorMessage(code, a1, a2, a3, a4);
  // A sub-model has no operation, so the one whose model step is running names the field. If that
  // is not a BatchOperation the cast gives null and the text falls back on the bare type numbers.
  const BatchOperation* named =
      operation_ ? operation_ : dynamic_cast<const BatchOperation*>(Operation::getModelStepOperation());
  std::string fieldText;
  if (field.unit || !field.property.empty()) {
    fieldText = (named ? "Operation " + named->getName() + ": " : std::string()) + "field '" + field.property +
                "' of unit " + (field.unit ? field.unit->getTag() : std::string("(none)"));
  } else if (named) {
    fieldText = named->describeField(field.groupTypeID, field.groupIndex, field.fieldTypeIDs, field.groupID);
  } else {
    fieldText = "field " + fieldTypesText(field.fieldTypeIDs) + " of group type " + std::to_string(field.groupTypeID);
  }
  // After the type word the text carries ("Default: "), before what the message says.
  const std::size_t colon = text.find(": ");
  // In a text that begins "Default: " the colon is at 7, so the field goes in at 9, giving
  // "Default: field ...: " and then the rest. A text without ": " gets the field at its front.
  const std::size_t at = colon == std::string::npos ? 0 : colon + 2;
  text.insert(at, fieldText + ": ");
  // A default a model takes names its value and unit where its text names the operation default.
  return withOperationDefaultValues(text);
}

void Model::markReacting(const IEquipmentUnit* unit) {
  // The search keeps a unit from being listed twice, for instance when several sub-models that
  // reacted in it are appended to one owner.
  if (unit && std::find(reactingUnits_.begin(), reactingUnits_.end(), unit) == reactingUnits_.end())
    reactingUnits_.push_back(unit);
}

void Model::clearMessages() {
  messages_.removeAll();
  messageCodes_.removeAll();
}

void Model::addResult(const std::string& description, const std::string& basis, const std::string& quantityType,
                      double value, double molecularWeight, double molarDensity) {
  const std::string unit = getUnitString(quantityType);
  // The marker 1e35 is caught before the conversion; afterwards it would be scaled to some other
  // huge number and no longer be recognised.
  const double shown = value == 1e35 ? 0.0 : convertInternalToUserUnits(unit, value, molecularWeight, molarDensity);
  addResultRow(description, basis, shown, unit);
}

void Model::addResultRow(const std::string& description, const std::string& basis, double value,
                         const std::string& unitText) {
  // Row i of the table is element i of these four lists, so a row must add to each of them, even
  // where its unit text is empty.
  resultDescriptions_.add(description);
  resultBases_.add(basis);
  resultValues_.add(value);
  resultUnits_.add(unitText);
}

void Model::appendResultRows(const Array<std::string>& descriptions, const Array<std::string>& bases,
                             const Array<double>& values, const Array<std::string>& unitTexts) {
  resultDescriptions_.append(descriptions);
  resultBases_.append(bases);
  resultValues_.append(values);
  resultUnits_.append(unitTexts);
}

void Model::appendResults(const Model& sub) {
  appendResultRows(sub.resultDescriptions_, sub.resultBases_, sub.resultValues_, sub.resultUnits_);
  messages_.append(sub.messages_);
  messageCodes_.append(sub.messageCodes_);
  // The owner's balance covers the same units, so it too must hold them to total mass only;
  // without this a reaction in the sub-model would look like a fault in the owner.
  for (const IEquipmentUnit* unit : sub.reactingUnits_) markReacting(unit);
}

// `first` is the index of a before state and `last` that of the final state to consider: six
// states in mode 2 give 2 and 5. Mode 1 and the default do not look at the count, so callers first
// make sure that there are at least two states.
bool Model::selectStatePairs(int* first, int* last, int mode, EquipmentUnit* unit) const {
  const int n = contentsStates_.getCount();
  switch (mode) {
    case 1:
      *first = 0;
      *last = 1;
      return true;
    case 2:
      // Three states hold no pair after the first one: nothing to do.
      *first = 2;
      *last = n - 1;
      return n >= 4;
    case 3:
      if (!unit) return false;
      *first = findStateOfUnit(unit);
      // On a miss `first` is left at -1 and `last` is not written, so neither may be used after a
      // false answer.
      if (*first == -1) return false;
      *last = *first + 1;
      return true;
    default:
      *first = 0;
      *last = n - 1;
      return true;
  }
}

int Model::findStateOfUnit(EquipmentUnit* unit) const {
  // Steps over the after states, so that the index found can serve directly as the start of a
  // pair.
  for (int i = 0; i < contentsStates_.getCount(); i += 2)
    if (contentsStates_[i].getEquipmentUnit() == unit) return i;
  return -1;
}

template <class Visit>
int Model::forEachPair(int first, int last, Visit&& visit) {
  int walked = -1;
  // Here i is the after index. For first 2 and last 5 it visits (2,3) and (4,5) and answers 4.
  // With three states and last 2 it visits (0,1) only, as the third state has no partner. The
  // visitor gets references into the list, so it may change states but must not add or remove any.
  for (int i = first + 1; i - 1 < last && i < contentsStates_.getCount(); i += 2) {
    visit(contentsStates_[i - 1], contentsStates_[i]);
    walked = i - 1;
  }
  return walked;
}

void Model::equilibrateStates(int mode, double pressure, EquipmentUnit* unit) {
  if (!flashCalculationOption) return;
  int first = 0;
  int last = 0;
  // The count is tested before the selection, which relies on it for mode 1.
  if (contentsStates_.getCount() < 2 || !selectStatePairs(&first, &last, mode, unit)) return;
  forEachPair(first, last, [&](const Contents& before, Contents& after) {
    int status = 0;
    // The flash changes the after state itself and hands back the gas that left it. That gas must
    // go through keepVent, or it would be missing from both the contents and the streams.
    const Stream vent = after.equilibrate(after.getTime() - before.getTime(), &status, pressure);
    if (status == 1) addMessage(10000194);
    if (status == 2) addMessage(10000195);
    keepVent(vent, after);
  });
}

int Model::createVentStreams(int mode, double pressure, EquipmentUnit* unit) {
  // A unit's gas is held once however many pairs the unit has: every pair is folded into
  // its first before anything vents, so that nothing vents twice.
  if (mode != 1 && mode != 2 && mode != 3 && hasRepeatedUnitPairs(contentsStates_))
    contentsStates_ = mergeContentsPairs(contentsStates_);
  // The flash comes first, so that the vent below works on contents already split between liquid
  // and gas.
  equilibrateStates(mode, pressure, nullptr);
  int first = 0;
  int last = 0;
  if (contentsStates_.getCount() < 2 || !selectStatePairs(&first, &last, mode, unit)) return -1;
  return forEachPair(first, last, [&](const Contents& before, Contents& after) {
    const double elapsed = after.getTime() - before.getTime();
    // Sets the measured values just before the vent uses the contents. It rewrites after states in
    // place and leaves the list's length alone, so `before` and `after` stay valid.
    applyMeasuredPropertiesToStates();
    const Stream vent = after.vent(elapsed, pressure);
    keepVent(vent, after);
  });
}

void Model::keepVent(const Stream& vent, Contents& after) {
  // A vent of 2e-9 kmol becomes a stream, while one of 5e-10 goes back into the contents. A vent
  // of exactly 0 does neither.
  if (vent.getTotalMoles() > kSmallestKeptMoles) {
    streams_.add(vent);
  } else if (vent.getTotalMoles() > 0.0) {
    // Too little to be a stream: the gas stays where it was rather than vanish.
    const double temperature = after.getTemperature();
    after += vent;
    // Restores the temperature from before the addition, so that putting back a trace of gas does
    // not alter the state's temperature.
    after.setTemperature(temperature);
  }
}

void Model::applyMeasuredProperties(Contents& contents) const {
  auto* unit = dynamic_cast<EquipmentUnit*>(contents.getEquipmentUnit());
  if (!operation_ || !unit) return;
  const double mw = contents.getTransferMolecularWeight();
  double density = operation_->getMeasuredDensity(unit, mw);
  double viscosity = operation_->getMeasuredViscosity(unit);
  double heatCapacity = operation_->getMeasuredHeatCapacity(unit, mw);
  // A 0 from the operation means that it has no measured value. Passing it on would wipe out the
  // value the contents already carry.
  if (density == 0) density = contents.getMeasuredDensity();
  if (viscosity == 0) viscosity = contents.getMeasuredViscosity();
  if (heatCapacity == 0) heatCapacity = contents.getMeasuredHeatCapacity();
  contents.setMeasuredProperties(density, viscosity, heatCapacity);
}

void Model::applyMeasuredPropertiesToStates() {
  if (contentsStates_.getCount() < 2) return;
  for (int i = 1; i < contentsStates_.getCount(); i += 2) applyMeasuredProperties(contentsStates_[i]);
}

bool Model::recordStreamAtUnit(IEquipmentUnit* unit, const Stream& stream, int sign) {
  auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
  if (!batchUnit || batchUnit->getUnitType() != "Batch" || batchUnit->isInventoryLocation()) return false;
  Contents contents;
  // A unit without recorded contents starts from a freshly constructed Contents.
  if (const Contents* current = batchUnit->getLastContentsAtStart()) contents = *current;
  // Set on both branches, because findStateOfUnit and keepWhatUnitReceives recognise a state by
  // its unit.
  contents.setEquipmentUnit(batchUnit);
  contents.setTime(stream.getStartTime());
  contentsStates_.add(contents);
  if (sign > 0)
    contents += stream;
  else
    contents -= stream;
  // The same object becomes the after state: a stream from 100 s to 160 s gives a before state at
  // 100 s and one at 160 s with the stream added or taken out.
  contents.setTime(stream.getEndTime());
  contentsStates_.add(contents);
  return true;
}

void Model::keepWhatUnitReceives(IEquipmentUnit* unit) {
  if (!unit) return;
  // Any state of the unit ends the work, which also makes a second call harmless once the first
  // has recorded something.
  for (const Contents& state : contentsStates_)
    if (state.getEquipmentUnit() == unit) return;
  for (const Stream& stream : streams_)
    if (stream.getFromUnit() == unit) return;
  // Recording adds to contentsStates_ and not to streams_, so the list walked here does not change
  // under the loop.
  for (const Stream& stream : streams_)
    if (stream.getToUnit() == unit) recordStreamAtUnit(unit, stream, +1);
}

double Model::getDefault(long defaultID) const { return defaults_ ? defaults_->getDefault(defaultID) : 0.0; }

std::string Model::getUnitString(const std::string& uomType) const {
  return unitSet_ ? unitSet_->getUnitString(uomType) : std::string();
}

}  // namespace bw
