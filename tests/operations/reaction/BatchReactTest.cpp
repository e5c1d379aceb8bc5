// The react operation on a real step database: what readData takes from the parameter
// store, the removal list and the vent gas of a run, the kinetic reactor over the registry
// view and recording stand-ins of the property generator and the modelling tool's driver,
// and the frame around the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/DatabaseLocator.h"
#include "equipment/BatchEquipmentUnit.h"
#include "external/dynamic/DravenorResults.h"
#include "external/dynamic/ZendrixComponents.h"
#include "foundation/SimStatus.h"
#include "foundation/Stream.h"
#include "operations/reaction/BatchReact.h"
#include "operations/reaction/BatchReactModel.h"
#include "properties/ReactionDataSetText.h"
#include "support/ContentsTestSupport.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/ReactFixture.h"
#include "support/ReactionDataFixtures.h"
#include "support/RecordingDravenorDriver.h"
#include "support/RecordingPellisarApp.h"
#include "support/RecordingStatus.h"
#include "support/RegistryFake.h"

namespace bw {
namespace {

// The SQL at the end of ReadDataTakesTheGroupsAsStored spells this id as a literal 70, so the two
// must change together. NoVentOrAVentIntoTheReactorSendsNothing counts on from it and uses 71 and
// 72.
constexpr long kReactOp = 70;
constexpr long kReactor = 1104;     // V-1104, 10 m3
constexpr long kDestination = 1101;  // V-1101, 1 m3

// The operation with its model built in the open.
class InspectedReact : public BatchReact {
 public:
  using BatchReact::BatchReact;
  using BatchReact::buildModel;
};

// A linear search that answers false for an empty list. Duplicates do not matter: the tests ask
// whether a message was given, not how often.
bool hasCode(const Array<long>& codes, long code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }
bool hasCode(const Model& model, long code) { return hasCode(*model.getMessageCodes(), code); }

// Shared setup for the react tests. Parameter rows must be stored before react() is called,
// because the operation comes back already read; a row added later reaches it only through a new
// read or a new operation.
class BatchReactTest : public ::testing::Test {
 protected:
  // Group 200014 naming the reactor and the data sets in order; answers its id.
  long reactGroup(std::initializer_list<long> dataSets, long vessel = kReactor) {
    // The rows are numbered from 1 through ++subGroup, which is the order the operation reports
    // the sets in. {7, 99, 5, 7} gives the indexes 1, 2, 3, 4, so a set may be listed twice. A
    // vessel of 0 leaves field 100094 out altogether instead of storing a zero.
    const long group = fixture.addGroup(kReactOp, 200014);
    if (vessel != 0) fixture.addId(group, 100094, vessel);
    long subGroup = 0;
    for (long id : dataSets) fixture.addId(group, 100057, id, ++subGroup);
    return group;
  }
  // The type id and the name are stored with the operation independently. The kinetic tests pass
  // 89 with different names to show that the name counts too.
  std::unique_ptr<InspectedReact> react(long modelTypeID = 0, const std::string& modelName = "React model") {
    return fixture.make<InspectedReact>(kReactOp, 32, modelTypeID, modelName);
  }
  // The model of a run on what the reactor holds, built as simulate builds it.
  std::unique_ptr<BatchReactModel> model(InspectedReact& op, BatchEquipmentUnit* reactor) {
    // The start contents are dereferenced without a check, so the vessel has to come from
    // fixture.vessel before this call. Building a model does not run it; a test calls runVariant
    // itself and can then look at streams, messages and states that simulate would keep inside the
    // operation.
    return op.buildModel(*reactor->getLastContentsAtStart(), 1);
  }

  test::ReactFixture fixture;
};

TEST_F(BatchReactTest, ReadDataTakesTheGroupsAsStored) {
  // Set 7 listed twice and as "power law", an unknown set 99, set 5.
  fixture.runSql(fixture.databasePath(dblayout::kMaterialsDatabase),
                 "UPDATE ReactionDataSetTable SET ReactionType = 'power law' WHERE ReactionDataSetID = 7;");
  // Four rows go in and three sets come out: 99 has no entry and drops out without making the data
  // invalid, while the second 7 stays as an entry of its own.
  const long group = reactGroup({7, 99, 5, 7});
  fixture.addValue(group, 100051, 1e35, "Pa");
  fixture.addValue(group, 100068, 1e35, "s");
  fixture.addText(group, 100058, "Isothermal");
  fixture.addNullRow(group, 100398);
  fixture.addValue(group, 100074, 450.0, "J/sqm-s-K");
  const long exchanger = fixture.addGroup(kReactOp, 200056);
  fixture.addText(exchanger, 100114, "CoCurrent");
  fixture.addValue(exchanger, 100113, 12.0, "Cubic m/h");
  fixture.addCharge(kReactOp, 11450, 100.0, "kg", 300001);
  BatchEquipmentUnit* reactor = fixture.vessel(kReactor);
  auto op = react();

  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getReactorUnit(), reactor);
  const auto& sets = op->getReactionDataSets();
  ASSERT_EQ(sets.getCount(), 3);
  EXPECT_EQ(sets[0], std::make_pair(7L, std::string("power law")));
  EXPECT_EQ(sets[1], std::make_pair(5L, std::string("Shortcut")));
  EXPECT_EQ(sets[2], std::make_pair(7L, std::string("power law")));
  // 1 + 3 + 1 reactions, the twice-listed set appended twice.
  const Array<Reaction> reactions = op->getReactions();
  ASSERT_EQ(reactions.getCount(), 5);
  EXPECT_EQ(reactions[0].getReactionType(), "power law");
  const KineticReactorInputs& kinetic = op->getKineticReactorInputs();
  // These count reactions, not sets. Set 7 has one reaction and is listed twice, giving 2; set 5
  // has three and is listed once, giving 3. Together they make the 5 entries of getReactions.
  EXPECT_EQ(kinetic.powerLawReactions, 2);
  EXPECT_EQ(kinetic.shortcutReactions, 3);
  EXPECT_EQ(kinetic.lhhwReactions, 0);
  // The component list is a union in a fixed order: set 7's second listing adds reactions but no
  // second entry for its components. The comparison is by position, so a changed order fails as
  // well as a missing component.
  std::vector<long> union_;
  for (const PureComponent& c : kinetic.components) union_.push_back(c.getComponentID());
  EXPECT_EQ(union_, (std::vector<long>{test::kGlucoseID, 11507, test::kCarbonDioxideID, 11450, test::kShortcutA,
                                       test::kShortcutB, test::kShortcutC, test::kShortcutE}));
  // A vent pressure of 1e35 reads 0; a time or temperature of 1e35 stays not given.
  EXPECT_EQ(op->getVentPressure(), 0.0);
  EXPECT_EQ(op->getReactionTime(), 1e35);
  EXPECT_EQ(op->getFinalTemperature(), 1e35);
  EXPECT_EQ(op->getHeatMode(), "Isothermal");
  EXPECT_FALSE(op->getSpreadFeeds()) << "a row without a text";
  EXPECT_EQ(op->getLiquidServiceU(), 450.0);
  // No row was stored for this coefficient, and it reads 0, unlike the reaction time, which keeps
  // 1e35 when not given.
  EXPECT_EQ(op->getCondensingServiceU(), 0.0);
  EXPECT_EQ(op->getFlowArrangement(), "CoCurrent");
  EXPECT_EQ(op->getExchangerFlow(), 12.0);
  EXPECT_EQ(op->getExchangerFlowUnit(), "Cubic m/h");

  // Without an exchanger unit the arrangement stays with the operation.
  auto built = model(*op, reactor);
  // Group 200056 is present here but names no unit in field 100023. The operation still answers
  // "CoCurrent", while the model gets an empty arrangement, so a model never sees an arrangement
  // without its exchanger.
  EXPECT_EQ(built->getHeatExchangerUnit(), nullptr);
  EXPECT_EQ(built->getFlowArrangement(), "");

  // Scaling doubles the charges only.
  const double amount = op->getCharges()[0].getAmount();
  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getCharges()[0].getAmount(), 2.0 * amount);
  EXPECT_EQ(op->getReactionTime(), 1e35);
  EXPECT_EQ(op->getLiquidServiceU(), 450.0);

  // The reaction text joins the sets' texts in list order.
  ASSERT_TRUE(op->writeOperationDetails());
  const std::string expected = getReactionDataSetText(7) + getReactionDataSetText(5) + getReactionDataSetText(7);
  // An empty text for set 5 would make its place between the two texts of set 7 invisible, and the
  // comparison below could not show the order.
  ASSERT_FALSE(getReactionDataSetText(5).empty());
  EXPECT_EQ(fixture.resultText("SELECT Remarks FROM OperationDetails WHERE OperationID = 70 AND Type = 'Reaction Text'"),
            expected);
}

// The lists need no database: the operation is built directly, with a null third argument and
// without the fixture, and is asked for nothing but its unit lists.
TEST(BatchReactUnitListsTest, EachListStartsWithItsSiUnit) {
  const BatchReact op(kReactOp, "React", nullptr);
  struct Case {
    const Array<std::string>& list;
    int count;
    const char* first;
    const char* last;
  };
  for (const Case& c : {Case{op.molarDensityUnits(), 15, "kmol/cum", "lbmole/Cubic ft"},
                        Case{op.heatCapacityUnits(), 23, "J/kmol-K", "PCU/lbmole-K"},
                        Case{op.molarEnthalpyUnits(), 15, "J/kmol", "KJ/kmole"}}) {
    // A failed count has to stop the test, because the last entry is read at count - 1 and a
    // shorter list would be indexed past its end.
    ASSERT_EQ(c.list.getCount(), c.count) << c.first;
    EXPECT_EQ(c.list[0], c.first);
    EXPECT_EQ(c.list[c.count - 1], c.last);
  }
}

TEST_F(BatchReactTest, TheExchangerAndItsArrangementReachTheModelTogether) {
  const long group = reactGroup({8});
  fixture.addText(group, 100398, "Yes");
  const long exchanger = fixture.addGroup(kReactOp, 200056);
  // V-1101 is an ordinary vessel in the other tests. Its class is changed before the operation is
  // made, so that the read finds a heat exchanger under the id stored in field 100023.
  fixture.setUnitClass(kDestination, "Heat Exchanger");
  fixture.addId(exchanger, 100023, kDestination);
  fixture.addText(exchanger, 100114, "CoCurrent");
  BatchEquipmentUnit* reactor = fixture.vessel(kReactor);
  auto op = react();
  EXPECT_TRUE(op->getSpreadFeeds());
  // The counterpart to the read test above: with a unit named, the arrangement is handed on, and
  // the "Yes" of field 100398 arrives as the spread-feeds flag.
  auto built = model(*op, reactor);
  ASSERT_NE(built->getHeatExchangerUnit(), nullptr);
  EXPECT_EQ(built->getHeatExchangerUnit()->getId(), kDestination);
  EXPECT_EQ(built->getFlowArrangement(), "CoCurrent");
  EXPECT_TRUE(built->getSpreadFeeds());
}

TEST_F(BatchReactTest, WithoutAVesselTheDataAreInvalidAndNoModelRuns) {
  reactGroup({8}, 0);
  auto op = react();
  EXPECT_FALSE(op->isDataValid());
  // Invalid data still answer 0, the same value as a completed run, so a caller can't tell the two
  // apart by the result. The difference shows in isDataValid and in the sequence text, which has
  // the "invalid data" line and no " with model " part. A cancelled run answers 2.
  EXPECT_EQ(op->simulate(1), 0);
  const std::string seq = fixture.sequenceText();
  EXPECT_NE(seq.find("1.2. React...invalid data\r\n"), std::string::npos) << seq;
  EXPECT_EQ(seq.find(" with model "), std::string::npos) << seq;
  EXPECT_EQ(op->getStreams().getCount(), 0);
}

TEST_F(BatchReactTest, TheRemovalListTakesTheListedComponentsPaddedWithZero) {
  // Five listed components with three percentages; the operation keeps the last run's list.
  reactGroup({10});
  const long removal = fixture.addGroup(kReactOp, 200003, 300086);
  const long ids[] = {test::kShortcutA, test::kShortcutB, test::kShortcutC, test::kShortcutE, 11450};
  // Components and percentages are matched through their index, both starting at 1. Percentages
  // exist for 1 to 3 (10, 20 and 30), so the components at 4 and 5 have no partner and get 0.
  for (int i = 0; i < 5; ++i) fixture.addId(removal, 100041, ids[i], i + 1);
  for (int i = 0; i < 3; ++i) fixture.addValue(removal, 100047, 10.0 * (i + 1), "", i + 1);
  fixture.vessel(kReactor, test::makeContents({{LIQUID1, test::kShortcutA, 10.0}}));
  auto op = react();
  Array<long> listed;
  Array<double> percents;
  // Both arrays are filled by the one call. Before simulate there is no run to take a list from,
  // so they come back empty even though the removal group is already stored.
  op->getRemovalList(listed, percents);
  EXPECT_TRUE(listed.isEmpty()) << "before a run";
  ASSERT_EQ(op->simulate(1), 0);
  op->getRemovalList(listed, percents);
  EXPECT_EQ(std::vector<long>(listed.begin(), listed.end()), std::vector<long>(std::begin(ids), std::end(ids)));
  EXPECT_EQ(std::vector<double>(percents.begin(), percents.end()), (std::vector<double>{10.0, 20.0, 30.0, 0.0, 0.0}));
}

TEST_F(BatchReactTest, WithoutComponentsEveryVapourComponentIsRemovedAtTheOnePercentage) {
  // Nitrogen over A before; A -> E makes E in the vapour.
  reactGroup({10});
  const long removal = fixture.addGroup(kReactOp, 200003, 300086);
  // This percentage has its own field, 100049, and no component rows go with it. With rows in
  // 100041 the listed components and the percentages of 100047 would apply, as in the test before.
  fixture.addValue(removal, 100049, 40.0);
  BatchEquipmentUnit* reactor = fixture.vessel(
      kReactor, test::makeContents({{LIQUID1, test::kShortcutA, 10.0}, {VAPOR, 11488, 0.01}}));
  auto op = react();
  auto built = model(*op, reactor);
  built->runVariant(0);
  Array<long> ids;
  Array<double> percents;
  // E is absent from the starting contents, so finding it here shows that the list follows the
  // vapour after the reaction. A is in the liquid at the start and is not listed. Each entry gets
  // the same 40.
  built->getRemovalList(ids, percents);
  EXPECT_EQ(std::vector<long>(ids.begin(), ids.end()), (std::vector<long>{11488, test::kShortcutE}));
  EXPECT_EQ(std::vector<double>(percents.begin(), percents.end()), (std::vector<double>{40.0, 40.0}));
  test::expectReactMassBalance(*built);
}

// The vent gas of A -> E in the 10 m3 reactor: 5 kmol of E at 298.15 K is far above the
// reactor's pressure setting.
class ReactVentTest : public BatchReactTest {
 protected:
  // Stores the reaction group first and the vessel second, leaving group_ set. Tests that need
  // more fields, such as a vent pressure, add them to group_ before they call react().
  BatchEquipmentUnit* liquidReactor(bool gasEvolves = true) {
    reactGroupWithVent(gasEvolves);
    return fixture.vessel(kReactor, test::makeContents({{LIQUID1, test::kShortcutA, 10.0}}));
  }
  void reactGroupWithVent(bool gasEvolves) {
    group_ = reactGroup(gasEvolves ? std::initializer_list<long>{10} : std::initializer_list<long>{});
  }
  // The gas-transfer path (200009 / 300086), to the destination when one is given.
  void path(long destination) {
    // The destination and the transferred percentage are rows of one group. With a destination of
    // 0 the group still exists, so the operation has a path but nowhere to send the gas, which is
    // a different case from having no path at all.
    const long transfer = fixture.addGroup(kReactOp, 200009, 300086);
    if (destination != 0) fixture.addId(transfer, 100069, destination);
    fixture.addValue(transfer, 100004, 100.0, "Percent");
  }
  // Adds up the moles of the streams that end in the given unit, comparing addresses. It gives 0.0
  // when there is none, so the tests can compare exactly with 0.0 for "nothing was sent".
  static double movedInto(const Model& model, const IEquipmentUnit* unit) {
    double kmol = 0.0;
    for (const Stream& s : *model.getStreams())
      if (s.getToUnit() == unit) kmol += s.getTotalMoles();
    return kmol;
  }
  // A vented stream is one that leaves the unit and has no receiving unit. Gas sent to another
  // vessel is therefore not counted here but in movedInto, and no stream can count in both for the
  // same pair of units.
  static double ventedFrom(const Model& model, const IEquipmentUnit* unit) {
    double kmol = 0.0;
    for (const Stream& s : *model.getStreams())
      if (s.getFromUnit() == unit && s.getToUnit() == nullptr) kmol += s.getTotalMoles();
    return kmol;
  }
  long group_ = 0;
};

TEST_F(ReactVentTest, WithoutAPathOrVentPressureTheRunVentsEveryPair) {
  BatchEquipmentUnit* reactor = liquidReactor();
  auto op = react();
  auto built = model(*op, reactor);
  built->runVariant(0);
  // As an ideal gas, 5 kmol at 298.15 K in 10 m3 would stand at about 5 x 8314 x 298.15 / 10 =
  // 1.24e6 Pa. Coming down to around 1e5 Pa leaves roughly 0.4 kmol, so the bound of 1 kmol lies
  // well below what is expected and does not depend on the exact property data.
  EXPECT_GT(ventedFrom(*built, reactor), 1.0);
  EXPECT_FALSE(hasCode(*built, 10000264));
  test::expectReactMassBalance(*built);
}

TEST_F(ReactVentTest, AVentPressureVentsTheReactorAndTakesOverItsPressure) {
  BatchEquipmentUnit* reactor = liquidReactor();
  // At 2.0e5 Pa the 10 m3 hold about 2.0e5 x 10 / (8314 x 298.15) = 0.8 kmol of ideal gas, so some
  // 4 of the 5 kmol leave. The row must be stored before react(), which reads it.
  fixture.addValue(group_, 100051, 2.0e5, "Pa");
  auto op = react();
  auto built = model(*op, reactor);
  built->runVariant(0);
  EXPECT_GT(ventedFrom(*built, reactor), 1.0);
  EXPECT_TRUE(hasCode(*built, 10000264));
  // The run changes the vessel object itself, not just its own results: the reactor was held at
  // its default pressure before and is not afterwards. Anything that uses the same vessel later
  // sees the new setting.
  EXPECT_FALSE(reactor->isDefaultPressureEnabled());
  test::expectReactMassBalance(*built);
}

TEST_F(ReactVentTest, AReactorNotHeldAtItsDefaultPressureSendsNothing) {
  BatchEquipmentUnit* reactor = liquidReactor();
  path(kDestination);
  BatchEquipmentUnit* destination = fixture.vessel(kDestination);
  auto op = react();
  // Switched off after the operation has been read and before the model is built, which shows that
  // the flag is taken from the vessel for the run and not remembered from the read.
  reactor->disableDefaultPressure();
  auto built = model(*op, reactor);
  built->runVariant(0);
  EXPECT_TRUE(hasCode(*built, 10000563));
  EXPECT_EQ(movedInto(*built, destination), 0.0);
  test::expectReactMassBalance(*built);
}

TEST_F(ReactVentTest, TheVentGasGoesToTheDestination) {
  BatchEquipmentUnit* reactor = liquidReactor();
  path(kDestination);
  BatchEquipmentUnit* destination = fixture.vessel(kDestination);
  auto op = react();
  // The very same object, not an equal one. movedInto relies on this, since it compares the
  // stream's receiving unit with the pointer the test holds.
  EXPECT_EQ(op->getGasTransferDestination(), destination);
  auto built = model(*op, reactor);
  built->runVariant(0);
  EXPECT_GT(movedInto(*built, destination), 1.0);
  EXPECT_TRUE(hasCode(*built, 10000264));
  EXPECT_FALSE(hasCode(*built, 10000561)) << "held at its default pressure, it vents itself";
  // Sending gas along a path takes over the reactor's pressure in the same way as a vent pressure
  // does, with the same message 10000264.
  EXPECT_FALSE(reactor->isDefaultPressureEnabled());
  test::expectReactMassBalance(*built);
}

TEST_F(ReactVentTest, ADestinationLeftAtItsOwnPressureIsReportedWhenItEndsAboveTheReactor) {
  // The 1 m3 V-1101, not held at its default pressure, takes the gas the 10 m3 reactor vents
  // down to its setting: it ends above the reactor, and the run says so.
  BatchEquipmentUnit* reactor = liquidReactor();
  path(kDestination);
  BatchEquipmentUnit* destination = fixture.vessel(kDestination);
  // In the test before, the destination could vent itself and stayed quiet. Without its default
  // pressure it keeps all it receives: more than 1 kmol at 298.15 K in 1 m3 is already about 2.5e6
  // Pa as an ideal gas.
  destination->disableDefaultPressure();
  auto op = react();
  auto built = model(*op, reactor);
  built->runVariant(0);
  EXPECT_GT(movedInto(*built, destination), 1.0);
  // Codes and texts are parallel lists, so the position of a code is also the position of its
  // text. Copying the codes into a vector gives iterators whose difference is that position.
  const std::vector<long> codes(built->getMessageCodes()->begin(), built->getMessageCodes()->end());
  const auto at = std::find(codes.begin(), codes.end(), 10000561L);
  // Must stop the test: without the code, the difference below would be the number of messages,
  // one past the last text.
  ASSERT_NE(at, codes.end());
  const std::string& text = (*built->getMessages())[static_cast<int>(at - codes.begin())];
  EXPECT_NE(text.find(destination->getTag()), std::string::npos) << text;
  EXPECT_NE(text.find(reactor->getTag()), std::string::npos) << text;
  test::expectReactMassBalance(*built);
}

TEST_F(ReactVentTest, APathWithoutDestinationKeepsTheVentStreams) {
  BatchEquipmentUnit* reactor = liquidReactor();
  path(0);
  auto op = react();
  auto built = model(*op, reactor);
  built->runVariant(0);
  // The missing destination is reported by a message, and the run goes on to vent as it would
  // without a path.
  EXPECT_TRUE(hasCode(*built, 10000637));
  EXPECT_GT(ventedFrom(*built, reactor), 1.0) << "the gas leaves as vented, not lost";
  test::expectReactMassBalance(*built);
}

TEST_F(ReactVentTest, NoVentOrAVentIntoTheReactorSendsNothing) {
  struct Case {
    long reactor;
    double ventPressure;  // Pa; 0 the reactor's own
    long message;
  };
  // V-1101 filled with liquid has no gas to vent; V-1104 below a higher vent pressure draws
  // gas in.
  long id = kReactOp;
  // The id is raised for each case, to 71 and then 72, so that the rows of one case are not read
  // by the operation of the other. The two vessels swap roles between the cases. Neither group
  // lists a data set, so A does not react and no gas is made.
  for (const Case& c : {Case{kDestination, 0.0, 10000559}, Case{kReactor, 5.0e5, 10000562}}) {
    const long destinationId = c.reactor == kReactor ? kDestination : kReactor;
    const long group = fixture.addGroup(++id, 200014);
    fixture.addId(group, 100094, c.reactor);
    if (c.ventPressure > 0.0) fixture.addValue(group, 100051, c.ventPressure, "Pa");
    const long transfer = fixture.addGroup(id, 200009, 300086);
    fixture.addId(transfer, 100069, destinationId);
    BatchEquipmentUnit* reactor = fixture.vessel(c.reactor, test::makeContents({{LIQUID1, test::kShortcutA, 10.0}}));
    BatchEquipmentUnit* destination = fixture.vessel(destinationId);
    auto op = fixture.make<InspectedReact>(id, 32);
    auto built = model(*op, reactor);
    built->runVariant(0);
    EXPECT_TRUE(hasCode(*built, c.message)) << c.message;
    // Compares two truths: the message is expected in the first case, where the reactor has no
    // gas, and must be absent in the second, where the vent pressure is above the reactor's.
    EXPECT_EQ(hasCode(*built, 10000264), c.message == 10000559) << c.message;
    EXPECT_EQ(movedInto(*built, destination), 0.0) << c.message;
    test::expectReactMassBalance(*built);
  }
}

class KineticReactorTest : public BatchReactTest {
 protected:
  // Every test starts with both simulators found in the registry, data set 8 and 10 kmol of X in
  // the reactor. The status object is a global pointer, so the old one is remembered before it is
  // replaced.
  KineticReactorTest() {
    reactGroup_ = reactGroup({8});
    reactor_ = fixture.vessel(kReactor, test::makeContents({{LIQUID1, test::kReactantX, 10.0}}));
    registry.addKey(test::kTarnwellKey);
    registry.addKey(test::kDravenorKey);
    previousStatus_ = currentStatus;
    currentStatus = &status;
  }
  // The destructor's body runs before the members are destroyed, so the global pointer has let go
  // of status by the time status goes away.
  ~KineticReactorTest() override { currentStatus = previousStatus_; }

  // Reading an operation with this name and both simulators present writes the property input file
  // and the flowsheet header, so it leaves files on disk as well as an object in memory.
  std::unique_ptr<InspectedReact> kineticReactor() { return react(89, "DR Kinetic Reactor"); }
  // How many times the property generator was started.
  int generations() const {
    // rfind with position 0 tests for a prefix, since the call text goes on with the run's name. A
    // start that was refused is counted too.
    return static_cast<int>(std::count_if(generator.calls.begin(), generator.calls.end(),
                                          [](const std::string& call) { return call.rfind("StartupApp:", 0) == 0; }));
  }
  // How many dynamic runs the driver was asked to start.
  int dynamicRuns() const { return static_cast<int>(driver.callsStartingWith("StartupApp:").size()); }
  // Each simulator's keys for its check's code: 0 all, 2 without the version, 1 none.
  void install(int tarnwell, int dravenor) {
    // Cleared first, so that the keys from the constructor or from an earlier case do not linger.
    // The code 1 matches neither condition below and leaves that simulator without a key.
    registry.clear();
    if (tarnwell == 0) registry.addKey(test::kTarnwellKey);
    if (tarnwell == 2) registry.addKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quellmark\\TARNWELL");
    if (dravenor == 0) registry.addKey(test::kDravenorKey);
    if (dravenor == 2) registry.addKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quellmark\\Dravenor");
  }
  // The simulator's answer for the reactor: 1 kmol of the 10 of X turned into Y, in the
  // liquid. X and Y live in memory only, so the property input file did not register them.
  void reactOneKmol() {
    std::string x = "X", y = "Y";
    driver.AddComponent(test::kReactantX, x);
    driver.AddComponent(test::kProductY, y);
    // 9 of X and 1 of Y keep the total at the 10 kmol the reactor started with; any other sum
    // would upset the mass balance checks. The one hour set below comes back as 3600 s in the
    // model's states.
    driver.variables[componentVariable("R1.Mc", "X")] = 9.0;
    driver.variables[componentVariable("R1.Mc", "Y")] = 1.0;
    driver.variables["R1.T"] = 25.0;
    driver.variables["R1.P"] = 1.01325;
    driver.hours = 1.0;
  }

  test::RecordingDravenorDriver driver;
  // Holds the address of driver, so driver has to be declared first: members are built in this
  // order and destroyed in reverse, which keeps the driver alive for as long as it is installed.
  test::ScopedZendrixApp usesDriver{&driver};
  test::ScopedRegistry registry;
  test::PellisarJournal generator;
  // The same rule applies here: generatorApps refers to generator and must come after it.
  test::ScopedPellisarApps generatorApps{generator};
  test::MessageCapture messages;
  test::RecordingStatus status;
  BatchEquipmentUnit* reactor_ = nullptr;
  long reactGroup_ = 0;

 private:
  ISimStatus* previousStatus_ = nullptr;
};

TEST_F(KineticReactorTest, PreparationReadsProfilesTargetsVentAndController) {
  // Rows out of SubGroupIndex order: the profiles come sorted.
  const long temperatures = fixture.addGroup(kReactOp, 200120);
  // The pair with index 2 is stored before the pair with index 1. Read in storage order the times
  // would be 7200 and 3600 s; sorted they are 3600 and 7200, with 60 C, or 333.15 K, first.
  fixture.addValue(temperatures, 100068, 2.0, "h", 2);
  fixture.addValue(temperatures, 100068, 1.0, "h", 1);
  fixture.addValue(temperatures, 100065, 80.0, "C", 2);
  fixture.addValue(temperatures, 100065, 60.0, "C", 1);
  const long reflux = fixture.addGroup(kReactOp, 200121);
  fixture.addValue(reflux, 100068, 0.5, "h");
  fixture.addValue(reflux, 100292, 0.3);
  fixture.addValue(reflux, 100293, 0.6);
  const long stop = fixture.addGroup(kReactOp, 200091);
  // The unit decides which target is filled. Kilograms give the mass hold-up and leave the mole
  // hold-up not given; the vent amount below is in kmole and does the reverse.
  fixture.addValue(stop, 100290, 500.0, "kg");
  fixture.addValue(stop, 100291, 0.1);
  fixture.addId(stop, 100041, test::kShortcutA);
  fixture.addText(stop, 100200, "ABOVE");
  fixture.addValue(stop, 100216, 2.0, "kmole");
  fixture.addValue(stop, 100068, 3.0, "h");
  const long vent = fixture.addGroup(kReactOp, 200031);
  fixture.addValue(vent, 100046, 40.0, "C");
  fixture.addValue(vent, 100051, 2.0e5, "Pa");
  const long controller = fixture.addGroup(kReactOp, 200119);
  fixture.addValue(controller, 100285, 2.5);

  struct Case {
    const char* phases;
    int mode;
    int refluxPoints;
  };
  // The first read without a valid-phase text, the second with one.
  for (const Case& c : {Case{"", 1, 0}, Case{"vapor-liquid", 2, 1}}) {
    if (*c.phases) fixture.addText(reactGroup_, 100283, c.phases);
    auto op = kineticReactor();
    const KineticReactorInputs& inputs = op->getKineticReactorInputs();
    EXPECT_EQ(inputs.validPhaseCount, c.mode) << c.phases;
    // Texts only this model reads: each not given is a default told, naming field and group.
    std::vector<std::string> told;
    // Cuts the line down to the part that starts with the field's name: it finds " (field ", goes
    // back to the last ": " before it and skips those two characters. Whatever stands in front of
    // the name is left out of the comparison.
    for (const auto& [number, line] : op->readFaultMessages())
      if (number == 10001293) told.push_back(line.substr(line.rfind(": ", line.find(" (field ")) + 2));
    const std::string group = " of group " + std::to_string(reactGroup_);
    // The property method is missing in both passes, so its line is expected in both. The line
    // about the phases is added for the first pass alone, and it has to come second.
    std::vector<std::string> expected{"property method (field 100294)" + group +
                                      " is not given (no value); the run takes no property option "
                                      "set: the property input names none."};
    if (!*c.phases)
      expected.push_back("valid phases (field 100283)" + group +
                         " is not given (no value); the run takes the liquid phase alone: the "
                         "valid-phase text is written empty.");
    EXPECT_EQ(told, expected) << c.phases;
    ASSERT_EQ(inputs.temperatureProfileTimes.getCount(), 2) << c.phases;
    EXPECT_DOUBLE_EQ(inputs.temperatureProfileTimes[0], 3600.0);
    EXPECT_DOUBLE_EQ(inputs.temperatureProfileTimes[1], 7200.0);
    EXPECT_NEAR(inputs.temperatureProfileTemperatures[0], 333.15, 1e-9);
    // The reflux rows are stored in both passes but count only when the phases include vapour. The
    // time and both fraction lists must have equal lengths, because one index addresses all three.
    EXPECT_EQ(inputs.refluxProfileTimes.getCount(), c.refluxPoints) << c.phases;
    EXPECT_EQ(inputs.refluxFractions1.getCount(), c.refluxPoints) << c.phases;
    EXPECT_EQ(inputs.refluxFractions2.getCount(), c.refluxPoints) << c.phases;
    // The vent's temperature in liquid-only mode, its pressure otherwise.
    EXPECT_EQ(inputs.ventTemperature == kNotGiven, c.mode != 1) << c.phases;
    EXPECT_EQ(inputs.ventPressure == kNotGiven, c.mode == 1) << c.phases;
    const ReactorStopTargets& targets = inputs.stopTargets;
    EXPECT_DOUBLE_EQ(targets.massHoldup, 500.0);
    EXPECT_EQ(targets.moleHoldup, kNotGiven);
    // A fraction without its basis field is no target; its component and direction count.
    EXPECT_EQ(targets.massFraction, kNotGiven);
    EXPECT_EQ(targets.moleFraction, kNotGiven);
    EXPECT_EQ(targets.componentID, test::kShortcutA);
    // Naming a component as a stop target is enough to bring it into the component list of the
    // run.
    EXPECT_TRUE(inputs.components.contains(PureComponent(test::kShortcutA)));
    EXPECT_EQ(targets.direction, "ABOVE");
    EXPECT_DOUBLE_EQ(targets.ventMoles, 2.0);
    EXPECT_EQ(targets.ventMass, kNotGiven);
    EXPECT_DOUBLE_EQ(inputs.maximumOperationTime, 10800.0);
    EXPECT_DOUBLE_EQ(inputs.controller.gain, 2.5);
    EXPECT_EQ(inputs.controller.bias, kNotGiven);
  }
}

TEST_F(KineticReactorTest, TheFractionsBasisAndScalingOfTheStopTargets) {
  const long stop = fixture.addGroup(kReactOp, 200091);
  fixture.addValue(stop, 100290, 4.0, "kmole");
  fixture.addValue(stop, 100291, 0.2);
  // This is the row the previous test leaves out. With the basis "mass", the 0.2 becomes the mass
  // fraction target and the mole fraction stays not given.
  fixture.addText(stop, 100218, "mass");
  fixture.addValue(stop, 100216, 30.0, "kg");
  fixture.addValue(stop, 100068, 1.0, "h");
  auto op = kineticReactor();
  // Scaling works on the inputs already read. 4 kmol becomes 8 and 30 kg becomes 60, while an
  // amount that was not given must stay so instead of turning into twice its marker value.
  op->scale(2.0);
  const KineticReactorInputs& inputs = op->getKineticReactorInputs();
  const ReactorStopTargets& targets = inputs.stopTargets;
  // The hold-up and vent amounts follow the batch; fractions and times do not.
  EXPECT_DOUBLE_EQ(targets.moleHoldup, 8.0);
  EXPECT_EQ(targets.massHoldup, kNotGiven);
  EXPECT_DOUBLE_EQ(targets.massFraction, 0.2);
  EXPECT_EQ(targets.moleFraction, kNotGiven);
  EXPECT_DOUBLE_EQ(targets.ventMass, 60.0);
  EXPECT_EQ(targets.ventMoles, kNotGiven);
  EXPECT_DOUBLE_EQ(inputs.maximumOperationTime, 3600.0);
}

TEST_F(KineticReactorTest, AMissingSimulatorWarnsAndTheShortcutRuns) {
  const std::string notInstalled = "You are trying to use Tarnwell. Tarnwell is not installed. ";
  const std::string incompatible = "You are trying to use an incompatible Tarnwell version. ";
  const std::string dravenorMissing = "Dravenor is not installed.  The shortcut model will be used instead.";
  const std::string dravenorVersion =
      "You are trying to use a model from an incompatible version of Dravenor.  The shortcut model will be used "
      "instead.";
  struct Case {
    int tarnwell, dravenor;
    const std::string* warning;
  };
  // Both missing: only the dynamic simulator's warning.
  for (const Case& c : {Case{1, 0, &notInstalled}, Case{2, 0, &incompatible}, Case{0, 2, &dravenorVersion},
                        Case{2, 1, &dravenorMissing}}) {
    driver.calls.clear();
    messages.clear();
    // Has to come before the operation is made: the registry is looked at during the read, which
    // is why propertyInputFile can be checked before anything has run.
    install(c.tarnwell, c.dravenor);
    auto op = kineticReactor();
    EXPECT_TRUE(op->getKineticReactorInputs().propertyInputFile.empty()) << *c.warning;
    auto built = op->buildModel(*reactor_->getLastContentsAtStart(), 1);
    EXPECT_EQ(built->runVariant(89), 0);
    // The comparison is with a list of one, covering read and run together, so a warning repeated
    // by the run would fail here just as a missing one would.
    EXPECT_EQ(messages.messages(), std::vector<std::string>{*c.warning});
    EXPECT_TRUE(driver.runCalls().empty()) << *c.warning;
    EXPECT_EQ(generations(), 0) << *c.warning;
    // The shortcut's result: 1 kmol of Y.
    EXPECT_NEAR((*built->getContentsStates())[1].getComponentMoles(PureComponent(test::kProductY)), 1.0, 1e-12);
  }
}

TEST_F(KineticReactorTest, WithoutADriverTheDynamicSimulatorCountsAsMissing) {
  // Whatever the registry says: a null driver is never called.
  test::ScopedZendrixApp noDriver(nullptr);
  // The constructor's registry keys are still in place, so the missing driver alone decides. As
  // with a missing key, the read writes no property input.
  auto op = kineticReactor();
  EXPECT_TRUE(op->getKineticReactorInputs().propertyInputFile.empty());
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_EQ(messages.messages(),
            std::vector<std::string>{"Dravenor is not installed.  The shortcut model will be used instead."});
  EXPECT_TRUE(generator.calls.empty());
  EXPECT_TRUE(driver.calls.empty());
  EXPECT_TRUE(std::none_of(status.statusTexts.begin(), status.statusTexts.end(),
                           [](const std::string& text) { return text.find("DR Kinetic") != std::string::npos; }));
  // simulate keeps its model to itself, so the same operation builds another whose states can be
  // examined. The value of 1 kmol is that of the shortcut model.
  auto built = op->buildModel(*reactor_->getLastContentsAtStart(), 1);
  EXPECT_EQ(built->runVariant(89), 0);
  EXPECT_NEAR((*built->getContentsStates())[1].getComponentMoles(PureComponent(test::kProductY)), 1.0, 1e-12);
}

TEST_F(KineticReactorTest, TheInputsAreWrittenOnlyForTheKineticReactorWithBothInstalled) {
  // With a null second argument setlocale only asks. The text it returns may be overwritten by a
  // later call, so it is copied at once for the comparison at the end of each case.
  const char* const before = std::setlocale(LC_ALL, nullptr);
  const std::string locale = before ? before : "";
  struct Case {
    const char* modelName;
    int tarnwell, dravenor;
    bool written;
  };
  // The first case is in lower case and is still recognised. The last has the same type id, 89,
  // and both simulators, yet writes nothing, so the name decides.
  for (const Case& c : {Case{"dr kinetic reactor", 0, 0, true}, Case{"DR Kinetic Reactor", 1, 0, false},
                        Case{"DR Kinetic Reactor", 0, 2, false}, Case{"Stoichiometric", 0, 0, false}}) {
    install(c.tarnwell, c.dravenor);
    auto op = react(89, c.modelName);
    const std::string runId = "Vnrd" + makeRunFileSuffix(op.get());
    // Built here instead of being taken from the operation, because in the cases that write
    // nothing the operation has no path to offer.
    const std::string inputFile = getDirectoryOfPath(getOriginalProjectDirectory()) + runId + ".inp";
    EXPECT_EQ(std::filesystem::exists(inputFile), c.written) << c.modelName;
    // Deleting a file that is not there is no error, so this line serves all cases and keeps a
    // written file from being found by a later one.
    std::filesystem::remove(inputFile);
    if (c.written) {
      // The flowsheet's header is there, its path and the log's kept.
      const std::string base = getDirectoryOfPath(getOriginalProjectDirectory()) + runId;
      EXPECT_EQ(op->getKineticReactorInputs().inputFile, base + ".drvf");
      EXPECT_EQ(op->getKineticReactorInputs().logFile, base + ".log");
      EXPECT_TRUE(std::filesystem::exists(base + ".drvf"));
      EXPECT_GT(op->getKineticReactorInputs().headerEndPosition, 0);
      std::filesystem::remove(base + ".drvf");
      EXPECT_EQ(op->getKineticReactorInputs().runId, runId);
      EXPECT_EQ(op->getKineticReactorInputs().propertyInputFile, inputFile);
      EXPECT_FALSE(op->getKineticReactorInputs().propertyDefinitionGenerated);
    }
    const char* const after = std::setlocale(LC_ALL, nullptr);
    EXPECT_EQ(after ? std::string(after) : std::string(), locale) << c.modelName;
  }
}

TEST_F(KineticReactorTest, AnInstalledRunGeneratesOncePerReadAndReportsItsFiles) {
  auto op = kineticReactor();
  reactOneKmol();
  ASSERT_EQ(op->simulate(1), 0);
  const std::string name = "1.2. React";
  const std::vector<std::string> expected{name + ":  Generating Property Definition File...",
                                          name + ":  Running DR Kinetic Reactor Model..."};
  std::vector<std::string> texts;
  // Other status texts may be reported during a run, so only those that start with the operation's
  // name and a colon are compared, in the order they came.
  for (const std::string& text : status.statusTexts)
    if (text.rfind(name + ":", 0) == 0) texts.push_back(text);
  EXPECT_EQ(texts, expected);
  EXPECT_TRUE(hasCode(op->getMessageIDs(), 10000593));
  EXPECT_TRUE(hasCode(op->getMessageIDs(), 10000594));
  // The generator ran on the input file's base name, in full.
  const std::string runId = op->getKineticReactorInputs().runId;
  EXPECT_EQ(runId, "Vnrd" + makeRunFileSuffix(op.get()));
  EXPECT_EQ(generator.calls, (std::vector<std::string>{"StartupApp:" + runId, "RunPellisar", "GeneratePDF", "SaveBkp",
                                                       "ShutdownApp"}));
  EXPECT_EQ(dynamicRuns(), 1);
  const KineticReactorInputs& inputs = op->getKineticReactorInputs();
  const std::string seq = fixture.sequenceText();
  EXPECT_NE(seq.find(inputs.inputFile), std::string::npos) << seq;
  EXPECT_NE(seq.find(inputs.logFile), std::string::npos) << seq;
  // A second batch on the same read does not generate again but writes the body anew.
  std::filesystem::resize_file(inputs.inputFile, static_cast<std::uintmax_t>(inputs.headerEndPosition));
  ASSERT_EQ(op->simulate(2), 0);
  EXPECT_EQ(generations(), 1);
  EXPECT_EQ(dynamicRuns(), 2);
  EXPECT_GT(std::filesystem::file_size(inputs.inputFile), static_cast<std::uintmax_t>(inputs.headerEndPosition));
  // A new read generates again.
  op->readData(nullptr);
  reactOneKmol();
  ASSERT_EQ(op->simulate(3), 0);
  EXPECT_EQ(generations(), 2);
  // Its profiles are written with the operation's details.
  ASSERT_TRUE(op->writeOperationDetails());
  EXPECT_EQ(fixture.resultLong("SELECT COUNT(*) FROM PlotTable WHERE OperationID = " + std::to_string(kReactOp)), 3);
}

TEST_F(KineticReactorTest, ASuccessfulRunCallsTheDriverInOrderAndKeepsItsResults) {
  auto op = kineticReactor();
  reactOneKmol();
  // Making the operation also calls the driver, for instance to register components. Clearing the
  // list here leaves the calls of the run alone.
  driver.calls.clear();
  auto built = op->buildModel(*reactor_->getLastContentsAtStart(), 1);
  ASSERT_EQ(built->runVariant(89), 0);
  const std::string suffix = makeRunFileSuffix(op.get());
  EXPECT_EQ(driver.runCalls(), (std::vector<std::string>{"StartupApp:" + suffix, "RunZendrix:" + suffix,
                                                         "GetRunStatus", "SaveRun", "ShutdownApp"}));
  // Every read lies between the status and the save.
  const auto at = [this](const std::string& call) {
    // Gives the position of the first such call, or the length of the list if there was none. A
    // missing GetRunStatus would thus make every read appear to come too early.
    return std::find(driver.calls.begin(), driver.calls.end(), call) - driver.calls.begin();
  };
  // Calls that begin with GetComponent are left out, so no place in the order is demanded of them.
  // All other reads must wait for the status, and must be done before the run is saved and closed.
  for (std::size_t i = 0; i < driver.calls.size(); ++i)
    if (test::RecordingDravenorDriver::isRead(driver.calls[i]) && driver.calls[i].rfind("GetComponent", 0) != 0) {
      EXPECT_GT(static_cast<long>(i), at("GetRunStatus")) << driver.calls[i];
      EXPECT_LT(static_cast<long>(i), at("SaveRun")) << driver.calls[i];
    }
  EXPECT_TRUE(hasCode(*built, 10000593));
  EXPECT_TRUE(hasCode(*built, 10000594));
  const Array<Contents>& states = *built->getContentsStates();
  ASSERT_GE(states.getCount(), 2);
  EXPECT_DOUBLE_EQ(states[1].getTime() - states[0].getTime(), 3600.0);
  EXPECT_DOUBLE_EQ(built->getDuration(), 3600.0);
  EXPECT_NEAR(states[1].getComponentMoles(PureComponent(test::kReactantX)), 9.0, 1e-12);
  EXPECT_NEAR(states[1].getComponentMoles(PureComponent(test::kProductY)), 1.0, 1e-12);
  EXPECT_EQ(built->getDravenorProfiles().time.getCount(), 21);
  test::expectReactMassBalance(*built);
}

TEST_F(KineticReactorTest, AFailedGenerationOrRunIsReported) {
  // Gives the operation a feed, so that the check for no streams after a failed run means
  // something.
  fixture.addCharge(kReactOp, 11450, 100.0, "kg", 300001);
  struct Case {
    bool generates;
    int startup, run, status;
    long message;
    bool shortcut;
  };
  // In each case one step fails, and how far the run gets decides the result. A failed generation
  // falls back to the shortcut and yields 1 kmol of Y. A failure of the driver's start, run or
  // status does not fall back: the contents stay as they were and Y is 0.
  for (const Case& c : {Case{false, 1, 1, 1, 10000595, true}, Case{true, 0, 1, 1, 10000630, false},
                        Case{true, 1, 0, 1, 10000592, false}, Case{true, 1, 1, 0, 10000592, false}}) {
    generator.generate = c.generates ? 1 : 0;
    driver.startup = c.startup;
    driver.run = c.run;
    driver.status = c.status;
    driver.calls.clear();
    auto op = kineticReactor();
    auto built = op->buildModel(*reactor_->getLastContentsAtStart(), 1);
    EXPECT_EQ(built->runVariant(89), 0);
    EXPECT_TRUE(hasCode(*built, c.message)) << c.message;
    EXPECT_EQ(dynamicRuns(), c.generates ? 1 : 0) << c.message;
    // Whatever failed, a started driver is shut down once.
    EXPECT_EQ(driver.callsStartingWith("ShutdownApp").size(), c.generates ? 1u : 0u) << c.message;
    EXPECT_TRUE(driver.callsStartingWith("SaveRun").empty()) << c.message;
    const Array<Contents>& states = *built->getContentsStates();
    ASSERT_GE(states.getCount(), 2) << c.message;
    EXPECT_NEAR(states[1].getComponentMoles(PureComponent(test::kProductY)), c.shortcut ? 1.0 : 0.0, 1e-12)
        << c.message;
    if (!c.shortcut) {
      // The vessel as it was before the feeds, over the default reaction time, not vented,
      // and no feed stream.
      ASSERT_EQ(states.getCount(), 2) << c.message;
      // Time still passes in a failed run, so later steps get a duration even though nothing in
      // the vessel has changed.
      EXPECT_DOUBLE_EQ(states[1].getTime() - states[0].getTime(), test::ReactFixture::defaultValue(31));
      EXPECT_DOUBLE_EQ(states[1].getMoles(), states[0].getMoles());
      EXPECT_TRUE(built->getStreams()->isEmpty()) << c.message;
    }
    if (c.message == 10000592) {
      const std::string& logFile = op->getKineticReactorInputs().logFile;
      ASSERT_FALSE(logFile.empty());
      // The log file is named in the last message, so the failure has to be reported after all
      // others.
      EXPECT_NE((*built->getMessages())[built->getMessages()->getCount() - 1].find(logFile), std::string::npos);
    }
    test::expectReactMassBalance(*built);
  }
}

TEST_F(KineticReactorTest, ARefusedFlowsheetFailsTheRunWithoutStartingTheDriver) {
  // The quotation mark inside the property option text is what gets the flowsheet refused. The
  // message is the same 10000592 as for a failed run, so the zero count of dynamic runs is what
  // tells the two apart.
  fixture.addText(reactGroup_, 100294, "IDEAL\" X");
  auto op = kineticReactor();
  auto built = op->buildModel(*reactor_->getLastContentsAtStart(), 1);
  EXPECT_EQ(built->runVariant(89), 0);
  EXPECT_TRUE(hasCode(*built, 10000592));
  EXPECT_EQ(dynamicRuns(), 0);
  const Array<Contents>& states = *built->getContentsStates();
  ASSERT_EQ(states.getCount(), 2);
  EXPECT_DOUBLE_EQ(states[1].getMoles(), states[0].getMoles());
  test::expectReactMassBalance(*built);
}

TEST_F(KineticReactorTest, AFailedGenerationIsNotTriedAgainBeforeTheNextRead) {
  // The generator refuses to start, which ends the generation after its first call. The first
  // batch then goes to the shortcut without asking the driver for anything.
  generator.startup = 0;
  auto op = kineticReactor();
  ASSERT_EQ(op->simulate(1), 0);
  // A failed start is not shut down.
  EXPECT_EQ(generator.calls, std::vector<std::string>{"StartupApp:" + op->getKineticReactorInputs().runId});
  EXPECT_TRUE(hasCode(op->getMessageIDs(), 10000595));
  EXPECT_EQ(dynamicRuns(), 0);
  reactOneKmol();
  ASSERT_EQ(op->simulate(2), 0);
  // The attempt counts as made even though it failed: the count stays at 1 for the second batch,
  // which goes straight to the driver. The total of one dynamic run belongs to that batch.
  EXPECT_EQ(generations(), 1);
  EXPECT_EQ(dynamicRuns(), 1);
}

TEST_F(KineticReactorTest, ACancelDuringTheRunStoresNothing) {
  for (const char* refused : {":  Generating Property Definition File...", ":  Running DR Kinetic Reactor Model..."}) {
    // The refused text must match in full, with the operation's number and name in front. The
    // first pass stops before the generator, the second before the dynamic run, and each uses a
    // new operation so that nothing is carried over.
    status.refuseStatusTextAt = std::string("1.2. React") + refused;
    auto op = kineticReactor();
    // 2 marks the cancel, in contrast to the 0 of completed and of invalid runs. The streams, the
    // list of simulated batches and the sequence text must all be left without a trace of the
    // batch.
    EXPECT_EQ(op->simulate(1), 2) << refused;
    EXPECT_TRUE(op->getStreams().isEmpty()) << refused;
    EXPECT_TRUE(op->getSimulatedBatches().isEmpty()) << refused;
    EXPECT_EQ(fixture.sequenceText().find(" with model "), std::string::npos) << refused;
  }
}

}  // namespace
}  // namespace bw
