/*
 * Runs the component forwarders against a recording driver, against none and against a plain
 * CZendrixApp, and checks the run-file suffix of an operation. A scoped object puts each driver in
 * place before the calls, since the forwarders take no driver argument. Their answers, the filled
 * arrays and the recorded calls are then compared.
 */
#include "external/dynamic/ZendrixComponents.h"

#include <gtest/gtest.h>

#include "support/NeighbourFakes.h"
#include "support/RecordingZendrixApp.h"

namespace bw {
namespace {

TEST(ZendrixComponentsTest, ForwardersReachTheDriverAndKeepItsOrder) {
  test::RecordingZendrixApp app;
  // The prefix makes the driver's name differ from the one passed in, so "C-Water" can only have
  // come back from the driver.
  app.namePrefix = "C-";
  test::ScopedZendrixApp scoped(&app);
  std::string water = "Water";
  std::string ethanol = "Ethanol";
  clearZendrixComponents();
  EXPECT_EQ(addZendrixComponent(7, water), "C-Water");
  EXPECT_EQ(addZendrixComponent(3, ethanol), "C-Ethanol");
  EXPECT_EQ(getZendrixComponent(3), "C-Ethanol");

  Array<long> ids;
  ids.add(99);  // filled afresh
  Array<std::string> names;
  getZendrixComponentIDs(ids);
  getZendrixComponentNames(names);
  ASSERT_EQ(ids.getCount(), 2);
  ASSERT_EQ(names.getCount(), 2);
  // 7 before 3 is the order of adding; a sorted list would begin with 3.
  EXPECT_EQ(ids[0], 7);
  EXPECT_EQ(ids[1], 3);
  EXPECT_EQ(names[0], "C-Water");
  EXPECT_EQ(names[1], "C-Ethanol");
  EXPECT_EQ(app.calls.front(), "ClearComponents");
  EXPECT_EQ(app.calls[1], "AddComponent:7:Water");
}

TEST(ZendrixComponentsTest, WithoutADriverOrWithTheStandInTheRegistryIsEmpty) {
  CZendrixApp standIn;
  for (CZendrixApp* driver : {static_cast<CZendrixApp*>(nullptr), &standIn}) {
    test::ScopedZendrixApp scoped(driver);
    std::string name = "Water";
    clearZendrixComponents();
    EXPECT_EQ(addZendrixComponent(7, name), "");
    EXPECT_EQ(getZendrixComponent(7), "");
    Array<long> ids;
    ids.add(1);
    Array<std::string> names;
    names.add("stale");
    getZendrixComponentIDs(ids);
    getZendrixComponentNames(names);
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_TRUE(names.isEmpty());
  }
}

TEST(ZendrixComponentsTest, RunFileSuffixJoinsStepUnitProcedureAndOperation) {
  test::FakeStep step(12);
  test::FakeUnitProcedure unitProcedure(3, &step);
  test::FakeOperation operation(45, "3.2. React", &unitProcedure);
  EXPECT_EQ(makeRunFileSuffix(&operation), "_12-3-45");
  // Without a unit procedure both outer ids read -999999999, whose minus sign follows the joining
  // dash.
  test::FakeOperation orphan(5);
  EXPECT_EQ(makeRunFileSuffix(&orphan), "_-999999999--999999999-5");
}

}  // namespace
}  // namespace bw
