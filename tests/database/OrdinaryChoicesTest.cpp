// The absences a user chooses by leaving a field out: a charge from outside the plant, a
// stream that leaves it, the operation's own unit, a unit's own figure, a time or rate the
// model works out from the other fields, no text, no vent option, no elevation. Each says
// nothing: the record must hold it as a meaning, with the value that stands for it, or as a
// choice where no value does (a temperature or pressure has none for "the service's own": 0 K
// is refused). The list is this test's own, written from what the fields mean; the sweeps
// prove that the model does with the value what it does without the field, and that a choice
// deleted tells nothing.
#include <gtest/gtest.h>

#include <string>

#include "support/DbFiles.h"

namespace bw {
namespace {

struct OrdinaryChoice {
  long operationType;  // 0: every operation's row
  long groupType;
  long fieldType;
  const char* value;  // what the absence stands for
  const char* why;
};

const OrdinaryChoice kChoices[] = {
    {0, 200004, 100019, "0", "a charge from outside the plant"},
    // A transfer's source unit left out is the operation's own unit; a continuous feed given 0
    // there is refused, so no value stands for it.
    {0, 200009, 100019, "choice", "the operation's own unit"},
    {0, 200009, 100069, "0", "a stream that leaves the plant"},
    {0, 200011, 100046, "choice", "the service's own supply temperature"},
    {0, 200011, 100131, "choice", "the service's own return temperature"},
    {4, 200027, 100065, "choice", "no heating or cooling"},
    {80, 200126, 100318, "choice", "the impeller's own speed"},
    {1, 200003, 100234, "choice", "no text"},
    {7, 200024, 100101, "0", "no elevation"},
    {17, 200017, 100257, "0", "no vent option"},
    {25, 200006, 100003, "0", "the agitator's own speed"},
    {17, 200001, 100234, "''", "no text"},
    {17, 200017, 100202, "0", "a distillate rate the model works out"},
    {17, 200017, 100203, "0", "a boil-up rate the model works out"},
};

TEST(OrdinaryChoicesTest, EachIsAMeaningOfItsValue) {
  test::TempDir dir;
  const std::string path = test::makeDatabase(dir.file("step.db"), "step");
  for (const OrdinaryChoice& choice : kChoices) {
    const std::string row = "(" + std::to_string(choice.operationType) + ", " + std::to_string(choice.groupType) +
                            ", " + std::to_string(choice.fieldType) + "), " + choice.why;
    const std::string where = " FROM OperationField WHERE OperationTypeID = " + std::to_string(choice.operationType) +
                              " AND GroupTypeID = " + std::to_string(choice.groupType) +
                              " AND FieldTypeID = " + std::to_string(choice.fieldType);
    EXPECT_EQ(test::queryText(path, "SELECT NotGiven" + where), "Meaning") << row;
    const std::string taken = test::queryText(path, "SELECT Taken" + where);
    EXPECT_EQ(taken.substr(0, taken.find(':')), choice.value) << row << ": " << taken;
  }
}

// An explicit 0 for a unit a user may leave out is the same choice: the reference map takes it
// as no unit and tells nothing.
TEST(OrdinaryChoicesTest, NoUnitForAStreamLeavingOrACharge) {
  test::TempDir dir;
  const std::string path = test::makeDatabase(dir.file("step.db"), "step");
  EXPECT_EQ(test::queryText(path, "SELECT Empty FROM FieldTypeReference WHERE FieldTypeID = 100069"), "None");
  EXPECT_EQ(test::queryText(path, "SELECT Empty FROM FieldTypeReferenceRule WHERE FieldTypeID = 100019 AND "
                                  "OperationTypeID = 0 AND GroupTypeID = 200004"),
            "None");
}

}  // namespace
}  // namespace bw
