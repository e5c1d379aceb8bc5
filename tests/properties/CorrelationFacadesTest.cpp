// The transport, thermodynamic and inorganic facades: their defaults, conversions and the
// rows they write and delete.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/MaterialFacadeFixture.h"

namespace bw::test {
namespace {

// Marks a number that is not given. The tests compare it with exact equality, so it must be the
// very double that the facades use.
constexpr double kNG = 1e35;

// "a,a+1,...,b".
std::string range(long first, long last) {
  // When first is greater than last the loop does not run and the text is empty.
  std::string text;
  for (long n = first; n <= last; ++n) text += (text.empty() ? "" : ",") + std::to_string(n);
  return text;
}

// The numbers 1 to 468 without those of `removed` ("n,n,...", ascending).
std::string everyNumberBut(const std::string& removed) {
  std::string text;
  // The commas around the list and around each number make whole numbers match: 16 is not found
  // inside ",166,167,".
  const std::string list = "," + removed + ",";
  for (long n = 1; n <= 468; ++n)
    if (list.find("," + std::to_string(n) + ",") == std::string::npos)
      text += (text.empty() ? "" : ",") + std::to_string(n);
  return text;
}

using CorrelationFacadesTest = MaterialFacadeFixture;

TEST_F(CorrelationFacadesTest, TransportDefaultsFillTheViscositiesAndConductivitiesButNotSurfaceTension) {
  CVNTransportPropertiesSet* transport = CVNTransportPropertiesSet::Instance();
  ASSERT_TRUE(transport->OpenSet(kViscosityOnlyID, "", ""));
  // Opening alone fills in no defaults: a correlation without rows still reads as not given, and
  // only the conversion call below changes that.
  EXPECT_EQ(transport->KLDIP[3], kNG);
  EXPECT_EQ(transport->KLDIPUOM1, "");
  transport->ConvertUserToInternalUnits();

  // The references point into the facade itself, so the loop checks its live fields and not
  // copies.
  struct Correlation {
    const char* name;
    const std::array<double, 7>& elements;
    const std::string& unit;
    const char* defaultUnit;
  };
  for (const Correlation& c : {Correlation{"MuVDIP", transport->MuVDIP, transport->MuVDIPUOM1, "N-s/sqm"},
                               Correlation{"KLDIP", transport->KLDIP, transport->KLDIPUOM1, "watt/m-K"},
                               Correlation{"KVDIP", transport->KVDIP, transport->KVDIPUOM1, "watt/m-K"}}) {
    // The first element gets no default and stays not given, which still marks the correlation as
    // absent. The next five become 0 and the seventh 1000.
    EXPECT_EQ(c.elements[0], kNG) << c.name;
    for (int e = 1; e <= 5; ++e) EXPECT_EQ(c.elements[e], 0.0) << c.name << " element " << e + 1;
    EXPECT_EQ(c.elements[6], 1000.0) << c.name;
    EXPECT_EQ(c.unit, c.defaultUnit) << c.name;
  }
  EXPECT_EQ(transport->KVDIPUOM2, "K");
  // The stored correlation keeps its numbers and its unit.
  EXPECT_DOUBLE_EQ(transport->MuLDIP[1], 3703.6);
  EXPECT_EQ(transport->MuLDIPUOM1, "cP");
  // Surface tension is the exception: the same conversion call leaves its elements and its unit
  // unset.
  for (double element : transport->SigDIP) EXPECT_EQ(element, kNG);
  EXPECT_TRUE(transport->IsFieldNull(&transport->SigDIPUOM1));
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(CorrelationFacadesTest, TransportDeleteRemovesExactlyItsFortySevenNumbers) {
  CVNTransportPropertiesSet* transport = CVNTransportPropertiesSet::Instance();
  ASSERT_TRUE(transport->OpenSet(kEveryPropertyID, "", ""));
  EXPECT_DOUBLE_EQ(transport->Property185, 185.0);
  transport->Delete();
  // The two ranges hold 38 and 9 numbers, which makes the 47 of the row count below.
  EXPECT_EQ(numbersOf(kEveryPropertyID), everyNumberBut(range(166, 203) + "," + range(399, 407)));
  EXPECT_EQ(rowCount(kEveryPropertyID), 468 - 47);
  EXPECT_DOUBLE_EQ(transport->Property185, 185.0) << "the public values stay";
  // Delete works on the stored rows; the record list in memory keeps its entry.
  EXPECT_EQ(transport->records.getCount(), 1);
}

TEST_F(CorrelationFacadesTest, ThermoDefaultsOfAVapourPressureOnlyMaterial) {
  CVNThermoPropertiesSet* thermo = CVNThermoPropertiesSet::Instance();
  ASSERT_TRUE(thermo->OpenSet(kPlxantOnlyID, "", ""));
  // The material has only the first two vapour pressure elements stored, so everything checked
  // after them comes from the defaults.
  thermo->ConvertUserToInternalUnits(18.0);
  EXPECT_DOUBLE_EQ(thermo->PLXANT1, 73.649);
  EXPECT_DOUBLE_EQ(thermo->PLXANT2, -7258.2);
  for (double element : {thermo->PLXANT3, thermo->PLXANT4, thermo->PLXANT5, thermo->PLXANT6, thermo->PLXANT7,
                         thermo->PLXANT8})
    EXPECT_EQ(element, 0.0);
  EXPECT_EQ(thermo->PLXANT9, 1000.0);
  EXPECT_EQ(thermo->PLXANT_P_UOM, "Pa");
  EXPECT_EQ(thermo->PLXANT_T_UOM, "K");
  // Defaults are chosen element by element: within one correlation DNLDIP2 becomes 0 while DNLDIP3
  // stays not given, and in the same way DHVLWT3 gets 0.38 while DHVLWT2 gets nothing.
  EXPECT_EQ(thermo->DNLDIP2, 0.0);
  EXPECT_EQ(thermo->DNLDIP3, kNG);
  EXPECT_EQ(thermo->DNLDIP_UOM, "kg/Cubic m");
  EXPECT_EQ(thermo->DHVLWT3, 0.38);
  EXPECT_EQ(thermo->DHVLWT2, kNG);
  EXPECT_EQ(thermo->CPIG8, 1000.0);
  EXPECT_EQ(thermo->CPIG9, kNG);
  EXPECT_EQ(thermo->CPSPO1_8, 1000.0);
  // These correlations have no defaults, so their numbers and units are still null after the
  // conversion.
  EXPECT_TRUE(thermo->IsFieldNull(&thermo->DNSDIP1));
  EXPECT_TRUE(thermo->IsFieldNull(&thermo->DNSDIP_UOM));
  EXPECT_TRUE(thermo->IsFieldNull(&thermo->PSANT5));
  EXPECT_TRUE(thermo->IsFieldNull(&thermo->WATSOL_T_UOM));
}

TEST_F(CorrelationFacadesTest, ThermoConstantsConvertWithTheMolecularWeightAndConstant137WithOne) {
  // Constants 71 and 137 start with the same number and unit, so a difference after the conversion
  // can come only from the molecular weight applied. Constant 116 has no unit and must pass
  // through unchanged.
  fixture.runSql(materials, R"sql(
    INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue, ValueUOM) VALUES
      (6200, 71, 1000, 'J/kg'), (6200, 137, 1000, 'J/kg'), (6200, 116, 3, NULL);
    INSERT INTO MaterialCommon (MaterialID, MaterialName) VALUES (6200, 'Per mass');)sql");
  CVNThermoPropertiesSet* thermo = CVNThermoPropertiesSet::Instance();
  ASSERT_TRUE(thermo->OpenSet(6200, "", ""));
  thermo->ConvertUserToInternalUnits(18.0);
  // With a molecular weight of 18, 1000 J/kg becomes 1000 * 18 = 18000, while constant 137 is
  // multiplied by 1 and stays 1000.
  EXPECT_DOUBLE_EQ(thermo->Constant71, 18000.0);
  EXPECT_DOUBLE_EQ(thermo->Constant137, 1000.0);
  EXPECT_DOUBLE_EQ(thermo->Constant116, 3.0);
  EXPECT_EQ(thermo->Constant71UOM, "J/kg") << "the unit text still names the unit converted from";
  // The unit text still says J/kg, so the number is multiplied once more: 18000 * 18 = 324000.
  // Callers must therefore convert once per load.
  thermo->ConvertUserToInternalUnits(18.0);
  EXPECT_DOUBLE_EQ(thermo->Constant71, 324000.0) << "a second call converts again";

  // Update stores the converted number under the old unit text.
  thermo->Edit();
  thermo->Constant137 = 1e35;
  thermo->Update();
  EXPECT_EQ(valueOf(6200, 71), "324000.0");
  EXPECT_EQ(valueOf(6200, 71, "ValueUOM"), "J/kg");
  EXPECT_EQ(valueOf(6200, 137), "1000.0") << "a constant not given leaves its row, unit text or not";
}

TEST_F(CorrelationFacadesTest, ThermoDeleteRemovesItsHundredAndFiftyRows) {
  CVNThermoPropertiesSet* thermo = CVNThermoPropertiesSet::Instance();
  ASSERT_TRUE(thermo->OpenSet(kEveryPropertyID, "", ""));
  thermo->Delete();
  // The ranges hold 44, 1, 47 and 58 numbers, 150 in all. Numbers 115, 117 and 118 lie between
  // them and must keep their rows.
  EXPECT_EQ(numbersOf(kEveryPropertyID), everyNumberBut(range(71, 114) + ",116," + range(119, 165) + "," +
                                                         range(408, 465)));
  EXPECT_EQ(rowCount(kEveryPropertyID), 468 - 150);
}

TEST_F(CorrelationFacadesTest, InorganicDefaultsLeaveTheFirstThreeParametersNotGiven) {
  CVNInorganicPropertiesSet* inorganic = CVNInorganicPropertiesSet::Instance();
  ASSERT_TRUE(inorganic->OpenSet(kSolid3OnlyID, "", ""));
  EXPECT_DOUBLE_EQ(inorganic->Solid3Param[9], 3.11);
  inorganic->ConvertUserToInternalUnits();
  // The first three parameters have no default, so a missing set can still be told from a given
  // one; the other seven become 0.
  for (int p = 0; p < 3; ++p) EXPECT_TRUE(inorganic->IsFieldNull(&inorganic->IdealGas2Param[p])) << p + 1;
  for (int p = 3; p < 10; ++p) EXPECT_EQ(inorganic->IdealGas2Param[p], 0.0) << p + 1;
  EXPECT_DOUBLE_EQ(inorganic->Solid3Param[4], 3.06) << "given values stay";
  for (const std::string* unit : {&inorganic->Solid1UOM1, &inorganic->Liquid2UOM1, &inorganic->IdealGas3UOM1})
    EXPECT_EQ(*unit, "K");
  EXPECT_EQ(inorganic->Solid7UOM2, "J/kmole");
  EXPECT_EQ(inorganic->Liquid1UOM3, "J/kmole-K");
  EXPECT_EQ(inorganic->IdealGas1UOM4, "J/kmole-K");
}

TEST_F(CorrelationFacadesTest, InorganicWritesEachValueUnderItsOwnNumber) {
  CVNInorganicPropertiesSet* inorganic = CVNInorganicPropertiesSet::Instance();
  ASSERT_TRUE(inorganic->OpenSet(kSolid3OnlyID, "", ""));
  inorganic->MoveNext();
  inorganic->AddNew();
  EXPECT_EQ(inorganic->MaterialID, 0) << "this facade clears MaterialID too";
  // Since AddNew clears the id, it has to be set again before Update, or the rows would not belong
  // to material 6300.
  inorganic->MaterialID = 6300;
  // Parameter p goes to number 302 + p, so the ten values fill 302 to 311. The first value is 0
  // and still gets its row: 0 counts as given.
  for (int p = 0; p < 10; ++p) inorganic->Solid3Param[p] = p;
  inorganic->Update();
  EXPECT_EQ(numbersOf(6300), range(302, 311));

  inorganic->Edit();
  // Only unit texts are set here, with no parameter value, and a unit alone is enough to create a
  // row, as number 228 shows.
  inorganic->IdealGas2UOM1 = "C";
  inorganic->IdealGas2UOM4 = "J/kmole-K";
  inorganic->Update();
  EXPECT_EQ(valueOf(6300, 228, "ValueUOM"), "C");
  // Clearing the field takes effect in the database at once, without another Update: row 231 is
  // absent afterwards while 228 stays.
  inorganic->SetFieldNull(&inorganic->IdealGas2UOM4, 231, true);
  EXPECT_EQ(valueOf(6300, 231), "");
  EXPECT_EQ(numbersOf(6300), "228," + range(302, 311));
}

TEST_F(CorrelationFacadesTest, InorganicDeleteRemovesItsHundredAndSixtyEightRows) {
  CVNInorganicPropertiesSet* inorganic = CVNInorganicPropertiesSet::Instance();
  ASSERT_TRUE(inorganic->OpenSet(kEveryPropertyID, "", ""));
  inorganic->Delete();
  // Numbers 204 to 371 are 168 rows, which leaves 300 of the 468.
  EXPECT_EQ(numbersOf(kEveryPropertyID), everyNumberBut(range(204, 371)));
}

}  // namespace
}  // namespace bw::test
