// A utility's entry in the run's utility file.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "equipment/Utility.h"
#include "foundation/RunFiles.h"
#include "foundation/TextDumpFields.h"
#include "foundation/Utf16TextStream.h"
#include "support/NeighbourFakes.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

// Compares the text a utility writes to the UTL run file with literal expected lines. Both tests
// set up a Hot Oil utility under chosen display units, open the file in memory, write the entry
// and decode the bytes after the two-byte UTF-16 mark. The bytes belong to the open stream, so
// they are read before the file is closed. The second test also reads the list of refused values,
// which is shared between writes and so is emptied before each case.
TEST(UtilityReportTest, EntryMatchesTheLayout) {
  test::UtilityFixture fixture;
  test::ScopedDisplayUnits units{
      {{"Time", "h"}, {"Temperature", "C"}, {"VolumeFlowRate", "Cubic m/h"}, {"Energy", "KJ"}}};
  Utility oil(test::kHotOilID);
  // Fixing the counter makes the ID predictable: the next stream ID taken is 41, and it shows both
  // alone and in the label Heat-41.
  Material::initializeStreamCounter(41);
  oil.getSupplyStream()->setStreamID();
  oil.getSupplyStream()->setDiagramLabel("Heat");
  oil.setStartTime(3600.0);
  oil.setEndTime(7200.0);
  oil.setReturnTemperature(403.15);
  // 1.5e6 J prints as 1500 KJ. The flow is not set here, so the 36 Cubic m/h below (0.01 m3/s x
  // 3600) is what construction gave the oil.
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

// A duty that is not finite is not printed: its field stays blank and the value is listed
// for the run's errors, naming UTL and the field; a negative duty (heat taken) is printed.
TEST(UtilityReportTest, ADutyThatIsNotFiniteIsListedAndNotPrinted) {
  test::UtilityFixture fixture;
  test::ScopedDisplayUnits units{{{"Energy", "KJ"}}};
  Utility oil(test::kHotOilID);
  struct Case {
    double duty;
    std::string line;
    bool refused;
  };
  // The value field is 14 characters wide: a refused duty leaves 14 spaces before the unit, while
  // -1.5e6 J becomes -1500 behind 9 spaces, so the unit column stays in place.
  const Case cases[] = {
      {std::numeric_limits<double>::quiet_NaN(), std::string(14, ' ') + "  KJ", true},
      {std::numeric_limits<double>::infinity(), std::string(14, ' ') + "  KJ", true},
      {-std::numeric_limits<double>::infinity(), std::string(14, ' ') + "  KJ", true},
      {-1.5e6, "         -1500  KJ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duty);
    takeRefusedReportValues();
    oil.setHeatDuty(c.duty);
    Utf16TextStream* out = openRunFileInMemory(RunFile::UTL);
    oil.writeUtilityReport();
    const std::string text = utf16leToUtf8(out->memoryBytes().substr(2));
    EXPECT_NE(text.find("                           Heat Duty:" + c.line + "\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    const std::vector<RefusedReportValue> refused = takeRefusedReportValues();
    // Stops the test on a wrong count, so refused[0] is not read from an empty list.
    ASSERT_EQ(refused.size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(refused[0].report, "UTL");
      EXPECT_EQ(refused[0].field, "Heat Duty");
    }
    closeRunFile(RunFile::UTL);
  }
}

}  // namespace
}  // namespace bw
