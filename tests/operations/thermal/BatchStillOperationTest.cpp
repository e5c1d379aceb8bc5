// The distillation and concentration operations on a step database: what each hands its
// model and in which order, the column group a concentration also reads, the "Stellix"
// column's reflux, invalid data, a vessel that is no batch unit, scaling, moving, the
// specific values, the temperature plot and the family's creators.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/EquipmentUnit.h"
#include "operations/thermal/BatchConcentrate.h"
#include "operations/thermal/BatchDistillation.h"
#include "operations/thermal/BatchDistillationModel.h"
#include "support/ChargeTransferFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/HostDoubles.h"
#include "support/UtilityFixture.h"
#include "support/InvalidDataLine.h"

namespace bw {
namespace {

using test::ChargeTransferFixture;

// The tests write an operation's groups into a step database, build a distillation (type 17) or a
// concentration (type 14) from them, and check it at two depths: what handOverInputs() sets on a
// fresh model, or what a full simulate() followed by writeOperationDetails() leaves in the
// messages, result rows and plot tables. The operation reads its groups while make() builds it, so
// they have to be written before that call, and the vessel needs its contents before simulate().
// Both kinds share a base class, through which many tests drive them in one loop.
constexpr long kStillOperationOp = 80;
constexpr long kVessel = 1104;  // V-1104, 10 m3
constexpr long kReactor = 101;  // R-101 with its jacket J-101
constexpr long kBuffer = 601;   // TK-601, a continuous buffer tank
constexpr long kWater = test::kWaterID;
constexpr long kToluene = test::kTolueneID;

class BatchStillOperationTest : public ::testing::Test {
 protected:
  // The main group (200017 distillation, 200039 concentration) with the vessel.
  long mainGroup(long op, long type, long vessel = kVessel) {
    const long group = fixture.addGroup(op, type == 17 ? 200017 : 200039);
    // A vessel of 0 leaves the row out altogether, which is how the invalid-data test gets an
    // operation without a vessel.
    if (vessel) fixture.addId(group, 100094, vessel);
    return group;
  }
  // The default, 13, serves the runs with a given time. The heat-transfer-limited run asks for 37
  // and the concentration profile for 70.
  template <class Still>
  std::unique_ptr<Still> make(long op, long type, long modelTypeID = 13) {
    std::unique_ptr<Still> still = fixture.make<Still>(op, "Distil", type, modelTypeID);
    // The step's row says 0.
    still->setModelTypeId(modelTypeID);
    return still;
  }
  // Offers steam at 423.15 K and 3e5 Pa as the operation's utility. Call it before make(), like
  // the other groups.
  void steam(long op) {
    const long group = fixture.addGroup(op, 200011, 300014);
    fixture.addId(group, 100090, test::kSteamID);
    fixture.addValue(group, 100065, 423.15, "K");
    fixture.addValue(group, 100051, 3e5, "Pa");
  }
  std::string rows(const std::string& sql) const { return fixture.resultText(sql); }

  ChargeTransferFixture fixture;
  test::MessageCapture shown;
};

TEST_F(BatchStillOperationTest, EachKindHandsItsRecordsOverInItsOwnOrder) {
  // Splits to "OverHead", volatilities to "Bottoms", amounts of water: the last one handed
  // over sets the destination, the amounts set the components in both orders.
  for (long type : {17L, 14L}) {
    // Gives operations 97 and 94, so the rows of the two passes stay apart in the one database.
    const long op = kStillOperationOp + type;
    fixture.addOperation(op, type, "Distil");
    mainGroup(op, type);
    const long splits = fixture.addGroup(op, 200001);
    fixture.addId(splits, 100041, kToluene);
    fixture.addValue(splits, 100047, 30.0, "Percent");
    fixture.addText(splits, 100050, "Overhead");
    // Spelled with a capital H, unlike the text above, so the destination expected below can only
    // have come from this row.
    fixture.addText(splits, 100099, "OverHead");
    const long volatilities = fixture.addGroup(op, 200088);
    fixture.addId(volatilities, 100041, kToluene);
    fixture.addValue(volatilities, 100193, 3.0);
    fixture.addText(volatilities, 100099, "Bottoms");
    const long amounts = fixture.addGroup(op, 200096);
    fixture.addId(amounts, 100041, kWater);
    fixture.addValue(amounts, 100235, 2.0);
    fixture.addText(amounts, 100236, "Mole");
    fixture.addValue(amounts, 100004, 2.0, "kmole");
    fixture.addText(amounts, 100234, "Overhead");

    // The hand-over alone is under test, so empty contents will do and the model is never run.
    BatchDistillationModel model{Contents()};
    if (type == 17)
      make<BatchDistillation>(op, type)->handOverInputs(model);
    else
      make<BatchConcentrate>(op, type)->handOverInputs(model);
    // The last record handed over wins. A distillation ends with the volatilities' "Bottoms", so
    // its splits went first; a concentration ends with the splits' "OverHead", so the order is
    // reversed.
    EXPECT_EQ(model.getDefaultDestination(), type == 17 ? "Bottoms" : "OverHead") << type;
    // Splits and volatilities both name toluene, the amounts name water. A single component,
    // water, shows that the amounts replace the list and do not add to it.
    ASSERT_EQ(model.getComponents().getCount(), 1) << type;
    EXPECT_EQ(model.getComponents()[0].getComponentID(), kWater) << type;
    EXPECT_EQ(model.getAmountBasis(), "Mole") << type;
  }
}

TEST_F(BatchStillOperationTest, AConcentrationTakesItsColumnRowsFromTheDistillationGroup) {
  fixture.addOperation(kStillOperationOp, 14, "Concentrate");
  const long own = mainGroup(kStillOperationOp, 14);
  // The concentration's own group holds a ratio and a boil-up rate that differ from the column
  // group's, so the values read back tell which group won.
  fixture.addValue(own, 100062, 2.0);
  fixture.addValue(own, 100202, 0.1, "kmole/s");
  const long column = fixture.addGroup(kStillOperationOp, 200017);
  fixture.addValue(column, 100062, 3.0);
  fixture.addValue(column, 100202, 0.2, "kmole/s");
  // Given in the column group alone, so it can come from nowhere else.
  fixture.addValue(column, 100203, 0.05, "kmole/s");
  auto op = make<BatchConcentrate>(kStillOperationOp, 14);
  BatchDistillationModel model{Contents()};
  op->handOverInputs(model);
  // The column group's 3.0 replaces the operation's own 2.0, just as 0.2 replaces 0.1 for the
  // boil-up rate below.
  EXPECT_EQ(model.getRefluxRatio(), 3.0);
  EXPECT_NEAR(model.getBoilUpRate(), 0.2, 1e-12);
  EXPECT_NEAR(model.getDistillateRate(), 0.05, 1e-12);
}

TEST_F(BatchStillOperationTest, TheFlowsheetColumnKeepsItsOwnRefluxUnlessConcentrating) {
  struct Case {
    long type;
    const char* modelName;
    double expected;
  };
  // The name is matched whatever its case. For a distillation on that column the 4.0 in the
  // database is withheld and the model's ratio stays at 1e35, which means not given; another model
  // name, or a concentration, passes the 4.0 on.
  const Case cases[] = {{17, "Stellix", 1e35}, {17, "sTeLLiX", 1e35}, {17, "Shortcut", 4.0}, {14, "STELLIX", 4.0}};
  long op = kStillOperationOp;
  for (const Case& c : cases) {
    ++op;
    fixture.addOperation(op, c.type, "Distil");
    fixture.addValue(mainGroup(op, c.type), 100062, 4.0);
    BatchDistillationModel model{Contents()};
    std::unique_ptr<BatchStillOperation> still;
    if (c.type == 17)
      still = make<BatchDistillation>(op, c.type);
    else
      still = make<BatchConcentrate>(op, c.type);
    // The name decides whether the ratio is passed on, so it has to be set before the hand-over.
    still->setModelName(c.modelName);
    still->handOverInputs(model);
    EXPECT_EQ(model.getRefluxRatio(), c.expected) << c.modelName;
  }
  // Without a ratio the model takes its default, reported as such.
  fixture.addOperation(kStillOperationOp + 50, 17, "Distil");
  // Only the time of 600 s is given; the missing ratio is what sends the model to its default.
  fixture.addValue(mainGroup(kStillOperationOp + 50, 17), 100068, 600.0, "s");
  fixture.vessel(kVessel, test::makeContents({{LIQUID1, kWater, 10.0}}, 298.15));
  auto stellix = make<BatchDistillation>(kStillOperationOp + 50, 17);
  stellix->setModelName("Stellix");
  ASSERT_EQ(stellix->simulate(1), 0);
  EXPECT_NE(fixture.sequenceText().find("Distil with model Stellix...done\r\n"), std::string::npos);
  ASSERT_TRUE(stellix->writeOperationDetails());
  // The shared tail of both queries. It starts with a space because it is joined straight onto a
  // column name.
  const std::string where = " FROM OperationDetails WHERE Result = 'Reflux Ratio' AND OperationID = " +
                            std::to_string(kStillOperationOp + 50);
  EXPECT_EQ(rows("SELECT Type" + where), "Default");
  EXPECT_EQ(std::stod(rows("SELECT Value" + where)), test::ChargeTransferFixture::defaultValue(115));
}

TEST_F(BatchStillOperationTest, WithoutAVesselTheDataAreInvalid) {
  for (long type : {17L, 14L}) {
    const long op = kStillOperationOp + type;
    fixture.addOperation(op, type, "Distil");
    // The time is present, so the vessel is what these data lack.
    fixture.addValue(mainGroup(op, type, 0), 100068, 600.0, "s");
    std::unique_ptr<BatchStillOperation> still;
    if (type == 17)
      still = make<BatchDistillation>(op, type);
    else
      still = make<BatchConcentrate>(op, type);
    EXPECT_FALSE(still->isDataValid()) << type;
    // The sequence text grows over both passes, so only what this run adds is examined; otherwise
    // the second pass could succeed on the text of the first.
    const std::string before = fixture.sequenceText();
    // Invalid data are reported in the sequence text and not through the return value, which stays
    // 0.
    EXPECT_EQ(still->simulate(1), 0) << type;
    const std::string written = fixture.sequenceText().substr(before.size());
    ASSERT_GE(written.size(), 17u) << type;
    EXPECT_TRUE(test::endsWithInvalidData(written)) << type << written;
    // The line that names the model must be missing: the run ends before it gets that far.
    EXPECT_EQ(written.find("with model"), std::string::npos) << type;
  }
}

TEST_F(BatchStillOperationTest, AVesselThatIsNoBatchUnitStartsEmpty) {
  fixture.addOperation(kStillOperationOp, 17, "Distil");
  fixture.addValue(mainGroup(kStillOperationOp, 17, kBuffer), 100068, 600.0, "s");
  auto op = make<BatchDistillation>(kStillOperationOp, 17);
  // The tank counts as a vessel, so the data are valid and the run goes ahead, unlike the case
  // with no vessel at all.
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->getVessel()->getTag(), "TK-601");
  ASSERT_EQ(op->simulate(1), 0);
  // Nothing to distil: no condenser duty.
  const Array<long> codes = op->getMessageIDs();
  EXPECT_TRUE(codes.contains(10000263));
}

TEST_F(BatchStillOperationTest, ScalingMovingAndTheSpecificValues) {
  for (long type : {17L, 14L}) {
    const long op = kStillOperationOp + type;
    fixture.addOperation(op, type, "Distil");
    mainGroup(op, type);
    const long endPoint = fixture.addGroup(op, 200091);
    // The end point amount is read from a different field for each kind, yet both return it
    // through getEndPointAmount().
    fixture.addValue(endPoint, type == 17 ? 100142 : 100141, 3.0, "kmole");
    const long bottoms = fixture.addGroup(op, 200029);
    fixture.addValue(bottoms, 100051, 2e5, "Pa");
    fixture.addValue(fixture.addGroup(op, 200031), 100046, 320.0, "K");
    // Only the distillation gets an amount to distil. The concentration goes without, to show what
    // scaling does to a value that was not given.
    if (type == 17) {
      const long amounts = fixture.addGroup(op, 200096);
      fixture.addId(amounts, 100041, kWater);
      fixture.addValue(amounts, 100004, 4.0, "kmole");
    }
    fixture.addCharge(op, kWater, 18.015, "kg", 300001);
    std::unique_ptr<BatchStillOperation> still;
    if (type == 17)
      still = make<BatchDistillation>(op, type);
    else
      still = make<BatchConcentrate>(op, type);
    // The amounts are read before the scaling, which changes the operation in place.
    const double endPointAmount = still->getEndPointAmount();
    const double amountToDistil = still->getAmountToDistil();
    const double charged = still->getCharges()[0].getAmount();
    still->scale(2.0);
    // Doubling is exact in floating point, so no tolerance is needed.
    EXPECT_EQ(still->getEndPointAmount(), 2.0 * endPointAmount) << type;
    EXPECT_NEAR(still->getCharges()[0].getAmount(), 2.0 * charged, 1e-12 * charged) << type;
    if (type == 17) {
      EXPECT_EQ(still->getAmountToDistil(), 2.0 * amountToDistil);
      // The two specific values come from the groups written above, 320 K and 2e5 Pa. The
      // concentration has the same rows but reports both values as not given.
      EXPECT_EQ(still->getSpecificValue1(), 320.0);
      EXPECT_EQ(still->getSpecificValue2(), 2e5);
    } else {
      // Not given: it stays so.
      EXPECT_EQ(still->getAmountToDistil(), 1e35);
      EXPECT_EQ(still->getSpecificValue1(), 1e35);
      EXPECT_EQ(still->getSpecificValue2(), 1e35);
    }
  }
}

TEST_F(BatchStillOperationTest, AHeatTransferLimitedRunPlotsItsTemperatureAndMovesItsProfile) {
  test::ScopedDisplayUnits units{{{"Time", "min"}, {"Temperature", "C"}}};
  fixture.addOperation(kStillOperationOp, 17, "Distil");
  mainGroup(kStillOperationOp, 17, kReactor);
  const long splits = fixture.addGroup(kStillOperationOp, 200001);
  fixture.addId(splits, 100041, kWater);
  fixture.addValue(splits, 100047, 20.0, "Percent");
  fixture.addText(splits, 100050, "Overhead");
  steam(kStillOperationOp);
  fixture.vessel(kReactor, test::makeContents({{LIQUID1, kWater, 10.0}}, 298.15));
  auto op = make<BatchDistillation>(kStillOperationOp, 17, 37);
  ASSERT_EQ(op->simulate(1), 0);
  // A copy, because the move below changes the operation's own profile and the old spacing is
  // still needed for comparison.
  const Array<double> profile = op->getTimeProfile();
  ASSERT_GT(profile.getCount(), 5);
  EXPECT_EQ(op->getTemperatureProfile().getCount(), profile.getCount());
  ASSERT_TRUE(op->writeOperationDetails());
  EXPECT_EQ(rows("SELECT COUNT(*) || ' ' || PlotTypeID || ' ' || EquipmentID || ' ' || xUOM || ' ' || yUOM FROM "
                 "PlotTable WHERE OperationID = " +
                 std::to_string(kStillOperationOp)),
            "1 1 101 min C");
  // The table is counted whole, with no filter, so this curve must be the only one written.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM xyTable"), std::to_string(profile.getCount()));
  // Times are kept in seconds and plotted in the display unit, minutes, hence the division by 60.
  EXPECT_NEAR(std::stod(rows("SELECT MAX(xValue) FROM xyTable")), profile[profile.getCount() - 1] / 60.0, 1e-9);

  // Moved later: the last point lands on the new time, the spacing stays.
  const double target = op->getEndTime() + 5000.0;
  op->moveToTime(target, 1);
  const Array<double>& moved = op->getTimeProfile();
  ASSERT_EQ(moved.getCount(), profile.getCount());
  EXPECT_EQ(moved[moved.getCount() - 1], target);
  // Comparing the differences shows that the points were all shifted by the same time and none was
  // stretched.
  for (int i = 1; i < moved.getCount(); ++i) EXPECT_NEAR(moved[i] - moved[i - 1], profile[i] - profile[i - 1], 1e-9);
}

// The time-specified distillation traces no heat-up: its temperature plot is the pot at the
// operation's start and at its end.
TEST_F(BatchStillOperationTest, ATimeSpecifiedRunPlotsThePotAtItsStartAndEnd) {
  // Seconds and kelvin are the internal units, so the plotted numbers can be compared without
  // conversion.
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Temperature", "K"}}};
  fixture.addOperation(kStillOperationOp, 17, "Distil");
  fixture.addValue(mainGroup(kStillOperationOp, 17), 100068, 600.0, "s");
  const long splits = fixture.addGroup(kStillOperationOp, 200001);
  fixture.addId(splits, 100041, kWater);
  fixture.addValue(splits, 100047, 20.0, "Percent");
  fixture.addText(splits, 100050, "Overhead");
  BatchEquipmentUnit* pot = fixture.vessel(kVessel, test::makeContents({{LIQUID1, kWater, 10.0}}, 298.15));
  auto op = make<BatchDistillation>(kStillOperationOp, 17);
  ASSERT_EQ(op->simulate(1), 0);
  // The pot's final state exists only once simulate() has run.
  const double end = pot->getLastContentsAtEnd()->getTemperature();
  // A clear gap between the two temperatures is needed, or a plot that repeated the starting
  // temperature would pass as well.
  ASSERT_GT(end, 298.15 + 1.0) << "the pot ends at its bubble point";
  ASSERT_TRUE(op->writeOperationDetails());
  EXPECT_EQ(rows("SELECT COUNT(*) || ' ' || EquipmentID || ' ' || xUOM || ' ' || yUOM FROM PlotTable WHERE "
                 "PlotTypeID = 1 AND OperationID = " +
                 std::to_string(kStillOperationOp)),
            "1 1104 s K");
  char expected[128];
  // The same number format as in the query, so that both points can be compared as one string.
  std::snprintf(expected, sizeof expected, "%.6f %.6f;%.6f %.6f", op->getStartTime(), 298.15, op->getEndTime(), end);
  // Ordering by rowid keeps the points as they were written, so the start must come before the
  // end.
  EXPECT_EQ(rows("SELECT group_concat(printf('%.6f %.6f', xValue, yValue), ';') FROM (SELECT xValue, yValue FROM "
                 "xyTable ORDER BY rowid)"),
            expected);
  EXPECT_DOUBLE_EQ(op->getEndTime() - op->getStartTime(), 600.0);
}

TEST_F(BatchStillOperationTest, AnExchangerWhoseGroupWasRemovedIsForgotten) {
  // Read with the exchanger group, then again after the group went: neither kind keeps the
  // exchanger or its circulation.
  fixture.addUnitOfClass(791, "HX-791", "Heat Exchanger");
  for (long type : {17L, 14L}) {
    const long op = kStillOperationOp + type;
    fixture.addOperation(op, type, "Distil");
    mainGroup(op, type);
    const long exchanger = fixture.addGroup(op, 200056);
    fixture.addId(exchanger, 100023, 791);
    fixture.addValue(exchanger, 100113, 0.002, "Cubic m/s");
    fixture.addText(exchanger, 100114, "CoCurrent");
    std::unique_ptr<BatchStillOperation> still;
    if (type == 17)
      still = make<BatchDistillation>(op, type);
    else
      still = make<BatchConcentrate>(op, type);
    // Shows that the first read did take the exchanger in; without this the checks after the
    // removal would prove nothing.
    ASSERT_NE(still->getHeatExchanger(), nullptr) << type;
    EXPECT_GT(still->getCirculationFlow(), 0.0) << type;
    fixture.runSql(fixture.stepPath(test::OperationFixture::kStepId),
                   "DELETE FROM TblGroupData WHERE GroupID = " + std::to_string(exchanger));
    // The same object reads again. With the group gone no row overwrites the old exchanger, flow
    // and unit, so the read itself has to clear them.
    still->readData(nullptr);
    EXPECT_EQ(still->getHeatExchanger(), nullptr) << type;
    EXPECT_EQ(still->getCirculationFlow(), 0.0) << type;
    EXPECT_EQ(still->getCirculationFlowUnit(), "") << type;
    // A fresh model, so an exchanger found in it could only have come from this hand-over.
    BatchDistillationModel model{Contents()};
    still->handOverInputs(model);
    EXPECT_EQ(model.getHeatExchangerUnit(), nullptr) << type;
  }
}

TEST_F(BatchStillOperationTest, AConcentrationPlotsItsConcentrationAgainstThePercentDistilled) {
  // Water concentrated from a water-toluene pot to 40 kmol/m3 (model 70, the volatilities
  // from vapour pressures): the scan's 121 points, the percent as it is, the concentration
  // in the display unit through water's molecular weight.
  test::ScopedDisplayUnits units{{{"Concentration", "kg/Cubic m"}, {"Time", "s"}, {"Temperature", "K"}}};
  fixture.addOperation(kStillOperationOp, 14, "Concentrate");
  mainGroup(kStillOperationOp, 14);
  const long endPoint = fixture.addGroup(kStillOperationOp, 200091);
  fixture.addText(endPoint, 100199, "Concentrate");
  // The pot is to be concentrated until water reaches 40 kmol/m3, which is about 721 kg/m3 in the
  // display unit.
  fixture.addValue(endPoint, 100201, 40.0, "kmole/Cubic m");
  fixture.addId(endPoint, 100041, kWater);
  fixture.vessel(kVessel, test::makeContents({{LIQUID1, kWater, 5.0}, {LIQUID1, kToluene, 5.0}}, 298.15));
  auto op = make<BatchConcentrate>(kStillOperationOp, 14, 70);
  ASSERT_EQ(op->simulate(1), 0);
  const Array<double> percents = op->getDistilledPercentProfile();
  const Array<double> concentrations = op->getConcentrationProfile();
  ASSERT_EQ(percents.getCount(), 121);
  ASSERT_EQ(concentrations.getCount(), 121);
  ASSERT_TRUE(op->writeOperationDetails());
  // In SQL, joining text to a null gives null, so the empty unit of the percent axis is turned
  // into an empty string first; otherwise the whole row would vanish from the result.
  EXPECT_EQ(rows("SELECT group_concat(PlotTypeID || ' ' || EquipmentID || ' [' || ifnull(xUOM, '') || '] ' || yUOM, "
                 "';') FROM PlotTable WHERE PlotTypeID = 7"),
            "7 1104 [] kg/Cubic m");
  // Points reach their plot through the curve table. The filter on the plot type keeps other
  // curves in the same table out of the count and the offsets.
  const std::string points = "FROM xyTable JOIN CurveTable USING (CurveID) JOIN PlotTable USING (PlotID) WHERE "
                             "PlotTypeID = 7";
  EXPECT_EQ(rows("SELECT COUNT(*) " + points), "121");
  const double mw = PureComponent(kWater).getMolecularWeight();
  // The first, the middle and the last of the 121 points.
  for (int i : {0, 60, 120}) {
    // Taken in the order of writing, the row at offset i is point i of the profile.
    const std::string point = " " + points + " ORDER BY xyTable.rowid LIMIT 1 OFFSET " + std::to_string(i);
    EXPECT_DOUBLE_EQ(std::stod(rows("SELECT xValue" + point)), percents[i]) << i;
    // kmol/m3 times kg/kmol gives kg/m3, so water's molecular weight is the whole conversion. The
    // tolerance scales with the value.
    EXPECT_NEAR(std::stod(rows("SELECT yValue" + point)), concentrations[i] * mw, 1e-9 * concentrations[i] * mw) << i;
  }
}

TEST_F(BatchStillOperationTest, TheEngineBuildsBothKinds) {
  EngineEntry entry;
  for (long type : {14L, 17L}) {
    const OperationClassRow* row = findOperationClass(type);
    // Stops before the row is dereferenced if the type is not registered.
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->create, nullptr) << type;
    std::unique_ptr<Operation> op = row->create(kStillOperationOp, "Op", &fixture.unitProcedure);
    // The creator returns the common base type, so the cast is what reveals which kind was built.
    if (type == 14)
      EXPECT_NE(dynamic_cast<BatchConcentrate*>(op.get()), nullptr);
    else
      EXPECT_NE(dynamic_cast<BatchDistillation*>(op.get()), nullptr);
  }
}

}  // namespace
}  // namespace bw
