/*
 * Prepares the units, charges and defaults for filter-dryer stages, and checks that the results of
 * a stage conserve every component. The constructor inserts its rows and defaults before it looks
 * up units through `reader`. The balance checks read a model's states as consecutive (before,
 * after) pairs and compare the changes with the streams that crossed the units' boundaries. They
 * work first over the whole stage, then unit by unit.
 */
#include "support/FilterDryerFixture.h"

#include <gtest/gtest.h>

#include <set>

#include "database/FieldValueSet.h"
#include "support/ContentsTestSupport.h"

namespace bw::test {

namespace {

// The clearance joins the two properties unit 301 already has, travel 0.5 m and area 2 m2, whose
// product is 1 m3.
const char* const kEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (15, 'Vessel - Receiver', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES (801, 15, 1, 'V-801', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES (801, 1, 'Capacity', 'Cubic m', 5, NULL),
  (301, 3, 'Clearance between Agitator Lower Limit/Base Plate', 'm', 0.01, NULL);
)sql";

const char* const kStepSql = R"sql(
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel) VALUES
  (55, 1, 4, 41, 'Reader');
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (80, 55, 200004, 300003, 1), (81, 55, 200004, 300005, 2);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (80, 1, 100068, 10, NULL, 'min', NULL), (80, 1, 100018, 2, NULL, 'Cubic m/h', NULL),
  (80, 1, 100033, NULL, NULL, NULL, 'Slurry'), (80, 1, 100091, NULL, NULL, NULL, 'SL-1'),
  (80, 1, 100092, NULL, 7, NULL, NULL), (80, 1, 100078, NULL, 501, NULL, NULL),
  (81, 1, 100041, NULL, 11450, NULL, NULL), (81, 1, 100004, 5, NULL, 'kmole', NULL),
  (81, 1, 100068, 30, NULL, 'min', NULL), (81, 1, 100033, NULL, NULL, NULL, 'Wash'),
  (81, 1, 100091, NULL, NULL, NULL, 'WS-1'), (81, 1, 100092, NULL, 8, NULL, NULL);
)sql";

}  // namespace

FilterDryerFixture::FilterDryerFixture() {
  components.add(constantCpLiquidData());
  runSql(equipmentPath(), kEquipmentSql);
  runSql(stepPath(kStepId), kStepSql);
  // The constants are in internal units, while each row is stored in the unit named beside it,
  // hence the factors: 900 s / 60 is 15 min and 7200 s / 3600 is 2 h. A changed unit text needs
  // its factor changed too.
  runSql(projectPath(), defaultsSql({{5, kDryingPressure, "Pa"},
                                     {49, kDriedMoisture, "percent"},
                                     {116, kDischargeMassFlow * 3600.0, "kg/h"},
                                     {246, kCakeBulkDensity, "kg/Cubic m"},
                                     {253, kSettlingTime / 60.0, "min"},
                                     {254, kPercentSolids, "percent"},
                                     {255, kCakeMoisture, "percent"},
                                     {256, kSlurryVolumeFlow * 3600.0, "Cubic m/h"},
                                     {257, kWashVolumeFlow * 3600.0, "Cubic m/h"},
                                     {258, kWashMoisture, "percent"},
                                     {259, kWashes, ""},
                                     {262, kDryingTime / 3600.0, "h"}}));
  step.operations = {&reader};
  // These lookups need the rows inserted above; a pointer is null when no such unit is found.
  filterDryer = unit(301);
  storage = unit(901);
  receiver = unit(801);
  condenser = unit(701);
  inventory = unit(501);
  column = unit(401);
}

FilterDryerFixture::~FilterDryerFixture() { CFieldValueSet::Destroy(); }

ChargeSpec FilterDryerFixture::read(long groupID) { return ChargeSpec(&reader, kStepId, groupID, -999999999, 0.0); }

EquipmentUnit* FilterDryerFixture::unit(long id) {
  return dynamic_cast<EquipmentUnit*>(reader.getEquipmentUnits(id, "Batch").getCurrentUnit());
}

Contents slurryOf(IEquipmentUnit* unit, double t) {
  Contents c = makeContents({{SOLID, kSodiumChlorideID, 2.0}, {LIQUID1, kWaterID, 20.0},
                             {LIQUID2, kConstantCpLiquidID, 1.0}},
                            300.0);
  c.setEquipmentUnit(unit);
  c.setTime(t);
  return c;
}

std::map<long, double> pairChange(const Model& model) {
  const Array<Contents>& states = *model.getContentsStates();
  std::vector<std::pair<int, std::map<long, double>>> parts;
  // Odd indexes hold the after states, each following its before state. A last state without a
  // partner is left out, and no states give an empty result. Water going from 20 to 18 kmol counts
  // as -2.
  for (int i = 1; i < states.getCount(); i += 2) {
    parts.push_back({1, componentTotals(states[i])});
    parts.push_back({-1, componentTotals(states[i - 1])});
  }
  return combineTotals(parts);
}

std::map<long, double> boundaryFlow(const Model& model) {
  const Array<Contents>& states = *model.getContentsStates();
  std::set<const IEquipmentUnit*> touched;
  // Null units are not inserted, so a stream end without a unit counts as outside below.
  for (int i = 0; i + 1 < states.getCount(); i += 2)
    if (states[i].getEquipmentUnit()) touched.insert(states[i].getEquipmentUnit());
  std::vector<std::pair<int, std::map<long, double>>> parts;
  for (const Stream& stream : *model.getStreams()) {
    const bool fromInside = touched.count(stream.getFromUnit()) > 0;
    const bool toInside = touched.count(stream.getToUnit()) > 0;
    // Only streams with exactly one end inside count: 5 kmol of wash from outside adds 5, and a
    // discharge to an untouched unit is subtracted.
    if (fromInside != toInside) parts.push_back({toInside ? 1 : -1, componentTotals(stream)});
  }
  return combineTotals(parts);
}

// The total alone can hide an error: if one unit loses 3 kmol and another gains 3 while the stream
// between them carries 2, both sums are 0. The check by unit then finds -3 against -2.
void expectStageBalance(const Model& model, double tolerance) {
  expectBalance(pairChange(model), boundaryFlow(model), tolerance);
  // Unit by unit too, since a stream between two units the stage touched counts for neither
  // above. A stage may record several pairs of one unit: their changes add up.
  const Array<Contents>& states = *model.getContentsStates();
  std::map<const IEquipmentUnit*, std::vector<std::pair<int, std::map<long, double>>>> changes, flows;
  for (int i = 1; i < states.getCount(); i += 2) {
    const IEquipmentUnit* unit = states[i - 1].getEquipmentUnit();
    if (!unit) continue;
    changes[unit].push_back({1, componentTotals(states[i])});
    changes[unit].push_back({-1, componentTotals(states[i - 1])});
    // Creates an empty entry, which marks the unit as one with states for the count() tests below.
    // A unit without streams thus keeps an empty flow, and its states must not change.
    flows[unit];
  }
  for (const Stream& stream : *model.getStreams()) {
    const IEquipmentUnit* from = stream.getFromUnit();
    const IEquipmentUnit* to = stream.getToUnit();
    // A stream that returns to its own unit changes nothing, nor does one without a unit at either
    // end.
    if (from == to) continue;
    // The two tests are independent, so a stream between two units with states is subtracted from
    // one and added to the other.
    if (flows.count(from)) flows[from].push_back({-1, componentTotals(stream)});
    if (flows.count(to)) flows[to].push_back({1, componentTotals(stream)});
  }
  for (const auto& [unit, parts] : changes) {
    // Names the unit in the failure message, since the balance itself shows only components.
    SCOPED_TRACE("unit " + unit->getTag());
    expectBalance(combineTotals(parts), combineTotals(flows[unit]), tolerance);
  }
}

// Returns a copy, so the list stays as it was if the model's rows change later.
std::vector<std::string> rowDescriptionsOf(const Model& model) {
  const Array<std::string>& rows = *model.getResultDescriptions();
  return std::vector<std::string>(rows.begin(), rows.end());
}

// The match is exact, including case, and the first row wins when a description occurs twice.
// Check for -1 before using the result as an index.
int rowIndex(const Model& model, const std::string& description) {
  const Array<std::string>& rows = *model.getResultDescriptions();
  for (int i = 0; i < rows.getCount(); ++i)
    if (rows[i] == description) return i;
  return -1;
}

}  // namespace bw::test
