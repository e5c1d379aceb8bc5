// The membrane model on V-1104 through UF-870 to V-871 (bleed to V-872): the time from flux
// and area, the split against batch concentration (a freely permeating solute keeps 1/c of
// itself in the retentate), the feed-and-bleed division, and the runs that move nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Stream.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/ConservationCheck.h"
#include "operations/separation/BatchMembraneFilter.h"
#include "operations/separation/BatchMembraneModel.h"
#include "support/HeatTestMedia.h"
#include "support/MembraneFixture.h"
#include "support/ModelRows.h"

namespace bw {
namespace {

using test::MembraneFixture;

constexpr long kOp = 95;
constexpr double kStart = 100.0;  // s, the units' time
constexpr double kDensity = test::kSiblingDensity;

const PureComponent& solvent() {
  static const PureComponent component(test::kTestLiquidID);
  return component;
}
const PureComponent& solute() {
  static const PureComponent component(test::kSiblingMediumID);
  return component;
}

void expectBalanced(const Model& model) {
  test::expectMaterialBalance(model);
  const auto faults = findConservationFaults(*model.getContentsStates(), *model.getStreams(), {});
  EXPECT_TRUE(faults.empty()) << faults.front().unitTag << " " << faults.front().component << " "
                              << faults.front().difference;
}

const Stream* streamStarting(const Model& model, const std::string& head) {
  for (const Stream& stream : *model.getStreams())
    if (stream.getDescription().rfind(head, 0) == 0) return &stream;
  return nullptr;
}

// The (before, after) state pair of the unit; null when the model recorded none.
const Contents* afterStateOf(const Model& model, const IEquipmentUnit* unit) {
  const Array<Contents>& states = *model.getContentsStates();
  for (int i = 0; i + 1 < states.getCount(); i += 2)
    if (states[i].getEquipmentUnit() == unit) return &states[i + 1];
  return nullptr;
}

// kmol held without the vapour: batch units hold air over their liquid.
double condensedMoles(const Contents& contents) { return contents.getMoles() - contents.getPhaseMoles(VAPOR); }

std::vector<long> codesOf(const Model& model) {
  return std::vector<long>(model.getMessageCodes()->begin(), model.getMessageCodes()->end());
}

class BatchMembraneModelTest : public ::testing::Test {
 protected:
  BatchMembraneModelTest() {
    fixture.addOperation(kOp, 56, "Concentrate");
    fixture.addMembraneGroup(kOp, 200071);
    op = fixture.make<BatchUltrafilter>(kOp, "Concentrate", 56);
    feedVessel = fixture.vessel(test::kMembraneFeedVesselId);
    membrane = fixture.vessel(test::kMembraneUnitId);
    permeateReceiver = fixture.vessel(test::kPermeateReceiverId);
    bleedReceiver = fixture.vessel(test::kBleedReceiverId);
  }

  static Contents held(const Contents& contents, IEquipmentUnit* unit) {
    Contents c = contents;
    c.setEquipmentUnit(unit);
    c.setTime(kStart);
    return c;
  }

  // A model of the kind on `feed` in V-1104, through `membraneUnit` (UF-870 unless given),
  // its permeate to V-871.
  std::unique_ptr<BatchMembraneModel> model(const Contents& feed, const std::string& kind = "Ultrafilter",
                                            IEquipmentUnit* membraneUnit = nullptr) {
    auto m = std::make_unique<BatchMembraneModel>();
    m->setOperation(op.get());
    m->setFilterKind(kind);
    m->setFeedVesselContents(held(feed, feedVessel));
    m->setMembraneUnitContents(held(Contents(), membraneUnit ? membraneUnit : membrane));
    m->setPermeateDestinationContents(held(Contents(), permeateReceiver));
    return m;
  }

  MembraneFixture fixture;
  std::unique_ptr<BatchUltrafilter> op;
  BatchEquipmentUnit* feedVessel = nullptr;
  BatchEquipmentUnit* membrane = nullptr;
  BatchEquipmentUnit* permeateReceiver = nullptr;
  BatchEquipmentUnit* bleedReceiver = nullptr;
};

TEST_F(BatchMembraneModelTest, EverythingPassesInTheTimeFluxAndAreaGive) {
  // 80 m3 pass at 20 m3/(m2 s) through 2 m2: 2 s.
  auto m = model(test::membraneFeed(80.0 * kDensity, 0.0));
  m->setConcentrationFactor(1.0);
  m->setOtherComponentsDestination("permeate");
  m->setPermeateFlux(20.0);
  m->setPermeateStreamFields(-999999999, "Permeate", "P-1");
  ChargeSpec feedSpec;
  m->setFeedStreamSpec(feedSpec);
  ASSERT_EQ(m->run(), 0);

  EXPECT_NEAR(m->getDuration(), 2.0, 1e-12);
  EXPECT_TRUE(codesOf(*m).empty());
  EXPECT_TRUE(m->getResultDescriptions()->isEmpty());
  const Array<Contents>& states = *m->getContentsStates();
  ASSERT_EQ(states.getCount(), 6);
  EXPECT_EQ(states[0].getEquipmentUnit(), feedVessel);
  EXPECT_NEAR(condensedMoles(states[1]), 0.0, 1e-9);
  EXPECT_NEAR(states[1].getTime(), kStart + 2.0, 1e-12);
  EXPECT_EQ(states[2].getEquipmentUnit(), membrane);
  EXPECT_NEAR(states[3].getTime(), kStart + 2.0, 1e-12);
  EXPECT_NEAR(states[5].getVolume(), 80.0, 1e-9);

  const Stream* transfer = streamStarting(*m, "Transfer stream from V-1104");
  const Stream* permeate = streamStarting(*m, "Transfer stream from UF-870");
  ASSERT_NE(transfer, nullptr);
  ASSERT_NE(permeate, nullptr);
  EXPECT_EQ(transfer->getDescription(), "Transfer stream from V-1104 to UF-870.");
  EXPECT_EQ(transfer->getToUnit(), membrane);
  EXPECT_EQ(permeate->getDescription(), "Transfer stream from UF-870 to V-871.");
  EXPECT_EQ(permeate->getIconLocation(), "2-Bottom");
  EXPECT_EQ(permeate->getStreamCategoryID(), 0);
  EXPECT_EQ(permeate->getUserLabel(), "Permeate");
  EXPECT_EQ(permeate->getCompanyCode(), "P-1");
  EXPECT_NEAR(permeate->getStartTime(), kStart, 1e-12);
  EXPECT_NEAR(permeate->getEndTime(), kStart + 2.0, 1e-12);
  EXPECT_NEAR(permeate->getTotalMoles(), 80.0 * kDensity, 1e-9);
  EXPECT_EQ(streamStarting(*m, "Recycle stream"), nullptr);  // nothing is retained
  expectBalanced(*m);
}

TEST_F(BatchMembraneModelTest, TimeFluxAndAreaFromWhatIsGivenElseTheKindsDefaults) {
  // 8 m3 of solvent, all of it passing.
  const double volume = 8.0;
  struct Case {
    const char* name;
    std::string kind;
    double time, flux;
    bool arealess;  // the membrane unit has no "Membrane Area"
    double duration;
    std::vector<long> codes;
    std::vector<std::string> rows;  // description|basis
    double reportedFlux;            // internal; 0 for none
  };
  const double litre = MembraneFixture::kLitrePerSquareMetreHour;
  const Case cases[] = {
      {"flux", "Ultrafilter", 0.0, 2e-3, false, volume / 2e-3 / 2.0, {}, {}, 0.0},
      {"a given time wins", "Ultrafilter", 50.0, 2e-3, false, 50.0, {}, {}, 0.0},
      {"neither: the kind's flux", "Microfilter", 0.0, 0.0, false, volume / 2.0 / MembraneFixture::kMicroFluxDefault,
       {10000390}, {"Permeate Flux Rate|Default"}, 100.0 * litre},
      {"no area: the kind's area", "Diafilter", 0.0, 2e-3, true, volume / 2e-3 / MembraneFixture::kDiaAreaDefault,
       {10000389}, {"Membrane Area|Default"}, 0.0},
      // Neither area nor flux for an unknown kind: the time stays 0 and nothing passes.
      {"no default of the kind", "Nanofilter", 0.0, 0.0, true, 0.0, {10000389, 10000390, 10000912},
       {"Membrane Area|Default", "Permeate Flux Rate|Default"}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = model(test::membraneFeed(volume * kDensity, 0.0), c.kind, c.arealess ? bleedReceiver : nullptr);
    m->setConcentrationFactor(1.0);
    m->setOtherComponentsDestination("Permeate");
    m->setFiltrationTime(c.time);
    m->setPermeateFlux(c.flux);
    ASSERT_EQ(m->run(), 0);
    EXPECT_NEAR(m->getDuration(), c.duration, 1e-9 * (1.0 + c.duration));
    EXPECT_EQ(codesOf(*m), c.codes);
    std::vector<std::string> rows;
    for (const test::Row& row : test::rowsOf(*m)) rows.push_back(row.description + "|" + row.basis);
    EXPECT_EQ(rows, c.rows);
    if (c.reportedFlux > 0.0) {
      const test::Row row = *test::lastRow(*m, "Permeate Flux Rate");
      EXPECT_NEAR(row.value, convertInternalToUserUnits(row.unit, c.reportedFlux, 0.0, 0.0), 1e-9 * row.value);
    }
    const double passed = c.duration > 0.0 ? volume * kDensity : 0.0;
    EXPECT_NEAR(condensedMoles(*afterStateOf(*m, permeateReceiver)), passed, 1e-9 * volume * kDensity);
    EXPECT_NEAR(condensedMoles(*afterStateOf(*m, feedVessel)), volume * kDensity - passed, 1e-9 * volume * kDensity);
    expectBalanced(*m);
  }
}

TEST_F(BatchMembraneModelTest, ConcentrationFactorKeepsItsShareOfEachUnlistedComponent) {
  // 40 kmol of solvent with 4 of solute; `listedSolute` holds the solute back by a row.
  struct Case {
    const char* name;
    double factor;
    const char* otherDestination;
    bool listedSolute;
    double solventPassed, solutePassed;  // fractions of the feed in the permeate
  };
  const Case cases[] = {
      {"factor 4 to the retentate", 4.0, "Retentate", false, 0.75, 0.75},
      {"factor 4 to the permeate", 4.0, "PERMEATE", false, 0.25, 0.25},
      {"no destination counts as retentate", 4.0, "", false, 0.75, 0.75},
      {"a listed row is kept", 4.0, "Retentate", true, 0.75, 0.0},
      {"factor 1 to the permeate passes all", 1.0, "Permeate", false, 1.0, 1.0},
      {"factor 1 to the retentate keeps all", 1.0, "Retentate", false, 0.0, 0.0},
      {"factor 1 + 1e-10 is 1", 1.0 + 1e-10, "Permeate", false, 1.0, 1.0},
      {"factor below 1 ignored", 0.5, "Permeate", false, 0.0, 0.0},
      {"no factor", 1e35, "Permeate", false, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = model(test::membraneFeed(40.0, 4.0));
    m->setPermeateFlux(1e-3);
    m->setConcentrationFactor(c.factor);
    m->setOtherComponentsDestination(c.otherDestination);
    if (c.listedSolute) {
      Array<PureComponent> components;
      components.add(solute());
      components.add(solvent());  // no percent of its own: the rows pair up to one
      Array<std::string> phases, destinations;
      phases.add("liquid1");
      destinations.add("retentate");
      Array<double> percents;
      percents.add(100.0);
      m->setComponentSplit(components, phases, percents, destinations);
    }
    ASSERT_EQ(m->run(), 0);
    const Contents& permeate = *afterStateOf(*m, permeateReceiver);
    const Contents& kept = *afterStateOf(*m, feedVessel);
    EXPECT_NEAR(permeate.getComponentMolesInPhase(LIQUID1, solvent()), 40.0 * c.solventPassed, 1e-9);
    EXPECT_NEAR(permeate.getComponentMolesInPhase(LIQUID1, solute()), 4.0 * c.solutePassed, 1e-9);
    EXPECT_NEAR(kept.getComponentMolesInPhase(LIQUID1, solute()), 4.0 * (1.0 - c.solutePassed), 1e-9);
    const double volume = (c.solventPassed * 40.0 + c.solutePassed * 4.0) / kDensity;
    EXPECT_NEAR(m->getDuration(), volume / 1e-3 / test::kMembraneArea, 1e-6);
    expectBalanced(*m);
  }
}

TEST_F(BatchMembraneModelTest, CellsPassByTheirRowsElseByTheOtherCellsDestination) {
  Contents feed = test::membraneFeed(10.0, 0.0);
  feed += test::componentContents(test::kSiblingMediumID, CELL1, 2.0);
  feed += test::componentContents(test::kSiblingMediumID, CELL2, 2.0);
  struct Case {
    const char* name;
    const char* other;
    std::vector<std::string> names, destinations;
    std::vector<double> percents;
    double cell1Passed, cell2Passed;
  };
  const Case cases[] = {
      {"no rows, retained", "Retentate", {}, {}, {}, 0.0, 0.0},
      {"no rows, passing", "permeate", {}, {}, {}, 1.0, 1.0},
      {"rows", "Permeate", {"cell1", "CELL2", "Cell2"}, {"Permeate", "Permeate", "Retentate"}, {30.0, 10.0, 30.0},
       0.3, 0.7},
      // An unknown name is CELL1; the shortest list decides the rows.
      {"unaligned rows", "Retentate", {"bead", "CELL2"}, {"Permeate"}, {40.0, 50.0}, 0.4, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = model(feed);
    m->setPermeateFlux(1e-3);
    m->setOtherCellsDestination(c.other);
    Array<std::string> names, destinations;
    Array<double> percents;
    for (const std::string& name : c.names) names.add(name);
    for (const std::string& destination : c.destinations) destinations.add(destination);
    for (double percent : c.percents) percents.add(percent);
    m->setCellSplit(names, percents, destinations);
    ASSERT_EQ(m->run(), 0);
    const Contents& permeate = *afterStateOf(*m, permeateReceiver);
    EXPECT_NEAR(permeate.getPhaseMoles(CELL1), 2.0 * c.cell1Passed, 1e-9);
    EXPECT_NEAR(permeate.getPhaseMoles(CELL2), 2.0 * c.cell2Passed, 1e-9);
    EXPECT_NEAR(permeate.getPhaseMoles(LIQUID1), 0.0, 1e-12);
    expectBalanced(*m);
  }
}

TEST_F(BatchMembraneModelTest, FeedAndBleedReturnsTheRecyclePercentageAndBleedsTheRest) {
  // Factor 2 to the retentate: 20 of 40 kmol pass, 20 are retained.
  struct Case {
    const char* name;
    std::string kind, mode;
    double percent;
    bool returnToFeed;
    double recycled;  // kmol of the 20 retained
    std::vector<long> codes;
  };
  const Case cases[] = {
      {"60 %", "Ultrafilter", "Feed and Bleed", 60.0, false, 12.0, {}},
      {"not given: the default", "Microfilter", "feed and bleed", 1e35, false, 15.0, {10000522}},
      {"0 %: no recycle", "Ultrafilter", "Feed and Bleed", 0.0, false, 0.0, {}},
      {"100 %: no bleed", "Ultrafilter", "Feed and Bleed", 100.0, false, 20.0, {}},
      {"150 % counts as 100", "Ultrafilter", "Feed and Bleed", 150.0, false, 20.0, {}},
      {"-20 % counts as 0", "Ultrafilter", "Feed and Bleed", -20.0, false, 0.0, {}},
      {"return to the feed vessel", "Ultrafilter", "Feed and Bleed", 60.0, true, 20.0, {}},
      {"the diafilter ignores the mode", "Diafilter", "Feed and Bleed", 60.0, false, 20.0, {}},
      {"batch concentration", "Ultrafilter", "Batch Concentration", 60.0, false, 20.0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = model(test::membraneFeed(40.0, 0.0), c.kind);
    m->setPermeateFlux(1e-3);
    m->setConcentrationFactor(2.0);
    m->setOtherComponentsDestination("Retentate");
    m->setMode(c.mode);
    m->setRecyclePercentage(c.percent);
    m->setRetentateDestinationContents(held(Contents(), c.returnToFeed ? feedVessel : bleedReceiver));
    m->setRetentateStreamFields(4, "Back", "R-1");
    ASSERT_EQ(m->run(), 0);
    EXPECT_EQ(codesOf(*m), c.codes);
    const bool bleeding = c.kind != "Diafilter" && c.mode != "Batch Concentration" && !c.returnToFeed;
    const Stream* recycle = streamStarting(*m, "Recycle stream");
    const Stream* bleed = streamStarting(*m, "Bleed stream");
    EXPECT_EQ(recycle != nullptr, c.recycled > 0.0);
    EXPECT_EQ(bleed != nullptr, bleeding && c.recycled < 20.0);
    if (recycle) {
      EXPECT_EQ(recycle->getDescription(), "Recycle stream from UF-870 to V-1104.");
      EXPECT_EQ(recycle->getIconLocation(), "1-Top");
      EXPECT_EQ(recycle->getUserLabel(), "Back");
      EXPECT_EQ(recycle->getStreamCategoryID(), 4);
      EXPECT_NEAR(recycle->getTotalMoles(), c.recycled, 1e-9);
    }
    if (bleed) {
      EXPECT_EQ(bleed->getDescription(), "Bleed stream from UF-870 to V-872.");
      EXPECT_EQ(bleed->getUserLabel(), "");
      EXPECT_NEAR(bleed->getTotalMoles(), 20.0 - c.recycled, 1e-9);
    }
    EXPECT_NEAR(condensedMoles(*afterStateOf(*m, feedVessel)), c.recycled, 1e-9);
    const Contents* bled = afterStateOf(*m, bleedReceiver);
    EXPECT_EQ(bled != nullptr, bleeding);
    if (bled) {
      EXPECT_NEAR(condensedMoles(*bled), 20.0 - c.recycled, 1e-9);
    }
    if (c.percent == 1e35) {
      const test::Row row = *test::lastRow(*m, "feed and bleed recycle percentage");
      EXPECT_EQ(row.basis, "Default");
      EXPECT_EQ(row.unit, "%");
      EXPECT_DOUBLE_EQ(row.value, MembraneFixture::kRecycleDefault);
    }
    expectBalanced(*m);
  }
}

TEST_F(BatchMembraneModelTest, FeedWithoutVolumeEndsTheRunWithoutStatesOrStreams) {
  for (double time : {0.0, 50.0}) {
    SCOPED_TRACE(time);
    // Vapour alone has no volume that could pass; it stays where it is.
    auto m = model(test::componentContents(test::kSiblingMediumID, VAPOR, 0.1));
    m->setFiltrationTime(time);
    ASSERT_EQ(m->run(), 0);
    EXPECT_EQ(codesOf(*m), std::vector<long>{10000387});
    EXPECT_TRUE(m->getContentsStates()->isEmpty());
    EXPECT_TRUE(m->getStreams()->isEmpty());
    EXPECT_DOUBLE_EQ(m->getDuration(), time);
  }
}

TEST_F(BatchMembraneModelTest, BufferStreamsStayWhenTheFeedHasNoVolume) {
  // Nitrogen charged into an empty vessel gives a feed without volume: the run ends, and the
  // vessel keeps what the buffer's stream brought.
  Material nitrogen;
  ASSERT_TRUE(nitrogen.createFromMaterialID(test::kNitrogenID));
  ChargeSpec gas;
  gas.setMaterial(nitrogen);
  gas.setAmount(0.1);
  gas.setChargeTime(60.0);
  Array<ChargeSpec> charges;
  charges.add(gas);
  auto m = model(Contents(), "Diafilter");
  m->setDiafiltrationCharges(charges);
  m->setPermeateFlux(1e-3);
  ASSERT_EQ(m->run(), 0);
  EXPECT_EQ(codesOf(*m), std::vector<long>{10000387});
  // The buffer's stream first.
  ASSERT_GE(m->getStreams()->getCount(), 1);
  EXPECT_NEAR((*m->getStreams())[0].getTotalMoles(), 0.1, 1e-9);
  EXPECT_EQ((*m->getStreams())[0].getToUnit(), feedVessel);
  const Array<Contents>& states = *m->getContentsStates();
  ASSERT_EQ(states.getCount(), 2);
  EXPECT_EQ(states[1].getEquipmentUnit(), feedVessel);
  // It holds what the streams brought it: the buffer, and the gas its headspace drew in.
  double net = 0.0;
  for (const Stream& stream : *m->getStreams())
    net += (stream.getToUnit() == feedVessel ? 1.0 : stream.getFromUnit() == feedVessel ? -1.0 : 0.0) *
           stream.getTotalMoles();
  EXPECT_NEAR(states[1].getMoles() - states[0].getMoles(), net, 1e-9);
  EXPECT_GE(states[1].getMoles() - states[0].getMoles(), 0.1 - 1e-9);
}

TEST_F(BatchMembraneModelTest, VapourStaysInTheFeedVesselAndAPermeateWithoutDestinationEndsAtTheMembrane) {
  Contents feed = test::membraneFeed(10.0, 0.0);
  feed += test::componentContents(test::kSiblingMediumID, VAPOR, 0.01);
  auto m = model(feed);
  m->setPermeateDestinationContents(Contents());
  m->setConcentrationFactor(2.0);
  m->setOtherComponentsDestination("Retentate");
  m->setPermeateFlux(1e-3);
  ASSERT_EQ(m->run(), 0);
  const Stream* permeate = streamStarting(*m, "Transfer stream from UF-870");
  ASSERT_NE(permeate, nullptr);
  EXPECT_EQ(permeate->getDescription(), "Transfer stream from UF-870.");
  EXPECT_EQ(permeate->getToUnit(), nullptr);
  const Contents& kept = *afterStateOf(*m, feedVessel);
  EXPECT_NEAR(kept.getComponentMolesInPhase(VAPOR, solute()), 0.01, 1e-12);
  EXPECT_NEAR(kept.getPhaseMoles(LIQUID1), 5.0, 1e-9);
  // The permeate leaves for no unit, so the boundary is the units' own balance.
  EXPECT_NEAR(permeate->getTotalMoles(), 5.0, 1e-9);
  EXPECT_TRUE(findConservationFaults(*m->getContentsStates(), *m->getStreams(), {}).empty());
}

TEST_F(BatchMembraneModelTest, YieldsChangeTheFeedBeforeItSplits) {
  // Half the solvent's mass becomes solute; everything then passes.
  auto m = model(test::membraneFeed(10.0, 0.0));
  m->setConcentrationFactor(1.0);
  m->setOtherComponentsDestination("Permeate");
  m->setPermeateFlux(1e-3);
  ComponentYieldSpec yields;
  Array<PureComponent> components;
  components.add(solvent());
  components.add(solute());
  Array<std::string> phases;
  phases.add("LIQUID1");
  phases.add("LIQUID1");
  Array<double> values;
  values.add(0.5);
  values.add(0.5);
  yields.setComponents(components);
  yields.setPhases(phases);
  yields.setValues(values);
  m->setComponentYields(yields);
  ASSERT_EQ(m->run(), 0);
  const Contents& permeate = *afterStateOf(*m, permeateReceiver);
  EXPECT_NEAR(permeate.getComponentMolesInPhase(LIQUID1, solute()), 5.0, 1e-9);
  EXPECT_NEAR(permeate.getComponentMolesInPhase(LIQUID1, solvent()), 5.0, 1e-9);
  ASSERT_EQ(m->getReactingUnits().size(), 1u);
  EXPECT_EQ(m->getReactingUnits()[0], feedVessel);
  test::expectMassBalance(*m);
  EXPECT_TRUE(findConservationFaults(*m->getContentsStates(), *m->getStreams(), m->getReactingUnits()).empty());
}

}  // namespace
}  // namespace bw
