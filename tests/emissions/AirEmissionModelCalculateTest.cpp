/*
 * Runs the emission model on a vessel with a known history and checks each stage of its result. A
 * test records a use of R-101, fills a record with a method code and optional data, then calls
 * setUp and calculate, which yield components, partial pressures and the condenser's second
 * estimate. applyMassBalanceLimit follows as a separate step and caps the emission before the
 * streams are read. Scripted models supply fixed estimates where only the cap or a single step is
 * of interest. Project defaults have to be changed before the model that depends on them is set
 * up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "emissions/AirEmissionModel.h"
#include "emissions/EmissionBalance.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContinuousStorage.h"
#include "foundation/EquipmentUnitList.h"
#include "support/ContentsTestSupport.h"
#include "support/EmissionBalanceChecks.h"
#include "support/EmissionFixture.h"
#include "support/ProjectDefaults.h"
#include "support/ScriptedEmission.h"
#include "support/ScriptedModelOperation.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

using test::EmissionFixture;
using test::kSolventID;
using test::ScriptedEmissionModel;

// Built on the first call instead of during static initialization, and then shared by the tests.
const PureComponent& solvent() {
  static const PureComponent component(kSolventID);
  return component;
}

// Turns the array into a vector, which gtest can compare and print element by element.
std::vector<long> idsOf(const Array<long>& ids) { return std::vector<long>(ids.begin(), ids.end()); }

// Holds the vessel, the charge operation and the project defaults the tests share. r101 is null
// until vessel is called, so vessel has to come before calculate.
class AirEmissionCalculate : public ::testing::Test {
 protected:
  static AirEmissionRecord record(int code) {
    AirEmissionRecord r;
    r.chosenUnitId = 101;
    r.airEmissionModelID = code;
    return r;
  }
  // R-101 ends its last use (600 s) holding the liquid at T.
  BatchEquipmentUnit* vessel(const Contents& final, double startTemperature = 300.0) {
    // R-101 is created once; a later call records another use on the same unit, and models set up
    // after that work from the newest one.
    BatchEquipmentUnit* unit = r101 ? r101 : (r101 = fixture.vessel(101));
    // The start copies the end and differs only in temperature and time, so the holdup is the same
    // before and after the event.
    Contents start = final;
    start.setTemperature(startTemperature);
    start.setTime(0.0);
    EmissionFixture::recordUse(*unit, &op, 1, start, final);
    return unit;
  }
  // The SQL has to run first: FreshDefaults is rebuilt after the project database has changed, and
  // the old object is gone before the new one is constructed.
  void setDefaults(const std::string& sql) {
    fixture.runSql(fixture.projectPath(), sql);
    fresh.reset();
    fresh.emplace();
  }
  // The model set up on R-101 and calculated.
  void calculate(AirEmissionModel& model, const AirEmissionRecord& r) {
    // Batch 1 is the batch under which vessel records the use.
    model.setUp(&op, r101, r, 1);
    model.calculate(&op);
  }

  EmissionFixture fixture;
  test::ScriptedModelOperation op{61, "Charge", &fixture.unitProcedure};
  BatchEquipmentUnit* r101 = nullptr;
  // Constructed at once through std::in_place, so tests that never call setDefaults have one too.
  std::optional<test::FreshDefaults> fresh{std::in_place};
};

// The partial pressures follow Raoult's law with activity coefficients, p_i = x_i g_i P_i
// (the ideal solution, g = 1, unless given), as 40 CFR 63.1257(d)(2)(i) prescribes for
// miscible liquids; a Henry's-law component has p_i = x_i H_i. The solvent's vapour pressure:
// ln P = 23.53632 - 4562.545 / T, 12300 Pa at 323.15 K.
TEST_F(AirEmissionCalculate, PartialPressuresOfTheVentedLiquid) {
  // 0.4 kmol of solvent and 0.6 kmol of the partner make the mole fraction 0.4 used in every
  // expected sum.
  vessel(EmissionFixture::liquid(0.4, 0.6, 323.15, 600.0));
  struct Case {
    const char* what;
    std::vector<ComponentValue> coefficients;
    std::vector<ComponentValue> henryConstants;
    std::vector<long> henryIds;
    double solventPressure;
    double sum;
  };
  // The pressure column never contains the activity coefficient: with 2.5 it stays 12300 Pa and
  // only the sum grows, to 0.4 x 12300 x 2.5 = 12300 Pa. A given Henry's constant does take the
  // place of the vapour pressure itself, so the sum is 0.4 x 5e5 = 2e5 Pa.
  const Case cases[] = {
      {"ideal solution", {}, {}, {}, 12300.0, 0.4 * 12300.0},
      {"a given coefficient of 2.5", {{kSolventID, 2.5}}, {}, {}, 12300.0, 0.4 * 12300.0 * 2.5},
      {"a given Henry's constant", {}, {{kSolventID, 5e5}}, {}, 5e5, 2e5},
      {"Henry's law without a constant: the vapour pressure", {}, {}, {kSolventID}, 12300.0, 4920.0},
      // The partner follows Henry's law without a constant; the solvent keeps its own.
      {"a given constant beside a missing one", {}, {{kSolventID, 5e5}}, {test::kConstantCpLiquidID}, 5e5, 2e5},
  };
  for (const Case& c : cases) {
    // A new record for each case, so no coefficient or constant is carried over from the case
    // before.
    AirEmissionRecord r = record(8);
    for (const ComponentValue& v : c.coefficients) r.activityCoefficients.add(v);
    for (const ComponentValue& v : c.henryConstants) r.henryConstants.add(v);
    for (long id : c.henryIds) r.henryComponentIds.add(id);
    AirEmissionModel model;
    calculate(model, r);
    ASSERT_EQ(model.getComponents().getCount(), 2) << c.what;
    // The checks by index below rely on this order: 0 is the solvent, 1 the partner.
    EXPECT_EQ(model.getComponents()[0].getComponentID(), kSolventID) << c.what;
    EXPECT_NEAR(model.getLiquidMoleFractions()[0], 0.4, 1e-12) << c.what;
    // The tolerance is relative because the 12300 Pa are a rounded value and the Henry's-law cases
    // are some forty times larger.
    EXPECT_NEAR(model.getVaporPressures()[0], c.solventPressure, c.solventPressure * 1e-4) << c.what;
    EXPECT_EQ(model.getVaporPressures()[1], 0.0) << c.what;  // the partner does not evaporate
    EXPECT_NEAR(model.getTotalPartialPressure(), c.sum, c.sum * 1e-4) << c.what;
    EXPECT_DOUBLE_EQ(model.getSystemTemperature(), 323.15) << c.what;
    EXPECT_DOUBLE_EQ(model.getSystemPressure(), 101325.0) << c.what;
    EXPECT_DOUBLE_EQ(model.getEventDuration(), 600.0) << c.what;
  }
}

// The second estimate is the vapour leaving the condenser saturated at its outlet
// temperature, as 63.1257(d)(3) credits a condenser: P' = exp(23.53632 - 4562.545 / 283.15)
// = 1673.7 Pa, S' = 0.4 x 1673.7 = 669.48 Pa.
TEST_F(AirEmissionCalculate, TheDefaultCondenserEstimatesAtItsOutletTemperatureNeverAboveTheVapours) {
  // Switch 212 turns the default vent condenser on and default 213 gives its outlet temperature.
  setDefaults(EmissionFixture::switchSql(212, "Yes") + test::defaultsSql({{213, 283.15, "K"}}));
  vessel(EmissionFixture::liquid(0.4, 0.6, 323.15, 600.0));
  AirEmissionModel warm;
  calculate(warm, record(8));
  ASSERT_TRUE(warm.usesDefaultVentCondenser());
  EXPECT_DOUBLE_EQ(warm.getCondenserTemperature(), 283.15);
  EXPECT_NEAR(warm.getCondenserVaporPressures()[0], 1673.7, 0.05);
  EXPECT_NEAR(warm.getCondenserTotalPartialPressure(), 669.48, 0.02);
  EXPECT_FALSE(warm.getMessageIds().contains(10000341));

  // The vapour is now at 280 K, colder than the condenser's 283.15 K. A condenser cannot warm it,
  // so the estimate uses 280 K while the configured temperature can still be read.
  vessel(EmissionFixture::liquid(0.4, 0.6, 280.0, 600.0));
  AirEmissionModel cold;
  calculate(cold, record(8));
  EXPECT_DOUBLE_EQ(cold.getCondenserTemperature(), 280.0);
  EXPECT_DOUBLE_EQ(cold.getDefaultCondenserTemperature(), 283.15);
  const Array<long> ids = cold.getMessageIds();
  const int lowered = ids.find(10000341);
  // The position is used as an index on the next line, so a message that was not found must end
  // the test here.
  ASSERT_GE(lowered, 0);
  EXPECT_EQ(ids[lowered + 1], 10000342);
  // Both estimates are now made at 280 K, so the condenser takes nothing out of the vapour.
  EXPECT_NEAR(cold.getCondenserVaporPressures()[0], cold.getVaporPressures()[0], 1e-9);
}

TEST_F(AirEmissionCalculate, AControlPathTakesOverFromTheDefaultCondenserAndItsKeptTemperatureCoolsTheVapour) {
  setDefaults(EmissionFixture::switchSql(212, "Yes"));
  Contents evacuated = EmissionFixture::liquid(0.4, 0.6, 323.15, 600.0);
  evacuated.setPressure(50000.0);  // below the ambient 101325 Pa
  vessel(evacuated);
  AirEmissionModel alone;
  calculate(alone, record(8));
  EXPECT_TRUE(alone.usesDefaultVentCondenser());
  // An output of examinesControlDevices: the temperature at which the walk along the devices
  // starts. It is filled in even when the answer is false.
  double walkFrom = 0.0;
  EXPECT_FALSE(alone.examinesControlDevices(&op, r101, walkFrom));  // no path to walk
  EXPECT_DOUBLE_EQ(walkFrom, 323.15);

  auto path = std::make_unique<test::FakeEmissionControlPath>(101);
  path->positions = {{701, true}};
  op.addEmissionPath(std::move(path));
  // The operation keeps this temperature for R-101. At 300 K it is colder than the 323.15 K of the
  // liquid and becomes both the system temperature and the start of the walk.
  op.setEcdOutletTemperature(101, 300.0);
  AirEmissionModel controlled;
  calculate(controlled, record(8));
  EXPECT_FALSE(controlled.usesDefaultVentCondenser());
  EXPECT_FALSE(controlled.getMessageIds().contains(10000456));
  EXPECT_DOUBLE_EQ(controlled.getSystemTemperature(), 300.0);  // the device's outlet, colder
  EXPECT_TRUE(controlled.getMessageIds().contains(10000450));
  EXPECT_TRUE(controlled.examinesControlDevices(&op, r101, walkFrom));
  EXPECT_DOUBLE_EQ(walkFrom, 300.0);

  // The setting is read in any case, as every setting is; "Manual" leaves the devices unexamined.
  setDefaults(EmissionFixture::switchSql(267, "automatic"));
  EXPECT_TRUE(controlled.examinesControlDevices(&op, r101, walkFrom));
  // The model is neither set up nor calculated again, so the setting is looked up at the time of
  // the call.
  setDefaults(EmissionFixture::switchSql(267, "Manual"));
  EXPECT_FALSE(controlled.examinesControlDevices(&op, r101, walkFrom));
}

// Takes the three sources of the component list in turn: the liquid phases of the vessel, the
// composition in the record for an evacuation, and the closure's own list.
TEST_F(AirEmissionCalculate, TheComponentListFollowsTheLiquidsTheGivenCompositionOrTheClosure) {
  // Both liquids hold both components: each is listed once and takes its LIQUID1 fraction.
  Contents twoLiquids = test::makeContents({{LIQUID1, kSolventID, 0.4},
                                            {LIQUID1, test::kConstantCpLiquidID, 0.6},
                                            {LIQUID2, kSolventID, 0.9},
                                            {LIQUID2, test::kConstantCpLiquidID, 0.1}},
                                           300.0);
  twoLiquids.setTime(600.0);
  vessel(twoLiquids);
  AirEmissionModel both;
  both.setUp(&op, r101, record(8), 1);
  // Called step by step instead of through calculate, because the fractions change between the two
  // steps and the intermediate state would be lost. The list has to be collected before the
  // pressures can be computed for it.
  both.collectComponentsFromLiquid();
  EXPECT_EQ(both.getComponents().getCount(), 2);
  // The solvent's fraction is 0.4 in LIQUID1 and 0.9 in LIQUID2. Collecting keeps 0.9; computing
  // the pressures then puts the LIQUID1 value in its place.
  EXPECT_NEAR(both.getLiquidMoleFractions()[0], 0.9, 1e-12);  // the larger, until the pressures
  both.computePartialPressures();
  EXPECT_NEAR(both.getLiquidMoleFractions()[0], 0.4, 1e-12);
  EXPECT_NEAR(both.getLiquidMoleFractions()[1], 0.6, 1e-12);

  vessel(EmissionFixture::liquid(0.4, 0.6, 323.15, 600.0));
  // The three fractions add up to 1 and include water, which the vessel does not hold, so a third
  // component can come only from the record.
  AirEmissionRecord given = record(2);
  given.composition.add(Composition(solvent(), 0.2));
  given.composition.add(Composition(PureComponent(test::kConstantCpLiquidID), 0.5));
  given.composition.add(Composition(PureComponent(test::kWaterID), 0.3));
  // Evacuation takes the given composition, without coefficients: 0.2 x 12300 Pa plus
  // 0.3 x the vapour pressure of water at 323.15 K.
  AirEmissionModel evacuation;
  calculate(evacuation, given);
  ASSERT_EQ(evacuation.getComponents().getCount(), 3);
  const double water = PureComponent(test::kWaterID).getVaporPressure(323.15);
  // The expected sum uses the same vapour pressure function as the model, so its value is checked
  // against a number first. The sum is about 2460 + 3702 = 6162 Pa.
  EXPECT_NEAR(water, 12340.0, 50.0);
  EXPECT_NEAR(evacuation.getTotalPartialPressure(), 0.2 * 12300.0 + 0.3 * water, 0.5);
  // Any other method keeps the liquid's two components, whatever the composition's count.
  given.airEmissionModelID = 1;
  AirEmissionModel displacement;
  calculate(displacement, given);
  EXPECT_EQ(displacement.getComponents().getCount(), 2);
  // The pressures must match the component list in length, not the three entries still present in
  // the record.
  EXPECT_EQ(displacement.getVaporPressures().getCount(), 2);
  EXPECT_NEAR(displacement.getTotalPartialPressure(), 0.4 * 12300.0, 0.5);

  // The vessel still holds its two liquids, but the list is taken from closureIn alone. No vapour
  // pressures are computed for it, so the sum stays 0.
  AirEmissionRecord closure = record(24);
  closure.closureIn.add({PureComponent(test::kNitrogenID), 1.0});
  AirEmissionModel closed;
  calculate(closed, closure);
  ASSERT_EQ(closed.getComponents().getCount(), 1);
  EXPECT_EQ(closed.getComponents()[0].getComponentID(), test::kNitrogenID);
  EXPECT_TRUE(closed.getVaporPressures().isEmpty());
  EXPECT_EQ(closed.getTotalPartialPressure(), 0.0);
}

TEST_F(AirEmissionCalculate, TheMethodNameIsKeptOrReplacedByCode) {
  vessel(EmissionFixture::liquid(0.4, 0.6, 300.0, 600.0));
  // Codes 8 and 32 leave a name set beforehand alone, 16 replaces it with its own, and 49, outside
  // the table, gets the name of the method it falls back to.
  for (const auto& [code, name] : {std::pair{8, "Preset"}, std::pair{16, "1996 AT Displacement"},
                                   std::pair{32, "Preset"}, std::pair{49, "1978 CTG Displacement"}}) {
    ScriptedEmissionModel model;
    model.setUp(&op, r101, record(code), 1);
    // The name is set after setUp and before calculate, the step whose effect on it is checked.
    model.setModelName("Preset");
    model.calculate(&op);
    EXPECT_EQ(model.getModelName(), name) << code;
  }
  AirEmissionModel unnamed;
  calculate(unnamed, record(32));
  // Without a preset the table's model name is used, not the display name, which has a space
  // before the bracket.
  EXPECT_EQ(unnamed.getModelName(), "MACT Heat(1)");
}

TEST_F(AirEmissionCalculate, InertGasesComeFromTheTwoDefaultGases) {
  vessel(EmissionFixture::liquid(0.4, 0.6, 300.0, 600.0));
  struct Case {
    double initialGas;    // default 117
    double headspaceGas;  // default 184
    std::vector<long> ids;
  };
  const long n2 = test::kNitrogenID, o2 = test::kOxygenID, air = test::kAirID;
  // The ids of the initial gas come first, then those of the headspace gas, and repeated ids are
  // kept. An initial gas of 0 stands for nitrogen and oxygen, while a headspace gas of 0 adds
  // nothing. Air is split into its two components.
  const Case cases[] = {
      {0, 0, {n2, o2}},
      {0, static_cast<double>(air), {n2, o2, o2, n2}},  // air's own order: oxygen first
      {static_cast<double>(air), static_cast<double>(n2), {o2, n2, n2}},
  };
  for (const Case& c : cases) {
    // The defaults have to be in place before the model is set up; calculate is not needed for
    // this list.
    setDefaults(test::defaultsSql({{117, c.initialGas, ""}, {184, c.headspaceGas, ""}}));
    AirEmissionModel model;
    model.setUp(&op, r101, record(3), 1);
    EXPECT_EQ(idsOf(model.getInertGasComponentIds()), c.ids) << c.initialGas << " " << c.headspaceGas;
  }
}

// A unit that operations run through continuously.
class ContinuousUnit : public test::TestEquipmentUnit {
 public:
  ContinuousUnit() : TestEquipmentUnit("Buffer Tank", "Continuous") {}
  std::string getUnitType() const override { return "Continuous"; }
};

TEST_F(AirEmissionCalculate, TheEmissionIsCappedAtWhatTheUnitHeldAndReceived) {
  // R-101 held 0.6 kmol of solvent and received 0.4 kmol: at most 1 kmol can leave.
  vessel(EmissionFixture::liquid(0.6, 1.0, 300.0, 600.0));
  BatchEquipmentUnit* source = fixture.vessel(1104);
  Stream inlet(EmissionFixture::liquid(0.4, 0.0, 300.0, 0.0));
  inlet.setStartTime(0.0);
  inlet.setEndTime(600.0);
  // 0.4 / 600 kmol/s over the 600 s of the event brings in the 0.4 kmol.
  inlet.setMoleFlowRate(0.4 / 600.0);
  inlet.setFromUnits(EquipmentUnitList(source));
  inlet.setToUnits(EquipmentUnitList(r101));
  inlet.setBatchNumber(1);
  op.addStream(&inlet);

  struct Case {
    double estimate, controlled;
    double kept, keptControlled;
    bool messages;
  };
  // 2.0 and 1.2 kmol are each cut to the limit of 1 kmol. An estimate equal to the limit is kept
  // and raises no message, and the controlled amount below the limit stays 0.25.
  const Case cases[] = {{2.0, 1.2, 1.0, 1.0, true}, {1.0, 1.0, 1.0, 1.0, false}, {0.5, 0.25, 0.5, 0.25, false}};
  for (const Case& c : cases) {
    test::EmissionScript script;
    script.uncontrolled = {{kSolventID, c.estimate}};
    script.controlled = {{kSolventID, c.controlled}};
    ScriptedEmissionModel model(script);
    model.setUp(&op, r101, record(8), 1);
    model.calculate(&op);
    // Capping is a step of its own after calculate; the streams checked below carry the capped
    // amount.
    model.applyMassBalanceLimit();
    EXPECT_NEAR(model.getUncontrolledEmission().getComponentMolesInPhase(VAPOR, solvent()), c.kept, 1e-12) << c.estimate;
    EXPECT_NEAR(model.getControlledEmission().getComponentMolesInPhase(VAPOR, solvent()), c.keptControlled, 1e-12)
        << c.estimate;
    const Array<long> ids = model.getMessageIds();
    EXPECT_EQ(ids.contains(10000507), c.messages) << c.estimate;
    EXPECT_EQ(ids.contains(10000513), c.messages) << c.estimate;
    // Index 0 is the solvent: 0.6 kmol held plus 0.4 kmol received.
    EXPECT_NEAR(model.getMassBalanceLimits()[0], 1.0, 1e-12);
    test::expectEmissionWithinHeld(model);

    // One stream of the capped emission from R-101 over the event.
    const Array<Stream> streams = model.getEmissionStreams();
    // There is one stream, for the uncontrolled emission, even where the controlled amount differs
    // from it.
    ASSERT_EQ(streams.getCount(), 1);
    EXPECT_EQ(streams[0].getAirEmissionControl(), "Uncontrolled Emission");
    EXPECT_EQ(streams[0].getAirEmissionModelName(), "1994 ACT Displacement");
    EXPECT_EQ(streams[0].getFromUnit(), r101);
    EXPECT_EQ(streams[0].getToUnit(), nullptr);
    EXPECT_NEAR(streams[0].getTotalMoles(), c.kept, 1e-12);
    EXPECT_NEAR(streams[0].getMoleFlowRate(), c.kept / 600.0, 1e-15);
  }

  // A continuous unit or a storage tank keeps no history to bound its emission: the 2 kmol
  // leave uncapped, by one stream over the operation's time.
  ASSERT_EQ(op.simulate(1), 0);
  const double start = op.getStartTime(), end = op.getEndTime();
  ASSERT_GT(end, start);
  ContinuousUnit tank;
  ContinuousStorage storage(tank);
  // The list type is spelled out because the two addresses have different pointer types and none
  // could be deduced from them.
  for (EquipmentUnit* unit : std::initializer_list<EquipmentUnit*>{&tank, &storage}) {
    test::EmissionScript script;
    script.uncontrolled = {{kSolventID, 2.0}};
    ScriptedEmissionModel uncapped(script);
    uncapped.setUp(&op, unit, record(8), 1);
    uncapped.calculate(&op);
    uncapped.applyMassBalanceLimit();
    EXPECT_NEAR(uncapped.getUncontrolledEmission().getComponentMolesInPhase(VAPOR, solvent()), 2.0, 1e-12);
    EXPECT_FALSE(uncapped.getMessageIds().contains(10000507)) << unit->getUnitType();
    // The balance check must agree with the cap and report no excess for a unit without a history.
    EXPECT_TRUE(findEmissionExcess(uncapped).empty()) << unit->getUnitType();
    const Array<Stream> streams = uncapped.getEmissionStreams();
    ASSERT_EQ(streams.getCount(), 1) << unit->getUnitType();
    EXPECT_EQ(streams[0].getAirEmissionControl(), "Uncontrolled Emission");
    EXPECT_EQ(streams[0].getFromUnit(), unit);
    EXPECT_DOUBLE_EQ(streams[0].getStartTime(), start);
    EXPECT_DOUBLE_EQ(streams[0].getEndTime(), end);
    EXPECT_NEAR(streams[0].getTotalMoles(), 2.0, 1e-12);
    EXPECT_NEAR(streams[0].getMoleFlowRate() * (end - start), 2.0, 1e-12);
  }
}

// R-101 holds only the partner liquid, so the solvent is none of the event's components and
// every limit of the cap is 0. Solvent the unit never held nor received does not leave it;
// once 0.4 kmol of it comes in, up to that leaves.
TEST_F(AirEmissionCalculate, AComponentTheUnitNeverHeldIsNotEmitted) {
  vessel(EmissionFixture::liquid(0.0, 1.0, 300.0, 600.0));
  Stream inlet(EmissionFixture::liquid(0.4, 0.0, 300.0, 0.0));
  inlet.setStartTime(0.0);
  inlet.setEndTime(600.0);
  inlet.setMoleFlowRate(0.4 / 600.0);
  inlet.setFromUnits(EquipmentUnitList(fixture.vessel(1104)));
  inlet.setToUnits(EquipmentUnitList(r101));
  inlet.setBatchNumber(1);
  struct Case {
    bool received;
    double uncontrolled, controlled;  // kmol left
  };
  // The first case has to run before the inlet is added, since the stream stays with the operation
  // afterwards. Without it the estimates of 0.5 and 0.25 both go to 0; with 0.4 kmol received, 0.5
  // is cut to 0.4 and 0.25 passes.
  for (const Case& c : {Case{false, 0.0, 0.0}, Case{true, 0.4, 0.25}}) {
    SCOPED_TRACE(c.received);
    if (c.received) op.addStream(&inlet);
    test::EmissionScript script;
    script.uncontrolled = {{kSolventID, 0.5}};
    script.controlled = {{kSolventID, 0.25}};
    ScriptedEmissionModel model(script);
    calculate(model, record(8));
    // The emission contains a component that is missing from the model's list, so a cap that went
    // through that list alone would overlook it.
    ASSERT_FALSE(model.getComponents().contains(solvent()));
    model.applyMassBalanceLimit();
    EXPECT_NEAR(model.getUncontrolledEmission().getComponentMoles(solvent()), c.uncontrolled, 1e-12);
    EXPECT_NEAR(model.getControlledEmission().getComponentMoles(solvent()), c.controlled, 1e-12);
    // Removing the component entirely raises no message; cutting it down to what was received
    // does.
    EXPECT_EQ(model.getMessageIds().contains(10000507), c.received);
    const Array<Stream> streams = model.getEmissionStreams();
    // The stream exists even when its amount is 0.
    ASSERT_EQ(streams.getCount(), 1);
    EXPECT_NEAR(streams[0].getTotalMoles(), c.uncontrolled, 1e-12);
    test::expectEmissionWithinHeld(model);
  }
}

TEST_F(AirEmissionCalculate, StepsEveryMethodTakesPerComponent) {
  // The condenser has to be on, because the steps called with true below read its vapour
  // pressures.
  setDefaults(EmissionFixture::switchSql(212, "Yes"));
  vessel(EmissionFixture::liquid(0.4, 0.6, 323.15, 600.0));
  AirEmissionRecord r = record(34);
  r.activityCoefficients.add({kSolventID, 2.5});
  // Activity model code 2 stands for NRTL, the keyword expected in the message.
  r.activityModelCode = 2;
  ScriptedEmissionModel model;
  calculate(model, r);
  // calculate may have raised messages already, so the texts below are looked up relative to this
  // count.
  const int before = model.getMessageIds().getCount();

  model.addMethodStartMessage();
  EXPECT_EQ(model.getMessageTexts()[before], "Note: Air emission by MACT Vapor Displacement with the NRTL "
                                             "activity-coefficient model.");
  // Plain Raoult's law ignores the coefficient of 2.5 and adds no message, which is why the next
  // text is found directly after the start message.
  EXPECT_NEAR(model.raoultPartialPressure(0, false), 0.4 * 12300.0, 0.5);
  // Corrected: x g P = 0.4 x 2.5 x 12300 Pa; a coefficient not given counts as 1.
  EXPECT_NEAR(model.correctedPartialPressure(0, false), 12300.0, 1.0);
  EXPECT_EQ(model.getMessageTexts()[before + 1], "Note: Activity coefficient of Test Solvent: 2.5.");
  // 1e35 marks a coefficient as not given. The partial pressure then falls back to 0.4 x 12300 =
  // 4920 Pa.
  model.finalState().setActivityCoefficient(LIQUID1, solvent(), 1e35);
  EXPECT_NEAR(model.correctedPartialPressure(0, false), 0.4 * 12300.0, 0.5);
  EXPECT_EQ(model.getMessageTexts()[before + 2], "Note: Activity coefficient of Test Solvent: 1.");
  const double condenser = model.getCondenserVaporPressures()[0];
  // The condenser's estimate still uses 2.5: clearing the coefficient in the final state does not
  // affect it.
  EXPECT_NEAR(model.correctedPartialPressure(0, true), 0.4 * condenser * 2.5, 1e-6);
  EXPECT_EQ(model.getMessageIds()[before + 3], 10000461);
  const int counted = model.getMessageIds().getCount();

  // Boiling: the non-condensable gas has a negative pressure, which only warns.
  EXPECT_EQ(model.nonCondensablePressure(101325.0, 120000.0, false), 101325.0 - 120000.0);
  EXPECT_EQ(model.nonCondensablePressure(101325.0, 120000.0, true), 101325.0 - 120000.0);
  EXPECT_EQ(model.nonCondensablePressure(101325.0, 1000.0, false), 100325.0);
  EXPECT_EQ(idsOf(model.getMessageIds()).back(), 10000344);
  // The vapour's call raises 10000343 and the condenser's 10000344, in the order of the calls. The
  // exact count of two shows that the positive pressure between them raised nothing.
  EXPECT_EQ(model.getMessageIds()[counted], 10000343);
  EXPECT_EQ(model.getMessageIds().getCount(), counted + 2);

  // Only finite positive amounts reach the emissions.
  for (double kmol : {-1.0, 0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    model.addEstimate(0, kmol, false);
  // The model has an empty script, so anything found here would have come from the four rejected
  // amounts.
  EXPECT_EQ(model.getUncontrolledEmission().getMoles(), 0.0);
  // The last argument chooses the estimate: false adds to the uncontrolled emission, true to the
  // controlled one, and neither changes the other.
  model.addEstimate(0, 0.25, false);
  model.addEstimate(0, 0.125, true);
  EXPECT_NEAR(model.getUncontrolledEmission().getComponentMolesInPhase(VAPOR, solvent()), 0.25, 1e-12);
  EXPECT_NEAR(model.getControlledEmission().getComponentMolesInPhase(VAPOR, solvent()), 0.125, 1e-12);

  // A Henry's-law component takes x H without a coefficient.
  AirEmissionRecord henry = record(34);
  henry.henryConstants.add({kSolventID, 5e5});
  ScriptedEmissionModel dissolved;
  calculate(dissolved, henry);
  const int start = dissolved.getMessageIds().getCount();
  // 0.4 x 5e5 Pa; the message about the constant takes the place of the one about the activity
  // coefficient.
  EXPECT_NEAR(dissolved.correctedPartialPressure(0, false), 2e5, 1e-6);
  EXPECT_EQ(dissolved.getMessageTexts()[start], "Note: Test Solvent follows Henry's law with a constant of "
                                                "500000.000000 Pa.");
}

}  // namespace
}  // namespace bw
