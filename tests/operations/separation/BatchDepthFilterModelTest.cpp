// The depth filter's model on V-1104 (source) through DF-885 to V-886: the amount filtered,
// its time and flow, what passes per component and cell phase, and the runs without source
// material or destination, each with the balance of every unit.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/Stream.h"
#include "operations/framework/ConservationCheck.h"
#include "operations/separation/BatchDepthFilter.h"
#include "operations/separation/BatchDepthFilterModel.h"
#include "support/DepthFilterFixture.h"
#include "support/HeatTestMedia.h"
#include "support/ModelRows.h"

namespace bw {
namespace {

using test::DepthFilterFixture;

// The operation row and both unit assignments are stored under this number, so the constructor
// uses it in three calls that must agree.
constexpr long kOp = 98;
constexpr double kStart = 50.0;  // s, the units' time

// 10 kmol of Test Liquid 18 as liquid and 1 kmol as solid, 2 kmol of Test Medium 18 as
// liquid and 3 kmol as solid, cells of 1 kmol (CELL1) and 0.5 kmol (CELL2).
Contents depthFeed() {
  Contents feed = test::componentContents(test::kTestLiquidID, LIQUID1, 10.0);
  feed += test::componentContents(test::kTestLiquidID, SOLID, 1.0);
  feed += test::componentContents(test::kSiblingMediumID, LIQUID1, 2.0);
  feed += test::componentContents(test::kSiblingMediumID, SOLID, 3.0);
  feed += test::componentContents(test::kTestLiquidID, CELL1, 1.0);
  feed += test::componentContents(test::kSiblingMediumID, CELL2, 0.5);
  return feed;
}
// Sum of the moles in depthFeed(): 10 + 1 + 2 + 3 + 1 + 0.5. Change it together with the feed,
// because the expected amounts, times and flows below are worked from it.
constexpr double kCondensed = 17.5;

double moles(const Contents& c, long component, PHASE phase) {
  return c.getComponentMolesInPhase(phase, PureComponent(component));
}

// Checks the balance in two independent ways. The streamed text is evaluated only when the
// expectation fails, so front() is not reached on an empty fault list.
void expectBalanced(const Model& model) {
  test::expectMaterialBalance(model);
  const auto faults = findConservationFaults(*model.getContentsStates(), *model.getStreams(), {});
  EXPECT_TRUE(faults.empty()) << faults.front().unitTag << " " << faults.front().component;
}

// Prefix match: rfind with position 0 can only match at the start of the description. The first
// match wins, and the pointer refers into the model's own stream array, so it is good only while
// that model lives.
const Stream* streamStarting(const Model& model, const std::string& head) {
  for (const Stream& stream : *model.getStreams())
    if (stream.getDescription().rfind(head, 0) == 0) return &stream;
  return nullptr;
}

// Reads the states as pairs, before at an even index and after at the following odd one. The bound
// i + 1 keeps a lone last entry from being read as a pair. A unit without a pair gives nullptr,
// which is how a run without destination is recognised.
const Contents* afterStateOf(const Model& model, const IEquipmentUnit* unit) {
  const Array<Contents>& states = *model.getContentsStates();
  for (int i = 0; i + 1 < states.getCount(); i += 2)
    if (states[i].getEquipmentUnit() == unit) return &states[i + 1];
  return nullptr;
}

class BatchDepthFilterModelTest : public ::testing::Test {
 protected:
  // The operation and its units are entered before make builds the object from them. The three
  // vessels are then looked up for stamping contents and for finding their states again.
  BatchDepthFilterModelTest() {
    fixture.addOperation(kOp, 58, "Polish");
    fixture.addDepthUnits(kOp);
    op = fixture.make<BatchDepthFilter>(kOp, "Polish", 58);
    source = fixture.vessel(test::kDepthSourceId);
    filter = fixture.vessel(test::kDepthFilterId);
    receiver = fixture.vessel(test::kFiltrateReceiverId);
  }

  // Works on a copy, so one feed can serve several models. The stamp of kStart sets the clock of
  // the run: a transfer of 600 s must run from 50 s to 650 s.
  static Contents held(const Contents& contents, IEquipmentUnit* unit) {
    Contents c = contents;
    c.setEquipmentUnit(unit);
    c.setTime(kStart);
    return c;
  }

  // All of `feed` over 600 s unless `bare` (then nothing given), the filtrate to V-886 when
  // `toReceiver`.
  std::unique_ptr<BatchDepthFilterModel> model(const Contents& feed, bool toReceiver = true, bool bare = false) {
    auto m = std::make_unique<BatchDepthFilterModel>();
    m->setOperation(op.get());
    m->setSourceContents(held(feed, source));
    // The filter and the receiver start empty but still carry a unit and a time, so each has a
    // before state to set its after state against.
    m->setFilterContents(held(Contents(), filter));
    if (toReceiver) m->setDestinationContents(held(Contents(), receiver));
    // A bare model is left without amount, percent, time or flow, so that the timing tests can
    // supply any combination, including none.
    if (!bare) {
      m->setPercent(100.0);
      m->setTransferTime(600.0);
    }
    // With -999999999 as the first argument, the filtrate stream is expected to carry category 0,
    // while the two texts arrive unchanged as user label and company code.
    m->setFiltrateLabels(-999999999, "Filtrate", "F-1");
    return m;
  }

  // Declared first and so destroyed last, after the operation built from it. The vessel pointers
  // below own nothing; the models borrow op and are locals of the test bodies, so they are gone
  // before it.
  DepthFilterFixture fixture;
  std::unique_ptr<BatchDepthFilter> op;
  BatchEquipmentUnit* source = nullptr;
  BatchEquipmentUnit* filter = nullptr;
  BatchEquipmentUnit* receiver = nullptr;
};

TEST_F(BatchDepthFilterModelTest, ListedComponentsAndCellPhasesPassByTheirPercent) {
  // Test Medium 18 at 30 %; Test Liquid 18 unlisted. CELL1 rows 50 % then 80 % (the last
  // wins); CELL2 unlisted.
  auto m = model(depthFeed());
  Array<PureComponent> components;
  components.add(PureComponent(test::kSiblingMediumID));
  Array<std::string> texts;
  texts.add("anything");
  Array<double> percents;
  percents.add(30.0);
  m->setComponentSpec(components, texts, percents);
  Array<std::string> cells;
  cells.add("cell1");
  cells.add("");
  Array<double> cellPercents;
  cellPercents.add(50.0);
  cellPercents.add(80.0);
  m->setCellPhases(cells, cellPercents);
  ASSERT_EQ(m->run(), 0);

  const Contents& filtrate = m->getFiltrate();
  // The percent of a listed component holds for its liquid and its solid alike: 0.6 of 2 kmol and
  // 0.9 of 3 kmol pass.
  EXPECT_NEAR(moles(filtrate, test::kSiblingMediumID, LIQUID1), 0.3 * 2.0, 1e-9);
  EXPECT_NEAR(moles(filtrate, test::kSiblingMediumID, SOLID), 0.3 * 3.0, 1e-9);
  // An unlisted component passes its liquid whole and none of its solid, so the 10 kmol go through
  // and the 1 kmol of solid stays.
  EXPECT_NEAR(moles(filtrate, test::kTestLiquidID, LIQUID1), 10.0, 1e-9);
  EXPECT_NEAR(moles(filtrate, test::kTestLiquidID, SOLID), 0.0, 1e-12);
  // Cells follow the cell rows and not the component rows. CELL2 consists of Test Medium 18,
  // listed at 30 %, yet none of it passes because the phase itself has no row.
  EXPECT_NEAR(filtrate.getPhaseMoles(CELL1), 0.8, 1e-9);
  EXPECT_NEAR(filtrate.getPhaseMoles(CELL2), 0.0, 1e-12);

  const Contents* filterAfter = afterStateOf(*m, filter);
  ASSERT_NE(filterAfter, nullptr);
  EXPECT_NEAR(moles(*filterAfter, test::kSiblingMediumID, SOLID), 0.7 * 3.0, 1e-9);
  EXPECT_NEAR(moles(*filterAfter, test::kTestLiquidID, SOLID), 1.0, 1e-9);
  EXPECT_NEAR(filterAfter->getPhaseMoles(CELL2), 0.5, 1e-9);
  // Filtrate 0.6 + 0.9 + 10 + 0.8 = 12.3 kmol, held back 1.4 + 2.1 + 1 + 0.2 + 0.5 = 5.2 kmol,
  // together 17.5. Vapour is left out on the filter's side so that gas in the vessel does not
  // disturb the sum.
  EXPECT_NEAR(filterAfter->getNonVaporMoles() + filtrate.getMoles(), kCondensed, 1e-9);

  const Stream* feed = streamStarting(*m, "Transfer stream from V-1104");
  ASSERT_NE(feed, nullptr);
  EXPECT_EQ(feed->getDescription(), "Transfer stream from V-1104 to DF-885.");
  EXPECT_NEAR(feed->getTotalMoles(), kCondensed, 1e-9);
  const Stream* out = streamStarting(*m, "Transfer stream from DF-885");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->getDescription(), "Transfer stream from DF-885 to V-886.");
  EXPECT_EQ(out->getUserLabel(), "Filtrate");
  EXPECT_EQ(out->getCompanyCode(), "F-1");
  EXPECT_EQ(out->getStreamCategoryID(), 0);
  // The filtrate leaves during the same interval in which the feed arrives; filtering adds no time
  // of its own.
  EXPECT_NEAR(out->getStartTime(), kStart, 1e-12);
  EXPECT_NEAR(out->getEndTime(), kStart + 600.0, 1e-9);
  EXPECT_NEAR(out->getTotalMoles(), filtrate.getMoles(), 1e-9);
  EXPECT_NEAR(afterStateOf(*m, receiver)->getNonVaporMoles(), filtrate.getMoles(), 1e-9);
  expectBalanced(*m);
}

// Being listed without a percent differs from being unlisted: Test Liquid 18 has no second percent
// here and even its liquid is held back, while in the test above, unlisted, it passed whole. The
// empty text list does no harm to the first row, whose solid passes at 100 %.
TEST_F(BatchDepthFilterModelTest, AComponentBeyondThePercentListPassesNothing) {
  auto m = model(depthFeed());
  Array<PureComponent> components;
  components.add(PureComponent(test::kSiblingMediumID));
  components.add(PureComponent(test::kTestLiquidID));
  Array<double> percents;
  percents.add(100.0);
  m->setComponentSpec(components, Array<std::string>(), percents);
  ASSERT_EQ(m->run(), 0);
  EXPECT_NEAR(moles(m->getFiltrate(), test::kSiblingMediumID, SOLID), 3.0, 1e-9);
  EXPECT_NEAR(moles(m->getFiltrate(), test::kTestLiquidID, LIQUID1), 0.0, 1e-12);
  expectBalanced(*m);
}

TEST_F(BatchDepthFilterModelTest, AmountTimeAndFlowFollowTheTransferRules) {
  // The filtered material's molar density: Test Liquid 18 and Test Medium 18 alike.
  const double rho = depthFeed().getDensity();
  struct Case {
    // The table rows are filled by position, so a new field must be added at the same place in
    // each row.
    const char* name;
    double percent, amount, time, flow;  // 0: not given
    double filtered, duration;
    const char* row;  // nullptr: none
    long message;     // 0: none
  };
  const double all = kCondensed;
  const double half = DepthFilterFixture::kPercentDefault / 100.0 * all;
  const double q = DepthFilterFixture::kVolumetricFlowDefault;
  // The given flow is molar: 7 kmol at 7/300 kmol/s take 300 s. Time and flow given together are
  // both dropped for the default flow, so neither the 600 s nor 17.5 kmol / 1 kmol/s = 17.5 s may
  // come out. A percent above 100 is cut to the whole 17.5 kmol, with a message.
  const Case cases[] = {
      {"percent, time", 40.0, 0.0, 600.0, 0.0, 0.4 * all, 600.0, nullptr, 0},
      {"amount, flow", 0.0, 7.0, 0.0, 7.0 / 300.0, 7.0, 300.0, nullptr, 0},
      {"percent above 100", 120.0, 0.0, 600.0, 0.0, all, 600.0, nullptr, 10000210},
      {"neither amount nor percent: default", 0.0, 0.0, 600.0, 0.0, half, 600.0, nullptr, 0},
      {"neither time nor flow: default flow", 100.0, 0.0, 0.0, 0.0, all, all / (rho * q), "Volumetric Flow Rate", 0},
      {"both time and flow: default flow", 100.0, 0.0, 600.0, 1.0, all, all / (rho * q), "Volumetric Flow Rate", 0},
      {"below the minimum", 100.0, 0.0, 10.0, 0.0, all, DepthFilterFixture::kMinimumTime, "Minimum Transfer Time",
       10000150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bare model for each row keeps values and messages of one case out of the next. The
    // zeros handed to the setters count as not given.
    auto m = model(depthFeed(), true, true);
    m->setPercent(c.percent);
    m->setAmount(c.amount);
    m->setTransferTime(c.time);
    m->setFlowRate(c.flow);
    ASSERT_EQ(m->run(), 0);
    EXPECT_NEAR(m->getFiltered().getMoles(), c.filtered, 1e-9);
    EXPECT_NEAR(m->getDuration(), c.duration, 1e-9 * c.duration);
    // The reported flow is worked back from the final duration, so after a rise to the minimum
    // time it is lower than the one implied by the 10 s asked for.
    EXPECT_NEAR(m->getFlowRate(), c.filtered / c.duration, 1e-12);
    // Result rows appear only where a default stepped in. With a usable time or flow the run must
    // leave the result list empty, even when the percent was defaulted or cut.
    if (c.row) {
      const auto row = test::lastRow(*m, c.row);
      ASSERT_TRUE(row.has_value());
      EXPECT_EQ(row->basis, "Default");
    } else {
      EXPECT_TRUE(m->getResultDescriptions()->isEmpty());
    }
    if (c.row && std::string(c.row) == "Volumetric Flow Rate") {
      EXPECT_NEAR(test::lastRow(*m, c.row)->value, q, 1e-12);
    }
    // Both times are reported, the 10 s first worked out and the minimum that replaced it, so a
    // reader of the results can see the change.
    if (c.message == 10000150) {
      EXPECT_NEAR(test::lastRow(*m, "Estimated Transfer Time")->value, 10.0, 1e-9);
      EXPECT_NEAR(test::lastRow(*m, "Minimum Transfer Time")->value, DepthFilterFixture::kMinimumTime, 1e-9);
    }
    // The default percent comes without a message.
    EXPECT_EQ(m->getMessageCodes()->getCount(), c.message != 0 ? 1 : 0);
    if (c.message != 0) {
      EXPECT_TRUE(test::hasMessageCode(*m, c.message));
    }
    const Stream* feed = streamStarting(*m, "Transfer stream from V-1104");
    ASSERT_NE(feed, nullptr);
    EXPECT_NEAR(feed->getMoleFlowRate(), c.filtered / c.duration, 1e-12);
    expectBalanced(*m);
  }
}

// Default 142 is the volumetric flow. At zero it can give no time, so the estimate stays 0 s and
// the minimum takes over, and no flow row is written.
TEST_F(BatchDepthFilterModelTest, ADefaultFlowOfZeroLeavesTheTimeToTheMinimum) {
  // The zero is stored before the model is made and run, so the run meets it in place of the
  // fixture's default.
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{142, 0.0, "Cubic m/h"}}));
  test::FreshDefaults reload;
  auto m = model(depthFeed(), true, true);
  m->setPercent(100.0);
  ASSERT_EQ(m->run(), 0);
  EXPECT_NEAR(m->getDuration(), DepthFilterFixture::kMinimumTime, 1e-9);
  EXPECT_TRUE(test::hasMessageCode(*m, 10000150));
  EXPECT_FALSE(test::lastRow(*m, "Volumetric Flow Rate").has_value());
  EXPECT_NEAR(test::lastRow(*m, "Estimated Transfer Time")->value, 0.0, 1e-12);
  expectBalanced(*m);
}

TEST_F(BatchDepthFilterModelTest, NoTimeAtAllMovesNothing) {
  // Neither a default flow nor a minimum time: a stream over no time would carry the feed in
  // no time, so the source keeps it.
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{142, 0.0, "Cubic m/h"}, {112, 0.0, "min"}}));
  test::FreshDefaults reload;
  auto m = model(depthFeed(), true, true);
  m->setPercent(100.0);
  ASSERT_EQ(m->run(), 0);
  // Compared exactly: the duration is a plain zero and not the small result of a division.
  EXPECT_EQ(m->getDuration(), 0.0);
  EXPECT_TRUE(test::hasMessageCode(*m, 10000912));
  EXPECT_TRUE(m->getStreams()->isEmpty());
  // The expected amount goes through held() as well, so both sides are contents attached to the
  // same unit.
  EXPECT_NEAR(afterStateOf(*m, source)->getMoles(), held(depthFeed(), source).getMoles(), 1e-12);
  expectBalanced(*m);
}

TEST_F(BatchDepthFilterModelTest, AnEmptySourceMovesNothing) {
  // Only air in the source: nothing condensed to filter.
  auto m = model(test::componentContents(test::kNitrogenID, VAPOR, 0.02));
  ASSERT_EQ(m->run(), 0);
  EXPECT_EQ(m->getDuration(), 0.0);
  EXPECT_TRUE(m->getStreams()->isEmpty());
  // An ASSERT, because the next line indexes the first message and needs at least one to exist.
  ASSERT_TRUE(test::hasMessageCode(*m, 10000316));
  EXPECT_NE((*m->getMessages())[0].find("V-1104"), std::string::npos);
  EXPECT_NEAR(afterStateOf(*m, source)->getPhaseMoles(VAPOR), held(test::componentContents(test::kNitrogenID, VAPOR, 0.02), source).getPhaseMoles(VAPOR), 1e-12);
  expectBalanced(*m);
}

TEST_F(BatchDepthFilterModelTest, WithoutDestinationTheFiltrateStreamEndsAtTheFilter) {
  auto m = model(depthFeed(), false);
  ASSERT_EQ(m->run(), 0);
  // Two units with a before and an after state each; the receiver adds none when no destination
  // contents were set.
  EXPECT_EQ(m->getContentsStates()->getCount(), 4);
  EXPECT_EQ(afterStateOf(*m, receiver), nullptr);
  const Stream* out = streamStarting(*m, "Transfer stream from DF-885");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->getDescription(), "Transfer stream from DF-885.");
  EXPECT_EQ(out->getToUnit(), nullptr);
  expectBalanced(*m);
}

}  // namespace
}  // namespace bw
