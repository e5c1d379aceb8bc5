/*
 * Checks what AirEmissionModel::setUp takes from an operation, a vessel, an emission record and
 * the project defaults, before any emission is computed. Each test gives the vessel contents or
 * streams, calls setUp for batch 1 and reads the result through the model's getters. Project
 * switches and values reach the model through rows written to the project database, so they have
 * to be in place before setUp runs. The value 1e35 stands for "not given" throughout. The last two
 * tests also look at the database files themselves, since setting up a default condenser may write
 * an equipment unit.
 */
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "emissions/AirEmissionModel.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "support/DbFiles.h"
#include "support/EmissionFixture.h"
#include "support/HostDoubles.h"
#include "support/ProjectDefaults.h"
#include "support/ScriptedModelOperation.h"

namespace bw {
namespace {

namespace fs = std::filesystem;
using test::EmissionFixture;

// Pascals in one mmHg, about 133.32, and not kilopascals: 750 mmHg becomes about 99992 Pa.
constexpr double kPaPerMmHg = 101325.0 / 760.0;

// Reads in binary mode, so that two results are equal only if the bytes are. A file that cannot be
// opened gives an empty string.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Maps each file name to its content, so that a single comparison of two maps finds a changed, an
// added and a removed file.
std::map<std::string, std::string> filesIn(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir))
    files[entry.path().filename().string()] = fileBytes(entry.path().string());
  return files;
}

bool hasMessage(const AirEmissionModel& model, long number) { return model.getMessageIds().contains(number); }

// Owns the databases, the operation and the defaults that the tests share. The tests differ in the
// vessel contents, the streams, the record and the default rows they supply.
class AirEmissionSetUp : public ::testing::Test {
 protected:
  // `code` selects the emission method and so decides which record values and defaults setUp
  // takes. A test on a vessel other than 101 passes that vessel's id, so that the record names the
  // unit given to setUp.
  static AirEmissionRecord record(int code, long unit = 101) {
    AirEmissionRecord r;
    r.chosenUnitId = unit;
    r.airEmissionModelID = code;
    return r;
  }
  // The vessel's last use by the operation runs from `start` to `end`.
  BatchEquipmentUnit* heldVessel(long id, const Contents& start, const Contents& end) {
    // `start` and `end` come back from the model as its initial and final state, so their times
    // give the event's 0 s to 600 s.
    BatchEquipmentUnit* unit = fixture.vessel(id);
    EmissionFixture::recordUse(*unit, &op, 1, start, end);
    return unit;
  }
  // A liquid stream of `m3` of the solvent over 600 s.
  static Stream liquidStream(double m3, EquipmentUnit* from, EquipmentUnit* to, int batch, int category = 0) {
    // The solvent has 8 kmol/m3, so 2 m3 are 16 kmol. The flow rate set below, 2 / 600 m3/s over
    // 600 s, gives the same 2 m3 again.
    Stream stream(EmissionFixture::liquid(8.0 * m3, 0.0, 300.0, 0.0));
    stream.setStartTime(0.0);
    stream.setEndTime(600.0);
    stream.setVolumeFlowRate(m3 / 600.0);
    stream.setFromUnits(EquipmentUnitList(from));
    stream.setToUnits(EquipmentUnitList(to));
    stream.setBatchNumber(batch);
    stream.setStreamCategoryID(category);
    return stream;
  }
  // Rows whose unit is "Yes", "No" or "yes" are switches: their text without a value.
  void setDefaults(const std::vector<test::DefaultRow>& rows) {
    // Switch rows are written one by one with their own SQL, the numeric rows together afterwards.
    // The unit column decides which kind a row is, so the value of a switch row is ignored.
    std::vector<test::DefaultRow> values;
    for (const test::DefaultRow& row : rows) {
      const std::string unit = row.unit;
      if (unit == "Yes" || unit == "No" || unit == "yes")
        fixture.runSql(fixture.projectPath(), EmissionFixture::switchSql(row.id, unit));
      else
        values.push_back(row);
    }
    fixture.runSql(fixture.projectPath(), test::defaultsSql(values));
    // The defaults object is renewed only after all rows are written, so that the next setUp works
    // with the new rows. The old object is gone before its successor is constructed.
    fresh.reset();
    fresh.emplace();
  }

  // The declaration order matters: the operation is constructed with the address of the fixture's
  // unit procedure, so the fixture must exist before it and outlive it.
  EmissionFixture fixture;
  test::ScriptedModelOperation op{61, "Charge", &fixture.unitProcedure};
  std::optional<test::FreshDefaults> fresh{std::in_place};
};

// Free space is the vessel's "Total Volume", or its capacity where that property is missing, less
// the liquid held. Displaced volume is what the inlet streams of the model's own batch bring in.
TEST_F(AirEmissionSetUp, FreeSpaceAndDisplacedVolumeComeFromTheUnitAndTheBatchsStreams) {
  // 2 kmol of solvent (8 kmol/m3) take 0.25 m3.
  const Contents held = EmissionFixture::liquid(2.0, 0.0, 300.0, 0.0);
  const Contents after = EmissionFixture::liquid(2.0, 0.0, 300.0, 600.0);
  BatchEquipmentUnit* r101 = heldVessel(101, held, after);
  BatchEquipmentUnit* small = heldVessel(1101, held, after);  // capacity 1 m3, no "Total Volume"

  struct Case {
    const char* what;
    std::vector<Stream> streams;
    double displaced;
    int inlets;
    int outlets;
  };
  // The model is set up for batch 1. A stream of category -5 is still listed as an inlet but
  // displaces nothing, a stream of batch 2 is not listed at all, and an outlet is listed without
  // displacing anything.
  const Case cases[] = {
      {"no stream", {}, 0.0, 0, 0},
      {"2 m3 charged", {liquidStream(2.0, small, r101, 1)}, 2.0, 1, 0},
      {"a vent stream of the held-material calculation", {liquidStream(2.0, small, r101, 1, -5)}, 0.0, 1, 0},
      {"another batch", {liquidStream(2.0, small, r101, 2)}, 0.0, 0, 0},
      {"an outlet", {liquidStream(2.0, r101, small, 1)}, 0.0, 0, 1},
  };
  for (const Case& c : cases) {
    // A new operation for each case keeps the streams of earlier cases out of the counts.
    test::ScriptedModelOperation charge(62, "Charge", &fixture.unitProcedure);
    // The operation is given pointers to non-const streams, so each case works on its own copy,
    // which lives until the checks are done.
    std::vector<Stream> streams = c.streams;
    for (Stream& stream : streams) charge.addStream(&stream);
    AirEmissionModel model;
    model.setUp(&charge, r101, record(1), 1);
    EXPECT_NEAR(model.getVolumeFreeSpace(), 6.0 - 0.25, 1e-9) << c.what;  // "Total Volume"
    EXPECT_NEAR(model.getDisplacedVolume(), c.displaced, 1e-9) << c.what;
    EXPECT_EQ(model.getInletStreams().getCount(), c.inlets) << c.what;
    EXPECT_EQ(model.getOutletStreams().getCount(), c.outlets) << c.what;
  }

  AirEmissionModel model;
  model.setUp(&op, small, record(1, 1101), 1);
  EXPECT_NEAR(model.getVolumeFreeSpace(), 1.0 - 0.25, 1e-9);  // its capacity
  EXPECT_DOUBLE_EQ(model.getInitialState().getTime(), 0.0);
  EXPECT_DOUBLE_EQ(model.getFinalState().getTime(), 600.0);
}

TEST_F(AirEmissionSetUp, APackedColumnDisplacesItsBedAndUnpackingIsRefused) {
  BatchEquipmentUnit* column = fixture.vessel(test::kPackedColumnID);
  column->setBedVolume(1.0);
  // The expected 1.5 m3 below rests on this capacity of 2 m3 and the bed of 1 m3, so the test
  // stops here if the column differs.
  ASSERT_NEAR(column->getCapacity(), 2.0, 1e-12);
  for (const auto& [type, displaced] : {std::pair{88L, 1.5}, std::pair{89L, 0.0}}) {
    op.setOperationTypeId(type);
    AirEmissionModel model;
    model.setUp(&op, column, record(1, test::kPackedColumnID), 1);
    // C / f - B = 2 / 0.8 - 1 = 1.5 m3 made room for; unpacking frees it (-1.5), which no
    // displaced volume can be.
    EXPECT_NEAR(model.getDisplacedVolume(), displaced, 1e-12) << type;
  }
}

// Which defaults apply depends on the method code and, for the leak rate, also on the final
// pressure. The leak rate is converted to kmol/s from whichever unit its row carries.
TEST_F(AirEmissionSetUp, SwitchesAndLeakRatesComeFromTheOperationDefaults) {
  struct Case {
    const char* what;
    int code;
    std::vector<test::DefaultRow> defaults;
    double finalPressure;  // Pa
    std::string calculationText;
    bool condenser;
    double leakRate;  // kmol/s
    bool epa;
  };
  const double atmosphere = 760 * kPaPerMmHg;
  const double vacuum = 750 * kPaPerMmHg;
  // Methods 6 and 13 take the leak default, but only below 760 mmHg; method 34 takes none even at
  // 750 mmHg. Switch texts match in any case, whereas the EPA text must match exactly and counts
  // for method 37 only.
  const Case cases[] = {
      // A setting is read in any case, as every flag is.
      {"a switch in another case", 1, {{212, 0, "yes"}}, atmosphere, "", true, 1e35, false},
      {"a switch off", 1, {{212, 0, "No"}}, atmosphere, "", false, 1e35, false},
      {"vacuum at 760 mmHg", 6, {{214, 1, "kg/h"}}, atmosphere, "", false, 1e35, false},
      // 1 kg/h / 3600 s/h / 28.85 kg/kmol of air.
      {"vacuum at 750 mmHg, a mass flow", 6, {{214, 1, "kg/h"}}, vacuum, "", false, 9.6283e-6, false},
      // 1 m3/h / 3600 s/h x 101325 Pa / (8314.4 J/(kmol K) x 298.15 K).
      {"vacuum at 750 mmHg, a volume flow", 13, {{214, 1, "Cubic m/h"}}, vacuum, "", false, 1.1354e-5, false},
      {"a vapour displacement keeps no leak", 34, {{214, 1, "kg/h"}}, vacuum, "", false, 1e35, false},
      {"EPA in another case", 37, {}, atmosphere, "epa calculation", false, 1e35, false},
      {"EPA", 37, {}, atmosphere, "EPA Calculation", false, 1e35, true},
      {"EPA of another method", 36, {}, atmosphere, "EPA Calculation", false, 1e35, false},
  };
  BatchEquipmentUnit* r101 = fixture.vessel(101);
  for (const Case& c : cases) {
    setDefaults(c.defaults);
    Contents start = EmissionFixture::liquid(2.0, 0.0, 300.0, 0.0);
    Contents end = EmissionFixture::liquid(2.0, 0.0, 300.0, 600.0);
    // The final pressure alone tells a vacuum case from an atmospheric one; the start contents are
    // the same in all cases.
    end.setPressure(c.finalPressure);
    EmissionFixture::recordUse(*r101, &op, 1, start, end);
    AirEmissionRecord r = record(c.code);
    r.calculationText = c.calculationText;
    AirEmissionModel model;
    model.setUp(&op, r101, r, 1);
    EXPECT_EQ(model.usesDefaultVentCondenser(), c.condenser) << c.what;
    // An unset leak rate must come through as exactly 1e35. A computed one is compared within a
    // relative 1e-4, as the expected values are written with five digits.
    if (c.leakRate == 1e35)
      EXPECT_EQ(model.getLeakRate(), 1e35) << c.what;
    else
      EXPECT_NEAR(model.getLeakRate(), c.leakRate, c.leakRate * 1e-4) << c.what;
    EXPECT_EQ(model.isEpaCalculation(), c.epa) << c.what;
  }
}

TEST_F(AirEmissionSetUp, TheRecordsValuesReplaceTheDefaultsWhereItsMethodTakesThem) {
  // The start and end temperatures, 290 K and 310 K, bound the system temperature a record may
  // give: 300 K is accepted further down and 320 K is not.
  BatchEquipmentUnit* r101 = heldVessel(101, EmissionFixture::liquid(2.0, 0.0, 290.0, 0.0),
                                        EmissionFixture::liquid(2.0, 0.0, 310.0, 600.0));
  fixture.step.activityCoefficientModel = 5;
  fixture.step.activityCoefficients.add({test::kSolventID, 1.7});

  AirEmissionRecord r = record(6);
  r.leakRate = 2e-5;  // kmol/s
  r.givenSystemTemperature = 300.0;
  r.pendingMessageText = "Note: held for the model";
  r.pendingMessageId = 10000567;
  // The two components become Henry components by different routes: the solvent through a constant
  // of its own, the other through the list of ids alone.
  r.henryConstants.add({test::kSolventID, 5e5});
  r.henryComponentIds.add(test::kConstantCpLiquidID);
  AirEmissionModel vacuum;
  vacuum.setUp(&op, r101, r, 1);
  EXPECT_DOUBLE_EQ(vacuum.getLeakRate(), 2e-5);
  // The held message comes first and the leak rate note second. The assertion guards the indexed
  // reads that follow.
  ASSERT_GE(vacuum.getMessageTexts().getCount(), 2);
  EXPECT_EQ(vacuum.getMessageTexts()[0], "Note: held for the model");
  EXPECT_EQ(vacuum.getMessageIds()[0], 10000567);
  EXPECT_EQ(vacuum.getMessageIds()[1], 10000447);
  EXPECT_EQ(vacuum.getMessageTexts()[1], "Note: Air leak rate into the vacuum: 0.000577 kg/s.");  // x 28.85 kg/kmol
  EXPECT_DOUBLE_EQ(vacuum.getGivenSystemTemperature(), 300.0);  // between 290 and 310 K
  EXPECT_EQ(vacuum.getActivityModelCode(), 4);                  // the step's 1-based 5
  // The Henry value is the step's coefficient of 1.7, kept apart from the record's Henry constant
  // of 5e5, which the next check reads.
  EXPECT_DOUBLE_EQ(vacuum.getHenryValue(PureComponent(test::kSolventID)), 1.7);
  EXPECT_DOUBLE_EQ(vacuum.getHenryConstant(PureComponent(test::kSolventID)), 5e5);
  EXPECT_TRUE(vacuum.isHenryComponent(PureComponent(test::kSolventID)));
  EXPECT_TRUE(vacuum.isHenryComponent(PureComponent(test::kConstantCpLiquidID)));
  EXPECT_EQ(vacuum.getAtCorrectionFactor(), 1.0);
  EXPECT_EQ(vacuum.getDisplacementBasis(), "Initial");  // default 216
  EXPECT_EQ(vacuum.getRunKey(), "7-61");

  struct Case {
    int code;
    double factor;
    std::string basis;
    double expectedFactor;
    std::string expectedBasis;
    std::vector<long> messages;
  };
  // Method 16 takes both factor and basis, 19 only the factor, 1 only the basis, and 8 ignores the
  // factor. Message 10000448 goes with a method that takes the factor, 10000454 with one that
  // takes the basis. In the first row the factor is not given, so the default applies.
  const Case cases[] = {
      {16, 1e35, "Final", 1.0, "Final", {10000448, 10000454}},  // default 215 is 1
      {19, 1.5, "Final", 1.5, "Initial", {10000448}},
      {1, 1.5, "Final", 1.0, "Final", {10000454}},
      {8, 1.5, "", 1.0, "Initial", {}},
  };
  for (const Case& c : cases) {
    AirEmissionRecord given = record(c.code);
    given.factor = c.factor;
    given.basisText = c.basis;
    given.givenSystemTemperature = 320.0;
    // A code given in the record is used unshifted and wins over the step's 5, which would have
    // become 4.
    given.activityModelCode = 2;
    AirEmissionModel model;
    model.setUp(&op, r101, given, 1);
    EXPECT_DOUBLE_EQ(model.getAtCorrectionFactor(), c.expectedFactor) << c.code;
    EXPECT_EQ(model.getDisplacementBasis(), c.expectedBasis) << c.code;
    const Array<long> numbers = model.getMessageIds();
    const std::vector<long> ids(numbers.begin(), numbers.end());
    EXPECT_EQ(ids, c.messages) << c.code;
    EXPECT_EQ(model.getLeakRate(), 1e35) << c.code;
    EXPECT_EQ(model.getGivenSystemTemperature(), 1e35) << c.code;  // above the final 310 K
    EXPECT_EQ(model.getActivityModelCode(), 2) << c.code;
  }
}

TEST_F(AirEmissionSetUp, TwoModelsOfAPlantShareOneDefaultCondenserOfTheEquipmentDatabase) {
  setDefaults({{212, 0, "Yes"}, {213, 278, "K"}});
  const Contents start = EmissionFixture::liquid(2.0, 0.0, 300.0, 0.0);
  const Contents end = EmissionFixture::liquid(2.0, 0.0, 300.0, 600.0);
  BatchEquipmentUnit* r101 = heldVessel(101, start, end);
  BatchEquipmentUnit* r102 = heldVessel(104, start, end);
  const int r102Uses = r102->getContentsTableCount();
  // Taken after setDefaults, which writes to the project file. Any later difference would come
  // from the set-up of the two models, which must write the condenser to the equipment database
  // only.
  const std::string project = fileBytes(fixture.projectPath());
  test::MessageCapture shown;

  AirEmissionModel first;
  first.setUp(&op, r101, record(1), 1);
  ASSERT_TRUE(first.usesDefaultVentCondenser());
  BatchEquipmentUnit* condenser = first.getDefaultVentCondenser();
  ASSERT_NE(condenser, nullptr);
  EXPECT_EQ(condenser->getTag(), "Default Condenser");
  int index = -1;
  // The condenser has also joined the operation's own units, so it can be found there by its id.
  EXPECT_TRUE(op.findEquipmentUnitIndex(condenser->getId(), &index));
  EXPECT_EQ(first.getMessageIds().getCount(), 1);
  EXPECT_EQ(first.getMessageTexts()[0], "Note: A default vent condenser at  278.0 K treats the vent of R-101.");

  // R-102 joins the operation after the condenser: setting up its model must not reset it.
  ASSERT_NE(op.useUnit(104, 1), nullptr);
  AirEmissionModel second;
  second.setUp(&op, r102, record(1, 104), 1);
  EXPECT_EQ(second.getDefaultVentCondenser(), condenser);
  EXPECT_EQ(r102->getContentsTableCount(), r102Uses);
  EXPECT_NEAR(r102->getLastContentsAtEnd()->getPhaseMoles(LIQUID1), 2.0, 1e-12);

  const std::string id = std::to_string(condenser->getId());
  // Two models were set up, yet the plant has one condenser row, and that unit has one property
  // row.
  EXPECT_EQ(test::queryLong(fixture.equipmentPath(),
                            "SELECT COUNT(*) FROM ActualEquipment WHERE VNTag = 'Default Condenser' AND PlantID = 1"),
            1);
  EXPECT_EQ(test::queryLong(fixture.equipmentPath(),
                            "SELECT COUNT(*) FROM ActualEquipmentProperty WHERE ActualEquipmentID = " + id),
            1);
  EXPECT_EQ(fileBytes(fixture.projectPath()), project);
  EXPECT_NE(fixture.logText().find("Default vent condenser of plant 1: equipment unit " + id), std::string::npos)
      << fixture.logText();
  EXPECT_TRUE(shown.messages().empty());
}

// Runs `work` as an unprivileged user (for root, whom file modes do not stop, in a child
// process); the exit code of `work`.
int runUnprivileged(const std::function<int()>& work) {
  if (::geteuid() != 0) return work();
  const pid_t child = ::fork();
  // Failed expectations in the child would not reach the parent's test result, so `work` reports
  // through its exit code. Using _exit skips destructors and exit handlers, which would otherwise
  // act on the fixture's files a second time.
  if (child == 0) {
    const gid_t groups[] = {65534};
    // The user id is dropped last, because without root the process could no longer change its
    // groups. Code 90 means the change failed; 91, below, means the child could not be started or
    // did not exit normally.
    if (::setgroups(1, groups) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
    ::_exit(work());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 91;
  return WEXITSTATUS(status);
}

// With the condenser switch on but nothing writable, setUp has to go on without a condenser, show
// one message and leave no trace on disk.
TEST_F(AirEmissionSetUp, AReadOnlyDatabaseDirectoryLeavesTheModelWithoutACondenserAndItsFilesAsTheyWere) {
  setDefaults({{212, 0, "Yes"}});
  BatchEquipmentUnit* r101 = heldVessel(101, EmissionFixture::liquid(2.0, 0.0, 300.0, 0.0),
                                        EmissionFixture::liquid(2.0, 0.0, 300.0, 600.0));
  const std::string directory = fixture.databaseDir();
  // Read before the modes change, as the reference for the comparison at the end.
  const std::map<std::string, std::string> before = filesIn(directory);
  const fs::path root = fs::path(directory).parent_path().parent_path();
  const fs::perms rootModes = fs::status(root).permissions();
  for (const fs::directory_entry& entry : fs::directory_iterator(directory))
    fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Read and search permission stay, so the databases can still be opened, but no file can be
  // created beside them.
  fs::permissions(directory, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // The other user also needs search permission on the directory two levels up to reach the
  // databases at all.
  fs::permissions(root, rootModes | fs::perms::others_exec | fs::perms::group_exec);

  // The result tells the failures apart: 1 for a condenser in use, 2 for message 10000456, 3 for a
  // number of shown messages other than one.
  const int outcome = runUnprivileged([&] {
    test::MessageCapture shown;
    AirEmissionModel model;
    model.setUp(&op, r101, record(1), 1);
    if (model.usesDefaultVentCondenser() || model.getDefaultVentCondenser()) return 1;
    if (hasMessage(model, 10000456)) return 2;
    return shown.messages().size() == 1 ? 0 : 3;  // the writer's reason, once
  });
  // The modes are restored before any check, so the files can be read, queried and removed again
  // whatever the outcome. The directory comes before its files.
  fs::permissions(root, rootModes);
  fs::permissions(directory, fs::perms::owner_all);
  for (const fs::directory_entry& entry : fs::directory_iterator(directory))
    fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write);

  EXPECT_EQ(outcome, 0);
  // The maps are compared inside EXPECT_TRUE, so a failure prints the note and not the bytes of
  // whole databases.
  EXPECT_TRUE(filesIn(directory) == before) << "a file of the database directory changed or was added";
  EXPECT_EQ(test::queryLong(fixture.equipmentPath(), "SELECT COUNT(*) FROM ActualEquipment WHERE VNTag = 'Default Condenser'"),
            0);
}

}  // namespace
}  // namespace bw
