// The demo's chromatography (step 3's unit procedure "Chromatography in COL-400"), in process on
// the project the build made from db/demo: the column packed, equilibrated, loaded with T-765's
// concentrate, washed, eluted on a gradient into V-780, regenerated and unpacked; the step as
// written and scaled up by 2 through the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "app/DemoStepTest.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContentsHistoryEntry.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "platform/material/Material.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/DemoStepUse.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

constexpr long kChromatographyStep = 3;
constexpr long kPack = 3401;
constexpr long kEquilibrate = 3402;
constexpr long kLoad = 3403;
constexpr long kWash = 3404;
constexpr long kElute = 3405;
constexpr long kRegenerate = 3406;
constexpr long kUnpack = 3407;
constexpr long kFreezeDry = 3602;
constexpr long kDemoWater = 11450;
constexpr long kDemoSalt = 11600;
constexpr long kDemoLysozyme = 11710;
constexpr long kDemoResin = 11720;
constexpr long kDemoBufferB = 20003;
constexpr double kConcentrateLysozymeKg = 2.565;  // all the broth's cells release
constexpr double kStepInputKg = 1033.0 + 300.0;   // the broth and the resuspension water

// kg of a component in every phase but the vapour.
double chromatographyKg(const Contents& contents, long component) {
  double kg = 0.0;
  for (PHASE phase : {LIQUID1, LIQUID2, SOLID, CELL1, CELL2}) kg += test::demoKg(contents, phase, component);
  return kg;
}

// m3 the water of the contents fills on its own.
double waterVolume(const Contents& contents) {
  Contents water;
  water.setTemperature(contents.getTemperature());
  water.addComponentToPhase(LIQUID1, PureComponent(kDemoWater),
                            chromatographyKg(contents, kDemoWater) / PureComponent(kDemoWater).getMolecularWeight());
  return water.getVolume();
}

class ChromatographyDemoTest : public test::DemoStepTest {
 protected:
  ChromatographyDemoTest() : DemoStepTest(kChromatographyStep) {}

  double seconds(long operation) const {
    const Operation* op = step->findOperation(operation);
    return op ? op->getEndTime() - op->getStartTime() : -1.0;
  }
  // The one stream of the operation that leaves COL-400.
  Contents outOfColumn(long operation) const {
    const Operation* op = step->findOperation(operation);
    Contents out;
    if (!op) return out;
    for (const Stream* stream : op->getStreams())
      if (stream && stream->getFromUnit() && stream->getFromUnit()->getTag() == "COL-400" &&
          stream->getStreamCategoryID() != -5 && stream->getTotalMoles() > 0.0 &&
          stream->getDescription().find("Vent") == std::string::npos)
        out += createContentsFromStream(*stream);
    return out;
  }
  // The bed the operation left on COL-400.
  const Contents* bedAfter(long operation) const {
    const BatchEquipmentUnit* column = test::demoUnit(*step, "COL-400");
    const ContentsHistoryEntry* entry = column ? column->findBedUse(step->findOperation(operation), 1) : nullptr;
    return entry ? entry->getContentsAtEnd() : nullptr;
  }
  // The lysozyme T-765 held for the load (all of it is fed).
  double lysozymeFed() const {
    return chromatographyKg(test::demoUse(*step, "T-765", kLoad).first, kDemoLysozyme);
  }
  void expectBalanced(long operation, const std::vector<std::string>& tags) const {
    const double held = test::demoUse(*step, tags.front(), operation).first.getMoles() + 1.0;
    for (const auto& [id, n] : test::demoImbalance(*step, operation, tags)) EXPECT_NEAR(n, 0.0, 1e-9 * held) << id;
  }
};

TEST_P(ChromatographyDemoTest, ThePackingLeavesABedOfSixtyLitresWithItsVoids) {
  const BatchEquipmentUnit* column = test::demoUnit(*step, "COL-400");
  ASSERT_NE(column, nullptr);
  EXPECT_NEAR(column->getBedVolume(), 0.060, 1e-12);
  EXPECT_NEAR(column->getBedVolume() * column->getMaximumFillFactor(), 0.0216, 1e-12);
  EXPECT_NEAR(seconds(kPack), 3600.0, 1e-9 * 3600.0);
  // 40.32 kg of resin make the 0.06 m3 bed at a void fraction of 0.36, all of it kept, 0.01 m3
  // below the top of the column; of the 0.03 m3 of water the 0.0216 m3 of voids keep all but
  // 0.0084 m3.
  const Contents drained = outOfColumn(kPack);
  EXPECT_EQ(chromatographyKg(drained, kDemoResin), 0.0);
  EXPECT_NEAR(column->getCapacityProperty() - column->getBedVolume(), 0.01, 1e-12);
  EXPECT_NEAR(waterVolume(drained), 0.0084, 1e-6);
  const Contents* bed = bedAfter(kPack);
  ASSERT_NE(bed, nullptr);
  EXPECT_EQ(bed->getMoles(), 0.0);
  expectBalanced(kPack, {"COL-400"});
}

TEST_P(ChromatographyDemoTest, TheEquilibrationPushesFiveBedVolumesThrough) {
  EXPECT_NEAR(seconds(kEquilibrate), 4500.0, 1e-6);
  EXPECT_NEAR(waterVolume(outOfColumn(kEquilibrate)), 0.3, 1e-6);
  EXPECT_NE(test::demoStream(*step, kEquilibrate, "Solvent stream to COL-400."), nullptr);
  expectBalanced(kEquilibrate, {"COL-400"});
}

TEST_P(ChromatographyDemoTest, TheLoadBindsNinetyFivePercentOfTheEnzymeAndTheWashKeepsIt) {
  const double fed = lysozymeFed();
  EXPECT_NEAR(fed, kConcentrateLysozymeKg * factor(), 1e-9 * fed);
  EXPECT_NEAR(chromatographyKg(test::demoUse(*step, "T-765", kLoad).second, kDemoLysozyme), 0.0, 1e-12);
  const Contents* loaded = bedAfter(kLoad);
  ASSERT_NE(loaded, nullptr);
  EXPECT_NEAR(chromatographyKg(*loaded, kDemoLysozyme), 0.95 * fed, 1e-9 * fed);
  expectBalanced(kLoad, {"COL-400", "T-765"});

  EXPECT_NEAR(seconds(kWash), 2700.0, 1e-6);
  const Contents* washed = bedAfter(kWash);
  ASSERT_NE(washed, nullptr);
  EXPECT_NEAR(washed->getMoles(), loaded->getMoles(), 1e-12);
  // The 5 % that did not bind leave with the load's and the wash's outlets.
  const double unbound =
      chromatographyKg(outOfColumn(kLoad), kDemoLysozyme) + chromatographyKg(outOfColumn(kWash), kDemoLysozyme);
  EXPECT_NEAR(unbound, 0.05 * fed, 1e-9 * fed);
  expectBalanced(kWash, {"COL-400"});
}

// 10 BV at 4 BV/h; the cut from 4 to 6 BV lies 3.64 to 5.64 BV into the fresh eluent, past the
// 0.36 BV hold-up: at its middle, 4.64 BV, the gradient of -10 % A per BV gives 53.6 % water
// and 46.4 % buffer B. It takes 90 % of the bound enzyme; the bed keeps the rest.
TEST_P(ChromatographyDemoTest, TheElutionCutsNinetyPercentOfTheBoundEnzymeIntoV780) {
  EXPECT_NEAR(seconds(kElute), 9000.0, 1e-6);
  const double fed = lysozymeFed();
  const auto [tankBefore, tankAfter] = test::demoUse(*step, "V-780", kElute);
  EXPECT_EQ(tankBefore.getNonVaporMoles(), 0.0);
  EXPECT_NEAR(chromatographyKg(tankAfter, kDemoLysozyme), 0.9 * 0.95 * fed, 1e-9 * fed);

  // Buffer B's make-up per m3 tells its share of the cut by the salt.
  Material bufferMaterial;
  ASSERT_TRUE(bufferMaterial.createFromMaterialID(kDemoBufferB, -1));
  Contents bufferB(bufferMaterial);
  bufferB.setTemperature(tankAfter.getTemperature());
  bufferB.setVolume(0.12 * 0.464);
  Contents water;
  water.setTemperature(tankAfter.getTemperature());
  water.addComponentToPhase(LIQUID1, PureComponent(kDemoWater), 1.0);
  water.setVolume(0.12 * 0.536);
  const double salt = chromatographyKg(bufferB, kDemoSalt);
  ASSERT_GT(salt, 0.0);
  EXPECT_NEAR(chromatographyKg(tankAfter, kDemoSalt), salt, 1e-6 * salt);
  const double waterKg = water.getMass() + chromatographyKg(bufferB, kDemoWater);
  EXPECT_NEAR(chromatographyKg(tankAfter, kDemoWater), waterKg, 1e-6 * waterKg);
  // V-780 holds the cut within its usable volume, as written and scaled up.
  const BatchEquipmentUnit* eluateTank = test::demoUnit(*step, "V-780");
  ASSERT_NE(eluateTank, nullptr);
  const double most = eluateTank->getMaximumVolume(nullptr);
  EXPECT_GE(most, removeVaporPhase(tankAfter).getVolume() * (1.0 - 1e-9));
  EXPECT_LE(most, eluateTank->getUsableCapacity());
  const Stream* cut = test::demoStream(*step, kElute, "Cut stream from COL-400 to V-780.");
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->getUserLabel(), "Product");

  const Contents* bed = bedAfter(kElute);
  ASSERT_NE(bed, nullptr);
  EXPECT_NEAR(chromatographyKg(*bed, kDemoLysozyme), 0.1 * 0.95 * fed, 1e-9 * fed);
  expectBalanced(kElute, {"COL-400", "V-780"});
}

TEST_P(ChromatographyDemoTest, TheRegenerationStripsWhatTheElutionLeftAndTheFreezeDryerTakesTheCut) {
  EXPECT_NEAR(seconds(kRegenerate), 3600.0, 1e-6);
  const Contents* stripped = bedAfter(kRegenerate);
  ASSERT_NE(stripped, nullptr);
  EXPECT_EQ(stripped->getMoles(), 0.0);
  const double fed = lysozymeFed();
  const Stream* spent = test::demoStream(*step, kRegenerate, "Spent-wash stream from COL-400.");
  ASSERT_NE(spent, nullptr);
  EXPECT_EQ(spent->getToUnit(), nullptr);
  EXPECT_EQ(spent->getUserLabel(), "Spent regenerant");
  EXPECT_NEAR(chromatographyKg(createContentsFromStream(*spent), kDemoLysozyme), 0.1 * 0.95 * fed, 1e-9 * fed);
  expectBalanced(kRegenerate, {"COL-400"});

  // The freeze dryer dries the cut's enzyme with its salt.
  const double salt = chromatographyKg(test::demoUse(*step, "V-780", kElute).second, kDemoSalt);
  EXPECT_GT(salt, 0.0) << "buffer B's salt";
  const Contents dried = test::demoUse(*step, "LY-790", kFreezeDry).second;
  EXPECT_NEAR(test::demoKg(dried, SOLID, kDemoLysozyme), 0.9 * 0.95 * fed, 1e-9 * fed);
  EXPECT_NEAR(chromatographyKg(dried, kDemoSalt), salt, 1e-9 * salt);
}

TEST_P(ChromatographyDemoTest, TheUnpackingEmptiesTheColumnButForItsGas) {
  EXPECT_NEAR(seconds(kUnpack), 3600.0, 1e-6);
  const auto [before, after] = test::demoUse(*step, "COL-400", kUnpack);
  EXPECT_GT(before.getNonVaporMoles(), 0.0);
  EXPECT_EQ(after.getNonVaporMoles(), 0.0);
  EXPECT_GT(after.getPhaseMoles(VAPOR), 0.0);
  EXPECT_EQ(after.getPackingComponentID(), 0);
  expectBalanced(kUnpack, {"COL-400"});

  const BatchEquipmentUnit* column = test::demoUnit(*step, "COL-400");
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->getBedContentsListCount(), 7);
  const Contents* first = bedAfter(kPack);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getMoles(), 0.0);
  const Contents* last = bedAfter(kUnpack);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->getMoles(), 0.0);
}

// COL-400 holds what the batch puts in it, the packing with what the bed binds, as written and
// scaled up by 2: no operation finds it over its volume, and it allows a batch above the one
// made. Its bed does not grow with the batch, so only the rest of its 70 L takes more of the
// batch: it allows more than the tanks before it (T-720 and T-740, alike to rounding), which
// limit the step.
TEST_P(ChromatographyDemoTest, TheColumnHoldsWhatTheBatchPutsInIt) {
  const BatchEquipmentUnit* column = test::demoUnit(*step, "COL-400");
  ASSERT_NE(column, nullptr);
  EXPECT_GT(column->getMaximumVolume(nullptr), column->getBedVolume());
  EXPECT_LE(column->getMaximumVolume(nullptr), column->getCapacityProperty());
  for (long id : {kPack, kEquilibrate, kLoad, kWash, kElute, kRegenerate, kUnpack}) {
    const Operation* op = step->findOperation(id);
    ASSERT_NE(op, nullptr);
    for (long code : op->getMessageIDs()) EXPECT_TRUE(code != 10000603 && code != 10000605) << op->getName();
  }
  EXPECT_GT(step->getPotentialBatchSize(), step->getBatchSize());
  EXPECT_NEAR(column->getUnscaledVolume(), column->getBedVolume(), 1e-12);
  EXPECT_GT(column->getBatchSizeForVolume(column->getUsableVolume()), step->getPotentialBatchSize());
  EXPECT_NE(step->getPotBatchSizeLimitingEquipmentName(), "COL-400");
}

// The equipment report, the time summary and the potential batch size measure COL-400 by one
// volume, its whole 70 L (its fill factor is the voids of its bed): each operation's share
// is what it left in the column over 70 L, the fullest is the step's maximum utilization,
// and the batch that would just fill the column is the potential batch size.
TEST_P(ChromatographyDemoTest, TheReportsAndThePotentialBatchSizeMeasureTheColumnAlike) {
  const std::string eqp = test::runFileText(demo.stepRunFile("EQP", kChromatographyStep));
  const std::size_t begin = eqp.find("COL-400 (Column - Chromatography)\r\n");
  ASSERT_NE(begin, std::string::npos) << eqp;
  const std::string block = eqp.substr(begin, eqp.find("Maximum Volume in this Unit", begin) - begin);
  EXPECT_NE(block.find("\tCapacity: 0.07 Cubic m; Fill Factor: 0.36; Maximum Capacity: 0.07 Cubic m\r\n"),
            std::string::npos)
      << block;
  const std::regex use(R"(\t(5\.\d\. \w+) +([0-9.e+-]+) +([0-9.e+-]+) *\r\n)");
  double fullest = 0.0;
  int uses = 0;
  for (std::sregex_iterator it(block.begin(), block.end(), use), end; it != end; ++it, ++uses) {
    const double held = std::stod((*it)[2].str());
    const double percent = std::stod((*it)[3].str());
    EXPECT_NEAR(percent, held / 0.07 * 100.0, 1e-5 * 100.0) << it->str();
    fullest = std::max(fullest, percent);
  }
  EXPECT_EQ(uses, 7) << block;
  EXPECT_LT(fullest, 100.0) << "COL-400 holds the batch";
  EXPECT_NEAR(fullest, step->getMaxSizeUtilized() * 100.0, 1e-5 * 100.0);
  EXPECT_EQ(step->getMaxSizeLimitingEquipmentName(), "COL-400");

  const std::string tim = test::runFileText(demo.stepRunFile("TIM", kChromatographyStep));
  std::smatch shown;
  ASSERT_TRUE(std::regex_search(tim, shown, std::regex(R"(Maximum Utilization: +([0-9.]+) +percent)"))) << tim;
  EXPECT_NEAR(std::stod(shown[1].str()), fullest, 1e-5 * 100.0);
  // At its fullest it holds its bed and what grows with the batch: the batch that would just
  // fill it takes the 10 L the bed leaves.
  const BatchEquipmentUnit* column = test::demoUnit(*step, "COL-400");
  ASSERT_NE(column, nullptr);
  const double grows = step->getMaxSizeUtilized() * 0.07 - column->getBedVolume();
  EXPECT_NEAR(column->getBatchSizeForVolume(0.07), step->getBatchSize() * 0.01 / grows, 1e-9 * step->getBatchSize());
}

// The step's own report closes its balance.
TEST_P(ChromatographyDemoTest, TheStepsBalanceCloses) {
  const std::string mat = test::runFileText(demo.stepRunFile("MAT", kChromatographyStep));
  EXPECT_LT(std::fabs(test::massBalanceDiscrepancy(mat)), 1e-9 * kStepInputKg * factor()) << mat;
}

INSTANTIATE_TEST_SUITE_P(AsWrittenAndScaledByTwo, ChromatographyDemoTest, ::testing::Bool());

}  // namespace
}  // namespace bw
