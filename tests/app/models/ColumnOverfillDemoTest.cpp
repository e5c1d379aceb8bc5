// The demo's column COL-400 at 60 L, as the demo once had it: its bed fills it, and what the
// bed binds of the load takes it past its volume. The run warns of it at every operation that
// finds it so, and of the batch it made beyond its potential batch size, naming COL-400.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/DemoStepTest.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

constexpr long kEnzymeStep = 3;

TEST(ColumnOverfillDemoTest, AColumnPastItsVolumeIsWarnedOfAndNamedAsWhatLimitsTheBatch) {
  test::DemoCopy demo;
  test::runSql(demo.databaseDir() + "equipment.db",
               "UPDATE ActualEquipmentProperty SET DoubleValue = 60 WHERE ActualEquipmentID = 1400 AND "
               "PropertyName = 'Capacity'");
  test::runDemoHost(demo, {"simulate", std::to_string(kEnzymeStep)});
  const std::string seq = test::runFileText(demo.stepRunFile("SEQ", kEnzymeStep));

  // Full at the end of the load, at both ends of the wash and at the start of the elution.
  const std::regex over(R"(Warning: The contents of COL-400 exceed its capacity at the (start|end) of operation )"
                        R"((5\.\d)\. (\w+): ([0-9.]+) m3 of liquid and solid in 0\.06 m3\.)");
  std::string found;
  for (std::sregex_iterator it(seq.begin(), seq.end(), over), end; it != end; ++it) {
    found += (*it)[1].str() + " " + (*it)[3].str() + ";";
    EXPECT_GT(std::stod((*it)[4].str()), 0.06) << it->str();
  }
  EXPECT_NE(found.find("end Load;start Wash;end Wash;start Elute;"), std::string::npos) << seq;
  EXPECT_EQ(found.find("Pack"), std::string::npos) << found;

  const std::regex limited(R"(Warning: Step Enzyme recovery made a batch of ([0-9.]+) kg, more than its potential )"
                           R"(batch size of ([0-9.]+) kg: COL-400 limits it\.)");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(seq, match, limited)) << seq;
  EXPECT_GT(std::stod(match[1].str()), std::stod(match[2].str()));
  const std::string tim = test::runFileText(demo.stepRunFile("TIM", kEnzymeStep));
  EXPECT_TRUE(std::regex_search(tim, std::regex(R"(Potential Batch Size-Limiting Equipment Unit:\s+COL-400)"))) << tim;
}

}  // namespace
}  // namespace bw
