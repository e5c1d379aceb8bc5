// The pure-component facade: water's defaults, the redirection through property 469, the
// master row it writes and its 16-bit members.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dao/DaoException.h"
#include "properties/PropertyFields.h"
#include "support/MaterialFacadeFixture.h"

namespace bw::test {
namespace {

constexpr double kNG = 1e35;

// Published water: critical point of IAPWS-95 (647.096 K, 22.064 MPa), normal boiling point on
// ITS-90 (373.124 K), molar mass 18.015 kg/kmol.
constexpr double kWaterTc = 647.096;
// In Pa, the unit PCrit has after conversion: 22.064 MPa times 1e6.
constexpr double kWaterPc = 22.064e6;
constexpr double kWaterTb = 373.124;
constexpr double kWaterMW = 18.015;

using PureCompPropertiesSetTest = MaterialFacadeFixture;

// OpenSet succeeds for a material without property rows and leaves its numbers not given. The
// water defaults come in only with ConvertUserToInternalUnits, so a caller that skips it sees
// 1e35.
TEST_F(PureCompPropertiesSetTest, AMaterialWithoutRowsConvertsToWater) {
  CVNPureCompPropertiesSet* pure = CVNPureCompPropertiesSet::Instance();
  ASSERT_TRUE(pure->OpenSet(kBareMaterialID, "", ""));
  EXPECT_EQ(pure->MolecularWeight, kNG);
  EXPECT_FALSE(pure->isWater);
  pure->ConvertUserToInternalUnits();
  EXPECT_DOUBLE_EQ(pure->MolecularWeight, 18.02);
  EXPECT_DOUBLE_EQ(pure->TCrit, 647.1);
  EXPECT_DOUBLE_EQ(pure->PCrit, 2.206e7);
  EXPECT_DOUBLE_EQ(pure->VCrit, 0.05595);
  EXPECT_DOUBLE_EQ(pure->TBoil, 373.15);
  EXPECT_DOUBLE_EQ(pure->ZCrit, 0.229);
  EXPECT_DOUBLE_EQ(pure->RKTZRA, 0.2432);
  EXPECT_EQ(pure->TCritUOM, "K");
  EXPECT_EQ(pure->VCritUOM, "Cubic m/kmole");
  EXPECT_EQ(pure->MaterialName, "WATER");
  EXPECT_EQ(pure->Alias, "WATER");
  EXPECT_EQ(pure->Phase, "Liquid1");
  EXPECT_EQ(pure->BOD, 0.0);
  // Not every member has a default: the freezing point stays not given even for water.
  EXPECT_EQ(pure->TFreeze, kNG);
  EXPECT_TRUE(pure->isWater);
  // The defaults are rounded, so they are held against the published values within 0.1 %. For
  // TCrit that is 647.1 against 647.096, 0.004 apart where 0.647 is allowed; for TBoil 0.026 apart
  // where 0.373 is allowed.
  EXPECT_NEAR(pure->TCrit, kWaterTc, 0.001 * kWaterTc);
  EXPECT_NEAR(pure->PCrit, kWaterPc, 0.001 * kWaterPc);
  EXPECT_NEAR(pure->TBoil, kWaterTb, 0.001 * kWaterTb);
  EXPECT_NEAR(pure->MolecularWeight, kWaterMW, 0.001 * kWaterMW);
  EXPECT_TRUE(messages.messages().empty()) << "water fills in silently";
}

// Calls applyDefaults on single records, without a database. Each case gives a few members, leaves
// the rest to the defaults and checks what follows from those given.
TEST_F(PureCompPropertiesSetTest, DefaultsFollowWhatIsGivenAndWaterIsToldWithinATenthOfAPercent) {
  struct Case {
    const char* what;
    std::function<void(CVNPureCompSubClass&)> given;
    std::function<void(const CVNPureCompSubClass&)> check;
  };
  // A missing value may follow from a given one instead of being water's. A given ZCrit also
  // serves as RKTZRA, and VCrit grows with the molecular weight: 36.04 / 18.02 = 2, and 2 *
  // 0.05595 = 0.1119.
  const Case cases[] = {
      {"ZCrit 0.25 without a Rackett parameter", [](auto& r) { r.ZCrit = 0.25; },
       [](const auto& r) {
         EXPECT_DOUBLE_EQ(r.RKTZRA, 0.25);
         EXPECT_DOUBLE_EQ(r.ZCrit, 0.25);
         EXPECT_FALSE(r.isWater);
       }},
      {"twice water's molecular weight", [](auto& r) { r.MolecularWeight = 36.04; },
       [](const auto& r) { EXPECT_NEAR(r.VCrit, 0.1119, 1e-12); }},
      {"within 0.1 % of water",
       [](auto& r) {
         // Each value is off water's default by less than 0.1 %: 0.1 of 647.1, 1e4 of 2.206e7 and
         // 0.0001 of 0.2432. At 648 K, the next case, the distance is 0.9 where about 0.647 is
         // allowed, so that record is not water.
         r.TCrit = 647.0;
         r.PCrit = 2.205e7;
         r.RKTZRA = 0.2433;
       },
       [](const auto& r) { EXPECT_TRUE(r.isWater); }},
      {"648 K", [](auto& r) { r.TCrit = 648.0; }, [](const auto& r) { EXPECT_FALSE(r.isWater); }},
      {"critical pressure in bar",
       [](auto& r) {
         r.PCrit = 220.64;
         r.PCritUOM = "bar";
       },
       [](const auto& r) {
         // 220.64 bar times 1e5 is 2.2064e7 Pa. The comparison with water has to use this
         // converted number; 220.64 itself would be far from 2.206e7.
         EXPECT_DOUBLE_EQ(r.PCrit, 2.2064e7);
         EXPECT_EQ(r.PCritUOM, "bar");
         EXPECT_TRUE(r.isWater);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh record for each case, so that no value given or filled in by an earlier case counts
    // as given here.
    CVNPureCompSubClass record;
    c.given(record);
    record.applyDefaults();
    c.check(record);
  }
}

// After the conversion the unit text no longer describes the number beside it: TFreeze is 0 +
// 273.15 = 273.15 in kelvin, while TFreezeUOM still reads C. A name that is given is kept and not
// replaced by WATER.
TEST_F(PureCompPropertiesSetTest, TemperaturesConvertToKelvinAndKeepTheirUnitTexts) {
  fixture.runSql(materials, R"sql(
    INSERT INTO MaterialCommon (MaterialID, MaterialName) VALUES (6400, 'Ice');
    INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue, ValueUOM) VALUES
      (6400, 36, 0, 'C'), (6400, 35, 100, 'C');)sql");
  CVNPureCompPropertiesSet* pure = CVNPureCompPropertiesSet::Instance();
  ASSERT_TRUE(pure->OpenSet(6400, "", ""));
  pure->ConvertUserToInternalUnits();
  EXPECT_DOUBLE_EQ(pure->TFreeze, 273.15);
  EXPECT_EQ(pure->TFreezeUOM, "C");
  EXPECT_DOUBLE_EQ(pure->TBoil, 373.15);
  EXPECT_EQ(pure->MaterialName, "Ice");
}

// Row 469 of an alias points to another material. Name and alias text stay those of the material
// asked for, the constants are the target's, and MaterialID changes to the target's ID, so after
// OpenSet it is not the ID that was passed in.
TEST_F(PureCompPropertiesSetTest, AnAliasShowsItsOwnNameWithItsTargetsConstants) {
  CVNPureCompPropertiesSet* pure = CVNPureCompPropertiesSet::Instance();
  ASSERT_TRUE(pure->OpenSet(kAliasMaterialID, "", ""));
  EXPECT_EQ(pure->MaterialName, "Brine");
  EXPECT_EQ(pure->Alias, "Salt water");
  EXPECT_EQ(pure->MaterialID, kAliasTargetID);
  EXPECT_DOUBLE_EQ(pure->MolecularWeight, 18.015);
  EXPECT_DOUBLE_EQ(pure->TCrit, 647.096);
  EXPECT_EQ(pure->TCritUOM, "K");
}

// Although MaterialID now holds the target's ID, Update has to bring the name back to the alias's
// master row. Writing it by MaterialID would rename the target water.
TEST_F(PureCompPropertiesSetTest, UpdateOfAnAliasWritesItsNameHomeAndItsConstantsToTheTarget) {
  CVNPureCompPropertiesSet* pure = CVNPureCompPropertiesSet::Instance();
  ASSERT_TRUE(pure->OpenSet(kAliasMaterialID, "", ""));
  pure->Edit();
  pure->MaterialName = "Brine 2";
  pure->TBoil = 374.0;
  pure->Update();
  EXPECT_EQ(queryText(materials, "SELECT group_concat(MaterialID || '=' || MaterialName) FROM MaterialCommon "
                                 "WHERE MaterialID IN (5002, 5003)"),
            "5002=Brine 2,5003=Target water");
  // The same number of master rows as before: the name was changed in place and no row was added.
  EXPECT_EQ(queryLong(materials, "SELECT COUNT(*) FROM MaterialCommon"), kFacadeMaterialCount);
  EXPECT_EQ(valueOf(kAliasTargetID, 35), "374.0");
  // The alias still has its redirection row alone. A constant written under its own ID would show
  // up here.
  EXPECT_EQ(numbersOf(kAliasMaterialID), "469");

  // Reading it back: the same name, the target's new constant.
  ASSERT_TRUE(pure->OpenSet(kAliasMaterialID, "", ""));
  EXPECT_EQ(pure->MaterialName, "Brine 2");
  EXPECT_DOUBLE_EQ(pure->TBoil, 374.0);
  // Deleting a single field follows the redirection as well: the row goes from the target.
  pure->SetFieldNull(&pure->TBoil, 35, true);
  EXPECT_EQ(valueOf(kAliasTargetID, 35), "");
}

TEST_F(PureCompPropertiesSetTest, DeletingAnAliasTakesItsRowAndTheTargetsConstantsInOneTransaction) {
  CVNPureCompPropertiesSet* pure = CVNPureCompPropertiesSet::Instance();
  // Only the ID is set and no set is opened for it, so Delete has to find the target through row
  // 469 by itself.
  pure->MaterialID = kAliasMaterialID;
  // Fails the deletion at the target's boiling point, property 35. The alias's own row 469 must
  // then still be there, which takes one transaction around both materials.
  fixture.runSql(materials,
                 "CREATE TRIGGER refuse BEFORE DELETE ON ActualMaterialProperty WHEN OLD.MaterialPropertyID = 35 "
                 "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;");
  const std::string before = contents();
  EXPECT_THROW(pure->Delete(), dao::DaoException);
  EXPECT_EQ(contents(), before) << "the row 469 goes with the constants or not at all";

  fixture.runSql(materials, "DROP TRIGGER refuse");
  pure->Delete();
  EXPECT_EQ(rowCount(kAliasMaterialID), 0);
  EXPECT_EQ(rowCount(kAliasTargetID), 0);
  // Delete takes property rows only; the master rows of alias and target both stay.
  EXPECT_EQ(queryLong(materials, "SELECT COUNT(*) FROM MaterialCommon WHERE MaterialID IN (5002, 5003)"), 2);
  EXPECT_EQ(pure->MaterialID, kAliasMaterialID) << "the facade's values stay";
}

TEST_F(PureCompPropertiesSetTest, UpdateAddsAMissingMasterRowInEitherMode) {
  for (const char* mode : {"AddNew", "Edit"}) {
    SCOPED_TRACE(mode);
    // An ID of its own for each mode, since the first pass leaves a master row behind and the
    // second would no longer find it missing.
    const long id = std::string(mode) == "Edit" ? 7001 : 7000;
    CVNPureCompPropertiesSet* pure = CVNPureCompPropertiesSet::Instance();
    // Both passes share the one instance, so the set is closed to start each of them without an
    // open one.
    pure->CloseSet();
    if (std::string(mode) == "Edit")
      pure->Edit();
    else
      pure->AddNew();
    pure->MaterialID = id;
    pure->MaterialName = "New material";
    pure->MolecularWeight = 50.0;
    pure->Update();
    // quote() makes the NULLs visible as text: columns that were not given are stored as NULL, not
    // as 0 or an empty text.
    EXPECT_EQ(queryText(materials, "SELECT MaterialName || quote(Cost) || quote(MaterialTypeID) || quote(Class) "
                                   "FROM MaterialCommon WHERE MaterialID = " + std::to_string(id)),
              "New materialNULLNULLNULL");
    EXPECT_EQ(numbersOf(id), "1");
  }
}

// A 16-bit member cannot hold 1e35, so 13825 marks it as not given. 0 and -1 are ordinary values
// and must not be taken for the marker.
TEST_F(PureCompPropertiesSetTest, SixteenBitMembersAreNotGivenAt13825Only) {
  CVNPureCompPropertiesSet* pure = CVNPureCompPropertiesSet::Instance();
  const std::pair<short, bool> markers[] = {{13825, true}, {0, false}, {-1, false}};
  for (const auto& [value, notGiven] : markers) {
    pure->AtomNo5 = value;
    EXPECT_EQ(pure->IsFieldNull(&pure->AtomNo5), notGiven) << value;
  }
  fixture.runSql(materials, "INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue) "
                            "VALUES (5001, 40, 70000.7), (5001, 41, -6.9)");
  ASSERT_TRUE(pure->OpenSet(kBareMaterialID, "", ""));
  // The fraction is dropped first, then the number wraps: 70000.7 becomes 70000, and 70000 - 65536
  // = 4464. In the same way -6.9 is cut towards zero to -6.
  EXPECT_EQ(pure->AtomNo3, 4464) << "70000 kept in 16 bits";
  EXPECT_EQ(pure->AtomNo4, -6);
  EXPECT_EQ(pure->AtomNo1, 13825);
  pure->Edit();
  pure->AtomNo1 = 0;
  // Setting the marker and calling Update leaves the stored row as it is. To remove a row,
  // SetFieldNull has to be called with true, as done for 41 below.
  pure->AtomNo3 = 13825;
  pure->Update();
  EXPECT_EQ(valueOf(kBareMaterialID, 38), "0.0") << "0 is a value";
  EXPECT_EQ(valueOf(kBareMaterialID, 40), "70000.7") << "13825 writes nothing";
  pure->SetFieldNull(&pure->AtomNo4, 41, true);
  EXPECT_EQ(pure->AtomNo4, 13825);
  EXPECT_EQ(valueOf(kBareMaterialID, 41), "");
}

// A reader that opens several facades keeps each material's rows; what it reads must still be
// what the file holds, also after a facade wrote in the meantime.
TEST_F(PureCompPropertiesSetTest, KeptRowsGiveWhatTheFileHoldsAndFollowAWrite) {
  CVNPureCompPropertiesSet* pure = CVNPureCompPropertiesSet::Instance();
  CVNThermoPropertiesSet* thermo = CVNThermoPropertiesSet::Instance();
  ASSERT_TRUE(thermo->OpenSet(kPlxantOnlyID, "", ""));
  const double vapourPressure = thermo->PLXANT1;
  // Were the value not given, the comparisons below would hold even if nothing had been read.
  ASSERT_NE(vapourPressure, kNG);
  // Rows are kept while this object lives. The value above was read before it, so it serves as the
  // reference for what is read from kept rows.
  PropertyRowsKept kept;
  ASSERT_TRUE(pure->OpenSet(kAliasMaterialID, "", ""));
  EXPECT_DOUBLE_EQ(pure->TBoil, 373.124);
  ASSERT_TRUE(thermo->OpenSet(kPlxantOnlyID, "", ""));
  EXPECT_EQ(thermo->PLXANT1, vapourPressure);
  ASSERT_TRUE(thermo->OpenSet(kPlxantOnlyID, "", ""));
  EXPECT_EQ(thermo->PLXANT1, vapourPressure) << "read again from the rows kept";

  // The alias's rows are among those kept by now. The write goes to its target, and the next
  // OpenSet must not answer with the old 373.124.
  pure->Edit();
  pure->TBoil = 374.0;
  pure->Update();
  ASSERT_TRUE(pure->OpenSet(kAliasMaterialID, "", ""));
  EXPECT_DOUBLE_EQ(pure->TBoil, 374.0) << "the write is seen, not the rows kept before it";
}

TEST_F(PureCompPropertiesSetTest, IdentitiesListWhatOpenSetListsWithoutTheValues) {
  CVNPureCompPropertiesSet* pure = CVNPureCompPropertiesSet::Instance();
  std::vector<std::string> full;
  // An ID of -1 asks for all materials.
  ASSERT_TRUE(pure->OpenSet(-1, "", ""));
  for (; !pure->IsEOF(); pure->MoveNext())
    full.push_back(std::to_string(pure->MaterialID) + " " + pure->MaterialName + " " + pure->Alias);
  std::vector<std::string> identities;
  ASSERT_TRUE(pure->OpenIdentities(-1, "", ""));
  for (; !pure->IsEOF(); pure->MoveNext()) {
    identities.push_back(std::to_string(pure->MaterialID) + " " + pure->MaterialName + " " + pure->Alias);
    // OpenIdentities fills ID, name and alias text but leaves the constants not given, so it suits
    // lists and not calculations.
    EXPECT_EQ(pure->TCrit, kNG) << pure->MaterialID;
  }
  // Compares the order as well as the entries.
  EXPECT_EQ(identities, full);
  EXPECT_NE(std::find(full.begin(), full.end(), std::to_string(kAliasTargetID) + " Brine Salt water"), full.end())
      << "the alias is listed under its target";
}

}  // namespace
}  // namespace bw::test
