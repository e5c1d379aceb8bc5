// The charge-to-level twin of the feed: draws enlarged for what an in-line filter keeps,
// the model-wide make-up switch, and transfers of vessel contents without a margin.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/OperationDefaultsTable.h"
#include "submodels/material/SubModelCharge.h"
#include "support/ContentsTestSupport.h"
#include "support/NeighbourFakes.h"
#include "support/TransferFixture.h"

namespace bw {
namespace {

using test::TransferFixture;

std::vector<long> codesOf(const Model& model) {
  return std::vector<long>(model.getMessageCodes()->begin(), model.getMessageCodes()->end());
}

class SubModelChargeTest : public ::testing::Test {
 protected:
  SubModelChargeTest() {
    slurryMaterial.createFromMaterialID(TransferFixture::kSlurryID);
    testOil.createFromMaterialID(TransferFixture::kTestOilID);
    source = fixture.unit(711);
  }

  // Runs the charges into R-102 holding 1 kmol of Test Oil.
  void runCharges(SubModelFeed& model, const std::vector<ChargeSpec>& charges) {
    receiving = TransferFixture::oil(1.0, fixture.receiver);
    fixture.runCharges(model, receiving, charges);
  }

  // kmol of Test Oil drawn from V-711 (draw mode and units as given) over 10 min.
  ChargeSpec oilCharge(double kmol, const Contents& sourceContents) const {
    ChargeSpec charge;
    charge.setMaterial(testOil);
    charge.setAmount(kmol);
    charge.setAmountUnit("kmole");
    charge.setSpecifiedAmount(kmol);
    charge.setSpecifiedAmountUnit("kmole");
    charge.setChargeTime(600.0);
    charge.setSourceContents(sourceContents);
    return charge;
  }

  double receivedMoles(const Model& model) const {
    return (*model.getContentsStates())[1].getMoles() - receiving.getMoles();
  }

  TransferFixture fixture;
  test::ScopedOperationDefaults defaults{{{OperationDefaultsTable::kAmbientTemperatureId, 298.15},
                                          {OperationDefaultsTable::kAmbientPressureId, 101325.0},
                                          {36, 5.0 / 3600.0},
                                          {52, 100.0},
                                          {12, 50.0}}};
  Material slurryMaterial;
  Material testOil;
  BatchEquipmentUnit* source = nullptr;
  Contents receiving;
};

// The filter keeps all the salt (10 % of the slurry) with as much oil: a fifth of what it
// takes in. To deliver 100 kg, 125 kg are drawn.
TEST_F(SubModelChargeTest, ADrawThroughAFilterIsEnlargedByTheCake) {
  ASSERT_NE(source, nullptr);
  const Contents sourceBefore = TransferFixture::slurry(1000.0, source);
  ChargeSpec charge;
  charge.setMaterial(slurryMaterial);
  charge.setAmount(100.0 / slurryMaterial.getMolecularWeight());
  charge.setAmountUnit("kg");
  charge.setSpecifiedAmount(100.0);
  charge.setSpecifiedAmountUnit("kg");
  charge.setChargeTime(600.0);
  charge.setSourceContents(sourceBefore);
  Contents filterBefore;
  filterBefore.setEquipmentUnit(fixture.equipment(801));
  charge.setFilterContents(filterBefore);

  for (bool twin : {true, false}) {
    SCOPED_TRACE(twin ? "charge to level" : "feed");
    std::unique_ptr<SubModelFeed> model = twin ? std::make_unique<SubModelCharge>() : std::make_unique<SubModelFeed>();
    runCharges(*model, {charge});
    const Array<Contents> sources = model->getSourceStates();
    ASSERT_EQ(sources.getCount(), 2);
    const double drawn = sources[0].getMass() - sources[1].getMass();
    const double delivered = (*model->getContentsStates())[1].getMass() - receiving.getMass();
    EXPECT_NEAR(drawn, twin ? 125.0 : 100.0, 1e-9);
    EXPECT_NEAR(delivered, twin ? 100.0 : 80.0, 1e-9);
    // Every stream enters the filter from the source; none comes from inventory.
    for (const Stream& s : *model->getStreams())
      EXPECT_TRUE(s.getFromUnit() == source || s.getFromUnit() == fixture.equipment(801));
    const Array<Contents> filters = model->getFilterStates();
    ASSERT_EQ(filters.getCount(), 2);
    test::expectBalance(
        test::combineTotals({{1, test::componentTotals(sources[0])},
                             {-1, test::componentTotals(sources[1])}}),
        test::combineTotals({{1, test::componentTotals((*model->getContentsStates())[1])},
                             {-1, test::componentTotals(receiving)},
                             {1, test::componentTotals(filters[1])},
                             {-1, test::componentTotals(filters[0])}}));
    if (twin) {
      EXPECT_EQ((*model->getStreams())[1].getDescription(), "Stream From F-801 To R-102");
    }
  }
}

// The first charge's draw of all V-711 holds would exceed its 5 kmol: it is held to 5 and
// the make-up is off for the run, so the second charge (3 kmol from inventory) brings
// nothing. The feed makes the second charge up.
TEST_F(SubModelChargeTest, ADrawThatCoversItsChargeSwitchesTheMakeUpOff) {
  fixture.runSql(fixture.stepPath(TransferFixture::kStepId),
                 "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, UOM, StringValue) VALUES "
                 "(74, 1, 100197, NULL, NULL, 'Vessel Amount'), (74, 1, 100196, 100, 'percent', NULL)");
  ChargeSpec drawn = fixture.read(TransferFixture::kDrawnGroup);  // 5 kmol of Test Oil
  drawn.setSourceContents(TransferFixture::oil(10.0, source));
  const ChargeSpec fromInventory = oilCharge(3.0, Contents());
  for (bool twin : {true, false}) {
    SCOPED_TRACE(twin ? "charge to level" : "feed");
    std::unique_ptr<SubModelFeed> model = twin ? std::make_unique<SubModelCharge>() : std::make_unique<SubModelFeed>();
    runCharges(*model, {drawn, fromInventory});
    EXPECT_EQ(codesOf(*model), twin ? std::vector<long>{10000543} : std::vector<long>{});
    EXPECT_NEAR(receivedMoles(*model), twin ? 5.0 : 8.0, 1e-9);
    const Array<Contents> sources = model->getSourceStates();
    ASSERT_EQ(sources.getCount(), 2);
    EXPECT_NEAR(sources[0].getMoles() - sources[1].getMoles(), 5.0, 1e-9);
  }
}

// A transfer of vessel contents takes at most what is there, without the feed's margin,
// and warns in plain text with code 0.
TEST_F(SubModelChargeTest, ATransferOfVesselContentsTakesWhatIsThere) {
  const struct {
    double held;
    bool withUnit;
    double moved;
    std::string warning;
  } cases[] = {
      {12.0, true, 12.0, ""},
      {11.9999999999, true, 11.9999999999,
       "Warning: There is insufficient material in V-711. The maximum amount of material is transferred."},
      {0.0, true, 0.0, "Warning: There is no material in V-711. No material is transferred."},
      {11.0, false, 0.0,
       "Warning: There is insufficient material in the recycle unit. The maximum amount of material is transferred."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    ChargeSpec transfer;
    transfer.setAmount(12.0);
    transfer.setAmountUnit("kmole");
    transfer.setChargeTime(600.0);
    transfer.setSourceContents(TransferFixture::oil(c.held, c.withUnit ? source : nullptr));
    SubModelCharge model;
    runCharges(model, {transfer});
    EXPECT_NEAR(receivedMoles(model), c.moved, 1e-12);
    const std::vector<std::string> texts(model.getMessages()->begin(), model.getMessages()->end());
    EXPECT_EQ(texts, c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
    EXPECT_EQ(codesOf(model), c.warning.empty() ? std::vector<long>{} : std::vector<long>{0});
    const Array<Contents> sources = model.getSourceStates();
    if (c.moved > 0.0) {
      ASSERT_EQ(sources.getCount(), 2);
      EXPECT_NEAR(sources[0].getMoles() - sources[1].getMoles(), c.moved, 1e-12);
    }
  }
}

// A key component that the source lacks draws nothing, so the make-up brings the whole
// charge; a mixture on a key-component basis is made up in its user unit.
TEST_F(SubModelChargeTest, AKeyComponentTheSourceLacksDrawsNothing) {
  Contents water = test::makeContents({{LIQUID1, test::kWaterID, 10.0}});
  water.setEquipmentUnit(source);
  ChargeSpec pure = oilCharge(2.0, water);
  pure.readMaterialClass(TransferFixture::kTestOilID);
  ASSERT_EQ(pure.getMaterialClass(), "PureComp");
  pure.setTargetBasis("Key Component");

  ChargeSpec mixture;
  mixture.setMaterial(slurryMaterial);
  mixture.setAmount(100.0 / slurryMaterial.getMolecularWeight());
  mixture.setAmountUnit("kg");
  mixture.setSpecifiedAmount(100.0);
  mixture.setSpecifiedAmountUnit("kg");
  mixture.setChargeTime(600.0);
  mixture.setTargetBasis("Key Component");

  SubModelCharge model;
  runCharges(model, {pure, mixture});
  EXPECT_TRUE(model.getMessageCodes()->isEmpty());
  EXPECT_TRUE(model.getSourceStates().isEmpty());
  const Contents& after = (*model.getContentsStates())[1];
  test::expectBalance(test::componentTotals(after),
                      test::combineTotals({{1, test::componentTotals(receiving)},
                                           {1, {{TransferFixture::kTestOilID, 2.0}}},
                                           {1, test::componentTotals(TransferFixture::slurry(100.0))}}));
}

}  // namespace
}  // namespace bw
