/*
 * Splits a slurry into cake and mother liquor and builds the times and streams that go with it. A
 * caller fills a CakeSplitRule, and the split then goes either by an amount or by retention rows.
 * Both ways run a phase distribution for one side and get the other by subtraction, so the two
 * sides add up to the material. The stream builders take the start and the duration from the
 * caller, and slurryTransferTime can supply the duration.
 */
#include "submodels/material/CakeSplit.h"

#include <algorithm>

#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/Model.h"
#include "submodels/material/FilterDryerStages.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

namespace {

constexpr long kMessageNoMedianSize = 10000370;
constexpr long kMessageVolumeWithMeasuredDensity = 10000545;

// setComponentRows stores only the two liquid codes and the solid code, so vapour can come only
// from a rule whose phaseCodes are filled directly.
std::string phaseNameOfCode(int code) {
  switch (code) {
    case kCakeRowLiquid1: return "LIQUID1";
    case kCakeRowLiquid2: return "LIQUID2";
    case kCakeRowVapor: return "VAPOR";
    case kCakeRowSolid: return "SOLID";
    default: return "";
  }
}

// The distribution works out only the side that the removal location names; the other side is what
// remains of the cell-free material.
void splitByAmount(const Contents& material, const CakeSplitRule& rule, BatchOperation* operation,
                   EquipmentUnit* receiver, Model& model, Contents& cake, Contents& motherLiquor) {
  // Cells are not part of an amount: all of them stay in the cake.
  Contents cells;
  // The cell phases are copied out and subtracted first, so the distribution cannot count them
  // towards the amount.
  replacePhaseContents(material, cells, CELL1, CELL1);
  replacePhaseContents(material, cells, CELL2, CELL2);
  const Contents cellFree = material - cells;

  SubModelPhaseDistribution distribution;
  distribution.setContents(cellFree);
  distribution.setAmount(rule.removalAmount, rule.removalAmountUnit);
  distribution.setAmountBasis(rule.removalBasis);
  distribution.setComponents(rule.removalComponents);
  distribution.setComponentShares(rule.removalShares);
  distribution.setCalculationCase(1010);
  distribution.setAmountLocation(rule.removalLocation);
  distribution.setOperation(operation);
  distribution.setReceiverOptionName("mother liquor");
  distribution.setReceiverUnit(receiver);
  distribution.run();
  const Contents taken = (*distribution.getContentsStates())[1];
  // Only the word "cake", in any case, makes the amount the cake. Any other location, an empty one
  // included, makes it the mother liquor.
  if (equalsIgnoreCase(rule.removalLocation, "cake")) {
    cake = taken;
    motherLiquor = cellFree - cake;
  } else {
    motherLiquor = taken;
    cake = cellFree - motherLiquor;
  }
  // The cells go back only after both sides are known. Added earlier, they would be subtracted
  // from cell-free material that does not hold them.
  replacePhaseContents(cells, cake, CELL1, CELL1);
  replacePhaseContents(cells, cake, CELL2, CELL2);
  model.appendResults(distribution);
}

// Case 1006 yields the cake and the mother liquor is the rest. Component rows take precedence: the
// overall percent of solids is used only when there are none.
void splitByRows(const Contents& material, const CakeSplitRule& rule, BatchOperation* operation, Model& model,
                 Contents& cake, Contents& motherLiquor) {
  SubModelPhaseDistribution distribution;
  distribution.setContents(material);
  if (rule.components.isEmpty()) {
    distribution.setPercentSolidsRetained(rule.percentSolids);
  } else {
    distribution.setComponents(rule.components);
    distribution.setDistributionPercents(rule.percents);
    Array<std::string> names;
    for (int code : rule.phaseCodes) {
      const std::string name = phaseNameOfCode(code);
      if (!name.empty()) names.add(name);
    }
    // The same names serve as source and target, so a component kept in the cake stays in the
    // phase it came from.
    distribution.setFromPhases(names);
    distribution.setToPhases(names);
    // The codes and the components are separate public arrays, so the shorter one limits the loop.
    const int rows = std::min(rule.phaseCodes.getCount(), rule.components.getCount());
    for (int i = 0; i < rows; ++i) {
      const PureComponent& component = rule.components[i];
      // A solid row for a component without solid in the material is only reported, and the split
      // goes on. A message number of 0 turns the report off.
      if (rule.noSolidOfRowMessage != 0 && rule.phaseCodes[i] == kCakeRowSolid &&
          !(material.getComponentMolesInPhase(SOLID, component) > 0.0))
        model.addMessage(rule.noSolidOfRowMessage, component.getCommonName());
    }
  }
  // Liquid rows already say how much liquid stays, so a moisture is passed on only when no row
  // names a liquid.
  if (rule.percentMoisture != kNotGiven && !rule.liquidRows) distribution.setPercentMoisture(rule.percentMoisture);

  double cell1 = 100.0;
  double cell2 = 100.0;
  // Both cells start at 100 percent and a later row of the same name overrides an earlier one.
  // Rows CELL1 90 and CELL1 80 give 80 for CELL1 and leave CELL2 at 100.
  for (int i = 0; i < rule.cellNames.getCount() && i < rule.cellPercents.getCount(); ++i) {
    if (equalsIgnoreCase(rule.cellNames[i], "CELL1")) cell1 = rule.cellPercents[i];
    if (equalsIgnoreCase(rule.cellNames[i], "CELL2")) cell2 = rule.cellPercents[i];
  }
  Array<std::string> cellNames;
  cellNames.add("CELL1");
  cellNames.add("CELL2");
  Array<double> cellPercents;
  cellPercents.add(cell1);
  cellPercents.add(cell2);
  distribution.setCellPhases(cellNames);
  distribution.setCellPercents(cellPercents);
  distribution.setOperation(operation);
  distribution.setCalculationCase(1006);
  distribution.run();
  cake = (*distribution.getContentsStates())[1];
  motherLiquor = material - cake;
  model.appendResults(distribution);
}

}  // namespace

// Leaves one phase code for each name, then pads with SOLID up to the number of components. Names
// "LIQUID" and "SOLID" with three components give the codes 0, 3, 3.
void CakeSplitRule::setComponentRows(const Array<PureComponent>& rowComponents, const Array<std::string>& phaseNames,
                                     const Array<double>& rowPercents) {
  components = rowComponents;
  percents = rowPercents;
  phaseCodes.removeAll();
  const TextOptions& phases = textoptions::cakePhases();
  for (const std::string& name : phaseNames) {
    if (phases.is(name, "LIQUID1") || phases.is(name, "LIQUID")) {
      phaseCodes.add(kCakeRowLiquid1);
      liquidRows = true;
    } else if (phases.is(name, "LIQUID2")) {
      phaseCodes.add(kCakeRowLiquid2);
      liquidRows = true;
    } else {
      phaseCodes.add(kCakeRowSolid);
    }
  }
  for (int i = phaseNames.getCount(); i < rowComponents.getCount(); ++i) phaseCodes.add(kCakeRowSolid);
}

void CakeSplitRule::setRemoval(double amount, const std::string& unit) {
  removalAmountUnit = unit;
  // An unusable amount leaves the earlier one in place. If that is still the default 1e35, the
  // split goes by the rows.
  if (usable(amount)) removalAmount = amount;
}

void CakeSplitRule::setRemovalComposition(const Array<PureComponent>& listed, const Array<double>& shares,
                                          const std::string& basis) {
  removalComponents = listed;
  removalShares.removeAll();
  // A share that was not given must count as 0, since 1e35 taken as a number would swamp the other
  // shares.
  for (double share : shares) removalShares.add(share == kNotGiven ? 0.0 : share);
  // A recognised basis keeps the caller's spelling; anything else, empty text included, becomes
  // "Mole".
  removalBasis = equalsIgnoreCase(basis, "mass") || equalsIgnoreCase(basis, "mole") ? basis : "Mole";
}

void CakeSplitRule::setCellRows(const Array<std::string>& names, const Array<double>& percents) {
  cellNames.removeAll();
  // An unknown name becomes an empty entry instead of being dropped, so each percent keeps its
  // position beside its name.
  for (const std::string& name : names) {
    if (equalsIgnoreCase(name, "CELL1"))
      cellNames.add("CELL1");
    else if (equalsIgnoreCase(name, "CELL2"))
      cellNames.add("CELL2");
    else
      cellNames.add("");
  }
  cellPercents = percents;
}

void splitIntoCakeAndMotherLiquor(const Contents& material, const CakeSplitRule& rule, BatchOperation* operation,
                                  EquipmentUnit* receiver, Model& model, Contents& cake, Contents& motherLiquor) {
  // The default amount of 1e35 is itself above 0, so the test against kNotGiven is needed to send
  // a rule without an amount to the rows.
  if (rule.removalAmount != kNotGiven && rule.removalAmount > 0.0)
    splitByAmount(material, rule, operation, receiver, model, cake, motherLiquor);
  else
    splitByRows(material, rule, operation, model, cake, motherLiquor);
}

void applyCakeSizeDistribution(Contents& cake, const Array<SizeDistributionElement>& sizes, Model& model) {
  if (sizes.isEmpty()) return;
  setNormalizedPhaseSizeDistribution(cake, SOLID, sizes);
  // The median is taken from a copy scaled here, so the caller's classes stay unchanged. Fractions
  // 2, 3 and 5 become 0.2, 0.3 and 0.5; a sum of 0 leaves them as given and avoids a division by
  // zero.
  Array<SizeDistributionElement> normalised = sizes;
  double sum = 0.0;
  for (const SizeDistributionElement& size : sizes) sum += size.fraction;
  if (sum > 0.0)
    for (SizeDistributionElement& size : normalised) size.fraction /= sum;
  const double median = getMedianParticleSize(normalised);
  if (median > 0.0)
    model.addResult("Average Particle Size (dp50 value)", "Calculated", "Length", median, 0.0, 0.0);
  else
    model.addMessage(kMessageNoMedianSize);
}

double slurryTransferTime(const Contents& slurry, const ChargeSpec& charge, const std::string& sourceTag,
                          double defaultVolumeFlow, Model& model) {
  const double time = charge.getChargeTime();
  const double flowRate = charge.getFlowRate();
  const bool measured = slurry.getMeasuredDensity() != 0.0;
  // A time or a flow rate counts only when it stands alone. With both or neither usable, control
  // reaches the default flow at the end.
  if (usable(time) && !usable(flowRate)) return time;
  if (!usable(time) && usable(flowRate)) {
    if (getUnitBasis(charge.getFlowRateUnit()) == kUnitBasisVolume && measured)
      model.addMessage(kMessageVolumeWithMeasuredDensity, sourceTag, "slurry transfer time");
    // The unit decides only whether the message appears; the division is the same for each unit.
    // 10 kmol at 0.02 kmol/s take 500 s.
    return slurry.getMoles() / flowRate;
  }
  // The default is a volume flow, so a measured density is reported here whatever unit the charge
  // has. 2 m3 at a default of 0.001 m3/s take 2000 s.
  if (measured) model.addMessage(kMessageVolumeWithMeasuredDensity, sourceTag, "slurry transfer time");
  model.addResult("Volumetric Flowrate", "Default", "VolumeFlowRate", defaultVolumeFlow, 0.0, 0.0);
  return defaultVolumeFlow > 0.0 ? slurry.getVolume() / defaultVolumeFlow : 0.0;
}

Stream makeSlurryStream(const Contents& slurry, IEquipmentUnit* source, IEquipmentUnit* filter,
                        const ChargeSpec& charge, double start, double time) {
  // The cast hands the constructor the Material part of the contents; units, times and labels are
  // set one by one below.
  Stream stream(static_cast<const Material&>(slurry));
  stream.setFromUnits(EquipmentUnitList(source));
  stream.setToUnits(EquipmentUnitList(filter));
  stream.setSpecifiedUnits(EquipmentUnitList(charge.getContentsUnit100078()));
  stream.setStartTime(start);
  stream.setEndTime(start + time);
  stream.setMoleFlowRate(flowOverTime(slurry.getMoles(), time));
  // A null source is allowed here: the description then leaves out the tag, which could not be
  // read.
  stream.setDescription(source ? "Slurry stream from " + source->getTag() + "." : "Slurry stream.");
  stream.setStreamCategoryID(static_cast<int>(charge.getStreamField100092()));
  stream.setCompanyCode(charge.getStreamField100091());
  stream.setUserLabel(charge.getStreamLabel());
  return stream;
}

Stream makeMotherLiquorStream(const Contents& motherLiquor, IEquipmentUnit* filter, EquipmentUnit* receiver,
                              IEquipmentUnit* passThrough, const BatchOperation* operation,
                              const MotherLiquorFields& fields, double start, double time) {
  Stream stream(static_cast<const Material&>(motherLiquor));
  // The measured values are looked up for the receiver through the operation, so both must be
  // present; otherwise the stream keeps what it was built with.
  if (receiver && operation) {
    const double molecularWeight = motherLiquor.getMolecularWeight();
    const double density = operation->getMeasuredDensity(receiver, molecularWeight);
    const double viscosity = operation->getMeasuredViscosity(receiver);
    const double heatCapacity = operation->getMeasuredHeatCapacity(receiver, molecularWeight);
    // 0 stands for no measured value. Setting it would overwrite whatever the stream already
    // holds.
    if (density != 0.0) stream.setMeasuredDensity(density);
    if (viscosity != 0.0) stream.setMeasuredViscosity(viscosity);
    if (heatCapacity != 0.0) stream.setMeasuredHeatCapacity(heatCapacity);
  }
  stream.setFromUnits(EquipmentUnitList(filter));
  stream.setToUnits(EquipmentUnitList(receiver));
  stream.setSpecifiedUnits(EquipmentUnitList(passThrough));
  stream.setStartTime(start);
  stream.setEndTime(start + time);
  stream.setMoleFlowRate(flowOverTime(motherLiquor.getMoles(), time));
  stream.setIconLocation("2-Bottom");
  stream.setStreamCategoryID(static_cast<int>(fields.categoryID));
  stream.setUserLabel(fields.userLabel);
  stream.setCompanyCode(fields.companyCode);
  stream.setDescription(getStreamDescription(filter, receiver, 12));
  return stream;
}

}  // namespace bw
