// The material facade: the master row with its class text, sixteen property rows, finding a
// material and the two conversions.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/MaterialFacadeFixture.h"

namespace bw::test {
namespace {

// Marks a number that is not given; the tests compare it with exact equality.
constexpr double kNG = 1e35;

using MaterialSetTest = MaterialFacadeFixture;

TEST_F(MaterialSetTest, ListsEveryMaterialInQueryOrderWithItsClassText) {
  CMaterialSet* set = CMaterialSet::Instance();
  ASSERT_TRUE(set->OpenSet(-1, ""));
  ASSERT_EQ(set->records.getCount(), kFacadeMaterialCount);
  long previous = 0;
  for (const CMaterialSetSubClass& record : set->records) {
    // A strict comparison, so it proves ascending order and the absence of duplicate ids together.
    EXPECT_GT(record.MaterialID, previous);
    previous = record.MaterialID;
  }
  // Kinds 1 to 5 in order, then a material without a class text.
  const char* classes[] = {"PureComp", "Mixture", "Cell", "Utility", "Pseudocomponent", ""};
  for (int kind = 0; kind < 6; ++kind) {
    // Six other materials with lower ids come first, so the kinds start at index 6.
    const CMaterialSetSubClass& record = set->records[6 + kind];
    EXPECT_EQ(record.MaterialID, kFirstKindID + kind);
    EXPECT_EQ(record.MaterialClass, classes[kind]) << record.MaterialName;
  }
  set->MoveFirst();
  // Moving copies the record at the new position into the public fields, which is what callers
  // read.
  EXPECT_EQ(set->MaterialID, kBareMaterialID);
  EXPECT_EQ(set->records[6].Class, "solvents") << "the free class text is its own column";

  // Opening by id replaces the full list with a single record and positions on it.
  EXPECT_TRUE(set->OpenSet(kFirstKindID + 2, ""));
  EXPECT_EQ(set->records.getCount(), 1);
  EXPECT_EQ(set->MaterialClass, "Cell");
}

TEST_F(MaterialSetTest, TheClassAloneReadsAsTheFacadeLoadsIt) {
  CMaterialSet* set = CMaterialSet::Instance();
  for (long id = kFirstKindID; id < kFirstKindID + 6; ++id) {
    ASSERT_TRUE(set->OpenSet(id, ""));
    // Starts with a text that no class has, so the last material also proves that an empty class
    // is written and not skipped.
    std::string materialClass = "before";
    EXPECT_TRUE(CMaterialSet::readMaterialClass(id, materialClass));
    EXPECT_EQ(materialClass, set->MaterialClass) << id;
  }
  std::string materialClass = "before";
  EXPECT_FALSE(CMaterialSet::readMaterialClass(987654, materialClass));
  EXPECT_EQ(materialClass, "before") << "no such material: left as it was";
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(MaterialSetTest, AFailedListingAnswersFalseWithAnEmptyList) {
  CMaterialSet* set = CMaterialSet::Instance();
  // A successful open first gives the set a record and public values, so that the failure has
  // something to clear or keep.
  ASSERT_TRUE(set->OpenSet(kFirstKindID, ""));
  // The list is emptied and the index is reset, but the public values still show the previous
  // material; callers must check the answer before using them.
  EXPECT_FALSE(set->OpenSet(-1, fixture.databaseDir() + "absent.db"));
  EXPECT_EQ(set->records.getCount(), 0);
  EXPECT_EQ(set->currentIndex, 0);
  EXPECT_EQ(set->MaterialName, "Kind 1") << "the public values stay";
  EXPECT_EQ(messages.messages().size(), 1u);
}

TEST_F(MaterialSetTest, EveryClassTextWritesItsKind) {
  // The class text is matched with its exact letter case: "purecomp" and an empty text both store
  // NULL.
  const std::pair<const char*, const char*> cases[] = {
      {"PureComp", "1"}, {"Mixture", "2"}, {"Cell", "3"}, {"Utility", "4"}, {"Pseudocomponent", "5"},
      {"purecomp", "NULL"}, {"", "NULL"}};
  CMaterialSet* set = CMaterialSet::Instance();
  long id = 8000;
  for (const auto& [classText, kind] : cases) {
    SCOPED_TRACE(classText);
    set->AddNew();
    // The increment comes first, so the cases get ids 8001 to 8007 and the query after the loop
    // reads the "PureComp" row.
    set->MaterialID = ++id;
    set->MaterialName = std::string("Material of class ") + classText;
    set->MaterialClass = classText;
    set->Cost = 0.0;
    set->Update();
    EXPECT_EQ(queryText(materials, "SELECT MaterialTypeID FROM MaterialCommon WHERE MaterialID = " +
                                       std::to_string(id)),
              kind);
  }
  // quote() turns a NULL into the text NULL; joined without it, one NULL column would make the
  // whole result NULL.
  EXPECT_EQ(queryText(materials, "SELECT quote(Cost) || quote(AvailablePressure) || quote(RuntimeParamLookup) "
                                 "FROM MaterialCommon WHERE MaterialID = 8001"),
            "0.0NULLNULL")
      << "a new row holds what was given, 0 included, and null for the rest";
  // In "Edit" another class text leaves the kind as it was.
  ASSERT_TRUE(set->OpenSet(kFirstKindID + 2, ""));
  // The material is of kind 3, "Cell". The unknown text must not reset that, while the description
  // of the same edit is saved, giving "3edited".
  set->Edit();
  set->MaterialClass = "Something else";
  set->Description = "edited";
  set->Update();
  EXPECT_EQ(queryText(materials, "SELECT MaterialTypeID || Description FROM MaterialCommon WHERE MaterialID = 5013"),
            "3edited");
}

TEST_F(MaterialSetTest, ValuesWithUnitsAreWrittenByTheirOwnRules) {
  // Row 22 has a unit but no number, which separates a null whole number, read as 0, from null
  // doubles, which read as 1e35.
  fixture.runSql(materials, R"sql(
    INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue, ValueUOM, TextValue) VALUES
      (5011, 22, NULL, 'h', NULL), (5011, 4, NULL, NULL, 'Flammable');)sql");
  CMaterialSet* set = CMaterialSet::Instance();
  ASSERT_TRUE(set->OpenSet(kFirstKindID, ""));
  EXPECT_EQ(set->Property22, 0) << "a null number reads 0";
  EXPECT_EQ(set->Property22UOM, "h");
  EXPECT_EQ(set->Regulatory1, "Flammable");

  set->Edit();
  set->Property467 = 5.0;  // no unit: not written
  // Number 468 differs from 467 only in having a unit, and that decides whether it is written.
  // Number 466 is written without one, so the rule is not the same for every property.
  set->Property468 = 7.0;
  set->Property468UOM = "kg";
  set->Property466 = 1.5;
  set->Regulatory1 = "";  // cleared: its row keeps the old text
  set->Regulatory10 = "Toxic";
  set->Update();
  EXPECT_EQ(valueOf(kFirstKindID, 467), "");
  EXPECT_EQ(valueOf(kFirstKindID, 468) + valueOf(kFirstKindID, 468, "ValueUOM"), "7.0kg");
  EXPECT_EQ(valueOf(kFirstKindID, 466), "1.5");
  EXPECT_EQ(valueOf(kFirstKindID, 22), "0.0") << "a whole number with a unit is written, 0 too";
  EXPECT_EQ(valueOf(kFirstKindID, 4, "TextValue"), "Flammable");
  EXPECT_EQ(valueOf(kFirstKindID, 13, "TextValue"), "Toxic");
}

TEST_F(MaterialSetTest, FindFirstBindsTheNameAndChangesNothing) {
  // A snapshot of the database, compared at the end to show that searching writes nothing.
  const std::string before = contents();
  CMaterialSet* set = CMaterialSet::Instance();
  ASSERT_TRUE(set->OpenSet(-1, ""));
  ASSERT_TRUE(set->FindFirst({MaterialColumn::MaterialName, dao::Value("O'Brien's salt")}));
  EXPECT_EQ(set->MaterialID, kSingleQuoteNameID);
  // The search moves the list position as well as the public fields, so a following MoveNext would
  // continue from the material found.
  EXPECT_EQ(set->records[static_cast<int>(set->currentIndex)].MaterialID, kSingleQuoteNameID);
  ASSERT_TRUE(set->FindFirst({MaterialColumn::MaterialName, dao::Value("Tank \"A\" blend")}));
  EXPECT_EQ(set->MaterialID, kDoubleQuoteNameID);
  // The value is bound and compared as plain text, so its quotes and OR do not become part of the
  // query and no name matches.
  EXPECT_FALSE(set->FindFirst({MaterialColumn::MaterialName, dao::Value("x' OR '1'='1")}));
  EXPECT_EQ(set->MaterialID, kDoubleQuoteNameID) << "nothing found, nothing changed";
  // The search can use a column that the facade shows only as class text: kind 5 is
  // "Pseudocomponent", the fifth of the kinds.
  EXPECT_TRUE(set->FindFirst({MaterialColumn::MaterialTypeID, dao::Value(5L)}));
  EXPECT_EQ(set->MaterialID, kFirstKindID + 4);

  // A material the database has but the list does not: TRUE, and nothing moves.
  ASSERT_TRUE(set->OpenSet(kFirstKindID, ""));
  // The database is searched, not the list. TRUE therefore means that the material exists, and a
  // caller with a shorter list has to check MaterialID to learn whether the position moved.
  EXPECT_TRUE(set->FindFirst({MaterialColumn::MaterialName, dao::Value("O'Brien's salt")}));
  EXPECT_EQ(set->MaterialID, kFirstKindID);
  EXPECT_EQ(set->currentIndex, 0);
  EXPECT_EQ(contents(), before);
}

TEST_F(MaterialSetTest, DeleteRemovesTheSixteenPropertyRowsAndKeepsTheMasterRow) {
  CMaterialSet* set = CMaterialSet::Instance();
  ASSERT_TRUE(set->OpenSet(kEveryPropertyID, ""));
  EXPECT_EQ(set->Property3, "text 3");
  EXPECT_DOUBLE_EQ(set->Property467, 467.0);
  EXPECT_EQ(set->Property22, 22);
  set->Delete();
  // The material starts with all 468 numbers, so the count shows that no rows beyond the sixteen
  // were lost; the loop below checks eleven of them by number.
  EXPECT_EQ(rowCount(kEveryPropertyID), 468 - 16);
  for (long n : {3, 4, 8, 9, 12, 13, 22, 30, 466, 467, 468}) EXPECT_EQ(valueOf(kEveryPropertyID, n), "") << n;
  // Only the database changes: the record and its public values remain until the next open.
  EXPECT_EQ(set->records.getCount(), 1);
  EXPECT_EQ(set->Property3, "text 3");
  // Opening again loads the gaps: a missing text reads as empty and a missing double as not given.
  ASSERT_TRUE(set->OpenSet(kEveryPropertyID, "")) << "the master row stays";
  EXPECT_EQ(set->Property3, "");
  EXPECT_EQ(set->Property467, kNG);
}

TEST_F(MaterialSetTest, BothConversionsTurnCelsiusIntoKelvinAndLeaveWhatIsNotGiven) {
  // One temperature is in the master row and one in a property row, because each overload of the
  // conversion covers only one of these groups.
  fixture.runSql(materials, R"sql(
    UPDATE MaterialCommon SET AvailableTemperature = 25, AvailableTemperatureUOM = 'C' WHERE MaterialID = 5011;
    INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue, ValueUOM) VALUES
      (5011, 468, 10, 'C');)sql");
  CMaterialSet* set = CMaterialSet::Instance();
  ASSERT_TRUE(set->OpenSet(kFirstKindID, ""));
  set->ConvertUserToInternalUnits();
  // 25 C + 273.15 = 298.15 K. The unit text is not changed along with the number.
  EXPECT_DOUBLE_EQ(set->AvailableTemperature, 298.15);
  EXPECT_EQ(set->AvailableTemperatureUOM, "C");
  // The marker must pass through untouched; a converted 1e35 could no longer be recognised as not
  // given.
  EXPECT_EQ(set->AvailablePressure, kNG);
  EXPECT_DOUBLE_EQ(set->Property468, 10.0) << "not the conditions' conversion";
  // The overload with two arguments handles the property values: 10 C + 273.15 = 283.15 K.
  set->ConvertUserToInternalUnits(18.0, 55.0);
  EXPECT_DOUBLE_EQ(set->Property468, 283.15);
  EXPECT_EQ(set->Cost, kNG);
}

}  // namespace
}  // namespace bw::test
