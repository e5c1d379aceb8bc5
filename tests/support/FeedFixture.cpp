/*
 * Sets up a step whose charges refer to each other, to a vessel and to a stream, for tests that
 * resolve relative amounts. The constructor registers the components and inserts the rows before
 * it looks up any unit, because the lookups read what the scripts wrote. It then gives the
 * reference vessel a history and adds the wash stream to the step. The step keeps pointers to the
 * fixture's own operations and stream, so these must live as long as the step is used.
 */
#include "support/FeedFixture.h"

#include "database/FieldValueSet.h"
#include "support/BatchUnitFixture.h"
#include "support/ContentsTestSupport.h"

namespace bw::test {

namespace {

// The type ids agree with the component data: 20002 is of type 2 here and in oilInWaterData().
const char* const kMaterialsSql = R"sql(
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID) VALUES
  (11701, 'Test Oil', 1), (20002, 'Oil in Water', 2);
)sql";

const char* const kFeedEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (9, 'Vessel - Receiver', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (711, 9, 1, 'V-711', 0), (712, 9, 1, 'V-712', 0);
)sql";

// Groups 70 and 71 refer to each other by label, which makes a cycle, and 71 writes 'a' for the
// label 'A'. Group 76 likewise writes 'wash' for the stream labelled "Wash", so these references
// match only when case is ignored. Group 77 names 'Solvent S', the label of group 90 in operation
// 53, which the transition row links to operation 50. The last rows give a time of 10 min to every
// group but 74, which has a flow rate instead.
const char* const kFeedStepSql = R"sql(
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel) VALUES
  (52, 1, 4, 41, 'Reader'), (53, 1, 4, 41, 'Solvent');
INSERT INTO OperationTransition (OperationTransitionID, UnitProcedureID, FromOperationID, ToOperationID, TransitionType)
  VALUES ('t1', 1, 50, 53, 'Sequence');
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (70, 52, 200004, 300001, 1), (71, 52, 200004, 300002, 2), (72, 52, 200004, 300003, 3),
  (73, 52, 200004, 300004, 4), (74, 52, 200004, 300005, 5), (75, 52, 200004, 300006, 6),
  (76, 52, 200004, 300007, 7), (77, 52, 200004, 300008, 8), (90, 53, 200004, 300001, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (70, 1, 100041, NULL, 11701, NULL, NULL), (70, 1, 100004, 2, NULL, 'kmole', NULL),
  (70, 1, 100033, NULL, NULL, NULL, 'A'), (70, 1, 100166, NULL, NULL, NULL, 'B'),
  (70, 1, 100165, 1, NULL, 'kmole', NULL),
  (71, 1, 100041, NULL, 11701, NULL, NULL), (71, 1, 100004, 3, NULL, 'kmole', NULL),
  (71, 1, 100033, NULL, NULL, NULL, 'B'), (71, 1, 100166, NULL, NULL, NULL, 'a'),
  (71, 1, 100165, 1, NULL, 'kmole', NULL),
  (72, 1, 100041, NULL, 11701, NULL, NULL), (72, 1, 100004, 2, NULL, 'kmole', NULL),
  (72, 1, 100033, NULL, NULL, NULL, 'Rel'), (72, 1, 100269, NULL, 712, NULL, NULL),
  (72, 1, 100165, 10, NULL, 'kmole', NULL),
  (73, 1, 100041, NULL, 11701, NULL, NULL), (73, 1, 100004, 1, NULL, 'kmole', NULL),
  (73, 1, 100033, NULL, NULL, NULL, 'Delivered'), (73, 1, 100270, NULL, 20002, NULL, NULL),
  (74, 1, 100041, NULL, 11701, NULL, NULL), (74, 1, 100004, 5, NULL, 'kmole', NULL),
  (74, 1, 100033, NULL, NULL, NULL, 'Drawn'), (74, 1, 100146, 2, NULL, NULL, NULL),
  (74, 1, 100018, 0.01, NULL, 'kmole/s', NULL),
  (75, 1, 100004, 50, NULL, 'percent', NULL), (75, 1, 100033, NULL, NULL, NULL, 'T'),
  (76, 1, 100041, NULL, 11701, NULL, NULL), (76, 1, 100004, 1, NULL, 'kmole', NULL),
  (76, 1, 100033, NULL, NULL, NULL, 'PerWash'), (76, 1, 100166, NULL, NULL, NULL, 'wash'),
  (76, 1, 100165, 2, NULL, 'kmole', NULL),
  (77, 1, 100041, NULL, 11701, NULL, NULL), (77, 1, 100004, 1, NULL, 'kmole', NULL),
  (77, 1, 100033, NULL, NULL, NULL, 'PerSolvent'), (77, 1, 100166, NULL, NULL, NULL, 'Solvent S'),
  (77, 1, 100165, 1.5, NULL, 'kmole', NULL),
  (90, 1, 100041, NULL, 11701, NULL, NULL), (90, 1, 100004, 3, NULL, 'kmole', NULL),
  (90, 1, 100033, NULL, NULL, NULL, 'Solvent S'),
  (70, 1, 100068, 10, NULL, 'min', NULL), (71, 1, 100068, 10, NULL, 'min', NULL), (72, 1, 100068, 10, NULL, 'min', NULL),
  (73, 1, 100068, 10, NULL, 'min', NULL), (75, 1, 100068, 10, NULL, 'min', NULL), (76, 1, 100068, 10, NULL, 'min', NULL),
  (77, 1, 100068, 10, NULL, 'min', NULL), (90, 1, 100068, 10, NULL, 'min', NULL);
)sql";

// The parts are masses and are not normalised: 100 for Test Oil against about 54 for water (3 x
// 18), so the oil is roughly 65 percent by mass though only 25 percent by moles.
PureComponentData oilInWaterData() {
  PureComponentData d;
  d.materialID = FeedFixture::kOilInWaterID;
  d.name = "Oil in Water";
  d.materialTypeID = 2;
  // Mass parts of 1 kmol of Test Oil (100 kg) and 3 kmol of water.
  d.composition = {{kConstantCpLiquidID, "LIQUID1", constantCpLiquidData().molecularWeight},
                   {kWaterID, "LIQUID1", 3.0 * waterData().molecularWeight}};
  return d;
}

}  // namespace

FeedFixture::FeedFixture() {
  components.add(constantCpLiquidData());
  components.add(oilInWaterData());
  runSql(databasePath(dblayout::kMaterialsDatabase), kMaterialsSql);
  runSql(equipmentPath(), kFeedEquipmentSql);
  runSql(stepPath(kStepId), kFeedStepSql);
  // `reader` is left out, so the units it looks up are not taken for units of the step's
  // operations.
  step.operations = {&feed, &solvent};

  // The casts give null when the lookup finds no batch unit.
  receiver = dynamic_cast<BatchEquipmentUnit*>(feed.getEquipmentUnits(104, "Batch").getCurrentUnit());
  referenceVessel = unit(712);
  // A null vessel skips the history here, so a test should check `referenceVessel` before relying
  // on it.
  if (referenceVessel) {
    referenceVessel->resetHistory(&simulation, std::make_unique<Contents>(oil(25.0, referenceVessel)));
    // The end contents differ from the 25 kmol at the start, so a test can tell which moment an
    // amount was taken from: 2 per 10 is 5 kmol at the start and 8 at the end.
    const Contents atEnd = oil(40.0, referenceVessel);
    addUse(*referenceVessel, nullptr, 1, 0.0, 600.0, &atEnd);
  }

  // The 1 kmol of oil supplies the composition; the stream's amount follows from flow and time,
  // 0.04 x (100 - 0) = 4 kmol.
  wash = Stream(oil(1.0));
  wash.setStartTime(0.0);
  wash.setEndTime(100.0);
  wash.setMoleFlowRate(0.04);
  wash.setUserLabel("Wash");
  wash.setBatchNumber(1);
  step.streams.add(&wash);
}

// Runs before the fixture's members and base classes are destroyed.
FeedFixture::~FeedFixture() { CFieldValueSet::Destroy(); }

ChargeSpec FeedFixture::read(long groupID) { return ChargeSpec(&reader, kStepId, groupID, -999999999, 0.0); }

BatchEquipmentUnit* FeedFixture::unit(long id) {
  return dynamic_cast<BatchEquipmentUnit*>(reader.getEquipmentUnits(id, "Batch").getCurrentUnit());
}

// Each call builds new contents, so a test can change its copy without affecting the vessel's
// history.
Contents FeedFixture::oil(double kmol, IEquipmentUnit* unit) {
  Contents c = makeContents({{LIQUID1, kConstantCpLiquidID, kmol}});
  c.setEquipmentUnit(unit);
  return c;
}

// Of the 22 kmol in all, 1 is vapour, 15 and 4 are in the two liquids and 2 are solid, so each
// phase has a different share.
Contents fourPhaseContents() {
  return makeContents({{VAPOR, kNitrogenID, 1.0},
                       {LIQUID1, kWaterID, 10.0},
                       {LIQUID1, kBenzeneID, 5.0},
                       {LIQUID2, kTolueneID, 4.0},
                       {SOLID, kSodiumChlorideID, 2.0}},
                      320.0);
}

}  // namespace bw::test
