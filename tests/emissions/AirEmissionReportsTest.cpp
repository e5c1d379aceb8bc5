/*
 * Checks the text an emission model writes to the diagnostics file. The fixture gives a scripted
 * model fixed event values, a two-component table and fixed display units, and the tests call the
 * report writers directly, without running a calculation first. Each writer fills an in-memory
 * file of its own. Two blocks are then compared byte for byte with golden files, and two are
 * decoded to UTF-8 and checked line by line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "BuildPaths.h"
#include "foundation/RunFiles.h"
#include "foundation/Utf16TextStream.h"
#include "support/EmissionFixture.h"
#include "support/NeighbourFakes.h"
#include "support/ScriptedEmission.h"

namespace bw {
namespace {

// Binary mode keeps the UTF-16 bytes and the CR LF pairs as stored. A file that cannot be opened
// yields an empty string, so the comparison fails and prints the actual block.
std::string golden(const std::string& name) {
  std::ifstream in(std::string(BW_SOURCE_DIR) + "/tests/emissions/golden/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a writer put into a fresh diagnostics file: its bytes, byte-order mark first.
template <class Write>
std::string block(Write write) {
  // The file must be opened before the writer runs, and its bytes are read only afterwards.
  const Utf16TextStream* out = openRunFileInMemory(RunFile::ADG);
  write();
  return out->memoryBytes();
}

class AirEmissionReports : public ::testing::Test {
 protected:
  AirEmissionReports() {
    // 2 m3 displaced, 5 m3 of free space at 300 K, 101325 Pa falling to 20000 Pa; the solvent
    // (12300 Pa) in 40 % of the liquid.
    model.setEventValues(2.0, 5.0, 300.0, 101325.0, 20000.0);
    Array<PureComponent> components;
    components.add(PureComponent(test::kSolventID));
    components.add(PureComponent(test::kConstantCpLiquidID));
    Array<double> fractions, pressures;
    fractions.add(0.4);
    fractions.add(0.6);
    pressures.add(12300.0);
    pressures.add(0.0);
    model.setComponentTable(components, fractions, pressures);
  }

  test::EmissionFixture fixture;
  // The expected text depends on these units: 300 K, for example, is printed as 26.85 C.
  test::ScopedDisplayUnits units{{{"Temperature", "C"}, {"Pressure", "kPa"}, {"Volume", "Cubic m"},
                                  {"Time", "min"}, {"Flow Rate", "kmole/s"}, {"Mole", "kmole"}}};
  test::ScriptedEmissionModel model;
};

TEST_F(AirEmissionReports, DisplacementAndPressureChangeBlocksMatchTheirGoldenFiles) {
  const std::string displacement = block([&] { model.writeDisplacementReport(); });
  EXPECT_EQ(displacement, golden("displacement_block.adg")) << utf16leToUtf8(displacement);
  const std::string pressureChange = block([&] { model.writePressureChangeReport(); });
  EXPECT_EQ(pressureChange, golden("pressure_change_block.adg")) << utf16leToUtf8(pressureChange);
}

TEST_F(AirEmissionReports, SweepAndGasEvolutionBlocksListTheModelsMessagesAtTheEnd) {
  model.setSweepAndEvolution(2e-4, 0.25);
  model.addMessage(10000568, "R-101", "Scripted");
  const std::string messages = "\t\t\r\n\t\tNote: Air emissions of R-101 by Scripted.\r\n\t\t\r\n";
  // Drops the two-byte byte-order mark before decoding, so that offset 0 is the block's first
  // character.
  const auto text = [](const std::string& bytes) { return utf16leToUtf8(std::string_view(bytes).substr(2)); };

  const std::string sweep = text(block([&] { model.writeEmptyTankSweepReport(); }));
  EXPECT_EQ(sweep.substr(0, sweep.find("\r\n")), "\t\tSweep Rate = 0.0002  kmole/s  T =    26.85    C");
  EXPECT_NE(sweep.find("\t\tCompound            Mole Fraction\r\n\t\tTest Solvent        0.4                 \r\n"),
            std::string::npos)
      << sweep;
  EXPECT_EQ(sweep.substr(sweep.size() - messages.size()), messages);

  const std::string evolution = text(block([&] { model.writeGasEvolutionReport(); }));
  EXPECT_EQ(evolution.substr(0, evolution.find("\r\n")), "\t\tn(evolved) = 0.25  kmole   T = 26.85      C");
  EXPECT_EQ(evolution.substr(evolution.size() - messages.size()), messages);
}

}  // namespace
}  // namespace bw
