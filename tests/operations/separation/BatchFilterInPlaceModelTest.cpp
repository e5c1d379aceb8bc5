// The filtration-in-place model on V-1104 with its mother liquor to V-863: the split, the
// timing of the mother liquor, the defaults and messages in the order the run reaches them,
// and the runs that move nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "database/OperationDefaultsSet.h"
#include "foundation/Stream.h"
#include "operations/framework/ConservationCheck.h"
#include "operations/separation/BatchFilterInPlace.h"
#include "operations/separation/BatchFilterInPlaceModel.h"
#include "support/CakeFilterFixture.h"
#include "support/HeatTestMedia.h"
#include "support/ModelRows.h"
#include "support/ProjectDefaults.h"

namespace bw {
namespace {

using test::CakeFilterFixture;

// Runs the filtration-in-place model on a hand-built slurry and checks what stays in the vessel,
// what leaves it and when. The fixture's model() returns a fresh model per call, while the
// operation and the two units behind it are built once and shared. A test sets percentages, rows
// or an amount, calls run() and reads states, streams, messages and result rows back from the
// model, so the inputs must be set before run(). The vessel's start and end states come first,
// then the receiver's pair when liquor reaches one. All but the vapour-only test end in
// expectBalanced().
constexpr long kOp = 97;
constexpr double kMw = test::kSiblingMolecularWeight;
constexpr double kStart = 100.0;  // s, the vessel's time

// m3 of Test Liquid 18 of that mass (kg) at its own density.
double liquidVolume(double kg) { return kg / kMw / test::kSiblingDensity; }

// The model's mother liquor streams (the vents that follow the run aside).
std::vector<const Stream*> motherLiquor(const Model& model) {
  std::vector<const Stream*> found;
  // With a start position of 0, rfind can match only at the very beginning, which makes this a
  // starts-with test. The pointers lead into the model's own stream array, so the model must
  // outlive them.
  for (const Stream& stream : *model.getStreams())
    if (stream.getDescription().rfind("Mother liquor stream", 0) == 0) found.push_back(&stream);
  return found;
}

// Every unit balances, and the model's boundary as a whole.
void expectBalanced(const Model& model) {
  test::expectMaterialBalance(model);
  const auto faults = findConservationFaults(*model.getContentsStates(), *model.getStreams(), {});
  // The streamed text is evaluated only when the expectation fails, so front() is not reached on
  // an empty list.
  EXPECT_TRUE(faults.empty()) << faults.front().unitTag << " " << faults.front().component << " "
                              << faults.front().difference;
}

class BatchFilterInPlaceModelTest : public ::testing::Test {
 protected:
  // The operation's record has to exist before model() builds the BatchFilterInPlace from it.
  BatchFilterInPlaceModelTest() { fixture.addOperation(kOp, 21, "Drain"); }

  // A model on `held` in V-1104 at kStart, its mother liquor to V-863 unless `toReceiver`
  // is off; the operation is read on first use, so that groups added before count.
  std::unique_ptr<BatchFilterInPlaceModel> model(const Contents& held, bool toReceiver = true) {
    // Later calls in the same test reuse the operation and both units. A group added after the
    // first call therefore no longer reaches the operation.
    if (!op) {
      op = fixture.make<BatchFilterInPlace>(kOp, "Drain", 21);
      vessel = fixture.vessel(test::kSlurryVesselId);
      receiver = fixture.vessel(test::kFiltrateReceiverId);
    }
    auto m = std::make_unique<BatchFilterInPlaceModel>();
    m->setOperation(op.get());
    Contents v = held;
    // Unit and time are set on a copy, so the caller's contents can serve several models, as in
    // the cell test.
    v.setEquipmentUnit(vessel);
    v.setTime(kStart);
    m->setVesselContents(v);
    // Without this call the model has no destination at all, which is a different case from an
    // empty receiver.
    if (toReceiver) {
      Contents r;
      r.setEquipmentUnit(receiver);
      m->setDestinationContents(r);
    }
    return m;
  }

  static Array<PureComponent> testLiquid() {
    Array<PureComponent> components;
    components.add(PureComponent(test::kTestLiquidID));
    return components;
  }

  CakeFilterFixture fixture;
  std::unique_ptr<BatchFilterInPlace> op;
  BatchEquipmentUnit* vessel = nullptr;
  BatchEquipmentUnit* receiver = nullptr;
};

// Moisture is a share of the wet cake: 10 kg of solids are 80 % of 12.5 kg, so 2.5 kg of liquid
// stay and 1002.5 - 2.5 = 1000 kg leave. Filtration and transfer follow one another, so their
// times add up.
TEST_F(BatchFilterInPlaceModelTest, CakeStaysAndTheMotherLiquorLeavesAfterTheFiltrationTime) {
  // 10 kg of solids at 20 % moisture keep 2.5 kg of liquid; 1000 kg leave at 0.002 m3/s.
  auto m = model(test::cakeSlurry(10.0, 1002.5));
  m->setFiltrationTime(600.0);
  m->setTransferFlowRate(0.002);
  m->setPercentSolidsInCake(100.0);
  m->setPercentMoisture(20.0);
  // The category id -999999999 comes out as 0 on the stream, while the label and the company code
  // arrive as given.
  m->setMotherLiquorStreamFields(-999999999, "ML", "C-7");
  ASSERT_EQ(m->run(), 0);

  const double transfer = liquidVolume(1000.0) / 0.002;
  EXPECT_NEAR(m->getTransferTime(), transfer, 1e-9 * transfer);
  EXPECT_NEAR(m->getDuration(), 600.0 + transfer, 1e-9 * transfer);
  EXPECT_TRUE(m->getMessageCodes()->isEmpty());
  EXPECT_TRUE(m->getResultDescriptions()->isEmpty());

  const Array<Contents>& states = *m->getContentsStates();
  // Index 0 and 1 are the vessel at start and end, 2 and 3 the receiver. The receiver's pair opens
  // at kStart + 600 s, because nothing reaches it while the cake forms.
  ASSERT_EQ(states.getCount(), 4);
  EXPECT_EQ(states[1].getEquipmentUnit(), vessel);
  EXPECT_NEAR(states[1].getPhaseMass(SOLID), 10.0, 1e-9);
  EXPECT_NEAR(states[1].getPhaseMass(LIQUID1), 2.5, 1e-9);
  EXPECT_NEAR(states[1].getTime(), kStart + 600.0 + transfer, 1e-6);
  EXPECT_EQ(states[2].getEquipmentUnit(), receiver);
  EXPECT_NEAR(states[2].getTime(), kStart + 600.0, 1e-9);
  EXPECT_NEAR(states[3].getTime(), kStart + 600.0 + transfer, 1e-6);
  EXPECT_NEAR(states[3].getNonVaporMass(), 1000.0, 1e-9);

  ASSERT_EQ(motherLiquor(*m).size(), 1u);
  const Stream& stream = *motherLiquor(*m)[0];
  // Comparing addresses shows that the mother liquor is the first entry of the stream list, ahead
  // of any vent.
  EXPECT_EQ(&stream, &(*m->getStreams())[0]);
  EXPECT_EQ(stream.getDescription(), "Mother liquor stream from V-1104.");
  EXPECT_EQ(stream.getFromUnit(), vessel);
  EXPECT_EQ(stream.getToUnit(), receiver);
  EXPECT_EQ(stream.getStreamCategoryID(), 0);
  EXPECT_EQ(stream.getUserLabel(), "ML");
  EXPECT_EQ(stream.getCompanyCode(), "C-7");
  EXPECT_NEAR(stream.getStartTime(), kStart + 600.0, 1e-9);
  EXPECT_NEAR(stream.getTotalMoles() * kMw, 1000.0, 1e-9);
  expectBalanced(*m);
}

TEST_F(BatchFilterInPlaceModelTest, DefaultsAndMessagesStandInTheOrderReached) {
  // No time, no moisture, no flow; a SOLID row of a component the vessel holds only as
  // liquid; V-863 measures its density; size classes without a median.
  fixture.addMeasuredFilter(kOp, test::kFiltrateReceiverId);
  // componentContents() takes kmol, so the 100 kg are divided by the molecular weight.
  auto m = model(test::componentContents(test::kTestLiquidID, LIQUID1, 100.0 / kMw));
  Array<std::string> phases;
  phases.add("SOLID");
  Array<double> percents;
  percents.add(100.0);
  m->setComponentSplit(testLiquid(), phases, percents);
  Array<SizeDistributionElement> sizes;
  // This class holds the whole fraction, but both its bounds are 0. The run answers with 10000370
  // and still finishes with 0.
  sizes.add({0.0, 0.0, 1.0});
  m->setSizeDistribution(sizes);
  ASSERT_EQ(m->run(), 0);

  const Array<long>& codes = *m->getMessageCodes();
  const std::vector<long> seen(codes.begin(), codes.end());
  // Comparing the whole vector fails on a missing, an extra and a reordered code alike, so a
  // change in the order in which the model looks up its inputs shows here.
  EXPECT_EQ(seen, (std::vector<long>{10000289, 10000290, 10000291, 10000546, 10000370}));
  EXPECT_NE(test::messageTexts(*m, 10000291)[0].find(PureComponent(test::kTestLiquidID).getCommonName()),
            std::string::npos);
  EXPECT_NE(test::messageTexts(*m, 10000546)[0].find("V-863"), std::string::npos);

  std::vector<std::string> rows;
  for (const test::Row& row : test::rowsOf(*m)) rows.push_back(row.description + "|" + row.basis);
  // Three rows and no more: inputs that were given, such as the component split, must not turn up
  // as defaults.
  EXPECT_EQ(rows, (std::vector<std::string>{"Filtration Time|Default", "Percent Moisture|Default",
                                            "Volumetric Flow Rate|Default"}));
  EXPECT_EQ(test::lastRow(*m, "Percent Moisture")->unit, "");
  EXPECT_DOUBLE_EQ(test::lastRow(*m, "Percent Moisture")->value, CakeFilterFixture::kMoistureDefault);
  // Nothing solid stays: the whole liquid leaves at the default flow, at V-863's density.
  const double volume = 100.0 / test::kCakeDensity;
  // kCakeDensity is a mass density, so the kilograms are divided by it directly. liquidVolume()
  // would use the liquid's own molar density and give the time for an unmeasured receiver.
  EXPECT_NEAR(m->getDuration(), CakeFilterFixture::kInPlaceTimeDefault + volume / CakeFilterFixture::kVolumeFlowDefault,
              1e-6);
  expectBalanced(*m);
}

// With no solid or liquid there is nothing to drain. The filtration time still passes for the
// vessel, but no receiver states, no transfer time and not even a vent stream are made.
TEST_F(BatchFilterInPlaceModelTest, VapourOnlyVesselGivesTwoStatesAndNoStream) {
  auto m = model(test::componentContents(test::kTestLiquidID, VAPOR, 0.5));
  m->setFiltrationTime(600.0);
  ASSERT_EQ(m->run(), 0);
  EXPECT_TRUE(test::hasMessageCode(*m, 10000002));
  ASSERT_EQ(m->getContentsStates()->getCount(), 2);
  EXPECT_NEAR((*m->getContentsStates())[1].getTime() - (*m->getContentsStates())[0].getTime(), 600.0, 1e-9);
  EXPECT_TRUE(m->getStreams()->isEmpty());
  EXPECT_DOUBLE_EQ(m->getTransferTime(), 0.0);
  EXPECT_DOUBLE_EQ(m->getDuration(), 600.0);
}

// Component rows replace the overall solids percentage. Once a liquid row is present, its
// percentage sets the liquid kept and the moisture is ignored: 10 % of 1002.5 kg is 100.25 kg.
// Solids without a row leave with the mother liquor, hence 0 kg in the cakes of the two
// liquid-only cases.
TEST_F(BatchFilterInPlaceModelTest, RowsDecideWhetherTheMoistureApplies) {
  struct Case {
    const char* name;
    std::vector<const char*> phases;
    std::vector<double> percents;
    double solidKg, liquidKg;
  };
  // Vessel: 10 kg solid, 1002.5 kg liquid, moisture 20 % given.
  const Case cases[] = {
      {"solid row: moisture applies", {"SOLID"}, {100.0}, 10.0, 2.5},
      {"liquid row: no moisture", {"LIQUID1"}, {10.0}, 0.0, 100.25},
      {"liquid row in any case", {"liquid"}, {10.0}, 0.0, 100.25},
      // An unknown phase text is a solid row and the next row keeps its own phase.
      {"unknown text then a liquid row", {"Slurry", "LIQUID1"}, {100.0, 10.0}, 10.0, 100.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = model(test::cakeSlurry(10.0, 1002.5));
    Array<PureComponent> components;
    Array<std::string> phases;
    Array<double> percents;
    // The three arrays are parallel, one entry per row, and must grow together.
    for (std::size_t i = 0; i < c.phases.size(); ++i) {
      components.add(PureComponent(test::kTestLiquidID));
      phases.add(c.phases[i]);
      percents.add(c.percents[i]);
    }
    m->setComponentSplit(components, phases, percents);
    m->setPercentMoisture(20.0);
    m->setFiltrationTime(60.0);
    m->setTransferFlowRate(0.01);
    ASSERT_EQ(m->run(), 0);
    EXPECT_FALSE(test::hasMessageCode(*m, 10000290));
    // The moisture was given and the solids follow the rows, so neither value may be reported as a
    // default.
    EXPECT_EQ(test::rowCount(*m, "Percent Moisture"), 0);
    EXPECT_EQ(test::rowCount(*m, "Percent Solids Separated in Cake"), 0);
    const Contents& cake = (*m->getContentsStates())[1];
    EXPECT_NEAR(cake.getPhaseMass(SOLID), c.solidKg, 1e-9);
    EXPECT_NEAR(cake.getPhaseMass(LIQUID1), c.liquidKg, 1e-9);
    expectBalanced(*m);
  }
}

// The moisture formula breaks down from 100 % upwards: 10 kg x 150 / (100 - 150) would be -30 kg
// of liquid. The cake is expected to keep the whole 50 kg instead, and the value counts as given,
// so the default's message stays away.
TEST_F(BatchFilterInPlaceModelTest, MoistureAboveAHundredPercentKeepsAllTheLiquid) {
  auto m = model(test::cakeSlurry(10.0, 50.0));
  m->setPercentMoisture(150.0);
  m->setFiltrationTime(60.0);
  ASSERT_EQ(m->run(), 0);
  EXPECT_FALSE(test::hasMessageCode(*m, 10000290));
  EXPECT_NEAR((*m->getContentsStates())[1].getPhaseMass(LIQUID1), 50.0, 1e-9);
  expectBalanced(*m);
}

// The composition and the location are filled in, so the amount alone decides that the removal
// rule is passed over. Zero and a negative amount are treated alike.
TEST_F(BatchFilterInPlaceModelTest, RemovalAmountNotAboveZeroFallsToThePercentSplit) {
  for (double amount : {0.0, -5.0}) {
    SCOPED_TRACE(amount);
    auto m = model(test::cakeSlurry(10.0, 1002.5));
    Array<double> shares;
    shares.add(1.0);
    m->setAmountComposition(testLiquid(), shares, "mass");
    m->setRemovalAmount(amount, "kg");
    m->setAmountLocation("mother liquor");
    m->setFiltrationTime(60.0);
    ASSERT_EQ(m->run(), 0);
    // No moisture was set, so its default message proves that the run reached the percent split.
    EXPECT_TRUE(test::hasMessageCode(*m, 10000290));
    ASSERT_TRUE(test::lastRow(*m, "Percent Solids Separated in Cake"));
    EXPECT_EQ(test::lastRow(*m, "Percent Solids Separated in Cake")->unit, "Percent");
    EXPECT_DOUBLE_EQ(test::lastRow(*m, "Percent Solids Separated in Cake")->value, 100.0);
    ASSERT_TRUE(test::lastRow(*m, "Percent Moisture"));
    // The fixture's defaults: every solid kept at 20 % moisture.
    EXPECT_NEAR((*m->getContentsStates())[1].getPhaseMass(LIQUID1), 2.5, 1e-9);
    expectBalanced(*m);
  }
}

// The vessel holds 10 kmol of liquid, 2 of CELL1 and 4 of CELL2. A removal amount placed at the
// cake counts the liquid only, and a cell phase leaves the cake only through a row of its own.
TEST_F(BatchFilterInPlaceModelTest, CellsStayInTheCake) {
  Contents held = test::componentContents(test::kTestLiquidID, LIQUID1, 10.0);
  held += test::componentContents(test::kTestLiquidID, CELL1, 2.0);
  held += test::componentContents(test::kTestLiquidID, CELL2, 4.0);
  {
    SCOPED_TRACE("removal amount at the cake");
    auto m = model(held);
    Array<double> shares;
    shares.add(1.0);
    m->setAmountComposition(testLiquid(), shares, "mole");
    m->setRemovalAmount(3.0, "kmole");
    // The location is matched without regard to case; other tests write it in small letters.
    m->setAmountLocation("CAKE");
    m->setFiltrationTime(60.0);
    ASSERT_EQ(m->run(), 0);
    const Contents& cake = (*m->getContentsStates())[1];
    EXPECT_NEAR(cake.getPhaseMoles(CELL1), 2.0, 1e-9);
    EXPECT_NEAR(cake.getPhaseMoles(CELL2), 4.0, 1e-9);
    EXPECT_NEAR(cake.getPhaseMoles(LIQUID1), 3.0, 1e-9);
    ASSERT_EQ(motherLiquor(*m).size(), 1u);
    const Stream& stream = *motherLiquor(*m)[0];
    // 10 kmol of liquid less the 3 kept leave 7, with no cells among them.
    EXPECT_NEAR(stream.getTotalMoles(), 7.0, 1e-9);
    EXPECT_DOUBLE_EQ(stream.getPhaseFraction(CELL1) + stream.getPhaseFraction(CELL2), 0.0);
    expectBalanced(*m);
  }
  {
    SCOPED_TRACE("a cell phase without a row");
    auto m = model(held);
    Array<std::string> names;
    names.add("CELL2");
    Array<double> percents;
    percents.add(25.0);
    m->setCellSplit(names, percents);
    m->setFiltrationTime(60.0);
    ASSERT_EQ(m->run(), 0);
    const Contents& cake = (*m->getContentsStates())[1];
    EXPECT_NEAR(cake.getPhaseMoles(CELL1), 2.0, 1e-9);
    // 25 % of 4 kmol stays. CELL1 has no row and keeps its full 2 kmol.
    EXPECT_NEAR(cake.getPhaseMoles(CELL2), 1.0, 1e-9);
    expectBalanced(*m);
  }
}

// Neither percentage is set, so the defaults of 100 % solids and 20 % moisture again send 1000 kg
// out. The stream then ends at no unit, and the receiver's two states are absent.
TEST_F(BatchFilterInPlaceModelTest, WithoutADestinationTheStreamIsStillTimed) {
  auto m = model(test::cakeSlurry(10.0, 1002.5), false);
  m->setFiltrationTime(600.0);
  m->setTransferFlowRate(0.002);
  ASSERT_EQ(m->run(), 0);
  ASSERT_EQ(m->getContentsStates()->getCount(), 2);
  ASSERT_EQ(motherLiquor(*m).size(), 1u);
  const Stream& stream = *motherLiquor(*m)[0];
  EXPECT_EQ(stream.getToUnit(), nullptr);
  EXPECT_EQ(stream.getDescription(), "Mother liquor stream from V-1104.");
  EXPECT_NEAR(stream.getEndTime() - stream.getStartTime(), liquidVolume(1000.0) / 0.002, 1e-6);
  EXPECT_FALSE(test::hasMessageCode(*m, 10000546));
  expectBalanced(*m);
}

// A flow of zero would make the transfer time infinite, and an empty liquor offers nothing to
// divide. Both cases must end with a transfer time of 0 and the vessel's contents unchanged.
TEST_F(BatchFilterInPlaceModelTest, MotherLiquorThatCannotBeTimedMovesNothing) {
  struct Case {
    const char* name;
    Contents held;
    double flowDefault;  // m3/h of default 13
    long message;
    int streams;
  };
  const Case cases[] = {
      // A zero default flow: the mother liquor would leave over no time.
      {"zero default flow", test::cakeSlurry(10.0, 1002.5), 0.0, 10000912, 0},
      // Solids only: the mother liquor is empty, its stream carries nothing.
      {"empty mother liquor", test::cakeSlurry(10.0, 0.0), 3.6, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The new row has to be in the project database before the defaults are reloaded, and both
    // before run(). Otherwise the second case would still meet the zero flow of the first.
    fixture.runSql(fixture.projectPath(), test::defaultsSql({{13, c.flowDefault, "Cubic m/h"}}));
    { test::FreshDefaults reload; }
    COperationDefaultsSet::Instance();
    auto m = model(c.held);
    m->setFiltrationTime(600.0);
    m->setPercentSolidsInCake(100.0);
    m->setPercentMoisture(20.0);
    ASSERT_EQ(m->run(), 0);
    // A message of 0 means that the case makes no claim about messages.
    if (c.message != 0) {
      EXPECT_EQ(test::messageTexts(*m, c.message).size(), 1u);
    }
    ASSERT_EQ(motherLiquor(*m).size(), static_cast<std::size_t>(c.streams));
    for (const Stream* stream : motherLiquor(*m)) {
      // A rate formed as amount over time would be 0 / 0 here; the stream must carry a plain zero.
      EXPECT_DOUBLE_EQ(stream->getMoleFlowRate(), 0.0);
      EXPECT_DOUBLE_EQ(stream->getTotalMoles(), 0.0);
    }
    EXPECT_DOUBLE_EQ(m->getTransferTime(), 0.0);
    EXPECT_DOUBLE_EQ(m->getDuration(), 600.0);
    // What the vessel held it still holds.
    EXPECT_NEAR((*m->getContentsStates())[1].getNonVaporMass(), c.held.getMass(), 1e-9);
    // A NaN would slip past comparisons elsewhere in a run, so the moles of each state are tested
    // directly.
    for (const Contents& state : *m->getContentsStates()) EXPECT_TRUE(std::isfinite(state.getMoles()));
    expectBalanced(*m);
  }
}

}  // namespace
}  // namespace bw
