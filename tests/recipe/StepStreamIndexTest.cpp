#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/EquipmentUnitList.h"
#include "foundation/Stream.h"
#include "recipe/Step.h"
#include "support/NeighbourFakes.h"
#include "support/StepFixture.h"

namespace bw {
namespace {

using test::FakeEquipmentUnit;

// What the step answers from its index against the plain walk of its streams.
Stream* walked(const Step& step, const IEquipmentUnit* from, const IEquipmentUnit* to, double start, double end) {
  return step.IStep::findStreamWithUnitsAndTimes(from, to, start, end);
}

Stream transfer(EquipmentUnitList from, EquipmentUnitList to, double start, double end) {
  Stream s;
  s.setFromUnits(from);
  s.setToUnits(to);
  s.setStartTime(start);
  s.setEndTime(end);
  return s;
}

class StepStreamIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    step = test::StepFixture::readStep();
    ASSERT_TRUE(step);
  }
  Stream* add(EquipmentUnitList from, EquipmentUnitList to, double start, double end) {
    return step->addStream(std::make_unique<Stream>(transfer(from, to, start, end)));
  }
  Stream* find(const IEquipmentUnit* from, const IEquipmentUnit* to, double start, double end) const {
    return step->findStreamWithUnitsAndTimes(from, to, start, end);
  }

  test::StepFixture fixture;
  std::unique_ptr<Step> step;
  FakeEquipmentUnit a{1.0, "A"}, b{1.0, "B"}, c{1.0, "C"};
};

TEST_F(StepStreamIndexTest, FindsTheFirstTransferAtItsCurrentTimes) {
  const EquipmentUnitList listA(&a), listB(&b), listC(&c);
  add(listA, listC, 0, 60);
  Stream* first = add(listA, listB, 0, 60);
  add(listA, listB, 0, 60);  // the same transfer again: the first one stands for it
  Stream* later = add(listA, listB, 60, 120);
  EXPECT_EQ(find(&a, &b, 0, 60), first);
  EXPECT_EQ(find(&a, &b, -0.0, 60), first);  // the same time
  EXPECT_EQ(find(&b, &a, 0, 60), nullptr);
  EXPECT_EQ(find(&a, &b, 0, 120), nullptr);

  // Moved through its pointer, as a shift does: found at the new times only.
  later->setStartTime(600);
  later->setEndTime(660);
  EXPECT_EQ(find(&a, &b, 60, 120), nullptr);
  EXPECT_EQ(find(&a, &b, 600, 660), later);
  // More changes between two lookups than the index takes reports of: the last one counts.
  for (std::size_t k = 0; k < StreamTimesWatch::kLimit; ++k) later->setEndTime(700.0 + static_cast<double>(k));
  later->setEndTime(660);
  Stream* toC = step->getStream(0);
  toC->setEndTime(90);
  EXPECT_EQ(find(&a, &c, 0, 90), toC);
  EXPECT_EQ(find(&a, &b, 600, 660), later);
  // Overwritten, as storing a batch again does.
  step->setStream(3, transfer(listA, listB, 0, 60));
  EXPECT_EQ(find(&a, &b, 600, 660), nullptr);
  EXPECT_EQ(find(&a, &b, 0, 60), first);
  first->initInterval(5, 6);  // also empties its units
  EXPECT_EQ(find(&a, &b, 0, 60), step->getStream(2));

  // A time that is no number matches nothing, as in the walk.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  add(listA, listB, nan, 60);
  EXPECT_EQ(find(&a, &b, nan, 60), nullptr);

  // A pool's stream runs from the member chosen last.
  FakeEquipmentUnit r1{1.0, "R-1"}, r2{1.0, "R-2"};
  r1.requestedId = r2.requestedId = 110;
  EquipmentUnitList pool(&r1);
  pool.add(&r2);
  Stream* fromPool = add(pool, listB, 900, 960);
  EXPECT_EQ(find(&r1, &b, 900, 960), fromPool);
  r2.selectionPriority = 3;
  EXPECT_EQ(find(&r1, &b, 900, 960), nullptr);
  EXPECT_EQ(find(&r2, &b, 900, 960), fromPool);

  // A fresh start of the run's results: what was filed is gone, and each stream filed
  // since, in the old ones' places and beyond, is found.
  const int before = step->getStreamCount();
  step->clearRunResults();
  std::vector<Stream*> again;
  for (int k = 0; k <= before; ++k) again.push_back(add(listA, listB, 1000.0 + k, 2000));
  for (int k = 0; k <= before; ++k) EXPECT_EQ(find(&a, &b, 1000.0 + k, 2000), again[static_cast<size_t>(k)]) << k;
  EXPECT_EQ(find(&r2, &b, 900, 960), nullptr);
}

// Streams among a few units and times, changed every way a run changes them; after each
// change every question gets the walk's answer.
TEST_F(StepStreamIndexTest, AnswersAsTheWalkThroughChangesOfTheStreams) {
  FakeEquipmentUnit r1{1.0, "R-1"}, r2{1.0, "R-2"};
  r1.requestedId = r2.requestedId = 110;
  EquipmentUnitList pool(&r1);
  pool.add(&r2);
  const std::vector<EquipmentUnitList> lists = {EquipmentUnitList(&a), EquipmentUnitList(&b), EquipmentUnitList(&c),
                                                pool, EquipmentUnitList()};
  const std::vector<const IEquipmentUnit*> units = {&a, &b, &c, &r1, &r2, nullptr};
  const std::vector<double> times = {0.0, -0.0, 60.0, 120.0, std::numeric_limits<double>::quiet_NaN()};
  std::mt19937 random(7);
  const auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const auto anyTime = [&] { return times[pick(times.size())]; };
  const auto anyList = [&] { return lists[pick(lists.size())]; };

  // A copy shares the streams it was made with; the original's index watches them.
  std::unique_ptr<Step> copy;
  int differences = 0;
  for (int round = 0; round < 3000; ++round) {
    if (round == 1500) copy = std::make_unique<Step>(*step);
    const int count = step->getStreamCount();
    switch (pick(count == 0 ? 1 : 7)) {
      case 0:
      case 1:
        add(anyList(), anyList(), anyTime(), anyTime());
        break;
      case 2:
        step->getStream(static_cast<int>(pick(count)))->setStartTime(anyTime());
        break;
      case 3:
        step->getStream(static_cast<int>(pick(count)))->setEndTime(anyTime());
        break;
      case 4:
        step->setStream(static_cast<int>(pick(count)), transfer(anyList(), anyList(), anyTime(), anyTime()));
        break;
      case 5:
        std::swap(r1.selectionPriority, r2.selectionPriority);
        r1.selectionPriority += 1;
        break;
      default:
        // Not once the copy shares the streams, so that it keeps some.
        if (!copy && pick(40) == 0) step->clearRunResults();
        break;
    }
    for (int question = 0; question < 4; ++question) {
      const IEquipmentUnit* from = units[pick(units.size())];
      const IEquipmentUnit* to = units[pick(units.size())];
      const double start = anyTime();
      const double end = anyTime();
      if (find(from, to, start, end) != walked(*step, from, to, start, end)) ++differences;
      if (copy && copy->findStreamWithUnitsAndTimes(from, to, start, end) != walked(*copy, from, to, start, end))
        ++differences;
    }
  }
  EXPECT_EQ(differences, 0);
  EXPECT_GT(step->getStreamCount(), 10);  // the list grew between the fresh starts
}

}  // namespace
}  // namespace bw
