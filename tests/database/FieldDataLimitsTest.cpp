// What a parameter field admits: by its unit's quantity, and by its meaning in the operation
// that reads it. The store's reading of a refused or empty value is tested at the end.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "database/FieldDataLimits.h"
#include "database/FieldDataRows.h"
#include "database/FieldDataSet.h"
#include "platform/dao/Database.h"
#include "platform/dao/Value.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

// Operation types used in the cases. The same field value can be judged differently by operation:
// 0 kg in field type 100004 is refused for kPackColumn but admitted for operation type 0.
constexpr long kPackColumn = 88;
constexpr long kTabletPress = 69;
constexpr long kWashCake = 24;
constexpr long kPurge = 30;
constexpr long kFerment = 53;
constexpr long kSeparate = 90;
constexpr long kCoat = 74;
constexpr long kFluidBedDry = 83;

// The map of quantities a step database is made with.
const FieldQuantities& schemaQuantities() {
  // Built once, on first use, and shared by the tests. The temporary directory and the database
  // end when the lambda returns, so the map has to answer without them; the database is declared
  // second and so is closed before its directory goes.
  static const FieldQuantities quantities = [] {
    TempDir dir;
    dao::Database step;
    step.Open(makeDatabase(dir.file("step.db"), "step"), true);
    return FieldQuantities(step);
  }();
  return quantities;
}

// A value as a field row holds it, with why it is refused ("" when admitted).
struct JudgedValue {
  const char* name;
  double value;
  const char* unit;
  long fieldType;
  long operationType;
  // Compared as whole text, so a changed limit, unit or wording in the message fails the case.
  const char* reason;
};

// The array is taken by reference so that its length is deduced and the loop covers the whole
// table.
template <std::size_t N>
void expectJudged(const JudgedValue (&cases)[N]) {
  for (const JudgedValue& c : cases) {
    // Names the case in a failure message, since all cases share the same assertion line.
    SCOPED_TRACE(c.name);
    const std::optional<std::string> reason =
        impossibleFieldValue(c.value, c.unit, c.fieldType, c.operationType, &schemaQuantities());
    // An admitted value gives no reason, which value_or turns into the empty text the table uses
    // for it.
    EXPECT_EQ(reason.value_or(""), c.reason);
  }
}

TEST(FieldDataLimitsTest, EachFieldClassAdmitsOnlyWhatItsMeaningAllows) {
  const struct {
    const char* name;
    // A dao::Value rather than a double, because the last cases need texts and null as well as
    // numbers.
    dao::Value stored;
    const char* unit;
    long fieldType;
    long operationType;
    // Only whether the value is refused is compared here; the wording of reasons is left to the
    // tests below. Several cases come in pairs around a bound, such as a concentration factor of
    // 0.5, refused, and 1, admitted. Others change just the operation: a speed of 0 in field type
    // 100244 is refused for kTabletPress and admitted for 0.
    bool refused;
  } cases[] = {
      // above 0
      {"a medium resistance of 0", 0.0, "1/m", 100170, 0, true},
      {"a cake resistance below 0", -1e10, "m/kg", 100008, 0, true},
      {"a permeate flux of 0", 0.0, "liter/sqm-h", 100155, 0, true},
      {"a loading rate below 0", -2.0, "Bed Volume/h", 100183, 0, true},
      {"a tablet mass of 0", 0.0, "kg", 100242, 0, true},
      {"a press speed of 0", 0.0, "Rev/min", 100244, kTabletPress, true},
      {"a charge flow below 0", -1.0, "kg/h", 100018, 0, true},
      {"an air flow of 0", 0.0, "Cubic m/s", 100349, 0, true},
      {"0 kg of resin packed", 0.0, "kg", 100004, kPackColumn, true},
      {"0 kg charged elsewhere", 0.0, "kg", 100004, 0, false},
      {"a medium resistance of 1 1/m", 1.0, "1/m", 100170, 0, false},
      {"a heat-loss reference area of 0", 0.0, "Square m", 100190, 0, true},
      {"a reference area below 0 without its unit", -2.0, "", 100190, 0, true},
      {"a reference area", 2.0, "Square m", 100190, 0, false},
      // 0 or more
      {"a reflux ratio below 0", -1.0, "", 100062, 0, true},
      {"a reflux ratio of 0", 0.0, "", 100062, 0, false},
      {"a count of purges below 0", -3.0, "", 100045, kPurge, true},
      {"no washes", 0.0, "", 100045, kWashCake, false},
      {"a yield below 0", -0.02, "", 100082, kFerment, true},
      {"a yield of 0", 0.0, "", 100082, kFerment, false},
      {"a layer's component percent below 0", -100.0, "", 100235, kSeparate, true},
      {"a layer's component percent of 0", 0.0, "", 100235, kSeparate, false},
      {"a mill speed of 0", 0.0, "Rev/min", 100244, 0, false},
      {"a mill speed below 0", -1.0, "Rev/min", 100244, 0, true},
      {"bed volumes below 0", -5.0, "", 100271, 0, true},
      {"bed volumes not used", 0.0, "", 100271, 0, false},
      {"a charge's flow of 0, which stands for not given", 0.0, "kg/h", 100018, 0, false},
      {"a linear velocity not used", 0.0, "m/h", 100281, 0, false},
      {"vessel volumes of a clean below 0", -0.1, "Vessel-Volume", 100004, 0, true},
      {"no vessel volumes of a clean", 0.0, "Vessel-Volume", 100004, 0, false},
      {"a size bound below 0", -100.0, "micron", 100238, 0, true},
      {"a size bound of 0", 0.0, "micron", 100238, 0, false},
      {"an area for drying of 0, its default's", 0.0, "Square m", 100232, 0, false},
      {"an area for drying below 0 without its unit", -1.0, "", 100232, 0, true},
      {"a drying mass flux of 0, its default's", 0.0, "kg/sqm-s", 100233, 0, false},
      {"a drying mass flux below 0 without its unit", -0.1, "", 100233, 0, true},
      {"no additional vent volume", 0.0, "Cubic m", 100341, 0, false},
      {"an additional vent volume below 0 without its unit", -1.0, "", 100341, 0, true},
      // 1 or more
      {"a concentration factor below 0", -20.0, "", 100156, 0, true},
      {"a concentration factor below 1", 0.5, "", 100156, 0, true},
      {"no concentration", 1.0, "", 100156, 0, false},
      {"no homogenizer pass", 0.0, "", 100150, 0, true},
      {"coating stages below 0", -1.0, "", 100213, kCoat, true},
      {"no coating stage", 0.0, "", 100213, kCoat, true},
      {"no drying stage", 0.0, "", 100213, kFluidBedDry, true},
      {"one drying stage", 1.0, "", 100213, kFluidBedDry, false},
      // fractions and percentages
      {"a void fraction below 0", -0.36, "", 100344, kPackColumn, true},
      {"a void fraction of 0", 0.0, "", 100344, kPackColumn, true},
      {"a void fraction of 1", 1.0, "", 100344, kPackColumn, false},
      {"a void fraction above 1", 1.2, "", 100344, kPackColumn, true},
      {"a coating efficiency of 0", 0.0, "Percent", 100337, 0, true},
      {"a percentage above 100", 120.0, "", 100047, 0, true},
      {"a percentage of 0", 0.0, "Percent", 100047, 0, false},
      // whatever the field, a number; not given is never refused
      {"a text", "abc", "", 100062, 0, true},
      {"an empty text", "", "kg", 100004, kPackColumn, false},
      {"a blank text", "  ", "", 100156, 0, false},
      {"the not-given marker", 1e35, "kg", 100004, 0, false},
      {"the not-given marker as text", "1e35", "", 100156, 0, false},
      {"null", nullptr, "kg", 100004, kPackColumn, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> reason =
        impossibleFieldValue(c.stored, c.unit, c.fieldType, c.operationType, &schemaQuantities());
    // On a mismatch this prints the reason given, or "admitted" when there was none.
    EXPECT_EQ(reason.has_value(), c.refused) << reason.value_or("admitted");
  }
}

// Every quantity has a largest value no plant reaches and, where a value nearer 0 only
// overflows what is computed from it, a smallest; a value without its unit holds what its
// field holds. The reason names the limit in the quantity's internal unit.
TEST(FieldDataLimitsTest, EveryQuantityHasALargestValueAndTheSmallestItComputesWith) {
  // The limits are compared after conversion to the internal unit. 1e6 kPa is 1e9 Pa, exactly the
  // upper limit, and is admitted, so the limit itself is allowed; 1e-4 bar is 10 Pa, well above
  // the smallest 0.1 Pa. An exact 0 can pass where a tiny number can't, as for the state pressure
  // and the time. Signed quantities are bounded by magnitude, so -1 h, or -3600 s, is a valid
  // offset while -2e9 s is not.
  const JudgedValue cases[] = {
      {"a pressure no plant reaches", 1e300, "Pa", 100051, 0, "a pressure above 1e9 Pa"},
      {"10 kbar", 1e6, "kPa", 100051, 0, ""},
      {"a pressure too small to compute with", 1e-300, "Pa", 100051, 0,
       "a pressure nearer 0 than 0.1 Pa, too small to compute with"},
      {"a deep vacuum", 1e-4, "bar", 100051, 0, ""},
      {"a state pressure that clears the setting", 0.0, "Pa", 100416, 0, ""},
      {"a state pressure too small", 1e-300, "Pa", 100416, 0, "a pressure nearer 0 than 0.1 Pa, too small to compute with"},
      {"a heat of reaction no reaction gives", 1e28, "J/kg", 100025, 53, "an energy per mass of magnitude above 1e9 J/kg"},
      {"an exothermic one no reaction gives", -1e28, "KJ/kg", 100025, 53, "an energy per mass of magnitude above 1e9 J/kg"},
      {"the demo's heat of reaction", -2.967e7, "J/kg", 100025, 53, ""},
      {"a heat of reaction without its unit", 1e28, "", 100025, 53, "an energy per mass of magnitude above 1e9 J/kg"},
      {"a heat of reaction per mole", -5e11, "J/kmole", 100025, 53, ""},
      {"a duty no plant has", 1e300, "J", 100184, 0, "an energy of magnitude above 1e15 J"},
      {"a heat flow no plant has", 1e300, "watt", 100184, 0, "a power of magnitude above 1e9 W"},
      {"a flow no plant has", 1e300, "kg/h", 100018, 0, "a flow above 1e6 kg/s"},
      {"a volume flow without its unit", 1e300, "", 100349, 0, "a flow above 1e6 kg/s"},
      {"a molar flow too small", 1e-300, "kmole/h", 100018, 0, "a flow nearer 0 than 1e-12 kmol/s, too small to compute with"},
      {"a flow of a gram an hour", 1.0, "g/h", 100018, 0, ""},
      {"a time too small", 1e-300, "h", 100068, 0, "a time nearer 0 than 0.01 s, too small to compute with"},
      {"no time", 0.0, "h", 100068, 0, ""},
      {"an offset too small", -1e-300, "s", 100001, 0, "a time nearer 0 than 0.01 s, too small to compute with"},
      {"an offset beyond any campaign", -2e9, "s", 100001, 0, "a time of magnitude above 1e9 s"},
      {"an hour before the start", -1.0, "h", 100001, 0, ""},
      {"a press speed too small", 1e-300, "Rev/min", 100244, kTabletPress, "a speed nearer 0 than 1e-6 rad/s, too small to compute with"},
      {"a tablet of no mass to compute with", 1e-300, "kg", 100242, 0, "an amount nearer 0 than 1e-9 kg, too small to compute with"},
      {"a column rate too small", 1e-300, "Bed Volume/h", 100183, 0, "a rate nearer 0 than 1e-9 bed volumes/s, too small to compute with"},
      {"a column rate no column takes", 1e300, "Bed Volume/h", 100183, 0, "a rate above 1 bed volumes/s"},
      {"bed volumes no column takes", 1e300, "", 100271, 0, "a number of volumes above 10000"},
      {"a permeate flux too small", 1e-300, "liter/sqm-h", 100155, 0, "a flux nearer 0 than 1e-12 m3/(m2 s), too small to compute with"},
      {"a medium resistance too small", 1e-3, "1/m", 100170, 0, "a resistance nearer 0 than 1 1/m, too small to compute with"},
      {"a particle bigger than a plant", 1e300, "micron", 100239, 0, "a length above 1e5 m"},
      {"an impeller speed without its unit", 1e300, "", 100318, 0, "a speed above 1e6 rad/s"},
      {"purges no plant runs", 1e300, "", 100045, 30, "a count above 1000"},
      {"a reflux ratio no still runs", 1e300, "", 100062, 0, "a ratio above 1e6"},
      {"a yield share", 1e300, "", 100082, 53, "a share above 1e6"},
      {"a compressibility exponent", 1e300, "", 100007, 0, "an exponent of magnitude above 10"},
      {"a void fraction too small", 1e-300, "", 100344, kPackColumn, "a fraction below 0.001, too small to compute with"},
      {"a coating efficiency too small", 1e-300, "Percent", 100337, 0, "a percentage below 0.0001, too small to compute with"},
      {"an amount no plant holds, in kmol", 2e9, "kmole", 100004, 0, "an amount above 1e9 kmol"},
      {"a vessel's volumes", 1e300, "Vessel-Volume", 100004, 0, "a number of volumes above 10000"},
      {"a heat-transfer coefficient", 1e300, "J/sqm-s-K", 100175, 0, "a heat-transfer coefficient above 1e6 W/(m2 K)"},
      {"a price is no physical quantity", 1e300, "USD/kg", 100300, 0, ""},
  };
  expectJudged(cases);
}

// A value without its unit holds the quantity the step database's map gives its field type,
// in the quantity's internal unit; a unit, when given, tells the quantity itself.
TEST(FieldDataLimitsTest, AValueWithoutItsUnitIsBoundedByItsFieldTypesQuantity) {
  // These operation types decide what a unitless number means. Field type 100142 is a percentage
  // for kWashColumn, so 120 is refused, but an amount for kDistil, where 120 is admitted.
  constexpr long kPressurize = 28;
  constexpr long kReact = 32;
  constexpr long kWashColumn = 44;
  constexpr long kDistil = 17;
  constexpr long kCellDisrupt = 54;
  // With no unit the number is taken as already in the internal unit: 3e5 is 3 bar in Pa and 7200
  // is 2 h in s. A given unit wins over the field type, so 120 percent in field type 100004 is
  // judged as a percentage. A field type without a row in the map has no bound, and even 1e300
  // passes.
  const JudgedValue cases[] = {
      {"a target pressure no vessel holds", 1e12, "", 100051, kPressurize, "a pressure above 1e9 Pa"},
      {"a target pressure of 3 bar in Pa", 3e5, "", 100051, kPressurize, ""},
      {"a reaction time of -1", -1.0, "", 100068, kReact, "a time below 0"},
      {"a reaction time of 2 h in s", 7200.0, "", 100068, kReact, ""},
      {"a reaction time no plant runs", 2e9, "", 100068, kReact, "a time above 1e9 s"},
      {"an offset before the start", -3600.0, "", 100001, 0, ""},
      {"a temperature of 0 K", 0.0, "", 100065, kReact, "a temperature below 1 K"},
      {"a heat-transfer coefficient past its bound", 2e6, "", 100074, 0,
       "a heat-transfer coefficient above 1e6 W/(m2 K)"},
      {"a removal percentage past 100", 120.0, "", 100142, kWashColumn, "a percentage above 100"},
      {"the same number as a still's end-point amount", 120.0, "", 100142, kDistil, ""},
      {"a temperature rise below 0", -5.0, "", 100152, kCellDisrupt, ""},
      {"a temperature rise no disrupter makes", 2e4, "", 100152, kCellDisrupt,
       "a temperature difference of magnitude above 10000 K"},
      {"a mole-fraction target above 1", 1.5, "", 100291, 0, "a fraction above 1"},
      {"a model's parameter", 1e300, "", 100098, 0, "a number of magnitude above 1e20"},
      {"a unit tells its own quantity", 120.0, "percent", 100004, 0, "a percentage above 100"},
      {"a field type the map has no row for: only a number", 1e300, "", 100999, 0, ""},
  };
  expectJudged(cases);
  // The map argument is left out here. The same 1e12 that the first case refuses as a pressure is
  // now admitted, because nothing says what the number measures.
  EXPECT_FALSE(impossibleFieldValue(1e12, "", 100051, kPressurize)) << "without a map a unitless value is a number";
}

// Every row of the map names a quantity the engine bounds; a row naming another reads as none.
TEST(FieldDataLimitsTest, EveryRowOfTheMapNamesAQuantityOfTheEngine) {
  // The rows are printed on failure, so a quantity name the engine doesn't know can be found
  // directly.
  EXPECT_TRUE(schemaQuantities().unknownRows().empty()) << ::testing::PrintToString(schemaQuantities().unknownRows());
  TempDir dir;
  dao::Database step;
  // Renames the quantity of one field type to a name the engine lacks, before the map is read from
  // the database.
  step.Open(makeDatabase(dir.file("step.db"), "step",
                         "UPDATE FieldTypeQuantity SET Quantity = 'Pressures' WHERE FieldTypeID = 100051;"),
            true);
  const FieldQuantities misspelt(step);
  // An entry gives the field type, the operation type of its row, and the unknown name. The single
  // entry shows that field type 100051 has one row, under operation type 0.
  EXPECT_EQ(misspelt.unknownRows(), std::vector<std::string>{"100051 in 0: Pressures"});
  // Operation type 28 has no row of its own for this field type and would use the one under 0.
  // That row is unreadable, so there is no quantity, while other field types keep theirs.
  EXPECT_FALSE(misspelt.quantityOf(100051, 28));
  EXPECT_TRUE(misspelt.quantityOf(100068, 28));
}

TEST(FieldDataLimitsTest, AValueJustPastItsLimitShowsTheDigitsThatPutItThere) {
  // Six significant digits would show 1000000001 as 1e+09, the same as the limit it exceeds, and
  // 100.00001 as 100. More digits are shown for such values, while round ones such as 1e9 keep the
  // short form. An empty unit adds no trailing space.
  EXPECT_EQ(shownFieldValue(1e9 + 1, "s"), "1000000001 s");
  EXPECT_EQ(shownFieldValue(100.00001, ""), "100.00001");
  EXPECT_EQ(shownFieldValue(1e9, "s"), "1e+09 s");
  EXPECT_EQ(shownFieldValue(-1e10, "1/m"), "-1e+10 1/m");
  EXPECT_EQ(shownFieldValue(-0.018536, ""), "-0.018536");
}

// Group 10 holds, for field type 100004: 0 kg, an empty text and a blank one; for 100068 a
// time without its unit; for 100999, which the map does not know, a number.
const char* const kStepSql = R"sql(
INSERT INTO TblGroupData VALUES (10, 7, 200004, -1, 1);
INSERT INTO TblFieldData (FieldID, GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1, 10, 1, 100004, 0, NULL, 'kg', NULL),
  (2, 10, 2, 100004, '', NULL, 'kg', NULL),
  (3, 10, 3, 100004, ' ', NULL, 'kg', NULL),
  (4, 10, 1, 100068, -1, NULL, NULL, NULL),
  (5, 10, 1, 100999, 1e300, NULL, NULL, NULL);
)sql";

// Kept at namespace scope because the observer is a plain function and can't capture a local. It
// keeps its contents between uses, so the test clears it before listening.
std::vector<long> unquantified;
// Only the field type is recorded; the other two arguments are ignored.
void noteUnquantified(long fieldTypeID, long, long) { unquantified.push_back(fieldTypeID); }

TEST(FieldDataLimitsTest, TheStoreReadsEmptyValuesAsNotGivenAndRefusesByTheReadingOperation) {
  ProjectFixture fixture;
  MessageCapture messages;
  fixture.addStep(1, kStepSql);
  fixture.connect();
  // Drops the shared field set on every way out of the test, including an early return from a
  // failed ASSERT. It is declared after the fixture, so it runs before the fixture is torn down.
  struct SharedSet {
    ~SharedSet() { CFieldDataSet::Destroy(); }
  } shared;
  CFieldDataSet* set = CFieldDataSet::Instance();
  // Reads the three rows of field type 100004 as the given operation would, and returns both the
  // values and what was refused.
  const auto read = [&](long operationType, std::vector<RefusedFieldValue>& refused) {
    // The checks object has to exist before the set is opened, since it supplies the operation
    // type by which the values are judged while they are read.
    FieldValueChecks checks(operationType);
    std::vector<double> values;
    // The guard stops after ten rows, so a set that never reached its end would fail the
    // comparison rather than hang the test.
    if (set->OpenSet(1, 10, 100004))
      for (int guard = 0; !set->IsEOF() && guard < 10; ++guard, set->MoveNext()) values.push_back(set->m_DoubleValue);
    refused = checks.take();
    return values;
  };
  std::vector<RefusedFieldValue> refused;
  // For operation type 0 the stored 0 kg is a valid amount. The empty and the blank text read as
  // 1e35, the not-given marker, and are not reported as refused.
  EXPECT_EQ(read(0, refused), (std::vector<double>{0.0, 1e35, 1e35}));
  EXPECT_TRUE(refused.empty());
  // The same rows read for kPackColumn: 0 kg is now refused and reads as the marker too. All three
  // values look alike, so the list of refusals is what tells the refused one from the two that
  // were empty.
  EXPECT_EQ(read(kPackColumn, refused), (std::vector<double>{1e35, 1e35, 1e35}));
  // An ASSERT, because the next lines index the first element and would read past the end of an
  // empty list.
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].fieldID, 1);
  EXPECT_EQ(refused[0].value, "0 kg");

  // Without its unit a value is read by the quantity the step's map gives; a field type the
  // map lacks is told to the observer and read as a number.
  const auto readOne = [&](long fieldType) {
    FieldValueChecks checks(0);
    // A failed open gives 0.0, which matches neither expected value below, so it can't pass for a
    // successful read.
    const double value = set->OpenSet(1, 10, fieldType) ? set->m_DoubleValue : 0.0;
    refused = checks.take();
    return value;
  };
  unquantified.clear();
  // Setting an observer returns the one before it, which is put back after the reads so that other
  // tests are not heard here.
  const UnquantifiedFieldObserver listener = setUnquantifiedFieldObserver(noteUnquantified);
  // The stored -1 has no unit, so the map makes it a time; a time below 0 is refused and the
  // caller gets the marker instead.
  EXPECT_EQ(readOne(100068), 1e35);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].reason, "a time below 0");
  // The map has no row for this field type, so the huge number comes through unchanged and without
  // a refusal.
  EXPECT_EQ(readOne(100999), 1e300);
  EXPECT_TRUE(refused.empty());
  setUnquantifiedFieldObserver(listener);
  // Field type 100068 is in the map and must not be told to the observer, so the list holds just
  // the other one.
  EXPECT_EQ(unquantified, std::vector<long>{100999});
}

TEST(FieldDataLimitsTest, AStepDatabaseWithoutTheMapHasNoQuantities) {
  TempDir dir;
  dao::Database step;
  // Dropping the table gives a database without the map. That answers with a null pointer, the
  // same as having no database at all, so callers need one check for both.
  step.Open(makeDatabase(dir.file("step.db"), "step", "DROP TABLE FieldTypeQuantity;"));
  EXPECT_EQ(FieldQuantities::of(&step), nullptr);
  EXPECT_EQ(FieldQuantities::of(nullptr), nullptr);
  dao::Database mapped;
  mapped.Open(makeDatabase(dir.file("mapped.db"), "step"));
  // The map is owned by FieldQuantities and not by the caller: a second request gives the same
  // pointer, and nothing here deletes it.
  const FieldQuantities* quantities = FieldQuantities::of(&mapped);
  ASSERT_NE(quantities, nullptr);
  EXPECT_EQ(FieldQuantities::of(&mapped), quantities) << "kept while the file holds what it held";
  EXPECT_TRUE(quantities->quantityOf(100051, 0));
  // Lets go of the kept maps while the databases and their directory still exist. The pointer
  // obtained above must not be used after this.
  FieldQuantities::releaseAll();
}

}  // namespace
}  // namespace bw::test
