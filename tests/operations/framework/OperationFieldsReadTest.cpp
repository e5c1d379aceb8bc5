// The fields an operation reads, judged by the step's record of operation fields: a value not
// given is one case whether its row is absent, NULL, '' or blanks; a field the operation needs
// is an error naming it and the operation is not simulated; a default is a counted warning
// naming the field and what the run takes; a flow of 0 is not given; an entry of a value list
// left empty reads as 0 and is named; a field the record does not list is told to the observer.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "database/FieldPlacementCheck.h"
#include "database/OperationFields.h"
#include "external/spreadsheet/BatchCustom.h"
#include "operations/reaction/BatchRefluxThroughDeanAndStark.h"
#include "operations/transfer/BatchCharge.h"
#include "platform/dao/Database.h"
#include "support/ChargeTransferFixture.h"
#include "support/DbFiles.h"
#include "support/HeatTestMedia.h"
#include "support/ReactFixture.h"

namespace bw {
namespace {

constexpr long kChargeOp = 70;
constexpr long kReactor = 101;

std::string faultsOf(const Operation& op) {
  std::string text;
  for (const auto& [number, line] : op.readFaultMessages()) text += std::to_string(number) + " " + line + "\n";
  return text;
}

// The faults that name the text (a field of a group); the fixture leaves other fields out,
// each with a warning of its own.
std::string faultsNaming(const Operation& op, const std::string& named) {
  std::string text;
  for (const auto& [number, line] : op.readFaultMessages())
    if (line.find(named) != std::string::npos) text += std::to_string(number) + " " + line + "\n";
  return text;
}

// The faults that are not a default's warning.
std::string errorsOf(const Operation& op) {
  std::string text;
  for (const auto& [number, line] : op.readFaultMessages())
    if (number != 10001293) text += std::to_string(number) + " " + line + "\n";
  return text;
}

class OperationFieldsReadTest : public ::testing::Test {
 protected:
  OperationFieldsReadTest() {
    fixture.addOperation(kChargeOp, 4, "Charge");
    const long receiving = fixture.addGroup(kChargeOp, 200027);
    fixture.addId(receiving, 100094, kReactor);
    fixture.vessel(kReactor);
    charge_ = fixture.addCharge(kChargeOp, test::kTestLiquidID, 100.0, "kg", 300001);
  }

  void sql(const std::string& text) const { fixture.runSql(fixture.stepPath(7), text); }
  std::string row(long fieldType) const {
    return " WHERE GroupID = " + std::to_string(charge_) + " AND FieldTypeID = " + std::to_string(fieldType);
  }
  // As a message names a field of the charge: by its name in a charge, then its number.
  std::string field(long fieldType) const {
    static const std::map<long, std::string> names = {
        {100004, "amount"}, {100018, "flow rate"}, {100041, "material"}, {100068, "charge time"}};
    const auto name = names.find(fieldType);
    const std::string number = "field " + std::to_string(fieldType);
    return (name == names.end() ? number : name->second + " (" + number + ")") + " of group " +
           std::to_string(charge_);
  }
  // The charge operation as a run reads it.
  std::unique_ptr<BatchCharge> read() {
    auto op = fixture.make<BatchCharge>(kChargeOp, "Charge", 4);
    op->readParameters(nullptr);
    return op;
  }

  test::ChargeTransferFixture fixture;
  long charge_ = 0;
};

TEST_F(OperationFieldsReadTest, ANeededValueNotGivenIsAnErrorWhetherItsRowIsAbsentOrEmpty) {
  sql("INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, UOM) VALUES (" +
      std::to_string(charge_) + ", 1, 100068, 15, 'min')");
  {
    const auto op = read();
    EXPECT_EQ(errorsOf(*op), "") << "the charge as given";
    EXPECT_FALSE(op->hasInvalidatingDataFault());
  }
  const struct {
    const char* name;
    std::string edit;
    std::string shown;
  } cases[] = {
      {"the amount's row deleted", "DELETE FROM TblFieldData" + row(100004), "holds no row"},
      {"the amount NULL", "UPDATE TblFieldData SET DoubleValue = NULL" + row(100004), "holds no value"},
      {"the amount an empty text", "UPDATE TblFieldData SET DoubleValue = ''" + row(100004), "holds no value"},
      {"the amount blank", "UPDATE TblFieldData SET DoubleValue = '   '" + row(100004), "holds no value"},
      {"the amount 1e35", "UPDATE TblFieldData SET DoubleValue = 1e35" + row(100004), "holds no value"},
      {"the material's row deleted", "DELETE FROM TblFieldData" + row(100041), "holds no row"},
  };
  // Each case starts from the charge as given, put back through SQL: bytes written under the
  // run's open connection would not be seen as a change.
  sql("CREATE TABLE Given AS SELECT * FROM TblFieldData WHERE GroupID = " + std::to_string(charge_));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sql(c.edit);
    const auto op = read();
    const std::string faults = faultsOf(*op);
    const bool material = std::string(c.name).find("material") != std::string::npos;
    const std::string named = material ? field(100041) + " (or source units (field 100019)) "
                                       : field(100004) + " (or target amount (field 100196), amount in bed volumes "
                                                         "(field 100271)) ";
    EXPECT_NE(faults.find("10000931 Error: Operation 1.2. Charge: " + named + c.shown), std::string::npos) << faults;
    EXPECT_TRUE(op->hasInvalidatingDataFault()) << "nothing is simulated on a guess";
    sql("DELETE FROM TblFieldData WHERE GroupID = " + std::to_string(charge_) +
        "; INSERT INTO TblFieldData SELECT * FROM Given");
  }
}

TEST_F(OperationFieldsReadTest, ADefaultIsACountedDefaultNamingTheFieldsAndWhatTheRunTakes) {
  const std::string warning = "10001293 Default: Operation 1.2. Charge: " + field(100068) +
                              " (or flow rate (field 100018)) is not given (%s); the run takes the charge time of "
                              "operation default 3 (15 min).\n";
  const auto expected = [&](const std::string& shown) {
    std::string text = warning;
    text.replace(text.find("%s"), 2, shown);
    return text;
  };
  {
    // Neither time nor flow: one warning names both.
    const auto op = read();
    EXPECT_EQ(faultsNaming(*op, field(100068)), expected("no row"));
    EXPECT_FALSE(op->hasInvalidatingDataFault());
  }
  // A flow of 0 stands for not given; a time given needs no flow.
  sql("INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, UOM) VALUES (" +
      std::to_string(charge_) + ", 1, 100018, 0, 'kg/h')");
  EXPECT_EQ(faultsNaming(*read(), field(100068)), expected("no row"));
  sql("INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, UOM) VALUES (" +
      std::to_string(charge_) + ", 1, 100068, 0, 's')");
  EXPECT_EQ(faultsNaming(*read(), field(100068)), expected("0, which stands for not given"));
  sql("UPDATE TblFieldData SET DoubleValue = 600" + row(100068));
  EXPECT_EQ(faultsNaming(*read(), field(100068)), "");
  sql("UPDATE TblFieldData SET DoubleValue = NULL" + row(100068) + "; UPDATE TblFieldData SET DoubleValue = 50" +
      row(100018));
  EXPECT_EQ(faultsNaming(*read(), field(100068)), "");
}

TEST_F(OperationFieldsReadTest, AnEntryOfAValueListLeftEmptyReadsAsZeroAndIsNamed) {
  sql("INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, UOM) VALUES (" +
      std::to_string(charge_) + ", 1, 100068, 15, 'min')");
  const long distribution = fixture.addGroup(kChargeOp, 200003);
  fixture.addId(distribution, 100041, test::kWaterID, 1);
  fixture.addId(distribution, 100041, test::kTestLiquidID, 2);
  fixture.addValue(distribution, 100047, 40.0, "", 1);
  fixture.addValue(distribution, 100047, 60.0, "", 2);
  sql("UPDATE TblFieldData SET DoubleValue = NULL WHERE GroupID = " + std::to_string(distribution) +
      " AND FieldTypeID = 100047 AND SubGroupIndex = 2");
  const auto op = read();
  EXPECT_EQ(faultsNaming(*op, "(field 100047) of group " + std::to_string(distribution)),
            "10001293 Default: Operation 1.2. Charge: percentage (field 100047) of group " +
                std::to_string(distribution) + ", entry 2 is not given (no value); the run takes 0 for the entry.\n");
  EXPECT_FALSE(op->hasInvalidatingDataFault());
}

// The record of every operation: a field looked up that it does not list is told to the
// observer; a field row in a group that does not hold its field type is a fault naming it.
TEST_F(OperationFieldsReadTest, AFieldTheRecordDoesNotListIsToldAndARowOutOfItsGroupNamed) {
  sql("INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, UOM) VALUES (" +
      std::to_string(charge_) + ", 1, 100068, 15, 'min')");
  static std::vector<std::tuple<long, long, long>> told;
  told.clear();
  const UnlistedFieldObserver previous =
      setUnlistedFieldObserver([](long operationType, long groupType, long fieldType, long) {
        told.emplace_back(operationType, groupType, fieldType);
      });
  sql("DELETE FROM OperationField WHERE OperationTypeID = 4 AND GroupTypeID = 200027 AND FieldTypeID = 100065");
  read();
  setUnlistedFieldObserver(previous);
  // Told by each read: the fixture's readData alone, then the run's read of the parameters.
  EXPECT_EQ(told, (std::vector<std::tuple<long, long, long>>{{4, 200027, 100065}, {4, 200027, 100065}}));

  // The amount moved into the receiving group: its row is read by no reader.
  sql("UPDATE TblFieldData SET GroupID = (SELECT GroupID FROM TblGroupData WHERE OperationID = " +
      std::to_string(kChargeOp) + " AND GroupTypeID = 200027)" + row(100004));
  dao::Database step;
  step.Open(fixture.stepPath(7), true);
  const std::vector<ReferenceFault> faults = checkFieldPlacement(step);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].where.find("TblFieldData.FieldTypeID of the row FieldID "), std::string::npos);
  EXPECT_EQ(faults[0].id, "100004");
  EXPECT_NE(faults[0].reason.find("of operation 70 (type 4) does not hold: the operation reads it in a group of type "),
            std::string::npos)
      << faults[0].reason;
  EXPECT_NE(faults[0].reason.find("200004"), std::string::npos) << faults[0].reason;

  // A group of no type: no reader reads its rows.
  sql("UPDATE TblGroupData SET GroupTypeID = NULL WHERE GroupID = " + std::to_string(charge_));
  const std::vector<ReferenceFault> groupFaults = checkFieldPlacement(step);
  ASSERT_FALSE(groupFaults.empty());
  EXPECT_EQ(groupFaults[0].where, "TblGroupData.GroupTypeID of the row GroupID " + std::to_string(charge_));
  EXPECT_EQ(groupFaults[0].id, "NULL");
}


// Operations whose readers share groups with other operations: each group and field their
// readers read, listed here from the readers, is in the record (the observer is told of none)
// and its rows pass the placement check.
TEST(OperationFieldsOfSharedGroupsTest, EveryGroupAReaderReadsIsRecorded) {
  const std::vector<long> componentFields = {100004, 100007, 100008, 100041, 100043, 100047, 100048,
                                             100049, 100050, 100065, 100085, 100099, 100154, 100156,
                                             100159, 100178, 100182, 100186, 100228, 100229, 100231,
                                             100234, 100235, 100236, 100265, 100266, 100407, 100409};
  const auto with = [](std::vector<long> fields, std::initializer_list<long> more) {
    fields.insert(fields.end(), more);
    return fields;
  };
  const std::vector<long> yieldFields = {100025, 100031, 100041, 100050, 100081, 100082};
  using Groups = std::vector<std::pair<long, std::vector<long>>>;
  const struct {
    const char* name;
    long operation, type;
    Groups groups;
  } cases[] = {
      {"custom", 630, 63,
       Groups{{200086, {100068, 100094, 100095, 100164, 100184, 100185, 100191, 100192}},
              {200040, {100057}},
              {200015, yieldFields},
              {200001, componentFields},
              {200087, {100188, 100189}},
              {200007, {100022, 100031, 100132}},
              {200123, {100304, 100315, 100316}}}},
      // Without a phase group the default-phase group is read as one.
      {"custom without a phase group", 631, 63,
       Groups{{200086, {100068, 100094}}, {200087, with(componentFields, {100188, 100189})}}},
      {"reflux through a trap", 97, 82,
       Groups{{200137, {100057, 100062, 100068, 100094, 100202, 100203, 100257, 100351}},
              {200015, yieldFields},
              {200029, {100051, 100065, 100074, 100076}},
              {200031, {100012, 100046, 100051}},
              {200056, {100023, 100113, 100114}},
              {200088, {100031, 100041, 100099, 100193, 100204}},
              {200091, {100142, 100194, 100224}},
              {200096, componentFields},
              {200016, componentFields},
              {200138, {100094, 100418}}}},
  };
  test::ReactFixture fixture;
  const std::string step = fixture.stepPath(test::OperationFixture::kStepId);
  for (const auto& c : cases) {
    fixture.runSql(step, "INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, "
                         "VantrelLabel) VALUES (" + std::to_string(c.operation) + ", 1, " + std::to_string(c.type) +
                             ", 0, 'Op')");
    for (const auto& [groupType, fields] : c.groups) {
      const long group = fixture.addGroup(c.operation, groupType);
      // Rows of no value: the record and the placement judge a row by its field type alone.
      for (long field : fields) fixture.addNullRow(group, field);
    }
  }

  static std::vector<std::tuple<long, long, long>> told;
  told.clear();
  const UnlistedFieldObserver previous =
      setUnlistedFieldObserver([](long operationType, long groupType, long fieldType, long) {
        told.emplace_back(operationType, groupType, fieldType);
      });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.type == 63)
      fixture.make<BatchCustom>(c.operation, c.type)->readParameters(nullptr);
    else
      fixture.make<BatchRefluxThroughDeanAndStark>(c.operation, c.type)->readParameters(nullptr);
  }
  setUnlistedFieldObserver(previous);
  std::string unlisted;
  for (const auto& [operationType, groupType, fieldType] : told)
    unlisted += std::to_string(operationType) + " " + std::to_string(groupType) + " " + std::to_string(fieldType) + "\n";
  EXPECT_EQ(unlisted, "") << "read, and not in the record";

  dao::Database database;
  database.Open(step, true);
  std::string placed;
  for (const ReferenceFault& fault : checkFieldPlacement(database))
    if (fault.reason.find("type 63)") != std::string::npos || fault.reason.find("type 82)") != std::string::npos)
      placed += fault.where + ": " + fault.id + " " + fault.reason + "\n";
  EXPECT_EQ(placed, "");
}

}  // namespace
}  // namespace bw
