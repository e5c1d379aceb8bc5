/*
 * Turns an operation's air-emission records into result streams, utilities and messages. For each
 * record it finds the chosen equipment unit, sets up the models and drops those without emission;
 * each one left is calculated, limited, copied to the record and run through its control devices.
 * Non-condensable gas is then added to the streams, and a multi-drop operation's streams are
 * spread over its whole time. The step owns the stored copies and the operation points at them.
 * Messages from models, control paths and checks gather in one pair of arrays, written out at the
 * end.
 */
#include "emissions/AirEmission.h"

#include <cmath>
#include <string>

#include "database/OperationDefaultsSet.h"
#include "database/PreferenceSets.h"
#include "database/RangeDataSet.h"
#include "database/SimulationOptionSet.h"
#include "emissions/AirEmissionMethods.h"
#include "emissions/AirEmissionModel.h"
#include "emissions/AirEmissionPhaseModels.h"
#include "emissions/EmissionBalance.h"
#include "emissions/EmissionText.h"
#include "emissions/MaxEmissions.h"
#include "database/DeviceKinds.h"
#include "emissions/control/EmissionControlPath.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/RunMessages.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/Operation.h"
#include "operations/separation/BatchMultiDropOperation.h"

namespace bw {

namespace {

// The operation default that, when set to "No", keeps non-condensable gas out of all streams.
constexpr long kNonCondensablesInStreams = 274;
constexpr long kNegativeEmissionStream = 10000569;
constexpr long kEmissionOfUnit = 10000568;
constexpr int kDiagnosticsRuleWidth = 73;

// Operation defaults naming materials that count as non-condensable, in the order they join
// the list (58, the sweep gas, twice, as the list was drawn up).
constexpr long kNonCondensableDefaults[] = {58, 202, 63, 200, 0, 218, 219, 198, 23, 28, 58};

// Methods whose estimate already holds every gas they vent: gas evolution, drying of wet
// solids, the mass-balance closure and MACT air drying.
bool ventsNoFurtherGas(int code) {
  switch (code) {
    case 5: case 7: case 12: case 14: case 20: case 22: case 24: case 39: case 40: case 46:
      return true;
    default:
      return false;
  }
}

// Gas sweeps and purges: the sweep gas is what leaves.
bool isSweepCode(int code) {
  switch (code) {
    case 3: case 10: case 15: case 18: case 23: case 29: case 31: case 43: case 44:
      return true;
    default:
      return false;
  }
}

// NaN, infinite, zero and negative amounts all fail, so none of them reaches a mixture.
bool addable(double kmol) { return std::isfinite(kmol) && kmol > 0.0; }

// Adds each VAPOR component of the material with its mole fraction there.
void addVaporOf(const Material& source, Material& gas) {
  for (const Composition& entry : source.getCompositionListInPhase(VAPOR))
    if (addable(entry.getMoleFraction()))
      gas.addPureComponentToPhaseInMaterial(VAPOR, entry.getComponent(), entry.getMoleFraction());
}

// ComponentIDs that count as non-condensable: air's, the default gases' and the project's list.
Array<long> nonCondensableIds() {
  Array<long> ids;
  createAir().getIDsOfComponentsInPhase(ids, VAPOR);
  COperationDefaultsSet* defaults = COperationDefaultsSet::Instance();
  for (long id : kNonCondensableDefaults) {
    const long material = defaults->getDefaultAsLong(id);
    // The check keeps each ID once: the repeated 58, or a default that names a component of air,
    // adds nothing.
    if (!ids.contains(material)) ids.add(material);
  }
  CPreferNonCondensableMaterialSet listed;
  if (listed.OpenSet()) {
    for (; !listed.IsEOF(); listed.MoveNext())
      if (!ids.contains(listed.m_MaterialID)) ids.add(listed.m_MaterialID);
  }
  listed.CloseSet();
  return ids;
}

}  // namespace

AirEmission::AirEmission() = default;

AirEmission::~AirEmission() = default;

// Text and number go in together, so the same index in both arrays means the same message;
// writeMessages relies on that.
void AirEmission::addMessage(const std::string& text, long number) {
  messageTexts_.add(text);
  messageIds_.add(number);
}

void AirEmission::calculate(Operation* operation, int batch) {
  ISimulation* simulation = operation ? operation->getSimulation() : nullptr;
  if (!simulation || simulation->getAirEmissionOption() == 0) return;
  const CSimulationOptionSet* options = CSimulationOptionSet::Instance();
  const bool worstCase = options->m_MaxCalculation;
  const long rangeTypeID = options->m_RangeTypeID;
  // This is a copy of the records, so changes reach the operation only through
  // setAirEmissionRecord below.
  Array<AirEmissionRecord> records = operation->getAirEmissions();
  writeToRunFile(RunFile::ADG, std::string(kDiagnosticsRuleWidth, '-') + "\r\n" + operation->getName() + "\r\n");

  for (int k = 0; k < records.getCount(); ++k) {
    EquipmentUnit* unit = nullptr;
    for (int i = 0; i < operation->getEquipmentUnitCount() && !unit; ++i) {
      EquipmentUnit* candidate = operation->getEquipmentUnit(i);
      if (candidate && candidate->getId() == records[k].chosenUnitId) unit = candidate;
    }
    // A record whose chosen unit is not among the operation's units gives no streams and no
    // message.
    if (!unit) continue;

    createModels(operation);
    for (const std::unique_ptr<AirEmissionModel>& model : models_) model->setUp(operation, unit, records[k], batch);
    // Runs after setUp because hasEmission is asked of models that already know their operation,
    // unit and batch.
    removeModelsWithoutEmission();

    for (const std::unique_ptr<AirEmissionModel>& model : models_) {
      writeToRunFile(RunFile::ADG, "\tEquipment Unit: " + emissionText::padLeft(unit->getTag(), 10) +
                                       "\tAir Emission Model: " +
                                       emissionText::padLeft(getAirEmissionModelName(model->getAirEmissionModelID()), 10) +
                                       "\r\n");
      // The ranges are applied to the model before calculate, so the worst case enters the
      // estimate itself and not only its result.
      if (worstCase) {
        MaxEmissions worst;
        for (int number : worst.applyRanges(model.get(), operation, rangeTypeID)) model->addMessage(number);
      }
      Array<Stream> streams;
      model->calculate(operation);
      model->applyMassBalanceLimit();
      // Taken after the mass-balance limit, so the record holds the limited figures. Models of the
      // same unit write to the same record, so the last one's figures stay.
      writeSummaryRow(records[k], *model);
      operation->setAirEmissionRecord(records[k], k);
      EmissionControlPath path;
      model->applyControlDevices(operation, unit, &path);
      reportConservationFaults(operation, findDeviceFaults(path));
      streams.append(model->getEmissionStreams());
      // Must come before addNonCondensablesToPathStreams, which lowers the model's non-condensable
      // moles to what the devices let through; the uncontrolled streams need the full amount.
      addNonCondensablesToStreams(model.get(), streams);
      const auto* configured = dynamic_cast<const EmissionControlPath*>(operation->findEmissionPathOfUnit(unit));
      // The operation's configured path only decides whether controlled results are stored; their
      // streams, messages and utilities come from the local path that applyControlDevices filled.
      // Without a configured path the cast gives null and the unit counts as uncontrolled.
      const bool controlled = configured && !configured->hasNoDevices();
      if (controlled) addNonCondensablesToPathStreams(model.get(), path.getControlledStreams(), &path);
      // How many times the model's emission is stored: 1, or the number of drops once the streams
      // have been spread. findEmissionExcess needs it to compare like with like.
      int events = 1;
      if (const auto* multiDrop = dynamic_cast<const BatchMultiDropOperation*>(operation)) {
        // The phase model counted the operation's drops when it was set up.
        const auto* dropModel = dynamic_cast<const AirEmissionModelMultiDrop*>(model.get());
        events = spreadOverDrops(streams, &path, operation->getStartTime(), operation->getEndTime(),
                                 dropModel ? dropModel->getNumberOfDrops() : multiDrop->getNumberOfDrops());
      }
      // What is stored, once for each drop, against what the unit could give off.
      reportConservationFaults(operation, findEmissionExcess(*model, events));
      model->addMessage(kEmissionOfUnit, unit->getTag(), model->getModelName());
      createUncontrolledStream(operation, batch, streams);
      // Read last, so that the messages added during the range, calculation and control steps are
      // carried over as well.
      const Array<std::string> texts = model->getMessageTexts();
      const Array<long> numbers = model->getMessageIds();
      for (int m = 0; m < texts.getCount() && m < numbers.getCount(); ++m) addMessage(texts[m], numbers[m]);
      if (controlled) createControlledStream(operation, batch, path);
    }
    CRangeDataSet::Destroy();
  }
  writeMessages();
}

void AirEmission::removeModelsWithoutEmission() {
  std::erase_if(models_, [](const std::unique_ptr<AirEmissionModel>& model) { return !model->hasEmission(); });
}

void AirEmission::writeSummaryRow(AirEmissionRecord& record, const AirEmissionModel& model) const {
  record.leakRate = model.getLeakRate();
  record.sweepRate = model.getSweepRate();
  record.systemTemperature = model.getSystemTemperature();
  record.initialTemperature = model.getInitialTemperature();
  record.finalTemperature = model.getFinalTemperature();
  record.initialPressure = model.getInitialPressure();
  record.finalPressure = model.getFinalPressure();
  record.amountOfGasEvolved = model.getAmountOfGasEvolved();
  record.lossOnDrying = model.getLod();
  record.weightOfSolidAfterDry = model.getWeightOfSolidAfterDry();
  record.volumeFreeSpace = model.getVolumeFreeSpace();
  record.systemVolume = model.getSystemVolume();
  record.modelName = model.getModelName();
  record.fillVolume = model.getFillVolume();
  record.additionalVolume = model.getAdditionalVolume();
  record.givenInitialPressure = model.getGivenInitialPressure();
  record.givenFinalPressure = model.getGivenFinalPressure();
}

// Builds the gas in two steps: a mixture that gives the proportions, then setMoles to give it the
// model's non-condensable amount. An empty result tells both callers to add nothing.
Contents AirEmission::buildNonCondensableGas(AirEmissionModel* model) const {
  Contents none;
  if (!model || COperationDefaultsSet::Instance()->settingIs(kNonCondensablesInStreams, "No")) return none;
  const Contents initial = model->getInitialState();
  const double moles = model->getNonCondensableMoles();
  // Equal start and end times mean the model covers no time. The negated comparison also turns
  // away a NaN amount, which a plain "less than" would let through.
  if (initial.getTime() == model->getFinalState().getTime() || !(moles >= 1e-9)) return none;

  const int code = model->getAirEmissionModelID();
  if (ventsNoFurtherGas(code)) return none;
  // The gas's make-up as mole fractions, added one after the other.
  Material gas;
  if (isSweepCode(code)) {
    // A sweep model without a sweep stream leaves the mixture empty, so no gas is added.
    if (const std::shared_ptr<Stream> sweep = model->getSweepStream()) addVaporOf(*sweep, gas);
  } else {
    // Under vacuum, air joins the mixture besides the non-condensable vapours already in the
    // initial state.
    if (isVacuumCode(code)) addVaporOf(createAir(), gas);
    const Array<long> ids = nonCondensableIds();
    for (const Composition& entry : initial.getCompositionListInPhase(VAPOR))
      if (ids.contains(entry.getComponent().getComponentID()) && addable(entry.getMoleFraction()))
        gas.addPureComponentToPhaseInMaterial(VAPOR, entry.getComponent(), entry.getMoleFraction());
  }
  Contents amounts(gas);
  amounts.setMoles(moles);
  return amounts;
}

void AirEmission::addNonCondensablesToStreams(AirEmissionModel* model, Array<Stream>& streams) {
  const Contents amounts = buildNonCondensableGas(model);
  const Array<Composition> parts = amounts.getCompositionListInPhase(VAPOR);
  if (parts.isEmpty()) return;

  for (Stream& stream : streams) {
    // The list may hold streams of other models, so they are matched by model name.
    if (stream.getAirEmissionModelName() != model->getModelName()) continue;
    const double duration = stream.getEndTime() - stream.getStartTime();
    // A stream without duration has no flow rate to set, and the division below would fail.
    if (!(duration > 0.0)) continue;
    double total = stream.getTotalMoles();
    // The basis is set to the stream's present moles before parts are added, so that their kmol
    // join amounts of the same scale. A stream of 2 kmol over a duration of 4 that takes 0.5 kmol
    // of gas ends with a flow of 2.5 / 4 = 0.625.
    stream.setMaterialBasis(total);
    for (const Composition& part : parts) {
      const double kmol = amounts.getComponentMolesInPhase(VAPOR, part.getComponent());
      if (!addable(kmol)) continue;
      stream.addPureComponentToPhaseInMaterial(VAPOR, part.getComponent(), kmol);
      total += kmol;
    }
    stream.setMoleFlowRate(total / duration);
  }
}

// Walks the path's streams in order, adding to each the gas its device lets through and handing
// only that on to the next stream. The order of pathStreams therefore matters. The model's
// non-condensable moles are changed on the way.
void AirEmission::addNonCondensablesToPathStreams(AirEmissionModel* model, Array<Stream>& pathStreams,
                                                  EmissionControlPath* path) {
  if (!path) return;
  Contents gas = buildNonCondensableGas(model);
  if (gas.getCompositionListInPhase(VAPOR).isEmpty()) return;

  for (Stream& stream : pathStreams) {
    if (stream.getAirEmissionModelName() != model->getModelName()) continue;
    // The device whose units the stream leaves.
    EmissionControlDevice* device = nullptr;
    // The first test keeps a stream without a source unit from matching a device that has no unit
    // either.
    for (int d = 0; d < path->getDeviceCount() && !device; ++d)
      if (path->getDeviceUnit(d) && path->getDeviceUnit(d) == stream.getFromUnit()) device = path->getDevice(d);
    // Read again for each stream, since gas is replaced whenever a device holds some of it back.
    const Array<Composition> parts = gas.getCompositionListInPhase(VAPOR);
    double total = stream.getTotalMoles();
    double passed = 0.0;
    stream.setMaterialBasis(total);
    for (const Composition& part : parts) {
      // Efficiency is a percentage for each component: at 90, 0.2 kmol becomes 0.2 * (1 - 0.9) =
      // 0.02 kmol. A stream that matches no device passes everything.
      const double e = device ? device->getEfficiency(part.getComponent()) : 0.0;
      const double kmol = gas.getComponentMolesInPhase(VAPOR, part.getComponent()) * (1.0 - e / 100.0);
      if (!addable(kmol)) continue;
      stream.addPureComponentToPhaseInMaterial(VAPOR, part.getComponent(), kmol);
      total += kmol;
      passed += kmol;
    }
    const double duration = stream.getEndTime() - stream.getStartTime();
    if (duration > 0.0) stream.setMoleFlowRate(total / duration);
    // The next device starts from what this one let through.
    if (std::fabs(passed - model->getNonCondensableMoles()) > 1e-9) {
      const Contents carried = createContentsFromStream(stream);
      Contents next;
      // The proportions come from what the stream now holds of these components, and setMoles then
      // brings the total to the amount passed.
      for (const Composition& part : parts)
        next.addComponentToPhase(VAPOR, part.getComponent(), carried.getComponentMolesInPhase(VAPOR, part.getComponent()));
      next.setMoles(passed);
      gas = next;
      // Keeps the model in step with gas, so the comparison above is made against what reached the
      // next device, not the first amount.
      model->setNonCondensableMoles(passed);
    }
  }
}

// Each stream arrives holding one drop's moles and leaves holding all drops over the operation's
// time. With 0.3 kmol a drop, 4 drops and times 0 to 6, the flow becomes 0.3 * 4 / 6 = 0.2.
// Returns the count applied, or 1 with the streams untouched when the end is not after the start.
int AirEmission::spreadOverDrops(Array<Stream>& streams, EmissionControlPath* path, double start, double end,
                                 int drops) const {
  if (!(end > start)) return 1;
  auto spread = [&](Array<Stream>& list) {
    for (Stream& stream : list) {
      // Read before the times change, because the new flow is worked out from the stream's
      // original total.
      const double moles = stream.getTotalMoles();
      stream.setStartTime(start);
      stream.setEndTime(end);
      stream.setMoleFlowRate(moles * drops / (end - start));
    }
  };
  spread(streams);
  if (path) spread(path->getControlledStreams());
  return drops;
}

void AirEmission::createUncontrolledStream(Operation* operation, int batch, const Array<Stream>& streams) {
  IStep* step = operation ? operation->getStep() : nullptr;
  for (const Stream& stream : streams) {
    auto copy = std::make_unique<Stream>(stream);
    copy->setStreamType("Uncontrolled Air-Emission");
    // Stamped before the sign check because reportNegativeStream takes the operation's name from
    // the diagram label set here.
    stampResult(*copy, operation, batch);
    if (copy->getTotalMoles() < 0.0) {
      // Negative streams are never stored; only those marked "Uncontrolled Emission" are reported,
      // the others are left out silently.
      if (copy->getAirEmissionControl() == "Uncontrolled Emission") reportNegativeStream(*copy);
      continue;
    }
    // The step owns the result streams; the operation points at them.
    if (!step) continue;
    operation->addEmissionStream(step->addAirEmissionStream(std::move(copy)));
  }
}

void AirEmission::createControlledStream(Operation* operation, int batch, EmissionControlPath& path) {
  IStep* step = operation ? operation->getStep() : nullptr;
  auto stamp = [&](Stream& stream) { stampResult(stream, operation, batch); };
  for (const Stream& stream : path.getControlledStreams()) {
    auto copy = std::make_unique<Stream>(stream);
    copy->setStreamType("Controlled Air-Emission");
    stamp(*copy);
    if (copy->getTotalMoles() < 0.0) {
      reportNegativeStream(*copy);
      continue;
    }
    if (!step) continue;
    // The copy has been moved from, so the pointer the step returns is the one to use from here
    // on.
    Stream* kept = step->addAirEmissionStream(std::move(copy));
    operation->addEmissionStream(kept);
    recordContinuousUse(operation, batch, kept);
  }
  const Array<std::string> texts = path.getMessageTexts();
  const Array<long> numbers = path.getMessageIds();
  for (int m = 0; m < texts.getCount() && m < numbers.getCount(); ++m) addMessage(texts[m], numbers[m]);

  for (int d = 0; d < path.getDeviceCount(); ++d) {
    EmissionControlDevice* device = path.getDevice(d);
    // Condensate counts only for a flash device that has somewhere to send it, and is stored only
    // above 1e-9 kmol.
    if (!isFlashDeviceKind(path.getDevicePositionKind(d)) || !device->getCondensateDestination()) continue;
    Stream& condensate = device->getCondensateStream();
    stamp(condensate);
    if (condensate.getTotalMoles() > 1e-9 && step)
      operation->addEmissionStream(step->addAirEmissionStream(std::make_unique<Stream>(condensate)));
  }
  for (Utility* utility : path.getUtilities()) {
    // The supply is stamped before the utility is copied. The operation is then given the supply
    // of the step's copy, since the path lasts only for one model's pass in calculate.
    if (Stream* supply = utility->getSupplyStream()) stamp(*supply);
    if (!step) continue;
    Utility* kept = step->addUtility(std::make_unique<Utility>(*utility));
    if (Stream* supply = kept->getSupplyStream()) operation->addStream(supply);
  }
}

void AirEmission::stampResult(Stream& stream, Operation* operation, int batch) {
  stream.setStreamID();
  stream.setDiagramLabel(operation ? operation->getName() : std::string());
  stream.setOperation(operation);
  stream.setBatchNumber(batch);
}

void AirEmission::reportNegativeStream(const Stream& stream) {
  const IEquipmentUnit* from = stream.getFromUnit();
  addMessage(formatErrorMessage(kNegativeEmissionStream, stream.getDiagramLabel(), from ? from->getTag() : "",
                                stream.getAirEmissionModelName(), stream.getAirEmissionControl()),
             kNegativeEmissionStream);
}

// Records the stream on the continuous units it leaves (-1) and enters (1); one stream can count
// for both.
void AirEmission::recordContinuousUse(Operation* operation, int batch, Stream* stream) {
  // Finds the operation's own, changeable unit for the stream's read-only pointer; a unit outside
  // the operation gives null and is not recorded.
  auto operationUnit = [&](const IEquipmentUnit* unit) -> EquipmentUnit* {
    for (int i = 0; i < operation->getEquipmentUnitCount(); ++i)
      if (operation->getEquipmentUnit(i) == unit) return operation->getEquipmentUnit(i);
    return nullptr;
  };
  if (EquipmentUnit* from = operationUnit(stream->getFromUnit()); from && from->getUnitType() == "Continuous")
    from->recordUse(nullptr, nullptr, stream, operation, operation->getUnitProcedure(), operation->getStep(), batch, -1);
  if (EquipmentUnit* to = operationUnit(stream->getToUnit()); to && to->getUnitType() == "Continuous")
    to->recordUse(nullptr, nullptr, stream, operation, operation->getUnitProcedure(), operation->getStep(), batch, 1);
}

// Each fault goes two ways: into the message list, under one shared number, and straight to the
// conservation observer.
void AirEmission::reportConservationFaults(const Operation* operation, const std::vector<ConservationFault>& faults) {
  const std::string name = operation->getName();
  for (const ConservationFault& fault : faults) {
    addMessage(conservationMessage(name, fault), kConservationMessage);
    notifyConservationObserver(name, fault);
  }
}

void AirEmission::writeMessages() const {
  for (int i = 0; i < messageTexts_.getCount(); ++i) {
    // A text with a number is also shown as a run message; every text goes to the SEQ file.
    if (i < messageIds_.getCount()) showRunMessageOf(messageIds_[i], messageTexts_[i]);
    writeToRunFile(RunFile::SEQ, "\t\t\t  " + messageTexts_[i] + "\r\n");
  }
}

}  // namespace bw
