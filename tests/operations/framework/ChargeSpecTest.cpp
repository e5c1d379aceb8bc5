/*
 * Reads charge records from a step database that a fixture fills, and checks what ChargeSpec makes
 * of them. The fixture supplies the database and the unit procedure, a BatchOperation is built on
 * that procedure, and a small helper turns a group number into a finished spec. Quantities arrive
 * converted to internal units while their unit texts stay as entered, and 1e35 stands for a value
 * that was not given. Later tests take such specs through copying, scaling, charge lists and the
 * contents of equipment units.
 */
#include <gtest/gtest.h>

#include <memory>

#include "equipment/BatchEquipmentUnit.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ChargeSpec.h"
#include "support/HostDoubles.h"
#include "support/ParameterRecordFixture.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

using test::ParameterRecordFixture;

constexpr double kR = 8314.4;  // J/(kmol K), the material library's gas constant

class ChargeSpecTest : public ::testing::Test {
 protected:
  // Builds a new spec from the database on every call. A pressure of 0 means none is given, and a
  // volumetric flow then converts with the material's own density.
  ChargeSpec read(long groupID, double pressure = 0) {
    return ChargeSpec(&operation, ParameterRecordFixture::kStepId, groupID, -999999999, pressure);
  }
  // Must stay above the operation, whose initializer takes the address of the fixture's unit
  // procedure.
  ParameterRecordFixture fixture;
  BatchOperation operation{50, "Charge", &fixture.unitProcedure};
};

TEST_F(ChargeSpecTest, ReadsAChargeOfAMaterialInInternalUnits) {
  const ChargeSpec charge = read(ParameterRecordFixture::kChargeGroup);
  EXPECT_EQ(charge.getMaterialID(), test::kWaterID);
  EXPECT_EQ(charge.getMaterialClass(), "PureComp");
  // The amount is held in kmol although its unit text still says kg: 5.551 kmol of water at 18.015
  // kg/kmol is about 100 kg.
  EXPECT_NEAR(charge.getAmount(), 5.551, 0.001);
  EXPECT_EQ(charge.getAmountUnit(), "kg");
  EXPECT_DOUBLE_EQ(charge.getSpecifiedAmount(), charge.getAmount());
  EXPECT_EQ(charge.getSpecifiedAmountUnit(), "kg");
  EXPECT_DOUBLE_EQ(charge.getChargeTime(), 1800.0);
  // Empty texts take their defaults; missing cake percentages stay not given.
  EXPECT_EQ(charge.getTargetBasis(), "Vessel Contents");
  EXPECT_EQ(charge.getAmountOption(), "As Much As Needed");
  EXPECT_EQ(charge.getShortfallRule(), "Inventory");
  EXPECT_EQ(charge.getCakeMoisturePercent(), 1e35);
  EXPECT_EQ(charge.getCakeSolidsPercent(), 1e35);
  // A missing source-quantity row reads as not given, without a unit.
  EXPECT_EQ(charge.getSourceQuantity(), 1e35);
  EXPECT_EQ(charge.getSourceQuantityUnit(), "");
  ASSERT_NE(charge.getKeyComponent(), nullptr);
  EXPECT_EQ(charge.getKeyComponent()->getComponentID(), test::kWaterID);
  ASSERT_NE(charge.getTargetComponent(), nullptr);
  EXPECT_EQ(charge.getTargetComponent()->getComponentID(), test::kNitrogenID);
  ASSERT_NE(charge.getFirstUnit100019(), nullptr);
  EXPECT_EQ(charge.getFirstUnit100019()->getTag(), "R-101");
  EXPECT_EQ(charge.getSourceVesselID(), -999999999);
  EXPECT_EQ(charge.getStreamLabel(), "Feed A");
  EXPECT_EQ(charge.getStreamField100092(), 0);
  EXPECT_EQ(charge.getUtility(), nullptr);
  // The reference material is always made by the reader, empty without a row.
  ASSERT_NE(charge.getReferenceMaterial(), nullptr);
  EXPECT_EQ(charge.getReferenceMaterial()->getMaterialID(), 0);
}

TEST_F(ChargeSpecTest, AmountWithoutMaterialOrValueStaysAsGiven) {
  // Without a material the molecular weight is 0, so there is nothing to divide the kg by and the
  // 36 stays as entered.
  const ChargeSpec plain = read(ParameterRecordFixture::kPlainChargeGroup);
  EXPECT_EQ(plain.getMaterialID(), 0);
  EXPECT_EQ(plain.getMaterialMolecularWeight(), 0.0);
  EXPECT_DOUBLE_EQ(plain.getAmount(), 36.0);
  EXPECT_EQ(plain.getAmountUnit(), "kg");
  // A key component row without an id builds no component.
  EXPECT_EQ(plain.getKeyComponent(), nullptr);

  const ChargeSpec gas = read(ParameterRecordFixture::kNitrogenChargeGroup);
  EXPECT_EQ(gas.getAmount(), 0.0);
  EXPECT_EQ(gas.getAmountUnit(), "");
  EXPECT_EQ(gas.getSpecifiedAmountUnit(), "");
}

TEST_F(ChargeSpecTest, VolumetricFlowConvertsAtTheGivenPressureOrWithTheOwnDensity) {
  const ChargeSpec atPressure = read(ParameterRecordFixture::kNitrogenChargeGroup, 2e5);
  const double t = atPressure.getMaterial()->getTemperature();
  // The temperature is a divisor in the expected value, so zero has to be ruled out first.
  ASSERT_GT(t, 0.0);
  // Ideal gas: 1 m3/h is 1/3600 m3/s, times P/(RT) in kmol/m3. At 300 K, for instance, 2e5 /
  // (8314.4 * 300) is about 0.0802 kmol/m3, which gives about 2.23e-5 kmol/s.
  const double expected = (1.0 / 3600.0) * 2e5 / (kR * t);
  EXPECT_NEAR(atPressure.getFlowRate(), expected, expected * 1e-3);
  EXPECT_EQ(atPressure.getFlowRateUnit(), "Cubic m/h");
  EXPECT_DOUBLE_EQ(atPressure.getSpecifiedFlowRate(), atPressure.getFlowRate());

  const ChargeSpec ownDensity = read(ParameterRecordFixture::kNitrogenChargeGroup, 0);
  const double own = (1.0 / 3600.0) * ownDensity.getMaterial()->getDensity();
  EXPECT_NEAR(ownDensity.getFlowRate(), own, own * 1e-3);
  // Both specs come from the same record, so only the pressure argument can make the flows differ.
  EXPECT_NE(ownDensity.getFlowRate(), atPressure.getFlowRate());
}

TEST_F(ChargeSpecTest, ScaleLeavesPercentAndSourceRelativeChargesAlone) {
  ChargeSpec water = read(ParameterRecordFixture::kChargeGroup);
  const double amount = water.getAmount();
  ChargeSpec percent = water;
  percent.setAmountUnit("Percent");
  ChargeSpec relative = read(ParameterRecordFixture::kPlainChargeGroup);
  // Gives the plain charge a source quantity of 5 kg, which is what makes its amount relative to
  // the source.
  fixture.runSql(fixture.stepPath(7),
                 "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, UOM) "
                 "VALUES (11, 1, 100165, 5, 'kg')");
  // The spec read before the insert does not see the new row, so it has to be read again.
  relative = read(ParameterRecordFixture::kPlainChargeGroup);
  // Without this unit the charge would count as an ordinary one, and scale would turn its 36 into
  // 72.
  ASSERT_EQ(relative.getSourceQuantityUnit(), "kg");

  water.scale(2);
  percent.scale(2);
  relative.scale(2);
  // Only the plain kg charge doubles, from about 5.551 to 11.102 kmol, in both its amount and its
  // specified amount. Its charge time is not a quantity and stays at 1800.
  EXPECT_DOUBLE_EQ(water.getAmount(), 2 * amount);
  EXPECT_DOUBLE_EQ(water.getSpecifiedAmount(), 2 * amount);
  EXPECT_DOUBLE_EQ(water.getChargeTime(), 1800.0);
  EXPECT_DOUBLE_EQ(percent.getAmount(), amount);
  EXPECT_DOUBLE_EQ(relative.getAmount(), 36.0);
  EXPECT_DOUBLE_EQ(relative.getSourceQuantity(), 5.0);
}

TEST_F(ChargeSpecTest, CopiesOwnTheirMaterialComponentsAndUtility) {
  // Held by pointer so that the source can be destroyed before the copies are looked at.
  auto source = std::make_unique<ChargeSpec>(read(ParameterRecordFixture::kChargeGroup));
  Utility utility(-999999999, 1, 1e35, "", 300, 320, 1e35, 1e35);
  source->setUtility(utility);
  ChargeSpec copy(*source);
  ChargeSpec assigned;
  assigned = *source;
  // Self-assignment must not free the owned objects before copying from them.
  assigned = assigned;
  // Fetched while the source still exists, and used later only to show that the copies hold a
  // different Material object.
  const Material* sourceMaterial = source->getMaterial();
  source.reset();

  for (const ChargeSpec* charge : {&copy, &assigned}) {
    ASSERT_NE(charge->getMaterial(), nullptr);
    EXPECT_NE(charge->getMaterial(), sourceMaterial);
    EXPECT_NEAR(charge->getMaterialMolecularWeight(), 18.015, 0.001);
    ASSERT_NE(charge->getKeyComponent(), nullptr);
    EXPECT_EQ(charge->getKeyComponent()->getComponentID(), test::kWaterID);
    ASSERT_NE(charge->getTargetComponent(), nullptr);
    EXPECT_EQ(charge->getTargetComponent()->getComponentID(), test::kNitrogenID);
    ASSERT_NE(charge->getUtility(), nullptr);
    EXPECT_DOUBLE_EQ(charge->getUtility()->getSupplyTemperature(), 300.0);
    EXPECT_EQ(charge->getStreamLabel(), "Feed A");
  }
}

TEST_F(ChargeSpecTest, SettersIgnoreNotGivenAndLabelsCompareWithoutCase) {
  ChargeSpec charge = read(ParameterRecordFixture::kChargeGroup);
  const double amount = charge.getAmount();
  // Passing 1e35 must leave the old value in place, whether that is a value read from the record,
  // such as the time of 1800, or a plain 0 such as the flow rate.
  charge.setAmount(1e35);
  charge.setFlowRate(1e35);
  charge.setChargeTime(1e35);
  charge.setPortionCount(1e35);
  EXPECT_EQ(charge.getAmount(), amount);
  EXPECT_EQ(charge.getFlowRate(), 0.0);
  EXPECT_EQ(charge.getChargeTime(), 1800.0);
  EXPECT_EQ(charge.getPortionCount(), 0.0);
  EXPECT_TRUE(charge.hasSameStreamLabel(read(ParameterRecordFixture::kPlainChargeGroup)));
  EXPECT_FALSE(charge.hasSameStreamLabel(read(ParameterRecordFixture::kNitrogenChargeGroup)));
}

TEST_F(ChargeSpecTest, AStoreThatCannotBeReadLeavesTheDefaults) {
  // Step 99 has no database.
  const ChargeSpec charge(&operation, 99, ParameterRecordFixture::kChargeGroup, -999999999, 0);
  EXPECT_EQ(charge.getMaterialID(), 0);
  EXPECT_EQ(charge.getAmount(), 0.0);
  EXPECT_EQ(charge.getChargeTime(), 0.0);
  // This differs from a store that can be read but lacks the row, where the source quantity is
  // 1e35. Here the reading never gets that far and the initial 0 remains.
  EXPECT_EQ(charge.getSourceQuantity(), 0.0);
  EXPECT_EQ(charge.getSourceQuantityUnit(), "");
  EXPECT_EQ(charge.getTargetBasis(), "Vessel Contents");
  EXPECT_EQ(charge.getShortfallRule(), "Inventory");
  EXPECT_EQ(charge.getCakeSolidsPercent(), 1e35);
  EXPECT_EQ(charge.getStreamField100092(), 0);
  EXPECT_EQ(charge.getFirstUnit100019(), nullptr);
  EXPECT_EQ(charge.getKeyComponent(), nullptr);
}

TEST_F(ChargeSpecTest, UnknownMaterialIsReportedAndLeavesTheClassEmpty) {
  // Has to exist before the lookups so that it catches what they report.
  test::MessageCapture messages;
  ChargeSpec known;
  known.readMaterialClass(test::kWaterID);
  EXPECT_EQ(known.getMaterialClass(), "PureComp");
  ChargeSpec charge;
  charge.readMaterialClass(777);
  EXPECT_EQ(charge.getMaterialClass(), "");
  // Exactly one message also proves that the lookup of the known material reported nothing.
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0], "Could not find material while reading process!");
}

TEST_F(ChargeSpecTest, ChargeListCarriesTheUtilityOfTheSameGroupIndex) {
  const Array<ChargeSpec> charges = operation.readChargeList();
  ASSERT_EQ(charges.getCount(), 3);
  EXPECT_EQ(charges[0].getMaterialID(), test::kWaterID);
  ASSERT_NE(charges[0].getUtility(), nullptr);
  EXPECT_EQ(charges[0].getUtility()->getOptionCode(), 1);
  EXPECT_DOUBLE_EQ(charges[0].getUtility()->getReturnTemperature(), 320.0);
  EXPECT_EQ(charges[1].getUtility(), nullptr);
  EXPECT_EQ(charges[2].getUtility(), nullptr);

  // The lookup returns an object the caller owns, or null when no charge matches, as with 399999
  // below.
  std::unique_ptr<ChargeSpec> second = operation.readChargeSpec(ParameterRecordFixture::kStepId, 300002);
  ASSERT_NE(second, nullptr);
  EXPECT_DOUBLE_EQ(second->getAmount(), 36.0);
  EXPECT_EQ(operation.readChargeSpec(ParameterRecordFixture::kStepId, 399999), nullptr);

  // Scaling works on this copy, so that the amounts in charges remain available for comparison.
  Array<ChargeSpec> list = charges;
  Array<ChargeSpec*> pointers;
  // A null entry in the pointer list must be skipped without stopping the entries after it.
  pointers.add(nullptr);
  pointers.add(&list[1]);
  BatchOperation::scaleChargePointerList(pointers, 3);
  BatchOperation::scaleChargeSpec(nullptr, 3);
  // The pointer refers to the list's own element, so the list itself changes: 36 * 3 = 108, and
  // scaling the whole list by 2 then gives 216.
  EXPECT_DOUBLE_EQ(list[1].getAmount(), 108.0);
  BatchOperation::scaleChargeList(list, 2);
  EXPECT_DOUBLE_EQ(list[0].getAmount(), 2 * charges[0].getAmount());
  EXPECT_DOUBLE_EQ(list[1].getAmount(), 216.0);
}

// A unit whose type text differs from "Batch" only in case.
class LowerCaseBatchUnit : public test::TestEquipmentUnit {
 public:
  std::string getUnitType() const override { return "batch"; }
};

TEST_F(ChargeSpecTest, UnitContentsOfBatchAndOtherUnits) {
  LowerCaseBatchUnit other;
  const UnitContents made = getUnitContents(&other);
  // For a unit that is not exactly "Batch", new empty contents tied to that unit are made, and
  // created() tells them apart from contents a unit keeps itself.
  EXPECT_TRUE(made.created());
  ASSERT_NE(made.get(), nullptr);
  EXPECT_EQ(made.get()->getEquipmentUnit(), &other);
  EXPECT_EQ(made.get()->getMoles(), 0.0);
  EXPECT_EQ(getUnitContents(nullptr).get(), nullptr);

  // A batch unit answers its own current contents; the charge's source takes them.
  ChargeSpec charge = read(ParameterRecordFixture::kChargeGroup);
  auto* reactor = dynamic_cast<BatchEquipmentUnit*>(charge.getFirstUnit100019());
  ASSERT_NE(reactor, nullptr);
  auto initial = std::make_unique<Contents>(*charge.getMaterial());
  initial->setMoles(2.0);
  initial->setTime(60.0);
  // The reactor takes over the contents, so initial is empty after this call and must not be used
  // again.
  reactor->resetHistory(&fixture.simulation, std::move(initial));
  const UnitContents own = getUnitContents(reactor);
  EXPECT_FALSE(own.created());
  // Compares addresses: the result has to be the reactor's own object, not an equal copy.
  ASSERT_EQ(own.get(), reactor->getLastContentsAtStart());

  // Brings the reactor's 2.0 moles and time of 60 into the charge's source contents. The null
  // charge below must simply be accepted.
  refreshChargeSourceContents(&charge);
  EXPECT_DOUBLE_EQ(charge.getSourceContents().getMoles(), 2.0);
  EXPECT_DOUBLE_EQ(charge.getSourceContents().getTime(), 60.0);
  refreshChargeSourceContents(nullptr);
  refreshChargeContents100078(&charge);  // no pass-through unit: nothing
  EXPECT_EQ(charge.getContents100078().getEquipmentUnit(), nullptr);
}

}  // namespace
}  // namespace bw
