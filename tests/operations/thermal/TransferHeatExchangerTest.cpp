// The transfer through a heat exchanger: the share and time rules with their defaults, the
// exchanger's duty and outlet temperature, the two streams with their texts, and the
// operation's parameters.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Stream.h"
#include "operations/thermal/BatchTransferHeatExchanger.h"
#include "operations/thermal/BatchTransferHeatExchangerModel.h"
#include "support/CleaningFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatSubModelFixture.h"
#include "support/HostDoubles.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

using test::CleaningFixture;

constexpr long kTransferHeatExchangerOp = 79;
constexpr double kStart = 100.0;  // s

class TransferHeatExchangerTest : public ::testing::Test {
 protected:
  TransferHeatExchangerTest() {
    source = fixture.vessel(test::kCleanedVesselId);
    destination = fixture.vessel(test::kReceiverIds[0]);
    exchanger = fixture.vessel(test::kExchangerId);
    // The gas stays as it is: no vent obscures what the model moves.
    source->disableDefaultPressure();
    destination->disableDefaultPressure();
  }
  // `kmol` of the test medium at t (K) in R-1 under 0.1 kmol of nitrogen; 0 kmol: the gas alone.
  Contents sourceContents(double kmol) const {
    // 298.15 K is where the duty test's 50 K rise to 348.15 K starts. With 0 kmol this still gives
    // a source that holds gas, which is what the empty-source test needs.
    return CleaningFixture::mediumUnderNitrogen(kmol, source, kStart, 298.15);
  }
  // Starts with nothing in it, so what the destination holds after a run is what the model moved.
  // The time matches the source's, which lets the tests expect kStart plus the duration at the
  // end.
  Contents emptyDestination() const {
    Contents contents;
    contents.setEquipmentUnit(destination);
    contents.setTime(kStart);
    return contents;
  }
  // Index 1 is the source after the transfer and index 3 the destination after it; a run leaves
  // four states in all. The index is not checked here, so call this after a successful run.
  static const Contents& state(const Model& model, int i) { return (*model.getContentsStates())[i]; }

  // Members are built from top to bottom and destroyed in reverse, so the fixture exists before
  // the constructor body asks it for the three vessels and outlasts the message capture.
  CleaningFixture fixture;
  test::MessageCapture shown;
  BatchEquipmentUnit* source = nullptr;
  BatchEquipmentUnit* destination = nullptr;
  BatchEquipmentUnit* exchanger = nullptr;
};

TEST_F(TransferHeatExchangerTest, TheShareAndTheTimeFollowTheirRules) {
  // The two defaults are read from the fixture instead of written as numbers, so the last case
  // below follows them if they are changed.
  const double percentDefault = CleaningFixture::defaultValue(59);
  const double flowDefault = CleaningFixture::defaultValue(36);
  struct Case {
    const char* name;
    double percent, amount, flow, time;
    double moved;     // kmol
    double duration;  // s
    long message;     // 0: none
    bool flowRow;
  };
  // A 0.0 input means not given. 50 percent of 10 kmol is 5 kmol; 2 kmol at 0.01 kmol/s takes 200
  // s, but a given 50 s wins over that flow; 12 kmol is cut to the 10 kmol present, with a
  // message. With nothing given, the default percentage sets the kmol, which are divided by 55 and
  // then by the default flow to give the seconds.
  const Case cases[] = {
      {"50 percent in 600 s", 50.0, 0.0, 0.0, 600.0, 5.0, 600.0, 0, false},
      {"2 kmol at 0.01 kmol/s", 0.0, 2.0, 0.01, 0.0, 2.0, 200.0, 0, false},
      {"a time overrides the flow", 0.0, 2.0, 0.01, 50.0, 2.0, 50.0, 0, false},
      {"too much", 0.0, 12.0, 0.0, 600.0, 10.0, 600.0, 10000314, false},
      {"neither share nor time", 0.0, 0.0, 0.0, 0.0, 10.0 * percentDefault / 100.0,
       10.0 * percentDefault / 100.0 / 55.0 / flowDefault, 0, true},
  };
  for (const Case& c : cases) {
    // Both contents are declared before the model because it is handed their addresses; they have
    // to outlive it.
    const Contents s = sourceContents(10.0);
    const Contents t = emptyDestination();
    BatchTransferHeatExchangerModel model(&s, &t);
    model.setPercent(c.percent);
    model.setAmount(c.amount);
    model.setFlowRate(c.flow);
    model.setDuration(c.time);
    model.setHeatExchangerUnit(exchanger);
    ASSERT_EQ(model.run(), 0) << c.name;
    // The count is asserted before the two streams are indexed. Stream 0 leads from the source to
    // the exchanger and stream 1 from there to the destination, each carrying the same kmol.
    ASSERT_EQ(model.getStreams()->getCount(), 2) << c.name;
    const Stream& in = (*model.getStreams())[0];
    const Stream& out = (*model.getStreams())[1];
    EXPECT_EQ(in.getDescription(), "Transfer stream from R-1 to E-1.") << c.name;
    EXPECT_EQ(out.getDescription(), "Transfer stream from E-1 to R-2.") << c.name;
    EXPECT_NEAR(in.getTotalMoles(), c.moved, 1e-9) << c.name;
    EXPECT_NEAR(out.getTotalMoles(), c.moved, 1e-9) << c.name;
    EXPECT_NEAR(model.getDuration(), c.duration, 1e-6) << c.name;
    EXPECT_NEAR(out.getEndTime(), kStart + c.duration, 1e-6) << c.name;
    // The vapour stays in the source.
    EXPECT_NEAR(state(model, 1).getPhaseMoles(VAPOR), 0.1, 1e-9) << c.name;
    EXPECT_NEAR(state(model, 1).getNonVaporMoles(), 10.0 - c.moved, 1e-9) << c.name;
    EXPECT_NEAR(state(model, 3).getNonVaporMoles(), c.moved, 1e-9) << c.name;
    const std::vector<long> codes = test::messageCodes(model);
    // c.message serves as a yes or no here; the code looked for is written out, so a case
    // expecting another message would need this line changed as well.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 10000314L), c.message ? 1 : 0) << c.name;
    EXPECT_EQ(test::findResultRow(model, "Volumetric Transfer Rate") >= 0, c.flowRow) << c.name;
    // Without an outlet temperature the exchanger does nothing.
    EXPECT_EQ(model.getHeatDuty(), 0.0) << c.name;
    test::expectMaterialBalance(model);
  }
}

TEST_F(TransferHeatExchangerTest, TheExchangerBringsTheStreamToItsOutletTemperature) {
  // The utilities have to be filled in before the run: heating needs one to be chosen, and the
  // test expects exactly one afterwards.
  fixture.fillAvailableUtilities();
  const Contents s = sourceContents(5.0);
  const Contents t = emptyDestination();
  BatchTransferHeatExchangerModel model(&s, &t);
  model.setPercent(100.0);
  model.setDuration(600.0);
  model.setOutletTemperature(348.15);
  model.setHeatExchangerUnit(exchanger);
  // Product flag 1 is expected to make the outlet stream's type "Product". With -999999999 in the
  // call below, the stream should come out with category 0, while the label "Warm" is kept as
  // given.
  model.setProductFlag(1);
  model.setOutletStreamData(-999999999, "Warm", "C-1");
  ASSERT_EQ(model.run(), 0);
  // 5 kmol x 75300 J/(kmol K) x 50 K.
  EXPECT_NEAR(model.getHeatDuty(), 18.825e6, 1e-6 * 18.825e6);
  const Stream& out = (*model.getStreams())[1];
  EXPECT_NEAR(out.getTemperature(), 348.15, 1e-9);
  EXPECT_EQ(out.getStreamType(), "Product");
  EXPECT_EQ(out.getUserLabel(), "Warm");
  EXPECT_EQ(out.getStreamCategoryID(), 0);
  EXPECT_NEAR(state(model, 3).getTemperature(), 348.15, 1e-6);
  ASSERT_EQ(model.getUtilities()->getCount(), 1);
  test::expectMaterialBalance(model);
}

// The source holds gas but nothing to transfer. The run still succeeds: it reports one message,
// makes no streams, and yet returns all four states, with the destination's clock moved on by the
// default minimum time.
TEST_F(TransferHeatExchangerTest, AnEmptySourceMovesNothingOverTheMinimumTime) {
  const Contents s = sourceContents(0.0);
  const Contents t = emptyDestination();
  BatchTransferHeatExchangerModel model(&s, &t);
  model.setHeatExchangerUnit(exchanger);
  ASSERT_EQ(model.run(), 0);
  EXPECT_EQ(test::messageCodes(model), std::vector<long>{10000145});
  const double minimum = CleaningFixture::defaultValue(112);
  // Compared exactly, since the default should be taken over unchanged and not calculated.
  EXPECT_EQ(model.getDuration(), minimum);
  EXPECT_GE(test::findResultRow(model, "Minimum Transfer Time"), 0);
  EXPECT_TRUE(model.getStreams()->isEmpty());
  ASSERT_EQ(model.getContentsStates()->getCount(), 4);
  EXPECT_NEAR(state(model, 3).getTime(), kStart + minimum, 1e-9);
  EXPECT_EQ(state(model, 3).getMoles(), 0.0);
  test::expectMaterialBalance(model);
}

// Goes through the database rows instead of the model's setters. The rows and the source's
// contents must be in place before the operation is made, as it reads them then.
TEST_F(TransferHeatExchangerTest, TheOperationReadsItsGroupsAndScalesItsAmount) {
  fixture.vessel(test::kCleanedVesselId, sourceContents(10.0));
  fixture.addOperation(kTransferHeatExchangerOp, 9, "Transfer HX");
  const long group = fixture.addGroup(kTransferHeatExchangerOp, 200049);
  fixture.addId(group, 100019, test::kCleanedVesselId);
  fixture.addId(group, 100069, test::kReceiverIds[0]);
  fixture.addId(group, 100023, test::kExchangerId);
  fixture.addText(group, 100114, "CoCurrent");
  fixture.addValue(group, 100065, 348.15, "K");
  const long transfer = fixture.addGroup(kTransferHeatExchangerOp, 200009);
  // 50 percent of the 10 kmol in the source gives the 5 kmol expected on each side, and 10 min
  // gives the 600 s between start and end.
  fixture.addValue(transfer, 100004, 50.0, "Percent");
  fixture.addValue(transfer, 100068, 10.0, "min");
  fixture.fillAvailableUtilities();
  std::unique_ptr<BatchTransferHeatExchanger> op = fixture.make<BatchTransferHeatExchanger>(kTransferHeatExchangerOp, "Transfer HX", 9);
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getHeatExchanger(), exchanger);
  EXPECT_EQ(op->getFlowArrangement(), "CoCurrent");
  ASSERT_NE(op->getTransferSpec(), nullptr);
  op->scale(2.0);  // a percentage stays
  // getAmount holds the percentage itself here. Had scaling doubled it to 100, the whole source
  // would have been moved and the 5 kmol below would fail.
  EXPECT_DOUBLE_EQ(op->getTransferSpec()->getAmount(), 50.0);
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_NEAR(source->getLastContentsAtEnd()->getNonVaporMoles(), 5.0, 1e-9);
  const Contents* received = destination->getLastContentsAtEnd();
  ASSERT_NE(received, nullptr);
  EXPECT_NEAR(received->getNonVaporMoles(), 5.0, 1e-9);
  EXPECT_NEAR(received->getTemperature(), 348.15, 1e-6);
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 600.0, 1e-9);
}

TEST_F(TransferHeatExchangerTest, WithoutASourceOrADestinationTheDataAreInvalid) {
  fixture.addOperation(kTransferHeatExchangerOp, 9, "Transfer HX");
  // The source is the one field written, so the destination is what the operation lacks.
  fixture.addId(fixture.addGroup(kTransferHeatExchangerOp, 200049), 100019, test::kCleanedVesselId);
  std::unique_ptr<BatchTransferHeatExchanger> op = fixture.make<BatchTransferHeatExchanger>(kTransferHeatExchangerOp, "Transfer HX", 9);
  EXPECT_FALSE(op->isDataValid());
  // Invalid data still return 0. A caller can't tell from the return value that nothing was
  // simulated; the sequence text says so.
  EXPECT_EQ(op->simulate(1), 0);
  EXPECT_NE(fixture.sequenceText().find("...invalid data\r\n"), std::string::npos);
}

}  // namespace
}  // namespace bw
