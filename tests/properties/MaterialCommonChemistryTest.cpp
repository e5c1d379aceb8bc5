/*
 * Flashes contents through a recording property system and checks which chemistry each request
 * carries. The fixture puts water and ammonia into a project's materials database, and every case
 * builds its contents, flashes once and reads the captured request.
 */
#include <gtest/gtest.h>

#include "foundation/Contents.h"
#include "properties/CMaterialCommonSet.h"
#include "support/ContentsTestSupport.h"
#include "support/ProjectFixture.h"
#include "support/PropertyDoubles.h"
#include "support/VleMaterials.h"

namespace bw {
namespace {

using test::kAmmoniaID;
using test::kEthanolID;
using test::kWaterID;
using test::makeContents;

// The property-system routes of contents read CAS numbers from the materials database.
class MaterialCommonChemistryTest : public ::testing::Test {
 protected:
  MaterialCommonChemistryTest() {
    // Ethanol gets no row, which one of the cases relies on.
    fixture.runSql(fixture.databasePath(dblayout::kMaterialsDatabase), R"sql(
      INSERT INTO MaterialCommon (MaterialID, MaterialName, CASCode, MaterialTypeID) VALUES
        (11450, 'Water', '7732185', 1), (11712, 'Ammonia', '7664417', 1);)sql");
    fixture.connect();
  }
  // This body runs before the members are destroyed, so the singleton goes while the project still
  // exists.
  ~MaterialCommonChemistryTest() override { CMaterialCommonSet::Destroy(); }

  test::ProjectFixture fixture;
  test::VleMaterials materials;
  test::RecordingPropertySystem system;
};

TEST_F(MaterialCommonChemistryTest, AmmoniaInTheMaterialsDatabaseSelectsTheElectrolyteChemistry) {
  struct Case {
    const char* name;
    std::vector<test::PhaseAmount> amounts;
    std::string chemistry;
  };
  const std::vector<Case> cases{
      {"ammonia", {{LIQUID1, kWaterID, 1.0}, {VAPOR, kAmmoniaID, 0.1}}, "C-1"},
      {"water alone", {{LIQUID1, kWaterID, 1.0}}, ""},
      {"a material without a row", {{LIQUID1, kEthanolID, 1.0}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, requests of earlier cases would add to the count below.
    system.requests.clear();
    Contents contents = makeContents(c.amounts);
    contents.flashByPropertySystem("", Array<long>(), "");
    ASSERT_EQ(system.requests.size(), 1u);
    EXPECT_EQ(system.requests[0].chemistryID, c.chemistry);
    // The chemistry lookup must leave the shared set closed.
    EXPECT_FALSE(CMaterialCommonSet::Instance()->IsOpen());
  }
}

}  // namespace
}  // namespace bw
