/*
 * Works out how much of a vent stream a condenser lets through as vapour and how much it takes out
 * as liquid. The constructor reads the outlet conditions, condensate destination and cooling
 * utility, and calculateOutletStreams then does the run. That run sets equilibrium coefficients on
 * equilibriumContents_, builds the vapour in outletWork_, copies it to outlet_, and derives the
 * heat duty and a utility from the difference between inlet_ and outlet_. One model code replaces
 * outlet_ by a second calculation based on the condensed liquid. Whatever inlet_ holds as vapour
 * beyond outlet_ ends up in removed_ and in the condensate stream, so outlet_ has to be final
 * before that step.
 */
#include "emissions/control/CFlashECD.h"

#include <algorithm>
#include <cmath>

#include "database/EmissionControlSets.h"
#include "database/OperationDefaultsSet.h"
#include "emissions/EmissionText.h"
#include "emissions/control/EmissionControlPath.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/Operation.h"
#include "operations/framework/TransferSpec.h"
#include "platform/material/PropertyFunctions.h"
#include "submodels/heat/SubModelUtility.h"

namespace bw {

namespace {

// The first two constants are keys into COperationDefaultsSet, the next four are message numbers
// handed to path.addMessage, and the last is compared with the air emission model ID.
constexpr long kDefaultOutletTemperature = 213;
constexpr long kEquilibriumBasis = 273;
constexpr long kActivityCoefficientUsed = 10000464;
constexpr long kNothingCondensed = 10000483;
constexpr long kSpecifiedUtilityFails = 10000080;
constexpr long kNoUtility = 10000081;
constexpr int kDepressurizationCode = 37;

bool holds(const Array<PureComponent>& components, const PureComponent& component) {
  for (const PureComponent& entry : components)
    if (entry == component) return true;
  return false;
}

// Passes kNotGiven through unconverted; scaling or offsetting the marker would make a missing
// value look like a real one.
double internal(const std::string& unit, double value) {
  return value == kNotGiven ? kNotGiven : convertUserToInternalUnits(unit, value, 1.0, 1.0);
}

}  // namespace

// When the device has several rows, each one overwrites what the one before it set, so the last
// row decides, except that a missing outlet temperature or pressure leaves the earlier value
// standing. If the set cannot be opened, nothing here is assigned, not even the default outlet
// temperature.
CFlashECD::CFlashECD(Operation* operation, long stepID, long deviceEquipmentID, bool& processCondenser,
                     long ventedEquipmentID) {
  CECPDeviceFlashDetail* rows = CECPDeviceFlashDetail::Instance();
  if (!rows->OpenSet(deviceEquipmentID, "")) return;
  // Taken from the first row only, before normalizeCurrent touches it; an empty set counts as no
  // direct contact.
  directContact_ = !rows->IsEOF() && rows->m_UtilityContactID == 0;
  // Set before the loop so that a row without its own temperature falls back to the default.
  outletTemperature_ = COperationDefaultsSet::Instance()->getDefault(kDefaultOutletTemperature);
  for (; !rows->IsEOF(); rows->MoveNext()) {
    rows->normalizeCurrent();
    if (rows->m_OutletTemperature != kNotGiven)
      outletTemperature_ = convertUserToInternalUnits(rows->m_OutletTemperatureUOM, rows->m_OutletTemperature, 1.0, 1.0);
    if (rows->m_OutletPressure != kNotGiven)
      outletPressure_ = convertUserToInternalUnits(rows->m_OutletPressureUOM, rows->m_OutletPressure, 1.0, 1.0);
    // A process condenser ends the reading at once: this row's condensate and utility columns are
    // not used, and the outlet temperature goes to the operation under the vented unit's ID. The
    // caller's flag is only raised here, never cleared, so the caller must initialise it.
    if (rows->m_ProcessCondenser == "Yes") {
      processCondenser = true;
      if (operation) operation->setEcdOutletTemperature(ventedEquipmentID, outletTemperature_);
      return;
    }
    condensateDestination_ = std::make_unique<TransferSpec>(operation, rows->m_CondensateName,
                                                            rows->m_CondensateCategoryID,
                                                            rows->m_CondensateDestinationID, rows->m_CondensateCode);
    // With no unit, code, category or name there is no destination at all; the null pointer later
    // tells calculateOutletStreams to leave the condensate stream unlabelled.
    if (!condensateDestination_->getDestinationUnit() && rows->m_CondensateCode.empty() &&
        rows->m_CondensateCategoryID == kMissingId && rows->m_CondensateName.empty())
      condensateDestination_.reset();
    // Cleared for each row so that a row without a utility ID does not inherit the previous row's
    // utility.
    selectedUtility_.reset();
    specifiedUtility_.reset();
    if (rows->m_UtilityID != kMissingId)
      specifiedUtility_ = std::make_unique<Utility>(
          rows->m_UtilityID, rows->m_Flowrate, rows->m_FlowrateUOM,
          internal(rows->m_UtilityOutletTemperatureUOM, rows->m_UtilityOutletTemperature),
          internal(rows->m_AvaTemperatureUOM, rows->m_AvaTemperature));
  }
  (void)stepID;
}

// The utilities are held by unique pointers, so the copy gets its own objects and a null stays
// null. A condensation duty already calculated is carried over too.
CFlashECD::CFlashECD(const CFlashECD& other)
    : EmissionControlDevice(other),
      condensationDuty_(other.condensationDuty_),
      specifiedUtility_(other.specifiedUtility_ ? std::make_unique<Utility>(*other.specifiedUtility_) : nullptr),
      selectedUtility_(other.selectedUtility_ ? std::make_unique<Utility>(*other.selectedUtility_) : nullptr),
      equilibriumContents_(other.equilibriumContents_),
      directContact_(other.directContact_) {}

CFlashECD::~CFlashECD() = default;

// Only fills a gap: a pressure from the device's rows, or from an earlier call, wins over the
// argument.
void CFlashECD::setOutletPressure(double pressure) {
  if (outletPressure_ == kNotGiven) outletPressure_ = pressure;
}

// Decides which phase every mole fraction and coefficient of the equilibrium is read from and
// written to: the vessel's liquid, or the vapour entering the device.
PHASE CFlashECD::equilibriumPhase() const {
  return COperationDefaultsSet::Instance()->settingIs(kEquilibriumBasis, "Vessel Contents") ? LIQUID1 : VAPOR;
}

// Assigns a fresh copy each time, so any coefficient set on the previous contents is replaced; set
// coefficients after this call, not before.
void CFlashECD::prepareEquilibriumContents(EmissionControlPath& path) {
  equilibriumContents_ = equilibriumPhase() == LIQUID1 ? path.getFinalContents() : inlet_;
  equilibriumContents_.setTemperature(outletTemperature_);
}

void CFlashECD::setHenrysConstants(EmissionControlPath& path) {
  if (path.getAirEmissionModelID() <= 28) return;
  prepareEquilibriumContents(path);
  // The property system is not installed here: only the given constants are set.
  for (const PureComponent& component : path.getComponents()) {
    const double h = path.getHenryConstant(component);
    if (h != kNotGiven) equilibriumContents_.setHenrysConstant(component, h);
  }
}

void CFlashECD::setAC(EmissionControlPath& path) {
  prepareEquilibriumContents(path);
  const PHASE phase = equilibriumPhase();
  // Every component starts at 1, an ideal solution, which is also the final answer for models up
  // to 28. For later models a given value then overrides it, and a component without one keeps the
  // 1.
  for (const PureComponent& component : path.getComponents())
    equilibriumContents_.setActivityCoefficient(phase, component, 1.0);
  if (path.getAirEmissionModelID() <= 28) return;
  for (const PureComponent& component : path.getComponents()) {
    const double value = path.getHenryValue(component);
    if (value == kNotGiven) continue;
    equilibriumContents_.setActivityCoefficient(phase, component, value);
    path.addActivityNote({component.getCommonName(), getCurrentUnitTag(), value, component.getPHASE(), phase,
                          "setAC -> model>28 ,ContentsAtcondensertemperature"});
  }
}

// Treats the outlet gas as saturated at the outlet temperature: the non-condensable moles n carry
// each component in the ratio of its partial pressure to the pressure left for the gas. With a
// pressure of 100000 Pa, one component at 20000 Pa and n = 4 kmol, 4 * 20000 / 80000 = 1 kmol
// stays vapour; if only 0.5 kmol came in, the result is 0.5.
void CFlashECD::condenserEquation(EmissionControlPath& path) {
  const PHASE phase = equilibriumPhase();
  const Array<PureComponent> gases = path.getGasComponents();
  double gasFraction = 0.0;
  for (const PureComponent& gas : gases) gasFraction += inlet_.getMoleFractionInPhase(phase, gas);
  // Rescales fractions to a basis without the gases: with a gas fraction of 0.75, a component at
  // 0.05 counts as 0.05 / 0.25 = 0.2. If nothing condensable is left, the partial pressure is set
  // to 0 instead of dividing by zero.
  const double condensableFraction = 1.0 - gasFraction;
  const double t = outletTemperature_;
  const double pressure = outletPressure_;
  const double n = path.getNonCondensableMoles();
  const Contents& source = phase == LIQUID1 ? path.getFinalContents() : inlet_;

  struct Partial {
    PureComponent component;
    double p;
    double coefficient;
    bool henry;
  };
  // Two passes are needed because each component's outlet depends on the sum of all partial
  // pressures.
  std::vector<Partial> partials;
  double sum = 0.0;
  for (const PureComponent& component : path.getComponents()) {
    if (holds(gases, component)) continue;
    // The fraction as the material holds it, before a new temperature could re-split its phases.
    const double m = source.getMoleFractionInPhase(phase, component);
    const bool henry = path.isHenryComponent(component);
    const double coefficient = henry ? equilibriumContents_.getHenrysConstant(component)
                                     : equilibriumContents_.getActivityCoefficient(phase, component);
    // A coefficient not given counts as 1 (an ideal solution).
    const double factor = coefficient == kNotGiven ? 1.0 : coefficient;
    const double p = condensableFraction > 0.0 ? component.getVaporPressure(t) * m / condensableFraction * factor : 0.0;
    partials.push_back({component, p, coefficient, henry});
    sum += p;
  }
  for (const Partial& entry : partials) {
    if (!entry.henry && entry.coefficient != kNotGiven && path.getAirEmissionModelID() > 28) {
      const std::string name = entry.component.getCommonName();
      path.addMessage(kActivityCoefficientUsed, name, getCurrentUnitTag(), emissionText::upperGeneral(entry.coefficient));
      path.addActivityNote({name, getCurrentUnitTag(), entry.coefficient, entry.component.getPHASE(), phase,
                            "calculateOutletStreams->for getEmissionContent"});
    }
    const double in = inlet_.getComponentMoles(entry.component);
    // When the partial pressures reach or exceed the outlet pressure, or n is not finite, the
    // formula has no meaning and the whole inlet amount passes. The next line also caps the
    // result, so the device cannot release more than it received.
    double v = pressure - sum > 0.0 && std::isfinite(n) ? n * entry.p / (pressure - sum) : in;
    if (v > in || pressure - sum < 0.0) v = in;
    outletWork_.addComponentToPhase(VAPOR, entry.component, v);
  }
}

// Adds the vapour that the equilibrium did not handle. With composed true, the listed components
// that are not gases are skipped because the caller has already placed them in the outlet, and
// adding them again would count them twice. With composed false, all vapour of the inlet goes
// through.
void CFlashECD::passUncondensed(const EmissionControlPath& path, bool composed, Contents& outlet) const {
  const Array<PureComponent> gases = path.getGasComponents();
  const Array<PureComponent> listed = path.getComponents();
  for (const Composition& entry : inlet_.getCompositionListInPhase(VAPOR)) {
    const PureComponent& component = entry.getComponent();
    if (composed && holds(listed, component) && !holds(gases, component)) continue;
    outlet.addComponentToPhase(VAPOR, component, inlet_.getComponentMolesInPhase(VAPOR, component));
  }
}

// Needs outlet_ to be set already. Outlet minus inlet makes the duty negative when vapour
// condenses: 3 kmol in and 1 kmol out at 40000 per kmol gives -80000. Amounts within 1e-8 of zero
// become exactly 0, which the caller reports as nothing condensed.
void CFlashECD::calculateCondensationDuty(EmissionControlPath& path) {
  const double mean = (inletTemperature_ + outletTemperature_) * 0.5;
  double duty = 0.0;
  for (const PureComponent& component : path.getComponents())
    duty += component.getHeatOfVaporization(mean) *
            (outlet_.getComponentMolesInPhase(VAPOR, component) - inlet_.getComponentMolesInPhase(VAPOR, component));
  condensationDuty_ = std::fabs(duty) > 1e-8 ? duty : 0.0;
}

// Works on a copy, so the chosen utility itself is not altered. The path receives a plain pointer
// while selectedUtility_ keeps ownership, and a later selection replaces the object behind it.
void CFlashECD::takeUtility(EmissionControlPath& path, const Utility& chosen, double duration) {
  const double start = path.getInitialContents().getTime();
  selectedUtility_ = std::make_unique<Utility>(chosen);
  selectedUtility_->setHeatDuty(condensationDuty_);
  selectedUtility_->setStartTime(start);
  selectedUtility_->setEndTime(start + duration);
  selectedUtility_->setEquipmentUnit(getCurrentUnit());
  if (selectedUtility_->getOptionCode() == 1) {
    const double supply = selectedUtility_->getSupplyTemperature();
    const double back = selectedUtility_->getReturnTemperature();
    const Stream* medium = selectedUtility_->getSupplyStream();
    const double cp = medium ? getAveragedProperty(*medium, "HeatCapacity", back, supply) : kNotGiven;
    // Duty and temperature difference are both negative for a coolant that warms up, so the flow
    // comes out positive: -80000 / (10 * 80 * (280 - 290)) = 10.
    const double denominator = duration * cp * (supply - back);
    // A coolant without a usable heat capacity or temperature span keeps its flow.
    if (std::isfinite(denominator) && denominator != 0.0 && cp != kNotGiven)
      selectedUtility_->setMolarFlowRate(condensationDuty_ / denominator);
  }
  path.addUtility(selectedUtility_.get());
}

// Tries the specified utility first and searches for another only if that one does not settle the
// matter. Needs the duty to be calculated beforehand.
void CFlashECD::selectCoolingUtility(EmissionControlPath& path) {
  Contents contents = inlet_;
  contents.setTemperature(inletTemperature_);
  const double duration = path.getFinalContents().getTime() - path.getInitialContents().getTime();
  SubModelUtility model;
  model.setContents(contents);
  model.setHeatDuty(condensationDuty_);
  model.setTargetTemperature(outletTemperature_);
  model.setDuration(duration);
  model.setStartTime(path.getInitialContents().getTime());
  model.setEquipmentUnit(dynamic_cast<EquipmentUnit*>(getCurrentUnit()));
  selectedUtility_.reset();
  // Texts and codes are added in pairs, up to the shorter list, so that both message arrays stay
  // aligned.
  auto appendMessages = [&] {
    const Array<std::string>& texts = *model.getMessages();
    const Array<long>& codes = *model.getMessageCodes();
    for (int i = 0; i < texts.getCount() && i < codes.getCount(); ++i) {
      messageTexts_.add(texts[i]);
      messageIds_.add(codes[i]);
    }
  };
  bool skipRun = false;
  if (specifiedUtility_) {
    const int result = model.tryUtility(*specifiedUtility_);
    // A positive result means the specified utility fails. With direct contact the selection stops
    // there without a utility; otherwise the general search below still runs.
    if (result > 0) {
      path.addMessage(kSpecifiedUtilityFails);
      model.reportFailure(result, specifiedUtility_->getName());
      appendMessages();
      if (directContact_) {
        path.addMessage(kNoUtility);
        return;
      }
    } else if (!model.getUtilities()->isEmpty()) {
      takeUtility(path, (*model.getUtilities())[0], duration);
      return;
    } else {
      // A result of 0 without any utility skips the search and leaves none selected, while a
      // negative result goes on to the search.
      skipRun = result == 0;
    }
  }
  if (!skipRun) {
    // Messages of the failed attempt were appended above; without clearing they would be appended
    // a second time after the run.
    model.clearMessages();
    const int result = model.run();
    appendMessages();
    if (result != 0 || model.getUtilities()->isEmpty()) {
      path.addMessage(kNoUtility);
      return;
    }
  }
  if (!model.getUtilities()->isEmpty()) takeUtility(path, (*model.getUtilities())[0], duration);
}

// Recalculates outlet_ from the liquid that the first pass condensed, for a vessel being let down
// in pressure. The condensed amounts must be in the order of path.getComponents(), since they are
// matched by index. Starting from removed_ means that coolant mixed in by direct contact dilutes
// the mole fractions.
void CFlashECD::depressurizationOutlet(EmissionControlPath& path, const Array<double>& condensed) {
  Contents liquid = removed_;
  const Array<PureComponent> components = path.getComponents();
  for (int i = 0; i < components.getCount() && i < condensed.getCount(); ++i)
    liquid.addComponentToPhase(LIQUID1, components[i], condensed[i]);
  const double t = outletTemperature_;
  std::vector<double> partial;
  double sum = 0.0;
  for (const PureComponent& component : components) {
    const double m = liquid.getMoleFractionInPhase(LIQUID1, component);
    double g = liquid.getActivityCoefficient(LIQUID1, component);
    if (g == kNotGiven) g = 1.0;
    const double p = component.getVaporPressure(t) * m * g;
    // Gases get an entry as well, so that the index still matches the component list in the second
    // loop.
    partial.push_back(p);
    sum += p;
    path.addActivityNote({component.getCommonName(), getCurrentUnitTag(), g, component.getPHASE(), LIQUID1,
                          "calculateOutletStreams->partialPressyure_c"});
  }
  const EmissionControlDevice* first = path.getFirstDevice();
  const double p1 = first ? first->getOutletPressure() : kNotGiven;
  const double t1 = first ? first->getOutletTemperature() : kNotGiven;
  // The gas let out by the pressure drop, as a volume at the first device's outlet pressure: 10 m3
  // of free space falling by 200000 Pa gives 20 m3 at 100000 Pa.
  const double released = path.getVolumeFreeSpace() * (path.getInitialPressure() - path.getFinalPressure()) / p1;
  Contents outlet;
  const Array<PureComponent> gases = path.getGasComponents();
  for (int i = 0; i < components.getCount(); ++i) {
    if (holds(gases, components[i])) continue;
    // Nor more than reached the device.
    const double kmol = std::min(partial[static_cast<std::size_t>(i)] * released * p1 / (p1 - sum) / kGasConstant / t1,
                                 inlet_.getComponentMolesInPhase(VAPOR, components[i]));
    // Nothing the released gas cannot carry (a pressure at or below the liquid's) leaves.
    if (std::isfinite(kmol) && p1 - sum > 0.0) outlet.addComponentToPhase(VAPOR, components[i], kmol);
  }
  passUncondensed(path, true, outlet);
  outlet.setEquipmentUnit(getCurrentUnit());
  outlet_ = outlet;
}

// The order matters: coefficients, outlet vapour, duty and utility, the depressurization variant,
// and last the condensate, which is whatever is missing from outlet_ by then.
void CFlashECD::calculateOutletStreams(EmissionControlPath& path) {
  outletWork_ = Contents();
  // The condensate is this run's: a copy of a device that ran already would otherwise
  // report the earlier event's liquid (and coolant) again.
  removed_ = Contents();
  added_ = Contents();
  // Without the liquid's composition there is nothing to condense against: the vapour passes.
  const bool composed = !path.hasNoLiquidMoleFractions();
  if (composed) {
    setHenrysConstants(path);
    setAC(path);
    // The property system's flash is not installed here: the condenser equation serves.
    condenserEquation(path);
  }
  passUncondensed(path, composed, outletWork_);
  outlet_ = outletWork_;
  outlet_.setEquipmentUnit(getCurrentUnit());

  // Runs only while no duty is held; a device or copy that already has one keeps it and selects no
  // utility here.
  if (composed && condensationDuty_ == kNotGiven) {
    calculateCondensationDuty(path);
    if (std::fabs(condensationDuty_) > 1e-9) {
      selectCoolingUtility(path);
      if (directContact_ && selectedUtility_ && selectedUtility_->getReturnStream()) {
        // The coolant mixes with the condensate: it enters and leaves with it.
        added_ = createContentsFromStream(*selectedUtility_->getReturnStream());
        // Put into removed_ before the condensed vapour is added, so the condensate stream
        // includes the coolant.
        removed_ += added_;
      }
    } else {
      path.addMessage(kNothingCondensed, getCurrentUnitTag());
    }
  }

  const Array<PureComponent> components = path.getComponents();
  Array<double> condensed;
  double total = 0.0;
  for (const PureComponent& component : components) {
    const double c =
        inlet_.getComponentMolesInPhase(VAPOR, component) - outlet_.getComponentMolesInPhase(VAPOR, component);
    condensed.add(c);
    total += c;
  }
  // Skipped when less than about 1e-5 kmol condensed in total, as there is then no liquid to base
  // the second calculation on.
  if (path.getAirEmissionModelID() == kDepressurizationCode && path.isEpaCalculation() && !(total / 10000.0 < 1e-9))
    depressurizationOutlet(path, condensed);

  // Taken from outlet_ afresh rather than from the condensed array, because the depressurization
  // step may have replaced outlet_. With 3 kmol in and 1 kmol out, 2 kmol become liquid, so inlet
  // and outlets balance.
  for (const PureComponent& component : components)
    removed_.addComponentToPhase(LIQUID1, component,
                                 inlet_.getComponentMolesInPhase(VAPOR, component) -
                                     outlet_.getComponentMolesInPhase(VAPOR, component));
  removed_.setTemperature(outletTemperature_);
  condensateStream_ = createStreamWithoutVapor(removed_);
  condensateStream_.setTemperature(outletTemperature_);
  condensateStream_.setFromUnits(units_);
  if (condensateDestination_) {
    condensateStream_.setToUnits(EquipmentUnitList(condensateDestination_->getDestinationUnit()));
    condensateStream_.setStreamCategoryID(condensateDestination_->getStreamField100092());
    condensateStream_.setUserLabel(condensateDestination_->getStreamLabel());
    condensateStream_.setDescription("Condensate from Emission Control Device" + getCurrentUnitTag());
  }
}

}  // namespace bw
