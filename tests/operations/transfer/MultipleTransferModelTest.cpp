/*
 * Runs the multiple transfer model on its own, from one source to several destinations or from
 * several sources to one, and checks what each leg moves, when it ends and which messages appear.
 * configure() turns a list of legs into the parallel arrays the model takes, while held() and
 * receivers() supply contents tied to fixture vessels, so that equipment tags can be checked.
 * After run(), streams are read by leg index and contents states as before and after pairs. The
 * index arithmetic relies on the order of those pairs: pass-through units, destinations, sources,
 * filters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/OperationDefaultsSet.h"
#include "foundation/Stream.h"
#include "operations/framework/ConservationCheck.h"
#include "operations/transfer/BatchMultipleTransferModel.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/ModelRows.h"
#include "support/ProjectDefaults.h"
#include "support/SplitTransferFixture.h"

namespace bw {
namespace {

using test::hasMessageCode;
using test::kReceiverIds;
using test::messageTexts;
using test::SplitTransferFixture;

constexpr long kMultipleTransferModelSource = 101;
constexpr double kNone = 1e35;

// One leg's inputs: an amount (1e35: none) in its unit, a time, a flow rate and a lead time.
struct Leg {
  // Cases fill a leg by position, so {30} is 30 percent over 600 s, and {} is a leg without an
  // amount that still has its 600 s. A leg without a time must give kNone for it.
  double amount = kNone;
  const char* unit = "Percent";
  double time = 600.0;
  double flow = kNone;
  double lead = kNone;
};

// Entry i of each array belongs to leg i. Every leg therefore adds to all five arrays, even where
// its value is kNone; skipping one would shift the inputs of the legs after it.
void configure(BatchMultipleTransferModel& m, const std::vector<Leg>& legs) {
  Array<double> amounts, times, flows, leads;
  Array<std::string> units;
  for (const Leg& leg : legs) {
    amounts.add(leg.amount);
    units.add(leg.unit);
    times.add(leg.time);
    flows.add(leg.flow);
    leads.add(leg.lead);
  }
  m.setAmounts(amounts, units);
  m.setTransferTimes(times);
  m.setFlowRates(flows);
  m.setLeadTimes(leads);
}

Array<Contents> listOf(const std::vector<Contents>& contents) {
  Array<Contents> list;
  for (const Contents& c : contents) list.add(c);
  return list;
}

// Counts everything outside the vapour phase, so solids such as the salt in the filter test are
// included.
double liquid(const Contents& c) { return c.getNonVaporMoles(); }

class MultipleTransferModelTest : public ::testing::Test {
 protected:
  // What the vessel holds at time 0 when it starts with `initial`.
  Contents held(long id, const Contents& initial = Contents()) {
    return *fixture.vessel(id, initial)->getLastContentsAtEnd();
  }
  // The receivers, ... as many as asked, empty.
  std::vector<Contents> receivers(int count) {
    std::vector<Contents> out;
    for (int i = 0; i < count; ++i) out.push_back(held(kReceiverIds[i]));
    return out;
  }
  // The defaults live in a singleton, so new rows take effect only once it has been destroyed and
  // created again. Call this before reading a default or running a model that should use the new
  // values.
  void reloadDefaults(const std::vector<test::DefaultRow>& rows) {
    fixture.runSql(fixture.projectPath(), test::defaultsSql(rows));
    COperationDefaultsSet::Destroy();
    COperationDefaultsSet::Instance();
  }

  SplitTransferFixture fixture;
  test::MessageCapture shown;
};

TEST_F(MultipleTransferModelTest, OneSourceSharesItsLiquidByTheLegsAmounts) {
  const double third = test::kSourceLiquid / 3.0;
  struct Case {
    const char* name;
    std::vector<Leg> legs;
    std::vector<double> moved;  // kmol per leg
    long message;               // 0: 10000149 must not appear
  };
  // The source holds 10 kmol of liquid. 70 and 50 percent ask for 12 kmol and get 5 each, not the
  // 5.83 and 4.17 of a proportional cut. A leg without an amount takes what the other leaves, 10 -
  // 4 = 6. In the last case 50 percent means 5 of the full 10 kmol, not 4 of the 8 left after the
  // first leg.
  const Case cases[] = {
      {"30, 30 and 30 percent", {{30}, {30}, {30}}, {3, 3, 3}, 0},
      {"70 and 50 percent", {{70}, {50}}, {5, 5}, 10000149},
      {"40 percent and none", {{40}, {}}, {4, 6}, 0},
      {"three legs without amounts", {{}, {}, {}}, {third, third, third}, 0},
      {"2 kmole and 50 percent", {{2, "kmole"}, {50}}, {2, 5}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.legs.size());
    BatchMultipleTransferModel m(listOf({held(kMultipleTransferModelSource, SplitTransferFixture::sourceContents())}), listOf(receivers(n)));
    configure(m, c.legs);
    m.run();
    EXPECT_EQ(hasMessageCode(m, 10000149), c.message == 10000149);
    // Leg i's destination is at 2i before and 2i + 1 after, and the source follows at 2n and 2n +
    // 1. With three legs the source's end state is states[7].
    const Array<Contents>& states = *m.getContentsStates();
    const Array<Stream>& streams = *m.getStreams();
    ASSERT_GE(states.getCount(), 2 * n + 2);
    double total = 0.0;
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(liquid(states[2 * i + 1]), c.moved[i], 1e-9) << "leg " << i;
      EXPECT_NEAR(streams[i].getTotalMoles(), c.moved[i], 1e-9);
      EXPECT_EQ(streams[i].getDescription(), "Transfer stream from R-101 to " + states[2 * i].getEquipmentUnit()->getTag() + ".");
      // The model reports each leg as a share of the source's liquid, whatever unit was given: 2
      // kmole of 10 comes back as 20 percent.
      EXPECT_NEAR(m.getPercents()[i], c.moved[i] * 10.0, 1e-9);
      total += c.moved[i];
    }
    const Contents& sourceAfter = states[2 * n + 1];
    EXPECT_NEAR(liquid(sourceAfter), test::kSourceLiquid - total, 1e-9);
    // The vapour stays (the vent may only draw gas in as the liquid leaves).
    EXPECT_GE(sourceAfter.getComponentMoles(PureComponent(test::kNitrogenID)), test::kSourceVapour - 1e-9);
    for (int i = 0; i < n; ++i) EXPECT_EQ(streams[i].getComponentMoles(PureComponent(test::kNitrogenID)), 0.0);
    test::expectMaterialBalance(m);
  }
}

TEST_F(MultipleTransferModelTest, SeveralSourcesEachGiveTheirOwnShareAtMostAll) {
  // With the default set to 40 percent, legs without an amount give 4 of 10 kmol and 1.6 of 4
  // kmol. The assertion below stops the test if the reload had no effect.
  reloadDefaults({{59, 40.0, "percent"}});
  const double byDefault = SplitTransferFixture::defaultValue(59) / 100.0;
  ASSERT_DOUBLE_EQ(byDefault, 0.4);
  struct Case {
    const char* name;
    std::vector<double> held;  // kmol of liquid in
    std::vector<Leg> legs;
    std::vector<double> moved;
    bool cut;  // 10000210 for R-2
  };
  // Each percentage refers to the leg's own source: 150 percent is cut to the 10 kmol in R-2,
  // while 50 percent of the other vessel gives 2 of its 4 kmol. Unlike legs that share a source,
  // these do not compete, so cutting one leaves the other unchanged.
  const Case cases[] = {
      {"no amounts", {10, 4}, {{}, {}}, {10 * byDefault, 4 * byDefault}, false},
      {"150 and 50 percent", {10, 4}, {{150}, {50}}, {10, 2}, true},
      {"3 kmole and none", {10, 4}, {{3, "kmole"}, {}}, {3, 4 * byDefault}, false},
      // A single leg runs from one source: all of it by default.
      {"one source without an amount", {10}, {{}}, {10}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.held.size());
    std::vector<Contents> sources;
    for (int i = 0; i < n; ++i) sources.push_back(held(kReceiverIds[i], test::testLiquidContents(c.held[i])));
    const Contents destination = held(kReceiverIds[2]);
    BatchMultipleTransferModel m(listOf(sources), listOf({destination}));
    configure(m, c.legs);
    m.run();
    EXPECT_EQ(hasMessageCode(m, 10000210), c.cut);
    if (c.cut) {
      ASSERT_EQ(messageTexts(m, 10000210).size(), 1u);
      EXPECT_NE(messageTexts(m, 10000210)[0].find("R-2"), std::string::npos);
    }
    const Array<Contents>& states = *m.getContentsStates();
    const Array<Stream>& streams = *m.getStreams();
    // The destination pair, then the source pairs.
    ASSERT_GE(states.getCount(), 2 + 2 * n);
    EXPECT_EQ(states[0].getEquipmentUnit()->getTag(), "R-4");
    double total = 0.0;
    for (int i = 0; i < n; ++i) {
      // The single destination takes the first pair, so source i starts at 2 + 2i. What it gave is
      // its before state less its after state.
      EXPECT_NEAR(liquid(states[2 + 2 * i]) - liquid(states[3 + 2 * i]), c.moved[i], 1e-9) << "source " << i;
      EXPECT_NEAR(streams[i].getTotalMoles(), c.moved[i], 1e-9);
      EXPECT_EQ(streams[i].getDescription(), "Transfer stream from " + states[2 + 2 * i].getEquipmentUnit()->getTag() + " to R-4.");
      total += c.moved[i];
    }
    EXPECT_NEAR(liquid(states[1]), total, 1e-9);
    test::expectMaterialBalance(m);
  }
}

TEST_F(MultipleTransferModelTest, ALegsTimeComesFromItsTimeItsFlowOrTheDefaultFlow) {
  const double q = SplitTransferFixture::defaultValue(36);  // m3/s
  const double rho = test::kSiblingDensity;                  // kmol/m3
  ASSERT_GT(q, 0.0);
  struct Case {
    const char* name;
    Leg leg;  // 50 percent of the source
    double start, end, duration;
    bool byDefault;
  };
  // Each leg moves 5 of 10 kmol. At 0.01 kmol/s that takes 500 s; at the default volumetric flow
  // it takes 5 / (q * rho), where rho turns m3/s into kmol/s. A lead time delays the start and
  // counts towards the duration: 60 + 600 = 660 s.
  const Case cases[] = {
      {"600 s after a 60 s lead", {50, "Percent", 600, kNone, 60}, 60, 660, 660, false},
      {"a flow rate", {50, "Percent", kNone, 0.01}, 0, 500, 500, false},
      {"time before flow rate", {50, "Percent", 600, 0.01}, 0, 600, 600, false},
      {"neither", {50, "Percent", kNone}, 0, 5.0 / (q * rho), 5.0 / (q * rho), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchMultipleTransferModel m(listOf({held(kMultipleTransferModelSource, SplitTransferFixture::sourceContents())}), listOf(receivers(1)));
    configure(m, {c.leg});
    m.run();
    const Stream& stream = (*m.getStreams())[0];
    EXPECT_DOUBLE_EQ(stream.getStartTime(), c.start);
    EXPECT_NEAR(stream.getEndTime(), c.end, 1e-9 * c.end);
    EXPECT_NEAR(m.getDuration(), c.duration, 1e-9 * c.duration);
    EXPECT_NEAR(stream.getTotalMoles(), 5.0, 1e-9);
    EXPECT_EQ(hasMessageCode(m, 10000325), c.byDefault);
    // The row is expected only when the default flow was used, so its absence shows that a given
    // time or flow rate took precedence.
    const auto row = test::lastRow(m, "Volumetric Flow Rate For The Stream To R-2.");
    EXPECT_EQ(row.has_value(), c.byDefault);
    if (row) {
      EXPECT_EQ(row->basis, "Default");
      EXPECT_NEAR(row->value, q, 1e-12);
      ASSERT_EQ(messageTexts(m, 10000325).size(), 1u);
      EXPECT_NE(messageTexts(m, 10000325)[0].find("R-2"), std::string::npos);
    }
    test::expectMaterialBalance(m);
  }

  // Gathering names the source.
  BatchMultipleTransferModel m(
      listOf({held(kReceiverIds[0], test::testLiquidContents(10)), held(kReceiverIds[1], test::testLiquidContents(4))}),
      listOf({held(kReceiverIds[2])}));
  // Only the first leg lacks a time, so only R-2 may get a default flow row. With several sources
  // the message is 10000326 instead of 10000325, and the row names the vessel the stream comes
  // from.
  configure(m, {{50, "Percent", kNone}, {50, "Percent", 300}});
  m.run();
  EXPECT_TRUE(hasMessageCode(m, 10000326));
  EXPECT_FALSE(hasMessageCode(m, 10000325));
  EXPECT_TRUE(test::lastRow(m, "Volumetric Flow Rate For The Stream From R-2."));
  EXPECT_FALSE(test::lastRow(m, "Volumetric Flow Rate For The Stream From R-3."));
  test::expectMaterialBalance(m);
}

// Late in a run: the legs end apart by a fraction of their own 600 s, each moving its
// 3 kmol, and the one destination holds all three.
TEST_F(MultipleTransferModelTest, LegsAlikeInUnitsAndTimesEndApart) {
  // Neighbouring legs end 600 * 1e-9 = 6e-7 s apart. Doubles near 36600 are about 7e-12 apart, so
  // the gap survives at this late time, and the end time check below, which allows four such
  // steps, can still tell the legs apart.
  constexpr double kStart = 36000.0;
  Contents destination = held(kReceiverIds[0]);
  destination.setTime(kStart);
  Contents source = held(kMultipleTransferModelSource, SplitTransferFixture::sourceContents());
  source.setTime(kStart);
  BatchMultipleTransferModel m(listOf({source}), listOf({destination, destination, destination}));
  configure(m, {{30}, {30}, {30}});
  m.run();
  const Array<Stream>& streams = *m.getStreams();
  ASSERT_GE(streams.getCount(), 3);
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    EXPECT_DOUBLE_EQ(streams[j].getEndTime(), kStart + 600.0 * (1.0 + j * 1e-9));
    EXPECT_NEAR(streams[j].getTotalMoles(), 3.0, 1e-12);
  }
  const Array<Contents>& states = *m.getContentsStates();
  // The same destination is passed once per leg but must be merged into one pair, which ends with
  // 3 * 3 = 9 kmol.
  ASSERT_EQ(states.getCount(), 4) << "one pair for the destination, one for the source";
  EXPECT_NEAR(liquid(states[1]), 9.0, 1e-9);
  for (const ConservationFault& fault : findConservationFaults(states, streams, {}))
    ADD_FAILURE() << fault.unitTag << ": " << fault.component << " differs by " << fault.difference << " kg";
}

TEST_F(MultipleTransferModelTest, WithoutADefaultFlowALegEndsAtItsStartAndMovesNothing) {
  // With default 36 at zero, a leg without a time or flow rate has nothing to derive its duration
  // from. It must end where it starts, and the other leg must still run its 600 s.
  reloadDefaults({{36, 0.0, "Cubic m/h"}});
  const Contents source = held(kMultipleTransferModelSource, SplitTransferFixture::sourceContents());
  BatchMultipleTransferModel m(listOf({source}), listOf(receivers(2)));
  configure(m, {{50, "Percent", kNone}, {50, "Percent", 600}});
  m.run();
  const Stream& still = (*m.getStreams())[0];
  EXPECT_EQ(still.getEndTime(), still.getStartTime());
  EXPECT_EQ(still.getTotalMoles(), 0.0);
  const Array<Contents>& states = *m.getContentsStates();
  // Odd indexes are end states: R-2 received nothing, R-3 received 5 kmol, and the source is left
  // with 10 - 5 = 5 kmol.
  EXPECT_EQ(liquid(states[1]), 0.0);
  EXPECT_NEAR(liquid(states[3]), 5.0, 1e-9);
  EXPECT_NEAR(liquid(states[5]), 5.0, 1e-9);
  EXPECT_DOUBLE_EQ(m.getDuration(), 600.0);
  test::expectMaterialBalance(m);
}

TEST_F(MultipleTransferModelTest, AFilterKeepsTheCakeOfEveryLegThroughIt) {
  const PureComponent salt(test::kSodiumChlorideID);
  const double keptShare = SplitTransferFixture::defaultValue(52) / 100.0;
  struct Case {
    const char* name;
    int legs;          // 50 percent each through F-811 to
    Contents filter;   // what F-811 holds before
  };
  const Case cases[] = {
      {"one leg", 1, Contents()},
      {"two legs", 2, Contents()},
      {"one leg, filter not empty", 1, test::makeContents({{LIQUID1, test::kTestLiquidID, 2.0},
                                                           {SOLID, test::kSodiumChlorideID, 0.5},
                                                           {VAPOR, test::kNitrogenID, 0.05}},
                                                          test::kFixtureAmbient)},
      {"two legs, filter not empty", 2, test::makeContents({{LIQUID1, test::kTestLiquidID, 2.0},
                                                            {SOLID, test::kSodiumChlorideID, 0.5}},
                                                           test::kFixtureAmbient)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Contents filter = held(test::kFilterId, c.filter);
    // The legs share 100 percent evenly, one of 100 or two of 50, so the source's whole charge
    // goes through the filter in each case.
    std::vector<Leg> legs(c.legs, Leg{100.0 / c.legs});
    BatchMultipleTransferModel m(listOf({held(kMultipleTransferModelSource, SplitTransferFixture::slurryContents(10))}),
                                 listOf(receivers(c.legs)));
    // The filter list has one entry per leg. Naming the same filter for two legs must still give a
    // single filter pair, so two legs make 4 destination, 2 source and 2 filter states, 8 in all.
    m.setFilterContents(listOf(std::vector<Contents>(c.legs, filter)));
    configure(m, legs);
    m.run();
    const Array<Stream>& streams = *m.getStreams();
    const Array<Contents>& states = *m.getContentsStates();
    // Destination pairs, the source pair and one filter pair.
    ASSERT_EQ(states.getCount(), 2 * c.legs + 4);
    const Contents& filterBefore = states[2 * c.legs + 2];
    const Contents& filterAfter = states[2 * c.legs + 3];
    EXPECT_EQ(filterBefore.getEquipmentUnit(), filter.getEquipmentUnit());
    EXPECT_TRUE(test::lastRow(m, "Percent solids retained in F-811"));
    EXPECT_TRUE(test::lastRow(m, "Moisture content of the cake formed in F-811"));
    for (int i = 0; i < c.legs; ++i) {
      // The streams into the filter come first and the filtrates follow in the same leg order, so
      // with two legs the filtrate of leg 1 is streams[3].
      const Stream& leg = streams[i];
      const Stream& filtrate = streams[c.legs + i];
      EXPECT_EQ(leg.getDescription(), "Transfer stream from R-101 to F-811.");
      EXPECT_EQ(filtrate.getDescription(), "Transfer stream from F-811 to " + states[2 * i].getEquipmentUnit()->getTag() + ".");
      // The destination receives the filtrate alone.
      EXPECT_NEAR(liquid(states[2 * i + 1]), filtrate.getTotalMoles(), 1e-9);
      // What the filter held before may leave with the filtrate, so the bound is the leg's own
      // moles plus the filter's earlier non-vapour contents. For an empty filter that leaves just
      // the leg.
      EXPECT_LT(filtrate.getTotalMoles(), leg.getTotalMoles() + 1e-9 + liquid(filter));
    }
    // Holds only for a filter that began empty, because salt already lying in it would add to the
    // cake. The 1.0 is the kmol of salt that the legs carry together.
    if (liquid(filter) == 0.0) {
      // Each leg carried 1 / legs of the salt; the filter keeps its share of all of it.
      EXPECT_NEAR(filterAfter.getComponentMoles(salt), keptShare * 1.0, 1e-9);
    }
    // The filter's gas stays out of the filtrate.
    for (int i = 0; i < c.legs; ++i)
      EXPECT_EQ(streams[c.legs + i].getComponentMoles(PureComponent(test::kNitrogenID)), 0.0);
    test::expectMaterialBalance(m);
  }
}

TEST_F(MultipleTransferModelTest, StatesComeAsPassThroughDestinationSourceAndFilterPairs) {
  const Contents passThrough = held(1101);  // V-1101
  BatchMultipleTransferModel m(listOf({held(kMultipleTransferModelSource, SplitTransferFixture::sourceContents())}), listOf(receivers(2)));
  // Units are matched to legs by position, and an empty Contents means that the leg has none. Leg
  // 0 passes through V-1101 and leg 1 through F-811, which gives 1 + 2 + 1 + 1 = 5 pairs, or 10
  // states.
  m.setPassThroughContents(listOf({passThrough, Contents()}));
  m.setFilterContents(listOf({Contents(), held(test::kFilterId)}));
  configure(m, {{50, "Percent", 600, kNone, 60}, {50}});
  m.run();
  const Array<Contents>& states = *m.getContentsStates();
  ASSERT_EQ(states.getCount(), 10);
  const char* order[] = {"V-1101", "R-2", "R-3", "R-101", "F-811"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(states[2 * i].getEquipmentUnit()->getTag(), order[i]);
    EXPECT_EQ(states[2 * i + 1].getEquipmentUnit(), states[2 * i].getEquipmentUnit());
  }
  // The pass-through unit is held until its leg's stream, lead time included, has passed.
  EXPECT_DOUBLE_EQ(states[1].getTime(), 660.0);
  EXPECT_DOUBLE_EQ((*m.getStreams())[0].getEndTime(), 660.0);
  // The longest leg sets the duration: the first needs 60 + 600 = 660 s, the second only its 600
  // s.
  EXPECT_DOUBLE_EQ(m.getDuration(), 660.0);
  test::expectMaterialBalance(m);

  // No leg: only the operation's own unit, and no stream.
  BatchMultipleTransferModel alone(listOf({held(kMultipleTransferModelSource, SplitTransferFixture::sourceContents())}), Array<Contents>());
  // The amounts are empty to match the empty destination list. The source must still come back as
  // one pair, so that the operation's own unit has a before and an after state.
  alone.setAmounts(Array<double>(), Array<std::string>());
  alone.run();
  ASSERT_EQ(alone.getContentsStates()->getCount(), 2);
  EXPECT_EQ((*alone.getContentsStates())[0].getEquipmentUnit()->getTag(), "R-101");
  // Streams of other kinds are not ruled out here. Searching from position 0 gives npos unless the
  // description begins with the word, so the check rejects only transfer streams.
  for (const Stream& s : *alone.getStreams()) EXPECT_EQ(s.getDescription().rfind("Transfer", 0), std::string::npos);
}

}  // namespace
}  // namespace bw
