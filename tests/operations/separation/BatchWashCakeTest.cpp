// The cake-wash operation on a real step database: its groups read and read again, the
// defaults of missing groups, a solvent of a material or drawn from a vessel, a plan's
// choice of the solvent unit per batch, scaling, and whole washes through the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/OperationFactory.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "operations/separation/BatchWashCake.h"
#include "operations/separation/SeparationOperations.h"
#include "support/CakeFilterFixture.h"
#include "support/HeatTestMedia.h"
#include "support/InvalidDataLine.h"

namespace bw {
namespace {

using test::CakeFilterFixture;
using test::componentContents;
using test::kBenzeneID;
using test::kNutscheId;
using test::kTestLiquidID;
using test::kTolueneID;
using test::kWaterID;

constexpr long kOp = 97;
// The same unit as kR102 further down, which is why the stream test expects the tag R-102 for it.
constexpr long kSolventVesselId = 104;
constexpr long kPoolId = 110;
constexpr long kR101 = 101;
constexpr long kR102 = 104;
constexpr long kInventoryId = 501;
constexpr double kSolidKg = 100.0;
// The cake already has 25 / (100 + 25) = 20 percent moisture, so a moisture record of 20 keeps the
// liquid at 25 kg.
constexpr double kLiquorKg = 25.0;  // toluene: 20 % of the wet cake
// Operation defaults of the cake wash.
constexpr double kDefaultMoisture = 25.0;  // percent, 38
constexpr double kDefaultWashes = 3.0;     // 40

double massOf(const Contents& c, long id) { return c.getComponentMass(PureComponent(id)); }
double liquidMass(const Contents& c) { return c.getPhaseMass(LIQUID1) + c.getPhaseMass(LIQUID2); }

// The shared material data of the component (molecular weight and density).
Contents kmolOf(long id, double kmol) { return componentContents(id, LIQUID1, kmol); }

class BatchWashCakeTest : public ::testing::Test {
 protected:
  // The operation row has to exist before any group is hung on it. It outlives the cleanup in the
  // looped tests, which empties only the group and field tables.
  BatchWashCakeTest() { fixture.addOperation(kOp, 24, "Wash"); }

  // F-861 washed `washes` times with the type given; no group without a unit.
  long washGroup(double washes, const std::string& type, long unit = kNutscheId) {
    // Zero or an empty string writes no field at all, so the operation meets a missing value and
    // not a stored zero. That is how the tests reach the defaults and the invalid case without a
    // unit.
    const long group = fixture.addGroup(kOp, 200050);
    if (unit != 0) fixture.addId(group, 100094, unit);
    if (washes != 0.0) fixture.addValue(group, 100045, washes);
    if (!type.empty()) fixture.addText(group, 100073, type);
    return group;
  }
  // 2 kmol of water per wash over 10 min.
  long waterCharge(double kmol = 2.0) {
    const long group = fixture.addCharge(kOp, kWaterID, kmol, "kmole", 300056);
    // Stored in minutes, so a wash of this charge lasts 600 s.
    fixture.addValue(group, 100068, 10.0, "min");
    return group;
  }
  // A charge without a material drawn from the unit.
  long vesselCharge(long unit, double amount, const std::string& amountUnit) {
    // Has the same group type and index as a material charge but no component, which leaves the
    // unit in field 100019 as the only source of the solvent.
    const long group = fixture.addGroup(kOp, 200004, 300056, 300056);
    fixture.addId(group, 100019, unit);
    fixture.addValue(group, 100004, amount, amountUnit);
    fixture.addValue(group, 100068, 10.0, "min");
    return group;
  }
  void moistureRecord(double percent) {
    fixture.addValue(fixture.addGroup(kOp, 200158), 100048, percent, "percent");
  }
  // Group 200001 of that index: one row per component, all LIQUID1.
  void compositionRecord(long index, const std::vector<std::pair<long, double>>& rows) {
    const long group = fixture.addGroup(kOp, 200001, index);
    // The row number ties the component, phase and percent fields of one entry together. It starts
    // at 1 and must advance with each component, or the entries would share a row.
    long row = 1;
    for (const auto& [id, percent] : rows) {
      fixture.addId(group, 100041, id, row);
      fixture.addText(group, 100050, "LIQUID1", row);
      fixture.addValue(group, 100047, percent, "", row);
      ++row;
    }
  }

  // 100 kg of solid wet with 25 kg of toluene in F-861, an empty receiver V-863.
  std::unique_ptr<BatchWashCake> make() {
    // Units come before the operation, and the operation reads its groups when it is made, so a
    // test writes all its groups before calling this. The masses become kmol by dividing by the
    // mass of 1 kmol. Each call points cake and receiver at new vessels, so they belong to the
    // latest operation.
    cake = fixture.vessel(kNutscheId, componentContents(kTestLiquidID, SOLID, kSolidKg / test::kSiblingMolecularWeight) +
                                          kmolOf(kTolueneID, kLiquorKg / kmolOf(kTolueneID, 1.0).getMass()));
    receiver = fixture.vessel(test::kFiltrateReceiverId);
    return fixture.make<BatchWashCake>(kOp, "Wash", 24);
  }
  // Simulates batch 1 and answers the washed cake.
  const Contents& washed(BatchWashCake& op, int batch = 1) {
    // A zero return does not prove that a wash took place: an operation with invalid data also
    // answers 0 and leaves the cake as it was.
    EXPECT_EQ(op.simulate(batch), 0);
    return *cake->getLastContentsAtEnd();
  }
  // The step's last stream whose description starts so; null when none.
  const Stream* stream(const std::string& start) const {
    // The loop runs on after a match, so if several streams fit, the most recently added one is
    // returned.
    const Stream* found = nullptr;
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription().rfind(start, 0) == 0) found = fixture.step.getStream(i);
    return found;
  }
  // Result rows of the last run as "description|basis|value", in order.
  std::vector<std::string> rows(BatchWashCake& op) {
    // Clears the table first, so only the rows of this operation's last run come back, even when a
    // test simulates several times.
    fixture.runSql(fixture.resultsPath, "DELETE FROM OperationDetails;");
    EXPECT_TRUE(op.writeOperationDetails());
    // In SQL, joining text with NULL gives NULL, and GROUP_CONCAT skips it. Without the inner
    // IFNULL the wash type row, which has no value, would vanish from the list. The outer one
    // turns an empty table into an empty string.
    const std::string text = fixture.resultText(
        "SELECT IFNULL(GROUP_CONCAT(Result || '|' || Type || '|' || IFNULL(Value, ''), ';'), '') FROM "
        "(SELECT * FROM OperationDetails ORDER BY rowid)");
    std::vector<std::string> out;
    size_t from = 0;
    // The text does not change in the loop, so this only guards against an empty result, which
    // would otherwise yield one blank row. The way out is the break after the last piece.
    while (!text.empty()) {
      const size_t at = text.find(';', from);
      // For the last row at is npos, and the oversized length is simply cut at the end of the
      // text.
      out.push_back(text.substr(from, at - from));
      if (at == std::string::npos) break;
      from = at + 1;
    }
    return out;
  }
  static bool has(const Array<long>& ids, long id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

  // Declaration order is build order: the fixture comes first, then the default rows in its
  // project, then freshDefaults. The 3.6 cubic metres per hour are 0.001 m3/s.
  CakeFilterFixture fixture;
  struct WashDefaults {
    explicit WashDefaults(CakeFilterFixture& f) {
      f.runSql(f.projectPath(), test::defaultsSql({{38, kDefaultMoisture, "percent"},
                                                   {39, 3.6, "Cubic m/h"},
                                                   {40, kDefaultWashes, ""}}));
    }
  } washDefaults{fixture};
  test::FreshDefaults freshDefaults;
  BatchEquipmentUnit* cake = nullptr;
  BatchEquipmentUnit* receiver = nullptr;
};

// Reads the groups once, strips the database and reads again with the same object. The second half
// fails if a reading only overwrites what it finds, since the solvent, transfer and dissolution
// record of the first reading would then linger.
TEST_F(BatchWashCakeTest, ReadsItsGroupsAndForgetsThemWhenReadWithout) {
  washGroup(2.7, "Slurry");
  fixture.addValue(fixture.addGroup(kOp, 200002), 100116, 5.0, "min");
  waterCharge();
  fixture.addOutletGroup(kOp, test::kFiltrateReceiverId);
  fixture.addValue(fixture.addGroup(kOp, 200003), 100049, 10.0, "percent");
  auto op = make();
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getWashUnit()->getId(), kNutscheId);
  // The count is cut to a whole number on reading, 2.7 to 2, although it is kept as a double.
  EXPECT_EQ(op->getNumberOfWashes(), 2.0);
  EXPECT_EQ(op->getWashType(), "Slurry");
  EXPECT_DOUBLE_EQ(op->getExtraWashTime(), 300.0);
  ASSERT_NE(op->getWashSolventCharge(), nullptr);
  EXPECT_DOUBLE_EQ(op->getWashSolventCharge()->getAmount(), 2.0);
  ASSERT_NE(op->getSpentWashTransfer(), nullptr);
  ASSERT_NE(op->getDissolutionRecord(), nullptr);
  EXPECT_DOUBLE_EQ(op->getDissolutionRecord()->getValue100049(), 10.0);
  EXPECT_EQ(op->getCakeRecord(), nullptr);

  // A time row without a value; every other group gone.
  fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData WHERE GroupTypeID NOT IN (200050, 200002); "
                                      "UPDATE TblFieldData SET DoubleValue = NULL WHERE FieldTypeID = 100116; "
                                      "DELETE FROM TblFieldData WHERE FieldTypeID IN (100045, 100073);");
  // The unit's field survived the deletion, and it alone keeps the data valid; count, type and
  // solvent may all be missing.
  op->readData(nullptr);
  EXPECT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getNumberOfWashes(), 0.0);
  EXPECT_EQ(op->getWashType(), "");
  // The two missing values differ: a time row without a number reads as 1e35, a missing count as
  // 0. Code that uses them has to test for the right one.
  EXPECT_EQ(op->getExtraWashTime(), 1e35);
  EXPECT_EQ(op->getWashSolventCharge(), nullptr);
  EXPECT_EQ(op->getSpentWashTransfer(), nullptr);
  EXPECT_EQ(op->getDissolutionRecord(), nullptr);
}

// The operation holds a single cake record. Moisture gives way to the washed cake composition, and
// that gives way to the spent wash composition, whichever of them are present.
TEST_F(BatchWashCakeTest, TheLastCakeRecordPresentWins) {
  struct Case {
    const char* name;
    bool moisture, washed, spent;
    const char* text;
  };
  for (const Case& c : {Case{"moisture only", true, false, false, ""},
                        Case{"washed over moisture", true, true, false, "WashedCakeComposition"},
                        Case{"spent over both", true, true, true, "SpentWashComposition"},
                        Case{"spent alone", false, false, true, "SpentWashComposition"}}) {
    SCOPED_TRACE(c.name);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    washGroup(1, "");
    if (c.moisture) moistureRecord(15.0);
    if (c.washed) compositionRecord(300054, {{kTolueneID, 30.0}});
    if (c.spent) compositionRecord(300055, {{kTolueneID, 40.0}});
    auto op = make();
    ASSERT_NE(op->getCakeRecord(), nullptr);
    // No case writes this text to the database. It is set from the index of the group, 300054 or
    // 300055, and tells the wash which way to read the percents.
    EXPECT_EQ(op->getCakeRecord()->getText100043(), c.text);
    EXPECT_EQ(op->getCakeRecord()->getComponents().getCount(), c.washed || c.spent ? 1 : 0);
    if (!c.washed && !c.spent) {
      // Only checked without a composition, since the moisture belongs to the record that was
      // replaced.
      EXPECT_DOUBLE_EQ(op->getCakeRecord()->getMoisturePercent(), 15.0);
    }
  }
}

TEST_F(BatchWashCakeTest, ValidOnlyWithTheWashUnit) {
  // Covers both ways of lacking the unit: no wash group at all, and a group that has a count and a
  // type but no unit field.
  for (bool withGroup : {false, true}) {
    SCOPED_TRACE(withGroup);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    if (withGroup) washGroup(2, "Slurry", 0);
    waterCharge();
    auto op = make();
    EXPECT_FALSE(op->isDataValid());
    // The operation is passed over without an error code, so the sequence text is where the
    // trouble shows, and the cake must still weigh its full 125 kg.
    EXPECT_EQ(op->simulate(1), 0);
    EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText())) << fixture.sequenceText();
    EXPECT_NEAR(cake->getLastContentsAtEnd()->getMass(), kSolidKg + kLiquorKg, 1e-9);
  }
}

TEST_F(BatchWashCakeTest, MissingCountAndMoistureTakeTheDefaults) {
  // Without a moisture record, or with one that has no value.
  for (bool record : {false, true}) {
    SCOPED_TRACE(record);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    washGroup(0, "Rinse");
    waterCharge();
    fixture.addOutletGroup(kOp, test::kFiltrateReceiverId);
    if (record) fixture.addText(fixture.addGroup(kOp, 200158), 100043, "Cake");
    auto op = make();
    const Contents& after = washed(*op);
    EXPECT_TRUE(has(op->getMessageIDs(), 10000158));
    EXPECT_TRUE(has(op->getMessageIDs(), 10000154));
    // The type is unknown, so the Displacement row is marked Default, though no message goes with
    // it. Its value is empty because the type is given in the description.
    const std::vector<std::string> expected{"Number of Washes|Default|3.0", "The Wash Type is Displacement|Default|",
                                            "Moisture Contents|Default|25.0"};
    EXPECT_EQ(rows(*op), expected);
    // At 25 percent, 100 kg of solid keep 100 * 25 / 75 = 33.3 kg of liquid. The three washes
    // bring about 108 kg of water in one pass, far more than that, so the cake ends up holding
    // water only.
    EXPECT_NEAR(liquidMass(after), kSolidKg * kDefaultMoisture / (100.0 - kDefaultMoisture), 1e-9);
    // Three washes' water at once pushes all the toluene out.
    EXPECT_NEAR(massOf(after, kTolueneID), 0.0, 1e-12);
    EXPECT_NEAR(op->getEndTime() - op->getStartTime(), kDefaultWashes * 600.0, 1e-9);
  }
}

TEST_F(BatchWashCakeTest, CompositionRecordsSendTheirShareToTheSpentWash) {
  struct Case {
    const char* name;
    long index;
    long component;
    double percent;
    double tolueneToSpent;  // share
    bool absent;
  };
  // Both composition indexes describe the same split from opposite ends: 30 percent staying sends
  // 0.7 * 25 = 17.5 kg of toluene out, 30 percent leaving sends 7.5 kg. Benzene is not in the
  // cake, so its row moves nothing.
  for (const Case& c : {Case{"washed cake keeps 30 %", 300054, kTolueneID, 30.0, 0.7, false},
                        Case{"spent wash takes 30 %", 300055, kTolueneID, 30.0, 0.3, false},
                        Case{"absent component", 300055, kBenzeneID, 50.0, 0.0, true}}) {
    SCOPED_TRACE(c.name);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    washGroup(1, "Slurry");
    waterCharge();
    fixture.addOutletGroup(kOp, test::kFiltrateReceiverId);
    moistureRecord(20.0);  // replaced by the composition
    compositionRecord(c.index, {{c.component, c.percent}});
    auto op = make();
    const Contents& after = washed(*op);
    // Neither the type nor the moisture is reported, although both were stored, because the
    // percents decide the split alone.
    EXPECT_EQ(rows(*op), std::vector<std::string>{"Number of Washes|Defined|1.0"});
    EXPECT_EQ(has(op->getMessageIDs(), 10000550), c.absent);
    if (c.absent) {
      // The texts are searched as a whole, since the message may stand among others of the same
      // run.
      const Array<std::string> texts = op->getMessageTexts();
      EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                              [](const std::string& t) { return t.find("Liquid") != std::string::npos; }));
    }
    EXPECT_NEAR(massOf(*receiver->getLastContentsAtEnd(), kTolueneID), kLiquorKg * c.tolueneToSpent, 1e-9);
    EXPECT_NEAR(massOf(after, kTolueneID), kLiquorKg * (1.0 - c.tolueneToSpent), 1e-9);
    // A component without a row stays put, so all 2 kmol of water remain in the cake, whatever
    // moisture that gives.
    EXPECT_NEAR(massOf(after, kWaterID), 2.0 * kmolOf(kWaterID, 1.0).getMass(), 1e-9);
  }
}

TEST_F(BatchWashCakeTest, SlurryWashesThroughTheFrame) {
  // Two reslurries of 2 kmol each, 10 min of charge and 5 min more per wash.
  washGroup(2, "slurry");
  fixture.addValue(fixture.addGroup(kOp, 200002), 100116, 5.0, "min");
  waterCharge();
  fixture.addOutletGroup(kOp, test::kFiltrateReceiverId);
  moistureRecord(20.0);
  auto op = make();
  const Contents& after = washed(*op);
  // Two washes of 10 + 5 minutes are 1800 s; the extra time applies to each wash.
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 2 * 900.0, 1e-9);

  const Stream* solvent = stream("Solvent stream");
  const Stream* spent = stream("Spent-wash stream");
  ASSERT_NE(solvent, nullptr);
  ASSERT_NE(spent, nullptr);
  EXPECT_EQ(spent->getDescription(), "Spent-wash stream from F-861 to V-863.");
  EXPECT_EQ(solvent->getToUnit()->getTag(), "F-861");
  // One stream carries the solvent of both washes, so its mass is halved below to get the share of
  // a single wash.
  const double water = createContentsFromStream(*solvent).getMass();
  EXPECT_NEAR(water, 2 * 2.0 * kmolOf(kWaterID, 1.0).getMass(), 1e-9);
  // Each wash leaves L / (L + W) of the toluene, by mass.
  const double kept = kLiquorKg / (kLiquorKg + water / 2.0);
  EXPECT_NEAR(massOf(after, kTolueneID), kLiquorKg * kept * kept, 1e-9);
  EXPECT_NEAR(liquidMass(after), kLiquorKg, 1e-9);
  // Whatever left the cake is in the receiver.
  const Contents& received = *receiver->getLastContentsAtEnd();
  // Vapour is taken out on both sides, so gas in the vessels does not enter a balance of solid,
  // liquor and solvent.
  EXPECT_NEAR(removeVaporPhase(after).getMass() + removeVaporPhase(received).getMass(), kSolidKg + kLiquorKg + water,
              1e-9);
  EXPECT_NEAR(massOf(received, kTolueneID) + massOf(after, kTolueneID), kLiquorKg, 1e-9);
}

// Half a kmol of water is about 9 kg, less than the 25 kg of toluene in the cake. It all stays and
// pushes out the same mass, which leaves about 16 kg of toluene.
TEST_F(BatchWashCakeTest, ADisplacementShortOfSolventKeepsTheCakeAtItsMoisture) {
  // The cake keeps 25 kg of liquid: the solvent stays and pushes out as much of the toluene
  // as it brings in; with no solvent at all (and no wash time) nothing leaves.
  const double waterKg = kmolOf(kWaterID, 0.5).getMass();
  struct Case {
    const char* name;
    double vesselKmol;
    double tolueneLeft;  // kg
  };
  for (const Case& c : {Case{"short", 0.5, kLiquorKg - waterKg}, Case{"empty", 0.0, kLiquorKg}}) {
    SCOPED_TRACE(c.name);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    washGroup(1, "Displacement");
    fixture.addOutletGroup(kOp, test::kFiltrateReceiverId);
    moistureRecord(20.0);
    const long group = fixture.addGroup(kOp, 200004, 300056, 300056);
    fixture.addId(group, 100019, kSolventVesselId);
    fixture.addValue(group, 100004, 0.5, "kmole");
    // The first vessel holds exactly what one wash asks for, so the shortage lies in the amount of
    // solvent against the liquor, not in the draw.
    fixture.vessel(kSolventVesselId, c.vesselKmol > 0.0 ? kmolOf(kWaterID, c.vesselKmol) : Contents());
    auto op = make();
    const Contents& after = washed(*op);
    // No message that the moisture is out of reach: the liquid on hand never falls below the 25 kg
    // asked for, even with an empty vessel.
    EXPECT_FALSE(has(op->getMessageIDs(), 10000428));
    EXPECT_NEAR(liquidMass(after), kLiquorKg, 1e-9);
    EXPECT_NEAR(massOf(after, kTolueneID), c.tolueneLeft, 1e-9);
    EXPECT_NEAR(massOf(*receiver->getLastContentsAtEnd(), kTolueneID), kLiquorKg - c.tolueneLeft, 1e-9);
  }
}

// The same mass gives different kmol depending on where the solvent comes from. A vessel's
// contents convert 78.11 kg to 1 kmol with the molecular weight of benzene; a water charge turns
// it into 78.11 / 18.015, about 4.34 kmol.
TEST_F(BatchWashCakeTest, AVesselSolventIsConvertedWithItsContentsAMaterialKeepsItsAmounts) {
  // 78.11 kg at 78.11 kg/h: 1 kmol of V-901's benzene, or 78.11 kg of water.
  const double benzeneMW = kmolOf(kBenzeneID, 1.0).getMass();
  const double waterMW = kmolOf(kWaterID, 1.0).getMass();
  struct Case {
    const char* name;
    bool fromVessel;
    double amount;
    const char* unit;
    double drawnKmol;
  };
  for (const Case& c : {Case{"vessel, kg", true, benzeneMW, "kg", 1.0},
                        Case{"material, kg", false, benzeneMW, "kg", benzeneMW / waterMW}}) {
    SCOPED_TRACE(c.name);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    washGroup(1, "Displacement");
    fixture.addOutletGroup(kOp, test::kFiltrateReceiverId);
    moistureRecord(20.0);
    const long group = c.fromVessel ? vesselCharge(kSolventVesselId, c.amount, c.unit)
                                    : fixture.addCharge(kOp, kWaterID, c.amount, c.unit, 300056);
    // The material charge names the benzene vessel as well, yet it has to deliver water: the
    // material settles what flows and how its kg are converted.
    if (!c.fromVessel) fixture.addId(group, 100019, kSolventVesselId);
    BatchEquipmentUnit* source = fixture.vessel(kSolventVesselId, kmolOf(kBenzeneID, 10.0));
    auto op = make();
    ASSERT_TRUE(op->isDataValid());
    (void)washed(*op);
    const Stream* solvent = stream("Solvent stream");
    ASSERT_NE(solvent, nullptr);
    EXPECT_NEAR(solvent->getTotalMoles(), c.drawnKmol, 1e-9);
    if (c.fromVessel) {
      EXPECT_EQ(solvent->getFromUnit()->getTag(), "R-102");
      EXPECT_NEAR(createContentsFromStream(*solvent).getComponentMoles(PureComponent(kBenzeneID)), c.drawnKmol, 1e-9);
      // The vessel must have lost what the stream carried, 10 - 1 = 9 kmol, vapour aside.
      EXPECT_NEAR(removeVaporPhase(*source->getLastContentsAtEnd()).getMoles(), 10.0 - c.drawnKmol, 1e-9);
    } else {
      EXPECT_NEAR(createContentsFromStream(*solvent).getComponentMoles(PureComponent(kWaterID)), c.drawnKmol, 1e-9);
    }
  }
}

// A percent of a vessel is that share of what the vessel holds besides its vapour.
TEST_F(BatchWashCakeTest, APercentOfAVesselIsAShareOfItsContents) {
  washGroup(1, "Displacement");
  fixture.addOutletGroup(kOp, test::kFiltrateReceiverId);
  moistureRecord(20.0);
  // One wash takes 25 percent of the 10 kmol of benzene, 2.5 kmol, and leaves 7.5.
  vesselCharge(kSolventVesselId, 25.0, "Percent");
  BatchEquipmentUnit* source = fixture.vessel(kSolventVesselId, kmolOf(kBenzeneID, 10.0));
  auto op = make();
  ASSERT_TRUE(op->isDataValid());
  (void)washed(*op);
  const Stream* solvent = stream("Solvent stream");
  ASSERT_NE(solvent, nullptr);
  EXPECT_NEAR(createContentsFromStream(*solvent).getComponentMoles(PureComponent(kBenzeneID)), 2.5, 1e-9);
  EXPECT_NEAR(removeVaporPhase(*source->getLastContentsAtEnd()).getMoles(), 7.5, 1e-9);
}

// The charge has an amount and a flow but no time, so the duration has to come from dividing the
// two, after both were converted with the vessel's molecular weight. If only one were converted,
// the 7200 s would be off by a factor of about 78.
TEST_F(BatchWashCakeTest, AVesselFlowRateIsConvertedWithItsContents) {
  // 78.11 kg/h of benzene is 1 kmol/h: 2 kmol take 2 h.
  const double benzeneMW = kmolOf(kBenzeneID, 1.0).getMass();
  washGroup(1, "Displacement");
  moistureRecord(20.0);
  const long group = fixture.addGroup(kOp, 200004, 300056, 300056);
  fixture.addId(group, 100019, kSolventVesselId);
  fixture.addValue(group, 100004, 2.0 * benzeneMW, "kg");
  fixture.addValue(group, 100018, benzeneMW, "kg/h");
  fixture.vessel(kSolventVesselId, kmolOf(kBenzeneID, 10.0));
  auto op = make();
  (void)washed(*op);
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 7200.0, 1e-6);
}

// The solvent is 1 kmol before scaling, either as water given in kmol or as benzene in kg from the
// vessel, so both runs must show 2 kmol. The kg case checks that doubling and unit conversion work
// together.
TEST_F(BatchWashCakeTest, ScalingDoublesTheSolventChargeOnly) {
  const double benzeneMW = kmolOf(kBenzeneID, 1.0).getMass();
  for (bool fromVessel : {false, true}) {
    SCOPED_TRACE(fromVessel);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    washGroup(1, "Displacement");
    moistureRecord(20.0);
    const long outlet = fixture.addOutletGroup(kOp, test::kFiltrateReceiverId);
    // Gives the spent-wash transfer an amount of its own, so there is something that scaling could
    // wrongly change.
    fixture.addValue(outlet, 100004, 50.0, "kg");
    if (fromVessel) {
      vesselCharge(kSolventVesselId, benzeneMW, "kg");
    } else {
      waterCharge(1.0);
    }
    fixture.vessel(kSolventVesselId, kmolOf(kBenzeneID, 10.0));
    auto op = make();
    // Taken before scaling and compared exactly afterwards, since an amount left alone has no
    // rounding error.
    const double transferred = op->getSpentWashTransfer()->getAmount();
    op->scale(2.0);
    EXPECT_EQ(op->getSpentWashTransfer()->getAmount(), transferred);
    (void)washed(*op);
    const Stream* solvent = stream("Solvent stream");
    ASSERT_NE(solvent, nullptr);
    EXPECT_NEAR(solvent->getTotalMoles(), 2.0, 1e-9);
  }
}

// R-PAIR (110) is the pool of: the solvent charge takes both, R-101 current
// when it carries the later batch.
class WashSourceForBatch : public BatchWashCakeTest {
 protected:
  // Runs after the base constructor, which has already added the operation. The charge names the
  // pool and not a member, so the choice between R-101 and R-102 is left to the operation.
  WashSourceForBatch() {
    washGroup(1, "Displacement");
    moistureRecord(20.0);
    vesselCharge(kPoolId, 1.0, "kmole");
  }
  const ChargeSpec& charge(const BatchWashCake& op) const { return *op.getWashSolventCharge(); }
  long sourceId(const BatchWashCake& op) const {
    // A cast to a reference throws when the type is wrong, so a source that is not an equipment
    // unit fails the test at once and never yields a null pointer.
    return dynamic_cast<const EquipmentUnit&>(*charge(op).getFirstUnit100019()).getId();
  }
  EquipmentUnit* r101 = nullptr;
  EquipmentUnit* r102 = nullptr;
  // A unit's priority is the number of the batch it carries. Both members are made before the
  // operation, so its charge can take them in, and the priorities are set afterwards, ahead of any
  // selection. The two checks make sure that both units stand for the pool.
  std::unique_ptr<BatchWashCake> makeWithPriorities(int p101, int p102) {
    r101 = fixture.vessel(kR101, kmolOf(kWaterID, 10.0));
    r102 = fixture.vessel(kR102, kmolOf(kWaterID, 10.0));
    auto op = make();
    r101->setSelectionPriority(p101);
    r102->setSelectionPriority(p102);
    EXPECT_EQ(r101->getRequestedId(), kPoolId);
    EXPECT_EQ(r102->getRequestedId(), kPoolId);
    return op;
  }
};

// Only run type 1, a plan, switches the source. For batch 2 it moves from R-101, with priority 3,
// to R-102, with priority 2. For batch 1 no member has a matching priority, so R-101 stays; the
// other run types keep it even for batch 2.
TEST_F(WashSourceForBatch, APlanRunsLaterBatchTakesTheMemberOfItsPriority) {
  struct Case {
    const char* name;
    int runType;
    int batch;
    long source;
  };
  for (const Case& c : {Case{"plan, batch 2", 1, 2, kR102}, Case{"plan, batch 1", 1, 1, kR101},
                        Case{"batch run", 0, 2, kR101}, Case{"scale-up run", 2, 2, kR101}}) {
    SCOPED_TRACE(c.name);
    fixture.simulation.runType = c.runType;
    auto op = makeWithPriorities(3, 2);
    // Fixes the starting point: without it the cases that expect R-101 could not tell a kept
    // source from a switched one.
    ASSERT_EQ(sourceId(*op), kR101);
    op->selectWashSourceForBatch(c.batch);
    EXPECT_EQ(sourceId(*op), c.source);
  }
}

// R-101 already carries batch 2, so there is nothing to switch.
TEST_F(WashSourceForBatch, ASourceOfTheBatchOrAnInventoryLocationStays) {
  fixture.simulation.runType = 1;
  auto op = makeWithPriorities(2, 1);
  op->selectWashSourceForBatch(2);
  EXPECT_EQ(sourceId(*op), kR101);

  // INV-501 (requested id 0) stays although the filter, also of requested id 0, has the
  // batch's priority.
  fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
  washGroup(1, "Displacement");
  vesselCharge(kInventoryId, 1.0, "kmole");
  auto fromInventory = make();
  // Has to come after the second make(), which replaced the cake unit. This makes the filter a
  // tempting match on both priority and requested id.
  cake->setSelectionPriority(2);
  fromInventory->selectWashSourceForBatch(2);
  EXPECT_EQ(sourceId(*fromInventory), kInventoryId);
}

// Selecting a member has a lasting effect: the charge is narrowed to that unit, and later choices
// start from it and not from the whole pool.
TEST_F(WashSourceForBatch, APlanKeepsTheChosenMemberForTheRestOfTheRun) {
  fixture.simulation.runType = 1;
  auto op = makeWithPriorities(3, 2);
  op->selectWashSourceForBatch(2);
  ASSERT_EQ(sourceId(*op), kR102);
  // The charge holds R-102 alone: R-101's higher priority no longer makes it current.
  r101->setSelectionPriority(9);
  // No unit carries batch 3 at this point, as R-101 has 9 and R-102 has 2, so the earlier choice
  // is kept.
  op->selectWashSourceForBatch(3);
  EXPECT_EQ(sourceId(*op), kR102);
  // Batch 3 carried by R-101: found by the requested id.
  r101->setSelectionPriority(3);
  // R-101 is no longer in the charge, but it still shares the requested id 110 with R-102, and
  // that is enough to find it again once its priority matches.
  op->selectWashSourceForBatch(3);
  EXPECT_EQ(sourceId(*op), kR101);
}

TEST(SeparationOperationsWashTest, TypeTwentyFourIsTheCakeWash) {
  OperationCreator previous = nullptr;
  // Empties the entry first, so the check below can only pass if the registration itself fills it.
  // The former creator comes back through the last argument.
  ASSERT_TRUE(setOperationCreator(24, nullptr, &previous));
  registerSeparationOperations();
  EXPECT_EQ(findOperationClass(24)->create, &createOperationOf<BatchWashCake>);
  // The registry is shared by all tests in the program, so the former entry is put back.
  setOperationCreator(24, previous);
}

}  // namespace
}  // namespace bw
