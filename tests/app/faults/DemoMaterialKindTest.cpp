// A material whose kind does not match its rows is an error naming it where a step uses it:
// a mixture with no composition (the tableting's sucrose made a mixture) and a material with
// a composition that is not a mixture by its kind (the enzyme recovery's harvest broth made a
// pure component); so is a mixture whose rows give no mass, or that holds itself through a
// premix. None is taken as a charge of nothing.
#include <gtest/gtest.h>

#include <string>

#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

TEST(DemoMaterialKindTest, AMaterialWhoseKindDoesNotMatchItsRowsIsANamedError) {
  struct Case {
    const char* what;
    long step;
    const char* edit;
    const char* named;
  };
  const Case cases[] = {
      {"sucrose made a mixture", 2, "UPDATE MaterialCommon SET MaterialTypeID = 2 WHERE MaterialID = 11650",
       "which is Sucrose, a mixture whose rows give no composition"},
      {"the harvest broth made a pure component", 3,
       "UPDATE MaterialCommon SET MaterialTypeID = 1 WHERE MaterialID = 20002",
       "which is Harvest broth, not a mixture by its kind (MaterialTypeID 1), yet its rows give a composition"},
      // Charged, either would be a charge of nothing.
      {"the harvest broth's rows all 0", 3,
       "UPDATE MaterialComposition SET MassParts = 0 WHERE MaterialID = 20002",
       "which is Harvest broth, a mixture whose composition rows (MaterialComposition.MassParts) are all 0 or not "
       "given: it holds no mass"},
      {"the buffer held by a premix it holds", 3,
       "INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID) VALUES (20090, 'Salt premix', 2);"
       "INSERT INTO MaterialComposition (MaterialID, ComponentID, Phase, MassParts) VALUES (20090, 20003, 'LIQUID1', 1),"
       "(20003, 20090, 'LIQUID1', 1)",
       "which is Buffer B, a mixture whose component Salt premix (material 20090) holds Buffer B in turn: a mixture "
       "cannot hold itself"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::DemoCopy demo;
    const test::DataCheck unedited = test::checkDemoData(demo, c.step);
    EXPECT_TRUE(unedited.errors().empty()) << unedited.shown();
    test::runSql(demo.databaseDir() + "materials.db", c.edit);
    const test::DataCheck check = test::checkDemoData(demo, c.step);
    EXPECT_NE(check.lineNaming({"Error: ", c.named}), "") << check.shown();
  }
}

}  // namespace
}  // namespace bw
