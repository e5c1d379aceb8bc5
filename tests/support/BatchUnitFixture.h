#pragma once
// The equipment project of EquipmentFixture plus what the batch units' tests need:
//   701 V-701 and 702 V-702: receivers (class 9) of 3 m3, fill factor 0.75, "SS316";
//       V-702 also has a minimum stirred volume of 0.5 m3; 703 V-703 (3 m3) is lined with
//       "Glass", 3 mm.
//   801 COL-801: packed column, class 134 "Column - Chromatography": "Capacity" 2.5 m3 and
//       fill factor 0.8, so its capacity is 2 m3.
//   851 FD-851 (class 51), 852 MD-852 (class 135), 853 AG-853 (class 2): for the
//       operations' own largest volumes; 854 INV-854 "Inventory Location - Vapor".
//   Catalog items of class 9: 2001 (5000 liter), 2002 (2 m3), 2003 (2 m3), all "SS316";
//   2004 (10 m3, fill 0.8) lined with "Glass", 4 mm; 2005 "SS316" without a capacity.
// Components: the standard in-memory ones plus the constant-density liquid (8 kmol/m3),
// so n kmol of it fill n/8 m3. The run's shared sets are destroyed before and after.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "equipment/BatchEquipmentUnit.h"
#include "support/EquipmentFixture.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"

namespace bw::test {

class BatchUnitFixture : public EquipmentFixture {
 public:
  explicit BatchUnitFixture(const std::string& projectSql = "");
  // Destroys the run's shared sets, as the run's clean-up does, so that the next fixture's
  // project is read afresh.
  ~BatchUnitFixture();
  static void destroyRunSets();

  // The unit read from the equipment database; null when there is none.
  static std::unique_ptr<BatchEquipmentUnit> readUnit(long id, int addAssociated = 0);

  // Contents of the constant-density liquid holding `m3` of liquid, at time t (s).
  static Contents liquid(double m3, double t);
  // Contents of air only (no liquid), at time t.
  static Contents air(double t);

  ComponentLibrary components{true};
};

// A test of batch units: the fixture's project, step 5 with unit procedure 11, and a run
// whose first step is that step.
class BatchUnitTest : public ::testing::Test {
 protected:
  explicit BatchUnitTest(const std::string& projectSql = "");
  // The unit read and reset for the run.
  std::unique_ptr<BatchEquipmentUnit> resetUnit(long id);

  BatchUnitFixture fixture;
  FakeStep step{5};
  FakeUnitProcedure up{11, &step, "Reaction"};
  FakeSimulation simulation;
};

// Records one use of the unit by the operation: start at t0 with what the unit holds (or
// `atStart`), end at t1 holding `atEnd` (nothing given: the start's contents at t1).
void addUse(BatchEquipmentUnit& unit, IOperation* op, int batch, double t0, double t1, const Contents* atEnd = nullptr);

}  // namespace bw::test
