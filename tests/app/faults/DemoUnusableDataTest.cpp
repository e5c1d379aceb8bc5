// Data no model can use, on copies of the demo: a material of a phase the operation cannot
// take, a key or yield component that names none, a continuous unit sent what nothing
// processes (no operation runs on it, or the one that does takes its feed from elsewhere).
// Each is an error that names the field or the unit, counted in the run's errors (exit 3),
// before anything could be lost: no conservation or material balance error follows.
// A mill that finds nothing to mill says so; a step kept from an earlier run tells, on every
// run, the faults that keep an operation out.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "Host.h"
#include "foundation/Utf16TextStream.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

using HostCall = test::HostRun;

std::string fieldHolds(long group, long fieldType, long id, const std::string& subGroup = "") {
  return "UPDATE TblFieldData SET LongValue = " + std::to_string(id) + " WHERE GroupID = " + std::to_string(group) +
         " AND FieldTypeID = " + std::to_string(fieldType) + subGroup + ";";
}

// The counts of every outcome line ("simulated with N errors", "N warnings"), in order.
std::vector<int> outcomeCounts(const std::string& out, const std::string& what) {
  std::vector<int> counts;
  // A run that stopped (a range, `next`) counts as one that simulated does.
  const std::regex line(
      "(?:simulated|stopped at recipe line \\d+)(?: with (\\d+) errors?[^,\\n]*)?(?:, (\\d+) warnings?)?");
  const int group = what == "errors" ? 1 : 2;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
    counts.push_back((*it)[group].matched ? std::stoi((*it)[group]) : 0);
  return counts;
}

std::string sequenceOf(const test::DemoCopy& demo, long step) {
  return utf16leToUtf8(test::readFile(demo.stepRunFile("SEQ", step)).substr(2));
}

TEST(DemoUnusableDataTest, DataNoModelCanUseAreErrorsNamingTheirFieldOrUnit) {
  struct Case {
    const char* name;
    long step;
    std::string sql;
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {"nitrogen as the packing's resin and as buffer B", 3,
       fieldHolds(34012, 100041, 11488) + fieldHolds(34053, 100041, 11488),
       {"Operation 5.1. Pack: material (field 100041) of group 34012 holds 11488, which is a gas, not a resin",
        "Operation 5.5. Elute: material (field 100041) of group 34053 holds 11488, which is Nitrogen, a gas: a column passes "
        "no gas"}},
      {"salt as the purge gas, nitrogen to clean with, a key and a yield component of 0", 1,
       fieldHolds(1141, 100041, 11600) + fieldHolds(1152, 100041, 11488) + fieldHolds(3011, 100031, 0) +
           fieldHolds(3012, 100041, 0, " AND SubGroupIndex = 1"),
       {"Operation 1.3. Purge: material (field 100041) of group 1141 holds 11600, which is Sodium Chloride, not a gas",
        "Operation 1.12. Clean: material (field 100041) of group 1152 holds 11488, which is Nitrogen, a gas",
        "Operation 3.2. Ferment: key component (field 100031) of group 3011 holds 0, which names no material: the heat of reaction "
        "given per mass of the key component needs one",
        "Operation 3.2. Ferment: material (field 100041) of group 3012 holds 0, which names no material"}},
      {"the filter's liquor sent to a unit that processes nothing", 4, fieldHolds(42014, 100069, 3730),
       {"Continuous unit HG-730 is sent 548.75 kg by 2.1. Filter fines, but no continuous operation runs on it"}},
      {"the still's product sent back to the decanter, whose operation is fed by the filter", 4,
       fieldHolds(42043, 100069, 4430),
       {"Continuous unit DC-430 is sent 488.886 kg by 2.4. Dry toluene, but no operation takes that stream in"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::DemoCopy demo;
    test::runSql(demo.stepPath(c.step), c.sql);
    const HostCall run = test::runDemoCommand(demo, {"simulate", std::to_string(c.step)});
    EXPECT_EQ(run.code, host::kExitErrors) << run.out << run.err;
    for (const std::string& text : c.named) EXPECT_NE(run.err.find(text), std::string::npos) << text << "\n" << run.err;
    EXPECT_EQ(outcomeCounts(run.out, "errors"), std::vector<int>{static_cast<int>(c.named.size())}) << run.out;
    EXPECT_EQ(run.err.find("does not conserve"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("does not close"), std::string::npos) << run.err;
  }
}

TEST(DemoUnusableDataTest, AMillWithNoSourceThatHoldsNothingSaysSoInACountedWarning) {
  test::DemoCopy demo;
  test::runSql(demo.stepPath(2), fieldHolds(21022, 100019, 0));
  const HostCall run = test::runDemoCommand(demo, {"simulate", "2"});
  EXPECT_EQ(run.code, host::kExitOk) << run.out << run.err;
  const std::string seq = sequenceOf(demo, 2);
  EXPECT_NE(seq.find("Warning: Operation 1.2. Mill: field 100019 of group 21022 names no source unit, and ML-610 "
                     "holds nothing to mill; nothing is milled."),
            std::string::npos)
      << seq;
  // Every warning of the sequence file is counted, this one with them.
  const std::regex warning("\\bWarning: ");
  const int warned = static_cast<int>(std::distance(std::sregex_iterator(seq.begin(), seq.end(), warning),
                                                    std::sregex_iterator()));
  EXPECT_EQ(outcomeCounts(run.out, "warnings"), std::vector<int>{warned}) << run.out;
}

TEST(DemoUnusableDataTest, AKeptStepTellsTheFaultThatKeepsAnOperationOutOnEveryRun) {
  test::DemoCopy demo;
  test::runSql(demo.stepPath(2), fieldHolds(21011, 100094, -1));
  // `next` steps on from the range run that stopped in the same call.
  const HostCall run = test::runDemoCommand(demo, {"simulate", "2", "then", "simulate", "2", "--from", "2102", "--to",
                                                   "2103", "then", "next", "2", "then", "continue", "2"});
  EXPECT_EQ(run.code, host::kExitErrors) << run.out << run.err;
  EXPECT_EQ(outcomeCounts(run.out, "errors"), (std::vector<int>{1, 1, 1, 1})) << run.out;
  const std::string fault = "equipment (field 100094) of group 21011 holds -1, which is not a real id";
  int told = 0;
  for (std::size_t at = run.err.find(fault); at != std::string::npos; at = run.err.find(fault, at + 1)) ++told;
  EXPECT_EQ(told, 4) << run.err;
  // The last run's sequence file, which kept the operation out, says why.
  EXPECT_NE(sequenceOf(demo, 2).find(fault), std::string::npos);
}

}  // namespace
}  // namespace bw
