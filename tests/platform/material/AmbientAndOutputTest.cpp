/*
 * Checks the ambient state that new thermodynamic states start from, the text tables of a
 * material's composition, and an equilibrium interface that reports itself as not installed. The
 * ambient conditions are one shared object, so a test that changes them has to put them back. The
 * table test builds a two-phase material and runs it through four printing methods, judging both
 * the text and the stream's formatting afterwards.
 */
#include <gtest/gtest.h>

#include <iomanip>

#include "foundation/Utf16TextStream.h"
#include "platform/material/AmbientConditions.h"
#include "platform/material/Material.h"
#include "platform/material/VelloricComputationInterf.h"
#include "support/MaterialTestData.h"

namespace bw {
namespace {

TEST(AmbientConditionsTest, DefaultsAndIgnoredValues) {
  CAmbientConditions* ambient = CAmbientConditions::Instance();
  EXPECT_EQ(ambient, CAmbientConditions::Instance());
  EXPECT_EQ(ambient->getTemperature(), 298.15);
  EXPECT_EQ(ambient->getPressure(), 101325.0);
  ambient->setAmbient(1e35, -5.0);
  ambient->setAmbient(0.0, 0.0);
  EXPECT_EQ(ambient->getTemperature(), 298.15);
  EXPECT_EQ(ambient->getPressure(), 101325.0);
  // Temperature and pressure are judged separately: the usable 293.15 is taken although the
  // pressure beside it is ignored.
  ambient->setAmbient(293.15, 1e35);
  EXPECT_EQ(ambient->getTemperature(), 293.15);
  EXPECT_EQ(ambient->getPressure(), 101325.0);
  EXPECT_EQ(ThermoState().getTemperature(), 293.15);
  // The instance outlives this test, so later default states would start at 293.15 without this
  // reset.
  ambient->setAmbient(298.15, 101325.0);
}

TEST(ThermoStateTest, KeepsOnlyUsableValues) {
  ThermoState s(350.0, 2e5);
  s.setTemperature(-1.0);
  s.setPressure(1e35);
  EXPECT_EQ(s.getTemperature(), 350.0);
  EXPECT_EQ(s.getPressure(), 2e5);
  ThermoState copy;
  copy = s;
  EXPECT_EQ(copy.getTemperature(), 350.0);
}

TEST(MaterialOutputTest, CompositionTablesListEveryComponentAndKeepTheStreamFormat) {
  test::ComponentLibrary library{true};
  library.addStandardComponents();
  Material m;
  m.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(test::kWaterID), 3.0);
  m.addPureComponentToPhaseInMaterial(VAPOR, PureComponent(test::kNitrogenID), 1.0);
  for (auto print : {&Material::printComposition, &Material::printContentsComposition,
                     &Material::printStreamComposition, &Material::printAirEmissionStreamComposition}) {
    // A fresh stream for each method keeps one table's text from satisfying the checks on the
    // next.
    Utf16TextStream out;
    out.openMemory();
    out << std::left << std::setprecision(3);
    (m.*print)(out);
    // The printers may set their own precision and alignment but must hand the stream back with
    // the caller's.
    EXPECT_EQ(out.formatState().precision(), 3);
    EXPECT_TRUE(out.formatState().flags() & std::ios_base::left);
    const std::string text = utf16leToUtf8(out.memoryBytes().substr(2));
    EXPECT_NE(text.find("Water"), std::string::npos);
    EXPECT_NE(text.find("LIQUID1"), std::string::npos);
    // The fraction is of the whole material, 3 / (3 + 1); within LIQUID1 alone water would be 1.
    EXPECT_NE(text.find("0.75"), std::string::npos);  // water's mole fraction, 3 digits
    EXPECT_NE(text.find("Nitrogen"), std::string::npos);
    EXPECT_NE(text.find("VAPOR"), std::string::npos);
  }
}

TEST(VelloricComputationInterfTest, NotInstalledAndInert) {
  Array<std::string> names;
  names.add("WATER");
  Array<double> amounts;
  amounts.add(1.0);
  VelloricComputationInterf v("backup", "volume", "Liquid", 300.0, 101325.0, names, amounts, "run");
  v.setHenryConstantID("");
  v.setChemistryID("C-1");
  EXPECT_FALSE(VelloricComputationInterf::isInstalled());
  EXPECT_FALSE(v.calculateEquilibrium());
  EXPECT_FALSE(v.calculateEquilibrium3());
  EXPECT_EQ(v.getChemistryID(), "C-1");
  EXPECT_EQ(v.getVaporFraction(), 0.0);
  EXPECT_EQ(v.getL2Fraction(), 0.0);
  // Index 0 is the one component given, so these zeros come from the failed calculation and not
  // from an index past the end.
  EXPECT_EQ(v.getVMoleFraction(0), 0.0);
  EXPECT_EQ(v.getL1MoleFraction(0), 0.0);
  EXPECT_EQ(v.getL2MoleFraction(0), 0.0);
}

}  // namespace
}  // namespace bw
