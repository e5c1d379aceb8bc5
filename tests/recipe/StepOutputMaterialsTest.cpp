/*
 * Checks what a step derives from the material that its operations take in, send out and leave in
 * vessels. A test puts streams and vessel contents into the fixture, calls
 * calculateOutputMaterials, and then looks at three places: the step's getters, the rows in the
 * materials database, and the warnings in the sequence file. Options come from the step's database
 * row, so they are set by SQL before the step is built, or changed later and followed by reread.
 * The last two tests skip the calculation and check how stored product factors are written to the
 * debug file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "database/UOMDefaultsSet.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/RunFiles.h"
#include "foundation/Stream.h"
#include "foundation/Utf16TextStream.h"
#include "operations/framework/ChargeSpec.h"
#include "platform/material/Material.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/StepOutputFixture.h"
#include "support/StepResultsAccess.h"

namespace bw {
namespace {

using test::ScriptedOperation;
using test::StepOutputFixture;

constexpr long kA = StepOutputFixture::kA;
constexpr long kB = StepOutputFixture::kB;
constexpr long kC = StepOutputFixture::kC;
// The stored name is made of the step's name, its version in parentheses and a suffix; the
// calculation finds an earlier run's row by this text.
constexpr char kOutputName[] = "Coupling (1.0) - Output";

// A charge (type 4) of `portions` portions of the material "Feed".
class PortionCharge : public ScriptedOperation {
 public:
  // The charge is tied to its input stream by the material name "Feed", so a test must give the
  // stream that same name for the portions to count.
  PortionCharge(long id, IUnitProcedure* unitProcedure, double portions) : ScriptedOperation(id, "Portions", unitProcedure) {
    setOperationTypeId(4);
    ChargeSpec spec;
    Material feed;
    feed.setName("Feed");
    spec.setMaterial(feed);
    spec.setPortionCount(portions);
    charges_.add(spec);
  }
};

class StepOutputTest : public ::testing::Test {
 protected:
  explicit StepOutputTest(const std::string& stepSql = "") : fixture(stepSql) {
    fixture.buildStep();
    // Opened after the step is built, so sequenceText() holds only what the calculation writes;
    // tests compare it as a whole.
    seq = openRunFileInMemory(RunFile::SEQ);
  }
  ~StepOutputTest() override { closeRunFile(RunFile::SEQ); }

  Step& step() { return *fixture.step; }
  // Skips the two bytes of the UTF-16 byte order mark ahead of the text.
  std::string sequenceText() const { return utf16leToUtf8(seq->memoryBytes().substr(2)); }
  long materialsLong(const std::string& sql) const { return test::queryLong(fixture.materialsPath(), sql); }
  double materialsDouble(const std::string& sql) const {
    return std::stod(test::queryText(fixture.materialsPath(), sql));
  }
  long outputId(const std::string& name = kOutputName) const {
    // The name is placed between single quotes in the SQL, so it must not contain one itself; the
    // same holds for rowsNamed.
    return materialsLong("SELECT MaterialID FROM MaterialCommon WHERE MaterialName = '" + name + "'");
  }
  long rowsNamed(const std::string& name) const {
    return materialsLong("SELECT COUNT(*) FROM MaterialCommon WHERE MaterialName = '" + name + "'");
  }
  // The vessel holds `kmol` at the end of its use by the operation in batch 1.
  EquipmentUnit* holding(ScriptedOperation& operation, long unitID, const std::vector<std::pair<long, double>>& kmol) {
    EquipmentUnit* unit = fixture.take(operation, unitID);
    const Contents held = StepOutputFixture::liquid(kmol, unit);
    fixture.use(unit, &operation, 0, 3600, &held);
    return unit;
  }

  StepOutputFixture fixture;
  Utf16TextStream* seq = nullptr;
  test::MessageCapture messages;
};

TEST_F(StepOutputTest, TheKeyInputIsTheLargestSingleSourceAndAChargeCountsItsPortions) {
  auto charge = std::make_unique<PortionCharge>(106, fixture.up1, 3);
  // The plain pointer is taken first because addOperation takes over the ownership, and the stream
  // below still has to name its operation.
  PortionCharge* portions = charge.get();
  step().addOperation(std::move(charge));
  fixture.addStream(portions, "input", {{kA, 2.0}})->setName("Feed");
  fixture.addStream(fixture.heat, "INPUT", {{kA, 5.0}});
  fixture.addStream(fixture.transfer, "", {{kB, 4.0}});
  step().calculateOutputMaterials();
  // Three portions of 2 kmol make 6 kmol of A, more than heat's 5, so 6 is the key input. The
  // sources are not added up, which would give 11. With 4 kmol of B leaving, the factor is 6 / 4 =
  // 1.5. The stream types "input" and "INPUT" count alike.
  EXPECT_NEAR(step().getProductFactor(), 6.0 / 4.0, 1e-12);
  EXPECT_NEAR(step().getBatchSize(), 4.0, 1e-12);
  EXPECT_NEAR(step().getBatchSizeMolecularWeight(), 78.11, 1e-12) << "the key output's own";
  ASSERT_NE(step().getKeyStream(), nullptr);
  EXPECT_EQ(step().getKeyOperation(), fixture.transfer);
}

TEST_F(StepOutputTest, TheLargestOfSeveralProductStreamsIsTheKeyStreamWithAWarning) {
  fixture.addStream(fixture.charge, "Product", {{kB, 5.0}});
  Stream* larger = fixture.addStream(fixture.heat, "product", {{kB, 8.0}});
  fixture.addStream(fixture.transfer, "", {{kB, 20.0}});  // not a product stream
  step().calculateOutputMaterials();
  // Upper and lower case in the stream type make no difference, so 5 and 8 kmol compete and 8
  // wins. The 20 kmol stream is ignored because streams marked as product take precedence over it.
  EXPECT_EQ(step().getKeyStream(), larger);
  EXPECT_NEAR(step().getBatchSize(), 8.0, 1e-12);
  EXPECT_EQ(sequenceText(),
            "\r\n\r\nWarning:\r\n2 Key Streams have been specified. The stream containing the most Key Output "
            "Intermediate \r\nhas been selected as the Key Stream of current Step.\r\n");
}

TEST_F(StepOutputTest, AVesselTakesTheKeyOutputFromALeavingStreamOnlyWithMore) {
  Stream* leaving = fixture.addStream(fixture.charge, "", {{kB, 4.0}});
  // The vessel holds exactly as much B as the stream carries. A tie stays with the stream.
  EquipmentUnit* vessel = holding(*fixture.heat, 101, {{kB, 4.0}});
  step().calculateOutputMaterials();
  EXPECT_EQ(step().getKeyStream(), leaving);
  EXPECT_EQ(step().getKeyVessel(), nullptr);

  // A second use of the same vessel now holds 5 kmol against the stream's 4. The next calculation
  // must also clear the key stream chosen by the first, so that stream and vessel are not both
  // set.
  holding(*fixture.transfer, 101, {{kB, 5.0}});
  step().calculateOutputMaterials();
  EXPECT_EQ(step().getKeyStream(), nullptr);
  EXPECT_EQ(step().getKeyVessel(), vessel);
  EXPECT_EQ(step().getKeyVesselId(), 101);
  EXPECT_NEAR(step().getKeyOutputMoles(), 5.0, 1e-12);
  EXPECT_EQ(step().getKeyOperation(), fixture.transfer) << "the operation of the vessel's last use";
}

TEST_F(StepOutputTest, AZeroKeyOutputKeepsTheFactorsAndBatchSize) {
  fixture.runSql(fixture.stepPath(7), "UPDATE Step SET ProductFactor = 2.5, II2ProductFactor = 0.5;");
  // The changed row reaches the step only through reread, since the step was built before the
  // update.
  step().reread();
  // Only A leaves, so there is no key output B to divide by. The calculation keeps the factors and
  // batch size from the row and makes no output material.
  fixture.addStream(fixture.charge, "", {{kA, 3.0}});
  step().calculateOutputMaterials();
  EXPECT_DOUBLE_EQ(step().getProductFactor(), 2.5);
  EXPECT_DOUBLE_EQ(step().getII2ProductFactor(), 0.5);
  EXPECT_DOUBLE_EQ(step().getBatchSize(), 4.0) << "the row's";
  EXPECT_EQ(step().getOutputMaterial(), nullptr);
  EXPECT_EQ(rowsNamed(kOutputName), 0);
}

TEST_F(StepOutputTest, AGenericBatchUnitIsSizedToWhatItHeld) {
  EquipmentUnit* generic = holding(*fixture.charge, StepOutputFixture::kGenericUnit, {{kA, 4.0}});
  ASSERT_NEAR(generic->getMaximumVolume(nullptr), 0.4, 1e-12);  // 10 kmol/m3
  step().calculateOutputMaterials();
  // The 4 kmol at 10 kmol/m3 fill 0.4 m3, and the capacity is set to twice that, 0.8 m3.
  EXPECT_NEAR(generic->getCapacity(), 0.4 / 0.5, 1e-12);
}

TEST_F(StepOutputTest, TheOutputMaterialIsStoredUnderItsNameAndKeepsItsId) {
  Stream* product = fixture.addStream(fixture.transfer, "", {{kB, 3.0}, {kA, 1.0}});
  Array<SizeDistributionElement> sizes;
  // Sizes are given in metres and the two fractions add up to 1; the database check below expects
  // the same limits in microns, 10 to 20 and 20 to 50.
  sizes.add({10e-6, 20e-6, 0.25});
  sizes.add({20e-6, 50e-6, 0.75});
  product->setPhaseSizeDistribution(LIQUID1, sizes);
  step().calculateOutputMaterials();
  // An assertion that ends the test, because everything below needs the id of this one row. The
  // captured messages are printed to show why storing failed.
  ASSERT_EQ(rowsNamed(kOutputName), 1) << ::testing::PrintToString(messages.messages());
  const long id = outputId();
  ASSERT_NE(step().getOutputMaterial(), nullptr);
  EXPECT_EQ(step().getOutputMaterial()->getMaterialID(), id);
  EXPECT_EQ(test::queryText(fixture.materialsPath(),
                            "SELECT MaterialTypeID || ' ' || DataSource || ' ' || Description || ' ' || "
                            "AvailableTemperatureUOM || ' ' || AvailablePressureUOM FROM MaterialCommon WHERE "
                            "MaterialID = " + std::to_string(id)),
            "2 Vantrel Output from Step calculated by Vantrel C bar");
  // The composition is stored as parts by mass, not by mole, and scaled to a sum of 1.
  EXPECT_NEAR(materialsDouble("SELECT SUM(MassParts) FROM MaterialComposition WHERE MaterialID = " + std::to_string(id)),
              1.0, 1e-12);
  EXPECT_EQ(test::queryText(fixture.materialsPath(),
                            "SELECT group_concat(Phase || ' ' || round(LowerSize, 6) || ' ' || round(UpperSize, 6) || ' ' || "
                            "Fraction || ' ' || SizeUOM, '; ') FROM MaterialSizeDistribution WHERE MaterialID = " +
                                std::to_string(id)),
            "Liquid1 10.0 20.0 0.25 micron; Liquid1 20.0 50.0 0.75 micron");

  step().calculateOutputMaterials();
  EXPECT_EQ(outputId(), id) << "the second run edits the row it finds by name";
  EXPECT_EQ(rowsNamed(kOutputName), 1);
  // Still two rows each: the second run replaces the size and composition rows of the material
  // instead of adding to them.
  EXPECT_EQ(materialsLong("SELECT COUNT(*) FROM MaterialSizeDistribution WHERE MaterialID = " + std::to_string(id)), 2);
  EXPECT_EQ(materialsLong("SELECT COUNT(*) FROM MaterialComposition WHERE MaterialID = " + std::to_string(id)), 2);

  // Read back from the materials database: the same shares by mass and the same sizes.
  const Material* written = step().getOutputMaterial();
  test::DatabaseComponents fromDatabase(fixture.materialsPath());
  Material read;
  ASSERT_TRUE(read.createFromMaterialID(id));
  for (long component : {kA, kB}) {
    // Turns a mole fraction into a share by mass: x times the component's molecular weight over
    // the mixture's. Comparing by mass fits what the database stores, and it does not depend on
    // the total amount.
    auto massShare = [component](const Material& m) {
      const PureComponent pure(component);
      return m.getMoleFraction(pure) * pure.getMolecularWeight() / m.getMolecularWeight();
    };
    EXPECT_NEAR(massShare(read), massShare(*written), 1e-9) << component;
  }
  const Array<SizeDistributionElement> back = read.getPhaseSizeDistribution(LIQUID1);
  ASSERT_EQ(back.getCount(), 2);
  // The limit has gone from metres to microns and back, so a small rounding error is allowed; the
  // fraction is not converted and must match to the last bits.
  EXPECT_NEAR(back[1].upper, 50e-6, 1e-15);
  EXPECT_DOUBLE_EQ(back[1].fraction, 0.75);
  // Covers both calculations and the reading back: none of them may have raised a message.
  EXPECT_TRUE(messages.messages().empty()) << ::testing::PrintToString(messages.messages());
}

// Where the project names no pressure or temperature unit the values stay internal, stored
// under the internal units' texts, never under the texts an earlier run left.
TEST_F(StepOutputTest, AUnitTheProjectDoesNotNameStoresTheInternalValueUnderItsText) {
  // Plants a row under the step's output name with other unit texts. The calculation must find and
  // edit this row, keeping id 777 and replacing both texts.
  fixture.runSql(fixture.materialsPath(),
                 "INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, AvailablePressureUOM, "
                 "AvailableTemperatureUOM) VALUES (777, 'Coupling (1.0) - Output', 2, 'psi', 'F');");
  // The unit defaults are one shared object, so the old one is destroyed before another is made
  // for set 9. This has to happen before the calculation, which stores the values under these
  // units.
  CUOMDefaultsSet::Destroy();
  CUOMDefaultsSet::Instance(9);  // no such unit set
  fixture.addStream(fixture.transfer, "", {{kB, 3.0}});
  step().calculateOutputMaterials();
  EXPECT_EQ(outputId(), 777);
  EXPECT_EQ(test::queryText(fixture.materialsPath(),
                            "SELECT AvailablePressureUOM || ' ' || AvailableTemperatureUOM FROM MaterialCommon WHERE "
                            "MaterialID = 777"),
            "pa K");
  const Material* output = step().getOutputMaterial();
  ASSERT_NE(output, nullptr);
  EXPECT_NEAR(materialsDouble("SELECT AvailablePressure FROM MaterialCommon WHERE MaterialID = 777"),
              output->getPressure(), 1e-6);
  EXPECT_NEAR(materialsDouble("SELECT AvailableTemperature FROM MaterialCommon WHERE MaterialID = 777"),
              output->getTemperature(), 1e-9);
  // Makes sure that the number is really in pascals: a pressure near atmospheric is about 1 in
  // bar, 15 in psi and 100000 in Pa, so only the last can pass 1000.
  EXPECT_GT(output->getPressure(), 1000.0);
}

// A name that would change the search were it pasted into it.
class QuotedNameTest : public StepOutputTest {
 protected:
  QuotedNameTest() : StepOutputTest("UPDATE Step SET StepName = 'X\" OR \"1\"=\"1';") {}
};

TEST_F(QuotedNameTest, AStepNameWithQuotesChangesNoOtherMaterial) {
  fixture.addStream(fixture.charge, "", {{kB, 2.0}});
  step().calculateOutputMaterials();
  EXPECT_EQ(rowsNamed("X\" OR \"1\"=\"1 (1.0) - Output"), 1);
  // Three materials were there before and one is added, so the odd name neither matched an
  // existing row nor led to a second new one.
  EXPECT_EQ(materialsLong("SELECT COUNT(*) FROM MaterialCommon"), 4);
  EXPECT_EQ(test::queryText(fixture.materialsPath(), "SELECT group_concat(MaterialName, ',') FROM MaterialCommon "
                                                     "WHERE MaterialID IN (30001, 30002, 30003)"),
            "A,B,Acetic acid");
}

// Whole-material basis: the batch size counts the material that carries the key output.
class WholeMaterialTest : public StepOutputTest {
 protected:
  // The options are pasted into the SET list of the UPDATE, so they must be plain column
  // assignments without a closing semicolon.
  explicit WholeMaterialTest(const std::string& options)
      : StepOutputTest("UPDATE Step SET BatchSizeBase = 'Material', " + options + ";") {}
};

class ExcludedGasTest : public WholeMaterialTest {
 protected:
  ExcludedGasTest() : WholeMaterialTest("ExcludeGasPhase = 1") {}
};

TEST_F(ExcludedGasTest, TheBatchSizeLeavesTheVapourOutAndTakesTheTransferWeight) {
  Stream* stream = fixture.addStream(fixture.charge, "", {{kB, 8.0}}, nullptr, 1, 0, 3600, 2.0);
  // The stream carries 8 kmol of liquid and 2 kmol of vapour, so vapour is 2 / 10 of it.
  ASSERT_NEAR(stream->getPhaseFraction(VAPOR), 0.2, 1e-12);
  step().calculateOutputMaterials();
  EXPECT_NEAR(step().getBatchSize(), 8.0, 1e-12);
  EXPECT_NEAR(step().getBatchSizeMolecularWeight(), stream->getTransferMolecularWeight(), 1e-12);
  // The stream holds pure B, so the weight must also equal B's own 78.11.
  EXPECT_NEAR(step().getBatchSizeMolecularWeight(), 78.11, 1e-12);
  EXPECT_EQ(sequenceText(), "") << "no warning";
}

class GasInOutputTest : public WholeMaterialTest {
 protected:
  GasInOutputTest() : WholeMaterialTest("ExcludeGasPhaseFromKeyOutput = 1") {}
};

TEST_F(GasInOutputTest, LeavingTheGasOutOfTheOutputOnlyIsWarnedAbout) {
  fixture.addStream(fixture.charge, "", {{kB, 8.0}}, nullptr, 1, 0, 3600, 2.0);
  step().calculateOutputMaterials();
  // The same stream as in the test above gives 8 + 2 = 10 kmol here, since this option takes the
  // gas out of the output material but not out of the batch size.
  EXPECT_NEAR(step().getBatchSize(), 10.0, 1e-12) << "the batch size still counts the gas";
  ASSERT_NE(step().getOutputMaterial(), nullptr);
  EXPECT_DOUBLE_EQ(step().getOutputMaterial()->getPhaseFraction(VAPOR), 0.0);
  EXPECT_EQ(sequenceText(),
            "\r\n\r\nWarning:\r\nInconsistency between the following two options.\r\n\r\n"
            "\t- Exclude Gas Phase from Step Output Mixture\r\n"
            "\t- Include Gas Phase in Batch Size Basis - Final Vessel Contents or Total Streams\r\n\r\n"
            "The first option (Exclude Gas Phase) has overriden the other.\r\n\r\n\r\n");
}

// Second and third output intermediates A and C as well.
class FourOutputsTest : public StepOutputTest {
 protected:
  // The extra intermediates are set in the row before the step is built. The option for final
  // equipment contents has to be on before a test calculates, because the vessel output mixture
  // depends on it.
  FourOutputsTest() : StepOutputTest("UPDATE Step SET OutputIntermediate2ID = 30001, OutputIntermediate3ID = 30003;") {
    fixture.simulation.getOptions().StepFinalEquipmentContents = 1;
    // The product goes into R-101, which holds it at the end; A and C leave in streams.
    EquipmentUnit* r101 = holding(*fixture.heat, 101, {{kB, 6.0}, {kA, 0.5}});
    fixture.addStream(fixture.charge, "Product", {{kB, 6.0}}, r101);
    fixture.addStream(fixture.transfer, "", {{kA, 2.0}});
    fixture.addStream(fixture.filter, "", {{kC, 1.0}});
  }
  // Rows stored for the output, the vessel mixture, output 2 and output 3, in that order; the
  // expected lists below rely on it.
  std::vector<long> counts() const {
    std::vector<long> out;
    for (const char* suffix : {" - Output", " - Vessel Output Mixture", " - Output 2", " - Output 3"})
      out.push_back(rowsNamed(std::string("Coupling (1.0)") + suffix));
    return out;
  }
};

TEST_F(FourOutputsTest, AProductIntoAVesselMakesAllFourOutputsAndACleaningStepDeletesThem) {
  step().calculateOutputMaterials();
  EXPECT_EQ(counts(), (std::vector<long>{1, 1, 1, 1}));
  EXPECT_EQ(step().getKeyVesselId(), 101);
  ASSERT_NE(step().getVesselOutputMixture(), nullptr);
  // The whole vessel counts, 6 kmol of B and 0.5 kmol of A, not only the key component.
  EXPECT_NEAR(step().getKeyOutputMoles(), 6.5, 1e-12) << "what the vessel holds";
  EXPECT_EQ(step().getKeyOperations().getCount(), 2);
  // The 2 kmol of A that leave in a stream are divided by 6 kmol of B. The 0.5 kmol of A in the
  // vessel goes into neither number.
  EXPECT_NEAR(step().getOI2ProductFactor(), 2.0 / 6.0, 1e-12);
  EXPECT_NEAR(step().getOutput3Moles(), 1.0, 1e-12);
  // The id has to be read now, because the cleaning run deletes the row that links it to the name;
  // afterwards it serves to look for composition rows left behind.
  const long mixtureID = outputId("Coupling (1.0) - Vessel Output Mixture");

  fixture.runSql(fixture.stepPath(7), "UPDATE Step SET CleaningFlag = 1;");
  step().reread();
  step().calculateOutputMaterials();
  EXPECT_EQ(counts(), (std::vector<long>{0, 0, 0, 0}));
  // Deleting a material must take its composition rows along, or they would stay under an id that
  // no material has.
  EXPECT_EQ(materialsLong("SELECT COUNT(*) FROM MaterialComposition WHERE MaterialID = " + std::to_string(mixtureID)), 0);
  EXPECT_DOUBLE_EQ(step().getBatchSize(), 0.0);
}

TEST_F(FourOutputsTest, AScaleUpMakesNoVesselOutputMixture) {
  // Only the vessel mixture depends on this kind of run; the other three outputs are stored as
  // before, hence the single 0 in second place.
  fixture.simulation.getOptions().RunKind = 2;
  step().calculateOutputMaterials();
  EXPECT_EQ(step().getVesselOutputMixture(), nullptr);
  EXPECT_EQ(counts(), (std::vector<long>{1, 0, 1, 1}));
}

TEST_F(FourOutputsTest, ResettingTheResultsFreesTheOutputMaterials) {
  step().calculateOutputMaterials();
  ASSERT_NE(step().getVesselOutputMixture(), nullptr);
  // Clears the step's own results only: the four pointers become null, while the rows in the
  // database remain for others to read.
  step().resetResults();
  for (Material* material : {step().getOutputMaterial(), step().getVesselOutputMixture(), step().getOutput2Material(),
                             step().getOutput3Material()})
    EXPECT_EQ(material, nullptr);
  EXPECT_EQ(counts(), (std::vector<long>{1, 1, 1, 1})) << "what is stored stays";
}

TEST(ProductFactorsTest, AKeyInputOnlyStepWritesItsHeaderStepAndOneFactor) {
  // With the key output set to -1 and no further intermediates, the key input's line is the only
  // factor to be written. The value comes straight from the row, as nothing is calculated here.
  StepOutputFixture fixture("UPDATE Step SET KeyOutputIntermediateID = -1, ProductFactor = 0.25;");
  fixture.buildStep();
  Utf16TextStream* dbg = openRunFileInMemory(RunFile::DBG);
  fixture.step->writeProductFactors();
  EXPECT_EQ(utf16leToUtf8(dbg->memoryBytes().substr(2)),
            "\r\nStep Product Factors:\r\n\tStep:Coupling (version: 1.0)\r\n\tKey Input Intermediate: \t0.25\r\n\r\n");
  closeRunFile(RunFile::DBG);
}

TEST(ProductFactorsTest, EachIntermediateHasItsOwnLine) {
  StepOutputFixture fixture("UPDATE Step SET OutputIntermediate3ID = 30003, InputIntermediate2ID = 30003, "
                            "II2ProductFactor = 2, OI3Productfactor = 0.5;");
  fixture.buildStep();
  Utf16TextStream* dbg = openRunFileInMemory(RunFile::DBG);
  fixture.step->writeProductFactors();
  // A line appears for an intermediate only if the step has one, and it keeps its own number:
  // output 3 is written as 3 although there is no output 2. The key input is listed even with a
  // factor of 0.
  EXPECT_EQ(utf16leToUtf8(dbg->memoryBytes().substr(2)),
            "\r\nStep Product Factors:\r\n\tStep:Coupling (version: 1.0)\r\n\tKey Input Intermediate: \t0\r\n"
            "\tInput Intermediate 2: \t2\r\n\tOutput Intermediate 3: \t0.5\r\n\r\n");
  closeRunFile(RunFile::DBG);
}

}  // namespace
}  // namespace bw
