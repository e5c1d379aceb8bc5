// Washing a filter cake: the reported wash type, number of washes and moisture, displacement
// and reslurry to the moisture after washing, solvent from a material or a vessel, washes
// one after the other when the spent wash goes back to the solvent vessel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/MaterialHelpers.h"
#include "submodels/material/SubModelWashCake.h"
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

// The start is well away from zero, so a state moved to the cake's time (1000 s) can be told from
// one whose time was not set, which the tests expect to read 0.
constexpr double kCakeTime = 1000.0;  // s
// Moisture is a percent of the wet cake, so the liquid kept is salt * m / (100 - m): at 20 % these
// 10 kg hold 10 * 20 / 80 = 2.5 kg, half of the 5 kg of water the cake starts with.
constexpr double kSaltMass = 10.0;    // kg
constexpr double kWaterMass = 5.0;    // kg held by the cake

// Both liquid phases are summed because Test Oil and water may sit apart in LIQUID1 and LIQUID2,
// while the moisture counts all the liquid together.
double liquidMass(const Contents& c) { return c.getPhaseMass(LIQUID1) + c.getPhaseMass(LIQUID2); }
double massOf(const Contents& c, long id) { return c.getComponentMass(PureComponent(id)); }

// Holds a salt cake wet with water in the filter-dryer and a receiver vessel. A test changes these
// first, then calls prepare, sets washes and moisture, runs the model and reads its states,
// streams, messages and rows. Most tests end with a balance check over the whole stage.
class SubModelWashCakeTest : public ::testing::Test {
 protected:
  SubModelWashCakeTest() {
    // Amounts are given in kmol, so each mass is divided by its molar mass in kg/kmol: 5 kg of
    // water is 5 / 18.01528 = 0.2775 kmol.
    cake = test::makeContents({{SOLID, kSodiumChlorideID, kSaltMass / 58.44277}, {LIQUID1, kWaterID, kWaterMass / 18.01528}},
                              300.0);
    cake.setEquipmentUnit(fixture.filterDryer);
    cake.setTime(kCakeTime);
    // The receiver gets a unit but no time. The tests of the filter's class rely on that to see
    // whether the model moves it to the cake's time.
    receiver.setEquipmentUnit(fixture.receiver);
  }

  // Gives the model everything but the wash type, the number of washes and the moisture, which
  // each test sets or leaves to the defaults. Where the charge comes from fixture.read, that call
  // is an argument and so is finished before the reader is handed over here.
  void prepare(SubModelWashCake& model, const ChargeSpec& charge) {
    model.setOperation(&fixture.reader);
    model.addCakeState(cake);
    model.setWashSolventCharge(charge);
    model.setSpentWashReceiverContents(receiver);
  }

  // A fresh solvent of that material: kmol per wash over the time per wash (s).
  static ChargeSpec solventCharge(long materialID, double kmol, double time) {
    Material material;
    material.createFromMaterialID(materialID);
    ChargeSpec charge;
    charge.setMaterial(material);
    charge.setAmount(kmol);
    charge.setChargeTime(time);
    return charge;
  }

  // The solvent of a vessel: kmol (or percent) per wash over the time per wash (s).
  static ChargeSpec vesselCharge(const Contents& vessel, double amount, const std::string& unit, double time) {
    ChargeSpec charge;
    charge.setSourceContents(vessel);
    charge.setAmount(amount);
    charge.setAmountUnit(unit);
    charge.setChargeTime(time);
    return charge;
  }

  // States come in pairs, before and after, with the cake's pair first, so index 1 is the cake
  // after washing. Call it only after run; before that the entry need not be there.
  const Contents& washedCake(const SubModelWashCake& model) const { return (*model.getContentsStates())[1]; }

  FilterDryerFixture fixture;
  // Result rows are compared with the fixture's constants without conversion, so the display units
  // have to be seconds and cubic metres per second while a test runs.
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"VolumeFlowRate", "Cubic m/s"}}};
  Contents cake;
  Contents receiver;
};

// A known type is accepted in any case and echoed just as it was typed, with the basis Defined. An
// unknown or empty one falls back to Displacement with the basis Default.
TEST_F(SubModelWashCakeTest, TheWashTypeRow) {
  struct Case {
    const char* given;
    const char* description;
    const char* basis;
  };
  for (const Case& c : {Case{"Rinse", "The Wash Type is Displacement", "Default"},
                        Case{"", "The Wash Type is Displacement", "Default"},
                        Case{"slurry", "The Wash Type is slurry", "Defined"},
                        Case{"DISPLACEMENT", "The Wash Type is DISPLACEMENT", "Defined"}}) {
    // A new model for each case keeps row 0 the row of that case.
    SubModelWashCake model;
    prepare(model, fixture.read(FilterDryerFixture::kWashGroup));
    model.setWashType(c.given);
    model.run();
    ASSERT_FALSE(model.getResultDescriptions()->isEmpty());
    EXPECT_EQ((*model.getResultDescriptions())[0], c.description) << c.given;
    EXPECT_EQ((*model.getResultBases())[0], c.basis);
    EXPECT_EQ((*model.getResultUnits())[0], "");
    // The type is told by the description alone, so the unit is blank and the value column holds
    // 1e35 instead of a quantity.
    EXPECT_EQ((*model.getResultValues())[0], 1e35);
  }
}

// With a fresh solvent a fraction of a wash counts as it is: 2.5 washes give one solvent stream of
// 2.5 times the amount over 2.5 times the time. Washes through the receiver are rounded up
// instead.
TEST_F(SubModelWashCakeTest, AFreshSolventWashesInOnePassOverAllTheWashes) {
  SubModelWashCake model;
  prepare(model, fixture.read(FilterDryerFixture::kWashGroup));
  model.setNumberOfWashes(2.5);
  model.setMoistureAfterWashing(20.0);
  // The category passed here is -999999999, and the spent stream is expected to report category 0
  // while the label is taken over as given.
  model.setSpentWashStreamFields(-999999999, "Spent", "SP-1");
  EXPECT_EQ(model.run(), 0);
  EXPECT_DOUBLE_EQ(model.getDuration(), 2.5 * FilterDryerFixture::kWashTime);
  EXPECT_TRUE(model.getMessageCodes()->isEmpty());

  ASSERT_EQ(model.getStreams()->getCount(), 2);
  const Stream& solvent = (*model.getStreams())[0];
  // A fresh material comes from no unit, so the "from" part of the text is empty and two spaces
  // remain; the from-unit is null for the same reason.
  EXPECT_EQ(solvent.getDescription(), "Solvent stream  to FD-301.");
  EXPECT_EQ(solvent.getFromUnit(), nullptr);
  EXPECT_EQ(solvent.getUserLabel(), "Wash");
  EXPECT_EQ(solvent.getCompanyCode(), "WS-1");
  EXPECT_EQ(solvent.getStreamCategoryID(), 8);
  EXPECT_NEAR(solvent.getTotalMoles(), 2.5 * FilterDryerFixture::kWashAmount, 1e-9);
  EXPECT_DOUBLE_EQ(solvent.getStartTime(), kCakeTime);
  const Stream& spent = (*model.getStreams())[1];
  EXPECT_EQ(spent.getDescription(), "Spent-wash stream from FD-301 to V-801.");
  EXPECT_EQ(spent.getStreamCategoryID(), 0);
  EXPECT_EQ(spent.getUserLabel(), "Spent");
  EXPECT_DOUBLE_EQ(spent.getEndTime(), kCakeTime + model.getDuration());

  const Contents& washed = washedCake(model);
  EXPECT_DOUBLE_EQ(washed.getTime(), kCakeTime + model.getDuration());
  EXPECT_NEAR(liquidMass(washed), kSaltMass * 20.0 / 80.0, 1e-9);
  test::expectStageBalance(model);
}

// No number of washes is set and the moisture is above 100 %, so both come from the operation's
// defaults: each gives a row with the basis Default, and the run reports two messages.
TEST_F(SubModelWashCakeTest, DefaultsForTheNumberOfWashesAndAMoistureOutOfRange) {
  SubModelWashCake model;
  prepare(model, fixture.read(FilterDryerFixture::kWashGroup));
  model.setMoistureAfterWashing(150.0);  // kept by the setter, refused by the run
  model.run();
  EXPECT_EQ(test::messageCodes(model), (std::vector<long>{10000158, 10000154}));
  EXPECT_EQ(test::rowDescriptionsOf(model), (std::vector<std::string>{"The Wash Type is Displacement", "Number of Washes",
                                                           "Moisture Contents after Washing Cake"}));
  EXPECT_EQ((*model.getResultBases())[1], "Default");
  EXPECT_DOUBLE_EQ((*model.getResultValues())[1], FilterDryerFixture::kWashes);
  EXPECT_EQ((*model.getResultBases())[2], "Default");
  EXPECT_DOUBLE_EQ((*model.getResultValues())[2], FilterDryerFixture::kWashMoisture);
  EXPECT_EQ((*model.getResultUnits())[2], "Percent");
  EXPECT_DOUBLE_EQ(model.getDuration(), FilterDryerFixture::kWashes * FilterDryerFixture::kWashTime);
  const double moisture = FilterDryerFixture::kWashMoisture;
  // The cake must follow the default moisture and not the 150 given, for which the formula would
  // turn negative: 10 * 150 / -50 = -30 kg.
  EXPECT_NEAR(liquidMass(washedCake(model)), kSaltMass * moisture / (100.0 - moisture), 1e-9);
  test::expectStageBalance(model);
}

TEST_F(SubModelWashCakeTest, DisplacementAndReslurryKeepTheLiquidOfTheMoisture) {
  // 1 kmol (100 kg) of Test Oil is ample: the cake keeps 2.5 kg of liquid at 20 %.
  struct Case {
    const char* type;
    double keptOil;  // kg
  };
  // Both types keep the same 2.5 kg and differ only in what it is made of. Displacement pushes out
  // all the water, so it is all oil; a reslurry keeps the mixture's composition, 2.5 * 100 / 105 =
  // 2.38 kg of oil and 0.12 kg of water.
  const double kept = kSaltMass * 20.0 / 80.0;
  // Reslurry mixes the cake's 5 kg of water into 100 kg of oil before filtering again.
  for (const Case& c : {Case{"Displacement", kept}, Case{"Slurry", kept * 100.0 / 105.0}}) {
    SCOPED_TRACE(c.type);
    SubModelWashCake model;
    prepare(model, solventCharge(kConstantCpLiquidID, 1.0, 600.0));
    model.setWashType(c.type);
    model.setNumberOfWashes(1.0);
    model.setMoistureAfterWashing(20.0);
    model.run();
    const Contents& washed = washedCake(model);
    EXPECT_NEAR(liquidMass(washed), kept, 1e-9);
    EXPECT_NEAR(massOf(washed, kConstantCpLiquidID), c.keptOil, 1e-9);
    EXPECT_NEAR(massOf(washed, kSodiumChlorideID), kSaltMass, 1e-9);
    EXPECT_TRUE(model.getMessageCodes()->isEmpty());
    test::expectStageBalance(model);
  }
}

// A solvent short of the liquid the cake keeps: 0.009 kmol (0.9 kg) of Test Oil against the
// cake's 5 kg of water. The cake never ends drier than its moisture: a displacement keeps
// all the oil and sends out only the water above the target, a reslurry drains the mixture
// to it; with less liquid than the target in all the cake keeps everything.
TEST_F(SubModelWashCakeTest, TooLittleLiquidForTheMoisture) {
  // Test Oil weighs 100 kg per kmol, so the charge is 0.9 kg and the liquid in play, with the
  // cake's water, is 5.9 kg.
  const double oil = 0.009 * 100.0;  // kg
  struct Case {
    const char* type;
    double moisture;  // percent
    std::vector<long> codes;
  };
  // At 30 % the target is 300 / 70 = 4.29 kg, below the 5.9 kg at hand, so it is reached without a
  // message. At 40 % it is 400 / 60 = 6.67 kg, more than there is, and message 10000428 is
  // expected.
  const std::vector<Case> cases{{"Displacement", 30.0, {}},
                                {"Slurry", 30.0, {}},
                                {"Displacement", 40.0, {10000428}},
                                {"Slurry", 40.0, {10000428}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " to " + std::to_string(c.moisture) + " %");
    SubModelWashCake model;
    prepare(model, solventCharge(kConstantCpLiquidID, 0.009, 600.0));
    model.setWashType(c.type);
    model.setNumberOfWashes(1.0);
    model.setMoistureAfterWashing(c.moisture);
    model.run();
    EXPECT_EQ(test::messageCodes(model), c.codes);
    const double target = c.moisture * kSaltMass / (100.0 - c.moisture);
    const double kept = std::min(target, kWaterMass + oil);
    const Contents& washed = washedCake(model);
    EXPECT_NEAR(liquidMass(washed), kept, 1e-9);
    // Summing over the streams by description also works when no spent wash leaves: at 40 % the
    // sum must be zero, at 30 % it must be 5.9 - 4.29 = 1.61 kg.
    Contents spent;
    for (const Stream& s : *model.getStreams())
      if (s.getDescription().rfind("Spent-wash", 0) == 0) spent += createContentsFromStream(s);
    EXPECT_NEAR(spent.getMass(), kWaterMass + oil - kept, 1e-9);
    if (std::string(c.type) == "Displacement") {
      // The cake's own liquid leaves; the solvent stays.
      EXPECT_NEAR(massOf(washed, kConstantCpLiquidID), oil, 1e-9);
    } else {
      // The oil is shared out in proportion: at 30 % the cake keeps 0.9 * 4.29 / 5.9 = 0.65 kg of
      // it. At 40 % everything is kept and the result is the full 0.9 kg, as for displacement.
      EXPECT_NEAR(massOf(washed, kConstantCpLiquidID), oil * kept / (kWaterMass + oil), 1e-9);
    }
    test::expectStageBalance(model);
  }
}

// With no solids and 100 % moisture the target becomes 0 * 100 / 0, which has no value. The cake
// is expected to end exactly empty, with neither NaN nor a message.
TEST_F(SubModelWashCakeTest, ACakeWithoutSolidsAtFullMoistureKeepsNoLiquid) {
  // Replacing the cake drops the unit the constructor gave it, so the unit is set again before
  // prepare passes the cake on.
  cake = test::makeContents({{LIQUID1, kWaterID, 1.0}}, 300.0);
  cake.setEquipmentUnit(fixture.filterDryer);
  SubModelWashCake model;
  prepare(model, solventCharge(kWaterID, 1.0, 600.0));
  model.setNumberOfWashes(1.0);
  model.setMoistureAfterWashing(100.0);
  model.run();
  EXPECT_EQ(washedCake(model).getMoles(), 0.0);
  EXPECT_TRUE(model.getMessageCodes()->isEmpty());
  test::expectStageBalance(model);
}

TEST_F(SubModelWashCakeTest, ASolventVesselGivesWhatTheWashesNeedOrAllItHolds) {
  const Contents vessel = test::makeContents({{LIQUID1, kWaterID, 10.0}, {VAPOR, test::kNitrogenID, 0.2}}, 300.0);
  struct Case {
    const char* name;
    double amount;
    const char* unit;
    double washes;
    double drawn;  // kmol of water from the vessel
    std::vector<long> codes;
  };
  // The percent is of the vessel's liquid at the start, the same for every wash: 10 % of 10 kmol
  // twice is 2 kmol, not 1.9, and the 0.2 kmol of vapour does not count. In the last case 4 * 3 =
  // 12 kmol is asked of 10, so 10 is drawn and message 10000315 given.
  const std::vector<Case> cases{
      {"kmol", 3.0, "kmole", 2.0, 6.0, {}},
      {"percent", 10.0, "Percent", 2.0, 2.0, {}},
      {"more than there is", 3.0, "kmole", 4.0, 10.0, {10000315}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Contents held = vessel;
    held.setEquipmentUnit(fixture.storage);
    SubModelWashCake model;
    prepare(model, vesselCharge(held, c.amount, c.unit, 600.0));
    model.setNumberOfWashes(c.washes);
    model.setMoistureAfterWashing(20.0);
    model.run();
    EXPECT_EQ(test::messageCodes(model), c.codes);
    // A shortage has to name the vessel that ran short, V-901, which is the storage unit.
    if (!c.codes.empty()) {
      EXPECT_NE((*model.getMessages())[0].find("V-901"), std::string::npos);
    }
    const Stream& solvent = (*model.getStreams())[0];
    EXPECT_EQ(solvent.getDescription(), "Solvent stream from V-901 to FD-301.");
    EXPECT_NEAR(solvent.getTotalMoles(), c.drawn, 1e-9);
    // Cake, vessel (losing the solvent, keeping its vapour), receiver, and the vessel's
    // own record of the filter-dryer's use.
    const Array<Contents>& states = *model.getContentsStates();
    // Four pairs: cake 0-1, solvent vessel 2-3, receiver 4-5 and the filter-dryer's record last.
    // The count is asserted because the checks below index into the list.
    ASSERT_EQ(states.getCount(), 8);
    EXPECT_EQ(states[2].getEquipmentUnit(), fixture.storage);
    EXPECT_NEAR(states[3].getComponentMolesInPhase(LIQUID1, PureComponent(kWaterID)), 10.0 - c.drawn, 1e-9);
    EXPECT_NEAR(states[3].getPhaseMoles(VAPOR), 0.2, 1e-12);
    EXPECT_EQ(states[4].getEquipmentUnit(), fixture.receiver);
    // The receiver's time was left unset, so its before state shows the cake's time only because
    // the model brought it forward.
    EXPECT_DOUBLE_EQ(states[4].getTime(), kCakeTime);
    test::expectStageBalance(model);
  }

  // A vessel with vapour alone has no liquid to draw. The wash still runs and takes the cake from
  // 5 kg down to 2.5 kg, unlike a wash that has no time to run in.
  Contents empty = test::makeContents({{VAPOR, test::kNitrogenID, 0.2}}, 300.0);
  empty.setEquipmentUnit(fixture.storage);
  SubModelWashCake model;
  prepare(model, vesselCharge(empty, 3.0, "kmole", 600.0));
  model.setNumberOfWashes(1.0);
  model.setMoistureAfterWashing(20.0);
  model.run();
  // Without solvent the cake only drains to its moisture.
  EXPECT_EQ(test::messageCodes(model), (std::vector<long>{10000316, 10000315}));
  EXPECT_NEAR(liquidMass(washedCake(model)), kSaltMass * 20.0 / 80.0, 1e-9);
  test::expectStageBalance(model);
}

TEST_F(SubModelWashCakeTest, TheTimePerWashFromTheChargeOrTheDefaultFlow) {
  ChargeSpec probe = solventCharge(kWaterID, 5.0, 0.0);
  Contents solvent(*probe.getMaterial());
  solvent.setMoles(5.0);
  // The default time per wash is the volume of one wash over the default volume flow. The volume
  // is taken from 5 kmol of the same material that the cases charge.
  const double defaultTime = solvent.getVolume() / FilterDryerFixture::kWashVolumeFlow;
  struct Case {
    const char* name;
    double time, flow;  // s, kmol/s; 0 is not given
    double timePerWash;
    bool defaultRow;
  };
  // One of time or flow settles the time per wash: 5 kmol at 0.01 kmol/s takes 500 s. Given both
  // or neither, the default flow is used, even where a time of 600 s was set.
  const std::vector<Case> cases{
      {"time", 600.0, 0.0, 600.0, false},
      {"flow", 0.0, 0.01, 500.0, false},
      {"both", 600.0, 0.01, defaultTime, true},
      {"neither", 0.0, 0.0, defaultTime, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChargeSpec charge = solventCharge(kWaterID, 5.0, c.time);
    charge.setFlowRate(c.flow);
    SubModelWashCake model;
    prepare(model, charge);
    model.setNumberOfWashes(2.0);
    model.setMoistureAfterWashing(20.0);
    model.run();
    EXPECT_NEAR(model.getDuration(), 2.0 * c.timePerWash, 1e-9);
    // The flow row appears only when the default flow was used, so an index of -1 is the expected
    // result in the first two cases.
    const int row = test::rowIndex(model, "Volumetric Flow Rate");
    EXPECT_EQ(row >= 0, c.defaultRow);
    if (row >= 0) {
      EXPECT_DOUBLE_EQ((*model.getResultValues())[row], FilterDryerFixture::kWashVolumeFlow);
    }
    // The number of washes cancels out of the rate: 10 kmol over two wash times is the same flow
    // as 5 kmol over one.
    EXPECT_NEAR((*model.getStreams())[0].getMoleFlowRate(), 5.0 / c.timePerWash, 1e-12);
  }
}

// A wash that would move solvent and spent wash over no time moves nothing: no stream could
// carry them. Every kind of solvent, the washes through the receiver included.
TEST_F(SubModelWashCakeTest, WithoutADefaultFlowNoWashMoves) {
  // The charges below give neither time nor flow, so the default flow is the last source of a wash
  // time. At zero it leaves none.
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{257, 0.0, "Cubic m/h"}}));
  test::FreshDefaults reload;
  Contents vessel = test::makeContents({{LIQUID1, kWaterID, 10.0}}, 300.0);
  vessel.setEquipmentUnit(fixture.storage);
  Contents receiverVessel = vessel;
  receiverVessel.setEquipmentUnit(fixture.receiver);
  struct Case {
    const char* name;
    ChargeSpec charge;
    const Contents* spentTo;  // the receiver, when not V-801 as it is
    int states;
  };
  // A fresh solvent leaves two pairs, cake and receiver. A separate vessel adds its own pair and
  // the filter-dryer's record, 6 + 2. When the receiver is also the source, its pair serves for
  // both and the count is 4 + 2.
  const std::vector<Case> cases{
      {"fresh solvent", solventCharge(kWaterID, 3.0, 0.0), nullptr, 4},
      {"solvent of a vessel", vesselCharge(vessel, 3.0, "kmole", 0.0), nullptr, 6 + 2},
      {"washes through the receiver", vesselCharge(receiverVessel, 3.0, "kmole", 0.0), &receiverVessel, 4 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SubModelWashCake model;
    prepare(model, c.charge);
    // This replaces the receiver set by prepare. Solvent and spent wash then share one vessel,
    // which is what makes the washes recirculate.
    if (c.spentTo) model.setSpentWashReceiverContents(*c.spentTo);
    model.setNumberOfWashes(2.0);
    model.setMoistureAfterWashing(20.0);
    model.run();
    ASSERT_EQ(test::messageCodes(model), std::vector<long>{10000912});
    EXPECT_NE((*model.getMessages())[0].find("the cake wash"), std::string::npos);
    EXPECT_TRUE(model.getStreams()->isEmpty());
    EXPECT_EQ(model.getDuration(), 0.0);
    // Every unit keeps what it held: the cake, the solvent's vessel, the receiver (and the
    // filter-dryer's record of the solvent's unit, last).
    const Array<Contents>& states = *model.getContentsStates();
    ASSERT_EQ(states.getCount(), c.states);
    for (int i = 0; i < states.getCount(); i += 2) {
      EXPECT_NEAR(states[i + 1].getMoles(), states[i].getMoles(), 1e-12) << i;
      EXPECT_EQ(states[i + 1].getTime(), states[i].getTime()) << i;
    }
    // The cake does not even drain to the moisture set: all 5 kg stay, where a wash that ran would
    // leave 2.5 kg.
    EXPECT_NEAR(liquidMass(washedCake(model)), kWaterMass, 1e-9);
    test::expectStageBalance(model);
  }
}

// Only a filter-dryer gets a fourth pair of states and has the receiver brought to the cake's
// time. Its class name matches in any case; a filter press gives three pairs and leaves the
// receiver at 0 s.
TEST_F(SubModelWashCakeTest, TheFilterDryerClassIsKnownInAnyCase) {
  test::TestEquipmentUnit lowerCase("filter - dryer", "Batch");
  test::TestEquipmentUnit press("Filter - Press", "Batch");
  Contents vessel = test::makeContents({{LIQUID1, kWaterID, 10.0}}, 300.0);
  vessel.setEquipmentUnit(fixture.storage);
  struct Case {
    IEquipmentUnit* filter;
    int states;
    double receiverTime;  // s, of the receiver's before state
  };
  for (const Case& c : {Case{fixture.filterDryer, 8, kCakeTime}, Case{&lowerCase, 8, kCakeTime}, Case{&press, 6, 0.0}}) {
    SCOPED_TRACE(c.filter->getClassName());
    // The unit has to be changed on the cake before prepare, since the model learns the filter's
    // class from the cake state it is given.
    cake.setEquipmentUnit(c.filter);
    SubModelWashCake model;
    prepare(model, vesselCharge(vessel, 3.0, "kmole", 600.0));
    model.setNumberOfWashes(1.0);
    model.setMoistureAfterWashing(20.0);
    model.run();
    const Array<Contents>& states = *model.getContentsStates();
    ASSERT_EQ(states.getCount(), c.states);
    EXPECT_EQ(states[4].getEquipmentUnit(), fixture.receiver);
    EXPECT_EQ(states[4].getTime(), c.receiverTime);
    test::expectStageBalance(model);
  }
}

TEST_F(SubModelWashCakeTest, WashesRecirculateOneAfterTheOtherThroughTheReceiver) {
  Contents vessel = test::makeContents({{LIQUID1, kWaterID, 30.0}}, 300.0);
  vessel.setEquipmentUnit(fixture.receiver);
  SubModelWashCake model;
  prepare(model, vesselCharge(vessel, 5.0, "kmole", 1800.0));
  model.setSpentWashReceiverContents(vessel);
  model.setNumberOfWashes(2.5);
  model.setMoistureAfterWashing(20.0);
  model.run();
  // 2.5 washes make three, and the duration counts the three that the states and streams take.
  EXPECT_DOUBLE_EQ(model.getDuration(), 3 * 1800.0);

  // Three washes, each a solvent stream in and a spent-wash stream out.
  const Array<Stream>& streams = *model.getStreams();
  ASSERT_EQ(streams.getCount(), 6);
  // Streams alternate, solvent at even and spent wash at odd positions, and each wash starts when
  // the one before ends: 1000, 2800 and 4600 s. Each draws the full 5 kmol, the third included,
  // though only 2.5 washes were asked for.
  for (int i = 0; i < 3; ++i) {
    const Stream& solvent = streams[2 * i];
    EXPECT_EQ(solvent.getDescription(), "Solvent stream from V-801 to FD-301.");
    EXPECT_NEAR(solvent.getTotalMoles(), 5.0, 1e-9) << i;
    EXPECT_DOUBLE_EQ(solvent.getStartTime(), kCakeTime + i * 1800.0);
    EXPECT_EQ(solvent.getUserLabel(), "");
    EXPECT_EQ(streams[2 * i + 1].getDescription(), "Spent-wash stream from FD-301 to V-801.");
  }
  EXPECT_DOUBLE_EQ(streams[5].getEndTime(), kCakeTime + model.getDuration());
  // The three washes share one pair of states for each unit: index 1 is the cake and index 3 the
  // vessel, both after the last wash.
  const Array<Contents>& states = *model.getContentsStates();
  EXPECT_DOUBLE_EQ(states[1].getTime(), kCakeTime + model.getDuration());
  EXPECT_EQ(states[2].getEquipmentUnit(), fixture.receiver);
  EXPECT_DOUBLE_EQ(states[3].getTime(), kCakeTime + model.getDuration());
  EXPECT_NEAR(liquidMass(states[1]), kSaltMass * 20.0 / 80.0, 1e-9);
  test::expectStageBalance(model);
}

// A number of washes bounds the washing: above 1000, or not a finite number, it is invalid
// data, named in an error; nothing is washed and the cake stays as it was.
TEST_F(SubModelWashCakeTest, ANumberOfWashesAboveAThousandOrNotFiniteWashesNothing) {
  Contents vessel = test::makeContents({{LIQUID1, kWaterID, 30.0}}, 300.0);
  vessel.setEquipmentUnit(fixture.receiver);
  struct Case {
    const char* name;
    double washes;
    bool recirculating;
  };
  // NaN compares false with every limit, so a plain test for more than 1000 would let it through;
  // it needs a case of its own. The limit is tried on both paths, as recirculating washes are
  // worked out one by one.
  const Case cases[] = {{"1001 washes of a fresh solvent", 1001.0, false},
                        {"infinitely many", std::numeric_limits<double>::infinity(), false},
                        {"not a number", std::numeric_limits<double>::quiet_NaN(), false},
                        {"1001 washes through the receiver", 1001.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SubModelWashCake model;
    if (c.recirculating) {
      prepare(model, vesselCharge(vessel, 0.01, "kmole", 60.0));
      model.setSpentWashReceiverContents(vessel);
    } else {
      prepare(model, solventCharge(kWaterID, 0.01, 60.0));
    }
    model.setNumberOfWashes(c.washes);
    model.setMoistureAfterWashing(20.0);
    // Invalid data makes run return 1, where a completed wash returns 0.
    EXPECT_EQ(model.run(), 1);
    EXPECT_EQ(test::messageCodes(model), std::vector<long>{10000930});
    EXPECT_NE((*model.getMessages())[0].find("number of washes"), std::string::npos);
    EXPECT_EQ(test::rowIndex(model, "Number of Washes"), -1) << "no row holds a value out of range";
    EXPECT_TRUE(model.getStreams()->isEmpty());
    EXPECT_EQ(model.getDuration(), 0.0);
    const Array<Contents>& states = *model.getContentsStates();
    // Only the cake's pair is reported, with no receiver or solvent vessel. Its after state keeps
    // the time of 1000 s and the 5 kg of water, so it is not drained either.
    ASSERT_EQ(states.getCount(), 2);
    EXPECT_EQ(states[1].getTime(), kCakeTime);
    EXPECT_NEAR(liquidMass(states[1]), kWaterMass, 1e-12);
    test::expectStageBalance(model);
  }
}

TEST_F(SubModelWashCakeTest, SolidsDissolveBeforeTheWash) {
  SubModelWashCake model;
  prepare(model, fixture.read(FilterDryerFixture::kWashGroup));
  model.setNumberOfWashes(1.0);
  model.setMoistureAfterWashing(20.0);
  model.setSolidsDissolvedPercent(50.0);
  model.run();
  // Half of the 10 kg of salt dissolves, which leaves 5 kg solid.
  EXPECT_NEAR(washedCake(model).getPhaseMass(SOLID), kSaltMass / 2.0, 1e-9);
  // Stream 1 is the spent wash. Salt can be found in it only if it dissolved before the liquid
  // left; with no percentage set, the other tests find all 10 kg still in the cake.
  const Contents spent = createContentsFromStream((*model.getStreams())[1]);
  EXPECT_GT(massOf(spent, kSodiumChlorideID), 0.0);
  test::expectStageBalance(model);
}

}  // namespace
}  // namespace bw
