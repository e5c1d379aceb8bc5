// The demo's line blow and pressure transfer vent through their own emission models: the
// blow gas sweeps the vessel the line runs into, and the pressure transfer vents its source
// in three phases, the last from the transfer's pressure back to ambient.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "Host.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "foundation/Stream.h"
#include "operations/transfer/BatchLineBlow.h"
#include "operations/transfer/BatchPressureTransfer.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/HostDoubles.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

constexpr long kPressOperation = 202;
constexpr long kBlowOperation = 203;
constexpr long kV202 = 1202;
constexpr long kFD300 = 1300;

std::string unitTag(const IEquipmentUnit* unit) { return unit ? unit->getTag() : ""; }

// The diagnostics lines of one operation's block: from its name to the next rule.
std::vector<std::string> diagnosticsOf(const std::string& adg, const std::string& operationName) {
  std::vector<std::string> lines;
  const std::size_t at = adg.find("\r\n" + operationName + "\r\n");
  if (at == std::string::npos) return lines;
  const std::size_t end = adg.find(std::string(73, '-'), at);
  std::size_t from = adg.find("\r\n", at + 2) + 2;
  while (from < end && from < adg.size()) {
    const std::size_t next = adg.find("\r\n", from);
    if (next == std::string::npos) break;
    lines.push_back(adg.substr(from, next - from));
    from = next + 2;
  }
  return lines;
}

int countLines(const std::vector<std::string>& lines, const std::string& part) {
  int n = 0;
  for (const std::string& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
  return n;
}

// kg the host reports as step 1's uncontrolled air emissions, on a fresh copy of the demo
// with or without the rows that give the blow and the pressure transfer their methods.
double hostUncontrolledKg(bool withVentRows) {
  test::DemoCopy copy;
  if (!withVentRows)
    test::runSql(copy.projectPath(), "DELETE FROM [PREFER-VaporEmissionModel] WHERE OperationTypeID IN (5, 76);");
  const test::HostRun run = test::runDemoCommand(copy, {"simulate", "1"});
  EXPECT_EQ(run.code, 0) << run.err;
  const std::string text = run.out;
  const std::size_t line = text.find("air emissions");
  double uncontrolled = -1.0, afterControl = -1.0;
  if (line == std::string::npos ||
      std::sscanf(text.c_str() + line, "air emissions %lf kg uncontrolled, %lf kg after control", &uncontrolled,
                  &afterControl) != 2)
    ADD_FAILURE() << text;
  return uncontrolled;
}

// kg a stream carried over its own length.
double carriedKg(const Stream& stream) {
  return stream.getMassFlowRate() * (stream.getEndTime() - stream.getStartTime());
}

TEST(DemoVentPhases, TheBlowSweepsFD300AndThePressTransferVentsV202InThreePhases) {
  test::DemoCopy demo;
  test::MessageCapture shown;
  EngineEntry entry;
  Step* step = test::simulateDemoStep(demo, entry);
  ASSERT_NE(step, nullptr);
  auto* blow = dynamic_cast<BatchLineBlow*>(step->findOperation(kBlowOperation));
  auto* press = dynamic_cast<BatchPressureTransfer*>(step->findOperation(kPressOperation));
  ASSERT_NE(blow, nullptr);
  ASSERT_NE(press, nullptr);

  std::vector<const Stream*> blowVents, pressVents;
  for (int i = 0; i < step->getAirEmissionStreamCount(); ++i) {
    const Stream* s = step->getAirEmissionStream(i);
    if (s->getAirEmissionControl() != "Uncontrolled Emission") continue;
    if (s->getOperation() == blow) blowVents.push_back(s);
    if (s->getOperation() == press) pressVents.push_back(s);
  }

  // The blow moved 20 kg/h of nitrogen for 300 s into FD-300, which alone vents, swept by it.
  const Stream line = blow->getLineStream();
  EXPECT_NEAR(line.getEndTime() - line.getStartTime(), 300.0, 1e-9);
  EXPECT_NEAR(line.getTotalMoles() * line.getMolecularWeight(), 1.6667, 1e-4);
  EXPECT_NEAR(line.getTotalMoles(), 0.05950, 1e-5);
  ASSERT_EQ(blowVents.size(), 1u);
  EXPECT_EQ(unitTag(blowVents[0]->getFromUnit()), "FD-300");
  EXPECT_EQ(blowVents[0]->getAirEmissionModelName(), "1996 AT Gas Sweep for Filled Tanks");
  EXPECT_GT(blowVents[0]->getTotalMoles(), 0.0);
  const Array<AirEmissionRecord> blowRecords = blow->getAirEmissions();
  ASSERT_EQ(blowRecords.getCount(), 1);
  EXPECT_EQ(blowRecords[0].chosenUnitId, kFD300);
  EXPECT_NEAR(blowRecords[0].sweepRate, line.getVolumeFlowRate(), 1e-12);

  // V-202: pressure adjustment, transfer, and the vent after the transfer.
  const Array<AirEmissionRecord> pressRecords = press->getAirEmissions();
  ASSERT_EQ(pressRecords.getCount(), 1);
  EXPECT_EQ(pressRecords[0].chosenUnitId, kV202);
  ASSERT_EQ(pressVents.size(), 3u);
  for (const Stream* s : pressVents) {
    EXPECT_EQ(unitTag(s->getFromUnit()), "V-202");
    EXPECT_EQ(s->getAirEmissionModelName(), "MACT Depressurization (1)");
  }
  const Array<Contents*> source = press->getSourceContentsList();
  ASSERT_GE(source.getCount(), 2);
  EXPECT_DOUBLE_EQ(pressVents[0]->getEndTime(), source[0]->getTime());
  EXPECT_DOUBLE_EQ(pressVents[1]->getStartTime(), source[0]->getTime());
  EXPECT_DOUBLE_EQ(pressVents[1]->getEndTime(), source[1]->getTime());
  EXPECT_DOUBLE_EQ(pressVents[2]->getStartTime(), source[1]->getTime());
  EXPECT_GT(pressVents[2]->getTotalMoles(), 0.0) << "V-202 vents from 200 kPa";
  // The record holds the last phase's event.
  EXPECT_DOUBLE_EQ(pressRecords[0].initialPressure, 200000.0);
  EXPECT_NEAR(pressRecords[0].finalPressure, 101325.0, 1e-6);

  // The diagnostics name the method of each model.
  const std::string adg = test::runFileText(demo.stepRunFile("ADG"));
  const std::vector<std::string> blowLines = diagnosticsOf(adg, blow->getName());
  EXPECT_EQ(countLines(blowLines, "Equipment Unit:     FD-300\tAir Emission Model: 1996 AT Gas Sweep for Filled Tanks"),
            1);
  EXPECT_EQ(countLines(blowLines, "V-202"), 0);
  const std::vector<std::string> pressLines = diagnosticsOf(adg, press->getName());
  EXPECT_EQ(countLines(pressLines, "Equipment Unit:      V-202\tAir Emission Model: MACT Depressurization (1)"), 3);

  // The host's uncontrolled total grows by exactly what these events emit (to its three
  // decimals).
  double added = 0.0;
  for (const Stream* s : blowVents) added += carriedKg(*s);
  for (const Stream* s : pressVents) added += carriedKg(*s);
  EXPECT_GT(added, 1.0);
  EXPECT_NEAR(hostUncontrolledKg(true) - hostUncontrolledKg(false), added, 1.5e-3);

  // The step's material balance still closes.
  const std::string mat = test::runFileText(demo.stepRunFile("MAT"));
  const std::string label = "Mass Balance Discrepancy:";
  const std::size_t at = mat.find(label);
  ASSERT_NE(at, std::string::npos) << mat;
  EXPECT_LT(std::fabs(std::stod(mat.substr(at + label.size()))), 1e-6) << mat.substr(at);
}

}  // namespace
}  // namespace bw
