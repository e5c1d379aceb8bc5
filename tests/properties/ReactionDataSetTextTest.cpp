/*
 * Checks the plain text that getReactionDataSetText builds for a reaction data set, character by
 * character, padding blanks included. The test class puts the reaction rows into the project's
 * materials database and connects to it; each test then asks for a data set by its ID. The shared
 * material sets are destroyed after each test, so that the next one does not read on from the
 * project before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "properties/CMaterialCommonSet.h"
#include "properties/CMaterialPropertySet.h"
#include "properties/ReactionDataSetText.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"
#include "support/ReactionDataFixtures.h"

namespace bw::test {
namespace {

class ReactionDataSetTextTest : public ::testing::Test {
 protected:
  ReactionDataSetTextTest() {
    fixture.runSql(fixture.databasePath(dblayout::kMaterialsDatabase), kReactionDataSetSql);
    fixture.connect();
  }
  // This body runs before the members are destroyed, so the shared sets are gone before the
  // project fixture is.
  ~ReactionDataSetTextTest() override {
    CMaterialCommonSet::Destroy();
    CMaterialPropertySet::Destroy();
  }
  ProjectFixture fixture;
  MessageCapture messages;
};

TEST_F(ReactionDataSetTextTest, AUnitReactionPrintsNamesWeightsAndPhases) {
  EXPECT_EQ(getReactionDataSetText(1),
            "REACTION DATA SET: Hydrolysis\n\n"
            "    A = B\n"
            "    60.05   78.11\n"
            "    Liquid   Liquid\n\n"
            "    Conversion = 95.00 %\n"
            "    Key Component = A\n"
            "    Heat of Reaction = 1000.00 kJ/kmol\n\n")
      << "the coefficient row of 0 for C is left out";
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ReactionDataSetTextTest, CoefficientsNullsAndLongNamesKeepTheColumns) {
  // Each column is as wide as its name: under "Acetic acid", 11 characters, 18.02 gets six blanks
  // and gas eight. A coefficient other than 1 stands before its name and moves the lines below by
  // its width, so under "2.00 A" the weight starts five places further right. 18.02 also stands in
  // for the missing weight.
  EXPECT_EQ(getReactionDataSetText(2),
            "REACTION DATA SET: Dimerisation\n\n"
            // Reaction 21 first (sequence 1): C has a long name and no molecular weight.
            "    A = Acetic acid\n"
            "    60.05   18.02      \n"
            "    gas   gas        \n\n"
            "    Conversion = 80.00 %\n"
            "    Key Component = A\n"
            "    Heat of Reaction = -5.00 kcal/kmole\n\n"
            // Reaction 20: 2 A -> B, nothing but the coefficients given.
            "    2.00 A = B\n"
            "         60.05   78.11\n"
            "         Liquid   solid\n\n"
            "    Conversion = 0.00 %\n"
            "    Heat of Reaction = 0.00 \n\n");
}

// An empty text alone does not tell an empty data set from a failed read; only the failed read
// leaves a message.
TEST_F(ReactionDataSetTextTest, NoReactionsOrNoDatabaseGiveNoText) {
  EXPECT_EQ(getReactionDataSetText(3), "") << "a set without reactions, though named";
  EXPECT_EQ(getReactionDataSetText(99), "");
  EXPECT_TRUE(messages.messages().empty());
  CDBConnectionMngr::Instance()->SetDatabaseDirPath(fixture.projectDir());  // no materials.db there
  EXPECT_EQ(getReactionDataSetText(1), "");
  EXPECT_FALSE(messages.messages().empty()) << "the sets say why";
}

TEST_F(ReactionDataSetTextTest, AComponentTheDatabaseLacksPrintsEmptyWithTheFallbackWeight) {
  // 30001 is component A, which is also the key component. Its reaction rows stay, so its column
  // is still printed, with an empty name.
  fixture.runSql(fixture.databasePath(dblayout::kMaterialsDatabase),
                 "DELETE FROM MaterialCommon WHERE MaterialID = 30001");
  EXPECT_EQ(getReactionDataSetText(1),
            "REACTION DATA SET: Hydrolysis\n\n"
            "     = B\n"
            "    18.02   78.11\n"
            "    Liquid   Liquid\n\n"
            "    Conversion = 95.00 %\n"
            "    Heat of Reaction = 1000.00 kJ/kmol\n\n")
      << "an unknown key component prints no key line";
}

}  // namespace
}  // namespace bw::test
