/*
 * Adds parameter groups to operation 50 in step 7 and the matching material rows to the materials
 * database. It relies on the OperationFixture constructor having run first, since that one creates
 * the step and the operation these groups belong to. On the way down the material sets are
 * released here, before the base destructor releases the field and group sets.
 */
#include "support/ParameterRecordFixture.h"

#include "properties/CMaterialSet.h"

namespace bw::test {

namespace {

// The three IDs are the ones the step rows use as materials: 11450 and 11488 in the charges, and
// all three as components of group 30. A new material in the step rows needs a row here too if a
// test reads its master data.
const char* const kMaterialsSql = R"sql(
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID) VALUES
  (11450, 'Water', 1), (11488, 'Nitrogen', 1), (11507, 'Oxygen', 1);
)sql";

// Group IDs start at 10 because the base fixture already uses 1 to 4 for the same operation.
// GroupIndex is unique only within a group type: 300001 occurs under several types, so a lookup
// needs the type as well. Some rows exist but hold no number, such as 100004 of group 13 with only
// a unit, which differs from having no row at all, as with index 3 of 100047 in group 60.
const char* const kStepSql = R"sql(
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (10, 50, 200004, 300001, 1), (11, 50, 200004, 300002, 2), (12, 50, 200011, 300001, 1),
  (13, 50, 200004, 300003, 3), (20, 50, 200009, 300001, 1), (30, 50, 200031, 300001, 1),
  (40, 50, 200142, 300001, 1), (50, 50, 200001, 300001, 1), (51, 50, 200001, 300002, 1),
  (52, 50, 200001, 300003, 2), (60, 50, 200076, 300001, 1), (61, 50, 200076, 300002, 1),
  (62, 50, 200076, 300003, 2);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (10, 1, 100041, NULL, 11450, NULL, NULL), (10, 1, 100004, 100, NULL, 'kg', NULL),
  (10, 1, 100068, 30, NULL, 'min', NULL), (10, 1, 100060, NULL, NULL, NULL, ''),
  (10, 1, 100197, NULL, NULL, NULL, NULL), (10, 1, 100198, NULL, NULL, NULL, ''),
  (10, 1, 100019, NULL, 101, NULL, NULL), (10, 1, 100031, NULL, 11450, NULL, NULL),
  (10, 1, 100267, NULL, 11488, NULL, NULL), (10, 1, 100033, NULL, NULL, NULL, 'Feed A'),
  (11, 1, 100004, 36, NULL, 'kg', NULL), (11, 1, 100033, NULL, NULL, NULL, 'feed a'),
  (11, 1, 100031, NULL, NULL, NULL, NULL),
  (12, 1, 100181, NULL, 1, NULL, NULL), (12, 1, 100046, 320, NULL, NULL, NULL),
  (13, 1, 100041, NULL, 11488, NULL, NULL), (13, 1, 100018, 1, NULL, 'Cubic m/h', NULL),
  (13, 1, 100004, NULL, NULL, 'kg', NULL),
  (20, 1, 100004, 50, NULL, 'Percent', NULL), (20, 1, 100273, 4, NULL, 'kg', NULL),
  (20, 1, 100068, NULL, NULL, NULL, NULL), (20, 1, 100145, NULL, NULL, NULL, NULL),
  (20, 1, 100186, NULL, NULL, NULL, 'gas'), (20, 1, 100069, NULL, 901, NULL, NULL),
  (20, 1, 100005, NULL, 601, NULL, NULL), (20, 1, 100090, NULL, 30001, NULL, NULL),
  (20, 1, 100410, 300, NULL, NULL, NULL), (20, 1, 100412, 320, NULL, NULL, NULL),
  (30, 1, 100099, NULL, NULL, NULL, 'Top'),
  (30, 3, 100041, NULL, 11507, NULL, NULL), (30, 1, 100041, NULL, 11450, NULL, NULL),
  (30, 2, 100041, NULL, 11488, NULL, NULL),
  (30, 3, 100193, 0.5, NULL, NULL, NULL), (30, 1, 100193, 0.9, NULL, NULL, NULL),
  (30, 0, 100193, 0.7, NULL, NULL, NULL), (30, 4, 100193, 0.8, NULL, NULL, NULL),
  (30, 1, 100204, 0.25, NULL, NULL, NULL), (30, 2, 100204, NULL, NULL, NULL, NULL),
  (40, 1, 100181, NULL, NULL, NULL, 'Nitrogen blanket'), (40, 1, 100041, NULL, NULL, NULL, NULL),
  (40, 1, 100051, 2, NULL, 'bar', NULL),
  (50, 1, 100043, NULL, NULL, NULL, 'first'), (51, 1, 100043, NULL, NULL, NULL, 'second'),
  (52, 1, 100043, NULL, NULL, NULL, 'other'),
  (60, 1, 100153, NULL, 1, NULL, NULL), (60, 2, 100153, NULL, 2, NULL, NULL), (60, 3, 100153, NULL, 3, NULL, NULL),
  (60, 1, 100047, 0.1, NULL, NULL, NULL), (60, 2, 100047, 0.2, NULL, NULL, NULL),
  (61, 1, 100153, NULL, 2, NULL, NULL), (61, 1, 100047, 0.4, NULL, NULL, NULL),
  (62, 1, 100153, NULL, 1, NULL, NULL), (62, 1, 100047, 0.9, NULL, NULL, NULL);
INSERT INTO CellType (StepID, CellTypeID, Phase) VALUES (7, 1, 'cell1'), (7, 2, 'cElL2'), (7, 3, 'bead');
)sql";

}  // namespace

ParameterRecordFixture::ParameterRecordFixture() {
  // Appends to the database of step 7 that the base constructor has already filled, so the new IDs
  // must not clash with its rows.
  runSql(stepPath(kStepId), kStepSql);
  runSql(databasePath(dblayout::kMaterialsDatabase), kMaterialsSql);
}

// This body runs while the component library and all of the base fixture still exist.
ParameterRecordFixture::~ParameterRecordFixture() {
  // The material facade (charges read their class through it) and the material sets.
  CMaterialSet::Destroy();
}

}  // namespace bw::test
