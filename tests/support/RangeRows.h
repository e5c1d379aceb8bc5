#pragma once
// Worst-case data for tests: range rows of an operation's parameters in a step database
// (TblGroupData, TblFieldData, TblRangeData) and preferred extremes per emission method in
// the project database ([PREFER-MaximumEmissions]). Each builder answers SQL text; values are
// numbers and fixed texts of the test, never outside input.

#include <optional>
#include <string>

namespace bw::test {

// One field of a parameter group with a range of one range type. A category of 0 writes the
// field without a range row (a source unit or a material).
struct RangeRow {
  long groupID = 0;
  long groupTypeID = 0;
  long fieldTypeID = 0;
  double value = 0.0;  // [DoubleValue], in `unit`
  std::string unit;
  int category = 0;
  double low = 0.0;
  std::string lowUnit;
  std::optional<double> high;  // null when not given
  std::string highUnit;
  std::optional<long> longValue;  // [LongValue]: a unit's or a material's id
};

RangeRow rangeRow(long groupID, long groupTypeID, long fieldTypeID, double value, const std::string& unit,
                  int category, double low = 0.0, const std::string& lowUnit = "",
                  std::optional<double> high = std::nullopt, const std::string& highUnit = "",
                  std::optional<long> longValue = std::nullopt);

// The group (once), the field and its range row for the operation and range type.
std::string rangeRowSql(long operationID, long rangeTypeID, const RangeRow& row);
// "target", "minimum" or "maximum" for the method's parameter ("Time", "Volume", ...).
std::string preferredExtremeSql(int airEmissionModelID, const std::string& parameter, const std::string& value);
// The batch options with [MaxCalculation] on for the range type (the row replaced).
std::string worstCaseOptionSql(long rangeTypeID);

}  // namespace bw::test
