// The step's result rows: stream, air-emission, equipment-service, equipment, cell and
// summary rows in the run's results database, and the step's equipment and final contents
// in its own tables.

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <string>

#include "database/ResultsDatabase.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentUsageRecord.h"
#include "equipment/Utility.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "support/HostDoubles.h"
#include "support/NeighbourFakes.h"
#include "support/ScriptedOperation.h"
#include "support/StepResultsAccess.h"
#include "support/StepRowsFixture.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

using test::queryLong;
using test::queryText;
using test::StepRowsFixture;

// NULL and empty results become -1e300, far from every number expected here, so a missing value
// fails the comparison instead of making std::stod throw.
double number(const std::string& text) { return text == "NULL" || text.empty() ? -1e300 : std::stod(text); }

// The six cases become six streams of one step and are written by a single writeStreamSummary
// call, so the test also shows that the rows do not mix. Each row is found again by its StreamID.
// Type, cost and the owning operation are checked for every case, the unit conversions on the
// first row.
TEST(StepStreamRowsTest, TypesCostsAndUnitsOfEachStream) {
  StepRowsFixture f;
  auto inventory = test::BatchUnitFixture::readUnit(854);  // "Inventory Location - Vapor"
  auto reactor = test::BatchUnitFixture::readUnit(701);
  ASSERT_TRUE(inventory && reactor);
  test::FakeUnitProcedure up(11, nullptr, "UP1");
  test::FakeOperation charge(101, "1.1. Charge", &up);
  test::FakeOperation heat(102, "1.2. Heat", &up);

  struct Case {
    const char* name;
    const char* type;
    EquipmentUnit* to;
    const char* expectedType;
    const char* expectedCost;
  };
  // The written type depends on both the given type and the destination: a product going into unit
  // 854 becomes Output, one going into the reactor Intermediate. The lower-case "product" shows
  // that letter case does not matter there. Cost is a price for Input, 0.0 for Output and NULL for
  // the other types.
  const Case cases[] = {
      // 0.02 kmol/s over 100 s is 2 kmol at 3 per kmol.
      {"input costs the material's price", "Input", reactor.get(), "Input", "6.0"},
      {"intermediate has no cost", "Intermediate", reactor.get(), "Intermediate", "NULL"},
      {"product into an inventory location", "Product", inventory.get(), "Output", "0.0"},
      {"product into a reactor", "product", reactor.get(), "Intermediate", "NULL"},
      {"untyped stream going nowhere", "", nullptr, "Output", "0.0"},
      {"another type is kept", "Waste", nullptr, "Waste", "NULL"},
  };
  std::vector<long> ids;
  for (const Case& c : cases) {
    // All cases share the same flow and times, so a difference in the type or cost comes from the
    // stream type and the destination alone.
    auto stream = StepRowsFixture::liquidStream(c.type, 0.0, 100.0, 0.02);
    stream->setOperation(&charge);
    if (c.to) stream->setToUnits(EquipmentUnitList(c.to));
    // The id has to be taken before the next statement, because moving the stream into the step
    // leaves this pointer null.
    ids.push_back(stream->getStreamID());
    f.step->addStream(std::move(stream));
  }
  // Each of these links is set on one stream: the first gets a destination operation, the second a
  // source unit and an icon location. The NULLs and the default "2-Bottom" can then be checked on
  // the stream that lacks the setting.
  f.step->getStream(0)->setToOperation(&heat);
  f.step->getStream(1)->setFromUnits(EquipmentUnitList(reactor.get()));
  f.step->getStream(1)->setIconLocation("1-Top");

  ASSERT_TRUE(f.step->writeStreamSummary());
  f.commit();
  ASSERT_EQ(f.count("StreamSummary"), 6);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const std::string where = " FROM StreamSummary WHERE StreamID = " + std::to_string(ids[i]);
    EXPECT_EQ(f.query("SELECT Type" + where), cases[i].expectedType);
    // quote() turns a database NULL into the text NULL, which keeps "no cost" apart from a cost of
    // 0.0.
    EXPECT_EQ(f.query("SELECT quote(Cost)" + where), cases[i].expectedCost);
    EXPECT_EQ(f.query("SELECT CostUOM" + where), "USD");
    // Joining text with NULL gives NULL in SQL, so this one comparison also fails when any of the
    // four columns was left empty.
    EXPECT_EQ(
        f.query("SELECT StepID || ' ' || OperationID || ' ' || OperationName || ' ' || UnitProcedureName" + where),
        "7 101 1.1. Charge UP1");
  }
  const std::string first = " FROM StreamSummary WHERE StreamID = " + std::to_string(ids[0]);
  EXPECT_EQ(f.query("SELECT ToOperationID || ' ' || ToOperationName || ' ' || ToEquipmentID" + first),
            "102 1.2. Heat 701");
  EXPECT_EQ(f.query("SELECT quote(FromEquipmentID) || ' ' || IconLocation" + first), "NULL 2-Bottom");
  // The second stream is the one with a source unit, so selecting by FromEquipmentID finds its row
  // without the id.
  EXPECT_EQ(f.query("SELECT IconLocation FROM StreamSummary WHERE FromEquipmentID = 701"), "1-Top");
  EXPECT_EQ(f.query("SELECT quote(ToOperationID) FROM StreamSummary WHERE StreamID = " + std::to_string(ids[1])),
            "NULL");
  // Times in minutes, 2 kmol, 200 kg of the 100 kg/kmol liquid, 0.25 m3 at 8 kmol/m3.
  EXPECT_NEAR(number(f.query("SELECT EndTime" + first)), 100.0 / 60.0, 1e-12);
  EXPECT_EQ(f.query("SELECT EndTimeUOM || ' ' || Temperature || ' ' || TemperatureUOM" + first), "min 350.0 K");
  EXPECT_DOUBLE_EQ(number(f.query("SELECT Moles" + first)), 2.0);
  EXPECT_DOUBLE_EQ(number(f.query("SELECT Mass" + first)), 200.0);
  EXPECT_DOUBLE_EQ(number(f.query("SELECT Volume" + first)), 0.25);
  // The average density is mass over volume: 200 kg / 0.25 m3 = 800 kg/m3.
  EXPECT_DOUBLE_EQ(number(f.query("SELECT AverageDensity" + first)), 800.0);
  // Mass over moles gives back the liquid's own weight: 200 kg / 2 kmol = 100 kg/kmol.
  EXPECT_DOUBLE_EQ(number(f.query("SELECT AverageMolecularWeight" + first)), 100.0);
  // The flow is stored per hour: 0.02 kmol/s at 8 kmol/m3 is 0.0025 m3/s, and times 3600 that is 9
  // m3/h.
  EXPECT_DOUBLE_EQ(number(f.query("SELECT VolumetricFlowRate" + first)), 0.0025 * 3600.0);
  EXPECT_EQ(f.query("SELECT BOD || ' ' || BODUOM || ' ' || BTUContentUOM || ' ' || MaterialName" + first),
            "0.5 kg/kg J/kmole " + f.step->getStream(0)->getName());
  // The composition follows each row.
  EXPECT_EQ(
      queryLong(f.resultsPath(), "SELECT COUNT(DISTINCT OwnerID) FROM PhaseComponents WHERE OwnerType = 'stream'"), 6);
}

// The stream carries two batch numbers, its own (2) and an interleaved one, and the run's options
// decide which is written. The interleaved number counts when interleaving is on or a
// re-simulation was requested; 0 falls back to the stream's own number and -1 is stored as NULL.
TEST(StepStreamRowsTest, BatchNumberFollowsInterleavingAndReSimulation) {
  struct Case {
    const char* name;
    bool interleave;
    bool resimulationRequested;
    int interleavedBatch;
    const char* expected;
  };
  // The first case also holds an interleaved number of 3, so its expected 2 proves that the number
  // is ignored in a plain run.
  const Case cases[] = {
      {"plain run: the batch", false, false, 3, "2"},          {"interleaved 3", true, false, 3, "3"},
      {"interleaved 0 takes the batch", true, false, 0, "2"},  {"interleaved -1 is empty", true, false, -1, "NULL"},
      {"requested re-simulation counts", false, true, 3, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps the table at one row, so the query below needs no WHERE
    // clause.
    StepRowsFixture f;
    f.simulation.setInterleaveOption(c.interleave ? 1 : 0);
    f.simulation.setResimulationRequested(c.resimulationRequested ? 1 : 0);
    f.simulation.setResimulationDone(c.resimulationRequested ? 1 : 0);  // requested, not under way
    auto stream = StepRowsFixture::liquidStream("Input", 0, 10, 0.1);
    stream->setBatchNumber(2);
    stream->setInterleavedBatchNumber(c.interleavedBatch);
    f.step->addStream(std::move(stream));
    ASSERT_TRUE(f.step->writeStreamSummary());
    f.commit();
    EXPECT_EQ(f.query("SELECT quote(BatchNumber) FROM StreamSummary"), c.expected);
  }
}

// An emission row joins data from two places: flow and temperature come from the stream, pressures
// and sweep rate from the operation's air-emission record. The record is the one whose unit is the
// stream's source unit, since both records here have the same model name.
TEST(StepAirEmissionRowsTest, ActualFlowIsTheMoleBasedFlowAtTheStreamTemperature) {
  StepRowsFixture f;
  auto reactor = test::BatchUnitFixture::readUnit(701);
  test::FakeUnitProcedure up(11, nullptr, "UP1");
  test::ScriptedOperation vent(103, "Vent", &up);
  AirEmissionRecord record;
  record.modelName = "Purge";
  record.chosenUnitId = 701;
  record.initialPressure = 200000.0;
  // The sweep rate is kept per second and written per hour, so 0.001 must appear as 3.6 in the
  // row.
  record.sweepRate = 0.001;
  vent.addAirEmission(record);
  AirEmissionRecord other = record;  // another unit: not this stream's
  other.chosenUnitId = 702;
  // This value is a marker: if the record of unit 702 were taken by mistake, the row would show a
  // final pressure where NULL is expected.
  other.finalPressure = 5.0;
  vent.addAirEmission(other);

  auto stream = StepRowsFixture::liquidStream("", 0, 60, 0.001);
  // The model name, the operation and the source unit set here lead from the stream to its record.
  // The operation holds two "Purge" records, so without the source unit 701 the name alone would
  // not tell them apart.
  stream->setAirEmissionModelName("Purge");
  stream->setAirEmissionControl("Condenser");
  stream->setOperation(&vent);
  stream->setFromUnits(EquipmentUnitList(reactor.get()));
  // The id is read while the test still owns the stream; it serves as the AirEmissionID of the
  // row.
  const long id = stream->getStreamID();
  f.step->addAirEmissionStream(std::move(stream));

  ASSERT_TRUE(f.step->writeAirEmissionSummary());
  f.commit();
  const std::string where = " FROM AirEmissionSummary WHERE AirEmissionID = " + std::to_string(id);
  // This is the flow of 0.001 kmol/s in acfm before any temperature correction, computed with the
  // library's own conversion so that no factor is repeated in the test.
  const double moleBased = convertInternalToUserUnits("acfm", 0.001, 1.0, 1.0);
  // The mole-based flow is scaled by the stream's 350 K over 298 K, a factor of about 1.174. The
  // tolerance is relative to the flow, so it stays meaningful whatever the size of the converted
  // number.
  EXPECT_NEAR(number(f.query("SELECT VolumetricFlowRate" + where)), moleBased * 350.0 / 298.0, 1e-9 * moleBased);
  EXPECT_EQ(f.query("SELECT VolumetricFlowRateUOM || ' ' || AirEmissionModelName || ' ' || AirEmissionControl" + where),
            "acfm Purge Condenser");
  EXPECT_EQ(f.query("SELECT InitialPressure || ' ' || InitialPressureUOM" + where), "200000.0 pa");
  EXPECT_DOUBLE_EQ(number(f.query("SELECT SweepRate" + where)), 3.6);
  // The matching record sets neither value, and both have to arrive as NULL rather than as zero.
  // Each one is quoted separately because a bare NULL would swallow the whole joined text.
  EXPECT_EQ(f.query("SELECT quote(FinalPressure) || quote(LeakRate)" + where), "NULLNULL");
  EXPECT_EQ(queryLong(f.resultsPath(), "SELECT COUNT(*) FROM ThermodynamicPhase WHERE OwnerType = 'Air-Emission'"), 1);
}

// The flow and the volume are converted separately and with different factors. For 10 SCFM the
// flow is 10 * 1.699 = 16.99, while the volume is 10 * 4.719474e-4 * 3600 = 16.9901064. The
// tolerance of 1e-9 tells the two apart, so changing either factor to match the other breaks the
// test.
TEST(StepServiceRowsTest, StandardFlowAndVolumeOfEachFlowUnit) {
  struct Case {
    const char* name;
    const char* unit;
    bool withUnit;
    double expectedFlow;    // SCMH
    double expectedVolume;  // m3 over the hour
    const char* label;
  };
  // In the third case the flow is written unconverted as 10, because "scfm" does not match "SCFM",
  // while the volume is still converted as cubic feet per minute.
  const Case cases[] = {
      {"SCFM", "SCFM", true, 16.99, 10.0 * 4.719474e-4 * 3600.0, "1.1. Charge."},
      {"SCMH", "SCMH", false, 10.0, 10.0, "."},
      {"case counts: scfm is not SCFM", "scfm", true, 10.0, 10.0 * 4.719474e-4 * 3600.0, "1.1. Charge."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The operation's service group: 10 in the case's flow unit, option "Blanket".
    StepRowsFixture f(
        std::string("INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, Label, UPNumber, OPNumber) "
                    "VALUES (7, 3, 101, 'Unit Procedure', 'UP1', 1, 0), (7, 4, 101, 'Operation', 'Charge', 1, 1);"
                    "INSERT INTO TblGroupData VALUES (50, 101, 200142, -1, 1);"
                    "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, UOM, StringValue) "
                    "VALUES (50, 0, 100080, 10, '") +
        c.unit + "', NULL), (50, 0, 100181, NULL, NULL, 'Blanket');");
    auto reactor = test::BatchUnitFixture::readUnit(701);
    // The 50 is the GroupID of the rows inserted above. The service's flow, flow unit and option
    // come from that group and are not set on the object.
    auto service = std::make_unique<EquipmentServiceSpec>(7, 50);
    service->setOperationId(101);
    service->setOperationName("1.1. Charge");
    service->setBatchNumber(1);
    service->setStartTime(0);
    // The service lasts exactly one hour, so a flow of 10 per hour also gives a volume of 10.
    service->setEndTime(3600);
    // Without a unit the EquipmentID is NULL and the label shrinks to ".", although the operation
    // name is set in that case too.
    if (c.withUnit) service->setEquipmentUnit(reactor.get());
    f.step->addEquipmentService(std::move(service));
    ASSERT_TRUE(f.step->writeEquipmentServiceSummary());
    f.commit();
    EXPECT_NEAR(number(f.query("SELECT VolumetricFlowRate FROM EquipmentServiceSummary")), c.expectedFlow, 1e-9);
    EXPECT_NEAR(number(f.query("SELECT Volume FROM EquipmentServiceSummary")), c.expectedVolume, 1e-9);
    // The expected 4 equals the RecipeSequenceNumber of the Operation row inserted for this test.
    EXPECT_EQ(f.query("SELECT VNLabel || ' ' || VolumetricFlowRateUOM || ' ' || EquipmentServiceID"
                      " FROM EquipmentServiceSummary"),
              std::string(c.label) + " SCMH 4");
    EXPECT_EQ(f.query("SELECT quote(EquipmentID) || ' ' || ServiceOption FROM EquipmentServiceSummary"),
              std::string(c.withUnit ? "701" : "NULL") + " Blanket");
  }
}

// Both utilities get the same times, molar flow and heat duty, so their costs differ through the
// basis of the price: water is charged for the mass that flows, brine for the heat exchanged.
TEST(StepUtilityRowsTest, CostByTheBasisOfThePriceUnit) {
  test::UtilityFixture media;
  StepRowsFixture f("", &media.project());
  // Cooling water is priced per kg, brine per kwh.
  auto water = std::make_unique<Utility>(test::kCoolingWaterID);
  auto brine = std::make_unique<Utility>(test::kBrineID);
  // The loop uses plain pointers because the unique_ptrs must keep ownership until the utilities
  // are moved into the step further down.
  for (Utility* u : {water.get(), brine.get()}) {
    u->setStartTime(0);
    u->setEndTime(3600);
    u->setMolarFlowRate(0.01);
    u->setHeatDuty(-5.0e6);
    // The supply stream needs an id before the rows are written, because that id is the UtilityID
    // by which the test finds the row.
    u->getSupplyStream()->setStreamID();
  }
  // The bases are checked first, so that a change in the price units of the test data shows up
  // here and not as a puzzling wrong cost.
  ASSERT_EQ(water->getCostBasis(), "Mass");
  ASSERT_EQ(brine->getCostBasis(), "Energy");
  // The weight and the id are saved now because the water utility is moved away two lines later.
  const double waterWeight = water->getSupplyStream()->getMolecularWeight();
  const long waterId = water->getSupplyStream()->getStreamID();
  f.step->addUtility(std::move(water));
  f.step->addUtility(std::move(brine));

  ASSERT_TRUE(f.step->writeUtilitySummary());
  f.commit();
  ASSERT_EQ(f.count("UtilitySummary"), 2);
  const std::string first = " FROM UtilitySummary WHERE UtilityID = " + std::to_string(waterId);
  // The brine row is found by excluding the water row. That works because the table was just
  // asserted to hold exactly two rows.
  const std::string second = " FROM UtilitySummary WHERE UtilityID <> " + std::to_string(waterId);
  EXPECT_NEAR(number(f.query("SELECT Cost" + first)), 0.01 * 3600 * 0.00005 * waterWeight, 1e-12);
  // The unit table holds USD/kwh to ten digits.
  EXPECT_NEAR(number(f.query("SELECT Cost" + second)), 5.0e6 * 0.02 / 3.6e6, 1e-8);
  // The amount is the flow over the whole use: 0.01 kmol/s * 3600 s = 36 kmol.
  EXPECT_DOUBLE_EQ(number(f.query("SELECT Moles" + first)), 36.0);
  EXPECT_EQ(f.query("SELECT MolesUOM || ' ' || VolumeUOM || ' ' || HeatDutyUOM || ' ' || CostUOM" + first),
            "kmoles Cubic m KJ USD");
  // The duty keeps its sign: -5.0e6 J is written as -5000 KJ. The brine's cost is nevertheless
  // positive, about 0.0278 USD for 1.39 kwh at 0.02.
  EXPECT_DOUBLE_EQ(number(f.query("SELECT HeatDuty" + first)), -5000.0);
  EXPECT_EQ(queryLong(f.resultsPath(), "SELECT COUNT(*) FROM ThermodynamicPhase WHERE OwnerType = 'utility'"), 2);
}

// A step run's equipment: a reactor and a chromatography column whose capacity includes
// its fill factor (2 m3 at 0.8).
class StepEquipmentRowsTest : public ::testing::Test {
 protected:
  // The units stay owned by the test class and the step receives plain pointers. Both are reset
  // for the run before any test records uses or sets sizes on them.
  StepEquipmentRowsTest() {
    reactor = test::BatchUnitFixture::readUnit(701);
    column = test::BatchUnitFixture::readUnit(801);
    reactor->resetForRun(&fake);
    column->resetForRun(&fake);
    f.step->addEquipmentUnit(reactor.get());
    f.step->addEquipmentUnit(column.get());
  }

  StepRowsFixture f;
  test::FakeSimulation fake;
  std::unique_ptr<BatchEquipmentUnit> reactor, column;
};

// Writing replaces the rows of step 7 as a whole and leaves other steps alone. The second half
// makes the write fail after the first unit, to show that the old rows come back complete instead
// of being mixed with new ones.
TEST_F(StepEquipmentRowsTest, StepEquipmentReplacesTheStepsRows) {
  test::FakeUnitProcedure up(11, nullptr, "UP1");
  test::FakeOperation fill(101, "1.1. Fill", &up);
  // This earlier use belongs to no operation. The expected start time of 50.0 shows that it is
  // passed over in favour of the use by "1.1. Fill".
  test::addUse(*reactor, nullptr, 1, 10, 20);
  test::addUse(*reactor, &fill, 1, 50, 100);
  reactor->setVolumePerBatchSize(0.5);
  reactor->setMinimumVolumePerBatchSize(0.1);
  const std::string stepDb = f.project().stepPath(7);
  // One row is a leftover of step 7, which must disappear, and one belongs to step 8, which must
  // survive.
  test::runSql(stepDb, "INSERT INTO StepEquipment (StepID, EquipmentID) VALUES (7, 999), (8, 999);");

  ASSERT_TRUE(f.step->writeStepEquipment());
  // The kept row of step 8 comes first, followed by the two new rows in the order in which the
  // units were added to the step.
  EXPECT_EQ(queryText(stepDb, "SELECT group_concat(EquipmentID || ':' || StepID) FROM StepEquipment"),
            "999:8,701:7,801:7");
  EXPECT_EQ(queryText(stepDb,
                      "SELECT Capacity || ' ' || CapacityUOM || ' ' || SizeFactor || ' ' || MinimumSizeFactor "
                      "|| ' ' || StartTime FROM StepEquipment WHERE EquipmentID = 701"),
            "3.0 Cubic m 0.5 0.1 50.0");
  // The written capacity is the full volume, without the fill factor: 2 m3 / 0.8 = 2.5 m3.
  EXPECT_DOUBLE_EQ(std::stod(queryText(stepDb, "SELECT Capacity FROM StepEquipment WHERE EquipmentID = 801")), 2.5);
  // The column was never used in this test, so its start time is 0.0, while its minimum stirred
  // volume is NULL.
  EXPECT_EQ(queryText(stepDb,
                      "SELECT StartTime || ' ' || quote(MinimumStirredVolume) FROM StepEquipment "
                      "WHERE EquipmentID = 801"),
            "0.0 NULL");

  // A failure part-way leaves the rows of the last successful write.
  test::runSql(stepDb,
               "CREATE TRIGGER NoColumn BEFORE INSERT ON StepEquipment WHEN NEW.EquipmentID = 801 "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  test::MessageCapture messages;
  // The changed size factor makes a partial write visible: the trigger refuses unit 801 alone, so
  // a surviving new row of 701 would read 0.7 instead of 0.5.
  reactor->setVolumePerBatchSize(0.7);
  EXPECT_FALSE(f.step->writeStepEquipment());
  // The failed write reports one message, not one for each unit or statement.
  EXPECT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(
      queryText(stepDb, "SELECT group_concat(EquipmentID || ':' || SizeFactor) FROM StepEquipment WHERE StepID = 7"),
      "701:0.5,801:0.0");
}

// A unit gets one row for each batch number, however many steps write it, whereas a storage use
// record adds a row at every call. Unit 701 appears here in both roles, which is why its count
// differs from that of unit 801.
TEST_F(StepEquipmentRowsTest, EquipmentSummaryGivesEachUnitOneRowPerBatchNumber) {
  // The step is given the address of this local record, so it has to live until the last
  // writeEquipmentSummary call.
  EquipmentUsageRecord storage(701);  // the record of a storage use, always added
  f.step->addEquipmentUsageRecord(&storage);

  ASSERT_TRUE(f.step->writeEquipmentSummary(1, ""));
  ASSERT_TRUE(f.step->writeEquipmentSummary(1, ""));  // a second step of a plan with the same units
  ASSERT_TRUE(f.step->writeEquipmentSummary(2, "DESIGN"));
  f.commit();
  // The second call for batch 1 adds nothing, which leaves one row for batch 1 and one for batch
  // 2.
  EXPECT_EQ(f.query("SELECT COUNT(*) FROM EquipmentSummary WHERE EquipmentID = 801"), "2");
  // Two rows come from the unit itself, one for each batch number, and three from the storage
  // record, one for each call: 2 + 3 = 5.
  EXPECT_EQ(f.query("SELECT COUNT(*) FROM EquipmentSummary WHERE EquipmentID = 701"), "5");
  EXPECT_EQ(f.query("SELECT Capacity || ' ' || CapacityUOM || ' ' || MaxFillFactor || ' ' || EquipmentType FROM "
                    "EquipmentSummary WHERE EquipmentID = 801 AND BatchNumber = 1"),
            "2.5 Cubic m 0.8 Batch");
  EXPECT_EQ(f.query("SELECT VNTag FROM EquipmentSummary WHERE EquipmentID = 701 AND BatchNumber = 1 LIMIT 1"), "V-701");
  EXPECT_EQ(f.query("SELECT quote(AreaID) || ' ' || PlantID || ' ' || OccupancyTimeUOM || ' ' || PressureUOM FROM "
                    "EquipmentSummary WHERE EquipmentID = 801 LIMIT 1"),
            "10 1 min pa");
}

// The key output goes to the key vessel, and the second and third outputs to their own vessels. A
// vessel gets one row, so an output in a vessel already taken by an earlier one is left out. Old
// rows of the step are replaced, except in a plan run that finds no outputs.
TEST(StepFinalContentsTest, KeyVesselAndOtherVesselsOfTheOutputs) {
  auto material = [](long id) {
    auto m = std::make_shared<Material>();
    m->createFromMaterialID(id);
    return m;
  };
  struct Case {
    const char* name;
    bool keyVessel;
    long vessel2, vessel3;
    bool mixtureOption;
    const char* expected;  // EquipmentID:MaterialID:Amount
    // The default lets the batch cases omit the run kind, so that just the plan case has to name
    // one.
    int runKind = Simulation::kBatchRun;
  };
  // In the first case the third output shares vessel 701 with the key output and gets no row. In
  // the mixture case the material becomes the vessel mixture's, 11530, while the amount of 4.0
  // stays that of the key output.
  const Case cases[] = {
      {"key, second elsewhere, third in the key vessel", true, 702, 701, false, "701:11701:4.0,702:11450:2.0"},
      {"no key vessel: outputs held in other vessels", false, 702, 703, false, "702:11450:2.0,703:11390:1.0"},
      {"third in the second's vessel", false, 702, 702, false, "702:11450:2.0"},
      {"vessel mixture on a batch run with the option", true, 0, 0, true, "701:11530:4.0"},
      {"no outputs on a batch run: the rows go", false, 0, 0, false, "NULL"},
      {"a plan or process run finds no outputs: the rows stay", false, 0, 0, false, "1:1:1.0", Simulation::kPlanRun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepRowsFixture f;
    f.simulation.getOptions().RunKind = c.runKind;
    auto key = test::BatchUnitFixture::readUnit(701);
    test::StepResultsAccess access(*f.step);
    // Without a key vessel the key output set below has nowhere to go, and no row is written for
    // it.
    if (c.keyVessel) access.setKeyVessel(key.get());
    access.setKeyOutput(material(test::kConstantCpLiquidID), 4.0, material(test::kTolueneID));
    // A vessel id of 0 stands for no vessel. The cases with "no outputs" therefore still set
    // materials and amounts here, but none of them leads to a row.
    access.setOutput2(material(test::kWaterID), c.vessel2, 2.0);
    access.setOutput3(material(test::kBenzeneID), c.vessel3, 1.0);
    f.simulation.getOptions().StepFinalEquipmentContents = c.mixtureOption ? 1 : 0;
    // The old row of step 7 shows whether the write removed it, and that of step 8 whether the
    // write went too far.
    test::runSql(f.project().projectPath(),
                 "INSERT INTO StepFinalEquipmentContents (StepID, EquipmentID, MaterialID, "
                 "Amount) VALUES (7, 1, 1, 1), (8, 1, 1, 1);");
    ASSERT_TRUE(f.step->writeFinalEquipmentContents());
    // group_concat over no rows gives NULL, which is what the batch case without outputs expects
    // once the old row is gone.
    EXPECT_EQ(queryText(f.project().projectPath(),
                        "SELECT group_concat(EquipmentID || ':' || MaterialID || ':' || Amount) FROM "
                        "StepFinalEquipmentContents WHERE StepID = 7"),
              c.expected);
    EXPECT_EQ(queryLong(f.project().projectPath(), "SELECT COUNT(*) FROM StepFinalEquipmentContents WHERE StepID = 8"),
              1);
  }
}

// Both cases get the same plan totals. The plan run averages them over its batches, 1000 / 4 = 250
// and 3.4 / 4 = 0.85, whereas the batch run writes its own size and yield and leaves the plan
// average NULL.
TEST(StepSummaryRowTest, PlanAveragesAndDates) {
  std::tm runStart{};
  // std::tm counts years from 1900 and months from 0, so 126 and 11 mean December 2026.
  runStart.tm_year = 126;
  runStart.tm_mon = 11;
  runStart.tm_mday = 13;
  runStart.tm_hour = 20;
  runStart.tm_min = 5;
  runStart.tm_sec = 9;
  struct Case {
    const char* name;
    int runKind;
    // A null start is allowed and is written as a NULL StartDateTime. The simulation time comes
    // from the run's start and is filled in both cases.
    const std::tm* stepStart;
    const char* expected;  // AverageBatchSize, AverageBatchSizeForPlan, AverageStepYield, StartDateTime
  };
  const Case cases[] = {
      {"plan of 4 batches", 1, nullptr, "250.0 250.0 0.85 NULL"},
      {"batch run", 0, &runStart, "100.0 NULL 0.9 '2026-12-13 20:05:09'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepRowsFixture f;
    f.simulation.getOptions().RunKind = c.runKind;
    auto unit = test::BatchUnitFixture::readUnit(702);
    auto stream = StepRowsFixture::liquidStream("Input", 0, 1, 1);
    test::StepResultsAccess access(*f.step);
    access.setPlanTotals(4, 1000.0, 3.4);
    access.setCycleTimeLimitingUnit(unit.get());
    // The key stream is lent to the step by pointer and stays with the test, which still needs its
    // id for the last check.
    access.setKeyStream(stream.get());
    ASSERT_TRUE(f.step->writeStepSummary(&runStart, c.stepStart));
    f.commit();
    EXPECT_EQ(f.query("SELECT AverageBatchSize || ' ' || quote(AverageBatchSizeForPlan) || ' ' || AverageStepYield || "
                      "' ' || quote(StartDateTime) FROM StepSummary"),
              c.expected);
    EXPECT_EQ(
        f.query("SELECT StepName || ' ' || NumberOfBatches || ' ' || TimeLimitingEquipmentID || ' ' || "
                "PotentialBatchSize || ' ' || MinimumBatchSize || ' ' || AverageBatchSizeUOM || ' ' || "
                "SimulationDateTime || ' ' || quote(KeyOutputIntermediateID) || ' ' || ReactionText FROM StepSummary"),
        "Coupling 4 702 150.0 25.0 kg 2026-12-13 20:05:09 NULL A + B -> C");
    EXPECT_EQ(f.query("SELECT KeyStreamID FROM StepSummary"), std::to_string(stream->getStreamID()));
  }
}

// A step's name is the user's: one named "start" writes every row as any step.
TEST(StepStartRowsTest, AStepNamedStartWritesEveryRow) {
  // The cell types are inserted out of order, with two names that differ just in letter case. The
  // expected rows 12001 and 12002 then show that the choice goes by id, and 12003 is dropped as
  // the third.
  StepRowsFixture f(
      "UPDATE Step SET StepName = 'start';"
      "INSERT INTO CellType VALUES (7, 12002, 'cell2'), (7, 12001, 'Cell1'), (7, 12003, 'cell1');");
  // Just 12001 gets a material, so the other cell row has to appear with an empty name and must
  // not be lost.
  test::runSql(f.project().databasePath(dblayout::kMaterialsDatabase),
               "INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID) VALUES (12001, 'E. coli', 3);");
  auto unit = test::BatchUnitFixture::readUnit(701);
  f.step->addEquipmentUnit(unit.get());
  f.step->addStream(StepRowsFixture::liquidStream("Input", 0, 1, 1));
  f.step->addAirEmissionStream(StepRowsFixture::liquidStream("", 0, 1, 1));
  // This service has no group, operation or unit, and it must still produce a row.
  f.step->addEquipmentService(std::make_unique<EquipmentServiceSpec>());

  EXPECT_TRUE(f.step->writeStreamSummary());
  EXPECT_TRUE(f.step->writeAirEmissionSummary());
  EXPECT_TRUE(f.step->writeEquipmentServiceSummary());
  EXPECT_TRUE(f.step->writeDesignStreamSummary(1));
  EXPECT_TRUE(f.step->writeEquipmentSummary(1, ""));
  EXPECT_TRUE(f.step->writeCellPhases());
  // Both start times may be null: the summary row is written all the same.
  EXPECT_TRUE(f.step->writeStepSummary(nullptr, nullptr));
  f.commit();
  for (const char* table :
       {"StreamSummary", "AirEmissionSummary", "EquipmentServiceSummary", "DesignStreamSummary", "ThermodynamicPhase"})
    EXPECT_GT(f.count(table), 0) << table;
  EXPECT_EQ(f.count("EquipmentSummary"), 1);
  EXPECT_EQ(f.count("StepSummary"), 1);
  // The first two cell types by id, with the cell material's name where there is one.
  EXPECT_EQ(f.query("SELECT group_concat(ID || ':' || CellID || ':' || CellPhase || ':' || CellName) FROM CellPhases"),
            "12001:12001:Cell1:E. coli,12002:12002:cell2:");
}

// writeStreamSummary is not called here. The design write alone has to add the link between
// iteration 3 and the stream as well as the stream's full row.
TEST(StepDesignRowsTest, LinkRowsThenTheFullRows) {
  StepRowsFixture f;
  auto stream = StepRowsFixture::liquidStream("Input", 0, 1, 1);
  const long id = stream->getStreamID();
  f.step->addStream(std::move(stream));
  ASSERT_TRUE(f.step->writeDesignStreamSummary(3));
  f.commit();
  EXPECT_EQ(f.query("SELECT DesignIteration || ':' || StreamID FROM DesignStreamSummary"), "3:" + std::to_string(id));
  EXPECT_EQ(f.count("StreamSummary"), 1);
}

TEST(StepResultRowsTest, NoResultsDatabaseWritesNothingAndSaysSo) {
  StepRowsFixture f;
  f.step->addStream(StepRowsFixture::liquidStream("Input", 0, 1, 1));
  // With the results database gone, the writers have to return false. The table is then read
  // directly through its path, which does not depend on the destroyed object.
  ResultsDatabase::Destroy();
  EXPECT_FALSE(f.step->writeStreamSummary());
  EXPECT_FALSE(f.step->writeEquipmentSummary(1, ""));
  EXPECT_EQ(queryLong(f.resultsPath(), "SELECT COUNT(*) FROM StreamSummary"), 0);
}

}  // namespace
}  // namespace bw
