// Washing a wet cake: slurry washes against ideal mixing, a displacement pass, the reported
// defaults, the per-component wash, solvent drawn from a vessel or from the receiver.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/OperationComponentSpec.h"
#include "foundation/MaterialHelpers.h"
#include "operations/framework/TransferSpec.h"
#include "operations/separation/BatchWashCakeModel.h"
#include "support/ContentsTestSupport.h"
#include "support/FilterDryerFixture.h"
#include "support/HeatSubModelFixture.h"
#include "support/ProjectDefaults.h"

namespace bw {
namespace {

using test::FilterDryerFixture;
using test::kConstantCpLiquidID;
using test::kNitrogenID;
using test::kSodiumChlorideID;
using test::kWaterID;

// In kg/kmol. The tests think in kg and divide by these three to get kmol, so a value that
// differed from the fixture's material data would show up against the 1e-9 kg tolerances.
constexpr double kWaterMW = 18.01528;
constexpr double kSaltMW = 58.44277;
constexpr double kOilMW = 100.0;
// Not zero, so that the end times expected below, such as kStart + 1200, also show that stream and
// contents times count on from the time of the cake.
constexpr double kStart = 500.0;  // s
// Operation defaults of the cake wash.
constexpr double kDefaultMoisture = 25.0;     // percent, 38
constexpr double kDefaultVolumeFlow = 0.001;  // m3/s, 39
constexpr double kDefaultWashes = 3.0;        // 40

// Sums both liquid phases, so a check on the retained liquid does not depend on which of the two a
// component was put in.
double liquidMass(const Contents& c) { return c.getPhaseMass(LIQUID1) + c.getPhaseMass(LIQUID2); }
double massOf(const Contents& c, long id) { return c.getComponentMass(PureComponent(id)); }

class BatchWashCakeModelTest : public ::testing::Test {
 protected:
  // The cake starts at 20 percent moisture: 1 kg of liquid in 5 kg. Tests that ask for 20 percent
  // after washing therefore expect the same 1 kg back, 4 * 20 / (100 - 20).
  BatchWashCakeModelTest() {
    // 4 kg of solid holding 1 kg of mother liquor: 0.9 kg of water and 0.1 kg of solute.
    cake = test::makeContents({{SOLID, kSodiumChlorideID, 4.0 / kSaltMW},
                               {LIQUID1, kWaterID, 0.9 / kWaterMW},
                               {LIQUID1, kConstantCpLiquidID, 0.1 / kOilMW}},
                              300.0);
    cake.setEquipmentUnit(fixture.filterDryer);
    cake.setTime(kStart);
    receiver.setEquipmentUnit(fixture.receiver);
    outlet.setFirstContents(receiver);
  }

  // Water, kg per wash over the time per wash (s).
  static ChargeSpec waterCharge(double kg, double time) {
    Material water;
    water.createFromMaterialID(kWaterID);
    ChargeSpec charge;
    charge.setMaterial(water);
    // No amount unit is set, so the number counts as kmol: 1 kg of water goes in as about 0.0555.
    // The amount is for one wash, so two washes use it twice.
    charge.setAmount(kg / kWaterMW);
    charge.setChargeTime(time);
    return charge;
  }

  // The counterpart without a material: the solvent is whatever the given contents hold. The
  // amount is again per wash, in the unit given, and each wash takes 600 s unless a test resets
  // the time.
  static ChargeSpec vesselCharge(const Contents& vessel, double amount, const std::string& unit) {
    ChargeSpec charge;
    charge.setSourceContents(vessel);
    charge.setAmount(amount);
    charge.setAmountUnit(unit);
    charge.setChargeTime(600.0);
    return charge;
  }

  // Sets only what every wash needs and has to come before run(). The reader and the outlet are
  // handed over by address and belong to the fixture, so a test that changes the outlet does it
  // before calling this. Count, type and moisture stay unset for the test to choose.
  void prepare(BatchWashCakeModel& model, const ChargeSpec& charge) {
    model.setOperation(&fixture.reader);
    model.setWashCharge(charge);
    model.setSpentWashTransfer(&outlet);
  }

  // The states come in pairs, before and after, with the cake's pair first. Index 1 is thus the
  // cake after washing; a solvent vessel, if there is one, follows at 2 and 3.
  static const Contents& washedCake(const BatchWashCakeModel& model) { return (*model.getContentsStates())[1]; }
  // The streams that are not vents.
  static std::vector<Stream> washStreams(const BatchWashCakeModel& model) {
    std::vector<Stream> kept;
    // A call of rfind with position 0 can only match at the start, so this is a prefix test. Vent
    // streams are left out because gas spaces breathe even when no wash liquid moves, which would
    // upset the stream counts.
    for (const Stream& s : *model.getStreams())
      if (s.getDescription().rfind("Vent", 0) != 0) kept.push_back(s);
    return kept;
  }
  // Adds up the spent-wash streams because a run can have one for each wash. Without such a stream
  // the result is empty contents, so mass checks read zero.
  static Contents spentWash(const BatchWashCakeModel& model) {
    Contents spent;
    for (const Stream& s : *model.getStreams())
      if (s.getDescription().rfind("Spent-wash", 0) == 0) spent += createContentsFromStream(s);
    return spent;
  }

  // The order of these members matters, since C++ builds them as declared: the fixture has to
  // exist before washDefaults runs SQL on its project, and the default rows have to be written
  // before freshDefaults is built.
  FilterDryerFixture fixture;
  struct WashDefaults {
    explicit WashDefaults(FilterDryerFixture& f) {
      // The flow is stored per hour, 0.001 * 3600 = 3.6 cubic metres, while the tests expect it
      // back per second.
      f.runSql(f.projectPath(), test::defaultsSql({{38, kDefaultMoisture, "percent"},
                                                   {39, kDefaultVolumeFlow * 3600.0, "Cubic m/h"},
                                                   {40, kDefaultWashes, ""}}));
    }
  } washDefaults{fixture};
  test::FreshDefaults freshDefaults;
  // Result rows are shown in these units, so the reported flow can be compared with
  // kDefaultVolumeFlow without a conversion.
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"VolumeFlowRate", "Cubic m/s"}}};
  Contents cake;
  Contents receiver;
  TransferSpec outlet;
};

// Solute in the cake goes from 0.1 kg to 0.05 and then 0.025, so the spent wash collects 0.05 +
// 0.025 = 0.075 kg. Keeping 1 kg of liquid relies on the 20 percent target matching the cake's
// starting moisture.
TEST_F(BatchWashCakeModelTest, SlurryWashesFollowIdealMixing) {
  // Each wash leaves L / (L + W) of the solute: 1 kg kept of 1 + 1 kg, twice.
  BatchWashCakeModel model(cake);
  prepare(model, waterCharge(1.0, 600.0));
  model.setWashType("Slurry");
  model.setNumberOfWashes(2);
  model.setMoistureAfterWashing(20.0);
  ASSERT_EQ(model.run(), 0);
  const Contents& washed = washedCake(model);
  EXPECT_NEAR(massOf(washed, kConstantCpLiquidID), 0.1 * 0.25, 0.025 * 1e-9);
  EXPECT_NEAR(liquidMass(washed), 1.0, 1e-9);
  EXPECT_NEAR(massOf(washed, kSodiumChlorideID), 4.0, 1e-9);
  EXPECT_NEAR(massOf(spentWash(model), kConstantCpLiquidID), 0.075, 1e-9);
  EXPECT_TRUE(model.getMessageCodes()->isEmpty());
  // Two washes of 600 s each; with no extra wash time set, nothing is added.
  EXPECT_DOUBLE_EQ(model.getDuration(), 1200.0);
  test::expectStageBalance(model);
}

// The two washes bring 2 kg of water against 1 kg of liquid in the cake. In displacement the old
// liquor leaves first, so all 0.1 kg of solute goes out and the cake keeps 1 kg of pure water,
// with no mixing factor as in the slurry case.
TEST_F(BatchWashCakeModelTest, OneDisplacementPassLeavesPureSolventInTheCake) {
  BatchWashCakeModel model(cake);
  prepare(model, waterCharge(1.0, 600.0));
  model.setWashType("displacement");
  model.setNumberOfWashes(2);
  model.setMoistureAfterWashing(20.0);
  model.setExtraWashTime(60.0);
  model.run();
  const Contents& washed = washedCake(model);
  EXPECT_NEAR(massOf(washed, kWaterID), 1.0, 1e-9);
  EXPECT_NEAR(massOf(washed, kConstantCpLiquidID), 0.0, 1e-12);
  EXPECT_NEAR(massOf(spentWash(model), kConstantCpLiquidID), 0.1, 1e-9);

  // Both washes' solvent at once; the solvent flows for all but the last extra time.
  const std::vector<Stream> streams = washStreams(model);
  // Stops the test here if the count is off, because the two entries are indexed next.
  ASSERT_EQ(streams.size(), 2u);
  const Stream& solvent = streams[0];
  EXPECT_EQ(solvent.getDescription(), "Solvent stream to FD-301.");
  EXPECT_NEAR(createContentsFromStream(solvent).getMass(), 2.0, 1e-9);
  EXPECT_DOUBLE_EQ(model.getDuration(), 2 * 660.0);
  // Each wash lasts 600 + 60 = 660 s, so the run ends at 500 + 1320 = 1820 s and the solvent stops
  // at 1760 s. The spent wash below goes on to the very end.
  EXPECT_DOUBLE_EQ(solvent.getEndTime(), kStart + 2 * 660.0 - 60.0);
  const Stream& spent = streams[1];
  EXPECT_EQ(spent.getDescription(), "Spent-wash stream from FD-301 to V-801.");
  EXPECT_DOUBLE_EQ(spent.getEndTime(), kStart + 2 * 660.0);
  test::expectStageBalance(model);
}

TEST_F(BatchWashCakeModelTest, ATargetAboveSolventAndLiquidKeepsWhatThereIs) {
  // 50 % moisture asks 4 kg of liquid of a cake offered 1.1 kg.
  for (const char* type : {"Displacement", "Slurry"}) {
    SCOPED_TRACE(type);
    BatchWashCakeModel model(cake);
    prepare(model, waterCharge(0.1, 600.0));
    model.setWashType(type);
    model.setNumberOfWashes(1);
    model.setMoistureAfterWashing(50.0);
    model.run();
    EXPECT_EQ(test::messageCodes(model), std::vector<long>{10000428});
    EXPECT_NEAR(massOf(washedCake(model), kSodiumChlorideID), 4.0, 1e-9);
    test::expectStageBalance(model);
  }
}

TEST_F(BatchWashCakeModelTest, ReportedRowsAndDefaults) {
  struct Case {
    const char* name;
    // A double, because the count is cut to a whole number: 2.7 washes become 2. Zero means that
    // no count was given.
    double washes;
    const char* type;
    double moisture;
    std::vector<long> codes;
    std::vector<std::string> bases;  // washes, type, moisture
    double washesRow;
    const char* typeRow;
    double moistureRow;
  };
  // The codes follow the order of the checks, first the count and then the moisture. A type that
  // is empty or unknown falls back to Displacement without a code. A moisture of 100 cannot be
  // used, since the retained liquid, solid * m / (100 - m), would divide by zero.
  const std::vector<Case> cases{
      {"given", 2.7, "SLURRY", 10.0, {}, {"Defined", "Defined", "Defined"}, 2.0, "The Wash Type is SLURRY", 10.0},
      {"defaults", 0.0, "Rinse", 1e35, {10000158, 10000154}, {"Default", "Default", "Default"}, kDefaultWashes,
       "The Wash Type is Displacement", kDefaultMoisture},
      {"moisture of 100 refused", 2.0, "", 100.0, {10000154}, {"Defined", "Default", "Default"}, 2.0,
       "The Wash Type is Displacement", kDefaultMoisture},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchWashCakeModel model(cake);
    prepare(model, waterCharge(1.0, 600.0));
    model.setNumberOfWashes(c.washes);
    model.setWashType(c.type);
    model.setMoistureAfterWashing(c.moisture);
    model.run();
    EXPECT_EQ(test::messageCodes(model), c.codes);
    EXPECT_EQ(test::rowDescriptionsOf(model),
              (std::vector<std::string>{"Number of Washes", c.typeRow, "Moisture Contents"}));
    const Array<std::string>& bases = *model.getResultBases();
    // Three bases must exist before they are indexed, hence an assertion that ends the test.
    ASSERT_EQ(bases.getCount(), 3);
    EXPECT_EQ((std::vector<std::string>{bases[0], bases[1], bases[2]}), c.bases);
    EXPECT_DOUBLE_EQ((*model.getResultValues())[0], c.washesRow);
    // The type row says everything in its description, so its number is 1e35, the mark for no
    // value that also stands for an unset moisture in the cases above.
    EXPECT_EQ((*model.getResultValues())[1], 1e35);
    EXPECT_DOUBLE_EQ((*model.getResultValues())[2], c.moistureRow);
    EXPECT_EQ((*model.getResultUnits())[2], "Percent");
    EXPECT_DOUBLE_EQ(model.getDuration(), c.washesRow * 600.0);
    // With the default 25 percent, 4 kg of solid keep 4 * 25 / 75 = 1.333 kg of liquid; with 10
    // percent they keep 0.444 kg.
    EXPECT_NEAR(liquidMass(washedCake(model)), 4.0 * c.moistureRow / (100.0 - c.moistureRow), 1e-9);
    test::expectStageBalance(model);
  }
}

// A refused count ends the run with 1 and no streams, yet the states are still filled in, so a
// caller reading the washed cake gets the cake as it came.
TEST_F(BatchWashCakeModelTest, ANumberOfWashesOutOfRangeWashesNothing) {
  BatchWashCakeModel model(cake);
  prepare(model, waterCharge(1.0, 600.0));
  model.setNumberOfWashes(1e6);
  EXPECT_EQ(model.run(), 1);
  EXPECT_EQ(test::messageCodes(model), std::vector<long>{10000930});
  EXPECT_TRUE(model.getStreams()->isEmpty());
  EXPECT_NEAR(washedCake(model).getMass(), cake.getMass(), 1e-12);
}

// Components, phases and percents are parallel lists matched by position, and the percent list may
// be shorter than the others. The text decides whether a percent is the share that stays in the
// cake or the share that leaves with the spent wash.
OperationComponentSpec compositionRecord(const std::string& text, const std::vector<long>& ids,
                                         const std::vector<std::string>& phases, const std::vector<double>& percents) {
  OperationComponentSpec record;
  Array<PureComponent> components;
  for (long id : ids) components.add(PureComponent(id));
  Array<std::string> phaseTexts;
  for (const std::string& p : phases) phaseTexts.add(p);
  Array<double> values;
  for (double v : percents) values.add(v);
  record.setComponents(components);
  record.setTextList100050(phaseTexts);
  record.setValueList100047(values);
  record.setText100043(text);
  return record;
}

TEST_F(BatchWashCakeModelTest, ACakeCompositionSendsItsPercentsToTheSpentWash) {
  struct Case {
    const char* text;
    double percent;
    double spentShare;  // of the solute
  };
  // Staying at 30 percent sends 0.7 of the solute out, and leaving at 30 percent sends 0.3. The
  // lower-case text shows that case does not matter, and staying at 100 percent sends nothing.
  for (const Case& c : {Case{"WashedCakeComposition", 30.0, 0.7}, Case{"SpentWashComposition", 30.0, 0.3},
                        Case{"washedcakecomposition", 100.0, 0.0}}) {
    SCOPED_TRACE(c.text);
    BatchWashCakeModel model(cake);
    prepare(model, waterCharge(1.0, 600.0));
    model.setNumberOfWashes(1);
    model.setWashType("Slurry");
    model.setCakeComposition(
        compositionRecord(c.text, {kConstantCpLiquidID, kWaterID}, {"Liquid", "LIQUID1"}, {c.percent, 50.0}));
    model.run();
    // With a composition the percents alone settle the split, so the type and moisture rows are
    // not reported. The missing moisture raises no message about a default either.
    EXPECT_EQ(test::rowDescriptionsOf(model), std::vector<std::string>{"Number of Washes"});
    EXPECT_TRUE(model.getMessageCodes()->isEmpty());
    const Contents spent = spentWash(model);
    EXPECT_NEAR(massOf(spent, kConstantCpLiquidID), 0.1 * c.spentShare, 1e-12);
    // Half of the 1.9 kg of water the cake holds once the solvent joined it, either way.
    EXPECT_NEAR(massOf(spent, kWaterID), 0.95, 1e-9);
    test::expectStageBalance(model);
  }
}

// The two messages come in row order. The first is for nitrogen, where LIQUID2 reads as Liquid in
// the text; the second is for water asked of the gas phase. The salt is present, so its row passes
// silently, but without a percent it moves nothing.
TEST_F(BatchWashCakeModelTest, CompositionRowsThatMoveNothing) {
  // Nitrogen is not in the cake; the salt row has no percent.
  BatchWashCakeModel model(cake);
  prepare(model, waterCharge(1.0, 600.0));
  model.setNumberOfWashes(1);
  model.setCakeComposition(compositionRecord("SpentWashComposition", {kNitrogenID, kSodiumChlorideID, kWaterID},
                                             {"LIQUID2", "SOLID", "GAS"}, {50.0}));
  model.run();
  EXPECT_EQ(test::messageCodes(model), (std::vector<long>{10000550, 10000550}));
  ASSERT_EQ(model.getMessages()->getCount(), 2);
  EXPECT_NE((*model.getMessages())[0].find("Liquid"), std::string::npos);
  EXPECT_NE((*model.getMessages())[1].find("Gas"), std::string::npos);
  EXPECT_TRUE(spentWash(model).getMoles() == 0.0);
  EXPECT_NEAR(massOf(washedCake(model), kSodiumChlorideID), 4.0, 1e-9);
  test::expectStageBalance(model);
}

TEST_F(BatchWashCakeModelTest, SolventFromAVessel) {
  // 10 kmol of water and some nitrogen standing in V-901.
  Contents vessel = test::makeContents({{LIQUID1, kWaterID, 10.0}, {VAPOR, kNitrogenID, 0.2}}, 300.0);
  vessel.setEquipmentUnit(fixture.storage);
  // Holds no material but still names its unit, so the messages about the failed draw can say
  // V-901.
  Contents empty;
  empty.setEquipmentUnit(fixture.storage);
  struct Case {
    const char* name;
    Contents source;
    double amount;
    const char* unit;
    double drawn;  // kmol
    std::vector<long> codes;
  };
  // A percent refers to what the vessel held at the start: 10 percent of 10 kmol is 1 kmol per
  // wash, 2 in all, with the 0.2 kmol of nitrogen vapour left out. In the short case two washes
  // ask for 12 kmol and get the 10 there are.
  const std::vector<Case> cases{
      {"kmol", vessel, 3.0, "kmole", 6.0, {}},
      {"percent of the non-vapour moles", vessel, 10.0, "Percent", 2.0, {}},
      {"short", vessel, 6.0, "kmole", 10.0, {10000315}},
      // Nothing to draw: the washes fall short and the cake keeps its own liquid.
      {"empty", empty, 1.0, "kmole", 0.0, {10000316, 10000315}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchWashCakeModel model(cake);
    prepare(model, vesselCharge(c.source, c.amount, c.unit));
    model.setNumberOfWashes(2);
    model.setMoistureAfterWashing(20.0);
    model.run();
    EXPECT_EQ(test::messageCodes(model), c.codes);
    if (!c.codes.empty()) {
      EXPECT_NE((*model.getMessages())[0].find("V-901"), std::string::npos);
    }
    const Array<Contents>& states = *model.getContentsStates();
    ASSERT_GE(states.getCount(), 4);
    EXPECT_EQ(states[2].getEquipmentUnit(), fixture.storage);
    EXPECT_NEAR(states[2].getPhaseMoles(LIQUID1) - states[3].getPhaseMoles(LIQUID1), c.drawn, 1e-9);
    // The cake never ends below its 1 kg of liquid, whatever it was offered.
    EXPECT_NEAR(liquidMass(washedCake(model)), 1.0, 1e-9);
    test::expectStageBalance(model);
  }
}

// The default flow is a volume, so the time follows from the solvent's own density: 1 kg of water
// is about 0.001 m3 and takes about 1 s. The model then writes the matching molar flow into its
// copy of the charge, which is checked at the end.
TEST_F(BatchWashCakeModelTest, WithNeitherTimeNorFlowTheDefaultFlowTimesTheWash) {
  ChargeSpec charge = waterCharge(1.0, 0.0);
  charge.setFlowRate(0.0);
  BatchWashCakeModel model(cake);
  prepare(model, charge);
  model.setNumberOfWashes(1);
  model.setMoistureAfterWashing(20.0);
  model.run();
  const int row = test::rowIndex(model, "Volumetric Flow Rate");
  ASSERT_GE(row, 0);
  EXPECT_EQ((*model.getResultBases())[row], "Default");
  EXPECT_DOUBLE_EQ((*model.getResultValues())[row], kDefaultVolumeFlow);
  Contents water(*charge.getMaterial());
  water.setMoles(1.0 / kWaterMW);
  EXPECT_NEAR(model.getDuration(), water.getVolume() / kDefaultVolumeFlow, 1e-9);
  EXPECT_NEAR(model.getWashCharge().getFlowRate(), (1.0 / kWaterMW) / model.getDuration(), 1e-12);
  test::expectStageBalance(model);
}

// Without a default flow a solvent given neither time nor flow would move over no time: then
// nothing moves (no stream could carry it), whatever the solvent, while the extra wash time
// still passes.
TEST_F(BatchWashCakeModelTest, WithoutADefaultFlowNoWashMoves) {
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{39, 0.0, "Cubic m/h"}}));
  // Built after the SQL above so that the model reads the zero flow and not the default written
  // for the fixture.
  test::FreshDefaults reload;
  Contents vessel = test::makeContents({{LIQUID1, kWaterID, 2.0 / kWaterMW}}, 300.0);
  vessel.setEquipmentUnit(fixture.storage);
  // The same water, but standing in the unit that receives the spent wash, so source and receiver
  // are one vessel.
  Contents held = vessel;
  held.setEquipmentUnit(fixture.receiver);
  struct Case {
    const char* name;
    ChargeSpec charge;
    bool fromReceiver;
    int washes;
    double extraTime;  // s
    // Two are the cake and the receiver. A separate solvent vessel makes it three; a receiver that
    // is also the source is counted once.
    int pairs;         // cake, solvent vessel, receiver
  };
  const std::vector<Case> cases{
      {"fresh water", waterCharge(1.0, 0.0), false, 1, 0.0, 2},
      {"fresh water and an extra wash time", waterCharge(1.0, 0.0), false, 1, 60.0, 2},
      {"water of a vessel", vesselCharge(vessel, 1.0 / kWaterMW, "kmole"), false, 2, 0.0, 3},
      {"water of the receiver", vesselCharge(held, 1.0 / kWaterMW, "kmole"), true, 2, 60.0, 2},
  };
  // Taken by value, because the charge time is reset in the loop and the cases are const.
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    c.charge.setChargeTime(0.0);
    if (c.fromReceiver) outlet.setFirstContents(held);
    BatchWashCakeModel model(cake);
    prepare(model, c.charge);
    model.setNumberOfWashes(c.washes);
    model.setMoistureAfterWashing(20.0);
    model.setExtraWashTime(c.extraTime);
    model.run();
    ASSERT_EQ(test::messageCodes(model), std::vector<long>{10000912});
    EXPECT_NE((*model.getMessages())[0].find("the cake wash"), std::string::npos);
    EXPECT_TRUE(washStreams(model).empty());
    // Only the extra time counts, once per wash: two washes of 60 s give 120 s, and without extra
    // time the duration is zero.
    EXPECT_DOUBLE_EQ(model.getDuration(), c.washes * c.extraTime);
    const Array<Contents>& states = *model.getContentsStates();
    ASSERT_EQ(states.getCount(), 2 * c.pairs);
    // Only the gas spaces breathe, through the vent streams, over the extra wash time.
    for (int i = 0; i < states.getCount(); i += 2) {
      EXPECT_NEAR(removeVaporPhase(states[i + 1]).getMoles(), removeVaporPhase(states[i]).getMoles(), 1e-12) << i;
      EXPECT_DOUBLE_EQ(states[i + 1].getTime(), states[i].getTime() + model.getDuration()) << i;
    }
    EXPECT_NEAR(liquidMass(washedCake(model)), 1.0, 1e-9);
    test::expectStageBalance(model);
    // The outlet is shared by the cases, so the empty receiver goes back in before the next one.
    outlet.setFirstContents(receiver);
  }
}

// The first wash leaves 0.05 kg of solute in the cake and sends 0.05 kg to the receiver, which
// then holds about 2 kg. Drawing about half of that back gives the cake some 0.075 kg, of which
// roughly 0.037 kg stays, against 0.025 kg with fresh water.
TEST_F(BatchWashCakeModelTest, SolventFromTheReceiverWashesOneWashAfterAnother) {
  // V-801 holds 2 kg of water and receives the spent wash back; two reslurries of 1 kg.
  Contents held = test::makeContents({{LIQUID1, kWaterID, 2.0 / kWaterMW}}, 300.0);
  held.setEquipmentUnit(fixture.receiver);
  held.setTime(kStart);
  outlet.setFirstContents(held);
  BatchWashCakeModel model(cake);
  prepare(model, vesselCharge(held, 1.0 / kWaterMW, "kmole"));
  model.setWashType("Slurry");
  model.setNumberOfWashes(2);
  model.setMoistureAfterWashing(20.0);
  model.run();
  const Array<Contents>& states = *model.getContentsStates();
  int receiverPairs = 0;
  for (int i = 0; i < states.getCount(); i += 2)
    if (states[i].getEquipmentUnit() == fixture.receiver) ++receiverPairs;
  // Although the vessel both gives and receives, it appears as one pair, so its solute is not
  // counted twice in the balance below.
  EXPECT_EQ(receiverPairs, 1);
  // One solvent and one spent-wash stream for each of the two washes, since the second draw
  // depends on what the first sent back.
  EXPECT_EQ(washStreams(model).size(), 4u);
  // The second wash draws back part of the first's solute: more stays than with fresh water.
  const double solute = massOf(washedCake(model), kConstantCpLiquidID);
  EXPECT_GT(solute, 0.025 + 1e-6);
  EXPECT_NEAR(massOf(states[3], kConstantCpLiquidID) + solute, 0.1, 1e-12);
  EXPECT_DOUBLE_EQ(states[3].getTime(), kStart + 1200.0);
  test::expectStageBalance(model);
}

}  // namespace
}  // namespace bw
