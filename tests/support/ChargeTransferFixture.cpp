/*
 * Gives charging and transfer tests a plant, materials and utilities, and checks what their models
 * conserve. A test writes an operation row and its parameter groups into the step's database,
 * resets the vessels, then builds the operation from those rows with `make`. The balance checks
 * work on the resulting model alone, comparing its before and after states together with the
 * streams that cross the boundary of its units. Operation defaults and the utility list are shared
 * by the whole process, so the order of loading and the final clean-up matter.
 */
#include "support/ChargeTransferFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "database/OperationDefaultsSet.h"
#include "equipment/AvailableUtilities.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "platform/material/PureComponent.h"
#include "support/ContentsTestSupport.h"
#include "support/DbFiles.h"
#include "support/HeatTestMedia.h"
#include "support/UtilityFixture.h"

namespace bw::test {

namespace {

const char* const kChargeTransferEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (15, 'Filter - Inline', 'Batch'), (17, 'Piping', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (811, 15, 1, 'F-811', 0), (812, 17, 1, 'PIPE-812', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (812, 1, 'Diameter', 'mm', 50, NULL), (812, 2, 'Length', 'm', 10, NULL);
)sql";

// Makes an SQL string literal by doubling each single quote, so that O'Neil becomes 'O''Neil' and
// does not end the literal early.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

}  // namespace

ChargeTransferFixture::ChargeTransferFixture() {
  runSql(equipmentPath(), kChargeTransferEquipmentSql);
  // The material rows must be written before DatabaseComponents and the utility list are made from
  // this file below.
  runSql(materialsPath(), demoMaterialsSql() + testMediumSql() + kSiblingMediumSql);
  // The ambient default has to be in the project before the defaults are first loaded below, or it
  // would not be among them.
  runSql(projectPath(), defaultsSql({{42, kFixtureAmbient, "K"}}));
  materials_ = std::make_unique<DatabaseComponents>(materialsPath());
  // Loaded now, so that materials made from here on arrive at the fixture's ambient.
  COperationDefaultsSet::Instance();
  fillAvailableUtilities();
}

// The list outlives the fixture, so it is emptied here to keep this fixture's utilities out of the
// next test.
ChargeTransferFixture::~ChargeTransferFixture() { getAvailableUtilityList().removeAll(); }

std::string ChargeTransferFixture::materialsPath() const { return databasePath(dblayout::kMaterialsDatabase); }

void ChargeTransferFixture::fillAvailableUtilities() const {
  fillAvailableUtilitiesFrom(materialsPath());
  // This is a reference to the shared list, so the assignment at the end replaces what every user
  // of the list sees.
  Array<Utility>& list = getAvailableUtilityList();
  // Utilities are kept by material id: 30003 stays, while 31001 and above, the test media, are
  // dropped. The order of those kept does not change.
  Array<Utility> demo;
  for (const Utility& utility : list)
    if (utility.getMaterialId() < kTestMediumID) demo.add(utility);
  list = demo;
}

double ChargeTransferFixture::defaultValue(long id) { return COperationDefaultsSet::Instance()->getDefault(id); }

// The operation is put in unit procedure 1 with model type 0. `make` sets the type from its own
// argument, so give both calls the same typeID.
void ChargeTransferFixture::addOperation(long id, long typeID, const std::string& label) const {
  runSql(stepPath(kStepId), "INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, "
                            "VantrelLabel) VALUES (" +
                                std::to_string(id) + ", 1, " + std::to_string(typeID) + ", 0, " + quoted(label) + ");");
}

// Ids count up from 1001 across all operations of the fixture, so a group id is enough to attach
// fields. A groupIndex of -1 is stored as NULL, but 0 is stored as 0.
long ChargeTransferFixture::addGroup(long operationID, long groupTypeID, long groupIndex, long sequence) {
  const long id = ++nextGroup_;
  runSql(stepPath(kStepId),
         "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES (" +
             std::to_string(id) + ", " + std::to_string(operationID) + ", " + std::to_string(groupTypeID) + ", " +
             (groupIndex == -1 ? std::string("NULL") : std::to_string(groupIndex)) + ", " + std::to_string(sequence) +
             ");");
  return id;
}

// 17 significant digits bring a double back from text unchanged, so expected values can be
// compared closely. An empty unit is stored as NULL, not as an empty string.
void ChargeTransferFixture::addValue(long groupID, long fieldTypeID, double value, const std::string& unit,
                                     long subGroup) const {
  runSql(stepPath(kStepId), "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, UOM) VALUES (" +
                                std::to_string(groupID) + ", " + std::to_string(subGroup) + ", " +
                                std::to_string(fieldTypeID) + ", " + formatGeneral(value, 17) + ", " +
                                (unit.empty() ? std::string("NULL") : quoted(unit)) + ");");
}

void ChargeTransferFixture::addId(long groupID, long fieldTypeID, long value, long subGroup) const {
  runSql(stepPath(kStepId), "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, LongValue) VALUES (" +
                                std::to_string(groupID) + ", " + std::to_string(subGroup) + ", " +
                                std::to_string(fieldTypeID) + ", " + std::to_string(value) + ");");
}

void ChargeTransferFixture::addText(long groupID, long fieldTypeID, const std::string& text, long subGroup) const {
  runSql(stepPath(kStepId), "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, StringValue) VALUES (" +
                                std::to_string(groupID) + ", " + std::to_string(subGroup) + ", " +
                                std::to_string(fieldTypeID) + ", " + quoted(text) + ");");
}

// The group index also serves as the sequence number, so charges with indexes 1 and 2 carry
// sequence numbers 1 and 2.
long ChargeTransferFixture::addCharge(long operationID, long materialID, double amount, const std::string& unit,
                                      long groupIndex) {
  const long group = addGroup(operationID, 200004, groupIndex, groupIndex);
  addId(group, 100041, materialID);
  addValue(group, 100004, amount, unit);
  return group;
}

BatchEquipmentUnit* ChargeTransferFixture::vessel(long id) { return vessel(id, Contents()); }

// Uses the facility's unit when it has one and addVessel otherwise. The answer is null when the
// unit found is not a batch unit. The pointer is not the caller's to delete.
BatchEquipmentUnit* ChargeTransferFixture::vessel(long id, const Contents& initial) {
  int index = -1;
  BatchEquipmentUnit* unit = facility.findEquipmentUnit(id, index)
                                 ? dynamic_cast<BatchEquipmentUnit*>(facility.getEquipmentUnit(index))
                                 : addVessel(id);
  if (!unit) return nullptr;
  unit->enableDefaultPressure();
  // The vessel gets its own copy, so `initial` can be reused for another vessel; whatever time it
  // carried is replaced by 0.
  auto held = std::make_unique<Contents>(initial);
  held->setEquipmentUnit(unit);
  held->setTime(0.0);
  unit->resetHistory(&simulation, std::move(held));
  return unit;
}

namespace {

// kmol of each component that the model's before states and the streams bringing material
// in from outside their units hold (`in`), and that its after states and the streams taking
// material out hold (`out`).
void boundaryTotals(const Model& model, std::map<long, double>& in, std::map<long, double>& out) {
  const Array<Contents>& states = *model.getContentsStates();
  std::set<const IEquipmentUnit*> units;
  // States come in pairs, before at the even index and after at the odd one: four states give
  // pairs 0-1 and 2-3. A last state without a partner is left out.
  for (int i = 0; i + 1 < states.getCount(); i += 2) {
    units.insert(states[i].getEquipmentUnit());
    for (const auto& [id, n] : componentTotals(states[i])) in[id] += n;
    for (const auto& [id, n] : componentTotals(states[i + 1])) out[id] += n;
  }
  // The set of units must be complete before this loop, since it decides which end of a stream
  // lies inside the model.
  for (const Stream& stream : *model.getStreams()) {
    const bool fromInside = units.count(stream.getFromUnit()) > 0;
    const bool toInside = units.count(stream.getToUnit()) > 0;
    // A stream between two of the model's units already shows in their states, and one touching
    // none of them is no concern of the balance; counting either would spoil the totals.
    if (fromInside == toInside) continue;
    for (const auto& [id, n] : componentTotals(stream)) (toInside ? in : out)[id] += n;
  }
}

}  // namespace

void expectMaterialBalance(const Model& model, double relative) {
  std::map<long, double> in, out;
  boundaryTotals(model, in, out);
  // out[id] creates a 0 for a component that vanished, so its loss fails here. The tolerance has a
  // floor of 1 kmol: at 1e-9, both 0.001 and 1 kmol may differ by 1e-9, and 50 kmol by 5e-8.
  for (const auto& [id, n] : in) EXPECT_NEAR(out[id], n, relative * std::max(1.0, n)) << "component " << id;
  // Catches components that appear only on the way out; a trace below `relative` kmol is accepted.
  for (const auto& [id, n] : out) EXPECT_TRUE(in.count(id) > 0 || n < relative) << "component " << id << " made";
}

// Compares total kg instead of kmol per component, so it also holds for a model that turns one
// component into another.
void expectMassBalance(const Model& model, double relative) {
  std::map<long, double> in, out;
  boundaryTotals(model, in, out);
  const auto mass = [](const std::map<long, double>& totals) {
    double kg = 0.0;
    for (const auto& [id, n] : totals) kg += n * PureComponent(id).getMolecularWeight();
    return kg;
  };
  const double before = mass(in);
  // Without this, a model with no states or streams would pass as 0 kg in and 0 kg out.
  EXPECT_GT(before, 0.0);
  EXPECT_NEAR(mass(out), before, relative * std::max(1.0, before));
}

Contents testLiquidContents(double kmol, double t) { return makeContents({{LIQUID1, kTestLiquidID, kmol}}, t); }

Contents componentContents(long componentID, PHASE phase, double kmol, double t) {
  return makeContents({{phase, componentID, kmol}}, t);
}

}  // namespace bw::test
