#pragma once
// What tests of simulating an operation share: OperationFixture's step 7 and plant, more
// operations in the step, an in-memory sequence file, a results database made from the
// template, and a batch operation whose times and run lists a test can set.
//   Operation 61: labour grade 1 (0.01 per s) with 2 operators from 10 min after the start;
//     other costs "Filter cloth" 10, "Nitrogen" 20, "Disposal" 30 (USD); power 2000 W.
//   Operation 62: labour grade 1 from 60 min after the start, operators not given.
//   Operation 63: a time offset of 10 min.
//   Operation 64: nothing but its row.
// Vessels (class 1, "Batch"): 1101 V-1101 of 1 m3 filled to 1.0; 1102 V-1102 of 1 m3 filled
// to 0.8 with a minimum stirred volume of 0.2 m3; 1103 V-1103 of 0 m3; 1104 V-1104 of 10 m3.
// Column (class 6, "Column - Chromatography"): 1105 COL-1105 of 1 m3 with a fill factor (void fraction) of 0.36.

#include <memory>
#include <string>

#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Utf16TextStream.h"
#include "operations/framework/BatchOperation.h"
#include "platform/dao/Database.h"
#include "support/DbFiles.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"
#include "support/OperationFixture.h"

namespace bw::test {

// A batch operation whose times and run lists the test sets; simulate runs nothing.
class TestBatchOperation : public BatchOperation {
 public:
  using BatchOperation::BatchOperation;
  void setTimes(double start, double end) {
    startTime_ = start;
    endTime_ = end;
  }
  using Operation::addPackagingMaterial;
  // Clock readings taken by the simulate frame: two per completed simulate.
  int clockTickCount() const { return clockTicks_.getCount(); }
};

class SimulateFixture : public OperationFixture {
 public:
  SimulateFixture();
  // Closes the sequence file and releases the results sets, which are open on this
  // fixture's results database.
  ~SimulateFixture();

  // Operation `id` of the step, named "1.2. Charge", with its type (77 for 64, else 4) and
  // its common data read.
  TestBatchOperation makeOperation(long id);
  // The batch vessel of the equipment database, reset for the run (its initial contents at
  // time 0) and owned by the facility.
  BatchEquipmentUnit* addVessel(long id);
  // What the sequence file took, decoded.
  std::string sequenceText() const;
  // One value of the results database ("NULL" for null, "" for no row).
  std::string resultText(const std::string& sql) const { return queryText(resultsPath, sql); }
  long resultLong(const std::string& sql) const { return queryLong(resultsPath, sql); }

  ComponentLibrary components{true};
  // Results in s, J and USD unless a test installs units of its own.
  ScopedDisplayUnits displayUnits{{{"Time", "s"}, {"Energy", "J"}, {"Currency", "USD"}}};
  TempDir resultsDir;
  std::string resultsPath;
  dao::Database results;
  std::unique_ptr<ScopedResultsDatabase> holder;
  Utf16TextStream* sequence = nullptr;
};

}  // namespace bw::test
