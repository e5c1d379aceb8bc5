/*
 * Checks the title block that opens a report: where the title stands, the empty lines around it,
 * and the number format it leaves set for what follows. Each test writes to an in-memory stream
 * and compares the text, except the last, which sends banners to the shared run files by their
 * kind.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <string>

#include "foundation/RunFiles.h"
#include "foundation/Utf16TextStream.h"
#include "results/ReportBanner.h"

namespace bw {
namespace {

// Skips the two bytes of the byte order mark before converting; the stream must have been opened,
// or there is nothing to skip.
std::string textOf(const Utf16TextStream& out) { return utf16leToUtf8(out.memoryBytes().substr(2)); }

// The title has 22 characters and 23 blanks before it, which makes a field of 45.
TEST(ReportBannerTest, TheTitleIsRightAlignedInItsFieldBetweenEmptyLines) {
  Utf16TextStream out;
  out.openMemory();
  writeReportBanner(out, layoutOfBanner(ReportBanner::Streams));
  EXPECT_EQ(textOf(out), "\r\n\r\n" + std::string(23, ' ') + "Vantrel Stream Results\r\n\r\n\r\n" +
                             "This report provides stream results for all streams calculated\r\n"
                             "in the Vantrel simulation.\r\n\r\n\r\n");
  // The left alignment stays for the report that follows.
  out << std::setw(6) << "Tank" << "|";
  EXPECT_EQ(textOf(out).substr(textOf(out).size() - 7), "Tank  |");
}

// The two differ in the empty lines after the title, four against two. Their fields differ as
// well: 17 + 34 = 51 and 13 + 32 = 45.
TEST(ReportBannerTest, BannersWithoutDescriptionEndWithTheirEmptyLines) {
  struct Case {
    ReportBanner banner;
    std::string expected;
  };
  const Case cases[] = {
      {ReportBanner::EquipmentCapacity, "\r\n\r\n" + std::string(17, ' ') + "Vantrel Equipment Capacity Summary" +
                                            "\r\n\r\n\r\n\r\n\r\n"},
      {ReportBanner::MaterialBalance,
       "\r\n\r\n" + std::string(13, ' ') + "Vantrel Material Balance Summary" + "\r\n\r\n\r\n"},
  };
  for (const Case& c : cases) {
    Utf16TextStream out;
    out.openMemory();
    writeReportBanner(out, layoutOfBanner(c.banner));
    EXPECT_EQ(textOf(out), c.expected);
  }
}

// A stream width is a minimum, so the 28 characters stay whole in a field of 10. The compared 34
// are two line ends, the title and its line end.
TEST(ReportBannerTest, ATitleLongerThanItsFieldIsWrittenWhole) {
  ReportBannerLayout layout = layoutOfBanner(ReportBanner::Reactions);
  layout.width = 10;
  Utf16TextStream out;
  out.openMemory();
  writeReportBanner(out, layout);
  EXPECT_EQ(textOf(out).substr(0, 34), "\r\n\r\nVantrel Summary of Reactions\r\n");
}

TEST(ReportBannerTest, TheNumberFormatStaysWithTheFile) {
  struct Case {
    ReportBanner banner;
    double value;
    std::string printed;
  };
  const Case cases[] = {
      {ReportBanner::ComponentProperties, 3.14159265, "3.1416"},  // 5 significant digits
      {ReportBanner::RunHistory, 2.5, "2.500"},                    // fixed, 3 decimals
      {ReportBanner::MaterialBalance, 2.5, "2.50"},
      {ReportBanner::Streams, 1.0 / 3.0, "0.333333"},
  };
  for (const Case& c : cases) {
    Utf16TextStream out;
    out.openMemory();
    writeReportBanner(out, layoutOfBanner(c.banner));
    // The length is taken after the banner, so what follows it is the value alone, printed in the
    // format the banner left.
    const std::size_t before = textOf(out).size();
    out << c.value;
    EXPECT_EQ(textOf(out).substr(before), c.printed) << static_cast<int>(c.banner);
  }
}

TEST(ReportBannerTest, EachBannerGoesIntoItsOwnOpenFile) {
  openRunFileInMemory(RunFile::ADG);
  openRunFileInMemory(RunFile::SEQ);
  writeReportBanner(ReportBanner::AirEmissionDiagnostics);
  writeReportBanner(ReportBanner::Reactions);  // RXN is not open: nothing
  EXPECT_NE(textOf(*getRunFile(RunFile::ADG)).find("Vantrel Air Emission Diagnostic Report"), std::string::npos);
  // SEQ is open but was not addressed, so it holds its byte order mark and nothing more.
  EXPECT_EQ(getRunFile(RunFile::SEQ)->memoryBytes(), std::string("\xFF\xFE", 2));
  closeRunFiles();
}

}  // namespace
}  // namespace bw
