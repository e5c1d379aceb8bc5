/*
 * Works out what a plain efficiency device lets through, keeps and adds to the vapour it is
 * handed. The constructor loads efficiencies and generated components from the device tables.
 * calculateOutletStreams then splits the inlet vapour by the percentage getEfficiency finds for a
 * component, first listed components, then gases, then vapour the event does not list, and adds
 * the generated components last. The caller must have set the inlet and the non-condensable moles
 * before that call, because the moles are lowered in place. Lookups leave messages that the path
 * collects afterwards.
 */
#include "emissions/control/EmissionControlDevice.h"

#include "database/EmissionControlSets.h"
#include "emissions/EmissionText.h"
#include "emissions/control/EmissionControlPath.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

namespace {

// Message numbers of the efficiency lookups. The order of the texts belongs to the number: the
// component message takes name, tag, percent, while the two category messages take percent,
// category, name, tag.
constexpr long kEfficiencyOfComponent = 10000473;
constexpr long kEfficiencyOfCategory = 10000458;
constexpr long kNoEfficiency = 10000459;
constexpr long kDefaultEfficiency = 10000570;

bool holds(const Array<PureComponent>& components, const PureComponent& component) {
  for (const PureComponent& entry : components)
    if (entry == component) return true;
  return false;
}

std::string percentText(double value) { return emissionText::fixedWidth(value, 5, 1); }

}  // namespace

EmissionControlDevice::EmissionControlDevice() = default;

// The temperatures, pressures and non-condensable moles stay at 1e35 here; the path hands them
// over before a run.
EmissionControlDevice::EmissionControlDevice(long equipmentID, long) : EmissionControlDevice() {
  CECPDeviceComponentEfficiency* components = CECPDeviceComponentEfficiency::Instance();
  // The map is keyed by component, so a later row for the same component replaces an earlier one.
  if (components->OpenSet(equipmentID, ""))
    for (; !components->IsEOF(); components->MoveNext())
      componentEfficiencies_[components->m_ComponentID] = components->m_ControlEfficiency;

  CECPDeviceCategoryEfficiency* categories = CECPDeviceCategoryEfficiency::Instance();
  // Keys are stored in lower case and getEfficiency lowers its search key too; both sides must
  // change together or categories stop matching.
  if (categories->OpenSet(equipmentID, ""))
    for (; !categories->IsEOF(); categories->MoveNext())
      categoryEfficiencies_[toLowerAscii(categories->m_CategoryName)] = categories->m_ControlEfficiency;

  CECPDeviceGeneratedComponent* generated = CECPDeviceGeneratedComponent::Instance();
  if (generated->OpenSet(equipmentID, "")) {
    for (; !generated->IsEOF(); generated->MoveNext()) {
      const PureComponent component(generated->m_ComponentID);
      // The molecular weight goes into the conversion because a row may state its amount in units
      // that need it to reach kmol.
      const double weight = component.getMolecularWeight();
      if (generated->m_Amount != kNotGiven)
        generatedAmounts_.push_back(
            {component, convertUserToInternalUnits(generated->m_AmountUOM, generated->m_Amount, weight, 1.0)});
      // Tested apart from the amount, so a row that gives both an amount and a rate contributes
      // twice, once to each list.
      if (generated->m_FlowRate != kNotGiven)
        generatedFlowRates_.push_back(
            {component, convertUserToInternalUnits(generated->m_FlowRateUOM, generated->m_FlowRate, weight, 1.0)});
    }
  }
}

// The condensate destination is owned, so it is cloned, and null stays null. The pointer to the
// defaults table is copied as it is, since the device does not own that table.
EmissionControlDevice::EmissionControlDevice(const EmissionControlDevice& other)
    : inlet_(other.inlet_),
      outlet_(other.outlet_),
      removed_(other.removed_),
      added_(other.added_),
      captured_(other.captured_),
      condensateDestination_(other.condensateDestination_
                                 ? std::make_unique<TransferSpec>(*other.condensateDestination_)
                                 : nullptr),
      condensateStream_(other.condensateStream_),
      units_(other.units_),
      name_(other.name_),
      multipleUse_(other.multipleUse_),
      outletTemperature_(other.outletTemperature_),
      outletPressure_(other.outletPressure_),
      inletTemperature_(other.inletTemperature_),
      inletPressure_(other.inletPressure_),
      nonCondensableMoles_(other.nonCondensableMoles_),
      outletWork_(other.outletWork_),
      efficiencyDefaults_(other.efficiencyDefaults_),
      messageTexts_(other.messageTexts_),
      categoryEfficiencies_(other.categoryEfficiencies_),
      generatedAmounts_(other.generatedAmounts_),
      generatedFlowRates_(other.generatedFlowRates_),
      componentEfficiencies_(other.componentEfficiencies_) {}

EmissionControlDevice::~EmissionControlDevice() = default;

std::string EmissionControlDevice::getCurrentUnitTag() const {
  const IEquipmentUnit* unit = getCurrentUnit();
  return unit ? unit->getTag() : std::string();
}

void EmissionControlDevice::calculateOutletStreams(EmissionControlPath& path) {
  efficiencyDefaults_ = CEmissionControlEfficiencyDefaultsSet::Instance();
  // The outlet is built aside in work, while the captured and added contents start empty so that a
  // repeated run does not pile up on the last one. The non-condensable moles have no such reset
  // and must be set again before a rerun.
  Contents work;
  captured_ = Contents();
  added_ = Contents();
  // What the device does not let through it keeps.
  auto treat = [&](const PureComponent& component, double e) {
    // With 2 kmol in and e = 95, 0.1 kmol goes on and 1.9 kmol is captured, so the two shares add
    // up to the inlet. The inlet amount is returned for the gas loop below.
    const double in = inlet_.getComponentMolesInPhase(VAPOR, component);
    work.addComponentToPhase(VAPOR, component, in * (1.0 - e / 100.0));
    captured_.addComponentToPhase(VAPOR, component, in * e / 100.0);
    return in;
  };
  // Both lists are taken before generated components are added to the path, so those additions do
  // not change what is treated here.
  const Array<PureComponent> gases = path.getGasComponents();
  const Array<PureComponent> listed = path.getComponents();
  for (const PureComponent& component : listed) {
    // Gases wait for the next loop; treating them here as well would count them twice in the
    // outlet and the captured contents.
    if (holds(gases, component)) continue;
    treat(component, getEfficiency(component));
  }
  for (const PureComponent& gas : gases) {
    const double e = getEfficiency(gas);
    // The carried gas falls by what was captured: 5 kmol of a gas at e = 10 lowers it by 0.5 kmol.
    // Devices further on receive the lowered figure.
    nonCondensableMoles_ -= e / 100.0 * treat(gas, e);
  }
  // Vapour of a component the event does not list is treated all the same, not lost.
  for (const Composition& entry : inlet_.getCompositionListInPhase(VAPOR)) {
    const PureComponent& component = entry.getComponent();
    if (!holds(listed, component) && !holds(gases, component)) treat(component, getEfficiency(component));
  }
  // Generated material enters after the removal, so this device's efficiencies do not reduce it.
  // Listing it on the path lets later devices see it, and booking it as added keeps the balance
  // closed.
  for (const auto& [component, kmol] : generatedAmounts_) {
    path.addComponent(component);
    work.addComponentToPhase(VAPOR, component, kmol);
    added_.addComponentToPhase(VAPOR, component, kmol);
  }
  for (const auto& [component, rate] : generatedFlowRates_) {
    path.addComponent(component);
    // A rate of 0.002 kmol/s over an event of 600 s adds 1.2 kmol.
    work.addComponentToPhase(VAPOR, component, rate * path.getEventDuration());
    added_.addComponentToPhase(VAPOR, component, rate * path.getEventDuration());
  }
  outlet_ = work;
}

// The search stops at the first level that answers, and posts a message naming the source.
double EmissionControlDevice::getEfficiency(const PureComponent& component) {
  const std::string name = component.getCommonName();
  const std::string tag = getCurrentUnitTag();
  // An own value wins even when it is 0, so a row of 0 percent switches off the category lookup
  // for that component.
  if (const auto own = componentEfficiencies_.find(component.getComponentID()); own != componentEfficiencies_.end()) {
    addMessage(kEfficiencyOfComponent, name, tag, percentText(own->second));
    return own->second;
  }
  double best = 0.0;
  std::string winner;
  for (const std::string& category : component.getRegulatoryCategories()) {
    const auto row = categoryEfficiencies_.find(toLowerAscii(category));
    // The comparison is strict, so on a tie the category met first is named. Categories at 90 and
    // 98 give 98, not a sum or a product of both.
    if (row != categoryEfficiencies_.end() && row->second > 0.0 && row->second > best) {
      best = row->second;
      winner = category;
    }
  }
  if (best > 0.0) {
    addMessage(kEfficiencyOfCategory, percentText(best), winner, name, tag);
    return best;
  }
  // A device with category rows of its own does not fall back on the plant's defaults: without a
  // matching positive row it removes nothing, and no message is posted.
  return categoryEfficiencies_.empty() ? getDefaultEfficiency(component) : 0.0;
}

double EmissionControlDevice::getDefaultEfficiency(const PureComponent& component) {
  // Fetched here as well, because this method is public and may be called before a run has set the
  // pointer.
  if (!efficiencyDefaults_) efficiencyDefaults_ = CEmissionControlEfficiencyDefaultsSet::Instance();
  bool found = false;
  double best = 0.0;
  std::string winner;
  for (const std::string& category : component.getRegulatoryCategories()) {
    if (!efficiencyDefaults_->OpenSet(category, "")) continue;
    for (; !efficiencyDefaults_->IsEOF(); efficiencyDefaults_->MoveNext()) {
      // The text is compared exactly, case included, unlike the device's own category table.
      if (efficiencyDefaults_->m_ComponentCategory != category) continue;
      // Tells a category listed at 0 percent from one without a row: the first reports a default
      // of 0, the second ends in kNoEfficiency.
      found = true;
      if (efficiencyDefaults_->m_ControlEfficiency > 0.0 && efficiencyDefaults_->m_ControlEfficiency > best) {
        best = efficiencyDefaults_->m_ControlEfficiency;
        winner = category;
      }
    }
  }
  const std::string name = component.getCommonName();
  const std::string tag = getCurrentUnitTag();
  if (found) {
    addMessage(kDefaultEfficiency, percentText(best), winner, name, tag);
    return best;
  }
  addMessage(kNoEfficiency, name, tag);
  return 0.0;
}

// Text and number are added as a pair in each overload; the path matches them by index, so one
// must not be added without the other.
void EmissionControlDevice::addMessage(long number, const std::string& text1, const std::string& text2) {
  messageTexts_.add(formatErrorMessage(number, text1, text2));
  messageIds_.add(number);
}

void EmissionControlDevice::addMessage(long number, const std::string& text1, const std::string& text2,
                                       const std::string& text3) {
  messageTexts_.add(formatErrorMessage(number, text1, text2, text3));
  messageIds_.add(number);
}

void EmissionControlDevice::addMessage(long number, const std::string& text1, const std::string& text2,
                                       const std::string& text3, const std::string& text4) {
  messageTexts_.add(formatErrorMessage(number, text1, text2, text3, text4));
  messageIds_.add(number);
}

}  // namespace bw
