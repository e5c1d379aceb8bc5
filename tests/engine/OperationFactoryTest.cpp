/*
 * Checks how an operation type number becomes an operation object: which class the table names for
 * it, what Simulation::createOperation builds, and what is reported when it builds nothing. The
 * tests go through create(), which supplies a fixed id and a fake unit procedure, while the
 * fixture's project supplies model names and the minimum-batch-size switch. The table behind
 * findOperationClass() outlives a single test, so a test that puts its own creator into a row
 * keeps the former one and puts it back. Messages are captured, so a silent null can be told from
 * a reported one.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "database/DatabaseLocator.h"
#include "engine/OperationFactory.h"
#include "engine/Simulation.h"
#include "operations/framework/BatchOperation.h"
#include "platform/dao/Database.h"
#include "support/EngineFixtures.h"
#include "support/HostDoubles.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

// The class of every type number; numbers without a class are absent.
const std::map<long, std::string> kClassOfType = {
    {1, "BatchAge"}, {2, "BatchClean"}, {3, "BatchQCTest"}, {4, "BatchCharge"}, {5, "BatchLineBlow"},
    {7, "BatchTransfer"}, {9, "BatchTransferHeatExchanger"}, {10, "BatchCentrifuge"}, {11, "BatchLoadColumn"},
    {12, "BatchEluteColumn"}, {13, "BatchRegenerateColumn"}, {14, "BatchConcentrate"}, {15, "BatchCrystallize"},
    {16, "BatchDecant"}, {17, "BatchDistillation"}, {18, "BatchDry"}, {19, "BatchExtract"}, {20, "BatchFilter"},
    {21, "BatchFilterInPlace"}, {22, "BatchQuench"}, {23, "BatchQuench"}, {24, "BatchWashCake"},
    {25, "BatchHeatTransfer"}, {26, "BatchHeatTransfer"}, {27, "BatchHeatToReflux"}, {28, "BatchPresEvac"},
    {29, "BatchPresEvac"}, {30, "BatchPurge"}, {31, "BatchVent"}, {32, "BatchReact"}, {33, "BatchSweep"},
    {34, "BatchSweep"}, {35, "BatchpHAdjust"}, {36, "BatchOperation"}, {37, "ContinuousCrystallization"},
    {38, "ContinuousDistillation"}, {39, "ContinuousDry"}, {40, "ContinuousExtract"}, {41, "ContFilter"},
    {43, "BatchEquilibriateColumn"}, {44, "BatchWashColumn"}, {45, "BatchMultipleTransfer"},
    {46, "BatchLineFlush"}, {47, "BatchMultiDropCentrifuge"}, {48, "BatchUtilize"}, {49, "BatchYieldReact"},
    {50, "ContinuousReact"}, {51, "BatchVentOpenClose"}, {52, "BatchReactDistill"}, {53, "BatchFerment"},
    {54, "BatchCellDisrupt"}, {55, "BatchDiafilter"}, {56, "BatchUltrafilter"}, {57, "BatchMicrofilter"},
    {58, "BatchDepthFilter"}, {59, "BatchCentrifugeBySettling"}, {60, "BatchSterilize"},
    {61, "BatchTransferThroughSterilizer"}, {62, "ContinuousFerment"}, {63, "BatchCustom"}, {64, "BatchMix"},
    {65, "BatchMill"}, {66, "BatchScreen"}, {67, "ContinuousTransfer"}, {68, "BatchClassify"},
    {69, "BatchTablet"}, {70, "BatchPulverize"}, {71, "BatchExtrude"}, {72, "BatchAirDry"},
    {73, "BatchGranulate"}, {74, "BatchCoat"}, {75, "BatchFreezeDry"}, {76, "BatchPressureTransfer"},
    {77, "BatchFill"}, {78, "BatchMultiDropFilter"}, {79, "ContinuousDecant"}, {80, "BatchHighShearGranulate"},
    {81, "BatchFilterDry"}, {82, "BatchRefluxThroughDeanAndStark"}, {83, "BatchFluidBedDry"},
    {84, "BatchRollerCompact"}, {85, "BatchEncapsulate"}, {86, "BatchChargeToLevel"}, {87, "BatchCleanInPlace"},
    {88, "BatchPackColumn"}, {89, "BatchUnpackColumn"}, {90, "BatchSeparate"}, {91, "BatchModifyState"},
};

// gtest builds a new fixture object for each test, so closing the database in one test does not
// reach the next. The table of creators is not part of this object and has to be restored by hand.
class OperationFactoryTest : public ::testing::Test {
 protected:
  OperationFactoryTest()
      : fixture(std::string(engine_rows::kModelsLibrary) + engine_rows::kMinimumBatchSizeOptions) {
    // The project has to be connected before create() is called, because the model name and the
    // minimum-batch-size switch are read from its rows.
    fixture.connect();
  }

  // The defaults give the display name "2.3. Charge" and model 61, whose row reads "Constant
  // Rate". The operation keeps the address of unitProcedure, so it must not outlive the fixture;
  // the tests hold it in a local variable.
  std::unique_ptr<Operation> create(long type, long modelType = 61, long upNumber = 2, long opNumber = 3,
                                    const std::string& label = "Charge") {
    return Simulation::createOperation(700, label, label, type, modelType, upNumber, opNumber, &unitProcedure);
  }

  ProjectFixture fixture;
  MessageCapture messages;
  FakeUnitProcedure unitProcedure;
};

// Every type number from 0 to 92: its class, what the factory builds, and what it says.
TEST_F(OperationFactoryTest, EveryTypeNumberBuildsItsClassOrNothing) {
  // The bounds lie one outside the numbers 1 to 91 of the map, and 6, 8 and 42 are gaps inside it.
  // So 0, 6, 8, 42 and 92 take the first branch below.
  for (long type = 0; type <= 92; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    // The checks on messages below are for a single type, so whatever an earlier type reported has
    // to go first.
    messages.clear();
    const auto expected = kClassOfType.find(type);
    const OperationClassRow* row = findOperationClass(type);
    std::unique_ptr<Operation> operation = create(type);
    if (expected == kClassOfType.end()) {
      // A number without a class may have no row at all or a row with an empty class name. Both
      // count as absent, and creation then returns null without a message.
      EXPECT_TRUE(row == nullptr || row->className.empty());
      EXPECT_EQ(operation, nullptr);
      EXPECT_TRUE(messages.messages().empty());
      continue;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->typeNumber, type);
    EXPECT_EQ(row->className, expected->second);
    // Whether a class can be built depends on a creator being set in its row, and both states are
    // accepted here. With a creator the operation is built silently; without one the result is
    // null and a single message gives the display name, the type number and the class name.
    if (row->create) {
      ASSERT_NE(operation, nullptr);
      EXPECT_EQ(operation->getOperationTypeId(), type);
      EXPECT_EQ(operation->getId(), 700);
      EXPECT_EQ(operation->getUnitProcedure(), &unitProcedure);
      EXPECT_TRUE(messages.messages().empty());
    } else {
      EXPECT_EQ(operation, nullptr);
      ASSERT_EQ(messages.messages().size(), 1u);
      const std::string& text = messages.messages()[0];
      EXPECT_NE(text.find("2.3. Charge"), std::string::npos) << text;
      EXPECT_NE(text.find("type " + std::to_string(type)), std::string::npos) << text;
      EXPECT_NE(text.find(expected->second), std::string::npos) << text;
    }
  }
}

TEST_F(OperationFactoryTest, TypeThirtySixIsAPlainBatchOperationWithItsSettings) {
  std::unique_ptr<Operation> operation = create(36, 89);
  ASSERT_NE(dynamic_cast<BatchOperation*>(operation.get()), nullptr);
  EXPECT_EQ(operation->getName(), "2.3. Charge");
  EXPECT_EQ(operation->getLabel(), "Charge");
  EXPECT_EQ(operation->getOperationTypeId(), 36);
  EXPECT_EQ(operation->getModelTypeId(), 89);
  EXPECT_EQ(operation->getModelName(), "DR Kinetic Reactor");
  // Current and Default disagree in this row, so a true result shows that Current is the one read.
  // Type 2, tested further down, has the opposite pair and gives false.
  EXPECT_TRUE(operation->getCheckMinimumBatchSize()) << "Current true, Default false";
}

TEST_F(OperationFactoryTest, DisplayNamesWriteNumbersWithoutLeadingZeros) {
  struct Case {
    long upNumber, opNumber;
    const char* label;
    const char* name;
  };
  // The name is unit procedure number, dot, operation number, dot, blank, label. An empty label
  // still leaves the trailing blank, as in "0.0. ".
  for (const Case& c : {Case{2, 3, "Charge", "2.3. Charge"}, Case{10, 1, "Filter", "10.1. Filter"},
                        Case{0, 0, "", "0.0. "}}) {
    std::unique_ptr<Operation> operation = create(36, 61, c.upNumber, c.opNumber, c.label);
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(operation->getName(), c.name);
  }
}

TEST_F(OperationFactoryTest, MissingRowsLeaveAnEmptyModelNameAndTheSwitchOff) {
  // Model 12 has no row. That is not an error: the check at the end of the test shows that no
  // message is given for it.
  std::unique_ptr<Operation> operation = create(36, 12);
  ASSERT_NE(operation, nullptr);
  EXPECT_EQ(operation->getModelName(), "");
  EXPECT_EQ(operation->getModelTypeId(), 12) << "the id is kept";

  // Type 2 has a row with Current false; filled in for the test so that it builds.
  OperationCreator previous = nullptr;
  ASSERT_TRUE(setOperationCreator(
      2, [](long id, const std::string& label, IUnitProcedure* up) -> std::unique_ptr<Operation> {
        return std::make_unique<BatchOperation>(id, label, up);
      },
      &previous));
  std::unique_ptr<Operation> clean = create(2);
  // The former creator goes back before the assertion, because a failing ASSERT_NE leaves the test
  // at once and the test's creator would then stay in the table for later tests.
  setOperationCreator(2, previous);
  ASSERT_NE(clean, nullptr);
  EXPECT_FALSE(clean->getCheckMinimumBatchSize()) << "Current false, Default true";
  EXPECT_EQ(clean->getModelName(), "Constant Rate");
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(OperationFactoryTest, TypesThatShareAClassKeepTheirOwnNumber) {
  OperationCreator previous = nullptr;
  // A creator receives the id, the label and the unit procedure but not the type number. As 22 and
  // 23 get the same creator here, their different numbers must be set outside it.
  auto creator = [](long id, const std::string& label, IUnitProcedure* up) -> std::unique_ptr<Operation> {
    return std::make_unique<BatchOperation>(id, label, up);
  };
  ASSERT_TRUE(setOperationCreator(22, creator, &previous));
  OperationCreator previous23 = nullptr;
  ASSERT_TRUE(setOperationCreator(23, creator, &previous23));
  std::unique_ptr<Operation> quench = create(22);
  std::unique_ptr<Operation> quenchInPlace = create(23);
  setOperationCreator(22, previous);
  setOperationCreator(23, previous23);
  ASSERT_NE(quench, nullptr);
  ASSERT_NE(quenchInPlace, nullptr);
  EXPECT_EQ(quench->getOperationTypeId(), 22);
  EXPECT_EQ(quenchInPlace->getOperationTypeId(), 23);
  EXPECT_FALSE(setOperationCreator(42, creator)) << "a number without a class takes no creator";
}

TEST_F(OperationFactoryTest, AFamilyInstallsItsCreatorOnlyWhereNoneIsSet) {
  auto family = [](long id, const std::string& label, IUnitProcedure* up) -> std::unique_ptr<Operation> {
    return std::make_unique<BatchOperation>(id, label, up);
  };
  // The body equals that of family, but a separate lambda converts to a separate function, so the
  // pointer in the row tells which of the two is installed.
  auto own = [](long id, const std::string& label, IUnitProcedure* up) -> std::unique_ptr<Operation> {
    return std::make_unique<BatchOperation>(id, label, up);
  };
  OperationCreator previous = nullptr;
  // Row 22 may already hold a creator, so it is emptied first and the old one kept in previous.
  ASSERT_TRUE(setOperationCreator(22, nullptr, &previous));
  EXPECT_TRUE(installOperationCreator(22, family));
  EXPECT_EQ(findOperationClass(22)->create, static_cast<OperationCreator>(family));
  // A creator set before, a test's or the family's own, stays.
  ASSERT_TRUE(setOperationCreator(22, own));
  EXPECT_FALSE(installOperationCreator(22, family));
  EXPECT_EQ(findOperationClass(22)->create, static_cast<OperationCreator>(own));
  EXPECT_FALSE(installOperationCreator(42, family)) << "a number without a class takes no creator";
  setOperationCreator(22, previous);
}

TEST_F(OperationFactoryTest, AClosedProjectDatabaseStillBuildsTheOperation) {
  // With the project open, the same create(36, 89) gives "DR Kinetic Reactor" and true. Closed,
  // these fall back to an empty name and false, while the display name is unaffected because it is
  // made from the arguments.
  getProjectDB()->Close();
  std::unique_ptr<Operation> operation = create(36, 89);
  ASSERT_NE(operation, nullptr);
  EXPECT_EQ(operation->getModelName(), "");
  EXPECT_FALSE(operation->getCheckMinimumBatchSize());
  ASSERT_FALSE(messages.messages().empty());
  // The first message is fixed by this test but not their number, so further messages from later
  // lookups would not fail it.
  EXPECT_EQ(messages.messages()[0], "Database file is not opened yet!");
  EXPECT_EQ(operation->getName(), "2.3. Charge");
}

}  // namespace
}  // namespace bw::test
