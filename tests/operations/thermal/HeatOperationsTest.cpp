// The heat-transfer and heat-to-reflux operations on a step database: their parameters, the
// two type numbers of one class, the agitator speed in percent of a maximum, a vessel that
// is no batch unit, moving and scaling, the plots they write, invalid data, and the
// family's registration in the factory.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/thermal/BatchHeatToReflux.h"
#include "operations/thermal/BatchHeatTransfer.h"
#include "operations/vessel/BatchAge.h"
#include "support/ChargeTransferFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/UtilityFixture.h"
#include "support/InvalidDataLine.h"

namespace bw {
namespace {

using test::ChargeTransferFixture;

// Tests that need several operations count up from this number, so each one's groups and result
// rows can be picked out by OperationID.
constexpr long kHeatOperationsOp = 80;
constexpr long kVessel = 1104;  // V-1104, 10 m3
constexpr long kReactor = 101;  // R-101 with agitator AG-101 (102, maximum 120 rpm) and jacket J-101 (103)
// The usual final temperature in K, equal to 80 C, which is the figure the plot in Celsius has to
// reach.
constexpr double kTf = 353.15;

// An agitator without a maximum speed and an in-line exchanger.
const char* const kEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (45, 'Heat Exchanger', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (1121, 2, 1, 'AG-PLAIN', 0), (1131, 45, 1, 'HX-1131', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (1131, 1, 'Surface Area', 'Square m', 2, NULL);
)sql";

// Each test first writes the operation's rows, then puts contents in the vessel, and only then
// makes the operation, because making it reads the rows. Simulating comes next, and writing the
// details after it, so that the SQL checks find the results. Rows added after make() would not
// reach an operation already built.
class HeatOperationsTest : public ::testing::Test {
 protected:
  // The extra equipment goes into the equipment database before any test body runs, so an
  // operation can refer to 1121 or 1131 as soon as it is made.
  HeatOperationsTest() { fixture.runSql(fixture.equipmentPath(), kEquipmentSql); }

  // 50 kmol of Test Liquid 18 at the fixture's ambient, held at time 0.
  static Contents liquid(double kmol = 50.0) { return test::testLiquidContents(kmol); }

  // Group 200006 of a heat-transfer operation: the vessel, its final temperature and time.
  long heatGroup(long op, long vessel, double finalTemperature = kTf, double duration = 600.0) {
    const long group = fixture.addGroup(op, 200006);
    fixture.addId(group, 100094, vessel);
    fixture.addValue(group, 100065, finalTemperature, "K");
    // A duration of zero or less writes no time row at all, which is how a test leaves the heating
    // time to be found by the model.
    if (duration > 0.0) fixture.addValue(group, 100068, duration, "s");
    return group;
  }
  // A utility group of the service as it is supplied.
  void service(long op, long index, long serviceID, double temperature, double pressure, int optionCode = 0) {
    // The index ties the utility to its user: 300041 is the heating of the vessel, while a
    // charge's own index, such as 300001, gives the utility to that charge's exchanger.
    const long group = fixture.addGroup(op, 200011, index);
    fixture.addId(group, 100090, serviceID);
    fixture.addValue(group, 100065, temperature, "K");
    fixture.addValue(group, 100051, pressure, "Pa");
    // Code 0 stands for no option row, so the operation falls back on its own default.
    if (optionCode) fixture.addId(group, 100181, optionCode);
  }
  void steam(long op, int optionCode = 0) { service(op, 300041, test::kSteamID, 423.15, 3e5, optionCode); }
  // The operation read, in the heating mode (the step's row says 0).
  template <class Heating = BatchHeatTransfer>
  std::unique_ptr<Heating> make(long op, long type = 25, long mode = 20) {
    std::unique_ptr<Heating> heating = fixture.make<Heating>(op, "Heat", type, mode);
    // The mode is set after the read, since the value read from the step's row would otherwise
    // stand.
    heating->setModelTypeId(mode);
    return heating;
  }
  // The rows of a results table of one operation, as text.
  std::string rows(const std::string& sql) const { return fixture.resultText(sql); }

  ChargeTransferFixture fixture;
  test::MessageCapture shown;
};

// Both type numbers are run on equal input and compared mostly for exact equality. Any branch on
// the type number that touched the numbers would show up here.
TEST_F(HeatOperationsTest, TypesTwentyFiveAndTwentySixAreOneOperation) {
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Temperature", "K"}, {"Energy", "J"}}};
  struct Run {
    long id;
    long type;
  };
  // The operations outlive the loop because their utilities and profiles are compared after both
  // runs.
  std::vector<std::unique_ptr<BatchHeatTransfer>> ops;
  std::vector<Contents> ends;
  for (const Run& run : {Run{kHeatOperationsOp, 25}, Run{kHeatOperationsOp + 1, 26}}) {
    fixture.addOperation(run.id, run.type, "Heat");
    heatGroup(run.id, kVessel);
    steam(run.id);
    // 180.15 kg at 18.015 kg/kmol is 10 kmol, added to the 50 kmol held.
    fixture.addCharge(run.id, test::kTestLiquidID, 180.15, "kg", 300001);
    // Each run is given the same 50 kmol anew, so the second does not start from the hot contents
    // the first one left.
    BatchEquipmentUnit* vessel = fixture.vessel(kVessel, liquid());
    ops.push_back(make(run.id, run.type));
    ASSERT_EQ(ops.back()->simulate(1), 0) << run.type;
    // The end contents are copied here, inside the loop, because both runs use the same vessel and
    // the second one gives it new end contents.
    ends.push_back(*vessel->getLastContentsAtEnd());
    ASSERT_TRUE(ops.back()->writeOperationDetails()) << run.type;
  }
  EXPECT_EQ(ends[0].getTemperature(), kTf);
  EXPECT_EQ(ends[0].getTemperature(), ends[1].getTemperature());
  EXPECT_EQ(ends[0].getMoles(), ends[1].getMoles());
  EXPECT_EQ(ends[0].getTime(), ends[1].getTime());
  EXPECT_EQ(ops[0]->getEndTime() - ops[0]->getStartTime(), ops[1]->getEndTime() - ops[1]->getStartTime());
  ASSERT_NE(ops[0]->getUsedUtility(), nullptr);
  ASSERT_NE(ops[1]->getUsedUtility(), nullptr);
  EXPECT_EQ(ops[0]->getUsedUtility()->getHeatDuty(), ops[1]->getUsedUtility()->getHeatDuty());
  EXPECT_EQ(ops[0]->getUsedUtility()->getMolarFlowRate(), ops[1]->getUsedUtility()->getMolarFlowRate());
  // Copying into vectors lets the test framework compare the whole profile, length included, and
  // print both sides when they differ.
  const auto values = [](const Array<double>& a) { return std::vector<double>(a.begin(), a.end()); };
  EXPECT_EQ(values(ops[0]->getTemperatureProfile()), values(ops[1]->getTemperatureProfile()));
  // Each filed the same streams, and wrote the same rows.
  ASSERT_EQ(fixture.step.getStreamCount() % 2, 0);
  // Both runs file into the one step, the type 25 run first, so stream i of the first half pairs
  // with stream half + i. With six streams, 0 pairs with 3. An odd count would make the pairing
  // meaningless, hence the assertion before it.
  const int half = fixture.step.getStreamCount() / 2;
  for (int i = 0; i < half; ++i)
    EXPECT_NEAR(fixture.step.getStream(i)->getTotalMoles(), fixture.step.getStream(half + i)->getTotalMoles(), 1e-12);
  // One operation's non-null results are joined into a single text in row order, with 12
  // significant digits, so one string comparison covers names, values and units.
  const auto details = [&](long id) {
    return rows("SELECT group_concat(Result || '=' || printf('%.12g', Value) || ' ' || ifnull(UOM, ''), '; ') FROM "
                "(SELECT * FROM OperationDetails WHERE OperationID = " +
                std::to_string(id) + " AND Value IS NOT NULL ORDER BY OperationDetailID)");
  };
  // Two empty texts would also be equal, so the first must be shown to hold something.
  EXPECT_FALSE(details(kHeatOperationsOp).empty());
  EXPECT_EQ(details(kHeatOperationsOp), details(kHeatOperationsOp + 1));
  const auto xy = [&](long id) {
    return rows("SELECT group_concat(printf('%.12g,%.12g', xValue, yValue), ';') FROM xyTable JOIN CurveTable USING "
                "(CurveID) JOIN PlotTable USING (PlotID) WHERE OperationID = " +
                std::to_string(id));
  };
  EXPECT_EQ(xy(kHeatOperationsOp), xy(kHeatOperationsOp + 1));
}

TEST_F(HeatOperationsTest, AMode20RunWritesTheTemperatureAgainstTimeAlone) {
  test::ScopedDisplayUnits units{{{"Time", "min"}, {"Temperature", "C"}}};
  fixture.addOperation(kHeatOperationsOp, 25, "Heat");
  heatGroup(kHeatOperationsOp, kVessel, kTf, 1200.0);
  steam(kHeatOperationsOp);
  fixture.vessel(kVessel, liquid());
  std::unique_ptr<BatchHeatTransfer> op = make(kHeatOperationsOp);
  ASSERT_EQ(op->simulate(1), 0);
  // The sequence text names the operation and then its model, and the line ends in "done" when the
  // run succeeds.
  EXPECT_NE(fixture.sequenceText().find("Heat with model Heat model...done\r\n"), std::string::npos);
  ASSERT_TRUE(op->writeOperationDetails());
  // The expected text reads: one plot, of type 1, for step 7 and vessel 1104, in min and C,
  // without a z unit. SQLite takes the plain columns beside COUNT(*) from some row of the group,
  // so they are definite only because the count is 1.
  EXPECT_EQ(rows("SELECT COUNT(*) || ' ' || PlotTypeID || ' ' || StepID || ' ' || EquipmentID || ' ' || xUOM || ' ' "
                 "|| yUOM || ' ' || ifnull(zUOM, 'none') FROM PlotTable WHERE OperationID = " +
                 std::to_string(kHeatOperationsOp)),
            "1 1 7 1104 min C none");
  EXPECT_EQ(rows("SELECT COUNT(*) || ' ' || ifnull(CurveName, 'unnamed') FROM CurveTable"), "1 unnamed");
  // The 21 points include both ends of the run, as the smallest and largest times below confirm.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM xyTable"), "21");
  const double start = op->getStartTime();
  EXPECT_NEAR(std::stod(rows("SELECT MIN(xValue) FROM xyTable")), start / 60.0, 1e-9);
  // Times are stored in the display unit: the last point lies 1200 s, that is 20 min, after the
  // start.
  EXPECT_NEAR(std::stod(rows("SELECT MAX(xValue) FROM xyTable")), (start + 1200.0) / 60.0, 1e-9);
  // Temperatures are converted by an offset: 353.15 K becomes 80 C. The lowest point is the
  // ambient temperature the contents started from.
  EXPECT_NEAR(std::stod(rows("SELECT MAX(yValue) FROM xyTable")), kTf - 273.15, 1e-9);
  EXPECT_NEAR(std::stod(rows("SELECT MIN(yValue) FROM xyTable")), test::kFixtureAmbient - 273.15, 1e-9);
}

TEST_F(HeatOperationsTest, PlotTwoCarriesTheHeatingUtilityBesideAChargesOwn) {
  // R-101 through its jacket (mode 33), steam whose flow is worked out; the charge passes an
  // in-line exchanger cooled by brine, whose utility comes first in the model's list.
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Temperature", "K"}, {"VaporUtilityFlowRate", "kg/h"},
                                  {"LiquidUtilityFlowRate", "kg/h"}}};
  fixture.addOperation(kHeatOperationsOp, 25, "Heat");
  // The duration of 0 leaves out the time row, so the run's length has to follow from the heat
  // transfer through the jacket.
  const long group = heatGroup(kHeatOperationsOp, kReactor, kTf, 0.0);
  fixture.addId(group, 100024, 103);
  fixture.addId(group, 100002, 102);
  fixture.addValue(group, 100076, 1000.0, "J/sqm-s-K");
  steam(kHeatOperationsOp, 1);
  // 90.075 kg is 5 kmol. Group 300001 is the charge's index, and the brine below is given the same
  // one.
  const long charge = fixture.addCharge(kHeatOperationsOp, test::kTestLiquidID, 90.075, "kg", 300001);
  fixture.addId(charge, 100023, 1131);
  fixture.addValue(charge, 100046, 283.15, "K");
  // The brine carries the charge's index and not 300041, so it serves the in-line exchanger and
  // must not be taken for the vessel's heating.
  service(kHeatOperationsOp, 300001, test::kBrineID, 263.15, 101325.0);
  fixture.vessel(kReactor, liquid(50.0));
  std::unique_ptr<BatchHeatTransfer> op = make(kHeatOperationsOp, 25, 33);
  ASSERT_EQ(op->simulate(1), 0);
  ASSERT_NE(op->getUsedUtility(), nullptr);
  // This tells the two utilities apart: picking the first in the list would give the brine.
  EXPECT_EQ(op->getUsedUtility()->getMaterialId(), test::kSteamID);
  ASSERT_FALSE(op->getUtilityFlowProfile().isEmpty());
  ASSERT_TRUE(op->writeOperationDetails());
  EXPECT_EQ(rows("SELECT group_concat(PlotTypeID || ':' || yUOM, ' ') FROM PlotTable"), "1:K 2:kg/h");
  // The steam's flow in kg/h of its return stream's material.
  const Stream& back = *op->getUsedUtility()->getReturnStream();
  // The profile is in kmol/s; times kg/kmol gives kg/s, and times 3600 gives kg/h.
  const double first = op->getUtilityFlowProfile()[0] * back.getMolecularWeight() * 3600.0;
  // The earliest point of the plot is matched with element 0 of the profile. The tolerance is
  // relative because the size of the flow is a result of the model.
  EXPECT_NEAR(std::stod(rows("SELECT yValue FROM xyTable JOIN CurveTable USING (CurveID) JOIN PlotTable USING "
                             "(PlotID) WHERE PlotTypeID = 2 ORDER BY xValue LIMIT 1")),
              first, 1e-9 * first);
  // One point per profile element means that the brine added none to this plot.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM xyTable JOIN CurveTable USING (CurveID) JOIN PlotTable USING (PlotID) WHERE "
                 "PlotTypeID = 2"),
            std::to_string(op->getUtilityFlowProfile().getCount()));
}

// The speed is settled when the operation is read, so no case needs a simulation. Half of 120 rpm
// is 60 rpm, or 2 pi rad/s; 30 rev/min is pi rad/s and needs no maximum. A percentage with no
// maximum to refer to leaves the speed at -1e35.
TEST_F(HeatOperationsTest, ASpeedInPercentOfTheMaximumNeedsThatMaximum) {
  struct Case {
    const char* name;
    long agitator;  // 0: none
    double speed;
    const char* unit;
    double expected;  // rad/s
  };
  const Case cases[] = {
      {"half of 120 rpm", 102, 50.0, "% max", 60.0 * 2.0 * std::numbers::pi / 60.0},
      {"any case of the unit", 102, 50.0, "% MAX", 2.0 * std::numbers::pi},
      {"no maximum", 1121, 50.0, "% max", -1e35},
      {"no agitator", 0, 50.0, "% max", -1e35},
      {"a speed of its own", 102, 30.0, "Rev/min", std::numbers::pi},
  };
  long id = kHeatOperationsOp;
  for (const Case& c : cases) {
    // A new id per case keeps one case's agitator and speed rows out of the next.
    ++id;
    fixture.addOperation(id, 25, "Heat");
    const long group = heatGroup(id, kReactor);
    // Without this row the operation has no agitator, which the last check of the loop expects as
    // a null pointer.
    if (c.agitator) fixture.addId(group, 100002, c.agitator);
    fixture.addValue(group, 100003, c.speed, c.unit);
    std::unique_ptr<BatchHeatTransfer> op = make(id);
    // The unset marker is compared exactly, a computed speed within a tolerance.
    if (c.expected == -1e35)
      EXPECT_EQ(op->getAgitatorSpeed(), -1e35) << c.name;
    else
      EXPECT_NEAR(op->getAgitatorSpeed(), c.expected, 1e-9) << c.name;
    EXPECT_EQ(op->getAgitator() != nullptr, c.agitator != 0) << c.name;
  }
}

TEST_F(HeatOperationsTest, AVesselThatIsNoBatchUnitStartsEmpty) {
  // The buffer tank TK-601 takes 100 kg of a charge and heats only that.
  fixture.addOperation(kHeatOperationsOp, 25, "Heat");
  // No contents are handed to the tank here, unlike the other runs, so whatever is heated must
  // come from the charge.
  heatGroup(kHeatOperationsOp, 601);
  steam(kHeatOperationsOp);
  fixture.addCharge(kHeatOperationsOp, test::kTestLiquidID, 100.0, "kg", 300001);
  std::unique_ptr<BatchHeatTransfer> op = make(kHeatOperationsOp);
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->getVessel()->getTag(), "TK-601");
  ASSERT_EQ(op->simulate(1), 0);
  ASSERT_NE(op->getUsedUtility(), nullptr);
  const double kmol = 100.0 / 18.015;
  // The duty is moles times the molar heat capacity of 75300 J/kmol-K times the temperature rise.
  // 100 kg is about 5.551 kmol, or roughly 4.18e5 J for each kelvin; anything already in the tank
  // would raise it.
  EXPECT_NEAR(op->getUsedUtility()->getHeatDuty(), kmol * 75300.0 * (kTf - test::kFixtureAmbient), 1e-6);
  // The utility and the time profile both begin with the operation itself, not at some earlier
  // time of the vessel.
  EXPECT_EQ(op->getUsedUtility()->getStartTime(), op->getStartTime());
  EXPECT_EQ(op->getTimeProfile()[0], op->getStartTime());
}

TEST_F(HeatOperationsTest, MovingKeepsTheProfileAndScalingDoublesOnlyTheCharges) {
  fixture.addOperation(kHeatOperationsOp, 25, "Heat");
  heatGroup(kHeatOperationsOp, kVessel, kTf, 600.0);
  steam(kHeatOperationsOp);
  fixture.addCharge(kHeatOperationsOp, test::kTestLiquidID, 100.0, "kg", 300001);
  fixture.vessel(kVessel, liquid());
  std::unique_ptr<BatchHeatTransfer> op = make(kHeatOperationsOp);
  ASSERT_EQ(op->simulate(1), 0);
  // This must be a copy: a reference would follow the move and compare the profile with itself.
  const Array<double> before = op->getTimeProfile();
  ASSERT_EQ(before.getCount(), 21);
  // The target is the new end time, so the whole profile shifts by 5000 s and its last element
  // lands on the target.
  const double target = op->getEndTime() + 5000.0;
  op->moveToTime(target, 1);
  const Array<double>& after = op->getTimeProfile();
  ASSERT_EQ(after.getCount(), 21);
  EXPECT_EQ(after[20], target);
  for (int i = 1; i < 21; ++i) EXPECT_NEAR(after[i] - after[i - 1], before[i] - before[i - 1], 1e-9) << i;

  const double amount = op->getCharges()[0].getAmount();
  ASSERT_NE(op->getSpecifiedUtility(), nullptr);
  // The flow is noted before scaling and the utility is fetched again afterwards, so no pointer is
  // carried across the call.
  const double steamFlow = op->getSpecifiedUtility()->getMolarFlowRate();
  ASSERT_GT(steamFlow, 0.0);
  // Only the charged amount doubles; final temperature, duration and the specified steam flow stay
  // as they were.
  op->scale(2.0);
  EXPECT_NEAR(op->getCharges()[0].getAmount(), 2.0 * amount, 1e-12 * amount);
  EXPECT_EQ(op->getFinalTemperature(), kTf);
  EXPECT_EQ(op->getDuration(), 600.0);
  ASSERT_NE(op->getSpecifiedUtility(), nullptr);
  EXPECT_EQ(op->getSpecifiedUtility()->getMolarFlowRate(), steamFlow);
}

TEST_F(HeatOperationsTest, WithoutAVesselTheDataAreInvalid) {
  // Type 27 reads its parameters from group 200052, type 25 from 200006, so each gets a group of
  // its own kind that holds a time but no vessel.
  for (long type : {25L, 27L}) {
    const long id = kHeatOperationsOp + type;
    fixture.addOperation(id, type, "Heat");
    // A group without a vessel is as good as none.
    fixture.addValue(fixture.addGroup(id, type == 27 ? 200052 : 200006), 100068, 600.0, "s");
    std::unique_ptr<Operation> op;
    if (type == 25)
      op = make(id);
    else
      op = make<BatchHeatToReflux>(id, 27);
    EXPECT_FALSE(op->isDataValid()) << type;
    // The sequence text grows from run to run, so only what is added beyond this length belongs to
    // the run being checked.
    const std::string before = fixture.sequenceText();
    // Invalid data still give a return code of 0; the evidence is the text written, not the code.
    EXPECT_EQ(op->simulate(1), 0) << type;
    const std::string written = fixture.sequenceText().substr(before.size());
    ASSERT_GE(written.size(), 17u) << type;
    EXPECT_TRUE(test::endsWithInvalidData(written)) << type << written;
    // The run must stop before the model is announced, and it leaves no message on the operation
    // either.
    EXPECT_EQ(written.find("with model"), std::string::npos) << type;
    EXPECT_TRUE(op->getMessageTexts().isEmpty()) << type;
  }
}

TEST_F(HeatOperationsTest, HeatToRefluxReadsItsCondenserAndWritesItsTemperaturePlot) {
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Temperature", "K"}}};
  fixture.addOperation(kHeatOperationsOp, 27, "Reflux");
  const long group = fixture.addGroup(kHeatOperationsOp, 200052);
  fixture.addId(group, 100094, kVessel);
  fixture.addValue(group, 100068, 1800.0, "s");
  // The ageing time is given in hours and read in seconds: 1 h becomes 3600 s. With 1800 s of
  // heating the run lasts 5400 s.
  fixture.addValue(group, 100135, 1.0, "h");
  const long condenser = fixture.addGroup(kHeatOperationsOp, 200031);
  fixture.addId(condenser, 100012, 1131);
  // The condenser's temperature is the value that getSpecificValue1 returns.
  fixture.addValue(condenser, 100046, 320.0, "K");
  steam(kHeatOperationsOp);
  fixture.vessel(kVessel, test::makeContents({{LIQUID1, test::kWaterID, 10.0}}, 298.15));
  auto op = make<BatchHeatToReflux>(kHeatOperationsOp, 27);
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getHeatingTime(), 1800.0);
  EXPECT_EQ(op->getAgeTime(), 3600.0);
  ASSERT_NE(op->getCondenser(), nullptr);
  EXPECT_EQ(op->getCondenser()->getTag(), "HX-1131");
  EXPECT_EQ(op->getSpecificValue1(), 320.0);
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 5400.0, 1e-9);
  ASSERT_EQ(op->getTemperatureProfile().getCount(), 26);
  ASSERT_TRUE(op->writeOperationDetails());
  EXPECT_EQ(rows("SELECT group_concat(PlotTypeID) FROM PlotTable"), "1");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM xyTable"), "26");

  // Without a condenser group the specific value is 0; with one that gives no temperature, 1e35.
  fixture.addOperation(kHeatOperationsOp + 1, 27, "Reflux");
  fixture.addId(fixture.addGroup(kHeatOperationsOp + 1, 200052), 100094, kVessel);
  // The operation is made before its condenser group exists and made again after, since each make
  // reads the rows as they are then. The order of these lines is what separates the 0 from the
  // 1e35.
  EXPECT_EQ(make<BatchHeatToReflux>(kHeatOperationsOp + 1, 27)->getSpecificValue1(), 0.0);
  fixture.addId(fixture.addGroup(kHeatOperationsOp + 1, 200031), 100012, 1131);
  EXPECT_EQ(make<BatchHeatToReflux>(kHeatOperationsOp + 1, 27)->getSpecificValue1(), 1e35);
}

TEST_F(HeatOperationsTest, TheEngineBuildsTheFamiliesTypes) {
  // The entry stays alive for the whole loop, while the operation classes are looked up and used.
  EngineEntry entry;
  for (long type : {1L, 25L, 26L, 27L}) {
    const OperationClassRow* row = findOperationClass(type);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->create, nullptr) << type;
    // No rows were added for this operation, so what is tested is which class gets built. The
    // function returns the base type, and the casts below show that 25 and 26 share one class.
    std::unique_ptr<Operation> op = row->create(kHeatOperationsOp, "Op", &fixture.unitProcedure);
    ASSERT_NE(op, nullptr) << type;
    if (type == 1)
      EXPECT_NE(dynamic_cast<BatchAge*>(op.get()), nullptr);
    else if (type == 27)
      EXPECT_NE(dynamic_cast<BatchHeatToReflux*>(op.get()), nullptr);
    else
      EXPECT_NE(dynamic_cast<BatchHeatTransfer*>(op.get()), nullptr) << type;
  }
}

}  // namespace
}  // namespace bw
