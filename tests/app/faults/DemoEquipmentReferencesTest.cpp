// Equipment references in the demo's step databases that give an operation no unit it can
// use: -1 (the stored queries' "any"), 0 where a unit is needed, an id of no unit, a unit of
// the other kind (batch or continuous) or of a class the field does not take, a pool as the
// unit a continuous operation runs in. Each is an error that names the field and the id, the run
// counts it (exit 3) and leaves the operation out, and what the step moves stays accounted for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/DemoStepUse.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

struct BadReference {
  const char* name;
  long step;
  long group;
  long field;
  long id;
  const char* why;  // the fault's reason, after "holds <id>, "
};

void expectRefusedAndConserved(const BadReference& c) {
  SCOPED_TRACE(c.name);
  test::DemoCopy demo;
  test::runSql(demo.stepPath(c.step), "UPDATE TblFieldData SET LongValue = " + std::to_string(c.id) +
                                          " WHERE GroupID = " + std::to_string(c.group) +
                                          " AND FieldTypeID = " + std::to_string(c.field));
  const test::HostRun run = test::simulateDemo(demo, c.step);
  // A unit of a class the field does not take is told with the classes it takes.
  // The field is named in words before its number where it has a name: "equipment (field N)".
  const std::string holds = " of group " + std::to_string(c.group) + " holds " + std::to_string(c.id) + ", " + c.why;
  std::string named = "(field " + std::to_string(c.field) + ")" + holds;
  if (run.err.find(named) == std::string::npos) named = "field " + std::to_string(c.field) + holds;
  const std::size_t at = run.err.find(named);
  ASSERT_NE(at, std::string::npos) << named << "\n" << run.err;
  const std::string rest = run.err.substr(at + named.size(), run.err.find('\n', at) - at - named.size());
  EXPECT_TRUE(rest.rfind("; the operation's data are invalid and it is not simulated.", 0) == 0 ||
              (rest.rfind(" (", 0) == 0 &&
               rest.find("); the operation's data are invalid and it is not simulated.") != std::string::npos))
      << rest;
  ASSERT_EQ(run.code, host::kExitErrors) << run.out << "\n" << run.err;

  const std::string results = demo.stepRunFile("MDB", c.step);
  for (const std::string& value : test::impossibleResults(results)) ADD_FAILURE() << value;
  // The operation left out takes no time where the sequence put it.
  const std::string backwards = " FROM OperationSchedule WHERE EndTime < StartTime";
  EXPECT_EQ(test::queryLong(results, "SELECT count(*)" + backwards), 0)
      << test::queryText(results, "SELECT group_concat(Label || ' ' || StartTime || ' to ' || EndTime, '; ')" + backwards);
  const std::string mat = test::runFileText(demo.stepRunFile("MAT", c.step));
  EXPECT_LT(std::fabs(test::massBalanceDiscrepancy(mat)), 1e-6) << mat;
}

TEST(DemoEquipmentReferencesTest, MinusOneIsNoUnitNeverTheQueriesAny) {
  // Taken as "any", -1 gave step 1's charge and heat V-100 by chance, and the other steps a
  // V-100 that the step then freed while the charge still held it.
  const BadReference cases[] = {
      {"step 1's charge vessel", 1, 1011, 100094, -1, "which is not a real id"},
      {"step 1's heated vessel", 1, 1101, 100094, -1, "which is not a real id"},
      {"step 2's charge vessel", 2, 21011, 100094, -1, "which is not a real id"},
      {"step 3's charge vessel", 3, 31011, 100094, -1, "which is not a real id"},
      {"step 4's charge vessel", 4, 41011, 100094, -1, "which is not a real id"},
  };
  for (const BadReference& c : cases) expectRefusedAndConserved(c);
}

TEST(DemoEquipmentReferencesTest, ABatchChargeIntoAContinuousUnitIsRefused) {
  const BadReference cases[] = {
      {"the feed into the decanter", 4, 41011, 100094, 4430, "the continuous unit DC-430, which this operation cannot use"},
      {"the feed into the filter", 4, 41011, 100094, 4420, "the continuous unit CF-420, which this operation cannot use"},
      {"the feed into the still", 4, 41011, 100094, 4440, "the continuous unit ST-440, which this operation cannot use"},
      {"the broth into the homogenizer", 3, 31011, 100094, 3730,
       "the continuous unit HG-730, which this operation cannot use"},
  };
  for (const BadReference& c : cases) expectRefusedAndConserved(c);
}

TEST(DemoEquipmentReferencesTest, AUnitOfAClassItsFieldDoesNotTakeIsRefusedNamingItsClass) {
  // An agitator or jacket belongs to its vessel, an inventory location is never worked in,
  // and a column operation runs in a chromatography column: taken as they came, the screen
  // screened in an agitator and made a batch of 100 kg at 100 %.
  const BadReference cases[] = {
      {"the screen in V-100's agitator", 2, 21031, 100094, 1101,
       "the batch unit V-100 AGIT, an Agitator - Anchor, which this operation cannot use"},
      {"the crystallizer in V-100's agitator", 1, 1131, 100094, 1101,
       "the batch unit V-100 AGIT, an Agitator - Anchor, which this operation cannot use"},
      {"V-301 emptied into V-100's jacket", 1, 1161, 100069, 1102,
       "the batch unit V-100 JKT, a Jacket - Conventional, which this operation cannot use"},
      {"the store as the filter", 1, 4021, 100016, 1500,
       "the batch unit STORE, an Inventory Location, which this operation cannot use"},
      {"a tank as the column the load passes", 3, 34031, 100094, 3720,
       "the batch unit T-720, a Vessel - Stirred Tank, which this operation cannot use"},
  };
  for (const BadReference& c : cases) expectRefusedAndConserved(c);
}

TEST(DemoEquipmentReferencesTest, EachOtherBadReferenceNamesItsField) {
  const BadReference cases[] = {
      {"no vessel to heat", 1, 1101, 100094, 0, "which names no unit"},
      {"a charge vessel that is not there", 4, 41011, 100094, 9999, "which names no unit"},
      {"a tank as the continuous filter", 4, 42011, 100094, 1310,
       "the batch unit V-310, which this operation cannot use"},
      {"the receiver pool as the continuous filter", 4, 42011, 100094, 1200,
       "the pool RCV POOL, where one unit is needed"},
  };
  for (const BadReference& c : cases) expectRefusedAndConserved(c);
}

}  // namespace
}  // namespace bw
