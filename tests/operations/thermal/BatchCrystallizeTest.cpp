// The crystallize operation on a step database: which final temperature it hands over, the
// utility a second batch starts with, the plots of its profiles, scaling, and its place in
// the factory.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "operations/thermal/BatchCrystallize.h"
#include "support/ChargeTransferFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

// The first step id in this file. Further steps count up from it (91 to 95 in the temperature
// cases, 91 for the invalid step), so their database rows never mix.
constexpr long kCrystallizeOp = 90;
constexpr long kVessel = 1104;  // V-1104, 10 m3

// The helpers only write rows or vessel contents. A test has to call them before make(), which
// builds the operation from those rows, and the vessel has to be filled before simulate().
class BatchCrystallizeTest : public ::testing::Test {
 protected:
  // Group 200033: the vessel and the time.
  long vesselGroup(double duration = 1800.0) {
    const long group = fixture.addGroup(kCrystallizeOp, 200033);
    fixture.addId(group, 100094, kVessel);
    // A duration of 0 leaves out the time row altogether. The rate-controlled test needs that,
    // because its cooling rate sets the time.
    if (duration > 0.0) fixture.addValue(group, 100068, duration, "s");
    return group;
  }
  void coolingWater() {
    const long group = fixture.addGroup(kCrystallizeOp, 200011, 300014);
    fixture.addId(group, 100090, test::kCoolingWaterID);
    fixture.addValue(group, 100065, 303.15, "K");
    fixture.addValue(group, 100051, 101325.0, "Pa");
  }
  // 50 kmol of Test Liquid 18 at 350 K in the vessel.
  void fill() {
    fixture.vessel(kVessel, test::makeContents({{LIQUID1, test::kTestLiquidID, 50.0}}, 350.0));
  }
  // The operation read, on the road of the model type (the step's row says 0).
  std::unique_ptr<BatchCrystallize> make(long modelType) {
    std::unique_ptr<BatchCrystallize> op = fixture.make<BatchCrystallize>(kCrystallizeOp, "Crystallize", 15, modelType);
    op->setModelTypeId(modelType);
    return op;
  }
  std::string rows(const std::string& sql) const { return fixture.resultText(sql); }

  test::ChargeTransferFixture fixture;
  test::MessageCapture shown;
  // The plots are written in these display units, which is why the plot query below expects K and
  // kg/h.
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Temperature", "K"}, {"LiquidUtilityFlowRate", "kg/h"}}};
};

TEST_F(BatchCrystallizeTest, OneFinalTemperatureFieldIsHandedOverOnlyWhenTheOtherHoldsNothing) {
  struct Case {
    const char* name;
    // For example, -1 in the second field writes a row holding 1e35, while 0 passes both
    // conditions below and writes nothing. The two kinds of absence must give the same result.
    double field100070, field100066;  // 0: no row; -1: a row without a value
    double expected;
  };
  const Case cases[] = {
      {"first", 300.0, -1.0, 300.0},
      {"first, second without a row", 300.0, 0.0, 300.0},
      {"second", -1.0, 310.0, 310.0},
      {"both real", 300.0, 310.0, 0.0},
      {"neither", -1.0, -1.0, 0.0},
  };
  long op = kCrystallizeOp;
  // The id is raised before its first use, so the cases run on steps 91 to 95 and no case sees the
  // temperature rows of another.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++op;
    fixture.addOperation(op, 15, "Crystallize");
    // Only the temperature group is written. The final temperature is therefore still handed over
    // although the data as a whole count as invalid for want of a vessel.
    const long group = fixture.addGroup(op, 200010);
    for (auto [field, value] : {std::pair{100070L, c.field100070}, std::pair{100066L, c.field100066}}) {
      if (value > 0.0) fixture.addValue(group, field, value, "K");
      if (value < 0.0) fixture.addValue(group, field, 1e35);
    }
    auto crystallize = fixture.make<BatchCrystallize>(op, "Crystallize", 15, 11);
    EXPECT_EQ(crystallize->getFinalTemperature(), c.expected);
    EXPECT_FALSE(crystallize->isDataValid()) << "no vessel group";
  }
}

TEST_F(BatchCrystallizeTest, ARateControlledRunPlotsItsProfilesAndHandsItsCoolantToTheNextBatch) {
  fixture.addOperation(kCrystallizeOp, 15, "Crystallize");
  const long group = vesselGroup(0.0);
  fixture.addValue(group, 100074, 500.0, "J/sqm-s-K");
  const long temperatures = fixture.addGroup(kCrystallizeOp, 200010);
  fixture.addValue(temperatures, 100070, 320.0, "K");
  // From the 350 K of fill() down to 320 K this rate takes 30 / 0.01 = 3000 s, leaving aside what
  // the charge does to the temperature.
  fixture.addValue(temperatures, 100067, 0.6, "C/min");  // 0.01 K/s
  fixture.addCharge(kCrystallizeOp, test::kTestLiquidID, 180.15, "kg", 300001);
  fill();
  std::unique_ptr<BatchCrystallize> op = make(65);
  EXPECT_EQ(op->getUtility(), nullptr);
  // coolingWater() is not called in this test, so the step names no utility and the coolant can
  // only come from the services filled in here. The null check above must come before simulate().
  fixture.fillAvailableUtilities();
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_NE(fixture.sequenceText().find("Crystallize with model Crystallize model...done\r\n"), std::string::npos)
      << fixture.sequenceText();
  ASSERT_NE(op->getUtility(), nullptr) << "the coolant the search found";
  EXPECT_EQ(op->getUtility()->getMaterialId(), test::kCoolingWaterID);
  EXPECT_EQ(op->getTemperatureProfile().getCount(), 11);
  ASSERT_TRUE(op->writeOperationDetails());
  EXPECT_EQ(rows("SELECT group_concat(PlotTypeID || ':' || yUOM, ' ') FROM (SELECT * FROM PlotTable ORDER BY PlotID)"),
            "1:K 2:kg/h 6:K");
  // Three plots with the 11 points of the temperature profile each make 33 rows.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM xyTable"), "33");
  // Details without a value are left out by the first condition. An infinity exceeds 1e300 and
  // would be counted.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM OperationDetails WHERE Value IS NOT NULL AND (Value <> Value OR ABS(Value) > "
                 "1e300)"),
            "0");

  // The second batch names the first one's coolant: no search.
  fill();
  // The same operation object runs again, so the utility kept from batch 1 is still set. A new
  // object would have to search again and could not show this.
  ASSERT_EQ(op->simulate(2), 0);
  const Array<long> codes = op->getMessageIDs();
  // The operation keeps the messages of both batches: the first's search alone.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 10000237L), 1);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 10000235L), 0);
  ASSERT_NE(op->getUtility(), nullptr);
  EXPECT_EQ(op->getUtility()->getMaterialId(), test::kCoolingWaterID);

  // Scaling multiplies the charges and nothing else.
  const double amount = op->getCharges()[0].getAmount();
  // The amount is read before this call, since scaling changes the charge in place and the old
  // value would be lost.
  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getCharges()[0].getAmount(), 2.0 * amount);
  EXPECT_EQ(op->getFinalTemperature(), 320.0);
}

// Model type 11 runs here with its cooling water given in the step, so no services are filled in.
// The run must succeed and write its details, yet leave the plot table empty.
TEST_F(BatchCrystallizeTest, AShortCutRunWritesNoPlotAndAVesselOfNoUseIsInvalidData) {
  fixture.addOperation(kCrystallizeOp, 15, "Crystallize");
  vesselGroup();
  coolingWater();
  fill();
  std::unique_ptr<BatchCrystallize> op = make(11);
  ASSERT_EQ(op->simulate(1), 0);
  ASSERT_TRUE(op->writeOperationDetails());
  EXPECT_EQ(rows("SELECT COUNT(*) FROM PlotTable"), "0");

  fixture.addOperation(kCrystallizeOp + 1, 15, "Crystallize");
  auto invalid = fixture.make<BatchCrystallize>(kCrystallizeOp + 1, "Crystallize", 15, 11);
  EXPECT_FALSE(invalid->isDataValid());
  // Invalid data do not make simulate() fail: it still returns 0, and the sequence text is the
  // only place checked here where the refusal shows.
  ASSERT_EQ(invalid->simulate(1), 0);
  EXPECT_NE(fixture.sequenceText().find("...invalid data"), std::string::npos);
}

TEST(CrystallizeFactoryTest, TypeFifteenIsTheCrystallizeOperation) {
  EngineEntry entry;
  // The row is looked up by the same type number, 15, that the tests above give their steps. Both
  // pointers are asserted first because the next call goes through them.
  const OperationClassRow* row = findOperationClass(15);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->create, nullptr);
  std::unique_ptr<Operation> op = row->create(7, "Crystallize", nullptr);
  EXPECT_NE(dynamic_cast<BatchCrystallize*>(op.get()), nullptr);
}

}  // namespace
}  // namespace bw
