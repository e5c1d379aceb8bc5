/*
 * Checks how a step shifts the operations of one batch in time to shorten the time its units are
 * held. The tests lay operations on units, call scheduleJustInTime or moveOperationsEarlier, then
 * read back operation times, unit uses and the longest occupancy. A later move ends at the next
 * use of a shared unit, and a move in either direction is taken back if it lengthens the longest
 * occupancy. The sequence trace, kept in memory while debugTrace is on, shows what final times
 * hide, such as undone moves and units put back on the active list.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "database/EquipmentDatabaseSets.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContEquipmentUnit.h"
#include "foundation/RunFiles.h"
#include "foundation/Utf16TextStream.h"
#include "operations/framework/DebugTrace.h"
#include "recipe/Step.h"
#include "support/BatchUnitFixture.h"
#include "support/StepOutputFixture.h"

namespace bw {
namespace {

using test::ScriptedOperation;
using test::StepOutputFixture;

constexpr double kHour = 3600.0;

class JustInTimeTest : public ::testing::Test {
 protected:
  explicit JustInTimeTest(const std::string& stepSql = "") : fixture(stepSql) {
    fixture.buildStep();
    // The run file must be open and debugTrace set before a test schedules anything, because
    // trace() reads what the scheduler wrote there.
    seq = openRunFileInMemory(RunFile::SEQ);
    debugTrace = 1;
  }
  ~JustInTimeTest() override {
    // debugTrace is a global that outlives the fixture; left at 1 it would keep tracing on for
    // later tests in the same program.
    debugTrace = 0;
    closeRunFile(RunFile::SEQ);
  }

  Step& step() { return *fixture.step; }
  // The operation occupies each unit from t0 to t1 (s) in batch 1.
  void occupy(ScriptedOperation& operation, std::initializer_list<EquipmentUnit*> units, double t0, double t1) {
    // The unit's record of the use and the operation's own times are set separately, so both get
    // the same interval here and start out in agreement.
    for (EquipmentUnit* unit : units) fixture.use(unit, &operation, t0, t1);
    operation.setTimes(t0, t1);
  }
  // The first two bytes are the UTF-16 byte order mark, not text, so they are dropped before the
  // conversion.
  std::string trace() const { return utf16leToUtf8(seq->memoryBytes().substr(2)); }
  // Builds both trace lines as one string, so a match ties the unit's tag to the operation that
  // brought it back.
  static std::string readded(const ScriptedOperation& operation, const std::string& tag) {
    return "Adding Equipment from Operation " + operation.getName() + " to Active List\r\n\t" + tag + "\r\n";
  }

  StepOutputFixture fixture;
  Utf16TextStream* seq = nullptr;
};

TEST_F(JustInTimeTest, AnOperationThatFinishedEarlyEndsWhenItsVesselIsNextUsed) {
  ScriptedOperation& a = *fixture.charge;
  ScriptedOperation& b = *fixture.heat;
  EquipmentUnit* r201 = fixture.take(a, 201);  // visited first: the step's first unit
  EquipmentUnit* r101 = fixture.take(a, 101);
  fixture.take(b, 101);
  occupy(a, {r201, r101}, 0, 1 * kHour);
  occupy(b, {r101}, 3 * kHour, 4 * kHour);
  const double longest = step().getLongestOccupancyTime(1);

  // R-101 stands idle from 1 h to 3 h between A and B, so A moves by those 2 h, from 0-1 h to 2-3
  // h.
  step().scheduleJustInTime(1, "", false);

  EXPECT_DOUBLE_EQ(a.getStartTime(), 2 * kHour);
  EXPECT_DOUBLE_EQ(a.getEndTime(), 3 * kHour);
  EXPECT_DOUBLE_EQ(b.getStartTime(), 3 * kHour) << "the next use stays";
  auto* free = dynamic_cast<BatchEquipmentUnit*>(r201);
  EXPECT_DOUBLE_EQ(free->getLastContentsTableEntry()->getEndTime(), 3 * kHour) << "its other unit moves with it";
  const std::string text = trace();
  EXPECT_NE(text.find("\t\tMoving Operation: " + a.getName() + " from 3600 to 10800\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(readded(a, "R-201")), std::string::npos) << "the unit already visited comes back\n" << text;
  EXPECT_EQ(text.find(readded(a, "R-101")), std::string::npos) << "the unit being visited is still listed";
  // R-101 was held from 0 to 4 h, that is 4 h; with A starting at 2 h it is held for 2 h.
  EXPECT_LE(step().getLongestOccupancyTime(1), longest);
}

struct LimitCase {
  const char* name;
  double gap;  // s between the end of A's use and the start of B's
  bool moves;
  // Names the case in test listings.
  friend void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }
};

class JustInTimeLimitTest : public JustInTimeTest, public ::testing::WithParamInterface<LimitCase> {};

// A ends at 0, so the gap is the limit to the last bit.
TEST_P(JustInTimeLimitTest, MovesOfAtMostOneNanosecondAreNotMade) {
  const LimitCase& c = GetParam();
  ScriptedOperation& a = *fixture.charge;
  ScriptedOperation& b = *fixture.heat;
  EquipmentUnit* r101 = fixture.take(a, 101);
  fixture.take(b, 101);
  // A starts at a negative time so that it can end at exactly 0. The gap is then B's start itself,
  // with no rounding from a subtraction of large times.
  occupy(a, {r101}, -kHour, 0);
  occupy(b, {r101}, c.gap, kHour);
  step().scheduleJustInTime(1, "", false);
  // EXPECT_DOUBLE_EQ allows a few units in the last place, not a fixed distance, so an end at 1e-9
  // would not pass for 0.
  EXPECT_DOUBLE_EQ(a.getEndTime(), c.moves ? c.gap : 0.0) << c.name;
}

// GoogleTest accepts only letters, digits and underscores in these names, so the index is used; a
// case name such as "1e-9 s" would be rejected.
INSTANTIATE_TEST_SUITE_P(Gaps, JustInTimeLimitTest,
                         ::testing::Values(LimitCase{"1e-9 s", 1e-9, false}, LimitCase{"1.0000001e-9 s", 1.0000001e-9, true},
                                           LimitCase{"none", 0.0, false}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(JustInTimeTest, AMoveThatLengthensTheLongestOccupancyIsUndone) {
  ScriptedOperation& filter = *fixture.filter;
  ScriptedOperation& a = *fixture.charge;
  ScriptedOperation& b = *fixture.heat;
  // R-201: the filter right before A; R-101: A, then B 2 h later and short.
  EquipmentUnit* r201 = fixture.take(filter, 201);
  fixture.take(a, 201);
  EquipmentUnit* r101 = fixture.take(a, 101);
  fixture.take(b, 101);
  occupy(filter, {r201}, 0, 0.5 * kHour);
  occupy(a, {r201, r101}, 0.5 * kHour, 1 * kHour);
  occupy(b, {r101}, 3 * kHour, 3.1 * kHour);
  const double longest = step().getLongestOccupancyTime(1);
  // R-101 is the longest held unit, from A's start at 0.5 h to B's end at 3.1 h. Moving A to end
  // at 3 h would shorten that but stretch R-201 from 1 h to 3 h, past the 2.6 h limit.
  ASSERT_DOUBLE_EQ(longest, 2.6 * kHour);

  step().scheduleJustInTime(1, "", false);

  EXPECT_DOUBLE_EQ(a.getEndTime(), 1 * kHour) << "ending at 3 h, R-201 would be held 3 h";
  EXPECT_DOUBLE_EQ(step().getLongestOccupancyTime(1), longest);
  const std::string text = trace();
  // The final times alone could not tell an undone move from one never tried. The trace has the
  // move but no unit put back on the active list, so the units return only for a move that is
  // kept.
  EXPECT_NE(text.find("\t\tMoving Operation: " + a.getName()), std::string::npos) << text;
  EXPECT_EQ(text.find("Adding Equipment from Operation"), std::string::npos) << text;
}

TEST_F(JustInTimeTest, AnOperationWithIdleTimeBeforeItStartsThatMuchEarlier) {
  // B waits 600 s in R-201 after C and longer in R-101 after A.
  ScriptedOperation& a = *fixture.charge;
  ScriptedOperation& b = *fixture.heat;
  ScriptedOperation& c = *fixture.transfer;
  EquipmentUnit* r201 = fixture.take(c, 201);
  fixture.take(b, 201);
  EquipmentUnit* r101 = fixture.take(a, 101);
  fixture.take(b, 101);
  occupy(c, {r201}, 0, 1 * kHour);
  occupy(a, {r101}, 0, 0.5 * kHour);
  occupy(b, {r201, r101}, 1 * kHour + 600, 2 * kHour);
  Array<Operation*> earlier;
  earlier.add(&b);
  step().moveOperationsEarlier(earlier, 1, "");
  // B could start 600 s earlier in R-201 and 2400 s earlier in R-101; it must respect both, so the
  // smaller wait decides and the duration stays the same.
  EXPECT_DOUBLE_EQ(b.getStartTime(), 1 * kHour);
  EXPECT_DOUBLE_EQ(b.getEndTime(), 2 * kHour - 600);
}

TEST_F(JustInTimeTest, AnEarlierMoveThatLengthensTheBatchGoesBack) {
  // P follows Q in R-101 after an hour; in GB-150 it opens the batch, so an earlier start
  // would hold GB-150 longer than any unit is held now.
  ScriptedOperation& q = *fixture.transfer;
  ScriptedOperation& p = *fixture.heat;
  ScriptedOperation& r = *fixture.dry;
  EquipmentUnit* r101 = fixture.take(q, 101);
  fixture.take(p, 101);
  EquipmentUnit* gb = fixture.take(p, StepOutputFixture::kGenericUnit);
  fixture.take(r, StepOutputFixture::kGenericUnit);
  occupy(q, {r101}, 0, 1 * kHour);
  occupy(p, {r101, gb}, 2 * kHour, 3 * kHour);
  occupy(r, {gb}, 3 * kHour, 6 * kHour);
  const double longest = step().getLongestOccupancyTime(1);
  // GB-150 is held from 2 h to 6 h and R-101 only from 0 to 3 h, so the limit is 4 h.
  ASSERT_DOUBLE_EQ(longest, 4 * kHour);
  Array<Operation*> earlier;
  earlier.add(&p);
  step().moveOperationsEarlier(earlier, 1, "");
  // Starting right after Q, at 1 h, P would hold GB-150 from 1 h to 6 h. Those 5 h exceed the 4 h,
  // so P is back at 2 h.
  EXPECT_DOUBLE_EQ(p.getStartTime(), 2 * kHour);
  EXPECT_DOUBLE_EQ(step().getLongestOccupancyTime(1), longest);
}

TEST_F(JustInTimeTest, ThePlansFirstPassLooksAtNoContinuousUnit) {
  // Three operations through CF-140: the middle one has an hour to spare before the last.
  ScriptedOperation& x = *fixture.charge;
  ScriptedOperation& y = *fixture.heat;
  ScriptedOperation& z = *fixture.transfer;
  EquipmentUnit* filter = nullptr;
  for (ScriptedOperation* operation : {&x, &y, &z})
    filter = fixture.take(*operation, StepOutputFixture::kContinuousFilter, 1, "Continuous");
  ASSERT_NE(filter, nullptr);
  fixture.flow(filter, &x, 0, 1 * kHour);
  fixture.flow(filter, &y, 1 * kHour, 2 * kHour);
  fixture.flow(filter, &z, 3 * kHour, 4 * kHour);
  x.setTimes(0, 1 * kHour);
  y.setTimes(1 * kHour, 2 * kHour);
  z.setTimes(3 * kHour, 4 * kHour);

  // The calls must stay in this order: the first, with true, leaves y at 1-2 h, so the second
  // starts from the same plan and shows that only the flag made the difference. With false, y
  // moves up to z's start at 3 h.
  step().scheduleJustInTime(1, "", true);
  EXPECT_DOUBLE_EQ(y.getEndTime(), 2 * kHour);
  step().scheduleJustInTime(1, "", false);
  EXPECT_DOUBLE_EQ(y.getEndTime(), 3 * kHour);
  // The unit's own flow record has to move along with the operation's times.
  EXPECT_DOUBLE_EQ(dynamic_cast<ContEquipmentUnit*>(filter)->getLastEndTimeOfOperation(&y, 1), 3 * kHour);
}

// Charge (101) in a parallel block of the text recipe.
class ParallelJustInTimeTest : public JustInTimeTest {
 protected:
  // Replaces the recipe rows so that 101 and 102 each stand in a series between the parallel start
  // and end, while 103 follows the block. The base constructor reads these rows while building the
  // step, so the blocks can only be set up after it.
  ParallelJustInTimeTest()
      : JustInTimeTest(R"sql(
DELETE FROM TextRecipeRow;
INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, Label) VALUES
  (7, 1, 11, 'Unit Procedure', 'UP1'), (7, 2, 500, 'Start Parallel', ''), (7, 3, 0, 'Series', ''),
  (7, 4, 101, 'Operation', 'Charge'), (7, 5, 0, 'Series', ''), (7, 6, 102, 'Operation', 'Heat'),
  (7, 7, 0, 'End Parallel', ''), (7, 8, 103, 'Operation', 'Transfer');
)sql") {
    step().setUpParallelBlocks();
  }
};

TEST_F(ParallelJustInTimeTest, LiteralSfcKeepsAnOperationOfAParallelBlockInPlace) {
  ScriptedOperation& a = *fixture.charge;
  ScriptedOperation& t = *fixture.transfer;
  EquipmentUnit* r101 = fixture.take(a, 101);
  fixture.take(t, 101);
  occupy(a, {r101}, 0, 1 * kHour);
  occupy(t, {r101}, 3 * kHour, 4 * kHour);
  // Without this check the test could not tell a block that was never set up from an option that
  // was ignored.
  ASSERT_TRUE(step().isOperationInParallelBlock(101));
  step().scheduleJustInTime(1, "LITERAL SFC", false);
  EXPECT_DOUBLE_EQ(a.getEndTime(), 1 * kHour);
  // The same 2 h gap before Transfer is still there, so A now moves from 0-1 h to 2-3 h.
  step().scheduleJustInTime(1, "", false);
  EXPECT_DOUBLE_EQ(a.getEndTime(), 3 * kHour) << "without the option it moves";
}

// One operation's use of its vessels (h), in the step's order.
struct Use {
  double start;
  double end;
  std::vector<long> units;
};

// Operation 0 of these (all of batch 1 in R-101, R-201, R-202 and GB-150) moves seven times;
// its fourth to sixth moves find GB-150 visited and put it back; the seventh leaves it off.
TEST(JustInTimeReturnsTest, AUnitBroughtBackAFourthTimeByTheSameOperationStaysOff) {
  StepOutputFixture fixture;
  // The uses below write the generic unit as 150, so the constant must equal 150 for byId to find
  // that vessel.
  const std::vector<long> vessels = {101, 201, 202, StepOutputFixture::kGenericUnit};
  const std::vector<Use> uses = {
      {0, 2, {201, 150, 101}}, {3, 5, {101, 202}},  {8, 9, {202, 201}},   {10, 11, {202}},    {10, 12, {150, 101}},
      {14, 16, {150, 201}},    {16, 17, {101, 201}}, {22, 23, {202, 101}}, {31, 33, {202, 150}}, {33, 35, {150, 201}},
      {34, 37, {202}},         {35, 37, {101}},      {38, 41, {201}}};
  // Declared before the step, so both are destroyed after it; the step holds plain pointers to
  // them and to units that the plant owns.
  Simulation simulation;
  Facility plant(1, "Main Plant");
  std::unique_ptr<Step> step = StepOutputFixture::readStep();
  step->setFacility(&plant);
  step->setSimulation(&simulation);
  UnitProcedure* up = test::addUnitProcedure(*step, 11, "UP1");
  std::map<long, BatchEquipmentUnit*> byId;
  for (long id : vessels) {
    CActualEquipmentUnitSet row;
    row.OpenSet(id);
    auto unit = std::make_unique<BatchEquipmentUnit>(&row, 0);
    row.CloseSet();
    // The plain pointers in byId and in the step stay valid when the unit is moved into the plant,
    // since only ownership changes hands and the object stays where it is.
    byId[id] = unit.get();
    step->addEquipmentUnit(unit.get());
    unit->resetForRun(&simulation);
    unit->setSelectionPriority(1);
    plant.addEquipmentUnit(std::move(unit));
  }
  std::vector<ScriptedOperation*> operations;
  for (std::size_t i = 0; i < uses.size(); ++i) {
    ScriptedOperation* operation = test::addScriptedOperation(*step, *up, 100 + static_cast<long>(i), "O" + std::to_string(i));
    for (long id : uses[i].units) operation->getEquipmentUnits(id, "Batch");
    operation->setTimes(uses[i].start * kHour, uses[i].end * kHour);
    // Uses are entered operation by operation, in the table's order, with the same hours turned
    // into seconds as the operation's own times.
    for (long id : uses[i].units) test::addUse(*byId[id], operation, 1, uses[i].start * kHour, uses[i].end * kHour);
    operations.push_back(operation);
  }
  Utf16TextStream* seq = openRunFileInMemory(RunFile::SEQ);
  debugTrace = 1;
  step->scheduleJustInTime(1, "", false);
  debugTrace = 0;
  // The text is copied out before the run file is closed, as the stream belongs to the run file.
  const std::string text = utf16leToUtf8(seq->memoryBytes().substr(2));
  closeRunFile(RunFile::SEQ);

  const std::string name = operations[0]->getName();
  // Counts matches by searching on from one character past the last hit, which ends the loop when
  // nothing more is found.
  auto count = [&text](const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  const std::string addedBy = "Adding Equipment from Operation " + name + " to Active List\r\n\t";
  // The trailing "from" closes the name, so an operation whose name merely begins the same way is
  // not counted.
  EXPECT_EQ(count("Moving Operation: " + name + " from"), 7) << text;
  // Moves four, five and six each bring GB-150 back, which makes three; the seventh would be the
  // fourth return and is refused.
  EXPECT_EQ(count(addedBy + "GB-150\r\n"), 3) << text;
  // Its last move brings back R-201 alone, though GB-150 is off the list too.
  const auto lastMove = text.rfind("Moving Operation: " + name + " from");
  // The search starts at the last move and the expected text is one unbroken run, so a second unit
  // added between R-201 and the list, or a longer list, would break the match.
  EXPECT_NE(text.find(addedBy + "R-201\r\n\r\nThe Active List contains: \r\n\tR-201\r\n\r\n", lastMove),
            std::string::npos)
      << text.substr(lastMove);
}

}  // namespace
}  // namespace bw
