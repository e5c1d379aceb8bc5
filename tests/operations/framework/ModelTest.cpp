/*
 * Checks what the model base classes do with their results once a calculation has filled them. The
 * states lie in one list as pairs, before at an even index and after at the odd one that follows;
 * selection, equilibration and venting all work on these pairs. The tests fill that list by hand
 * in place of a calculation. Others cover result rows in display units, messages taken over from
 * sub-models, copied inputs and measured properties. The flash switch, the operation defaults and
 * the display units are set through scoped objects that last for one test or block.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/OperationDefaultsTable.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/FlashCalculationOption.h"
#include "support/ContentsTestSupport.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"
#include "support/OperationFixture.h"
#include "support/TestEquipmentUnit.h"
#include "support/VleMaterials.h"

namespace bw {
namespace {

using test::FakeEquipmentUnit;
using test::makeContents;

// Calculates nothing, so the lists hold just what a test puts there, and makes two inherited
// members public so that tests can look at the stored copies.
class TestModel : public BatchModel {
 public:
  int runCalculation() override { return 0; }
  using BatchModel::chargeList_;
  using BatchModel::vesselContents_;
};

// Sets the process-wide flash switch for one test.
class FlashSwitch {
 public:
  // The old value is put back by the destructor, so a test that leaves early through a failed
  // ASSERT does not change the switch for the next one.
  explicit FlashSwitch(bool on) : previous_(flashCalculationOption) { flashCalculationOption = on; }
  ~FlashSwitch() { flashCalculationOption = previous_; }

 private:
  bool previous_;
};

class ModelTest : public ::testing::Test {
 protected:
  // n states of unheld contents at times 0, 60, 120, ...
  void addStates(TestModel& model, int n, IEquipmentUnit* unit = nullptr) {
    for (int i = 0; i < n; ++i) {
      Contents state = makeContents({{VAPOR, test::kNitrogenID, 0.01}}, 300.0);
      state.setEquipmentUnit(unit);
      state.setTime(60.0 * i);
      model.getContentsStates()->add(state);
    }
  }
  test::VleMaterials materials;
  test::ScopedOperationDefaults defaults{{{OperationDefaultsTable::kAmbientTemperatureId, 298.15},
                                          {OperationDefaultsTable::kAmbientPressureId, 101325.0},
                                          {22, 0.05},
                                          {184, 0.0}}};
};

// With four states, mode 1 selects the first pair (0, 1), mode 2 the last pair (2, 3) and mode 0
// the whole range (0, 3). Three states leave one without a partner and are refused, and mode 3
// needs a unit.
TEST_F(ModelTest, StatePairSelection) {
  test::TestEquipmentUnit held;
  test::TestEquipmentUnit elsewhere;
  const struct {
    int states, mode;
    EquipmentUnit* asked;
    bool selected;
    int first, last;
  } cases[] = {
      {3, 2, nullptr, false, 0, 0}, {4, 2, nullptr, true, 2, 3}, {4, 1, nullptr, true, 0, 1},
      {4, 0, nullptr, true, 0, 3},  {4, 3, nullptr, false, 0, 0},
  };
  for (const auto& c : cases) {
    TestModel model;
    addStates(model, c.states);
    // Starts at -1 so that an expected index of 0 has to be written by the call.
    int first = -1, last = -1;
    EXPECT_EQ(model.selectStatePairs(&first, &last, c.mode, c.asked), c.selected) << c.states << " mode " << c.mode;
    if (c.selected) {
      EXPECT_EQ(first, c.first);
      EXPECT_EQ(last, c.last);
    }
  }
  // Mode 3 finds the before state a unit holds; a unit holding none selects nothing.
  TestModel model;
  addStates(model, 4);
  (*model.getContentsStates())[2].setEquipmentUnit(&held);
  (*model.getContentsStates())[3].setEquipmentUnit(&elsewhere);
  EquipmentUnit* heldUnit = &held;
  EquipmentUnit* afterOnly = &elsewhere;
  EXPECT_EQ(model.findStateOfUnit(heldUnit), 2);
  // This unit appears only at index 3, an after state, so it does not count as found.
  EXPECT_EQ(model.findStateOfUnit(afterOnly), -1);
  int first = -1, last = -1;
  EXPECT_TRUE(model.selectStatePairs(&first, &last, 3, heldUnit));
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 3);
  EXPECT_FALSE(model.selectStatePairs(&first, &last, 3, afterOnly));
}

// 10 kmol of a non-volatile liquid in a closed 1 m3 unit: no pressure fits it (status 2).
TEST_F(ModelTest, EquilibrationFollowsTheFlashSwitchAndReportsItsStatus) {
  FakeEquipmentUnit closed(1.0);
  closed.defaultPressure = 0;
  auto build = [&](TestModel& model) {
    // Two states at 0 and 300 s make one pair.
    for (double t : {0.0, 300.0}) {
      Contents state = makeContents({{LIQUID1, test::kNonVolatileID, 10.0}, {VAPOR, test::kBenzeneID, 0.01}}, 350.0);
      state.setEquipmentUnit(&closed);
      state.setTime(t);
      model.getContentsStates()->add(state);
    }
  };
  {
    // With the switch off, the pair must keep exactly the pressure it had, and the impossible fit
    // must go unreported.
    FlashSwitch off(false);
    TestModel model;
    build(model);
    const double pressure = (*model.getContentsStates())[1].getPressure();
    model.equilibrateStates(0, 0, nullptr);
    model.createVentStreams(0, 0, nullptr);
    EXPECT_EQ(model.getMessageCodes()->getCount(), 0);
    EXPECT_EQ(model.getStreams()->getCount(), 0);
    EXPECT_EQ((*model.getContentsStates())[1].getPressure(), pressure);
  }
  FlashSwitch on(true);
  TestModel model;
  build(model);
  model.equilibrateStates(0, 0, nullptr);
  // Stops before the entries are read, since index 0 exists only if the message was added.
  ASSERT_EQ(model.getMessageCodes()->getCount(), 1);
  EXPECT_EQ((*model.getMessageCodes())[0], 10000195);
  EXPECT_NE((*model.getMessages())[0].find("pressure"), std::string::npos);
  EXPECT_EQ(model.getStreams()->getCount(), 0);
}

// 0.2 kmol of nitrogen at 300 K in 1 m3 is at about 0.2 * 8314 * 300 = 5e5 Pa, nearly five times
// the ambient pressure, so the ordinary vessel has to vent.
TEST_F(ModelTest, VentStreamsAreKeptOnlyWhenTheyCarryMaterial) {
  // Without the flash, venting is the only step that could change the moles.
  FlashSwitch off(false);
  FakeEquipmentUnit vessel(1.0);
  FakeEquipmentUnit inventory(1.0, "INV-1");
  inventory.className = "Inventory Location";
  // Pair (0, 1) vents its overpressure; pair (2, 3) sits in an inventory location, whose
  // vent carries nothing; state 4 has no partner.
  TestModel model;
  for (int i = 0; i < 5; ++i) {
    Contents state = makeContents({{VAPOR, test::kNitrogenID, 0.2}}, 300.0);
    state.setEquipmentUnit(i == 2 || i == 3 ? &inventory : &vessel);
    state.setTime(60.0 * i);
    model.getContentsStates()->add(state);
  }
  // The 2 counts the pairs gone through, not the streams kept: five states make two pairs, and
  // only one of them leaves a stream.
  EXPECT_EQ(model.createVentStreams(0, 0, nullptr), 2);
  ASSERT_EQ(model.getStreams()->getCount(), 1);
  EXPECT_GT((*model.getStreams())[0].getTotalMoles(), 1e-9);
  EXPECT_DOUBLE_EQ((*model.getContentsStates())[4].getMoles(), 0.2);

  TestModel few;
  addStates(few, 1, &vessel);
  // A single state makes no pair, which is answered with -1 rather than 0.
  EXPECT_EQ(few.createVentStreams(0, 0, nullptr), -1);
  EXPECT_EQ(few.getStreams()->getCount(), 0);
}

TEST_F(ModelTest, ResultRowsInDisplayUnitsAndAppendedSubModels) {
  test::ScopedDisplayUnits units(std::map<std::string, std::string>{{"Time", "h"}});
  TestModel model;
  // Values come in SI units: 7200 s is shown as 2 h.
  model.addResult("Cleaning Time", "Calculated", "Time", 7200, 0, 0);
  // 1e35 stands for not given and is shown as 0, still with its unit.
  model.addResult("Hold Time", "Default", "Time", 1e35, 0, 0);
  // A type without a display unit leaves the value as it is and the unit text empty.
  model.addResult("Odd", "Defined", "NoSuchType", 5, 0, 0);
  // Takes the value and the unit text as given, with no conversion.
  model.addResultRow("Recovery", "Defined", 95, "Percent");
  const struct {
    const char* description;
    double value;
    const char* unit;
  } expected[] = {{"Cleaning Time", 2, "h"}, {"Hold Time", 0, "h"}, {"Odd", 5, ""}, {"Recovery", 95, "Percent"}};
  ASSERT_EQ(model.getResultValues()->getCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ((*model.getResultDescriptions())[i], expected[i].description);
    EXPECT_DOUBLE_EQ((*model.getResultValues())[i], expected[i].value);
    EXPECT_EQ((*model.getResultUnits())[i], expected[i].unit);
  }

  TestModel sub;
  sub.addResultRow("Sub value", "Calculated", 3, "kg");
  sub.getResultRemarks()->add("remark");
  sub.addMessage(-1);
  // Rows and messages are added behind the model's own, so the sub-model's row lands at index 4.
  // Remarks are not taken over.
  model.appendResults(sub);
  EXPECT_EQ(model.getResultValues()->getCount(), 5);
  EXPECT_EQ((*model.getResultDescriptions())[4], "Sub value");
  EXPECT_EQ((*model.getResultBases())[4], "Calculated");
  EXPECT_EQ(model.getMessageCodes()->getCount(), 1);
  EXPECT_EQ((*model.getMessageCodes())[0], -1);
  EXPECT_EQ(model.getResultRemarks()->getCount(), 0);
}

TEST_F(ModelTest, BatchModelTakesCopiesOfItsInputs) {
  TestModel model;
  EXPECT_EQ(model.getDuration(), 1e35);
  Contents vessel = makeContents({{LIQUID1, test::kBenzeneID, 1.5}}, 300.0);
  model.setContents(vessel);
  Array<ChargeSpec> charges;
  charges.add(ChargeSpec());
  charges[0].setAmount(4);
  model.setChargeList(charges);
  // The inputs are changed after they were handed over; the model must still hold the old 4 and
  // 1.5.
  charges[0].setAmount(8);
  vessel.setMoles(3);
  EXPECT_DOUBLE_EQ(model.vesselContents_.getMoles(), 1.5);
  ASSERT_EQ(model.chargeList_.getCount(), 1);
  EXPECT_DOUBLE_EQ(model.chargeList_[0].getAmount(), 4.0);
}

// Operation 50 measured a density of 1000 kg/m3 in R-101 and nothing in R-102.
TEST(ModelMeasuredPropertiesTest, OperationValuesFirstThenTheContentsOwn) {
  test::OperationFixture fixture;
  test::ComponentLibrary components(true);
  BatchOperation operation(50, "Charge", &fixture.unitProcedure);
  operation.readCommonData();
  EquipmentUnit* r101 = fixture.addFacilityUnit(101);
  EquipmentUnit* r102 = fixture.addFacilityUnit(104);
  Material water;
  ASSERT_TRUE(water.createFromMaterialID(test::kWaterID));
  // These contents bring a viscosity of their own but no density, so each property shows which
  // source it came from.
  auto held = [&](EquipmentUnit* unit) {
    Contents contents(water);
    contents.setMoles(1.0);
    contents.setEquipmentUnit(unit);
    contents.setMeasuredViscosity(0.002);
    return contents;
  };
  TestModel model;
  Contents inR101 = held(r101);
  model.applyMeasuredProperties(inR101);  // no operation yet: unchanged
  EXPECT_EQ(inR101.getMeasuredDensity(), 0.0);

  model.setOperation(&operation);
  model.applyMeasuredProperties(inR101);
  // The measured 1000 kg/m3 is stored as kmol/m3: divided by about 18 kg/kmol for water, that is
  // roughly 55.5.
  EXPECT_NEAR(inR101.getMeasuredDensity(), 1000.0 / water.getTransferMolecularWeight(), 1e-6);
  EXPECT_DOUBLE_EQ(inR101.getMeasuredViscosity(), 0.002);
  Contents inR102 = held(r102);
  model.applyMeasuredProperties(inR102);
  // A density measured in one unit is not applied to contents held in another.
  EXPECT_EQ(inR102.getMeasuredDensity(), 0.0);
  EXPECT_DOUBLE_EQ(inR102.getMeasuredViscosity(), 0.002);
}

}  // namespace
}  // namespace bw
