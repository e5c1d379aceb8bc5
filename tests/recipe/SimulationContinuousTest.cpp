/*
 * Runs Simulation::simulateContinuousOperations over plants with continuous operations and storage
 * tanks. A test adds plants, tanks, operations and feeds through the fixture, makes the pass, and
 * checks its answer, the tanks' contents and the text of four run files kept in memory. One
 * operation double answers queued codes, to show which operations are called and when the pass
 * ends; the other keeps the timing routines of ContOperation, to show the draws that result. DATA1
 * takes the tank tables before the operations run, DATA2 after them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Simulation.h"
#include "equipment/ContinuousStorage.h"
#include "foundation/RunFiles.h"
#include "recipe/Facility.h"
#include "support/ContinuousUnitsSupport.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"
#include "support/ScriptedContOperation.h"
#include "support/ScriptedOperation.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

using test::FakeStep;
using test::FakeUnitProcedure;
using test::kWaterID;
using test::makeFlow;
using test::writtenText;

// A continuous operation that answers its queued codes and counts its calls.
class ContinuousOperation : public test::ScriptedOperation {
 public:
  ContinuousOperation(long id, const std::string& name, IUnitProcedure* owner)
      : ScriptedOperation(id, name, owner) {
    mode = "Continuous";
    // The last two digits of the ID become the second number of the display name, so 301 is listed
    // as "3.1. Crystallize".
    setDisplayName(name, 3, static_cast<int>(id % 100));
  }
  int simulate(int) override {
    ++calls;
    // An empty queue answers 0, which lets the pass go on; a test queues a code where it wants
    // something else.
    if (results.empty()) return 0;
    const int result = results.front();
    results.pop_front();
    return result;
  }
};

class ContinuousPassTest : public ::testing::Test {
 protected:
  ContinuousPassTest() {
    library.add(test::constantCpLiquidData());
    // The run files are reached through free functions, not through the simulation, so they are
    // opened before a pass and closed again by the destructor.
    for (RunFile file : {RunFile::SEQ, RunFile::DBG, RunFile::DATA1, RunFile::DATA2}) openRunFileInMemory(file);
    auto a = std::make_unique<FakeStep>(21, "Step A");
    auto b = std::make_unique<FakeStep>(22, "Step B");
    stepA = a.get();
    stepB = b.get();
    simulation.addStep(std::move(a), nullptr);
    simulation.addStep(std::move(b), nullptr);
    // Operations added later hang on this unit procedure, so an error in their draws is counted on
    // step A.
    upA = std::make_unique<FakeUnitProcedure>(41, stepA);
  }
  ~ContinuousPassTest() override { closeRunFiles(); }

  Facility* addPlant(long id, const std::string& name) {
    auto plant = std::make_unique<Facility>(id, name);
    Facility* raw = plant.get();
    simulation.addFacility(std::move(plant));
    return raw;
  }
  ContinuousStorage* addTank(Facility& plant) {
    auto tank = std::make_unique<ContinuousStorage>(test::TestEquipmentUnit("Buffer Tank", "Continuous"));
    ContinuousStorage* raw = tank.get();
    plant.addEquipmentUnit(std::move(tank));
    return raw;
  }
  ContinuousOperation* addActive(Facility& plant, long id, const std::string& name) {
    // The plant gets a plain pointer while the vector owns the operation; each sits in a
    // unique_ptr, so a growing vector does not move it.
    operations.push_back(std::make_unique<ContinuousOperation>(id, name, upA.get()));
    plant.addActiveOperation(operations.back().get());
    return operations.back().get();
  }
  // A stream of water into the tank at `rate` kmol/s over [start, end] s, filed in the step.
  void feed(FakeStep& step, ContinuousStorage* tank, double start, double end, double rate) {
    // The step is given the stream's address, so the streams too are allocated one by one and live
    // as long as the fixture.
    streams.push_back(std::make_unique<Stream>(makeFlow({kWaterID, start, end, rate, &source, tank, nullptr, 1})));
    step.streams.add(streams.back().get());
  }
  static std::string text(RunFile file) { return writtenText(getRunFile(file)); }
  static int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  test::ComponentLibrary library{true};
  test::MessageCapture messages;
  test::FakeEquipmentUnit source{1.0, "R-101"};
  Simulation simulation;
  FakeStep* stepA = nullptr;
  FakeStep* stepB = nullptr;
  std::unique_ptr<FakeUnitProcedure> upA;
  std::vector<std::unique_ptr<ContinuousOperation>> operations;
  std::vector<std::unique_ptr<Stream>> streams;
};

TEST_F(ContinuousPassTest, HeaderAndFooterPerPlantWithActiveOperationsAndTheActiveList) {
  Facility* first = addPlant(1, "P1");
  Facility* second = addPlant(2, "P2");
  addPlant(3, "Idle");
  ContinuousOperation* crystallize = addActive(*first, 301, "Crystallize");
  ContinuousOperation* dry = addActive(*first, 302, "Dry");
  ContinuousOperation* decant = addActive(*second, 303, "Decant");
  dry->mode = "BATCH";  // listed, but not continuous: not simulated

  EXPECT_EQ(simulation.simulateContinuousOperations(), 0);
  EXPECT_EQ(crystallize->calls, 1);
  EXPECT_EQ(dry->calls, 0);
  EXPECT_EQ(decant->calls, 1);

  const std::string sequence = text(RunFile::SEQ);
  // Two headers and two footers for three plants: Idle has no active operations and is passed
  // over.
  EXPECT_EQ(occurrences(sequence, "\r\n\r\n\t\tSimulating Continuous Operations\r\n"), 2);
  EXPECT_EQ(occurrences(sequence, "\t\tDone Simulating the Continuous Operations\r\n"), 2);
  // The footer says "Simulating the Continuous", so this rfind matches headers alone. The last
  // header standing before the first footer means that both plants' headers are written before
  // either footer.
  EXPECT_LT(sequence.rfind("Simulating Continuous Operations"), sequence.find("Done Simulating"));

  const std::string diagnostics = text(RunFile::DBG);
  // Dry is in the list although it is not simulated: the list names active operations whatever
  // their mode.
  const std::string list = "Printing Plant P1's Active List\r\n" + std::string(62, '=') + "\r\n" +
                           "3.1. Crystallize         Step A\r\n" + "       3.2. Dry         Step A\r\n";
  EXPECT_NE(diagnostics.find(list), std::string::npos) << diagnostics;
  EXPECT_EQ(diagnostics.find("Printing Plant Idle"), std::string::npos);
  EXPECT_EQ(occurrences(diagnostics, "Simulating Plant P1's Active Operations\r\n" + std::string(60, '=')), 1);
}

TEST_F(ContinuousPassTest, TanksTakeInEveryStepsInflowsAndWriteBothTablesWithoutActiveOperations) {
  Facility* plant = addPlant(1, "P1");
  ContinuousStorage* tank = addTank(*plant);
  feed(*stepA, tank, 0.0, 10.0, 1.0);
  feed(*stepB, tank, 10.0, 20.0, 0.5);
  // Left from an earlier pass: the reset drops it.
  Stream stale = makeFlow({kWaterID, 0.0, 100.0, 9.0, &source, tank, nullptr, 1});
  tank->recordUse(nullptr, nullptr, &stale, nullptr, nullptr, stepA, 1, 1);

  EXPECT_EQ(simulation.simulateContinuousOperations(), 0);
  ASSERT_EQ(tank->getStreamTableCount(), 2);
  ASSERT_NE(tank->getLastContents(), nullptr);
  // Step A gives 1.0 kmol/s for 10 s and step B 0.5 kmol/s for 10 s, so 10 + 5 = 15 kmol; the
  // stale stream would have added 900.
  EXPECT_DOUBLE_EQ(tank->getLastContents()->getMoles(), 15.0);
  // Each line is a time and the kmol held then. No operation draws between the two tables, so they
  // are equal.
  EXPECT_EQ(text(RunFile::DATA1), "0,0\r\n10,10\r\n20,15\r\n");
  EXPECT_EQ(text(RunFile::DATA2), "0,0\r\n10,10\r\n20,15\r\n");
  EXPECT_EQ(text(RunFile::SEQ), "") << "no header without active operations";

  // A second pass starts again from the steps' streams.
  EXPECT_EQ(simulation.simulateContinuousOperations(), 0);
  // Adding to the records of the first pass would make this 4.
  EXPECT_EQ(tank->getStreamTableCount(), 2);
}

TEST_F(ContinuousPassTest, ACancelledOperationEndsThePassAtOnce) {
  Facility* plant = addPlant(1, "P1");
  feed(*stepA, addTank(*plant), 0.0, 10.0, 1.0);
  ContinuousOperation* first = addActive(*plant, 301, "Crystallize");
  ContinuousOperation* second = addActive(*plant, 302, "Decant");
  ContinuousOperation* third = addActive(*plant, 303, "Dry");
  // The code 2 becomes the answer of the pass, and the operation after it is not called. What
  // follows the operations, the DATA2 table and the footer, is then not written, while the DATA1
  // table was written before them.
  second->results = {2};

  EXPECT_EQ(simulation.simulateContinuousOperations(), 2);
  EXPECT_EQ(first->calls, 1);
  EXPECT_EQ(second->calls, 1);
  EXPECT_EQ(third->calls, 0);
  EXPECT_NE(text(RunFile::DATA1), "");
  EXPECT_EQ(text(RunFile::DATA2), "");
  const std::string sequence = text(RunFile::SEQ);
  EXPECT_NE(sequence.find("Simulating Continuous Operations"), std::string::npos);
  EXPECT_EQ(sequence.find("Done Simulating"), std::string::npos);
}

// A continuous operation that runs "CONTINUOUS" against a tank: it counts what the pass asks
// of it and draws at its feed rate (kmol/s).
class ContinuousModeDraw : public test::ScriptedContOperation {
 public:
  using ScriptedContOperation::ScriptedContOperation;
  std::string getOperationMode() const override { return "CONTINUOUS"; }
  // Logs the call and then runs the routine of ContOperation, so start and end time are computed,
  // not scripted.
  void computeEarliestStartTime() override {
    calledInOrder += "E";
    ContOperation::computeEarliestStartTime();
  }
  void discretiseTime() override {
    calledInOrder += "D";
    ContOperation::discretiseTime();
  }
  // Logs the batch and does no work, so the stream a test finds afterwards was not made here.
  int simulate(int batch) override {
    calledInOrder += "S" + std::to_string(batch);
    return 0;
  }
  std::string calledInOrder;
};

TEST_F(ContinuousPassTest, AContinuousOperationStartsWhenItsDrawCanRunToTheEndAndDrawsOnTheTanksGrid) {
  Facility* plant = addPlant(1, "P1");
  ContinuousStorage* tank = addTank(*plant);
  // 0.02 kmol/s over 2000 s brings 40 kmol, and a draw of 0.04 kmol/s needs 1000 s for them. To
  // end with the feed at 2000 s it starts at 1000 s, when the tank holds 20 kmol, and the net loss
  // of 0.02 kmol/s empties the tank at the end.
  feed(*stepA, tank, 0.0, 2000.0, 0.02);
  ContinuousModeDraw draw(301, "Draw", upA.get());
  draw.setUnits(tank, nullptr);
  draw.setFeedRate(0.04);
  plant->addActiveOperation(&draw);

  EXPECT_EQ(simulation.simulateContinuousOperations(), 0);
  EXPECT_EQ(draw.calledInOrder, "EDS1");
  EXPECT_DOUBLE_EQ(draw.getStartTime(), 1000);
  EXPECT_DOUBLE_EQ(draw.getEndTime(), 2000);
  ASSERT_EQ(draw.getGeneratedStreamCount(), 1);
  const Stream* drawn = draw.getGeneratedStream(0);
  EXPECT_EQ(drawn->getStartTime(), 1000);
  EXPECT_EQ(drawn->getEndTime(), 2000);
  EXPECT_DOUBLE_EQ(drawn->getMoleFlowRate(), 0.04);
  EXPECT_EQ(drawn->getOperation(), &draw);
  ASSERT_EQ(tank->getStreamTableCount(), 2);
  // Entry 0 is the feed and entry 1 the draw; -1 marks the outflow, and the entry has batch number
  // 0 although simulate was called with 1.
  const StreamTableEntry* entry = tank->getStreamTableEntry(1);
  EXPECT_EQ(entry->getBatchNumber(), 0);
  EXPECT_EQ(entry->getDirection(), -1);
  ASSERT_NE(tank->getLastContents(), nullptr);
  EXPECT_NEAR(tank->getLastContents()->getMoles(), 0.0, 1e-9) << "drawn empty at 2000 s";
  EXPECT_EQ(text(RunFile::DATA2), "0,0\r\n1000,20\r\n2000,0\r\n");
  const std::string diagnostics = text(RunFile::DBG);
  EXPECT_NE(diagnostics.find("Calculating Earliest Start Time for Continuous Operation 301\r\n\r\n"),
            std::string::npos);
  EXPECT_NE(diagnostics.find("Earliest Start Time: 1000\r\nEnd Time: 2000\r\n"), std::string::npos) << diagnostics;
}

// A second operation that draws over [1500, 2000 s] what the first one already takes whole:
// its draw is cut to what the tank holds (nothing), its own stream follows the tank's record,
// and the cut is an error of its step. The tank never holds less than nothing.
TEST_F(ContinuousPassTest, ADrawTheTankCannotServeIsCutToWhatItHoldsAndCountedOnItsStep) {
  // Fixes its window instead of calling ContOperation::computeEarliestStartTime, which would look
  // for a start from which the draw can run; that is how the demand comes to exceed the contents.
  class LateDraw : public ContinuousModeDraw {
   public:
    using ContinuousModeDraw::ContinuousModeDraw;
    void computeEarliestStartTime() override {
      calledInOrder += "E";
      startTime_ = 1500;
      endTime_ = 2000;
    }
  };
  Facility* plant = addPlant(1, "P1");
  ContinuousStorage* tank = addTank(*plant);
  feed(*stepA, tank, 0.0, 2000.0, 0.02);
  ContinuousModeDraw first(301, "Draw", upA.get());
  LateDraw second(302, "Late draw", upA.get());
  // The cast gives both list elements the same pointer type, without which the type of the braced
  // list could not be deduced.
  for (ContinuousModeDraw* draw : {&first, static_cast<ContinuousModeDraw*>(&second)}) {
    draw->setUnits(tank, nullptr);
    draw->setFeedRate(0.04);
    plant->addActiveOperation(draw);
  }

  // The first draw uses up all 40 kmol by 2000 s, so nothing is left for the second, which wants
  // 0.04 kmol/s for 500 s, the 20 kmol named in the message. The pass still answers 0: a cut draw
  // does not end it.
  EXPECT_EQ(simulation.simulateContinuousOperations(), 0);
  ASSERT_EQ(first.getGeneratedStreamCount(), 1);
  EXPECT_DOUBLE_EQ(first.getGeneratedStream(0)->getMoleFlowRate(), 0.04) << "the first draw keeps its rate";
  ASSERT_EQ(second.getGeneratedStreamCount(), 1);
  EXPECT_NEAR(second.getGeneratedStream(0)->getMoleFlowRate(), 0.0, 1e-12);
  ASSERT_EQ(tank->getStreamTableCount(), 3);
  EXPECT_EQ(tank->getStreamTableEntry(2)->getStream()->getMoleFlowRate(),
            second.getGeneratedStream(0)->getMoleFlowRate());
  for (int k = 0; k < tank->getContentsCount(); ++k) EXPECT_GE(tank->getContentsList(k).getMoles(), 0.0);
  EXPECT_NEAR(tank->getLastContents()->getMoles(), 0.0, 1e-9);
  EXPECT_EQ(stepA->messageCount(StepMessageCounter::Error), 1);
  std::vector<std::string> cuts;
  for (const std::string& m : messages.messages())
    if (m.find("Continuous storage") != std::string::npos) cuts.push_back(m);
  ASSERT_EQ(cuts.size(), 1u) << ::testing::PrintToString(messages.messages());
  EXPECT_NE(cuts[0].find("between 1500 s and 2000 s: they are cut by 20 kmol"), std::string::npos) << cuts[0];
}

TEST_F(ContinuousPassTest, TheContinuousModeRoutinesLeaveAnOperationWithoutATankToDrawFromAlone) {
  Facility* plant = addPlant(1, "P1");
  ContinuousModeDraw draw(301, "Draw", upA.get());
  // This unit is not a continuous storage, so neither timing routine finds holdups to work on: the
  // start time stays at 50 and no stream is made, yet simulate is still called. The diagnostic is
  // expected twice, matching the two timing routines.
  draw.setUnits(&source, nullptr);
  draw.setFeedRate(0.04);
  draw.setStartTime(50);
  plant->addActiveOperation(&draw);

  EXPECT_EQ(simulation.simulateContinuousOperations(), 0);
  EXPECT_EQ(draw.calledInOrder, "EDS1");
  EXPECT_EQ(draw.getStartTime(), 50);
  EXPECT_EQ(draw.getGeneratedStreamCount(), 0);
  EXPECT_EQ(occurrences(text(RunFile::DBG), "no holdups of a continuous storage unit"), 2);
}

// The fixture's steps are there, but without a plant there is nothing to write, not even an empty
// table.
TEST_F(ContinuousPassTest, ARunWithoutPlantsWritesNothing) {
  EXPECT_EQ(simulation.simulateContinuousOperations(), 0);
  for (RunFile file : {RunFile::SEQ, RunFile::DBG, RunFile::DATA1, RunFile::DATA2}) EXPECT_EQ(text(file), "");
}

}  // namespace
}  // namespace bw
