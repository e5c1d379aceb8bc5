// How much each charge moves and from where, before any stream is made.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "database/FieldValueSet.h"
#include "foundation/EquipmentClassNames.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/FieldReaders.h"
#include "submodels/material/SubModelFeed.h"

namespace bw {

namespace {

constexpr long kChargeGroupType = 200004;
constexpr long kStreamLabelField = 100033;
// Amounts at or below this count as nothing. resolveDrawAmount also uses it as the tolerance when
// it compares figures in a charge's own unit.
constexpr double kNone = 1e-9;  // kmol
constexpr long kEmptyChargeSource = 10001291;

// Reference vessels of these classes hold no contents to measure against.

bool isPercent(const std::string& unit) { return equalsIgnoreCase(unit, "percent"); }

// A new Contents holding what `material` (`moles` kmol of it) has of the component in the
// phases, each in its own phase, at the given temperature and pressure.
Contents keyComponentContents(const Material& material, double moles, const PureComponent& key,
                              std::initializer_list<PHASE> phases, double temperature, double pressure) {
  // Each phase adds its mole fraction times the phase's share times the total. For 10 kmol with a
  // phase share of 0.5 and a mole fraction of 0.4, that phase gives 2 kmol of the component.
  Contents result;
  for (PHASE phase : phases)
    result.addComponentToPhase(phase, key,
                               material.getMoleFractionInPhase(phase, key) * material.getPhaseFraction(phase) * moles);
  // Callers ask the result for its density as well as its moles, so it takes the conditions of the
  // material it came from.
  result.setTemperature(temperature);
  result.Material::setPressure(pressure);
  return result;
}

Contents keyComponentContents(const Contents& contents, const PureComponent& key, std::initializer_list<PHASE> phases) {
  return keyComponentContents(contents, contents.getMoles(), key, phases, contents.getTemperature(),
                              contents.getPressure());
}

std::string materialName(const ChargeSpec& charge) {
  return charge.getMaterial() ? charge.getMaterial()->getName() : std::string();
}

// The tag of the charge's first unit, or "the vessel".
std::string firstUnitTag(const ChargeSpec& charge) {
  IEquipmentUnit* unit = charge.getFirstUnit100019();
  return unit ? unit->getTag() : "the vessel";
}

// A molecular weight of zero marks a charge that names no material, which is a transfer of
// whatever its unit holds.
bool hasMaterial(const ChargeSpec& charge) { return charge.getMaterialMolecularWeight() > 0.0; }

bool hasDeliveryMaterial(const ChargeSpec& charge) {
  return charge.getReferenceMaterial() && charge.getReferenceMaterial()->getMaterialID() != 0;
}

}  // namespace

// Gives the reference quantity in internal units. The molecular weight and density must belong to
// the same thing the basis is measured on, or a mass or volume would turn into the wrong number of
// moles. Callers treat the 0 result as "no ratio can be formed".
double SubModelFeed::convertReference(const ChargeSpec& charge, double molecularWeight, double molarDensity) const {
  // A relative charge without a reference quantity has nothing to be relative to.
  if (charge.getSourceQuantity() == kNotGiven) return 0.0;
  return convertUserToInternalUnits(charge.getSourceQuantityUnit(), charge.getSourceQuantity(), molecularWeight,
                                    molarDensity);
}

// Starts at each charge in turn, follows the source stream names into a chain and looks for a name
// that leads back into it. When one does, every charge of the chain loses its reference, along
// with any other charge sharing one of their labels. The names are cleared at once, so a later
// pass finds nothing left to follow and the same ring is reported once.
void SubModelFeed::breakReferenceCycles() {
  const int count = chargeList_.getCount();
  std::vector<int> chain;
  for (int c = 0; c < count; ++c) {
    chain.assign(1, c);
    // The chain grows while it is walked, so it is read by index and its size is tested afresh on
    // each pass; push_back can invalidate iterators. The walk ends because a label already in the
    // chain is not added again.
    for (std::size_t i = 0; i < chain.size(); ++i) {
      const std::string name = chargeList_[chain[i]].getSourceStreamName();
      if (name.empty()) continue;
      for (int j = 0; j < count; ++j) {
        if (!equalsIgnoreCase(chargeList_[j].getStreamLabel(), name)) continue;
        const bool inChain = std::any_of(chain.begin(), chain.end(),
                                         [&](int k) { return chargeList_[k].hasSameStreamLabel(chargeList_[j]); });
        if (inChain) continue;
        chain.push_back(j);
        break;
      }
    }
    // A charge that names its own label ends up with a chain of one and is left alone here.
    // scaleByReferenceCharge then looks for a different charge with that label.
    if (chain.size() < 2) continue;

    bool cycle = false;
    // With A naming B and B naming A, the chain is A, B. At i = 0 the label is A, and at k = 1 the
    // source name of B is A, so the ring is found. Charges without a label are passed over, since
    // an empty source name would match them.
    for (std::size_t i = 0; i + 1 < chain.size() && !cycle; ++i) {
      const std::string label = chargeList_[chain[i]].getStreamLabel();
      if (label.empty()) continue;
      for (std::size_t k = i; k < chain.size() && !cycle; ++k)
        cycle = equalsIgnoreCase(chargeList_[chain[k]].getSourceStreamName(), label);
    }
    if (!cycle) continue;
    std::string text;
    for (std::size_t i = 0; i < chain.size(); ++i)
      text += chargeList_[chain[i]].getStreamLabel() + (i + 1 < chain.size() ? ", " : ". ");
    for (ChargeSpec& charge : chargeList_) {
      const bool inChain = std::any_of(chain.begin(), chain.end(),
                                       [&](int k) { return chargeList_[k].hasSameStreamLabel(charge); });
      if (inChain) charge.clearSourceStreamName();
    }
    addMessage(10000572, text);
  }
}

// Chooses the kind of source and runs the matching calculation: 1 is another charge, 2 its key
// component, 3 a vessel, 4 the vessel's key component, 5 a delivery material alone. Kind 0 leaves
// the amount as entered. deliveryFlag_ is set first because the scaling methods read it for the
// charge in hand, and a stale value from the charge before would change their result.
void SubModelFeed::classifyChargeSource(ChargeSpec& charge) {
  deliveryFlag_ = hasDeliveryMaterial(charge);
  const bool referenced = !charge.getSourceStreamName().empty();
  const bool vessel = charge.getSourceVesselID() != kMissingId;
  const bool key = charge.getKeyComponent() != nullptr;
  int kind = 0;
  if (referenced) kind = key ? 2 : 1;
  // Tested after the stream name, so a charge that gives both is measured against the vessel.
  if (vessel) kind = key ? 4 : 3;
  // A delivery material becomes the kind only when there is no reference. Otherwise the kind stays
  // 1 to 4, and the scaling method hands over to applyDeliveryMaterial once it has the ratio.
  if (kind == 0 && deliveryFlag_) kind = 5;
  charge.setSourceKind(kind);
  switch (kind) {
    case 1:
    case 2: scaleByReferenceCharge(charge); break;
    case 3:
    case 4: scaleByReferenceVessel(charge); break;
    case 5: applyDeliveryMaterial(charge); break;
    default: break;
  }
}

// Looks among the step's stored field values for a charge with this stream label and builds a new
// ChargeSpec from it, which the caller owns. Any failed lookup gives null.
std::unique_ptr<ChargeSpec> SubModelFeed::readStepCharge(IStep* step, const std::string& label) const {
  CFieldValueSet* set = CFieldValueSet::Instance();
  const long stepID = step->getId();
  // The sign is checked before the cast, because a negative ID would become a very large unsigned
  // one.
  if (stepID < 0 || !set->OpenSet(static_cast<unsigned long>(stepID), kChargeGroupType, kStreamLabelField, kNotGiven,
                                  kMissingId, label))
    return nullptr;
  const long groupID = set->m_GroupID;
  if (groupID == kMissingId) return nullptr;
  // A dynamic_cast of null gives null, so the test below covers both an operation that was not
  // found and one of another type.
  auto* operation = dynamic_cast<Operation*>(step->findOperation(set->m_OperationID));
  if (!operation) return nullptr;
  return std::make_unique<ChargeSpec>(operation, stepID, groupID, kMissingId, 0.0);
}

// Fills basisAmount_, what the reference really came to, and referenceAmount_, the quantity the
// user stated the charge against. Both are measured on the same thing, either the key component or
// the whole. The caller must have zeroed them, since a transfer whose unit has no earlier contents
// returns without setting either.
void SubModelFeed::takeBasisFromCharge(const ChargeSpec& charge, const ChargeSpec& referenced) {
  const bool byKey = charge.getSourceKind() == 2;
  const PureComponent* key = charge.getKeyComponent();
  if (!hasMaterial(referenced)) {
    // A transfer: what its unit held when its last use began, at most what it moved.
    const auto* unit = dynamic_cast<const BatchEquipmentUnit*>(referenced.getFirstUnit100019());
    const Contents* held = unit ? unit->getLastContentsAtStart() : nullptr;
    if (!held) return;
    const double moved = referenced.getSpecifiedAmount();
    const std::string unitText = referenced.getSpecifiedAmountUnit();
    if (byKey && key) {
      const Contents k = keyComponentContents(*held, *key, {VAPOR, LIQUID1, LIQUID2, SOLID});
      // A transfer cannot have moved more than was there: if the unit held 5 kmol of the component
      // and the transfer asked for 8, the basis is 5.
      basisAmount_ = std::min(k.getMoles(),
                              convertUserToInternalUnits(unitText, moved, k.getMolecularWeight(), k.getDensity()));
      referenceAmount_ = convertReference(charge, k.getMolecularWeight(), k.getDensity());
    } else {
      const double mw = held->getTransferMolecularWeight();
      const double density = held->getTransferDensity();
      basisAmount_ = std::min(held->getNonVaporMoles(), convertUserToInternalUnits(unitText, moved, mw, density));
      referenceAmount_ = convertReference(charge, mw, density);
    }
    return;
  }
  // The referenced charge depends on a reference or delivery material itself, so the user is told.
  // The calculation still goes on with the amount that charge has at this moment.
  if (!referenced.getSourceStreamName().empty() || referenced.getSourceVesselID() != kMissingId ||
      hasDeliveryMaterial(referenced))
    addMessage(10000531, materialName(charge));
  Contents amount(*referenced.getMaterial());
  amount.setMoles(referenced.getAmount());
  if (byKey && key) {
    const Contents k = keyComponentContents(amount, *key, {VAPOR, LIQUID1, LIQUID2, SOLID});
    basisAmount_ = k.getMoles();
    referenceAmount_ = convertReference(charge, k.getMolecularWeight(), k.getDensity());
  } else {
    basisAmount_ = amount.getMoles();
    referenceAmount_ = convertReference(charge, amount.getMolecularWeight(), amount.getDensity());
  }
}

// Looks for the reference in three places: a stream of the step, then another charge in the list,
// then a charge stored with the step. The amount is then multiplied by basis over reference: 2
// kmol per 10 kmol of reference, with 25 kmol found, becomes 5 kmol.
void SubModelFeed::scaleByReferenceCharge(ChargeSpec& charge) {
  // These members are shared by all charges. Without the reset, a charge whose reference is not
  // found would be scaled by the figures of the one before.
  basisAmount_ = 0.0;
  referenceAmount_ = 0.0;
  const std::string name = charge.getSourceStreamName();
  const PureComponent* key = charge.getKeyComponent();
  IStep* step = owningStep();

  const Stream* stream = step ? step->findStream(batchNumber_, name) : nullptr;
  if (stream) {
    if (charge.getSourceKind() == 2 && key) {
      const Contents k = keyComponentContents(*stream, stream->getTotalMoles(), *key, {VAPOR, LIQUID1, LIQUID2, SOLID},
                                              stream->getTemperature(), stream->getPressureOrAmbient());
      basisAmount_ = k.getMoles();
      referenceAmount_ = convertReference(charge, k.getMolecularWeight(), k.getDensity());
    } else {
      basisAmount_ = stream->getTotalMoles();
      referenceAmount_ = convertReference(charge, stream->getMolecularWeight(), stream->getDensity());
    }
  } else {
    // The last other charge of the list with that label: for a transfer, one from another
    // unit.
    const ChargeSpec* referenced = nullptr;
    for (int j = chargeList_.getCount() - 1; j >= 0 && !referenced; --j) {
      const ChargeSpec& other = chargeList_[j];
      if (!equalsIgnoreCase(other.getStreamLabel(), name)) continue;
      // The charge can match the name through its own label, and this test keeps it from being
      // taken as its own reference.
      const bool different = charge.getMaterialMolecularWeight() == 0.0
                                 ? other.getFirstUnit100019() != charge.getFirstUnit100019()
                                 : other.getMaterial() != charge.getMaterial();
      if (different) referenced = &other;
    }
    // Declared out here because `referenced` may point into it and is used after the block below
    // ends.
    std::unique_ptr<ChargeSpec> stored;
    if (!referenced && step) {
      stored = readStepCharge(step, name);
      // A stored charge serves as a reference only if it has a material and does not draw from a
      // source unit. Otherwise the user is told and the amount stays as it was.
      if (stored && (!hasMaterial(*stored) || stored->getSourceUnit())) {
        if (hasMaterial(charge))
          addMessage(10000441, materialName(charge));
        else
          addMessage(10000442, firstUnitTag(charge));
        return;
      }
      referenced = stored.get();
    }
    if (referenced) takeBasisFromCharge(charge, *referenced);
  }

  if (referenceAmount_ > 0.0) {
    // applyDeliveryMaterial applies the same ratio itself along with the delivery fraction, so
    // only one of the two branches may run.
    if (deliveryFlag_)
      applyDeliveryMaterial(charge);
    else
      charge.setAmount(charge.getAmount() * basisAmount_ / referenceAmount_);
  } else if (stream) {
    // The stream exists but gives no usable reference quantity, so nothing is charged. In the two
    // branches below, the entered amount is kept and only a message is added.
    charge.setAmount(0.0);
    addMessage(10000480);
  } else if (hasMaterial(charge)) {
    addMessage(10000478, materialName(charge));
  } else {
    addMessage(10000479, firstUnitTag(charge));
  }
}

// Finds the contents of the vessel a charge is measured against. Null comes back when the vessel
// is not in the step, is not a batch unit or is an inventory location; scaleByReferenceVessel
// turns that into a zero charge with a message.
const Contents* SubModelFeed::findReferenceVesselContents(const ChargeSpec& charge) const {
  IStep* step = owningStep();
  if (!step) return nullptr;
  const long id = charge.getSourceVesselID();
  EquipmentUnit* unit = nullptr;
  for (int i = 0; i < step->getEquipmentUnitCount() && !unit; ++i) {
    EquipmentUnit* candidate = step->getEquipmentUnit(i);
    if (candidate && candidate->getId() == id) unit = candidate;
  }
  if (!unit || unit->getUnitType() != "Batch") return nullptr;
  if (unit->getClassRoles() & class_role::kInventoryLocation) return nullptr;
  const auto* batchUnit = dynamic_cast<const BatchEquipmentUnit*>(unit);
  if (!batchUnit) return nullptr;
  // A vessel this operation works in counts as it was when the operation began.
  const auto* receiving = dynamic_cast<const EquipmentUnit*>(receivingContents_.getEquipmentUnit());
  int index = 0;
  const bool atStart = (receiving && receiving->getId() == id) || operation_->findEquipmentUnitIndex(id, &index);
  return atStart ? batchUnit->getLastContentsAtStart() : batchUnit->getLastContentsAtEnd();
}

void SubModelFeed::scaleByReferenceVessel(ChargeSpec& charge) {
  basisAmount_ = 0.0;
  referenceAmount_ = 0.0;
  const Contents* held = findReferenceVesselContents(charge);
  if (!held) {
    // No contents to measure against: the charge is not made, and says so.
    addMessage(10000316, "The vessel");
    charge.setAmount(0.0);
    return;
  }
  // Only liquids and solids count as the vessel's amount, so vapour above them does not enlarge
  // the charge.
  const Contents vessel = removeVaporPhase(*held);
  // An empty vessel is reported but does not end the method. Its basis is 0, so the plain ratio at
  // the end comes to 0 as well.
  if (vessel.getMoles() <= 0.0) {
    const IEquipmentUnit* unit = vessel.getEquipmentUnit();
    const std::string tag = unit ? unit->getTag() : "";
    addMessage(10000316, tag.empty() ? "The vessel" : tag);
  }
  const PureComponent* key = charge.getKeyComponent();
  if (charge.getSourceKind() == 4 && key) {
    const Contents k = keyComponentContents(vessel, *key, {LIQUID1, LIQUID2, SOLID});
    basisAmount_ = k.getMoles();
    referenceAmount_ = convertReference(charge, k.getMolecularWeight(), k.getDensity());
  } else {
    basisAmount_ = vessel.getMoles();
    referenceAmount_ = convertReference(charge, vessel.getMolecularWeight(), vessel.getDensity());
  }
  // Written as a negation so that a reference that is not a number also gives zero, since every
  // ordered comparison with NaN is false.
  if (!(referenceAmount_ > 0.0))
    charge.setAmount(0.0);
  else if (deliveryFlag_)
    applyDeliveryMaterial(charge);
  else
    charge.setAmount(charge.getAmount() * basisAmount_ / referenceAmount_);
}

void SubModelFeed::applyDeliveryMaterial(ChargeSpec& charge) {
  const bool delivered = hasMaterial(charge) && charge.getSourceKind() == 5;
  const bool afterReference = !delivered && deliveryFlag_ && referenceAmount_ > kNone;
  const Material* delivery = charge.getReferenceMaterial();
  if ((!delivered && !afterReference) || !delivery || !equalsIgnoreCase(charge.getMaterialClass(), "PureComp")) return;

  const Material& material = *charge.getMaterial();
  // The phase is the one that holds the whole material. LIQUID1 stands when no other phase has a
  // share of exactly 1.
  PHASE phase = LIQUID1;
  for (PHASE whole : {VAPOR, LIQUID2, SOLID})
    if (material.getPhaseFraction(whole) == 1.0) phase = whole;
  const Array<PureComponent> components = material.getPureComponentList();
  if (!components.isEmpty()) {
    const PureComponent& key = components[0];
    const double fraction = delivery->getMoleFractionInPhase(phase, key) * delivery->getPhaseFraction(phase);
    if (fraction > 0.0) {
      const double amount = charge.getAmount();
      charge.setAmount(delivered ? amount / fraction : amount * basisAmount_ / referenceAmount_ / fraction);
      // The delivery pointer was obtained from the charge that is about to be changed, so
      // setMaterial is given a separate copy.
      const Material deliveryCopy(*delivery);
      charge.setMaterial(deliveryCopy);
      return;
    }
  }
  // Reached when the delivery holds none of the component in that phase. No amount of it could
  // supply the charge, and dividing by the fraction would be a division by zero.
  charge.setAmount(0.0);
  if (!components.isEmpty()) reportAbsentDeliveredComponent(components[0].getCommonName(), phase, delivery->getName());
}

void SubModelFeed::reportAbsentDeliveredComponent(const std::string& component, PHASE phase,
                                                  const std::string& deliveryName) {
  if (!deliveryName.empty())
    addMessage(10000423, component, getPhaseName(phase), deliveryName, "");
  else
    addMessage(10000430, component, getPhaseName(phase));
}

// Picks the component with the largest share of the whole material, together with its phase. A
// mole fraction of 0.5 in a phase with share 0.6 gives 0.30 and loses to 0.9 in a phase with share
// 0.4, which gives 0.36. On a tie the first one found stays, in the order of phases below. A
// material without components gives an empty component in LIQUID1.
std::pair<PureComponent, PHASE> SubModelFeed::findKeyComponent(const Material& material) {
  std::pair<PureComponent, PHASE> best{PureComponent(), LIQUID1};
  // Below any real share, so a component with a share of zero can still be picked.
  double largest = -1.0;
  for (PHASE phase : {VAPOR, LIQUID1, LIQUID2, SOLID}) {
    for (const Composition& entry : material.getCompositionListInPhase(phase)) {
      const double share = material.getMoleFractionInPhase(phase, entry.getComponent()) * material.getPhaseFraction(phase);
      if (share > largest) {
        largest = share;
        best = {entry.getComponent(), phase};
      }
    }
  }
  return best;
}

// Works out how many moles to take from the source vessel, trims that to the charge's need and to
// what the vessel holds, and stores it as the target amount. The target amount is also the entered
// figure that drawByVesselAmount and drawByComponent read, so it is replaced only at the very end.
// The charge must have a material. An unknown mode draws nothing.
void SubModelFeed::resolveDrawAmount(ChargeSpec& charge) {
  const Contents source = charge.getSourceContents();
  const Contents available = removeVaporPhase(source);
  const Material& material = *charge.getMaterial();
  const double amount = charge.getAmount();
  const std::string unit = charge.getAmountUnit();
  const std::string mode = charge.getAmountOption();
  const bool byKey = equalsIgnoreCase(charge.getTargetBasis(), "Key Component");

  double draw = 0.0;
  if (equalsIgnoreCase(mode, "As Much As Needed")) {
    if (byKey) {
      const auto [key, phase] = findKeyComponent(material);
      const double k = available.getComponentMolesInPhase(phase, key);
      // The vessel is drawn as a mixture, so the draw is larger than the key need: with 20 kmol
      // available holding 5 of the key, a need of 2 takes 8 kmol. A vessel with practically no key
      // gives no draw instead of a division by zero.
      draw = k < kNone ? 0.0 : available.getMoles() / k * amount;
    } else {
      // The two conversions keep the quantity equal in the charge's own unit, not in moles. A need
      // of 2 kmol at 50 kg/kmol is 100 kg, which is 4 kmol of vessel contents at 25 kg/kmol.
      const double asGiven = convertInternalToUserUnits(unit, amount, material.getMolecularWeight(), material.getDensity());
      draw = convertUserToInternalUnits(unit, asGiven, available.getMolecularWeight(), available.getDensity());
    }
  } else if (equalsIgnoreCase(mode, "Vessel Amount")) {
    draw = drawByVesselAmount(charge, available);
  } else if (equalsIgnoreCase(mode, "Component")) {
    draw = drawByComponent(charge, available);
  }

  // Never more than the charge needs.
  Contents drawnPart(source);
  drawnPart.setMoles(draw);
  if (byKey) {
    const auto [key, phase] = findKeyComponent(material);
    const double k = drawnPart.getComponentMolesInPhase(phase, key);
    // Scales the draw down until its key component just meets the need: 10 kmol holding 4 of the
    // key against a need of 3 becomes 7.5 kmol.
    if (k > amount) draw = drawnPart.getNonVaporMoles() * amount / k;
  } else {
    const double mw = drawnPart.getTransferMolecularWeight();
    const double density = drawnPart.getTransferDensity();
    const double drawn = convertInternalToUserUnits(unit, draw, mw, density);
    const double needed = convertInternalToUserUnits(unit, amount, material.getMolecularWeight(), material.getDensity());
    // The tolerance keeps rounding in the conversions from altering a draw that already fits.
    if (std::fabs(drawn - needed) > kNone && drawn > needed) draw = convertUserToInternalUnits(unit, needed, mw, density);
  }

  charge.setTargetAmount(limitDrawToSource(charge, draw));
}

double SubModelFeed::drawByVesselAmount(const ChargeSpec& charge, const Contents& available) {
  const double value = charge.getTargetAmount();
  const std::string unit = charge.getTargetAmountUnit();
  return isPercent(unit) ? available.getMoles() * value / 100.0
                         : convertUserToInternalUnits(unit, value, available.getMolecularWeight(), available.getDensity());
}

// Gives the total draw that brings the wanted quantity of one component. If 50 kmol available hold
// 10 of it and 4 are wanted, 20 kmol are drawn.
double SubModelFeed::drawByComponent(const ChargeSpec& charge, const Contents& available) {
  const double value = charge.getTargetAmount();
  const std::string unit = charge.getTargetAmountUnit();
  // A draw takes all components in proportion, so a percentage of the component is the same
  // percentage of the contents, and the component itself is not needed.
  if (isPercent(unit)) return available.getMoles() * value / 100.0;
  const PureComponent* component = charge.getTargetComponent();
  if (!component) return 0.0;
  const Contents x = keyComponentContents(available, *component, {LIQUID1, LIQUID2, SOLID});
  const double v = convertUserToInternalUnits(unit, value, x.getMolecularWeight(), x.getDensity());
  return x.getMoles() > kNone ? available.getMoles() * v / x.getMoles() : 0.0;
}

// Applies the shortfall rule and then the limit of what the vessel holds without vapour. Asked for
// 8 kmol with 6 held, "All or Nothing" gives 0 and any other rule gives 6.
double SubModelFeed::limitDrawToSource(const ChargeSpec& charge, double draw) {
  const Contents source = charge.getSourceContents();
  if (equalsIgnoreCase(charge.getShortfallRule(), "All or Nothing")) {
    double have = source.getNonVaporMoles();
    double want = draw;
    // On a key basis the rule compares only the key component in its phase: what the vessel has
    // against what a draw of this size would carry.
    if (equalsIgnoreCase(charge.getTargetBasis(), "Key Component")) {
      const auto [key, phase] = findKeyComponent(*charge.getMaterial());
      const Contents available = removeVaporPhase(source);
      Contents scaled(available);
      scaled.setMoles(draw);
      have = available.getComponentMolesInPhase(phase, key);
      want = scaled.getComponentMolesInPhase(phase, key);
    }
    if (want > have) draw = 0.0;
  }
  const double held = source.getNonVaporMoles();
  if (held <= 0.0 && draw > 0.0) draw = 0.0;
  if (held > 0.0) draw = std::min(held, draw);
  return draw;
}

// Finds the charge's own component in a material that lies wholly in one phase. A material split
// over phases returns false with both outputs untouched. If the phase is found but the component
// is not, `phase` is set all the same, so the outputs count only when the result is true.
bool SubModelFeed::findChargedComponent(const ChargeSpec& charge, PHASE& phase, PureComponent& component) {
  const Material& material = *charge.getMaterial();
  for (PHASE whole : {LIQUID1, LIQUID2, SOLID, VAPOR}) {
    if (material.getPhaseFraction(whole) != 1.0) continue;
    bool found = false;
    for (const Composition& entry : material.getCompositionListInPhase(whole)) {
      if (entry.getComponent().getComponentID() != charge.getMaterialID()) continue;
      component = entry.getComponent();
      found = true;
    }
    phase = whole;
    return found;
  }
  return false;
}

// Works out what inventory must add to the draws and stores it as the resolved moles. The target
// amount must already be the draw in moles, as resolveDrawAmount leaves it.
void SubModelFeed::computeInventoryMakeUp(ChargeSpec& charge, const Contents& drawn) {
  // A charge without a source vessel draws nothing, whatever its draw field holds.
  const double draw = charge.getSourceUnit() ? charge.getTargetAmount() : 0.0;
  const Material& material = *charge.getMaterial();
  const double amount = charge.getAmount();
  const Contents available = removeVaporPhase(charge.getSourceContents());

  bool settled = false;
  double makeUp = 0.0;
  const bool pure = equalsIgnoreCase(charge.getMaterialClass(), "PureComp");
  PHASE phase = LIQUID1;
  PureComponent component;
  if (pure) {
    // What every draw of the run brings of the component, in the one phase it is in.
    if (findChargedComponent(charge, phase, component)) {
      makeUp = amount - drawn.getComponentMolesInPhase(phase, component);
      settled = true;
    }
  } else if (equalsIgnoreCase(charge.getTargetBasis(), "Key Component")) {
    const auto [key, keyPhase] = findKeyComponent(material);
    Contents fromSource(available);
    fromSource.setMoles(draw);
    Contents needed(material);
    needed.setMoles(amount);
    const double keyNeeded = needed.getComponentMolesInPhase(keyPhase, key);
    const double keyDrawn = fromSource.getComponentMolesInPhase(keyPhase, key);
    // The missing part of the key sets the part of the whole charge to add. With 10 kmol needed
    // holding 4 of the key and 3 drawn, the make-up is 10 * (4 - 3) / 4 = 2.5 kmol.
    makeUp = keyNeeded > 0.0 ? needed.getMoles() * (keyNeeded - keyDrawn) / keyNeeded : 0.0;
    settled = true;
  }
  if (!settled) {
    // The shortfall in the amount's own unit.
    const std::string unit = charge.getAmountUnit();
    const double mw = material.getMolecularWeight();
    const double density = material.getDensity();
    // Drawn and needed material can differ in molecular weight and density, so each is converted
    // with its own values before subtracting: 100 kg needed less 60 kg drawn leaves 40 kg,
    // converted back as the charge's material.
    const double drawnAsGiven =
        convertInternalToUserUnits(unit, draw, available.getTransferMolecularWeight(), available.getTransferDensity());
    const double neededAsGiven = convertInternalToUserUnits(unit, amount, mw, density);
    makeUp = convertUserToInternalUnits(unit, neededAsGiven - drawnAsGiven, mw, density);
  }
  const std::string shortfall = charge.getShortfallRule();
  // Under other rules the resolved moles are left as they were. A draw that meets or exceeds the
  // need gives a make-up of zero, not a negative one.
  if (equalsIgnoreCase(shortfall, "Inventory") || equalsIgnoreCase(shortfall, "All or Nothing"))
    charge.setResolvedMoles(makeUp > kNone ? makeUp : 0.0);
}

// Settles the amount of a transfer; charges with a material are left alone. A percentage is taken
// of the contents without vapour, so 50 percent of 8 kmol asks for 4, while any other amount is
// already in moles.
void SubModelFeed::resolveVesselTransferAmount(ChargeSpec& charge) {
  if (charge.getMaterialMolecularWeight() != 0.0) return;
  const Contents source = charge.getSourceContents();
  const double available = removeVaporPhase(source).getMoles();
  const double amount = charge.getAmount();
  const double asked = isPercent(charge.getAmountUnit()) ? amount * available / 100.0 : amount;
  charge.setAmount(limitVesselTransfer(asked, available, source.getEquipmentUnit(), charge));
}

// Names the field that chose the source unit, for use in a message. The result is empty when there
// is no source, the charge has no field group, or its first unit is not the source.
std::string SubModelFeed::chargeSourceField(const ChargeSpec& charge, const IEquipmentUnit* source) {
  if (!source || charge.getGroupId() == kMissingId) return {};
  const IEquipmentUnit* named = charge.getFirstUnit100019();
  if (named != source) return {};
  return std::to_string(kSourceUnitField) + " of group " + std::to_string(charge.getGroupId());
}

double SubModelFeed::limitVesselTransfer(double amount, double available, const IEquipmentUnit* source,
                                         const ChargeSpec& charge) {
  // An excess within the tolerance passes as asked. Beyond it, the transfer is cut to what is
  // available and the user is told.
  if (amount > available + kNone && available > 0.0) {
    if (source)
      addMessage(10000597, source->getTag());
    else
      addMessage(10000598);
    return available;
  }
  if (available == 0.0) {
    // A field name comes back only for a non-null source, which is why the tag can be read here
    // without another check.
    if (const std::string field = chargeSourceField(charge, source); !field.empty())
      addMessage(kEmptyChargeSource, field, source->getTag());
    else if (source)
      addMessage(10000599, source->getTag());
    else
      addMessage(10000600);
    return 0.0;
  }
  return amount;
}

}  // namespace bw
