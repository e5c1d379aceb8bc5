// Utilities built from the services of a real materials database: their media, flows,
// setters and calculations.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "equipment/AvailableUtilities.h"
#include "equipment/Utility.h"
#include "foundation/NumericHelpers.h"
#include "support/HostDoubles.h"
#include "support/NeighbourFakes.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

// Checks how a Utility gets its medium, flow and option code from each way of building it, and how
// setters and calculations then act on its supply and return streams. The fixture holds a
// materials database with one more steam service, and gtest makes a new one for each test, so rows
// added by one test do not reach another. Values are in internal units: K, Pa, s, kmol/s and
// J/kmol. kNotGiven marks an absent input, which constructors replace by a default and setters
// ignore.
class UtilityTest : public ::testing::Test {
 protected:
  // A second steam service at the normal boiling point.
  test::UtilityFixture fixture{R"sql(
    INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, AvailableTemperature,
                                AvailableTemperatureUOM, AvailablePressure, AvailablePressureUOM) VALUES
      (30009, 'Steam 1 atm', 4, 100, 'C', 1, 'atm');
    INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, IntegerValue) VALUES (30009, 469, 11450);)sql"};
};

TEST_F(UtilityTest, ServicesRowsGiveMediaOfTheirPhaseWithTheirDefaultFlow) {
  fixture.fillAvailableUtilities();
  const Array<Utility>& list = getAvailableUtilityList();
  // Must hold before the loop and the fixed positions below (0 water, 1 brine, 2 steam, 4 oil)
  // index the list.
  ASSERT_EQ(list.getCount(), 5);
  const long ids[] = {test::kCoolingWaterID, test::kBrineID, test::kSteamID, 30009, test::kHotOilID};
  const char* names[] = {"Cooling Water", "Brine", "Steam", "Steam 1 atm", "Hot Oil"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(list[i].getMaterialId(), ids[i]);
    EXPECT_EQ(list[i].getName(), names[i]);
    // Utilities from the list have option code 0 even when they condense; the same steam built by
    // its id has 1.
    EXPECT_EQ(list[i].getOptionCode(), 0) << names[i];
  }

  // Steam at 423.15 K and 300 kPa is superheated (saturated at 406.7 K): it condenses.
  const Utility& steam = list[2];
  EXPECT_DOUBLE_EQ(steam.getSupplyTemperature(), 423.15);
  EXPECT_DOUBLE_EQ(steam.getSupplyStream()->getPressure(), 300000.0);
  EXPECT_EQ(steam.getSupplyStream()->getPhaseFraction(VAPOR), 1.0);
  EXPECT_EQ(steam.getServiceType(), 2);
  // A condensing medium gets its default flow by mass, on both streams. The mole flow checked
  // below is that mass flow divided by 18.01528 kg/kmol.
  EXPECT_NEAR(steam.getSupplyStream()->getMassFlowRate(), test::kMassFlowDefault, 1e-12);
  EXPECT_NEAR(steam.getReturnStream()->getMassFlowRate(), test::kMassFlowDefault, 1e-12);
  EXPECT_NEAR(steam.getSupplyStream()->getMoleFlowRate(), test::kMassFlowDefault / 18.01528, 1e-9);
  EXPECT_DOUBLE_EQ(steam.getCost(), 0.02);
  EXPECT_EQ(steam.getCostUnit(), "USD/kg");

  // Cooling water is liquid and flows by volume.
  const Utility& water = list[0];
  EXPECT_EQ(water.getSupplyStream()->getPhaseFraction(VAPOR), 0.0);
  EXPECT_EQ(water.getServiceType(), 0);
  EXPECT_NEAR(water.getSupplyStream()->getVolumeFlowRate(), test::kVolumeFlowDefault, 1e-12);
  EXPECT_NEAR(water.getReturnStream()->getVolumeFlowRate(), test::kVolumeFlowDefault, 1e-12);
  EXPECT_DOUBLE_EQ(water.getCost(), 0.00005);
  EXPECT_EQ(list[1].getCostUnit(), "USD/kwh");
  // A service without a cost has none.
  EXPECT_EQ(list[4].getCost(), 0.0);
  EXPECT_EQ(list[4].getCostUnit(), "");
  // The latent heat is the medium's heat of vaporization.
  EXPECT_NEAR(list[4].getLatentHeat(), test::kTestMediumLatentHeat, 1e-3);
}

TEST_F(UtilityTest, LatentHeatOfSteamAtItsNormalBoilingPointMatchesNist) {
  const Utility steam(30009L);
  // In J/kmol: 40.65 kJ/mol is 40.65e6 J/kmol, and the 2 % tolerance accepts about 39.84e6 to
  // 41.46e6.
  EXPECT_NEAR(steam.getLatentHeat(), 40.65e6, 0.02 * 40.65e6);
}

TEST_F(UtilityTest, ByMaterialIdACondensingMediumDerivesItsFlow) {
  const Utility steam(test::kSteamID);
  EXPECT_EQ(steam.getMaterialId(), test::kSteamID);
  EXPECT_EQ(steam.getServiceType(), 2);
  // An all-vapour supply makes the option code 1 here, yet the default mass flow is still filled
  // in. The liquid water below keeps 0 and gets the default volume flow.
  EXPECT_EQ(steam.getOptionCode(), 1);
  EXPECT_NEAR(steam.getSupplyStream()->getMassFlowRate(), test::kMassFlowDefault, 1e-12);

  const Utility water(test::kCoolingWaterID);
  EXPECT_EQ(water.getServiceType(), 0);
  EXPECT_EQ(water.getOptionCode(), 0);
  EXPECT_DOUBLE_EQ(water.getSupplyTemperature(), 303.15);
  EXPECT_NEAR(water.getSupplyStream()->getVolumeFlowRate(), test::kVolumeFlowDefault, 1e-12);

  // An id the services lack leaves empty streams and no name; -1 is not "every service".
  for (long id : {4242L, -1L}) {
    const Utility unknown(id);
    // The id is kept although no service has it, so a nonzero material id does not prove that the
    // medium was found; the empty name and the missing components show it.
    EXPECT_EQ(unknown.getMaterialId(), id);
    EXPECT_EQ(unknown.getName(), "") << id;
    EXPECT_EQ(unknown.getSupplyStream()->getNumberOfComponents(), 0) << id;
  }
}

TEST_F(UtilityTest, OnlyAServicesRowIsAService) {
  EXPECT_TRUE(Utility::isService(test::kSteamID));
  EXPECT_TRUE(Utility::isService(30009));
  // 11450 does occur in the database, but as a property value of service 30009 and not as the id
  // of a service.
  for (long id : {4242L, 11450L, 0L, -1L, -999999999L}) EXPECT_FALSE(Utility::isService(id)) << id;
}

TEST_F(UtilityTest, FromAnOperationsParameterGroup) {
  fixture.project().addStep(5, R"sql(
    INSERT INTO TblFieldData (FieldID, GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM) VALUES
      (1, 7, 0, 100090, NULL, 30001, NULL),
      (2, 7, 0, 100065, 25, NULL, 'C'),
      (3, 7, 0, 100181, NULL, 1, NULL),
      (4, 7, 0, 100131, 20, NULL, 'C'),
      (5, 7, 0, 100046, 35, NULL, 'C'),
      (6, 7, 0, 100018, 7.2, NULL, 'Cubic m/h'),
      (7, 8, 0, 100090, NULL, 30003, NULL),
      (8, 8, 0, 100065, NULL, NULL, 'C'),
      (9, 8, 0, 100051, NULL, NULL, 'kPa');)sql");

  const Utility water(5L, 7L);
  EXPECT_EQ(water.getMaterialId(), test::kCoolingWaterID);
  EXPECT_EQ(water.getName(), "Cooling Water");
  EXPECT_EQ(water.getOptionCode(), 1);
  // Group 7 holds both 25 C and 20 C besides the 35 C return. The 20 C of field 100131 wins over
  // the 25 C of field 100065: 20 + 273.15 = 293.15 K.
  EXPECT_NEAR(water.getSupplyTemperature(), 293.15, 1e-9);
  EXPECT_NEAR(water.getReturnTemperature(), 308.15, 1e-9);
  // 7.2 m3/h at the supply's molar density.
  EXPECT_NEAR(water.getMolarFlowRate(), 0.002 * water.getSupplyStream()->getDensity(), 1e-12);
  // The streams share the mole flow, not the volume flow: 7.2 / 3600 = 0.002 m3/s is converted
  // once, at the supply's density, and the warmer return takes the resulting kmol/s.
  EXPECT_NEAR(water.getReturnStream()->getMoleFlowRate(), water.getMolarFlowRate(), 1e-15);

  // Condition fields without a value take the row's; no flow: a condensing default.
  const Utility steam(5L, 8L);
  EXPECT_EQ(steam.getMaterialId(), test::kSteamID);
  EXPECT_DOUBLE_EQ(steam.getSupplyStream()->getPressure(), 300000.0);
  EXPECT_EQ(steam.getServiceType(), 2);
  EXPECT_EQ(steam.getOptionCode(), 1);
  EXPECT_NEAR(steam.getSupplyStream()->getMassFlowRate(), test::kMassFlowDefault, 1e-12);

  // A group without a material: empty streams with the sensible default.
  const Utility none(5L, 99L);
  // With no material field the id is 0, unlike an unknown id passed directly, which is kept.
  EXPECT_EQ(none.getMaterialId(), 0);
  EXPECT_EQ(none.getOptionCode(), 0);
}

TEST_F(UtilityTest, FromExplicitValuesAndForACondenser) {
  // With all conditions left out, the temperature falls back to the 423.15 K of the services row.
  const Utility steam(test::kSteamID, 0, kNotGiven, "", kNotGiven, kNotGiven, kNotGiven, kNotGiven);
  EXPECT_EQ(steam.getServiceType(), 2);
  EXPECT_EQ(steam.getOptionCode(), 1);
  EXPECT_DOUBLE_EQ(steam.getSupplyTemperature(), 423.15);

  const Utility sized(test::kSteamID, 1, 0.02, "kmole/s", 430.0, 420.0, kNotGiven, 250000.0);
  // The given flow is used as it stands, so the option code is 0 even though the supply is steam.
  EXPECT_EQ(sized.getOptionCode(), 0);
  EXPECT_DOUBLE_EQ(sized.getMolarFlowRate(), 0.02);
  EXPECT_DOUBLE_EQ(sized.getSupplyTemperature(), 430.0);
  EXPECT_DOUBLE_EQ(sized.getReturnTemperature(), 420.0);
  EXPECT_DOUBLE_EQ(sized.getSupplyStream()->getPressure(), 250000.0);

  // This constructor takes the return temperature before the supply temperature, the reverse of
  // the longer one above: 310 K lands on the return, and the supply keeps the row's 303.15 K.
  // Swapped arguments would still compile.
  const Utility coolant(test::kCoolingWaterID, kNotGiven, "", 310.0, kNotGiven);
  EXPECT_EQ(coolant.getOptionCode(), 1);
  // No default flow is filled in here: a coolant without a given flow stays at 0 with option code
  // 1, whereas the same medium built by its id gets the default volume flow.
  EXPECT_EQ(coolant.getMolarFlowRate(), 0.0);
  EXPECT_DOUBLE_EQ(coolant.getSupplyTemperature(), 303.15);
  EXPECT_DOUBLE_EQ(coolant.getReturnTemperature(), 310.0);
  const Utility flowing(test::kCoolingWaterID, 0.5, "kmole/s", kNotGiven, 290.0);
  EXPECT_EQ(flowing.getOptionCode(), 0);
  EXPECT_DOUBLE_EQ(flowing.getMolarFlowRate(), 0.5);
  EXPECT_DOUBLE_EQ(flowing.getSupplyTemperature(), 290.0);
}

TEST_F(UtilityTest, SettersIgnoreValuesOutOfRange) {
  Utility oil(test::kHotOilID);
  oil.setStartTime(100.0);
  oil.setEndTime(500.0);
  oil.setMolarFlowRate(0.05);
  oil.setReturnTemperature(400.0);
  oil.setOptionCode(1);
  // A negative duty is a valid value, so the setter can refuse only kNotGiven and not the sign.
  oil.setHeatDuty(-5.0);
  for (double bad : {-1.0, kNotGiven}) {
    oil.setStartTime(bad);
    oil.setMolarFlowRate(bad);
  }
  // The end must be strictly later than the start the utility already holds, here 100 s, so the
  // start has to be set first.
  oil.setEndTime(100.0);  // not after the start
  oil.setEndTime(kNotGiven);
  // Zero is out of range for a temperature in K, though it is a valid flow: a later test sets the
  // molar flow to 0 and relies on it taking effect.
  for (double bad : {0.0, -3.0, kNotGiven}) {
    oil.setSupplyTemperature(bad);
    oil.setReturnTemperature(bad);
  }
  oil.setHeatDuty(kNotGiven);
  oil.setOptionCode(-999999999);
  oil.setLatentHeat(kNotGiven);
  // Times and flow are written to both streams, so a refused value must leave both untouched.
  for (const Stream* s : {oil.getSupplyStream(), oil.getReturnStream()}) {
    EXPECT_EQ(s->getStartTime(), 100.0);
    EXPECT_EQ(s->getEndTime(), 500.0);
    EXPECT_EQ(s->getMoleFlowRate(), 0.05);
  }
  EXPECT_EQ(oil.getSupplyTemperature(), 423.15);
  EXPECT_EQ(oil.getReturnTemperature(), 400.0);
  EXPECT_EQ(oil.getHeatDuty(), -5.0);
  EXPECT_EQ(oil.getOptionCode(), 1);
  EXPECT_NEAR(oil.getLatentHeat(), test::kTestMediumLatentHeat, 1e-3);

  test::FakeEquipmentUnit unit;
  oil.setEquipmentUnit(&unit);
  // The supply runs into the unit and the return comes out of it, so one call links the two
  // streams in opposite directions.
  EXPECT_EQ(oil.getSupplyStream()->getToUnit(), &unit);
  EXPECT_EQ(oil.getReturnStream()->getFromUnit(), &unit);
}

TEST_F(UtilityTest, ServiceTypeAgainstTheProcessTemperature) {
  Utility steam(test::kSteamID), oil(test::kHotOilID);
  steam.updateServiceType(steam.getSupplyTemperature());
  // The supply must be strictly hotter than the process to heat it; at equal temperatures even
  // steam gets type 1. The next call gives 2 again, so the type follows the latest process
  // temperature.
  EXPECT_EQ(steam.getServiceType(), 1);  // an equal temperature cools
  steam.updateServiceType(350.0);
  EXPECT_EQ(steam.getServiceType(), 2);
  oil.updateServiceType(350.0);
  // The 423.15 K oil is hotter than 350 K but is liquid, so it heats with type 0 where steam has
  // 2. Against 450 K it is the colder side and gets 1.
  EXPECT_EQ(oil.getServiceType(), 0);
  oil.updateServiceType(450.0);
  EXPECT_EQ(oil.getServiceType(), 1);
}

TEST_F(UtilityTest, LatentHeatOfAnAllVapourSupplyIsItsHeatOfCondensationAndStays) {
  Utility steam(test::kSteamID);
  // Zero is not ignored as kNotGiven is: it drops the value set at construction, and the latent
  // heat is then taken from the supply stream.
  steam.setLatentHeat(0.0);
  const double condensation = steam.getSupplyStream()->getHeatOfCondensation();
  EXPECT_GT(condensation, 0.0);
  EXPECT_DOUBLE_EQ(steam.getLatentHeat(), condensation);
  // Changing the supply changes the stream's own heat of condensation but not the latent heat the
  // utility already holds.
  steam.setSupplyTemperature(380.0);
  EXPECT_NE(steam.getSupplyStream()->getHeatOfCondensation(), condensation);
  EXPECT_DOUBLE_EQ(steam.getLatentHeat(), condensation);
}

TEST_F(UtilityTest, HeatRateAndReturnTemperatureForADuty) {
  Utility oil(test::kHotOilID), steam(test::kSteamID);
  oil.setMolarFlowRate(0.05);
  // The return lies 20 K below the 423.15 K supply, so the sensible heat rate below is negative.
  oil.setReturnTemperature(403.15);
  // Sensible: F (Tr - Ts) cp.
  EXPECT_NEAR(oil.getHeatRate(), 0.05 * -20.0 * test::kTestMediumHeatCapacity, 1e-6);
  // Condensing: F dHv.
  steam.setMolarFlowRate(0.01);
  // The condensing rate is positive, while the sensible one takes the sign of Tr - Ts. Code that
  // handles both kinds has to allow for this.
  EXPECT_NEAR(steam.getHeatRate(), 0.01 * steam.getLatentHeat(), 1e-6);

  // From the supply, not from the return the utility holds (403.15 K above).
  EXPECT_NEAR(oil.getReturnTemperatureForDuty(-0.05 * test::kTestMediumHeatCapacity * 30.0), 393.15, 1e-6);
  // The call above only calculates: 423.15 - 30 = 393.15 K is returned and the stored return
  // temperature stays as it was. Starting from the stored return would have given 373.15 K.
  EXPECT_NEAR(oil.getReturnTemperature(), 403.15, 1e-9);
  // Condensing takes place at constant temperature, so the duty does not move the return away from
  // the supply temperature.
  EXPECT_EQ(steam.getReturnTemperatureForDuty(-1e5), steam.getSupplyTemperature());
  {
    // A duty that would cool the oil below 1 K has no return temperature.
    test::MessageCapture capture;
    EXPECT_EQ(oil.getReturnTemperatureForDuty(-1e9), kNotGiven);
    EXPECT_EQ(capture.messages().size(), 1u);
  }
  oil.setMolarFlowRate(0.0);
  // Without flow there is nothing to divide the duty by, so the answer is kNotGiven rather than an
  // infinite temperature.
  EXPECT_EQ(oil.getReturnTemperatureForDuty(-1e5), kNotGiven);
}

TEST_F(UtilityTest, CondensingPartOfTheReturnStream) {
  Utility steam(test::kSteamID);
  steam.setStartTime(10.0);
  steam.setEndTime(70.0);
  const double flow = steam.getMolarFlowRate();
  const Stream before = *steam.getReturnStream();
  // The accepted range is above 0 and up to 100 percent; outside it the return stream stays all
  // vapour.
  for (double percent : {0.0, -5.0, 101.0}) {
    steam.condenseReturnStream(percent);
    EXPECT_EQ(steam.getReturnStream()->getPhaseFraction(LIQUID1), 0.0) << percent;
  }
  steam.condenseReturnStream(50.0);
  EXPECT_NEAR(steam.getReturnStream()->getPhaseFraction(VAPOR), 0.5, 1e-9);
  EXPECT_NEAR(steam.getReturnStream()->getPhaseFraction(LIQUID1), 0.5, 1e-9);
  // Only the phase split changes: temperature, times and total mole flow must come through the
  // condensation as they were.
  EXPECT_DOUBLE_EQ(steam.getReturnStream()->getTemperature(), 423.15);
  EXPECT_DOUBLE_EQ(steam.getReturnStream()->getStartTime(), 10.0);
  EXPECT_DOUBLE_EQ(steam.getReturnStream()->getEndTime(), 70.0);
  EXPECT_NEAR(steam.getReturnStream()->getMoleFlowRate(), flow, 1e-15);
  steam.condenseReturnStream(100.0);
  EXPECT_EQ(steam.getReturnStream()->getPhaseFraction(VAPOR), 0.0);
  EXPECT_NEAR(steam.getReturnStream()->getPhaseFraction(LIQUID1), 1.0, 1e-12);
  EXPECT_NEAR(steam.getReturnStream()->getMolecularWeight(), before.getMolecularWeight(), 1e-9);

  // An all-liquid supply has nothing to condense.
  Utility water(test::kCoolingWaterID);
  water.setReturnTemperature(313.15);
  water.condenseReturnStream(100.0);
  // 313.15 K differs from the 303.15 K supply, so a return stream rebuilt from the supply would
  // show up here.
  EXPECT_EQ(water.getReturnTemperature(), 313.15);
}

TEST_F(UtilityTest, CostBasisFromTheCostUnit) {
  struct Case {
    long id;
    const char* unit;
    const char* basis;
  };
  // The part after the slash decides the basis, in either letter case. LBMOLE has to give Mole
  // although it begins like lb. A unit without a slash, or with a second one as in USD/g/h, gives
  // Energy.
  const Case cases[] = {
      {1, "USD/kg", "Mass"},      {2, "USD/kwh", "Energy"}, {3, "USD", "Energy"},   {4, "USD/GAL", "Volume"},
      {5, "USD/kmole", "Mole"},   {6, "EUR/lb", "Mass"},    {7, "USD/liter", "Volume"}, {8, "USD/LBMOLE", "Mole"},
      {9, "USD/g/h", "Energy"},
  };
  std::string sql;
  for (const Case& c : cases)
    sql += "INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, Cost, CostUOM) VALUES (" +
           std::to_string(40000 + c.id) + ", 'Priced', 4, 1.5, '" + c.unit + "');";
  // The rows must be in the database before the loop below builds utilities from them. Their ids,
  // 40001 to 40009, stay clear of the fixture's own services.
  fixture.project().runSql(fixture.materialsPath(), sql);
  for (const Case& c : cases) EXPECT_EQ(Utility(40000 + c.id).getCostBasis(), c.basis) << c.unit;
}

TEST_F(UtilityTest, ACopyOwnsItsStreams) {
  auto original = std::make_unique<Utility>(test::kSteamID);
  original->setHeatDuty(2.5e6);
  Utility copy(*original);
  Utility assigned;
  assigned = *original;
  EXPECT_NE(copy.getSupplyStream(), original->getSupplyStream());
  // Destroying the original before the copies are read means that streams shared between them
  // would now be dangling.
  original.reset();
  for (const Utility* u : {&copy, &assigned}) {
    EXPECT_EQ(u->getName(), "Steam");
    EXPECT_EQ(u->getHeatDuty(), 2.5e6);
    EXPECT_EQ(u->getSupplyStream()->getPhaseFraction(VAPOR), 1.0);
    EXPECT_DOUBLE_EQ(u->getReturnTemperature(), 423.15);
  }
  // Self-assignment must not release the streams it is about to copy from.
  copy = copy;
  EXPECT_EQ(copy.getMaterialId(), test::kSteamID);
  EXPECT_TRUE(copy.hasSameName(assigned));
  assigned.setName("steam");
  // Names are compared with regard to case, so "steam" differs from "Steam".
  EXPECT_FALSE(copy.hasSameName(assigned));
}

TEST_F(UtilityTest, OfferedCalculations) {
  Utility steam(test::kSteamID), oil(test::kHotOilID);
  steam.updateServiceType(350.0);
  // The driving temperature difference is 423.15 - 373.15 = 50 K, so the rate is 50 x 2 x 3 / 4 =
  // 75. A zero last argument, the divisor, gives 0 instead of a division by zero.
  EXPECT_NEAR(steam.getCondensingRate(2.0, 3.0, 373.15, 4.0), 50.0 * 6.0 / 4.0, 1e-9);
  EXPECT_EQ(steam.getCondensingRate(2.0, 3.0, 373.15, 0.0), 0.0);
  oil.setMolarFlowRate(0.05);
  oil.updateServiceType(350.0);
  // Number of transfer units, UA / (F cp). The outlet closes the initial gap of 423.15 - 353.15 =
  // 70 K by the factor exp(-ntu), approaching the process temperature without crossing it.
  const double ntu = 500.0 * 5.0 / (0.05 * test::kTestMediumHeatCapacity);
  EXPECT_NEAR(oil.getOutletTemperatureForExchange(500.0, 5.0, 353.15), 353.15 + 70.0 * std::exp(-ntu), 1e-9);
  EXPECT_EQ(steam.getOutletTemperatureForExchange(500.0, 5.0, 353.15), 423.15);
  oil.setMolarFlowRate(0.0);
  // As the flow goes to 0, ntu grows without limit and the outlet reaches the process temperature;
  // the zero flow is handled without dividing by it.
  EXPECT_EQ(oil.getOutletTemperatureForExchange(500.0, 5.0, 353.15), 353.15);

  // Streams taken from elsewhere: a flowing one gets the sensible default flow.
  Stream flowing(*steam.getSupplyStream());
  flowing.setMoleFlowRate(2.0);
  oil.setStreams(flowing);
  EXPECT_EQ(oil.getSupplyStream()->getPhaseFraction(VAPOR), 1.0);
  // The 2 kmol/s of the source stream is not carried over. The new supply is all vapour, yet it
  // gets the volume default and not the mass default that steam gets when built by its id.
  EXPECT_NEAR(oil.getSupplyStream()->getVolumeFlowRate(), test::kVolumeFlowDefault, 1e-12);
  EXPECT_NEAR(oil.getReturnStream()->getVolumeFlowRate(), test::kVolumeFlowDefault, 1e-12);
}

}  // namespace
}  // namespace bw
