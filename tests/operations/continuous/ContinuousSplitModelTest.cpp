// The continuous filter and crystallizer models: R-101's slurry or solution drawn over
// [0, 1000 s] through CF-704 (surge volume 0.5 m3), the two products leaving one residence
// time later; each split checked against the feed, and the whole balance of the units.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContEquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/continuous/ContinuousCrystallizeModel.h"
#include "operations/continuous/ContinuousFilterModel.h"
#include "operations/framework/ConservationCheck.h"
#include "support/ContentsTestSupport.h"
#include "support/ContinuousPlantFixture.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/ModelRows.h"

namespace bw {
namespace {

using test::kSodiumChlorideID;
using test::kWaterID;

constexpr double kSaltMW = 58.44277;
constexpr double kWaterMW = 18.01528;
constexpr double kFeedTime = 1000.0;  // s
constexpr double kSurgeVolume = 0.5;  // m3, CF-704's

double kg(const Stream& s) { return s.getTotalMoles() * s.getMolecularWeight(); }
double kgIn(const Stream& s, PHASE phase, long id) {
  const PureComponent c(id);
  return s.getTotalMoles() * s.getPhaseFraction(phase) * s.getMoleFractionInPhase(phase, c) * c.getMolecularWeight();
}

class ContinuousSplitModelTest : public ::testing::Test {
 protected:
  ContinuousSplitModelTest() {
    reactor = test::ContinuousPlantFixture::readUnit<BatchEquipmentUnit>(101);
    filter = test::ContinuousPlantFixture::readUnit<ContEquipmentUnit>(704);
    drum = test::ContinuousPlantFixture::readUnit<BatchEquipmentUnit>(702);
    store = test::ContinuousPlantFixture::readUnit<BatchEquipmentUnit>(705);
  }

  // R-101 holding `held` from time 0, in use by the draw.
  Stream feedOf(const Contents& held) {
    return test::ContinuousPlantFixture::drawnFeed(*reactor, *filter, *drum, held, kFeedTime);
  }

  // The products leaving the filter, in the order the model made them (the units' vent
  // streams beside them are not counted).
  std::vector<const Stream*> products(const Model& model) const {
    std::vector<const Stream*> out;
    for (const Stream& s : *model.getStreams())
      if (s.getFromUnit() == filter.get()) out.push_back(&s);
    return out;
  }
  const Stream& product(const Model& model, int i) const { return *products(model).at(i); }

  // The products carry the feed; every unit with states balances its streams.
  void expectBalanced(const Model& model, const Stream& feed) const {
    double out = 0.0;
    for (const Stream* s : products(model)) out += kg(*s);
    EXPECT_NEAR(out, kg(feed), 1e-9 * kg(feed));
    EXPECT_TRUE(findConservationFaults(*model.getContentsStates(), *model.getStreams(), {}).empty());
  }

  test::ContinuousPlantFixture plant;
  test::MessageCapture shown;
  std::unique_ptr<BatchEquipmentUnit> reactor, drum, store;
  std::unique_ptr<ContEquipmentUnit> filter;
};

// 100 kg of solid salt in 200 kg of water, every solid kept at 20 % moisture: the cake holds
// the salt and 100 x 20 / 80 = 25 kg of water, the rest leaves as mother liquor; both over
// the feed's interval one residence time (surge volume / feed volume flow) later.
TEST_F(ContinuousSplitModelTest, TheFilterCakesTheSolidsAtTheMoistureAndShiftsBothProducts) {
  const Stream feed = feedOf(test::makeContents({{SOLID, kSodiumChlorideID, 100.0 / kSaltMW},
                                                 {LIQUID1, kWaterID, 200.0 / kWaterMW}}, 300.0));
  ContinuousFilterModel model(reactor.get());
  model.setFeedStream(feed, 1000.0, "kg/h");
  model.setCakeDestination(drum.get());
  model.setCakeStreamData(OutletStreamData(-999999999, "Wet cake", "C-1"));
  model.setMotherLiquorDestination(store.get());
  model.setPercentSolidsSeparated(100.0);
  model.setPercentMoisture(20.0);
  ASSERT_EQ(model.run(), 0);

  ASSERT_EQ(products(model).size(), 2u);
  const Stream& liquor = product(model, 0);
  const Stream& cake = product(model, 1);
  EXPECT_EQ(liquor.getDescription(), "Mother-Liquor From CF-704 To INV-705");
  EXPECT_EQ(liquor.getIconLocation(), "2-Bottom");
  EXPECT_EQ(cake.getDescription(), "Cake From CF-704 To TK-702");
  EXPECT_EQ(cake.getIconLocation(), "1-Top");
  EXPECT_EQ(cake.getUserLabel(), "Wet cake");
  EXPECT_EQ(cake.getCompanyCode(), "C-1");
  EXPECT_EQ(cake.getStreamCategoryID(), 0);
  EXPECT_NEAR(kgIn(cake, SOLID, kSodiumChlorideID), 100.0, 1e-9 * 300.0);
  EXPECT_NEAR(kgIn(cake, LIQUID1, kWaterID), 25.0, 1e-9 * 300.0);
  EXPECT_NEAR(kg(liquor), 175.0, 1e-9 * 300.0);
  EXPECT_NEAR(kgIn(liquor, SOLID, kSodiumChlorideID), 0.0, 1e-9 * 300.0);

  const double tau = kSurgeVolume / feed.getVolumeFlowRate();
  EXPECT_NEAR(model.getResidenceTime(), tau, 1e-9 * tau);
  EXPECT_NEAR(model.getDuration(), kFeedTime + tau, 1e-9 * tau);
  for (const Stream* s : {&liquor, &cake}) {
    EXPECT_NEAR(s->getStartTime(), tau, 1e-9 * tau);
    EXPECT_NEAR(s->getEndTime(), kFeedTime + tau, 1e-9 * tau);
  }
  // R-101 gives the feed, TK-702 takes the cake; the inventory location keeps no states.
  ASSERT_EQ(model.getContentsStates()->getCount(), 4);
  EXPECT_EQ((*model.getContentsStates())[0].getEquipmentUnit(), reactor.get());
  EXPECT_EQ((*model.getContentsStates())[2].getEquipmentUnit(), drum.get());
  expectBalanced(model, feed);
  EXPECT_TRUE(model.getMessages()->isEmpty());
}

// A percent retained outside (0, 100] is not taken: the default (100 %) applies and is
// reported, as is the default moisture (20 %) when none is given.
TEST_F(ContinuousSplitModelTest, TheFilterReportsTheDefaultsThatStandForMissingOrRefusedPercents) {
  for (double refused : {0.0, 150.0, 1e35}) {
    SCOPED_TRACE(refused);
    const Stream feed = feedOf(test::makeContents({{SOLID, kSodiumChlorideID, 100.0 / kSaltMW},
                                                   {LIQUID1, kWaterID, 200.0 / kWaterMW}}, 300.0));
    ContinuousFilterModel model(reactor.get());
    model.setFeedStream(feed, 1000.0, "kg/h");
    model.setPercentSolidsSeparated(refused);
    ASSERT_EQ(model.run(), 0);
    const auto solids = test::lastRow(model, "Percent Solids Separated in Cake");
    const auto moisture = test::lastRow(model, "Percent Moisture in Cake");
    ASSERT_TRUE(solids && moisture);
    EXPECT_EQ(solids->basis, "Default");
    EXPECT_EQ(solids->unit, "Percent");
    EXPECT_EQ(solids->value, 100.0);
    EXPECT_EQ(moisture->basis, "Default");
    EXPECT_EQ(moisture->value, 20.0);
    EXPECT_NEAR(kgIn(product(model, 1), SOLID, kSodiumChlorideID), 100.0, 1e-9 * 300.0);
    expectBalanced(model, feed);
  }
}

// By the table: a component the feed lacks is named (10000329) and the rest still splits; the
// cells: a row of another cell type acts on no phase, a phase without a row stays whole.
TEST_F(ContinuousSplitModelTest, TheFilterTableNamesAnAbsentComponentAndTakesCellsByTheirRows) {
  const Stream feed = feedOf(test::makeContents({{SOLID, kSodiumChlorideID, 100.0 / kSaltMW},
                                                 {LIQUID1, kWaterID, 200.0 / kWaterMW},
                                                 {CELL1, kWaterID, 10.0 / kWaterMW},
                                                 {CELL2, kWaterID, 10.0 / kWaterMW}}, 300.0));
  ContinuousFilterModel model(reactor.get());
  model.setFeedStream(feed, 1000.0, "kg/h");
  Array<PureComponent> components;
  components.add(PureComponent(kSodiumChlorideID));
  components.add(PureComponent(test::kTolueneID));
  Array<double> percents;
  percents.add(50.0);
  percents.add(100.0);
  model.setComponents(components, percents);
  model.setPercentMoisture(0.0);
  Array<std::string> cells;
  cells.add("cell2");
  cells.add("cell9");
  Array<double> cellPercents;
  cellPercents.add(40.0);
  cellPercents.add(10.0);
  model.setCellPhases(cells, cellPercents);
  ASSERT_EQ(model.run(), 0);

  ASSERT_EQ(model.getMessageCodes()->getCount(), 1);
  EXPECT_EQ((*model.getMessageCodes())[0], 10000329);
  EXPECT_NE((*model.getMessages())[0].find(PureComponent(test::kTolueneID).getCommonName()), std::string::npos);
  const Stream& cake = product(model, 1);
  EXPECT_NEAR(kgIn(cake, SOLID, kSodiumChlorideID), 50.0, 1e-9 * 300.0);
  EXPECT_NEAR(kgIn(cake, CELL1, kWaterID), 10.0, 1e-9 * 300.0) << "no row names the first cell phase";
  EXPECT_NEAR(kgIn(cake, CELL2, kWaterID), 4.0, 1e-9 * 300.0);
  EXPECT_NEAR(kgIn(cake, LIQUID1, kWaterID), 0.0, 1e-9 * 300.0);
  EXPECT_EQ(test::rowCount(model, "Percent Solids Separated in Cake"), 0) << "a table needs no percent";
  expectBalanced(model, feed);
}

// A feed without moles makes no products, yet the defaults that stood in are reported.
TEST_F(ContinuousSplitModelTest, AnEmptyFeedMakesNoProductsButReportsTheDefaults) {
  const Stream feed = feedOf(Contents());
  ContinuousFilterModel filterModel(reactor.get());
  filterModel.setFeedStream(feed, 1000.0, "kg/h");
  ASSERT_EQ(filterModel.run(), 0);
  EXPECT_TRUE(products(filterModel).empty());
  EXPECT_EQ(test::rowCount(filterModel, "Percent Solids Separated in Cake"), 1);
  EXPECT_EQ(test::rowCount(filterModel, "Percent Moisture in Cake"), 1);

  ContinuousCrystallizeModel crystallizer(reactor.get());
  crystallizer.setFeedStream(feed, 1000.0, "kg/h");
  ASSERT_EQ(crystallizer.run(), 0);
  EXPECT_TRUE(products(crystallizer).empty());
  const auto moisture = test::lastRow(crystallizer, "Percent Moisture in Crystal");
  ASSERT_TRUE(moisture);
  EXPECT_EQ(moisture->basis, "Default");
  EXPECT_EQ(moisture->value, 0.0);
}

// 10 kg of salt dissolved in 90 kg of water, 60 % of it crystallizing, the crystals carrying
// 10 % moisture: 6 kg of crystals with 6 x 10 / 90 kg of the liquor; a listed component the
// feed holds no liquid of is named (10000327).
TEST_F(ContinuousSplitModelTest, TheCrystallizerTakesThePercentOutOfTheLiquidWithItsMoisture) {
  const Stream feed = feedOf(test::makeContents({{LIQUID1, kSodiumChlorideID, 10.0 / kSaltMW},
                                                 {LIQUID1, kWaterID, 90.0 / kWaterMW}}, 300.0));
  ContinuousCrystallizeModel model(reactor.get());
  model.setFeedStream(feed, 1000.0, "kg/h");
  Array<PureComponent> components;
  components.add(PureComponent(kSodiumChlorideID));
  components.add(PureComponent(test::kTolueneID));
  Array<double> percents;
  percents.add(60.0);
  percents.add(50.0);
  model.setComponents(components, percents);
  model.setPercentMoisture(10.0);
  model.setCrystalDestination(drum.get());
  ASSERT_EQ(model.run(), 0);

  ASSERT_EQ(products(model).size(), 2u);
  const Stream& crystals = product(model, 0);
  const Stream& liquor = product(model, 1);
  EXPECT_EQ(crystals.getDescription(), "Crystal stream from CF-704 To TK-702");
  EXPECT_EQ(liquor.getDescription(), "Mother Liquor stream from CF-704");
  EXPECT_TRUE(liquor.getToUnit() == nullptr);
  EXPECT_NEAR(kgIn(crystals, SOLID, kSodiumChlorideID), 6.0, 1e-9 * 100.0);
  EXPECT_NEAR(kg(crystals) - 6.0, 6.0 * 10.0 / 90.0, 1e-9 * 100.0);
  EXPECT_NEAR(kgIn(liquor, SOLID, kSodiumChlorideID), 0.0, 1e-9 * 100.0);
  EXPECT_NEAR(kgIn(liquor, LIQUID1, kSodiumChlorideID) + kgIn(crystals, LIQUID1, kSodiumChlorideID), 4.0,
              1e-9 * 100.0);
  ASSERT_EQ(model.getMessageCodes()->getCount(), 1);
  EXPECT_EQ((*model.getMessageCodes())[0], 10000327);
  EXPECT_EQ(test::rowCount(model, "Percent Moisture in Crystal"), 0);
  expectBalanced(model, feed);
}

}  // namespace
}  // namespace bw
