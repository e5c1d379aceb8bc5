// The demo's Clean end to end through the host, in process: after the transfer V-100 is
// washed with a tenth of its 4 m3 of water, held for an hour and drained to no unit.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "Host.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

constexpr long kClean = 115;
constexpr long kVessel = 1100;  // V-100

std::string asciiOf(const std::string& utf16) {
  std::string text;
  for (std::size_t i = 2; i + 1 < utf16.size(); i += 2) text += utf16[i];
  return text;
}

double number(const std::string& path, const std::string& sql) { return std::stod(test::queryText(path, sql)); }

TEST(CleanDemoTest, TheDemosCleanWashesV100AfterTheTransfer) {
  test::DemoCopy demo;
  const test::HostRun run = test::runDemoCommand(demo, {"simulate", "1"});
  ASSERT_EQ(run.code, 0) << run.err;

  const std::string seq = asciiOf(test::readFile(demo.stepRunFile("SEQ")));
  const std::size_t none = std::string::npos;
  const std::size_t transfer = seq.find(". Transfer with model");
  const std::size_t clean = seq.find(". Clean with model Clean...done\r\n");
  ASSERT_NE(transfer, none) << seq;
  ASSERT_NE(clean, none) << seq;
  EXPECT_LT(transfer, clean);

  const std::string results = demo.stepRunFile("MDB");
  const std::string ofClean = " AND OperationID = " + std::to_string(kClean);
  // 0.4 m3 of water comes in from no unit...
  const std::string wash =
      "FROM StreamSummary WHERE ToEquipmentID = 1100 AND FromEquipmentID IS NULL AND IconLocation IS NOT '1-Top'" + ofClean;
  ASSERT_EQ(test::queryLong(results, "SELECT COUNT(*) " + wash), 1);
  EXPECT_NEAR(number(results, "SELECT Volume " + wash), 0.4, 1e-6);
  const double washMass = number(results, "SELECT Mass " + wash);
  // ... and leaves with what V-100 held but its gas, as the waste to no unit.
  const std::string waste = "FROM StreamSummary WHERE FromEquipmentID = 1100 AND ToEquipmentID IS NULL AND "
                            "IconLocation IS NOT '1-Top'" + ofClean;
  ASSERT_EQ(test::queryLong(results, "SELECT COUNT(*) " + waste), 1);
  EXPECT_GE(number(results, "SELECT Mass " + waste), washMass * (1.0 - 1e-9));

  // V-100 over the clean: its snapshot before it (the last of an earlier operation) plus what
  // came in less what left.
  const std::string ofVessel = "FROM EquipmentContents WHERE EquipmentID = " + std::to_string(kVessel);
  const std::string firstOfClean = "(SELECT MIN(ContentsID) " + ofVessel + ofClean + ")";
  const double before =
      number(results, "SELECT Mass " + ofVessel + " AND ContentsID < " + firstOfClean + " ORDER BY ContentsID DESC LIMIT 1");
  const double after = number(results, "SELECT Mass " + ofVessel + ofClean + " ORDER BY ContentsID DESC LIMIT 1");
  const double in = number(results, "SELECT TOTAL(Mass) FROM StreamSummary WHERE ToEquipmentID = 1100 AND "
                                    "(FromEquipmentID IS NULL OR FromEquipmentID <> 1100)" + ofClean);
  const double outflow = number(results, "SELECT TOTAL(Mass) FROM StreamSummary WHERE FromEquipmentID = 1100 AND "
                                         "(ToEquipmentID IS NULL OR ToEquipmentID <> 1100)" + ofClean);
  EXPECT_NEAR(after - before, in - outflow, 1e-6 * (in + outflow));
  EXPECT_LT(after, washMass);
}

}  // namespace
}  // namespace bw
