// The process-wide list of automation servers: empty in this build, so the spreadsheet
// program's ProgID is not found; a registered server answers until it is removed.

#include <gtest/gtest.h>

#include "platform/siblings/SpreadsheetDispatch.h"
#include "support/MemorySpreadsheet.h"

namespace bw {
namespace {

TEST(AutomationServerListTest, EmptyUntilRegisteredAndEmptyAgainAfterRemoval) {
  EXPECT_EQ(findAutomationServer("Excel.Application"), nullptr);

  auto first = std::make_shared<test::MemorySpreadsheetServer>("Excel.Application.16");
  auto second = std::make_shared<test::MemorySpreadsheetServer>("Excel.Application.8");
  registerAutomationServer("Excel.Application", first);
  EXPECT_EQ(findAutomationServer("Excel.Application"), first);
  // ProgIDs are exact names.
  EXPECT_EQ(findAutomationServer("excel.application"), nullptr);

  registerAutomationServer("Excel.Application", second);
  EXPECT_EQ(findAutomationServer("Excel.Application"), second);

  registerAutomationServer("Excel.Application", nullptr);
  EXPECT_EQ(findAutomationServer("Excel.Application"), nullptr);
}

TEST(AutomationServerListTest, ScopedServerIsRemovedWithItsScope) {
  {
    test::ScopedSpreadsheetServer server;
    ASSERT_NE(findAutomationServer("Excel.Application"), nullptr);
    std::unique_ptr<SpreadsheetApplication> app = findAutomationServer("Excel.Application")->createInstance();
    EXPECT_EQ(server->log().instances, 1);
  }
  EXPECT_EQ(findAutomationServer("Excel.Application"), nullptr);
}

}  // namespace
}  // namespace bw
