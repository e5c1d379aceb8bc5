/*
 * Extends a feed project with a slurry, in-line equipment and the parameter rows that transfers
 * and charges are read from, and offers helpers that turn them into model inputs. The constructor
 * inserts the rows into databases the base class has already set up. After that, readTransfer and
 * equipment resolve IDs through `feed`, while runCharges drives a feed model directly with specs
 * the test supplies.
 */
#include "support/TransferFixture.h"

#include <gtest/gtest.h>

#include "equipment/EquipmentUnit.h"
#include "operations/framework/TransferSpec.h"
#include "submodels/material/SubModelFeed.h"
#include "support/ContentsTestSupport.h"

namespace bw::test {

namespace {

constexpr double kOilShare = 0.9;  // of the slurry's mass

const char* const kMaterialsSql = R"sql(
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID) VALUES (20003, 'Test Slurry', 2);
)sql";

// Class 12, used by unit 803, gets no row here and so has to come from the base's data. Unit 805
// shares class 17 with 804 but has no property rows, which gives tests a pipe lacking diameter and
// length.
const char* const kTransferEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (15, 'Filter - Inline', 'Batch'), (16, 'Heat Exchanger', 'Batch'), (17, 'Piping', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (801, 15, 1, 'F-801', 0), (802, 16, 1, 'HX-802', 0), (803, 12, 1, 'P-803', 0), (804, 17, 1, 'PIPE-804', 0),
  (805, 17, 1, 'PIPE-805', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (804, 1, 'Diameter', 'mm', 50, NULL), (804, 2, 'Length', 'm', 10, NULL);
)sql";

// Group 20 is the base's own, so it gets extra field rows but no TblGroupData row; groups 21 to 24
// and 78 are new and need both. The equipment IDs in LongValue, such as 801 to 803, have to match
// the equipment rows above.
const char* const kTransferStepSql = R"sql(
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (21, 50, 200009, 300002, 2), (22, 50, 200009, 300003, 3), (23, 50, 200009, 300004, 4),
  (24, 50, 200001, 300004, 3), (78, 52, 200004, 300009, 9);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (20, 1, 100134, NULL, 801, NULL, NULL), (20, 1, 100023, NULL, 802, NULL, NULL),
  (20, 1, 100078, NULL, 803, NULL, NULL), (20, 1, 100046, 350, NULL, 'K', NULL),
  (20, 1, 100033, NULL, NULL, NULL, 'Through'),
  (21, 1, 100004, 60, NULL, 'Percent', NULL), (21, 1, 100069, NULL, 901, NULL, NULL),
  (22, 1, 100004, 60, NULL, 'Percent', NULL), (22, 1, 100069, NULL, 711, NULL, NULL),
  (23, 1, 100004, 10, NULL, 'Percent', NULL), (23, 1, 100069, NULL, 901, NULL, NULL),
  (23, 1, 100186, NULL, NULL, NULL, 'Solid'),
  (24, 1, 100041, NULL, 11488, NULL, NULL), (24, 1, 100049, 50, NULL, NULL, NULL),
  (78, 1, 100041, NULL, 11701, NULL, NULL), (78, 1, 100004, 5, NULL, 'kmole', NULL),
  (78, 1, 100033, NULL, NULL, NULL, 'Heated'), (78, 1, 100146, 2, NULL, NULL, NULL),
  (78, 1, 100018, 0.01, NULL, 'kmole/s', NULL), (78, 1, 100023, NULL, 802, NULL, NULL),
  (78, 1, 100046, 350, NULL, 'K', NULL);
)sql";

PureComponentData slurryData() {
  PureComponentData d;
  d.materialID = TransferFixture::kSlurryID;
  d.name = "Test Slurry";
  d.materialTypeID = 2;
  d.composition = {{kConstantCpLiquidID, "LIQUID1", 100.0 * kOilShare},
                   {kSodiumChlorideID, "SOLID", 100.0 * (1.0 - kOilShare)}};
  return d;
}

}  // namespace

TransferFixture::TransferFixture() {
  // The slurry is entered twice under ID 20003, as a component with its composition and as a row
  // of the materials database; the ID and name have to agree in both.
  components.add(slurryData());
  runSql(databasePath(dblayout::kMaterialsDatabase), kMaterialsSql);
  runSql(equipmentPath(), kTransferEquipmentSql);
  runSql(stepPath(kStepId), kTransferStepSql);
}

TransferSpec TransferFixture::readTransfer(long groupID) {
  TransferSpec spec(&feed, kStepId, groupID);
  // A unit that holds nothing yet is empty, held by itself.
  auto empty = [](IEquipmentUnit* unit) {
    Contents held;
    held.setEquipmentUnit(unit);
    return held;
  };
  // Each of these contents is tied to its unit before the refresh, so the spec knows the holder
  // even where a unit has nothing in it. The second contents gets no such starting value here.
  spec.setFirstContents(empty(spec.getDestinationUnit()));
  spec.setThirdContents(empty(spec.getFirstUnit100078()));
  spec.setFourthContents(empty(spec.getFirstUnit100134()));
  spec.setFifthContents(empty(spec.getFirstUnit100005()));
  refreshTransferSpecContents(&spec);
  return spec;
}

EquipmentUnit* TransferFixture::equipment(long id) {
  // The cast gives null when the current unit is null or is not an EquipmentUnit, so callers have
  // to check the result.
  return dynamic_cast<EquipmentUnit*>(feed.getEquipmentUnits(id, "Batch").getCurrentUnit());
}

void TransferFixture::runCharges(SubModelFeed& model, const Contents& receiving,
                                 const std::vector<ChargeSpec>& charges) {
  Array<ChargeSpec> list;
  for (const ChargeSpec& c : charges) list.add(c);
  // Operation, batch, receiving contents and charges all have to be in place before run(). A
  // nonzero result is recorded as a test failure, but the test goes on.
  model.setOperation(&feed);
  model.setBatchNumber(1);
  model.setContents(receiving);
  model.setChargeSpecs(list);
  EXPECT_EQ(model.run(), 0);
}

Contents TransferFixture::slurry(double kg, IEquipmentUnit* unit) {
  // Splits the mass by share and divides by molecular weight to get kmol. With oil at 100 kg/kmol,
  // 100 kg of slurry gives 90 / 100 = 0.9 kmol of oil, and the other 10 kg is salt, about 0.17
  // kmol.
  const double oil = kg * kOilShare / constantCpLiquidData().molecularWeight;
  const double salt = kg * (1.0 - kOilShare) / sodiumChlorideData().molecularWeight;
  Contents c = makeContents({{LIQUID1, kConstantCpLiquidID, oil}, {SOLID, kSodiumChlorideID, salt}});
  c.setEquipmentUnit(unit);
  return c;
}

}  // namespace bw::test
