/*
 * Writes the rows of a gas-transfer react operation and its emission-control plant, fills the
 * reactor and runs the operation, all within the constructor, so that a test starts from finished
 * results. The rows go in before the operation is made, and the emission settings before it is
 * simulated. For a further run a test refills the reactor and may add an emission path first.
 */
#include "support/GasTransferReactor.h"

#include <gtest/gtest.h>

#include "database/DatabaseLocator.h"
#include "emissions/control/EmissionControlPath.h"
#include "support/ContentsTestSupport.h"
#include "support/MaterialTestData.h"
#include "support/ReactionDataFixtures.h"

namespace bw::test {

namespace {

const char* const kPathEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (1717, 'Scrubber', 'Batch'), (1718, 'Vent Stack', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (1351, 1717, 1, 'SC-9', 0), (1352, 1718, 1, 'ST-9', 0);
)sql";

// ECPEquipmentSequence has a row for path 9 alone; path 10 has no equipment on the way and leads
// straight to its final destination.
const char* const kPathProjectSql = R"sql(
INSERT INTO EmissionControlPath (EmissionControlPathID, PlantID, EmissionControlPathName,
    FinalDestinationEquipmentID, FinalVaporStreamName) VALUES
  (9, 1, 'Scrubbed', 1352, 'Stack 9'), (10, 1, 'Stacked', 1352, 'Stack 10');
INSERT INTO ECPEquipmentSequence (EmissionControlPathID, EquipmentID, SequenceNumber) VALUES (9, 1351, 1);
INSERT INTO TblECDComponentEfficiency (EquipmentID, ComponentID, ControlEfficiency) VALUES (1351, 11488, 95);
)sql";

constexpr long kGasEvolutionDataSet = 10;

}  // namespace

GasTransferReactor::GasTransferReactor(const std::vector<std::pair<long, double>>& removals, bool vented) {
  fixture.runSql(fixture.databasePath(dblayout::kEquipmentDatabase), kPathEquipmentSql);
  fixture.runSql(fixture.projectPath(), kPathProjectSql);
  const long group = fixture.addGroup(kGasTransferReactOp, 200014);
  fixture.addId(group, 100094, kGasTransferReactor);
  fixture.addId(group, 100057, kGasEvolutionDataSet);
  const long transfer = fixture.addGroup(kGasTransferReactOp, 200009, 300086);
  fixture.addId(transfer, 100069, kGasTransferDestination);
  fixture.addValue(transfer, 100004, 100.0, "Percent");
  const long removal = fixture.addGroup(kGasTransferReactOp, 200003, 300086);
  // The sub-group number ties a component to its percentage: the second pair of the list stores
  // both its id and its percent under sub-group 2. Numbering starts at 1 because of the
  // pre-increment.
  long subGroup = 0;
  for (const auto& [id, percent] : removals) {
    fixture.addId(removal, 100041, id, ++subGroup);
    fixture.addValue(removal, 100047, percent, "", subGroup);
  }
  refillReactor();
  destination = fixture.vessel(kGasTransferDestination);
  op = fixture.make<BatchReact>(kGasTransferReactOp, 32);
  // Compares pointers: the operation must have resolved its transfer group to the very unit object
  // the fixture hands out.
  EXPECT_EQ(op->getGasTransferDestination(), destination);
  if (vented) {
    // This has to precede simulate(), since the emission is estimated while the operation stores
    // its results.
    fixture.simulation.airEmission = 1;
    fixture.simulation.emissionServices = &emissions;
    AirEmissionRecord record;
    record.chosenUnitId = kGasTransferReactor;
    record.airEmissionModelID = 5;
    op->addAirEmission(record);
  }
  EXPECT_EQ(op->simulate(1), 0);
}

// The constructor uses this too, so the first run and a later one start from the same moles;
// `reactor` is null until it has run.
void GasTransferReactor::refillReactor() {
  reactor = fixture.vessel(kGasTransferReactor,
                           makeContents({{LIQUID1, kShortcutA, 10.0}, {LIQUID1, kWaterID, 2.0}, {VAPOR, kNitrogenID, 0.01}}));
}

// The operation takes ownership of the path, which is built with a plain pointer back to it. The
// constructor has already run batch 1, so a path added here can only affect what is computed
// afterwards.
void GasTransferReactor::addReactorPath(long pathID) {
  op->addEmissionPath(std::make_unique<EmissionControlPath>(op.get(), ReactFixture::kStepId, pathID, kGasTransferReactor));
}

}  // namespace bw::test
