// The link to the flowsheet simulator's batch column: the block id of an operation, the
// simulator's components, the installed check over the registry view, the column input file
// (byte for byte, clock fixed), the sequence block, the component registration and the texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "external/flowsheet/ColumnLink.h"
#include "platform/host/Clock.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/material/PureComponent.h"
#include "platform/siblings/SimulatorApps.h"
#include "recipe/Step.h"
#include "support/ChargeTransferFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/DbFiles.h"
#include "support/GoldenText.h"
#include "support/HostDoubles.h"
#include "support/NeighbourFakes.h"
#include "support/RegistryFake.h"
#include "support/ScriptedOperation.h"
#include "support/StepFixture.h"
#include "support/VantrelAppDouble.h"

namespace bw {
namespace {

// Hands a driver to the engine while it lives.
class InstalledTarnwell {
 public:
  // Members are built before the constructor body runs, so app already exists when its address is
  // handed out.
  InstalledTarnwell() { tarnwellApp = &app; }
  // The pointer goes back to null, not to an earlier driver, so two of these must not overlap. The
  // body runs before app is destroyed, so the engine is not left pointing at a dead object.
  ~InstalledTarnwell() { tarnwellApp = nullptr; }
  InstalledTarnwell(const InstalledTarnwell&) = delete;
  InstalledTarnwell& operator=(const InstalledTarnwell&) = delete;
  CTarnwellApp app;
};

// Fixes the local clock while it lives.
class FixedLocalClock {
 public:
  // The lambda keeps its own copy of the time, so the caller's tm may go away. What
  // setLocalTimeSource returns is kept for the destructor to put back.
  explicit FixedLocalClock(const std::tm& time) : previous_(setLocalTimeSource([time] { return time; })) {}
  ~FixedLocalClock() { setLocalTimeSource(std::move(previous_)); }
  FixedLocalClock(const FixedLocalClock&) = delete;
  FixedLocalClock& operator=(const FixedLocalClock&) = delete;

 private:
  LocalTimeSource previous_;
};

std::string fileBytes(const std::string& path) {
  // Binary mode keeps the CR LF pairs as they were written, which the tests compare. A file that
  // cannot be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// An operation "<up>.<op>. <label>" of unit procedure 3 of step 7, OperationID 12.
struct ColumnOperation {
  // Each later member takes the address of the one before it, so the order of declaration is also
  // the order in which they must be built.
  test::FakeStep step{7};
  test::FakeUnitProcedure unitProcedure{3, &step};
  test::ScriptedOperation operation{12, "Distil", &unitProcedure};
};

// Two numbers, each followed by a dot, must open the name: "3.4 Distil" lacks the second dot and
// gives an empty id. Later numbers do not count, so "1.10. Column 2.5. top" gives 1-10.
TEST(ColumnLinkTest, TheBlockIdComesFromTheDisplayName) {
  ColumnOperation column;
  const std::pair<const char*, const char*> cases[] = {
      {"12.3. React", "12-3"}, {"3.4. Distil", "3-4"}, {"1.10. Column 2.5. top", "1-10"},
      {"Distil", ""},          {"3.4 Distil", ""},     {"3. Distil", ""},
  };
  for (const auto& [name, id] : cases) {
    column.operation.setName(name);
    EXPECT_EQ(makeColumnBlockId(&column.operation), id) << name;
  }
  EXPECT_EQ(makeColumnBlockId(nullptr), "");
  // The suffix comes from the ids 7, 3 and 12 of step, unit procedure and operation. The name left
  // by the loop, "3. Distil", has no block id and does not disturb it.
  EXPECT_EQ(makeColumnFileSuffix(&column.operation), "_7-3-12");
  // Upper and lower case are the same here, but a trailing blank makes a different name.
  EXPECT_TRUE(isStellixModelName("sTeLLiX"));
  EXPECT_FALSE(isStellixModelName("Stellix "));
}

TEST(ColumnLinkTest, TheBatchColumnCheckReadsBothRootsAndBothValues) {
  const std::string machine = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quellmark\\Tarnwell\\38.0";
  const std::string user = "HKEY_CURRENT_USER\\SOFTWARE\\Quellmark\\Tarnwell\\38.0\\mmgini";
  struct Case {
    bool machineKeys, userKeys;
    const char* stellix;  // nullptr: no such value
    const char* enabled;
    int code;
  };
  // In these rows a missing key gives 1 whatever the values say. A stellix value that is absent,
  // or reads as neither 0 nor 1, gives 2. Code 3 comes from "1" with StellixEnabled "0", and from
  // "0" with no StellixEnabled. "0x1" is read as the number 1.
  const Case cases[] = {
      {true, true, "1", "1", 0},       {true, true, "1", "0", 3},       {true, true, "0", nullptr, 3},
      {true, true, nullptr, "1", 2},   {true, true, "2", "1", 2},       {true, true, "0x1", "1", 0},
      {true, true, "yes", "1", 2},     {true, false, nullptr, nullptr, 1}, {false, true, "1", "1", 1},
  };
  for (const Case& c : cases) {
    // Built anew on each pass, so the keys of one row are not seen by the next.
    test::ScopedRegistry registry;
    if (c.machineKeys) registry.addKey(machine);
    if (c.userKeys) registry.addKey(user);
    if (c.stellix) registry.setValue(user, "stellix", c.stellix);
    if (c.enabled) registry.setValue(user, "StellixEnabled", c.enabled);
    // Values without their keys are no keys.
    if (!c.userKeys) setSetting("registry:" + user + "\\stellix", "1");
    EXPECT_EQ(checkStellixInstalled(), c.code)
        << c.machineKeys << c.userKeys << (c.stellix ? c.stellix : "-") << (c.enabled ? c.enabled : "-");
    // The value planted for a row without user keys belongs to no key, so it is taken away by name
    // before the next row.
    clearSetting("registry:" + user + "\\stellix");
  }
}

class ColumnFileTest : public ::testing::Test {
 protected:
  ColumnFileTest() {
    // The fields count from different origins: tm_year from 1900, tm_mon from 0, so 11 is
    // December, and tm_wday from Sunday, so 6 is Saturday. Nothing here works out the weekday, so
    // a change of day needs a new tm_wday as well.
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 11;
    time.tm_mday = 5;
    time.tm_wday = 6;
    time.tm_hour = 14;
    time.tm_min = 7;
    time.tm_sec = 9;
    clock_ = std::make_unique<FixedLocalClock>(time);
    column_.operation.setDisplayName("Distil", 3, 4);
    // The project's database path is the host's.
    CDBConnectionMngr::Instance()->SetCalledFromVantrel(1);
  }
  // The connection manager is a singleton and outlives the test, so the flag has to be put back
  // for the tests that follow.
  ~ColumnFileTest() override { CDBConnectionMngr::Instance()->SetCalledFromVantrel(0); }
  // The title is made from the project's file name, which the host double supplies, so the path
  // must be set before the call. The result is the path of the written file, or an empty string
  // when none was written.
  std::string writeFor(const std::string& projectFile) {
    host_.projectDatabasePath = dir_.path() + "/" + projectFile;
    return writeColumnInputFile(&column_.operation);
  }
  // The file with its temporary directory as "<dir>/".
  std::string fileText(const std::string& path) const {
    std::string text = fileBytes(path);
    // The directory differs from run to run, so a golden file cannot hold it. Each pass replaces
    // one occurrence, and the loop ends because "<dir>" does not bring the path back.
    for (std::size_t at; (at = text.find(dir_.path())) != std::string::npos;) text.replace(at, dir_.path().size(), "<dir>");
    return text;
  }

  test::TempDir dir_;
  test::VantrelAppDouble host_;
  ColumnOperation column_;
  test::MessageCapture sink_;

 private:
  // Held by pointer because the time is put together in the constructor body, after the members
  // are built. Being declared last, it is destroyed first.
  std::unique_ptr<FixedLocalClock> clock_;
};

TEST_F(ColumnFileTest, TheFileNamesTheProjectCutTo42Characters) {
  InstalledTarnwell installed;
  const std::string path = writeFor("Solvent recovery of the second campaign, pilot plant.db");
  EXPECT_EQ(path, dir_.path() + "/vntw_7-3-12.inp");
  // The driver gets the bare name, without directory or extension.
  EXPECT_EQ(installed.app.getInputFileName(), "vntw_7-3-12");
  test::expectGolden(std::string(BW_SOURCE_DIR) + "/tests/external/golden/column_input.inp", fileText(path));
  // The limit counts the words "Project: " too: their 9 characters and 33 of the file name make
  // 42.
  EXPECT_NE(fileText(path).find("TITLE \"Project: Solvent recovery of the second ca\"\r\n"), std::string::npos);
  EXPECT_TRUE(sink_.messages().empty());
}

TEST_F(ColumnFileTest, ATitleThatCannotBeQuotedWritesNoFile) {
  // A character is never split when the title is cut.
  const std::string path = writeFor("Über-Projekt für die Kolonne, Versuch Nummer 12.db");
  ASSERT_FALSE(path.empty());
  // Again 9 + 33 = 42, counted in characters. The two umlauts take two bytes each in UTF-8, so
  // this title is 44 bytes long.
  EXPECT_NE(fileText(path).find("TITLE \"Project: Über-Projekt für die Kolonne, Ver\"\r\n"), std::string::npos);
  // A quote mark would end the quoted title early, and a line break would let the rest of the name
  // start a line of its own in the input file.
  for (const char* name : {"Tank \"A\" campaign.db", "Line\r\nPROPERTIES X.db"}) {
    sink_.clear();
    EXPECT_EQ(writeFor(name), "") << name;
    // A file from the last good write stood at this path, so its absence shows that a refused
    // write removes the old one as well.
    EXPECT_FALSE(std::filesystem::exists(path)) << name;
    ASSERT_EQ(sink_.messages().size(), 1u) << name;
    EXPECT_NE(sink_.messages()[0].find("vntw_7-3-12.inp"), std::string::npos);
    // Written again for a sound name.
    ASSERT_EQ(writeFor("Plain.db"), path);
  }
}

TEST_F(ColumnFileTest, TheDatabanksAreSettings) {
  const std::pair<const char*, const char*> settings[] = {
      {"PropertyDatabank1", "BASE"}, {"PropertyDatabank3", "GRAINS"}, {"PropertyDatabankVersion", "7"}};
  for (const auto& [name, value] : settings) setSetting(name, value);
  const std::string path = writeFor("Plain.db");
  // The version is joined to the first databank alone: BASE and 7 give BASE7. PropertyDatabank2 is
  // not set, so the second place shows its default.
  EXPECT_NE(fileText(path).find("\r\nDATABANKS BASE7 / INORGANIC / GRAINS\r\n"), std::string::npos);
  // Settings outlast the test, so they are cleared to give later tests the defaults again.
  for (const auto& [name, value] : settings) clearSetting(name);
}

TEST(ColumnLinkTest, TheSequenceBlockBreaksBeforeEveryFifthName) {
  InstalledTarnwell installed;
  std::ostringstream none;
  // An empty component list is no error: the heading is written alone.
  EXPECT_TRUE(writeSequenceBlock(none));
  EXPECT_EQ(none.str(), "\r\nSEQUENCE S-1 \r\n");
  for (int i = 1; i <= 10; ++i) installed.app.AddComponent(i, "C" + std::to_string(i));
  std::ostringstream ten;
  EXPECT_TRUE(writeSequenceBlock(ten));
  // The breaks come before names 5 and 10, so the first line holds four names, the second five and
  // the third the one left over.
  EXPECT_EQ(ten.str(), "\r\nSEQUENCE S-1 C1 C2 C3 C4   &\r\n\t  C5 C6 C7 C8 C9   &\r\n\t  C10 \r\n");
  // A name that is no single word is not written.
  test::MessageCapture sink;
  for (const char* bad : {"TWO WORDS", "A/B", "X\r\nY", ""}) {
    // On the first pass ten good names stand before the bad one, yet nothing reaches the stream:
    // the block is written whole or not at all.
    installed.app.AddComponent(99, bad);
    std::ostringstream out;
    EXPECT_FALSE(writeSequenceBlock(out)) << bad;
    EXPECT_EQ(out.str(), "") << bad;
    installed.app.ClearComponents();
  }
  EXPECT_EQ(sink.messages().size(), 4u);
}

// The rows fix which bit wins. 0x3F has all six bits and reads as success, so 0x01 goes first.
// 0x24 reads as errors, so 0x20 goes before 0x04; 0x0C reads as warnings, so 0x04 goes before
// 0x08. 0x1A shows 0x02 ahead of 0x10 and 0x08, and 0x18 shows 0x10 ahead of 0x08. A value with
// none of these bits, such as 0x40, gets the plain text.
TEST(ColumnLinkTest, TheRunStatusTextFollowsTheFirstBitInItsOrder) {
  const std::pair<int, const char*> cases[] = {
      {0x24, "Tarnwell calculations completed with errors.  Details available in archive file "},
      {0x3F, "Tarnwell calculations completed successfully.  Detailed results available in archive file "},
      {0x0C, "Tarnwell calculations completed with warnings.  Details available in archive file "},
      {0x1A, "Tarnwell run completed.  No results are available.  For details open archive file "},
      {0x18, "Tarnwell run completed.  Results incompatible with input.  For details open archive file "},
      {0x08, "Tarnwell run completed.  Results are inaccessbile.  For details open archive file "},
      {0x40, "Tarnwell run performed.  For details open archive file "},
      {0, "Tarnwell run performed.  For details open archive file "},
  };
  for (const auto& [flags, text] : cases) EXPECT_EQ(describeTarnwellRunStatus(flags), text) << flags;
}

TEST(ColumnLinkTest, TheBatchColumnWarningsReachTheSink) {
  test::MessageCapture sink;
  // Code 5 has no text of its own but still sends a message, an empty one, so five codes give five
  // entries.
  for (int code : {1, 2, 3, 4, 5}) showStellixNotInstalledWarning(code);
  const std::string shortcut = "The shortcut model will be used instead.";
  EXPECT_EQ(sink.messages(),
            (std::vector<std::string>{
                "You are trying to use an Tarnwell model. Tarnwell is not installed. " + shortcut,
                "You are trying to use Stellix. Stellix is not installed. " + shortcut,
                "You are trying to use Stellix. Stellix is installed but not enabled. " + shortcut,
                "You are trying to use Stellix from an incompatible Tarnwell version. " + shortcut, ""}));
}

class ColumnRegistrationTest : public ::testing::Test {
 protected:
  test::ChargeTransferFixture fixture;
  InstalledTarnwell installed;
};

TEST_F(ColumnRegistrationTest, TheSimulatorsComponentsInItsOrder) {
  EXPECT_TRUE(getSimulatorComponents().isEmpty());
  installed.app.AddComponent(test::kTolueneID, "TOLUENE");
  installed.app.AddComponent(test::kWaterID, "WATER");
  const Array<PureComponent> components = getSimulatorComponents();
  ASSERT_EQ(components.getCount(), 2);
  EXPECT_EQ(components[0].getComponentID(), test::kTolueneID);
  EXPECT_EQ(components[1].getComponentID(), test::kWaterID);
  installed.app.ClearComponents();
  EXPECT_TRUE(getSimulatorComponents().isEmpty());
  // None without a driver.
  installed.app.AddComponent(test::kWaterID, "WATER");
  // The driver object still holds water, so the empty list comes from the missing pointer alone.
  tarnwellApp = nullptr;
  EXPECT_TRUE(getSimulatorComponents().isEmpty());
}

TEST_F(ColumnRegistrationTest, AMaterialsVolatileComponentsAreRegisteredOnceInPhaseOrder) {
  installed.app.AddComponent(1, "EARLIER");
  // Nitrogen's critical temperature lies below the material's; water comes first through the
  // vapour, and its liquid share adds nothing.
  const Contents material = test::makeContents({{LIQUID1, test::kTolueneID, 1.0},
                                                {VAPOR, test::kNitrogenID, 1.0},
                                                {VAPOR, test::kWaterID, 0.1},
                                                {LIQUID1, test::kWaterID, 2.0}});
  const Array<long> kept = registerMaterialComponents(material);
  ASSERT_EQ(kept.getCount(), 2);
  // Toluene stands first in the material but is liquid. Vapour is gone through first, so water is
  // registered before it.
  EXPECT_EQ(kept[0], test::kWaterID);
  EXPECT_EQ(kept[1], test::kTolueneID);
  // Two and not three: the component added beforehand was cleared away.
  EXPECT_EQ(installed.app.GetAllComponentIDs().getCount(), 2);
  const Array<std::string> names = installed.app.GetAllComponentNames();
  ASSERT_EQ(names.getCount(), 2);
  EXPECT_EQ(names[0], PureComponent(test::kWaterID).getCommonName());
  EXPECT_EQ(names[1], PureComponent(test::kTolueneID).getCommonName());
  // Without a driver nothing is registered.
  tarnwellApp = nullptr;
  EXPECT_TRUE(registerMaterialComponents(material).isEmpty());
}

TEST_F(ColumnRegistrationTest, EveryPureComponentOfTheDatabaseIsRegistered) {
  installed.app.AddComponent(1, "EARLIER");
  registerAllPureComponents();
  const Array<long> ids = installed.app.GetAllComponentIDs();
  EXPECT_TRUE(ids.contains(test::kWaterID));
  EXPECT_TRUE(ids.contains(test::kTolueneID));
  EXPECT_FALSE(ids.contains(1));
  // The air mixture and the services are no pure components.
  EXPECT_FALSE(ids.contains(test::kAirID));
  EXPECT_FALSE(ids.contains(30003));
  // One name for each id, so that the two lists can be read side by side.
  EXPECT_EQ(installed.app.GetAllComponentNames().getCount(), ids.getCount());
}

TEST(ColumnLinkTest, TheLastBatchColumnOfTheStepIsFoundFromTheEnd) {
  test::StepFixture fixture;
  std::unique_ptr<Step> step = test::StepFixture::readStep();
  ASSERT_TRUE(step);
  UnitProcedure* up = test::addUnitProcedure(*step, 21, "UP1");
  const auto add = [&](long id, const char* model) {
    test::ScriptedOperation* operation = test::addScriptedOperation(*step, *up, id, "Op");
    operation->setDisplayName("Op", 1, static_cast<int>(id));
    operation->setModelName(model);
  };
  // A step without operations has no last column, and the answer is false rather than an error.
  EXPECT_FALSE(isLastStellixOperation(step.get(), "1.1. Op"));
  add(1, "Stellix");
  add(2, "STELLIX");
  add(3, "Shortcut");
  // Operation 3 is a Shortcut and is passed over, so the last Stellix operation is 2, and 1 no
  // longer counts. Neither the model name nor the display name is compared by case, hence
  // "STELLIX" and "1.2. OP".
  EXPECT_TRUE(isLastStellixOperation(step.get(), "1.2. OP"));
  EXPECT_FALSE(isLastStellixOperation(step.get(), "1.1. Op"));
  EXPECT_FALSE(isLastStellixOperation(step.get(), "1.3. Op"));
  EXPECT_FALSE(isLastStellixOperation(nullptr, "1.2. Op"));
}

}  // namespace
}  // namespace bw
