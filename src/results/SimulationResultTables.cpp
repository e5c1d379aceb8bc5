// The run-level results tables: the run's pure components with their property data, the
// operation schedule of the text recipe, and a design iteration's executive summary and
// equipment history.

#include <cmath>
#include <tuple>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "database/RDesignEquipmentHistorySet.h"
#include "database/RDesignExecutiveSummarySet.h"
#include "database/ROperationScheduleSet.h"
#include "database/RPureComponentsSet.h"
#include "database/UOMDefaultsSet.h"
#include "engine/Simulation.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/neighbours.h"
#include "platform/material/PureComponent.h"
#include "platform/siblings/SharedTextRecipeFunctions.h"
#include "properties/CMaterialCommonSet.h"
#include "properties/CMaterialPropertySet.h"
#include "recipe/Step.h"
#include "recipe/UnitProcedure.h"
#include "results/DesignProduction.h"

namespace bw {

namespace {

// Material type codes: 2 mixture, 3 cell, 4 utility get no [PureComponents] row.
bool isPureComponentType(long materialTypeID) {
  // Excludes by listing, so a type code not named here counts as a pure component.
  return materialTypeID != 2 && materialTypeID != 3 && materialTypeID != 4;
}

// One property of the material database and the columns it fills.
struct PropertyColumns {
  // Ties a property id to members of the row. A null member pointer means the property has no
  // column of that kind, and the writing loop then skips that part.
  long propertyID;
  double PureComponentsRow::*value = nullptr;
  std::string PureComponentsRow::*unit = nullptr;
  std::string PureComponentsRow::*text = nullptr;
};

// Used twice: as the test of whether a material gets a row at all, and as the first entry of the
// column list.
constexpr long kMolecularWeightProperty = 1;

// Builds the table that drives the property loop of writePureComponents. A further property needs
// just an entry here, as long as it fits the value, unit and text kinds.
std::vector<PropertyColumns> pureComponentProperties() {
  using R = PureComponentsRow;
  std::vector<PropertyColumns> list = {
      {kMolecularWeightProperty, &R::m_MolecularWeight},
      {65, &R::m_BOD, &R::m_BODUOM},
      {66, &R::m_COD, &R::m_CODUOM},
      {67, &R::m_ThOD, &R::m_ThODUOM},
      {68, &R::m_TOC, &R::m_TOCUOM},
      {69, &R::m_Nitrogen, &R::m_NitrogenUOM},
      {70, &R::m_BTUContent, &R::m_BTUContentUOM},
      {147, nullptr, &R::m_PLXANT_P_UOM},
      {148, nullptr, &R::m_PLXANT_T_UOM},
  };
  // The order of this array is the mapping, because ids are assigned by position.
  double R::*const coefficients[] = {&R::m_PLXANT1, &R::m_PLXANT2, &R::m_PLXANT3, &R::m_PLXANT4, &R::m_PLXANT5,
                                     &R::m_PLXANT6, &R::m_PLXANT7, &R::m_PLXANT8, &R::m_PLXANT9};
  // Ids run from 138 for the first coefficient to 146 for the ninth, ending just before the two
  // unit entries 147 and 148 above.
  for (long i = 0; i < 9; ++i) list.push_back({138 + i, coefficients[i]});
  std::string R::*const regulatory[] = {&R::m_Regulatory1, &R::m_Regulatory2, &R::m_Regulatory3, &R::m_Regulatory4,
                                        &R::m_Regulatory5, &R::m_Regulatory6, &R::m_Regulatory7, &R::m_Regulatory8,
                                        &R::m_Regulatory9, &R::m_Regulatory10};
  // Ids 4 to 13 fill the text columns 1 to 10 in order; value and unit stay null.
  for (long i = 0; i < 10; ++i) list.push_back({4 + i, nullptr, nullptr, regulatory[i]});
  return list;
}

// The value in the output unit of the quantity type, and that unit.
std::pair<double, std::string> inOutputUnit(const char* quantityType, double value) {
  std::string unit = getDisplayUnit(quantityType);
  // Braced initialisers are evaluated from left to right, so the conversion reads the unit before
  // it is moved from. Swapping the pair's members would break that.
  return {toDisplayUnits(unit, value), std::move(unit)};
}

// Gives null both when there is no first step and when the first step is of another type, so
// callers have one check to make.
Step* firstStepOf(const Simulation& simulation) { return dynamic_cast<Step*>(simulation.getFirstStep()); }

}  // namespace

// Works in two passes: it first collects the ids and names of the eligible materials, then looks
// up each one's properties and writes its row. Returns false if a set fails to open or either
// guarded pass fails.
bool Simulation::writePureComponents() {
  CUOMDefaultsSet::Instance(CUOMDefaultsSet::kNoUnitSet);
  CMaterialCommonSet* common = CMaterialCommonSet::Instance();
  if (!common || !common->OpenSet(-1, "", "")) return false;
  // The names are copied out here, so the second pass no longer depends on the position of the
  // material set.
  std::vector<std::pair<long, std::string>> materials;
  if (!guardDao([&] {
        for (; !common->IsEOF(); common->MoveNext())
          if (isPureComponentType(common->getMaterialTypeID()))
            materials.emplace_back(common->getMaterialID(), common->getMaterialName());
      }))
    return false;

  CRPureComponentsSet set;
  if (!set.OpenSet()) return false;
  CMaterialPropertySet* properties = CMaterialPropertySet::Instance();
  // Built once before the loop, since the list is the same for every material.
  const std::vector<PropertyColumns> columns = pureComponentProperties();
  const bool written = guardDao([&] {
    for (const auto& [materialID, name] : materials) {
      // A component without a molecular weight is none a step can read (the run refuses
      // one it reads before it starts): it gets no row rather than a row of no figures.
      const double molecularWeight = properties->OpenSet(materialID, kMolecularWeightProperty, "", "")
                                         ? properties->getDoubleValue()
                                         : kNotGiven;
      // Written as a negated conjunction so that NaN is rejected together with infinities, zero,
      // negative values and the not-given mark.
      if (!(std::isfinite(molecularWeight) && molecularWeight > 0 && molecularWeight != kNotGiven)) continue;
      set.AddNew();
      set.m_MaterialID = materialID;
      set.m_MaterialName = name;
      for (const PropertyColumns& column : columns) {
        // Copied as stored; a missing property or value leaves its columns empty.
        const bool found = properties->OpenSet(materialID, column.propertyID, "", "");
        if (column.value) {
          // A property that exists but holds the not-given mark is treated like a missing one for
          // the value column. Its unit and text are still copied, as those depend on the lookup
          // alone.
          const double value = found ? properties->getDoubleValue() : kNotGiven;
          if (value != kNotGiven)
            set.*column.value = value;
          else
            set.SetFieldNull(&(set.*column.value));
        }
        if (column.unit) {
          if (found)
            set.*column.unit = properties->getValueUOM();
          else
            set.SetFieldNull(&(set.*column.unit));
        }
        if (column.text) {
          if (found)
            set.*column.text = properties->getTextValue();
          else
            set.SetFieldNull(&(set.*column.text));
        }
      }
      set.Update();
    }
  });
  // Reached whether or not the guarded block succeeded, so the set is closed before the result is
  // returned.
  set.CloseSet();
  return written;
}

// Takes the text recipe's rows in their order and adds times and names from the simulated step.
// Rows other than unit procedures and operations are left out.
bool Simulation::writeOperationSchedule() {
  CROperationScheduleSet set;
  if (!set.OpenSet()) return false;
  Step* step = firstStepOf(*this);
  if (!step) {
    // The table is already open at this point, so this early exit has to close it itself.
    set.CloseSet();
    return false;
  }
  Array<CDataExchangeTextRecipe> rows;
  CSharedTextRecipeFunctions::readTextRecipeData(step->getId(), 0, "all", rows);
  // The step's operations by id (the first of an id, as findOperation answers), indexed once
  // for the lines instead of searched for each.
  std::unordered_map<long, Operation*> operations;
  for (int i = 0; i < step->getOperationCount(); ++i)
    if (Operation* operation = step->getOperation(i)) operations.emplace(operation->getId(), operation);
  const bool written = guardDao([&] {
    for (const CDataExchangeTextRecipe& row : rows) {
      // Declared inside the loop so that each row starts afresh. If the id is not found in the
      // step, the row is still written, with times of 0 and empty names.
      double start = 0;
      double end = 0;
      std::string operationName;
      std::string unitProcedureName;
      // Unit procedures are searched for directly, while operations go through the index built
      // above. An operation's row carries two names, its own label and its owner's name; a unit
      // procedure's row leaves the operation name empty.
      if (row.isOfType("Unit Procedure")) {
        if (UnitProcedure* unitProcedure = step->findUnitProcedure(row.getID())) {
          start = unitProcedure->getStartTime();
          end = unitProcedure->getEndTime();
          unitProcedureName = unitProcedure->getName();
        }
      } else if (row.isOfType("Operation")) {
        const auto found = operations.find(row.getID());
        if (found != operations.end()) {
          Operation* operation = found->second;
          start = operation->getStartTime();
          end = operation->getEndTime();
          operationName = operation->getLabel();
          // An operation without an owning unit procedure keeps an empty name in that column.
          if (IUnitProcedure* owner = operation->getUnitProcedure()) unitProcedureName = owner->getName();
        }
      } else {
        continue;  // block keywords have no times
      }
      set.AddNew();
      set.m_RecipeSequenceNumber = row.getRecipeSequenceNumber();
      set.m_StepID = step->getId();
      set.m_ID = row.getID();
      set.m_Type = row.getType();
      set.m_Label = row.getLabel();
      set.m_UPNumber = row.getUPNumber();
      set.m_OPNumber = row.getOPNumber();
      set.m_Indent = row.getIndent();
      set.m_OperationName = operationName;
      set.m_UnitProcedureName = unitProcedureName;
      set.m_Hide = row.isHidden();
      set.m_StartTime = start;
      set.m_EndTime = end;
      set.Update();
    }
  });
  set.CloseSet();
  return written;
}

// Rounds up to whole batches, then derives quantity and campaign time from that count. A target of
// 10 with batches of 3 gives ceil(3.33) = 4 batches; at a molecular weight of 100 the quantity is
// 4 x 3 x 100 = 1200, so it can exceed what was asked for.
DesignProduction designProduction(double targetQuantity, double batchSize, double batchSizeMW, double batchTime,
                                  double cycleTime) {
  DesignProduction production;
  // Prevents a division by zero. A NaN batch size passes this test but is caught by the finiteness
  // check below.
  if (batchSize <= 0.0) return production;
  const double batches = std::ceil(targetQuantity / batchSize);
  // The count column holds 32 bits.
  if (!std::isfinite(batches) || batches < 0.0 || batches > 2147483647.0) return production;
  production.batches = static_cast<long>(batches);
  production.quantity = static_cast<double>(production.batches) * batchSize * batchSizeMW;
  // The first batch takes its full batch time and each further one adds a cycle. With 4 batches, a
  // batch time of 20 and a cycle time of 8, this is 4 x 8 + 12 = 44, the same as 20 + 3 x 8.
  production.campaignTime = static_cast<double>(production.batches) * cycleTime + (batchTime - cycleTime);
  // Set last, so it is true only when all three figures were calculated; the executive summary
  // uses it to choose between figures and nulls.
  production.computed = true;
  return production;
}

// Adds a single row for the given iteration; the base case passes 0. Step figures are read before
// the guarded block, and only the row itself is written inside it.
bool Simulation::writeDesignExecutiveSummary(double targetQuantity, long designIteration) {
  Step* step = firstStepOf(*this);
  if (!step) return false;
  CRDesignExecutiveSummarySet set;
  if (!set.OpenSet()) return false;
  const double batchSize = step->getBatchSize();
  const double molecularWeight = step->getBatchSizeMolecularWeight();
  const double batchTime = step->getAverageBatchTime();
  const double cycleTime = step->getAverageCycleTime();
  const DesignProduction production = designProduction(targetQuantity, batchSize, molecularWeight, batchTime, cycleTime);
  const bool written = guardDao([&] {
    set.AddNew();
    set.m_DesignIteration = designIteration;
    // Value and unit come from one call and are assigned together, so the number cannot end up
    // beside the unit of another quantity type.
    std::tie(set.m_AverageBatchTime, set.m_AverageBatchTimeUOM) = inOutputUnit("Time", batchTime);
    std::tie(set.m_AverageCycleTime, set.m_AverageCycleTimeUOM) = inOutputUnit("Time", cycleTime);
    // What the step charges of its key input, as the design's text reports give it: the
    // batch size times the key input's weight alone would leave out the yield.
    std::tie(set.m_AverageInputBatchSize, set.m_AverageInputBatchSizeUOM) =
        inOutputUnit("Mass", step->getKeyInputBatchMass());
    // Batch sizes are in kmol, so the molecular weight turns them into mass before the unit
    // conversion. The potential batch size is treated the same way.
    std::tie(set.m_AverageOutputBatchSize, set.m_AverageOutputBatchSizeUOM) =
        inOutputUnit("Mass", batchSize * molecularWeight);
    std::tie(set.m_PotentialOutputBatchSize, set.m_PotentialOutputBatchSizeUOM) =
        inOutputUnit("Mass", step->getPotentialBatchSize() * molecularWeight);
    // The batch's share of its potential, as the time summary gives it: the base case's
    // step holds its row's factor of the last scaling, not the one to its potential.
    set.m_ScaleFactor = Step::percentOfPotential(batchSize, step->getPotentialBatchSize());
    set.m_CalculatedNumberOfBatches = production.batches;
    // Converted even when nothing was computed, so the unit columns are filled while the figures
    // may be null.
    const auto [quantity, massUnit] = inOutputUnit("Mass", production.quantity);
    const auto [campaignTime, timeUnit] = inOutputUnit("Time", production.campaignTime);
    set.m_CalculatedProductionQuantityUOM = massUnit;
    set.m_CalculatedCampaignTimeUOM = timeUnit;
    // The rate is later formed by dividing the two converted figures, so its unit is joined from
    // the same two names.
    set.m_CalculatedProductionRateUOM = massUnit + "/" + timeUnit;
    // Without a batch size the number of batches is not finite: 0, and no quantities.
    if (production.computed) {
      set.m_CalculatedProductionQuantity = quantity;
      set.m_CalculatedCampaignTime = campaignTime;
    } else {
      set.SetFieldNull(&set.m_CalculatedProductionQuantity);
      set.SetFieldNull(&set.m_CalculatedCampaignTime);
    }
    if (production.computed && campaignTime != 0.0)
      set.m_CalculatedProductionRate = quantity / campaignTime;
    else
      set.SetFieldNull(&set.m_CalculatedProductionRate);
    set.Update();
  });
  set.CloseSet();
  return written;
}

// Writes one row for each volume-based unit that is not an inventory location. In the comment
// column a fixed id takes precedence: a unit that is both fixed and replaced is marked FIXED, not
// New.
bool Simulation::writeDesignEquipmentHistory(long designIteration, const Array<long>& fixedEquipmentIds) {
  Step* step = firstStepOf(*this);
  if (!step) return false;
  CRDesignEquipmentHistorySet set;
  if (!set.OpenSet()) return false;
  const bool written = guardDao([&] {
    // Counts the rows written, not positions in the step. If the second of three units is skipped,
    // the other two are numbered 1 and 2.
    long number = 0;
    for (EquipmentUnit* unit : step->getEquipmentUnits()) {
      if (!unit || unit->isInventoryLocation() || unit->getCapacityBasis() != "Volume") continue;
      set.AddNew();
      set.m_DesignIteration = designIteration;
      set.m_EquipmentNumber = ++number;
      set.m_EquipmentID = unit->getId();
      // The base case is recorded under the unit's own tag, later iterations under its design
      // name.
      set.m_VNTag = designIteration == 0 ? unit->getTag() : unit->getDesignName();
      set.m_EquipmentClass = unit->getClassName();
      set.m_Manufacturer = unit->getManufacturer();
      set.m_ModelNumber = unit->getModelNumber();
      set.m_SerialNumber = unit->getSerialNumber();
      // Must exist before the volume and fill factor are read, just as in the text report of the
      // unit sizes.
      const EquipmentUnit::ReportReads reported(*unit);
      std::tie(set.m_Capacity, set.m_CapacityUOM) = inOutputUnit("Volume", unit->getWholeVolume());
      set.m_FillFactor = unit->getMaximumFillFactor();
      // Calculated from the two columns assigned just above, so it has to follow them. The
      // capacity is already in the output unit, which makes the capacity unit column valid for
      // this figure too.
      set.m_MaximumCapacity = EquipmentUnit::usableVolume(unit->getClassName(), set.m_Capacity, set.m_FillFactor);
      set.SetFieldNull(&set.m_DesiredCapacity);  // not the engine's to give
      if (fixedEquipmentIds.contains(unit->getId()))
        set.m_Comments = "FIXED";
      else
        set.m_Comments = unit->isReplaced() != 0 ? "New" : "No Change";
      set.Update();
    }
  });
  set.CloseSet();
  return written;
}

}  // namespace bw
