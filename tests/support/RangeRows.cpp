/*
 * Builds SQL text for worst-case tests and leaves running it to the caller. A RangeRow filled by
 * rangeRow goes to rangeRowSql for the step database; the other two builders write the preferred
 * extreme and the batch options for the same kind of calculation.
 */
#include "support/RangeRows.h"

#include <cstdio>

namespace bw::test {

namespace {

// Numbers in SQL with every digit a double keeps.
std::string sqlNumber(double value) {
  // The longest %.17g result, such as -2.2250738585072014e-308, takes 24 characters and a
  // terminator, so 32 are enough. 0.1 becomes 0.10000000000000001, which reads back as the same
  // double.
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

}  // namespace

RangeRow rangeRow(long groupID, long groupTypeID, long fieldTypeID, double value, const std::string& unit,
                  int category, double low, const std::string& lowUnit, std::optional<double> high,
                  const std::string& highUnit, std::optional<long> longValue) {
  RangeRow row;
  row.groupID = groupID;
  row.groupTypeID = groupTypeID;
  row.fieldTypeID = fieldTypeID;
  row.value = value;
  row.unit = unit;
  row.category = category;
  row.low = low;
  row.lowUnit = lowUnit;
  row.high = high;
  row.highUnit = highUnit;
  row.longValue = longValue;
  return row;
}

std::string rangeRowSql(long operationID, long rangeTypeID, const RangeRow& row) {
  // OR IGNORE lets several fields share one GroupID: with the id unique in the table, a repeated
  // group insert is dropped and the field joins the existing group.
  std::string sql = "INSERT OR IGNORE INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) "
                    "VALUES (" + std::to_string(row.groupID) + ", " + std::to_string(operationID) + ", " +
                    std::to_string(row.groupTypeID) + ", 1, 1);";
  sql += "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM) VALUES (" +
         std::to_string(row.groupID) + ", 0, " + std::to_string(row.fieldTypeID) + ", " + sqlNumber(row.value) + ", " +
         (row.longValue ? std::to_string(*row.longValue) : std::string("NULL")) + ", '" + row.unit + "');";
  if (row.category == 0) return sql;
  // last_insert_rowid() is the field row inserted just above, so no other insert may come between
  // the two statements.
  sql += "INSERT INTO TblRangeData (FieldID, RangeTypeID, RangeCategory, Low, LowUOM, High, HighUOM) VALUES "
         "(last_insert_rowid(), " + std::to_string(rangeTypeID) + ", " + std::to_string(row.category) + ", " +
         sqlNumber(row.low) + ", '" + row.lowUnit + "', " + (row.high ? sqlNumber(*row.high) : std::string("NULL")) +
         ", '" + row.highUnit + "');";
  return sql;
}

std::string preferredExtremeSql(int airEmissionModelID, const std::string& parameter, const std::string& value) {
  return "INSERT INTO [PREFER-MaximumEmissions] (AirEmissionModelID, Parameter, Value) VALUES (" +
         std::to_string(airEmissionModelID) + ", '" + parameter + "', '" + value + "');";
}

std::string worstCaseOptionSql(long rangeTypeID) {
  // Deleting first leaves a single BATCH row however often the text is run.
  return "DELETE FROM SimulationOption WHERE OptionType = 'BATCH';"
         "INSERT INTO SimulationOption (ProjectID, OptionType, AirEmission, MaxCalculation, RangeTypeID) VALUES "
         "(1, 'BATCH', 1, 1, " + std::to_string(rangeTypeID) + ");";
}

}  // namespace bw::test
