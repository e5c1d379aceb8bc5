// The yield-react and fermentation operations on a real step database: what readData takes
// from each one's group, a run through the frame, scaling, and invalid data.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "operations/reaction/BatchFerment.h"
#include "operations/reaction/BatchYieldReact.h"
#include "support/ContentsTestSupport.h"
#include "support/ReactFixture.h"
#include "support/ReactionDataFixtures.h"
#include "support/InvalidDataLine.h"

namespace bw {
namespace {

// Runs two related reaction operations through one set of parameterized tests. Each test stores
// groups and rows under an operation ID in the fixture, then makes the operation and checks its
// getters, its run, the sequence text and what it leaves behind. The rows and the vessel go in
// before the operation is made. simulate returns 0 for a completed run and for refused data alike,
// so the tests tell the two apart by the text, the messages and the contents.
constexpr long kYieldReactOp = 90;
constexpr long kVessel = 1104;

bool hasCode(const Array<long>& codes, long code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

// One parameter set: the type number to make the operation with, the group that holds its main
// rows, and which of the two classes to build. The name serves only for failure output.
struct Twin {
  const char* name;
  long type;
  long group;
  bool ferment;
};
const Twin kTwins[] = {{"yield react", 49, 200038, false}, {"ferment", 53, 200064, true}};

class BatchYieldReactTest : public ::testing::TestWithParam<Twin> {
 protected:
  // Both branches return the base pointer, so each test body is written once for the two classes.
  // Call it after the group rows are stored.
  std::unique_ptr<BatchYieldReact> make(const Twin& twin) {
    if (twin.ferment) return fixture.make<BatchFerment>(kYieldReactOp, twin.type);
    return fixture.make<BatchYieldReact>(kYieldReactOp, twin.type);
  }
  // The yields of A to B by mass (A LIQUID1 0.2, B SOLID 0.8), with a missing id among the
  // components; the rows stored out of SubGroupIndex order.
  void yieldGroup() {
    const long group = fixture.addGroup(kYieldReactOp, 200015);
    // Components, phases and fractions are each ordered by their own index. The missing id at
    // index 2 drops out, so B at index 3 moves up to second place and meets the phase and fraction
    // stored at index 2: A, Liquid1, 0.2 and B, SOLID, 0.8.
    fixture.addId(group, 100041, test::kShortcutB, 3);
    fixture.addId(group, 100041, test::kShortcutA, 1);
    fixture.addId(group, 100041, -999999999, 2);
    fixture.addText(group, 100050, "SOLID", 2);
    fixture.addText(group, 100050, "Liquid1", 1);
    fixture.addValue(group, 100082, 0.8, "", 2);
    fixture.addValue(group, 100082, 0.2, "", 1);
  }

  test::ReactFixture fixture;
};

TEST_P(BatchYieldReactTest, ReadsItsOwnGroupAndRunsItsModel) {
  const Twin& twin = GetParam();
  {
    test::ReactFixture& f = fixture;
    const long main = f.addGroup(kYieldReactOp, twin.group);
    f.addId(main, 100094, kVessel);
    f.addId(main, 100031, test::kShortcutA);
    f.addText(main, 100058, "Adiabatic");
    f.addText(main, 100081, "LIQUID1");
    // Stored in hours and read back in seconds: 2 h become 7200 s, which is also the length of the
    // run below.
    f.addValue(main, 100068, 2.0, "h");
    f.addValue(main, 100065, 1e35, "K");
    f.addValue(main, 100025, 1000.0, "J/kg");
    // The other twin's group names no vessel: it is never read.
    f.addGroup(kYieldReactOp, twin.ferment ? 200038 : 200064);
    yieldGroup();
    f.addCharge(kYieldReactOp, test::kWaterID, 5.0, "kg", 300001);
    const long utility = f.addGroup(kYieldReactOp, 200011, 300041);
    f.addId(utility, 100090, 30001);
    // 0.2 kmol of A at 50 kg/kmol makes the mass that the yields share out. The 1 kmol of water
    // lies outside the yields, so it must still be there after the run, with the charge added to
    // it.
    BatchEquipmentUnit* vessel =
        f.vessel(kVessel, test::makeContents({{LIQUID1, test::kShortcutA, 0.2}, {LIQUID1, test::kWaterID, 1.0}}));
    std::unique_ptr<BatchYieldReact> op = make(twin);

    ASSERT_TRUE(op->isDataValid()) << twin.name;
    ASSERT_NE(op->getKeyComponent(), nullptr);
    EXPECT_EQ(op->getKeyComponent()->getComponentID(), test::kShortcutA);
    EXPECT_EQ(op->getHeatMode(), "Adiabatic");
    EXPECT_EQ(op->getKeyComponentPhase(), "LIQUID1");
    EXPECT_DOUBLE_EQ(op->getReactionTime(), 7200.0);
    EXPECT_EQ(op->getFinalTemperature(), 1e35);
    EXPECT_DOUBLE_EQ(op->getHeatOfReactionPerMass(), 1000.0);
    const YieldLists& yields = op->getYieldLists();
    ASSERT_EQ(yields.components.getCount(), 2) << "the missing id passed over";
    EXPECT_EQ(yields.components[0].getComponentID(), test::kShortcutA);
    EXPECT_EQ(yields.components[1].getComponentID(), test::kShortcutB);
    // The phase text keeps the case it was stored in, yet the contents checked after the run show
    // this share in LIQUID1.
    EXPECT_EQ(yields.phases[0], "Liquid1");
    EXPECT_EQ(yields.phases[1], "SOLID");
    EXPECT_DOUBLE_EQ(yields.fractions[0], 0.2);
    ASSERT_NE(op->getUtility(), nullptr);
    ASSERT_EQ(op->getChargeCount(), 1);

    ASSERT_EQ(op->simulate(1), 0) << twin.name;
    EXPECT_NE(fixture.sequenceText().find(" with model React model...done\r\n"), std::string::npos);
    EXPECT_TRUE(hasCode(op->getMessageIDs(), 10000321)) << twin.name;
    EXPECT_DOUBLE_EQ(op->getEndTime() - op->getStartTime(), 7200.0) << twin.name;
    // 10 kg of A: 2 kg stay, 8 kg become B in the solid; the charged water joins it.
    const Contents* after = vessel->getLastContentsAtEnd();
    ASSERT_NE(after, nullptr);
    // Moles times molecular weight (50 for A, 30 for B) gives the mass, as the yields are
    // fractions by mass and the contents count moles.
    EXPECT_NEAR(after->getComponentMolesInPhase(LIQUID1, PureComponent(test::kShortcutA)) * 50.0, 2.0, 1e-9);
    EXPECT_NEAR(after->getComponentMolesInPhase(SOLID, PureComponent(test::kShortcutB)) * 30.0, 8.0, 1e-9);
    EXPECT_NEAR(after->getComponentMolesInPhase(LIQUID1, PureComponent(test::kWaterID)),
                1.0 + 5.0 / PureComponent(test::kWaterID).getMolecularWeight(), 1e-9);
    // Its charge stream, and the scaling of its charges only.
    EXPECT_FALSE(op->getStreams().isEmpty());
    const double amount = op->getCharges()[0].getAmount();
    op->scale(2.0);
    EXPECT_DOUBLE_EQ(op->getCharges()[0].getAmount(), 2.0 * amount);
    EXPECT_DOUBLE_EQ(op->getReactionTime(), 7200.0);
  }
}

// The main group exists but has no 100094 row, which names the vessel in the other tests. The
// operation must then leave no streams and no messages behind, only the invalid data ending in the
// sequence text.
TEST_P(BatchYieldReactTest, WithoutAVesselNothingRuns) {
  const Twin& twin = GetParam();
  {
    fixture.addGroup(kYieldReactOp, twin.group);
    yieldGroup();
    std::unique_ptr<BatchYieldReact> op = make(twin);
    EXPECT_FALSE(op->isDataValid()) << twin.name;
    EXPECT_EQ(op->simulate(1), 0) << twin.name;
    const std::string seq = fixture.sequenceText();
    EXPECT_TRUE(test::endsWithInvalidData(seq)) << twin.name << seq;
    EXPECT_TRUE(op->getStreams().isEmpty()) << twin.name;
    EXPECT_TRUE(op->getMessageIDs().isEmpty()) << twin.name;
  }
}

// A heat of reaction counted on no key component, or a yield shared out to no component,
// would be dropped: the field is named and the operation is not simulated.
TEST_P(BatchYieldReactTest, AKeyOrYieldComponentThatNamesNoComponentIsRefusedNamingItsField) {
  const Twin& twin = GetParam();
  struct Case {
    const char* name;
    long key;  // -999999999: no row
    bool heatGiven;
    long yielded;
    const char* named;  // what the fault says of its field, the group left out; empty: none
  };
  // The third case is the counterpart of the first: the same key 0 is accepted once no heat of
  // reaction refers to it. The texts hold M and Y in place of the group numbers, which are known
  // only when the groups are added.
  const Case cases[] = {
      {"key 0 with a heat of reaction", 0, true, test::kShortcutA,
       "key component (field 100031) of group M holds 0, which names no material: the heat of reaction given per "
       "mass of the key component needs one"},
      {"no key row with a heat of reaction", -999999999, true, test::kShortcutA,
       "key component (field 100031) of group M holds no value, but the heat of reaction given per mass of the key "
       "component needs one"},
      {"key 0 without a heat of reaction", 0, false, test::kShortcutA, ""},
      {"a yield component 0", test::kShortcutA, false, 0,
       "material (field 100041) of group Y holds 0, which names no material"},
  };
  long op = kYieldReactOp;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so each gets an operation ID of its own, 91 to 94; under a
    // single ID their rows would mix.
    ++op;
    const long main = fixture.addGroup(op, twin.group);
    fixture.addId(main, 100094, kVessel);
    // Leaving the row out differs from storing 0: the fault then says that the group holds no
    // value.
    if (c.key != -999999999) fixture.addId(main, 100031, c.key);
    if (c.heatGiven) fixture.addValue(main, 100025, 1000.0, "J/kg");
    const long yields = fixture.addGroup(op, 200015);
    fixture.addId(yields, 100041, c.yielded, 1);
    fixture.addId(yields, 100041, test::kShortcutB, 2);
    fixture.addText(yields, 100050, "LIQUID1", 1);
    fixture.addText(yields, 100050, "SOLID", 2);
    fixture.addValue(yields, 100082, 0.2, "", 1);
    fixture.addValue(yields, 100082, 0.8, "", 2);
    fixture.vessel(kVessel, test::makeContents({{LIQUID1, test::kShortcutA, 0.2}}));
    std::unique_ptr<BatchYieldReact> reaction = twin.ferment ? fixture.make<BatchFerment>(op, twin.type)
                                                             : fixture.make<BatchYieldReact>(op, twin.type);
    std::string named = c.named;
    if (named.empty()) {
      EXPECT_FALSE(reaction->hasDataFaults()) << twin.name;
      continue;
    }
    // The spaces belong to the mark, so a letter inside a word isn't hit. With group 12, "of group
    // M holds" becomes "of group 12 holds"; a text without the mark stays as it is.
    for (const auto& [mark, group] : {std::pair{std::string(" M "), main}, std::pair{std::string(" Y "), yields}})
      if (const auto at = named.find(mark); at != std::string::npos)
        named.replace(at, mark.size(), " " + std::to_string(group) + " ");
    EXPECT_EQ(reaction->simulate(1), 0);
    const std::string seq = fixture.sequenceText();
    EXPECT_TRUE(test::endsWithInvalidData(seq)) << seq;
    EXPECT_NE(seq.rfind(named), std::string::npos) << twin.name << seq;
  }
}

TEST_P(BatchYieldReactTest, TheEngineBuildsItByType) {
  const Twin& twin = GetParam();
  EngineEntry entry;
  {
    const OperationClassRow* row = findOperationClass(twin.type);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->create, nullptr) << twin.name;
    std::unique_ptr<Operation> op = row->create(kYieldReactOp, "Op", &fixture.unitProcedure);
    // BatchFerment derives from BatchYieldReact, so the second cast succeeds for both twins; only
    // the first one tells them apart.
    EXPECT_EQ(dynamic_cast<BatchFerment*>(op.get()) != nullptr, twin.ferment) << twin.name;
    EXPECT_NE(dynamic_cast<BatchYieldReact*>(op.get()), nullptr) << twin.name;
  }
}

// The suffix is built here because test names may hold only letters, digits and underscores, and
// the name "yield react" has a space in it.
INSTANTIATE_TEST_SUITE_P(Twins, BatchYieldReactTest, ::testing::ValuesIn(kTwins),
                         [](const ::testing::TestParamInfo<Twin>& info) { return std::string(info.param.ferment ? "Ferment" : "YieldReact"); });

}  // namespace
}  // namespace bw
