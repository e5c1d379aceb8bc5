// The design report file (DES) and what each design iteration adds to the other run files.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Simulation.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/RunFiles.h"
#include "foundation/Utf16TextStream.h"
#include "recipe/SfcElement.h"
#include "recipe/Step.h"
#include "results/DesignUnitLines.h"
#include "support/BatchUnitFixture.h"
#include "support/GoldenText.h"
#include "support/StepOutputFixture.h"
#include "support/StepResultsAccess.h"

namespace bw {
namespace {

constexpr long kStep = test::StepOutputFixture::kStepId;

// Fills up with blanks on the right like a left-aligned stream field; text as long as the width or
// longer stays whole and is not cut.
std::string padded(const std::string& text, std::size_t width) {
  return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}
std::string column(const std::string& text) { return padded(text, 18); }

// The head of iteration 1: a rule of 72 underscores, then the title underlined to its own 13
// characters. Line ends are spelt out as CR LF because the reports are compared to the byte.
const std::string kHeader1 = std::string(72, '_') + "\r\n\r\nStep Design 1\r\n=============\r\n\r\n";

// Step 7 with R-101 (2.4 m3 usable, 5 m3 per kmol) and R-111 (1 m3, 0.1 m3 per kmol), a
// batch of 2 kmol at 50 kg/kmol, the run controller holding it, and the design facility
// `facility` of the step's design specifications.
class DesignReportsTest : public ::testing::Test {
 protected:
  // The argument picks the facility the design may choose from. It is a constructor parameter
  // because the specifications must be in the step database before buildStep runs here, earlier
  // than a derived class's own body.
  explicit DesignReportsTest(long facility = 3) {
    fixture.addDesignFacility();
    test::setDesignSpecifications(fixture.stepPath(kStep), kStep, facility, "Largest vessels first");
    fixture.buildStep();
    reactor = fixture.take(*fixture.charge, 101);
    small = fixture.take(*fixture.charge, 111);
    // Needed volume is this figure times the batch size being designed for. At 1.0 the reactor
    // needs 5 m3 against 2.4 usable, and the small unit 0.1 m3 against 1, so R-101 alone is too
    // small.
    reactor->setVolumePerBatchSize(5.0);
    small->setVolumePerBatchSize(0.1);
    // The plain pointer is kept before ownership moves to the simulation. It also serves as the
    // second argument below: the order in which arguments are evaluated is not fixed, so asking
    // fixture.step there could find it empty.
    step = fixture.step.get();
    test::StepResultsAccess results(*step);
    results.setBatchSize(2.0, 50.0);
    fixture.simulation.addStep(std::move(fixture.step), std::make_unique<SfcElement>(step));
    for (RunFile file : {RunFile::SEQ, RunFile::DES, RunFile::TIM, RunFile::STR, RunFile::MAT, RunFile::UTL,
                         RunFile::AIR, RunFile::CON, RunFile::EQP})
      openRunFileInMemory(file);
  }
  // Run files are shared by the whole process, so they are closed here to keep one test's text out
  // of the next.
  ~DesignReportsTest() override { closeRunFiles(); }

  test::StepOutputFixture fixture;
  EquipmentUnit* reactor = nullptr;
  EquipmentUnit* small = nullptr;
  // Owned by the simulation once the constructor has run; fixture.step is empty from then on.
  Step* step = nullptr;
};

// Writes the problem, the iteration header and the impasse report in the order of a run, then
// compares the whole DES file. The quantity of 10 kmol at 50 kg/kmol prints as 500, and 500 / 7200
// as 0.0694444 with six significant digits. The cycle time has three fixed decimals instead.
TEST_F(DesignReportsTest, TheProblemAndAnIterationThatCouldNotImproveByteForByte) {
  test::StepResultsAccess results(*step);
  results.setCycleTimeLimitingUnit(reactor);
  results.setAverageCycleTime(5400.0);
  Array<long> fixed;
  fixed.add(111);
  fixture.simulation.writeDesignProblem(10.0, 7200.0);  // 500 kg in 2 h
  Simulation::writeStepDesignHeader(*getRunFile(RunFile::DES), 1);
  // Facility 3 offers no reactor: R-101 stays too small.
  ASSERT_FALSE(step->designEquipment(1.0, fixed));
  EXPECT_FALSE(step->reportDesignImpasse(1.0, fixed));

  // Units are asked for rather than spelt out, so the expected text uses the same names as the
  // report.
  const std::string mass = getDisplayUnit("Mass");
  const std::string time = getDisplayUnit("Time");
  const std::string volume = getDisplayUnit("Volume");
  const std::string expected =
      std::string(21, ' ') + "Vantrel Design Algorithm\r\n\r\nDesign Problem:\r\n\r\nStep:   Coupling (version: 1.0)\r\n\r\n"
      "\t\t" + padded("Production Quantity:", 35) + padded("500", 12) + padded(mass, 4) + "\r\n"
      "\t\t" + padded("Time Horizon:", 35) + padded("7200", 12) + padded(time, 4) + "\r\n"
      "\t\t" + padded("Target Production Rate:", 35) + padded("0.0694444", 12) + mass + "/" + time + "\r\n\r\n" +
      kHeader1 +
      "The design algorithm could not improve upon the current design:\r\n\r\n"
      "The design algorithm is looking for equipment units with the following sizes:\r\n\r\n"
      "\t" + column("Tag") + column("Class") + column("Current Capacity") + column("Desired Capacity") + "\r\n"
      "\t" + column(" ") + column(" ") + column(volume) + column(volume) + "\r\n"
      "\t" + column("R-101") + column("Vessel - Reactor") + column("2.4") + column("5") + "\r\n"
      "\r\nThe following equipment unit is time limiting:\r\n\r\n"
      "\t" + column("R-101") + column("Vessel - Reactor") + column("5400.000") + padded(time, 4) + "\r\n"
      "\r\nTo achieve a feasible design, do one or more of the following:\r\n"
      "\to  enter new equipment units into the database that meet the above size requirements\n"
      "\to  enter parallel units in-phase (split the batch) in place of the size-limiting units\n"
      "\to  enter parallel units out-of-phase (alternate batches) in place of the time-limiting unit\r\n\r\n";
  const std::string bytes = getRunFile(RunFile::DES)->memoryBytes();
  // Compared as text first, because a difference is easier to read there than in the UTF-16 bytes
  // checked next.
  EXPECT_TRUE(test::sameText(expected, test::memoryText(RunFile::DES)));
  // Byte for byte: the first two remedies end with a line feed alone.
  EXPECT_EQ(bytes, std::string("\xFF\xFE", 2) + utf8ToUtf16le(expected));
  // Fails if the stream ever turns a lone line feed into CR LF.
  EXPECT_NE(bytes.find(utf8ToUtf16le("requirements\n\to")), std::string::npos);
}

// 500 kg over a horizon of 0 would divide by zero and print as infinity, so the rate is given as 0
// instead.
TEST_F(DesignReportsTest, AZeroHorizonGivesARateOfZero) {
  fixture.simulation.writeDesignProblem(10.0, 0.0);
  const std::string text = test::memoryText(RunFile::DES);
  EXPECT_NE(text.find(padded("Target Production Rate:", 35) + padded("0", 12)), std::string::npos) << text;
  EXPECT_EQ(text.find("inf"), std::string::npos) << text;
}

// A column's voids are its fill factor; what it holds counts its packing too. The design's
// sizes and the equipment report both let it fill its whole volume.
TEST_F(DesignReportsTest, AColumnMayFillItsWholeVolumeInEveryReport) {
  const std::unique_ptr<BatchEquipmentUnit> column = test::BatchUnitFixture::readUnit(401);
  // Stops the test here, since the unit is dereferenced right after.
  ASSERT_TRUE(column);
  const std::string volume = getDisplayUnit("Volume");
  // Applying the fill factor would give 2 x 0.8 = 1.6 as maximum, as it gives 2.4 for the 3 m3
  // reactor; for a column the maximum stays at the full 2.
  const std::string sizes = "Capacity: 2 " + volume + "; Fill Factor: 0.8; Maximum Capacity: 2 " + volume + "\r\n";
  writeDesignUnitSizes(*getRunFile(RunFile::DES), *column, {});
  EXPECT_EQ(test::memoryText(RunFile::DES), "\t\t" + sizes);
  column->writeDescription(*getRunFile(RunFile::EQP));
  EXPECT_NE(test::memoryText(RunFile::EQP).find("COL-401 (Column - Chromatography)\r\n\t" + sizes), std::string::npos)
      << test::memoryText(RunFile::EQP);
}

class DesignResultsTest : public DesignReportsTest {
 protected:
  // Facility 2 has a reactor that is large enough, so the design of the derived tests succeeds
  // where facility 3 leads to an impasse.
  DesignResultsTest() : DesignReportsTest(2) {}
};

TEST_F(DesignResultsTest, SelectedEquipmentAndEveryFileUnderTheIterationsHeader) {
  Array<long> fixed;
  // Added twice on purpose: the report writes one FIXED line for each matching entry, so R-111
  // shows two.
  fixed.add(111);
  fixed.add(111);
  // R-101 needs 5 m3 for a batch of 1.0. Unit A holds 7.5 m3 and may fill 6 of them, while R-111
  // is large enough and is reported as unchanged.
  ASSERT_TRUE(step->designEquipment(1.0, fixed));  // R-101 takes A
  fixture.simulation.writeDesignResults(10.0, 7200.0, 1, fixed);

  const std::string des = test::memoryText(RunFile::DES);
  const std::string volume = getDisplayUnit("Volume");
  // The results stand at the very start of DES: writeDesignResults puts the iteration header into
  // the other files but not into this one.
  EXPECT_EQ(des.find("Design Results:\r\n\r\n"), 0u) << des;
  EXPECT_NE(des.find("\r\n\r\n\r\nSelected Equipment:\r\n\r\n\tR-101 (Vessel - Reactor)\r\n\t\tA\r\n"
                     "\t\tManufacturer: Buchi; Serial Number: SN-611; Model Number: A-6; \r\n"
                     "\t\tCapacity: 7.5 " + volume + "; Fill Factor: 0.8; Maximum Capacity: 6 " + volume + "\r\n"),
            std::string::npos)
      << des;
  EXPECT_NE(des.find("\tR-111 (Vessel - Reactor)\r\n\t\tNo change\r\n\t\tCapacity: 1 " + volume +
                     "; Fill Factor: 1; Maximum Capacity: 1 " + volume + "\r\n\t\tFIXED\r\n\t\tFIXED\r\n"),
            std::string::npos)
      << des;

  for (RunFile file : {RunFile::TIM, RunFile::STR, RunFile::MAT, RunFile::UTL, RunFile::AIR, RunFile::CON,
                       RunFile::EQP}) {
    const std::string text = test::memoryText(file);
    // substr gives less than the header's length when a file is too short, so an empty file fails
    // the comparison too. SEQ is open as well but is not checked.
    EXPECT_EQ(text.substr(0, kHeader1.size()), kHeader1) << static_cast<int>(file) << "\n" << text;
  }
}

}  // namespace
}  // namespace bw
