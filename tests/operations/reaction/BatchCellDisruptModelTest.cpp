// The cell-disruption model on its own: the cells released into the liquid, the device's
// temperature rise, the passes and their streams, the exchanger and the source without liquid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/reaction/BatchCellDisruptModel.h"
#include "support/CellDisruptFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatSubModelFixture.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

using test::CellDisruptFixture;
using test::hasMessageCode;
using test::kTestLiquidID;
using test::kTestMediumID;

constexpr long kCellDisruptModelSource = 101;  // R-101
constexpr double kT0 = 293.15;
constexpr double kCp = test::kTestMediumHeatCapacity;
constexpr double kRho = 55.0;  // kmol/m3 of the test medium

template <class T>
Array<T> listOf(std::initializer_list<T> values) {
  Array<T> list;
  for (const T& value : values) list.add(value);
  return list;
}

class BatchCellDisruptModelTest : public ::testing::Test {
 protected:
  // The broth in R-101, the device and the destination R-2; nothing else given.
  void supply(BatchCellDisruptModel& m, const Contents& broth, const std::string& device) {
    m.setSourceContents(*fixture.vessel(kCellDisruptModelSource, broth)->getLastContentsAtEnd());
    m.setDisruptionUnit(fixture.addFacilityUnit(device == "Bead-Mill" ? test::kBeadMillId : test::kHomogenizerId));
    m.setDeviceType(device);
    transfer.setFirstContents(*fixture.vessel(test::kReceiverIds[0])->getLastContentsAtEnd());
    m.setTransferSpec(&transfer);
  }
  // With 2 passes of 600 s and the final temperature at the source's.
  void prepare(BatchCellDisruptModel& m, const Contents& broth, const std::string& device = "Homogenizer") {
    supply(m, broth, device);
    m.setNumberOfPasses(2);
    m.setTimePerPass(600.0);
    m.setFinalTemperature(kT0);
  }
  static const Stream& streamAt(const Model& m, int i) { return (*m.getStreams())[i]; }
  // The feed and the transfer lead; all that follows is the vessels' venting, run's last step.
  static void expectFeedTransferThenVents(const Model& m) {
    const Array<Stream>& streams = *m.getStreams();
    ASSERT_GE(streams.getCount(), 2);
    EXPECT_EQ(streams[0].getDescription().rfind("Transfer stream from R-101 to ", 0), 0u);
    EXPECT_EQ(streams[1].getToUnit(), (*m.getContentsStates())[3].getEquipmentUnit());
    for (int i = 2; i < streams.getCount(); ++i)
      EXPECT_EQ(streams[i].getDescription().rfind("Vent stream", 0), 0u) << streams[i].getDescription();
  }

  CellDisruptFixture fixture;
  TransferSpec transfer;
  test::MessageCapture shown;
};

TEST_F(BatchCellDisruptModelTest, TheCellPhasesAreReleasedByTheirLastPercentage) {
  struct Case {
    const char* name;
    Array<std::string> names;
    Array<double> percents;
    double released;  // kmol of the 2 in CELL1 and 3 in CELL2
  };
  const Case cases[] = {
      {"no entries: all of both", {}, {}, 5.0},
      {"the later CELL1 entry wins", listOf<std::string>({"CELL1", "cell1"}), listOf({30.0, 60.0}), 1.2 + 3.0},
      {"an empty name acts on no phase", listOf<std::string>({"CELL1", "", "CELL1"}), listOf({30.0, 10.0, 60.0}),
       1.2 + 3.0},
      {"CELL2 in any case; other names are CELL1", listOf<std::string>({"cell2", "broth"}), listOf({50.0, 25.0}),
       0.5 + 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchCellDisruptModel m;
    prepare(m, CellDisruptFixture::brothContents(10.0, 2.0, 3.0, kT0), "Bead-Mill");
    m.setCellTypes(c.names, c.percents);
    ASSERT_EQ(m.run(), 0);
    ASSERT_NO_FATAL_FAILURE(expectFeedTransferThenVents(m));
    EXPECT_NEAR(streamAt(m, 1).getComponentMoles(PureComponent(kTestLiquidID)), 5.0, 1e-9);
    const Contents& destination = (*m.getContentsStates())[3];
    EXPECT_NEAR(destination.getComponentMolesInPhase(LIQUID1, PureComponent(kTestLiquidID)), c.released, 1e-9);
    EXPECT_NEAR(destination.getNonVaporMoles(), 15.0, 1e-9);
    EXPECT_NEAR((*m.getContentsStates())[1].getNonVaporMoles(), 0.0, 1e-12);
    test::expectMaterialBalance(m);
  }
}

TEST_F(BatchCellDisruptModelTest, TheHomogenizerHeatsTheBrothByItsPressureDrop) {
  const double rise = 50e6 / (kRho * kCp);
  ASSERT_NEAR(rise, 12.07, 0.01);
  test::ScopedDisplayUnits units{{{"Temperature", "F"}}};
  BatchCellDisruptModel m;
  // 55 kmol: one cubic metre of the test medium.
  prepare(m, CellDisruptFixture::brothContents(55.0, 0.0, 0.0, kT0));
  m.setHomogenizingPressure(50e6);
  m.setUtility(Utility(test::kBrineID));
  ASSERT_EQ(m.run(), 0);
  EXPECT_NEAR(m.getTemperatureRise(), rise, 1e-6);
  EXPECT_TRUE(hasMessageCode(m, 10000360));
  const auto row = test::lastRow(m, "Temperature rise due to disruption");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->basis, "Calculated:");
  EXPECT_EQ(row->unit, "F");
  EXPECT_NEAR(row->value, 21.73, 0.01);
  EXPECT_NEAR(m.getHeatDuty(), -50e6, 1e-6 * 50e6);
  ASSERT_TRUE(test::lastRow(m, "Heat duty due to disruption"));
  // The exchanger takes the broth from T0 + rise back to T0 at the transfer's flow / N over
  // both passes (0 to 1200 s): 55 kmol, so the whole 50 MJ.
  ASSERT_EQ(m.getUtilities()->getCount(), 1);
  const Utility& cooling = (*m.getUtilities())[0];
  EXPECT_NEAR(std::fabs(cooling.getHeatDuty()), 50e6, 1e-6 * 50e6);
  EXPECT_DOUBLE_EQ(cooling.getStartTime(), 0.0);
  EXPECT_DOUBLE_EQ(cooling.getEndTime(), 1200.0);
  ASSERT_NO_FATAL_FAILURE(expectFeedTransferThenVents(m));
  EXPECT_FALSE(hasMessageCode(m, 10000367));
  EXPECT_DOUBLE_EQ(streamAt(m, 1).getTemperature(), kT0);
  test::expectMaterialBalance(m);

  // No pressure, or a bead mill: no rise, from the default.
  for (const char* device : {"Homogenizer", "Bead-Mill"}) {
    SCOPED_TRACE(device);
    BatchCellDisruptModel none;
    prepare(none, CellDisruptFixture::brothContents(55.0, 0.0, 0.0, kT0), device);
    if (std::string(device) == "Bead-Mill") none.setHomogenizingPressure(50e6);
    none.run();
    EXPECT_TRUE(hasMessageCode(none, 10000361));
    EXPECT_EQ(none.getTemperatureRise(), 0.0);
    const auto defaulted = test::lastRow(none, "Temperature rise due to disruption");
    ASSERT_TRUE(defaulted);
    EXPECT_EQ(defaulted->basis, "Default:");
    EXPECT_EQ(defaulted->value, 0.0);
    // No change at all: no duty, no exchanger.
    EXPECT_EQ(none.getHeatDuty(), 0.0);
    EXPECT_TRUE(hasMessageCode(none, 10000366));
    EXPECT_TRUE(hasMessageCode(none, 10000367));
    EXPECT_TRUE(none.getUtilities()->isEmpty());
  }
}

TEST_F(BatchCellDisruptModelTest, APressureDropNoTemperatureHoldsIsAnError) {
  // 1e12 Pa through one cubic metre would take 55 kmol beyond 100000 K.
  BatchCellDisruptModel m;
  prepare(m, CellDisruptFixture::brothContents(55.0, 0.0, 0.0, kT0));
  m.setHomogenizingPressure(1e12);
  ASSERT_EQ(m.run(), 0);
  const std::vector<long> codes = test::messageCodes(m);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 10000945L), 1);
  EXPECT_EQ(m.getTemperatureRise(), 0.0);
  test::expectMaterialBalance(m);
}

TEST_F(BatchCellDisruptModelTest, TheRiseIsReadAsADifferenceOfItsScale) {
  struct Case {
    double stored;  // K, as the store delivers it
    const char* unit;
    double rise;    // K; 1e35 not given
  };
  const Case cases[] = {
      {260.928, "F", 10.0 / 1.8}, {283.15, "C", 10.0}, {5.5556, "R", 5.5556}, {7.0, "K", 7.0},
      {7.0, "kelvin", 1e35},     {283.15, "c", 1e35}, {-1.0, "K", 1e35},     {1e35, "C", 1e35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    BatchCellDisruptModel m;
    m.setTemperatureRise(c.stored, c.unit);
    EXPECT_NEAR(m.getTemperatureRise(), c.rise, c.rise == 1e35 ? 0.0 : 1e-3);
  }
}

TEST_F(BatchCellDisruptModelTest, ThePassesSetTheDurationAndTheStreams) {
  // No N, no time and no flow: the defaults (2 passes, 30 min).
  {
    BatchCellDisruptModel m;
    supply(m, CellDisruptFixture::brothContents(10.0, 1.0, 0.0, kT0), "Bead-Mill");
    m.run();
    EXPECT_TRUE(hasMessageCode(m, 10000364));
    EXPECT_TRUE(hasMessageCode(m, 10000365));
    EXPECT_TRUE(hasMessageCode(m, 10000362));
    EXPECT_EQ(m.getNumberOfPasses(), 2.0);
    EXPECT_DOUBLE_EQ(m.getTimePerPass(), 1800.0);
    EXPECT_DOUBLE_EQ(m.getDuration(), 3600.0);
    EXPECT_DOUBLE_EQ(m.getFinalTemperature(), kT0);
    test::expectMaterialBalance(m);
  }
  // A default number of passes is taken as a whole number: 2.6 gives 3.
  {
    fixture.runSql(fixture.projectPath(), test::defaultsSql({{136, 2.6, ""}}));
    test::FreshDefaults reload;
    BatchCellDisruptModel unset;
    supply(unset, CellDisruptFixture::brothContents(10.0, 1.0, 0.0, kT0), "Bead-Mill");
    unset.setTimePerPass(600.0);
    unset.run();
    EXPECT_TRUE(hasMessageCode(unset, 10000364));
    EXPECT_EQ(unset.getNumberOfPasses(), 3.0);
    EXPECT_DOUBLE_EQ(unset.getDuration(), 1800.0);
  }
  // Three passes of the given 600 s, which win over a flow, from 100 s: the feed covers the
  // first pass, the transfer the last.
  {
    BatchCellDisruptModel m;
    const Contents broth = CellDisruptFixture::brothContents(10.0, 2.0, 0.0, kT0);
    prepare(m, broth, "Bead-Mill");
    Contents late = *fixture.vessel(kCellDisruptModelSource, broth)->getLastContentsAtEnd();
    late.setTime(100.0);
    m.setSourceContents(late);
    m.setNumberOfPasses(3);
    m.setFlowRate(0.01);
    m.run();
    EXPECT_DOUBLE_EQ(m.getTimePerPass(), 600.0);
    EXPECT_DOUBLE_EQ(m.getDuration(), 1800.0);
    ASSERT_NO_FATAL_FAILURE(expectFeedTransferThenVents(m));
    EXPECT_DOUBLE_EQ(streamAt(m, 0).getStartTime(), 100.0);
    EXPECT_DOUBLE_EQ(streamAt(m, 0).getEndTime(), 700.0);
    EXPECT_NEAR(streamAt(m, 0).getMoleFlowRate(), 12.0 / 600.0, 1e-12);
    EXPECT_EQ(streamAt(m, 0).getDescription(), "Transfer stream from R-101 to BM-842.");
    EXPECT_DOUBLE_EQ(streamAt(m, 1).getStartTime(), 1300.0);
    EXPECT_DOUBLE_EQ(streamAt(m, 1).getEndTime(), 1900.0);
    EXPECT_NEAR(streamAt(m, 1).getMoleFlowRate(), 12.0 / 600.0, 1e-12);
    EXPECT_DOUBLE_EQ((*m.getContentsStates())[1].getTime(), 1900.0);
    test::expectMaterialBalance(m);
  }
  // A flow F alone gives t = moles / F.
  {
    BatchCellDisruptModel fresh;
    supply(fresh, CellDisruptFixture::brothContents(10.0, 2.0, 0.0, kT0), "Bead-Mill");
    fresh.setNumberOfPasses(1);
    fresh.setFlowRate(0.01);
    fresh.run();
    EXPECT_FALSE(hasMessageCode(fresh, 10000365));
    EXPECT_DOUBLE_EQ(fresh.getTimePerPass(), 1200.0);
    ASSERT_NO_FATAL_FAILURE(expectFeedTransferThenVents(fresh));
    // One pass: both streams cover the same interval.
    EXPECT_DOUBLE_EQ(streamAt(fresh, 0).getStartTime(), streamAt(fresh, 1).getStartTime());
    EXPECT_DOUBLE_EQ(streamAt(fresh, 0).getEndTime(), streamAt(fresh, 1).getEndTime());
  }
}

TEST_F(BatchCellDisruptModelTest, TheFinalTemperatureSetsTheRiseAndTheExchanger) {
  // Above the source plus the rise: the rise is raised to meet it, so nothing is left to heat.
  BatchCellDisruptModel m;
  prepare(m, CellDisruptFixture::brothContents(10.0, 0.0, 0.0, kT0), "Bead-Mill");
  m.setFinalTemperature(kT0 + 20.0);
  m.setHeatExchangerUnit(fixture.addFacilityUnit(test::kDisruptExchangerId));
  m.setUtility(Utility(test::kSteamID));
  m.run();
  EXPECT_TRUE(hasMessageCode(m, 10000363));
  EXPECT_NEAR(m.getTemperatureRise(), 20.0, 1e-9);
  // T1 = T0 + 20 = Tf: no duty, yet the exchanger has nothing to do either.
  EXPECT_EQ(m.getHeatDuty(), 0.0);
  EXPECT_TRUE(hasMessageCode(m, 10000366));
  EXPECT_TRUE(hasMessageCode(m, 10000367));

  // Another device (device names compared with case): no rise and no duty, even with a
  // pressure, but the exchanger cools to Tf below the source.
  for (const char* device : {"Blender", "homogenizer"}) {
    SCOPED_TRACE(device);
    BatchCellDisruptModel other;
    prepare(other, CellDisruptFixture::brothContents(10.0, 0.0, 0.0, kT0), device);
    other.setHomogenizingPressure(50e6);
    other.setFinalTemperature(kT0 - 10.0);
    other.setUtility(Utility(test::kBrineID));
    other.run();
    EXPECT_FALSE(test::lastRow(other, "Temperature rise due to disruption"));
    EXPECT_EQ(other.getTemperatureRise(), 0.0);
    EXPECT_EQ(other.getHeatDuty(), 0.0);
    EXPECT_FALSE(hasMessageCode(other, 10000367));
    ASSERT_EQ(other.getUtilities()->getCount(), 1);
    EXPECT_EQ((*other.getUtilities())[0].getName(), "Brine");
    const double duty = 10.0 * kCp * 10.0;
    EXPECT_NEAR(std::fabs((*other.getUtilities())[0].getHeatDuty()), duty, 1e-6 * duty);
    EXPECT_DOUBLE_EQ(streamAt(other, 1).getTemperature(), kT0 - 10.0);
    test::expectMaterialBalance(other);
  }
}

TEST_F(BatchCellDisruptModelTest, ASourceOfVapourOnlyKeepsItsMaterial) {
  BatchCellDisruptModel m;
  prepare(m, test::makeContents({{VAPOR, test::kNitrogenID, 0.1}}, kT0));
  m.setHomogenizingPressure(50e6);
  m.setFlowRate(0.01);
  m.setTimePerPass(0.0);
  ASSERT_EQ(m.run(), 0);
  const std::vector<std::string> texts = test::messageTexts(m, 10000316);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("R-101"), std::string::npos);
  EXPECT_TRUE(m.getStreams()->isEmpty());
  EXPECT_EQ(m.getDuration(), 0.0);
  const Array<Contents>& states = *m.getContentsStates();
  ASSERT_GE(states.getCount(), 4);
  EXPECT_NEAR(states[1].getMoles(), 0.1, 1e-12);
  for (const Contents& state : states) {
    EXPECT_TRUE(std::isfinite(state.getMoles()));
    EXPECT_TRUE(std::isfinite(state.getTemperature()));
    EXPECT_TRUE(std::isfinite(state.getTime()));
  }
  for (const double value : *m.getResultValues()) EXPECT_TRUE(std::isfinite(value));
  EXPECT_TRUE(std::isfinite(m.getHeatDuty()));
  test::expectMaterialBalance(m);
}

}  // namespace
}  // namespace bw
