#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/RangeDataSet.h"
#include "database/SimulationOptionSet.h"
#include "emissions/MaxEmissions.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "support/BatchUnitFixture.h"
#include "support/EmissionEventFixture.h"
#include "support/MaterialTestData.h"
#include "support/RangeRows.h"
#include "support/ScriptedEmission.h"
#include "support/ScriptedModelOperation.h"

namespace bw {
namespace {

using test::EmissionEventFixture;
using test::kConstantCpLiquidID;
using test::kSolventID;
using test::PhaseAmount;
using test::RangeRow;
using test::rangeRow;

constexpr long kOperationID = 61;
constexpr long kRangeType = 3;
constexpr long kVessel = 101;
constexpr long kSourceVessel = 1104;
constexpr int kCode = 1;
constexpr long kMissing = -999999999;

// The event of operation 61 on R-101 from 0 to 3600 s: 5 kmol of the non-volatile test
// liquid with 1 kmol of solvent, 300 K at the start and 320 K, 100 kPa at the end.
class WorstCase : public ::testing::Test {
 protected:
  WorstCase() { useEvent(EmissionEventFixture::state(liquid(), 320.0, 100000.0, 3600.0)); }
  ~WorstCase() override { CRangeDataSet::Destroy(); }

  static std::vector<PhaseAmount> liquid() {
    return {{LIQUID1, kConstantCpLiquidID, 5.0}, {LIQUID1, kSolventID, 1.0}};
  }
  void useEvent(const Contents& end, std::optional<Contents> start = std::nullopt) {
    fixture.event(kVessel, start ? *start : EmissionEventFixture::state(liquid(), 300.0, 100000.0), end);
  }
  // The operation's type, its range rows and the method's preferred extreme, replacing
  // those of an earlier case.
  void ranges(long operationType, const std::vector<RangeRow>& rows, const std::string& parameter,
              const std::string& choice) {
    fixture.operation.setOperationTypeId(operationType);
    std::string sql = "DELETE FROM TblRangeData; DELETE FROM TblFieldData WHERE GroupID >= 9000;"
                      "DELETE FROM TblGroupData WHERE GroupID >= 9000;";
    for (const RangeRow& row : rows) sql += test::rangeRowSql(kOperationID, kRangeType, row);
    fixture.runSql(fixture.stepPath(EmissionEventFixture::kStepId), sql);
    fixture.runSql(fixture.projectPath(), "DELETE FROM [PREFER-MaximumEmissions];" +
                                              test::preferredExtremeSql(kCode, parameter, choice));
  }
  std::unique_ptr<AirEmissionModel> setUpModel(const AirEmissionRecord& record) {
    auto model = std::make_unique<AirEmissionModel>();
    model->setUp(&fixture.operation, fixture.unit, record, 1);
    return model;
  }
  std::unique_ptr<AirEmissionModel> setUpModel() { return setUpModel(fixture.record(kCode)); }
  Array<int> apply(AirEmissionModel& model) {
    MaxEmissions worst;
    return worst.applyRanges(&model, &fixture.operation, kRangeType);
  }

  EmissionEventFixture fixture;
};

// Every category moves a pressure of 100 kPa towards the preferred end; "target", category
// 8 and a choice a category does not use leave it.
TEST_F(WorstCase, EachRangeCategoryMovesThePressureToThePreferredEnd) {
  struct Case {
    int category;
    double low;
    std::string lowUnit;
    std::optional<double> high;
    std::string highUnit;
    std::string choice;
    double pressure;
  };
  const std::vector<Case> cases{
      {1, 10, "", std::nullopt, "", "maximum", 110000.0},
      {1, 10, "", std::nullopt, "", "MINIMUM", 90000.0},
      {1, 10, "", std::nullopt, "", "Target", 100000.0},
      {2, 80, "kPa", 150.0, "kPa", "maximum", 150000.0},
      {2, 80, "kPa", 150.0, "kPa", "minimum", 80000.0},
      {3, 5, "kPa", std::nullopt, "", "maximum", 105000.0},
      {3, 5, "kPa", std::nullopt, "", "minimum", 95000.0},
      {4, 10, "", 20.0, "", "maximum", 120000.0},
      {4, 10, "", 20.0, "", "minimum", 90000.0},
      {5, 5, "kPa", 7.0, "kPa", "maximum", 107000.0},
      {5, 5, "kPa", 7.0, "kPa", "minimum", 95000.0},
      {6, 130, "kPa", std::nullopt, "", "maximum", 130000.0},
      {6, 130, "kPa", std::nullopt, "", "minimum", 100000.0},
      {7, 70, "kPa", std::nullopt, "", "maximum", 100000.0},
      {7, 70, "kPa", std::nullopt, "", "minimum", 70000.0},
      {8, 50, "kPa", 200.0, "kPa", "maximum", 100000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.category) + " " + c.choice);
    ranges(28, {rangeRow(9001, 200032, 100051, 100.0, "kPa", c.category, c.low, c.lowUnit, c.high, c.highUnit)}, "Pressure",
           c.choice);
    auto model = setUpModel();
    const Contents before = model->getFinalState();
    EXPECT_TRUE(apply(*model).isEmpty());
    EXPECT_NEAR(model->getFinalState().getPressure(), c.pressure, 1e-6);
    EXPECT_DOUBLE_EQ(model->getFinalState().getTemperature(), before.getTemperature());
    EXPECT_DOUBLE_EQ(model->getFinalState().getTime(), before.getTime());
  }
}

// A time range of 10 % on the 3600 s event ends it 360 s later; the group's temperature row
// (category 6, "maximum") takes the converted [Low], the pressure kept. A temperature group
// of another type is applied after the known ones, with the same rows.
TEST_F(WorstCase, TimeAndTemperatureRowsMoveTheEndOfTheEvent) {
  const std::vector<RangeRow> timeThenTemperature{
      rangeRow(9001, 200018, 100068, 3600.0, "s", 1, 10.0, "", std::nullopt, ""),
      rangeRow(9001, 200018, 100065, 320.0, "K", 6, 60.0, "C", std::nullopt, ""),
  };
  for (const char* choice : {"maximum", "Maximum"}) {
    ranges(1, timeThenTemperature, "Time", choice);
    fixture.runSql(fixture.projectPath(), test::preferredExtremeSql(kCode, "Temperature", "maximum"));
    auto model = setUpModel();
    apply(*model);
    EXPECT_NEAR(model->getFinalState().getTime(), 3960.0, 1e-9);
    EXPECT_NEAR(model->getFinalState().getTemperature(), 333.15, 1e-9);
    EXPECT_NEAR(model->getFinalState().getPressure(), 100000.0, 1e-9);
  }

  // Category 3 in degrees: the span of 5 C is 5 K, not 278.15 K.
  ranges(53, {rangeRow(9002, 200064, 100065, 320.0, "K", 3, 5.0, "C", std::nullopt, "")}, "Temperature", "minimum");
  auto model = setUpModel();
  apply(*model);
  EXPECT_NEAR(model->getFinalState().getTemperature(), 315.0, 1e-9);
  EXPECT_NEAR(model->getFinalState().getTime(), 3600.0, 1e-9);
}

// Without range rows of the operation's type, or with category 8, or a time shift that would
// end the event before it starts, nothing moves further than it may.
TEST_F(WorstCase, AnOperationTypeWithoutRangesOrAnEmptyRangeChangesNothing) {
  // Type 61 has no pairs: its pressure rows are never read.
  ranges(61, {rangeRow(9001, 200032, 100051, 100.0, "kPa", 1, 10.0, "", std::nullopt, "")}, "Pressure", "maximum");
  auto model = setUpModel();
  MaxEmissions worst;
  EXPECT_TRUE(worst.applyRanges(model.get(), &fixture.operation, kRangeType).isEmpty());
  EXPECT_TRUE(worst.getRangeGroups().isEmpty());
  EXPECT_DOUBLE_EQ(model->getFinalState().getPressure(), 100000.0);

  // A time range of minus 150 % stops at the start of the event.
  ranges(1, {rangeRow(9001, 200018, 100068, 3600.0, "s", 1, 150.0, "", std::nullopt, "")}, "Time", "minimum");
  model = setUpModel();
  apply(*model);
  EXPECT_DOUBLE_EQ(model->getFinalState().getTime(), 0.0);
}

// Both models of one record find the same groups, each listed once under the first pair that
// has rows, in the order of the type's pairs; the source unit's field is no range.
TEST_F(WorstCase, TwoModelsOfOneRecordFindTheSameRangeGroups) {
  ranges(26,
         {rangeRow(9003, 200006, 100068, 3600.0, "s", 1, 5.0, "", std::nullopt, ""),
          rangeRow(9001, 200004, 100046, 300.0, "K", 1, 5.0, "", std::nullopt, ""),
          rangeRow(9001, 200004, 100068, 600.0, "s", 1, 5.0, "", std::nullopt, ""),
          rangeRow(9002, 200006, 100065, 320.0, "K", 1, 5.0, "", std::nullopt, ""),
          rangeRow(9001, 200004, 100019, 0.0, "", 0, 0.0, "", std::nullopt, "", kSourceVessel)},
         "Time", "target");
  std::vector<std::vector<long>> found;
  for (int i = 0; i < 2; ++i) {
    auto model = setUpModel();
    MaxEmissions worst;
    worst.applyRanges(model.get(), &fixture.operation, kRangeType);
    std::vector<long> groups;
    for (const RangeGroup& group : worst.getRangeGroups()) {
      EXPECT_EQ(group.operationID, kOperationID);
      groups.insert(groups.end(), {group.groupID, group.groupTypeID, group.fieldTypeID});
    }
    found.push_back(groups);
  }
  const std::vector<long> expected{9001, 200004, 100046, 9002, 200006, 100065, 9003, 200006, 100068};
  EXPECT_EQ(found[0], expected);
  EXPECT_EQ(found[1], expected);
}

// 2 kmol of the test liquid (0.25 m3 at 8 kmol/m3) charged from V-1104 over the first 600 s.
class WorstCharge : public WorstCase {
 protected:
  std::unique_ptr<AirEmissionModel> chargedModel(double displacedVolume) {
    auto model = setUpModel();
    Material liquidMaterial;
    liquidMaterial.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(kConstantCpLiquidID), 1.0);
    liquidMaterial.setTemperature(300.0);
    Stream charge(liquidMaterial);
    charge.setFromUnits(EquipmentUnitList(fixture.vessel(kSourceVessel)));
    charge.setToUnits(EquipmentUnitList(fixture.unit));
    charge.setStartTime(0.0);
    charge.setEndTime(600.0);
    charge.setMoleFlowRate(2.0 / 600.0);
    Array<Stream> inlets;
    inlets.add(charge);
    model->setInletStreams(inlets);
    model->setDisplacedVolume(displacedVolume);
    return model;
  }
  void chargeRanges(int category, double low, const std::string& choice) {
    ranges(2,
           {rangeRow(9101, 200004, 100004, 0.25, "Cubic m", category, low, "", std::nullopt, ""),
            rangeRow(9101, 200004, 100019, 0.0, "", 0, 0.0, "", std::nullopt, "", kSourceVessel)},
           "Volume", choice);
  }
  static double heldLiquid(const AirEmissionModel& model) {
    return model.getFinalState().getComponentMolesInPhase(LIQUID1, PureComponent(kConstantCpLiquidID));
  }
};

TEST_F(WorstCharge, AChargeLargerOrSmallerByItsRangeMovesTheEndStateAndTheDisplacedVolume) {
  struct Case {
    int category;
    double low;
    std::string choice;
    double displacedBefore;
    double liquidChange;  // kmol
    double displacedAfter;
  };
  const std::vector<Case> cases{
      // 50 % more: 1 kmol, 0.125 m3 more.
      {1, 50.0, "maximum", 0.1, 1.0, 0.225},
      // 150 % less would take more than was charged: exactly the charge leaves, and the
      // displaced volume stops at 0.
      {1, 150.0, "minimum", 0.1, -2.0, 0.0},
      {1, 150.0, "minimum", 0.4, -2.0, 0.15},
      {8, 150.0, "minimum", 0.1, 0.0, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.category) + " " + c.choice + " " + std::to_string(c.displacedBefore));
    chargeRanges(c.category, c.low, c.choice);
    auto model = chargedModel(c.displacedBefore);
    const double before = heldLiquid(*model);
    const double solvent = model->getFinalState().getComponentMoles(PureComponent(kSolventID));
    apply(*model);
    EXPECT_NEAR(heldLiquid(*model) - before, c.liquidChange, 1e-9);
    EXPECT_NEAR(model->getDisplacedVolume(), c.displacedAfter, 1e-12);
    // The solvent stays (the vent moves only gas), and nothing falls below zero.
    EXPECT_NEAR(model->getFinalState().getComponentMoles(PureComponent(kSolventID)), solvent, 1e-6);
    for (const Composition& entry : model->getFinalState().getCompositionListInPhase(LIQUID1))
      EXPECT_GE(model->getFinalState().getComponentMolesInPhase(LIQUID1, entry.getComponent()), 0.0);
  }
}

// A transfer's amount given in percent of what leaves its source: half as much again of the
// 0.25 m3 that comes from V-1104 (1 kmol more) whatever the case of the unit, as the unit
// check takes it in any case.
TEST_F(WorstCharge, ATransferGivenInPercentInAnyCaseMovesItsShareOfTheSource) {
  for (const char* unit : {"percent", "Percent", "PERCENT"}) {
    SCOPED_TRACE(unit);
    ranges(45,
           {rangeRow(9101, 200009, 100004, 100.0, unit, 1, 50.0, "", std::nullopt, ""),
            rangeRow(9101, 200009, 100019, 0.0, "", 0, 0.0, "", std::nullopt, "", kSourceVessel)},
           "Volume", "maximum");
    auto model = chargedModel(0.1);
    const double before = heldLiquid(*model);
    apply(*model);
    EXPECT_NEAR(heldLiquid(*model) - before, 1.0, 1e-9);
    EXPECT_NEAR(model->getDisplacedVolume(), 0.225, 1e-12);
  }
}

TEST_F(WorstCharge, AChargeWhoseStreamIsUnknownChangesNothing) {
  // The source field names a unit no inlet stream comes from, and no material is given.
  ranges(2,
         {rangeRow(9101, 200004, 100004, 0.25, "Cubic m", 1, 50.0, "", std::nullopt, ""),
          rangeRow(9101, 200004, 100019, 0.0, "", 0, 0.0, "", std::nullopt, "", 1101)},
         "Volume", "maximum");
  auto model = chargedModel(0.1);
  const double before = heldLiquid(*model);
  apply(*model);
  EXPECT_DOUBLE_EQ(heldLiquid(*model), before);
  EXPECT_DOUBLE_EQ(model->getDisplacedVolume(), 0.1);
}

// A wet cake of 90 kg of solid (the test liquid as SOLID) and 10 kg of solvent: 10 %
// moisture. Raising it to 20 % (category 2, [High] 20) needs 1.25 times the liquid more.
class WorstMoisture : public WorstCase {
 protected:
  static std::vector<PhaseAmount> cake(double solvent) {
    std::vector<PhaseAmount> amounts{{SOLID, kConstantCpLiquidID, 0.9}};
    if (solvent > 0.0) amounts.push_back({LIQUID1, kSolventID, solvent});
    return amounts;
  }
  void moistureRanges(const std::string& choice) {
    ranges(18, {rangeRow(9201, 200158, 100048, 10.0, "percent", 2, 5.0, "", 20.0, "")}, "Moisture Percent", choice);
  }
  static double solvent(const Contents& state) {
    return state.getComponentMolesInPhase(LIQUID1, PureComponent(kSolventID));
  }
};

TEST_F(WorstMoisture, TheMoistureRangeAddsOrRemovesLiquidOfTheCakesMakeUp) {
  struct Case {
    std::string choice;
    double solvent;
  };
  // "minimum" to [Low] 5 %: a = -0.05, n = 0.05 / (0.95 x 0.1) x 0.1 kmol.
  for (const Case& c : std::vector<Case>{{"maximum", 0.225}, {"minimum", 0.1 - 0.05 / 0.095 * 0.1}, {"target", 0.1}}) {
    SCOPED_TRACE(c.choice);
    useEvent(EmissionEventFixture::state(cake(0.1), 320.0, 90000.0, 3600.0),
             EmissionEventFixture::state(cake(0.3), 300.0, 100000.0));
    moistureRanges(c.choice);
    auto model = setUpModel();
    EXPECT_TRUE(apply(*model).isEmpty());
    EXPECT_NEAR(solvent(model->getFinalState()), c.solvent, 1e-9);
    EXPECT_NEAR(model->getFinalState().getComponentMolesInPhase(SOLID, PureComponent(kConstantCpLiquidID)), 0.9, 1e-12);
    EXPECT_DOUBLE_EQ(model->getFinalState().getPressure(), 90000.0);
  }
}

TEST_F(WorstMoisture, ADriedCakeTakesTheStartStateUnlessTheChoiceIsSpelledAsAStop) {
  const Contents start = EmissionEventFixture::state(cake(0.1), 300.0, 100000.0);
  struct Case {
    std::string choice;
    std::vector<int> messages;
    double solvent;  // at the end of the event after the estimate
  };
  const std::vector<Case> cases{
      {"maximum", {}, 0.225},       // computed on the start state
      {"Maximum", {10000548}, 0.0},  // reported, the dry end kept
      {"Minimum", {}, 0.0},          // the dry end kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    useEvent(EmissionEventFixture::state(cake(0.0), 320.0, 100000.0, 3600.0), start);
    moistureRanges(c.choice);
    auto model = setUpModel();
    const Array<int> messages = apply(*model);
    EXPECT_EQ(std::vector<int>(messages.begin(), messages.end()), c.messages);
    EXPECT_NEAR(solvent(model->getFinalState()), c.solvent, 1e-9);
  }
}

// The record's extra sweep gas (0.001 kmol/s of nitrogen, recorded as 3.6 kmole/h) on a flow
// range of +20 %.
TEST_F(WorstCase, TheSweepGasFlowMovesOnTheModelsStreamOnly) {
  ranges(61, {rangeRow(9301, 200004, 100018, 3.6, "kmole/h", 1, 20.0, "", std::nullopt, "")}, "Flowrate", "maximum");
  AirEmissionRecord record = fixture.record(kCode);
  record.sweepGasFlowRate = 0.001;
  auto model = setUpModel(record);
  const AirEmissionModel untouched(*setUpModel(record));
  apply(*model);
  ASSERT_TRUE(model->getSweepStream());
  EXPECT_NEAR(model->getSweepStream()->getMoleFlowRate(), 0.0012, 1e-12);
  EXPECT_NEAR(untouched.getSweepStream()->getMoleFlowRate(), 0.001, 1e-12);
  EXPECT_FALSE(fixture.unit->hasSweepStream());
}

// The driver moves each model before it estimates when the run's options ask for it: the
// charge of 2 kmol into R-1 over 600 s, with a time range of +10 %, emits over 660 s.
TEST(WorstCaseDriver, TheRunsOptionMovesTheEventBeforeTheEstimate) {
  for (const bool worstCase : {false, true}) {
    SCOPED_TRACE(worstCase);
    test::EmissionFixture fixture;
    test::ScriptedEmissionServices services;
    fixture.simulation.emissionServices = &services;
    services.script.uncontrolled = {{kSolventID, 0.001}};
    BatchEquipmentUnit* source = fixture.vessel(kSourceVessel);
    const Contents charge = test::ScriptedModelOperation::liquid(4.0, source, 0);
    test::addUse(*source, &fixture.otherStepOperation, 1, 0, 0, &charge);
    source->startUse(0, 1);
    BatchEquipmentUnit* reactor = fixture.vessel(test::kShortTagReactorID);
    const Contents held = test::EmissionFixture::liquid(1.0, 0.0, 300.0, 0.0, 0.05);
    test::addUse(*reactor, &fixture.otherStepOperation, 1, 0, 0, &held);
    reactor->startUse(0, 1);
    test::ScriptedModelOperation op{kOperationID, "Charge", &fixture.unitProcedure};
    op.setOperationTypeId(1);
    op.duration = 600.0;
    op.useUnit(kSourceVessel, 1);
    op.useUnit(test::kShortTagReactorID, 1);
    op.moves = {{source, reactor, 2.0}};
    AirEmissionRecord record;
    record.chosenUnitId = test::kShortTagReactorID;
    record.airEmissionModelID = kCode;
    op.addAirEmission(record);
    fixture.runSql(fixture.stepPath(test::EmissionFixture::kStepId),
                   test::rangeRowSql(kOperationID, kRangeType, rangeRow(9001, 200018, 100068, 600.0, "s", 1, 10.0)));
    fixture.runSql(fixture.projectPath(), test::preferredExtremeSql(kCode, "Time", "maximum"));
    if (worstCase) fixture.runSql(fixture.projectPath(), test::worstCaseOptionSql(kRangeType));
    ASSERT_TRUE(CSimulationOptionSet::Instance()->OpenSet("BATCH"));

    ASSERT_EQ(op.simulate(1), 0);
    ASSERT_EQ(fixture.step.airEmissionStreams.size(), 1u);
    const Stream& stream = *fixture.step.airEmissionStreams[0];
    EXPECT_DOUBLE_EQ(stream.getEndTime() - stream.getStartTime(), worstCase ? 660.0 : 600.0);
    EXPECT_NEAR(stream.getComponentMoles(PureComponent(kSolventID)), 0.001, 1e-12);
    CSimulationOptionSet::Destroy();
    CRangeDataSet::Destroy();
  }
}

}  // namespace
}  // namespace bw
