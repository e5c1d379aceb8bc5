// The workbook road of the custom operation's model against the in-memory spreadsheet
// program: what the per-run copy holds before the macro, what the engine reads back, the
// failure codes, the copy's name and place, the window modes and the vent-stream switch.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "database/DatabaseLocator.h"
#include "database/OperationDefaultsSet.h"
#include "equipment/AvailableUtilities.h"
#include "external/spreadsheet/BatchCustom.h"
#include "external/spreadsheet/BatchCustomModel.h"
#include "platform/host/MessageSink.h"
#include "platform/host/Prompt.h"
#include "platform/host/Settings.h"
#include "platform/material/PureComponent.h"
#include "support/ChargeTransferFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/DbFiles.h"
#include "support/HeatTestMedia.h"
#include "support/MaterialTestData.h"
#include "support/MemorySpreadsheet.h"
#include "support/ProjectDefaults.h"

namespace bw {
namespace {

namespace fs = std::filesystem;
using test::MemorySheet;
using test::MemoryWorkbook;

constexpr long kFirstVesselId = 1101;
constexpr long kSecondVesselId = 1104;
constexpr double kStartTime = 0.0;

int countMessage(const BatchCustomModel& model, long code) {
  const Array<long>& codes = *model.getMessageCodes();
  return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

// The texts of the model's messages with that number, in order.
std::vector<std::string> messagesOf(const BatchCustomModel& model, long code) {
  std::vector<std::string> texts;
  // Codes and texts are parallel arrays: entry i of one belongs to entry i of the other.
  for (int i = 0; i < model.getMessageCodes()->getCount(); ++i)
    if ((*model.getMessageCodes())[i] == code) texts.push_back((*model.getMessages())[i]);
  return texts;
}

// A cell that holds no number reads as -1.0, so a missing value shows up as a failed comparison
// and does not stop the test.
double number(const MemorySheet& sheet, const std::string& cell) {
  const auto value = test::cellDouble(sheet, cell);
  return value ? *value : -1.0;
}

std::string text(const MemorySheet& sheet, const std::string& cell) {
  const auto value = test::cellText(sheet, cell);
  return value ? *value : std::string("<none>");
}

// Columns and rows both count from 1, so column 3 is C, where the first unit stands, and column 26
// is Z.
std::string cell(int column, int row) { return BatchCustomModel::cellName(column, row); }

// One unit as the "Initial Contents" sheet shows it, all liquid.
struct UnitColumn {
  std::string tag;
  double time = 0.0;
  double temperature = 0.0;
  double pressure = 0.0;
  // Parallel to liquidMoles: entry k of both describes the same component.
  std::vector<std::string> names;
  std::vector<double> liquidMoles;

  // writeFinalColumn divides by this sum, so a unit written back must hold some liquid.
  double total() const {
    double sum = 0.0;
    for (double n : liquidMoles) sum += n;
    return sum;
  }
};

// The sheet holds shares, which are turned back into moles: the component's share of the liquid,
// times the liquid's share of the unit, times the unit's total. V-1101 holds 12 kmol, all liquid,
// so a share of 10/12 becomes 10 kmol. Component k has a block of six rows from row 30 + 6k, with
// the name first and the liquid share two rows below; for k = 2 these are rows 42 and 44.
UnitColumn readInitialColumn(const MemorySheet& sheet, int column, int components) {
  UnitColumn unit;
  unit.tag = text(sheet, cell(column, 1));
  unit.time = number(sheet, cell(column, 2));
  unit.temperature = number(sheet, cell(column, 6));
  unit.pressure = number(sheet, cell(column, 7));
  const double moles = number(sheet, cell(column, 3));
  const double liquid = number(sheet, cell(column, 14));
  for (int k = 0; k < components; ++k) {
    unit.names.push_back(text(sheet, cell(column, 30 + 6 * k)));
    unit.liquidMoles.push_back(number(sheet, cell(column, 32 + 6 * k)) * liquid * moles);
  }
  return unit;
}

// The reverse of readInitialColumn: moles become shares again, with row 3 taking the new total.
// Row 14 is set to 1 and rows 10, 18, 22 and 26 to 0, so the unit is written as liquid only. A
// macro that wants vapour has to overwrite cells after this call.
void writeFinalColumn(MemorySheet& sheet, int column, const UnitColumn& unit) {
  sheet.set(cell(column, 1), unit.tag);
  sheet.set(cell(column, 2), unit.time);
  sheet.set(cell(column, 3), unit.total());
  sheet.set(cell(column, 6), unit.temperature);
  sheet.set(cell(column, 7), unit.pressure);
  for (int row : {10, 18, 22, 26}) sheet.set(cell(column, row), 0.0);
  sheet.set(cell(column, 14), 1.0);
  for (std::size_t k = 0; k < unit.names.size(); ++k) {
    const int row = 30 + 6 * static_cast<int>(k);
    sheet.set(cell(column, row), unit.names[k]);
    // All five rows under the name are zeroed first and the liquid share is set afterwards; in the
    // other order the share would be lost.
    for (int f = 1; f <= 5; ++f) sheet.set(cell(column, row + f), 0.0);
    sheet.set(cell(column, row + 2), unit.liquidMoles[k] / unit.total());
  }
}

// The step's two vessels, the operation that uses both, a trusted models folder with the
// template workbook, and the in-memory program registered for the test.
class WorkbookRunTest : public ::testing::Test {
 public:
  WorkbookRunTest() {
    // With its folder listed here the template runs without a question to the user. The setting
    // has to be there before the first run.
    setSetting("TrustedWorkbookFolders", models.path());
    server->addFile(templatePath());
    // The numbers 1 and 1 go in front of the label, which gives the "1.1. Charge" seen in the data
    // sheet and in the copy's name.
    operation.setDisplayName("Charge", 1, 1);
  }
  ~WorkbookRunTest() override {
    // The setting and the answer source outlive the fixture. A test's answer source may hold
    // references to that test's local variables, so it must not stay installed.
    clearSetting("TrustedWorkbookFolders");
    setAnswerSource({});
  }

  std::string templatePath() const { return models.path() + "/Model.xlsm"; }

  // V-1101: 10 kmol Test Liquid 18 and 2 kmol water; V-1104: 4 kmol toluene; all liquid at
  // the fixture's ambient, held from time 0.
  void fillVessels() {
    Contents first = test::testLiquidContents(10.0);
    first += test::componentContents(test::kWaterID, LIQUID1, 2.0);
    fixture.vessel(kFirstVesselId, first);
    fixture.vessel(kSecondVesselId, test::componentContents(test::kTolueneID, LIQUID1, 4.0));
    // The results are dropped; the calls are there to make both vessels units of the operation.
    // V-1101 then shows up in column C and V-1104 in column D.
    operation.getEquipmentUnits(kFirstVesselId, "Batch");
    operation.getEquipmentUnits(kSecondVesselId, "Batch");
  }

  // Null when the facility does not have the id, or when the unit found is not a batch unit; index
  // is only used after a successful search.
  BatchEquipmentUnit* unit(long id) {
    int index = -1;
    return fixture.facility.findEquipmentUnit(id, index)
               ? dynamic_cast<BatchEquipmentUnit*>(fixture.facility.getEquipmentUnit(index))
               : nullptr;
  }

  // A model of the operation on the first vessel, run on the workbook road.
  std::unique_ptr<BatchCustomModel> run(const std::string& workbook, int batch = 1) {
    auto model = std::make_unique<BatchCustomModel>();
    model->setOperation(&operation);
    model->setBatchNumber(batch);
    // Contents are set only when the vessel exists and holds some at its start, so a test that
    // fills other vessels can use this function too.
    if (BatchEquipmentUnit* vessel = unit(kFirstVesselId))
      if (const Contents* held = vessel->getLastContentsAtStart()) model->setContents(*held);
    model->setWorkbookPath(workbook);
    model->runWithCalculationCase(BatchCustomModel::kWorkbookCase);
    return model;
  }

  // The copy as the run left it.
  MemoryWorkbook& copyOf(const BatchCustomModel& model) {
    MemoryWorkbook* copy = server->file(model.getCopyPath());
    EXPECT_NE(copy, nullptr) << model.getCopyPath();
    // The function returns a reference, so a failed lookup needs an object that outlives the call.
    // The failure is already recorded by then, and the test goes on with an empty workbook.
    static MemoryWorkbook none;
    return copy ? *copy : none;
  }

  test::ChargeTransferFixture fixture;
  test::ScopedSpreadsheetServer server;
  test::TempDir models;
  // Declared after fixture because it keeps a pointer to the fixture's unit procedure, and so is
  // destroyed before it.
  test::TestBatchOperation operation{64, "Charge", &fixture.unitProcedure};
};

TEST_F(WorkbookRunTest, MacroResultsBecomeStatesStreamUtilityCommentsAndDuration) {
  fillVessels();
  // Steam of the medium of 18.015 kg/kmol.
  getAvailableUtilityList().add(Utility(test::kMediumSteamID));
  // The macro stands in for the user's code: it runs once the initial sheets are filled and before
  // the engine reads the result sheets. The figures below are chosen to agree with each other,
  // since the material balance is checked at the end.
  server->setMacro([](MemoryWorkbook& book) {
    MemorySheet& initial = *book.find("Initial Contents");
    UnitColumn first = readInitialColumn(initial, 3, 3);
    UnitColumn second = readInitialColumn(initial, 4, 3);
    // 1 kmol of Test Liquid 18 goes from the first vessel to the second over 100 s.
    first.liquidMoles[0] -= 1.0;
    first.time += 100.0;
    second.names = first.names;
    second.liquidMoles.resize(3, 0.0);
    // Both columns use the component order of the first vessel, so the second vessel's moles are
    // laid out again by name. Its 4 kmol of toluene go to the place where "Toluene" stands, and
    // the kmol received goes to place 0, which makes 5 in all.
    std::vector<double> secondMoles = {0.0, 0.0, 0.0};
    for (std::size_t k = 0; k < 3; ++k)
      if (first.names[k] == "Toluene") secondMoles[k] = 4.0;
    secondMoles[0] += 1.0;
    second.liquidMoles = secondMoles;
    // 50 s against the first vessel's 100 s, so that the test can tell the two times apart and see
    // that the longer one becomes the duration.
    second.time += 50.0;
    MemorySheet& final = *book.find("Final Contents");
    writeFinalColumn(final, 3, first);
    writeFinalColumn(final, 4, second);

    MemorySheet& streams = *book.find("Streams");
    streams.set("C1", first.tag);
    streams.set("C2", second.tag);
    streams.set("C3", 0.0);
    streams.set("C4", 100.0);
    // 0.01 kmol/s over 100 s is the 1 kmol that left the first vessel and reached the second.
    // Changing the rate or the time alone would upset the balance.
    streams.set("C5", 0.01);
    streams.set("C8", first.temperature);
    streams.set("C9", first.pressure);
    streams.set("C11", std::string("Transfer"));
    streams.set("C12", std::string("TR-1"));
    streams.set("C13", 5.0);
    for (int row : {15, 23, 27, 31}) streams.set(cell(3, row), 0.0);
    // The whole stream is in the phase of row 19, and the loop below gives that phase's share to
    // the first component alone: k = 0 and f = 1 is row 37.
    streams.set("C19", 1.0);
    for (int k = 0; k < 3; ++k)
      for (int f = 0; f < 5; ++f) streams.set(cell(3, 36 + 6 * k + f), k == 0 && f == 1 ? 1.0 : 0.0);
    // D5 is left empty: E, though filled, is past the end of the list.
    streams.set("E5", 0.02);

    MemorySheet& utilities = *book.find("Utilities");
    // The name is written in another mix of cases than the utility's own "Medium Steam", which
    // shows that the match ignores case.
    utilities.set("C1", std::string("medium STEAM"));
    utilities.set("C2", first.tag);
    utilities.set("C3", 0.0);
    utilities.set("C4", 100.0);
    utilities.set("C5", 0.1);
    utilities.set("C6", 423.15);
    utilities.set("C7", 373.15);
    utilities.set("C8", 1500.0);

    MemorySheet& comments = *book.find("Comments");
    // A1 holds the number of comments and the texts follow from A2 downwards.
    comments.set("A1", 2.0);
    comments.set("A2", std::string("first note"));
    comments.set("A3", std::string("second note"));
  });

  const auto model = run(templatePath());

  // Written before the macro: the data sheet with its typed cells, the materials marked, the
  // initial contents of both vessels.
  const MemoryWorkbook& copy = copyOf(*model);
  const MemorySheet* data = copy.find("VNData");
  ASSERT_NE(data, nullptr);
  const char* labels[] = {"Vantrel Version", "Project Path", "Project Database", "Materials Database",
                          "Equipment Database", "Step Database", "Number of Components", "Batch number",
                          "Process Name", "Process ID", "Process Version", "Step Name", "Step ID", "Step Version",
                          "Unit-Procedure Name", "Unit-Procedure ID", "Operation Name", "Operation ID",
                          "Facility Name", "Facility ID"};
  for (int row = 1; row <= 20; ++row) EXPECT_EQ(text(*data, cell(1, row)), labels[row - 1]) << row;
  EXPECT_EQ(text(*data, "B1"), "Version 38.0");
  EXPECT_EQ(test::cellInteger(*data, "B8", 16), 1L);
  EXPECT_EQ(test::cellInteger(*data, "B13", 32), test::OperationFixture::kStepId);
  EXPECT_EQ(test::cellInteger(*data, "B7", 16), static_cast<long>(model->getMaterialCount()));
  EXPECT_EQ(test::cellInteger(*data, "B18", 32), 64L);
  EXPECT_EQ(text(*data, "B17"), "1.1. Charge");
  EXPECT_EQ(text(*data, "B12"), fixture.step.name);

  const MemorySheet* materials = copy.find("VNMaterials");
  ASSERT_NE(materials, nullptr);
  // Row 1 is the heading, so the materials stand in rows 2 to count + 1. Three are marked "Yes":
  // Test Liquid 18, water and toluene, the components held by the two vessels.
  int marked = 0;
  for (int row = 2; row <= model->getMaterialCount() + 1; ++row)
    if (text(*materials, cell(4, row)) == "Yes") ++marked;
  EXPECT_EQ(marked, 3);

  const MemorySheet* initial = copy.find("Initial Contents");
  ASSERT_NE(initial, nullptr);
  EXPECT_EQ(text(*initial, "C1"), "V-1101");
  EXPECT_EQ(text(*initial, "D1"), "V-1104");
  EXPECT_DOUBLE_EQ(number(*initial, "C3"), 12.0);
  EXPECT_DOUBLE_EQ(number(*initial, "D3"), 4.0);
  EXPECT_EQ(text(*initial, "E1"), "<none>");

  // Read back.
  const Array<Contents>& states = *model->getContentsStates();
  // Each unit gives a start state and an end state, one after the other: 0 and 1 are V-1101, 2 and
  // 3 are V-1104.
  ASSERT_EQ(states.getCount(), 4);
  // The vessels' headspaces breathe through vent streams; the liquid is what the macro wrote.
  EXPECT_NEAR(states[1].getNonVaporMoles(), 11.0, 1e-9);
  EXPECT_NEAR(states[3].getNonVaporMoles(), 5.0, 1e-9);
  EXPECT_DOUBLE_EQ(states[1].getTime() - states[0].getTime(), 100.0);
  EXPECT_DOUBLE_EQ(states[3].getTime() - states[2].getTime(), 50.0);
  // The longer of the units' times, 100 s against 50 s.
  EXPECT_DOUBLE_EQ(model->getDuration(), 100.0);

  // The model's list also holds the vent streams of the headspaces, so the macro's stream is
  // picked out by its two ends. Finding exactly one also shows that column E was not read.
  std::vector<const Stream*> between;
  for (const Stream& stream : *model->getStreams())
    if (stream.getFromUnit() == unit(kFirstVesselId) && stream.getToUnit() == unit(kSecondVesselId))
      between.push_back(&stream);
  ASSERT_EQ(between.size(), 1u);
  const Stream& stream = *between[0];
  EXPECT_DOUBLE_EQ(stream.getMoleFlowRate(), 0.01);
  EXPECT_EQ(stream.getUserLabel(), "Transfer");
  EXPECT_EQ(stream.getCompanyCode(), "TR-1");
  EXPECT_EQ(stream.getStreamCategoryID(), 5);
  EXPECT_NEAR(stream.getTotalMoles(), 1.0, 1e-12);

  ASSERT_EQ(model->getUtilities()->getCount(), 1);
  const Utility& steam = (*model->getUtilities())[0];
  EXPECT_EQ(steam.getName(), "Medium Steam");
  // The sheet gives a mass flow and the utility keeps a molar one: 0.1 kg/s divided by 18.015
  // kg/kmol. The tolerance is a billionth of that result.
  EXPECT_NEAR(steam.getMolarFlowRate(), 0.1 / test::kSiblingMolecularWeight, 1e-9 * 0.1 / 18.015);
  EXPECT_EQ(steam.getSupplyStream()->getToUnit(), unit(kFirstVesselId));
  EXPECT_DOUBLE_EQ(steam.getHeatDuty(), 1500.0);

  const std::vector<std::string> comments = messagesOf(*model, 10000576);
  ASSERT_EQ(comments.size(), 2u);
  EXPECT_THAT(comments[0], ::testing::HasSubstr("first note"));
  EXPECT_THAT(comments[1], ::testing::HasSubstr("second note"));
  // A run that got through leaves one message 10000475 naming the copy. The other tests count this
  // message to tell a finished run from a failed one.
  const std::vector<std::string> copyNote = messagesOf(*model, 10000475);
  ASSERT_EQ(copyNote.size(), 1u);
  EXPECT_THAT(copyNote[0], ::testing::HasSubstr(model->getCopyPath()));
  EXPECT_EQ(countMessage(*model, 10000547), 0);
  test::expectMaterialBalance(*model);

  // The program let go of its objects in the quit routine's order.
  const std::vector<std::string>& released = server->log().released;
  // The list may hold objects let go earlier in the run, so only its last six entries are
  // compared. The size is asserted first because end() - 6 needs that many.
  ASSERT_GE(released.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(released.end() - 6, released.end()),
            (std::vector<std::string>{"range", "worksheet", "worksheets", "workbook", "workbooks", "application"}));
  EXPECT_EQ(server->log().quits, 1);
}

// A model whose run ends with a code above 0 (or the program missing) leaves the vessel's
// contents as an unchanged pair, duration 0, and the code's message.
struct FailureCase {
  const char* name;
  // Called after the vessels are filled and before workbook, so a case may replace the program,
  // make it fail or give it a macro.
  std::function<void(WorkbookRunTest&)> arrange;
  std::function<std::string(WorkbookRunTest&)> workbook;
  long message;
  // True where the message must name the copy. MacroRaises and ProgramFailsToStart share code
  // 10000440, but only the first gets as far as making a copy.
  bool argumentIsCopyPath;
};

class WorkbookFailureTest : public WorkbookRunTest, public ::testing::WithParamInterface<int> {};

const std::vector<FailureCase>& failureCases() {
  // A local static is built on first use, so the list is ready both for the name generator below
  // and for the tests, and the returned reference stays valid.
  static const std::vector<FailureCase> cases = {
      {"ProgramNotRegistered", [](WorkbookRunTest&) { registerAutomationServer("Excel.Application", nullptr); },
       [](WorkbookRunTest& t) { return t.templatePath(); }, 10000437, false},
      {"VersionEightProgram",
       [](WorkbookRunTest&) {
         // Takes the place of the fixture's own program under the same name. A program that calls
         // itself "Excel.Application.8" is turned down with the same code as a missing one, but
         // without the box about the registry.
         registerAutomationServer("Excel.Application",
                                  std::make_shared<test::MemorySpreadsheetServer>("Excel.Application.8"));
       },
       [](WorkbookRunTest& t) { return t.templatePath(); }, 10000437, false},
      {"ProgramFailsToStart", [](WorkbookRunTest& t) { t.server->failStart(true); },
       [](WorkbookRunTest& t) { return t.templatePath(); }, 10000440, false},
      {"NoWorkbookPath", [](WorkbookRunTest&) {}, [](WorkbookRunTest&) { return std::string(); }, 10000438, false},
      {"WorkbookCannotBeOpened", [](WorkbookRunTest&) {},
       [](WorkbookRunTest& t) { return t.models.path() + "/Missing.xlsm"; }, 10000439, false},
      {"MacroRaises",
       [](WorkbookRunTest& t) { t.server->setMacro([](MemoryWorkbook&) { throw SpreadsheetError("macro failed"); }); },
       [](WorkbookRunTest& t) { return t.templatePath(); }, 10000440, true},
  };
  return cases;
}

TEST_P(WorkbookFailureTest, LeavesTheVesselUnchangedWithTheCodesMessage) {
  const FailureCase& c = failureCases()[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(c.name);
  fillVessels();
  std::vector<std::string> boxes;
  // The sink writes into a local vector, so the previous sink is put back as soon as the run is
  // over.
  const MessageSink previous = setMessageSink([&](const std::string& line) { boxes.push_back(line); });
  c.arrange(*this);
  const std::string workbook = c.workbook(*this);
  const auto model = run(workbook);
  setMessageSink(previous);

  const Array<Contents>& states = *model->getContentsStates();
  ASSERT_EQ(states.getCount(), 2);
  EXPECT_EQ(states[0].getEquipmentUnit(), unit(kFirstVesselId));
  // Even the macro that throws leaves a complete pair for the first vessel: end equals start in
  // moles and time, and no streams are left over.
  EXPECT_DOUBLE_EQ(states[1].getMoles(), states[0].getMoles());
  EXPECT_DOUBLE_EQ(states[1].getTime(), states[0].getTime());
  EXPECT_EQ(model->getDuration(), 0.0);
  EXPECT_EQ(model->getStreams()->getCount(), 0);
  EXPECT_EQ(countMessage(*model, c.message), 1);
  EXPECT_EQ(countMessage(*model, 10000475), 0);
  if (c.message == 10000439) {
    EXPECT_THAT(messagesOf(*model, c.message)[0], ::testing::HasSubstr(workbook));
  }
  if (c.argumentIsCopyPath) {
    ASSERT_FALSE(model->getCopyPath().empty());
    EXPECT_THAT(messagesOf(*model, c.message)[0], ::testing::HasSubstr(model->getCopyPath()));
  }
  const bool missing = std::string(c.name) == "ProgramNotRegistered";
  // The box belongs to the missing program alone; the other five cases report through the model's
  // messages.
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), "Microsoft Excel is not found in the registry!"), missing ? 1 : 0);
  test::expectMaterialBalance(*model);
}

// Range leaves out its upper end, so 0 to 5 are the six entries of failureCases(). A new case
// needs a higher bound here, or it will not run.
INSTANTIATE_TEST_SUITE_P(Codes, WorkbookFailureTest, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // and they must differ from each other.
                           return std::string(failureCases()[static_cast<std::size_t>(info.param)].name);
                         });

TEST_F(WorkbookRunTest, CopyNameKeepsOnlySafeCharactersAndStaysInTheProjectDirectory) {
  fillVessels();
  const fs::path projectDirectory = fs::path(getOriginalProjectDirectory()).lexically_normal();

  // The copy's name is step, version in brackets, display name and batch number. The colon and the
  // backslash cannot stay in it and become underscores, so "Step:1" turns into "Step_1" and "v\2"
  // into "v_2".
  fixture.step.name = "Step:1";
  fixture.step.versionName = "v\\2";
  const auto plain = run(templatePath(), 3);
  EXPECT_EQ(countMessage(*plain, 10000475), 1);
  EXPECT_EQ(fs::path(plain->getCopyPath()).lexically_normal(),
            projectDirectory / "Step_1 (v_2) - 1.1. Charge - 3.xlsm");
  EXPECT_TRUE(fs::exists(plain->getCopyPath()));

  // Names that would climb out of the directory or name several files are made harmless.
  fixture.step.name = "../../x";
  fixture.step.versionName = "a/b*";
  // Dots are kept and only the separators and the star are replaced: "../../x" becomes ".._.._x".
  // Without a separator the dots are ordinary characters of a file name, so the copy stays in its
  // directory.
  operation.setDisplayName("..", 1, 1);
  const auto hostile = run(templatePath(), 1);
  EXPECT_EQ(countMessage(*hostile, 10000475), 1);
  const fs::path copy = fs::path(hostile->getCopyPath()).lexically_normal();
  // The project directory's path ends in a separator, so its parent_path() is that same directory
  // without the separator, not the one above it.
  EXPECT_EQ(copy.parent_path(), projectDirectory.parent_path());
  EXPECT_EQ(copy.filename().string(), ".._.._x (a_b_) - 1.1. .. - 1.xlsm");
  EXPECT_TRUE(fs::exists(copy));
}

TEST_F(WorkbookRunTest, RerunOfTheSameBatchReplacesTheOldCopy) {
  fillVessels();
  int runs = 0;
  server->setMacro([&runs](MemoryWorkbook& book) {
    // The counter gives each run a text of its own, so the checks below can tell whether the
    // comment and the copy come from the second run or are left from the first.
    ++runs;
    book.sheet("Comments").set("A1", 1.0);
    book.sheet("Comments").set("A2", "run " + std::to_string(runs));
  });
  const auto first = run(templatePath(), 2);
  const auto second = run(templatePath(), 2);
  EXPECT_EQ(first->getCopyPath(), second->getCopyPath());
  EXPECT_EQ(countMessage(*second, 10000475), 1);
  EXPECT_EQ(countMessage(*second, 10000438), 0);
  // Both runs saved a copy although the path is the same, so the second replaced the file and did
  // not fail on finding it there.
  EXPECT_EQ(server->log().savedCopies.size(), 2u);
  EXPECT_THAT(messagesOf(*second, 10000576)[0], ::testing::HasSubstr("run 2"));
  EXPECT_EQ(text(*copyOf(*second).find("Comments"), "A2"), "run 2");
}

TEST_F(WorkbookRunTest, UntrustedWorkbookRunsOnlyWhenTheUserAgrees) {
  fillVessels();
  test::TempDir elsewhere;
  const std::string untrusted = elsewhere.path() + "/Other.xlsm";
  server->addFile(untrusted);
  std::vector<std::string> questions;

  // The first answer is no: the run ends with code 10000439 naming the workbook, before the
  // program has opened anything or run a macro.
  setAnswerSource([&](const std::string& question) {
    questions.push_back(question);
    return false;
  });
  const auto declined = run(untrusted);
  EXPECT_EQ(countMessage(*declined, 10000439), 1);
  EXPECT_THAT(messagesOf(*declined, 10000439)[0], ::testing::HasSubstr(untrusted));
  EXPECT_TRUE(server->log().opened.empty());
  EXPECT_TRUE(server->log().macrosRun.empty());
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_THAT(questions[0], ::testing::HasSubstr(untrusted));

  setAnswerSource([](const std::string&) { return true; });
  const auto agreed = run(untrusted);
  EXPECT_EQ(countMessage(*agreed, 10000475), 1);
  EXPECT_EQ(server->log().macrosRun, (std::vector<std::string>{"VNMain"}));

  // A workbook of the trusted folder asks nothing.
  questions.clear();
  // This source would refuse, so the run can only succeed if it is not asked; the emptied list
  // confirms that no question came.
  setAnswerSource([&](const std::string& question) {
    questions.push_back(question);
    return false;
  });
  const auto trusted = run(templatePath());
  EXPECT_EQ(countMessage(*trusted, 10000475), 1);
  EXPECT_TRUE(questions.empty());
}

TEST(WorkbookModelsFolderTest, InstallPathIsCutAtItsLastBinComponent) {
  struct Case {
    const char* install;
    // Only a whole path component named "bin" counts, and the last one is taken:
    // "/opt/bin/tools/bin" keeps its first "bin". "/opt/binary/app" has no such component, so
    // nothing is cut and the folder is appended. An empty path stays empty.
    const char* folder;
  } cases[] = {
      {"cabinet/bin/", "cabinet/Projects/Excel Models/"},
      {"/opt/cabinet/", "/opt/cabinet/Projects/Excel Models/"},
      {"/opt/bin/tools/bin", "/opt/bin/tools/Projects/Excel Models/"},
      {"/opt/binary/app", "/opt/binary/app/Projects/Excel Models/"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BatchCustomModel::getModelsFolder(c.install).string(), std::string(c.folder)) << c.install;
}

// The window mode and the vent-stream switch come from operation defaults 241 and 242.
class WorkbookDefaultsTest : public WorkbookRunTest {
 protected:
  void setDefaultText(long id, const char* text) {
    fixture.runSql(fixture.projectPath(), "UPDATE [PREFER-OperationDefaults] SET CurrentValueUOM = '" +
                                              std::string(text) + "' WHERE OPDefaultID = " + std::to_string(id) + ";");
    // Drops the defaults already held, so that the next run reads the changed row. The tests below
    // change a default several times within one body and depend on this.
    COperationDefaultsSet::Destroy();
  }
};

TEST_F(WorkbookDefaultsTest, WindowModeSetsVisibilityAndWindowState) {
  fillVessels();
  struct Case {
    const char* mode;
    bool visible;
    // Empty for the hidden window, whose state is not set at all.
    std::optional<int> state;
  } cases[] = {
      {"hIDE", false, std::nullopt},
      {"", true, kSpreadsheetWindowNormal},
      {"Maximize", true, kSpreadsheetWindowMaximized},
      {"minimize", true, kSpreadsheetWindowMinimized},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    setDefaultText(241, c.mode);
    // The log gathers over runs, so it is emptied here; otherwise the hidden case's values could
    // be taken for those of a later mode.
    server->log() = {};
    const auto model = run(templatePath());
    EXPECT_EQ(model->getWindowMode(), c.mode);
    EXPECT_EQ(server->log().visible, c.visible);
    EXPECT_EQ(server->log().windowState, c.state);
    EXPECT_EQ(server->log().displayAlerts, false);
  }
}

TEST_F(WorkbookDefaultsTest, VentStreamsOnlyUnlessDefault242SaysNo) {
  fillVessels();
  // The macro turns 1 kmol of the first vessel's water into vapour, which a 1 m3 vessel
  // cannot hold at its pressure.
  server->setMacro([](MemoryWorkbook& book) {
    MemorySheet& initial = *book.find("Initial Contents");
    MemorySheet& final = book.sheet("Final Contents");
    const UnitColumn first = readInitialColumn(initial, 3, 3);
    writeFinalColumn(final, 3, first);
    const double total = first.total();
    // Overwrites the all-liquid split from writeFinalColumn. With 12 kmol in the vessel the vapour
    // share is 1/12 and the liquid share 11/12.
    final.set("C10", 1.0 / total);
    final.set("C14", (total - 1.0) / total);
    for (std::size_t k = 0; k < first.names.size(); ++k) {
      const int row = 30 + 6 * static_cast<int>(k);
      const bool water = first.names[k] == "Water";
      // The vapour is water alone. The liquid shares are worked out anew over the remaining 11
      // kmol: 10/11 for Test Liquid 18 and 1/11 for water.
      final.set(cell(3, row + 1), water ? 1.0 : 0.0);
      const double liquid = first.liquidMoles[k] - (water ? 1.0 : 0.0);
      final.set(cell(3, row + 2), liquid / (total - 1.0));
    }
  });
  for (const char* setting : {"Yes", "no"}) {
    SCOPED_TRACE(setting);
    setDefaultText(242, setting);
    const auto model = run(templatePath());
    EXPECT_EQ(model->getCreateVentStreams(), std::string(setting) == "Yes" ? 1 : 0);
    // With "Yes" the excess vapour leaves through one vent stream; with "no" it stays in the
    // vessel. The balance must hold either way.
    EXPECT_EQ(model->getStreams()->getCount(), std::string(setting) == "Yes" ? 1 : 0);
    EXPECT_EQ(countMessage(*model, 10000475), 1);
    test::expectMaterialBalance(*model);
  }
}

TEST_F(WorkbookRunTest, TwentyFiveUnitsFillTwentyFourColumnsAndTheRunCompletes) {
  std::string sql = "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES ";
  std::string properties =
      "INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, "
      "DoubleValue, TextValue) VALUES ";
  // Both statements are built as one insert of 25 rows, with a comma before each row but the
  // first. The ids run from 2001 to 2025 and match the loop that fills the vessels.
  for (int i = 1; i <= 25; ++i) {
    const std::string id = std::to_string(2000 + i);
    sql += std::string(i > 1 ? ", " : "") + "(" + id + ", 1, 1, 'V-" + id + "', 0)";
    properties += std::string(i > 1 ? ", " : "") + "(" + id + ", 1, 'Capacity', 'Cubic m', 10, NULL)";
  }
  fixture.runSql(fixture.equipmentPath(), sql + ";" + properties + ";");
  for (long id = 2001; id <= 2025; ++id) {
    fixture.vessel(id, test::testLiquidContents(1.0));
    operation.getEquipmentUnits(id, "Batch");
  }
  // Every column the macro finds it moves 10 s on.
  server->setMacro([](MemoryWorkbook& book) {
    MemorySheet& initial = *book.find("Initial Contents");
    // Columns 3 to 26 are C to Z, which makes room for 24 units.
    for (int column = 3; column <= 26; ++column) {
      UnitColumn unit = readInitialColumn(initial, column, 1);
      unit.time += 10.0;
      writeFinalColumn(book.sheet("Final Contents"), column, unit);
    }
  });
  const auto model = run(templatePath());

  EXPECT_EQ(countMessage(*model, 10000475), 1);
  EXPECT_EQ(countMessage(*model, 10000440), 0);
  const MemorySheet& initial = *copyOf(*model).find("Initial Contents");
  EXPECT_EQ(text(initial, "Z1"), "V-2024");
  // Cell names must begin with a letter, so this catches a unit written past column Z.
  for (const auto& [name, value] : initial.cells) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(name[0]))) << name;
  const Array<Contents>& states = *model->getContentsStates();
  // 25 units with two states each. The last pair, number 24, belongs to the unit without a column:
  // the macro could not touch it, so its end time equals its start time.
  ASSERT_EQ(states.getCount(), 50);
  for (int pair = 0; pair < 25; ++pair)
    EXPECT_DOUBLE_EQ(states[2 * pair + 1].getTime() - states[2 * pair].getTime(), pair < 24 ? 10.0 : 0.0) << pair;
  EXPECT_DOUBLE_EQ(model->getDuration(), 10.0);
  test::expectMaterialBalance(*model);
}

// The comment count of "Comments" A1 is a number from 0 to 1000; anything else counts 0.
TEST_F(WorkbookRunTest, CommentCountIsBounded) {
  fillVessels();
  struct Case {
    SpreadsheetCell count;
    int messages;
  } cases[] = {
      {std::string("two"), 0},
      {-3.0, 0},
      {2.9, 2},
      {5000.0, 1000},
  };
  for (const Case& c : cases) {
    // Only the count is written and no texts, so the number of messages follows A1 alone, even
    // where the comment cells are blank.
    server->setMacro([&c](MemoryWorkbook& book) { book.sheet("Comments").set("A1", c.count); });
    const auto model = run(templatePath());
    EXPECT_EQ(countMessage(*model, 10000576), c.messages);
    EXPECT_EQ(countMessage(*model, 10000475), 1);
  }
}

// A material the macro marks with an id beyond 32 bits is no material, even when the id
// would wrap round to a material's own.
TEST_F(WorkbookRunTest, MarkedMaterialWithAnIdBeyond32BitsIsIgnored) {
  fillVessels();
  std::string marked;
  server->setMacro([&marked](MemoryWorkbook& book) {
    MemorySheet& initial = *book.find("Initial Contents");
    MemorySheet& final = book.sheet("Final Contents");
    writeFinalColumn(final, 3, readInitialColumn(initial, 3, 3));
    MemorySheet& materials = book.sheet("VNMaterials");
    // The table has no count of its own here: the loop ends at the first row without text in
    // column A. It takes the first material still marked "No", which means one that neither vessel
    // holds.
    for (int row = 2; test::cellText(materials, cell(1, row)); ++row) {
      if (text(materials, cell(4, row)) != "No") continue;
      marked = text(materials, cell(1, row));
      materials.set(cell(4, row), std::string("YES"));
      // 4294967296 is 2 to the 32nd, so the lower 32 bits are still the material's real id.
      // Cutting the number to 32 bits would therefore find the material. A double holds the sum
      // exactly.
      materials.set(cell(2, row), 4294967296.0 + *test::cellInteger(materials, cell(2, row), 32));
      // Row 48, the name row of a fourth component block after the three already written.
      final.set(cell(3, 30 + 6 * 3), marked);
      break;
    }
  });
  const auto model = run(templatePath());
  // Without an unmarked material the macro would have changed nothing, and the checks below would
  // pass for the wrong reason.
  ASSERT_FALSE(marked.empty());
  EXPECT_EQ(countMessage(*model, 10000475), 1);
  ASSERT_EQ(model->getComponents().getCount(), 3);
  for (const PureComponent& component : model->getComponents()) EXPECT_NE(component.getCommonName(), marked);
  // The fourth name is still listed as read from the sheet, while the components stay at three
  // because no material was found for it.
  EXPECT_EQ(model->getComponentNames().getCount(), 4);
  test::expectMaterialBalance(*model);
}

TEST_F(WorkbookRunTest, UnusableNumberInAFinalColumnLeavesThatUnitUnchanged) {
  fillVessels();
  server->setMacro([](MemoryWorkbook& book) {
    MemorySheet& initial = *book.find("Initial Contents");
    UnitColumn first = readInitialColumn(initial, 3, 3);
    UnitColumn second = readInitialColumn(initial, 4, 3);
    first.time += 20.0;
    second.time += 30.0;
    writeFinalColumn(book.sheet("Final Contents"), 3, first);
    writeFinalColumn(book.sheet("Final Contents"), 4, second);
    // D14 is the second unit's liquid share, which cannot be negative. The message names this
    // cell, and only that unit falls back to its start state: its 30 s are dropped while the first
    // unit keeps its 20 s.
    book.sheet("Final Contents").set("D14", -1.0);
  });
  const auto model = run(templatePath());
  const std::vector<std::string> faults = messagesOf(*model, 10000961);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_THAT(faults[0], ::testing::HasSubstr("D14"));
  const Array<Contents>& states = *model->getContentsStates();
  ASSERT_EQ(states.getCount(), 4);
  EXPECT_DOUBLE_EQ(states[1].getTime() - states[0].getTime(), 20.0);
  EXPECT_DOUBLE_EQ(states[3].getTime() - states[2].getTime(), 0.0);
  test::expectMaterialBalance(*model);
}

// Through the operation's simulate: the frame stores what the workbook computed, and its
// conservation check holds.
TEST_F(WorkbookRunTest, TheOperationTakesOverWhatTheWorkbookComputed) {
  constexpr long kOperation = 631;
  // The operation is described by database rows first and built from its id afterwards: the
  // vessel's tag and id go into one group, the workbook path into another.
  fixture.addOperation(kOperation, 63, "Warm");
  const long main = fixture.addGroup(kOperation, 200086);
  fixture.addText(main, 100095, "V-1104");
  fixture.addId(main, 100094, kSecondVesselId);
  fixture.addText(fixture.addGroup(kOperation, 200123), 100304, templatePath());
  BatchEquipmentUnit* vessel = fixture.vessel(kSecondVesselId, test::testLiquidContents(10.0));
  const double before = vessel->getLastContentsAtStart()->getTemperature();
  server->setMacro([](MemoryWorkbook& book) {
    // V-1104 is the only unit of this operation, so it stands in column C here, not in D as in the
    // tests with two vessels.
    UnitColumn unit = readInitialColumn(*book.find("Initial Contents"), 3, 1);
    unit.time += 600.0;
    unit.temperature += 20.0;
    writeFinalColumn(book.sheet("Final Contents"), 3, unit);
  });

  auto op = fixture.make<BatchCustom>(kOperation, "Warm", 63);
  op->setModelTypeId(BatchCustom::kWorkbookModelTypeId);
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_EQ(server->log().macrosRun, (std::vector<std::string>{"VNMain"}));
  // The 600 s that the macro added to the unit's time become the length of the whole operation.
  EXPECT_DOUBLE_EQ(op->getEndTime() - op->getStartTime(), 600.0);
  const Contents* after = vessel->getLastContentsAtEnd();
  ASSERT_NE(after, nullptr);
  // The headspace may hold vapour of its own, so only the part that is not vapour is compared with
  // the 10 kmol put in.
  EXPECT_NEAR(after->getNonVaporMoles(), 10.0, 1e-9);
  EXPECT_NEAR(after->getTemperature(), before + 20.0, 1e-9);
}

}  // namespace
}  // namespace bw
