/*
 * Sets up a plant in which reaction operations run on simple, known components, and checks the
 * mass they leave behind. The constructor writes reaction sets to the materials database, lays
 * in-memory components over it and fills the global utility list; the destructor undoes the last
 * two. A test adds parameter groups as rows of the step database, which must be there before the
 * operation reads its data, prepares vessels with their starting contents, and can hand the
 * finished model to expectReactMassBalance.
 */
#include "support/ReactFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "database/CServiceSet.h"
#include "database/OperationDefaultsSet.h"
#include "equipment/AvailableUtilities.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "platform/material/Materials.h"
#include "platform/material/MaterialsDatabaseSource.h"
#include "support/ContentsTestSupport.h"
#include "support/DbFiles.h"
#include "support/ReactionDataFixtures.h"

namespace bw::test {

namespace {

// J/mole equals kJ/kmol, so the heats need no factor. At 10 % conversion, 1 kmol of 11701 reacts
// 0.1 kmol and releases 6000 kJ in set 8; in set 9 it takes up as much.
const char* const kExothermSql = R"sql(
INSERT INTO ReactionDataSetTable VALUES (8, 'Exotherm', 'Shortcut'), (9, 'Endotherm', 'Shortcut'),
                                        (10, 'Gas evolution', 'Shortcut');
INSERT INTO ReactionTable (ReactionID, ReactionDataSetID, HeatOfReaction, HeatOfReactionUOM, Conversion, SequenceNumber,
                           KeyComponentID) VALUES
  (80, 8, -60000, 'J/mole', 10, 1, 11701), (90, 9, 60000, 'J/mole', 10, 1, 11701), (100, 10, 0, 'J/mole', 50, 1, 30101);
INSERT INTO RxnCoeffTable (CoefficientID, ReactionID, Coefficient, ComponentID, Phase) VALUES
  (801, 80, -1, 11701, 'liquid1'), (802, 80, 1, 11702, 'liquid1'),
  (901, 90, -1, 11701, 'liquid1'), (902, 90, 1, 11702, 'liquid1'),
  (1001, 100, -1, 30101, 'liquid1'), (1002, 100, 1, 30105, 'gas');
)sql";

// Doubles each apostrophe, as SQL text needs: it's becomes 'it''s'.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// The test's own records over the materials database.
class LayeredComponents : public PureComponentDataSource {
 public:
  LayeredComponents(const std::string& path, std::map<long, PureComponentData> records)
      : database_(path), records_(std::move(records)) {}
  std::string getPath() const override { return "layered:" + database_.getPath(); }
  // A record given by the test hides the database row of the same id, and is handed out as a fresh
  // copy; other ids fall through to the database.
  std::shared_ptr<const PureComponentData> load(long materialID) override {
    const auto it = records_.find(materialID);
    if (it != records_.end()) return std::make_shared<PureComponentData>(it->second);
    return database_.load(materialID);
  }
  void reset() override { database_.reset(); }

 private:
  MaterialsDatabaseSource database_;
  std::map<long, PureComponentData> records_;
};

// Sums kmol times kg/kmol: 2 kmol of a component of 100 kg/kmol count as 200 kg.
double massOf(const std::map<long, double>& totals) {
  double mass = 0.0;
  for (const auto& [id, kmol] : totals) mass += kmol * PureComponent(id).getMolecularWeight();
  return mass;
}

}  // namespace

ReactFixture::ReactFixture() {
  const std::string materials = databasePath(dblayout::kMaterialsDatabase);
  runSql(materials, demoMaterialsSql() + kReactionModelSetsSql + kExothermSql);
  std::map<long, PureComponentData> records;
  PureComponentData twin = constantCpLiquidData();
  // Both ids have to change, or the twin would still carry X's id for its constants. Its equal
  // molecular weight lets X -> Y keep mass.
  twin.materialID = twin.constantsMaterialID = kProductY;
  twin.name = "Constant Cp twin";
  for (const PureComponentData& d :
       {constantCpLiquidData(), twin, flatComponent(kShortcutA, "A", "Liquid1", 50.0),
        flatComponent(kShortcutB, "B", "Liquid1", 30.0), flatComponent(kShortcutC, "C", "Liquid1", 80.0),
        flatComponent(kShortcutE, "E", "Gas", 50.0), flatComponent(kGlucoseID, "Glucose", "Solid", 180.15588),
        flatComponent(kCarbonDioxideID, "Carbon Dioxide", "Gas", 44.0095)})
    records[d.materialID] = d;
  previousComponents_ =
      Materials::Instance()->setDataSource(std::make_unique<LayeredComponents>(materials, std::move(records)));
  // Components cached from the former source would otherwise hide the new records.
  Materials::Instance()->CleanUpPureComponentArray();
  Array<Utility>& list = getAvailableUtilityList();
  // The list is global, so entries left from before have to go first; if OpenSet fails, it stays
  // empty.
  list.removeAll();
  CServiceSet services;
  if (services.OpenSet(-1, materials, false))
    for (; !services.IsEOF(); services.MoveNext()) list.add(Utility(services));
  services.CloseSet();
}

// The cache is cleaned after the source is swapped back, so that no component read from the
// layered records stays behind.
ReactFixture::~ReactFixture() {
  getAvailableUtilityList().removeAll();
  Materials::Instance()->setDataSource(std::move(previousComponents_));
  Materials::Instance()->CleanUpPureComponentArray();
}

double ReactFixture::defaultValue(long id) { return COperationDefaultsSet::Instance()->getDefault(id); }

long ReactFixture::addGroup(long operationID, long groupTypeID, long groupIndex) {
  // The counter starts at 2000 in each fixture, so the first group gets 2001.
  const long id = ++nextGroup_;
  runSql(stepPath(kStepId),
         "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES (" +
             std::to_string(id) + ", " + std::to_string(operationID) + ", " + std::to_string(groupTypeID) + ", " +
             (groupIndex == -1 ? std::string("NULL") : std::to_string(groupIndex)) + ", 1);");
  return id;
}

void ReactFixture::addValue(long groupID, long fieldTypeID, double value, const std::string& unit,
                            long subGroup) const {
  // 17 significant digits carry the double through the SQL text unchanged.
  runSql(stepPath(kStepId), "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, UOM) VALUES (" +
                                std::to_string(groupID) + ", " + std::to_string(subGroup) + ", " +
                                std::to_string(fieldTypeID) + ", " + formatGeneral(value, 17) + ", " +
                                (unit.empty() ? std::string("NULL") : quoted(unit)) + ");");
}

void ReactFixture::addId(long groupID, long fieldTypeID, long value, long subGroup) const {
  runSql(stepPath(kStepId), "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, LongValue) VALUES (" +
                                std::to_string(groupID) + ", " + std::to_string(subGroup) + ", " +
                                std::to_string(fieldTypeID) + ", " + std::to_string(value) + ");");
}

void ReactFixture::addText(long groupID, long fieldTypeID, const std::string& text, long subGroup) const {
  runSql(stepPath(kStepId), "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, StringValue) VALUES (" +
                                std::to_string(groupID) + ", " + std::to_string(subGroup) + ", " +
                                std::to_string(fieldTypeID) + ", " + quoted(text) + ");");
}

void ReactFixture::addNullRow(long groupID, long fieldTypeID) const {
  runSql(stepPath(kStepId), "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID) VALUES (" +
                                std::to_string(groupID) + ", 1, " + std::to_string(fieldTypeID) + ");");
}

long ReactFixture::addCharge(long operationID, long materialID, double amount, const std::string& unit,
                             long groupIndex) {
  const long group = addGroup(operationID, 200004, groupIndex);
  addId(group, 100041, materialID);
  addValue(group, 100004, amount, unit);
  return group;
}

BatchEquipmentUnit* ReactFixture::vessel(long id, const Contents& initial) {
  int index = -1;
  // A unit that is found but is not a batch unit gives null; only a missing id goes to addVessel.
  BatchEquipmentUnit* unit = facility.findEquipmentUnit(id, index)
                                 ? dynamic_cast<BatchEquipmentUnit*>(facility.getEquipmentUnit(index))
                                 : addVessel(id);
  if (!unit) return nullptr;
  unit->enableDefaultPressure();
  auto held = std::make_unique<Contents>(initial);
  // Unit and time are set before the move, because held is empty once resetHistory has been given
  // the copy.
  held->setEquipmentUnit(unit);
  held->setTime(0.0);
  unit->resetHistory(&simulation, std::move(held));
  return unit;
}

void expectReactMassBalance(const Model& model, double relative) {
  const Array<Contents>& states = *model.getContentsStates();
  std::set<const IEquipmentUnit*> units;
  double in = 0.0, out = 0.0;
  // States come in pairs, before then after: of four, 0 and 2 add to in, 1 and 3 to out. The loop
  // also has to finish collecting the units before the streams can be sorted.
  for (int i = 0; i + 1 < states.getCount(); i += 2) {
    units.insert(states[i].getEquipmentUnit());
    in += massOf(componentTotals(states[i]));
    out += massOf(componentTotals(states[i + 1]));
  }
  for (const Stream& stream : *model.getStreams()) {
    const bool fromInside = units.count(stream.getFromUnit()) > 0;
    const bool toInside = units.count(stream.getToUnit()) > 0;
    // A stream between two units of the model, or wholly outside them, carries nothing across the
    // boundary.
    if (fromInside == toInside) continue;
    (toInside ? in : out) += massOf(componentTotals(stream));
  }
  // With 200 kg in and 1e-9 relative, the difference may be 2e-7 kg. Below 1 kg the tolerance
  // stays at 1e-9 kg, so a nearly empty model is not held to exact equality.
  EXPECT_NEAR(out, in, relative * std::max(1.0, in));
}

}  // namespace bw::test
