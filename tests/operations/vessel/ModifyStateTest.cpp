/*
 * These tests drive a state-changing vessel operation at two levels: as an operation read from a
 * step store, and as the bare model fed with hand-built contents, states and variables. The
 * operation tests write the change rows first, then construct the operation, simulate a batch, and
 * check what happened to the unit, its state history, the messages and the detail rows. The model
 * tests skip the store and look at the report rows, the contents pairs and the duration. Both
 * levels act on one shared vessel, so its history grows with each change that is set and loops
 * compare against a count taken beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Simulation.h"
#include "equipment/EquipmentStateHistory.h"
#include "equipment/EquipmentStateRecord.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/vessel/BatchModifyState.h"
#include "operations/vessel/BatchModifyStateModel.h"
#include "operations/vessel/VesselOperations.h"
#include "platform/siblings/DataExchangeEqState.h"
#include "platform/siblings/DataExchangeVariableValues.h"
#include "platform/siblings/VariableMgr.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/ModelRows.h"
#include "support/VesselGasFixture.h"

namespace bw {
namespace {

using test::ChargeTransferFixture;
using test::hasMessageCode;
using test::lastRow;
using test::messageTexts;

// Variable ids as field 100415 stores them: the first two go with the vent gas state, the last two
// with the agitation state.
constexpr long kGasVariable = 658524;
constexpr long kPressureVariable = 527870;
constexpr long kAgitatorVariable = 527880;
constexpr long kSpeedVariable = 527881;
constexpr int kGasStateIndex = 0;  // places in the run's definitions
constexpr int kAgitationStateIndex = 1;

// One 100416 row: what a state variable takes.
struct ValueRow {
  // The defaults are "not given" marks: empty text, 1e35 and -999999999 are each written as NULL
  // by addChange. The constructor is implicit, so tests can write a row as {"", 2.0, "bar"}, which
  // leaves only the id out.
  ValueRow(std::string text = "", double number = 1e35, std::string uom = "", long id = -999999999)
      : text(std::move(text)), number(number), uom(std::move(uom)), id(id) {}
  std::string text;
  double number;
  std::string uom;
  long id;
};

// Empty text turns into the bare word NULL, other text is quoted: bar gives 'bar'. The result is
// pasted straight into the VALUES list.
std::string sqlValue(const std::string& text) { return text.empty() ? "NULL" : "'" + text + "'"; }

class ModifyStateTest : public ::testing::Test {
 protected:
  // The state definitions are set up first, then the vessel. The raw pointer r1 is used by the
  // tests without being freed here.
  ModifyStateTest() {
    fixture.defineEquipmentStates();
    r1 = fixture.vessel(test::kTenCubicVessel);
  }

  // Operation `op`'s change (group 200157 at that sequence number) of the unit's state.
  void addChange(long op, long unitID, long stateID, const std::string& value, const std::vector<long>& variableIDs,
                 const std::vector<ValueRow>& values, long sequence = 1) {
    const long group = fixture.addGroup(op, 200157, sequence, sequence);
    // A unitID of 0 leaves the unit field out altogether, which is how the tests build a change
    // that names no unit.
    if (unitID != 0) fixture.addId(group, 100094, unitID);
    fixture.addId(group, 100413, stateID);
    fixture.addText(group, 100414, value);
    // A variable and its value are matched by position: variableIDs[i] and values[i] both get
    // sub-group index i + 1. Keep both lists in the same order.
    for (size_t i = 0; i < variableIDs.size(); ++i)
      fixture.addId(group, 100415, variableIDs[i], static_cast<long>(i) + 1);
    for (size_t i = 0; i < values.size(); ++i) {
      const ValueRow& row = values[i];
      // The value row is inserted by direct SQL because it fills text, number, unit and id columns
      // at once. std::to_string writes a double with six decimals, so 2.0 is stored as 2.000000
      // and finer digits would be lost.
      fixture.runSql(fixture.stepPath(test::ChargeTransferFixture::kStepId),
                     "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, StringValue, DoubleValue, UOM, "
                     "LongValue) VALUES (" +
                         std::to_string(group) + ", " + std::to_string(i + 1) + ", 100416, " + sqlValue(row.text) +
                         ", " + (row.number == 1e35 ? std::string("NULL") : std::to_string(row.number)) + ", " +
                         sqlValue(row.uom) + ", " + (row.id == -999999999 ? "NULL" : std::to_string(row.id)) + ");");
    }
  }
  // The agitator goes into the id column of the first value, the speed and its unit into the
  // second. Tests therefore find the speed at index 1 of the change's variables.
  void addAgitation(long op, long agitatorID, double speed, const std::string& uom, long sequence = 1) {
    addChange(op, test::kTenCubicVessel, test::kAgitationState, "", {kAgitatorVariable, kSpeedVariable},
              {{"", 1e35, "", agitatorID}, {"", speed, uom}}, sequence);
  }
  // Call this after the rows of the change are added: tests ask for the validity of the data right
  // after it returns, with no separate read in between.
  std::unique_ptr<BatchModifyState> make(long op) {
    fixture.addOperation(op, 91, "Modify state");
    return fixture.make<BatchModifyState>(op, "Modify state", 91);
  }
  // The text and unit a history record holds for the variable.
  static std::string recorded(const EquipmentStateRecord* record, long variableID) {
    // A missing record or variable gives "?", which differs from the expected texts and makes
    // std::stod throw, so an absent value cannot pass as a number.
    std::string value, unit;
    if (!record || !record->getVariables()->getVariableDisplayData(variableID, value, unit, false)) return "?";
    return value;
  }
  // Counts repeats instead of testing for presence, so a message announced twice is told apart
  // from one announced once.
  static int codeCount(const BatchModifyState& op, long code) {
    const Array<long> codes = op.getMessageIDs();
    return static_cast<int>(std::count(codes.begin(), codes.end(), code));
  }

  test::VesselGasFixture fixture;
  BatchEquipmentUnit* r1 = nullptr;
  test::MessageCapture shown;
};

TEST_F(ModifyStateTest, TheVentGasStateSetsOrResetsTheGasAndPressureSetting) {
  // The values expected after "Off" are looked up among the defaults, so the test follows them if
  // they change.
  const double defaultPressure = ChargeTransferFixture::defaultValue(43);
  const long defaultGas = static_cast<long>(ChargeTransferFixture::defaultValue(184));
  // With "On" the named gas is set and 2.0 bar becomes 2e5 Pa. With "Off" the named gas and
  // pressure are ignored and the defaults come back. The last case shows that the comparison is
  // case-sensitive.
  const struct {
    const char* value;
    const char* gas;
    long expectedGas;
    double expectedSetting;
  } cases[] = {
      {"On", "Nitrogen", test::kNitrogenID, 2e5},
      {"On", "Oxygen", test::kOxygenID, 2e5},
      {"Off", "Nitrogen", defaultGas, defaultPressure},
      {"on", "Nitrogen", 4242, 3e5},  // not "On": nothing changes
  };
  long op = 200;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " " + c.gas);
    // Each case starts from a gas id and a pressure that neither "On" nor "Off" would produce
    // here, so a setting left untouched can be told from one that was written.
    r1->setHeadspaceGasId(4242);
    r1->setPressureSetting(3e5);
    const int before = r1->getStateHistory().getRecordCount(kGasStateIndex);
    // Each case gets its own operation number, from 201 on, so that changes of earlier cases are
    // not read again.
    addChange(++op, test::kTenCubicVessel, test::kVentGasState, c.value, {kGasVariable, kPressureVariable},
              {{c.gas}, {"", 2.0, "bar"}});
    std::unique_ptr<BatchModifyState> modify = make(op);
    ASSERT_TRUE(modify->isDataValid());
    ASSERT_EQ(modify->simulate(1), 0);
    EXPECT_EQ(r1->getHeadspaceGasId(), c.expectedGas);
    EXPECT_NEAR(r1->getPressureSetting(), c.expectedSetting, 1e-6);
    const EquipmentStateHistory& history = r1->getStateHistory();
    // One record is added in all four cases, even for "on", which changes neither gas nor
    // pressure: the history keeps the value as given.
    ASSERT_EQ(history.getRecordCount(kGasStateIndex), before + 1);
    const EquipmentStateRecord* record = history.getRecord(kGasStateIndex, before);
    EXPECT_EQ(record->getStateValue(), c.value);
    EXPECT_EQ(record->getBatchNumber(), 1);
    EXPECT_EQ(recorded(record, kGasVariable), c.gas);
  }
}

TEST_F(ModifyStateTest, ASpeedInPercentOfMaximumFallsBackWithoutAMaximum) {
  const double defaultSpeed = ChargeTransferFixture::defaultValue(110);
  // 50 % of a 10 rad/s maximum reads as 5.0. Without a maximum the share cannot be resolved and
  // reads as -1e35; the run then takes the agitator's own speed, 3.0, or failing that default 110,
  // each with its own message.
  const struct {
    const char* name;
    long agitatorID;
    double readSpeed;  // rad/s as read; -1e35 without a maximum
    long message;      // 0: none
    double recordedSpeed;
  } cases[] = {
      {"maximum 10 rad/s", test::kAgitatorWithMaximum, 5.0, 0, 5.0},
      {"only a speed", test::kAgitatorWithSpeed, -1e35, 10000628, 3.0},
      {"neither", test::kTenCubicVessel, -1e35, 10000629, defaultSpeed},
  };
  long op = 300;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = r1->getStateHistory().getRecordCount(kAgitationStateIndex);
    addAgitation(++op, c.agitatorID, 50.0, "% Max");
    std::unique_ptr<BatchModifyState> modify = make(op);
    ASSERT_TRUE(modify->isDataValid());
    // Index 0 is the only change, index 1 its speed. The pointer is kept to look at the same
    // object again after the run.
    const CDataExchangeVariableValues* speed = modify->getStateVariables()[0][1];
    EXPECT_EQ(speed->getDoubleValue(), c.readSpeed);
    EXPECT_EQ(speed->getUOM(), "Rad/s");
    EXPECT_EQ(modify->getAgitatorUnit() != nullptr, c.agitatorID != 99999);
    ASSERT_EQ(modify->simulate(1), 0);
    // Checks all three fallback codes, so a case fails on a wrong or additional message as well as
    // on a missing one.
    for (long code : {10000612L, 10000628L, 10000629L}) EXPECT_EQ(codeCount(*modify, code), code == c.message ? 1 : 0) << code;
    const EquipmentStateHistory& history = r1->getStateHistory();
    ASSERT_EQ(history.getRecordCount(kAgitationStateIndex), before + 1);
    // The history holds the speed that was applied, fallback included, while the operation's own
    // value keeps the -1e35 mark.
    EXPECT_NEAR(std::stod(recorded(history.getRecord(kAgitationStateIndex, before), kSpeedVariable)), c.recordedSpeed,
                1e-6);
    EXPECT_DOUBLE_EQ(speed->getDoubleValue(), c.readSpeed) << "the operation's data stay as read";
  }
}

TEST_F(ModifyStateTest, TheUnitASpeedShareIsOfIsOneBatchUnit) {
  // A pool, a continuous unit or an id naming no unit gives no maximum: the field is named, and
  // the state is not set on a guess.
  fixture.runSql(fixture.equipmentPath(),
                 "INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (60, 'Mixer', 'Continuous');"
                 "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES "
                 "(1399, 2, 1, 'AG POOL', 1), (1398, 60, 1, 'MX-1398', 0);"
                 "INSERT INTO EquipmentPool (EquipmentPoolID, EquipmentID) VALUES (1399, 1321);");
  // 1399 is flagged as a pool with 1321 as its member, 1398 belongs to the continuous class 60,
  // and 99999 is not among the inserted rows.
  const struct {
    long agitatorID;
    const char* why;
  } cases[] = {{1399, "the pool AG POOL, where one unit is needed"},
               {1398, "the continuous unit MX-1398, which this operation cannot use"},
               {99999, "holds 99999"}};
  long op = 350;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.agitatorID);
    const int before = r1->getStateHistory().getRecordCount(kAgitationStateIndex);
    addAgitation(++op, c.agitatorID, 50.0, "% Max");
    std::unique_ptr<BatchModifyState> modify = make(op);
    EXPECT_EQ(modify->getAgitatorUnit(), nullptr);
    EXPECT_TRUE(modify->hasInvalidatingDataFault());
    const auto faults = modify->readFaultMessages();
    // A single fault must carry the code, the field and the reason together; other faults may
    // stand beside it.
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [&](const auto& fault) {
      return fault.first == 10000931 &&
             fault.second.find("state variable value (field 100416) of group ") != std::string::npos &&
             fault.second.find(c.why) != std::string::npos;
    })) << ::testing::PrintToString(faults);
    // The run still returns 0 with invalid data. What shows that the change was skipped is the
    // unchanged record count, along with the absence of the message for a missing agitator speed.
    ASSERT_EQ(modify->simulate(1), 0);
    EXPECT_EQ(codeCount(*modify, 10000612), 0);
    EXPECT_EQ(r1->getStateHistory().getRecordCount(kAgitationStateIndex), before) << "no state set";
  }
}

// The same operation object runs twice and its message ids add up, so the count equals the batch
// number: 1, then 2. Writing the fallback speed back into the operation's data would lose the
// second announcement.
TEST_F(ModifyStateTest, ASecondBatchResolvesTheFallbackAgain) {
  addAgitation(400, test::kAgitatorWithSpeed, 50.0, "% Max");
  std::unique_ptr<BatchModifyState> modify = make(400);
  for (int batch : {1, 2}) {
    SCOPED_TRACE(batch);
    ASSERT_EQ(modify->simulate(batch), 0);
    EXPECT_EQ(codeCount(*modify, 10000628), batch) << "announced in each batch";
  }
}

TEST_F(ModifyStateTest, ChangesRunInSequenceOrderAndUnitlessOnesAreLeftOut) {
  // Sequence 2 is stored before sequence 1, so reading in insertion order would give "Off", "On"
  // and fail below.
  addChange(500, test::kTenCubicVessel, test::kVentGasState, "Off", {}, {}, 2);
  addChange(500, test::kTenCubicVessel, test::kVentGasState, "On", {kGasVariable, kPressureVariable},
            {{"Nitrogen"}, {"", 2.0, "bar"}}, 1);
  addChange(500, 0, test::kVentGasState, "On", {}, {}, 3);
  std::unique_ptr<BatchModifyState> modify = make(500);
  ASSERT_TRUE(modify->isDataValid());
  // Three changes were stored; the one without a unit is dropped, and the states keep the same
  // order as the units.
  ASSERT_EQ(modify->getTargetUnits().getCount(), 2);
  EXPECT_EQ(modify->getEquipmentStates()[0]->getEqStateValue(), "On");
  EXPECT_EQ(modify->getEquipmentStates()[1]->getEqStateValue(), "Off");
  ASSERT_EQ(modify->simulate(1), 0);
  // "Off" runs last, so the unit ends on the default gas, while both steps stay in the history.
  EXPECT_EQ(r1->getHeadspaceGasId(), static_cast<long>(ChargeTransferFixture::defaultValue(184)));
  const EquipmentStateHistory& history = r1->getStateHistory();
  ASSERT_EQ(history.getRecordCount(kGasStateIndex), 2);
  EXPECT_EQ(history.getRecord(kGasStateIndex, 0)->getStateValue(), "On");
  EXPECT_EQ(history.getRecord(kGasStateIndex, 1)->getStateValue(), "Off");
  for (int i = 0; i < 2; ++i) EXPECT_EQ(history.getRecord(kGasStateIndex, i)->getBatchNumber(), 1);

  // When the only change names no unit, nothing remains to be done: the data are invalid, yet
  // simulate returns 0 and leaves a note in the sequence text.
  addChange(501, 0, test::kVentGasState, "On", {}, {});
  std::unique_ptr<BatchModifyState> unitless = make(501);
  EXPECT_FALSE(unitless->isDataValid()) << "no change names a unit";
  EXPECT_EQ(unitless->simulate(1), 0);
  EXPECT_NE(fixture.sequenceText().find("...invalid data"), std::string::npos);
  EXPECT_FALSE(make(502)->isDataValid()) << "no change at all";
}

// The store hands a speed in its own unit (its conversion is off while the variables are
// read); the model converts it, so 100 rpm is not taken for 100 rad/s.
TEST_F(ModifyStateTest, ADefinedSpeedIsConvertedFromItsOwnUnit) {
  // 100 rev/min is 100 × 2π / 60 = 10.47198 rad/s; the share is 0.5 × 10 = 5.
  const struct {
    const char* name;
    long agitatorID;
    double speed;
    const char* uom;
    double expected;  // rad/s
  } cases[] = {
      {"100 rpm", test::kAgitatorWithMaximum, 100.0, "Rev/min", 10.471975511965977},
      {"50 % of a 10 rad/s maximum", test::kAgitatorWithMaximum, 50.0, "% Max", 5.0},
  };
  long op = 700;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    addAgitation(++op, c.agitatorID, c.speed, c.uom);
    // The set-state time sits in a group of its own, 200156, and is read in seconds: 2 min gives
    // 120.
    fixture.addValue(fixture.addGroup(op, 200156), 100068, 2.0, "min");
    std::unique_ptr<BatchModifyState> modify = make(op);
    ASSERT_TRUE(modify->isDataValid());
    EXPECT_DOUBLE_EQ(modify->getSetStateTime(), 120.0);
    ASSERT_EQ(modify->simulate(1), 0);
    EXPECT_DOUBLE_EQ(modify->getEndTime() - modify->getStartTime(), 120.0);
    EXPECT_TRUE(modify->getMessageIDs().isEmpty());
    ASSERT_TRUE(modify->writeOperationDetails());
    // Shared tail of the three queries that read the speed row, so count, type, value and unit
    // come from the same selection.
    const std::string where = " FROM OperationDetails WHERE OperationID = " + std::to_string(op) +
                              " AND Result = 'Agitator Speed'";
    ASSERT_EQ(fixture.resultLong("SELECT count(*)" + where), 1);
    EXPECT_EQ(fixture.resultText("SELECT Type" + where), "Defined");
    const double value = std::stod(fixture.resultText("SELECT Value" + where));
    // The row is converted back from whatever unit it was reported in, so the check does not
    // depend on the display unit.
    EXPECT_NEAR(convertUserToInternalUnits(fixture.resultText("SELECT UOM" + where), value, 1, 1), c.expected, 1e-9);
    EXPECT_EQ(fixture.resultLong("SELECT count(*) FROM OperationDetails WHERE OperationID = " + std::to_string(op) +
                                 " AND Result = 'Set-State operation time'"),
              0)
        << "a given time is not reported as a default";
  }
}

// "rpm" is no unit of the units table: the speed is not given, never 100 rad/s.
TEST_F(ModifyStateTest, ASpeedInAUnitNoConversionKnowsIsNotGiven) {
  // The count at the end reads this local capture, which hides the fixture member of the same
  // name.
  test::MessageCapture shown;
  addAgitation(720, test::kAgitatorWithMaximum, 100.0, "rpm");
  std::unique_ptr<BatchModifyState> modify = make(720);
  // An unknown unit does not invalidate the operation: it runs and returns 0, but reports no speed
  // row and shows the conversion message once.
  ASSERT_TRUE(modify->isDataValid());
  ASSERT_EQ(modify->simulate(1), 0);
  ASSERT_TRUE(modify->writeOperationDetails());
  EXPECT_EQ(fixture.resultLong("SELECT count(*) FROM OperationDetails WHERE OperationID = 720 AND "
                               "Result = 'Agitator Speed'"),
            0);
  EXPECT_EQ(shown.count("Could not convert user units to internal units.  Unit String = \"rpm\""), 1);
}

TEST_F(ModifyStateTest, TheEngineBuildsTypeNinetyOne) {
  // Registration comes before creation, so that type 91 can be built by number. The cast below
  // also fails on a null result.
  registerVesselOperations();
  std::unique_ptr<Operation> created =
      Simulation::createOperation(600, "Modify state", "Modify state", 91, 0, 1, 2, &fixture.unitProcedure);
  ASSERT_NE(dynamic_cast<BatchModifyState*>(created.get()), nullptr);
  EXPECT_EQ(created->getOperationTypeId(), 91);
  EXPECT_EQ(created->getName(), "1.2. Modify state");
}

// Feeds the model directly, without rows in the store. The model gets lists of raw pointers, and
// the fixture's two vectors own what they point to.
class ModifyStateModelTest : public ModifyStateTest {
 protected:
  // The model on R-1 (its contents given once per change) with one agitation change per
  // speed value and unit.
  std::unique_ptr<BatchModifyStateModel> model(const std::vector<ValueRow>& speeds, EquipmentUnit* agitator,
                                                double setStateTime = 1e35) {
    auto m = std::make_unique<BatchModifyStateModel>();
    Array<Contents> targets;
    Array<Array<CDataExchangeVariableValues*>> variables;
    // Clearing frees the objects handed to the previous model, so a test must be done with one
    // model before it asks for the next.
    states.clear();
    values.clear();
    for (const ValueRow& row : speeds) {
      targets.add(test::componentContents(test::kNitrogenID, VAPOR, 0.4, 300.0));
      // The unit is set on the element inside the array, after the add. Targets, states and
      // variables are parallel lists: index i of each describes the same change.
      targets[targets.getCount() - 1].setEquipmentUnit(r1);
      states.push_back(std::make_unique<CDataExchangeEqState>(test::kAgitationState, "", "", ""));
      values.push_back(std::make_unique<CDataExchangeVariableValues>(kSpeedVariable, row.text, row.number, row.uom, -1));
      Array<CDataExchangeVariableValues*> change;
      change.add(values.back().get());
      variables.add(change);
    }
    Array<CDataExchangeEqState*> stateList;
    for (const auto& state : states) stateList.add(state.get());
    m->setTargetContents(targets);
    m->setEquipmentStates(stateList);
    m->setStateVariables(variables);
    m->setAgitatorUnit(agitator);
    // 1e35, the default argument, stands for a time that was not given.
    m->setSetStateTime(setStateTime);
    return m;
  }
  // Turns a report row back into rad/s, so expectations hold whatever unit the row uses.
  static double speedOf(const test::Row& row) { return convertUserToInternalUnits(row.unit, row.value, 1, 1); }

  std::vector<std::unique_ptr<CDataExchangeEqState>> states;
  std::vector<std::unique_ptr<CDataExchangeVariableValues>> values;
};

TEST_F(ModifyStateModelTest, TheAgitatorSpeedIsReportedInRadiansPerSecond) {
  EquipmentUnit* withSpeed = fixture.addFacilityUnit(test::kAgitatorWithSpeed);
  // A null unit here would turn the third case into the fourth, so the test stops at once.
  ASSERT_NE(withSpeed, nullptr);
  const double defaultSpeed = ChargeTransferFixture::defaultValue(110);
  // -1e35 is the unresolved share that the operation hands over when there is no maximum. With an
  // agitator the model takes its speed, without one default 110, and the basis changes from
  // "Defined" to "Default".
  const struct {
    const char* name;
    ValueRow speed;
    EquipmentUnit* agitator;
    const char* basis;
    double expected;  // rad/s
    long message;
  } cases[] = {
      {"rad/s", {"", 5.0, "Rad/s"}, nullptr, "Defined", 5.0, 0},
      {"rev/min, converted from its unit", {"", 100.0, "Rev/min"}, nullptr, "Defined", 10.471975511965977, 0},
      {"share without maximum, agitator speed", {"", -1e35, "Rad/s"}, withSpeed, "Default", 3.0, 10000628},
      {"share without maximum, no agitator", {"", -1e35, "Rad/s"}, nullptr, "Default", defaultSpeed, 10000612},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = model({c.speed}, c.agitator);
    ASSERT_EQ(m->run(), 0);
    const auto row = lastRow(*m, "Agitator Speed");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->basis, c.basis);
    EXPECT_NEAR(speedOf(*row), c.expected, 1e-6);
    if (c.message == 0) {
      EXPECT_TRUE(m->getMessageCodes()->isEmpty());
    } else {
      EXPECT_TRUE(hasMessageCode(*m, c.message));
    }
    if (c.message == 10000628) {
      ASSERT_FALSE(messageTexts(*m, 10000628).empty());
      // The message has to name the unit whose speed was borrowed.
      EXPECT_NE(messageTexts(*m, 10000628).front().find("AG-1322"), std::string::npos);
    }
  }
}

TEST_F(ModifyStateModelTest, EachChangedUnitGivesAPairOverTheSetStateTime) {
  {
    SCOPED_TRACE("no set-state time: default 284");
    // Both changes are on the same vessel, to show that neither the duration nor the contents
    // pairs grow with the number of changes.
    auto m = model({{"", 5.0, "Rad/s"}, {"", 6.0, "Rad/s"}}, nullptr);
    ASSERT_EQ(m->run(), 0);
    const double time = ChargeTransferFixture::defaultValue(284);
    ASSERT_GT(time, 0.0);
    EXPECT_DOUBLE_EQ(m->getDuration(), time);
    const auto row = lastRow(*m, "Set-State operation time");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->basis, "Default");
    // Two changes of one unit: two history records, one pair (a second would vent twice).
    const Array<Contents>& pairs = *m->getContentsStates();
    ASSERT_EQ(pairs.getCount(), 2);
    EXPECT_EQ(pairs[0].getEquipmentUnit(), r1);
    // The pair is the start and the end of the step, one default time apart.
    EXPECT_DOUBLE_EQ(pairs[1].getTime(), pairs[0].getTime() + time);
    test::expectMaterialBalance(*m);
    EXPECT_EQ(r1->getStateHistory().getRecordCount(kAgitationStateIndex), 2);
  }
  // A time of 0 counts as not given: default 284 applies and is reported. 120 is used as it stands
  // and gets no default row.
  for (double given : {0.0, 120.0}) {
    SCOPED_TRACE(given);
    auto m = model({{"", 5.0, "Rad/s"}}, nullptr, given);
    ASSERT_EQ(m->run(), 0);
    EXPECT_EQ(lastRow(*m, "Set-State operation time").has_value(), given == 0.0);
    EXPECT_DOUBLE_EQ(m->getDuration(), given == 0.0 ? ChargeTransferFixture::defaultValue(284) : given);
  }
}

}  // namespace
}  // namespace bw
