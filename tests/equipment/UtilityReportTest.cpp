// A utility's entry in the run's utility file.

#include <gtest/gtest.h>

#include "equipment/Utility.h"
#include "foundation/RunFiles.h"
#include "foundation/Utf16TextStream.h"
#include "support/NeighbourFakes.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

TEST(UtilityReportTest, EntryMatchesTheLayout) {
  test::UtilityFixture fixture;
  test::ScopedDisplayUnits units{
      {{"Time", "h"}, {"Temperature", "C"}, {"VolumeFlowRate", "Cubic m/h"}, {"Energy", "KJ"}}};
  Utility oil(test::kHotOilID);
  Material::initializeStreamCounter(41);
  oil.getSupplyStream()->setStreamID();
  oil.getSupplyStream()->setDiagramLabel("Heat");
  oil.setStartTime(3600.0);
  oil.setEndTime(7200.0);
  oil.setReturnTemperature(403.15);
  oil.setHeatDuty(1.5e6);

  oil.writeUtilityReport();  // the file is closed: nothing to write to
  Utf16TextStream* out = openRunFileInMemory(RunFile::UTL);
  oil.writeUtilityReport();
  const std::string& bytes = out->memoryBytes();
  ASSERT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2));
  EXPECT_EQ(utf16leToUtf8(bytes.substr(2)),
            "                   UtilityStream ID:                           41\r\n"
            "                             Utility:                     Hot Oil\r\n"
            "             Equipment Diagram Label:                     Heat-41\r\n"
            "                          Start Time:             1   h\r\n"
            "                            End Time:             2   h\r\n"
            "                          Avail Temp:           150   C\r\n"
            "                         Outlet Temp:           130   C\r\n"
            "                Volumetric Flow Rate:            36 Cubic m/h\r\n"
            "                           Heat Duty:          1500  KJ\r\n"
            "\r\n");
  closeRunFile(RunFile::UTL);
}

}  // namespace
}  // namespace bw
