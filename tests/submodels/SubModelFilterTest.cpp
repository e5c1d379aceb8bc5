// Filtration of a slurry into the filter-dryer: timing and its defaults, the cake by
// percentages, retention rows and amounts, the streams and the states of every unit touched.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/MaterialHelpers.h"
#include "submodels/material/SubModelFilter.h"
#include "support/ContentsTestSupport.h"
#include "support/FilterDryerFixture.h"
#include "support/HeatSubModelFixture.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

using test::FilterDryerFixture;
using test::kConstantCpLiquidID;
using test::kSodiumChlorideID;
using test::kWaterID;

// The source and the filter stand at different times so that the tests can tell which of the two a
// result counts from. Streams are expected to start at the filter's 100 s, while the states are
// expected to run from the source's 50 s.
constexpr double kSourceTime = 50.0;   // s
constexpr double kFilterTime = 100.0;  // s

// Adds the values in the order written. That order matters where lists go side by side into a
// setter, since a component is matched with the percentage at its own index.
template <class T>
Array<T> arrayOf(std::initializer_list<T> values) {
  Array<T> result;
  for (const T& v : values) result.add(v);
  return result;
}

double molesOf(const Contents& c, PHASE phase, long id) { return c.getComponentMolesInPhase(phase, PureComponent(id)); }

// The slurry has its water in LIQUID1 and its oil in LIQUID2, and the cake's moisture counts both,
// so a check on one phase alone would miss part of it.
double liquidMass(const Contents& c) { return c.getPhaseMass(LIQUID1) + c.getPhaseMass(LIQUID2); }

// Holds one slurry charge and the three contents it touches. A test alters charge, source or
// filter, hands them to a local model through prepare, runs it and reads streams, result rows,
// messages and states back. The slurry is 2 kmol of salt, 20 of water and 1 of oil, which is where
// the 23 kmol in the checks comes from.
class SubModelFilterTest : public ::testing::Test {
 protected:
  // The filter and the receiver start empty. The receiver gets no time of its own, yet its before
  // state is expected at the source's time.
  SubModelFilterTest() {
    filter.setEquipmentUnit(fixture.filterDryer);
    filter.setTime(kFilterTime);
    receiver.setEquipmentUnit(fixture.receiver);
  }

  // The slurry of V-901 into FD-301, the mother liquor to V-801.
  void prepare(SubModelFilter& model) {
    // Passes on what the members hold at this moment, so changes to charge, source or filter
    // belong before the call. A test that wants another receiver sets it on the model afterwards.
    model.setOperation(&fixture.reader);
    model.setSourceContents(source);
    model.setFilterContents(filter);
    model.setFiltrateReceiverContents(receiver);
    model.setSlurryCharge(charge);
  }

  // States come in before and after pairs: 0 and 1 for the source, 2 and 3 for the filter. Index 3
  // is therefore the filter after the run. The reference points into the model's own array, so the
  // model has to outlive it.
  const Contents& cakeOf(const SubModelFilter& model) const { return (*model.getContentsStates())[3]; }

  // Must stay the first member: members are initialised in the order of declaration, and the
  // initialisers of charge and source read from it.
  FilterDryerFixture fixture;
  // Result rows are written in display units. With SI units here the tests can compare row values
  // directly with the fixture's constants.
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"VolumeFlowRate", "Cubic m/s"}, {"Length", "m"}}};
  ChargeSpec charge = fixture.read(FilterDryerFixture::kSlurryGroup);
  Contents source = test::slurryOf(fixture.storage, kSourceTime);
  Contents filter;
  Contents receiver;
};

// A time or a flow given alone sets the transfer time. Both together, or neither, fall back on the
// default volume flow, and only then is a flow row reported. The message about the volume is
// expected where a measured source meets a flow, given or default, but not where the time alone
// decides.
TEST_F(SubModelFilterTest, TheSlurryMovesOverItsTimeItsFlowOrTheDefaultFlow) {
  Contents measured = source;
  measured.setMeasuredProperties(40.0, 0.0, 0.0);
  // The default flow is a volume flow, so the time is the volume of the slurry without its vapour
  // divided by that flow.
  const double defaultTime = removeVaporPhase(source).getVolume() / FilterDryerFixture::kSlurryVolumeFlow;
  const double measuredTime = removeVaporPhase(measured).getVolume() / FilterDryerFixture::kSlurryVolumeFlow;
  // If the measured values left the volume unchanged, the last case could not show which of the
  // two volumes the model used.
  ASSERT_NE(defaultTime, measuredTime);
  struct Case {
    const char* name;
    double time, flow;  // s, kmol/s; 0 is not given
    bool measured;
    double transferTime;
    bool defaultRow;
    bool volumeMessage;
  };
  // A flow of 0.05 kmol/s moves 23 kmol in 23 / 0.05 = 460 s, measured or not, because a molar
  // flow needs no density to give a time.
  const std::vector<Case> cases{
      {"time alone", 600.0, 0.0, true, 600.0, false, false},
      {"flow alone", 0.0, 0.05, false, 23.0 / 0.05, false, false},
      {"volume flow with a measured density", 0.0, 0.05, true, 23.0 / 0.05, false, true},
      {"both", 600.0, 0.05, false, defaultTime, true, false},
      {"neither, measured", 0.0, 0.0, true, measuredTime, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Time and flow are both written on every pass, with 0 for not given, so nothing is left over
    // from the case before.
    charge.setChargeTime(c.time);
    charge.setFlowRate(c.flow);
    // Rebuilt on each pass, since the case before may have left the measured slurry in the member.
    source = c.measured ? measured : test::slurryOf(fixture.storage, kSourceTime);
    SubModelFilter model;
    prepare(model);
    // The stage lasts at least as long as the settling time, so the default settling time could
    // hide the transfer time in the duration checked below.
    model.setSettlingTime(1.0);  // the transfer takes longer
    EXPECT_EQ(model.run(), 0);

    ASSERT_EQ(model.getStreams()->getCount(), 2);
    const Stream& slurry = (*model.getStreams())[0];
    EXPECT_NEAR(slurry.getEndTime() - slurry.getStartTime(), c.transferTime, 1e-9);
    EXPECT_DOUBLE_EQ(slurry.getStartTime(), kFilterTime);
    EXPECT_NEAR(slurry.getTotalMoles(), 23.0, 1e-9);
    // The index is -1 when the row is absent, so the sign alone tells whether the default flow was
    // reported.
    const int row = test::rowIndex(model, "Volumetric Flowrate");
    EXPECT_EQ(row >= 0, c.defaultRow);
    if (row >= 0) {
      EXPECT_EQ((*model.getResultBases())[row], "Default");
      EXPECT_EQ((*model.getResultUnits())[row], "Cubic m/s");
      EXPECT_DOUBLE_EQ((*model.getResultValues())[row], FilterDryerFixture::kSlurryVolumeFlow);
    }
    const std::vector<long> codes = test::messageCodes(model);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 10000545L), c.volumeMessage ? 1 : 0);
    EXPECT_NEAR(model.getDuration(), c.transferTime, 1e-9);
    test::expectStageBalance(model);
  }
}

// Runs the charge with no percentages, settling time or filtration time set, so each of them has
// to come from a default or stay out. The checks then go through the rows, both streams and the
// four pairs of states.
TEST_F(SubModelFilterTest, StreamsStatesAndDefaultsOfAFilterDryer) {
  SubModelFilter model;
  prepare(model);
  // The category passed here is expected to come out as 0 on the stream, while the label is kept
  // as given.
  model.setFiltrateStreamFields(-999999999, "ML", "ML-1");
  model.run();

  // Percent solids, percent moisture and settling time defaulted; the default flow.
  EXPECT_EQ(test::rowDescriptionsOf(model),
            (std::vector<std::string>{"Percent Solids Separated in Cake after Filtration",
                                      "Percent Moisture in Cake after Filtration", "Settling Time prior to filtration",
                                      "Volumetric Flowrate"}));
  // The indices follow the order of the rows asserted above: solids, moisture, settling time, then
  // flow.
  EXPECT_DOUBLE_EQ((*model.getResultValues())[0], FilterDryerFixture::kPercentSolids);
  EXPECT_DOUBLE_EQ((*model.getResultValues())[1], FilterDryerFixture::kCakeMoisture);
  EXPECT_DOUBLE_EQ((*model.getResultValues())[2], FilterDryerFixture::kSettlingTime);
  EXPECT_EQ((*model.getResultUnits())[1], "Percent");
  // The slurry moves in less than the settling time.
  EXPECT_DOUBLE_EQ(model.getDuration(), FilterDryerFixture::kSettlingTime);

  const Stream& slurry = (*model.getStreams())[0];
  EXPECT_EQ(slurry.getDescription(), "Slurry stream from V-901.");
  EXPECT_EQ(slurry.getUserLabel(), "Slurry");
  EXPECT_EQ(slurry.getCompanyCode(), "SL-1");
  EXPECT_EQ(slurry.getStreamCategoryID(), 7);
  EXPECT_EQ(slurry.getToUnit(), fixture.filterDryer);
  // The unit specified for the slurry is neither its source nor the filter. It is the pass-through
  // unit that adds the fourth pair of states below.
  EXPECT_EQ(slurry.getSpecifiedUnit(), fixture.inventory);
  EXPECT_EQ(model.getSlurryStream()->getDescription(), slurry.getDescription());
  const Stream& motherLiquor = (*model.getStreams())[1];
  EXPECT_EQ(motherLiquor.getDescription(), "Mother Liquor stream from FD-301 to V-801.");
  EXPECT_EQ(motherLiquor.getIconLocation(), "2-Bottom");
  EXPECT_EQ(motherLiquor.getStreamCategoryID(), 0);
  EXPECT_EQ(motherLiquor.getUserLabel(), "ML");
  // The mother liquor ends with the stage, counted from the filter's time, although the slurry has
  // finished moving earlier.
  EXPECT_DOUBLE_EQ(motherLiquor.getEndTime(), kFilterTime + FilterDryerFixture::kSettlingTime);

  // Source, filter, receiver, then the slurry's pass-through unit unchanged.
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 8);
  const IEquipmentUnit* holders[] = {fixture.storage, fixture.filterDryer, fixture.receiver, fixture.inventory};
  // Two neighbouring states share a holder, so i / 2 turns 0 and 1 into the source, 2 and 3 into
  // the filter, and so on.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(states[i].getEquipmentUnit(), holders[i / 2]) << i;
  // No amount limits the charge here, so the whole slurry leaves the source.
  EXPECT_EQ(states[1].getMoles(), 0.0);
  EXPECT_DOUBLE_EQ(states[3].getTime(), kSourceTime + FilterDryerFixture::kSettlingTime);
  EXPECT_DOUBLE_EQ(states[4].getTime(), kSourceTime);
  // All solids and liquid of 20 % of the wet cake, in the slurry's water : oil make-up.
  const Contents& cake = states[3];
  EXPECT_NEAR(molesOf(cake, SOLID, kSodiumChlorideID), 2.0, 1e-12);
  const double solids = cake.getPhaseMass(SOLID);
  // Moisture is a share of the wet cake and not of the dry solids: 80 kg of solids hold 20 kg of
  // liquid, hence the factor 20 / 80.
  EXPECT_NEAR(liquidMass(cake), solids * 20.0 / 80.0, 1e-9);
  // The slurry holds 20 kmol of water to 1 kmol of oil. Retained liquid taken evenly from both
  // phases keeps that ratio.
  EXPECT_NEAR(molesOf(cake, LIQUID1, kWaterID) / molesOf(cake, LIQUID2, kConstantCpLiquidID), 20.0, 1e-9);
  test::expectStageBalance(model);
}

// Covers which input rules the cake when moisture, percent solids and retention rows compete. Rows
// alone switch off the solids default, so a phase without a row keeps nothing: with only an oil
// row the cake has no salt and 50 % of the 1 kmol of oil.
TEST_F(SubModelFilterTest, MoistureAndRetentionRows) {
  struct Case {
    const char* name;
    double moisture;                      // set; 1e35: not
    std::vector<std::string> phaseNames;  // retention rows of NaCl then Test Oil
    std::vector<double> percents;
    double percentSolids;  // set; 1e35: not
    double salt, water, oil;  // kmol in the cake; water < 0: by the moisture default
    bool moistureRow;
  };
  // With 80 percent solids the rows' own 10 and 30 no longer count: the cake gets 0.8 * 2 = 1.6
  // kmol of salt and 0.8 * 1 = 0.8 kmol of oil. The rows still choose which components are kept,
  // so the water stays at 0.
  const std::vector<Case> cases{
      // 100 is refused: the default (20 %) applies.
      {"moisture 100", 100.0, {}, {}, 1e35, 2.0, -1.0, -1.0, true},
      // The default is reported but a liquid row rules the liquid.
      {"a LIQUID2 row alone", 1e35, {"LIQUID2"}, {50.0}, 1e35, 0.0, 0.0, 0.5, true},
      // The percent solids replaces every row's percent.
      {"percent solids over rows", 1e35, {"SOLID", "LIQUID2"}, {10.0, 30.0}, 80.0, 1.6, 0.0, 0.8, true},
      // A LIQUID1 row: no moisture default.
      // A LIQUID1 row: no moisture default; the liquid rows then take from LIQUID2 too.
      {"a LIQUID1 row", 1e35, {"SOLID", "liquid"}, {100.0, 10.0}, 1e35, 2.0, 0.0, 0.1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SubModelFilter model;
    prepare(model);
    // The 1e35 of a case goes straight to the setters, where it has the same effect as not calling
    // them.
    model.setPercentMoisture(c.moisture);
    model.setPercentSolids(c.percentSolids);
    if (!c.phaseNames.empty()) {
      Array<PureComponent> components = arrayOf({PureComponent(kSodiumChlorideID), PureComponent(kConstantCpLiquidID)});
      // The three lists have to be equally long. A case with a single row is about the oil, so the
      // salt at the front is dropped.
      if (c.phaseNames.size() == 1) components.removeAt(0);
      Array<std::string> names;
      for (const std::string& n : c.phaseNames) names.add(n);
      Array<double> percents;
      for (double p : c.percents) percents.add(p);
      model.setComponentRetention(components, names, percents);
    }
    model.run();
    const Contents& cake = cakeOf(model);
    EXPECT_NEAR(molesOf(cake, SOLID, kSodiumChlorideID), c.salt, 1e-12);
    // A negative water amount marks a case where the moisture default sets the liquid. That is
    // checked by mass, since the percentage is one of mass.
    if (c.water < 0.0) {
      EXPECT_NEAR(liquidMass(cake), cake.getPhaseMass(SOLID) * 20.0 / 80.0, 1e-9);
    } else {
      EXPECT_NEAR(molesOf(cake, LIQUID1, kWaterID), c.water, 1e-12);
      EXPECT_NEAR(molesOf(cake, LIQUID2, kConstantCpLiquidID), c.oil, 1e-12);
    }
    const int row = test::rowIndex(model, "Percent Moisture in Cake after Filtration");
    // The row follows from the default being reported and not from its being used: it also appears
    // in cases where the retention rows decide the liquid.
    EXPECT_EQ(row >= 0, c.moistureRow);
    if (row >= 0) {
      EXPECT_EQ((*model.getResultBases())[row], "Default");
    }
    test::expectStageBalance(model);
  }
}

// Water is present in the slurry but only as a liquid, so a SOLID row for it has nothing to act
// on. The run reports this by name, and the comparison with the full list shows that nothing else
// is reported.
TEST_F(SubModelFilterTest, ASolidRowOfAComponentWithoutSolidsIsReported) {
  SubModelFilter model;
  prepare(model);
  model.setComponentRetention(arrayOf({PureComponent(kWaterID)}), arrayOf<std::string>({"SOLID"}), arrayOf({50.0}));
  model.run();
  EXPECT_EQ(test::messageCodes(model), std::vector<long>{10000301});
  EXPECT_NE((*model.getMessages())[0].find("Water"), std::string::npos);
}

// Half of 23 kmol is 11.5 kmol, and 5 kmol is taken as it stands. A request for 100 kmol is cut to
// the 23 available and is the only case that raises a message.
TEST_F(SubModelFilterTest, TheSlurryAmountIsAPercentageOrKmolAtMostWhatTheSourceHolds) {
  struct Case {
    double amount;
    const char* unit;
    double taken;
    std::vector<long> codes;
  };
  for (const Case& c : {Case{50.0, "percent", 11.5, {}}, Case{5.0, "kmole", 5.0, {}},
                        Case{100.0, "kmole", 23.0, {10000300}}}) {
    SCOPED_TRACE(c.unit);
    charge.setAmount(c.amount);
    charge.setAmountUnit(c.unit);
    SubModelFilter model;
    prepare(model);
    model.run();
    EXPECT_NEAR((*model.getStreams())[0].getTotalMoles(), c.taken, 1e-9);
    // What is not taken must still be in the source's after state; for the capped request that is
    // 0.
    EXPECT_NEAR((*model.getContentsStates())[1].getMoles(), 23.0 - c.taken, 1e-9);
    EXPECT_EQ(test::messageCodes(model), c.codes);
    test::expectStageBalance(model);
  }
}

// With no solid or liquid to move there are no streams, but the stage still takes time: the
// filtration time if one is set, otherwise the charge time. The default settling time is not
// added, even though the filter is a filter-dryer.
TEST_F(SubModelFilterTest, AnEmptySourceMovesNothingOverTheDuration) {
  source = test::makeContents({{VAPOR, test::kNitrogenID, 0.5}});  // vapour is no slurry
  source.setEquipmentUnit(fixture.storage);
  for (double filtrationTime : {1e35, 1200.0}) {
    SubModelFilter model;
    prepare(model);
    model.setFiltrationTime(filtrationTime);
    model.run();
    const double duration = filtrationTime == 1e35 ? 600.0 : filtrationTime;  // else the charge time
    EXPECT_EQ(test::messageCodes(model), std::vector<long>{10000002});
    EXPECT_TRUE(model.getStreams()->isEmpty());
    EXPECT_EQ(model.getSlurryStream(), nullptr);
    const Array<Contents>& states = *model.getContentsStates();
    // Three pairs only: without a slurry stream there is no pass-through unit to report.
    ASSERT_EQ(states.getCount(), 6);
    for (int i = 0; i < 6; i += 2) {
      EXPECT_DOUBLE_EQ(states[i + 1].getTime(), states[i].getTime() + duration) << i;
      // Compared exactly, because an untouched amount should not pick up even a rounding error.
      EXPECT_EQ(states[i + 1].getMoles(), states[i].getMoles()) << i;
    }
    test::expectStageBalance(model);
  }
}

// When source and receiver are the same contents, the liquor has to be added to the state the
// slurry left behind. A separate receiver pair would count the source twice and spoil the balance.
TEST_F(SubModelFilterTest, MotherLiquorBackToTheSourceJoinsItsAfterState) {
  SubModelFilter model;
  prepare(model);
  // Comes after prepare, which would otherwise put V-801 back as the receiver.
  model.setFiltrateReceiverContents(source);
  model.run();
  const Array<Contents>& states = *model.getContentsStates();
  // Source, filter and the pass-through unit: no pair of its own for the receiver.
  ASSERT_EQ(states.getCount(), 6);
  EXPECT_EQ(states[4].getEquipmentUnit(), fixture.inventory);
  EXPECT_DOUBLE_EQ(states[1].getTime(), kSourceTime + model.getDuration());
  const Contents& cake = states[3];
  // The source loses 23 kmol and gets back what the filter did not keep, so it is short by the
  // cake alone.
  EXPECT_NEAR(states[1].getMoles(), 23.0 - cake.getMoles(), 1e-9);
  test::expectStageBalance(model);
}

// The same 0.5 kmol of salt is read from either side. Sent to the cake it is the salt kept there;
// sent to the mother liquor it is the salt lost, which leaves 2.0 - 0.5 = 1.5 kmol in the cake.
// The cells stay in the cake both times.
TEST_F(SubModelFilterTest, AnAmountGoesToTheCakeOrTheMotherLiquorAndTheCellsToTheCake) {
  source.addComponentToPhase(CELL1, PureComponent(kConstantCpLiquidID), 0.3);
  for (const char* location : {"Cake", "mother liquor"}) {
    SCOPED_TRACE(location);
    SubModelFilter model;
    prepare(model);
    model.setSpecifiedAmount(0.5, "kmole");
    model.setSpecifiedAmountComponents(arrayOf({PureComponent(kSodiumChlorideID)}), arrayOf({100.0}), "MOLE");
    model.setSpecifiedAmountLocation(location);
    model.run();
    const Contents& cake = cakeOf(model);
    const double salt = std::string(location) == "Cake" ? 0.5 : 1.5;
    EXPECT_NEAR(molesOf(cake, SOLID, kSodiumChlorideID), salt, 1e-12);
    EXPECT_NEAR(molesOf(cake, CELL1, kConstantCpLiquidID), 0.3, 1e-12);
    // At the cake: the amount and the cells alone.
    if (salt == 0.5) {
      // 0.5 kmol of salt and 0.3 of cells make 0.8 kmol, which leaves no room for retained liquid.
      EXPECT_NEAR(cake.getMoles(), 0.8, 1e-12);
    }
    // No percentage defaults beside an amount.
    EXPECT_EQ(test::rowIndex(model, "Percent Solids Separated in Cake after Filtration"), -1);
    test::expectStageBalance(model);
  }
}

// The unit's class decides whether settling and filtration times count, and the letters' case must
// not matter. On a filter-dryer the stage takes 120 + 1000 = 1120 s, longer than the transfer; on
// the storage unit both times are ignored and the 600 s of transfer remain.
TEST_F(SubModelFilterTest, SettlingTimeBelongsToFilterDryersOfAnyCase) {
  test::TestEquipmentUnit lowerCase("filter - dryer", "Batch");
  // The charge as read carries both a time and a flow, which would bring in the default flow.
  // Clearing the flow lets the 600 s stand alone.
  charge.setFlowRate(0.0);  // 600 s of transfer
  struct Case {
    IEquipmentUnit* unit;
    bool settles;
  };
  for (const Case& c : {Case{fixture.filterDryer, true}, Case{&lowerCase, true}, Case{fixture.storage, false}}) {
    SCOPED_TRACE(c.unit->getTag() + c.unit->getClassName());
    filter.setEquipmentUnit(c.unit);
    SubModelFilter model;
    prepare(model);
    model.setSettlingTime(120.0);
    model.setFiltrationTime(1000.0);
    model.run();
    const int row = test::rowIndex(model, "Settling Time prior to filtration");
    EXPECT_EQ(row >= 0, c.settles);
    if (row >= 0) {
      EXPECT_EQ((*model.getResultBases())[row], "Defined");
      EXPECT_DOUBLE_EQ((*model.getResultValues())[row], 120.0);
    }
    EXPECT_DOUBLE_EQ(model.getDuration(), c.settles ? 1120.0 : 600.0);
  }
}

// A slurry that would move over no time stays where it is: no stream could carry it.
TEST_F(SubModelFilterTest, WithoutADefaultFlowNoSlurryMoves) {
  // With default 256 at zero, a charge that gives both time and flow has no rate left to fall back
  // on. The change has to be in the database before the defaults are reloaded on the next line.
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{256, 0.0, "Cubic m/h"}}));
  test::FreshDefaults reload;
  for (bool backToSource : {false, true}) {
    SCOPED_TRACE(backToSource ? "mother liquor back to the source" : "mother liquor to V-801");
    SubModelFilter model;
    prepare(model);  // time and flow both given: the default flow applies
    if (backToSource) model.setFiltrateReceiverContents(source);
    model.run();
    // Stops the test if the list differs, because the next check reads the first message.
    ASSERT_EQ(test::messageCodes(model), std::vector<long>{10000912});
    EXPECT_NE((*model.getMessages())[0].find("the slurry"), std::string::npos);
    EXPECT_TRUE(model.getStreams()->isEmpty());
    EXPECT_DOUBLE_EQ(model.getDuration(), FilterDryerFixture::kSettlingTime);
    const Array<Contents>& states = *model.getContentsStates();
    // The count is the same on both passes: with nothing moved, a receiver that is also the source
    // keeps a pair of its own, and no pass-through unit appears.
    ASSERT_EQ(states.getCount(), 6);  // source, filter, receiver
    for (int i = 0; i < states.getCount(); i += 2) {
      SCOPED_TRACE(states[i].getEquipmentUnit()->getTag());
      EXPECT_NEAR(states[i + 1].getMoles(), states[i].getMoles(), 1e-12);
      EXPECT_DOUBLE_EQ(states[i + 1].getTime(), states[i].getTime() + model.getDuration());
    }
    // Also compared with the slurry handed in. The pairs above would still agree if both states of
    // the source had been emptied.
    EXPECT_NEAR(states[1].getMoles(), source.getMoles(), 1e-12);
    EXPECT_EQ(cakeOf(model).getMoles(), 0.0);
    test::expectStageBalance(model);
  }
}

// 1e-10 percent of 23 kmol is about 2e-11 kmol, too little to divide into cake and liquor. The
// filter's after state must still carry its unit, its time and the nitrogen it held before.
TEST_F(SubModelFilterTest, ASlurryTooSmallToSplitLeavesTheFilterItsVapour) {
  filter = test::makeContents({{VAPOR, test::kNitrogenID, 0.05}}, 300.0);
  // The new contents replaced those set up in the constructor, so the unit and the time have to be
  // given again.
  filter.setEquipmentUnit(fixture.filterDryer);
  filter.setTime(kFilterTime);
  charge.setAmount(1e-10);
  charge.setAmountUnit("percent");
  SubModelFilter model;
  prepare(model);
  model.run();
  const Contents& cake = cakeOf(model);
  EXPECT_EQ(cake.getEquipmentUnit(), fixture.filterDryer);
  EXPECT_NEAR(cake.getPhaseMoles(VAPOR), 0.05, 1e-12);
  EXPECT_DOUBLE_EQ(cake.getTime(), kSourceTime + model.getDuration());
  test::expectStageBalance(model);
}

// Class limits are given in metres and the median is reported in the display unit, here microns.
// The weights need not add up to one.
TEST_F(SubModelFilterTest, TheCakeSizeDistributionAndItsMedian) {
  test::ScopedDisplayUnits microns{{{"Length", "micron"}}};
  SubModelFilter model;
  prepare(model);
  model.setCakeSizeDistribution(arrayOf({SizeDistributionElement{0.0, 10e-6, 1.0}, SizeDistributionElement{10e-6, 30e-6, 3.0}}));
  model.run();
  const int row = test::rowIndex(model, "Average Particle Size (dp50 value)");
  // The row is used as an index next, so a missing one has to end the test here.
  ASSERT_GE(row, 0);
  // Normalised to 0.25 and 0.75: half is reached a third of the way into the second class.
  EXPECT_NEAR((*model.getResultValues())[row], 10.0 + 20.0 / 3.0, 1e-9);
  // The distribution is also attached to the solid phase of the cake, with both classes kept.
  EXPECT_EQ(cakeOf(model).getPhaseSizeDistribution(SOLID).getCount(), 2);

  SubModelFilter none;
  prepare(none);
  // A distribution whose weights add up to zero cannot be normalised, so there is no median and a
  // message is expected instead.
  none.setCakeSizeDistribution(arrayOf({SizeDistributionElement{0.0, 10e-6, 0.0}}));
  none.run();
  EXPECT_EQ(test::messageCodes(none), std::vector<long>{10000370});
}

}  // namespace
}  // namespace bw
