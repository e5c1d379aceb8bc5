/*
 * Checks the Stream class: flow rates derived from one another, amounts over a time interval,
 * labels and batch numbers, resetting for a new interval, and the text blocks written to the run
 * files. Most tests start from a pure nitrogen vapour stream, whose single component makes
 * expected numbers easy to work out. The dump tests open a run file in memory, let the stream
 * print into it and compare the decoded text. Display units and run files are shared state, so
 * they are set up through scoped objects or closed by the fixture.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "foundation/MaterialHelpers.h"
#include "foundation/OperationDefaultsTable.h"
#include "foundation/RunFiles.h"
#include "foundation/Stream.h"
#include "foundation/TextDumpFields.h"
#include "foundation/TextHelpers.h"
#include "support/ContentsTestSupport.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

using test::FakeEquipmentUnit;
using test::FakeOperation;
using test::kBenzeneID;
using test::kNitrogenID;
using test::makeContents;

class StreamTest : public ::testing::Test {
 protected:
  test::ComponentLibrary library{true};
  test::ScopedOperationDefaults defaults{{{OperationDefaultsTable::kAmbientPressureId, 101000.0}}};
};

// Pure nitrogen at 350 K and 202650 Pa, which is 2 atm. The pressure differs from the fixture's
// ambient 101000, so a test can tell which of the two was used.
Stream nitrogenStream() {
  Material m;
  m.addPureComponentToPhaseInMaterial(VAPOR, PureComponent(kNitrogenID), 1.0);
  m.setTemperature(350.0);
  m.setPressure(202650.0);
  return Stream(m);
}

TEST_F(StreamTest, RateSettersDeriveTheOtherRatesWithGuards) {
  Stream s = nitrogenStream();
  const double mw = s.getMolecularWeight();
  const double rho = s.getDensity();
  // Each setter below is given a different flow, 0.01, then 2, then 3 * rho, so a rate left over
  // from the previous call would fail its check. Density is molar here: volume flow is mole flow
  // divided by it.
  s.setMoleFlowRate(0.01);
  EXPECT_DOUBLE_EQ(s.getMassFlowRate(), 0.01 * mw);
  EXPECT_DOUBLE_EQ(s.getVolumeFlowRate(), 0.01 / rho);
  s.setMassFlowRate(2.0 * mw);
  EXPECT_DOUBLE_EQ(s.getMoleFlowRate(), 2.0);
  s.setVolumeFlowRate(3.0);
  EXPECT_DOUBLE_EQ(s.getMoleFlowRate(), 3.0 * rho);
  EXPECT_DOUBLE_EQ(s.getMassFlowRate(), 3.0 * rho * mw);

  // No components: molecular weight and density 0 leave the derived rates at 0.
  Stream empty;
  // With no molecular weight the mole flow cannot be derived by division, and the guard must
  // answer 0, not infinity. The rate that was set itself is not checked.
  empty.setMassFlowRate(1.0);
  EXPECT_EQ(empty.getMoleFlowRate(), 0.0);
  EXPECT_EQ(empty.getVolumeFlowRate(), 0.0);
  empty.setMoleFlowRate(1.0);
  EXPECT_EQ(empty.getMassFlowRate(), 0.0);
  EXPECT_EQ(empty.getVolumeFlowRate(), 0.0);
  empty.setVolumeFlowRate(1.0);
  EXPECT_EQ(empty.getMoleFlowRate(), 0.0);
  EXPECT_EQ(empty.getMassFlowRate(), 0.0);
}

TEST_F(StreamTest, AmountsComeFromTheInterval) {
  Stream s = nitrogenStream();
  s.setMoleFlowRate(0.5);
  s.setStartTime(100.0);
  // Start and end coincide, so the amount is 0 although the flow is not.
  s.setEndTime(100.0);
  EXPECT_EQ(s.getTotalMoles(), 0.0);
  EXPECT_EQ(s.getComponentMoles(PureComponent(kNitrogenID)), 0.0);
  s.setEndTime(140.0);
  // 0.5 over 140 - 100 = 40 s gives 20. Nitrogen is the sole component and so accounts for the
  // full amount.
  EXPECT_DOUBLE_EQ(s.getTotalMoles(), 20.0);
  EXPECT_DOUBLE_EQ(s.getComponentMoles(PureComponent(kNitrogenID)), 20.0);
  EXPECT_EQ(s.getComponentMoleFlowRate(PureComponent(kBenzeneID)), 0.0);
  // The stream has a pressure of its own, so the ambient default of 101000 is not used.
  EXPECT_EQ(s.getPressureOrAmbient(), 202650.0);
}

TEST_F(StreamTest, DiagramLabelShortensOnlyWholeKnownTexts) {
  struct Case {
    const char* text;
    const char* label;
  };
  // The text is compared as a whole and without regard to case. A known text shrinks to its first
  // word, while "Filter-In-Place now" has one word more and is kept in full. Both kinds get the
  // stream's number as a suffix.
  const std::vector<Case> cases = {
      {"transfer-to-inventory", "Transfer-17"},
      {"Filter-In-Place", "Filter-17"},
      {"QUENCH-IN-PLACE", "Quench-17"},
      {"Transfer-Through-Heat-Exchanger", "Transfer-17"},
      {"Heat-To-Reflux-And-Age", "Heat-17"},
      {"1.2. Charge", "1.2. Charge-17"},
      {"Filter-In-Place now", "Filter-In-Place now-17"},
  };
  // The counter supplies the next number, so it has to be set before setStreamID for the label to
  // end in 17.
  Material::initializeStreamCounter(17);
  Stream s;
  s.setStreamID();
  for (const Case& c : cases) {
    s.setDiagramLabel(c.text);
    EXPECT_EQ(s.getDiagramLabel(), c.label) << c.text;
  }
}

TEST_F(StreamTest, InterleavedBatchNumberFollowsOnlyAnInterleavedOperation) {
  FakeOperation plain, interleaved;
  plain.elementBatchNumber = 4;
  interleaved.interleaved = true;
  interleaved.elementBatchNumber = 6;

  Stream s;
  // Set by hand first, so that the plain operation can be seen to leave it alone: the 2 must
  // survive, and neither the operation's 4 nor the batch number 3 may replace it.
  s.setInterleavedBatchNumber(2);
  s.setOperation(&plain);
  s.setBatchNumber(3);
  EXPECT_EQ(s.getBatchNumber(), 3);
  EXPECT_EQ(s.getInterleavedBatchNumber(), 2);
  // Attaching the interleaved operation is enough to take over its 6, without another call.
  s.setOperation(&interleaved);
  EXPECT_EQ(s.getInterleavedBatchNumber(), 6);
  interleaved.elementBatchNumber = 7;
  // The interleaved number follows the operation's current 7, not the 5 passed here, which is the
  // ordinary batch number.
  s.setBatchNumber(5);
  EXPECT_EQ(s.getInterleavedBatchNumber(), 7);
  EXPECT_EQ(s.getOperation(), &interleaved);
}

// Starting a new interval keeps what describes the stream, its texts, category and components, and
// resets what belongs to one run: rates, batch numbers, the emission exclusion, operations and
// unit lists.
TEST_F(StreamTest, InitIntervalKeepsTextsAndEmptiesLinks) {
  FakeEquipmentUnit from(1.0, "R-101"), to(1.0, "TK-200");
  FakeOperation op;
  op.interleaved = true;
  op.elementBatchNumber = 3;
  Stream s = nitrogenStream();
  s.setDescription("Vent stream from R-101.");
  s.setDiagramLabel("1.1. Vent");
  s.setUserLabel("S-1");
  s.setStreamCategoryID(-5);
  s.setExcludedFromEmissions(true);
  s.setOperation(&op);
  s.setToOperation(&op);
  s.setBatchNumber(2);
  // All four lists are filled so that a list overlooked by the reset shows up as a unit that is
  // not null.
  s.setFromUnits(EquipmentUnitList(&from));
  s.setToUnits(EquipmentUnitList(&to));
  s.setSpecifiedUnits(EquipmentUnitList(&to));
  s.setExtraUnits(EquipmentUnitList(&from));
  s.setMoleFlowRate(1.0);

  // The reset is done on a copy so that the checks at the end can prove the original's links were
  // not emptied along with it.
  Stream copy = s;
  copy.initInterval(10.0, 20.0);
  EXPECT_EQ(copy.getDescription(), "Vent stream from R-101.");
  EXPECT_EQ(copy.getDiagramLabel(), s.getDiagramLabel());
  EXPECT_EQ(copy.getUserLabel(), "S-1");
  EXPECT_EQ(copy.getStreamCategoryID(), -5);
  EXPECT_EQ(copy.getPureComponentList().getCount(), 1);
  EXPECT_EQ(copy.getStartTime(), 10.0);
  EXPECT_EQ(copy.getEndTime(), 20.0);
  EXPECT_EQ(copy.getMoleFlowRate(), 0.0);
  EXPECT_EQ(copy.getMassFlowRate(), 0.0);
  EXPECT_EQ(copy.getBatchNumber(), 0);
  EXPECT_EQ(copy.getInterleavedBatchNumber(), 0);
  EXPECT_FALSE(copy.isExcludedFromEmissions());
  EXPECT_EQ(copy.getOperation(), nullptr);
  EXPECT_EQ(copy.getToOperation(), nullptr);
  for (IEquipmentUnit* unit : {copy.getFromUnit(), copy.getToUnit(), copy.getSpecifiedUnit(), copy.getExtraUnit()})
    EXPECT_EQ(unit, nullptr);

  // The source's lists are its own.
  EXPECT_EQ(s.getFromUnit(), &from);
  EXPECT_EQ(s.getToUnit(), &to);
  EXPECT_EQ(s.getSpecifiedUnit(), &to);
  EXPECT_EQ(s.getExtraUnit(), &from);
  // This 3 came from the interleaved operation and not from the batch number 2 set on the stream.
  EXPECT_EQ(s.getInterleavedBatchNumber(), 3);
}

class StreamDumpTest : public StreamTest {
 protected:
  // Prepares one stream with texts, links and times for both report layouts. The interval from
  // 1800 to 9000 s shows as 0.5 h to 2.5 h, 2 h in total.
  StreamDumpTest() {
    Material::initializeStreamCounter(17);
    stream.setStreamID();
    stream.setDescription("Vent stream from R-101.");
    stream.setDiagramLabel("1.2. Charge");
    stream.setStartTime(1800.0);
    stream.setEndTime(9000.0);
    stream.setMoleFlowRate(0.01);
    stream.setToUnits(EquipmentUnitList(&tank));
    stream.setOperation(&vent);
    stream.setAirEmissionModelName("Vent Emission");
    stream.setAirEmissionControl("Uncontrolled Emission");
  }
  // A test leaves its in-memory file open, and the slots are shared, so the next test would
  // otherwise find it there.
  ~StreamDumpTest() override { closeRunFiles(); }

  // What a dump wrote, without the byte-order mark; checks the encoding on the way.
  static std::string written(const Utf16TextStream& out) {
    const std::string& bytes = out.memoryBytes();
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2));
    // The two bytes of the mark are cut off before decoding, so the text starts with the first
    // printed character.
    return utf16leToUtf8(bytes.substr(2));
  }

  // The expected layouts depend on these units. They stay in force while the fixture lives and can
  // be overridden by a further scoped object inside a test.
  test::ScopedDisplayUnits units{{{"Time", "h"},
                                  {"Temperature", "C"},
                                  {"Pressure", "atm"},
                                  {"MassFlowRate", "kg/h"},
                                  {"VolumeFlowRate", "Cubic m/h"},
                                  {"MoleFlowRate", "kmole/h"},
                                  {"Mass", "kg"},
                                  {"Volume", "Cubic m"},
                                  {"Mole", "kmole"},
                                  {"AirEmissionFlowRate", "Cubic m/h"}}};
  // The stream points at the tank and the operation, so both are declared before it and are
  // destroyed after it.
  FakeEquipmentUnit tank{1.0, "TK-200"};
  FakeOperation vent{3, "1.2. Vent"};
  Stream stream = nitrogenStream();
};

TEST_F(StreamDumpTest, StreamsBlockMatchesTheLayout) {
  // With the slot empty this call must simply return; the text compared below then comes from the
  // second call alone.
  stream.printStream();  // closed: nothing to write to
  Utf16TextStream* out = openRunFileInMemory(RunFile::STR);
  stream.printStream();
  // The mole flow is 0.01 * 3600 = 36 kmole/h, and over 2 h it amounts to 72. The temperature is
  // 350 - 273.15 = 76.85. Numbers are right-aligned in columns 14 wide, so a change of width moves
  // the whole table.
  EXPECT_EQ(written(*out),
            "    Stream ID: 17\r\n"
            "                         Description:       Vent stream from R-101.\r\n"
            "             Equipment Diagram Label:                1.2. Charge-17\r\n"
            "          Start Time:     0.5       h     End Time:     2.5   h\r\n"
            "          Total Time:       2       h\r\n"
            "                From:                           To:        TK-200\r\n"
            "         Temperature:   76.85       C\r\n"
            "\r\n"
            "                            Component         Phase    Mole Frac.    Mass Frac.\r\n"
            "                             Nitrogen         VAPOR             1             1\r\n"
            "\r\n"
            "                           Total Flow       1008.48       516.958            36\r\n"
            "                                               kg/h     Cubic m/h       kmole/h\r\n"
            "                         Total Amount       2016.96       1033.92            72\r\n"
            "                                                 kg       Cubic m         kmole\r\n"
            "\r\n");
  // The block prints up to six digits, such as 516.958, yet the stream must be left with a
  // precision of 3 for whoever writes next.
  EXPECT_EQ(out->formatState().precision(), 3);
}

TEST_F(StreamDumpTest, AirEmissionBlockMatchesTheLayout) {
  Utf16TextStream* out = openRunFileInMemory(RunFile::AIR);
  stream.printAirEmissionStream();
  // Compared with the streams block, this one adds the operation, the model and the pressure,
  // 202650 / 101325 = 2 atm, and leaves out the total time and total amounts. The flow columns
  // hold the same numbers because AirEmissionFlowRate is set to the same unit as the volume flow.
  EXPECT_EQ(written(*out),
            "    Stream ID: 17\r\n"
            "                Created by Operation:                   1.2. Vent\r\n"
            "                 Calculated by Model:Vent Emission Uncontrolled Emission\r\n"
            "                        Stream Label:       Vent stream from R-101.\r\n"
            "             Equipment Diagram Label:                1.2. Charge-17\r\n"
            "          Start Time:     0.5       h     End Time:     2.5   h\r\n"
            "                From:                           To:        TK-200\r\n"
            "         Temperature:   76.85       C     Pressure:       2 atm\r\n"
            "\r\n"
            "                            Component         Phase    Mole Frac.    Mass Frac.\r\n"
            "                             Nitrogen         VAPOR             1             1\r\n"
            "\r\n"
            "                           Total Flow       1008.48       516.958            36\r\n"
            "                                               kg/h     Cubic m/h       kmole/h\r\n"
            "\r\n");
  EXPECT_EQ(out->formatState().precision(), 3);
}

// The air-emission flow printed on the "Total Flow" line.
double airFlowShown(const Stream& stream, const std::string& unit) {
  // These units hide the fixture's until the function returns. The column read below depends on
  // this one unit.
  test::ScopedDisplayUnits units{{{"AirEmissionFlowRate", unit}}};
  Utf16TextStream* out = openRunFileInMemory(RunFile::AIR);
  stream.printAirEmissionStream();
  const std::string text = utf16leToUtf8(out->memoryBytes().substr(2));
  // The text was copied out above, as the buffer belongs to the file being closed. Closing also
  // lets the next call start with an empty one.
  closeRunFile(RunFile::AIR);
  const std::size_t at = text.find("Total Flow");
  // "Total Flow" is 10 characters long and is followed by three columns of 14, 42 in all. The
  // volume flow is the middle one, at offset 14. Text that is not a number gives -1, which no
  // expected flow matches.
  const std::string line = text.substr(at + 10, 42);
  return parseDouble(line.substr(14, 14)).value_or(-1.0);
}

TEST_F(StreamDumpTest, StandardAndActualGasVolumesConvertTheMoleFlow) {
  // At 596 K the actual volume is expected to be twice the standard one. The standard flows do not
  // depend on this: 0.01 / 1.9921766e-05 is about 501.96 and 0.01 / 1.239326251e-05 about 806.89.
  // The margins allow for the digits lost in printing.
  stream.setTemperature(596.0);
  const double standard = airFlowShown(stream, "scfm");
  EXPECT_NEAR(standard, 0.01 / 1.9921766e-05, 1e-3);
  EXPECT_NEAR(airFlowShown(stream, "acfm"), 2.0 * standard, 2e-3);
  EXPECT_NEAR(airFlowShown(stream, "SCMH"), 0.01 / 1.239326251e-05, 1e-2);
}

TEST_F(StreamDumpTest, WithoutUnitsValuesStayInternal) {
  // An empty set of units hides the fixture's, so the temperature must appear as the internal 350
  // and not as 76.85.
  test::ScopedDisplayUnits none{{}};
  Stream bare = nitrogenStream();
  Material::initializeStreamCounter(5);
  bare.setStreamID();
  bare.setEndTime(10.0);
  bare.setMoleFlowRate(0.5);
  Utf16TextStream* out = openRunFileInMemory(RunFile::AIR);
  bare.printAirEmissionStream();  // no operation: an empty name
  const std::string text = written(*out);
  // A missing operation or unit still fills its field with spaces, 28 wide here and 14 after
  // "To:", so the columns that follow keep their place.
  EXPECT_NE(text.find("Created by Operation:" + std::string(28, ' ') + "\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Temperature:     350"), std::string::npos) << text;
  EXPECT_NE(text.find("From:" + std::string(27, ' ') + "To:" + std::string(14, ' ')), std::string::npos)
      << text;
}

// A value the streams report cannot print: a number that is not finite, anywhere, or a
// negative amount carried. Its field is left blank, the lines keep their layout, and the
// value is listed for the run's errors naming STR and the field; a negative flow rate is
// printed, as a rate is no amount.
TEST_F(StreamDumpTest, AValueThatCannotBePrintedLeavesItsFieldBlankAndIsListed) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The names stand in the order in which the fields are printed, and the comparison below is
  // sensitive to that order.
  const std::vector<std::string> allFlows = {"Total Mass Flow", "Total Volume Flow", "Total Mole Flow",
                                             "Total Mass",      "Total Volume",      "Total Moles"};
  struct Case {
    const char* what;
    double moleFlow;
    double endTime;
    std::vector<std::string> fields;
  };
  // A bad flow spoils the three rates and the three amounts derived from them. An end time of -inf
  // leaves the rates printable but spoils both times and the amounts. With a flow of -0.01 the
  // rates are printed and just the amounts, negative over a positive interval, are refused.
  const Case cases[] = {
      {"a flow that is not a number", kNaN, 9000.0, allFlows},
      {"an infinite flow", kInf, 9000.0, allFlows},
      {"an end time of -inf", 0.01, -kInf, {"End Time", "Total Time", "Total Mass", "Total Volume", "Total Moles"}},
      {"a negative flow: negative amounts", -0.01, 9000.0, {"Total Mass", "Total Volume", "Total Moles"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taking the list also empties it, so entries left by an earlier case cannot mix with those of
    // this one.
    takeRefusedReportValues();
    stream.setMoleFlowRate(c.moleFlow);
    stream.setEndTime(c.endTime);
    Utf16TextStream* out = openRunFileInMemory(RunFile::STR);
    stream.printStream();
    const std::string text = written(*out);
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    // The 42 spaces are the three amount columns of 14, all blank, with the line end still in its
    // usual place.
    EXPECT_NE(text.find("                         Total Amount" + std::string(42, ' ') + "\r\n"), std::string::npos)
        << text;
    std::vector<std::string> fields;
    for (const RefusedReportValue& refused : takeRefusedReportValues()) {
      EXPECT_EQ(refused.report, "STR");
      fields.push_back(refused.field);
    }
    EXPECT_EQ(fields, c.fields);
  }
  // The file of the last case is still open. Its flow of -0.01 * 3600 = -36 kmole/h must be
  // printed with its sign, although the amounts of the same stream were left blank.
  EXPECT_NE(written(*getRunFile(RunFile::STR)).find("Total Flow      -1008.48      -516.958           -36"),
            std::string::npos);
}

}  // namespace
}  // namespace bw
